// The tree's node item keeps its title and record in itself; to the view,
// to the tree's callers and to a rename it must look like any tree item.

#include "tree/tree_items.h"

#include <QBrush>
#include <QFont>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The edit a data row makes before the two items are compared. None leaves them as constructed, so
// the starting state is tested as well.
enum class Change { None, Rename, ToolTip, Foreground };

// Makes the same change on an item.
void apply(QTreeWidgetItem &item, Change change)
{
    switch (change) {
    case Change::None:
        break;
    case Change::Rename:
        item.setText(0, QStringLiteral("renamed"));
        break;
    case Change::ToolTip:
        item.setToolTip(0, QStringLiteral("a tip"));
        break;
    case Change::Foreground:
        item.setForeground(0, QBrush(Qt::red));
        break;
    }
}

} // namespace

// QVariant must know the type before addColumn and QFETCH can carry a Change. The macro has to
// stand at global scope, ahead of its first use.
Q_DECLARE_METATYPE(Change)

class TestTreeItems : public QObject {
    Q_OBJECT
private slots:
    void answersAsAPlainItem_data();
    void answersAsAPlainItem();
    void renameReachesTheView();
    void recordLivesInTheItem();
    void siblingsSortByTitle();
};

void TestTreeItems::answersAsAPlainItem_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("role");
    // Display and edit are both listed because a plain item keeps one value for the two, so a
    // rename must show under either role.
    const QList<QPair<const char *, int>> roles{{"display", Qt::DisplayRole},
                                                {"edit", Qt::EditRole},
                                                {"tool tip", Qt::ToolTipRole},
                                                {"status tip", Qt::StatusTipRole},
                                                {"foreground", Qt::ForegroundRole},
                                                {"font", Qt::FontRole},
                                                {"decoration", Qt::DecorationRole},
                                                {"check state", Qt::CheckStateRole},
                                                {"user", Qt::UserRole}};
    const QList<QPair<const char *, Change>> changes{{"as made", Change::None},
                                                     {"renamed", Change::Rename},
                                                     {"with a tool tip", Change::ToolTip},
                                                     {"coloured", Change::Foreground}};
    // Crosses 4 changes with 9 roles into 36 rows. The test runs once per row with a new tree, so
    // no change leaks into the next comparison.
    for (const auto &change : changes)
        for (const auto &role : roles)
            QTest::addRow("%s, %s", change.first, role.first) << change.second << role.second;
}

// Whatever a plain item in the same tree answers, the node item answers too,
// for its first column and for a column it never had.
void TestTreeItems::answersAsAPlainItem()
{
    QFETCH(Change, change);
    QFETCH(int, role);
    QTreeWidget tree;
    // The spaces around the title are deliberate: a node item that trimmed its text would differ
    // from the plain one here.
    auto *plain = new QTreeWidgetItem(QStringList{QStringLiteral(" Title ")});
    auto *node = new TNodeItem(QStringLiteral(" Title "), mp::RowId(7));
    // The tree takes ownership of both items. Their order matters, since the model check below
    // expects plain at row 0 and node at row 1.
    tree.addTopLevelItems({plain, node});
    apply(*plain, change);
    apply(*node, change);

    for (int column : {0, 1})
        QCOMPARE(node->data(column, role), plain->data(column, role));
    // Reads through the model index, the way a view does, and not from the item directly.
    QCOMPARE(tree.model()->index(1, 0).data(role), tree.model()->index(0, 0).data(role));
    QCOMPARE(node->text(0), plain->text(0));
    QCOMPARE(node->flags(), plain->flags());
}

void TestTreeItems::renameReachesTheView()
{
    QTreeWidget tree;
    auto *node = new TNodeItem(QStringLiteral("old"), mp::RowId(1));
    tree.addTopLevelItem(node);
    // The spy starts after the item is in the tree, so the count covers only the renames below.
    QSignalSpy changed(&tree, &QTreeWidget::itemChanged);

    node->setText(0, QStringLiteral("new"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QTreeWidgetItem *>(), node);
    QCOMPARE(changed.at(0).at(1).toInt(), 0);
    QCOMPARE(tree.model()->index(0, 0).data().toString(), QStringLiteral("new"));
    QCOMPARE(tree.findItems(QStringLiteral("new"), Qt::MatchExactly), QList<QTreeWidgetItem *>{node});

    node->setText(0, QStringLiteral("new")); // unchanged: no news, as for any item
    QCOMPARE(changed.count(), 1);
}

void TestTreeItems::recordLivesInTheItem()
{
    // The id is above 4294967295, so storing it in 32 bits would turn it into 705032704 and fail
    // the comparison.
    TNodeItem row(QStringLiteral("row"), mp::RowId(5000000000LL));
    QVERIFY(NodeData(&row));
    QCOMPARE(NodeData(&row)->AID, mp::RowId(5000000000LL));
    QCOMPARE(NodeData(&row)->PID, mp::RowId(0));

    // An item made from a title alone has no record until setRow gives it one.
    TNodeItem placeholder(QStringLiteral("placeholder"));
    QVERIFY(!NodeData(&placeholder));
    placeholder.setRow(42);
    QVERIFY(NodeData(&placeholder));
    QCOMPARE(NodeData(&placeholder)->AID, mp::RowId(42));

    auto given = std::make_unique<TNodeDataRec>();
    given->AID = 3;
    given->PID = 2;
    given->SYNTAX = QStringLiteral("SQL");
    // The move hands the record to the item and leaves given null, so the checks read it back
    // through NodeData.
    TNodeItem result(QStringLiteral("hit"), std::move(given));
    QCOMPARE(NodeData(&result)->AID, mp::RowId(3));
    QCOMPARE(NodeData(&result)->PID, mp::RowId(2));
    QCOMPARE(NodeData(&result)->SYNTAX, QStringLiteral("SQL"));

    // NodeData must also answer null for an item that is no node item, and for a null pointer.
    QTreeWidget tree;
    tree.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("plain")}));
    QVERIFY(!NodeData(tree.topLevelItem(0)));
    QVERIFY(!NodeData(nullptr));
}

void TestTreeItems::siblingsSortByTitle()
{
    QTreeWidget tree;
    auto *parent = new TNodeItem(QStringLiteral("parent"), mp::RowId(1));
    tree.addTopLevelItem(parent);
    // All three share one id, so only the titles can decide the order.
    for (const char *title : {"pear", "apple", "fig"})
        parent->addChild(new TNodeItem(QString::fromLatin1(title), mp::RowId(2)));
    parent->child(0)->setText(0, QStringLiteral("banana")); // a renamed item sorts by its new title
    // Sorting goes through the tree's model, so the parent must already be in a tree. Child 0 was
    // "pear"; sorted by that old title it would come last, giving apple, fig, banana.
    parent->sortChildren(0, Qt::AscendingOrder);
    QStringList titles;
    for (int i = 0; i < parent->childCount(); ++i)
        titles << parent->child(i)->text(0);
    QCOMPARE(titles, QStringList({"apple", "banana", "fig"}));
}

// Supplies a main with the application object that QTreeWidget needs.
QTEST_MAIN(TestTreeItems)
#include "tst_tree_items.moc"
