#include "tree/books_tree_view.h"

#include <QKeyEvent>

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
