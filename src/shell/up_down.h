#pragma once
// An up-down control: two small arrow buttons that report each click with
// its direction. It keeps no position of its own; the control beside it
// decides what a step means.

#include <QWidget>

class QToolButton;

class TUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TUpDown(QWidget *parent = nullptr);

    // As a click on the upper (true) or lower (false) arrow.
    void Click(bool up);

signals:
    void Clicked(bool up);

private:
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
};
