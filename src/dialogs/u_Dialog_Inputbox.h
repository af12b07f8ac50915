#pragma once
// The dialog that asks for a node's title and syntax in one step, used by
// the node commands to add a sibling, add a child and rename a node.

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// What the dialog returns when it is accepted.
struct TNodeNameSyntax {
    QString NodeName; // the title typed, trimmed; never empty
    QString Syntax;   // the syntax list's selected entry, as the list shows it
};

class TfrmInputBoxDialog : public QDialog {
    Q_OBJECT
public:
    // Size of the dialog at 100 %; also its smallest size.
    static constexpr int DesignWidth = 750;
    static constexpr int DesignHeight = 350;
    static constexpr double DesignFontSize = 9.0;

    explicit TfrmInputBoxDialog(QWidget *parent = nullptr);

    // WindowScale limited to the range the dialogs scale by: 100 to 175 %.
    static int ScalePercent(int windowScale);
    // Sizes the dialog and its font for the given percentage (already limited).
    void ApplyScale(int percent);

    // Called once while the dialog is shown by InputNodeNameSyntax, inside its
    // modal loop, with the dialog itself: tests type, click and close it from
    // here. Whoever sets it resets it to an empty function when done.
    static std::function<void(TfrmInputBoxDialog &)> TestHook;

    // Set only when OK passes its check.
    bool Accepted = false;

    QLabel *labeNodeName = nullptr;
    QLineEdit *editNodeName = nullptr;
    QRadioButton *radbText = nullptr;
    QRadioButton *radbPascal = nullptr;
    QRadioButton *radbC = nullptr;
    QRadioButton *radbVB = nullptr;
    QRadioButton *radbJava = nullptr;
    QRadioButton *radbJS = nullptr;
    QRadioButton *radbCSS = nullptr;
    QRadioButton *radbSQL = nullptr;
    QListWidget *lisbSyntaxName = nullptr;
    QPushButton *buttOK = nullptr;
    QPushButton *buttCancel = nullptr;

    // The radio buttons in creation order.
    QList<QRadioButton *> RadioButtons;

    // The syntax the dialog opened with: a typed title whose file name gives
    // no syntax of the catalogue goes back to it.
    void SetOpeningSyntax(const QString &syntax) { m_openingSyntax = syntax; }
    // Whether the user picked a syntax in the list or with a radio button;
    // from then on a typed title no longer chooses one.
    bool SyntaxChosenByUser() const { return m_syntaxChosenByUser; }

public slots:
    void lisbSyntaxNameClick();
    void radbClick();
    void buttOKClick();
    void buttCancelClick();

protected:
    // Sees every key before the control that has the focus.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRadioButton *addRadio(const char *name, const QString &caption);
    void selectSyntaxEntry(const QString &syntax);
    // Selects the syntax the typed title names as a file (deploy.sh: Shell),
    // as the folder import would, unless the user chose one.
    void followTypedTitle();

    QString m_openingSyntax;
    bool m_syntaxChosenByUser = false;
};

// Asks for a title and a syntax. `name` is shown as given unless it is blank;
// `syntax` selects the first list entry with the same name (Text otherwise).
// True when accepted; `result` is written only then.
bool InputNodeNameSyntax(const QString &caption, const QString &prompt, const QString &name, const QString &syntax,
                         TNodeNameSyntax &result);
