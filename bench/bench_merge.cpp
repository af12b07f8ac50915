// Merging a conflict copy into its notebook, both of 100 000 nodes and
// differing in 1 000 (500 bodies the copy changed, its notebook's body kept
// as a version there; 300 nodes only in the copy; 200 bodies changed on
// both sides), against the statements alone through the SQLite C API: the
// backup copy and its quick check, both files read row by row with their
// history, and the writes in one transaction.
//
//   bench_merge [--repeat N] [--dir DIR]

#include "bench_timing.h"
#include "platform/qt_platform.h"
#include "storage/conflict_merge.h"
#include "storage/notebook_service.h"
#include "storage/notebook_statements.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int Folders = 1000;
// Each folder takes 1 + 99 = 100 consecutive rows after the recycle bin in row 1: folders are rows
// 2, 102, 202 and so on, their notes the rows between. The noteRow functions rely on this layout.
constexpr int PerFolder = 99; // 100 000 rows with the folders
// The first 500 note rows differ only in the copy and the next 200 on both sides. main() checks
// the merge report against these three counts.
constexpr int TakenFromCopy = 500;
constexpr int OnlyInCopy = 300;
constexpr int OnBothSides = 200;

// A connection of its own through the C API; statements with ? values.
class Db {
public:
    // SQLite reads the name as a URI only when it starts with "file:", so plain paths work here as
    // well. The object owns the handle and is passed on by reference or pointer, since two owners
    // would close it twice.
    explicit Db(const QString &uri, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI)
    {
        sqlite3_open_v2(uri.toUtf8().constData(), &m_db, flags, nullptr);
    }
    ~Db() { sqlite3_close(m_db); }
    void exec(const char *sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    // Runs a statement with named values (":A" …, ints or texts), reading every value of every row.
    qint64 run(const QString &sql, const QVector<QPair<const char *, QVariant>> &values = {})
    {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr);
        for (const auto &value : values) {
            const int index = sqlite3_bind_parameter_index(statement, value.first);
            // A value given as a C string literal, such as "Text", becomes a QString inside the
            // QVariant and is bound as text; anything that is not a QString is bound as a 64-bit
            // integer.
            if (value.second.typeId() == QMetaType::QString) {
                const QByteArray text = value.second.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because
                // `text` is gone before the statement is stepped.
                sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(statement, index, value.second.toLongLong());
            }
        }
        // Asking for the text and length of every column makes SQLite load long bodies in full
        // instead of just stepping past them. The sum is the bytes plus one per value that is not
        // NULL: a row of 'Text' and NULL adds 5. A statement without result rows does its work in
        // the first step and gives 0.
        qint64 read = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                read += sqlite3_column_bytes(statement, c) + (sqlite3_column_text(statement, c) ? 1 : 0);
        // Has to happen before the destructor runs, as sqlite3_close() refuses to close a
        // connection with open statements.
        sqlite3_finalize(statement);
        return read;
    }
    sqlite3 *handle() { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

// The same row and side always give the same text, so statementsAlone() can make a body again
// instead of carrying it over from the copy. Another side gives another text, which is what makes
// two rows differ.
QString body(int row, const char *side)
{
    return QStringLiteral("node %1 %2\n").arg(row).arg(QLatin1String(side)).repeated(6);
}

// The notebook and its conflict copy, as two machines left them.
void buildPair(const QString &notebook, const QString &copy)
{
    {
        // The inner block closes this connection before the file is copied, so the copy starts
        // from a complete database.
        Db db(notebook);
        db.exec("CREATE TABLE BOOK (AID INTEGER PRIMARY KEY, PID INTEGER, ISDIR INTEGER, DIRTEXT TEXT, CONTENTCN "
                "TEXT, SYNTAX TEXT, STARTCOUNT INTEGER)");
        db.exec("BEGIN");
        db.run(mp::BookSql::InsertRecycleBin, {{":P", -1}, {":I", -1}, {":D", mp::BookSql::RecycleBinTitle}});
        for (int f = 0; f < Folders; ++f) {
            db.run(
                mp::BookSql::InsertImportedNode,
                {{":P", 0}, {":I", 1}, {":D", QStringLiteral("folder %1").arg(f)}, {":C", QString()}, {":S", "Text"}});
            // Taken before the notes go in, because every insert moves the last row id.
            const qint64 folder = sqlite3_last_insert_rowid(db.handle());
            for (int n = 0; n < PerFolder; ++n)
                db.run(mp::BookSql::InsertImportedNode, {{":P", folder},
                                                         {":I", 0},
                                                         {":D", QStringLiteral("note %1").arg(n)},
                                                         {":C", body(int(folder) + n, "base")},
                                                         {":S", "Text"}});
        }
        // Made before the file is copied, so both notebooks have the history table.
        db.exec(mp::BookSql::CreateHistoryTable.toUtf8().constData());
        db.exec("COMMIT");
    }
    QFile::copy(notebook, copy);
    // Rows 3, 5, 7 … are notes (every 100th row a folder is skipped).
    const auto noteRow = [](int i) { return 3 + 2 * i + (2 * i) / 98 * 2; };
    // KeepVersion gets no body, only the row, so it has to run while the row still holds the old
    // text; after SaveBody that text would be lost.
    const auto save = [](Db &db, int row, const QString &text) {
        db.run(mp::BookSql::KeepVersion, {{":T", "2024-01-05T09:00:00.000Z"}, {":A", row}});
        db.run(mp::BookSql::SaveBody, {{":C", text}, {":S", "Text"}, {":AID", row}});
    };
    // The copy's side: 700 notes saved with a version each, then 300 new nodes in the folder at
    // row 2.
    Db theirs(copy);
    theirs.exec("BEGIN");
    for (int i = 0; i < TakenFromCopy + OnBothSides; ++i)
        save(theirs, noteRow(i), body(noteRow(i), "laptop"));
    for (int i = 0; i < OnlyInCopy; ++i)
        theirs.run(
            mp::BookSql::InsertImportedNode,
            {{":P", 2}, {":I", 0}, {":D", QStringLiteral("laptop %1").arg(i)}, {":C", body(i, "new")}, {":S", "Text"}});
    theirs.exec("COMMIT");
    // The notebook's own side changes just the last 200 of those 700 rows, with a different text,
    // so they count as changed on both sides while the first 500 still hold the base text here.
    Db mine(notebook);
    mine.exec("BEGIN");
    for (int i = TakenFromCopy; i < TakenFromCopy + OnBothSides; ++i)
        mine.run(mp::BookSql::SaveBody, {{":C", body(noteRow(i), "desk")}, {":S", "Text"}, {":AID", noteRow(i)}});
    mine.exec("COMMIT");
}

void copyPair(const QString &from, const QString &to)
{
    // QFile::copy() does not overwrite, so the file left by the run before has to go first.
    QFile::remove(to);
    QFile::copy(from, to);
}

// The statements the merge runs, alone.
void statementsAlone(const QString &notebook, const QString &copy, const QString &backup)
{
    {
        Db source(notebook);
        Db target(backup);
        // A step of -1 copies all pages in one call. The backup must be finished before the target
        // connection is used for the check.
        sqlite3_backup *step = sqlite3_backup_init(target.handle(), "main", source.handle(), "main");
        sqlite3_backup_step(step, -1);
        sqlite3_backup_finish(step);
        target.run(QStringLiteral("PRAGMA quick_check"));
    }
    // The path is fully encoded so that a "?" or "#" in it is not taken for part of the URI. With
    // immutable=1 SQLite neither locks the file nor looks for changes, which is right only while
    // nothing writes to the copy.
    Db theirs(QUrl::fromLocalFile(copy).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro&immutable=1"),
              SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    Db mine(notebook);
    // Takes the write lock before the first read, so no other connection can change the notebook
    // between comparing the rows and writing them.
    mine.exec("BEGIN IMMEDIATE");
    for (Db *side : {&mine, &theirs}) {
        side->run(mp::BookSql::SelectRowsToCompare);
        side->run(mp::BookSql::SelectTiedVersionBodies);
    }
    // Must pick the same rows as its twin in buildPair(). Index 0 gives row 3 and index 48 row 99;
    // index 49 gives 3 + 98 + 2 = 103, past the folder at row 102. Every 49 indexes move on by one
    // folder.
    const auto noteRow = [](int i) { return 3 + 2 * i + (2 * i) / 98 * 2; };
    // Changed only in the copy: the notebook's present body is kept as a version first, then
    // overwritten with the copy's.
    for (int i = 0; i < TakenFromCopy; ++i) {
        theirs.run(mp::BookSql::SelectBody, {{":A", noteRow(i)}});
        mine.run(mp::BookSql::KeepVersion, {{":T", "2024-01-05T10:00:00.000Z"}, {":A", noteRow(i)}});
        mine.run(mp::BookSql::DropOldVersions, {{":A", noteRow(i)}, {":N", 50}});
        mine.run(mp::BookSql::SaveBody, {{":C", body(noteRow(i), "laptop")}, {":S", "Text"}, {":AID", noteRow(i)}});
    }
    // Changed on both sides: the notebook's row keeps its own body, and the copy's text is passed
    // in to be stored as a version.
    for (int i = TakenFromCopy; i < TakenFromCopy + OnBothSides; ++i) {
        theirs.run(mp::BookSql::SelectBody, {{":A", noteRow(i)}});
        mine.run(mp::BookSql::KeepGivenVersion, {{":T", "2024-01-05T10:00:00.000Z"},
                                                 {":S", "Text"},
                                                 {":C", body(noteRow(i), "laptop")},
                                                 {":A", noteRow(i)}});
        mine.run(mp::BookSql::DropOldVersions, {{":A", noteRow(i)}, {":N", 50}});
    }
    for (int i = 0; i < OnlyInCopy; ++i) {
        theirs.run(mp::BookSql::SelectBody, {{":A", 100001 + i}});
        mine.run(
            mp::BookSql::InsertImportedNode,
            {{":P", 2}, {":I", 0}, {":D", QStringLiteral("laptop %1").arg(i)}, {":C", body(i, "new")}, {":S", "Text"}});
        // Run for every added node, so 300 times for the same folder.
        mine.run(mp::BookSql::SetIsDir, {{":A", 2}});
    }
    mine.exec("COMMIT");
}

// Hands the merge the system's current local time, read afresh at each call.
class WallClock : public mp::QtClock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption(
        {QStringLiteral("repeat"), QStringLiteral("Runs of each."), QStringLiteral("N"), QStringLiteral("3")});
    parser.addOption({QStringLiteral("dir"), QStringLiteral("Folder for the notebooks."), QStringLiteral("DIR")});
    parser.process(app);
    // At least one run, so the medians and the report have something to show.
    const int repeat = std::max(1, parser.value(QStringLiteral("repeat")).toInt());
    QTemporaryDir temporary(parser.isSet(QStringLiteral("dir"))
                                ? parser.value(QStringLiteral("dir")) + QStringLiteral("/bench-merge-XXXXXX")
                                : QString());
    // The pair in "base" is built once and never merged; every run works on fresh copies of it
    // outside that folder.
    const QString baseNotebook = temporary.filePath(QStringLiteral("base/notes.db"));
    const QString baseCopy = temporary.filePath(QStringLiteral("base/copy.db"));
    // SQLite creates a missing file but not a missing folder.
    QDir().mkpath(temporary.filePath(QStringLiteral("base")));
    buildPair(baseNotebook, baseCopy);
    const QString notebook = temporary.filePath(QStringLiteral("notes.db"));
    const QString copy = temporary.filePath(QStringLiteral("notes.sync-conflict-20240105-093012-LAPTOP7.db"));

    QVector<mp::bench::Time> program;
    QVector<mp::bench::Time> floor;
    mp::MergeReport report;
    for (int run = 0; run < repeat; ++run) {
        copyPair(baseNotebook, notebook);
        copyPair(baseCopy, copy);
        // Removed so that every run starts without a backup folder from the one before.
        QDir(temporary.filePath(QStringLiteral("DBBackup"))).removeRecursively();
        {
            qint32 stage = 0;
            mp::NotebookService service(stage);
            service.Connection().setReopenFileChangedOutside(true);
            service.Open(notebook);
            const WallClock clock;
            // Only the merge itself is timed, not opening or closing the notebook.
            program << mp::bench::measure([&] { report = mp::MergeConflictCopy(service, copy, clock); });
            service.Close();
        }
        // The merge has changed the notebook, so the bare statements get a fresh pair with the
        // same 1 000 differences.
        copyPair(baseNotebook, notebook);
        copyPair(baseCopy, copy);
        const QString backup = temporary.filePath(QStringLiteral("floor-backup.db"));
        QFile::remove(backup);
        floor << mp::bench::measure([&] { statementsAlone(notebook, copy, backup); });
    }
    const mp::bench::Time mine = mp::bench::median(program);
    const mp::bench::Time alone = mp::bench::median(floor);
    std::printf("| Merge a conflict copy, 100 000 nodes each, 1 000 differing (taken %lld, added %lld, both %lld) "
                "| %.1f (%.1f) | %.1f (%.1f) | %.2f |\n",
                qint64(report.takenFromCopy.size()), qint64(report.added.size()), qint64(report.bothChanged.size()),
                mine.cpu, mine.wall, alone.cpu, alone.wall, mine.cpu / alone.cpu);
    // The exit code tells whether the last run's merge found exactly 500, 300 and 200 nodes; the
    // time ratio is printed but does not affect it.
    const bool whole = report.takenFromCopy.size() == TakenFromCopy && report.added.size() == OnlyInCopy
                       && report.bothChanged.size() == OnBothSides;
    return whole ? 0 : 1;
}
