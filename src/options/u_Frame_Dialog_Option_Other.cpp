#include "options/u_Frame_Dialog_Option_Other.h"

#include <QCheckBox>
#include <QVBoxLayout>

TfraDialogOptionOther::TfraDialogOptionOther(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fraDialogOptionOther"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    chebToolbarCaptionIsShowed = new QCheckBox(QStringLiteral("工具栏中按钮显示文本"), this);
    chebToolbarCaptionIsShowed->setObjectName(QStringLiteral("chebToolbarCaptionIsShowed"));
    chebToolbarCaptionIsShowed->setChecked(true);
    layout->addWidget(chebToolbarCaptionIsShowed);
    chebTypingStartsEditing = new QCheckBox(QStringLiteral("键入时直接进入编辑"), this);
    chebTypingStartsEditing->setObjectName(QStringLiteral("chebTypingStartsEditing"));
    layout->addWidget(chebTypingStartsEditing);
    layout->addStretch(1);
}
