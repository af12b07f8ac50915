/*
 * Changes how the tree answers keys and mouse buttons, and takes two kinds of drop: its own node
 * dragged with Ctrl, and a folder dragged in from outside. A Ctrl press on a node arms
 * m_ctrlPressOnNode, and enough movement then starts the drag. m_nodeDragRunning is true while
 * that drag lasts, and the drop checks use it to tell the two kinds apart. Which targets are
 * allowed and what a drop does is left to the callbacks given to setNodeDrops and setFolderDrops.
 */
#include "tree/books_tree_view.h"

#include "appearance/dropped_files.h"
#include "appearance/typed_keys.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>

const QString TBooksTreeView::NodeMimeType = QStringLiteral("application/x-mintpage-node");

TBooksTreeView::TBooksTreeView(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets the view measure one row and reuse its height, which holds as long as all rows are
    // equally high.
    setUniformRowHeights(true);
}

void TBooksTreeView::clearNodes()
{
    clear();
}

QTreeWidgetItem *TBooksTreeView::selectedNode() const
{
    // In Qt the current item need not be selected, so it counts only while it is; otherwise the
    // first selected item is used.
    QTreeWidgetItem *item = currentItem();
    if (item && item->isSelected())
        return item;
    const QList<QTreeWidgetItem *> items = selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

QPersistentModelIndex TBooksTreeView::handleOf(QTreeWidgetItem *item) const
{
    // A persistent index follows its row through insertions and removals and turns invalid when
    // the row goes, where a kept item pointer would dangle. A null item gives an invalid handle.
    return item ? QPersistentModelIndex(indexFromItem(item)) : QPersistentModelIndex();
}

QTreeWidgetItem *TBooksTreeView::itemOf(const QPersistentModelIndex &handle) const
{
    return handle.isValid() ? itemFromIndex(handle) : nullptr;
}

void TBooksTreeView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Home and End do nothing here. Accepting the event also keeps it from going on to the parent
    // widget.
    if (key == Qt::Key_Home || key == Qt::Key_End) {
        event->accept();
        return;
    }
    // Qt's tree view expands and collapses nodes on these signs; the flag stops that for the
    // keypad.
    if (m_swallowKeypadSigns && (event->modifiers() & Qt::KeypadModifier)
        && (key == Qt::Key_Plus || key == Qt::Key_Minus || key == Qt::Key_Asterisk)) {
        event->accept();
        return;
    }
    // Typed characters never act in the tree; shortcuts with Ctrl or Alt go on.
    if (mp::typesPrintableCharacter(event)) {
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

// The context menu event comes on its own, whatever the view does with the
// button, so swallowing the right button leaves the menu working.
bool TBooksTreeView::rightButtonSelectsOnly(const QMouseEvent *event) const
{
    return m_rightButtonSelectsOnly && event->button() == Qt::RightButton;
}

void TBooksTreeView::selectNodeAt(const QPoint &pos)
{
    QTreeWidgetItem *node = itemAt(pos);
    if (!node)
        return;
    // The click signal is sent by hand, because a swallowed press never reaches QTreeWidget. A
    // press on the empty area has already returned and leaves the selection as it was.
    setCurrentItem(node);
    emit itemClicked(node, columnAt(pos.x()));
}

void TBooksTreeView::setNodeDrops(std::function<bool(QTreeWidgetItem *)> accepts,
                                  std::function<void(QTreeWidgetItem *)> drop)
{
    m_acceptsDrop = std::move(accepts);
    m_drop = std::move(drop);
    updateAcceptDrops();
}

void TBooksTreeView::setFolderDrops(std::function<bool(QTreeWidgetItem *)> accepts,
                                    std::function<void(QTreeWidgetItem *, const QString &)> drop)
{
    m_acceptsFolder = std::move(accepts);
    m_dropFolder = std::move(drop);
    updateAcceptDrops();
}

void TBooksTreeView::updateAcceptDrops()
{
    // The drop handlers decide this, not the accepts callbacks. A handler set without its accepts
    // callback gets drag events but refuses each target. The viewport is switched too, as it is
    // the widget under the pointer.
    const bool any = m_drop || m_dropFolder;
    setAcceptDrops(any);
    viewport()->setAcceptDrops(any);
}

QString TBooksTreeView::DraggedFolder(const QMimeData *mime)
{
    const QFileInfo folder = mp::DraggedLocalEntry(mime);
    // An empty text stands for "no folder here", which the callers test for.
    return folder.isDir() ? folder.absoluteFilePath() : QString();
}

bool TBooksTreeView::acceptsFolderAt(const QDropEvent *event, QTreeWidgetItem **target) const
{
    if (!m_dropFolder || m_nodeDragRunning || DraggedFolder(event->mimeData()).isEmpty())
        return false;
    // The node is null over the empty area, and the callback decides whether that is a valid
    // place. Node drags differ: acceptedTarget insists on a node.
    QTreeWidgetItem *node = itemAt(event->position().toPoint());
    if (!m_acceptsFolder || !m_acceptsFolder(node))
        return false;
    if (target)
        *target = node;
    return true;
}

void TBooksTreeView::mousePressEvent(QMouseEvent *event)
{
    if (rightButtonSelectsOnly(event)) {
        selectNodeAt(event->position().toPoint());
        event->accept();
        return;
    }
    // Worked out afresh on each press that gets here, so an armed state from an earlier press does
    // not linger. Without a drop handler, Ctrl keeps its usual meaning.
    m_ctrlPressOnNode = m_drop && event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)
                        && itemAt(event->position().toPoint());
    if (!m_ctrlPressOnNode) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    // The press selects the node as a plain press does; Ctrl would toggle
    // the selection off instead.
    m_pressPos = event->position().toPoint();
    QMouseEvent plain(event->type(), event->position(), event->scenePosition(), event->globalPosition(),
                      event->button(), event->buttons(), event->modifiers() & ~Qt::ControlModifier,
                      event->pointingDevice());
    QTreeWidget::mousePressEvent(&plain);
}

void TBooksTreeView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_ctrlPressOnNode) {
        QTreeWidget::mouseMoveEvent(event);
        return;
    }
    // The button went up without a release event arriving here, so the armed press is dropped
    // instead of starting a drag.
    if (!(event->buttons() & Qt::LeftButton)) {
        m_ctrlPressOnNode = false;
        return;
    }
    // The distance is the sum of both axes: with a start distance of 10, a move of 6 across and 5
    // down makes 11 and starts the drag.
    if ((event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    m_ctrlPressOnNode = false;
    startNodeDrag();
}

void TBooksTreeView::startNodeDrag()
{
    if (!currentItem() || m_nodeDragRunning)
        return;
    // Restored on leaving the function by any path. QDrag::exec returns after the drop, so the
    // drag and drop events in between see the flag as true.
    const QScopedValueRollback<bool> running(m_nodeDragRunning, true);
    if (DragStartHook) {
        DragStartHook(*this);
    } else {
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        // The data is empty because the format name alone marks a node drag. The drop handler gets
        // just the target; the dragged node is the current item.
        mime->setData(NodeMimeType, QByteArray());
        drag->setMimeData(mime);
        drag->exec(Qt::MoveAction);
    }
}

QTreeWidgetItem *TBooksTreeView::acceptedTarget(const QDropEvent *event) const
{
    // Only this tree's own node drags count.
    if (!m_nodeDragRunning || !m_acceptsDrop || !event->mimeData() || !event->mimeData()->hasFormat(NodeMimeType))
        return nullptr;
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    return target && m_acceptsDrop(target) ? target : nullptr;
}

void TBooksTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    const bool ownNode = m_nodeDragRunning && event->mimeData() && event->mimeData()->hasFormat(NodeMimeType);
    // Only looks at what is being dragged. The accepts callback is asked later, with a position.
    const bool folder = m_dropFolder && !m_nodeDragRunning && !DraggedFolder(event->mimeData()).isEmpty();
    if (ownNode || folder)
        event->acceptProposedAction(); // the target is decided while moving
    else
        event->ignore();
}

void TBooksTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    // At most one of the two checks can succeed, since one needs m_nodeDragRunning false and the
    // other needs it true.
    if (acceptsFolderAt(event, nullptr)) {
        // The folder is read, never moved: a file manager keeps it.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else if (acceptedTarget(event)) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void TBooksTreeView::dropEvent(QDropEvent *event)
{
    QTreeWidgetItem *folderTarget = nullptr;
    if (acceptsFolderAt(event, &folderTarget)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        const QString folder = DraggedFolder(event->mimeData());
        // After the drop: the file manager's drag ends before the question.
        const QPersistentModelIndex handle = folderTarget ? handleOf(folderTarget) : QPersistentModelIndex();
        // Kept apart from the handle, because an invalid handle alone could mean either a drop on
        // the empty area or a node removed since.
        const bool onNode = folderTarget != nullptr;
        // The folder text is copied in, as the event's data is not kept until then. With this as
        // context, the call is dropped if the tree is destroyed first.
        QTimer::singleShot(0, this, [this, handle, onNode, folder] {
            QTreeWidgetItem *node = onNode ? itemOf(handle) : nullptr;
            if (onNode && !node)
                return; // the node left the tree meanwhile
            m_dropFolder(node, folder);
        });
        return;
    }
    QTreeWidgetItem *target = acceptedTarget(event);
    if (!target) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Unlike the folder handler, this one is called at once, while the node drag is still running.
    m_drop(target);
}

void TBooksTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    // A Ctrl click that never moved far enough ends here, so later movement does not start a drag.
    m_ctrlPressOnNode = false;
    if (rightButtonSelectsOnly(event)) {
        event->accept();
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
}

void TBooksTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Swallowed like the press, so a double click with the right button does not open or close a
    // node.
    if (rightButtonSelectsOnly(event)) {
        event->accept();
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
}
