#pragma once
// The options page for window colour styles: a mock window previews the
// chosen style's background and font colours, the colours can be picked,
// and styles can be deleted, saved under a new name or saved in place.
// Which style is in use is decided by OK of the options dialog, which takes
// the style name and the two preview colours from here.

#include <QStringList>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class TfraDialogOptionWindow : public QWidget {
    Q_OBJECT
public:
    explicit TfraDialogOptionWindow(QWidget *parent = nullptr);

    QFrame *paneWindow = nullptr;
    QWidget *paneWindowCaptionBar = nullptr;
    QLabel *paneWindowCaptionClose = nullptr;
    QWidget *paneDefaultWindowColor = nullptr;
    QLabel *labeDefaultWindowColor = nullptr;
    QComboBox *combDefaultColorStyleName = nullptr;
    QToolButton *spebSaveNewStyleName = nullptr;
    QToolButton *spebSaveToCurrentStyle = nullptr;
    QLabel *labeWindowFontColor = nullptr;
    QWidget *paneColorValues = nullptr;
    QRadioButton *radbWindowColorRGB = nullptr;
    QRadioButton *radbFontColorRGB = nullptr;
    QWidget *paneHexColorValue = nullptr;
    QLabel *labeHexColorValue = nullptr;
    QLineEdit *editHexColorValue = nullptr;
    QWidget *paneIntegerColorValue = nullptr;
    QLabel *labeIntegerColorValue = nullptr;
    QLineEdit *editIntegerColorValue = nullptr;
    QPushButton *buttWindowBackgroundColor = nullptr;
    QPushButton *buttWindowFontColor = nullptr;
    QPushButton *buttRecoveryColor = nullptr;
    QPushButton *buttDelCurrentColorStyleName = nullptr;

    // The colours being edited, as the program stores colours ($00BBGGRR,
    // names and system colours kept as they are).
    qint32 WindowColor() const { return m_windowColor; }
    qint32 FontColor() const { return m_fontColor; }
    // The preview panel and the style combo take the background colour; the
    // preview label, the style label and the combo take the font colour.
    void SetWindowColor(qint32 colour);
    void SetFontColor(qint32 colour);
    // The chosen style's name as the combo shows it.
    QString StyleName() const;
    // Rows of the style list are this high (the dialog sets it).
    void SetStyleItemHeight(int height);

    void ShowColorValues(qint32 background, qint32 font);

    const QStringList &ReservedStyleNames() const { return m_reservedStyleNames; }
    QString StyleNameInUse() const { return m_styleNameInUse; }

public slots:
    void combDefaultColorStyleNameChange();
    void buttWindowBackgroundColorClick();
    void buttWindowFontColorClick();
    void buttRecoveryColorClick();
    void buttDelCurrentColorStyleNameClick();
    void spebSaveNewStyleNameClick();
    void spebSaveToCurrentStyleClick();
    void radbWindowColorRGBChange();
    void radbFontColorRGBChange();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void loadStyles();
    bool isReserved(const QString &name) const;
    // Reserved styles and the scratch style: never deleted nor overwritten.
    bool isFixed(const QString &name) const;
    // Delete and save-to-current are offered for the other styles only.
    void updateStyleButtons();
    void selectStyleQuietly(const QString &name);
    void FrameResize();

    QStringList m_reservedStyleNames;
    QString m_styleNameInUse;
    qint32 m_windowColor = 0;
    qint32 m_fontColor = 0;
    qint32 ColorBeforePick = 0;
    qint32 FontColorBeforePick = 0;
};
