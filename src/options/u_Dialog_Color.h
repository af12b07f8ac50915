#pragma once
// The colour picker: a colour is chosen on a colour ring or by its red, green
// and blue numbers, shown as colour text and as an integer (each copyable),
// and handed back, or clNone when the user cancels.

#include <QDialog>
#include <QRgb>
#include <QString>
#include <functional>

class ColourRingPicker;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace mp {
// A program colour ($00BBGGRR, system colours resolved) as $FFRRGGBB.
QRgb ColourToArgb(qint32 colour);
// $AARRGGBB back to a program colour; the alpha is dropped.
qint32 ArgbToColour(QRgb argb);
// How light a colour looks, 0..255: (R*61 + G*174 + B*21) >> 8.
int Intensity(QRgb argb);
} // namespace mp

class TfrmColorDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 640;
    static constexpr int DesignHeight = 480;
    static constexpr int MaximumWidth = 1024;
    static constexpr int MaximumHeight = 768;

    explicit TfrmColorDialog(QWidget *parent = nullptr);

    // Sizes the dialog and its fonts; run once, on the dialog as built.
    void ApplyScale(int percent);

    static std::function<void(TfrmColorDialog &)> TestHook;

    qint32 PickedColor;   // clNone until OK takes the ring's colour
    QString ColorPurpose; // trimmed and lower-cased

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWidget *tabsWindow = nullptr;
    ColourRingPicker *colpGTKColorRing = nullptr;
    QListWidget *ColorListBox1 = nullptr;
    QLabel *labeRGB = nullptr;
    QLabel *labeRed = nullptr;
    QSpinBox *spieRed = nullptr;
    QLabel *labeGreen = nullptr;
    QSpinBox *spieGreen = nullptr;
    QLabel *labeBlue = nullptr;
    QSpinBox *spieBlue = nullptr;
    QLabel *labeHexColor = nullptr;
    QLineEdit *edibHexColor = nullptr;
    QAction *edibHexColorButton = nullptr;
    QLabel *labeIntegerColor = nullptr;
    QLineEdit *edibIntegerColor = nullptr;
    QAction *edibIntegerColorButton = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

public slots:
    void colpGTKColorRingChanged();
    void spieRedChange();
    void spieGreenChange();
    void spieBlueChange();
    void edibHexColorButtonClick();
    void edibIntegerColorButtonClick();
    void Button1Click();
    void Button2Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QSpinBox *addChannel(const char *labelName, const QString &caption, const char *spinName, QLabel *&label);
    QLineEdit *addValueBox(const char *name, const QString &hint, QAction *&button);
    void fillColourList();
    void spinChanged();
    void paintValueBoxes(const QColor &background, const QColor &text);
    void copyText(QLineEdit *box);
};

// Picks a colour starting from `colour`. `purpose` ("Window.Color",
// "Font.Color" or empty) chooses the caption and how the value boxes show
// the colour. Returns the picked colour, or clNone when cancelled.
qint32 ExecuteColorDialog(qint32 colour, const QString &purpose);
