#pragma once
// A generated notebook of realistic size for the benchmarks.

#include <QString>
#include <QVector>

namespace mp::bench {

struct NotebookShape {
    int nodes = 100000;           // rows, the recycle bin included
    qint64 bodyBytes = 100000000; // UTF-8 bytes of all bodies together, about
    quint32 seed = 20240105;
    // Extra top-level folders titled "wide N", each with N children that
    // are notes (the bodies are shared among all rows as usual).
    QVector<int> wideBranches;
    // Every title but the recycle bin's and the wide folders' ends in
    // " #AID", so titles are
    // distinct and "#" finds every row that has a body.
    bool numberedTitles = false;
};

struct NotebookStats {
    int rows = 0;
    int folders = 0;
    int bodies = 0;
    int maxDepth = 0;
    qint64 bodyBytes = 0;
    QString error; // empty on success
};

// Writes a fresh notebook file (an existing one is replaced).
NotebookStats makeNotebook(const QString &path, const NotebookShape &shape);

} // namespace mp::bench
