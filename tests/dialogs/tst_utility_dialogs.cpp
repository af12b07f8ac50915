/*
 * Checks three small dialogs from the user's side: one that shows the code of a pressed key, one
 * with the ASCII table, and the about box. The runDialog template sets the dialog class's static
 * hook, calls the function that opens the dialog, and runs the test's action once the window is
 * active. The action presses keys, copies what it sees into local variables and closes the dialog;
 * the comparisons follow after the call has returned. Window scale and screen size come from a
 * DmFixture that is made anew for each test, so the expected sizes do not depend on the real
 * screen.
 */
#include "dialogs/u_Dialog_ASCII_Query.h"
#include "dialogs/u_Dialog_AboutMe.h"
#include "dialogs/u_Dialog_Key_Query.h"
#include "storage/colour_text.h"
#include "support/dm_fixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace mp::test;

namespace {

// Runs `open` with `act` set as the dialog's test hook; the dialog is closed
// afterwards if the action left it open, and that is reported.
template <class Dialog> bool runDialog(const std::function<void()> &open, const std::function<void(Dialog &)> &act)
{
    // Set only after the window has become active. A dialog that never opens or never gets the
    // focus thus makes runDialog return false instead of passing unchecked.
    bool hookRan = false;
    bool leftOpen = false;
    Dialog::TestHook = [&](Dialog &dialog) {
        // Keys go where they would go for a user: to the active dialog.
        dialog.activateWindow();
        // Without an active window there is no focus widget to ask for, so the action is skipped.
        // Rejecting the dialog lets open() return.
        if (!QTest::qWaitForWindowActive(&dialog)) {
            dialog.reject();
            return;
        }
        hookRan = true;
        act(dialog);
        // An action is expected to close its dialog. One left open is closed here so that open()
        // can return, and the run counts as failed.
        if (dialog.isVisible()) {
            leftOpen = true;
            dialog.reject();
        }
    };
    open();
    // The hook refers to local variables of this function and must not outlive them.
    Dialog::TestHook = {};
    return hookRan && !leftOpen;
}

// Where a key typed now would go.
QWidget *keyTarget(QWidget *dialog)
{
    // There is no focus widget when no control of the active window has taken the focus; the
    // dialog itself gets the keys then.
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus : dialog;
}

QString cell(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QStringLiteral("<no item>");
}

} // namespace

class TestUtilityDialogs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void keyQueryShowsCodeAndCharacter_data();
    void keyQueryShowsCodeAndCharacter();
    void keyQueryKeepsOpenOnEnterAndSpace();
    void keyQueryFlashesThenTurnsLime();
    void keyQueryClosesByButtonAndEscape();
    void keyQueryScales_data();
    void keyQueryScales();

    void asciiTableCells_data();
    void asciiTableCells();
    void asciiGridLayout();
    void asciiTypedCharacterShowsItsCode();
    void asciiKeysAnywhereGoToInputBox();
    void asciiScales_data();
    void asciiScales();

    void aboutOpensOnNoteWithShortcuts();
    void aboutShowsTheProgramsVersion();
    void aboutScalesAndCentres_data();
    void aboutScalesAndCentres();
    void dialogsStayWithinASmallScreen_data();
    void dialogsStayWithinASmallScreen();

private:
    std::unique_ptr<DmFixture> m_fixture;
};

// Qt Test runs this before each test function and each data row, so a scale or screen size set by
// one row does not reach the next.
void TestUtilityDialogs::init()
{
    m_fixture = std::make_unique<DmFixture>();
    QVERIFY(m_fixture->create());
}

void TestUtilityDialogs::cleanup()
{
    // Each dialog class has a static hook of its own, so all three are cleared, also after a
    // failed test.
    TfrmKeyQuery::TestHook = {};
    TfrmASCIIQuery::TestHook = {};
    TfrmAbout::TestHook = {};
    m_fixture.reset();
}

// ---- key query -------------------------------------------------------------

void TestUtilityDialogs::keyQueryShowsCodeAndCharacter_data()
{
    // clang-format off
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("character");

    QTest::newRow("A") << int(Qt::Key_A) << 0 << "65" << "A";
    // The code belongs to the key and not to the typed character: with or without Shift, this key
    // gives 65.
    QTest::newRow("shift A is still 65") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "65" << "A";
    // The lower field shows the character whose number equals the key's code, even when the key
    // types nothing: F1 has 112, which is "p".
    QTest::newRow("F1 shows p") << int(Qt::Key_F1) << 0 << "112" << "p";
    QTest::newRow("F12") << int(Qt::Key_F12) << 0 << "123" << "{";
    QTest::newRow("digit 7") << int(Qt::Key_7) << 0 << "55" << "7";
    // The keypad modifier alone separates the two sevens: 55 in the digit row, 103 on the keypad.
    QTest::newRow("keypad 7") << int(Qt::Key_7) << int(Qt::KeypadModifier) << "103" << "g";
    QTest::newRow("keypad plus") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << "107" << "k";
    // Qt reports Shift and 1 as the exclamation mark key; it has to be traced back to the 1 key
    // and its code 49.
    QTest::newRow("shift 1 is the 1 key") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << "49" << "1";
    QTest::newRow("comma") << int(Qt::Key_Comma) << 0 << "188" << QString(QChar(188));
    QTest::newRow("left arrow") << int(Qt::Key_Left) << 0 << "37" << "%";
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << "46" << ".";
    // Enter, Space and Tab would normally press a button or move the focus. Here they have to be
    // shown like any other key, with the raw control character as text.
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << "13" << "\r";
    QTest::newRow("Space") << int(Qt::Key_Space) << 0 << "32" << " ";
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << "9" << "\t";
    // clang-format on
}

void TestUtilityDialogs::keyQueryShowsCodeAndCharacter()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, code);
    QFETCH(QString, character);

    QString shownCode, shownCharacter;
    bool keyReachedDialog = false;
    QVERIFY(runDialog<TfrmKeyQuery>([] { ShowKeyQuery(QStringLiteral("键值查询")); },
                                    [&](TfrmKeyQuery &d) {
                                        QWidget *target = keyTarget(&d);
                                        // No control may hold the focus when the dialog opens, or
                                        // it would take keys such as Space and Tab for itself.
                                        keyReachedDialog = target == &d;
                                        // The table carries the key and the modifiers as plain
                                        // ints, which are turned back into Qt's types here.
                                        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
                                        shownCode = d.labeKeyValue->text();
                                        shownCharacter = d.paneKey->text();
                                        d.buttClose->click();
                                    }));
    QVERIFY(keyReachedDialog);
    QCOMPARE(shownCode, code);
    QCOMPARE(shownCharacter, character);
}

void TestUtilityDialogs::keyQueryKeepsOpenOnEnterAndSpace()
{
    QStringList codes;
    bool openAfterKeys = false;
    QString caption;
    QVERIFY(runDialog<TfrmKeyQuery>([] { ShowKeyQuery(QStringLiteral("键值查询")); },
                                    [&](TfrmKeyQuery &d) {
                                        caption = d.windowTitle();
                                        // Return and the keypad's Enter both give 13. The target
                                        // is looked up anew for each key, so a focus moved by the
                                        // key before would be followed.
                                        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
                                            QTest::keyClick(keyTarget(&d), key);
                                            codes << d.labeKeyValue->text();
                                        }
                                        // Read before the click on the close button, so it tells
                                        // whether one of the three keys closed the dialog.
                                        openAfterKeys = d.isVisible();
                                        d.buttClose->click();
                                    }));
    QCOMPARE(caption, QString("键值查询"));
    QCOMPARE(codes, QStringList({"13", "13", "32"}));
    QVERIFY(openAfterKeys);
}

void TestUtilityDialogs::keyQueryFlashesThenTurnsLime()
{
    QColor before, during, after;
    QVERIFY(runDialog<TfrmKeyQuery>([] { ShowKeyQuery(QStringLiteral("键值查询")); },
                                    [&](TfrmKeyQuery &d) {
                                        before = d.KeyPanelColour();
                                        QTest::keyClick(keyTarget(&d), Qt::Key_B);
                                        // Read straight after the key, before the wait below lets
                                        // the event loop turn the panel back to lime.
                                        during = d.KeyPanelColour();
                                        // If the colour never returns, the macro leaves the lambda
                                        // before the close button is clicked. runDialog then
                                        // rejects the dialog and returns false, so the outer check
                                        // fails as well.
                                        QTRY_COMPARE(d.KeyPanelColour(), QColor(0, 255, 0));
                                        after = d.KeyPanelColour();
                                        d.buttClose->click();
                                    }));
    QCOMPARE(before, QColor(0, 255, 0));
    QCOMPARE(during, mp::toQColor(mp::clActiveCaption));
    // Guards the test itself: if the flash colour were lime too, the other comparisons would prove
    // nothing.
    QVERIFY(during != before);
    QCOMPARE(after, QColor(0, 255, 0));
}

void TestUtilityDialogs::keyQueryClosesByButtonAndEscape()
{
    QString codeBeforeClose;
    QVERIFY(runDialog<TfrmKeyQuery>([] { ShowKeyQuery(QStringLiteral("键值查询")); },
                                    [&](TfrmKeyQuery &d) {
                                        // Esc is shown like any other key and closes the dialog as
                                        // well. No further close is needed here, and runDialog
                                        // returns true only if the key really did it.
                                        QTest::keyClick(keyTarget(&d), Qt::Key_Escape);
                                        codeBeforeClose = d.labeKeyValue->text();
                                    }));
    QCOMPARE(codeBeforeClose, QString("27"));
    QVERIFY(runDialog<TfrmKeyQuery>([] { ShowKeyQuery(QStringLiteral("键值查询")); },
                                    [&](TfrmKeyQuery &d) { QTest::mouseClick(d.buttClose, Qt::LeftButton); }));
}

// The scale is held between 100 and 175, and sizes are cut down to whole pixels: 511 x 249 at 150
// gives 766.5 x 373.5, so 766 x 373.
void TestUtilityDialogs::keyQueryScales_data()
{
    QTest::addColumn<int>("windowScale");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("factor");

    QTest::newRow("90 counts as 100") << 90 << QSize(511, 249) << 1.0;
    QTest::newRow("150") << 150 << QSize(766, 373) << 1.5;
    QTest::newRow("200 counts as 175") << 200 << QSize(894, 435) << 1.75;
}

void TestUtilityDialogs::keyQueryScales()
{
    QFETCH(int, windowScale);
    QFETCH(QSize, size);
    QFETCH(double, factor);

    m_fixture->module->AppParams.WindowScale = windowScale;
    QSize shown;
    double dialogFont = 0, keyFont = 0, valueFont = 0, buttonFont = 0;
    int keyWidth = 0, valueWidth = 0;
    QVERIFY(runDialog<TfrmKeyQuery>([] { ShowKeyQuery(QStringLiteral("键值查询")); },
                                    [&](TfrmKeyQuery &d) {
                                        shown = d.size();
                                        dialogFont = d.font().pointSizeF();
                                        keyFont = d.paneKey->font().pointSizeF();
                                        valueFont = d.labeKeyValue->font().pointSizeF();
                                        buttonFont = d.buttClose->font().pointSizeF();
                                        keyWidth = d.paneKey->width();
                                        valueWidth = d.labeKeyValue->width();
                                        d.buttClose->click();
                                    }));
    QCOMPARE(shown, size);
    // Each font grows from its own base by the same factor. At 150 the dialog's 9 points become
    // 13.5 and the key's 64 become 96.
    QCOMPARE(dialogFont, 9 * factor);
    QCOMPARE(buttonFont, 9 * factor);
    QCOMPARE(keyFont, 64 * factor);
    QCOMPARE(valueFont, 48 * factor);
    // Both fields take half the width less 6 pixels that are not scaled: 511 / 2 - 6 = 249 at
    // scale 100, and 766 / 2 - 6 = 377 at 150.
    QCOMPARE(keyWidth, size.width() / 2 - 6);
    QCOMPARE(valueWidth, keyWidth);
}

// ---- ASCII table -----------------------------------------------------------

void TestUtilityDialogs::asciiTableCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");

    // One digit is followed by four blanks, two or three digits by three. Names therefore line up
    // for codes below 100, and from 100 on they start one place further right.
    QTest::newRow("first cell") << 0 << 0 << "0    NUL";
    QTest::newRow("tab") << 9 << 0 << "9    TAB";
    QTest::newRow("ten: three blanks") << 10 << 0 << "10   LF";
    QTest::newRow("cr") << 13 << 0 << "13   CR";
    QTest::newRow("end of first column") << 15 << 0 << "15   SI";
    QTest::newRow("second column starts") << 0 << 1 << "16   DLE";
    QTest::newRow("escape") << 11 << 1 << "27   ESC";
    QTest::newRow("unit separator") << 15 << 1 << "31   US";
    // Code 32 is the blank itself: three blanks as padding, and the fourth is the character.
    QTest::newRow("blank") << 0 << 2 << "32    ";
    // The codes run down the columns, sixteen to each: column 4, row 1 is 4 x 16 + 1 = 65.
    QTest::newRow("letter A") << 1 << 4 << "65   A";
    QTest::newRow("hundred") << 4 << 6 << "100   d";
    QTest::newRow("last cell") << 15 << 7 << QStringLiteral("127   ") + QChar(127);
}

void TestUtilityDialogs::asciiTableCells()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);

    // The table is filled by the constructor, so the dialog need not be shown for this test.
    TfrmASCIIQuery dialog;
    QCOMPARE(dialog.strgASCII->columnCount(), 8);
    QCOMPARE(dialog.strgASCII->rowCount(), 16);
    QCOMPARE(cell(dialog.strgASCII, row, column), text);
    // The flat array and the grid have to agree on the order. The last cell, column 7 and row 15,
    // is index 127.
    QCOMPARE(ASCIIArray().at(column * 16 + row), text);
}

void TestUtilityDialogs::asciiGridLayout()
{
    QStringList firstColumn;
    int columnWidth = 0, rowHeight = 0, gridBottom = 0, barTop = 0;
    // Both start as true, the value that fails, so they pass only if the action really cleared
    // them.
    bool editable = true, scrollBars = true;
    QVERIFY(runDialog<TfrmASCIIQuery>([] { ShowASCIIQuery(QStringLiteral("ASCII 码查询")); },
                                      [&](TfrmASCIIQuery &d) {
                                          for (int row = 0; row < 16; ++row)
                                              firstColumn << cell(d.strgASCII, row, 0);
                                          columnWidth = d.strgASCII->columnWidth(7);
                                          rowHeight = d.strgASCII->rowHeight(15);
                                          // The row's bottom edge counted from the top of the
                                          // grid's viewport.
                                          gridBottom = d.strgASCII->rowViewportPosition(15) + rowHeight;
                                          // The input box sits in the bottom bar, so its parent's
                                          // position less the grid's gives the height left for the
                                          // rows.
                                          barTop = d.editGetASCII->parentWidget()->y() - d.strgASCII->y();
                                          editable = d.strgASCII->editTriggers() != QAbstractItemView::NoEditTriggers;
                                          scrollBars = d.strgASCII->verticalScrollBar()->isVisible()
                                                       || d.strgASCII->horizontalScrollBar()->isVisible();
                                          d.buttClose->click();
                                      }));
    QCOMPARE(firstColumn.first(), QString("0    NUL"));
    QCOMPARE(firstColumn.last(), QString("15   SI"));
    QCOMPARE(firstColumn.at(7), QString("7    BEL"));
    // Whole-number division gives 124. Eight such columns take 992 of the 995 pixels, which leaves
    // no need for a horizontal scroll bar.
    QCOMPARE(columnWidth, 995 / 8);
    QVERIFY(rowHeight > 10);
    QVERIFY2(gridBottom <= barTop, "all sixteen rows fit above the bottom bar");
    QVERIFY(!editable);
    QVERIFY(!scrollBars);
}

void TestUtilityDialogs::asciiTypedCharacterShowsItsCode()
{
    QString initial, afterA, boxAfterA, afterB, boxAfterB, afterEnter;
    bool inputFocused = false, openAfterEnter = false;
    double labelFont = 0, dialogFont = 0;
    QVERIFY(runDialog<TfrmASCIIQuery>([] { ShowASCIIQuery(QStringLiteral("ASCII 码查询")); },
                                      [&](TfrmASCIIQuery &d) {
                                          initial = d.labeASCIIValue->text();
                                          // The user can type at once, without clicking into the
                                          // box first.
                                          inputFocused = QApplication::focusWidget() == d.editGetASCII;
                                          QTest::keyClicks(d.editGetASCII, QStringLiteral("a"));
                                          afterA = d.labeASCIIValue->text();
                                          boxAfterA = d.editGetASCII->text();
                                          QTest::keyClicks(d.editGetASCII, QStringLiteral("b"));
                                          afterB = d.labeASCIIValue->text();
                                          // The second character replaces the first, so the box
                                          // holds "b" and not "ab", and the code shown belongs to
                                          // the latest key.
                                          boxAfterB = d.editGetASCII->text();
                                          labelFont = d.labeASCIIValue->font().pointSizeF();
                                          dialogFont = d.font().pointSizeF();
                                          // Enter is reported as a character too, with code 13,
                                          // and must not press a button that closes the dialog.
                                          QTest::keyClick(d.editGetASCII, Qt::Key_Return);
                                          afterEnter = d.labeASCIIValue->text();
                                          openAfterEnter = d.isVisible();
                                          d.buttClose->click();
                                      }));
    QVERIFY(inputFocused);
    QCOMPARE(initial, QString("ASCII 值:    "));
    QCOMPARE(afterA, QString("ASCII 值:    97"));
    QCOMPARE(boxAfterA, QString("a"));
    QCOMPARE(afterB, QString("ASCII 值:    98"));
    QCOMPARE(boxAfterB, QString("b"));
    // The label stays 4 points above the dialog's font; asciiScales shows that this difference
    // does not grow with the scale.
    QCOMPARE(labelFont, dialogFont + 4);
    QCOMPARE(afterEnter, QString("ASCII 值:    13"));
    QVERIFY(openAfterEnter);
}

void TestUtilityDialogs::asciiKeysAnywhereGoToInputBox()
{
    QString fromGrid, boxFromGrid, fromButton, boxFromButton;
    bool focusMovedToBox = false, openAfterEsc = true;
    QVERIFY(runDialog<TfrmASCIIQuery>([] { ShowASCIIQuery(QStringLiteral("ASCII 码查询")); },
                                      [&](TfrmASCIIQuery &d) {
                                          d.strgASCII->setFocus();
                                          // The key is sent to the grid, yet its character has to
                                          // arrive in the input box. Without Shift it is the small
                                          // "x", code 120.
                                          QTest::keyClick(d.strgASCII, Qt::Key_X);
                                          fromGrid = d.labeASCIIValue->text();
                                          boxFromGrid = d.editGetASCII->text();
                                          focusMovedToBox = QApplication::focusWidget() == d.editGetASCII;
                                          d.buttClose->setFocus();
                                          // Space would normally press the focused button and
                                          // close the dialog. It has to reach the input box as a
                                          // character instead, or the values read next would not
                                          // match.
                                          QTest::keyClick(d.buttClose, Qt::Key_Space, Qt::NoModifier);
                                          fromButton = d.labeASCIIValue->text();
                                          boxFromButton = d.editGetASCII->text();
                                          // Esc is the exception: it closes the dialog from inside
                                          // the input box.
                                          QTest::keyClick(d.editGetASCII, Qt::Key_Escape);
                                          openAfterEsc = d.isVisible();
                                      }));
    QCOMPARE(fromGrid, QString("ASCII 值:    120"));
    QCOMPARE(boxFromGrid, QString("x"));
    QVERIFY(focusMovedToBox);
    QCOMPARE(fromButton, QString("ASCII 值:    32"));
    QCOMPARE(boxFromButton, QString(" "));
    QVERIFY(!openAfterEsc);
}

// Held between 100 and 175 and cut down to whole pixels: 995 x 546 at 125 gives 1243.75 x 682.5,
// so 1243 x 682.
void TestUtilityDialogs::asciiScales_data()
{
    QTest::addColumn<int>("windowScale");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("factor");

    QTest::newRow("0 counts as 100") << 0 << QSize(995, 546) << 1.0;
    QTest::newRow("125") << 125 << QSize(1243, 682) << 1.25;
    QTest::newRow("200 counts as 175") << 200 << QSize(1741, 955) << 1.75;
}

void TestUtilityDialogs::asciiScales()
{
    QFETCH(int, windowScale);
    QFETCH(QSize, size);
    QFETCH(double, factor);

    m_fixture->module->AppParams.WindowScale = windowScale;
    QSize shown;
    double dialogFont = 0, labelFont = 0;
    int columnWidth = 0;
    QVERIFY(runDialog<TfrmASCIIQuery>([] { ShowASCIIQuery(QStringLiteral("ASCII 码查询")); },
                                      [&](TfrmASCIIQuery &d) {
                                          shown = d.size();
                                          dialogFont = d.font().pointSizeF();
                                          labelFont = d.labeASCIIValue->font().pointSizeF();
                                          columnWidth = d.strgASCII->columnWidth(0);
                                          d.buttClose->click();
                                      }));
    QCOMPARE(shown, size);
    QCOMPARE(dialogFont, 9 * factor);
    // Only the 9 points are scaled, not the 4 added to them: at 175 that is 15.75 + 4 = 19.75.
    QCOMPARE(labelFont, 9 * factor + 4);
    // The columns follow the scaled width in whole pixels: 1243 / 8 = 155 and 1741 / 8 = 217.
    QCOMPARE(columnWidth, size.width() / 8);
}

// ---- about -----------------------------------------------------------------

// One version everywhere: "mintpage --version" prints the project's version,
// whose first two parts the dialog shows as the version and whose third as
// the 小版本号.
void TestUtilityDialogs::aboutShowsTheProgramsVersion()
{
    const QStringList parts = QStringLiteral(MINTPAGE_VERSION).split(QLatin1Char('.'));
    // Stops here if the version does not have three parts, since parts.at(2) is read below. A
    // version 1.4.2 would be shown as "1.4", "Version: 1.4" and a third line ending in 2.
    QCOMPARE(parts.size(), 3);
    QStringList shown;
    QVERIFY(runDialog<TfrmAbout>([] { ShowAbout(); },
                                 [&](TfrmAbout &d) {
                                     // A label that is not found adds nothing, so the list comes
                                     // out shorter and the comparison fails without a null pointer
                                     // being used.
                                     for (const char *name : {"labeVersion", "labeVersionLine", "labeBuildLine"})
                                         if (auto *label = d.findChild<QLabel *>(QLatin1String(name)))
                                             shown << label->text();
                                     d.close();
                                 }));
    const QString version = parts.at(0) + QLatin1Char('.') + parts.at(1);
    QCOMPARE(shown, QStringList({version, "Version: " + version, u8"小版本号: " + parts.at(2)}));
}

void TestUtilityDialogs::aboutOpensOnNoteWithShortcuts()
{
    QString page;
    QStringList tabs, keys, descriptions, note;
    bool readOnlyNote = false, rowsSelected = false, editable = true;
    QVERIFY(runDialog<TfrmAbout>([] { ShowAbout(); },
                                 [&](TfrmAbout &d) {
                                     // Read first, before anything else is done, to learn which
                                     // page the dialog opens on.
                                     page = d.pcDetail->currentWidget()->objectName();
                                     for (int i = 0; i < d.pcDetail->count(); ++i)
                                         tabs << d.pcDetail->tabText(i);
                                     // The note is compared line by line, including the empty
                                     // third line.
                                     note = d.memoAbout->toPlainText().split(QLatin1Char('\n'));
                                     readOnlyNote = d.memoAbout->isReadOnly();
                                     for (int row = 0; row < d.vleShortCut->rowCount(); ++row) {
                                         keys << cell(d.vleShortCut, row, 0);
                                         descriptions << cell(d.vleShortCut, row, 1);
                                     }
                                     rowsSelected = d.vleShortCut->selectionBehavior() == QAbstractItemView::SelectRows;
                                     editable = d.vleShortCut->editTriggers() != QAbstractItemView::NoEditTriggers;
                                     d.close();
                                 }));
    QCOMPARE(page, QString("tsAbout"));
    QCOMPARE(tabs, QStringList({"关于", "快捷键设置"}));
    QCOMPARE(note, QStringList({"可用, 但还有不少错误没改.", "部分功能还没写完.", "",
                                "可以打开同一目录中的 DEMO 查看示例. (只有目录, 没有内容)."}));
    QVERIFY(readOnlyNote);
    QVERIFY(rowsSelected);
    QVERIFY(!editable);
    // The texts are compared to the letter, uneven blanks around the plus signs included. Row 4 is
    // empty in both columns and separates the first four shortcuts from the other 24.
    QCOMPARE(keys, QStringList({"Ctrl +Alt +O",
                                "Ctrl +Alt + I",
                                "Ctrl +E",
                                "Ctrl +S",
                                "",
                                "Ctrl + Alt + +",
                                "Ctrl + Alt + -",
                                "Ctrl + Alt + I",
                                "Ctrl + Alt + O",
                                "Ctrl + Alt + E",
                                "Ctrl + Alt + M",
                                "F2",
                                "Ctrl + Shift + +",
                                "Ctrl + Shift + -",
                                "Ctrl + Shift + ,",
                                "Ctrl + Shift + .",
                                "Ctrl + Shift + Z",
                                "Ctrl + 1",
                                "Ctrl + 2",
                                "Ctrl + 3",
                                "Ctrl + Alt + K",
                                "Ctrl + Alt + A",
                                "Ctrl + O",
                                "Ctrl + E",
                                "Ctrl + S",
                                "Ctrl + F",
                                "Ctrl + R",
                                "F3",
                                "Shift + F3"}));
    QCOMPARE(descriptions.size(), 29);
    // Samples from the start, the empty row, the middle and the end; together with the count they
    // show that descriptions and keys have not slipped against each other.
    QCOMPARE(descriptions.at(0), QString("在当前节点下创建一个新节点"));
    QCOMPARE(descriptions.at(4), QString());
    QCOMPARE(descriptions.at(5), QString("窗体界面字体放大"));
    QCOMPARE(descriptions.at(14), QString("编辑器当前行中插入一排示宽字符串"));
    QCOMPARE(descriptions.at(17), QString("编辑器当前位置插入 // 字符"));
    QCOMPARE(descriptions.at(21), QString("ASCII值查询"));
    QCOMPARE(descriptions.at(25), QString("查找按钮"));
    QCOMPARE(descriptions.at(27), QString("查找下一个"));
    QCOMPARE(descriptions.at(28), QString("查找上一个"));
}

// The column widths are scaled like the window and also cut down to whole pixels: 511 x 1.75 =
// 894.25 gives 894.
void TestUtilityDialogs::aboutScalesAndCentres_data()
{
    QTest::addColumn<int>("windowScale");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("keyColumn");
    QTest::addColumn<int>("descriptionColumn");

    QTest::newRow("90 counts as 100") << 90 << QSize(876, 577) << 320 << 511;
    QTest::newRow("200 counts as 175") << 200 << QSize(1533, 1009) << 560 << 894;
}

void TestUtilityDialogs::aboutScalesAndCentres()
{
    QFETCH(int, windowScale);
    QFETCH(QSize, size);
    QFETCH(int, keyColumn);
    QFETCH(int, descriptionColumn);

    m_fixture->module->AppParams.WindowScale = windowScale;
    m_fixture->fakes.screen.size = QSize(2560, 1440);
    QSize shown;
    QPoint position;
    int keyWidth = 0, descriptionWidth = 0;
    QVERIFY(runDialog<TfrmAbout>([] { ShowAbout(); },
                                 [&](TfrmAbout &d) {
                                     shown = d.size();
                                     position = d.pos();
                                     keyWidth = d.vleShortCut->columnWidth(0);
                                     descriptionWidth = d.vleShortCut->columnWidth(1);
                                     d.close();
                                 }));
    QCOMPARE(shown, size);
    // Centred on the fake screen with whole-number division: at scale 100 the left edge is (2560 -
    // 876) / 2 = 842 and the top (1440 - 577) / 2 = 431.
    QCOMPARE(position, QPoint((2560 - size.width()) / 2, (1440 - size.height()) / 2));
    QCOMPARE(keyWidth, keyColumn);
    QCOMPARE(descriptionWidth, descriptionColumn);
}

void TestUtilityDialogs::dialogsStayWithinASmallScreen_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("key query") << "key query";
    QTest::newRow("ASCII table") << "ASCII table";
    QTest::newRow("about") << "about";
}

void TestUtilityDialogs::dialogsStayWithinASmallScreen()
{
    // A profile scaled for a large monitor on a small screen with a task bar.
    QFETCH(QString, dialog);
    // Forty of the 600 pixel rows are taken by the task bar. At scale 175 the ASCII table would
    // want 1741 x 955 and the about box 1533 x 1009, so both have to shrink to fit.
    const QRect available(0, 0, 1024, 560);
    m_fixture->module->AppParams.WindowScale = 175;
    m_fixture->fakes.screen.size = QSize(1024, 600);
    m_fixture->fakes.screen.available = available;
    QRect frame;
    QRect closeButton; // in the dialog, where it has one
    QRect inside;
    // Shared by all three branches. It takes the frame with its title bar, because that has to fit
    // on the screen too, and reads everything before closing the dialog.
    auto look = [&](QDialog &d, QWidget *button) {
        frame = d.frameGeometry();
        inside = d.rect();
        if (button)
            closeButton = QRect(button->mapTo(&d, QPoint(0, 0)), button->size());
        d.close();
    };
    // The dialog class is a template argument, so each row needs its own call of runDialog.
    if (dialog == "key query")
        QVERIFY(runDialog<TfrmKeyQuery>([] { ShowKeyQuery(QStringLiteral("键值查询")); },
                                        [&](TfrmKeyQuery &d) { look(d, d.buttClose); }));
    else if (dialog == "ASCII table")
        QVERIFY(runDialog<TfrmASCIIQuery>([] { ShowASCIIQuery(QStringLiteral("ASCII 码查询")); },
                                          [&](TfrmASCIIQuery &d) { look(d, d.buttClose); }));
    else
        QVERIFY(runDialog<TfrmAbout>([] { ShowAbout(); }, [&](TfrmAbout &d) { look(d, nullptr); }));
    // The whole frame must lie inside the area beside the task bar; on failure the message gives
    // its position and size.
    QVERIFY2(available.contains(frame),
             qPrintable(QString("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    // The rectangle stays null for the about box, which passes no button. In the other two a
    // shrunken window must not cut off the button that closes it.
    if (!closeButton.isNull())
        QVERIFY(inside.contains(closeButton));
}

QTEST_MAIN(TestUtilityDialogs)
#include "tst_utility_dialogs.moc"
