#include "tree/search_hits_view.h"

#include "appearance/typed_keys.h"

#include <QKeyEvent>
#include <QMouseEvent>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// glibc keeps freed heap pages for later allocations; after a list of a
// million hits that is hundreds of MB nobody will ask for again soon.
void returnFreedHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

// --- The model ------------------------------------------------------------------

int TSearchHitsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_hits.size();
}

QVariant TSearchHitsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_hits.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_hits.title(index.row());
    return {};
}

void TSearchHitsModel::appendHits(const mp::SearchHits &from, int first, int count)
{
    if (count <= 0)
        return;
    beginInsertRows(QModelIndex(), m_hits.size(), m_hits.size() + count - 1);
    m_hits.append(from, first, count);
    endInsertRows();
}

void TSearchHitsModel::clearHits()
{
    if (m_hits.isEmpty())
        return;
    beginResetModel();
    m_hits.clear();
    endResetModel();
    returnFreedHeap();
}

// --- The view -------------------------------------------------------------------

TSearchHitsView::TSearchHitsView(QWidget *parent) : QListView(parent), m_model(new TSearchHitsModel(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows of one height are laid out without asking for each row.
    setUniformItemSizes(true);
    setLayoutMode(QListView::SinglePass);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { emit currentHitChanged(current.isValid() ? current.row() : -1); });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit hitClicked(index.row());
    });
}

int TSearchHitsView::findHit(const QString &title) const
{
    for (int hit = 0; hit < hitCount(); ++hit) {
        if (hitTitle(hit) == title)
            return hit;
    }
    return -1;
}

int TSearchHitsView::currentHit() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TSearchHitsView::setCurrentHit(int hit)
{
    setCurrentIndex(hit >= 0 ? m_model->index(hit) : QModelIndex());
}

int TSearchHitsView::selectedHit() const
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionModel()->isSelected(current))
        return current.row();
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TSearchHitsView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Home || key == Qt::Key_End) {
        event->accept();
        return;
    }
    // Typed characters never act in the list; shortcuts with Ctrl or Alt go on.
    if (mp::typesPrintableCharacter(event)) {
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void TSearchHitsView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton && !indexAt(event->position().toPoint()).isValid()) {
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}
