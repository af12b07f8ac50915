/*
 * Lists where a notebook and its conflict copy differ and shows both bodies of the chosen row. The
 * constructor keeps its own list of differences and stores each one's index in its row; when the
 * current row changes, that index finds the difference, the loader reads its two bodies and the
 * panes compare them. Nothing is merged here: the buttons only accept or reject the dialog, and
 * ShowConflictMerge returns which it was.
 */
#include "dialogs/conflict_merge_dialog.h"

#include "appearance/dialog_scale.h"
#include "dialogs/side_by_side_texts.h"
#include "platform/failure.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

std::function<void(TConflictMergeDialog &)> TConflictMergeDialog::TestHook;

namespace {

constexpr int DifferenceRole = Qt::UserRole;
using Presence = mp::NodeDifference::Presence;
using Body = mp::NodeDifference::Body;

// Only the first number covers the whole list; the others count by presence or by body, and
// nothing here makes them add up to it.
QString summaryOf(const mp::NotebookComparison &comparison)
{
    return TConflictMergeDialog::tr("共 %1 个节点不同: 副本中新增 %2, 只在本库中 %3, 正文两边都改过 %4")
        .arg(comparison.differences.size())
        .arg(comparison.count(Presence::OnlyInCopy))
        .arg(comparison.count(Presence::OnlyInNotebook))
        .arg(comparison.count(Body::OnBothSides));
}

} // namespace

TConflictMergeDialog::TConflictMergeDialog(const QString &copyPath, const mp::NotebookComparison &comparison,
                                           BodyLoader load, QWidget *parent)
    : QDialog(parent), m_differences(comparison.differences), m_load(std::move(load))
{
    setObjectName(QStringLiteral("frmConflictMerge"));
    setWindowTitle(tr("合并冲突副本 - %1").arg(copyPath));

    labeSummary = new QLabel(summaryOf(comparison), this);
    labeSummary->setObjectName(QStringLiteral("labeSummary"));
    trevDifferences = new QTreeWidget(this);
    trevDifferences->setObjectName(QStringLiteral("trevDifferences"));
    trevDifferences->setRootIsDecorated(false);
    trevDifferences->setHeaderLabels({tr("本库中的节点"), tr("副本中的节点"), tr("不同之处与合并的做法")});
    for (int i = 0; i < m_differences.size(); ++i) {
        const mp::NodeDifference &difference = m_differences.at(i);
        auto *item = new QTreeWidgetItem(
            trevDifferences, {difference.notebookPath, difference.copyPath, mp::DifferenceText(difference)});
        // The index stays valid because m_differences is not changed after construction;
        // reordering that list would make rows load the wrong bodies.
        item->setData(0, DifferenceRole, i);
    }
    trevDifferences->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    trevDifferences->setColumnWidth(0, 300);
    trevDifferences->setColumnWidth(1, 300);

    BodyPanes = new TSideBySideTexts(tr("本库的正文"), "memoNotebookBody", tr("副本的正文"), "memoCopyBody", this);
    auto *sides = new QSplitter(Qt::Vertical, this);
    sides->addWidget(trevDifferences);
    sides->addWidget(BodyPanes);
    sides->setStretchFactor(0, 1);
    sides->setStretchFactor(1, 2);

    buttMerge = new QPushButton(tr("合并"), this);
    buttMerge->setObjectName(QStringLiteral("buttMerge"));
    buttMerge->setToolTip(tr("先把本库备份到 DBBackup, 再把副本的改动写入本库; 副本随后移到 DBBackup"));
    buttCancel = new QPushButton(tr("取消"), this);
    buttCancel->setObjectName(QStringLiteral("buttCancel"));
    // Enter cancels rather than merges when no other push button has the focus.
    buttCancel->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(buttMerge);
    buttons->addWidget(buttCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(labeSummary);
    layout->addWidget(sides, 1);
    layout->addLayout(buttons);

    connect(trevDifferences, &QTreeWidget::currentItemChanged, this, &TConflictMergeDialog::ShowChosenDifference);
    connect(buttMerge, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Comes after the connect, so choosing the first row already runs ShowChosenDifference and
    // calls the loader, before the dialog is shown.
    if (trevDifferences->topLevelItemCount() > 0)
        trevDifferences->setCurrentItem(trevDifferences->topLevelItem(0));
}

// Call once per dialog: the size starts from the design constants (150 percent gives 1800 x 1140),
// but the fonts are scaled from their present size, so a second call would enlarge them again.
void TConflictMergeDialog::ApplyScale(int percent)
{
    mp::ScaleDialogFonts(this, percent);
    resize(mp::ScaledSize(QSize(DesignWidth, DesignHeight), percent));
}

void TConflictMergeDialog::ShowChosenDifference()
{
    const QTreeWidgetItem *item = trevDifferences->currentItem();
    if (!item) {
        BodyPanes->ShowUnmarked(QString(), QString());
        return;
    }
    // This runs from a signal, so a failed read is shown in the left pane instead of being thrown
    // through Qt; the other rows can still be chosen.
    try {
        const TConflictMergeDialog::Bodies bodies = m_load(m_differences.at(item->data(0, DifferenceRole).toInt()));
        BodyPanes->Compare(bodies.notebook, bodies.copy);
    } catch (const mp::Failure &failure) {
        BodyPanes->ShowUnmarked(tr("读取正文时发生错误\n") + failure.message(), QString());
    }
}

bool ShowConflictMerge(const QString &copyPath, const mp::NotebookComparison &comparison,
                       const TConflictMergeDialog::BodyLoader &load)
{
    TConflictMergeDialog dialog(copyPath, comparison, load);
    dialog.ApplyScale(mp::DialogScalePercent());
    // Esc and closing the window reject the dialog too, so they count as no merge.
    return mp::ExecModal(dialog) == QDialog::Accepted;
}
