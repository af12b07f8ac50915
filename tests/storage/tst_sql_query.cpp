// Reading a statement's rows: values by column name in row order, names
// matched without regard to case, and the errors for a missing name or row.

#include "storage/sql.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace mp;

// Compares three ways of reading a result: open() with the usual text, open() after
// readTextAsUtf8(), and readEach(), which passes rows to a callback. The usual read is the
// reference for the other two, so a change in how it decodes text moves their expected values as
// well.
class TestSqlQuery : public QObject {
    Q_OBJECT
private slots:
    void rowsAndFieldsInOrder();
    void emptyResultKeepsNoRow();
    void missingFieldOrRowFails();
    void utf8ReadGivesTheTextsBytes_data();
    void utf8ReadGivesTheTextsBytes();
    void utf8ReadFailsAndStopsLikeTheUsualRead();
    // Shares the rows of the UTF-8 test, so a value added there is checked for both reads.
    void rowByRowReadGivesTheUsualValues_data() { utf8ReadGivesTheTextsBytes_data(); }
    void rowByRowReadGivesTheUsualValues();
    void rowByRowReadFailsAndStopsLikeTheUsualRead();
};

namespace {
// Members are destroyed in reverse order: the query goes first, then the connection, and the
// folder holding the database file last. Keep this order when adding members.
struct Fixture {
    QTemporaryDir dir;
    SqlConnection connection{QStringLiteral("sql_query_test")};
    SqlQuery query{connection};
    Fixture()
    {
        connection.setDatabaseName(dir.filePath("q.db"));
        connection.executeDirect("CREATE TABLE T (ID INTEGER, Name TEXT, Body TEXT)");
        // The three bodies are NULL, an empty text and 'x', so that a test can tell a null from an
        // empty text.
        connection.executeDirect("INSERT INTO T VALUES (1, 'one', NULL), (2, 'two', ''), (3, 'three', 'x')");
    }
};
} // namespace

void TestSqlQuery::rowsAndFieldsInOrder()
{
    Fixture f;
    f.query.setSql("SELECT ID, Name, Body FROM T WHERE ID >= :LOW ORDER BY ID DESC");
    f.query.bind("LOW", 2);
    f.query.open();
    // The count is known right after open(), before any row has been visited.
    QCOMPARE(f.query.recordCount(), 2);
    QVERIFY(!f.query.isEmpty());
    QStringList seen;
    for (f.query.first(); !f.query.eof(); f.query.next())
        seen << QStringLiteral("%1 %2 %3 %4")
                    .arg(f.query.integer("id"))
                    .arg(f.query.text("NAME"))
                    .arg(f.query.text("Name"))
                    .arg(f.query.field("body").isNull() ? "null" : f.query.text("BODY"));
    // The second entry ends in a blank because the body of row 2 is empty; a null would have shown
    // as "null".
    QCOMPARE(seen, QStringList({"3 three three x", "2 two two "}));

    // A new statement forgets the earlier columns.
    f.query.setSql("SELECT Body AS B FROM T WHERE ID = 1");
    f.query.open();
    QCOMPARE(f.query.recordCount(), 1);
    QVERIFY(f.query.field("b").isNull());
    // The table has a Body column, but the result names it B, and the lookup goes by the result's
    // names.
    QVERIFY_THROWS_EXCEPTION(Failure, f.query.field("Body"));
}

void TestSqlQuery::emptyResultKeepsNoRow()
{
    Fixture f;
    f.query.setSql("SELECT ID FROM T WHERE ID > 10");
    f.query.open();
    QVERIFY(f.query.isEmpty());
    QCOMPARE(f.query.recordCount(), 0);
    // eof() holds at once, so a loop written as in the test above runs no times.
    QVERIFY(f.query.eof());
    // The column ID exists in the result; the failure comes from having no row to read it from.
    QVERIFY_THROWS_EXCEPTION(Failure, f.query.field("ID"));
}

void TestSqlQuery::missingFieldOrRowFails()
{
    Fixture f;
    f.query.setSql("SELECT ID FROM T ORDER BY ID");
    f.query.open();
    QCOMPARE(f.query.recordCount(), 3);
    QVERIFY_THROWS_EXCEPTION(Failure, f.query.field("NOPE"));
    f.query.close();
    QVERIFY(f.query.isEmpty());
    QVERIFY_THROWS_EXCEPTION(Failure, f.query.field("ID"));
}

void TestSqlQuery::utf8ReadGivesTheTextsBytes_data()
{
    QTest::addColumn<QString>("value");
    // These are SQL expressions, spliced into the SELECT as they stand, so texts carry their own
    // quotes. The casts from hex get bytes into a text value that a string literal could not
    // carry, such as broken UTF-8 or a NUL, which must not cut the text short.
    QTest::newRow("ASCII") << "'select 1;'";
    QTest::newRow("Chinese") << "'目录结构 中'";
    QTest::newRow("NUL inside") << "CAST(X'61006200' AS TEXT)";
    QTest::newRow("four-byte character") << "CAST(X'F09F9880' AS TEXT)";
    QTest::newRow("stray continuation byte") << "CAST(X'418042' AS TEXT)";
    QTest::newRow("cut sequence at the end") << "CAST(X'41E4B8' AS TEXT)";
    QTest::newRow("encoded surrogate") << "CAST(X'EDA080' AS TEXT)";
    QTest::newRow("overlong") << "CAST(X'C0AF' AS TEXT)";
    QTest::newRow("empty") << "''";
    QTest::newRow("NULL") << "NULL";
    QTest::newRow("integer") << "42";
    QTest::newRow("blob") << "X'00FF41'";
}

// Reading text as UTF-8 gives what the usual read gives, encoded.
void TestSqlQuery::utf8ReadGivesTheTextsBytes()
{
    QFETCH(QString, value);
    Fixture f;
    const QString sql = QStringLiteral("SELECT %1 AS V, :P AS P").arg(value);
    f.query.setSql(sql);
    f.query.bind("P", 7);
    f.query.open();
    // Taken as a value before the query is given its next statement, which replaces the current
    // row.
    const QVariant usual = f.query.field("V");
    f.query.setSql(sql);
    f.query.bind("P", 7);
    // Belongs between setSql() and open(), and holds for this one statement, as the end of the
    // test shows.
    f.query.readTextAsUtf8();
    f.query.open();
    QCOMPARE(f.query.recordCount(), 1);
    const QVariant utf8 = f.query.field("v");
    // A null and an empty text both give an empty byte array, so the comparison of bytes below
    // cannot tell them apart.
    QCOMPARE(utf8.isNull(), usual.isNull());
    // Blobs must come back byte for byte. Text is expected as the usual read decodes it and then
    // encoded again, so for broken input this is not the stored bytes. The integer 42 is expected
    // as the text "42".
    const QByteArray expected =
        usual.typeId() == QMetaType::QByteArray ? usual.toByteArray() : usual.toString().toUtf8();
    QCOMPARE(utf8.toByteArray(), expected);
    QCOMPARE(f.query.integer("P"), 7);

    // The next statement reads text as usual again.
    f.query.setSql("SELECT 'x' AS T");
    f.query.open();
    QCOMPARE(f.query.field("T").typeId(), QMetaType::QString);
}

void TestSqlQuery::utf8ReadFailsAndStopsLikeTheUsualRead()
{
    Fixture f;
    f.query.setSql("SELECT NOPE FROM T");
    f.query.readTextAsUtf8();
    QVERIFY_THROWS_EXCEPTION(Failure, f.query.open());
    QVERIFY(f.query.isEmpty());

    // A poll that asks to stop ends the statement with an interruption,
    // and the connection goes on working.
    {
        // The poll answers true each time, and the count to a million gives it time to be asked.
        // The scope matters: progress must be gone before the next statement, or that one would be
        // stopped too.
        StatementProgress progress(f.connection, 100, [] { return true; });
        f.query.setSql("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000000) "
                       "SELECT COUNT(*) AS N FROM c");
        f.query.readTextAsUtf8();
        QVERIFY_THROWS_EXCEPTION(StatementInterrupted, f.query.open());
        QVERIFY(f.query.isEmpty());
    }
    f.query.setSql("SELECT Name FROM T WHERE ID = :ID");
    f.query.bind("ID", 3);
    f.query.readTextAsUtf8();
    f.query.open();
    QCOMPARE(f.query.field("Name").toByteArray(), QByteArray("three"));
}

// Reading row by row gives each text as the usual read gives it.
void TestSqlQuery::rowByRowReadGivesTheUsualValues()
{
    QFETCH(QString, value);
    Fixture f;
    const QString sql = QStringLiteral("SELECT %1 AS V, :P AS P").arg(value);
    f.query.setSql(sql);
    f.query.bind("P", 7);
    f.query.open();
    const QVariant usual = f.query.field("V");
    if (usual.typeId() == QMetaType::QByteArray)
        QSKIP("blobs are never read as text");
    f.query.setSql(sql);
    f.query.bind("P", 7);
    QStringList texts;
    QList<qint64> integers;
    // readEach() runs the statement itself, without open(), and the row's values are fetched by
    // position, not by name.
    f.query.readEach([&](const SqlRow &row) {
        texts << row.text(0);
        integers << row.integer(1);
    });
    QCOMPARE(texts, QStringList{usual.toString()});
    // Qt treats a null and an empty QString as equal, so the list comparison above would miss a
    // NULL read as ''.
    QCOMPARE(texts.first().isNull(), usual.isNull());
    QCOMPARE(integers, QList<qint64>{7});
    QCOMPARE(f.query.recordCount(), 0); // nothing is kept
}

void TestSqlQuery::rowByRowReadFailsAndStopsLikeTheUsualRead()
{
    Fixture f;
    int rows = 0;
    f.query.setSql("SELECT NOPE FROM T");
    QVERIFY_THROWS_EXCEPTION(Failure, f.query.readEach([&](const SqlRow &) { ++rows; }));
    {
        StatementProgress progress(f.connection, 100, [] { return true; });
        f.query.setSql("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000000) "
                       "SELECT x FROM c");
        QVERIFY_THROWS_EXCEPTION(StatementInterrupted, f.query.readEach([&](const SqlRow &) { ++rows; }));
    }
    // Rows may have reached the callback before the stop, so no exact count is expected; a
    // statement that ran to its end would have made a million calls.
    QVERIFY(rows < 1000000);
    QStringList names;
    f.query.setSql("SELECT Name FROM T WHERE ID >= :ID ORDER BY ID");
    f.query.bind("ID", 2);
    // After the error and the interruption, the same query object must still bind a value and
    // deliver rows in order.
    f.query.readEach([&](const SqlRow &row) { names << row.text(0); });
    QCOMPARE(names, QStringList({"two", "three"}));
}

QTEST_GUILESS_MAIN(TestSqlQuery)
#include "tst_sql_query.moc"
