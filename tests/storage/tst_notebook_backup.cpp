// The backup copies of a notebook: names that never meet another
// notebook's, retention of the notebook's own copies only, and copies that
// are one consistent state while another program commits.

#include "storage/notebook_backup.h"
#include "storage/notebook_copy.h"
#include "support/damaged_file.h"
#include "support/dm_fixture.h"
#include "support/notebook_builder.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <atomic>
#include <thread>

using namespace mp::test;

namespace {

constexpr int BodyRepeats = 1000; // a body is its generation's number this often

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Hidden files are listed too, so a leftover temporary file would show; sorting makes the result
// independent of the folder's own order.
QStringList filesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

// Commits generation after generation into the notebook from its own
// connection: every row's body becomes the generation's number, and one row
// is added, in one transaction each.
class CommittingWriter {
public:
    CommittingWriter(const QString &path, int rows) : m_path(path.toUtf8()), m_rows(rows) {}
    // A failed check returns from the test early; the thread must still be joined then, because
    // destroying a std::thread that is still joinable ends the program.
    ~CommittingWriter() { stop(); }
    void start()
    {
        m_thread = std::thread([this] { run(); });
    }
    void stop()
    {
        m_stop = true;
        // stop() runs twice when the test calls it itself, the second time from the destructor; a
        // joined thread is no longer joinable, so the second call does nothing more.
        if (m_thread.joinable())
            m_thread.join();
    }
    // The last generation whose commit has succeeded, 0 before the first one.
    int generation() const { return m_generation; }
    bool failed() const { return m_failed; }

private:
    void run()
    {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(m_path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            m_failed = true;
            // SQLite usually hands out a handle even when opening fails, and it has to be closed;
            // closing a null one does nothing.
            sqlite3_close(db);
            return;
        }
        // A copy may hold a lock when the writer wants to commit; waiting up to a minute keeps
        // that from counting as a failure.
        sqlite3_busy_timeout(db, 60000);
        // Commits as fast as the disk's cache takes them: the writes run
        // nearly all the time.
        sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
        for (int generation = 1; !m_stop; ++generation) {
            // Generation 12 gives "12" 1000 times, 2000 characters, so a body tells its generation
            // and each transaction rewrites many pages.
            const QByteArray body = QByteArray::number(generation).repeated(BodyRepeats);
            // The update and the insert form one transaction: at each commit all bodies are equal
            // and the table holds its starting rows plus one per generation. The body is digits
            // only, so it can stand in the SQL without escaping. IMMEDIATE takes the write lock
            // before the first change.
            const QByteArray sql = "BEGIN IMMEDIATE; UPDATE BOOK SET CONTENTCN = '" + body
                                   + "'; INSERT INTO BOOK (PID, ISDIR, DIRTEXT, CONTENTCN) VALUES (0, 0, 'added', '"
                                   + body + "'); COMMIT;";
            if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                m_failed = true;
                break;
            }
            // Set only after COMMIT has succeeded, so a generation the test thread reads is
            // already in the file.
            m_generation = generation;
        }
        sqlite3_close(db);
    }

    QByteArray m_path;
    int m_rows;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_generation{0};
    std::atomic<bool> m_failed{false};
    std::thread m_thread;
};

} // namespace

class TestNotebookBackup : public QObject {
    Q_OBJECT
private slots:
    void namesOfNotebooksThatMeet_data();
    void namesOfNotebooksThatMeet();
    void twoNotebooksOfAFolderKeepTheirOwnCopies();
    void binCopiesOfOneSecondKeepApart();
    void copyWhileAnotherConnectionCommits();
    void failedCopyNamesItsReason_data();
    void failedCopyNamesItsReason();
    void soundnessIsReadWithoutWriting_data();
    void soundnessIsReadWithoutWriting();
};

// While no other database in the folder shares the name up to the first dot, that part is enough:
// "my.notes.db" gives "my". When another one does, as "notes.2024.db" does beside "notes.db", the
// whole file name goes in front of the date.
void TestNotebookBackup::namesOfNotebooksThatMeet_data()
{
    QTest::addColumn<QString>("notebook");
    QTest::addColumn<QStringList>("databases"); // other SQLite files in the folder
    QTest::addColumn<QStringList>("others");    // other files that are no database
    QTest::addColumn<QString>("daily");
    QTest::addColumn<QString>("binCopy");
    QTest::newRow("alone") << "my.notes.db" << QStringList() << QStringList() << "my_2024-01-05.backup-KX"
                           << "my_2024-01-05_090000-bin.backup-KX";
    QTest::newRow("other stems") << "notes.db" << QStringList({"notesX.db", "work.notes.db"}) << QStringList()
                                 << "notes_2024-01-05.backup-KX"
                                 << "notes_2024-01-05_090000-bin.backup-KX";
    QTest::newRow("side files and text") << "notes.db" << QStringList()
                                         << QStringList({"notes.db-journal", "notes.txt", "notes.db-wal"})
                                         << "notes_2024-01-05.backup-KX"
                                         << "notes_2024-01-05_090000-bin.backup-KX";
    QTest::newRow("notes.db beside notes.2024.db")
        << "notes.db" << QStringList({"notes.2024.db"}) << QStringList() << "notes.db_2024-01-05.backup-KX"
        << "notes.db_2024-01-05_090000-bin.backup-KX";
    QTest::newRow("notes.2024.db beside notes.db")
        << "notes.2024.db" << QStringList({"notes.db"}) << QStringList() << "notes.2024.db_2024-01-05.backup-KX"
        << "notes.2024.db_2024-01-05_090000-bin.backup-KX";
    QTest::newRow("no extension beside one")
        << "notes" << QStringList({"notes.db"}) << QStringList() << "notes_2024-01-05.backup-KX"
        << "notes_2024-01-05_090000-bin.backup-KX";
}

void TestNotebookBackup::namesOfNotebooksThatMeet()
{
    QFETCH(QString, notebook);
    QFETCH(QStringList, databases);
    QFETCH(QStringList, others);
    QFETCH(QString, daily);
    QFETCH(QString, binCopy);
    DmFixture f;
    // The names depend on what lies beside the notebook, so the neighbours must exist as real
    // files before a name is asked for; each builder leaves an SQLite file behind.
    for (const QString &name : databases)
        NotebookBuilder builder(f.file(name));
    for (const QString &name : others)
        writeFile(f.file(name), "not a database");
    const QString path = f.file(notebook);
    if (!QFileInfo::exists(path))
        NotebookBuilder builder(path);
    QCOMPARE(mp::NotebookBackup::BackupFileName(path, "2024-01-05"), daily);
    QCOMPARE(mp::NotebookBackup::BinCopyFileName(path, "2024-01-05", QTime(9, 0)), binCopy);
}

void TestNotebookBackup::twoNotebooksOfAFolderKeepTheirOwnCopies()
{
    DmFixture f;
    const QString notes = f.file("notes.db");
    const QString notes2024 = f.file("notes.2024.db");
    NotebookBuilder(notes).add(0, "in notes");
    NotebookBuilder(notes2024).add(0, "in notes.2024");
    const QString folder = mp::NotebookBackup::BackupFolder(notes);
    QVERIFY(QDir().mkpath(folder));
    for (const char *name :
         {"notes.db_2024-01-03.backup-KX", "notes.db_2024-01-04.backup-KX", "notes.2024.db_2024-01-02.backup-KX",
          "notes.2024.db_2024-01-03_120000-bin.backup-KX", "notes.2024.db_2024-01-04_120000-bin.backup-KX"})
        writeFile(folder + "/" + name, "older copy");

    QString notesCopy, notes2024Copy;
    QVERIFY(mp::NotebookBackup::Copy(notes, f.fakes.clock, &notesCopy));
    QVERIFY(mp::NotebookBackup::Copy(notes2024, f.fakes.clock, &notes2024Copy));
    QVERIFY(notesCopy != notes2024Copy);
    QCOMPARE(readBook(notesCopy), readBook(notes)); // not replaced by the second close
    QCOMPARE(readBook(notes2024Copy), readBook(notes2024));

    // Each keeps its newest two: only its own copies are counted.
    mp::NotebookBackup::RemoveOldCopies(notes, 2, f.fakes.clock);
    // Daily copies and bin copies are counted apart, so keeping 1 leaves one of each: the daily
    // copies shrink to 01-05 and the bin copies to 01-04.
    mp::NotebookBackup::RemoveOldCopies(notes2024, 1, f.fakes.clock);
    QCOMPARE(filesIn(folder),
             QStringList({"notes.2024.db_2024-01-04_120000-bin.backup-KX", "notes.2024.db_2024-01-05.backup-KX",
                          "notes.db_2024-01-04.backup-KX", "notes.db_2024-01-05.backup-KX"}));
}

void TestNotebookBackup::binCopiesOfOneSecondKeepApart()
{
    DmFixture f;
    const QString path = f.file("notes.db");
    NotebookBuilder(path).add(0, "first");
    QString first, second, third;
    // The fake clock stands at 09:00:00 for all three copies, so they want the same name; a number
    // before "-bin" tells the later ones apart.
    QVERIFY(mp::NotebookBackup::CopyBeforeEmptyingBin(path, f.fakes.clock, &first));
    NotebookBuilder(path).add(0, "second");
    QVERIFY(mp::NotebookBackup::CopyBeforeEmptyingBin(path, f.fakes.clock, &second));
    QVERIFY(mp::NotebookBackup::CopyBeforeEmptyingBin(path, f.fakes.clock, &third));
    QCOMPARE(QFileInfo(first).fileName(), QString("notes_2024-01-05_090000-bin.backup-KX"));
    QCOMPARE(QFileInfo(second).fileName(), QString("notes_2024-01-05_090000-2-bin.backup-KX"));
    QCOMPARE(QFileInfo(third).fileName(), QString("notes_2024-01-05_090000-3-bin.backup-KX"));
    QCOMPARE(readBook(first).size(), 1); // never replaced by a later copy
    QCOMPARE(readBook(second).size(), 2);
    // The daily copy is counted apart: keeping two leaves it and the two newest.
    QVERIFY(mp::NotebookBackup::Copy(path, f.fakes.clock));
    // In plain text order "090000-2-bin" comes before "090000-bin", because a digit sorts before a
    // letter. Removal must therefore not go by that order, or it would drop a numbered copy and
    // keep the first one.
    mp::NotebookBackup::RemoveOldCopies(path, 2, f.fakes.clock);
    QCOMPARE(filesIn(mp::NotebookBackup::BackupFolder(path)),
             QStringList({"notes_2024-01-05.backup-KX", "notes_2024-01-05_090000-2-bin.backup-KX",
                          "notes_2024-01-05_090000-3-bin.backup-KX"}));
}

void TestNotebookBackup::copyWhileAnotherConnectionCommits()
{
    DmFixture f;
    const QString path = f.file("busy.db");
    constexpr int Rows = 1000;
    {
        NotebookBuilder nb(path);
        for (int i = 0; i < Rows; ++i)
            nb.add(0, QString("row %1").arg(i), QString("0").repeated(BodyRepeats), "Text");
    }
    CommittingWriter writer(path, Rows);
    writer.start();
    QSet<QString> generationsSeen;
    for (int copyNumber = 0; copyNumber < 25; ++copyNumber) {
        // The copies start at every point of the writer's commits: some
        // right after a commit, some while the next one writes.
        const int before = writer.generation();
        // Waiting for a new commit makes each copy begin after a fresh generation; the check of
        // failed() ends the wait if the writer has given up.
        while (writer.generation() == before && !writer.failed())
            std::this_thread::yield();
        // The pause grows with the copy number, from none for copy 0 to 480000 yields for copy 24,
        // to shift the start further into the writer's work.
        for (int spin = 0; spin < copyNumber * 20000; ++spin)
            std::this_thread::yield();
        QString copy;
        const mp::CopyOutcome outcome = mp::NotebookBackup::Copy(path, f.fakes.clock, &copy);
        QVERIFY2(outcome.ok, qPrintable(outcome.reason));
        // A file with a sound structure can still mix two generations; this check covers the
        // structure, and the row checks below cover the content.
        QCOMPARE(integrityCheck(copy), QString("ok"));
        // One generation throughout: every body, and one added row per generation.
        const QVector<BookRow> rows = readBook(copy);
        QVERIFY(rows.size() > Rows);
        const QString body = rows.first().CONTENTCN.toString();
        for (const BookRow &row : rows)
            QVERIFY2(row.CONTENTCN.toString() == body, qPrintable(QString("copy %1 is torn").arg(copyNumber)));
        // The body is its number 1000 times, so its length divided by 1000 is the number's digit
        // count: 2000 characters give 2 digits, say "12", and the table must then hold 1000 + 12
        // rows.
        const int generation = body.left(body.size() / BodyRepeats).toInt();
        QCOMPARE(rows.size(), Rows + generation);
        generationsSeen << body;
    }
    writer.stop();
    // Read after stop() has joined the thread, so a failure in the last commit is seen too.
    QVERIFY(!writer.failed());
    // Without this, copies that all show the same state would pass every check above.
    QVERIFY(generationsSeen.size() > 1);
}

void TestNotebookBackup::failedCopyNamesItsReason_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a database") << "text"
                                    << "file is not a database";
    QTest::newRow("no notebook") << "missing"
                                 << "No such file or directory";
    // Only the start of the reason is fixed; what the check reports about the damage follows it.
    QTest::newRow("damaged page") << "damaged"
                                  << "quick_check: ";
}

void TestNotebookBackup::failedCopyNamesItsReason()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    DmFixture f;
    const QString path = f.file("book.db");
    {
        // 200 rows of 300 characters are about 60000 bytes, more than a dozen pages of 4096, so
        // page 3 is in use. The builder is gone before the file is changed below.
        NotebookBuilder nb(path);
        for (int i = 0; i < 200; ++i)
            nb.add(0, QString("row %1").arg(i), QString("x").repeated(300), "Text");
    }
    // The day's copy made earlier stays as it was when a later one fails.
    QString backup;
    QVERIFY(mp::NotebookBackup::Copy(path, f.fakes.clock, &backup));
    const QVector<BookRow> earlier = readBook(backup);
    if (kind == "text") {
        QFile::remove(path);
        writeFile(path, QByteArray(4096, 'x'));
    } else if (kind == "missing") {
        QFile::remove(path);
    } else {
        // Page 3 (inside BOOK's tree) overwritten: SQLite copies the pages
        // as they are, and only the check finds the damage.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Pages count from 1 and are 4096 bytes here, so page 3 starts at 2 * 4096 = 8192.
        QVERIFY(file.seek(2 * 4096));
        file.write(QByteArray(4096, '\x55'));
    }
    const mp::CopyOutcome outcome = mp::NotebookBackup::Copy(path, f.fakes.clock);
    QVERIFY(!outcome.ok);
    QVERIFY2(outcome.reason.contains(reason), qPrintable(outcome.reason));
    QCOMPARE(readBook(backup), earlier);
    // The failed copy was meant for the same daily name; the earlier file must be the only one
    // left, with no partial copy beside it.
    QCOMPARE(filesIn(mp::NotebookBackup::BackupFolder(path)), QStringList({QFileInfo(backup).fileName()}));
}

void TestNotebookBackup::soundnessIsReadWithoutWriting_data()
{
    QTest::addColumn<QString>("file"); // how the file is made
    QTest::addColumn<int>("kind");     // mp::NotebookSoundness::Kind
    QTest::newRow("sound notebook") << "sound" << int(mp::NotebookSoundness::Sound);
    QTest::newRow("truncated notebook") << "truncated" << int(mp::NotebookSoundness::Damaged);
    QTest::newRow("page overwritten in the middle") << "overwritten" << int(mp::NotebookSoundness::Damaged);
    // Damaged is for a file that is still an SQLite database but fails the check; a file that is
    // no database at all is Unreadable.
    QTest::newRow("text file") << "not SQLite" << int(mp::NotebookSoundness::Unreadable);
}

void TestNotebookBackup::soundnessIsReadWithoutWriting()
{
    QFETCH(QString, file);
    QFETCH(int, kind);
    QTemporaryDir folder;
    const QString path = folder.filePath("notes.db");
    {
        NotebookBuilder nb(path);
        for (int i = 0; i < 300; ++i)
            nb.add(0, QString::number(i), QString("body %1 ").arg(i).repeated(60));
    }
    QVERIFY(damageFile(path, file));
    QFile damaged(path);
    QVERIFY(damaged.open(QIODevice::ReadOnly));
    const QByteArray before = damaged.readAll();
    damaged.close();

    const mp::NotebookSoundness soundness = mp::CheckSoundness(path);

    QVERIFY2(soundness.kind == kind, qPrintable(soundness.verdict));
    QCOMPARE(soundness.verdict == "ok", kind == mp::NotebookSoundness::Sound);
    QVERIFY(damaged.open(QIODevice::ReadOnly));
    QCOMPARE(damaged.readAll(), before);
    // A journal or other side file left behind by the check would appear in this list.
    QCOMPARE(filesIn(folder.path()), QStringList{"notes.db"});
}

QTEST_GUILESS_MAIN(TestNotebookBackup)
#include "tst_notebook_backup.moc"
