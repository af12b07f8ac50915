#include "shell/u_frame_StatusBar.h"

#include "storage/registration.h"

#include <QHBoxLayout>

TfraStatusBar::TfraStatusBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fraStatusBar"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mp::RunRegistrationWalks(this);
}
