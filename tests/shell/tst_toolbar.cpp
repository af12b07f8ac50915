// The toolbar on the real main window: the state timer's table for the
// selected node and the editor's mode, the pictures and the caption mode.

#include "editor/u_Dialog_Replace_Text.h"
#include "dialogs/u_Dialog_Inputbox.h"
#include "editor/u_frame_SynEditor.h"
#include "main_window_fixture.h"
#include "shell/toolbar_pictures.h"
#include "shell/u_frame_Toolbar.h"
#include "storage/notebook_statements.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace mp::test;

namespace {

// The notebook every state case runs on.
void buildNotebook(NotebookBuilder &nb)
{
    // Kid gives Folder a child, which makes Folder the node with children in the tables below.
    // Parent 0 puts a node at the top level, and the id addDir returns places Kid below it.
    const qint32 folder = nb.addDir(0, "Folder");
    nb.add(folder, "Kid", "kid body");
    nb.add(0, "Leaf", "leaf text");
    // Empty has no body at all, while Blank holds only a space, a tab and a space. The state table
    // expects the same commands for both, so whitespace must not count as text.
    nb.add(0, "Empty");
    nb.add(0, "Blank", " \t ");
    // The bin hangs below -1 instead of 0. Its title comes from the constant, but the rows spell
    // it out as a literal, so they find the bin only while the two texts are equal.
    const qint32 bin = nb.add(-1, mp::BookSql::RecycleBinTitle, QVariant(), QString(), 1);
    nb.add(bin, "Trash", "trash body");
}

// Enabled states, in a fixed order, as one string of 0 and 1 for readable failures.
QString states(const QList<QObject *> &items)
{
    // A character's place in the result is the item's place in the list, so callers must pass
    // items in the order their column documents. Leaf in read-only mode gives "110000" for the six
    // editor commands: edit and find on, the other four off.
    QString text;
    for (QObject *item : items) {
        // Buttons and menu actions share no class that has isEnabled, so the type is asked for
        // each item. Whatever is not an action is cast to a widget unchecked, so a list may hold
        // nothing but these two kinds.
        if (auto *action = qobject_cast<QAction *>(item))
            text += action->isEnabled() ? '1' : '0';
        else
            text += static_cast<QWidget *>(item)->isEnabled() ? '1' : '0';
    }
    return text;
}

} // namespace

// Qt Test runs every private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same stem. Each run builds its own fixture and window, so a row does not
// depend on the rows before it.
class TestToolbar : public QObject {
    Q_OBJECT
private slots:
    void stateTable_data();
    void stateTable();
    void noSelectedNodeDisablesCommands();
    void timerStartsWhenWindowShows();
    void popupMenuShowsPresentStates();
    void menuItemsRunOnlyWhileTheirButtonIsEnabled_data();
    void menuItemsRunOnlyWhileTheirButtonIsEnabled();
    void picturesAndCaptions_data();
    void picturesAndCaptions();
    void editorButtonsRunTextTools();
};

// Each row names a node and a mode, then gives the expected states as strings that are compared
// with the result of states(). A new command needs a new character in every row and a new entry at
// the same place in stateTable.
void TestToolbar::stateTable_data()
{
    // clang-format off
    QTest::addColumn<QString>("node"); // "Parent/Child" or a top-level title
    QTest::addColumn<bool>("edit");
    // add sibling, add child, rename, move to bin (buttons; menu items the same)
    QTest::addColumn<QString>("treeCommands");
    // edit, find, replace, punctuation, blank lines, save
    QTest::addColumn<QString>("editorCommands");
    // Whether the separator and the item that clears the bin are visible. These two are hidden or
    // shown, unlike the others, which are enabled or disabled.
    QTest::addColumn<bool>("binItems");
    // The bin can get a sibling but no child, and it can be neither renamed nor moved. None of the
    // editor commands apply to it.
    QTest::newRow("recycle bin") << "文档回收站" << false << "1000" << "000000" << true;
    // A node in the bin loses all tree commands, yet its body can still be searched and edited.
    // The bin items stay hidden because the bin itself is not the selected node.
    QTest::newRow("child of recycle bin") << "文档回收站/Trash" << false << "0000" << "110000" << false;
    QTest::newRow("node with children") << "Folder" << false << "1111" << "100000" << false; // its branch goes to the bin
    QTest::newRow("child node") << "Folder/Kid" << false << "1111" << "110000" << false;
    QTest::newRow("leaf") << "Leaf" << false << "1111" << "110000" << false;
    // Find needs text to search, so only edit is left here. Compare Leaf, where the second
    // character is 1.
    QTest::newRow("empty editor") << "Empty" << false << "1111" << "100000" << false;
    QTest::newRow("blank editor") << "Blank" << false << "1111" << "100000" << false;
    // Edit mode turns the tree commands off and swaps the editor ones: edit goes off and the other
    // five come on.
    QTest::newRow("editing") << "Leaf" << true << "0000" << "011111" << false;
    // With no text, the four commands that work on text go off, but save stays on.
    QTest::newRow("editing empty body") << "Empty" << true << "0000" << "000001" << false;
    // clang-format on
}

// Selects the row's node, enters edit mode if asked, runs one tick of the state timer by hand and
// compares buttons and menu items with the same strings. A button and its menu item therefore
// cannot drift apart unnoticed.
void TestToolbar::stateTable()
{
    QFETCH(QString, node);
    QFETCH(bool, edit);
    QFETCH(QString, treeCommands);
    QFETCH(QString, editorCommands);
    QFETCH(bool, binItems);

    MainWindowFixture m;
    {
        // The block ends the builder's life before the window opens the same file.
        NotebookBuilder nb(m.notebookPath());
        buildNotebook(nb);
    }
    TfrmMain &w = m.open(m.notebookPath());
    TfraToolbar *bar = w.Toolbar;
    TFraSynEditor *editor = w.SynEditor;

    // "Folder/Kid" splits into a top-level title and a child title. A title without a slash gives
    // a list of one and skips the search for a child.
    const QStringList parts = node.split('/');
    QTreeWidgetItem *item = m.topLevel(parts.first());
    QVERIFY(item);
    if (parts.size() > 1) {
        // The parent is expanded before the child is looked up, so the lookup does not depend on
        // the child being in the tree earlier. If nothing matches, value(0) gives null and the
        // check below stops the row.
        item->setExpanded(true);
        item = m.tree()->findItems(parts.last(), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QVERIFY(item);
    }
    m.tree()->setCurrentItem(item);
    if (edit) {
        // The mode is verified at once. Otherwise a switch that failed would show up later as a
        // puzzling difference in the state strings.
        editor->meniReadOnlyEditClick();
        QVERIFY(!editor->IsReadOnly());
    }
    // The window is not shown here, so the timer is not running and the states come from this one
    // call.
    bar->TimeControlMenuTimer();

    QCOMPARE(states({bar->spebAddSameLevelNode, bar->spebAddSubNode, bar->spebChangeNodeNameSyntax,
                     bar->spebMoveNodeToRecycle}),
             treeCommands);
    QCOMPARE(states({m.item("meniAddSameLevelNode"), m.item("meniAddSubNode"), m.item("meniChangeNodeName"),
                     m.item("meniMoveToRecycle")}),
             treeCommands);
    QCOMPARE(states({bar->spebEditorEditContent, bar->spebEditorTextFind, bar->spebEditorReplace,
                     bar->spebEditorToEnglishPunctuation, bar->spebEditorRemoveLines, bar->spebEditorSaveContent}),
             editorCommands);
    QCOMPARE(states({m.item("meniReadOnlyEdit"), m.item("meniReadOnlyFind"), m.item("meniWritableReplace"),
                     m.item("meniWritableEnglishPunctuation"), m.item("meniWritableRemoveBlankLines"),
                     m.item("meniWritableSave")}),
             editorCommands);
    // The edit-mode menu has a find item of its own, which must follow the same character as the
    // find button, the second one.
    QCOMPARE(m.item("meniWritableFind")->isEnabled(), editorCommands.at(1) == '1');
    QCOMPARE(m.item("meniSeparate1")->isVisible(), binItems);
    QCOMPARE(m.item("meniClearRecycle")->isVisible(), binItems);
    // Comparing with != demands the opposite of edit: the open button is enabled while reading and
    // disabled while editing.
    QVERIFY(bar->spebOpenDatabase->isEnabled() != edit); // the editor's own rule, left alone
}

// Covers two ways to have no current node: an empty tree, and a filled tree whose selection was
// cleared. The inner block destroys the first window before the second fixture is made.
void TestToolbar::noSelectedNodeDisablesCommands()
{
    {
        MainWindowFixture m;
        TfrmMain &w = m.open(QString()); // no notebook: the tree is empty
        TfraToolbar *bar = w.Toolbar;
        // Shows that the button starts enabled, so the disabled state checked below must come from
        // the tick.
        QVERIFY(bar->spebAddSameLevelNode->isEnabled()); // design state before the first tick
        bar->TimeControlMenuTimer();
        // The comparison with the open button serves as the expected value: true for that one
        // button, false for the other ten.
        for (QToolButton *button : bar->Buttons())
            QCOMPARE(button->isEnabled(), button == bar->spebOpenDatabase);
        QCOMPARE(states({m.item("meniAddSameLevelNode"), m.item("meniAddSubNode"), m.item("meniChangeNodeName"),
                         m.item("meniMoveToRecycle"), m.item("meniReadOnlyFind"), m.item("meniReadOnlyEdit")}),
                 QString("000000"));
    }

    // A notebook with its selection cleared: the same, and the bin items keep their state.
    MainWindowFixture n;
    {
        NotebookBuilder nb(n.notebookPath());
        buildNotebook(nb);
    }
    TfrmMain &v = n.open(n.notebookPath());
    // The bin is selected first so that its menu item becomes visible. Without this step the last
    // check could not tell a kept state from one that was never set.
    n.tree()->setCurrentItem(n.topLevel(mp::BookSql::RecycleBinTitle));
    v.Toolbar->TimeControlMenuTimer();
    QVERIFY(n.item("meniClearRecycle")->isVisible());
    n.tree()->setCurrentItem(nullptr);
    v.Toolbar->TimeControlMenuTimer();
    QVERIFY(!v.Toolbar->spebAddSameLevelNode->isEnabled());
    QVERIFY(!v.Toolbar->spebEditorSaveContent->isEnabled());
    QVERIFY(n.item("meniClearRecycle")->isVisible());
}

// The one case that lets the real timer run. Opening the window leaves it stopped, which is what
// allows the other cases to call the tick themselves.
void TestToolbar::timerStartsWhenWindowShows()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        buildNotebook(nb);
    }
    TfrmMain &w = m.open(m.notebookPath());
    QVERIFY(!w.Toolbar->TimeControlMenu->isActive());
    QCOMPARE(w.Toolbar->TimeControlMenu->interval(), 200);
    w.show();
    QVERIFY(w.Toolbar->TimeControlMenu->isActive());
    m.tree()->setCurrentItem(m.topLevel(mp::BookSql::RecycleBinTitle));
    // No tick is called by hand. The macro runs the event loop while it waits, so the timer can
    // fire; 2000 ms leaves room for about ten ticks of 200 ms. The bin's row in the state table
    // has the move command off.
    QTRY_VERIFY_WITH_TIMEOUT(!w.Toolbar->spebMoveNodeToRecycle->isEnabled(), 2000);
}

void TestToolbar::popupMenuShowsPresentStates()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        buildNotebook(nb);
    }
    m.open(m.notebookPath());
    m.tree()->setCurrentItem(m.topLevel(mp::BookSql::RecycleBinTitle));
    // The bin is selected but no tick has run, so its item is still hidden. This makes the change
    // after the signal meaningful.
    QVERIFY(!m.item("meniClearRecycle")->isVisible());
    // The signal is emitted directly, so no menu opens and blocks the test. The states must be
    // right as soon as it returns, without waiting for the timer.
    emit m.frame()->TreePage()->PopmOperationNode->aboutToShow();
    QVERIFY(m.item("meniClearRecycle")->isVisible());
    QVERIFY(!m.item("meniAddSubNode")->isEnabled());
}

// The expected results follow the state table: an item runs where its button would be enabled for
// that node and mode. For the bin, for example, "1000" means that adding a child and moving must
// both do nothing.
void TestToolbar::menuItemsRunOnlyWhileTheirButtonIsEnabled_data()
{
    // clang-format off
    QTest::addColumn<QString>("item"); // object name of the pop-up item
    QTest::addColumn<QString>("node");
    QTest::addColumn<bool>("edit");
    // Whether triggering the item has an effect that the test can see.
    QTest::addColumn<bool>("runs");
    QTest::newRow("add sibling while editing") << "meniAddSameLevelNode" << "Leaf" << true << false;
    QTest::newRow("add child while editing") << "meniAddSubNode" << "Leaf" << true << false;
    QTest::newRow("rename while editing") << "meniChangeNodeName" << "Leaf" << true << false;
    QTest::newRow("move to bin while editing") << "meniMoveToRecycle" << "Leaf" << true << false;
    QTest::newRow("add child of the bin") << "meniAddSubNode" << "文档回收站" << false << false;
    QTest::newRow("move the bin") << "meniMoveToRecycle" << "文档回收站" << false << false;
    // A node with children may be moved too, so this row expects the command to run, as for a
    // leaf.
    QTest::newRow("move a node with children") << "meniMoveToRecycle" << "Folder" << false << true;
    QTest::newRow("edit the bin") << "meniReadOnlyEdit" << "文档回收站" << false << false;
    QTest::newRow("edit while editing") << "meniReadOnlyEdit" << "Leaf" << true << false;
    QTest::newRow("add sibling of a leaf") << "meniAddSameLevelNode" << "Leaf" << false << true;
    QTest::newRow("rename a leaf") << "meniChangeNodeName" << "Leaf" << false << true;
    QTest::newRow("move a leaf to the bin") << "meniMoveToRecycle" << "Leaf" << false << true;
    QTest::newRow("edit a leaf") << "meniReadOnlyEdit" << "Leaf" << false << true;
    // The only row in edit mode whose command is expected to run.
    QTest::newRow("save while editing") << "meniWritableSave" << "Leaf" << true << true;
    // clang-format on
}

void TestToolbar::menuItemsRunOnlyWhileTheirButtonIsEnabled()
{
    QFETCH(QString, item);
    QFETCH(QString, node);
    QFETCH(bool, edit);
    QFETCH(bool, runs);
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        buildNotebook(nb);
    }
    TfrmMain &w = m.open(m.notebookPath());
    m.tree()->setCurrentItem(m.topLevel(node));
    if (edit)
        w.SynEditor->meniReadOnlyEditClick();
    // Read after the switch to edit mode, so that the switch made by the test itself does not
    // count as an effect of the command.
    const bool readOnlyBefore = w.SynEditor->IsReadOnly();

    // The state timer has not ticked yet: the item itself is still enabled,
    // so only the gate can stop it.
    auto *action = w.findChild<QAction *>(item);
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    bool dialogShown = false;
    // Notes that the input box came up and rejects it, so the test does not wait for a user and
    // nothing is entered.
    TfrmInputBoxDialog::TestHook = [&dialogShown](TfrmInputBoxDialog &dialog) {
        dialogShown = true;
        dialog.reject();
    };
    action->trigger();
    // The hook is static and its lambda refers to a local variable, so it has to be cleared before
    // this function returns.
    TfrmInputBoxDialog::TestHook = nullptr;

    // A command that ran shows a dialog, asks or tells something, or switches the mode.
    const bool ran =
        dialogShown || !m.f.fakes.prompter.messages.isEmpty() || w.SynEditor->IsReadOnly() != readOnlyBefore;
    QCOMPARE(ran, runs);
}

void TestToolbar::picturesAndCaptions_data()
{
    QTest::addColumn<bool>("captions");
    QTest::newRow("captions") << true;
    QTest::newRow("pictures only") << false;
}

void TestToolbar::picturesAndCaptions()
{
    QFETCH(bool, captions);
    MainWindowFixture m;
    // The setting has to be in place before the window opens, because the buttons are checked
    // without any later refresh.
    dm->AppParams.ToolBarShowCaption = captions;
    TfrmMain &w = m.open(QString());
    TfraToolbar *bar = w.Toolbar;
    // One open button, four node buttons and six editor buttons.
    QCOMPARE(bar->Buttons().size(), 11);
    QCOMPARE(bar->il_MF_1K_21.size(), ToolbarPictureCount);
    QCOMPARE(bar->il_MF_2K_28.first().size(), QSize(28, 28));
    QCOMPARE(bar->il_MF_4K_36.first().size(), QSize(36, 36));
    for (QToolButton *button : bar->Buttons()) {
        QCOMPARE(button->iconSize(), QSize(21, 21));
        // The property ties a button to its position in the picture lists, and the same index is
        // used for the drawn picture further down.
        const int index = button->property("imageIndex").toInt();
        const QImage shown = button->icon().pixmap(21, 21).toImage();
        // Images of different pixel formats do not compare equal, so the list's picture is first
        // converted to the format the icon delivers.
        QCOMPARE(shown, bar->il_MF_1K_21.at(index).toImage().convertToFormat(shown.format()));
        // On a screen at 200 % the button shows the picture drawn at twice the
        // pixels, not the 21-pixel picture blown up.
        const QPixmap sharp = button->icon().pixmap(QSize(21, 21), 2.0);
        // 21 logical pixels at a ratio of 2.0 make 42 real ones.
        QCOMPARE(sharp.size(), QSize(42, 42));
        QImage drawn = ToolbarPicture(index, 42).toImage().convertToFormat(sharp.toImage().format());
        // With this ratio the 42-pixel drawing also stands for 21 logical pixels, as the icon's
        // pixmap does.
        drawn.setDevicePixelRatio(2.0);
        QCOMPARE(sharp.toImage(), drawn);
        QCOMPARE(button->toolButtonStyle(), captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        QVERIFY(dm->ToolbarButtons.contains(button));
    }
    // A larger list reaches the open and node buttons; the editor buttons keep theirs.
    bar->UseNodeButtonImages(bar->il_MF_4K_36);
    // The new size, 36, is that of the pictures in the list just passed in.
    QCOMPARE(bar->spebMoveNodeToRecycle->iconSize(), QSize(36, 36));
    QCOMPARE(bar->spebOpenDatabase->iconSize(), QSize(36, 36));
    QCOMPARE(bar->spebEditorSaveContent->iconSize(), QSize(21, 21));
}

// Clicks the editor buttons in the order a user might and follows the text of Leaf from step to
// step. Each step starts from the text the one before left, so the order matters.
void TestToolbar::editorButtonsRunTextTools()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        buildNotebook(nb);
    }
    TfrmMain &w = m.open(m.notebookPath());
    TfraToolbar *bar = w.Toolbar;
    TFraSynEditor *editor = w.SynEditor;
    m.tree()->setCurrentItem(m.topLevel("Leaf"));
    // Selecting the node is enough to load its body into the editor.
    QCOMPARE(editor->ContentText(), QString("leaf text"));
    QsciScintilla *sci = editor->SynEditContent;

    // Find reads the tree frame's search box and search type (set quietly:
    // no search runs).
    {
        // The blockers hold back the widgets' signals until the block ends. The search text is in
        // capitals while the body has "text", so the single highlight below also shows that case
        // is ignored.
        const QSignalBlocker quietType(m.frame()->SearchPage()->combSearchType);
        const QSignalBlocker quietText(m.frame()->SearchPage()->edibSearchText);
        m.frame()->SearchPage()->combSearchType->setCurrentText(QStringLiteral("内容"));
        m.frame()->SearchPage()->edibSearchText->setText(QStringLiteral("TEXT"));
    }
    bar->spebEditorTextFind->click();
    QCOMPARE(editor->SearchHighlightCount(), 1);

    editor->meniReadOnlyEditClick();
    bar->TimeControlMenuTimer(); // the tick that enables the edit-mode buttons
    // Selects positions 0 to 4, the word "leaf", which is the part the replacement then takes the
    // place of.
    sci->SendScintilla(QsciScintillaBase::SCI_SETSEL, 0L, 4L);
    // Stands in for the user: fills in the new text and presses the dialog's replace button. It
    // must be set before the click that opens the dialog.
    TfrmReplaceTextDialog::TestHook = [](TfrmReplaceTextDialog &dialog) {
        dialog.editReplaceText->setText(QStringLiteral("树，叶"));
        dialog.buttReplace->click();
    };
    bar->spebEditorReplace->click();
    TfrmReplaceTextDialog::TestHook = {};
    QCOMPARE(editor->ContentText(), QString(u8"树，叶 text"));

    // The full-width comma becomes a plain comma followed by a space, while the Chinese characters
    // around it stay.
    bar->spebEditorToEnglishPunctuation->click();
    QCOMPARE(editor->ContentText(), QString(u8"树, 叶 text"));

    // Messages from earlier steps are dropped so that the comparison below sees only what the next
    // click reports.
    m.f.fakes.prompter.messages.clear();
    // Start equals end, so nothing is selected. The command must then ask for a selection, with
    // exactly one message.
    sci->SendScintilla(QsciScintillaBase::SCI_SETSEL, 0L, 0L);
    bar->spebEditorRemoveLines->click();
    QCOMPARE(m.f.fakes.prompter.messages, QStringList{QStringLiteral(" 请在编辑器中选择含有空行的内容 ")});
}

// Supplies main() with an application object and runs the slots. The include after it is needed
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestToolbar)
#include "tst_toolbar.moc"
