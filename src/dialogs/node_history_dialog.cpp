/*
 * Shows a node's kept versions beside its current text and hands back the one the user restores.
 * Each row carries a version id; choosing a row loads that version into m_shown, which decides the
 * left pane, whether restoring is enabled and what ShowNodeHistory returns. m_current is the fixed
 * right side of every comparison. Nothing is written here; the restored version goes to the
 * caller.
 */
#include "dialogs/node_history_dialog.h"

#include "appearance/dialog_scale.h"
#include "dialogs/side_by_side_texts.h"
#include "platform/failure.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>

std::function<void(TNodeHistoryDialog &)> TNodeHistoryDialog::TestHook;

namespace {

// The row holds the version's id, which is all the loader needs, so the entries themselves are not
// kept.
constexpr int VersionIdRole = Qt::UserRole;

// Units step by 1024: 1536 bytes read as 1.5 kB, with the decimal sign of the system's locale.
QString sizeText(qint64 bytes)
{
    return QLocale::system().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace

TNodeHistoryDialog::TNodeHistoryDialog(const QString &title, const QVector<mp::NodeVersionEntry> &versions,
                                       VersionLoader load, const QString &current, QWidget *parent)
    : QDialog(parent), m_load(std::move(load))
{
    setObjectName(QStringLiteral("frmNodeHistory"));
    setWindowTitle(tr("历史版本 - ") + title);

    trevVersions = new QTreeWidget(this);
    trevVersions->setObjectName(QStringLiteral("trevVersions"));
    trevVersions->setRootIsDecorated(false);
    trevVersions->setHeaderLabels({tr("时间"), tr("大小"), tr("第一行")});
    for (const mp::NodeVersionEntry &version : versions) {
        auto *item = new QTreeWidgetItem(trevVersions, {version.savedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                                        sizeText(version.size), version.firstLine});
        item->setData(0, VersionIdRole, version.id);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    trevVersions->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    trevVersions->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);

    m_panes = new TSideBySideTexts(tr("所选版本"), "memoVersion", tr("当前内容"), "memoCurrent", this);
    // These three point at widgets that m_panes already has; they are shortcuts, not further
    // widgets.
    memoVersion = m_panes->memoLeft;
    memoCurrent = m_panes->memoRight;
    labeVersion = m_panes->labeLeft;
    // With no versions no row is ever chosen and ShowChosenVersion does not run, so the current
    // text has to be put in here.
    memoCurrent->setPlainText(current);
    // Must be set before the first row is chosen below, as that already compares against it.
    m_current = current;
    auto *panes = m_panes;
    auto *sides = new QSplitter(Qt::Vertical, this);
    sides->addWidget(trevVersions);
    sides->addWidget(panes);
    sides->setStretchFactor(0, 1);
    sides->setStretchFactor(1, 3);

    buttRestore = new QPushButton(tr("恢复"), this);
    buttRestore->setObjectName(QStringLiteral("buttRestore"));
    buttRestore->setToolTip(tr("把所选版本放入编辑器 (编辑状态); 保存后当前内容成为一个历史版本"));
    // Stays off until a version has been read, and so for good when the list is empty.
    buttRestore->setEnabled(false);
    buttClose = new QPushButton(tr("关闭"), this);
    buttClose->setObjectName(QStringLiteral("buttClose"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(buttRestore);
    buttons->addWidget(buttClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sides, 1);
    layout->addLayout(buttons);

    connect(trevVersions, &QTreeWidget::currentItemChanged, this, &TNodeHistoryDialog::ShowChosenVersion);
    connect(buttRestore, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttClose, &QPushButton::clicked, this, &QDialog::reject);
    if (trevVersions->topLevelItemCount() > 0)
        trevVersions->setCurrentItem(trevVersions->topLevelItem(0));
}

// Call once, since the fonts are scaled from their present size and would grow again.
void TNodeHistoryDialog::ApplyScale(int percent)
{
    mp::ScaleDialogFonts(this, percent);
    const QSize size = mp::ScaledSize(QSize(DesignWidth, DesignHeight), percent);
    resize(size);
}

// Line numbers count from 0 and belong to the last row shown; the list is empty when no version
// could be read.
QVector<int> TNodeHistoryDialog::MarkedVersionLines() const
{
    return m_panes->MarkedLeftLines();
}

QVector<int> TNodeHistoryDialog::MarkedCurrentLines() const
{
    return m_panes->MarkedRightLines();
}

void TNodeHistoryDialog::ShowChosenVersion()
{
    // Cleared before loading, so that after a failed read the previous version cannot be restored
    // under the new row.
    m_shown.reset();
    const QTreeWidgetItem *item = trevVersions->currentItem();
    QString failure;
    if (item) {
        try {
            // Two ways to get nothing: an empty result leaves the left pane blank, a Failure puts
            // its message there. Both leave m_shown empty.
            m_shown = m_load(item->data(0, VersionIdRole).toLongLong());
        } catch (const mp::Failure &error) {
            failure = error.message();
        }
    }
    buttRestore->setEnabled(m_shown.has_value());
    if (!m_shown) {
        m_panes->ShowUnmarked(failure.isEmpty() ? QString() : tr("读取历史版本时发生错误\n") + failure, m_current);
        return;
    }
    // Both values go into one arg call, so a percent sign in the first is not taken for a place
    // marker.
    labeVersion->setText(tr("所选版本 (%1, %2)")
                             .arg(m_shown->savedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                  m_shown->syntax.isEmpty() ? QStringLiteral("Text") : m_shown->syntax));
    m_panes->Compare(m_shown->body, m_current);
}

std::optional<mp::NodeVersion> ShowNodeHistory(const QString &title, const QVector<mp::NodeVersionEntry> &versions,
                                               const TNodeHistoryDialog::VersionLoader &load, const QString &current)
{
    TNodeHistoryDialog dialog(title, versions, load, current);
    dialog.ApplyScale(mp::DialogScalePercent());
    if (mp::ExecModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    // Returned as a copy, because the dialog and its m_shown end with this function. Accepting
    // goes through the restore button, which is enabled only while m_shown holds a version.
    return dialog.ShownVersion();
}
