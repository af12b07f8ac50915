#pragma once
// The options page "其它": whether the toolbar buttons show their captions,
// and whether typing while browsing starts editing.

#include <QWidget>

class QCheckBox;

class TfraDialogOptionOther : public QWidget {
    Q_OBJECT
public:
    explicit TfraDialogOptionOther(QWidget *parent = nullptr);

    QCheckBox *chebToolbarCaptionIsShowed = nullptr;
    QCheckBox *chebTypingStartsEditing = nullptr;
};
