/*
 * Checks the list of recently opened notebooks, which is stored in the settings database and read
 * back newest first. Each test starts the program through DmFixture, wraps the settings database
 * in a RecentNotebooks and compares Paths() after calls to Add and Clear. The paths name files
 * that need not exist.
 */
#include "storage/recent_notebooks.h"
#include "storage/u_dm.h"
#include "support/dm_fixture.h"
#include "support/notebook_builder.h"

#include <QtTest>

using namespace mp;
using namespace mp::test;

class TestRecentNotebooks : public QObject {
    Q_OBJECT
private slots:
    void newestFirstAndOnce();
    void keepsTheNewestTen();
    void clearEmptiesTheList();
    void keptInItsOwnTable();
};

void TestRecentNotebooks::newestFirstAndOnce()
{
    DmFixture f;
    QVERIFY(f.create());
    RecentNotebooks recent(dm->ParamDatabase());
    QVERIFY(recent.Paths().isEmpty());
    recent.Add("/n/a.db");
    recent.Add("/n/b.db");
    recent.Add("/n/c.db");
    QCOMPARE(recent.Paths(), QStringList({"/n/c.db", "/n/b.db", "/n/a.db"}));
    // Opened again: to the top, listed once.
    recent.Add("/n/a.db");
    QCOMPARE(recent.Paths(), QStringList({"/n/a.db", "/n/c.db", "/n/b.db"}));
    // Kept across starts.
    f.create();
    // A new object is built here because `recent` was made for the database of the earlier start.
    QCOMPARE(RecentNotebooks(dm->ParamDatabase()).Paths(), QStringList({"/n/a.db", "/n/c.db", "/n/b.db"}));
}

void TestRecentNotebooks::keepsTheNewestTen()
{
    DmFixture f;
    QVERIFY(f.create());
    RecentNotebooks recent(dm->ParamDatabase());
    QStringList expected;
    // Twelve paths go in, and prepending gives the expected order from 12 down to 1. With ten
    // kept, /n/12.db to /n/3.db remain and the two oldest drop out.
    for (int i = 1; i <= 12; ++i) {
        recent.Add(QStringLiteral("/n/%1.db").arg(i));
        expected.prepend(QStringLiteral("/n/%1.db").arg(i));
    }
    QCOMPARE(recent.Paths(), expected.mid(0, RecentNotebooks::Kept));
    // The table itself must shrink too; a list that merely hid its older rows would fail here.
    QCOMPARE(readTable(f.paramPath(), RecentNotebooksTable).size(), RecentNotebooks::Kept);
}

void TestRecentNotebooks::clearEmptiesTheList()
{
    DmFixture f;
    QVERIFY(f.create());
    RecentNotebooks recent(dm->ParamDatabase());
    recent.Add("/n/a.db");
    recent.Clear();
    QVERIFY(recent.Paths().isEmpty());
    // The list must still accept entries after Clear, and the old one must not return.
    recent.Add("/n/b.db");
    QCOMPARE(recent.Paths(), QStringList({"/n/b.db"}));
}

void TestRecentNotebooks::keptInItsOwnTable()
{
    DmFixture f;
    QVERIFY(f.create());
    RecentNotebooks(dm->ParamDatabase()).Add("/n/a.db");
    QVERIFY(tableNames(f.paramPath()).contains(RecentNotebooksTable));
    // The settings' own tables are untouched.
    const auto inAppParams = std::count_if(appParamKeys().cbegin(), appParamKeys().cend(),
                                           [](const AppParamKey &key) { return key.Table() == AppParamsTable; });
    // A path stored among the settings would add a row to AppParams, so the count must equal the
    // number of keys kept in that table.
    QCOMPARE(readTable(f.paramPath(), AppParamsTable).size(), qsizetype(inAppParams));
}

QTEST_GUILESS_MAIN(TestRecentNotebooks)
#include "tst_recent_notebooks.moc"
