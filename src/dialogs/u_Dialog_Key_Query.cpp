/*
 * Shows the code of a pressed key as a number and as a character. keyPressEvent turns Qt's key
 * into a code with VirtualKeyCode and hands it to ShowKey, which fills both labels and recolours
 * the key panel until the m_flashEnd timer restores it. For this the dialog itself must hold the
 * focus, which showEvent takes and the close button refuses. ShowKeyQuery builds, titles and
 * scales the dialog before running it modally.
 */
#include "dialogs/u_Dialog_Key_Query.h"

#include "appearance/dialog_scale.h"
#include "storage/colour_text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <unordered_map>

std::function<void(TfrmKeyQuery &)> TfrmKeyQuery::TestHook;

namespace {

// The key panel's colour at rest, set at construction and again when a flash ends.
const QColor kLime(0, 255, 0);
const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);

// Keys whose virtual-key code differs from Qt's key number. Shifted symbols
// give the code of the key that carries them on a US keyboard.
const std::unordered_map<int, int> &virtualKeyTable()
{
    // Built on the first call and shared afterwards. Shift+1 arrives as Key_Exclam and so gives
    // '1', which is 49; a key missing here ends up as 0 in VirtualKeyCode.
    static const std::unordered_map<int, int> table = {
        {Qt::Key_Backspace, 8},     {Qt::Key_Tab, 9},          {Qt::Key_Backtab, 9},      {Qt::Key_Clear, 12},
        {Qt::Key_Return, 13},       {Qt::Key_Enter, 13},       {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},
        {Qt::Key_Alt, 18},          {Qt::Key_AltGr, 18},       {Qt::Key_Pause, 19},       {Qt::Key_CapsLock, 20},
        {Qt::Key_Escape, 27},       {Qt::Key_Space, 32},       {Qt::Key_PageUp, 33},      {Qt::Key_PageDown, 34},
        {Qt::Key_End, 35},          {Qt::Key_Home, 36},        {Qt::Key_Left, 37},        {Qt::Key_Up, 38},
        {Qt::Key_Right, 39},        {Qt::Key_Down, 40},        {Qt::Key_Print, 44},       {Qt::Key_Insert, 45},
        {Qt::Key_Delete, 46},       {Qt::Key_Meta, 91},        {Qt::Key_Menu, 93},        {Qt::Key_NumLock, 144},
        {Qt::Key_ScrollLock, 145},  {Qt::Key_Semicolon, 186},  {Qt::Key_Colon, 186},      {Qt::Key_Equal, 187},
        {Qt::Key_Plus, 187},        {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},       {Qt::Key_Minus, 189},
        {Qt::Key_Underscore, 189},  {Qt::Key_Period, 190},     {Qt::Key_Greater, 190},    {Qt::Key_Slash, 191},
        {Qt::Key_Question, 191},    {Qt::Key_QuoteLeft, 192},  {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219},
        {Qt::Key_BraceLeft, 219},   {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},        {Qt::Key_BracketRight, 221},
        {Qt::Key_BraceRight, 221},  {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},   {Qt::Key_Exclam, '1'},
        {Qt::Key_At, '2'},          {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},     {Qt::Key_Percent, '5'},
        {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'},  {Qt::Key_Asterisk, '8'},   {Qt::Key_ParenLeft, '9'},
        {Qt::Key_ParenRight, '0'},
    };
    return table;
}

// Keypad keys other than digits.
int keypadCode(int qtKey)
{
    // The result -1 sends the caller on to the general table, which is how the keypad's Enter
    // still gets 13.
    switch (qtKey) {
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Minus:
        return 109;
    case Qt::Key_Period:
    // The decimal key types a comma on some keyboard layouts.
    case Qt::Key_Comma:
        return 110;
    case Qt::Key_Slash:
        return 111;
    default:
        return -1;
    }
}

} // namespace

// The order of the tests matters: the keypad is asked before the table, because the same Qt key
// means different codes. Key_Asterisk is 106 from the keypad, but '8' (56) from the main block,
// where it is Shift+8.
int VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // Qt's numbers for digits are their ASCII codes: 5 gives 53 in the top row and 96 + 5 = 101 on
    // the keypad.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return keypad ? 96 + (qtKey - Qt::Key_0) : qtKey;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;
    // Qt numbers the function keys in sequence, so F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    if (keypad) {
        const int code = keypadCode(qtKey);
        if (code >= 0)
            return code;
    }
    const auto &table = virtualKeyTable();
    const auto found = table.find(qtKey);
    return found == table.end() ? 0 : found->second;
}

TfrmKeyQuery::TfrmKeyQuery(QWidget *parent) : QDialog(parent)
{
    // A fixed frame with only the close box, above other windows.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);

    m_keyArea = new QWidget(this);
    m_keyArea->setObjectName(QStringLiteral("paneKeyArea"));
    paneKey = new QLabel(m_keyArea);
    paneKey->setObjectName(QStringLiteral("paneKey"));
    paneKey->setAlignment(Qt::AlignCenter);
    paneKey->setAutoFillBackground(true);
    setKeyPanelColour(kLime);

    labeKeyValue = new QLabel(m_keyArea);
    labeKeyValue->setObjectName(QStringLiteral("labeKeyValue"));
    labeKeyValue->setAlignment(Qt::AlignCenter);
    labeKeyValue->setAutoFillBackground(true);
    QPalette valuePalette = labeKeyValue->palette();
    valuePalette.setColor(QPalette::Window, kMoneyGreen);
    labeKeyValue->setPalette(valuePalette);
    labeKeyValue->setEnabled(false); // drawn in the disabled style

    auto *keyRow = new QHBoxLayout(m_keyArea);
    keyRow->setContentsMargins(4, 4, 4, 4);
    keyRow->addWidget(paneKey);
    keyRow->addStretch(1);
    keyRow->addWidget(labeKeyValue);

    // Keys go to the dialog itself: the button takes no focus, so Enter and
    // Space never press it and every key reaches keyPressEvent.
    buttClose = new QPushButton(tr("关闭"), this);
    buttClose->setObjectName(QStringLiteral("buttClose"));
    buttClose->setFocusPolicy(Qt::NoFocus);
    // Push buttons in a dialog are auto-default unless told otherwise, and QDialog presses such a
    // button on Enter.
    buttClose->setAutoDefault(false);
    connect(buttClose, &QPushButton::clicked, this, &QDialog::accept);
    setFocusPolicy(Qt::StrongFocus);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(buttClose);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 6, 6);
    layout->addWidget(m_keyArea, 1);
    layout->addLayout(buttonRow);

    m_flashEnd = new QTimer(this);
    m_flashEnd->setSingleShot(true);
    m_flashEnd->setInterval(FlashMilliseconds);
    // Runs once per flash, after the last key's interval has passed.
    connect(m_flashEnd, &QTimer::timeout, this, [this] {
        setKeyPanelColour(kLime);
        paneKey->repaint();
    });

    // The dialog's font is set first, so that the copies taken from the labels below inherit it
    // and change only the size.
    QFont base = font();
    base.setPointSizeF(DesignFontSize);
    setFont(base);
    QFont keyFont = paneKey->font();
    keyFont.setPointSize(64);
    paneKey->setFont(keyFont);
    QFont valueFont = labeKeyValue->font();
    valueFont.setPointSize(48);
    labeKeyValue->setFont(valueFont);
    setFixedSize(DesignWidth, DesignHeight);
    layOutHalves();
}

// The halves come last because layOutHalves reads the width set just before.
void TfrmKeyQuery::ApplyScale(int percent)
{
    mp::ScaleDialogFonts(this, percent);
    setFixedSize(mp::ScaledSize(QSize(DesignWidth, DesignHeight), percent));
    layOutHalves();
}

// The labels' widths are fixed and do not follow the dialog, so this must run after each change of
// its size. At the design width of 511 each label gets 255 - 6 = 249.
void TfrmKeyQuery::layOutHalves()
{
    // Each half takes half the width of the key area, less a small gap.
    const int half = width() / 2 - 6;
    paneKey->setFixedWidth(half);
    labeKeyValue->setFixedWidth(half);
}

QColor TfrmKeyQuery::KeyPanelColour() const
{
    return paneKey->palette().color(QPalette::Window);
}

// Only the Window role changes; it is visible because paneKey fills its own background.
void TfrmKeyQuery::setKeyPanelColour(const QColor &colour)
{
    QPalette palette = paneKey->palette();
    palette.setColor(QPalette::Window, colour);
    paneKey->setPalette(palette);
}

void TfrmKeyQuery::ShowKey(int code)
{
    labeKeyValue->setText(QString::number(code));
    // This is the character with that number, not the key's own label: A (65) shows A, but F1
    // (112) shows p. The mask keeps the low byte; codes from VirtualKeyCode already fit in it.
    paneKey->setText(QString(QChar(code & 0xFF)));
    // A short flash in the active caption colour shows that a key arrived,
    // even when the same key is pressed twice.
    setKeyPanelColour(mp::toQColor(mp::clActiveCaption));
    // Paints at once instead of waiting for the event loop.
    paneKey->repaint();
    // Starting a running timer begins its interval anew, so a key during a flash prolongs it.
    m_flashEnd->start();
}

void TfrmKeyQuery::keyPressEvent(QKeyEvent *event)
{
    // The key is shown before QDialog handles it, so Escape shows 27 and then closes the dialog.
    ShowKey(VirtualKeyCode(event->key(), event->modifiers()));
    const int key = event->key();
    // These keys stop here, so QDialog never sees Enter, its key for a default button.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmKeyQuery::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setFocus();
}

void ShowKeyQuery(const QString &caption)
{
    TfrmKeyQuery dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.ApplyScale(mp::DialogScalePercent());
    // The result is ignored, since the dialog only displays and has nothing to return.
    mp::ExecModal(dialog);
}
