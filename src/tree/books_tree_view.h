#pragma once
// A tree view for the notebook and the search results: no find-by-typing,
// and the keys that would jump, expand or collapse on their own are swallowed.

#include <QPersistentModelIndex>
#include <QPoint>
#include <QTreeWidget>

#include <functional>

class QMimeData;

class TBooksTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TBooksTreeView(QWidget *parent = nullptr);

    // Numeric-keypad plus and minus are swallowed too (the notebook tree).
    void setSwallowKeypadSigns(bool swallow) { m_swallowKeypadSigns = swallow; }
    // The right button selects the node under it as a left click would, so
    // the pop-up menu that follows acts on that node, and over empty space
    // keeps the selection; it never drags, expands or double-clicks (the
    // notebook tree).
    void setRightButtonSelectsOnly(bool on) { m_rightButtonSelectsOnly = on; }

    // Deletes every node, releasing the records they own.
    void clearNodes();
    // The selected node: the current node when it is selected, else the
    // first selected one; none without a selection.
    QTreeWidgetItem *selectedNode() const;

    // A handle on a node that turns invalid as soon as the node, or any of
    // its ancestors, leaves the tree (deleted, taken out, tree cleared).
    QPersistentModelIndex handleOf(QTreeWidgetItem *item) const;
    // The node of a handle, or null when it has left the tree.
    QTreeWidgetItem *itemOf(const QPersistentModelIndex &handle) const;

    void keyboardSearch(const QString &) override {}

    // Ctrl+drag moves the current node onto another node (the notebook
    // tree): `accepts` decides whether a node may take the dragged one,
    // `drop` moves it there. Without them no drag starts.
    void setNodeDrops(std::function<bool(QTreeWidgetItem *)> accepts, std::function<void(QTreeWidgetItem *)> drop);
    static const QString NodeMimeType;
    // A folder dragged from a file manager onto a node (`accepts` decides
    // which; a null node is the space below the nodes) runs `drop` with the
    // node and the folder's path. Without them no folder is taken.
    void setFolderDrops(std::function<bool(QTreeWidgetItem *)> accepts,
                        std::function<void(QTreeWidgetItem *, const QString &)> drop);
    // The one local folder a drag carries; empty for anything else.
    static QString DraggedFolder(const QMimeData *mime);
    // Tests: runs instead of the drag's own event loop once a drag starts.
    static inline std::function<void(TBooksTreeView &)> DragStartHook;
    bool nodeDragRunning() const { return m_nodeDragRunning; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool rightButtonSelectsOnly(const QMouseEvent *event) const;
    // What a left click on the node at `pos` does: it becomes the current,
    // selected node, and it is clicked.
    void selectNodeAt(const QPoint &pos);
    // The node under a drag's pointer that may take the dragged node, or null.
    QTreeWidgetItem *acceptedTarget(const QDropEvent *event) const;
    void startNodeDrag();

    // The node a folder dropped at the event's place goes under (null: the
    // top level), or whether it is refused there.
    bool acceptsFolderAt(const QDropEvent *event, QTreeWidgetItem **target) const;
    void updateAcceptDrops();

    std::function<bool(QTreeWidgetItem *)> m_acceptsFolder;
    std::function<void(QTreeWidgetItem *, const QString &)> m_dropFolder;
    std::function<bool(QTreeWidgetItem *)> m_acceptsDrop;
    std::function<void(QTreeWidgetItem *)> m_drop;
    bool m_ctrlPressOnNode = false;
    QPoint m_pressPos;
    bool m_nodeDragRunning = false;

    bool m_swallowKeypadSigns = false;
    bool m_rightButtonSelectsOnly = false;
};
