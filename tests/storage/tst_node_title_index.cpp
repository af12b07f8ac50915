/*
 * Checks how node titles are indexed, ranked and kept current. Most tests feed a fixed table
 * through makeIndex, which adds the rows, finishes the index and only then returns it for Find, so
 * they need no file. Comparing whole paths tests order, filtering and the parent chain at once.
 * The last two tests open real notebook files through the service instead: one watches when the
 * index it hands out is replaced, the other reads the ids from the top down to a node.
 */
#include "storage/node_title_index.h"
#include "storage/u_dm.h"
#include "support/dm_fixture.h"
#include "support/notebook_builder.h"

#include <QtTest>

using namespace mp;
using namespace mp::test;

namespace {

// A small notebook held in memory: id, parent id, title.
struct Row {
    RowId aid;
    // 0 puts a row at the top level and -1 marks the recycle bin; any other value is the aid of
    // the parent row.
    RowId pid;
    const char *title;
};

// Several rows are there to expose a wrong match: 10 and 12 would match "0%" and "e_c" if these
// were wildcards, 14 names a parent that no row has, and 15 has blanks around its title.
const Row Notebook[] = {
    {1, -1, "文档回收站"},    {2, 0, "Projects"},       {3, 2, "Alpha notes"}, {4, 3, "alpha"},
    {5, 2, "Beta"},           {6, 0, "Alphabet"},       {7, 0, "笔记"},        {8, 7, "读书笔记"},
    {9, 0, "100% done"},      {10, 0, "1000 done"},     {11, 0, "snake_case"}, {12, 0, "snakeXcase"},
    {13, 1, "alpha deleted"}, {14, 99, "alpha orphan"}, {15, 0, "  Gamma  "},  {16, 0, "ALPHA"},
};

// Row ids as a file may hold them: the small ones above, or moved far apart.
using IdSpread = RowId (*)(RowId);

RowId asGiven(RowId id)
{
    return id;
}

NodeTitleIndex makeIndex(IdSpread spread = asGiven)
{
    NodeTitleIndex index;
    // 0 and -1 are markers and not row ids, so they stay as they are; spreading them would cut the
    // top-level rows and the bin from their places.
    const auto spreadParent = [spread](RowId pid) { return pid == 0 || pid == -1 ? pid : spread(pid); };
    for (const Row &row : Notebook)
        index.Add(spread(row.aid), spreadParent(row.pid), QByteArray(row.title));
    index.Finish();
    return index;
}

QStringList shownPaths(const JumpHits &hits)
{
    QStringList paths;
    for (const JumpHit &hit : hits.shown)
        paths << hit.path;
    return paths;
}

} // namespace

class TestNodeTitleIndex : public QObject {
    Q_OBJECT
private slots:
    void ranksAndFilters_data();
    void ranksAndFilters();
    void limitKeepsTheBestAndCountsAll();
    void hitTellsTitleAndPlace();
    void idsFarApartFindTheirParents_data();
    void idsFarApartFindTheirParents();
    void readsTheNotebookAndFollowsItsChanges();
    void pathIdsFollowTheFile();
};

void TestNodeTitleIndex::ranksAndFilters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("paths");
    // Prefix before substring, then fewer levels, then shorter titles, then
    // binary order; the recycle bin last; unreachable nodes never.
    QTest::newRow("prefix, then substring, bin last")
        << "alpha"
        << QStringList{"ALPHA", "Alphabet", "Projects >> Alpha notes", "Projects >> Alpha notes >> alpha",
                       "文档回收站 >> alpha deleted"};
    QTest::newRow("case ignored for ASCII letters") << "PROJ" << QStringList{"Projects"};
    // Beta lies two levels down but starts with "bet", while Alphabet only contains it, so the
    // kind of match outranks the depth.
    QTest::newRow("a deeper prefix before a top-level substring")
        << "bet" << QStringList{"Projects >> Beta", "Alphabet"};
    QTest::newRow("CJK prefix and substring") << "笔记" << QStringList{"笔记", "笔记 >> 读书笔记"};
    QTest::newRow("CJK inside") << "读书" << QStringList{"笔记 >> 读书笔记"};
    QTest::newRow("percent is literal") << "0%" << QStringList{"100% done"};
    QTest::newRow("underscore is literal") << "e_c" << QStringList{"snake_case"};
    QTest::newRow("blanks around the text are ignored") << "  gamma " << QStringList{"Gamma"};
    QTest::newRow("inner blank counts") << "a n" << QStringList{"Projects >> Alpha notes"};
    QTest::newRow("no match") << "zzz" << QStringList{};
    QTest::newRow("empty text lists nothing") << "   " << QStringList{};
}

void TestNodeTitleIndex::ranksAndFilters()
{
    QFETCH(QString, text);
    QFETCH(QStringList, paths);
    const NodeTitleIndex index = makeIndex();
    const JumpHits hits = index.Find(text, 50);
    QCOMPARE(shownPaths(hits), paths);
    QCOMPARE(hits.total, paths.size());
}

void TestNodeTitleIndex::limitKeepsTheBestAndCountsAll()
{
    const NodeTitleIndex index = makeIndex();
    const JumpHits hits = index.Find(QStringLiteral("a"), 3);
    // Every reachable title holding an "a" is counted; the three best shown.
    QCOMPARE(hits.total, 9);
    // "alpha" on the third level and "alpha deleted" in the bin also start with "a", but they rank
    // behind these three, so a limit of 3 drops them from the list and not from the total.
    QCOMPARE(shownPaths(hits), QStringList({"ALPHA", "Alphabet", "Projects >> Alpha notes"}));
}

void TestNodeTitleIndex::hitTellsTitleAndPlace()
{
    const NodeTitleIndex index = makeIndex();
    const JumpHits hits = index.Find(QStringLiteral("deleted"), 5);
    QCOMPARE(hits.shown.size(), 1);
    const JumpHit &hit = hits.shown.first();
    QCOMPARE(hit.aid, RowId(13));
    QCOMPARE(hit.title, QString("alpha deleted"));
    QVERIFY(hit.inRecycleBin);
    QVERIFY(!hit.startsWithText);
    QVERIFY(index.Find(QStringLiteral("alpha"), 1).shown.first().startsWithText);
}

void TestNodeTitleIndex::idsFarApartFindTheirParents_data()
{
    QTest::addColumn<void *>("spread");
    // The function pointer travels through the data table as void * and is cast back to the same
    // IdSpread type before it is called.
    const auto add = [](const char *name, IdSpread spread) { QTest::newRow(name) << reinterpret_cast<void *>(spread); };
    add("a trillion apart", [](RowId id) { return id * 1000000000000; });
    add("below zero", [](RowId id) { return -1000 - id; });
    add("at both ends of the range", [](RowId id) {
        // Odd ids go up from the minimum and even ones down from the maximum: 2 becomes the
        // maximum and its child 3 the minimum plus 2. The distance between two such ids does not
        // fit in a RowId, so code that subtracts them would overflow.
        return id % 2 ? std::numeric_limits<RowId>::min() + (id - 1) : std::numeric_limits<RowId>::max() - (id - 2);
    });
}

void TestNodeTitleIndex::idsFarApartFindTheirParents()
{
    QFETCH(void *, spread);
    const NodeTitleIndex spreadIndex = makeIndex(reinterpret_cast<IdSpread>(spread));
    const NodeTitleIndex plain = makeIndex();
    for (const char *text : {"alpha", "笔记", "a", "done"}) {
        const JumpHits expected = plain.Find(QString::fromUtf8(text), 50);
        const JumpHits found = spreadIndex.Find(QString::fromUtf8(text), 50);
        // Two empty results would also be equal, so the plain index must find something for the
        // comparison to mean anything.
        QVERIFY(!expected.shown.isEmpty());
        QCOMPARE(shownPaths(found), shownPaths(expected));
        QCOMPARE(found.total, expected.total);
    }
}

void TestNodeTitleIndex::readsTheNotebookAndFollowsItsChanges()
{
    DmFixture f;
    QVERIFY(f.create());
    const QString path = f.file("jump.db");
    qint64 deep = 0;
    qint64 b = 0;
    {
        NotebookBuilder nb(path);
        const qint64 a = nb.addDir(0, "A");
        b = nb.addDir(a, "B");
        deep = nb.add(b, "needle", "body", "Text");
        nb.add(0, "other", "body", "Text");
    }
    NotebookService &notebook = dm->Notebook();
    notebook.Open(path);
    // Holding this pointer keeps the first index alive, so a later one cannot get the same address
    // and pass for it.
    const auto first = notebook.TitleIndex();
    QCOMPARE(shownPaths(first->Find("needle", 10)), QStringList({"A >> B >> needle"}));
    // Unchanged titles: the same index again, not read anew.
    QCOMPARE(notebook.TitleIndex().get(), first.get());

    // A body save changes no title: still the same index.
    const ShownBody body = notebook.Body(deep);
    QCOMPARE(notebook.SaveBody(body.origin, "new body", "Text"), SaveOutcome::Saved);
    QCOMPARE(notebook.TitleIndex().get(), first.get());

    // A rename does.
    notebook.Rename({deep, b, "needle"}, "haystack", "Text");
    const auto renamed = notebook.TitleIndex();
    QVERIFY(renamed.get() != first.get());
    QCOMPARE(renamed->Find("needle", 10).total, 0);
    QCOMPARE(shownPaths(renamed->Find("hay", 10)), QStringList({"A >> B >> haystack"}));

    // So does a write of another program.
    {
        NotebookBuilder other(path); // opens the existing file
        // This write goes round the service, so the index can only learn of it from the file.
        // "haystack" no longer matches, which leaves this row as the single hit.
        other.exec("UPDATE BOOK SET DIRTEXT = 'needle again' WHERE DIRTEXT = 'other'");
    }
    QCOMPARE(shownPaths(notebook.TitleIndex()->Find("needle", 10)), QStringList({"needle again"}));
}

void TestNodeTitleIndex::pathIdsFollowTheFile()
{
    DmFixture f;
    QVERIFY(f.create());
    const QString path = f.file("path.db");
    qint64 a = 0, b = 0, c = 0, lost = 0;
    {
        NotebookBuilder nb(path);
        a = nb.addDir(0, "A");
        b = nb.addDir(a, "B");
        c = nb.add(b, "C");
        lost = nb.add(424242, "lost");
    }
    dm->Notebook().Open(path);
    QCOMPARE(dm->Notebook().PathIds(c), QVector<RowId>({a, b, c}));
    QCOMPARE(dm->Notebook().PathIds(a), QVector<RowId>({a}));
    // The row exists, but its parent 424242 does not, so the chain never reaches the top; the
    // answer is empty and not a partial path.
    QVERIFY(dm->Notebook().PathIds(lost).isEmpty());
    QVERIFY(dm->Notebook().PathIds(999).isEmpty());
}

QTEST_GUILESS_MAIN(TestNodeTitleIndex)
#include "tst_node_title_index.moc"
