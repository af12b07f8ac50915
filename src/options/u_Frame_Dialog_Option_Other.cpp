/*
 * Builds one options page in its constructor: two check boxes, a spin box for a number of daily
 * backups and a language list, stacked in one column. The page neither loads nor stores settings.
 * The values set here are only starting values, and the dialog that owns the page reads and writes
 * the public widgets directly.
 */
#include "options/u_Frame_Dialog_Option_Other.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

TfraDialogOptionOther::TfraDialogOptionOther(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fraDialogOptionOther"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    chebToolbarCaptionIsShowed = new QCheckBox(tr("工具栏中按钮显示文本"), this);
    chebToolbarCaptionIsShowed->setObjectName(QStringLiteral("chebToolbarCaptionIsShowed"));
    chebToolbarCaptionIsShowed->setChecked(true);
    layout->addWidget(chebToolbarCaptionIsShowed);
    chebTypingStartsEditing = new QCheckBox(tr("键入时直接进入编辑"), this);
    chebTypingStartsEditing->setObjectName(QStringLiteral("chebTypingStartsEditing"));
    layout->addWidget(chebTypingStartsEditing);

    auto *backups = new QHBoxLayout;
    auto *backupsLabel = new QLabel(tr("每个库保留最近的每日备份份数"), this);
    spieDailyBackupsKept = new QSpinBox(this);
    spieDailyBackupsKept->setObjectName(QStringLiteral("spieDailyBackupsKept"));
    // 0 is allowed because it carries a meaning of its own: at the minimum the spin box shows the
    // special text set below in place of the number.
    spieDailyBackupsKept->setRange(0, 36500);
    backupsLabel->setBuddy(spieDailyBackupsKept);
    spieDailyBackupsKept->setAccessibleName(backupsLabel->text());
    spieDailyBackupsKept->setValue(30);
    spieDailyBackupsKept->setSpecialValueText(tr("全部保留"));
    spieDailyBackupsKept->setToolTip(tr("关闭时复制到库文件旁 DBBackup 文件夹的每日备份, 只保留最近的这么多份; "
                                        "清空回收站之前的备份另计, 也保留这么多份; 0 为全部保留"));
    backupsLabel->setBuddy(spieDailyBackupsKept);
    backups->addWidget(backupsLabel);
    backups->addWidget(spieDailyBackupsKept);
    backups->addStretch(1);
    layout->addLayout(backups);

    auto *language = new QHBoxLayout;
    auto *languageLabel = new QLabel(tr("界面语言 / Language"), this);
    combInterfaceLanguage = new QComboBox(this);
    combInterfaceLanguage->setObjectName(QStringLiteral("combInterfaceLanguage"));
    // The languages are named in their own words, so anyone finds theirs.
    combInterfaceLanguage->addItem(tr("跟随系统"), QStringLiteral("System"));
    // The second argument is the item's data, which the owner looks up and reads back, so the
    // visible name may change but these texts must stay as the stored choices.
    combInterfaceLanguage->addItem(QStringLiteral("中文"), QStringLiteral("zh"));
    combInterfaceLanguage->addItem(QStringLiteral("English"), QStringLiteral("en"));
    combInterfaceLanguage->setAccessibleName(tr("界面语言 / Language"));
    languageLabel->setBuddy(combInterfaceLanguage);
    language->addWidget(languageLabel);
    language->addWidget(combInterfaceLanguage);
    language->addStretch(1);
    layout->addLayout(language);
    // Takes up the spare height, so the rows stay together at the top.
    layout->addStretch(1);
}
