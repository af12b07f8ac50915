/*
 * Finds a node by part of its title. Each change of the text runs editJumpTextChange, which
 * rebuilds the list from the index and makes the first match current. The list's current row is
 * the only record of the choice, so Choose and ChosenNode both read it there.
 * ExecuteJumpToNodeDialog scales the dialog, runs it modally and reads the row while the dialog
 * still exists.
 */
#include "dialogs/u_Dialog_Jump_To_Node.h"

#include "appearance/dialog_scale.h"
#include "platform/platform.h"
#include "storage/node_title_index.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

std::function<void(TfrmJumpToNodeDialog &)> TfrmJumpToNodeDialog::TestHook;

namespace {

// A row keeps its node's id in column 0 under this role; the writer in editJumpTextChange and the
// reader ChosenNode must agree on both.
constexpr int AidRole = Qt::UserRole;

} // namespace

TfrmJumpToNodeDialog::TfrmJumpToNodeDialog(std::shared_ptr<const mp::NodeTitleIndex> index, QWidget *parent)
    : QDialog(parent), m_index(std::move(index))
{
    setObjectName(QStringLiteral("frmJumpToNodeDialog"));
    setWindowTitle(tr("跳转到节点"));
    auto *layout = new QVBoxLayout(this);
    editJumpText = new QLineEdit(this);
    editJumpText->setObjectName(QStringLiteral("editJumpText"));
    editJumpText->setPlaceholderText(tr("输入节点名称的一部分"));
    editJumpText->installEventFilter(this);
    layout->addWidget(editJumpText);

    lisbJumpNodes = new QTreeWidget(this);
    lisbJumpNodes->setObjectName(QStringLiteral("lisbJumpNodes"));
    lisbJumpNodes->setColumnCount(2);
    lisbJumpNodes->setHeaderLabels({tr("节点"), tr("位置")});
    lisbJumpNodes->setRootIsDecorated(false);
    lisbJumpNodes->setUniformRowHeights(true);
    lisbJumpNodes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lisbJumpNodes->header()->setStretchLastSection(true);
    lisbJumpNodes->setColumnWidth(0, 220);
    lisbJumpNodes->setFocusPolicy(Qt::NoFocus); // the keys stay in the line edit
    layout->addWidget(lisbJumpNodes, 1);

    labeJumpCount = new QLabel(this);
    labeJumpCount->setObjectName(QStringLiteral("labeJumpCount"));
    layout->addWidget(labeJumpCount);

    connect(editJumpText, &QLineEdit::textChanged, this, &TfrmJumpToNodeDialog::editJumpTextChange);
    // Choose ignores the item the signal passes and reads the current row, which the first press
    // of the double click has set.
    connect(lisbJumpNodes, &QTreeWidget::itemDoubleClicked, this, &TfrmJumpToNodeDialog::Choose);
    resize(DesignWidth, DesignHeight);
}

// The size and the column width start from the design values, not the present ones, so keep the
// 220 in step with the constructor.
void TfrmJumpToNodeDialog::ApplyScale(int percent)
{
    mp::ScaleDialogFonts(this, percent);
    resize(mp::ScaledSize(QSize(DesignWidth, DesignHeight), percent));
    lisbJumpNodes->setColumnWidth(0, mp::ScaledLength(220, percent));
}

// Clearing deletes the old rows, so no pointer to an item outlives a keystroke. Without an index
// the list stays empty.
void TfrmJumpToNodeDialog::editJumpTextChange()
{
    lisbJumpNodes->clear();
    const mp::JumpHits hits = m_index ? m_index->Find(editJumpText->text(), ShownRows) : mp::JumpHits();
    QList<QTreeWidgetItem *> rows;
    rows.reserve(hits.shown.size());
    for (const mp::JumpHit &hit : hits.shown) {
        auto *row = new QTreeWidgetItem({hit.title, hit.path});
        row->setData(0, AidRole, hit.aid);
        row->setToolTip(1, hit.path);
        rows.append(row);
    }
    // The rows are built without a parent; the tree takes ownership of them here.
    lisbJumpNodes->addTopLevelItems(rows);
    // Enter can then take the first match without an arrow key.
    if (!rows.isEmpty())
        lisbJumpNodes->setCurrentItem(rows.first());
    // Blank text shows no count; 350 matches with 200 rows name both numbers, 12 matches only the
    // total.
    if (mp::trimmed(editJumpText->text()).isEmpty())
        labeJumpCount->clear();
    else if (hits.total > hits.shown.size())
        labeJumpCount->setText(tr("共 %1 个节点, 显示前 %2 个").arg(hits.total).arg(hits.shown.size()));
    else
        labeJumpCount->setText(tr("共 %1 个节点").arg(hits.total));
}

std::optional<mp::RowId> TfrmJumpToNodeDialog::ChosenNode() const
{
    if (const QTreeWidgetItem *row = lisbJumpNodes->currentItem())
        return row->data(0, AidRole).toLongLong();
    return std::nullopt;
}

// With no row current the dialog stays open, so Enter on a text without matches does nothing.
void TfrmJumpToNodeDialog::Choose()
{
    if (ChosenNode())
        accept();
}

// Returning true keeps a key from the line edit; other keys, Escape among them, take their usual
// way.
bool TfrmJumpToNodeDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editJumpText && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The arrows move through the list while the text keeps the focus.
            QApplication::sendEvent(lisbJumpNodes, event);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Choose();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<mp::RowId> ExecuteJumpToNodeDialog(std::shared_ptr<const mp::NodeTitleIndex> index)
{
    TfrmJumpToNodeDialog dialog(std::move(index), QApplication::activeWindow());
    dialog.ApplyScale(mp::DialogScalePercent());
    // A row is current even when the user cancels, so the result is checked before the row is
    // read.
    if (mp::ExecModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.ChosenNode();
}
