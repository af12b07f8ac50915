// The benchmark table: each operation on the real main window (offscreen),
// against the statements it runs, alone, in the same run: through the
// SQLite C API on a connection of its own to the same file (the floor; the
// ratio compares with it) and through Qt's SQL driver on the notebook's own
// connection (what the driver adds).
//
//   bench_table [--repeat N] [--folders N] [--cache DIR] [--only SECTION]
//
// The notebook (1 000 folders of 100 snippets, one folder of 10 000, a 1 MB
// and a 10 MB body: 111 004 rows, about 1 KB a body) is generated once and
// kept in the cache folder under a key made from everything that shapes it;
// a second one holds folders of 30 000 and 100 000 children, a third a
// million rows of distinct titles with a folder of 100 000 children.
// --folders limits "expand every top-level folder" to the first N folders.
//
// Every figure is the median of the runs, in milliseconds of CPU time of the
// user-interface thread (the machine is shared, so wall time is noisy); wall
// time follows in brackets. The ratio compares CPU times.

#include "bench_notebook.h"
#include "bench_memory.h"
#include "bench_timing.h"
#include "open_floor.h"
#include "app/startup_notebook.h"
#include "bench_data_module.h"
#include "raw_statement.h"

#include "editor/u_Dialog_Replace_Text.h"
#include "editor/u_frame_SynEditor.h"

#include "platform/qt_platform.h"
#include "shell/u_form_main.h"
#include "storage/node_data.h"
#include "tree/tree_items.h"
#include "storage/notebook_statements.h"
#include "storage/u_dm.h"
#include "tree/u_Frame_Dir_Sturcture.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>

#include <Qsci/qsciscintilla.h>

#include <QInputDevice>
#include <QKeyEvent>
#include <QMutex>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <tuple>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <memory>

namespace {

using mp::bench::cpuMs;
using mp::bench::measure;
using mp::bench::measureAllThreads;
using mp::bench::median;
using mp::bench::mib;
using mp::bench::resetPeakRss;
using mp::bench::rssKiB;
using mp::bench::statusKiB;
using mp::bench::Time;

// --- The notebooks ----------------------------------------------------------

const char *const GeneratorVersion = "table-notebook 1";

// About 1 KB of SQL-flavoured text; every hundredth body holds "kumquat".
QString snippetBody(int n)
{
    QString body = QStringLiteral("-- snippet %1\nselect id, name, price from product_%2 where id = %3;\n")
                       .arg(n)
                       .arg(n % 97)
                       .arg(n * 7);
    if (n % 100 == 0)
        body += QStringLiteral("-- kumquat season\n");
    while (body.size() < 1000)
        body += QStringLiteral("update stock set amount = amount - %1 where product = %2; -- 库存 %3\n")
                    .arg(n % 13)
                    .arg(body.size())
                    .arg(n % 31);
    return body;
}

// A body of about `bytes` characters of lines like the snippets'.
QString bigBody(int bytes)
{
    QString body;
    body.reserve(bytes + 100);
    for (int line = 0; body.size() < bytes; ++line)
        body += QStringLiteral("insert into ledger values (%1, 'entry %1', %2); -- 账目\n").arg(line).arg(line * 3);
    return body;
}

// Every `from` in `text` replaced by `to`: the least any replace-all does.
QByteArray replacedInBytes(const QByteArray &text, const char *from, const char *to)
{
    const size_t fromSize = std::strlen(from);
    const size_t toSize = std::strlen(to);
    QByteArray out;
    out.reserve(text.size());
    const char *at = text.constData();
    const char *const end = at + text.size();
    while (const void *hit = memmem(at, size_t(end - at), from, fromSize)) {
        const char *found = static_cast<const char *>(hit);
        out.append(at, found - at);
        out.append(to, qsizetype(toSize));
        at = found + fromSize;
    }
    out.append(at, end - at);
    return out;
}

// `lines` lines of `lineBytes` UTF-8 bytes, each holding "kumquat" once and a
// full-width comma: the body of the replace-all rows.
QString occurrenceBody(int lines, int lineBytes)
{
    QString body;
    body.reserve(lines * lineBytes);
    for (int line = 0; line < lines; ++line) {
        const QString head = QStringLiteral("%1 kumquat\uFF0C").arg(line % 1000000, 6, 10, QLatin1Char('0'));
        body += head;
        body += QString(lineBytes - int(head.toUtf8().size()) - 1, QLatin1Char('x'));
        body += QLatin1Char('\n');
    }
    return body;
}

QString makeMainNotebook(const QString &path)
{
    const QString connection = QStringLiteral("bench_make");
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open())
            return db.lastError().text();
        QSqlQuery q(db);
        auto run = [&](const QString &sql) {
            if (error.isEmpty() && !q.exec(sql))
                error = q.lastError().text();
        };
        run(QStringLiteral("PRAGMA journal_mode=OFF"));
        run(QStringLiteral("PRAGMA synchronous=OFF"));
        run(QStringLiteral("CREATE TABLE BOOK (AID INTEGER PRIMARY KEY AUTOINCREMENT, PID INTEGER NOT NULL "
                           "DEFAULT 0, ISDIR INTEGER NOT NULL DEFAULT 0, DIRTEXT TEXT, CONTENTCN TEXT, SYNTAX TEXT, "
                           "STARTCOUNT INTEGER)"));
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(
            QStringLiteral("INSERT INTO BOOK (PID, ISDIR, DIRTEXT, CONTENTCN, SYNTAX) VALUES (?, ?, ?, ?, ?)"));
        auto add = [&](qint64 parent, int isdir, const QString &title, const QString &body) -> qint64 {
            if (!error.isEmpty())
                return 0;
            insert.addBindValue(parent);
            insert.addBindValue(isdir);
            insert.addBindValue(title);
            insert.addBindValue(body);
            insert.addBindValue(QStringLiteral("SQL"));
            if (!insert.exec())
                error = insert.lastError().text();
            return insert.lastInsertId().toLongLong();
        };
        add(-1, -1, mp::BookSql::RecycleBinTitle, QString());
        int snippet = 0;
        for (int folder = 1; folder <= 1000; ++folder) {
            const qint64 id = add(0, 1, QStringLiteral("folder %1").arg(folder, 4, 10, QLatin1Char('0')), QString());
            for (int i = 0; i < 100; ++i, ++snippet) {
                // Every hundredth title holds "needle": about 1 000 title hits.
                const QString title = snippet % 100 == 0 ? QStringLiteral("needle snippet %1").arg(snippet)
                                                         : QStringLiteral("snippet %1").arg(snippet);
                add(id, 0, title, snippetBody(snippet));
            }
        }
        const qint64 wide = add(0, 1, QStringLiteral("wide 10000"), QString());
        for (int i = 0; i < 10000; ++i, ++snippet)
            add(wide, 0, QStringLiteral("wide snippet %1").arg(snippet), snippetBody(snippet));
        add(0, 0, QStringLiteral("body 1 MB"), bigBody(1 << 20));
        add(0, 0, QStringLiteral("body 10 MB"), bigBody(10 << 20));
        if (error.isEmpty())
            db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return error;
}

// The notebook under `cache` made by `make` for this key; made first when missing.
QString cachedNotebook(const QString &cache, const QString &shape, const std::function<QString(const QString &)> &make,
                       QTextStream &out)
{
    const QString key =
        QString::fromLatin1(QCryptographicHash::hash(shape.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    const QString path = QDir(cache).filePath(QStringLiteral("bench-%1.db").arg(key));
    if (QFile::exists(path))
        return path;
    QDir().mkpath(cache);
    const QString building = path + QStringLiteral(".part");
    QFile::remove(building);
    QElapsedTimer made;
    made.start();
    const QString error = make(building);
    if (!error.isEmpty()) {
        out << "cannot build the notebook: " << error << "\n";
        return {};
    }
    QFile::rename(building, path);
    out << "built " << path << " in " << made.elapsed() / 1000.0 << " s\n";
    return path;
}

// --- Statements alone ---------------------------------------------------------

// Runs a statement through Qt's SQL driver on the notebook's connection and
// reads every value as a string.
int runDriver(const QString &sql, const QVector<QPair<QString, QVariant>> &values)
{
    QSqlQuery query(dm->con_MP.database());
    query.setForwardOnly(true);
    query.prepare(sql);
    for (const auto &value : values)
        query.bindValue(value.first, value.second);
    if (!query.exec())
        std::fprintf(stderr, "statement failed: %s\n", query.lastError().text().toUtf8().constData());
    int rows = 0;
    while (query.next()) {
        for (int column = 0; column < query.record().count(); ++column)
            query.value(column).toString();
        ++rows;
    }
    return rows;
}

// How many search results the frame shows.
int shownResults(TfraDirAndSearch *frame)
{
    return frame->SearchPage()->trevContentSearch->hitCount();
}

QTreeWidgetItem *topLevel(QTreeWidget *tree, const QString &title)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == title)
            return tree->topLevelItem(i);
    return nullptr;
}

struct Row {
    QString operation;
    Time mintpage;
    Time raw; // the statements through the C API (or what the note names)
    QString note;
    bool hasRaw = true;
    Time driver{-1, -1}; // the same statements through Qt's driver; none when cpu < 0
};

// Key-to-echo in the search box while body searches run: a second thread
// types a letter every 60 ms (each one starts a new body search over every
// row, the box holding `word` and the letters so far). A key's echo is its
// arrival in the box, whose text then shows it (the paint follows in the
// same round of events). Wall time: this is what the user waits.
Row keyEchoWhileSearching(TfraDirAndSearch *frame, const QString &word, int keys, const QString &notebookName)
{
    QLineEdit *box = frame->SearchPage()->edibSearchText;
    frame->SearchPage()->combSearchType->setCurrentIndex(
        frame->SearchPage()->combSearchType->findText(TSearchPage::BodySearchType()));
    box->clear();
    QApplication::processEvents();

    struct Echo : QObject {
        QVector<qint64> posted, arrived;
        QVector<bool> duringStatement;
        TfraDirAndSearch *frame = nullptr;
        QElapsedTimer clock;
        QMutex lock;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress) {
                arrived << clock.nsecsElapsed();
                duringStatement << frame->SearchPage()->SearchStatementRunning();
            }
            return false;
        }
    } echo;
    echo.frame = frame;
    echo.clock.start();
    box->installEventFilter(&echo);

    QInputDevice::primaryKeyboard(); // made here, not by the first key event of the typing thread
    std::atomic<bool> typing{true};
    std::thread typist([&] {
        for (int i = 0; i < keys; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            const Qt::Key key = Qt::Key(Qt::Key_A + i % 26);
            const QString text(QChar('a' + i % 26));
            {
                QMutexLocker locked(&echo.lock);
                echo.posted << echo.clock.nsecsElapsed();
            }
            QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
            QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
        }
        typing = false;
    });
    const double cpuStart = cpuMs();
    box->setText(word); // the first search; the keys come while it and its successors run
    QElapsedTimer limit;
    limit.start();
    while ((typing || echo.arrived.size() < keys) && limit.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    typist.join();
    QApplication::processEvents(); // the last search
    const double cpu = cpuMs() - cpuStart;
    box->removeEventFilter(&echo);

    QVector<double> latencies;
    int inStatement = 0;
    int within30 = 0;
    for (int i = 0; i < echo.arrived.size() && i < echo.posted.size(); ++i) {
        latencies << (echo.arrived[i] - echo.posted[i]) / 1e6;
        inStatement += echo.duringStatement.value(i) ? 1 : 0;
        within30 += latencies.last() <= 30 ? 1 : 0;
    }
    std::sort(latencies.begin(), latencies.end());
    Row row{QStringLiteral("Key-to-echo in the search box while body searches run, %1 (%2 keys)")
                .arg(notebookName)
                .arg(keys),
            {},
            {},
            {},
            false};
    row.note =
        latencies.isEmpty()
            ? QStringLiteral("no key echoed")
            : QStringLiteral("median %1 ms, max %2 ms wall, %3 of %4 within 30 ms; %5 keys came inside a statement; "
                             "%6 ms CPU in all")
                  .arg(latencies.at(latencies.size() / 2), 0, 'f', 1)
                  .arg(latencies.last(), 0, 'f', 1)
                  .arg(within30)
                  .arg(latencies.size())
                  .arg(inStatement)
                  .arg(cpu, 0, 'f', 0);
    return row;
}

// The main window's tree node of a top-level title, or null.
QTreeWidgetItem *openedFolder(TfraDirAndSearch *frame, const QString &path, const QString &title)
{
    frame->LoadRootNodes(path);
    QApplication::processEvents();
    frame->TreePage()->trevBooksDir->viewport()->repaint();
    return topLevel(frame->TreePage()->trevBooksDir, title);
}

// In a fresh process: opens the notebook in a main window, then expands the
// top-level folder `title` once (measured); prints "CPU wall" in ms.
int coldExpansion(const QString &path, const QString &title)
{
    mp::bench::BenchDataModule data(path);
    if (!data.Created())
        return 1;
    mp::bench::CountingPrompter &prompter = data.prompter;
    Time time;
    {
        TfrmMain window;
        window.show();
        QApplication::processEvents();
        QTreeWidgetItem *folder = openedFolder(window.DirAndSearch, path, title);
        if (!folder)
            return 3;
        time = measure([&] {
            folder->setExpanded(true);
            QApplication::processEvents();
            window.DirAndSearch->TreePage()->trevBooksDir->viewport()->repaint();
        });
    }
    std::printf("%f %f\n", time.cpu, time.wall);
    return prompter.messages > 0 ? 4 : 0;
}

// In a fresh process: the statements of that expansion through the C API,
// the folder's row found first (as the open has read the top level).
int coldStatements(const QString &path, const QString &title)
{
    mp::bench::RawSqlite raw(path);
    QVector<QPair<QString, QVariant>> byTitle{{":D", title}};
    if (raw.run(QStringLiteral("SELECT AID FROM BOOK WHERE DIRTEXT = :D"), byTitle) != 1)
        return 3;
    const Time time = measure([&] {
        const qint64 id = raw.firstInteger(QStringLiteral("SELECT AID FROM BOOK WHERE DIRTEXT = :D"), byTitle);
        raw.run(mp::BookSql::CountChildren, {{":P", id}});
        raw.run(mp::BookSql::SelectChildren, {{":P", id}});
    });
    std::printf("%f %f\n", time.cpu, time.wall);
    return raw.error().isEmpty() ? 0 : 3;
}

// Runs this program again with `arguments` (a fresh process) and reads the
// "CPU wall" it prints; a failed run gives a negative CPU time.
Time inFreshProcess(const QStringList &arguments)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {-1, -1};
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    return {figures.value(0).toDouble(), figures.value(1).toDouble()};
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString defaultCache = QDir::tempPath() + QStringLiteral("/mintpage-bench-cache");
    QTemporaryDir home; // a profile of its own: the user's settings stay untouched
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    QTextStream out(stdout);

    const QStringList args = app.arguments().mid(1);
    auto option = [&](const char *name, const QString &fallback) {
        const int at = args.indexOf(QLatin1String(name));
        return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : fallback;
    };
    // The fresh processes of the cold rows: --cold-expand / --cold-statements PATH TITLE.
    if (args.size() == 3 && args.at(0) == QLatin1String("--cold-expand"))
        return coldExpansion(args.at(1), args.at(2));
    if (args.size() == 3 && args.at(0) == QLatin1String("--cold-statements"))
        return coldStatements(args.at(1), args.at(2));
    const int repeat = qMax(1, option("--repeat", QStringLiteral("3")).toInt());
    const int folderLimit = option("--folders", QStringLiteral("1000")).toInt();
    const QString cache = option("--cache", defaultCache);
    // --only SECTION measures one section: open, expand, expand-all, select,
    // search, echo, edit, start, cold or million.
    const QString only = option("--only", QString());
    auto want = [&](const char *section) { return only.isEmpty() || only == QLatin1String(section); };

    const QString notebook =
        cachedNotebook(cache, QString::fromLatin1(GeneratorVersion) + QStringLiteral(";1000x100;10000;1MB;10MB;1KB"),
                       makeMainNotebook, out);
    mp::bench::NotebookShape wideShape;
    wideShape.nodes = 2000;
    wideShape.bodyBytes = 4000000;
    wideShape.wideBranches = {30000, 100000};
    const QString wideNotebook = cachedNotebook(
        cache,
        QStringLiteral("makeNotebook;%1;%2;%3;30000,100000")
            .arg(wideShape.nodes)
            .arg(wideShape.bodyBytes)
            .arg(wideShape.seed),
        [&](const QString &path) { return mp::bench::makeNotebook(path, wideShape).error; }, out);
    // A million rows (900 000 in the nested tree, a folder of 100 000), every
    // title distinct: built only for the sections that use it.
    mp::bench::NotebookShape millionShape;
    millionShape.nodes = 900000;
    millionShape.bodyBytes = 100000000;
    millionShape.wideBranches = {100000};
    millionShape.numberedTitles = true;
    const QString millionNotebook =
        want("cold") || want("million") ? cachedNotebook(
            cache,
            QStringLiteral("makeNotebook;%1;%2;%3;100000;numbered 2")
                .arg(millionShape.nodes)
                .arg(millionShape.bodyBytes)
                .arg(millionShape.seed),
            [&](const QString &path) { return mp::bench::makeNotebook(path, millionShape).error; }, out)
                                        : QStringLiteral("-");
    if (notebook.isEmpty() || wideNotebook.isEmpty() || millionNotebook.isEmpty())
        return 2;
    // The C API's own connection to each notebook, kept open as the program keeps its own.
    std::map<QString, std::unique_ptr<mp::bench::RawSqlite>> rawConnections;
    auto raw = [&](const QString &path) -> mp::bench::RawSqlite & {
        std::unique_ptr<mp::bench::RawSqlite> &connection = rawConnections[path];
        if (!connection)
            connection = std::make_unique<mp::bench::RawSqlite>(path);
        return *connection;
    };

    mp::bench::BenchDataModule data(notebook);
    if (!data.Created())
        return 1;
    mp::bench::CountingPrompter &prompter = data.prompter;
    QVector<Row> rows;
    int result = 0;
    {
        TfrmMain window;
        window.show();
        QApplication::processEvents(); // the first open also adds the indexes once
        TfraDirAndSearch *frame = window.DirAndSearch;
        QTreeWidget *tree = frame->TreePage()->trevBooksDir;
        if (tree->topLevelItemCount() == 0) {
            out << "the notebook did not open\n";
            return 2;
        }
        out << repeat << " runs each; CPU ms of the user-interface thread (wall ms)\n";
        out.flush();

        auto open = [&](const QString &path) {
            frame->LoadRootNodes(path);
            QApplication::processEvents();
            tree->viewport()->repaint();
        };

        // Open to a painted tree.
        if (want("open")) {
            QVector<Time> ours, floor, driver;
            for (int r = 0; r < repeat; ++r) {
                ours << measure([&] { open(notebook); });
                floor << measure([&] { mp::bench::openThroughTheCApi(notebook); });
                driver << measure([&] {
                    runDriver(mp::BookSql::FindRecycleBin, {{":D", mp::BookSql::RecycleBinTitle}});
                    runDriver(mp::BookSql::SelectTopLevel, {});
                });
            }
            rows << Row{QStringLiteral("Open to a painted tree"),
                        median(ours),
                        median(floor),
                        QStringLiteral("connection, indexes, bin lookup, top level, first body"),
                        true,
                        median(driver)};
        }

        // Expanding one large folder.
        auto expandRow = [&](const QString &path, int size, const QString &where) {
            QVector<Time> ours, floor, driver;
            for (int r = 0; r < repeat; ++r) {
                open(path);
                QTreeWidgetItem *folder = topLevel(tree, QStringLiteral("wide %1").arg(size));
                if (!folder) {
                    out << "no folder wide " << size << "\n";
                    result = 3;
                    return;
                }
                const qint64 id = NodeData(folder)->AID;
                ours << measure([&] {
                    folder->setExpanded(true);
                    QApplication::processEvents();
                    tree->viewport()->repaint();
                });
                if (folder->childCount() != size) {
                    out << "wide " << size << ": " << folder->childCount() << " children shown\n";
                    result = 3;
                }
                floor << measure([&] {
                    raw(path).run(mp::BookSql::CountChildren, {{":P", id}});
                    raw(path).run(mp::BookSql::SelectChildren, {{":P", id}});
                });
                driver << measure([&] {
                    runDriver(mp::BookSql::CountChildren, {{":P", id}});
                    runDriver(mp::BookSql::SelectChildren, {{":P", id}});
                });
            }
            rows << Row{QStringLiteral("Expand the %1-child folder%2").arg(size).arg(where),
                        median(ours),
                        median(floor),
                        QStringLiteral("COUNT + children"),
                        true,
                        median(driver)};
        };
        if (want("expand")) {
            expandRow(notebook, 10000, QString());
            expandRow(wideNotebook, 30000, QString());
            expandRow(wideNotebook, 100000, QString());
        }

        // Expanding every top-level folder once, one after the other as clicks do.
        if (want("expand-all")) {
            open(notebook);
            QVector<QTreeWidgetItem *> folders;
            for (int i = 0; i < tree->topLevelItemCount() && folders.size() < folderLimit; ++i) {
                QTreeWidgetItem *item = tree->topLevelItem(i);
                if (item->text(0).startsWith(QStringLiteral("folder ")))
                    folders << item;
            }
            const Time ours = measure([&] {
                for (QTreeWidgetItem *folder : std::as_const(folders)) {
                    folder->setExpanded(true);
                    QApplication::processEvents();
                }
                tree->viewport()->repaint();
            });
            const Time floor = measure([&] {
                for (QTreeWidgetItem *folder : std::as_const(folders)) {
                    const qint64 id = NodeData(folder)->AID;
                    raw(notebook).run(mp::BookSql::CountChildren, {{":P", id}});
                    raw(notebook).run(mp::BookSql::SelectChildren, {{":P", id}});
                }
            });
            const Time driver = measure([&] {
                for (QTreeWidgetItem *folder : std::as_const(folders)) {
                    const qint64 id = NodeData(folder)->AID;
                    runDriver(mp::BookSql::CountChildren, {{":P", id}});
                    runDriver(mp::BookSql::SelectChildren, {{":P", id}});
                }
            });
            rows << Row{QStringLiteral("Expand every top-level folder (%1 of 100 children)").arg(folders.size()),
                        ours,
                        floor,
                        QStringLiteral("once, not repeated"),
                        true,
                        driver};
            // The 10 000-child folder too, for the memory figure.
            if (QTreeWidgetItem *wide = topLevel(tree, QStringLiteral("wide 10000"))) {
                wide->setExpanded(true);
                QApplication::processEvents();
            }
            int shown = 0;
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                shown += 1 + tree->topLevelItem(i)->childCount();
            Row rss{QStringLiteral("RSS with %1 nodes loaded").arg(shown), {}, {}, {}, false};
            rss.note = mib(rssKiB());
            rows << rss;
        }

        // Selecting a large body.
        for (const QString &title : {QStringLiteral("body 1 MB"), QStringLiteral("body 10 MB")}) {
            if (!want("select"))
                break;
            open(notebook);
            QTreeWidgetItem *item = topLevel(tree, title);
            QTreeWidgetItem *other = topLevel(tree, QStringLiteral("folder 0001"));
            if (!item || !other) {
                out << "no node " << title << "\n";
                result = 3;
                continue;
            }
            QVector<Time> ours, floor, driver;
            for (int r = 0; r < repeat; ++r) {
                tree->setCurrentItem(other);
                QApplication::processEvents();
                ours << measure([&] {
                    tree->setCurrentItem(item);
                    QApplication::processEvents();
                    window.repaint();
                });
                const qint64 id = NodeData(item)->AID;
                floor << measure([&] { raw(notebook).run(mp::BookSql::SelectBody, {{":A", id}}); });
                driver << measure([&] { runDriver(mp::BookSql::SelectBody, {{":A", id}}); });
            }
            rows << Row{QStringLiteral("Select the %1").arg(title.mid(5) + QStringLiteral(" body")),
                        median(ours),
                        median(floor),
                        QStringLiteral("body statement"),
                        true,
                        median(driver)};
        }

        // Searching: the whole word typed as one keystroke.
        open(notebook);
        frame->spebSearchSwitchClick();
        struct Search {
            QString type;
            QString word;
        };
        const QVector<Search> searches = {
            {TSearchPage::TitleSearchType(), QStringLiteral("zqxwv")},
            {TSearchPage::TitleSearchType(), QStringLiteral("needle")},
            {TSearchPage::TitleSearchType(), QStringLiteral("s")},
            {TSearchPage::BodySearchType(), QStringLiteral("zqxwv")},
            {TSearchPage::BodySearchType(), QStringLiteral("kumquat")},
            {TSearchPage::BodySearchType(), QStringLiteral("select")},
        };
        for (const Search &search : searches) {
            if (!want("search"))
                break;
            const bool title = search.type == TSearchPage::TitleSearchType();
            frame->SearchPage()->combSearchType->setCurrentIndex(
                frame->SearchPage()->combSearchType->findText(search.type));
            QVector<Time> ours, floor, driver;
            int shown = 0;
            int statementRows = 0;
            for (int r = 0; r < repeat; ++r) {
                frame->SearchPage()->edibSearchText->clear();
                QApplication::processEvents();
                ours << measureAllThreads([&] {
                    frame->SearchPage()->edibSearchText->setText(search.word);
                    QApplication::processEvents();
                });
                shown = shownResults(frame);
                const QString pattern = mp::BookSql::likePattern(mp::nameKey(search.word));
                floor << measure([&] {
                    statementRows =
                        title ? raw(notebook).run(mp::BookSql::TitleSearch, {{":C", QString("")}, {":T", pattern}})
                              : raw(notebook).run(mp::BookSql::BodySearch, {{":T", pattern}});
                });
                driver << measure([&] {
                    title ? runDriver(mp::BookSql::TitleSearch, {{":C", QString("")}, {":T", pattern}})
                          : runDriver(mp::BookSql::BodySearch, {{":T", pattern}});
                });
            }
            if (shown != statementRows) {
                out << search.word << ": " << shown << " results shown, the statement gives " << statementRows << "\n";
                result = 3;
            }
            rows << Row{
                QStringLiteral("%1 search \"%2\", %3 hits").arg(title ? "Title" : "Body", search.word).arg(shown),
                median(ours),
                median(floor),
                QStringLiteral("search statement"),
                true,
                median(driver)};
        }
        if (want("echo")) {
            rows << keyEchoWhileSearching(frame, QStringLiteral("select"), 20, QStringLiteral("this notebook"));
            frame->SearchPage()->edibSearchText->clear();
            // The same on the notebook of the wide folders: no body of a
            // megabyte or more, so no single call of a string function lasts long.
            open(wideNotebook);
            frame->spebSearchSwitchClick();
            rows << keyEchoWhileSearching(frame, QStringLiteral("zqx"), 20,
                                          QStringLiteral("132 002 rows of at most a few KB"));
        }
        frame->SearchPage()->edibSearchText->clear();

        // Replace-all on large bodies and its undo, against the same
        // replacement done on the body's UTF-8 bytes alone (one loop).
        auto replaceAllRows = [&](int lines, int lineBytes, const QString &size) {
            TFraSynEditor *editor = window.SynEditor;
            QsciScintilla *sci = editor->SynEditContent;
            const QString body = occurrenceBody(lines, lineBytes);
            const QString expected = QString(body).replace(QStringLiteral("kumquat"), QStringLiteral("lime"));
            auto load = [&] {
                editor->SetContentText(body);
                sci->setReadOnly(false);
                sci->SendScintilla(QsciScintillaBase::SCI_SETSEL, 7L, 14L); // the first "kumquat"
            };
            QVector<Time> replaced, undone, converted;
            for (int r = 0; r < repeat; ++r) {
                load();
                TfrmReplaceTextDialog::TestHook = [](TfrmReplaceTextDialog &dialog) {
                    dialog.editReplaceText->setText(QStringLiteral("lime"));
                    dialog.buttReplaceAll->click();
                };
                replaced << measure([&] {
                    editor->ReplaceDocText();
                    QApplication::processEvents();
                    window.repaint();
                });
                TfrmReplaceTextDialog::TestHook = {};
                // The replace-all says how many it replaced: that message is expected.
                if (!prompter.TakeExpected(QStringLiteral(" 共替换了 %1 处 ").arg(lines))) {
                    out << "replace-all in " << size << " did not report its count\n";
                    result = 3;
                }
                if (editor->ContentText() != expected) {
                    out << "replace-all in " << size << " gave another text\n";
                    result = 3;
                }
                undone << measure([&] {
                    sci->undo();
                    QApplication::processEvents();
                    window.repaint();
                });
                if (editor->ContentText() != body) {
                    out << "undo of replace-all in " << size << " gave another text\n";
                    result = 3;
                }
                const QByteArray bytes = body.toUtf8();
                QByteArray replacedBytes;
                converted << measure([&] { replacedBytes = replacedInBytes(bytes, "kumquat", "lime"); });
                if (replacedBytes != expected.toUtf8()) {
                    out << "the byte loop gave another text\n";
                    result = 3;
                }
            }
            const QString note = QStringLiteral("the same replacement on the UTF-8 bytes alone");
            rows << Row{QStringLiteral("Replace all, %1 occurrences in %2").arg(lines).arg(size), median(replaced),
                        median(converted), note};
            rows << Row{QStringLiteral("Undo of that replace-all (%1 in %2)").arg(lines).arg(size), median(undone),
                        median(converted), note};
            // Shown at once too: these rows can take long.
            for (int i = int(rows.size()) - 2; i < rows.size(); ++i)
                out << rows.at(i).operation << ": " << rows.at(i).mintpage.cpu << " ms CPU, byte loop "
                    << rows.at(i).raw.cpu << " ms CPU\n";
            out.flush();
            editor->SetContentText(QString());
            sci->setReadOnly(true);
        };
        if (want("edit")) {
            replaceAllRows(32768, 64, QStringLiteral("2 MB"));
            replaceAllRows(400000, 29, QStringLiteral("11 MB"));
        }
        // Start-up with a notebook given on the command line while the large
        // notebook is the stored one, to a painted window showing the given one.
        if (want("start")) {
            QVector<Time> ours, alone;
            for (int r = 0; r < repeat; ++r) {
                dm->AppParams.DataBasePathName = notebook;
                ours << measure([&] {
                    mp::StartupNotebook startup(wideNotebook);
                    TfrmMain started;
                    started.show();
                    startup.Open(started);
                    QApplication::processEvents();
                    started.repaint();
                });
                alone << measure([&] { open(wideNotebook); });
            }
            rows << Row{QStringLiteral("Start-up with another notebook given than the stored one"), median(ours),
                        median(alone), QStringLiteral("opening the given notebook alone")};
        }
        // The first expansion in a fresh process (the open not counted),
        // against the C API's statements in a fresh process.
        if (want("cold")) {
            for (const auto &[path, size, where] :
                 {std::tuple{wideNotebook, 100000, QString()},
                  std::tuple{millionNotebook, 100000, QStringLiteral(", 1 M rows")}}) {
                const QString title = QStringLiteral("wide %1").arg(size);
                QVector<Time> ours, floor;
                for (int r = 0; r < repeat; ++r) {
                    ours << inFreshProcess({QStringLiteral("--cold-expand"), path, title});
                    floor << inFreshProcess({QStringLiteral("--cold-statements"), path, title});
                    if (ours.last().cpu < 0 || floor.last().cpu < 0) {
                        out << "the cold expansion of " << title << " failed\n";
                        result = 3;
                    }
                }
                rows << Row{QStringLiteral("First (cold) expansion of the %1-child folder in a fresh process%2")
                                .arg(size)
                                .arg(where),
                            median(ours), median(floor), QStringLiteral("COUNT + children, fresh process")};
            }
        }

        // A million rows: open, expand the folder of 100 000, and a title
        // search that finds nearly every row, with the memory it holds.
        if (want("million")) {
            QVector<Time> ours, floor, driver;
            for (int r = 0; r < repeat; ++r) {
                ours << measure([&] { open(millionNotebook); });
                floor << measure([&] { mp::bench::openThroughTheCApi(millionNotebook); });
            }
            rows << Row{QStringLiteral("Open the 1 M-row notebook to a painted tree"), median(ours), median(floor),
                        QStringLiteral("connection, indexes, bin lookup, top level, first body")};
            expandRow(millionNotebook, 100000, QStringLiteral(", 1 M rows"));

            open(millionNotebook);
            frame->spebSearchSwitchClick();
            frame->SearchPage()->combSearchType->setCurrentIndex(
                frame->SearchPage()->combSearchType->findText(TSearchPage::TitleSearchType()));
            const QString word = QStringLiteral("#");
            const QString pattern = mp::BookSql::likePattern(word);
            ours.clear();
            floor.clear();
            qint64 before = -1, during = 0, withPaths = 0, peak = 0, after = 0;
            int shown = 0, statementRows = 0, placesRead = 0;
            for (int r = 0; r < repeat; ++r) {
                frame->SearchPage()->edibSearchTextButtonClick();
                QApplication::processEvents();
                if (before < 0)
                    before = rssKiB();
                resetPeakRss();
                ours << measureAllThreads([&] {
                    frame->SearchPage()->edibSearchText->setText(word);
                    QApplication::processEvents();
                });
                during = rssKiB();
                // The rows in sight get their paths after the paint: at the top
                // and after a scroll to the end.
                TSearchHitsView *hits = frame->SearchPage()->trevContentSearch;
                for (bool end : {false, true}) {
                    if (end)
                        hits->scrollToBottom();
                    const int readBefore = hits->hitsModel()->placesRead();
                    hits->viewport()->repaint();
                    for (int round = 0; round < 200 && hits->hitsModel()->placesRead() == readBefore; ++round)
                        QApplication::processEvents(QEventLoop::AllEvents, 5);
                    QApplication::processEvents();
                }
                placesRead = hits->hitsModel()->placesRead();
                withPaths = rssKiB();
                peak = statusKiB("VmHWM:");
                shown = shownResults(frame);
                frame->SearchPage()->edibSearchTextButtonClick();
                QApplication::processEvents();
                after = rssKiB();
                floor << measure([&] {
                    statementRows =
                        raw(millionNotebook).run(mp::BookSql::TitleSearch, {{":C", QString("")}, {":T", pattern}});
                });
                driver << measure([&] { runDriver(mp::BookSql::TitleSearch, {{":C", QString("")}, {":T", pattern}}); });
            }
            if (shown != statementRows) {
                out << word << ": " << shown << " results shown, the statement gives " << statementRows << "\n";
                result = 3;
            }
            rows << Row{QStringLiteral("Title search \"%1\", %2 hits, 1 M rows").arg(word).arg(shown),
                        median(ours),
                        median(floor),
                        QStringLiteral("search statement"),
                        true,
                        median(driver)};
            Row memory{QStringLiteral("RSS around that search (before the first run; the rest of the last)"),
                       {},
                       {},
                       {},
                       false};
            memory.note = QStringLiteral("before %1, with the results %2, with the paths of the %5 rows in sight %6 "
                                         "(peak %3), after clearing %4")
                              .arg(mib(before), mib(during), mib(peak), mib(after))
                              .arg(placesRead)
                              .arg(mib(withPaths));
            rows << memory;
        }

        if (prompter.messages > 0)
            result = 4;
    }

    out << "\n| Operation | Mintpage ms CPU (wall) | C API statements ms CPU (wall) | Ratio (CPU) | Qt driver ms "
           "CPU | Ratio to the driver |\n|---|---|---|---|---|---|\n";
    for (const Row &row : std::as_const(rows)) {
        if (!row.hasRaw) {
            out << "| " << row.operation << " | " << row.note << " | – | – | – | – |\n";
            continue;
        }
        const bool driver = row.driver.cpu > 0;
        out << QStringLiteral("| %1 | %2 (%3) | %4 (%5) %6 | %7 | %8 | %9 |\n")
                   .arg(row.operation)
                   .arg(row.mintpage.cpu, 0, 'f', 1)
                   .arg(row.mintpage.wall, 0, 'f', 1)
                   .arg(row.raw.cpu, 0, 'f', 1)
                   .arg(row.raw.wall, 0, 'f', 1)
                   .arg(row.note)
                   .arg(row.raw.cpu > 0 ? row.mintpage.cpu / row.raw.cpu : 0.0, 0, 'f', 2)
                   .arg(driver ? QString::number(row.driver.cpu, 'f', 1) : QStringLiteral("–"))
                   .arg(driver ? QString::number(row.mintpage.cpu / row.driver.cpu, 'f', 2) : QStringLiteral("–"));
    }
    return result;
}
