// The editor's text tools on the real editor: punctuation and blank-line
// commands, separator keys, find (highlight all) and replace with its dialog.

#include "tree/tree_items.h"
#include "editor/u_Dialog_Replace_Text.h"
#include "editor_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QPushButton>
#include <QtTest>

using namespace mp;
using namespace mp::test;

namespace {

using Sci = QsciScintillaBase;

// The answer of both the punctuation and the blank-line command when the body may not be edited.
const QString MsgReadOnly = QStringLiteral("编辑器处于只读状态中");
// The blanks at both ends belong to the message; the tests compare it whole.
const QString MsgSelectBlankLines = QStringLiteral(" 请在编辑器中选择含有空行的内容 ");
// The entry messages() holds once find has opened its input box, so its presence or absence tells
// whether the user was asked.
const QString FindQuestion = QStringLiteral("查找|需要查找的文本内容");

// The position is a byte offset into the UTF-8 text, not a character count: after "中文" it is 6,
// not 2.
long caretPos(QsciScintilla *sci)
{
    return sci->SendScintilla(Sci::SCI_GETCURRENTPOS);
}

// The selected text as Scintilla holds it (byte positions, UTF-8).
QString selection(QsciScintilla *sci)
{
    const long start = sci->SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const long end = sci->SendScintilla(Sci::SCI_GETSELECTIONEND);
    // text() returns a QString, so it is encoded again before the cut; byte offsets applied to the
    // QString itself would be wrong as soon as Chinese text stands in front.
    return QString::fromUtf8(sci->text().toUtf8().mid(int(start), int(end - start)));
}

// Selects characters [from, to) of an ASCII body, the caret at `to`.
void select(QsciScintilla *sci, long from, long to)
{
    // Scintilla takes byte positions, so a caller with a Chinese body has to pass bytes, as
    // replaceAllIsOneUndoStep() does. Equal ends give an empty selection, which just places the
    // caret.
    sci->SendScintilla(Sci::SCI_SETSEL, from, to);
}

// What the test does while the replace dialog is shown.
struct DialogStep {
    QString typed;   // typed into the replace box
    // A button is named by its exact caption. Text that matches nothing presses nothing, and
    // runReplace() then rejects the dialog.
    QString closeBy; // "替换", "替换全部", "取消", "close box" or "Escape"
};

// Ends the dialog by one of the ways open to a user. Buttons are looked up by caption rather than
// by name, so a changed caption shows up as a failing test.
void closeDialog(TfrmReplaceTextDialog &dialog, const QString &closeBy)
{
    if (closeBy == QLatin1String("close box"))
        dialog.close();
    else if (closeBy == QLatin1String("Escape"))
        QTest::keyClick(dialog.editReplaceText, Qt::Key_Escape);
    else
        for (QPushButton *button : {dialog.buttReplace, dialog.buttReplaceAll, dialog.buttCancel})
            if (button->text() == closeBy)
                QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// Each test, and each data row, runs between init() and cleanup() with a fixture of its own. Most
// replace tests go through runReplace(), which leaves what it saw of the dialog in the three m_
// fields; those fields are not reset between tests, so read them only after a runReplace() that
// returned true.
class TestTextTools : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void punctuationConvertsWholeBodyKeepingCaret();
    void punctuationRefusedWhileReadOnly();
    void punctuationUndoKeepsCaretAndView_data();
    void punctuationUndoKeepsCaretAndView();
    void blankLineCommand_data();
    void blankLineCommand();
    void blankLineRefusedWhileReadOnly();
    void separatorKeys_data();
    void separatorKeys();
    void separatorKeepsSelectedText();
    void findMarksSearchBoxTextForBodySearch();
    void findAsksForTextOtherwise_data();
    void findAsksForTextOtherwise();
    void replaceCommand_data();
    void replaceCommand();
    void replaceAllIsOneUndoStep();
    void replaceAllUndoAndRedo_data();
    void replaceAllUndoAndRedo();
    void replaceReportsMissingText();
    void replaceWithNothingSelected();
    void replaceDialogBuildsItsControls();
    void replaceDialogScales_data();
    void replaceDialogScales();
    void replaceOptions_data();
    void replaceOptions();
    void replaceOptionsFindNothing();
    void replaceOptionsRemembered();
    void replaceOptionsStoreFails();
    void findReportsAbsentText_data();
    void findReportsAbsentText();
    void findNextAndPrevious_data();
    void findNextAndPrevious();
    void findNextAsksFirst();
    void findNextReportsTextGone();

private:
    // One node "Note" showing `body`, in edit mode unless `browse`.
    void showNote(const QString &body, bool browse = false);
    // Runs the replace command with `step` done in the dialog; false when
    // the dialog did not show.
    bool runReplace(const DialogStep &step);

    // Built by init() and dropped by cleanup(), so no body, message or setting is carried from one
    // row to the next.
    std::unique_ptr<EditorFixture> e;
    // The find box's text as the dialog opened, before anything was typed.
    QString m_dialogFindText;
    // This and the focus flag start with the opposite of what replaceCommand() expects, so a
    // dialog that never showed cannot pass for a good one.
    bool m_findBoxEnabled = true;
    bool m_replaceBoxFocused = false;
};

void TestTextTools::init()
{
    e = std::make_unique<EditorFixture>();
    QVERIFY(e->build());
    // Drops what building the fixture may have reported, so that a test can compare the whole
    // message list with what its own steps caused.
    e->messages().clear();
}

// Runs after a failed test too. The hook is static and its lambda refers to locals of the test, so
// it must not outlive a test that stopped halfway.
void TestTextTools::cleanup()
{
    TfrmReplaceTextDialog::TestHook = {};
    e.reset();
}

void TestTextTools::showNote(const QString &body, bool browse)
{
    TNodeItem *note = EditorFixture::addNode(e->books, "Note", 1);
    e->show(note, body, "Text");
    if (!browse) {
        // Despite its name this click turns read-only mode off, as the next check confirms.
        e->editor->meniReadOnlyEditClick();
        QVERIFY(!e->editor->IsReadOnly());
    }
    // The tests take IsModified() as proof that a command changed the body, so neither showing the
    // note nor entering edit mode may set it.
    QVERIFY(!e->editor->IsModified());
}

// The command waits for its dialog, so the steps have to be in the hook before the button is
// clicked. By the time click() returns the hook has run, or the dialog was never shown and the
// result is false.
bool TestTextTools::runReplace(const DialogStep &step)
{
    bool shown = false;
    TfrmReplaceTextDialog::TestHook = [&](TfrmReplaceTextDialog &dialog) {
        shown = true;
        // The opening state is read before typing and closing can change it.
        m_dialogFindText = dialog.editFindText->text();
        m_findBoxEnabled = dialog.editFindText->isEnabled();
        // The dialog's own focusWidget() answers even when the window system has not made the
        // dialog the active window.
        m_replaceBoxFocused = dialog.focusWidget() == dialog.editReplaceText;
        QTest::keyClicks(dialog.editReplaceText, step.typed);
        closeDialog(dialog, step.closeBy);
        // A step that closed nothing would otherwise leave the command waiting for ever.
        if (dialog.isVisible())
            dialog.reject();
    };
    e->replaceButton->click();
    // The lambda holds references to shown and step, which end with this call.
    TfrmReplaceTextDialog::TestHook = {};
    return shown;
}

// --- Punctuation ----------------------------------------------------------

void TestTextTools::punctuationConvertsWholeBodyKeepingCaret()
{
    showNote(QString(u8"第一，行\n“引用”和（括号）。\n末行？"));
    QsciScintilla *sci = e->sci();
    // Part of line 1 selected, the caret on line 1, column 4.
    const long lineStart = sci->SendScintilla(Sci::SCI_POSITIONFROMLINE, 1L);
    const long caret = sci->SendScintilla(Sci::SCI_FINDCOLUMN, 1L, 4L);
    sci->SendScintilla(Sci::SCI_SETSEL, lineStart, caret);

    e->punctuationButton->click();
    // Comma, full stop and question mark get a blank after them, an opening bracket one before and
    // a closing bracket one after; quotes get none. Hence the blank between ")" and ".".
    QCOMPARE(e->editor->ContentText(), QString(u8"第一, 行\n\"引用\"和 (括号) . \n末行? "));
    QCOMPARE(sci->SendScintilla(Sci::SCI_LINEFROMPOSITION, caretPos(sci)), 1L);
    QCOMPARE(sci->SendScintilla(Sci::SCI_GETCOLUMN, caretPos(sci)), 4L);
    QVERIFY(e->editor->IsModified());
    QVERIFY(e->messages().isEmpty());

    // The conversion is one step back.
    sci->undo();
    QCOMPARE(e->editor->ContentText(), QString(u8"第一，行\n“引用”和（括号）。\n末行？"));
}

// The body holds a full-width comma that would be converted, so the unchanged text is due to
// browse mode alone.
void TestTextTools::punctuationRefusedWhileReadOnly()
{
    showNote(QString(u8"一，二"), true);
    e->punctuationButton->click();
    QCOMPARE(e->messages(), QStringList{MsgReadOnly});
    QCOMPARE(e->editor->ContentText(), QString(u8"一，二"));
    QVERIFY(!e->editor->IsModified());
}

void TestTextTools::punctuationUndoKeepsCaretAndView_data()
{
    // Both routes are tried because keys pass through the editor's key handling first, while the
    // control's undo() and redo() are called directly.
    QTest::addColumn<bool>("keys"); // Ctrl+Z and Ctrl+Y rather than the control's undo and redo
    QTest::newRow("undo and redo") << false;
    QTest::newRow("Ctrl+Z and Ctrl+Y") << true;
}

void TestTextTools::punctuationUndoKeepsCaretAndView()
{
    QFETCH(bool, keys);
    QString body;
    for (int line = 0; line < 400; ++line)
        body += QString(u8"第%1行，内容（括号）。\n").arg(line);
    showNote(body);
    // The scroll position depends on the real height of the editor, so the window has to be on
    // screen before it is set.
    e->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(e->window.get()));
    QsciScintilla *sci = e->sci();
    sci->setFocus();
    sci->SendScintilla(Sci::SCI_GOTOPOS, sci->SendScintilla(Sci::SCI_FINDCOLUMN, 200L, 7L));
    sci->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, 190L);
    // Line, column and top line, since byte positions shift with the conversion. The column number
    // is what is kept, not the character: in "第200行，内容" column 7 lies after 内, and in "第200行, 内容"
    // before it, because of the added blank.
    auto place = [sci] {
        const long caret = caretPos(sci);
        return QList<long>{sci->SendScintilla(Sci::SCI_LINEFROMPOSITION, caret),
                           sci->SendScintilla(Sci::SCI_GETCOLUMN, caret),
                           sci->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE)};
    };
    const QList<long> before = place();
    // Checks the setup itself: had the editor not scrolled, the later comparisons would hold
    // without proving anything.
    QCOMPARE(before, (QList<long>{200, 7, 190}));

    e->punctuationButton->click();
    // Kept so that the redo can be compared with the very text the command produced.
    const QString converted = e->editor->ContentText();
    QVERIFY(converted.startsWith(QString(u8"第0行, 内容 (括号) . \n")));
    QCOMPARE(place(), before);

    auto undo = [&] {
        if (keys)
            QTest::keyClick(sci, Qt::Key_Z, Qt::ControlModifier);
        else
            sci->undo();
    };
    auto redo = [&] {
        if (keys)
            QTest::keyClick(sci, Qt::Key_Y, Qt::ControlModifier);
        else
            sci->redo();
    };
    undo();
    QCOMPARE(e->editor->ContentText(), body);
    QCOMPARE(place(), before);
    redo();
    QCOMPARE(e->editor->ContentText(), converted);
    QCOMPARE(place(), before);
    // Nothing left over for a later event to move.
    QCoreApplication::processEvents();
    // A move put off to the event loop would show up here, after the direct checks have passed.
    QCOMPARE(place(), before);
}

// --- Blank lines ----------------------------------------------------------

void TestTextTools::blankLineCommand_data()
{
    QTest::addColumn<QString>("body");
    // Both ends of the selection are byte positions; the bodies are ASCII, so they equal character
    // counts.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("expected");
    // An empty message stands for success. blankLineCommand() then also expects the body to be
    // marked as modified, and otherwise not.
    QTest::addColumn<QString>("message");
    // clang-format off
    // The kept lines end as most lines of the whole body do (LF on a tie).
    QTest::newRow("LF body, last line without an end") << QString("one\n\ntwo") << 0 << 8 << QString("one\ntwo\n") << QString();
    QTest::newRow("LF body, last line with an end") << QString("#!/bin/bash\n\necho one\n\necho two\n") << 0 << 33 << QString("#!/bin/bash\necho one\necho two\n") << QString();
    // A line holding nothing but a tab counts as blank. The last line "b" gains a line end it did
    // not have.
    QTest::newRow("tab-only line") << QString("a\n\t\nb") << 0 << 5 << QString("a\nb\n") << QString();
    QTest::newRow("CRLF body, last line with an end") << QString("a\r\n\r\n\r\nb\r\n") << 0 << 10 << QString("a\r\nb\r\n") << QString();
    QTest::newRow("CRLF body, last line without an end") << QString("a\r\n\r\nb") << 0 << 6 << QString("a\r\nb\r\n") << QString();
    // A lone CR is a line end of its own and is kept as the style of the body.
    QTest::newRow("CR body") << QString("a\r\r\rb\r") << 0 << 6 << QString("a\rb\r") << QString();
    // The selection "a\n\nb\r\n" holds two LF and one CRLF, but the whole body has four CRLF
    // against two LF, so the kept lines end in CRLF.
    QTest::newRow("mixed body, most lines CRLF") << QString("a\n\nb\r\nc\r\nd\r\ne\r\n") << 0 << 6 << QString("a\r\nb\r\nc\r\nd\r\ne\r\n") << QString();
    // The reverse case: two CRLF inside the selection lose against four LF in the whole body.
    QTest::newRow("mixed body, most lines LF") << QString("a\r\n\r\nb\nc\nd\ne\n") << 0 << 7 << QString("a\nb\nc\nd\ne\n") << QString();
    // Bytes 0 to 8 end after "two". That kept piece gets a line end like any other, which pushes "
    // three" onto a line of its own.
    QTest::newRow("selection ending inside a line") << QString("one\n\ntwo three") << 0 << 8 << QString("one\ntwo\n three") << QString();
    // Bytes 6 to 11 are "x\n\n\ny" and become "x\ny\n". The blank lines before and after the
    // selection stay, so three line ends now follow the "y".
    QTest::newRow("selection inside the body") << QString("keep\n\nx\n\n\ny\n\nkeep") << 6 << 11 << QString("keep\n\nx\ny\n\n\nkeep") << QString();
    // Bytes 1 to 5 are four line ends and no text. With no line to keep, the command asks for a
    // better selection and leaves the body alone.
    QTest::newRow("three blank lines only") << QString("x\n\n\n\ny") << 1 << 5 << QString("x\n\n\n\ny") << MsgSelectBlankLines;
    QTest::newRow("no selection") << QString("a\n\nb") << 2 << 2 << QString("a\n\nb") << MsgSelectBlankLines;
    // clang-format on
}

void TestTextTools::blankLineCommand()
{
    QFETCH(QString, body);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, expected);
    QFETCH(QString, message);
    showNote(body);
    select(e->sci(), from, to);
    e->removeLinesButton->click();
    QCOMPARE(e->editor->ContentText(), expected);
    QCOMPARE(e->messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(e->editor->IsModified(), message.isEmpty());
}

// The same selection would lose its blank line in edit mode, so it is the mode that stops the
// command, with the read-only message rather than the one about the selection.
void TestTextTools::blankLineRefusedWhileReadOnly()
{
    showNote("a\n\nb", true);
    select(e->sci(), 0, 4);
    e->removeLinesButton->click();
    QCOMPARE(e->messages(), QStringList{MsgReadOnly});
    QCOMPARE(e->editor->ContentText(), QString("a\n\nb"));
}

// --- Separator keys -------------------------------------------------------

void TestTextTools::separatorKeys_data()
{
    QTest::addColumn<bool>("browse");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Empty where the key must insert nothing; the body then stays "ab" and the caret stays at 1.
    QTest::addColumn<QString>("inserted");
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
    // Two blanks and 60 signs, 62 characters in all; separatorKeys() checks that length once more.
    QTest::newRow("Ctrl+2") << false << int(Qt::Key_2) << ctrl << QString("  " + QString(60, '='));
    QTest::newRow("Ctrl+1") << false << int(Qt::Key_1) << ctrl << QString("//");
    QTest::newRow("Ctrl+/") << false << int(Qt::Key_Slash) << ctrl << QString("//");
    QTest::newRow("Ctrl+3") << false << int(Qt::Key_3) << ctrl << QString("  " + QString(49, '-'));
    QTest::newRow("Ctrl+-") << false << int(Qt::Key_Minus) << ctrl << QString("  " + QString(49, '-'));
    QTest::newRow("Ctrl+=") << false << int(Qt::Key_Equal) << ctrl << QString("  " + QString(60, '='));
    // These keys insert four blanks here, so they are not a redo; the redo key tested above is
    // Ctrl+Y.
    QTest::newRow("Ctrl+Shift+Z") << false << int(Qt::Key_Z) << ctrlShift << QString("    ");
    // With Shift held, the comma key arrives as Key_Less. The character takes three bytes in
    // UTF-8, so 42 of them move the caret by 126.
    QTest::newRow("Ctrl+Shift+,") << false << int(Qt::Key_Less) << ctrlShift << QString(42, QChar(0x7684));
    QTest::newRow("Ctrl+Shift+.") << false << int(Qt::Key_Greater) << ctrlShift << QString(76, '/');
    QTest::newRow("Ctrl+Shift+1") << false << int(Qt::Key_Exclam) << ctrlShift << QString();
    // The same keys may arrive as Key_1 with Shift instead of Key_Exclam. That must not be taken
    // for Ctrl+1, which would insert "//".
    QTest::newRow("Ctrl+Shift+1 reported unshifted") << false << int(Qt::Key_1) << ctrlShift << QString();
    QTest::newRow("Ctrl+4, no separator") << false << int(Qt::Key_4) << ctrl << QString();
    // One more modifier is enough to make Ctrl+1 another key.
    QTest::newRow("Ctrl+Alt+1") << false << int(Qt::Key_1) << int(Qt::ControlModifier | Qt::AltModifier) << QString();
    QTest::newRow("Ctrl+2 in browse mode") << true << int(Qt::Key_2) << ctrl << QString();
    QTest::newRow("Ctrl+Shift+Z in browse mode") << true << int(Qt::Key_Z) << ctrlShift << QString();
}

void TestTextTools::separatorKeys()
{
    QFETCH(bool, browse);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, inserted);
    showNote("ab", browse);
    QsciScintilla *sci = e->sci();
    // Between "a" and "b", so that text inserted at the wrong end would show.
    sci->SendScintilla(Sci::SCI_GOTOPOS, 1L);
    QTest::keyClick(sci, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(e->editor->ContentText(), "a" + inserted + "b");
    // The caret must stand behind the inserted text. The length is taken in UTF-8 because
    // caretPos() counts bytes.
    QCOMPARE(caretPos(sci), 1L + inserted.toUtf8().size());
    // The editor's own bindings of these keys (zoom, word moves) do not follow.
    QCOMPARE(sci->SendScintilla(Sci::SCI_GETZOOM), 0L);
    // The long separators by their length, counted in what the editor holds.
    const QString text = e->editor->ContentText();
    // Cuts off the "a" and the "b" that frame the insertion.
    const QString insertedByEditor = text.mid(1, text.size() - 2);
    if (key == Qt::Key_2 && !browse)
        QCOMPARE(insertedByEditor.size(), 62);
}

// A separator goes in at the caret and does not replace the selection, as typed text would. From
// position 2 the two slashes take the caret to 4.
void TestTextTools::separatorKeepsSelectedText()
{
    showNote("abc");
    select(e->sci(), 0, 2); // the caret after "ab"
    QTest::keyClick(e->sci(), Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(e->editor->ContentText(), QString("ab//c"));
    QCOMPARE(caretPos(e->sci()), 4L);
    // Other Ctrl keys still run the editor's bindings: Ctrl+Z undoes the insert.
    QTest::keyClick(e->sci(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e->editor->ContentText(), QString("abc"));
}

// --- Find -----------------------------------------------------------------

void TestTextTools::findMarksSearchBoxTextForBodySearch()
{
    showNote("Word word WORD other", true);
    // With this search type the user is looking inside bodies, so find takes the search box's text
    // without asking.
    e->searchType->setCurrentText(QStringLiteral("内容"));
    // Blanks around the text are dropped and letter case is ignored, hence the three marks.
    e->searchText->setText(QStringLiteral("  wORD "));
    e->findButton->click();
    QCOMPARE(e->editor->SearchHighlightCount(), 3);
    QVERIFY(e->messages().isEmpty()); // no input box

    // A new find clears the earlier marks first; an empty box marks nothing.
    e->searchText->setText(QStringLiteral("   "));
    e->findButton->click();
    QCOMPARE(e->editor->SearchHighlightCount(), 0);
    QVERIFY(e->messages().isEmpty());
}

void TestTextTools::findAsksForTextOtherwise_data()
{
    // A list of answers rather than one string, because cancelling has to differ from confirming
    // an empty text.
    QTest::addColumn<QStringList>("answers"); // empty: the input box is cancelled
    QTest::addColumn<int>("marks");
    QTest::newRow("confirmed as offered") << QStringList{"word"} << 3;
    QTest::newRow("edited") << QStringList{"OTHER"} << 1;
    QTest::newRow("cancelled") << QStringList{} << 0;
    QTest::newRow("emptied") << QStringList{""} << 0;
}

void TestTextTools::findAsksForTextOtherwise()
{
    QFETCH(QStringList, answers);
    QFETCH(int, marks);
    showNote("Word word WORD other");
    // An "o" occurs in all four words, so marks left behind would spoil each expected count, above
    // all the zero of a cancelled or emptied question.
    e->editor->SetSearchHighlight("o"); // earlier marks
    e->searchType->setCurrentText(QStringLiteral("标题"));
    e->searchText->setText(QStringLiteral(" word "));
    e->f.fakes.prompter.inputAnswers = answers;
    e->findButton->click();
    QCOMPARE(e->messages(), QStringList{FindQuestion});
    // The input box opens with the search box's text already trimmed.
    QCOMPARE(e->f.fakes.prompter.inputValues, QStringList{"word"});
    QCOMPARE(e->editor->SearchHighlightCount(), marks);
}

// --- Replace --------------------------------------------------------------

void TestTextTools::replaceCommand_data()
{
    // clang-format off
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("closeBy");
    QTest::addColumn<QString>("findText");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("selected"); // after the command
    QTest::addColumn<QString>("message");  // the count a replace all reports
    // Body: "foo bar Foo baz FOO" – the word three times in three cases.
    QTest::newRow("replace, third occurrence selected")
        << 16 << 19 << "qux" << u8"替换" << "FOO" << "qux bar Foo baz FOO" << "" << "";
    QTest::newRow("replace all") << 0 << 3 << "qux" << u8"替换全部" << "foo" << "qux bar qux baz qux" << "" << u8" 共替换了 3 处 ";
    // The typed text is trimmed, so no blanks go into the body.
    QTest::newRow("blanks around the replacement")
        << 8 << 11 << "  qux  " << u8"替换全部" << "Foo" << "qux bar qux baz qux" << "" << u8" 共替换了 3 处 ";
    // Trimming leaves nothing, and replacing by nothing deletes. The blanks beside the words stay,
    // which gives " bar  baz ".
    QTest::newRow("blanks only delete") << 8 << 11 << "   " << u8"替换全部" << "Foo" << " bar  baz " << "" << u8" 共替换了 3 处 ";
    // Bytes 7 to 12 are " Foo "; the find box gets the trimmed "Foo".
    QTest::newRow("blanks around the selection")
        << 7 << 12 << "qux" << u8"替换" << "Foo" << "qux bar Foo baz FOO" << "" << "";
    // Giving up still moves the selection: it goes from "FOO" at 16 to the first match in the
    // body, "foo" at 0.
    QTest::newRow("cancel selects the first occurrence")
        << 16 << 19 << "qux" << u8"取消" << "FOO" << "foo bar Foo baz FOO" << "foo" << "";
    QTest::newRow("close box") << 16 << 19 << "qux" << "close box" << "FOO" << "foo bar Foo baz FOO"
                               << "foo" << "";
    QTest::newRow("Escape") << 8 << 11 << "qux" << "Escape" << "Foo" << "foo bar Foo baz FOO" << "foo" << "";
    // clang-format on
}

// The selection only supplies the text to find. A single replace starts at the top of the body, so
// with "FOO" at 16 selected it is the "foo" at 0 that changes.
void TestTextTools::replaceCommand()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, typed);
    QFETCH(QString, closeBy);
    QFETCH(QString, findText);
    QFETCH(QString, expected);
    QFETCH(QString, selected);
    QFETCH(QString, message);
    showNote("foo bar Foo baz FOO");
    select(e->sci(), from, to);
    QVERIFY(runReplace({typed, closeBy}));
    QCOMPARE(m_dialogFindText, findText);
    // The user cannot edit the text to find, only the replacement, which is why the focus has to
    // be in the other box.
    QVERIFY(!m_findBoxEnabled);
    QVERIFY(m_replaceBoxFocused);
    QCOMPARE(e->editor->ContentText(), expected);
    QCOMPARE(selection(e->sci()), selected);
    QCOMPARE(e->messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(e->editor->IsModified(), expected != QLatin1String("foo bar Foo baz FOO"));
}

void TestTextTools::replaceAllIsOneUndoStep()
{
    showNote(QString(u8"中文 x 中文 y 中文"));
    // Select the last "中文" (bytes 18 to 24).
    select(e->sci(), 18, 24);
    QVERIFY(runReplace({"zh", u8"替换全部"}));
    QCOMPARE(e->editor->ContentText(), QString("zh x zh y zh"));
    // 2 + 3 + 2 + 3 + 2 bytes: the end of the new body, where the last replacement stands.
    QCOMPARE(caretPos(e->sci()), 12L); // after the last replacement
    e->sci()->undo();
    QCOMPARE(e->editor->ContentText(), QString(u8"中文 x 中文 y 中文"));
}

void TestTextTools::replaceAllUndoAndRedo_data()
{
    // clang-format off
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("from"); // the selection: the text to find (byte positions)
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    // Both caret columns count bytes, each in its own body: this one in the result, the next in
    // the restored text.
    QTest::addColumn<long>("caretAfter"); // after the last replacement (bytes)
    QTest::addColumn<long>("caretAfterUndo"); // after the last occurrence (bytes)
    // The result is 17 bytes long and the body 13, and the last match ends both, so these are the
    // two caret positions.
    QTest::newRow("many, letter case ignored") << "Ab ab AB x aB" << 0 << 2 << "xyz" << "xyz xyz xyz x xyz" << 17L << 13L;
    QTest::newRow("longer text, Chinese") << QString(u8"中文 x 中文 y 中文") << 18 << 24 << "zh" << "zh x zh y zh" << 12L << 24L;
    // The search goes on behind each match: bytes 0 to 2 and 2 to 4 are replaced and the fifth "a"
    // is left over. Starting again inside a match would give another result.
    QTest::newRow("shorter, adjacent occurrences") << "aaaaa b" << 0 << 2 << "c" << "cca b" << 2L << 4L;
    QTest::newRow("one occurrence") << "one two three" << 4 << 7 << "2" << "one 2 three" << 5L << 7L;
    // Nothing is typed, so the three commas go. The caret ends at 3 in "xyz" and, after the undo,
    // at 6 behind the last comma.
    QTest::newRow("deleted") << "x,y,z," << 1 << 2 << "" << "xyz" << 3L << 6L;
    QTest::newRow("at both ends") << "end mid end" << 0 << 3 << "E" << "E mid E" << 7L << 11L;
    // clang-format on
}

void TestTextTools::replaceAllUndoAndRedo()
{
    QFETCH(QString, body);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QFETCH(long, caretAfter);
    QFETCH(long, caretAfterUndo);
    showNote(body);
    QsciScintilla *sci = e->sci();
    select(sci, from, to);
    QVERIFY(runReplace({replacement, u8"替换全部"}));
    QCOMPARE(e->editor->ContentText(), expected);
    QCOMPARE(caretPos(sci), caretAfter);
    QVERIFY(e->editor->IsModified());

    // One step back gives the body again; one step forward the result.
    sci->undo();
    QCOMPARE(e->editor->ContentText(), body);
    QCOMPARE(caretPos(sci), caretAfterUndo);
    // All replacements were one step, and neither showing the note nor entering edit mode left a
    // step to undo.
    QVERIFY(!sci->isUndoAvailable());
    sci->redo();
    QCOMPARE(e->editor->ContentText(), expected);
    QVERIFY(!sci->isRedoAvailable());
}

// Sets a hook of its own instead of using runReplace(), because the body has to change while the
// dialog is open.
void TestTextTools::replaceReportsMissingText()
{
    showNote("foo bar");
    select(e->sci(), 0, 3);
    bool shown = false;
    TfrmReplaceTextDialog::TestHook = [&](TfrmReplaceTextDialog &dialog) {
        shown = true;
        // The body no longer holds the selected word when the search runs.
        e->editor->SetContentText("bar only");
        dialog.buttReplaceAll->click();
    };
    e->replaceButton->click();
    QVERIFY(shown);
    // The message names the text picked up before the dialog opened, although the body has changed
    // since.
    QCOMPARE(e->messages(), QStringList{QStringLiteral("没有找到需要进行替换的文本内容 <foo>")});
    QCOMPARE(e->editor->ContentText(), QString("bar only"));
}

// An empty selection still opens the dialog, but replace all then changes nothing and reports
// neither a count nor missing text.
void TestTextTools::replaceWithNothingSelected()
{
    showNote("foo bar");
    e->sci()->SendScintilla(Sci::SCI_GOTOPOS, 4L);
    QVERIFY(runReplace({"x", u8"替换全部"}));
    QCOMPARE(m_dialogFindText, QString());
    QVERIFY(m_replaceBoxFocused);
    QCOMPARE(e->editor->ContentText(), QString("foo bar"));
    QVERIFY(e->messages().isEmpty());
    QVERIFY(!e->editor->IsModified());

    // In browse mode the command does nothing at all.
    e->editor->meniWritableSaveClick();
    QVERIFY(e->editor->IsReadOnly());
    // A word is selected this time, so it is browse mode that keeps the dialog from showing.
    select(e->sci(), 0, 3);
    QVERIFY(!runReplace({"x", u8"替换全部"}));
    QCOMPARE(e->editor->ContentText(), QString("foo bar"));
}

void TestTextTools::replaceDialogBuildsItsControls()
{
    TReplaceDialogResult result;
    QString title;
    QStringList captions;
    QList<int> lefts;
    QSize size;
    double fontSize = 0;
    Qt::WindowFlags flags;
    QPoint centre;
    // The dialog's controls are read while it is open, and the values are compared after
    // ExecuteReplaceDialog() has returned.
    TfrmReplaceTextDialog::TestHook = [&](TfrmReplaceTextDialog &dialog) {
        title = dialog.windowTitle();
        captions << dialog.labeFindText->text() << dialog.labeReplaceText->text();
        for (QPushButton *button : {dialog.buttReplaceAll, dialog.buttReplace, dialog.buttCancel}) {
            captions << button->text();
            // Positions are mapped to the dialog, so they can be compared even if the buttons sit
            // in different containers.
            lefts << button->mapTo(&dialog, QPoint(0, 0)).x();
        }
        size = dialog.size();
        fontSize = dialog.font().pointSizeF();
        flags = dialog.windowFlags();
        centre = dialog.geometry().center();
        QTest::keyClicks(dialog.editReplaceText, "  new text ");
        dialog.buttReplaceAll->click();
    };
    // The owner has to be on screen first, as the dialog's place is checked against the owner's
    // real geometry.
    e->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(e->window.get()));
    result = ExecuteReplaceDialog(QStringLiteral("替换文本"), QStringLiteral("  find me \t"), e->window.get());
    QCOMPARE(title, QStringLiteral("替换文本"));
    QCOMPARE(captions, (QStringList{u8"查找的文本 (不区分大小写)", u8"替换的文本", u8"替换全部", u8"替换", u8"取消"}));
    QVERIFY(lefts.at(0) < lefts.at(1) && lefts.at(1) < lefts.at(2));
    QCOMPARE(size, QSize(700, 250));
    QCOMPARE(fontSize, 9.0);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    const QPoint ownerCentre = e->window->geometry().center();
    // Allows two pixels in all, across and down together, for the rounding of odd sizes.
    QVERIFY2((centre - ownerCentre).manhattanLength() <= 2,
             qPrintable(
                 QString("%1,%2 vs %3,%4").arg(centre.x()).arg(centre.y()).arg(ownerCentre.x()).arg(ownerCentre.y())));
    // 1 is the action of replace all; replaceDialogScales() gets 0 from the replace button.
    QCOMPARE(int(result.Action), 1);
    QCOMPARE(result.FindText, QStringLiteral("find me"));
    QCOMPARE(result.ReplaceText, QStringLiteral("new text"));
}

void TestTextTools::replaceDialogScales_data()
{
    QTest::addColumn<int>("windowScale");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("fontSize");
    QTest::newRow("below 100 counts as 100") << 50 << QSize(700, 250) << 9.0;
    // A fifth larger throughout: 700 becomes 840, 250 becomes 300 and 9 points become 10.8.
    QTest::newRow("120") << 120 << QSize(840, 300) << 10.8;
    // 250 times 1.75 is 437.5, and the height is cut to 437; the font keeps its fraction.
    QTest::newRow("175") << 175 << QSize(1225, 437) << 15.75;
    QTest::newRow("above 175 counts as 175") << 250 << QSize(1225, 437) << 15.75;
}

void TestTextTools::replaceDialogScales()
{
    QFETCH(int, windowScale);
    QFETCH(QSize, size);
    QFETCH(double, fontSize);
    // Has to be set before the dialog is built. The value lies outside 100 to 175 in two rows, and
    // the dialog limits it.
    dm->AppParams.WindowScale = windowScale;
    QSize shownSize;
    double shownFont = 0;
    TfrmReplaceTextDialog::TestHook = [&](TfrmReplaceTextDialog &dialog) {
        shownSize = dialog.size();
        shownFont = dialog.font().pointSizeF();
        dialog.buttReplace->click();
    };
    const TReplaceDialogResult result = ExecuteReplaceDialog("c", "x");
    QCOMPARE(shownSize, size);
    QCOMPARE(shownFont, fontSize);
    QCOMPARE(int(result.Action), 0);
}

// --- Replace options ------------------------------------------------------

void TestTextTools::replaceOptions_data()
{
    // clang-format off
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QString>("closeBy");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("messages");
    // Body: "MIMEMessage message Message message_id", "message" selected.
    QTest::newRow("neither, as before") << false << false << u8"替换全部" << "MIMEmsg msg msg msg_id" << QStringList{u8" 共替换了 4 处 "};
    // "MIMEMessage" has a capital M and is passed over, while the start of "message_id" matches.
    QTest::newRow("letter case") << true << false << u8"替换全部" << "MIMEMessage msg Message msg_id" << QStringList{u8" 共替换了 2 处 "};
    // The underscore counts as part of a word, so "message_id" is left alone, as is the end of
    // "MIMEMessage".
    QTest::newRow("whole words") << false << true << u8"替换全部" << "MIMEMessage msg msg message_id" << QStringList{u8" 共替换了 2 处 "};
    QTest::newRow("both") << true << true << u8"替换全部" << "MIMEMessage msg Message message_id" << QStringList{u8" 共替换了 1 处 "};
    QTest::newRow("both, replace once") << true << true << u8"替换" << "MIMEMessage msg Message message_id" << QStringList{};
    // Without the option the first match would be bytes 4 to 11, inside "MIMEMessage"; with it the
    // search goes on to the word at 12.
    QTest::newRow("whole words, replace once skips the part of a word") << false << true << u8"替换" << "MIMEMessage msg Message message_id" << QStringList{};
    // clang-format on
}

void TestTextTools::replaceOptions()
{
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(QString, closeBy);
    QFETCH(QString, expected);
    QFETCH(QStringList, messages);
    showNote("MIMEMessage message Message message_id");
    select(e->sci(), 12, 19);
    TfrmReplaceTextDialog::TestHook = [&](TfrmReplaceTextDialog &dialog) {
        // The boxes must be off in each row although earlier rows ticked them, since the choice is
        // stored and init() starts afresh.
        QVERIFY(!dialog.chebMatchCase->isChecked()); // off by default
        QVERIFY(!dialog.chebWholeWord->isChecked());
        dialog.chebMatchCase->setChecked(matchCase);
        dialog.chebWholeWord->setChecked(wholeWord);
        QTest::keyClicks(dialog.editReplaceText, "msg");
        closeDialog(dialog, closeBy);
    };
    e->replaceButton->click();
    QCOMPARE(e->editor->ContentText(), expected);
    QCOMPARE(e->messages(), messages);
}

void TestTextTools::replaceOptionsFindNothing()
{
    // "Message" only ever inside a word, and only in that letter case.
    showNote("MIMEMessage message");
    // Bytes 4 to 11 are the "Message" inside "MIMEMessage". Whole words rules out that one and
    // letter case the other, so not even the selected text is found.
    select(e->sci(), 4, 11);
    TfrmReplaceTextDialog::TestHook = [&](TfrmReplaceTextDialog &dialog) {
        dialog.chebMatchCase->setChecked(true);
        dialog.chebWholeWord->setChecked(true);
        dialog.buttReplaceAll->click();
    };
    e->replaceButton->click();
    QCOMPARE(e->messages(), QStringList{QStringLiteral("没有找到需要进行替换的文本内容 <Message>")});
    QCOMPARE(e->editor->ContentText(), QString("MIMEMessage message"));
    QVERIFY(!e->editor->IsModified());
}

void TestTextTools::replaceOptionsRemembered()
{
    showNote("Foo foo");
    select(e->sci(), 0, 3);
    QStringList labels;
    TfrmReplaceTextDialog::TestHook = [&](TfrmReplaceTextDialog &dialog) {
        // The label is read before and after the tick: it has to follow the box at once, not when
        // the dialog opens next.
        labels << dialog.labeFindText->text();
        dialog.chebMatchCase->setChecked(true);
        labels << dialog.labeFindText->text();
        dialog.chebWholeWord->setChecked(true);
        dialog.buttCancel->click(); // the choice is kept however the dialog closes
    };
    e->replaceButton->click();
    QCOMPARE(labels, (QStringList{u8"查找的文本 (不区分大小写)", u8"查找的文本 (区分大小写)"}));
    QVERIFY(dm->AppParams.ReplaceMatchCase);
    QVERIFY(dm->AppParams.ReplaceWholeWord);
    // The stored setting is read apart from the one in memory, which the two checks above cover.
    QCOMPARE(ownSetting(e->f.paramPath(), "ReplaceMatchCase"), QString("True"));
    QCOMPARE(ownSetting(e->f.paramPath(), "ReplaceWholeWord"), QString("True"));

    // A settings load (the next start) reads them back; the dialog opens with them.
    dm->AppParams.ReplaceMatchCase = dm->AppParams.ReplaceWholeWord = false;
    dm->BL_ReadParamsFillPropertyValue();
    QVERIFY(dm->AppParams.ReplaceMatchCase && dm->AppParams.ReplaceWholeWord);
    bool caseShown = false, wordShown = false;
    QString label;
    TfrmReplaceTextDialog::TestHook = [&](TfrmReplaceTextDialog &dialog) {
        caseShown = dialog.chebMatchCase->isChecked();
        wordShown = dialog.chebWholeWord->isChecked();
        label = dialog.labeFindText->text();
        // Turns one option off and leaves the other, to show that they are stored separately and
        // that a cleared box is stored as well.
        dialog.chebWholeWord->setChecked(false);
        QTest::keyClicks(dialog.editReplaceText, "bar");
        dialog.buttReplaceAll->click();
    };
    e->replaceButton->click();
    QVERIFY(caseShown && wordShown);
    QCOMPARE(label, QStringLiteral("查找的文本 (区分大小写)"));
    // Letter case still counts, so only "Foo" is replaced. Cancelling the first dialog had left
    // that word selected as the text to find.
    QCOMPARE(e->editor->ContentText(), QString("bar foo"));
    QCOMPARE(ownSetting(e->f.paramPath(), "ReplaceWholeWord"), QString("False"));
    QVERIFY(!dm->AppParams.ReplaceWholeWord);
}

void TestTextTools::replaceOptionsStoreFails()
{
    // Something that is not the program's table has taken the table's name.
    QVERIFY(takeOwnSettingsTableName(e->f.paramPath()));
    showNote("Foo foo");
    select(e->sci(), 0, 3);
    TfrmReplaceTextDialog::TestHook = [&](TfrmReplaceTextDialog &dialog) {
        dialog.chebMatchCase->setChecked(true);
        QTest::keyClicks(dialog.editReplaceText, "bar");
        dialog.buttReplaceAll->click();
    };
    e->replaceButton->click();
    // The replace still honours the choice; the failed write is said first.
    QCOMPARE(e->editor->ContentText(), QString("bar foo"));
    QCOMPARE(e->messages().size(), 2);
    // Only the start is compared, as the reason that follows comes from the failed write.
    QVERIFY2(e->messages().at(0).startsWith(QStringLiteral(" 保存替换选项时发生了错误 \r\n")),
             qPrintable(e->messages().at(0)));
    QVERIFY(e->messages().at(0).size() > QStringLiteral(" 保存替换选项时发生了错误 \r\n").size()); // the reason
    QCOMPARE(e->messages().at(1), QStringLiteral(" 共替换了 1 处 "));
    // The setting in memory keeps its old value when it could not be stored, while the replace
    // itself used the box as ticked.
    QVERIFY(!dm->AppParams.ReplaceMatchCase);
}

// --- Find: absent text, next and previous ---------------------------------

void TestTextTools::findReportsAbsentText_data()
{
    QTest::addColumn<bool>("bodySearch");
    QTest::addColumn<QString>("text"); // the search box's text, or the input box's answer
    QTest::addColumn<int>("marks");
    // In the order they appear: the question first, then the report that nothing was found.
    QTest::addColumn<QStringList>("messages");
    // clang-format off
    QTest::newRow("body search, absent") << true << "QSqlQuery" << 0 << QStringList{u8"未找到 QSqlQuery"};
    QTest::newRow("body search, present") << true << "word" << 2 << QStringList{};
    QTest::newRow("asked, absent") << false << "QSqlQuery" << 0 << QStringList{FindQuestion, u8"未找到 QSqlQuery"};
    QTest::newRow("asked, present") << false << "WORD" << 2 << QStringList{FindQuestion};
    // An empty answer ends the command without a report, unlike a text that is absent.
    QTest::newRow("asked, emptied") << false << "" << 0 << QStringList{FindQuestion};
    // clang-format on
}

void TestTextTools::findReportsAbsentText()
{
    QFETCH(bool, bodySearch);
    QFETCH(QString, text);
    QFETCH(int, marks);
    QFETCH(QStringList, messages);
    showNote("Word word", true);
    e->searchType->setCurrentText(bodySearch ? QStringLiteral("内容") : QStringLiteral("标题"));
    e->searchText->setText(bodySearch ? text : QString());
    // Set for all rows, but a body search does not use it: FindQuestion is missing from the
    // messages expected there.
    e->f.fakes.prompter.inputAnswers = {text};
    e->findButton->click();
    QCOMPARE(e->editor->SearchHighlightCount(), marks);
    QCOMPARE(e->messages(), messages);
}

void TestTextTools::findNextAndPrevious_data()
{
    QTest::addColumn<int>("from"); // the selection before the step
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("selected"); // start of the occurrence selected after it
    // Body "ab x AB x Ab": "ab" at 0, 5 and 10, letter case ignored.
    // clang-format off
    QTest::newRow("next from the start") << 0 << 0 << true << 0;
    // The occurrence at 0 began before the caret at 1, so the next one is at 5.
    QTest::newRow("next from inside the first") << 1 << 1 << true << 5;
    // Going forward the search starts at the end of the selection, 7; the selected occurrence is
    // not found again.
    QTest::newRow("next from a selected occurrence") << 5 << 7 << true << 10;
    QTest::newRow("next after the last goes round") << 11 << 11 << true << 0;
    QTest::newRow("next from the end goes round") << 12 << 12 << true << 0;
    QTest::newRow("previous from between") << 8 << 8 << false << 5;
    // Going back the search starts at the beginning of the selection, 10, so the step reaches 5.
    QTest::newRow("previous from a selected occurrence") << 10 << 12 << false << 5;
    // The occurrence from 5 to 7 is not wholly before the caret at 6, so it is skipped and the
    // step ends at 0.
    QTest::newRow("previous from inside the second") << 6 << 6 << false << 0;
    QTest::newRow("previous from the start goes round") << 0 << 0 << false << 10;
    // clang-format on
}

void TestTextTools::findNextAndPrevious()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, forward);
    QFETCH(int, selected);
    showNote("ab x AB x Ab", true);
    e->searchType->setCurrentText(QStringLiteral("内容"));
    e->searchText->setText(QStringLiteral("aB"));
    // Find fixes the text that the steps look for, so it has to run before them.
    e->findButton->click();
    QCOMPARE(e->editor->SearchHighlightCount(), 3);
    // Placed after the find, so that the step starts from the row's own selection.
    select(e->sci(), from, to);
    forward ? e->editor->EditorFindNext() : e->editor->EditorFindPrevious();
    QCOMPARE(e->sci()->SendScintilla(Sci::SCI_GETSELECTIONSTART), long(selected));
    QCOMPARE(e->sci()->SendScintilla(Sci::SCI_GETSELECTIONEND), long(selected + 2));
    // Going round the end or the start of the body is not announced.
    QVERIFY(e->messages().isEmpty());
    QCOMPARE(e->editor->ContentText(), QString("ab x AB x Ab")); // stepping changes nothing
}

void TestTextTools::findNextAsksFirst()
{
    // No text found yet: the find command runs (here it asks), then the step.
    showNote(QString(u8"中文 x 中文"), true);
    e->searchType->setCurrentText(QStringLiteral("标题"));
    e->f.fakes.prompter.inputAnswers = {QString(u8"中文")};
    // Past the start of the first occurrence, so the first step has to reach the second one.
    select(e->sci(), 1, 1);
    e->editor->EditorFindNext();
    QCOMPARE(e->messages(), QStringList{FindQuestion});
    QCOMPARE(e->editor->SearchHighlightCount(), 2);
    QCOMPARE(selection(e->sci()), QString(u8"中文"));
    QCOMPARE(e->sci()->SendScintilla(Sci::SCI_GETSELECTIONSTART), 9L); // bytes: "中文 x " is 9

    // The next step needs no question.
    e->editor->EditorFindNext();
    // Still the one question from before: the text found last is remembered.
    QCOMPARE(e->messages(), QStringList{FindQuestion});
    QCOMPARE(e->sci()->SendScintilla(Sci::SCI_GETSELECTIONSTART), 0L);

    // Cancelling the question steps nowhere.
    TestTextTools::cleanup();
    // A new fixture is needed within the test, since the remembered text would keep the question
    // from being asked.
    TestTextTools::init();
    showNote("abc", true);
    e->f.fakes.prompter.inputAnswers = {};
    select(e->sci(), 1, 1);
    e->editor->EditorFindPrevious();
    QCOMPARE(e->messages(), QStringList{FindQuestion});
    // The caret has not moved, and the selection is still empty.
    QCOMPARE(e->sci()->SendScintilla(Sci::SCI_GETSELECTIONSTART), 1L);
    QCOMPARE(e->sci()->SendScintilla(Sci::SCI_GETSELECTIONEND), 1L);
}

void TestTextTools::findNextReportsTextGone()
{
    showNote("ab ab", true);
    e->searchType->setCurrentText(QStringLiteral("内容"));
    e->searchText->setText(QStringLiteral("ab"));
    e->findButton->click();
    QVERIFY(e->messages().isEmpty());
    // Another body is shown; the text found last is not in it.
    e->editor->SetContentText("xyz");
    select(e->sci(), 1, 1);
    e->editor->EditorFindNext();
    // The remembered text is searched for without a question, and its absence is reported just as
    // the find command does it.
    QCOMPARE(e->messages(), QStringList{u8"未找到 ab"});
    QCOMPARE(e->sci()->SendScintilla(Sci::SCI_GETSELECTIONSTART), 1L);
    QCOMPARE(e->sci()->SendScintilla(Sci::SCI_GETSELECTIONEND), 1L);
}

QTEST_MAIN(TestTextTools)
#include "tst_text_tools.moc"
