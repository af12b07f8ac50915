#pragma once
// Earlier bodies of a node, kept by the saves that replace them in a table
// of the program's own beside BOOK (BOOK itself never changes shape), and
// the rule that decides which saves of one editing stretch keep one.

#include "storage/row_id.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace mp {

// Versions kept per node; a new one beyond them drops the oldest.
constexpr int MaxVersionsPerNode = 50;
// Auto-saves of one editing stretch keep at most one version in this time.
constexpr qint64 AutoSaveVersionSpacingSecs = 10 * 60;

// A kept version as the history list shows it.
struct NodeVersionEntry {
    qint64 id = 0;
    QDateTime savedAt; // when the save replaced it (local time)
    QString syntax;
    qint64 size = 0;   // bytes of UTF-8
    QString firstLine; // the first line that is not blank, trimmed (at most 200 characters)
};

// A kept version whole.
struct NodeVersion {
    qint64 id = 0;
    RowId aid = 0;
    QDateTime savedAt;
    QString syntax;
    QString body;
};

// What a save does with the body it replaces: asked to keep it, the save
// keeps it when the body changes and the replaced one holds anything.
struct VersionKeeping {
    bool keep = true;
    QDateTime at;      // the version's time; null: the moment of the save
    bool kept = false; // set by the save: a version was written
};

// The saves of one editing stretch (from entering edit mode to leaving it):
// the first save that changes the body keeps the body from before the
// stretch, auto-saves then keep one version per ten minutes, and the save
// that leaves edit mode keeps one.
class EditStretch {
public:
    void Begin() { m_lastKept = QDateTime(); }
    VersionKeeping ForSave(const QDateTime &now, bool leavingEditMode) const;
    void Saved(const VersionKeeping &keeping);

private:
    QDateTime m_lastKept; // null until the stretch kept one
};

// The first line of a body worth showing in a list.
QString firstShownLine(const QString &head);

} // namespace mp
