// Searches on their own connection and thread: the same hits as the
// statements on the notebook's connection, failures as SQLite reports them,
// stopping from outside, and no lock left behind.

#include "storage/background_search.h"
#include "storage/notebook_service.h"
#include "storage/u_dm.h"
#include "support/dm_fixture.h"
#include "support/notebook_builder.h"
#include "support/notebook_locker.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

using namespace mp;
using mp::test::DmFixture;
using mp::test::NotebookBuilder;
using mp::test::NotebookLocker;

namespace {

// A notebook whose rows each probe one difficulty of searching: equal titles, blanks, wildcard
// characters, broken bytes and an insertion order that differs from the title order. Changing a
// row can change the expected lists of several tests.
struct SearchFixture {
    DmFixture f;
    QString path;
    // Handed out by the fixture above and not deleted here.
    NotebookService *service = nullptr;

    bool open()
    {
        path = f.file("book.db");
        service = f.openNotebook(path, [](NotebookBuilder &nb) {
            const qint64 folder = nb.addDir(0, "Folder");
            // Two rows with the same title, which only their row ids can tell apart.
            nb.add(folder, "Alpha", "first ALPHA body");
            nb.add(folder, "Alpha", "second body");
            // The blanks are stored and count for the order, but the title is shown without them.
            nb.add(0, "  padded  ", "padded body");
            nb.add(0, "alphabet", "   ");
            nb.add(0, "ALPHA two");
            nb.add(0, "beta", "mentions alpha and 中文");
            // The percent sign and the underscore are wildcards in SQL's LIKE. If a key's
            // underscore were taken as one, "a_b" would also find "axb", and "x_y" would also find
            // "xzy".
            nb.add(0, "50% off", "100% sure");
            nb.add(0, "a_b", "x_y");
            nb.add(0, "axb", "xzy");
            // The bytes 61 FF 62 are "a", a byte that is not valid UTF-8, and "b". They are
            // written in SQL because a QString could not carry them into the file; when read, the
            // middle one shows as U+FFFD.
            nb.exec("INSERT INTO BOOK (PID, ISDIR, DIRTEXT, CONTENTCN, SYNTAX) "
                    "VALUES (0, 0, CAST(X'61FF62' AS TEXT), 'bytes body', 'Text')");
            // Rows in another order than their titles'.
            for (const char *title : {"zulu", "中文", "mike", "Yankee", "Mike", "xray"})
                nb.add(0, QString::fromUtf8(title), QStringLiteral("needle"));
        });
        return service != nullptr;
    }
};

// Waits for a search's end and returns every hit it found.
SearchHits finished(const std::shared_ptr<SearchRun> &run, SearchRun::State *end = nullptr)
{
    // Polls once a millisecond and passes the same list to each take, until the state is no longer
    // Running. The final state goes to the caller only if a pointer was given.
    SearchHits hits;
    SearchRun::State state;
    while ((state = run->take(hits)) == SearchRun::State::Running)
        QThread::msleep(1);
    if (end)
        *end = state;
    return hits;
}

// Adds the row id to each title, as in "gamma @1", so that a swap of two rows with equal titles
// makes the lists differ.
QStringList titlesAndRows(const SearchHits &hits)
{
    QStringList list;
    for (int i = 0; i < hits.size(); ++i)
        list << hits.title(i) + QStringLiteral(" @") + QString::number(hits.aid(i));
    return list;
}

QStringList shownTitles(const SearchHits &hits)
{
    QStringList list;
    for (int i = 0; i < hits.size(); ++i)
        list << hits.title(i);
    return list;
}

// Whether another program can take the notebook for itself at once (no
// connection holds even a read lock on it).
bool lockableAtOnce(const QString &path)
{
    bool locked = false;
    {
        // A connection of its own, so that it competes for the lock as another program would.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "probe");
        db.setDatabaseName(path);
        // With no busy timeout a held lock makes the statement fail at once. With one, the probe
        // could wait until the lock is gone and hide the problem.
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
        db.open();
        QSqlQuery q(db);
        locked = q.exec("BEGIN EXCLUSIVE");
        // Gives the lock back if it was taken. If BEGIN failed there is nothing to roll back, and
        // the result is ignored.
        q.exec("ROLLBACK");
    }
    // A connection may be removed only when no database or query object uses it any more, which is
    // why both live in the block above.
    QSqlDatabase::removeDatabase("probe");
    return locked;
}

} // namespace

// Most tests compare a background search with the direct search on the notebook's connection, so
// both must change together. The others hold or probe the file's lock to see how searches end.
class TestBackgroundSearch : public QObject {
    Q_OBJECT
private slots:
    void sameHitsAsOnTheNotebookConnection_data();
    void sameHitsAsOnTheNotebookConnection();
    void hitsComeInTitleOrder_data();
    void hitsComeInTitleOrder();
    void hitsArriveWithANote();
    void lockedNotebookFailsAsOnTheNotebookConnection();
    void openingANotebookStopsAndJoinsSearches();
    void stopEndsTheWaitForAnotherProgramsLock_data();
    void stopEndsTheWaitForAnotherProgramsLock();
    void noLockOutlivesASearch();
};

void TestBackgroundSearch::sameHitsAsOnTheNotebookConnection_data()
{
    QTest::addColumn<bool>("body");
    QTest::addColumn<QString>("key");
    QTest::newRow("title two letters") << false << "al";
    QTest::newRow("title every row") << false << "";
    QTest::newRow("title percent") << false << "%";
    QTest::newRow("title underscore") << false << "a_b";
    QTest::newRow("title padded") << false << "padded";
    QTest::newRow("title bytes that are not UTF-8") << false << "b";
    QTest::newRow("title none") << false << "zz";
    QTest::newRow("body equal titles") << true << "body";
    QTest::newRow("body chinese") << true << "中";
    QTest::newRow("body underscore") << true << "x_y";
    QTest::newRow("body none") << true << "zqx";
    // These six rows went in as zulu, 中文, mike, Yankee, Mike, xray, so row order and title order
    // differ.
    QTest::newRow("body rows out of title order") << true << "needle";
}

void TestBackgroundSearch::sameHitsAsOnTheNotebookConnection()
{
    QFETCH(bool, body);
    QFETCH(QString, key);
    SearchFixture s;
    QVERIFY(s.open());
    // The direct search gives the expected value, so this test checks that both ways agree, not
    // that either list is right. hitsComeInTitleOrder compares with fixed lists.
    const SearchHits expected = body ? s.service->BodySearch(key) : s.service->TitleSearch(key);
    SearchRun::State end;
    const SearchHits hits =
        finished(body ? s.service->StartBodySearch(key, {}) : s.service->StartTitleSearch(key, {}), &end);
    QCOMPARE(end, SearchRun::State::Finished);
    QCOMPARE(titlesAndRows(hits), titlesAndRows(expected));
    // Only a body search with hits reports rows; a title search reports none even when it found
    // something.
    QCOMPARE(hits.hasRows(), body && !expected.isEmpty());
}

void TestBackgroundSearch::hitsComeInTitleOrder_data()
{
    QTest::addColumn<bool>("body");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("titleIndex");    // a notebook opened read-only never got one
    QTest::addColumn<QStringList>("titles"); // as shown, in the order they come
    // Ordered by the stored titles' bytes: blanks first, capitals before small letters.
    const QStringList needles = {"Mike", "Yankee", "mike", "xray", "zulu", "中文"};
    // The padded title comes first because a blank sorts before any letter. Folder and alphabet
    // contain an "e" too but are not expected; neither has any text in its body.
    const QStringList withE = {"padded", "Mike", "Yankee", "beta", "mike"};
    QTest::newRow("body") << true << "needle" << true << needles;
    // Without the index the order has to come from the query itself, not from the way the rows
    // happen to be read.
    QTest::newRow("body without the title index") << true << "needle" << false << needles;
    QTest::newRow("body, padded title first")
        << true << "body" << true << QStringList({"padded", "Alpha", "Alpha", QString("a") + QChar(0xFFFD) + "b"});
    QTest::newRow("title") << false << "e" << true << withE;
    QTest::newRow("title without the title index") << false << "e" << false << withE;
}

// Checks the direct and the background search against the same written list, with and without the
// index on titles.
void TestBackgroundSearch::hitsComeInTitleOrder()
{
    QFETCH(bool, body);
    QFETCH(QString, key);
    QFETCH(bool, titleIndex);
    QFETCH(QStringList, titles);
    SearchFixture s;
    QVERIFY(s.open());
    if (!titleIndex)
        NotebookBuilder(s.path).exec("DROP INDEX BOOK_DIRTEXT");
    QCOMPARE(shownTitles(body ? s.service->BodySearch(key) : s.service->TitleSearch(key)), titles);
    QCOMPARE(shownTitles(finished(body ? s.service->StartBodySearch(key, {}) : s.service->StartTitleSearch(key, {}))),
             titles);
}

void TestBackgroundSearch::hitsArriveWithANote()
{
    SearchFixture s;
    QVERIFY(s.open());
    // Atomic because the callback may run on the search's thread while this one reads the counter.
    std::atomic<int> notes{0};
    const auto run = s.service->StartBodySearch("body", [&notes] { ++notes; });
    const SearchHits hits = finished(run);
    // Four bodies contain the word: both Alpha rows, the padded one and the one with the broken
    // title.
    QCOMPARE(hits.size(), 4);
    // How many notes a search sends is left open; at least one has to come.
    QVERIFY(notes >= 1);
    s.service->StopSearches();
    QCOMPARE(s.service->SearchesAlive(), 0);
}

void TestBackgroundSearch::lockedNotebookFailsAsOnTheNotebookConnection()
{
    SearchFixture s;
    QVERIFY(s.open());
    // Held to the end of the test, so the direct search and the background search meet the same
    // lock.
    const NotebookLocker lock(s.path);
    QString expected;
    try {
        s.service->TitleSearch("al");
    } catch (const Failure &failure) {
        expected = failure.message();
    }
    // An empty text would mean that the direct search did not fail, and the comparison at the end
    // would prove nothing.
    QVERIFY(!expected.isEmpty());
    const auto run = s.service->StartTitleSearch("al", {});
    SearchRun::State end;
    QVERIFY(finished(run, &end).isEmpty());
    QCOMPARE(end, SearchRun::State::Failed);
    QCOMPARE(run->failure(), expected);
}

void TestBackgroundSearch::openingANotebookStopsAndJoinsSearches()
{
    SearchFixture s;
    QVERIFY(s.open());
    const QString other = s.f.file("other.db");
    NotebookBuilder(other).add(0, "gamma", "gamma body");
    // Declared outside the block so that its state can still be read after the lock is gone.
    std::shared_ptr<SearchRun> run;
    {
        // The search waits for the lock while the other notebook opens.
        const NotebookLocker lock(s.path);
        run = s.service->StartBodySearch("body", {});
        // Makes sure the search is under way before the other notebook opens; otherwise there
        // might be nothing to stop.
        QTRY_VERIFY(s.service->SearchesAlive() == 1);
        s.service->Open(other);
        QCOMPARE(s.service->SearchesAlive(), 0);
    }
    SearchHits hits;
    // Being stopped is a state of its own: no hits, and no failure text even though the search was
    // waiting for a lock.
    QCOMPARE(run->take(hits), SearchRun::State::Stopped);
    QVERIFY(hits.isEmpty());
    QCOMPARE(run->failure(), QString());
    // The next search reads the notebook now open.
    QCOMPARE(titlesAndRows(finished(s.service->StartBodySearch("body", {}))), QStringList({"gamma @1"}));
}

void TestBackgroundSearch::stopEndsTheWaitForAnotherProgramsLock_data()
{
    QTest::addColumn<bool>("openAnother"); // else stopped as the window closes
    QTest::newRow("window closed") << false;
    QTest::newRow("another notebook opened") << true;
}

void TestBackgroundSearch::stopEndsTheWaitForAnotherProgramsLock()
{
    QFETCH(bool, openAnother);
    SearchFixture s;
    QVERIFY(s.open());
    const QString other = s.f.file("other.db");
    NotebookBuilder(other).add(0, "gamma", "gamma body");
    // A search waits up to about five seconds for a lock; stopping it must not
    // wait that out. The bound is far below the wait and far above what a
    // stop takes on a loaded machine.
    constexpr qint64 StopBoundMs = 2000;
    const NotebookLocker lock(s.path);
    const auto run = s.service->StartBodySearch("body", {});
    QThread::msleep(200); // time to open the file and meet the lock
    SearchHits hits;
    // Still Running after the pause, so the search is waiting and has not already failed. Only
    // then does the time measured below say something about stopping.
    QCOMPARE(run->take(hits), SearchRun::State::Running);
    QElapsedTimer stopping;
    stopping.start();
    // Both ways of stopping must return within the bound and leave no search alive.
    if (openAnother)
        s.service->Open(other);
    else
        s.service->StopSearches();
    const qint64 tookMs = stopping.elapsed();
    QVERIFY2(tookMs < StopBoundMs, qPrintable(QString("the stop took %1 ms").arg(tookMs)));
    QCOMPARE(s.service->SearchesAlive(), 0);
    QCOMPARE(run->take(hits), SearchRun::State::Stopped);
    QVERIFY(hits.isEmpty());
    QCOMPARE(run->failure(), QString());
}

void TestBackgroundSearch::noLockOutlivesASearch()
{
    SearchFixture s;
    QVERIFY(s.open());
    // Runs a search to its end; its hits do not matter, only that the file is free afterwards.
    finished(s.service->StartTitleSearch("", {}));
    QVERIFY(lockableAtOnce(s.path));
    // Stopped in the middle of its rows.
    const auto run = s.service->StartBodySearch("", {});
    // Cancelled right after the start, then StopSearches ends the search before the probe. The run
    // object is still held at that point, so holding it must not keep a lock.
    run->cancel();
    s.service->StopSearches();
    QVERIFY(lockableAtOnce(s.path));
}

QTEST_MAIN(TestBackgroundSearch)
#include "tst_background_search.moc"
