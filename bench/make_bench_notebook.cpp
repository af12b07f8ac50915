// Builds a large notebook for the benchmarks: a nested tree of folders and
// snippets whose bodies are code in the program's eight syntaxes and notes
// in Chinese and English, generated from a fixed seed so runs compare.
//
//   mp_make_bench_notebook FILE [NODES] [MEGABYTES] [--wide N[,N...]] [--numbered-titles]
//
// Defaults: 100000 nodes, about 100 MB of bodies. An existing FILE is replaced.
// --wide adds top-level folders "wide N" of N children each; --numbered-titles
// ends every title in " #AID", so titles are distinct and a title search
// for "#" finds every row with a body. The notebook of a million rows:
//   mp_make_bench_notebook big.db 1000000 100 --wide 100000 --numbered-titles

#include "bench_notebook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    QTextStream err(stderr);
    mp::bench::NotebookShape shape;
    shape.numberedTitles = args.removeAll(QStringLiteral("--numbered-titles")) > 0;
    const int wide = args.indexOf(QStringLiteral("--wide"));
    if (wide > 0 && wide + 1 < args.size()) {
        for (const QString &count : args.at(wide + 1).split(QLatin1Char(',')))
            shape.wideBranches << count.toInt();
        args.remove(wide, 2);
    }
    if (args.size() < 2) {
        err << "usage: mp_make_bench_notebook FILE [NODES] [MEGABYTES] [--wide N[,N...]] [--numbered-titles]\n";
        return 1;
    }
    if (args.size() > 2)
        shape.nodes = args.at(2).toInt();
    if (args.size() > 3)
        shape.bodyBytes = qint64(args.at(3).toDouble() * 1000 * 1000);
    if (shape.nodes < 1 || shape.bodyBytes < 0) {
        err << "NODES must be positive and MEGABYTES not negative\n";
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    const mp::bench::NotebookStats stats = mp::bench::makeNotebook(args.at(1), shape);
    if (!stats.error.isEmpty()) {
        err << stats.error << "\n";
        return 2;
    }
    QTextStream(stdout) << QFileInfo(args.at(1)).absoluteFilePath() << ": " << stats.rows << " rows (" << stats.folders
                        << " folders, depth up to " << stats.maxDepth << "), " << stats.bodyBytes / 1000000.0
                        << " MB of bodies in " << stats.bodies << " rows, built in " << timer.elapsed() / 1000.0
                        << " s\n";
    return 0;
}
