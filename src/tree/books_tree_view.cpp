#include "tree/books_tree_view.h"

#include <QKeyEvent>
#include <QMouseEvent>

TBooksTreeView::TBooksTreeView(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
}

void TBooksTreeView::clearNodes()
{
    clear();
}

QPersistentModelIndex TBooksTreeView::handleOf(QTreeWidgetItem *item) const
{
    return item ? QPersistentModelIndex(indexFromItem(item)) : QPersistentModelIndex();
}

QTreeWidgetItem *TBooksTreeView::itemOf(const QPersistentModelIndex &handle) const
{
    return handle.isValid() ? itemFromIndex(handle) : nullptr;
}

void TBooksTreeView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Home || key == Qt::Key_End) {
        event->accept();
        return;
    }
    if (m_swallowKeypadSigns && (event->modifiers() & Qt::KeypadModifier)
        && (key == Qt::Key_Plus || key == Qt::Key_Minus || key == Qt::Key_Asterisk)) {
        event->accept();
        return;
    }
    // Typed characters never act in the tree; shortcuts with Ctrl or Alt go on.
    const Qt::KeyboardModifiers commandKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (!event->text().isEmpty() && event->text().at(0).isPrint() && !(event->modifiers() & commandKeys)) {
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

// The context menu event comes on its own, whatever the view does with the
// button, so swallowing the right button leaves the menu working.
bool TBooksTreeView::ignoresButton(const QMouseEvent *event) const
{
    return m_rightButtonKeepsSelection && event->button() == Qt::RightButton;
}

void TBooksTreeView::mousePressEvent(QMouseEvent *event)
{
    if (ignoresButton(event)) {
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void TBooksTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    if (ignoresButton(event)) {
        event->accept();
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
}

void TBooksTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (ignoresButton(event)) {
        event->accept();
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
}
