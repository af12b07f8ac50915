// Where the user was in each notebook, kept in the parameter database.

#include "storage/notebook_places.h"
#include "storage/u_dm.h"
#include "support/dm_fixture.h"
#include "support/notebook_builder.h"

#include <QtTest>

using namespace mp;
using namespace mp::test;

namespace {

// Two places made here differ only in the id and title of the selected node. The two branches are
// fixed, one of them titled with outer spaces and non-ASCII characters, so a trimmed or recoded
// title shows up in a comparison.
NotebookPlace placeOf(RowId selected, const QString &title)
{
    NotebookPlace place;
    place.selected = ChosenNode{selected, 7, title};
    place.expanded = {ChosenNode{7, 0, "top"}, ChosenNode{9, 7, " inner 节点 "}};
    return place;
}

} // namespace

// The first two tests go through the table in the parameter database, the other two through the
// static text conversion alone, which needs no fixture.
class TestNotebookPlaces : public QObject {
    Q_OBJECT
private slots:
    void keptAcrossStartsUnderAnySpelling();
    void keepsTheNewestTen();
    void textRoundTrip_data();
    void textRoundTrip();
    void unreadableTextGivesNoPlace_data();
    void unreadableTextGivesNoPlace();
};

void TestNotebookPlaces::keptAcrossStartsUnderAnySpelling()
{
    DmFixture f;
    QVERIFY(f.create());
    QDir(f.profile()).mkdir("sub");
    const QString path = f.file("sub/a.db");
    QFile(path).open(QIODevice::WriteOnly);
    NotebookPlaces places(dm->ParamDatabase());
    QCOMPARE(places.Find(path), std::nullopt);
    places.Keep(path, placeOf(11, "first"));
    places.Keep(f.file("sub/../sub/./a.db"), placeOf(12, "second")); // the same file: replaces it
    f.create();
    // The lookup uses an object made anew after the second create(), so the place has to come from
    // the database and not from the memory of `places`.
    const std::optional<NotebookPlace> found = NotebookPlaces(dm->ParamDatabase()).Find(path);
    QVERIFY(found);
    QCOMPARE(*found, placeOf(12, "second"));
    QCOMPARE(readTable(f.paramPath(), NotebookPlacesTable).size(), 1);
}

void TestNotebookPlaces::keepsTheNewestTen()
{
    DmFixture f;
    QVERIFY(f.create());
    NotebookPlaces places(dm->ParamDatabase());
    // Twelve notebooks for ten slots: 3 to 12 stay, 1 and 2 are dropped.
    for (int i = 1; i <= 12; ++i)
        places.Keep(QStringLiteral("/n/%1.db").arg(i), placeOf(i, QString::number(i)));
    QCOMPARE(readTable(f.paramPath(), NotebookPlacesTable).size(), NotebookPlaces::Kept);
    QCOMPARE(places.Find("/n/1.db"), std::nullopt);
    QCOMPARE(places.Find("/n/2.db"), std::nullopt);
    QCOMPARE(places.Find("/n/3.db"), std::optional<NotebookPlace>(placeOf(3, "3")));
    // Kept again, an old one becomes the newest and stays.
    places.Keep("/n/3.db", placeOf(3, "3 again"));
    // From oldest to newest the list is now 4 to 12, then 3. One more notebook makes eleven, so 4
    // goes and 3 stays.
    places.Keep("/n/13.db", placeOf(13, "13"));
    QCOMPARE(places.Find("/n/3.db"), std::optional<NotebookPlace>(placeOf(3, "3 again")));
    QCOMPARE(places.Find("/n/4.db"), std::nullopt);
}

void TestNotebookPlaces::textRoundTrip_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<qint64>("aid");
    QTest::newRow("selected node") << true << qint64(5);
    // 2^53 + 1 is the first whole number a double cannot hold; passed as a JSON number, the id
    // would come back as 9007199254740992.
    QTest::newRow("row id above 2^53") << true << qint64(9007199254740993LL);
    QTest::newRow("largest row id") << true << std::numeric_limits<qint64>::max();
    QTest::newRow("no node selected") << false << qint64(5);
}

void TestNotebookPlaces::textRoundTrip()
{
    QFETCH(bool, selected);
    QFETCH(qint64, aid);
    NotebookPlace place = placeOf(aid, "标题 \"quoted\"");
    // Puts the tested id into the branch list as well, so the row without a selected node still
    // carries it, together with a negative parent.
    place.expanded.append(ChosenNode{aid, -1, "in the bin"});
    if (!selected)
        place.selected.reset();
    const std::optional<NotebookPlace> back = NotebookPlaces::PlaceFromText(NotebookPlaces::PlaceText(place));
    QVERIFY(back);
    QCOMPARE(*back, place);
}

void TestNotebookPlaces::unreadableTextGivesNoPlace_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("branches"); // -1: no place at all
    QTest::newRow("not JSON") << "garbage" << -1;
    QTest::newRow("an array") << "[1,2]" << -1;
    // An unreadable selected node rejects the whole place, whereas a bad branch costs only itself.
    QTest::newRow("selected id as a number") << R"({"selected":{"aid":5,"parent":"0","title":"a"}})" << -1;
    QTest::newRow("selected id not decimal") << R"({"selected":{"aid":"x5","parent":"0","title":"a"}})" << -1;
    QTest::newRow("a bad branch is passed over")
        << R"({"expanded":[{"aid":"1","parent":"0","title":"a"},{"aid":"2"},{"aid":"3","parent":"1","title":"c"}]})" << 2;
    // clang-format on
}

void TestNotebookPlaces::unreadableTextGivesNoPlace()
{
    QFETCH(QString, text);
    QFETCH(int, branches);
    const std::optional<NotebookPlace> place = NotebookPlaces::PlaceFromText(text);
    QCOMPARE(place.has_value(), branches >= 0);
    if (place) {
        // Of the three branches in the last row the middle one lacks parent and title, so 2
        // remain.
        QCOMPARE(place->expanded.size(), branches);
        QVERIFY(!place->selected);
    }
}

QTEST_GUILESS_MAIN(TestNotebookPlaces)
#include "tst_notebook_places.moc"
