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
    layout->addStretch(1);
}
