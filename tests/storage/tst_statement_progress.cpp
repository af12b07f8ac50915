// Long statements that let events run from inside and stop when asked:
// what a stopped statement throws, and that the connection goes on working.

#include "storage/sql.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace mp;

namespace {

// Counts to `n` inside SQLite: about 10 virtual-machine steps per row.
QString countTo(qint64 n)
{
    return QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1) "
                          "SELECT COUNT(*) AS N FROM c")
        .arg(n);
}

struct Fixture {
    QTemporaryDir dir;
    SqlConnection connection{QStringLiteral("progress_test")};
    SqlTransaction transaction{connection};
    SqlQuery query{connection};
    Fixture()
    {
        connection.setDatabaseName(dir.filePath("p.db"));
        connection.executeDirect("CREATE TABLE T (V INTEGER)");
        connection.executeDirect("INSERT INTO T VALUES (1)");
    }
    qint64 count(const QString &sql)
    {
        query.setSql(sql);
        query.open();
        const qint64 n = query.integer("N");
        query.close();
        return n;
    }
    qint64 rowsInT() { return count("SELECT COUNT(*) AS N FROM T"); }
};

} // namespace

class TestStatementProgress : public QObject {
    Q_OBJECT
private slots:
    void pollRunsAndStatementFinishes();
    void pollStopsTheStatement_data();
    void pollStopsTheStatement();
    void pollFailureStopsAndIsRethrown();
    void statementFromInsideThePollIsRefused();
    void pollEndsWithItsScopeAndSurvivesReconnect();
};

void TestStatementProgress::pollRunsAndStatementFinishes()
{
    Fixture f;
    int polls = 0;
    StatementProgress progress(f.connection, 1000, [&] {
        ++polls;
        return false;
    });
    QCOMPARE(f.count(countTo(200000)), 200000); // the result is the statement's own
    QVERIFY(polls > 100);
}

void TestStatementProgress::pollStopsTheStatement_data()
{
    QTest::addColumn<bool>("inTransaction");
    QTest::addColumn<bool>("write");
    QTest::newRow("read") << false << false;
    QTest::newRow("read in a transaction") << true << false;
    QTest::newRow("write in a transaction") << true << true;
}

void TestStatementProgress::pollStopsTheStatement()
{
    QFETCH(bool, inTransaction);
    QFETCH(bool, write);
    Fixture f;
    int polls = 0;
    {
        StatementProgress progress(f.connection, 1000, [&] { return ++polls == 3; });
        if (inTransaction)
            f.transaction.startTransaction();
        try {
            if (write) {
                f.query.setSql("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 100000000) "
                               "INSERT INTO T SELECT x FROM c");
                f.query.execSql();
            } else {
                f.count(countTo(100000000));
            }
            QFAIL("the statement ran to its end");
        } catch (const StatementInterrupted &stopped) {
            QCOMPARE(stopped.message(), QString("interrupted"));
        }
        QCOMPARE(polls, 3); // stopped at once, not after the whole count
        QVERIFY(f.query.isEmpty());
        f.transaction.rollback();
    }
    // Nothing of the stopped write stays, and the connection works on.
    QCOMPARE(f.rowsInT(), 1);
    f.transaction.startTransaction();
    f.connection.executeDirect("INSERT INTO T VALUES (2)");
    f.transaction.commit();
    QCOMPARE(f.rowsInT(), 2);
    QCOMPARE(f.count(countTo(1000)), 1000);
}

void TestStatementProgress::pollFailureStopsAndIsRethrown()
{
    Fixture f;
    StatementProgress progress(f.connection, 1000, []() -> bool { throw Failure("refused by the poll"); });
    try {
        f.count(countTo(100000000));
        QFAIL("the statement ran to its end");
    } catch (const StatementInterrupted &) {
        QFAIL("the poll's own failure was replaced");
    } catch (const Failure &failure) {
        QCOMPARE(failure.message(), QString("refused by the poll"));
    }
}

void TestStatementProgress::statementFromInsideThePollIsRefused()
{
    // SQLite forbids using the connection from its own progress handler: the
    // inner statement fails, which stops the outer one with that failure.
    Fixture f;
    SqlQuery inner(f.connection);
    StatementProgress progress(f.connection, 1000, [&] {
        inner.setSql("SELECT 1 AS N");
        inner.open();
        return false;
    });
    try {
        f.count(countTo(100000000));
        QFAIL("the statement ran to its end");
    } catch (const Failure &failure) {
        QVERIFY2(failure.message().contains("same connection"), qPrintable(failure.message()));
    }
    QCOMPARE(f.count(countTo(10)), 10); // and the connection works on
}

void TestStatementProgress::pollEndsWithItsScopeAndSurvivesReconnect()
{
    Fixture f;
    int outer = 0;
    int polls = 0;
    StatementProgress first(f.connection, 1000, [&] {
        ++outer;
        return false;
    });
    {
        StatementProgress progress(f.connection, 1000, [&] {
            ++polls;
            return false;
        });
        f.connection.disconnect();
        f.connection.connect();
        f.count(countTo(100000));
        QVERIFY(polls > 0);
        QCOMPARE(outer, 0); // the inner scope's poll replaces the outer one
    }
    const int pollsBefore = polls;
    f.count(countTo(100000));
    QCOMPARE(polls, pollsBefore);
    QVERIFY(outer > 0); // the outer poll is back
}

QTEST_MAIN(TestStatementProgress)
#include "tst_statement_progress.moc"
