/*
 * Drives the editor frame with key presses, wheel and mouse events, direct calls and Scintilla
 * messages, and checks the result in the control, the surrounding widgets and the stored notebook
 * rows. A new fixture is built before a test or data row runs and destroyed after it, so settings
 * and tree nodes changed by one test do not reach the next. Tests that need stored rows open a
 * notebook first and then show one of its nodes, because the fixture takes the body's origin from
 * the open notebook. Effects that come with a paint or a queued event are awaited with QTRY
 * checks, the others are compared at once.
 */
#include "tree/tree_items.h"
#include "editor/highlighters.h"
#include "editor/pascal_lexer.h"
#include "storage/colour_text.h"
#include "storage/notebook_statements.h"
#include "editor_fixture.h"

#include <QAccessible>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexersql.h>

#include <QAction>
#include <QClipboard>
#include <QFontDatabase>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include "support/pixel_counts.h"
#include "support/text_rect.h"

#include <QtTest>

using namespace mp;
using namespace mp::test;

namespace {

using Sci = QsciScintillaBase;

// Colours as Scintilla reports them ($00BBGGRR, as stored).
qint32 bgr(const QColor &colour)
{
    // Red ends up in the lowest byte, so QColor(0x12, 0x34, 0x56) gives 0x00563412, which can be
    // compared directly with a stored style value.
    return mp::fromQColor(colour);
}

// SendScintilla returns a long; the cast gives the qint32 that QCOMPARE needs, since both of its
// sides must have the same type.
qint32 styleFore(QsciScintilla *sci, int style)
{
    return qint32(sci->SendScintilla(Sci::SCI_STYLEGETFORE, style));
}

qint32 styleBack(QsciScintilla *sci, int style)
{
    return qint32(sci->SendScintilla(Sci::SCI_STYLEGETBACK, style));
}

// Adds up margins 0 to 4, the five that Scintilla sets up by default. A hidden margin counts as 0,
// so a sum of 0 means that no gutter is left at all.
int margins(QsciScintilla *sci)
{
    // Widths are in pixels, so the 65 expected by the tests is the whole gutter and not the line
    // number margin alone.
    int width = 0;
    for (int margin = 0; margin < 5; ++margin)
        width += sci->marginWidth(margin);
    return width;
}

} // namespace

// Qt Test finds the slots by name: a slot ending in _data fills the table for the slot of the same
// name without that ending, so the two must be renamed together.
class TestEditorFrame : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before a test function, and for a function with data before each of its
    // rows.
    void init();
    void cleanup();

    void creationSetsUpTheEditor();
    void registersItsControlsButNotTheEditor();
    void applySyntaxChoosesHighlighter_data();
    void applySyntaxChoosesHighlighter();
    void unknownSyntaxKeepsHighlighter();
    void paintingRule();
    void editCommandRefusals_data();
    void editCommandRefusals();
    void editTypeAndAutoSave();
    void saveReturnsToBrowseMode();
    void failingSaveRollsBackAndKeepsText();
    void failedSaveNamesItsReason_data();
    void failedSaveNamesItsReason();
    void emptySyntaxBoxWritesNothing();
    void browseModeDropsTypingAndUndoesChanges();
    void saveBeforeClose_data();
    void saveBeforeClose();
    void sameTitleEntryShowsBody_data();
    void sameTitleEntryShowsBody();
    void sameTitleListDropsTypedKeys();
    void rightPressPopsUpTheModesMenu();
    void wheelFollowsFontSizeBar_data();
    void wheelFollowsFontSizeBar();
    void fontSizeReachesHighlighters();
    void highlightAllIgnoresCase();
    void trailingBlanksGoWhenCaretLeavesLine();
    void bodyWithNulKeepsItsTail_data();
    void bodyWithNulKeepsItsTail();
    void plainTextFollowsWindowColourStyle();
    void currentLineAndSelectionKeepTextColours();
    void nonBlankTextFollowsChanges_data();
    void nonBlankTextFollowsChanges();
    void loadingTextIsNotReportedPerInsertion();
    void typingIsToldOnceWithoutPerInsertionReports();
    void assistiveToolHearsTypedText();
    void copyAllPutsWholeBodyOnClipboard_data();
    void copyAllPutsWholeBodyOnClipboard();

private:
    // Rows: 1 "Alpha" (Pascal), 2 "文档回收站" (bin), 3 "Child" under the bin,
    // 4 and 5 both titled "Dup".
    void openStandardNotebook();
    // The three nodes belong to the fixture's notebook tree and are set by openStandardNotebook()
    // alone, so a test must call that before it uses them. After cleanup() they point to deleted
    // items until the next call.
    TNodeItem *alpha = nullptr;
    TNodeItem *bin = nullptr;
    TNodeItem *child = nullptr;
    std::unique_ptr<EditorFixture> e;
};

// A failed QVERIFY here makes Qt Test leave out the test function, so the tests can rely on a
// complete fixture without checking it again.
void TestEditorFrame::init()
{
    e = std::make_unique<EditorFixture>();
    QVERIFY(e->build());
}

void TestEditorFrame::cleanup()
{
    e.reset();
}

// Writes the rows and then builds tree nodes whose ids are typed in by hand to match them. The
// builder numbers rows in the order they are added, so moving an add() call means changing the ids
// below and the indexes tests use on readBook(), where [2] is the row with AID 3. Row 5 gets no
// node.
void TestEditorFrame::openStandardNotebook()
{
    e->openNotebook([](NotebookBuilder &nb) {
        // The first argument is the parent's id: 0 puts a row at the top, and the 2 given for
        // "Child" is the id of the recycle bin added just before it.
        nb.add(0, "Alpha", "begin end.", "Pascal");
        nb.add(-1, BookSql::RecycleBinTitle);
        nb.add(2, "Child", "old child", "Text");
        nb.add(0, "Dup", "first dup", "SQL");
        nb.add(0, " dup ", "second dup", "VB");
    });
    alpha = EditorFixture::addNode(e->books, "Alpha", 1);
    bin = EditorFixture::addNode(e->books, BookSql::RecycleBinTitle, 2, -1);
    // The last argument hangs the node below the bin in the widget as well, in step with its
    // parent id 2.
    child = EditorFixture::addNode(e->books, "Child", 3, 2, bin);
    EditorFixture::addNode(e->books, "Dup", 4);
}

// Looks at the frame as build() leaves it, with no node shown and no syntax applied. Expected
// values come from the data module where they are settings and are written out where the frame
// fixes them itself.
void TestEditorFrame::creationSetsUpTheEditor()
{
    TFraSynEditor *ed = e->editor;
    QsciScintilla *sci = e->sci();
    QVERIFY(ed->IsReadOnly());
    QVERIFY(ed->ContentText().isEmpty());
    QVERIFY(!ed->IsModified());
    // The interval is in milliseconds, so the auto-save ticks every 30 seconds; it must not run
    // before editing starts.
    QCOMPARE(ed->TimeAutoSaveContent->interval(), 30000);
    QVERIFY(!ed->TimeAutoSaveContent->isActive());
    // isHidden() asks for the widget's own flag. isVisible() would be false for these widgets in
    // any case, because the window around them has not been shown.
    QVERIFY(ed->lisbMultipleItems->isHidden());
    QVERIFY(ed->SpliMultipleItems->isHidden());
    QVERIFY(ed->paneDocImages->isHidden());
    QCOMPARE(ed->SpliMultipleItems->objectName(), QString("SpliMultipleItems"));

    // Font, tab width and block indent from the settings.
    QCOMPARE(ed->EditorFontSize(), dm->AppParams.SynEditFontSize);
    QCOMPARE(sci->SendScintilla(Sci::SCI_STYLEGETSIZE, 0L), long(dm->AppParams.SynEditFontSize));
    // The expected family depends on the fonts installed where the test runs: Consolas if it is
    // there, otherwise the fallback.
    QCOMPARE(Highlighters::editorFontFamily(),
             QFontDatabase::families().contains("Consolas") ? QString("Consolas") : QString("DejaVu Sans Mono"));
    QCOMPARE(sci->tabWidth(), dm->EditorStyle[EditorValue::TabWidth]);
    QCOMPARE(sci->indentationWidth(), dm->AppParams.SynEditBlockIndent);
    QVERIFY(!sci->indentationsUseTabs());
    QVERIFY(sci->autoIndent());
    QCOMPARE(sci->braceMatching(), QsciScintilla::SloppyBraceMatch);
    // The column is set although the edge mode is none, so a limit of 110 is stored but no line is
    // drawn.
    QCOMPARE(sci->edgeColumn(), 110);
    QCOMPARE(sci->edgeMode(), QsciScintilla::EdgeNone);

    // The editor style in use ("Dark"): background, current line, selection.
    const TEditorStyleValues &style = dm->EditorStyle;
    QCOMPARE(bgr(ed->EditorBackground()), style[EditorValue::Color]);
    // Current line and selection: drawn opaque, their colours already
    // blended over the paper (see currentLineAndSelectionKeepTextColours).
    QCOMPARE(sci->SendScintilla(Sci::SCI_GETCARETLINEBACKALPHA), long(Sci::SC_ALPHA_NOALPHA));
    // With SC_ALPHA_NOALPHA Scintilla paints the colour behind the text. A translucent layer would
    // be laid over the letters and tint them.
    QCOMPARE(sci->SendScintilla(Sci::SCI_GETSELALPHA), long(Sci::SC_ALPHA_NOALPHA));
    QCOMPARE(styleFore(sci, Sci::STYLE_BRACELIGHT), style[EditorValue::BracketMatchForeground]);
    QVERIFY(sci->SendScintilla(Sci::SCI_STYLEGETBOLD, Sci::STYLE_BRACELIGHT) != 0);

    // Gutter: 65 pixels, line numbers silver on $00595900; no marker margins.
    QCOMPARE(margins(sci), 65);
    QCOMPARE(sci->SendScintilla(Sci::SCI_GETMARGINTYPEN, 0L), long(Sci::SC_MARGIN_NUMBER));
    QCOMPARE(styleFore(sci, Sci::STYLE_LINENUMBER), mp::clSilver);
    QCOMPARE(styleBack(sci, Sci::STYLE_LINENUMBER), 0x00595900);
    // An empty mask keeps marker symbols out of a margin. Margin 3 is left out of the loop because
    // it holds the fold boxes once a highlighter is set.
    for (int margin = 0; margin < 3; ++margin)
        QCOMPARE(sci->SendScintilla(Sci::SCI_GETMARGINMASKN, margin), 0L);

    // Highlight-all marks: red at opacity 100.
    QCOMPARE(qint32(sci->SendScintilla(Sci::SCI_INDICGETFORE, 8L)), mp::clRed);
    // Indicators 0 to 7 are meant for lexers, so the marks use 8, the first one free for the
    // application. Opacity runs from 0 to 255, which makes 100 a light tint that leaves the text
    // readable.
    QCOMPARE(sci->SendScintilla(Sci::SCI_INDICGETALPHA, 8L), 100L);

    // Menus: their items are the window's commands (tested with the main
    // window); the frame shows the one of its mode.
    QCOMPARE(ed->EditorPopupMenu(), ed->popmEditorReadOnly);
}

// The frame enters its own controls in the data module's lists for fonts, colours and initial
// sizes. The editor control must stay out of them, since its fonts and colours come from the
// editor style and the highlighters.
void TestEditorFrame::registersItsControlsButNotTheEditor()
{
    TFraSynEditor *ed = e->editor;
    for (QWidget *control : {static_cast<QWidget *>(ed->lisbMultipleItems), ed->SpliMultipleItems, ed->paneDocImages}) {
        QVERIFY2(dm->FontControls.contains(control), qPrintable(control->objectName()));
        QVERIFY(dm->ColorControls.contains(control));
        QVERIFY(dm->InitialSizes.contains(control));
    }
    // The control's inner widgets, such as its viewport, are checked as well, so a registration
    // that walks down the whole widget tree would be noticed.
    for (QWidget *inner : ed->SynEditContent->findChildren<QWidget *>())
        QVERIFY(!dm->InitialSizes.contains(inner));
    QVERIFY(!dm->FontControls.contains(ed->SynEditContent));
    QVERIFY(!dm->ColorControls.contains(ed->SynEditContent));
    QVERIFY(!dm->InitialSizes.contains(ed->SynEditContent));
    QVERIFY(!dm->FontControls.contains(ed->popmEditorReadOnly));

    // Without a data module nothing is registered and nothing fails.
    Tdm *module = dm;
    // The global pointer is null just while the constructor runs. It is put back before the next
    // QVERIFY, because a failing check returns from the function and would leave later tests
    // without a data module.
    dm = nullptr;
    auto lone = std::make_unique<TFraSynEditor>();
    dm = module;
    QVERIFY(!dm->FontControls.contains(lone->lisbMultipleItems));
}

// Names are matched without regard to case or surrounding white space, and the rows mix both forms
// on purpose. A name that is empty or blank counts as plain text.
void TestEditorFrame::applySyntaxChoosesHighlighter_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("highlighter"); // object name; empty: none
    // Extra pixels per line: 10 for plain text, 0 as soon as a highlighter is in use.
    QTest::addColumn<int>("spacing");
    QTest::newRow("Text") << "Text" << "" << 10;
    QTest::newRow("text in capitals") << "TEXT" << "" << 10;
    QTest::newRow("text with blanks") << " \ttext  " << "" << 10;
    QTest::newRow("empty") << "" << "" << 10;
    QTest::newRow("blanks only") << "   " << "" << 10;
    QTest::newRow("Pascal") << "Pascal" << "SynPas" << 0;
    QTest::newRow("pascal in capitals with blanks") << " PASCAL " << "SynPas" << 0;
    QTest::newRow("C++") << "C++" << "SynC" << 0;
    QTest::newRow("VB") << "vb" << "SynVB" << 0;
    QTest::newRow("Java") << "Java" << "SynJava" << 0;
    QTest::newRow("JS") << "js" << "SynJS" << 0;
    QTest::newRow("CSS") << "Css" << "SynCss" << 0;
    // The line end after the name is dropped like a blank.
    QTest::newRow("SQL") << "SQL\n" << "SynSQL" << 0;
    // clang-format on
}

// Plain text takes its colours from two widgets, the background from the tree frame and the font
// colour from the window. Both get unusual values here, so a colour taken from the wrong place
// cannot match by chance.
void TestEditorFrame::applySyntaxChoosesHighlighter()
{
    QFETCH(QString, name);
    QFETCH(QString, highlighter);
    QFETCH(int, spacing);
    QPalette framePalette = e->treeFrame->palette();
    framePalette.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    e->treeFrame->setPalette(framePalette);
    QPalette windowPalette = e->window->palette();
    windowPalette.setColor(QPalette::WindowText, QColor(0xAB, 0xCD, 0xEF));
    e->window->setPalette(windowPalette);

    // Start from the other side so each row really changes something.
    e->editor->ApplySyntax(highlighter.isEmpty() ? "Java" : "Text");
    e->editor->ApplySyntax(name);

    QsciScintilla *sci = e->sci();
    QsciLexer *lexer = e->editor->Highlighter();
    QCOMPARE(lexer ? lexer->objectName() : QString(), highlighter);
    // The frame's answer and the lexer set in the control must be the same object; for plain text
    // both are null.
    QCOMPARE(sci->lexer(), lexer);
    QCOMPARE(e->editor->ExtraLineSpacing(), spacing);
    // Scintilla keeps the extra spacing in two parts, above and below the text. The sum is checked
    // and the split is left open.
    QCOMPARE(sci->SendScintilla(Sci::SCI_GETEXTRAASCENT) + sci->SendScintilla(Sci::SCI_GETEXTRADESCENT), long(spacing));
    if (highlighter.isEmpty()) {
        // Window colours: the tree frame's background, the window's font colour.
        QCOMPARE(e->editor->EditorBackground(), QColor(0x12, 0x34, 0x56));
        QCOMPARE(styleBack(sci, 0), bgr(QColor(0x12, 0x34, 0x56)));
        QCOMPARE(styleFore(sci, 0), bgr(QColor(0xAB, 0xCD, 0xEF)));
        QCOMPARE(sci->SendScintilla(Sci::SCI_STYLEGETSIZE, 0L), long(e->editor->EditorFontSize()));
    } else {
        QCOMPARE(bgr(e->editor->EditorBackground()), dm->EditorStyle[EditorValue::Color]);
        QCOMPARE(styleBack(sci, 0), dm->EditorStyle[EditorValue::Color]);
        // The default style paints the area that no text covers, so it has to carry the same paper
        // as the text.
        QCOMPARE(styleBack(sci, Sci::STYLE_DEFAULT), dm->EditorStyle[EditorValue::Color]);
    }
    // The gutter's own look survives every change of highlighter.
    QCOMPARE(styleBack(sci, Sci::STYLE_LINENUMBER), 0x00595900);
    QVERIFY(sci->SendScintilla(Sci::SCI_STYLEGETBOLD, Sci::STYLE_BRACELIGHT) != 0);
}

// A name that is not in the list leaves the highlighter and the line spacing as they were, but
// still puts the editor style's colours in place. The tree frame's colour is set apart from the
// style's so that this change of paper can be seen.
void TestEditorFrame::unknownSyntaxKeepsHighlighter()
{
    QPalette framePalette = e->treeFrame->palette();
    framePalette.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    e->treeFrame->setPalette(framePalette);

    e->editor->ApplySyntax("Java");
    e->editor->ApplySyntax("HTML");
    // The highlighters are shared objects, so comparing the pointer is enough to show that Java's
    // is still in use. The cast gives both sides the same type for QCOMPARE.
    QCOMPARE(e->editor->Highlighter(), static_cast<QsciLexer *>(Highlighters::instance().SynJava));
    QCOMPARE(e->editor->ExtraLineSpacing(), 0);

    // After plain text: still no highlighter and spacing 10, but the style's colours.
    e->editor->ApplySyntax("Text");
    QCOMPARE(e->editor->EditorBackground(), QColor(0x12, 0x34, 0x56));
    e->editor->ApplySyntax("html");
    QVERIFY(!e->editor->Highlighter());
    QCOMPARE(e->editor->ExtraLineSpacing(), 10);
    QCOMPARE(bgr(e->editor->EditorBackground()), dm->EditorStyle[EditorValue::Color]);
}

// The rule is applied when the editor's viewport is painted, so a step requests a paint with
// update() and then waits for the outcome. It decides on the gutter, the background and whether a
// highlighter may stay, depending on the highlighter and on whether the notebook tree has nodes.
void TestEditorFrame::paintingRule()
{
    // Distinct gutter and background so the rule's effect shows.
    dm->EditorStyle[EditorValue::Color] = 0x00112233;
    dm->EditorStyle[EditorValue::GutterColor] = 0x00445566;
    // A window that is not exposed gets no paint events, and the waits below would time out.
    e->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(e->window.get()));
    // The tree needs a node, because an empty one makes the rule remove the highlighter, as the
    // later step shows.
    EditorFixture::addNode(e->books, "Node", 1);

    e->editor->ApplySyntax("Java");
    e->sci()->viewport()->update();
    QTRY_VERIFY(e->editor->GutterVisible());
    // The line numbers' gutter, and after it the fold boxes of Java's blocks.
    QVERIFY(e->sci()->marginWidth(3) > 0);
    // The fold margin is taken off the sum: 65 is the gutter for line numbers, and the fold boxes
    // come on top of it.
    QCOMPARE(margins(e->sci()) - e->sci()->marginWidth(3), 65);
    QCOMPARE(bgr(e->editor->EditorBackground()), 0x00112233);

    e->editor->ApplySyntax("Text");
    e->sci()->viewport()->update();
    QTRY_VERIFY(!e->editor->GutterVisible());
    QCOMPARE(margins(e->sci()), 0);

    // An unknown name on plain text: the style's colours, then the gutter
    // colour as background since no highlighter is set.
    e->editor->ApplySyntax("HTML");
    e->sci()->viewport()->update();
    QTRY_COMPARE(bgr(e->editor->EditorBackground()), 0x00445566);
    QCOMPARE(styleBack(e->sci(), 0), 0x00445566);

    // An empty notebook tree takes the highlighter away.
    e->editor->ApplySyntax("Pascal");
    e->books->clear();
    e->sci()->viewport()->update();
    QTRY_VERIFY(!e->editor->Highlighter());
    QTRY_VERIFY(!e->editor->GutterVisible());

    // While the main window is hidden, paints change nothing.
    e->window->hide();
    e->editor->ApplySyntax("Java");
    e->editor->ApplyPaintingRule(); // the rule itself still works when asked
    // The tree is still empty at this point, so the direct call takes away the Java highlighter
    // that was set a moment before. This shows that the hidden window holds back the paints and
    // not the rule.
    QVERIFY(!e->editor->Highlighter());
}

// The messages are compared as whole strings, so the blanks at their start and end are part of
// what is expected.
void TestEditorFrame::editCommandRefusals_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("select");
    QTest::addColumn<QString>("message"); // empty: editing starts
    QTest::newRow("nothing selected") << "Alpha" << false << " 请先在左侧目录列表中选择一条项目 ";
    QTest::newRow("recycle bin") << "文档回收站" << true << "文档回收站 节点不可编辑 ";
    QTest::newRow("recycle bin with blanks") << "  文档回收站 " << true << "文档回收站 节点不可编辑 ";
    QTest::newRow("ordinary node") << "Alpha" << true << "";
}

// No notebook is open here, so show() makes the body's origin from the node. A refusal must leave
// no trace: the editor stays read-only, the timer stays off and the tree pane is not asked to
// move.
void TestEditorFrame::editCommandRefusals()
{
    QFETCH(QString, title);
    QFETCH(bool, select);
    QFETCH(QString, message);
    // The id 7 has no row behind it; the check looks at the title and the selection.
    TNodeItem *node = EditorFixture::addNode(e->books, title, 7);
    if (select)
        e->show(node, "body", "Text");
    e->editor->meniReadOnlyEditClick();
    QCOMPARE(e->messages(), message.isEmpty() ? QStringList() : QStringList({message}));
    QCOMPARE(e->editor->IsReadOnly(), !message.isEmpty());
    QCOMPARE(e->editor->TimeAutoSaveContent->isActive(), message.isEmpty());
    // The optional stays empty if the frame never asked for a move, which is different from having
    // asked for the left side (false).
    QCOMPARE(e->frames.treePaneAtRight, message.isEmpty() ? std::optional<bool>(true) : std::nullopt);
}

// Follows one editing session through three auto-save ticks: nothing changed, text changed, and
// syntax changed. The timer's handler is called directly, so the test does not wait 30 seconds for
// a tick.
void TestEditorFrame::editTypeAndAutoSave()
{
    openStandardNotebook();
    // A node below the recycle bin is editable.
    e->show(child, "old child", "Text");
    e->editor->meniReadOnlyEditClick();
    QVERIFY(e->messages().isEmpty());

    // Edit mode: writable, tree pane asked to the right, trees locked.
    QVERIFY(!e->editor->IsReadOnly());
    QVERIFY(e->editor->TimeAutoSaveContent->isActive());
    QCOMPARE(e->frames.treePaneAtRight, std::optional<bool>(true));
    QVERIFY(e->editorPane->isEnabled());
    QVERIFY(!e->books->isEnabled());
    QVERIFY(!e->results->isEnabled());
    QVERIFY(e->syntax->isEnabled());
    QVERIFY(!e->openButton->isEnabled());
    QCOMPARE(e->editor->EditorPopupMenu(), e->editor->popmEditorWritable);

    // A tick without a change writes nothing.
    NotebookBuilder(e->path).exec("UPDATE BOOK SET CONTENTCN = 'outside' WHERE AID = 3");
    // The row was changed behind the editor's back just before. Had the tick written the editor's
    // text, "outside" would have been replaced by "old child".
    e->editor->TimeAutoSaveContentTimer();
    QCOMPARE(readBook(e->path)[2].CONTENTCN.toString(), QString("outside"));
    // (The body as it was read again, so the save below asks nothing.)
    NotebookBuilder(e->path).exec("UPDATE BOOK SET CONTENTCN = 'old child' WHERE AID = 3");

    // The caret stands at the start after a load, so it is moved first to let the keys append to
    // the text.
    e->sci()->SendScintilla(Sci::SCI_DOCUMENTEND);
    QTest::keyClicks(e->sci(), " new");
    QCOMPARE(e->editor->ContentText(), QString("old child new"));
    QVERIFY(e->editor->IsModified());
    e->editor->TimeAutoSaveContentTimer();

    // Index 2 is the third row, AID 3, the same one the UPDATE statements above address.
    const BookRow row = readBook(e->path)[2];
    QCOMPARE(row.CONTENTCN.toString(), QString("old child new"));
    QCOMPARE(row.SYNTAX.toString(), QString("Text"));
    QVERIFY(!e->editor->IsModified());
    // An auto-save stores the text and clears the changed flag but leaves the editor in edit mode
    // with the timer running. That is the difference from the save command.
    QVERIFY(!e->editor->IsReadOnly());
    QVERIFY(e->editor->TimeAutoSaveContent->isActive());
    // An open transaction would keep the notebook locked against the other connections that this
    // test opens.
    QVERIFY(!dm->trn_MP.active());

    // A changed syntax alone is saved with the next tick.
    e->syntax->setCurrentText("C++");
    // The fixture connects nothing to the syntax box, so the flag that a tick looks at has to be
    // set by hand.
    e->editor->SetModified(true);
    e->editor->TimeAutoSaveContentTimer();
    QCOMPARE(readBook(e->path)[2].SYNTAX.toString(), QString("C++"));
    QVERIFY(e->messages().isEmpty());
}

// The save command does in one step what an auto-save leaves out: it writes the row, stops the
// timer, locks the text and puts the tree pane, trees, syntax box and open button back as they
// were for browsing.
void TestEditorFrame::saveReturnsToBrowseMode()
{
    openStandardNotebook();
    e->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(e->window.get()));
    e->show(alpha, "begin end.", "Pascal");
    e->editor->meniReadOnlyEditClick();
    QCOMPARE(e->frames.treePaneAtRight, std::optional<bool>(true));
    e->sci()->SendScintilla(Sci::SCI_DOCUMENTSTART);
    QTest::keyClicks(e->sci(), "x");
    e->editor->meniWritableSaveClick();

    // The caret was sent to the start of the document, so the typed letter comes first in the
    // stored body.
    QCOMPARE(readBook(e->path)[0].CONTENTCN.toString(), QString("xbegin end."));
    QVERIFY(e->editor->IsReadOnly());
    QVERIFY(!e->editor->IsModified());
    QVERIFY(!e->editor->TimeAutoSaveContent->isActive());
    QCOMPARE(e->frames.treePaneAtRight, std::optional<bool>(false));
    QVERIFY(e->books->isEnabled());
    QVERIFY(e->results->isEnabled());
    QVERIFY(!e->syntax->isEnabled());
    QVERIFY(e->openButton->isEnabled());
    QCOMPARE(e->editor->EditorPopupMenu(), e->editor->popmEditorReadOnly);
}

// The two rows break the write in different ways: one lets the UPDATE begin and then refuses it,
// the other makes a statement that names the SYNTAX column invalid.
void TestEditorFrame::failedSaveNamesItsReason_data()
{
    QTest::addColumn<QString>("change"); // made by another program while the text is edited
    QTest::addColumn<QString>("reason"); // SQLite's own text, after the save's message
    QTest::newRow("a trigger refuses")
        << "CREATE TRIGGER no_update BEFORE UPDATE ON BOOK BEGIN SELECT RAISE(ABORT, 'disk quota'); END"
        << "disk quota";
    QTest::newRow("a column is gone") << "ALTER TABLE BOOK RENAME COLUMN SYNTAX TO SYNTAXES"
                                      << "no such column: SYNTAX";
}

void TestEditorFrame::failedSaveNamesItsReason()
{
    QFETCH(QString, change);
    QFETCH(QString, reason);
    openStandardNotebook();
    e->show(alpha, "begin end.", "Pascal");
    e->editor->meniReadOnlyEditClick();
    // Typed at the start, where the caret is after a load, giving "typed begin end.".
    QTest::keyClicks(e->sci(), "typed ");
    // The change comes after the node was shown, so the body is still read normally and the save
    // is the step that meets the problem.
    NotebookBuilder(e->path).exec(change);
    QVERIFY(!e->editor->SaveContent());
    const QStringList messages = e->messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(" 对编辑器中修改后的内容进行保存时发生了错误 \r\n"),
             qPrintable(messages.first()));
    // The reason is looked for anywhere in the message, so the test does not depend on wording
    // that may stand around it.
    QVERIFY2(messages.first().contains(reason), qPrintable(messages.first()));
    QCOMPARE(e->editor->ContentText(), QString("typed begin end."));
    QVERIFY(e->editor->IsModified());
}

// RAISE(ABORT) undoes the failed statement but leaves SQLite's transaction open, so the save has
// to roll it back itself. The text and the changed flag must survive, since the editor now holds
// the one copy of the new text.
void TestEditorFrame::failingSaveRollsBackAndKeepsText()
{
    openStandardNotebook();
    NotebookBuilder(e->path).exec(
        "CREATE TRIGGER no_update BEFORE UPDATE ON BOOK BEGIN SELECT RAISE(ABORT, 'locked'); END");
    e->show(alpha, "begin end.", "Pascal");
    e->editor->meniReadOnlyEditClick();
    QTest::keyClicks(e->sci(), "typed ");
    QVERIFY(!e->editor->SaveContent());
    QCOMPARE(e->messages(), QStringList({" 对编辑器中修改后的内容进行保存时发生了错误 \r\nlocked"}));
    // If the transaction stayed active, the next attempt to save could not start cleanly.
    QVERIFY(!dm->trn_MP.active());
    QVERIFY(e->editor->IsModified());
    QCOMPARE(e->editor->ContentText(), QString("typed begin end."));
    QCOMPARE(readBook(e->path)[0].CONTENTCN.toString(), QString("begin end."));

    // The save command stays in edit mode, text and flag kept, the auto-save running.
    e->editor->meniWritableSaveClick();
    // One message came from SaveContent() above and one from the command, so a second failure is
    // told again and not swallowed.
    QCOMPARE(e->messages().size(), 2);
    QVERIFY(!e->editor->IsReadOnly());
    QVERIFY(e->editor->IsModified());
    QVERIFY(e->editor->TimeAutoSaveContent->isActive());
    QCOMPARE(e->editor->ContentText(), QString("typed begin end."));
    // The trees stay locked after the failure, which keeps the user from moving to another node
    // and losing the unsaved text.
    QVERIFY(!e->books->isEnabled());

    // Once the write succeeds, the same command saves and returns to browse mode.
    NotebookBuilder(e->path).exec("DROP TRIGGER no_update");
    e->editor->meniWritableSaveClick();
    QVERIFY(e->editor->IsReadOnly());
    QVERIFY(!e->editor->IsModified());
    QCOMPARE(readBook(e->path)[0].CONTENTCN.toString(), QString("typed begin end."));
}

// Without a chosen syntax the save stops with a message before it writes. A tick repeats the
// message as long as the box is empty, so two ticks give two messages.
void TestEditorFrame::emptySyntaxBoxWritesNothing()
{
    openStandardNotebook();
    e->show(alpha, "begin end.", "Pascal");
    e->editor->meniReadOnlyEditClick();
    // Index -1 leaves the box with no current entry, and its text becomes empty.
    e->syntax->setCurrentIndex(-1);
    QTest::keyClicks(e->sci(), "lost? ");

    e->editor->TimeAutoSaveContentTimer();
    e->editor->TimeAutoSaveContentTimer();
    QCOMPARE(e->messages(), QStringList({" 选择一个文档语法 ", " 选择一个文档语法 "}));
    QVERIFY(e->editor->IsModified());
    QVERIFY(!e->editor->SaveContent()); // nothing written

    // The save command keeps edit mode, so the typed text is not dropped.
    e->editor->meniWritableSaveClick();
    QVERIFY(!e->editor->IsReadOnly());
    QVERIFY(e->editor->IsModified());
    QVERIFY(e->editor->TimeAutoSaveContent->isActive());
    QCOMPARE(e->editor->ContentText(), QString("lost? begin end."));
    QCOMPARE(readBook(e->path)[0].CONTENTCN.toString(), QString("begin end."));
}

void TestEditorFrame::browseModeDropsTypingAndUndoesChanges()
{
    openStandardNotebook();
    e->show(alpha, "begin end.", "Pascal");
    QVERIFY(!e->editor->IsModified());
    // A load must not be an undo step; otherwise an undo could bring back the body of the node
    // shown before.
    QVERIFY(!e->sci()->isUndoAvailable());

    QTest::keyClicks(e->sci(), "abc");
    QTest::keyClick(e->sci(), Qt::Key_Return);
    QTest::keyClick(e->sci(), Qt::Key_Delete);
    QCOMPARE(e->editor->ContentText(), QString("begin end."));
    QVERIFY(!e->editor->IsModified());

    // A change that gets past the read-only flag is taken back.
    e->sci()->insertAt("sneaked ", 0, 0);
    // insertAt() lifts the control's read-only flag for its own insertion, so the text does get
    // in. It is taken back from the event loop and not within the call, hence the plain check here
    // and the waiting one after it.
    QCOMPARE(e->editor->ContentText(), QString("sneaked begin end."));
    QTRY_COMPARE(e->editor->ContentText(), QString("begin end."));
    QVERIFY(e->editor->IsReadOnly());

    // A load is never taken back, also a load straight into the control.
    e->editor->SetContentText("loaded");
    e->sci()->setText("direct");
    // Gives an undo that might be queued the time to run; without the pause the check would pass
    // before anything could go wrong.
    QTest::qWait(10);
    QCOMPARE(e->editor->ContentText(), QString("direct"));
}

// The columns describe what the user does, whether the database refuses the write, and what
// closing then leads to. Only a failed write is followed by the question whether to close anyway.
void TestEditorFrame::saveBeforeClose_data()
{
    // clang-format off
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("type");
    QTest::addColumn<QString>("syntaxName");
    QTest::addColumn<bool>("failWrites");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("body"); // stored afterwards
    QTest::addColumn<QStringList>("messages");
    // Two messages in this order: the save's error, then the question with its two buttons, which
    // the fake prompter records in the same list.
    const QStringList failed{" 对编辑器中修改后的内容进行保存时发生了错误 \r\nlocked",
                             "编辑器中的内容没有保存到笔记本文件中。\r\n"
                             "不保存就关闭, 这些内容将丢失; 取消后可以先复制内容 [不保存, 关闭|取消]"};
    QTest::newRow("browse mode") << false << false << "Pascal" << false << true << "begin end." << QStringList();
    // Writes would fail in this row, yet closing is allowed without a message. This proves that
    // unchanged text is not written at all.
    QTest::newRow("edit, unchanged") << true << false << "Pascal" << true << true << "begin end." << QStringList();
    QTest::newRow("edit, changed") << true << true << "Pascal" << false << true << "new begin end." << QStringList();
    QTest::newRow("database failure, cancelled") << true << true << "Pascal" << true << false << "begin end." << failed;
    // The answer lets the window close although the stored body is still the old one.
    QTest::newRow("database failure, closed anyway") << true << true << "Pascal" << true << true << "begin end." << failed;
    // With no syntax chosen the close is refused outright, and the question about losing the text
    // is not asked.
    QTest::newRow("no syntax") << true << true << "" << false << false << "begin end."
                               << QStringList({" 选择一个文档语法 "});
    // clang-format on
}

void TestEditorFrame::saveBeforeClose()
{
    QFETCH(bool, edit);
    QFETCH(bool, type);
    QFETCH(QString, syntaxName);
    QFETCH(bool, failWrites);
    QFETCH(bool, result);
    QFETCH(QString, body);
    QFETCH(QStringList, messages);
    openStandardNotebook();
    if (failWrites)
        NotebookBuilder(e->path).exec(
            "CREATE TRIGGER no_update BEFORE UPDATE ON BOOK BEGIN SELECT RAISE(ABORT, 'locked'); END");
    // In the row without a syntax the empty name is not found in the box, which leaves it at index
    // -1.
    e->show(alpha, "begin end.", syntaxName);
    if (edit)
        e->editor->meniReadOnlyEditClick();
    if (type)
        QTest::keyClicks(e->sci(), "new ");
    // The question after a failed write is answered as the row expects.
    e->f.fakes.prompter.confirmAnswers = {result};
    // The same column serves as the answer given to the question and as the expected return value.
    // Rows that raise no question leave the answer unused.
    QCOMPARE(e->editor->SaveBeforeClose(), result);
    QCOMPARE(readBook(e->path)[0].CONTENTCN.toString(), body);
    QCOMPARE(e->messages(), messages);
}

// White space around real text is kept as stored, while a body of nothing but white space is shown
// as empty, just like a null.
void TestEditorFrame::sameTitleEntryShowsBody_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("body") << QVariant("  body\nline  ") << "  body\nline  ";
    QTest::newRow("blanks only") << QVariant(" \r\n\t ") << "";
    QTest::newRow("null") << QVariant() << "";
}

void TestEditorFrame::sameTitleEntryShowsBody()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    // The rows get the ids 1 for "Top", 2 for "Mid", 3 for the Java entry below it and 4 for the
    // SQL entry at the top level. The records made further down refer to 3 and 4.
    e->openNotebook([&](NotebookBuilder &nb) {
        const qint32 top = nb.addDir(0, "Top");
        const qint32 mid = nb.addDir(top, "Mid");
        nb.add(mid, "Same", stored, "Java");
        nb.add(0, "Same", "other", "SQL");
    });
    e->editor->SetContentText("previous");
    e->editor->ApplySyntax("SQL");
    e->syntax->setCurrentText("SQL");
    // The spy is created after the box was set to SQL, so that preparation is not counted.
    QSignalSpy syntaxChanges(e->syntax, &QComboBox::currentIndexChanged);

    TNodeDataRec first{4, 4, 0, QString(), "SQL"};
    // The syntax is given in lower case with blanks around it, and the box must still end up on
    // its own entry "Java".
    TNodeDataRec second{3, 3, 2, QString(), " java "};
    e->editor->lisbMultipleItems->addItem(new TListEntry("Same", first));
    e->editor->lisbMultipleItems->addItem(new TListEntry("Same", second));
    e->editor->ShowSameTitleList();
    QVERIFY(!e->editor->lisbMultipleItems->isHidden());
    QVERIFY(!e->editor->SpliMultipleItems->isHidden());
    e->editor->lisbMultipleItems->setCurrentRow(1);
    // setCurrentRow() alone does not count as a click, so the handler is called directly, and it
    // reads the list's current entry.
    e->editor->lisbMultipleItemsClick();

    QCOMPARE(e->editor->ContentText(), shown);
    QVERIFY(!e->editor->IsModified());
    QCOMPARE(e->syntax->currentText(), QString("Java"));
    QCOMPARE(syntaxChanges.count(), 0); // showing is no change of syntax
    // The path is built from the parents of row 3 and leaves out the entry's own title.
    QCOMPARE(e->pathLabel->text(), QString("目录结构:  Top >> Mid"));
    QCOMPARE(e->pathLabel->toolTip(), QString("目录结构:  Top >> Mid"));
    // The entry is drawn with its own syntax, not the previous node's.
    QCOMPARE(e->editor->Highlighter(), static_cast<QsciLexer *>(Highlighters::instance().SynJava));

    e->editor->HideSameTitleList();
    QVERIFY(e->editor->lisbMultipleItems->isHidden());
    QVERIFY(e->editor->SpliMultipleItems->isHidden());
    QVERIFY(e->editor->paneDocImages->isHidden());
}

// A list widget normally jumps to the next entry that starts with the typed letter; here "c" would
// lead to "cherry" in row 2. Typed letters must be dropped, while the arrow keys still move the
// current row.
void TestEditorFrame::sameTitleListDropsTypedKeys()
{
    QListWidget *list = e->editor->lisbMultipleItems;
    for (const char *title : {"apple", "banana", "cherry"})
        list->addItem(new TListEntry(title, TNodeDataRec{}));
    e->editor->ShowSameTitleList();
    list->setCurrentRow(0);
    QTest::keyClicks(list, "c");
    QCOMPARE(list->currentRow(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
}

// The marks go with the press itself, before the menu is asked for, so the two steps are sent and
// checked one after the other.
void TestEditorFrame::rightPressPopsUpTheModesMenu()
{
    TFraSynEditor *ed = e->editor;
    // A right press clears the highlight-all marks, then the browse menu pops up.
    e->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(e->window.get()));
    ed->SetContentText("word Word WORD");
    ed->SetSearchHighlight("word");
    QCOMPARE(ed->SearchHighlightCount(), 3);
    // At x = 80 the point lies to the right of the 65 pixel gutter, so the press lands on the
    // text.
    const QPoint at(80, 10);
    QTest::mousePress(e->sci()->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QCOMPARE(ed->SearchHighlightCount(), 0);
    // A simulated mouse press brings no context menu event with it, so that event is built and
    // sent separately.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, e->sci()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(e->sci()->viewport(), &menuEvent);
    QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget *>(ed->popmEditorReadOnly));
    // An open pop-up would take the mouse and key input of whatever runs next.
    ed->popmEditorReadOnly->close();
}

void TestEditorFrame::wheelFollowsFontSizeBar_data()
{
    QTest::addColumn<int>("editorSize");
    QTest::addColumn<int>("barValue");
    QTest::addColumn<bool>("barEnabled");
    // One notch of the wheel is 120; a positive value turns it up and a negative one down.
    QTest::addColumn<int>("wheel"); // angle delta
    QTest::addColumn<int>("expected");
    QTest::newRow("down, below minimum, bar elsewhere") << 7 << 12 << true << -120 << 9;
    // The bar already stands at 9, so setting it to 9 again emits no signal. The editor must get
    // from 7 to 9 all the same, without help from the bar.
    QTest::newRow("down, below minimum, bar at minimum") << 7 << 9 << true << -120 << 9;
    QTest::newRow("up, above maximum") << 30 << 25 << true << 120 << 25;
    QTest::newRow("down, inside range") << 14 << 20 << true << -120 << 14;
    // A disabled bar means that no size can be chosen, so the wheel leaves the 7 alone although it
    // is outside the range.
    QTest::newRow("bar disabled") << 7 << 12 << false << -120 << 7;
}

// The font size and the bar can disagree, and a turn of the wheel has to bring them together
// inside the bar's range of 9 to 25. A size of 30 comes down to 25, while a size of 14 stays and
// draws the bar from 20 to 14.
void TestEditorFrame::wheelFollowsFontSizeBar()
{
    QFETCH(int, editorSize);
    QFETCH(int, barValue);
    QFETCH(bool, barEnabled);
    QFETCH(int, wheel);
    QFETCH(int, expected);
    // The status bar's handler: the editor takes the bar's position.
    QObject::connect(e->fontBar, &QSlider::valueChanged, e->editor, &TFraSynEditor::SetEditorFontSize);
    // The bar is set first, because its signal passes the value on to the editor. In the other
    // order the editor would end at the bar's value and the two would never differ.
    e->fontBar->setValue(barValue);
    e->editor->SetEditorFontSize(editorSize);
    e->fontBar->setEnabled(barEnabled);

    // No modifier is held, so this is plain scrolling and not the Ctrl and wheel zoom that
    // Scintilla knows by itself.
    QWheelEvent event(QPointF(20, 20), e->sci()->viewport()->mapToGlobal(QPoint(20, 20)), QPoint(), QPoint(0, wheel),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(e->sci()->viewport(), &event);
    QCOMPARE(e->editor->EditorFontSize(), expected);
    if (barEnabled)
        QCOMPARE(e->fontBar->value(), qBound(9, editorSize, 25));
}

void TestEditorFrame::fontSizeReachesHighlighters()
{
    e->editor->ApplySyntax("Pascal");
    e->editor->SetEditorFontSize(17);
    const int key = PascalLexer::styleOf(PascalAttribute::Key);
    QCOMPARE(e->sci()->SendScintilla(Sci::SCI_STYLEGETSIZE, long(key)), 17L);
    // Reserved words stay bold (QScintilla hands Qt's weight over negated).
    QCOMPARE(e->sci()->SendScintilla(Sci::SCI_STYLEGETWEIGHT, long(key)), -long(QFont::Bold));
    // The size was changed while Pascal was in use, so finding 17 here shows that it reached the
    // highlighters that were not shown at the time.
    e->editor->ApplySyntax("C++");
    QCOMPARE(e->sci()->SendScintilla(Sci::SCI_STYLEGETSIZE, long(QsciLexerCPP::Keyword)), 17L);
    e->editor->ApplySyntax("Text");
    QCOMPARE(e->sci()->SendScintilla(Sci::SCI_STYLEGETSIZE, 0L), 17L);
    QCOMPARE(e->sci()->SendScintilla(Sci::SCI_STYLEGETSIZE, long(Sci::STYLE_DEFAULT)), 17L);
}

// Matching ignores case beyond ASCII too: "ä" finds both "Ä" and "ä". In the first search "aBc"
// matches three words, and the shorter "ab" is no match.
void TestEditorFrame::highlightAllIgnoresCase()
{
    e->editor->SetContentText("Abc abc ABC ab\n中文Ä ä");
    e->editor->SetSearchHighlight("aBc");
    QCOMPARE(e->editor->SearchHighlightCount(), 3);
    e->editor->SetSearchHighlight("ä");
    QCOMPARE(e->editor->SearchHighlightCount(), 2);
    e->editor->SetSearchHighlight("中文");
    QCOMPARE(e->editor->SearchHighlightCount(), 1);
    e->editor->ClearSearchHighlight();
    QCOMPARE(e->editor->SearchHighlightCount(), 0);
    // An empty search matches nothing and must return without marking, not match at every
    // position.
    e->editor->SetSearchHighlight("");
    QCOMPARE(e->editor->SearchHighlightCount(), 0);
}

// Blanks at the end of a line stay as long as the caret is on it, so that typing "one " and the
// next word works, and are removed once the caret moves to another line.
void TestEditorFrame::trailingBlanksGoWhenCaretLeavesLine()
{
    openStandardNotebook();
    // The caret's line is reported as the editor paints.
    e->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(e->window.get()));
    e->show(alpha, "", "Pascal");
    e->editor->meniReadOnlyEditClick();
    QTest::keyClicks(e->sci(), "one  ");
    QCOMPARE(e->editor->ContentText(), QString("one  "));
    QTest::keyClick(e->sci(), Qt::Key_Return);
    QTest::keyClicks(e->sci(), "two  ");
    QTRY_COMPARE(e->editor->ContentText(), QString("one\ntwo  "));
    QTest::keyClick(e->sci(), Qt::Key_Up);
    // Up moves the caret from the second line to the first, which lets the blanks after "two" go.
    QTRY_COMPARE(e->editor->ContentText(), QString("one\ntwo"));
    // Undoing the trim brings the blanks back without trimming again.
    e->sci()->undo();
    // A trim set off by the undo would come a little later, so the test waits before it looks.
    // Without this the check could pass too early.
    QTest::qWait(50);
    QCOMPARE(e->editor->ContentText(), QString("one\ntwo  "));
}

void TestEditorFrame::bodyWithNulKeepsItsTail_data()
{
    QTest::addColumn<int>("typedAt"); // -1: at the end
    QTest::addColumn<QString>("expected");
    // The length is passed because a NUL ends a plain C string: "beforeZ" is 7 bytes, the NUL 1
    // and "after" 5, together 13. Position 6 is just before the NUL and 7 just behind it.
    QTest::newRow("typed before the NUL") << 6 << QString::fromUtf8("beforeZ\0after", 13);
    QTest::newRow("typed after the NUL") << 7 << QString::fromUtf8("before\0Zafter", 13);
    QTest::newRow("typed at the end") << -1 << QString::fromUtf8("before\0afterZ", 13);
}

// Takes the body through the whole circle of storing, showing, editing and saving. A step that
// handled it as a NUL-terminated string would cut it down to "before".
void TestEditorFrame::bodyWithNulKeepsItsTail()
{
    QFETCH(int, typedAt);
    QFETCH(QString, expected);
    const QString body = QString::fromUtf8("before\0after", 12);
    e->openNotebook([&](NotebookBuilder &nb) { nb.add(0, "Nul", body, "Text"); });
    TNodeItem *node = EditorFixture::addNode(e->books, "Nul", 1);
    // The body as the notebook holds it, NUL and tail included.
    const QString stored = readBook(e->path)[0].CONTENTCN.toString();
    // Checked before the editor comes in, so that a body already cut by the storage is not blamed
    // on the editor.
    QCOMPARE(stored, body);

    e->show(node, stored, "Text");
    QCOMPARE(e->editor->ContentText(), body);
    // Scintilla counts bytes. The body is plain ASCII, so 6 + 1 + 5 gives 12.
    QCOMPARE(e->sci()->SendScintilla(Sci::SCI_GETLENGTH), 12L);
    QVERIFY(!e->editor->IsModified());
    QCOMPARE(e->sci()->SendScintilla(Sci::SCI_GETCURRENTPOS), 0L);

    e->editor->meniReadOnlyEditClick();
    e->sci()->SendScintilla(Sci::SCI_GOTOPOS, typedAt < 0 ? 12L : long(typedAt));
    QTest::keyClicks(e->sci(), "Z");
    e->editor->meniWritableSaveClick();

    QVERIFY(e->messages().isEmpty());
    QCOMPARE(readBook(e->path)[0].CONTENTCN.toString(), expected);
    QCOMPARE(e->editor->ContentText(), expected);
}

void TestEditorFrame::plainTextFollowsWindowColourStyle()
{
    // At start-up the first body is shown before the window colour style
    // reaches the window; a "Text" body must still end up on that colour.
    e->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(e->window.get()));
    // Keeps the notebook tree from being empty, a case that the painting rule treats differently.
    EditorFixture::addNode(e->books, "Node", 1);
    e->editor->SetContentText("light text\nsecond line");
    e->editor->ApplySyntax("Text");

    const QColor dark(0x39, 0x39, 0x39);
    const QColor light(0xC9, 0xC9, 0xC9);
    QPalette palette = e->window->palette();
    palette.setColor(QPalette::Window, dark);
    palette.setColor(QPalette::WindowText, light);
    // The palette is set on the window alone. The tree frame has none of its own in this test, so
    // it inherits the new background, and the editor reads it from there.
    e->window->setPalette(palette);

    // Compared without waiting: the editor must have followed by the time setPalette() returns.
    QCOMPARE(e->editor->EditorBackground(), dark);
    QCOMPARE(styleBack(e->sci(), 0), bgr(dark));
    QCOMPARE(styleFore(e->sci(), 0), bgr(light));
    // The rendering: paper below the text is the window colour.
    const QImage image = e->sci()->viewport()->grab().toImage();
    // A strip 10 pixels high near the bottom, well below the two lines of text, where nothing but
    // paper should be painted.
    const QRect below(0, image.height() - 20, image.width(), 10);
    QCOMPARE(QColor(mostCommon(colourCounts(image, below))), dark);

    // A syntax with a highlighter keeps the editor style's paper.
    e->editor->ApplySyntax("Java");
    palette.setColor(QPalette::Window, QColor(0x10, 0x20, 0x30));
    e->window->setPalette(palette);
    QCOMPARE(bgr(e->editor->EditorBackground()), dm->EditorStyle[EditorValue::Color]);
}

void TestEditorFrame::currentLineAndSelectionKeepTextColours()
{
    // Black paper, grey text; a red current line and a blue selection, both
    // translucent, and a green selected text.
    e.reset();
    // The old fixture was destroyed first. Assigning alone would create the new one while the old
    // one and its data module were still alive.
    e = std::make_unique<EditorFixture>();
    QVERIFY(e->build([] {
        // Stored colours have red in the lowest byte: 0x000000FF is red, 0x00FF0000 blue and
        // 0x0000FF00 green. They are set in the callback because the frame takes over the style
        // while it is being created.
        dm->EditorStyle[EditorValue::LineHighlightBackground] = 0x000000FF;
        dm->EditorStyle[EditorValue::LineHighlightBackAlpha] = 100;
        dm->EditorStyle[EditorValue::SelectedBackground] = 0x00FF0000;
        dm->EditorStyle[EditorValue::SelectedBackAlpha] = 120;
        dm->EditorStyle[EditorValue::SelectedForeground] = 0x0000FF00;
    }));
    QPalette framePalette = e->treeFrame->palette();
    // On black paper a blend is simply the colour times its opacity, so the expected values below
    // can be worked out by hand.
    framePalette.setColor(QPalette::Window, Qt::black);
    e->treeFrame->setPalette(framePalette);
    QPalette windowPalette = e->window->palette();
    windowPalette.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    e->window->setPalette(windowPalette);
    e->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(e->window.get()));
    EditorFixture::addNode(e->books, "Node", 1);
    e->editor->SetContentText("HHHH MMMM WWWW\nnext");
    e->editor->ApplySyntax("Text");
    // "HHHH" selected, the caret after it: its line is the current line.
    e->sci()->SendScintilla(Sci::SCI_SETSEL, 0UL, 4L);
    e->sci()->SendScintilla(Sci::SCI_SETCARETPERIOD, 0UL); // no blinking caret
    // With width 0 no caret is drawn, and its pixels cannot mix with the colours counted below.
    e->sci()->SendScintilla(Sci::SCI_SETCARETWIDTH, 0UL);

    QsciScintilla *sci = e->sci();
    const QImage image = sci->viewport()->grab().toImage();
    const QHash<QRgb, int> selected = colourCounts(image, textRect(sci, 0, 4));
    // Characters 5 to 14 are "MMMM WWWW", on the current line but outside the selection.
    const QHash<QRgb, int> current = colourCounts(image, textRect(sci, 5, 14));

    // Current line: red at 100/255 over black, the text in its own grey.
    QCOMPARE(QColor(mostCommon(current)), QColor(100, 0, 0));
    // The exact grey proves that the line colour lies behind the text. A translucent red layer
    // over it would turn (128, 128, 128) into about (178, 78, 78), and no pure grey pixel would
    // remain.
    QVERIFY2(current.value(qRgb(0x80, 0x80, 0x80)) > 0, "grey text on the current line");
    // Selection: blue at 120/255 over black, the text in the selection's green.
    QCOMPARE(QColor(mostCommon(selected)), QColor(0, 0, 120));
    QVERIFY2(selected.value(qRgb(0, 0xFF, 0)) > 0, "green selected text");
    // No grey may be left inside the selection, where the selected text colour replaces the normal
    // one.
    QCOMPARE(selected.value(qRgb(0x80, 0x80, 0x80)), 0);
}

// Characters up to the space count as blank, the control character 0x1F among them. The
// ideographic space does not, in line with the trimming used for stored bodies.
void TestEditorFrame::nonBlankTextFollowsChanges_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("nonBlank");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("blanks and controls") << QString(" \t\r\n\x1f ") << false;
    QTest::newRow("letter") << QString("x") << true;
    QTest::newRow("Chinese only") << QString("\n中") << true;
    QTest::newRow("ideographic space counts as text") << QString("\u3000") << true;
    // Past the first chunk the bytes are read in.
    QTest::newRow("text after 200 000 blanks") << (QString(200000, ' ') + "x") << true;
    // Made of line ends despite its title, so the search for text has to run through 200 000 lines
    // to the end.
    QTest::newRow("200 000 blanks") << QString(200000, '\n') << false;
}

void TestEditorFrame::nonBlankTextFollowsChanges()
{
    QFETCH(QString, body);
    QFETCH(bool, nonBlank);
    // The answer for the text loaded before is not kept for the new one.
    e->editor->SetContentText(nonBlank ? QString(" ") : QString("x"));
    QCOMPARE(e->editor->HasNonBlankText(), !nonBlank);
    e->editor->SetContentText(body);
    QCOMPARE(e->editor->HasNonBlankText(), nonBlank);
    // The quick answer must agree with trimming the whole text, which is the definition it stands
    // in for.
    QCOMPARE(e->editor->HasNonBlankText(), !mp::trimmed(e->editor->ContentText()).isEmpty());
    // Changes made afterwards are seen, also typed ones and deletions.
    QsciScintilla *sci = e->editor->SynEditContent;
    // Scintilla ignores text changes in a read-only document. The messages below go straight to
    // the control, so a remembered answer has to be dropped by the control's own notifications.
    sci->setReadOnly(false);
    sci->SendScintilla(Sci::SCI_APPENDTEXT, 1UL, "y");
    QVERIFY(e->editor->HasNonBlankText());
    sci->SendScintilla(Sci::SCI_CLEARALL);
    QVERIFY(!e->editor->HasNonBlankText());
    sci->SendScintilla(Sci::SCI_APPENDTEXT, 2UL, " z");
    QVERIFY(e->editor->HasNonBlankText());
    // Removes the one byte at position 1, the "z", and leaves a single blank.
    sci->SendScintilla(Sci::SCI_DELETERANGE, 1UL, 1L);
    QVERIFY(!e->editor->HasNonBlankText());
}

void TestEditorFrame::loadingTextIsNotReportedPerInsertion()
{
    if (QAccessible::isActive())
        QSKIP("an assistive tool listens: insertions are reported to it");
    QsciScintilla *sci = e->editor->SynEditContent;
    // There is old text to replace, so a load that was reported would show a deletion as well as
    // an insertion.
    e->editor->SetContentText("old text");
    int textChanges = 0;
    int changed = 0;
    // The second argument is a set of bits saying what happened. The test counts inserted and
    // deleted text and passes over other modifications such as styling.
    const auto counter = connect(sci, &QsciScintillaBase::SCN_MODIFIED, this,
                                 [&](int, int type, const char *, int, int, int, int, int, int, int) {
                                     if (type & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT))
                                         ++textChanges;
                                 });
    const auto changes = connect(sci, &QsciScintilla::textChanged, this, [&] { ++changed; });
    e->editor->SetContentText(QString(100000, 'x') + "\n中");
    QCOMPARE(textChanges, 0);
    QCOMPARE(changed, 1); // the load itself is still told once
    QCOMPARE(e->editor->ContentText(), QString(100000, 'x') + "\n中");

    // Changes made afterwards are reported again.
    sci->setReadOnly(false);
    sci->SendScintilla(Sci::SCI_APPENDTEXT, 1UL, "y");
    QCOMPARE(textChanges, 1);
    // The lambdas hold references to local variables, so the connections must end before the
    // function does.
    disconnect(counter);
    disconnect(changes);
}

// The counters are not reset between the steps, so textChanged reaches 1 for the letter, 2 for
// Return, 3 for the undo and 4 for the appended text. The long first line stands for a body in
// which a report per insertion would be costly.
void TestEditorFrame::typingIsToldOnceWithoutPerInsertionReports()
{
    if (QAccessible::isActive())
        QSKIP("an assistive tool listens: insertions are reported to it");
    QsciScintilla *sci = e->sci();
    e->editor->SetContentText(QString(100000, 'x') + "\n  indented");
    sci->setReadOnly(false);
    sci->SendScintilla(Sci::SCI_DOCUMENTEND);
    int reports = 0;
    int changed = 0;
    int linesChanged = 0;
    const auto counter = connect(sci, &QsciScintillaBase::SCN_MODIFIED, this,
                                 [&](int, int type, const char *, int, int, int, int, int, int, int) {
                                     if (type & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT))
                                         ++reports;
                                 });
    const auto changes = connect(sci, &QsciScintilla::textChanged, this, [&] { ++changed; });
    const auto lineChanges = connect(sci, &QsciScintilla::linesChanged, this, [&] { ++linesChanged; });

    QTest::keyClick(sci, Qt::Key_A);
    QCOMPARE(e->editor->ContentText(), QString(100000, 'x') + "\n  indenteda");
    QCOMPARE(reports, 0);
    QCOMPARE(changed, 1);
    // The letter stays on its line, so the number of lines is unchanged and no signal for it may
    // come.
    QCOMPARE(linesChanged, 0);

    // Return inserts the line end and the indentation: told once, lines too.
    QTest::keyClick(sci, Qt::Key_Return);
    QCOMPARE(e->editor->ContentText(), QString(100000, 'x') + "\n  indenteda\n  ");
    QCOMPARE(reports, 0);
    // Return makes two insertions, the line end and the two blanks copied from the line above, yet
    // adds one to the count.
    QCOMPARE(changed, 2);
    QCOMPARE(linesChanged, 1);

    // An undo by key (the indentation, its own step) is told once too.
    QTest::keyClick(sci, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e->editor->ContentText(), QString(100000, 'x') + "\n  indenteda\n");
    QCOMPARE(reports, 0);
    QCOMPARE(changed, 3);

    // Qt holds a plain interface for the control, not QScintilla's, which
    // would count the characters up to the caret on every update of the view.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(sci);
    QVERIFY(iface);
    QVERIFY(!iface->textInterface());
    QCOMPARE(iface->role(), QAccessible::EditableText);

    // Changes made outside the keys are reported as they happen.
    sci->SendScintilla(Sci::SCI_APPENDTEXT, 1UL, "y");
    // The holding back of reports applies to key handling alone: a message sent directly to the
    // control is reported at once.
    QCOMPARE(reports, 1);
    QCOMPARE(changed, 4);
    disconnect(counter);
    disconnect(changes);
    disconnect(lineChanges);
}

void TestEditorFrame::assistiveToolHearsTypedText()
{
    // Qt's accessibility on, as while a screen reader listens; the events
    // it would get are caught here.
    static QVector<QPair<int, QString>> inserted;
    // An update handler is a plain function pointer, so its lambda cannot capture anything. The
    // events are therefore collected in static variables, which are cleared at the start because
    // they outlive a run.
    static QVector<int> cursorOffsets;
    inserted.clear();
    cursorOffsets.clear();
    const bool wasActive = QAccessible::isActive();
    QAccessible::setActive(true);
    if (!QAccessible::isActive())
        QSKIP("this platform offers no accessibility");
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
        if (event->type() == QAccessible::TextInserted) {
            const auto *insert = static_cast<QAccessibleTextInsertEvent *>(event);
            inserted << qMakePair(insert->changePosition(), insert->textInserted());
        } else if (event->type() == QAccessible::TextCaretMoved) {
            cursorOffsets << static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition();
        }
    });
    e->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(e->window.get()));
    QsciScintilla *sci = e->sci();
    e->editor->SetContentText(QString::fromUtf8("第一行\n第二"));
    e->editor->meniReadOnlyEditClick();
    sci->SendScintilla(Sci::SCI_DOCUMENTEND);
    // The caret stands at byte 16, after five characters of three bytes each and one line end, and
    // the position handed to the tool must be 6.
    QTest::keyClick(sci, Qt::Key_A);
    // Offsets count characters, not bytes: "第一行\n第二" is six.
    QCOMPARE(inserted, (QVector<QPair<int, QString>>{{6, QStringLiteral("a")}}));
    // The caret's new position is passed on with an update of the view, so a paint is forced.
    sci->viewport()->repaint();
    // Earlier caret positions may have been reported as well, so the list is searched for 7, the
    // position after the typed letter.
    QTRY_VERIFY(cursorOffsets.contains(7));
    // Both settings hold for the whole process. Left on, they would make the tests that count
    // insertions skip themselves.
    QAccessible::installUpdateHandler(previous);
    QAccessible::setActive(wasActive);
}

// The bodies cover what a copy could spoil: characters outside the basic plane, mixed line ends, a
// tab, trailing blanks, a NUL in the middle and a size beyond 1 MB.
void TestEditorFrame::copyAllPutsWholeBodyOnClipboard_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("editMode");
    QTest::newRow("cjk, browse") << QString("第一行：你好，世界\r\n第二行 𠀋 emoji 😀\n\tend") << false;
    QTest::newRow("cjk, edit") << QString("标点，。；\n\n  空白  \n") << true;
    QString big;
    const QString line = QStringLiteral("一二三四五六七八九十 abcdefghij 0123456789\n");
    // Measured in UTF-8 bytes, the form the control stores, and not in QString units, of which
    // there are fewer.
    while (big.toUtf8().size() < 1024 * 1024)
        big += line;
    QTest::newRow("1 MB, browse") << big << false;
    QTest::newRow("1 MB, edit") << big << true;
    // Seven bytes: three for each of the two characters and one for the NUL between them.
    QTest::newRow("with NUL") << QString::fromUtf8("前\0后", 7) << false;
    QTest::newRow("empty") << QString() << false;
}

// Copying must work without selecting the text first, so the caret, the selection and the scroll
// position are recorded before and compared after.
void TestEditorFrame::copyAllPutsWholeBodyOnClipboard()
{
    QFETCH(QString, body);
    QFETCH(bool, editMode);
    TFraSynEditor *ed = e->editor;
    QsciScintilla *sci = e->sci();
    ed->SetContentText(body);
    // The read-only flag is set directly; the edit command would ask for a selected node, and this
    // test has none.
    sci->setReadOnly(!editMode);
    // A caret and a selection somewhere inside that must stay.
    const long length = sci->SendScintilla(Sci::SCI_GETLENGTH);
    // Positions count bytes. For the empty body both are 0, which is an empty selection at the
    // start.
    const long anchor = length / 3, caret = length / 2;
    sci->SendScintilla(Sci::SCI_SETSEL, anchor, caret);
    const long firstLine = sci->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    // Known content on the clipboard makes a copy that did nothing show up, for the empty body
    // too.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    int changes = 0;
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [&changes] { ++changes; });

    // (Both pop-up menus offer it: see the window's command tests.)
    ed->CopyAllContentClick();

    QCOMPARE(QApplication::clipboard()->text().toUtf8(), body.toUtf8());
    QCOMPARE(QApplication::clipboard()->text().size(), body.size());
    // The body has to be put there in one go, not cleared first and then filled. No report at all
    // is accepted, since the signal may arrive later.
    QVERIFY(changes <= 1);
    // Anchor and caret are compared one by one, so a selection that came back with its ends
    // swapped would fail.
    QCOMPARE(sci->SendScintilla(Sci::SCI_GETANCHOR), anchor);
    QCOMPARE(sci->SendScintilla(Sci::SCI_GETCURRENTPOS), caret);
    QCOMPARE(sci->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE), firstLine);
    QCOMPARE(ed->ContentText(), body);
    QVERIFY(!ed->IsModified());
    // The clipboard and the test object both live on after this function, but the counter does
    // not, so the connection has to be cut here.
    disconnect(QApplication::clipboard(), nullptr, this, nullptr);
}

// The test class is defined in a .cpp file, so its meta-object code has to be included here, after
// the class, for the slots to be found.
QTEST_MAIN(TestEditorFrame)
#include "tst_editor_frame.moc"
