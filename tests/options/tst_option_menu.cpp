/*
 * Opens the real main window, triggers its options command and checks what the window looks like
 * once the dialog has closed. The steps inside the dialog are passed in as a function, which a
 * hook runs while the menu action is still in progress. Checks after runOptions therefore see the
 * settled state, with OK or Cancel already applied.
 */
#include "editor/highlighters.h"
#include "editor/pascal_lexer.h"
#include "editor/u_frame_SynEditor.h"
#include "options/option_helpers.h"
#include "options/param_helpers.h"
#include "options/u_Frame_Dialog_Option_Other.h"
#include "options/u_dialog_option.h"
#include "options/u_frame_dialog_option_Editor.h"
#include "options/u_frame_dialog_option_window.h"
#include "shell/main_window_fixture.h"
#include "shell/u_frame_Toolbar.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace mp::test;

namespace {

using DialogAction = std::function<void(TfrmDialogOption &)>;

// Runs the main menu's "选项" with `act` done inside the dialog.
void runOptions(TfrmMain &window, const DialogAction &act)
{
    // The hook must be in place before the action is triggered, because the dialog opens and
    // closes within that call. Capturing by reference is sound for the same reason.
    TfrmDialogOption::TestHook = [&](TfrmDialogOption &dialog) {
        act(dialog);
        // An action that does not close the dialog would leave it waiting for input and the test
        // would hang, so it is rejected here.
        if (dialog.isVisible())
            dialog.reject();
    };
    window.mmi_Option->trigger();
    // Cleared because the hook refers to this call's arguments, which are gone after the return.
    TfrmDialogOption::TestHook = {};
}

// Equal styles collapse into one entry, so comparing with a one-element set checks that all the
// toolbar's buttons agree.
QSet<Qt::ToolButtonStyle> buttonStyles(TfrmMain &window)
{
    QSet<Qt::ToolButtonStyle> styles;
    for (QToolButton *button : window.Toolbar->Buttons())
        styles.insert(button->toolButtonStyle());
    return styles;
}

} // namespace

// There is no init here: each test builds its own main window fixture as a local, so window and
// files end with the test.
class TestOptionMenu : public QObject {
    Q_OBJECT
private slots:
    void captionChoiceTakesEffectOnOkOnly_data();
    void captionChoiceTakesEffectOnOkOnly();
    void okReappliesColoursAndShowsTheNodeAgain();
    void okKeepsTheBodyBeingEdited();
};

void TestOptionMenu::captionChoiceTakesEffectOnOkOnly_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK hides the captions") << true;
    QTest::newRow("Cancel keeps them") << false;
}

void TestOptionMenu::captionChoiceTakesEffectOnOkOnly()
{
    QFETCH(bool, ok);
    MainWindowFixture m;
    TfrmMain &w = m.open(QString(), true);
    // The starting state is checked first; otherwise a toolbar without captions from the start
    // would pass the OK row.
    QCOMPARE(buttonStyles(w), QSet<Qt::ToolButtonStyle>({Qt::ToolButtonTextUnderIcon}));
    runOptions(w, [&](TfrmDialogOption &d) {
        // The box is unticked in both rows and only the closing button differs, so Cancel has a
        // real change to discard.
        d.OtherPage->chebToolbarCaptionIsShowed->setChecked(false);
        (ok ? d.buttOptionDialogOK : d.buttOptionDialogCancel)->click();
    });
    QCOMPARE(buttonStyles(w), QSet<Qt::ToolButtonStyle>({ok ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon}));
    // The setting in memory must match the buttons: false after OK, still true after Cancel.
    QCOMPARE(dm->AppParams.ToolBarShowCaption, !ok);
}

void TestOptionMenu::okReappliesColoursAndShowsTheNodeAgain()
{
    MainWindowFixture m;
    {
        // The block ends the builder before the main window opens the same notebook.
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "unit", "{ a comment }\nbegin end.", "Pascal");
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    QCOMPARE(m.tree()->currentItem()->text(0), QString("unit"));
    QCOMPARE(w.SynEditor->EditorBackground(), mp::toQColor(0x00322F2D));

    runOptions(w, [&](TfrmDialogOption &d) {
        d.WindowPage->combDefaultColorStyleName->setCurrentText("LightGreen");
        TfraDialogOptionEditor *page = d.EditorPage;
        // Finds the item at any depth by its exact text. The text must exist, since first() on an
        // empty list is invalid.
        auto select = [page](const QString &text) {
            page->trevOptions->setCurrentItem(
                page->trevOptions->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).first());
        };
        select("编辑器");
        {
            // The order is blue, green, red: 0x00203040 becomes QColor(0x40, 0x30, 0x20) in the
            // check below.
            ColourAnswer pick(0x00203040);
            page->spebBackgroundColor->click();
        }
        select("注释");
        {
            ColourAnswer pick(mp::clRed);
            page->spebForegroundColor->click();
        }
        d.buttOptionDialogOK->click();
    });
    // Compared with an empty list and not just tested, so that an error shown by the save appears
    // in the output.
    QCOMPARE(m.f.fakes.prompter.messages, QStringList());
    // The window takes the chosen style's colours.
    QCOMPARE(w.palette().color(QPalette::Window), QColor(0xCA, 0xFF, 0xD4));
    QCOMPARE(w.palette().color(QPalette::WindowText), QColor(0x4D, 0x4D, 0x4D));
    QCOMPARE(m.tree()->palette().color(QPalette::Base), QColor(0xCA, 0xFF, 0xD4));
    // The node is shown again in the saved editor colours.
    QCOMPARE(w.SynEditor->EditorBackground(), QColor(0x40, 0x30, 0x20));
    // The cast brings both sides to the base type QCOMPARE needs. The node still uses the shared
    // Pascal highlighter, which was recoloured in place.
    QCOMPARE(w.SynEditor->Highlighter(), static_cast<QsciLexer *>(Highlighters::instance().SynPas));
    QCOMPARE(Highlighters::instance().SynPas->color(PascalLexer::styleOf(PascalAttribute::Comment)), QColor(Qt::red));
}

// Showing the node again after OK would reload its stored text. While a body is being edited, that
// must not happen.
void TestOptionMenu::okKeepsTheBodyBeingEdited()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "unit", "begin end.", "Pascal");
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    // The node opens read-only, so editing is switched on first.
    w.SynEditor->meniReadOnlyEditClick();
    QVERIFY(!w.SynEditor->IsReadOnly());
    w.SynEditor->SynEditContent->append("\n// not saved yet");
    QVERIFY(w.SynEditor->IsModified());

    runOptions(w, [&](TfrmDialogOption &d) {
        TfraDialogOptionEditor *page = d.EditorPage;
        page->trevOptions->setCurrentItem(
            page->trevOptions->findItems("编辑器", Qt::MatchExactly | Qt::MatchRecursive).first());
        ColourAnswer pick(0x00203040);
        page->spebBackgroundColor->click();
        d.buttOptionDialogOK->click();
    });
    // The appended line exists only in the editor, so its presence proves that the body was not
    // loaded again from the notebook.
    QCOMPARE(w.SynEditor->ContentText(), QString("begin end.\n// not saved yet"));
    QVERIFY(w.SynEditor->IsModified());
    QVERIFY(!w.SynEditor->IsReadOnly());
    // The colours still change.
    QCOMPARE(w.SynEditor->EditorBackground(), QColor(0x40, 0x30, 0x20));
}

QTEST_MAIN(TestOptionMenu)
#include "tst_option_menu.moc"
