#pragma once
// The ASCII table: the first 128 codes in a grid, and the code of whatever
// character is typed.

#include <QDialog>
#include <QString>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// One text per code 0..127: the code, four blanks after one digit and three
// after more, then the control name (codes below 32) or the character itself.
using TASCIIArray = std::array<QString, 128>;
const TASCIIArray &ASCIIArray();

class TfrmASCIIQuery : public QDialog {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 995;
    static constexpr int DesignHeight = 546;
    static constexpr double DesignFontSize = 9.0;
    static constexpr int Columns = 8;
    static constexpr int Rows = 16;

    explicit TfrmASCIIQuery(QWidget *parent = nullptr);

    // Sizes the dialog and its fonts; run once, on the dialog as built.
    void ApplyScale(int percent);
    // Shows the code of a typed character and empties the input box for it.
    void ShowCharacterCode(const QString &typed);

    static std::function<void(TfrmASCIIQuery &)> TestHook;

    QLabel *labeTip = nullptr;
    QTableWidget *strgASCII = nullptr;
    QLabel *labeGetASCII = nullptr;
    QLineEdit *editGetASCII = nullptr;
    QLabel *labeASCIIValue = nullptr;
    QPushButton *buttClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *m_bottomBar = nullptr;
};

// Opens the ASCII table with the given window title.
void ShowASCIIQuery(const QString &caption);
