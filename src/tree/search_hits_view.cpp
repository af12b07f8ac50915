/*
 * Turns a compact list of search hits into drawn rows and fetches each row's place only once
 * something asks for it. The delegate asks the model for the path, the line and the mark; a place
 * not yet known comes back empty, and its row number joins a waiting set. A zero timer then reads
 * the waiting rows through the place source, caches them and emits dataChanged, so the next paint
 * finds them. Row numbers are the cache keys, so clearing the hits must also empty the cache and
 * raise the generation, which a read in progress checks.
 */
#include "tree/search_hits_view.h"

#include "appearance/typed_keys.h"

#include "platform/failure.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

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

// A hit drawn as its title with its path beside it (dimmed) and, for a body
// hit, a second line with the body's line that holds the text, the text marked.
class TSearchHitDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int Padding = 2;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QSize plain = QStyledItemDelegate::sizeHint(option, index);
        // The cast holds only while the view sits directly on a TSearchHitsModel; a proxy model in
        // between would break it.
        const auto *model = static_cast<const TSearchHitsModel *>(index.model());
        // The line count depends on the whole list, not on this hit, because the view applies one
        // height to every row. With a font height of 16, two lines need 2 * 16 + 2 * 2 = 36
        // pixels.
        const int lines = model->hits().hasRows() ? 2 : 1;
        return QSize(plain.width(), qMax(plain.height(), lines * option.fontMetrics.height() + 2 * Padding));
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString title = item.text;
        // With the text emptied, the style draws just the background and selection; the title is
        // drawn by hand below.
        item.text.clear();
        QStyle *style = item.widget ? item.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

        const bool selected = item.state & QStyle::State_Selected;
        const QColor text = item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        QColor dim = text;
        dim.setAlphaF(0.6);
        const QFontMetrics metrics(item.font);
        const QRect area = item.rect.adjusted(Padding + 2, Padding, -Padding, -Padding);
        const QRect first(area.left(), area.top(), area.width(), metrics.height());

        painter->save();
        painter->setClipRect(item.rect);
        painter->setFont(item.font);
        painter->setPen(text);
        const QString shownTitle = metrics.elidedText(title, Qt::ElideRight, area.width());
        painter->drawText(first, Qt::AlignLeft | Qt::AlignVCenter, shownTitle);
        const QString path = index.data(TSearchHitsModel::PathRole).toString();
        // The path gets what the title leaves over: in an area 300 wide, a title of 120 and blanks
        // of 16 start it at 136 with 164 to fill. A title that fills the row leaves no path.
        const int pathLeft = metrics.horizontalAdvance(shownTitle) + metrics.horizontalAdvance(QStringLiteral("    "));
        if (!path.isEmpty() && pathLeft < area.width()) {
            painter->setPen(dim);
            painter->drawText(first.adjusted(pathLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                              metrics.elidedText(path, Qt::ElideLeft, area.width() - pathLeft));
        }
        const QString line = index.data(TSearchHitsModel::LineRole).toString();
        const QPoint mark = index.data(TSearchHitsModel::MarkRole).toPoint();
        if (!line.isEmpty())
            drawHitLine(painter, first.translated(0, metrics.height()), metrics, line, mark, text);
        painter->restore();
    }

private:
    // Draws the line as three pieces from left to right, with x moving on by the measured width of
    // each.
    static void drawHitLine(QPainter *painter, const QRect &row, const QFontMetrics &metrics, const QString &line,
                            QPoint mark, const QColor &text)
    {
        // Tabs drawn as blanks keep the marked text where it is measured.
        QString shown = line;
        shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
        // One blank replaced each tab, so the mark's offsets still fit. Both values are clamped:
        // (5, 10) in a line of 8 characters marks 3, and (-1, 0) marks none, which leaves the
        // whole line to the last piece.
        const int start = qBound(0, mark.x(), int(shown.size()));
        const int length = qBound(0, mark.y(), int(shown.size()) - start);
        const QString before = shown.left(start);
        const QString marked = shown.mid(start, length);
        int x = row.left() + 8;
        painter->setPen(text);
        painter->drawText(QRect(x, row.top(), row.right() - x, row.height()), Qt::AlignLeft | Qt::AlignVCenter, before);
        x += metrics.horizontalAdvance(before);
        const QFont plain = painter->font();
        QFont bold = plain;
        bold.setBold(true);
        // Measured in the bold font it is drawn with; the plain width could be too narrow, and the
        // rest would overlap the mark.
        const QRect markRect(x, row.top(), QFontMetrics(bold).horizontalAdvance(marked), row.height());
        painter->fillRect(markRect, QColor(255, 200, 0, 110));
        painter->setFont(bold);
        painter->drawText(markRect, Qt::AlignLeft | Qt::AlignVCenter, marked);
        painter->setFont(plain);
        x += markRect.width();
        if (x < row.right())
            painter->drawText(QRect(x, row.top(), row.right() - x, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                              shown.mid(start + length));
    }
};

// --- The model ------------------------------------------------------------------

TSearchHitsModel::TSearchHitsModel(QObject *parent) : QAbstractListModel(parent) {}

int TSearchHitsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_hits.size();
}

QVariant TSearchHitsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_hits.size())
        return {};
    const int hit = index.row();
    if (role == Qt::DisplayRole)
        return m_hits.title(hit);
    // Other roles leave before knownPlace, so asking for them queues no read.
    if (role != PathRole && role != LineRole && role != MarkRole && role != Qt::ToolTipRole)
        return {};
    const mp::HitPlace *place = knownPlace(hit);
    if (!place)
        return {};
    QString path = place->path;
    if (place->rows > 1)
        path += tr("  (共 %1 个节点)").arg(place->rows);
    switch (role) {
    case PathRole:
        return path;
    case LineRole:
        return place->line;
    case MarkRole:
        return QPoint(place->markStart, place->markLength);
    default:
        return place->line.isEmpty() ? path : path + QLatin1Char('\n') + place->line;
    }
}

// The pointer leads into m_places and holds only until that hash next changes, so use it at once
// and don't store it.
const mp::HitPlace *TSearchHitsModel::knownPlace(int hit) const
{
    const auto known = m_places.constFind(hit);
    if (known != m_places.constEnd())
        return &known.value();
    if (!m_placeSource)
        return nullptr;
    // Read after this paint, with the other rows it shows.
    m_wanted.insert(hit);
    // The first missing row starts the timer; later ones just join the set, which also merges the
    // repeated requests for one row's roles.
    if (!m_readScheduled) {
        m_readScheduled = true;
        QTimer::singleShot(0, const_cast<TSearchHitsModel *>(this), &TSearchHitsModel::readWantedPlaces);
    }
    return nullptr;
}

void TSearchHitsModel::readWantedPlaces()
{
    // The flag is lowered and the set emptied before reading, so a row asked for during a read
    // schedules a new round.
    m_readScheduled = false;
    QList<int> wanted = m_wanted.values();
    m_wanted.clear();
    std::sort(wanted.begin(), wanted.end());
    const quint64 generation = m_generation;
    int first = -1;
    int last = -1;
    for (int hit : std::as_const(wanted)) {
        if (hit >= m_hits.size() || m_places.contains(hit))
            continue;
        mp::HitPlace place;
        try {
            place = m_placeSource(m_hits, hit);
        } catch (const mp::Failure &) {
            place = mp::HitPlace(); // a locked notebook: the hit shows its title alone
        }
        // Whatever the read let happen may have replaced the hits.
        if (generation != m_generation)
            return;
        // The whole cache goes at the limit; rows still in view are queued again by their next
        // paint. KeptPlaces must stay above the number of rows visible at once, or repaints would
        // keep dropping places they need.
        if (m_places.size() >= KeptPlaces)
            m_places.clear();
        // Failed reads are cached too, otherwise the repaint after dataChanged would queue them
        // again.
        m_places.insert(hit, place);
        ++m_placesRead;
        first = first < 0 ? hit : qMin(first, hit);
        last = qMax(last, hit);
    }
    // One range spans everything read: rows 3, 7 and 12 announce 3 to 12. Titles don't change, so
    // DisplayRole is left out.
    if (first >= 0)
        emit dataChanged(index(first), index(last), {PathRole, LineRole, MarkRole, Qt::ToolTipRole});
}

void TSearchHitsModel::appendHits(const mp::SearchHits &from, int first, int count)
{
    if (count <= 0)
        return;
    // The range is inclusive: 50 hits added to 100 announce rows 100 to 149. Earlier rows keep
    // their numbers, so cached places stay valid.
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
    m_places.clear();
    // A pending timer keeps m_readScheduled raised; it finds the set empty or holding rows of the
    // new hits.
    m_wanted.clear();
    ++m_generation;
    m_placesRead = 0;
    endResetModel();
    // Comes last, since memory still in use can't be handed back.
    returnFreedHeap();
}

// --- The view -------------------------------------------------------------------

TSearchHitsView::TSearchHitsView(QWidget *parent) : QListView(parent), m_model(new TSearchHitsModel(this))
{
    setModel(m_model);
    setItemDelegate(new TSearchHitDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows of one height are laid out without asking for each row.
    setUniformItemSizes(true);
    setLayoutMode(QListView::SinglePass);
    // Must follow setModel, which installs the selection model connected here.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { emit currentHitChanged(current.isValid() ? current.row() : -1); });
    // Also reports a click on the row that is already current, where currentRowChanged stays
    // silent.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit hitClicked(index.row());
    });
}

int TSearchHitsView::findHit(const QString &title) const
{
    // Compares exactly, case included, and walks the list from the top, so the cost grows with the
    // number of hits.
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
    // A number past the end gives an invalid index too and acts like -1.
    setCurrentIndex(hit >= 0 ? m_model->index(hit) : QModelIndex());
}

int TSearchHitsView::selectedHit() const
{
    const QModelIndex current = currentIndex();
    // A row can be current without being selected, so both are checked.
    if (current.isValid() && selectionModel()->isSelected(current))
        return current.row();
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TSearchHitsView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Home || key == Qt::Key_End) {
        // Accepting the event also keeps it from reaching the parent widget.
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
    // The event's position is in viewport coordinates, as indexAt expects.
    if (event->button() == Qt::RightButton && !indexAt(event->position().toPoint()).isValid()) {
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}
