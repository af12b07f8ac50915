#pragma once
// The status bar at the bottom of the main window.

#include <QWidget>

class TfraStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit TfraStatusBar(QWidget *parent = nullptr);
};
