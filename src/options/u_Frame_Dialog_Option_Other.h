#pragma once
// The options page "其它": whether the toolbar buttons show their captions.

#include <QWidget>

class QCheckBox;

class TfraDialogOptionOther : public QWidget {
    Q_OBJECT
public:
    explicit TfraDialogOptionOther(QWidget *parent = nullptr);

    QCheckBox *chebToolbarCaptionIsShowed = nullptr;
};
