/*
 * Drives the editor option page the way a user does and checks the outcome in three places: the
 * state of its widgets, what the preview's Scintilla control really paints, and the rows in the
 * parameter database. Each test gets its own database from the fixture, and the page reads its
 * values when it is constructed, so anything that must affect loading has to be set up before the
 * page. A typical test picks a style, selects a tree item, answers the colour picker, then saves
 * or recovers. A ColourAnswer has to be alive while the picker button is clicked.
 */
#include "editor/content_editor_control.h"
#include "editor/highlighters.h"
#include "editor/pascal_lexer.h"
#include "options/option_helpers.h"
#include "options/param_helpers.h"
#include "options/u_frame_dialog_option_Editor.h"
#include "support/dm_fixture.h"
#include "support/marked_texts.h"
#include "support/pixel_counts.h"
#include "support/text_rect.h"

#include <Qsci/qsciscintilla.h>

#include <QComboBox>
#include <QFrame>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace mp::test;
using Sci = QsciScintillaBase;

namespace {

// Keeps the order of the entries, so comparing the result also checks how the list is sorted.
QStringList items(const QComboBox *combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

// Selects a tree item by its text under a top item.
void selectItem(TfraDialogOptionEditor &page, const QString &top, const QString &text)
{
    for (int i = 0; i < page.trevOptions->topLevelItemCount(); ++i) {
        QTreeWidgetItem *parent = page.trevOptions->topLevelItem(i);
        if (parent->text(0) != top)
            continue;
        // Only children of the named top item are looked at, so an equal text elsewhere in the
        // tree is not taken by mistake.
        for (int j = 0; j < parent->childCount(); ++j) {
            if (parent->child(j)->text(0) == text) {
                page.trevOptions->setCurrentItem(parent->child(j));
                return;
            }
        }
    }
    // QFAIL records the failure and returns from this helper alone; the calling test runs on to
    // its next line.
    QFAIL(qPrintable("no item " + text));
}

// What the preview paints, as $00BBGGRR.
qint32 foregroundOf(TfraDialogOptionEditor &page, PascalAttribute attribute)
{
    // Asked of Scintilla and not of the page's values, so a colour that is kept but not applied to
    // the preview is noticed. The number can be compared with the stored constants without
    // swapping bytes.
    return qint32(page.syneDemo->SendScintilla(Sci::SCI_STYLEGETFORE, PascalLexer::styleOf(attribute)));
}
qint32 paperOf(TfraDialogOptionEditor &page)
{
    return qint32(page.syneDemo->SendScintilla(Sci::SCI_STYLEGETBACK, Sci::STYLE_DEFAULT));
}

// Picks a style as a user would. QComboBox emits activated only for a choice made by the user, not
// for setCurrentIndex, so the signal is sent by hand after the index is set.
void chooseStyle(TfraDialogOptionEditor &page, const QString &style)
{
    const int index = page.combSyntaxColor->findText(style);
    QVERIFY(index >= 0);
    page.combSyntaxColor->setCurrentIndex(index);
    emit page.combSyntaxColor->activated(index);
}

} // namespace

class TestOptionEditor : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensOnThePascalStyleInUse();
    void commentColourRepaintsAndRecovers();
    void recoveringOneAttributeLeavesTheOthers();
    void opacityZeroChangesNothingAndOtherValuesAreSaved();
    void backgroundRecoveryRestoresColourAndOpacity();
    void itemsEnableTheirRows_data();
    void itemsEnableTheirRows();
    void itemsEnableTheirRowsInAnotherLanguage_data() { itemsEnableTheirRows_data(); }
    void itemsEnableTheirRowsInAnotherLanguage();
    void savingDisablesThePickersUntilReopened();
    void choosingAnotherStyleLoadsIt();
    void languagesRefillTheStyleList();
    void failedSaveIsShownAndStoresNothing_data();
    void failedSaveIsShownAndStoresNothing();
    void savingUnderAnotherLanguageStoresThePascalValues_data();
    void savingUnderAnotherLanguageStoresThePascalValues();
    void treeStaysExpanded();
    void previewPaintsLikeTheEditor_data();
    void previewPaintsLikeTheEditor();

private:
    // Made anew in init and destroyed in cleanup, which QtTest runs around every test function and
    // every data row, so nothing saved by one row is seen by the next.
    std::unique_ptr<DmFixture> f;
};

// When the QVERIFY here fails, QtTest does not run the test function that follows, so the tests
// can use f without checking it.
void TestOptionEditor::init()
{
    f = std::make_unique<DmFixture>();
    QVERIFY(f->create());
}

// The pages are local to the test functions and are gone by now, so the database outlives each
// page that uses it.
void TestOptionEditor::cleanup()
{
    f.reset();
}

// Checks the page untouched after construction: the style in use is chosen, the first attribute is
// selected, and nothing is offered for saving. An attribute has only a foreground, which is why
// the background row is disabled.
void TestOptionEditor::opensOnThePascalStyleInUse()
{
    TfraDialogOptionEditor page;
    QCOMPARE(items(page.combLanguageName), QStringList({"Pascal", "C++", "VB", "Java", "JS", "CSS", "SQL"}));
    QCOMPARE(items(page.combSyntaxColor), QStringList({"Light", "Dark", "Customized"}));
    QCOMPARE(page.combSyntaxColor->currentText(), QString("Dark"));
    QCOMPARE(page.trevOptions->currentItem()->text(0), QString("Case Label"));
    QVERIFY(!page.spebSaveColor->isEnabled());
    QVERIFY(page.paneForegroundColorLayout->isEnabled());
    QVERIFY(!page.paneBackgroundColorLayout->isEnabled());
    // Painted in "Dark".
    QCOMPARE(paperOf(page), qint32(0x00322F2D));
    QCOMPARE(foregroundOf(page, PascalAttribute::Comment), qint32(0x0084E7BC));
    QCOMPARE(foregroundOf(page, PascalAttribute::String), qint32(0x00FFAA7F));
    QCOMPARE(page.syneDemo->StyleValues()[EditorValue::SelectedBackAlpha], 120);
    QCOMPARE(page.syneDemo->StyleValues()[EditorValue::LineHighlightBackAlpha], 80);
    QCOMPARE(page.StoredValues()[EditorValue::TabWidth], 4);
    // The sample shows every attribute: each style is used somewhere.
    QSet<int> styles;
    const int length = int(page.syneDemo->SendScintilla(Sci::SCI_GETLENGTH));
    // Scintilla styles text only as far as it is needed, for instance for display. The whole
    // sample is styled here first, or the bytes read below could still hold the default style.
    page.syneDemo->SendScintilla(Sci::SCI_COLOURISE, 0L, long(length));
    for (int i = 0; i < length; ++i)
        styles.insert(int(page.syneDemo->SendScintilla(Sci::SCI_GETSTYLEAT, long(i))));
    // Attribute numbers are used directly as style numbers here, while foregroundOf goes through
    // PascalLexer::styleOf. A change to that mapping needs this loop changed as well.
    for (int a = 0; a < PascalAttributeCount; ++a)
        QVERIFY2(styles.contains(a), qPrintable(QString("attribute %1 not in the sample").arg(a)));
}

// Follows one colour through a pick, a recovery and a cancelled pick. After each step the preview,
// the swatch and the buttons must agree; after the recovery nothing differs from the stored style,
// so saving is no longer offered.
void TestOptionEditor::commentColourRepaintsAndRecovers()
{
    TfraDialogOptionEditor page;
    selectItem(page, "Object Pascal", "注释");
    QCOMPARE(page.ForegroundSwatch(), qint32(0x0084E7BC));
    {
        // The inner block ends this answer before another one is made further down, so the two do
        // not overlap.
        ColourAnswer pick(mp::clRed);
        page.spebForegroundColor->click();
        QCOMPARE(pick.purposes, QStringList({""}));
    }
    QCOMPARE(foregroundOf(page, PascalAttribute::Comment), mp::clRed);
    QCOMPARE(page.ForegroundSwatch(), mp::clRed);
    QVERIFY(page.spebRecoveryForegroundColor->isEnabled());
    QVERIFY(page.spebSaveColor->isEnabled());

    page.spebRecoveryForegroundColor->click();
    QCOMPARE(foregroundOf(page, PascalAttribute::Comment), qint32(0x0084E7BC));
    QCOMPARE(page.ForegroundSwatch(), qint32(0x0084E7BC));
    QVERIFY(!page.spebRecoveryForegroundColor->isEnabled());
    QVERIFY(!page.spebSaveColor->isEnabled());

    // A cancelled pick changes nothing.
    ColourAnswer cancel(mp::clNone);
    // Here clNone stands for closing the dialog without a choice. It must not be taken as a new
    // colour, or the comment colour would change and saving would be offered.
    page.spebForegroundColor->click();
    QCOMPARE(foregroundOf(page, PascalAttribute::Comment), qint32(0x0084E7BC));
    QVERIFY(!page.spebSaveColor->isEnabled());
}

// Changes two attributes and recovers the second. Recovery must be limited to the item shown;
// reloading the whole style would lose the yellow identifier.
void TestOptionEditor::recoveringOneAttributeLeavesTheOthers()
{
    TfraDialogOptionEditor page;
    selectItem(page, "Object Pascal", "标识符");
    {
        ColourAnswer pick(mp::clYellow);
        page.spebForegroundColor->click();
    }
    selectItem(page, "Object Pascal", "IDE 指令");
    {
        ColourAnswer pick(mp::clBlue);
        page.spebForegroundColor->click();
    }
    QCOMPARE(foregroundOf(page, PascalAttribute::IDEDirective), mp::clBlue);
    page.spebRecoveryForegroundColor->click();
    // Recovery puts back the stored value itself, which is clNone for this attribute, and not some
    // colour worked out for painting.
    QCOMPARE(page.WorkingValues().SyntaxColors[size_t(PascalAttribute::IDEDirective)], mp::clNone);
    QCOMPARE(foregroundOf(page, PascalAttribute::Identifier), mp::clYellow);
    QVERIFY(page.spebSaveColor->isEnabled()); // the identifier is still changed
    // Showing the identifier again offers its recovery.
    selectItem(page, "Object Pascal", "标识符");
    QVERIFY(page.spebRecoveryForegroundColor->isEnabled());
}

// An opacity of 0 is ignored: the preview keeps 255 and saving stays disabled. A value such as 120
// is applied at once, to the selected item only.
void TestOptionEditor::opacityZeroChangesNothingAndOtherValuesAreSaved()
{
    TfraDialogOptionEditor page;
    chooseStyle(page, "Customized");
    QCOMPARE(page.syneDemo->StyleValues()[EditorValue::SelectedBackAlpha], 255);
    selectItem(page, "其它", "多选行高亮");
    QCOMPARE(page.spieBackgroundOpacityValue->value(), 255);
    // The spin box emits its change signal inside setValue, so the page has already reacted when
    // the next line runs.
    page.spieBackgroundOpacityValue->setValue(0);
    QCOMPARE(page.syneDemo->StyleValues()[EditorValue::SelectedBackAlpha], 255);
    QVERIFY(!page.spebSaveColor->isEnabled());

    page.spieBackgroundOpacityValue->setValue(120);
    QCOMPARE(page.syneDemo->StyleValues()[EditorValue::SelectedBackAlpha], 120);
    QVERIFY(page.spebSaveColor->isEnabled());
    QVERIFY(page.spebRecoveryBackgroundColor->isEnabled());
    // The current line has an opacity of its own, 200 in this style, which the change to the
    // selection must not touch.
    QCOMPARE(page.syneDemo->StyleValues()[EditorValue::LineHighlightBackAlpha], 200);

    // The editor background too, then save both.
    selectItem(page, "其它", "编辑器");
    {
        ColourAnswer pick(0x00D4FFCA);
        page.spebBackgroundColor->click();
    }
    QCOMPARE(paperOf(page), qint32(0x00D4FFCA));
    // Read before saving, so that the comparison below can show that saving "Customized" leaves
    // the rows of another style as they were.
    const QStringList darkBefore = styleRowsOf(f->paramPath(), "Pascal", "Dark");
    // Called directly instead of through click(), because the test needs the returned success
    // flag.
    QVERIFY(page.spebSaveColorClick());
    QVERIFY(f->fakes.prompter.messages.isEmpty());
    const QStringList rows = styleRowsOf(f->paramPath(), "Pascal", "Customized");
    // A row reads style, name, value and in-use mark, joined by bars. The mark is empty here
    // because "Dark" is the style in use; the rows of "Dark" end in 1.
    QVERIFY(rows.contains("Customized|SelectedColor.BackAlpha|120|"));
    QVERIFY(rows.contains("Customized|Color|$00D4FFCA|"));
    // The selection colour was not edited, so this row shows that an untouched value comes through
    // the save with its colour name intact.
    QVERIFY(rows.contains("Customized|SelectedColor.Background|clBlue|"));
    QCOMPARE(styleRowsOf(f->paramPath(), "Pascal", "Dark"), darkBefore);
    QVERIFY(!page.spebSaveColor->isEnabled());
}

// One click on the background recovery must undo both the colour and the opacity of the item
// shown. The selection goes from $00B35900 at 120 to green at 200 and back, while the current
// line, changed from 80 to 33 earlier, is left alone.
void TestOptionEditor::backgroundRecoveryRestoresColourAndOpacity()
{
    TfraDialogOptionEditor page;
    selectItem(page, "其它", "当前行高亮");
    page.spieBackgroundOpacityValue->setValue(33);
    QCOMPARE(page.syneDemo->StyleValues()[EditorValue::LineHighlightBackAlpha], 33);
    selectItem(page, "其它", "多选行高亮");
    {
        ColourAnswer pick(mp::clGreen);
        page.spebBackgroundColor->click();
    }
    page.spieBackgroundOpacityValue->setValue(200);
    QCOMPARE(page.syneDemo->StyleValues()[EditorValue::SelectedBackAlpha], 200);
    page.spebRecoveryBackgroundColor->click();
    QCOMPARE(page.syneDemo->StyleValues()[EditorValue::SelectedBackAlpha], 120);
    // The working value, the swatch and the spin box are checked separately, since the preview
    // could be right while the controls still show the old choice.
    QCOMPARE(page.WorkingValues()[EditorValue::SelectedBackground], qint32(0x00B35900));
    QCOMPARE(page.BackgroundSwatch(), qint32(0x00B35900));
    QCOMPARE(page.spieBackgroundOpacityValue->value(), 120);
    QVERIFY(!page.spebRecoveryBackgroundColor->isEnabled());
    // The current line keeps its new opacity, so saving is still offered.
    QCOMPARE(page.syneDemo->StyleValues()[EditorValue::LineHighlightBackAlpha], 33);
    QVERIFY(page.spebSaveColor->isEnabled());
}

// Each row names a tree item and the controls it may use. Attributes take only a foreground, the
// editor and the gutter only a background, and the current line and the brackets take both plus an
// opacity. The texts must match the tree exactly, as selectItem searches by them.
void TestOptionEditor::itemsEnableTheirRows_data()
{
    // clang-format off
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("foreground");
    QTest::addColumn<bool>("foregroundSwatch");
    QTest::addColumn<bool>("background");
    QTest::addColumn<bool>("opacity");
    QTest::newRow("attribute") << "Object Pascal" << "保留字" << true << true << false << false;
    QTest::newRow("editor") << "其它" << "编辑器" << false << false << true << false;
    QTest::newRow("gutter") << "其它" << "边缝" << false << false << true << false;
    QTest::newRow("current line") << "其它" << "当前行高亮" << true << true << true << true;
    QTest::newRow("brackets") << "其它" << "括号匹配高亮" << true << true << true << true;
    // clang-format on
}

void TestOptionEditor::itemsEnableTheirRows()
{
    QFETCH(QString, top);
    QFETCH(QString, item);
    QFETCH(bool, foreground);
    QFETCH(bool, foregroundSwatch);
    QFETCH(bool, background);
    QFETCH(bool, opacity);
    TfraDialogOptionEditor page;
    selectItem(page, top, item);
    QCOMPARE(page.paneForegroundColorLayout->isEnabled(), foreground);
    // The page is not shown in this test, so isVisible would be false for every child. isVisibleTo
    // tells whether the swatch would appear if the page were shown.
    QCOMPARE(page.paneForegroundShowColor->isVisibleTo(&page), foregroundSwatch);
    QCOMPARE(page.paneBackgroundColorLayout->isEnabled(), background);
    // The background swatch has no column of its own: it is expected to be visible exactly when
    // the background row is enabled.
    QCOMPARE(page.paneBackgroundShowColor->isVisibleTo(&page), background);
    QCOMPARE(page.paneBackgroundOpacityLayout->isEnabled(), opacity);
}

// Uses the same rows as the test above but leaves the swatch and opacity columns unread.
void TestOptionEditor::itemsEnableTheirRowsInAnotherLanguage()
{
    QFETCH(QString, top);
    QFETCH(QString, item);
    QFETCH(bool, foreground);
    QFETCH(bool, background);
    // Has to exist before the page, because the tree takes its texts while the page is being
    // built.
    const MarkedTexts english;
    TfraDialogOptionEditor page;
    // The tree shows the translated names; the page finds their values by them.
    selectItem(page, QCoreApplication::translate("TfraDialogOptionEditor", top.toUtf8()),
               QCoreApplication::translate("TfraDialogOptionEditor", item.toUtf8()));
    // translate returns the source text when it finds no translation. Without this check the test
    // could pass on the untranslated names and prove nothing.
    QVERIFY(page.trevOptions->currentItem()->text(0).startsWith(QStringLiteral("EN ")));
    QCOMPARE(page.paneForegroundColorLayout->isEnabled(), foreground);
    QCOMPARE(page.paneBackgroundColorLayout->isEnabled(), background);
}

// After a save the pickers stay disabled on this page, for the saved item and also for any item
// selected later, as the comment attribute shows. A page constructed afterwards offers them again.
void TestOptionEditor::savingDisablesThePickersUntilReopened()
{
    TfraDialogOptionEditor page;
    selectItem(page, "其它", "括号匹配高亮");
    {
        ColourAnswer pick(mp::clRed);
        page.spebForegroundColor->click();
    }
    QCOMPARE(page.WorkingValues()[EditorValue::BracketMatchForeground], mp::clRed);
    // Scintilla draws matched brackets in a style of their own, so that style is asked instead of
    // an attribute's.
    QCOMPARE(qint32(page.syneDemo->SendScintilla(Sci::SCI_STYLEGETFORE, Sci::STYLE_BRACELIGHT)), mp::clRed);
    page.spebSaveColor->click();
    QVERIFY(styleRowsOf(f->paramPath(), "Pascal", "Dark").contains("Dark|BracketMatchColor.Foreground|clRed|1"));
    QVERIFY(!page.spebSaveColor->isEnabled());
    QVERIFY(!page.spebForegroundColor->isEnabled());
    QVERIFY(!page.spebBackgroundColor->isEnabled());
    selectItem(page, "Object Pascal", "注释");
    QVERIFY(!page.spebForegroundColor->isEnabled());

    // Built while the first page still exists, so the red swatch has to come from the database and
    // not from that page's working values.
    TfraDialogOptionEditor reopened;
    selectItem(reopened, "其它", "括号匹配高亮");
    QVERIFY(reopened.spebForegroundColor->isEnabled());
    QCOMPARE(reopened.ForegroundSwatch(), mp::clRed);
}

// Loading a style is not an edit: the preview is repainted, but saving stays disabled and the
// in-use mark in the database does not move.
void TestOptionEditor::choosingAnotherStyleLoadsIt()
{
    TfraDialogOptionEditor page;
    chooseStyle(page, "Light");
    QCOMPARE(paperOf(page), qint32(0x00AECBA7));
    QCOMPARE(foregroundOf(page, PascalAttribute::Comment), mp::clGreen);
    QVERIFY(!page.spebSaveColor->isEnabled());
    // The style in use stays "Dark".
    QCOMPARE(stylesInUse(f->paramPath(), "Pascal"), QStringList({"Dark"}));
}

// Goes from Pascal to a language with one style, then to one with none, then back. Returning to
// Pascal must bring back the style in use and the Pascal tree.
void TestOptionEditor::languagesRefillTheStyleList()
{
    TfraDialogOptionEditor page;
    page.combLanguageName->setCurrentText("Java");
    QCOMPARE(items(page.combSyntaxColor), QStringList({"Light"}));
    // The style is listed but not chosen: switching to Java leaves the list without a current
    // entry.
    QCOMPARE(page.combSyntaxColor->currentIndex(), -1);
    QCOMPARE(page.trevOptions->topLevelItem(0)->text(0), QString("Java"));
    QCOMPARE(page.trevOptions->currentItem()->text(0), QString("保留字"));
    // Java's values are not stored here: nothing can be edited.
    QVERIFY(!page.paneForegroundColorLayout->isEnabled());
    page.combLanguageName->setCurrentText("SQL");
    QVERIFY(items(page.combSyntaxColor).isEmpty());
    // SQL leaves the tree as Java filled it, so the tree's top text does not tell which language
    // is chosen.
    QCOMPARE(page.trevOptions->topLevelItem(0)->text(0), QString("Java"));
    page.combLanguageName->setCurrentText("Pascal");
    QCOMPARE(page.combSyntaxColor->currentText(), QString("Dark"));
    QCOMPARE(page.trevOptions->topLevelItem(0)->text(0), QString("Object Pascal"));
}

void TestOptionEditor::failedSaveIsShownAndStoresNothing_data()
{
    // clang-format off
    QTest::addColumn<QString>("injection");
    QTest::addColumn<QString>("cause");
    // The trigger refuses only the comment colour. The editor background, changed in the same
    // save, may already have been written by then and must be taken back too.
    QTest::newRow("second value refused")
        << failingTrigger("t", "BEFORE UPDATE", "Pascal", "NEW.NAME = '注释:Comment'") << "injected failure";
    QTest::newRow("table dropped") << "DROP TABLE Pascal" << "no such table: Pascal";
    // clang-format on
}

// A save that fails must show the database's own message after the fixed text, leave the stored
// rows as they were, and keep the save button enabled so that the user can try again.
void TestOptionEditor::failedSaveIsShownAndStoresNothing()
{
    QFETCH(QString, injection);
    QFETCH(QString, cause);
    TfraDialogOptionEditor page;
    selectItem(page, "其它", "编辑器");
    {
        ColourAnswer pick(mp::clRed);
        page.spebBackgroundColor->click();
    }
    selectItem(page, "Object Pascal", "注释");
    {
        ColourAnswer pick(mp::clRed);
        page.spebForegroundColor->click();
    }
    const QStringList before = styleRows(f->paramPath(), "Pascal");
    // Injected only now because the page needs an intact table to load from, and the rows to
    // compare with must be read first.
    injectIntoParams(injection);
    QVERIFY(!page.spebSaveColorClick());
    QCOMPARE(f->fakes.prompter.messages, QStringList({"只在更改时发生了错误\r\n" + cause}));
    // With the table dropped there are no rows left to compare; the message and the rollback are
    // still checked.
    if (!injection.startsWith("DROP"))
        QCOMPARE(styleRows(f->paramPath(), "Pascal"), before);
    QVERIFY(page.spebSaveColor->isEnabled());
    QVERIFY(!dm->trn_Param.active()); // the failed write was rolled back
}

// The two languages differ in what they have stored: Java has a style of its own, SQL has none.
void TestOptionEditor::savingUnderAnotherLanguageStoresThePascalValues_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Java") << "Java";
    QTest::newRow("SQL") << "SQL";
}

// An edit made to a Pascal style must survive a change of language and still be stored under
// Pascal when saved from there, in the style that was chosen and not in the one in use.
void TestOptionEditor::savingUnderAnotherLanguageStoresThePascalValues()
{
    QFETCH(QString, language);
    TfraDialogOptionEditor page;
    chooseStyle(page, "Light");
    selectItem(page, "Object Pascal", "注释");
    {
        ColourAnswer pick(mp::clRed);
        page.spebForegroundColor->click();
    }
    // Compared again after the save to prove that the red comment was not written to the table of
    // the language on display.
    const QStringList java = styleRows(f->paramPath(), "Java");
    page.combLanguageName->setCurrentText(language);
    QVERIFY(page.spebSaveColor->isEnabled());
    QVERIFY(page.spebSaveColorClick());
    QCOMPARE(f->fakes.prompter.messages, QStringList());
    QVERIFY(styleRowsOf(f->paramPath(), "Pascal", "Light").contains("Light|注释:Comment|clRed|"));
    QVERIFY(styleRowsOf(f->paramPath(), "Pascal", "Dark").contains("Dark|注释:Comment|$0084E7BC|1"));
    QCOMPARE(styleRows(f->paramPath(), "Java"), java);
}

// The page undoes a collapse at once and never rests on a top item: choosing one, by code or by
// mouse, moves on to its first child, whose values are then shown.
void TestOptionEditor::treeStaysExpanded()
{
    TfraDialogOptionEditor page;
    QTreeWidgetItem *top = page.trevOptions->topLevelItem(0);
    page.trevOptions->collapseItem(top);
    QVERIFY(top->isExpanded());
    page.trevOptions->setCurrentItem(page.trevOptions->topLevelItem(1));
    QCOMPARE(page.trevOptions->currentItem()->text(0), QString("编辑器"));
    // A click on a top item leaves its first child selected.
    page.show();
    // The click below is aimed at the item's rectangle in the viewport, so the tree has to be laid
    // out on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTest::mouseClick(page.trevOptions->viewport(), Qt::LeftButton, {}, page.trevOptions->visualItemRect(top).center());
    QCOMPARE(page.trevOptions->selectedItems(), QList<QTreeWidgetItem *>({top->child(0)}));
    QCOMPARE(page.ForegroundSwatch(), mp::clNone); // "Case Label" shown
    page.trevOptions->setCurrentItem(page.trevOptions->topLevelItem(1));
    QCOMPARE(page.BackgroundSwatch(), qint32(0x00322F2D));
}

void TestOptionEditor::previewPaintsLikeTheEditor_data()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("Dark, selection at opacity 120") << "Dark";
    QTest::newRow("Light, selection at opacity 120") << "Light";
    QTest::newRow("Customized, opaque selection") << "Customized";
}

// Compares real pixels of the selected sample text with colours calculated from the style's
// values, so a value that is set but not drawn is caught.
void TestOptionEditor::previewPaintsLikeTheEditor()
{
    QFETCH(QString, style);
    TfraDialogOptionEditor page;
    page.resize(1039, 706);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    chooseStyle(page, style);
    TSynEditContent *preview = page.syneDemo;

    // Reserved words are bold, as the editor's highlighter draws them; the
    // other attributes are not. (QScintilla hands a font's weight to
    // Scintilla as a negative number.)
    const auto bold = [&](PascalAttribute attribute) {
        return qAbs(preview->SendScintilla(Sci::SCI_STYLEGETWEIGHT, PascalLexer::styleOf(attribute)))
               >= QFont::DemiBold;
    };
    QVERIFY(bold(PascalAttribute::Key));
    QCOMPARE(bold(PascalAttribute::Key), Highlighters::instance().SynPas->font(int(PascalAttribute::Key)).bold());
    QVERIFY(!bold(PascalAttribute::Identifier));

    // The sample's selection: its text in the style's selected-text colour,
    // on the style's selection colour laid over the paper, as the editor
    // draws a selection.
    const TEditorStyleValues &values = preview->StyleValues();
    // The test makes no selection itself; the page has to provide one in its sample, which the
    // check below requires.
    const long from = preview->SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const long to = preview->SendScintilla(Sci::SCI_GETSELECTIONEND);
    QVERIFY(to > from);
    // Caret pixels would get into the colour counts, so it is also made zero pixels wide.
    preview->SendScintilla(Sci::SCI_SETCARETPERIOD, 0UL); // no blinking caret
    preview->SendScintilla(Sci::SCI_SETCARETWIDTH, 0UL);
    const QImage image = preview->viewport()->grab().toImage();
    const QHash<QRgb, int> selected = colourCounts(image, textRect(preview, from, to));
    const QColor paper = mp::toQColor(values[EditorValue::Color]);
    const QColor over = mp::toQColor(values[EditorValue::SelectedBackground]);
    const int alpha = values[EditorValue::SelectedBackAlpha];
    // Blends one colour channel with integer division. In "Dark" the paper is red 45, green 47,
    // blue 50, the selection colour 0, 89, 179 and alpha 120. Red gives 45 * 135 / 255 = 23, green
    // 66 and blue 110. At alpha 255 the result is the selection colour itself.
    auto mix = [alpha](int a, int b) { return (b * alpha + a * (255 - alpha)) / 255; };
    const QColor expectedPaper(mix(paper.red(), over.red()), mix(paper.green(), over.green()),
                               mix(paper.blue(), over.blue()));
    // The glyphs cover less area than the space around them, so the most frequent colour is the
    // selection's background. The comparison is exact, so the rounding in mix matters.
    QCOMPARE(mostCommon(selected), expectedPaper);
    const QColor text = mp::toQColor(values[EditorValue::SelectedForeground]);
    // Smoothed glyph edges are blended with the background, so a single pixel of the pure text
    // colour is enough.
    QVERIFY2(selected.value(text.rgb()) > 0, "selected text in the style's selected-text colour");
}

QTEST_MAIN(TestOptionEditor)
#include "tst_option_editor.moc"
