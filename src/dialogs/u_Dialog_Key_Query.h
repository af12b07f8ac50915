#pragma once
// The key query: shows the key code of every key pressed, as a number and as
// the character with that code.

#include <QDialog>
#include <functional>

class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;

// The Windows virtual-key code of a key (what the dialog shows): letters and
// digits are their upper-case ASCII codes, F1 is 112, Enter 13, keypad digits
// 96..105. 0 for keys that have none.
int VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

class TfrmKeyQuery : public QDialog {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 511;
    static constexpr int DesignHeight = 249;
    static constexpr double DesignFontSize = 9.0;
    static constexpr int FlashMilliseconds = 200;

    explicit TfrmKeyQuery(QWidget *parent = nullptr);

    // Sizes the dialog, its fonts and the two halves for the percentage; run
    // once, on the dialog as built.
    void ApplyScale(int percent);
    // Shows one key: its code, its character and a short flash of the panel.
    void ShowKey(int code);

    static std::function<void(TfrmKeyQuery &)> TestHook;

    QLabel *paneKey = nullptr;
    QLabel *labeKeyValue = nullptr;
    QPushButton *buttClose = nullptr;

    QColor KeyPanelColour() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The dialog itself holds the focus, so Tab is a key to show, not a move.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void setKeyPanelColour(const QColor &colour);
    void layOutHalves();
    QWidget *m_keyArea = nullptr;
    QTimer *m_flashEnd = nullptr;
};

// Opens the key query with the given window title.
void ShowKeyQuery(const QString &caption);
