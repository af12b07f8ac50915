#pragma once
// The replace dialog: shows the text to find (not editable), asks for the
// replacement, whether letter case counts and whether only whole words
// match, and for one of replace, replace all or cancel.

#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

enum class TReplaceAction : quint8 {
    Replace = 0,
    ReplaceAll = 1,
    Cancel = 2,
};

struct TReplaceDialogResult {
    TReplaceAction Action = TReplaceAction::Cancel;
    QString FindText;    // trimmed
    QString ReplaceText; // trimmed
    bool MatchCase = false;
    bool WholeWord = false;
};

class TfrmReplaceTextDialog : public QDialog {
    Q_OBJECT
public:
    // Size of the dialog at 100 %.
    static constexpr int DesignWidth = 700;
    static constexpr int DesignHeight = 250;
    static constexpr double DesignFontSize = 9.0;

    explicit TfrmReplaceTextDialog(QWidget *parent = nullptr);

    // WindowScale limited to the range the dialogs scale by: 100 to 175 %.
    static int ScalePercent(int windowScale);
    // Sizes the dialog and its font for the given percentage (already limited).
    void ApplyScale(int percent);

    // The button that closed the dialog; cancel until one of the three is clicked.
    TReplaceAction Action() const { return m_action; }

    // Called once while ExecuteReplaceDialog shows the dialog, inside its
    // modal loop: tests type, click and close it from here. Whoever sets it
    // resets it to an empty function when done.
    static std::function<void(TfrmReplaceTextDialog &)> TestHook;

    QLabel *labeFindText = nullptr;
    QLineEdit *editFindText = nullptr;
    QLabel *labeReplaceText = nullptr;
    QLineEdit *editReplaceText = nullptr;
    QCheckBox *chebMatchCase = nullptr;
    QCheckBox *chebWholeWord = nullptr;
    QWidget *paneButtons = nullptr;
    QPushButton *buttReplaceAll = nullptr;
    QPushButton *buttReplace = nullptr;
    QPushButton *buttCancel = nullptr;

public slots:
    void buttReplaceAllClick();
    void buttReplaceClick();
    void buttCancelClick();

protected:
    void showEvent(QShowEvent *event) override;

    // The find label's text for whether letter case counts.
    static QString FindLabelText(bool matchCase);

private:
    void closeWith(TReplaceAction action);

    TReplaceAction m_action = TReplaceAction::Cancel;
};

// Opens the replace dialog with `caption` and the text to find (shown
// trimmed), centred on `owner` (the active window when null), scaled by the
// window scale. The result's texts are trimmed; closing the dialog any way
// but its three buttons gives Cancel. The two options start as they were
// last left, and are stored for the next time however the dialog closed (a
// failed write is shown; the choice still holds for this replace).
TReplaceDialogResult ExecuteReplaceDialog(const QString &caption, const QString &findText, QWidget *owner = nullptr);
