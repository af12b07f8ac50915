/*
 * Asks for a node's title and its syntax, which can be chosen by radio button, in the list or by
 * typing a file name as the title. The list holds the answer; the radio buttons mirror it, and
 * each side updates the other without setting off its signals again. A flag records the user's own
 * choice, and once it is set typing no longer changes the syntax. Enter and Esc are caught for the
 * dialog and its child widgets alike. The caller gets a result only if the OK handler has set the
 * Accepted member.
 */
#include "dialogs/u_Dialog_Inputbox.h"

#include "appearance/dialog_scale.h"
#include "platform/platform.h"
#include "storage/syntax_catalogue.h"
#include "storage/syntax_files.h"
#include "storage/u_dm.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <iterator>

std::function<void(TfrmInputBoxDialog &)> TfrmInputBoxDialog::TestHook;

namespace {

// The radio buttons in creation order, component name and caption: one for
// each of the syntaxes with fixed places, in catalogue order; a click
// selects the syntax of its place.
struct RadioEntry {
    const char *name;
    const char *caption;
};

// The order is relied on twice: the place found here indexes mp::SyntaxCatalogue, and the
// constructor assigns radbText to radbSQL by position.
const RadioEntry kRadioEntries[] = {
    {"radbText", "Text"}, {"radbPascal", "Pascal"},       {"radbC", "C, C++"}, {"radbVB", "Visual Basic (VB)"},
    {"radbJava", "Java"}, {"radbJS", "Java Script (JS)"}, {"radbCSS", "CSS"},  {"radbSQL", "SQL"},
};
// Checks the count only; a swapped pair would still compile and select the wrong syntax.
static_assert(std::size(kRadioEntries) == mp::FixedSyntaxCount);
constexpr int kRadioRows = 4; // two columns of four

} // namespace

TfrmInputBoxDialog::TfrmInputBoxDialog(QWidget *parent) : QDialog(parent)
{
    // A fixed frame with a title only, above other windows, no taskbar entry.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);

    labeNodeName = new QLabel(tr("同级节点名称 / 子节点名称 / 节点新名称"), this);
    labeNodeName->setObjectName(QStringLiteral("labeNodeName"));
    editNodeName = new QLineEdit(this);
    editNodeName->setObjectName(QStringLiteral("editNodeName"));
    labeNodeName->setBuddy(editNodeName);

    auto *labeSyntaxChoice = new QLabel(tr("语法选择"), this);
    labeSyntaxChoice->setObjectName(QStringLiteral("labeSyntaxChoice"));
    auto *panlSyntaxRadio = new QWidget(this);
    panlSyntaxRadio->setObjectName(QStringLiteral("panlSyntaxRadio"));
    auto *radioGrid = new QGridLayout(panlSyntaxRadio);
    radioGrid->setContentsMargins(0, 0, 0, 0);
    for (const RadioEntry &entry : kRadioEntries) {
        QRadioButton *radio = new QRadioButton(QString::fromLatin1(entry.caption), panlSyntaxRadio);
        radio->setObjectName(QString::fromLatin1(entry.name));
        // Taken before the append, so the first button is 0. Index 5 (JS) goes to row 1, column 1:
        // the grid fills column by column.
        const int index = int(RadioButtons.size());
        radioGrid->addWidget(radio, index % kRadioRows, index / kRadioRows);
        RadioButtons << radio;
        connect(radio, &QRadioButton::clicked, this, &TfrmInputBoxDialog::radbClick);
        // setChecked does not emit clicked, so the program can check a button without raising this
        // flag.
        connect(radio, &QRadioButton::clicked, this, [this] { m_syntaxChosenByUser = true; });
    }
    radbText = RadioButtons.at(0);
    radbPascal = RadioButtons.at(1);
    radbC = RadioButtons.at(2);
    radbVB = RadioButtons.at(3);
    radbJava = RadioButtons.at(4);
    radbJS = RadioButtons.at(5);
    radbCSS = RadioButtons.at(6);
    radbSQL = RadioButtons.at(7);
    radbText->setChecked(true);

    auto *labeSyntaxName = new QLabel(tr("语法名称 "), this);
    labeSyntaxName->setObjectName(QStringLiteral("labeSyntaxName"));
    lisbSyntaxName = new QListWidget(this);
    lisbSyntaxName->setObjectName(QStringLiteral("lisbSyntaxName"));
    lisbSyntaxName->setSelectionMode(QAbstractItemView::SingleSelection);
    lisbSyntaxName->clear();
    if (dm)
        lisbSyntaxName->addItems(dm->SyntaxNames);
    connect(lisbSyntaxName, &QListWidget::currentRowChanged, this, &TfrmInputBoxDialog::lisbSyntaxNameClick);
    // The program's own selections block the list's signals: a change seen
    // here is the user's.
    connect(lisbSyntaxName, &QListWidget::currentRowChanged, this, [this] { m_syntaxChosenByUser = true; });
    // textEdited is not emitted by setText or clear, so the name put in at opening does not choose
    // a syntax.
    connect(editNodeName, &QLineEdit::textEdited, this, &TfrmInputBoxDialog::followTypedTitle);
    // A single-choice list keeps one entry selected (Ctrl+click would clear it).
    connect(lisbSyntaxName, &QListWidget::itemSelectionChanged, this, [this] {
        // Selecting again emits the signal once more, but then the selection is not empty and the
        // handler stops.
        if (lisbSyntaxName->selectedItems().isEmpty() && lisbSyntaxName->currentItem())
            lisbSyntaxName->currentItem()->setSelected(true);
    });

    // OK closes the dialog only through its handler; Enter and Esc are
    // handled by the key preview, not by default buttons.
    buttOK = new QPushButton(tr("确定"), this);
    buttOK->setObjectName(QStringLiteral("buttOK"));
    buttOK->setAutoDefault(false);
    buttCancel = new QPushButton(tr("放弃"), this);
    buttCancel->setObjectName(QStringLiteral("buttCancel"));
    buttCancel->setAutoDefault(false);
    connect(buttOK, &QPushButton::clicked, this, &TfrmInputBoxDialog::buttOKClick);
    connect(buttCancel, &QPushButton::clicked, this, &TfrmInputBoxDialog::buttCancelClick);

    auto *syntaxLeft = new QVBoxLayout;
    syntaxLeft->addWidget(labeSyntaxChoice);
    syntaxLeft->addWidget(panlSyntaxRadio);
    syntaxLeft->addStretch(1);
    auto *syntaxRight = new QVBoxLayout;
    syntaxRight->addWidget(labeSyntaxName);
    syntaxRight->addWidget(lisbSyntaxName, 1);
    auto *syntaxRow = new QHBoxLayout;
    syntaxRow->addLayout(syntaxLeft, 3);
    syntaxRow->addLayout(syntaxRight, 2);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(buttOK);
    buttonRow->addWidget(buttCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(labeNodeName);
    layout->addWidget(editNodeName);
    layout->addLayout(syntaxRow, 1);
    layout->addLayout(buttonRow);

    // Gives the dialog a usable size even if no caller scales it. A later call can replace it,
    // because ApplyScale works from the constants.
    ApplyScale(100);

    // Key preview: the dialog sees keys before whichever control has the focus.
    installEventFilter(this);
    // Taken once, so widgets added after this point would not be filtered. The search is recursive
    // and reaches the radio buttons inside their panel.
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *child : children)
        child->installEventFilter(this);
}

int TfrmInputBoxDialog::ScalePercent(int windowScale)
{
    // 90 gives 100, 125 stays, 200 gives 175.
    return qBound(100, windowScale, 175);
}

void TfrmInputBoxDialog::ApplyScale(int percent)
{
    QFont scaled = font();
    scaled.setPointSizeF(DesignFontSize * percent / 100.0);
    setFont(scaled);
    // Whole-number division rounds down: 125 % gives 937 by 437, with an 11.25 point font.
    setFixedSize(DesignWidth * percent / 100, DesignHeight * percent / 100);
}

void TfrmInputBoxDialog::lisbSyntaxNameClick()
{
    const QListWidgetItem *item = lisbSyntaxName->currentItem();
    if (!item)
        return;
    const QString text = item->text();
    for (QRadioButton *radio : std::as_const(RadioButtons)) {
        // The first caption containing the text wins, so order and case matter: "Java" stops at
        // "Java" before reaching "Java Script (JS)", and "C" passes over "Pascal", whose c is
        // small.
        if (radio->text().contains(text, Qt::CaseSensitive)) {
            radio->setChecked(true);
            return;
        }
    }
    // The later languages have no radio button: none stays checked, so the
    // buttons never name another syntax than the list.
    for (QRadioButton *radio : std::as_const(RadioButtons)) {
        if (radio->isChecked()) {
            // Qt does not let the checked button of an exclusive group be unchecked, so the
            // exclusion is lifted for that moment and restored afterwards.
            radio->setAutoExclusive(false);
            radio->setChecked(false);
            radio->setAutoExclusive(true);
        }
    }
}

void TfrmInputBoxDialog::radbClick()
{
    const QString name = mp::nameKey(sender() ? sender()->objectName() : QString());
    for (int place = 0; place < int(std::size(kRadioEntries)); ++place) {
        if (mp::nameKey(QString::fromLatin1(kRadioEntries[place].name)) == name) {
            selectSyntaxEntry(QString::fromLatin1(mp::SyntaxCatalogue[place].name));
            return;
        }
    }
}

// Selects the first entry with this name. If there is none the current row stays, so a caller that
// needs a fallback must set it first.
void TfrmInputBoxDialog::selectSyntaxEntry(const QString &syntax)
{
    // Follows the radio buttons without running the list's own handler.
    const QSignalBlocker blocker(lisbSyntaxName);
    for (int row = 0; row < lisbSyntaxName->count(); ++row) {
        if (mp::sameName(lisbSyntaxName->item(row)->text(), syntax)) {
            lisbSyntaxName->setCurrentRow(row);
            return;
        }
    }
}

void TfrmInputBoxDialog::followTypedTitle()
{
    if (m_syntaxChosenByUser)
        return;
    const QString title = mp::trimmed(editNodeName->text());
    const int dot = title.lastIndexOf(QLatin1Char('.'));
    // For "deploy.sh" the last dot is at 6 and the suffix is "sh"; "a.tar.gz" gives "gz". Without
    // a dot it stays empty.
    const QString suffix = dot < 0 ? QString() : title.mid(dot + 1);
    QString syntax = mp::SyntaxFiles::syntaxForFileName(title);
    // An extension of no syntax gives "Text" too: only a known extension or
    // a whole file name (Makefile) counts.
    const bool named = !mp::SyntaxFiles::syntaxForKnownExtension(suffix).isEmpty()
                       || syntax != mp::SyntaxFiles::syntaxForExtension(suffix);
    if (!named)
        syntax = m_openingSyntax;
    {
        const QSignalBlocker blocker(lisbSyntaxName);
        lisbSyntaxName->setCurrentRow(0); // Text unless the syntax is listed
        selectSyntaxEntry(syntax);
    }
    // Called directly because the signals were blocked; it brings the radio buttons in line
    // without setting m_syntaxChosenByUser, so further typing keeps choosing.
    lisbSyntaxNameClick();
}

void TfrmInputBoxDialog::buttOKClick()
{
    if (mp::trimmed(editNodeName->text()).isEmpty()) {
        dm->prompter().showMessage(tr("节点名称不可以是空的"));
        editNodeName->setFocus();
        return;
    }
    Accepted = true;
    accept();
}

void TfrmInputBoxDialog::buttCancelClick()
{
    Accepted = false;
    reject();
}

bool TfrmInputBoxDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter means OK whichever control has the focus, even the cancel button. Returning
            // true stops the press from going on to that control.
            buttOKClick();
            return true;
        }
        if (key == Qt::Key_Escape) {
            // Unlike the cancel button, Esc also empties the title.
            editNodeName->clear();
            Accepted = false;
            reject();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == editNodeName) {
        // Entering the title box keeps the caret where it is instead of
        // selecting the whole title (the line edit selects after this filter).
        QMetaObject::invokeMethod(editNodeName, &QLineEdit::deselect, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

bool InputNodeNameSyntax(const QString &caption, const QString &prompt, const QString &name, const QString &syntax,
                         TNodeNameSyntax &result)
{
    TfrmInputBoxDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.labeNodeName->setText(prompt);

    if (!mp::trimmed(name).isEmpty())
        dialog.editNodeName->setText(name);

    QListWidget *list = dialog.lisbSyntaxName;
    if (list->count() > 0) {
        // Without the blocker this would count as the user's choice, and typing a title would no
        // longer pick a syntax.
        const QSignalBlocker blocker(list);
        list->setCurrentRow(0);
    }
    dialog.radbText->setChecked(true);
    dialog.SetOpeningSyntax(syntax);
    for (int row = 0; row < list->count(); ++row) {
        if (mp::sameName(list->item(row)->text(), syntax)) {
            {
                const QSignalBlocker blocker(list);
                list->setCurrentRow(row);
            }
            // Called directly, as the blocked signal did not run it; for a syntax without a radio
            // button it also unchecks Text, set above.
            dialog.lisbSyntaxNameClick();
            break;
        }
    }

    // Scaling comes before the move, which uses the final size: at 125 % on a 1920 by 1080 screen
    // the dialog goes to (491, 321).
    dialog.ApplyScale(TfrmInputBoxDialog::ScalePercent(dm->AppParams.WindowScale));
    const QSize desktop = dm->platform().screen->primarySize();
    dialog.move((desktop.width() - dialog.width()) / 2, (desktop.height() - dialog.height()) / 2);

    dialog.editNodeName->setFocus();
    mp::ExecModal(dialog);

    // Accepted is false from the start, so closing the window in another way counts as cancel and
    // leaves result untouched.
    if (!dialog.Accepted)
        return false;
    result.NodeName = mp::trimmed(dialog.editNodeName->text());
    result.Syntax = list->currentItem() ? list->currentItem()->text() : QString();
    return true;
}
