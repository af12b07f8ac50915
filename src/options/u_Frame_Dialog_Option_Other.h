#pragma once
// The options page "其它": whether the toolbar buttons show their captions,
// whether typing while browsing starts editing, how many daily backup copies of each notebook are kept,
// and the interface language.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QSpinBox;

class TfraDialogOptionOther : public QWidget {
    Q_OBJECT
public:
    explicit TfraDialogOptionOther(QWidget *parent = nullptr);

    QCheckBox *chebToolbarCaptionIsShowed = nullptr;
    QCheckBox *chebTypingStartsEditing = nullptr;
    QSpinBox *spieDailyBackupsKept = nullptr; // 0: every copy is kept
    // The interface language; each item's data is the stored choice
    // ("System", "zh", "en"), taken at the next start.
    QComboBox *combInterfaceLanguage = nullptr;
};
