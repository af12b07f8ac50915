// A branch read node by node for printing and pages: the order, the paths
// and bodies, the node alone, and a damaged file whose parents form a loop.

#include "storage/branch_sections.h"
#include "support/notebook_builder.h"
#include "support/notebook_connection.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace mp;
using namespace mp::test;

namespace {

struct Notebook : NotebookConnection {
    using NotebookConnection::NotebookConnection;
    // "id path depth body" of each node the walk hands on.
    QStringList walk(qint64 id, bool wholeBranch, int *count = nullptr)
    {
        QStringList seen;
        BranchSections sections(connection);
        const int walked = sections.walk(id, wholeBranch, [&seen](const NodeSection &section) {
            seen << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(section.path)
                        .arg(section.depth)
                        .arg(section.syntax, section.body, section.title);
        });
        if (count)
            *count = walked;
        return seen;
    }
};

} // namespace

class TestBranchSections : public QObject {
    Q_OBJECT
private slots:
    void branchInTreeOrder_data();
    void branchInTreeOrder();
    void missingNodeGivesNothing();
    void loopOfParentsEnds();
};

void TestBranchSections::branchInTreeOrder_data()
{
    QTest::addColumn<bool>("wholeBranch");
    QTest::addColumn<QStringList>("expected");
    const QStringList all = {"top >> mid|0|C++|int a;|mid", "top >> mid >> first|1|Python|x = 1|first",
                             "top >> mid >> first >> deep|2|Text||deep", "top >> mid >> second|1|SQL|select 1|second"};
    QTest::newRow("the branch") << true << all;
    QTest::newRow("the node alone") << false << all.mid(0, 1);
}

void TestBranchSections::branchInTreeOrder()
{
    QFETCH(bool, wholeBranch);
    QFETCH(QStringList, expected);
    QTemporaryDir folder;
    const QString path = folder.filePath("n.db");
    qint64 mid = 0;
    {
        NotebookBuilder nb(path);
        const qint64 top = nb.addDir(0, "top");
        mid = nb.add(top, "mid", "int a;", " C++ ");
        const qint64 first = nb.add(mid, "first", "x = 1", "Python");
        nb.add(mid, "second", "select 1", "SQL");
        nb.add(first, "deep", QVariant(), "Text"); // a NULL body reads as empty
        nb.add(0, "other", "elsewhere", "Text");
    }
    Notebook notebook(path);
    int count = 0;
    QCOMPARE(notebook.walk(mid, wholeBranch, &count), expected);
    QCOMPARE(count, expected.size());
    // The reads ended with the walk: another connection may write at once.
    QVERIFY(!notebook.transaction.active());
}

void TestBranchSections::missingNodeGivesNothing()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("n.db");
    {
        NotebookBuilder nb(path);
        nb.add(0, "only", "x", "Text");
    }
    Notebook notebook(path);
    int count = -1;
    QCOMPARE(notebook.walk(99, true, &count), QStringList());
    QCOMPARE(count, 0);
}

void TestBranchSections::loopOfParentsEnds()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("n.db");
    qint64 a = 0;
    {
        NotebookBuilder nb(path);
        a = nb.add(0, "a", "A", "Text");
        const qint64 b = nb.add(a, "b", "B", "Text");
        // Damaged: a's parent is its own child.
        nb.exec(QStringLiteral("UPDATE BOOK SET PID = %1 WHERE AID = %2").arg(b).arg(a));
    }
    Notebook notebook(path);
    const QStringList seen = notebook.walk(a, true);
    // Each node once, the walk ends.
    QCOMPARE(seen.size(), 2);
    QVERIFY2(seen.at(0).endsWith("|0|Text|A|a"), qPrintable(seen.at(0)));
    QVERIFY2(seen.at(1).endsWith("|1|Text|B|b"), qPrintable(seen.at(1)));
}

QTEST_MAIN(TestBranchSections)
#include "tst_branch_sections.moc"
