/*
 * Opens the option dialog, changes settings on its pages and checks the outcome in three places:
 * the parameter database, the settings in memory and the messages recorded by a fake prompter.
 * Each test gets its own fixture, and dm may be used only once that has been created. Most
 * preparation, such as extra styles, a failing trigger or a fake screen size, has to be done
 * before runDialog, which opens the dialog, runs the test's lambda inside it and returns the
 * dialog's result. After that the tests read the tables back, often by exact style name.
 */
#include "options/option_helpers.h"
#include "options/param_helpers.h"
#include "options/u_Frame_Dialog_Option_Other.h"
#include "options/u_dialog_option.h"
#include "options/u_frame_dialog_option_Editor.h"
#include "options/u_frame_dialog_option_window.h"
#include "editor/highlighters.h"
#include "editor/pascal_lexer.h"
#include "support/dm_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace mp::test;

namespace {

using DialogAction = std::function<void(TfrmDialogOption &)>;

// Opens the dialog as the main menu does and acts on it while it is shown.
int runDialog(const DialogAction &act)
{
    // Checks inside `act` return only from the lambda when they fail, so the dialog may still be
    // open afterwards; rejecting it lets ExecuteOptionDialog return. A dialog that `act` has
    // already closed is left alone, which keeps its own result.
    TfrmDialogOption::TestHook = [&](TfrmDialogOption &dialog) {
        act(dialog);
        if (dialog.isVisible())
            dialog.reject();
    };
    const int result = ExecuteOptionDialog();
    TfrmDialogOption::TestHook = {};
    return result;
}

// Selects by index, as a pick from the list would. A text that is not in the list gives index -1
// and empties the selection, so a misspelt style shows up in later checks and not here.
void choose(QComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(combo->findText(text));
}

// The search has to be recursive because the pages are children of the top items; without it only
// the top level would be searched. Returns the first match, or null if there is none.
QTreeWidgetItem *pageItem(TfrmDialogOption &d, const QString &text)
{
    const auto found = d.trevOptions->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

class TestOptionDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void scalesByTheWindowScale_data();
    void scalesByTheWindowScale();
    void staysWithinTheScreen_data();
    void staysWithinTheScreen();
    void pageTreeSwitchesPages();
    void opensWithTheSettingsInForce();
    void okMarksCustomizedAfterAPickOnDark();
    void okMarksTheChosenStyleWhateverItsCase();
    void customizedInUseSurvivesRecoveryAndDelete();
    void okFailureNamesItsStep_data();
    void okFailureNamesItsStep();
    void okSavesPendingEditorColoursAndReloadsPascal_data();
    void okSavesPendingEditorColoursAndReloadsPascal();
    void cancelAndEscapeWriteNothing_data();
    void cancelAndEscapeWriteNothing();

private:
    std::unique_ptr<DmFixture> f;
};

// Tests change dm->AppParams and the fakes freely, because the next test row starts from a newly
// created fixture.
void TestOptionDialog::init()
{
    f = std::make_unique<DmFixture>();
    QVERIFY(f->create());
}

void TestOptionDialog::cleanup()
{
    f.reset();
}

// The dialog accepts scales from 100 to 175. Values outside that range count as the nearer limit.
void TestOptionDialog::scalesByTheWindowScale_data()
{
    QTest::addColumn<int>("windowScale");
    QTest::addColumn<int>("percent");
    QTest::newRow("90 counts as 100") << 90 << 100;
    QTest::newRow("125") << 125 << 125;
    QTest::newRow("200 counts as 175") << 200 << 175;
}

// The expected sizes are whole-number percentages of the 100 % design: at 125 the dialog is 1280 x
// 800 and the OK button 175 x 60, at 175 they are 1792 x 1120 and 245 x 84.
void TestOptionDialog::scalesByTheWindowScale()
{
    QFETCH(int, windowScale);
    QFETCH(int, percent);
    dm->AppParams.WindowScale = windowScale;
    // On a smaller screen the dialog would be cut down to fit, and the size check would measure
    // the screen instead of the scale.
    f->fakes.screen.size = QSize(3840, 2160); // room for every scale
    int applied = 0;
    QSize size;
    QSize button;
    runDialog([&](TfrmDialogOption &d) {
        applied = d.ScalePercent();
        size = d.size();
        button = d.buttOptionDialogOK->size();
    });
    QCOMPARE(applied, percent);
    QCOMPARE(size, QSize(1024 * percent / 100, 640 * percent / 100));
    QCOMPARE(button, QSize(140 * percent / 100, 48 * percent / 100));
}

// At 175 % the dialog wants 1792 x 1120, which fits into 1200 lines but not into 1080; at 125 % it
// wants 1280 x 800, too tall for 728. Not fitting does not yet mean scrolling: only on 1280 x 720
// is the remaining room too small for the page. The scales stay within 100 to 175 because the test
// computes the designed size from them without limiting them.
void TestOptionDialog::staysWithinTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("available"); // panels and task bars left out
    QTest::addColumn<int>("windowScale");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<bool>("scrolls"); // the page needs more room than is left
    QTest::newRow("175 % on 1920 x 1200") << QSize(1920, 1200) << QRect(0, 0, 1920, 1200) << 175 << true << false;
    QTest::newRow("175 % on 1920 x 1080") << QSize(1920, 1080) << QRect(0, 0, 1920, 1080) << 175 << false << false;
    QTest::newRow("175 % on 1920 x 1080, panel on top")
        << QSize(1920, 1080) << QRect(0, 40, 1920, 1040) << 175 << false << false;
    QTest::newRow("100 % on 1366 x 768, task bar")
        << QSize(1366, 768) << QRect(0, 0, 1366, 728) << 100 << true << false;
    QTest::newRow("125 % on 1366 x 768, task bar")
        << QSize(1366, 768) << QRect(0, 0, 1366, 728) << 125 << false << false;
    QTest::newRow("175 % on 1280 x 720") << QSize(1280, 720) << QRect(0, 0, 1280, 720) << 175 << false << true;
}

// The window, frame included, must lie inside the available area, not just on the screen. With a
// panel on top this means starting at y = 40 or lower.
void TestOptionDialog::staysWithinTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QRect, available);
    QFETCH(int, windowScale);
    QFETCH(bool, fits);
    QFETCH(bool, scrolls);
    f->fakes.screen.size = screen;
    f->fakes.screen.available = available;
    dm->AppParams.WindowScale = windowScale;
    const QSize designed(1024 * windowScale / 100, 640 * windowScale / 100);
    const QSize button(140 * windowScale / 100, 48 * windowScale / 100);
    runDialog([&](TfrmDialogOption &d) {
        const QRect frame = d.frameGeometry();
        QVERIFY2(
            available.contains(frame),
            qPrintable(QString("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
        // When the dialog does not fit, its exact size is left open; it only has to stay inside
        // the area and keep the buttons at full size.
        if (fits)
            QCOMPARE(d.size(), designed);
        // Both buttons whole, in the dialog and so on the screen.
        for (QPushButton *b : {d.buttOptionDialogOK, d.buttOptionDialogCancel}) {
            QVERIFY(b->isVisible());
            QCOMPARE(b->size(), button);
            QVERIFY(d.rect().contains(QRect(b->mapTo(&d, QPoint(0, 0)), b->size())));
        }
        // A page that no longer fits scrolls; the tree and buttons do not.
        auto *scroll = d.findChild<QScrollArea *>();
        // The scroll area must exist only when it is needed, so its absence is checked as strictly
        // as its presence.
        QCOMPARE(scroll != nullptr, scrolls);
        if (scroll) {
            QVERIFY(scroll->isAncestorOf(d.pagcOptions));
            QVERIFY(!scroll->isAncestorOf(d.buttOptionDialogOK));
            QVERIFY(!scroll->isAncestorOf(d.trevOptions));
            QVERIFY(d.rect().contains(QRect(scroll->mapTo(&d, QPoint(0, 0)), scroll->size())));
        }
    });
}

// The tree is the only way to change pages, as the tab bar is hidden. Top items have no page of
// their own: choosing one moves the selection on to its first child, so 编辑器 ends on 颜色.
void TestOptionDialog::pageTreeSwitchesPages()
{
    runDialog([&](TfrmDialogOption &d) {
        QCOMPARE(d.windowTitle(), QString("frmDialogOption"));
        QCOMPARE(d.trevOptions->currentItem()->text(0), QString("窗口和字体颜色"));
        QCOMPARE(d.pagcOptions->currentWidget(), d.tabsWindow);
        QVERIFY(!d.pagcOptions->tabBar()->isVisible());

        d.trevOptions->setCurrentItem(pageItem(d, "编辑器"));
        QCOMPARE(d.trevOptions->currentItem()->text(0), QString("颜色"));
        QCOMPARE(d.pagcOptions->currentWidget(), d.tabsEditorColor);

        d.trevOptions->setCurrentItem(pageItem(d, "其它"));
        QCOMPARE(d.pagcOptions->currentWidget(), d.tabsOther);
        d.trevOptions->setCurrentItem(pageItem(d, "环境"));
        QCOMPARE(d.trevOptions->currentItem()->text(0), QString("窗口和字体颜色"));
        QCOMPARE(d.pagcOptions->currentWidget(), d.tabsWindow);

        // A click on a top item leaves its first page selected.
        QTreeWidgetItem *top = pageItem(d, "编辑器");
        // A real click goes through the view's own selection handling, which setCurrentItem() does
        // not, so it is tested separately. visualItemRect() gives viewport coordinates, hence the
        // click goes to the viewport.
        QTest::mouseClick(d.trevOptions->viewport(), Qt::LeftButton, {}, d.trevOptions->visualItemRect(top).center());
        QCOMPARE(d.trevOptions->selectedItems(), QList<QTreeWidgetItem *>({pageItem(d, "颜色")}));
        QCOMPARE(d.pagcOptions->currentWidget(), d.tabsEditorColor);

        // Collapsing must have no lasting effect, or the pages below the item would be out of
        // reach.
        d.trevOptions->collapseItem(top);
        QVERIFY(top->isExpanded());
        d.buttOptionDialogCancel->click();
    });
}

// The values are changed in memory only, not in the table. The pages must therefore take their
// start values from dm->AppParams; reading the stored style would show other colours.
void TestOptionDialog::opensWithTheSettingsInForce()
{
    dm->AppParams.WindowBackgroundColor = 0x00D4FFCA;
    dm->AppParams.WindowFontColor = mp::clRed;
    dm->AppParams.ToolBarShowCaption = false;
    runDialog([&](TfrmDialogOption &d) {
        QCOMPARE(d.WindowPage->WindowColor(), qint32(0x00D4FFCA));
        QCOMPARE(d.WindowPage->FontColor(), mp::clRed);
        QVERIFY(!d.OtherPage->chebToolbarCaptionIsShowed->isChecked());
        QCOMPARE(d.OtherPage->chebToolbarCaptionIsShowed->text(), QString("工具栏中按钮显示文本"));
    });
}

// Built-in styles are not altered by a pick. Picking a background on Dark switches to Customized,
// which takes the picked colour and Dark's font colour $00C9C9C9, while the rows of Dark stay as
// they were and only lose their in-use mark.
void TestOptionDialog::okMarksCustomizedAfterAPickOnDark()
{
    const int result = runDialog([&](TfrmDialogOption &d) {
        choose(d.WindowPage->combDefaultColorStyleName, "Dark");
        ColourAnswer pick(0x00D4FFCA);
        d.WindowPage->buttWindowBackgroundColor->click();
        QCOMPARE(d.WindowPage->StyleName(), QString("Customized"));
        d.OtherPage->chebToolbarCaptionIsShowed->setChecked(false);
        d.buttOptionDialogOK->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(f->fakes.prompter.messages, QStringList());
    QCOMPARE(stylesInUse(f->paramPath(), "InterfaceColorParams"), QStringList({"Customized"}));
    QCOMPARE(styleRowsOf(f->paramPath(), "InterfaceColorParams", "Customized"),
             QStringList({"Customized|WindowBackgroundColor|$00D4FFCA|1", "Customized|WindowFontColor|$00C9C9C9|1"}));
    QCOMPARE(styleRowsOf(f->paramPath(), "InterfaceColorParams", "Dark"),
             QStringList({"Dark|WindowBackgroundColor|$00393939|0", "Dark|WindowFontColor|$00C9C9C9|0"}));
    QCOMPARE(dm->AppParams.WindowBackgroundColor, qint32(0x00D4FFCA));
    QCOMPARE(dm->AppParams.WindowFontColor, qint32(0x00C9C9C9));
    QVERIFY(!dm->AppParams.ToolBarShowCaption);
}

// The two rows spell one style differently, and together they hold its two colours. OK has to mark
// both, ignoring case and outer blanks; an exact match would mark just one and leave the other
// colour unset. stylesInUse compares exactly, so both spellings appear in its result.
void TestOptionDialog::okMarksTheChosenStyleWhateverItsCase()
{
    injectIntoParams("INSERT INTO InterfaceColorParams (CURRENTUSE, NAME, VALUE) VALUES "
                     "(' My Style', 'WindowBackgroundColor', 'clBlue'), ('my style ', 'WindowFontColor', 'clWhite')");
    runDialog([&](TfrmDialogOption &d) {
        choose(d.WindowPage->combDefaultColorStyleName, " My Style");
        d.buttOptionDialogOK->click();
    });
    QCOMPARE(stylesInUse(f->paramPath(), "InterfaceColorParams"), QStringList({" My Style", "my style "}));
    QCOMPARE(dm->AppParams.WindowBackgroundColor, mp::clBlue);
    QCOMPARE(dm->AppParams.WindowFontColor, mp::clWhite);
}

// Walks through several dialog runs on one database. Customized is put in use first; then recovery
// has to return to it from another style, and it must resist deletion, since the style in use
// would otherwise lose its rows.
void TestOptionDialog::customizedInUseSurvivesRecoveryAndDelete()
{
    injectIntoParams("INSERT INTO InterfaceColorParams (CURRENTUSE, NAME, VALUE) VALUES "
                     "('Mine', 'WindowBackgroundColor', 'clBlue'), ('Mine', 'WindowFontColor', 'clWhite')");
    runDialog([&](TfrmDialogOption &d) {
        choose(d.WindowPage->combDefaultColorStyleName, "Dark");
        ColourAnswer pick(0x00D4FFCA);
        d.WindowPage->buttWindowBackgroundColor->click();
        d.buttOptionDialogOK->click();
    });
    QCOMPARE(stylesInUse(f->paramPath(), "InterfaceColorParams"), QStringList({"Customized"}));

    // Yes is queued for questions to come, so a deletion that got as far as asking would go
    // through and be noticed.
    f->fakes.prompter.confirmAnswers << true << true;
    runDialog([&](TfrmDialogOption &d) {
        TfraDialogOptionWindow *page = d.WindowPage;
        choose(page->combDefaultColorStyleName, "Light");
        choose(page->combDefaultColorStyleName, "Mine");
        QVERIFY(page->buttDelCurrentColorStyleName->isEnabled());
        page->buttRecoveryColor->click();
        QCOMPARE(page->StyleName(), QString("Customized"));
        QVERIFY(!page->buttDelCurrentColorStyleName->isEnabled());
        QVERIFY(!page->spebSaveToCurrentStyle->isEnabled());
        // A click on the disabled button does nothing, so the handler is also called directly to
        // show that it refuses on its own.
        page->buttDelCurrentColorStyleName->click();
        page->buttDelCurrentColorStyleNameClick();
        QCOMPARE(page->StyleName(), QString("Customized"));
        d.buttOptionDialogOK->click();
    });
    QCOMPARE(f->fakes.prompter.messages, QStringList());
    QCOMPARE(stylesInUse(f->paramPath(), "InterfaceColorParams"), QStringList({"Customized"}));
    QCOMPARE(styleRowsOf(f->paramPath(), "InterfaceColorParams", "Customized"),
             QStringList({"Customized|WindowBackgroundColor|$00D4FFCA|1", "Customized|WindowFontColor|$00C9C9C9|1"}));

    // A later pick on a built-in style still lands in the scratch style.
    runDialog([&](TfrmDialogOption &d) {
        // Customized is overwritten as a whole: the background now comes from LightBlue, and the
        // green picked earlier is gone.
        choose(d.WindowPage->combDefaultColorStyleName, "LightBlue");
        ColourAnswer pick(mp::clRed);
        d.WindowPage->buttWindowFontColor->click();
        QCOMPARE(d.WindowPage->StyleName(), QString("Customized"));
        d.buttOptionDialogOK->click();
    });
    QCOMPARE(styleRowsOf(f->paramPath(), "InterfaceColorParams", "Customized"),
             QStringList({"Customized|WindowBackgroundColor|$00FFDBB7|1", "Customized|WindowFontColor|clRed|1"}));

    // The next start shows the colours confirmed with OK.
    QVERIFY(f->create());
    QCOMPARE(dm->AppParams.WindowBackgroundColor, qint32(0x00FFDBB7));
    QCOMPARE(dm->AppParams.WindowFontColor, mp::clRed);
}

// OK runs three updates in a fixed order: clear the in-use mark on all rows, then write and mark
// the background, then the font colour. Each condition matches just one of them, so the trigger
// fails at exactly that step. The expected message is the text for the step, a line break and the
// database's own error text.
void TestOptionDialog::okFailureNamesItsStep_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("message");
    QTest::newRow("step 1") << "NEW.INUSE = '0'"
                            << " 将界面颜色参数表中的全部记录的 INUSE 更新为 0 值发生了错误 \r\ninjected failure";
    QTest::newRow("step 2") << "NEW.INUSE = '1' AND NEW.NAME = 'WindowBackgroundColor'"
                            << " 在界面颜色参数表中更新窗口颜色值时发生了错误 \r\ninjected failure";
    QTest::newRow("step 3") << "NEW.INUSE = '1' AND NEW.NAME = 'WindowFontColor'"
                            << " 在界面颜色参数表中更新字体颜色值时发生了错误 \r\ninjected failure";
}

// The trigger goes in before the dialog opens. In the third row two updates have already succeeded
// when the last one fails, which shows that they are rolled back together and not kept one by one.
void TestOptionDialog::okFailureNamesItsStep()
{
    QFETCH(QString, condition);
    QFETCH(QString, message);
    injectIntoParams(failingTrigger("t", "BEFORE UPDATE", "InterfaceColorParams", condition));
    const QStringList before = styleRows(f->paramPath(), "InterfaceColorParams");
    const int result = runDialog([&](TfrmDialogOption &d) {
        choose(d.WindowPage->combDefaultColorStyleName, "LightGreen");
        d.OtherPage->chebToolbarCaptionIsShowed->setChecked(false);
        d.buttOptionDialogOK->click();
    });
    // A failed save does not keep the dialog open; OK still closes it as accepted, after one
    // message.
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(f->fakes.prompter.messages, QStringList({message}));
    // Nothing of the three statements is kept: the style in use stays.
    QCOMPARE(styleRows(f->paramPath(), "InterfaceColorParams"), before);
    QCOMPARE(stylesInUse(f->paramPath(), "InterfaceColorParams"), QStringList({"Customized"}));
    // The colours apply until the program closes; the caption choice is not taken.
    QCOMPARE(dm->AppParams.WindowBackgroundColor, qint32(0x00D4FFCA));
    QVERIFY(dm->AppParams.ToolBarShowCaption);
}

// The colour is changed in the Pascal style in both rows. The second row then switches the page to
// Java before OK, so the unsaved colour belongs to a language that is no longer shown.
void TestOptionDialog::okSavesPendingEditorColoursAndReloadsPascal_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("reloaded");
    QTest::newRow("Pascal shown") << "Pascal" << true;
    QTest::newRow("Java shown") << "Java" << false;
}

// Remembers the comment colour in force beforehand, since the Java row expects precisely that one
// to remain in memory although the table already has the new one.
void TestOptionDialog::okSavesPendingEditorColoursAndReloadsPascal()
{
    QFETCH(QString, language);
    QFETCH(bool, reloaded);
    const qint32 commentBefore = dm->EditorStyle.syntaxColor(PascalAttribute::Comment);
    runDialog([&](TfrmDialogOption &d) {
        TfraDialogOptionEditor *page = d.EditorPage;
        const auto found = page->trevOptions->findItems("注释", Qt::MatchExactly | Qt::MatchRecursive);
        page->trevOptions->setCurrentItem(found.first());
        {
            ColourAnswer pick(mp::clRed);
            page->spebForegroundColor->click();
        }
        // An enabled save button shows that the colour is still unsaved at this point, so it is up
        // to OK, or to the change of language, to write it.
        QVERIFY(page->spebSaveColor->isEnabled());
        if (language != "Pascal")
            page->combLanguageName->setCurrentText(language);
        d.buttOptionDialogOK->click();
    });
    QCOMPARE(f->fakes.prompter.messages, QStringList());
    // Saved into the Pascal style either way; only Pascal shown reloads it.
    QVERIFY(styleRowsOf(f->paramPath(), "Pascal", "Dark").contains("Dark|注释:Comment|clRed|1"));
    QCOMPARE(dm->EditorStyle.syntaxColor(PascalAttribute::Comment), reloaded ? mp::clRed : commentBefore);
    // Reloading must also reach the shared highlighter that paints the text, not just the style
    // held by dm.
    if (reloaded)
        QCOMPARE(Highlighters::instance().SynPas->color(PascalLexer::styleOf(PascalAttribute::Comment)),
                 QColor(Qt::red));
}

void TestOptionDialog::cancelAndEscapeWriteNothing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("cancel") << false;
    QTest::newRow("escape") << true;
}

// Deleting a style takes effect in the database at once, after the question is answered with yes,
// and is not undone by leaving the dialog. Choosing Dark and unticking the caption box are only
// pending and must be dropped.
void TestOptionDialog::cancelAndEscapeWriteNothing()
{
    QFETCH(bool, escape);
    injectIntoParams("INSERT INTO InterfaceColorParams (CURRENTUSE, NAME, VALUE) VALUES "
                     "('MyStyle', 'WindowBackgroundColor', 'clBlue'), ('MyStyle', 'WindowFontColor', 'clWhite')");
    f->fakes.prompter.confirmAnswers << true;
    const int result = runDialog([&](TfrmDialogOption &d) {
        choose(d.WindowPage->combDefaultColorStyleName, "MyStyle");
        d.WindowPage->buttDelCurrentColorStyleName->click();
        choose(d.WindowPage->combDefaultColorStyleName, "Dark");
        d.OtherPage->chebToolbarCaptionIsShowed->setChecked(false);
        if (escape)
            QTest::keyClick(&d, Qt::Key_Escape);
        else
            d.buttOptionDialogCancel->click();
        // Checked inside the lambda, because runDialog rejects a dialog that is still open and the
        // result would then be Rejected even if the key or button had done nothing.
        QVERIFY(!d.isVisible());
    });
    QCOMPARE(result, int(QDialog::Rejected));
    // The deletion stays; the style in use and the settings do not change.
    QVERIFY(styleRowsOf(f->paramPath(), "InterfaceColorParams", "MyStyle").isEmpty());
    QCOMPARE(stylesInUse(f->paramPath(), "InterfaceColorParams"), QStringList({"Customized"}));
    // The silver background is the one loaded with the fixture, so Dark's $00393939 was not
    // applied even in memory.
    QCOMPARE(dm->AppParams.WindowBackgroundColor, mp::clSilver);
    QVERIFY(dm->AppParams.ToolBarShowCaption);
}

QTEST_MAIN(TestOptionDialog)
#include "tst_option_dialog.moc"
