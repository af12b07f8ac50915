// Reading a statement's rows: values by column name in row order, names
// matched without regard to case, and the errors for a missing name or row.

#include "storage/sql.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace mp;

class TestSqlQuery : public QObject {
    Q_OBJECT
private slots:
    void rowsAndFieldsInOrder();
    void emptyResultKeepsNoRow();
    void missingFieldOrRowFails();
};

namespace {
struct Fixture {
    QTemporaryDir dir;
    SqlConnection connection{QStringLiteral("sql_query_test")};
    SqlQuery query{connection};
    Fixture()
    {
        connection.setDatabaseName(dir.filePath("q.db"));
        connection.executeDirect("CREATE TABLE T (ID INTEGER, Name TEXT, Body TEXT)");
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
    QCOMPARE(f.query.recordCount(), 2);
    QVERIFY(!f.query.isEmpty());
    QStringList seen;
    for (f.query.first(); !f.query.eof(); f.query.next())
        seen << QStringLiteral("%1 %2 %3 %4")
                    .arg(f.query.integer("id"))
                    .arg(f.query.text("NAME"))
                    .arg(f.query.text("Name"))
                    .arg(f.query.field("body").isNull() ? "null" : f.query.text("BODY"));
    QCOMPARE(seen, QStringList({"3 three three x", "2 two two "}));

    // A new statement forgets the earlier columns.
    f.query.setSql("SELECT Body AS B FROM T WHERE ID = 1");
    f.query.open();
    QCOMPARE(f.query.recordCount(), 1);
    QVERIFY(f.query.field("b").isNull());
    QVERIFY_THROWS_EXCEPTION(Failure, f.query.field("Body"));
}

void TestSqlQuery::emptyResultKeepsNoRow()
{
    Fixture f;
    f.query.setSql("SELECT ID FROM T WHERE ID > 10");
    f.query.open();
    QVERIFY(f.query.isEmpty());
    QCOMPARE(f.query.recordCount(), 0);
    QVERIFY(f.query.eof());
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

QTEST_GUILESS_MAIN(TestSqlQuery)
#include "tst_sql_query.moc"
