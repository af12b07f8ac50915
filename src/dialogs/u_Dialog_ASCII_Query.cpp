/*
 * Shows the codes 0 to 127 in a grid of 16 rows by 8 columns and reports the code of a typed
 * character below it. Key presses meet in the event filter: those aimed at the grid or the button
 * are passed on to the input box, whose own pass through the filter updates the value label.
 * Scaling has to come before the value label is filled, since that label's font is derived from
 * the dialog's, and the cell sizes are worked out only when the window is shown.
 */
#include "dialogs/u_Dialog_ASCII_Query.h"

#include "appearance/dialog_scale.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

std::function<void(TfrmASCIIQuery &)> TfrmASCIIQuery::TestHook;

namespace {

// The index is the code itself, so the order must not change: entry 9 is TAB and entry 27 is ESC.
const char *const kControlNames[32] = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "TAB", "LF",  "VT",  "FF", "CR", "SO", "SI",
    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS", "GS", "RS", "US",
};

} // namespace

const TASCIIArray &ASCIIArray()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const TASCIIArray entries = [] {
        TASCIIArray texts;
        for (int code = 0; code < int(texts.size()); ++code) {
            const QString gap = code < 10 ? QStringLiteral("    ") : QStringLiteral("   ");
            // Gives "9    TAB", "10   LF" and "65   A". The test against 32 also keeps the index
            // inside kControlNames; 127 has no name there and becomes the raw character.
            const QString name = code < 32 ? QString::fromLatin1(kControlNames[code]) : QString(QChar(code));
            texts[code] = QString::number(code) + gap + name;
        }
        return texts;
    }();
    return entries;
}

TfrmASCIIQuery::TfrmASCIIQuery(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont base = font();
    base.setPointSizeF(DesignFontSize);
    setFont(base);

    labeTip = new QLabel(tr("ASCII 码浏览 (前 128 位)  low"), this);
    labeTip->setObjectName(QStringLiteral("labeTip"));

    strgASCII = new QTableWidget(Rows, Columns, this);
    strgASCII->setObjectName(QStringLiteral("strgASCII"));
    strgASCII->horizontalHeader()->hide();
    strgASCII->verticalHeader()->hide();
    strgASCII->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    strgASCII->setEditTriggers(QAbstractItemView::NoEditTriggers);
    strgASCII->setShowGrid(true);
    strgASCII->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strgASCII->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strgASCII->setFrameShape(QFrame::NoFrame);
    // Column-major: the first column holds codes 0..15.
    const TASCIIArray &texts = ASCIIArray();
    // Code 65 goes to row 1, column 4 (65 % 16 and 65 / 16). The 128 texts fill the cells exactly,
    // and the table takes ownership of the items.
    for (int code = 0; code < int(texts.size()); ++code)
        strgASCII->setItem(code % Rows, code / Rows, new QTableWidgetItem(texts[code]));

    m_bottomBar = new QWidget(this);
    m_bottomBar->setObjectName(QStringLiteral("paneBottom"));
    labeGetASCII = new QLabel(tr("ASCII 查询:"), m_bottomBar);
    labeGetASCII->setObjectName(QStringLiteral("labeGetASCII"));
    editGetASCII = new QLineEdit(m_bottomBar);
    editGetASCII->setObjectName(QStringLiteral("editGetASCII"));
    editGetASCII->setMaximumWidth(120);
    labeASCIIValue = new QLabel(m_bottomBar);
    labeASCIIValue->setObjectName(QStringLiteral("labeASCIIValue"));
    buttClose = new QPushButton(tr("关闭"), m_bottomBar);
    buttClose->setObjectName(QStringLiteral("buttClose"));
    // Enter in the input box shows its code; it must not press this button.
    buttClose->setAutoDefault(false);
    connect(buttClose, &QPushButton::clicked, this, &QDialog::accept);

    auto *bottomRow = new QHBoxLayout(m_bottomBar);
    bottomRow->setContentsMargins(6, 4, 6, 4);
    bottomRow->addWidget(labeGetASCII);
    bottomRow->addWidget(editGetASCII);
    bottomRow->addSpacing(12);
    bottomRow->addWidget(labeASCIIValue, 1);
    bottomRow->addWidget(buttClose);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0); // the grid's outer spacing is 0
    layout->setSpacing(0);
    layout->addWidget(labeTip);
    layout->addWidget(strgASCII, 1);
    layout->addWidget(m_bottomBar);

    // Panels take the dialog's colour: none fills its own background.
    m_bottomBar->setAutoFillBackground(false);

    // Key preview: a key pressed anywhere goes to the input box; the input
    // box itself reports the code of each character typed.
    editGetASCII->installEventFilter(this);
    strgASCII->installEventFilter(this);
    buttClose->installEventFilter(this);

    setFixedSize(DesignWidth, DesignHeight);
}

void TfrmASCIIQuery::ApplyScale(int percent)
{
    mp::ScaleDialogFonts(this, percent);
    // Computed from the design constants, not from the present size. It must be set before the
    // dialog is shown, as showEvent divides this size into cells.
    setFixedSize(mp::ScaledSize(QSize(DesignWidth, DesignHeight), percent));
}

void TfrmASCIIQuery::ShowCharacterCode(const QString &typed)
{
    editGetASCII->clear();
    const QString prefix = tr("ASCII 值:    ");
    // Only the first UTF-16 unit counts: "A" shows 65, and Enter, whose text is a carriage return,
    // shows 13.
    labeASCIIValue->setText(typed.isEmpty() ? prefix : prefix + QString::number(typed.at(0).unicode()));
    QFont valueFont = labeASCIIValue->font();
    // Taken from the dialog's font, not the label's own, so the size does not grow by 4 with every
    // key: 9 points give 13 each time.
    valueFont.setPointSizeF(font().pointSizeF() + 4);
    labeASCIIValue->setFont(valueFont);
}

bool TfrmASCIIQuery::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == editGetASCII) {
            // The box is emptied first, so the character lands alone in it.
            if (!key->text().isEmpty())
                ShowCharacterCode(key->text());
            // False lets the line edit handle the same press afterwards. Keys without text, such
            // as the arrows, leave the shown value alone.
            return false;
        }
        // Escape is left to QDialog, which closes the window.
        if (key->key() != Qt::Key_Escape) {
            editGetASCII->setFocus();
            QKeyEvent forwarded(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                                ushort(key->count()));
            // Runs this filter again at once, now with the input box as watched. The stack copy
            // suffices because sendEvent neither queues nor deletes it. Returning true then keeps
            // the original press from the grid or the button, so Space does not press Close.
            QCoreApplication::sendEvent(editGetASCII, &forwarded);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmASCIIQuery::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const int outerSpacing = 0;
    // At 100 % this is 995 / 8 = 124, with 3 pixels left over.
    const int columnWidth = (width() - 2 * outerSpacing) / Columns;
    // What the tip and the bottom bar leave is shared by 16 rows, less 2 pixels each. With the
    // scroll bars off, rows that overran the grid would be cut off.
    const int rowHeight =
        (height() - 2 * outerSpacing - m_bottomBar->sizeHint().height() - labeTip->sizeHint().height()) / Rows - 2;
    for (int column = 0; column < Columns; ++column)
        strgASCII->setColumnWidth(column, columnWidth);
    for (int row = 0; row < Rows; ++row)
        strgASCII->setRowHeight(row, rowHeight);
    editGetASCII->setFocus();
}

void ShowASCIIQuery(const QString &caption)
{
    TfrmASCIIQuery dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.ApplyScale(mp::DialogScalePercent());
    // Before the first character the value label shows its prefix alone, in
    // the size a typed character gives it.
    dialog.ShowCharacterCode(QString());
    mp::ExecModal(dialog);
}
