/*
 * Runs a modal dialog in which a colour is chosen from a ring, a named list or three channel spin
 * boxes, and returns it as an integer with red in the lowest byte. The ring holds the one current
 * colour: the list and the spin boxes write into it, and its change signal refreshes the spin
 * boxes and the two value boxes. Accepting copies the ring's colour into the result, while
 * cancelling leaves clNone there. ExecuteColorDialog sets the purpose, then the starting colour,
 * title, scale and position, before it runs the dialog.
 */
#include "options/u_Dialog_Color.h"

#include "appearance/dialog_scale.h"
#include "options/colour_ring_picker.h"
#include "platform/platform.h"
#include "storage/colour_text.h"
#include "storage/u_dm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

std::function<void(TfrmColorDialog &)> TfrmColorDialog::TestHook;

namespace mp {

// Turns a colour integer into the ring's form. The alpha byte comes out as 255, because qRgb
// builds opaque colours, so it matches the ring's own opaque values. A colour without a value of
// its own becomes black, which means that clNone does not survive a trip through the ring.
QRgb ColourToArgb(qint32 colour)
{
    const QColor resolved = toQColor(colour);
    if (!resolved.isValid()) // clNone and clDefault have no colour of their own
        return qRgb(0, 0, 0);
    return qRgb(resolved.red(), resolved.green(), resolved.blue());
}

// Packs the channels with red lowest, the reverse of QRgb's order, and drops alpha. Pure red gives
// 255 and pure blue gives 255 * 65536 = 16711680.
qint32 ArgbToColour(QRgb argb)
{
    return qRed(argb) + qGreen(argb) * 256 + qBlue(argb) * 65536;
}

// Weighted brightness from 0 to 255. The weights add up to 256, so the shift by 8 divides by their
// sum and white stays 255. Green counts most: pure green gives 44370 >> 8 = 173, pure blue only
// 5355 >> 8 = 20.
int Intensity(QRgb argb)
{
    return (qRed(argb) * 61 + qGreen(argb) * 174 + qBlue(argb) * 21) >> 8;
}

} // namespace mp

namespace {

const char *const kDesignCaption = QT_TRANSLATE_NOOP("TfrmColorDialog", "颜色选择");
// Both purposes are compared with the result of mp::nameKey, so they have to be written in the
// form that function returns, or their branches would not match.
const QString kWindowPurpose = QStringLiteral("window.color");
const QString kFontPurpose = QStringLiteral("font.color");
// From this intensity upwards a colour counts as light and is paired with black; below it, with
// white.
constexpr int kLightIntensity = 128;

// The colours of the list page, by name.
const char *const kListedColours[] = {
    "clBlack", "clMaroon", "clGreen",      "clOlive",   "clNavy",   "clPurple",  "clTeal",
    "clGray",  "clSilver", "clRed",        "clLime",    "clYellow", "clBlue",    "clFuchsia",
    "clAqua",  "clWhite",  "clMoneyGreen", "clSkyBlue", "clCream",  "clMedGray",
};

// Draws two overlapping sheets; the second is painted later, so it covers part of the first.
QIcon copyIcon()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 1, 9, 10);
    painter.drawRect(5, 4, 9, 10);
    return QIcon(picture);
}

// The outline is drawn with width 63 and height 15 because a one-pixel pen extends one pixel
// beyond the rectangle's size: it then runs along the outermost pixels of the 64 by 16 picture.
// The list's icon size is the same, so the swatch is shown unscaled.
QIcon swatch(const QColor &colour)
{
    QPixmap picture(64, 16);
    picture.fill(colour);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 63, 15);
    return QIcon(picture);
}

} // namespace

// Builds the widgets first, then the connections and the event filters, which need those widgets
// to exist. The result starts as clNone, so a dialog that ends without Button1 reports no colour.
TfrmColorDialog::TfrmColorDialog(QWidget *parent) : QDialog(parent), PickedColor(mp::clNone)
{
    // No border icons: the dialog closes through its buttons and Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(tr(kDesignCaption));
    QFont base = font();
    base.setPixelSize(18);
    setFont(base);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    tabsWindow = new QWidget;
    tabsWindow->setObjectName(QStringLiteral("tabsWindow"));
    PageControl1->addTab(TabSheet2, tr("色环选择颜色"));
    PageControl1->addTab(tabsWindow, tr("列表选择颜色"));

    colpGTKColorRing = new ColourRingPicker(TabSheet2);
    colpGTKColorRing->setObjectName(QStringLiteral("colpGTKColorRing"));
    colpGTKColorRing->setAccessibleName(tr("色环"));
    auto *ringLayout = new QVBoxLayout(TabSheet2);
    ringLayout->addWidget(colpGTKColorRing);

    ColorListBox1 = new QListWidget(tabsWindow);
    ColorListBox1->setObjectName(QStringLiteral("ColorListBox1"));
    ColorListBox1->setAccessibleName(tr("颜色列表"));
    ColorListBox1->setIconSize(QSize(64, 16));
    fillColourList();
    auto *listLayout = new QVBoxLayout(tabsWindow);
    listLayout->addWidget(ColorListBox1);

    labeRGB = new QLabel(tr("当前颜色 RGB"), this);
    labeRGB->setObjectName(QStringLiteral("labeRGB"));
    auto *channels = new QGridLayout;
    // Each call returns the spin box and hands the label back through its last argument, so both
    // members are set before the grid below uses them.
    spieRed = addChannel("labeRed", QStringLiteral("R:"), "spieRed", labeRed);
    spieGreen = addChannel("labeGreen", QStringLiteral("G:"), "spieGreen", labeGreen);
    spieBlue = addChannel("labeBlue", QStringLiteral("B:"), "spieBlue", labeBlue);
    spieRed->setAccessibleName(tr("红"));
    spieGreen->setAccessibleName(tr("绿"));
    spieBlue->setAccessibleName(tr("蓝"));
    int row = 0;
    for (auto [label, spin] : {std::pair{labeRed, spieRed}, {labeGreen, spieGreen}, {labeBlue, spieBlue}}) {
        channels->addWidget(label, row, 0);
        channels->addWidget(spin, row, 1);
        ++row;
    }

    labeHexColor = new QLabel(tr("当前 Hex 值"), this);
    labeHexColor->setObjectName(QStringLiteral("labeHexColor"));
    edibHexColor = addValueBox("edibHexColor", tr("复制当前颜色的十六进制值"), edibHexColorButton);
    labeIntegerColor = new QLabel(tr("当前整数值"), this);
    labeIntegerColor->setObjectName(QStringLiteral("labeIntegerColor"));
    edibHexColor->setAccessibleName(labeHexColor->text());
    edibIntegerColor = addValueBox("edibIntegerColor", tr("复制当前颜色的整数值"), edibIntegerColorButton);
    edibIntegerColor->setAccessibleName(labeIntegerColor->text());

    // The value boxes, tabs and buttons are not in this list and keep the dialog's 18-pixel font.
    QFont tahoma = font();
    tahoma.setFamily(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(17);
    for (QWidget *widget : std::initializer_list<QWidget *>{labeRGB, labeRed, labeGreen, labeBlue, labeHexColor,
                                                            labeIntegerColor, spieRed, spieGreen, spieBlue})
        widget->setFont(tahoma);

    Button1 = new QPushButton(tr("确定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(tr("放弃"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Without this, Enter pressed in another field could trigger the cancel button, since push
    // buttons in a dialog are auto-default unless told otherwise.
    Button2->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    auto *side = new QVBoxLayout;
    side->addWidget(labeRGB);
    side->addLayout(channels);
    side->addSpacing(12);
    side->addWidget(labeHexColor);
    side->addWidget(edibHexColor);
    side->addSpacing(6);
    side->addWidget(labeIntegerColor);
    side->addWidget(edibIntegerColor);
    side->addStretch(1);
    side->addLayout(buttons);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(side);

    connect(colpGTKColorRing, &ColourRingPicker::Changed, this, &TfrmColorDialog::colpGTKColorRingChanged);
    connect(spieRed, &QSpinBox::valueChanged, this, &TfrmColorDialog::spieRedChange);
    connect(spieGreen, &QSpinBox::valueChanged, this, &TfrmColorDialog::spieGreenChange);
    connect(spieBlue, &QSpinBox::valueChanged, this, &TfrmColorDialog::spieBlueChange);
    connect(edibHexColorButton, &QAction::triggered, this, &TfrmColorDialog::edibHexColorButtonClick);
    connect(edibIntegerColorButton, &QAction::triggered, this, &TfrmColorDialog::edibIntegerColorButtonClick);
    connect(Button1, &QPushButton::clicked, this, &TfrmColorDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmColorDialog::Button2Click);
    // Choosing a named colour in the list makes it the ring's colour. Only a
    // selection counts: the list makes its first row current on its own when
    // it first takes the focus, and that must not change the colour.
    connect(ColorListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> chosen = ColorListBox1->selectedItems();
        if (!chosen.isEmpty())
            colpGTKColorRing->SetSelectedColor(mp::ColourToArgb(chosen.first()->data(Qt::UserRole).toInt()));
    });

    // Key preview: Escape cancels wherever the focus is.
    installEventFilter(this);
    // The search is recursive and finds only widgets that exist now, including the line edits
    // inside the spin boxes. A widget created after this loop would not have its Escape key caught
    // here.
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *child : children)
        child->installEventFilter(this);

    setMinimumSize(DesignWidth, DesignHeight);
    setMaximumSize(MaximumWidth, MaximumHeight);
    resize(DesignWidth, DesignHeight);
}

// Creates one channel's label and spin box. The range of 0 to 255 is what lets spinChanged add the
// three values without one channel spilling into the next.
QSpinBox *TfrmColorDialog::addChannel(const char *labelName, const QString &caption, const char *spinName,
                                      QLabel *&label)
{
    label = new QLabel(caption, this);
    label->setObjectName(QLatin1String(labelName));
    auto *spin = new QSpinBox(this);
    spin->setObjectName(QLatin1String(spinName));
    spin->setRange(0, 255);
    label->setBuddy(spin);
    return spin;
}

// Creates a read-only box with a copy button inside its right end. The button is an action
// returned through the reference argument, and the constructor connects it later.
QLineEdit *TfrmColorDialog::addValueBox(const char *name, const QString &hint, QAction *&button)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    box->setAlignment(Qt::AlignCenter);
    box->setReadOnly(true);
    box->setToolTip(hint);
    button = box->addAction(copyIcon(), QLineEdit::TrailingPosition);
    button->setObjectName(QLatin1String(name) + QStringLiteral("Button"));
    button->setToolTip(hint);
    return box;
}

// Each item is created with the list as its parent, so the list owns it. The colour integer is
// stored under Qt::UserRole, where the selection handler reads it; the text is only for display.
void TfrmColorDialog::fillColourList()
{
    for (const char *name : kListedColours) {
        const QString text = QLatin1String(name);
        const qint32 value = mp::colourFromText(text);
        auto *item = new QListWidgetItem(swatch(mp::toQColor(value)), text, ColorListBox1);
        item->setData(Qt::UserRole, value);
    }
}

// The size limits are set before the resize, because a widget bounds a requested size by its
// current minimum and maximum.
void TfrmColorDialog::ApplyScale(int percent)
{
    mp::ScaleDialogFonts(this, percent);
    setMaximumSize(mp::ScaledSize(QSize(MaximumWidth, MaximumHeight), percent));
    setMinimumSize(mp::ScaledSize(QSize(DesignWidth, DesignHeight), percent));
    resize(mp::ScaledSize(QSize(DesignWidth, DesignHeight), percent));
}

// Copies the ring's colour into the other controls, and paints the value boxes when the purpose
// asks for it.
void TfrmColorDialog::colpGTKColorRingChanged()
{
    // The spin boxes stay silent until this method returns. Otherwise, going from black to (255,
    // 128, 64), setting red alone would run spinChanged with the old green and blue and push (255,
    // 0, 0) back into the ring.
    const QSignalBlocker red(spieRed);
    const QSignalBlocker green(spieGreen);
    const QSignalBlocker blue(spieBlue);

    const QRgb picked = colpGTKColorRing->SelectedColor();
    spieRed->setValue(qRed(picked));
    spieGreen->setValue(qGreen(picked));
    spieBlue->setValue(qBlue(picked));

    const qint32 colour = mp::ArgbToColour(picked);
    edibHexColor->setText(mp::colourToText(colour));
    edibIntegerColor->setText(QString::number(mp::fromQColor(mp::toQColor(colour))));

    const QColor shown = mp::toQColor(colour);
    // Yellow has intensity 59925 >> 8 = 234 and gets black beside it; blue has 20 and gets white.
    // For a window colour the choice fills the box and the contrast is its text; for a font colour
    // the two swap. Any other non-empty purpose leaves the palettes alone.
    const QColor contrast = mp::Intensity(picked) >= kLightIntensity ? QColor(Qt::black) : QColor(Qt::white);
    if (ColorPurpose.isEmpty() || ColorPurpose == kWindowPurpose)
        paintValueBoxes(shown, contrast);
    else if (ColorPurpose == kFontPurpose)
        paintValueBoxes(contrast, shown);
}

void TfrmColorDialog::paintValueBoxes(const QColor &background, const QColor &text)
{
    for (QLineEdit *box : {edibHexColor, edibIntegerColor}) {
        QPalette palette = box->palette();
        // All three groups are set so that the boxes keep their colours when the window loses
        // activation or a box is disabled.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, QPalette::Base, background);
            palette.setColor(group, QPalette::Text, text);
        }
        box->setPalette(palette);
    }
}

// Rebuilds the whole colour from the three boxes, for example (255, 128, 0) as 255 + 128 * 256 =
// 33023, and gives it to the ring. The ring's signal then updates the value boxes; the loop ends
// there because that handler blocks the spin boxes' signals.
void TfrmColorDialog::spinChanged()
{
    const qint32 colour = spieRed->value() + spieGreen->value() * 256 + spieBlue->value() * 65536;
    colpGTKColorRing->SetSelectedColor(mp::ColourToArgb(colour));
}

void TfrmColorDialog::spieRedChange()
{
    spinChanged();
}
void TfrmColorDialog::spieGreenChange()
{
    spinChanged();
}
void TfrmColorDialog::spieBlueChange()
{
    spinChanged();
}

// Selecting the text also shows the user what was copied.
void TfrmColorDialog::copyText(QLineEdit *box)
{
    box->selectAll();
    QApplication::clipboard()->setText(box->text());
}

void TfrmColorDialog::edibHexColorButtonClick()
{
    copyText(edibHexColor);
}
void TfrmColorDialog::edibIntegerColorButtonClick()
{
    copyText(edibIntegerColor);
}

void TfrmColorDialog::Button1Click()
{
    // Stored before accept, which ends the modal run after which the caller reads it.
    PickedColor = mp::ArgbToColour(colpGTKColorRing->SelectedColor());
    accept();
}

// Resets the result to clNone, the value that tells the caller nothing was chosen. Escape comes
// here as well.
void TfrmColorDialog::Button2Click()
{
    PickedColor = mp::clNone;
    reject();
}

// Catches Escape before the focused widget handles it, and returns true so that the key goes no
// further. Other events take the normal path.
bool TfrmColorDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        Button2Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Refreshes the controls on showing, because the ring emits nothing when it is given the colour it
// already holds. It starts as black, so a black starting colour would otherwise leave the value
// boxes unfilled.
void TfrmColorDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    colpGTKColorRingChanged();
}

// Returns the chosen colour, or clNone when the dialog was cancelled, so callers have to test for
// clNone before using the result. If clNone is passed in, the ring shows black, and accepting it
// unchanged returns 0.
qint32 ExecuteColorDialog(qint32 colour, const QString &purpose)
{
    TfrmColorDialog dialog;
    // The purpose is known before the ring takes the colour, so that a
    // purpose without a box style leaves the boxes as they were built.
    const QString key = mp::nameKey(purpose);
    dialog.ColorPurpose = key;
    dialog.colpGTKColorRing->SetSelectedColor(mp::ColourToArgb(colour));
    if (key == kWindowPurpose)
        dialog.setWindowTitle(TfrmColorDialog::tr("窗口颜色选择"));
    else if (key == kFontPurpose)
        dialog.setWindowTitle(TfrmColorDialog::tr("字体颜色选择"));
    else if (key.isEmpty())
        dialog.setWindowTitle(TfrmColorDialog::tr(kDesignCaption));
    dialog.ApplyScale(mp::DialogScalePercent());
    // Centring comes after the scaling because it needs the final size: on a desktop 1920 wide, a
    // dialog 800 wide goes to x = 560. Without dm the dialog is not moved.
    if (dm) {
        const QSize desktop = dm->platform().screen->primarySize();
        dialog.move((desktop.width() - dialog.width()) / 2, (desktop.height() - dialog.height()) / 2);
    }
    mp::ExecModal(dialog);
    return dialog.PickedColor;
}
