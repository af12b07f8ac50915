/*
 * Builds a settings page that previews a window background and font colour and stores the pair as
 * a named style. m_windowColor and m_fontColor hold the pair being edited. The style combo, the
 * two colour buttons and the restore button change it through SetWindowColor and SetFontColor,
 * which repaint the preview. ShowColorValues must follow them to refresh the captions, value boxes
 * and restore button. Styles are read and written through mp::StyleStore, while dm->AppParams is
 * only read, as the pair to restore. Combo changes made by code are mostly signal-blocked, so that
 * selecting a name does not reload colours by accident.
 */
#include "options/u_frame_dialog_option_window.h"

#include "options/u_Dialog_Color.h"
#include "platform/failure.h"
#include "platform/platform.h"
#include "storage/colour_text.h"
#include "storage/param_tables.h"
#include "storage/style_store.h"
#include "storage/u_dm.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The title of the page's two warnings (delete, overwrite).
const char *const MessageDialogTitle = QT_TRANSLATE_NOOP("TfraDialogOptionWindow", "消息对话框");

// Returns the widget it was given, so that creating, naming and storing it fit in one expression.
// The template keeps the concrete type, so no cast is needed at the assignment.
template <class W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Sets three palette roles because widgets draw their background from different ones: plain
// widgets and frames from Window, edits and lists from Base, buttons from Button. An invalid
// colour leaves the widget as it was.
void paintBackground(QWidget *widget, const QColor &colour)
{
    if (!colour.isValid())
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
    // A plain child widget does not fill itself from its palette by default; without this its
    // parent's background would show through.
    widget->setAutoFillBackground(true);
}

// The counterpart of paintBackground for text: labels draw with WindowText, edits with Text,
// buttons with ButtonText. An invalid colour changes nothing here either.
void paintText(QWidget *widget, const QColor &colour)
{
    if (!colour.isValid())
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

// Red sits in the lowest byte, then green, then blue. 0x00F0FBFF therefore gives R= 255, G = 251,
// B = 240. The value is made unsigned first so that a colour with its top bit set shifts cleanly.
QString rgbCaption(const QString &head, qint32 colour)
{
    // The bytes as stored: system colours are not resolved for the caption.
    const quint32 value = quint32(colour);
    return head
           + QStringLiteral("R= %1, G = %2, B = %3")
                 .arg(value & 0xFF)
                 .arg((value >> 8) & 0xFF)
                 .arg((value >> 16) & 0xFF);
}

// Without dm there is no prompter, and the failure is dropped silently.
void showFailure(const mp::Failure &failure)
{
    if (dm)
        dm->prompter().showMessage(failure.message());
}

} // namespace

// The order matters. build() creates the widgets that the colour setters paint, and the reserved
// names must be filled before loadStyles(), which uses them to enable the style buttons. The
// colours come first from AppParams, then loadStyles() may replace them with those stored in the
// style in use.
TfraDialogOptionWindow::TfraDialogOptionWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fraDialogOptionWindow"));
    // This may precede build(): Qt holds back the resize event of a hidden widget until it is
    // shown, and by then the panes that FrameResize() needs exist.
    resize(790, 621);
    build();

    m_reservedStyleNames = {QStringLiteral("Dark"), QStringLiteral("Light"), QStringLiteral("LightBlue"),
                            QStringLiteral("LightGreen")};
    if (dm) {
        SetWindowColor(dm->AppParams.WindowBackgroundColor);
        SetFontColor(dm->AppParams.WindowFontColor);
    }
    ShowColorValues(m_windowColor, m_fontColor);
    loadStyles();
}

// Creates the widgets and connects them only at the end, so that setting initial states cannot run
// a slot while some of the member pointers are still unset.
void TfraDialogOptionWindow::build()
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(20, 20, 20, 20);

    paneWindow = named(new QFrame(this), "paneWindow");
    paneWindow->setFrameShape(QFrame::Box);
    paneWindow->setLineWidth(1);
    auto *preview = new QVBoxLayout(paneWindow);
    preview->setContentsMargins(1, 1, 1, 1);
    preview->setSpacing(0);

    paneWindowCaptionBar = named(new QWidget(paneWindow), "paneWindowCaptionBar");
    paneWindowCaptionBar->setFixedHeight(42);
    // The caption bar gets its own palette colours once, here. SetWindowColor() paints the
    // surrounding frame but leaves this bar alone, so it keeps its look whatever background is
    // chosen.
    paintBackground(paneWindowCaptionBar, mp::toQColor(mp::SystemColorBase + 13)); // clHighlight
    auto *captionRow = new QHBoxLayout(paneWindowCaptionBar);
    captionRow->setContentsMargins(0, 0, 8, 0);
    auto *caption = named(new QLabel(tr("  窗口颜色设置"), paneWindowCaptionBar), "labeWindowCaption");
    QFont captionFont = caption->font();
    captionFont.setPixelSize(20);
    caption->setFont(captionFont);
    paintText(caption, mp::toQColor(0x00F0FBFF)); // clCream
    paneWindowCaptionClose = named(new QLabel(QStringLiteral("X"), paneWindowCaptionBar), "paneWindowCaptionClose");
    paneWindowCaptionClose->setFont(captionFont);
    paintText(paneWindowCaptionClose, mp::toQColor(0x00F0FBFF));
    captionRow->addWidget(caption, 1);
    captionRow->addWidget(paneWindowCaptionClose);
    preview->addWidget(paneWindowCaptionBar);
    preview->addSpacing(40);

    paneDefaultWindowColor = named(new QWidget(paneWindow), "paneDefaultWindowColor");
    paneDefaultWindowColor->setFixedHeight(42);
    auto *styleRow = new QHBoxLayout(paneDefaultWindowColor);
    styleRow->setContentsMargins(20, 0, 20, 0);
    labeDefaultWindowColor = named(new QLabel(tr("默认颜色:"), paneDefaultWindowColor), "labeDefaultWindowColor");
    combDefaultColorStyleName = named(new QComboBox(paneDefaultWindowColor), "combDefaultColorStyleName");
    // Not editable, so StyleName() returns either a listed name or, with nothing selected, an
    // empty string.
    combDefaultColorStyleName->setEditable(false);
    labeDefaultWindowColor->setBuddy(combDefaultColorStyleName);
    combDefaultColorStyleName->setAccessibleName(tr("默认颜色"));
    combDefaultColorStyleName->setMinimumWidth(240);
    spebSaveNewStyleName = named(new QToolButton(paneDefaultWindowColor), "spebSaveNewStyleName");
    spebSaveNewStyleName->setToolTip(tr("另存为新的样式"));
    spebSaveNewStyleName->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    spebSaveNewStyleName->setAutoRaise(true);
    spebSaveNewStyleName->setAccessibleName(spebSaveNewStyleName->toolTip());
    spebSaveToCurrentStyle = named(new QToolButton(paneDefaultWindowColor), "spebSaveToCurrentStyle");
    spebSaveToCurrentStyle->setToolTip(tr("保存到当前样式中"));
    spebSaveToCurrentStyle->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    spebSaveToCurrentStyle->setAutoRaise(true);
    spebSaveToCurrentStyle->setAccessibleName(spebSaveToCurrentStyle->toolTip());
    styleRow->addWidget(labeDefaultWindowColor);
    styleRow->addWidget(combDefaultColorStyleName, 1);
    styleRow->addWidget(spebSaveNewStyleName);
    styleRow->addWidget(spebSaveToCurrentStyle);
    preview->addWidget(paneDefaultWindowColor);

    labeWindowFontColor = named(new QLabel(tr("窗口字体颜色"), paneWindow), "labeWindowFontColor");
    labeWindowFontColor->setAlignment(Qt::AlignCenter);
    QFont big = labeWindowFontColor->font();
    big.setPixelSize(56);
    labeWindowFontColor->setFont(big);
    preview->addWidget(labeWindowFontColor, 1);
    page->addWidget(paneWindow, 1);

    paneColorValues = named(new QWidget(this), "paneColorValues");
    auto *values = new QGridLayout(paneColorValues);
    values->setContentsMargins(0, 10, 0, 0);
    // FrameResize() subtracts this same 40 when it divides the width between the two columns;
    // change both together.
    values->setHorizontalSpacing(40);
    radbWindowColorRGB = named(new QRadioButton(paneColorValues), "radbWindowColorRGB");
    // Checked before the signals are connected, since the slot writes to the two value boxes,
    // which are created further down.
    radbWindowColorRGB->setChecked(true);
    radbFontColorRGB = named(new QRadioButton(paneColorValues), "radbFontColorRGB");
    // Builds one label and read-only edit pair. The label and edit pointers are taken by
    // reference, so the call fills those members, while the returned pane is assigned by the
    // caller.
    auto valueGroup = [this](const char *paneName, const char *labelName, const QString &labelText,
                             const char *editName, QLabel *&label, QLineEdit *&edit) {
        auto *pane = named(new QWidget(paneColorValues), paneName);
        auto *row = new QHBoxLayout(pane);
        row->setContentsMargins(0, 0, 0, 0);
        label = named(new QLabel(labelText, pane), labelName);
        edit = named(new QLineEdit(pane), editName);
        edit->setReadOnly(true);
        label->setBuddy(edit);
        edit->setAccessibleName(mp::trimmed(labelText));
        edit->setAutoFillBackground(true);
        row->addWidget(label);
        row->addWidget(edit, 1);
        return pane;
    };
    paneHexColorValue = valueGroup("paneHexColorValue", "labeHexColorValue", tr("Hex 值:"), "editHexColorValue",
                                   labeHexColorValue, editHexColorValue);
    paneIntegerColorValue = valueGroup("paneIntegerColorValue", "labeIntegerColorValue", tr("整数值:"),
                                       "editIntegerColorValue", labeIntegerColorValue, editIntegerColorValue);
    values->addWidget(radbWindowColorRGB, 0, 0);
    values->addWidget(radbFontColorRGB, 0, 1);
    values->addWidget(paneHexColorValue, 1, 0);
    values->addWidget(paneIntegerColorValue, 1, 1);
    page->addWidget(paneColorValues);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 10, 0, 0);
    // Buttons appear in the row in the order of the calls below, because each call appends to the
    // same layout.
    auto button = [this, buttons](const char *name, const QString &buttonText) {
        auto *b = named(new QPushButton(buttonText, this), name);
        b->setMinimumHeight(40);
        buttons->addWidget(b);
        return b;
    };
    buttWindowBackgroundColor = button("buttWindowBackgroundColor", tr("窗口背景颜色 "));
    buttWindowFontColor = button("buttWindowFontColor", tr("窗口字体颜色 "));
    buttRecoveryColor = button("buttRecoveryColor", tr("恢复 "));
    buttDelCurrentColorStyleName = button("buttDelCurrentColorStyleName", tr("删除当前项"));
    page->addLayout(buttons);

    connect(combDefaultColorStyleName, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TfraDialogOptionWindow::combDefaultColorStyleNameChange);
    connect(buttWindowBackgroundColor, &QPushButton::clicked, this,
            &TfraDialogOptionWindow::buttWindowBackgroundColorClick);
    connect(buttWindowFontColor, &QPushButton::clicked, this, &TfraDialogOptionWindow::buttWindowFontColorClick);
    connect(buttRecoveryColor, &QPushButton::clicked, this, &TfraDialogOptionWindow::buttRecoveryColorClick);
    connect(buttDelCurrentColorStyleName, &QPushButton::clicked, this,
            &TfraDialogOptionWindow::buttDelCurrentColorStyleNameClick);
    connect(spebSaveNewStyleName, &QToolButton::clicked, this, &TfraDialogOptionWindow::spebSaveNewStyleNameClick);
    connect(spebSaveToCurrentStyle, &QToolButton::clicked, this, &TfraDialogOptionWindow::spebSaveToCurrentStyleClick);
    // The two radio buttons share a parent and so exclude each other. One switch toggles both, and
    // ShowColorValues() runs twice; it only rewrites what is displayed, so the repeat does no
    // harm.
    connect(radbWindowColorRGB, &QRadioButton::toggled, this, &TfraDialogOptionWindow::radbWindowColorRGBChange);
    connect(radbFontColorRGB, &QRadioButton::toggled, this, &TfraDialogOptionWindow::radbFontColorRGBChange);
}

// Fills the combo and selects the style in use. When none is recorded, nothing is selected and the
// colours taken from AppParams stay on show.
void TfraDialogOptionWindow::loadStyles()
{
    if (!dm)
        return;
    try {
        QStringList names;
        dm->ListWindowStyleNames(names);
        {
            // Adding items to an empty combo selects the first one. Unblocked, that would load the
            // first style's colours over the current ones.
            const QSignalBlocker quiet(combDefaultColorStyleName);
            combDefaultColorStyleName->clear();
            combDefaultColorStyleName->addItems(names);
            combDefaultColorStyleName->setCurrentIndex(-1);
        }
        const auto inUse = mp::StyleStore(dm->ParamDatabase()).StyleInUse(mp::InterfaceColorParamsTable);
        if (!inUse)
            return;
        for (int i = 0; i < combDefaultColorStyleName->count(); ++i) {
            if (mp::sameName(combDefaultColorStyleName->itemText(i), *inUse)) {
                {
                    const QSignalBlocker quiet(combDefaultColorStyleName);
                    combDefaultColorStyleName->setCurrentIndex(i);
                }
                // The signal was blocked above, so the style is loaded by a direct call, exactly
                // once.
                combDefaultColorStyleNameChange();
                // The combo's own text is kept rather than *inUse, because selectStyleQuietly()
                // later looks it up with findText(), which by default needs an exact,
                // case-sensitive match.
                m_styleNameInUse = combDefaultColorStyleName->currentText();
                break;
            }
        }
    } catch (const mp::Failure &failure) {
        showFailure(failure);
    }
}

// Stores the colour as given and resolves it against the palette only for painting, so a system
// colour is kept and saved as such. Captions and value boxes are not touched; callers follow up
// with ShowColorValues().
void TfraDialogOptionWindow::SetWindowColor(qint32 colour)
{
    m_windowColor = colour;
    const QColor shown = mp::toQColor(colour, palette());
    paintBackground(paneWindow, shown);
    paintBackground(combDefaultColorStyleName, shown);
}

// Works like SetWindowColor(), for the sample text, the combo and its label. The value boxes get
// their text colour in ShowColorValues().
void TfraDialogOptionWindow::SetFontColor(qint32 colour)
{
    m_fontColor = colour;
    const QColor shown = mp::toQColor(colour, palette());
    for (QWidget *widget : {static_cast<QWidget *>(labeWindowFontColor), static_cast<QWidget *>(labeDefaultWindowColor),
                            static_cast<QWidget *>(combDefaultColorStyleName)})
        paintText(widget, shown);
}

QString TfraDialogOptionWindow::StyleName() const
{
    return combDefaultColorStyleName->currentText();
}

// Heights below 1 are raised to 1, so 0 or -5 gives "min-height: 1px". The call replaces any style
// sheet set on the combo before.
void TfraDialogOptionWindow::SetStyleItemHeight(int height)
{
    combDefaultColorStyleName->setStyleSheet(
        QStringLiteral("QComboBox QAbstractItemView::item { min-height: %1px; }").arg(qMax(1, height)));
}

bool TfraDialogOptionWindow::isReserved(const QString &name) const
{
    for (const QString &reserved : m_reservedStyleNames)
        if (mp::sameName(reserved, name))
            return true;
    return false;
}

// Wider than isReserved(): the scratch style can be neither deleted nor saved to from this page,
// yet it is where edits of a built-in style go. The colour buttons therefore test isReserved(),
// and picking again while on the scratch style stays there.
bool TfraDialogOptionWindow::isFixed(const QString &name) const
{
    return isReserved(name) || mp::sameName(name, mp::ScratchWindowStyle);
}

void TfraDialogOptionWindow::updateStyleButtons()
{
    const bool fixed = isFixed(StyleName());
    buttDelCurrentColorStyleName->setEnabled(!fixed);
    spebSaveToCurrentStyle->setEnabled(!fixed);
}

// Selects a name without loading its stored colours, which would overwrite the edited pair. A name
// that is not in the list gives index -1 and clears the selection.
void TfraDialogOptionWindow::selectStyleQuietly(const QString &name)
{
    {
        const QSignalBlocker quiet(combDefaultColorStyleName);
        combDefaultColorStyleName->setCurrentIndex(combDefaultColorStyleName->findText(name));
    }
    // The colours shown stay, but what may be done to a style follows its name.
    updateStyleButtons();
}

// The captions use the arguments, while the value boxes, their painting and the restore button use
// the members. Callers should pass the members, as those here do, or the two halves will disagree.
void TfraDialogOptionWindow::ShowColorValues(qint32 background, qint32 font)
{
    radbWindowColorRGB->setText(rgbCaption(tr("窗体颜色: "), background));
    radbFontColorRGB->setText(rgbCaption(tr("字体颜色: "), font));
    auto showValue = [this](qint32 colour) {
        editHexColorValue->setText(mp::colourToText(colour));
        editIntegerColorValue->setText(QString::number(mp::ArgbToColour(mp::ColourToArgb(colour))));
    };
    // The two boxes show one colour at a time, chosen by the checked radio button.
    if (radbWindowColorRGB->isChecked())
        showValue(m_windowColor);
    if (radbFontColorRGB->isChecked())
        showValue(m_fontColor);
    for (QLineEdit *box : {editHexColorValue, editIntegerColorValue}) {
        paintBackground(box, mp::toQColor(m_windowColor, palette()));
        paintText(box, mp::toQColor(m_fontColor, palette()));
    }
    // Restoring is offered as soon as either colour differs from AppParams. Without dm there is
    // nothing to compare with, and the button is disabled.
    const bool changed =
        dm && (m_windowColor != dm->AppParams.WindowBackgroundColor || m_fontColor != dm->AppParams.WindowFontColor);
    buttRecoveryColor->setEnabled(changed);
}

void TfraDialogOptionWindow::radbWindowColorRGBChange()
{
    ShowColorValues(m_windowColor, m_fontColor);
}

void TfraDialogOptionWindow::radbFontColorRGBChange()
{
    ShowColorValues(m_windowColor, m_fontColor);
}

// Loads the selected style into the page. The buttons are updated before the read, so they match
// the name even if reading fails.
void TfraDialogOptionWindow::combDefaultColorStyleNameChange()
{
    const QString name = StyleName();
    updateStyleButtons();
    if (!dm)
        return;
    try {
        const auto rows = mp::StyleStore(dm->ParamDatabase()).ReadStyle(mp::InterfaceColorParamsTable, name);
        // Rows may come in any order, and others are ignored. If one of the two colours has no
        // row, that colour keeps its previous value.
        for (const mp::StyleRow &row : rows) {
            if (mp::sameName(row.name, QStringLiteral("WindowBackgroundColor")))
                SetWindowColor(mp::colourFromText(mp::trimmed(row.value)));
            if (mp::sameName(row.name, QStringLiteral("WindowFontColor")))
                SetFontColor(mp::colourFromText(mp::trimmed(row.value)));
        }
    } catch (const mp::Failure &failure) {
        showFailure(failure);
    }
    // Runs after a failure too, so the captions and boxes match whatever the members now hold.
    ShowColorValues(m_windowColor, m_fontColor);
}

// A result of clNone leaves the colour alone. The pick changes the preview but does not write to
// the style; that takes one of the save buttons.
void TfraDialogOptionWindow::buttWindowBackgroundColorClick()
{
    ColorBeforePick = m_windowColor;
    const qint32 picked = ExecuteColorDialog(m_windowColor, QStringLiteral("Window.Color"));
    if (picked != mp::clNone)
        SetWindowColor(picked);
    // Must come after SetWindowColor(), which does not refresh the boxes or the restore button.
    // For example, on "Dark" a new colour first shows here, then the selection moves to the
    // scratch style; picking the same colour again moves nothing.
    ShowColorValues(m_windowColor, m_fontColor);
    // A built-in style keeps its colours: edits go to the scratch style.
    if (m_windowColor != ColorBeforePick && isReserved(StyleName()))
        selectStyleQuietly(mp::ScratchWindowStyle);
}

// Follows the same steps as the background pick. Both colours travel together: moving to the
// scratch style keeps the background shown as well.
void TfraDialogOptionWindow::buttWindowFontColorClick()
{
    FontColorBeforePick = m_fontColor;
    const qint32 picked = ExecuteColorDialog(m_fontColor, QStringLiteral("Font.Color"));
    if (picked != mp::clNone)
        SetFontColor(picked);
    ShowColorValues(m_windowColor, m_fontColor);
    if (m_fontColor != FontColorBeforePick && isReserved(StyleName()))
        selectStyleQuietly(mp::ScratchWindowStyle);
}

// Goes back to the pair in AppParams and to the style that was in use when the page loaded. The
// style is selected quietly because the colours come from AppParams, not from its stored rows. The
// final ShowColorValues() then finds no difference and disables the button.
void TfraDialogOptionWindow::buttRecoveryColorClick()
{
    selectStyleQuietly(m_styleNameInUse);
    if (dm) {
        SetWindowColor(dm->AppParams.WindowBackgroundColor);
        SetFontColor(dm->AppParams.WindowFontColor);
    }
    ShowColorValues(m_windowColor, m_fontColor);
}

void TfraDialogOptionWindow::buttDelCurrentColorStyleNameClick()
{
    const QString chosen = StyleName();
    // Not only the button guards this: the scratch style must always exist.
    if (isFixed(chosen) || !dm)
        return;
    if (!dm->prompter().confirmOkCancel(tr(" 确定要从数据库中删除 %1 颜色样式名称吗? ").arg(chosen),
                                        tr(MessageDialogTitle)))
        return;
    // The stored style goes first. If that fails, the combo keeps its entry and still matches the
    // database.
    try {
        mp::StyleStore(dm->ParamDatabase()).DeleteWindowStyle(chosen);
    } catch (const mp::Failure &failure) {
        showFailure(failure);
        return;
    }
    for (int i = combDefaultColorStyleName->count() - 1; i >= 0; --i) {
        if (combDefaultColorStyleName->itemText(i) != chosen)
            continue;
        {
            // Removing the current item makes the combo pick a neighbour. Blocking the signal
            // avoids loading that one before the last entry is selected; the direct call below
            // then loads once. Deleting index 3 of 6 leaves 5 entries and selects index 4.
            const QSignalBlocker quiet(combDefaultColorStyleName);
            combDefaultColorStyleName->removeItem(i);
            combDefaultColorStyleName->setCurrentIndex(combDefaultColorStyleName->count() - 1);
        }
        combDefaultColorStyleNameChange();
        break;
    }
}

// Stores the shown colours under a name the user types. Cancelling or entering only blanks ends
// without a message, and a built-in name is refused. An existing name is overwritten after
// confirmation, a new one is inserted and then selected.
void TfraDialogOptionWindow::spebSaveNewStyleNameClick()
{
    if (!dm)
        return;
    QString answer;
    if (!dm->prompter().inputBox(tr("输入对话框"), tr("颜色样式名称"), answer))
        return;
    const QString name = mp::trimmed(answer);
    if (name.isEmpty())
        return;
    if (isReserved(name)) {
        dm->prompter().showMessage(tr(" 输入的颜色样式的名称是程序默认保留名称, 请你更换为其它的名称 "));
        return;
    }
    // Looks the name up with sameName, as the other style name checks do, to choose between
    // overwriting and inserting.
    bool exists = false;
    for (int i = 0; i < combDefaultColorStyleName->count() && !exists; ++i)
        exists = mp::sameName(combDefaultColorStyleName->itemText(i), name);
    try {
        if (exists) {
            if (!dm->prompter().confirmOkCancel(tr(" 输入的颜色样式名称已经存在于列表中, 按确定将会覆盖其颜色值 "),
                                                tr(MessageDialogTitle)))
                return;
            // Overwriting adds no entry and leaves the combo's selection where it was.
            mp::StyleStore(dm->ParamDatabase()).SaveWindowStyleColours(name, m_windowColor, m_fontColor);
            return;
        }
        mp::StyleStore(dm->ParamDatabase()).InsertWindowStyle(name, m_windowColor, m_fontColor);
    } catch (const mp::Failure &failure) {
        showFailure(failure);
        return;
    }
    // Stays in force to the end of the method. Without it, adding and selecting the entry would
    // read back the very colours that were just stored.
    const QSignalBlocker quiet(combDefaultColorStyleName);
    combDefaultColorStyleName->addItem(name);
    combDefaultColorStyleName->setCurrentIndex(combDefaultColorStyleName->count() - 1);
    spebSaveToCurrentStyle->setEnabled(true);
}

// Writes both shown colours into the selected style. The success message appears only when the
// store raised no failure.
void TfraDialogOptionWindow::spebSaveToCurrentStyleClick()
{
    if (!dm)
        return;
    // The button is disabled for these; a built-in style is never overwritten.
    if (isFixed(StyleName()))
        return;
    try {
        mp::StyleStore(dm->ParamDatabase()).SaveWindowStyleColours(StyleName(), m_windowColor, m_fontColor);
    } catch (const mp::Failure &failure) {
        showFailure(failure);
        return;
    }
    dm->prompter().showMessage(tr(" 更改的保存成功 "));
}

void TfraDialogOptionWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FrameResize();
}

// Gives both columns the same fixed width so that each radio button lines up with the value pane
// below it. With paneColorValues 750 wide, each gets (750 - 40) / 2 = 355. An odd remainder loses
// a pixel to integer division, and a pane narrower than 40 gives 0 instead of a negative width.
void TfraDialogOptionWindow::FrameResize()
{
    const int width = qMax(0, (paneColorValues->width() - 40) / 2);
    for (QWidget *widget : {paneHexColorValue, paneIntegerColorValue, static_cast<QWidget *>(radbWindowColorRGB),
                            static_cast<QWidget *>(radbFontColorRGB)})
        widget->setFixedWidth(width);
}
