// Time to expand a large branch of the notebook tree, against the children
// statement alone: the real main window, offscreen, expanding top-level
// folders of 10 000, 30 000 and 100 000 children exactly as a click does.
//
//   bench_expand [--repeat N] [--index]
//
// A notebook with these three folders beside an ordinary tree is generated
// in a temporary folder first; --index gives it an index on BOOK(PID).
// Times are wall clock and, in brackets, CPU time of the GUI thread (the
// fairer figure on a busy machine).

#include "bench_notebook.h"
#include "counting_prompter.h"

#include "platform/qt_platform.h"
#include "shell/u_form_main.h"
#include "storage/notebook_statements.h"
#include "storage/u_dm.h"
#include "tree/tree_items.h"
#include "tree/u_Frame_Dir_Sturcture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>

#include <QSqlDatabase>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// Wall clock and CPU time of this thread, in milliseconds.
struct Stopwatch {
    // The clocks start when the object is built and are never stopped; each read gives the time
    // since then. The CPU figure is for the calling thread, so a watch must be read on the thread
    // that made it.
    QElapsedTimer wall;
    double cpuStart = cpuMs();
    Stopwatch() { wall.start(); }
    static double cpuMs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        // Seconds and nanoseconds join into milliseconds: 2 s and 500,000,000 ns give 2500.
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }
    double wallMs() const { return wall.nsecsElapsed() / 1e6; }
    double cpuElapsedMs() const { return cpuMs() - cpuStart; }
};

// Sorts its own copy and takes the upper middle for an even count: of 1, 2, 3, 4 it gives 3. No
// values give 0.
double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values.at(values.size() / 2);
}

// A statement on the notebook's own connection, every row read, no tree:
// what SQLite alone needs. Returns wall and CPU milliseconds.
QPair<double, double> rawStatementMs(const QString &sql, qint64 parentId, int &rows)
{
    // The watch starts before the query is made, so preparing the statement counts as well.
    const Stopwatch watch;
    QSqlQuery query(dm->con_MP.database());
    // Forward-only has to be set before exec; it spares Qt from keeping the rows already passed,
    // which would add to the time.
    query.setForwardOnly(true);
    query.prepare(sql);
    query.bindValue(QStringLiteral(":P"), parentId);
    query.exec();
    rows = 0;
    while (query.next()) {
        // Each value is turned into a string, so the cost of fetching the text is in the figure
        // and not only that of stepping.
        for (int column = 0; column < query.record().count(); ++column)
            query.value(column).toString();
        ++rows;
    }
    return {watch.wallMs(), watch.cpuElapsedMs()};
}

QTreeWidgetItem *topLevel(QTreeWidget *tree, const QString &title)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == title)
            return tree->topLevelItem(i);
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    // The platform plugin is chosen when QApplication is built, so the variable must be set by
    // then; a value from outside wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home; // a profile of its own: the user's settings stay untouched
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    QTextStream out(stdout);

    QStringList args = app.arguments().mid(1);
    int repeat = 3;
    const int repeatAt = args.indexOf(QStringLiteral("--repeat"));
    if (repeatAt >= 0 && repeatAt + 1 < args.size())
        repeat = qMax(1, args.at(repeatAt + 1).toInt());
    const bool withIndex = args.contains(QStringLiteral("--index"));

    // These sizes shape the generated folders, form the titles looked up ("wide 10000") and are
    // the child counts expected, so all three stay in step.
    const QVector<int> sizes = {10000, 30000, 100000};
    const QString notebook = home.filePath(QStringLiteral("expand.db"));
    {
        mp::bench::NotebookShape shape;
        shape.nodes = 20000;
        shape.bodyBytes = 40000000;
        shape.wideBranches = sizes;
        QElapsedTimer made;
        made.start();
        const mp::bench::NotebookStats stats = mp::bench::makeNotebook(notebook, shape);
        if (!stats.error.isEmpty()) {
            out << "cannot build the notebook: " << stats.error << "\n";
            return 2;
        }
        out << "generated " << stats.rows << " rows, " << stats.bodyBytes / 1e6 << " MB of bodies in "
            << made.elapsed() / 1000.0 << " s\n";
        if (withIndex) {
            {
                // The inner braces end the life of this handle before removeDatabase below, which
                // warns about a connection still in use while a handle exists.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("index"));
                db.setDatabaseName(notebook);
                db.open();
                QSqlQuery(db).exec(QStringLiteral("CREATE INDEX IF NOT EXISTS BOOK_PID ON BOOK (PID)"));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("index"));
            out << "with an index on BOOK(PID)\n";
        }
    }

    mp::bench::CountingPrompter prompter;
    mp::Platform platform = mp::qtPlatform();
    platform.prompter = &prompter;
    Tdm module(platform);
    dm = &module;
    if (!module.Create())
        return 1;
    // The path is set before the window is built, since the tree is expected to be filled once the
    // window is shown.
    dm->AppParams.DataBasePathName = notebook;
    int result = 0;
    {
        TfrmMain window;
        window.show();
        QApplication::processEvents();
        TfraDirAndSearch *frame = window.DirAndSearch;
        QTreeWidget *tree = frame->trevBooksDir;
        if (tree->topLevelItemCount() == 0) {
            out << "the notebook did not open\n";
            return 2;
        }
        out << repeat << " runs each (median); expanding includes the layout and paint that follow\n\n";
        out << "children   expand ms (cpu)      children statement ms (cpu)  ratio (cpu)   count statement ms (cpu)\n";
        for (const int size : sizes) {
            const QString title = QStringLiteral("wide %1").arg(size);
            QVector<double> expandWall, expandCpu, rawWall, rawCpu, countWall, countCpu;
            for (int r = 0; r < repeat; ++r) {
                frame->LoadRootNodes(notebook); // every branch collapsed and unloaded again
                QApplication::processEvents();
                // The folder is looked up again in each run, because reloading the roots replaces
                // the items and a pointer from the run before must not be used.
                QTreeWidgetItem *folder = topLevel(tree, title);
                if (!folder) {
                    out << "no folder " << title << "\n";
                    return 3;
                }
                // The id is read before the watch starts, so the lookup stays out of the expand
                // time.
                const qint64 parentId = NodeData(folder)->AID;
                const Stopwatch watch;
                // The expand signal is handled inside this call, and processEvents then does the
                // layout and painting it queued; the watch is read after both.
                folder->setExpanded(true);
                QApplication::processEvents();
                expandWall << watch.wallMs();
                expandCpu << watch.cpuElapsedMs();
                // A count other than the size means the branch was not filled in full, so its time
                // would not compare with the statement's. The run goes on, but the exit code
                // becomes 3.
                if (folder->childCount() != size) {
                    out << title << ": " << folder->childCount() << " children shown\n";
                    result = 3;
                }
                int rows = 0;
                const auto raw = rawStatementMs(mp::BookSql::SelectChildren, parentId, rows);
                rawWall << raw.first;
                rawCpu << raw.second;
                if (rows != size)
                    result = 3;
                // This call overwrites rows, so the comparison with the size has to come before
                // it.
                const auto count = rawStatementMs(mp::BookSql::CountChildren, parentId, rows);
                countWall << count.first;
                countCpu << count.second;
            }
            // The markers are filled in the order of the calls: 1 is the size, 2 to 5 the expand
            // and children times, 6 and 7 the wall and CPU ratios, 8 and 9 the count statement.
            // The ratios divide medians; they are not medians of the ratios of single runs.
            out << QString("%1 %2 (%3) %4 (%5) %6 (%7) %8 (%9)\n")
                       .arg(size, 8)
                       .arg(median(expandWall), 12, 'f', 1)
                       .arg(median(expandCpu), 8, 'f', 1)
                       .arg(median(rawWall), 24, 'f', 1)
                       .arg(median(rawCpu), 8, 'f', 1)
                       .arg(median(expandWall) / median(rawWall), 6, 'f', 2)
                       .arg(median(expandCpu) / median(rawCpu), 5, 'f', 2)
                       .arg(median(countWall), 12, 'f', 1)
                       .arg(median(countCpu), 8, 'f', 1);
            out.flush();
        }
        // Messages take precedence here: 4 replaces an earlier 3.
        if (prompter.messages > 0)
            result = 4;
    }
    // The window is gone by now and the module goes when main returns, so the global pointer is
    // cleared while the module still exists.
    dm = nullptr;
    return result;
}
