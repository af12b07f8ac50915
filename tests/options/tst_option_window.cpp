/*
 * Exercises the page for the window's background and font colours, whose styles are stored in
 * InterfaceColorParams as one row per colour. A test usually injects rows, builds the page,
 * chooses a style and clicks, then compares the widgets, the fake prompter's messages and the
 * stored rows. Answers to questions are queued before the click that asks them. Built-in styles
 * are reserved, "Customized" is the scratch style that receives picks made on them, and other
 * names are user styles that may be overwritten or deleted.
 */
#include "options/option_helpers.h"
#include "options/param_helpers.h"
#include "options/u_frame_dialog_option_window.h"
#include "support/dm_fixture.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using namespace mp::test;

namespace {

// Texts are returned unchanged and in order, blanks included, so names differing only in a leading
// blank stay apart.
QStringList items(const QComboBox *combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

// Chooses a style as the user does (the change handler runs).
void choose(TfraDialogOptionWindow &page, const QString &style)
{
    // findText compares exactly and with case by default, so " customized" and "Customized" are
    // different entries here.
    const int index = page.combDefaultColorStyleName->findText(style);
    QVERIFY2(index >= 0, qPrintable(style));
    // A changed index is enough to make the page load the style. Choosing the entry that is
    // already current sends no signal and leaves the page as it is.
    page.combDefaultColorStyleName->setCurrentIndex(index);
}

} // namespace

// init and cleanup surround every test and every data row, so rows injected or deleted by one are
// not seen by the next.
class TestOptionWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensOnTheStyleInUse_data();
    void opensOnTheStyleInUse();
    void showsColourValues_data();
    void showsColourValues();
    void pickingOnABuiltInStyleSwitchesToCustomized_data();
    void pickingOnABuiltInStyleSwitchesToCustomized();
    void cancelledPickChangesNothing();
    void recoveryReturnsToTheStyleInUse();
    void recoveryAppliesTheButtonRuleOfTheStyleInUse_data();
    void recoveryAppliesTheButtonRuleOfTheStyleInUse();
    void saveAsNew_data();
    void saveAsNew();
    void saveToCurrentStyle();
    void deletesAStyleWhateverItsCase();
    void deleteAskedAndRefused();
    void builtInAndScratchStylesAreNeverDeleted_data();
    void builtInAndScratchStylesAreNeverDeleted();
    void failedWriteIsShownAndKeepsTheList();
    void unreadableColourIsShown();
    void valueGroupsShareTheRowWidth();

private:
    void useStyle(const QString &style);
    // Lives longer than the pages, which are locals of the test functions. Failing triggers
    // injected into its file go away with it.
    std::unique_ptr<DmFixture> f;
};

void TestOptionWindow::init()
{
    f = std::make_unique<DmFixture>();
    // A failure here makes Qt Test skip the test function for this row.
    QVERIFY(f->create());
}

void TestOptionWindow::cleanup()
{
    f.reset();
}

// Marks a style in use in the file and loads the settings again.
void TestOptionWindow::useStyle(const QString &style)
{
    // One statement marks the rows of the named style and clears the mark on all others, so two
    // styles cannot be in use at once.
    injectIntoParams(
        QStringLiteral("UPDATE InterfaceColorParams SET INUSE = CASE WHEN CURRENTUSE = '%1' THEN '1' ELSE '' END")
            .arg(style));
    // The file alone is not enough: the page is compared with dm->AppParams, which has to be
    // loaded again before the page is built.
    dm->BL_ReadParamsFillPropertyValue();
}

void TestOptionWindow::opensOnTheStyleInUse_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("editable");
    // Only a user style may be overwritten or deleted, which is what the second column expects of
    // both buttons.
    QTest::newRow("built-in") << "LightBlue" << false;
    QTest::newRow("scratch") << "Customized" << false;
    QTest::newRow("user style") << "Mine" << true;
}

void TestOptionWindow::opensOnTheStyleInUse()
{
    QFETCH(QString, style);
    QFETCH(bool, editable);
    // The rows come without an in-use mark; useStyle then sets it to '1' or to an empty text,
    // depending on the row.
    injectIntoParams("INSERT INTO InterfaceColorParams (CURRENTUSE, NAME, VALUE) VALUES "
                     "('Mine', 'WindowBackgroundColor', '$00102030'), ('Mine', 'WindowFontColor', 'clYellow')");
    useStyle(style);
    TfraDialogOptionWindow page;
    // The built-in styles and the scratch style are listed ahead of the user's own.
    QCOMPARE(items(page.combDefaultColorStyleName),
             QStringList({"Dark", "Light", "LightBlue", "LightGreen", "Customized", "Mine"}));
    QCOMPARE(page.StyleName(), style);
    QCOMPARE(page.StyleNameInUse(), style);
    QCOMPARE(page.buttDelCurrentColorStyleName->isEnabled(), editable);
    QCOMPARE(page.spebSaveToCurrentStyle->isEnabled(), editable);
    QCOMPARE(page.WindowColor(), dm->AppParams.WindowBackgroundColor);
    QCOMPARE(page.FontColor(), dm->AppParams.WindowFontColor);
    // The page opens on the colours in force, so there is nothing to recover yet.
    QVERIFY(!page.buttRecoveryColor->isEnabled());
    QVERIFY(page.radbWindowColorRGB->isChecked());
    // "Customized" is not among the reserved names, although its delete and save buttons are
    // disabled like theirs.
    QCOMPARE(page.ReservedStyleNames(), QStringList({"Dark", "Light", "LightBlue", "LightGreen"}));
}

void TestOptionWindow::showsColourValues_data()
{
    // clang-format off
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("fontRadio");
    QTest::addColumn<QString>("windowCaption");
    QTest::addColumn<QString>("fontCaption");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("integer");
    // $00D4FFCA holds blue 0xD4 = 212, green 0xFF = 255 and red 0xCA = 202. As a number that is
    // 212 * 65536 + 255 * 256 + 202 = 13959114.
    QTest::newRow("LightGreen background") << "LightGreen" << false << "窗体颜色: R= 202, G = 255, B = 212"
                                           << "字体颜色: R= 77, G = 77, B = 77" << "$00D4FFCA" << "13959114";
    QTest::newRow("LightGreen font") << "LightGreen" << true << "窗体颜色: R= 202, G = 255, B = 212"
                                     << "字体颜色: R= 77, G = 77, B = 77" << "$004D4D4D" << "5066061";
    // A colour with a name is shown by its name in the hex box, while the other box still gives
    // the number: 192 * 65793 = 12632256.
    QTest::newRow("silver by name") << "Customized" << false << "窗体颜色: R= 192, G = 192, B = 192"
                                    << "字体颜色: R= 128, G = 128, B = 128" << "clSilver" << "12632256";
    // clang-format on
}

void TestOptionWindow::showsColourValues()
{
    QFETCH(QString, style);
    QFETCH(bool, fontRadio);
    QFETCH(QString, windowCaption);
    QFETCH(QString, fontCaption);
    QFETCH(QString, hex);
    QFETCH(QString, integer);
    TfraDialogOptionWindow page;
    // "Customized" is in use from the start, so for that row nothing changes here and the display
    // made on opening is checked.
    choose(page, style);
    // The radio buttons decide which of the two colours the value boxes describe. The window
    // colour is the default.
    if (fontRadio)
        page.radbFontColorRGB->setChecked(true);
    QCOMPARE(page.radbWindowColorRGB->text(), windowCaption);
    QCOMPARE(page.radbFontColorRGB->text(), fontCaption);
    QCOMPARE(page.editHexColorValue->text(), hex);
    QCOMPARE(page.editIntegerColorValue->text(), integer);
    // The boxes show the preview's colours.
    QCOMPARE(page.editHexColorValue->palette().color(QPalette::Base), mp::toQColor(page.WindowColor()));
    // Both boxes show the pair of colours together, whichever of the two the radio buttons have
    // chosen.
    QCOMPARE(page.editHexColorValue->palette().color(QPalette::Text), mp::toQColor(page.FontColor()));
    QCOMPARE(page.paneWindow->palette().color(QPalette::Window), mp::toQColor(page.WindowColor()));
    QCOMPARE(page.labeWindowFontColor->palette().color(QPalette::WindowText), mp::toQColor(page.FontColor()));
    // Another style than the one in force: recovery is offered.
    QCOMPARE(page.buttRecoveryColor->isEnabled(), style != "Customized");
}

void TestOptionWindow::pickingOnABuiltInStyleSwitchesToCustomized_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("font");
    QTest::addColumn<QString>("after");
    // Built-in styles are not altered, so a pick on one moves to the scratch name. "Customized"
    // and user styles take the pick under their own name.
    QTest::newRow("Dark, background") << "Dark" << false << "Customized";
    QTest::newRow("LightBlue, font") << "LightBlue" << true << "Customized";
    QTest::newRow("Customized keeps its name") << "Customized" << false << "Customized";
    QTest::newRow("user style keeps its name") << "Mine" << true << "Mine";
}

void TestOptionWindow::pickingOnABuiltInStyleSwitchesToCustomized()
{
    QFETCH(QString, style);
    QFETCH(bool, font);
    QFETCH(QString, after);
    injectIntoParams("INSERT INTO InterfaceColorParams (CURRENTUSE, NAME, VALUE) VALUES "
                     "('Mine', 'WindowBackgroundColor', '$00102030'), ('Mine', 'WindowFontColor', 'clYellow')");
    const QStringList before = styleRows(f->paramPath(), "InterfaceColorParams");
    TfraDialogOptionWindow page;
    // Done before the state below is recorded, because choosing a style sets the buttons and both
    // colours.
    choose(page, style);
    const bool deleteEnabled = page.buttDelCurrentColorStyleName->isEnabled();
    // The colour that is not picked. It has to come through unchanged, even when the style name
    // switches.
    const qint32 otherColour = font ? page.WindowColor() : page.FontColor();
    ColourAnswer answer(0x00D4FFCA);
    if (font)
        page.buttWindowFontColor->click();
    else
        page.buttWindowBackgroundColor->click();
    QCOMPARE(answer.shown, 1);
    // The purpose tells which of the two colours was asked for, so crossed buttons would be
    // noticed.
    QCOMPARE(answer.purposes, QStringList({font ? "font.color" : "window.color"}));
    QCOMPARE(page.StyleName(), after);
    QCOMPARE(font ? page.FontColor() : page.WindowColor(), qint32(0x00D4FFCA));
    QCOMPARE(font ? page.WindowColor() : page.FontColor(), otherColour);
    // The style list is itself painted in the colours: the font colour in its text, the window
    // colour in its base.
    QCOMPARE(page.combDefaultColorStyleName->palette().color(font ? QPalette::Text : QPalette::Base),
             QColor(0xCA, 0xFF, 0xD4));
    QVERIFY(page.buttRecoveryColor->isEnabled());
    // The switch does not run the style change: the buttons keep their state
    // and the preview keeps the picked colour.
    QCOMPARE(page.buttDelCurrentColorStyleName->isEnabled(), deleteEnabled);
    // Nothing is written before OK.
    QCOMPARE(styleRows(f->paramPath(), "InterfaceColorParams"), before);
}

void TestOptionWindow::cancelledPickChangesNothing()
{
    TfraDialogOptionWindow page;
    choose(page, "Dark");
    const qint32 colour = page.WindowColor();
    ColourAnswer answer(mp::clNone);
    page.buttWindowBackgroundColor->click();
    // Shows that the question was really asked, so the unchanged colour is due to the cancel and
    // not to a dead button.
    QCOMPARE(answer.shown, 1);
    QCOMPARE(page.WindowColor(), colour);
    // The switch to "Customized" belongs to an accepted pick. A cancelled one leaves the built-in
    // name standing.
    QCOMPARE(page.StyleName(), QString("Dark"));
}

void TestOptionWindow::recoveryReturnsToTheStyleInUse()
{
    TfraDialogOptionWindow page;
    choose(page, "Dark");
    {
        ColourAnswer answer(mp::clRed);
        page.buttWindowFontColor->click();
    }
    QVERIFY(page.buttRecoveryColor->isEnabled());
    page.buttRecoveryColor->click();
    // The pick had already switched the name to "Customized", so it is the two colours below that
    // prove the return to the values in force.
    QCOMPARE(page.StyleName(), QString("Customized"));
    QCOMPARE(page.WindowColor(), mp::clSilver);
    QCOMPARE(page.FontColor(), mp::clGray);
    QCOMPARE(page.editHexColorValue->text(), QString("clSilver"));
    QVERIFY(!page.buttRecoveryColor->isEnabled());
}

void TestOptionWindow::recoveryAppliesTheButtonRuleOfTheStyleInUse_data()
{
    QTest::addColumn<QString>("inUse");
    QTest::addColumn<QStringList>("chosen"); // styles chosen before the recovery, in turn
    QTest::addColumn<bool>("editable");
    // Each row ends on a style with buttons in one state and recovers to the style in use. In this
    // row "Mine" enables them, and recovery to "Customized" must disable them again.
    QTest::newRow("scratch in use, user style chosen") << "Customized" << QStringList{"Light", "Mine"} << false;
    QTest::newRow("scratch in use, user style picked on") << "Customized" << QStringList{"Mine", "pick"} << false;
    QTest::newRow("built-in in use, user style chosen") << "LightBlue" << QStringList{"Mine"} << false;
    // The opposite direction: "Dark" disables the buttons and the pick moves to "Customized", then
    // recovery to "Mine" has to enable them.
    QTest::newRow("user style in use, built-in chosen") << "Mine" << QStringList{"Dark", "pick"} << true;
}

void TestOptionWindow::recoveryAppliesTheButtonRuleOfTheStyleInUse()
{
    QFETCH(QString, inUse);
    QFETCH(QStringList, chosen);
    QFETCH(bool, editable);
    injectIntoParams("INSERT INTO InterfaceColorParams (CURRENTUSE, NAME, VALUE) VALUES "
                     "('Mine', 'WindowBackgroundColor', '$00102030'), ('Mine', 'WindowFontColor', 'clYellow')");
    useStyle(inUse);
    TfraDialogOptionWindow page;
    for (const QString &step : chosen) {
        // "pick" is a step, not a style name. It changes the background of whatever style is
        // chosen at that point.
        if (step != "pick") {
            choose(page, step);
            continue;
        }
        ColourAnswer answer(0x00D4FFCA);
        page.buttWindowBackgroundColor->click();
    }
    // Whatever the steps, the colours must now differ from those in force, or the click below
    // would do nothing.
    QVERIFY(page.buttRecoveryColor->isEnabled());
    page.buttRecoveryColor->click();
    QCOMPARE(page.StyleName(), inUse);
    // Recovery changes the style name without the user choosing it, so the rule for the buttons
    // has to be applied here as well.
    QCOMPARE(page.buttDelCurrentColorStyleName->isEnabled(), editable);
    QCOMPARE(page.spebSaveToCurrentStyle->isEnabled(), editable);
}

void TestOptionWindow::saveAsNew_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("myStyleRows");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("titles"); // of the confirmations
    const QStringList asked = {"消息对话框"};
    const QString reserved = " 输入的颜色样式的名称是程序默认保留名称, 请你更换为其它的名称 ";
    const QString overwrite = " 输入的颜色样式名称已经存在于列表中, 按确定将会覆盖其颜色值 ";
    const QStringList old = {"mystyle|WindowBackgroundColor|clBlue|", "mystyle|WindowFontColor|clWhite|"};
    // The blanks are cut off and case is ignored, so "  lightblue " is taken as the reserved
    // "LightBlue" and refused with a message.
    QTest::newRow("reserved, blanks around")
        << "  lightblue " << false << QStringList{reserved} << old << "Customized" << QStringList{};
    // Blanks alone leave no name. The save ends quietly, with neither a message nor a question.
    QTest::newRow("empty") << "   " << false << QStringList{} << old << "Customized" << QStringList{};
    QTest::newRow("existing, cancelled") << "MyStyle" << false << QStringList{overwrite} << old << "Customized"
                                         << asked;
    // "MyStyle" matches the stored "mystyle" despite its case. The new values go into the existing
    // rows, which keep their spelling, and the choice stays on "Customized".
    QTest::newRow("existing, overwritten")
        << "MyStyle" << true << QStringList{overwrite}
        << QStringList{"mystyle|WindowBackgroundColor|$00393939|", "mystyle|WindowFontColor|clRed|"} << "Customized"
        << asked;
    // A name not yet in the list needs no confirmation. It is stored without its blanks and then
    // chosen.
    QTest::newRow("new name") << " Fresh " << false << QStringList{} << old << "Fresh" << QStringList{};
}

void TestOptionWindow::saveAsNew()
{
    QFETCH(QString, answer);
    QFETCH(bool, confirm);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, myStyleRows);
    QFETCH(QString, chosen);
    QFETCH(QStringList, titles);
    injectIntoParams(
        "INSERT INTO InterfaceColorParams (CURRENTUSE, NAME, VALUE, INUSE) VALUES "
        "('mystyle', 'WindowBackgroundColor', 'clBlue', ''), ('mystyle', 'WindowFontColor', 'clWhite', '')");
    TfraDialogOptionWindow page;
    // "Dark" supplies the background $00393939 and the pick below the red font. These are the two
    // values the expected rows contain.
    choose(page, "Dark");
    {
        ColourAnswer pick(mp::clRed);
        page.buttWindowFontColor->click();
    }
    QCOMPARE(page.StyleName(), QString("Customized"));

    f->fakes.prompter.inputAnswers << answer;
    // Queued for all rows, though only an existing name leads to a question. The comparison of the
    // titles shows whether it was asked.
    f->fakes.prompter.confirmAnswers << confirm;
    page.spebSaveNewStyleName->click();
    // The input request is recorded first, as title and label, followed by what the row expects.
    QCOMPARE(f->fakes.prompter.messages, QStringList({"输入对话框|颜色样式名称"}) + messages);
    QCOMPARE(f->fakes.prompter.confirmTitles, titles);
    QCOMPARE(f->fakes.prompter.inputValues, QStringList({""}));
    QCOMPARE(styleRowsOf(f->paramPath(), "InterfaceColorParams", "mystyle"), myStyleRows);
    QCOMPARE(page.StyleName(), chosen);
    if (chosen == "Fresh") {
        // New rows are inserted without an in-use mark, shown as <NULL>. That differs from the
        // empty text in rows where the mark was cleared.
        QCOMPARE(styleRowsOf(f->paramPath(), "InterfaceColorParams", "Fresh"),
                 QStringList({"Fresh|WindowBackgroundColor|$00393939|<NULL>", "Fresh|WindowFontColor|clRed|<NULL>"}));
        QCOMPARE(items(page.combDefaultColorStyleName).last(), QString("Fresh"));
        QVERIFY(page.spebSaveToCurrentStyle->isEnabled());
    } else {
        QVERIFY(styleRowsOf(f->paramPath(), "InterfaceColorParams", "Fresh").isEmpty());
        // The choice is still "Customized", which cannot be saved to.
        QVERIFY(!page.spebSaveToCurrentStyle->isEnabled());
    }
    // Built-in styles never change.
    QCOMPARE(styleRowsOf(f->paramPath(), "InterfaceColorParams", "LightBlue"),
             QStringList({"LightBlue|WindowBackgroundColor|$00FFDBB7|", "LightBlue|WindowFontColor|$00555555|"}));
}

void TestOptionWindow::saveToCurrentStyle()
{
    // Only the background row carries the mark, so the result shows that each row keeps its own.
    injectIntoParams("INSERT INTO InterfaceColorParams (CURRENTUSE, NAME, VALUE, INUSE) VALUES "
                     "('Mine', 'WindowBackgroundColor', 'clBlue', '1'), ('Mine', 'WindowFontColor', 'clWhite', '')");
    TfraDialogOptionWindow page;
    choose(page, "Mine");
    QVERIFY(page.spebSaveToCurrentStyle->isEnabled());
    {
        ColourAnswer pick(0x00D4FFCA);
        page.buttWindowBackgroundColor->click();
    }
    page.spebSaveToCurrentStyle->click();
    QCOMPARE(f->fakes.prompter.messages, QStringList({" 更改的保存成功 "}));
    // Only the value of the background changes. The marks '1' and '' and the untouched font colour
    // stay as inserted.
    QCOMPARE(styleRowsOf(f->paramPath(), "InterfaceColorParams", "Mine"),
             QStringList({"Mine|WindowBackgroundColor|$00D4FFCA|1", "Mine|WindowFontColor|clWhite|"}));
}

void TestOptionWindow::deletesAStyleWhateverItsCase()
{
    // Three spellings of one name: two differ in case, and the third also has a leading blank.
    injectIntoParams("INSERT INTO InterfaceColorParams (CURRENTUSE, NAME, VALUE) VALUES "
                     "('MyStyle', 'WindowBackgroundColor', 'clBlue'), ('MYSTYLE', 'WindowFontColor', 'clWhite'), "
                     "(' mystyle', 'Stray', 'clWhite')");
    TfraDialogOptionWindow page;
    // The list joins names that differ only in case under the first spelling, but keeps the one
    // with the blank as a separate entry.
    QCOMPARE(items(page.combDefaultColorStyleName),
             QStringList({"Dark", "Light", "LightBlue", "LightGreen", "Customized", "MyStyle", " mystyle"}));
    choose(page, "MyStyle");
    QVERIFY(page.buttDelCurrentColorStyleName->isEnabled());
    f->fakes.prompter.confirmAnswers << true;
    page.buttDelCurrentColorStyleName->click();
    QCOMPARE(f->fakes.prompter.messages, QStringList({" 确定要从数据库中删除 MyStyle 颜色样式名称吗? "}));
    QCOMPARE(f->fakes.prompter.confirmTitles, QStringList({"消息对话框"}));
    // The five original styles have two rows each, 10 in all. Three were added and three are gone,
    // so the delete ignores both case and surrounding blanks.
    QCOMPARE(styleRows(f->paramPath(), "InterfaceColorParams").size(), 10);
    QVERIFY(!items(page.combDefaultColorStyleName).contains("MyStyle"));
    // The last remaining item is chosen (its rows went with the others).
    QCOMPARE(page.StyleName(), QString(" mystyle"));
    QVERIFY(page.buttDelCurrentColorStyleName->isEnabled());
}

void TestOptionWindow::deleteAskedAndRefused()
{
    injectIntoParams("INSERT INTO InterfaceColorParams (CURRENTUSE, NAME, VALUE) VALUES "
                     "('MyStyle', 'WindowBackgroundColor', 'clBlue'), ('MyStyle', 'WindowFontColor', 'clWhite')");
    TfraDialogOptionWindow page;
    choose(page, "MyStyle");
    f->fakes.prompter.confirmAnswers << false;
    page.buttDelCurrentColorStyleName->click();
    QCOMPARE(f->fakes.prompter.messages.size(), 1);
    // 10 original rows plus the 2 inserted ones: refusing the question deletes nothing.
    QCOMPARE(styleRows(f->paramPath(), "InterfaceColorParams").size(), 12);
    QCOMPARE(page.StyleName(), QString("MyStyle"));

    // A built-in style is never deleted, not even when asked directly.
    choose(page, "Dark");
    // The button is disabled for "Dark", so a click would do nothing. The handler is called
    // directly to test its own refusal.
    page.buttDelCurrentColorStyleNameClick();
    // Still the one message from before: the refusal comes without a question.
    QCOMPARE(f->fakes.prompter.messages.size(), 1);
    QCOMPARE(styleRows(f->paramPath(), "InterfaceColorParams").size(), 12);
}

void TestOptionWindow::builtInAndScratchStylesAreNeverDeleted_data()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("built-in") << "LightGreen";
    QTest::newRow("scratch") << "Customized";
    // The leading blank and the small letter must not turn the scratch style into one that can be
    // deleted.
    QTest::newRow("scratch stored in other case") << " customized";
}

void TestOptionWindow::builtInAndScratchStylesAreNeverDeleted()
{
    QFETCH(QString, style);
    // Gives the scratch rows the name under test. "Customized" stays as it is, the third row gets
    // its odd spelling, and in the first row they join those of "LightGreen".
    injectIntoParams(
        QStringLiteral("UPDATE InterfaceColorParams SET CURRENTUSE = '%1' WHERE CURRENTUSE = 'Customized'").arg(style));
    const QStringList before = styleRows(f->paramPath(), "InterfaceColorParams");
    TfraDialogOptionWindow page;
    choose(page, style);
    QVERIFY(!page.buttDelCurrentColorStyleName->isEnabled());
    const QStringList listed = items(page.combDefaultColorStyleName);
    // Asked for directly, as a shortcut or another caller might: refused
    // before the question, the rows and the list stay.
    f->fakes.prompter.confirmAnswers << true;
    page.buttDelCurrentColorStyleNameClick();
    QCOMPARE(f->fakes.prompter.messages, QStringList());
    QCOMPARE(styleRows(f->paramPath(), "InterfaceColorParams"), before);
    QCOMPARE(items(page.combDefaultColorStyleName), listed);
    QCOMPARE(page.StyleName(), style);
}

void TestOptionWindow::failedWriteIsShownAndKeepsTheList()
{
    injectIntoParams("INSERT INTO InterfaceColorParams (CURRENTUSE, NAME, VALUE) VALUES "
                     "('MyStyle', 'WindowBackgroundColor', 'clBlue'), ('MyStyle', 'WindowFontColor', 'clWhite')");
    TfraDialogOptionWindow page;
    choose(page, "MyStyle");
    // The condition 1 holds for any row, so every delete fails. It is injected after the page has
    // loaded and the style is chosen.
    injectIntoParams(failingTrigger("t", "BEFORE DELETE", "InterfaceColorParams", "1", "database is locked"));
    const QStringList before = styleRows(f->paramPath(), "InterfaceColorParams");
    f->fakes.prompter.confirmAnswers << true;
    page.buttDelCurrentColorStyleName->click();
    // The question comes first and the database error second.
    QCOMPARE(f->fakes.prompter.messages.size(), 2);
    QCOMPARE(f->fakes.prompter.messages.at(1), QString("database is locked"));
    QCOMPARE(styleRows(f->paramPath(), "InterfaceColorParams"), before);
    QVERIFY(items(page.combDefaultColorStyleName).contains("MyStyle"));

    // Save-as-new under a new name: neither row is kept, the list is unchanged.
    injectIntoParams(
        failingTrigger("u", "BEFORE INSERT", "InterfaceColorParams", "NEW.NAME = 'WindowFontColor'", "disk I/O error"));
    // Only the font row is refused. A background row left in the table would show that the two
    // inserts were not undone together.
    f->fakes.prompter.inputAnswers << "Fresh";
    page.spebSaveNewStyleName->click();
    // The input request was recorded too, so the error is looked for at the end.
    QCOMPARE(f->fakes.prompter.messages.last(), QString("disk I/O error"));
    QCOMPARE(styleRows(f->paramPath(), "InterfaceColorParams"), before);
    QVERIFY(!items(page.combDefaultColorStyleName).contains("Fresh"));

    // Save to the chosen style: no success message, neither colour kept.
    injectIntoParams(failingTrigger("v", "BEFORE UPDATE", "InterfaceColorParams", "NEW.NAME = 'WindowFontColor'",
                                    "database is full"));
    {
        // A pick on a user style keeps its name, so the save that follows is aimed at "MyStyle"
        // and has a new value to write.
        ColourAnswer pick(mp::clRed);
        page.buttWindowBackgroundColor->click();
    }
    // Messages pile up over the whole test, so the count taken here separates those of the next
    // click.
    const int shown = f->fakes.prompter.messages.size();
    page.spebSaveToCurrentStyle->click();
    QCOMPARE(f->fakes.prompter.messages.mid(shown), QStringList({"database is full"}));
    QCOMPARE(styleRows(f->paramPath(), "InterfaceColorParams"), before);
}

void TestOptionWindow::unreadableColourIsShown()
{
    injectIntoParams("INSERT INTO InterfaceColorParams (CURRENTUSE, NAME, VALUE) VALUES "
                     "('Broken', 'WindowBackgroundColor', 'not a colour'), ('Broken', 'WindowFontColor', 'clRed')");
    TfraDialogOptionWindow page;
    // Taken while the style in use is shown, as the colour that must survive the failed read.
    const qint32 colour = page.WindowColor();
    choose(page, "Broken");
    QCOMPARE(f->fakes.prompter.messages.size(), 1);
    // The message has to quote the stored text, so that the user can tell which value could not be
    // read.
    QVERIFY2(f->fakes.prompter.messages.first().contains("not a colour"),
             qPrintable(f->fakes.prompter.messages.first()));
    // The unreadable value is not replaced by a default; the background shown before stays.
    QCOMPARE(page.WindowColor(), colour);
}

void TestOptionWindow::valueGroupsShareTheRowWidth()
{
    TfraDialogOptionWindow page;
    page.resize(900, 640);
    page.show();
    // Widths are only final once the layout has run, so the window must be on screen before they
    // are read.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // 40 pixels of the row are not shared out and the rest is halved. A row 860 wide would give
    // (860 - 40) / 2 = 410 for each group.
    const int expected = (page.paneColorValues->width() - 40) / 2;
    QCOMPARE(page.paneHexColorValue->width(), expected);
    QCOMPARE(page.paneIntegerColorValue->width(), expected);
    // The radio buttons have the same width as the value groups, so the two rows line up in
    // columns.
    QCOMPARE(page.radbWindowColorRGB->width(), expected);
    QCOMPARE(page.radbFontColorRGB->width(), expected);
}

QTEST_MAIN(TestOptionWindow)
#include "tst_option_window.moc"
