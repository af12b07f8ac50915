#include "shell/up_down.h"

#include <QToolButton>
#include <QVBoxLayout>

TUpDown::TUpDown(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The arrows carry no object names: they are parts of this control, not
    // controls of the frame (the registration walks pass them by).
    auto arrow = [this, layout](Qt::ArrowType type, bool up) {
        auto *button = new QToolButton(this);
        button->setArrowType(type);
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(button, &QToolButton::clicked, this, [this, up] { Click(up); });
        layout->addWidget(button);
        return button;
    };
    m_up = arrow(Qt::UpArrow, true);
    m_up->setAccessibleName(tr("加大"));
    m_down = arrow(Qt::DownArrow, false);
    m_down->setAccessibleName(tr("减小"));
}

void TUpDown::Click(bool up)
{
    emit Clicked(up);
}
