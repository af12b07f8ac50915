#pragma once
// A tree view for the notebook and the search results: no find-by-typing,
// and the keys that would jump, expand or collapse on their own are swallowed.

#include <QPersistentModelIndex>
#include <QTreeWidget>

class TBooksTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TBooksTreeView(QWidget *parent = nullptr);

    // Numeric-keypad plus and minus are swallowed too (the notebook tree).
    void setSwallowKeypadSigns(bool swallow) { m_swallowKeypadSigns = swallow; }
    // The right button only opens the pop-up menu; it never moves the
    // current node or the selection (the notebook tree).
    void setRightButtonKeepsSelection(bool keep) { m_rightButtonKeepsSelection = keep; }

    // Deletes every node, releasing the records they own.
    void clearNodes();

    // A handle on a node that turns invalid as soon as the node, or any of
    // its ancestors, leaves the tree (deleted, taken out, tree cleared).
    QPersistentModelIndex handleOf(QTreeWidgetItem *item) const;
    // The node of a handle, or null when it has left the tree.
    QTreeWidgetItem *itemOf(const QPersistentModelIndex &handle) const;

    void keyboardSearch(const QString &) override {}

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool ignoresButton(const QMouseEvent *event) const;

    bool m_swallowKeypadSigns = false;
    bool m_rightButtonKeepsSelection = false;
};
