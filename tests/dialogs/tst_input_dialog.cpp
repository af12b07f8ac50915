/*
 * Drives the node name and syntax dialog as a user would, with real key presses and mouse clicks,
 * and checks what it shows and what it returns. The dialog is modal, so most tests go through
 * runDialog: it installs a static hook, calls InputNodeNameSyntax, and the hook acts on the dialog
 * while that call is still waiting. What the dialog shows is copied into local variables inside
 * the hook and compared after the call has returned. Each test gets a new DmFixture, whose fake
 * prompter collects messages and whose fake screen and settings decide size and position.
 */
#include "dialogs/u_Dialog_Inputbox.h"
#include "storage/syntax_catalogue.h"
#include "support/dm_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace mp::test;

namespace {

using DialogAction = std::function<void(TfrmInputBoxDialog &)>;

const QString kEmptyTitleMessage = QStringLiteral("节点名称不可以是空的");

// One call of InputNodeNameSyntax with `act` run while the dialog is shown.
struct DialogRun {
    bool returned = false;
    // Checked by tests because an action that never ran would leave nothing but the starting
    // values to compare.
    bool hookRan = false;
    bool leftOpen = false; // the action did not close the dialog
    // Starts with a marker text in both fields, so a test can tell "nothing was written" from "an
    // empty answer was written".
    TNodeNameSyntax result{QStringLiteral("untouched"), QStringLiteral("untouched")};
};

// The hook holds references to `run` and `act`. That is sound because it is called only while
// InputNodeNameSyntax runs and is cleared before this function returns.
DialogRun runDialog(const QString &name, const QString &syntax, const DialogAction &act,
                    const QString &caption = QStringLiteral("新增子节点"),
                    const QString &prompt = QStringLiteral("子节点名称"))
{
    DialogRun run;
    TfrmInputBoxDialog::TestHook = [&run, &act](TfrmInputBoxDialog &dialog) {
        run.hookRan = true;
        act(dialog);
        // A dialog still open here would keep InputNodeNameSyntax waiting for a user. It is
        // rejected so that the test goes on, and the flag lets the test fail for it.
        if (dialog.isVisible()) {
            run.leftOpen = true;
            dialog.reject();
        }
    };
    run.returned = InputNodeNameSyntax(caption, prompt, name, syntax, run.result);
    TfrmInputBoxDialog::TestHook = {};
    return run;
}

// Joins the object names of all checked buttons, so a broken group shows up: none checked gives
// "", two would give for example "radbC,radbJS".
QString checkedRadio(const TfrmInputBoxDialog &dialog)
{
    QStringList checked;
    for (const QRadioButton *radio : dialog.RadioButtons)
        if (radio->isChecked())
            checked << radio->objectName();
    return checked.join(QLatin1Char(','));
}

// Gives the entry's text only when exactly one is selected; otherwise a text such as "<0
// selected>", which matches no expected entry.
QString selectedEntry(const TfrmInputBoxDialog &dialog)
{
    const QList<QListWidgetItem *> items = dialog.lisbSyntaxName->selectedItems();
    return items.size() == 1 ? items.first()->text() : QStringLiteral("<%1 selected>").arg(items.size());
}

// A failed QVERIFY in here leaves this helper only. The test is marked as failed, but the calling
// action carries on.
void clickListEntry(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY(found.size() == 1);
    // An entry outside the visible part has its rectangle outside the viewport, where a click
    // would miss it.
    list->scrollToItem(found.first());
    // visualItemRect counts from the viewport's corner, so the click is sent to the viewport and
    // not to the list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

void retypeTitle(TfrmInputBoxDialog &dialog, const QString &text)
{
    dialog.editNodeName->clear();
    QTest::keyClicks(dialog.editNodeName, text);
}

} // namespace

class TestInputDialog : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row, so no settings or messages
    // carry over from one row to the next.
    void init();
    void cleanup();

    void buildsItsControls();
    void opensWithNameAndSyntax_data();
    void opensWithNameAndSyntax();
    void enterAnywhereAccepts_data();
    void enterAnywhereAccepts();
    void blankTitleKeepsDialogOpen_data();
    void blankTitleKeepsDialogOpen();
    void choicesStayInStep_data();
    void choicesStayInStep();
    void listKeysMoveRadio();
    void typedTitleChoosesSyntax_data();
    void typedTitleChoosesSyntax();
    void closingWithoutOkReturnsFalse_data();
    void closingWithoutOkReturnsFalse();
    void scalesByClampedWindowScale_data();
    void scalesByClampedWindowScale();

private:
    std::unique_ptr<DmFixture> m_fixture;
};

void TestInputDialog::init()
{
    m_fixture = std::make_unique<DmFixture>();
    QVERIFY(m_fixture->create());
    // Tests compare the whole message list, so it has to start empty whatever the fixture's
    // creation put there.
    m_fixture->fakes.prompter.messages.clear();
}

// Also runs after a failed test. The hook is static and would otherwise outlive the test that set
// it.
void TestInputDialog::cleanup()
{
    TfrmInputBoxDialog::TestHook = {};
    m_fixture.reset();
}

// Looks at a dialog that is constructed but not shown, so neither the hook nor InputNodeNameSyntax
// takes part.
void TestInputDialog::buildsItsControls()
{
    TfrmInputBoxDialog dialog;
    const QStringList radios{"radbText", "radbPascal", "radbC", "radbVB", "radbJava", "radbJS", "radbCSS", "radbSQL"};
    const QStringList captions{"Text", "Pascal",           "C, C++", "Visual Basic (VB)",
                               "Java", "Java Script (JS)", "CSS",    "SQL"};
    QCOMPARE(dialog.RadioButtons.size(), radios.size());
    for (int i = 0; i < radios.size(); ++i) {
        QRadioButton *radio = dialog.findChild<QRadioButton *>(radios.at(i));
        QVERIFY2(radio, qPrintable(radios.at(i)));
        // The position in RadioButtons matters as well as the name, because the first eight list
        // entries stand in the same order as the buttons.
        QCOMPARE(dialog.RadioButtons.at(i), radio);
        QCOMPARE(radio->text(), captions.at(i));
    }
    QStringList entries;
    for (int i = 0; i < dialog.lisbSyntaxName->count(); ++i)
        entries << dialog.lisbSyntaxName->item(i)->text();
    QCOMPARE(entries, mp::syntaxNames());
    // Button captions and entry names differ ("C, C++" against "C++"). The entry name is the one
    // returned as the syntax.
    QCOMPARE(entries.mid(0, 8), QStringList({"Text", "Pascal", "C++", "VB", "Java", "JS", "CSS", "SQL"}));
    QCOMPARE(dialog.findChild<QPushButton *>("buttOK")->text(), QString("确定"));
    QCOMPARE(dialog.findChild<QPushButton *>("buttCancel")->text(), QString("放弃"));
    QVERIFY(dialog.findChild<QLineEdit *>("editNodeName"));
    QVERIFY(dialog.findChild<QLabel *>("labeNodeName"));
    QStringList labels;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    QVERIFY(labels.contains("语法选择"));
    QVERIFY(labels.contains("语法名称 "));
    QCOMPARE(dialog.Accepted, false);

    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinMaxButtonsHint));
    // windowType() leaves out the hint flags, so this compares the kind of window alone.
    QCOMPARE(dialog.windowType(), Qt::Tool);
}

void TestInputDialog::opensWithNameAndSyntax_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("syntax");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("radio");

    QTest::newRow("empty, no syntax") << "" << "" << "" << "Text" << "radbText";
    // A name of nothing but blanks opens as an empty title, while blanks around real text stay
    // visible in the box. Those are trimmed only when the dialog is accepted.
    QTest::newRow("blanks only") << "  \t " << "" << "" << "Text" << "radbText";
    QTest::newRow("blanks around kept") << "  Alpha  " << "Pascal" << "  Alpha  " << "Pascal" << "radbPascal";
    QTest::newRow("sql lower case") << "q" << "sql" << "q" << "SQL" << "radbSQL";
    // Blanks around the syntax and its letter case are ignored, but the rest has to match as a
    // whole: "Java" must not end up at "JS", nor "C#" at "C++" further down.
    QTest::newRow("java, not js") << "j" << " Java " << "j" << "Java" << "radbJava";
    QTest::newRow("js") << "j" << "js" << "j" << "JS" << "radbJS";
    QTest::newRow("c++") << "c" << "C++" << "c" << "C++" << "radbC";
    QTest::newRow("vb") << "v" << "VB" << "v" << "VB" << "radbVB";
    QTest::newRow("css") << "s" << "Css" << "s" << "CSS" << "radbCSS";
    // An unknown syntax falls back to Text, just as an empty one does.
    QTest::newRow("unlisted") << "x" << "Haskell" << "x" << "Text" << "radbText";
    // Later languages are in the list only: no radio button stays checked.
    QTest::newRow("python, no radio") << "x" << " python " << "x" << "Python" << "";
    QTest::newRow("c#, not c++") << "x" << "C#" << "x" << "C#" << "";
    QTest::newRow("json, not js") << "x" << "JSON" << "x" << "JSON" << "";
    // clang-format on
}

void TestInputDialog::opensWithNameAndSyntax()
{
    QFETCH(QString, name);
    QFETCH(QString, syntax);
    QFETCH(QString, shownTitle);
    QFETCH(QString, entry);
    QFETCH(QString, radio);

    QString title, caption, prompt, selected, checked;
    // Serves as a yes or no mark: it is only compared with null after the run and never followed,
    // as the dialog may no longer exist by then.
    QWidget *focus = nullptr;
    const DialogRun run = runDialog(
        name, syntax,
        [&](TfrmInputBoxDialog &d) {
            caption = d.windowTitle();
            prompt = d.labeNodeName->text();
            title = d.editNodeName->text();
            selected = selectedEntry(d);
            checked = checkedRadio(d);
            focus = d.focusWidget() == d.editNodeName ? d.editNodeName : nullptr;
            // Comes last, after everything has been read, because closing can change the controls;
            // Esc, for one, empties the title.
            d.buttCancel->click();
        },
        QStringLiteral("更改节点名称"), QStringLiteral("请输入"));

    QVERIFY(run.hookRan);
    QVERIFY(!run.leftOpen);
    QCOMPARE(caption, QString("更改节点名称"));
    QCOMPARE(prompt, QString("请输入"));
    QCOMPARE(title, shownTitle);
    QCOMPARE(selected, entry);
    QCOMPARE(checked, radio);
    QVERIFY(focus);
}

void TestInputDialog::enterAnywhereAccepts_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed"); // replaces the title unless null
    QTest::addColumn<QString>("syntax");
    QTest::addColumn<QString>("target"); // object that receives Enter, or "click OK"
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("entry");

    QTest::newRow("enter in title box") << "" << "  New node  " << "" << "editNodeName" << "New node" << "Text";
    // The null QString leaves the title as it opened. An empty but non-null string would clear it
    // instead.
    QTest::newRow("rename, untouched title trimmed") << "  Alpha  " << QString() << "sql" << "editNodeName" << "Alpha" << "SQL";
    QTest::newRow("enter in list") << "" << "a" << "CSS" << "lisbSyntaxName" << "a" << "CSS";
    // Enter on a radio button accepts the dialog without checking that button, so the answer is
    // still Text and not Pascal.
    QTest::newRow("enter on radio") << "" << "b" << "" << "radbPascal" << "b" << "Text";
    // Enter accepts even with the cancel button as its target; only a click on that button
    // cancels.
    QTest::newRow("enter on cancel button") << "" << "c" << "vb" << "buttCancel" << "c" << "VB";
    QTest::newRow("keypad enter") << "" << "d" << "" << "keypad" << "d" << "Text";
    // Blanks and tabs are cut at both ends, while the blank inside the title stays.
    QTest::newRow("click OK") << "" << "\t中文 标题\t" << "js" << "click OK" << "中文 标题" << "JS";
    // clang-format on
}

void TestInputDialog::enterAnywhereAccepts()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, syntax);
    QFETCH(QString, target);
    QFETCH(QString, title);
    QFETCH(QString, entry);

    const DialogRun run = runDialog(name, syntax, [&](TfrmInputBoxDialog &d) {
        if (!typed.isNull()) {
            // keyClicks cannot type a tab into a line edit; set such text directly.
            if (typed.contains(QLatin1Char('\t')))
                d.editNodeName->setText(typed);
            else
                retypeTitle(d, typed);
        }
        // "click OK" and "keypad" are special words; every other target is the object name of the
        // widget that gets the Return key.
        if (target == QLatin1String("click OK"))
            QTest::mouseClick(d.buttOK, Qt::LeftButton);
        else if (target == QLatin1String("keypad"))
            QTest::keyClick(d.editNodeName, Qt::Key_Enter, Qt::KeypadModifier);
        else
            QTest::keyClick(d.findChild<QWidget *>(target), Qt::Key_Return);
    });

    QVERIFY(run.hookRan);
    QVERIFY(!run.leftOpen);
    QVERIFY(run.returned);
    QCOMPARE(run.result.NodeName, title);
    QCOMPARE(run.result.Syntax, entry);
    // An accepted title raises no message.
    QVERIFY(m_fixture->fakes.prompter.messages.isEmpty());
}

void TestInputDialog::blankTitleKeepsDialogOpen_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("useButton");

    QTest::newRow("empty, Enter") << "" << false;
    QTest::newRow("blanks, Enter") << "   " << false;
    QTest::newRow("tab and blanks, OK button") << " \t " << true;
}

void TestInputDialog::blankTitleKeepsDialogOpen()
{
    QFETCH(QString, title);
    QFETCH(bool, useButton);

    // Each variable starts at the value that fails its check, so an action that stops early cannot
    // pass by accident.
    bool openAfterOk = false;
    bool focusInTitle = false;
    bool acceptedFlag = true;
    QString titleAfterEsc = QStringLiteral("not closed by Esc");
    const DialogRun run = runDialog(QString(), QStringLiteral("Java"), [&](TfrmInputBoxDialog &d) {
        d.editNodeName->setText(title);
        // Focus is moved away from the title first; finding it there again after the refused OK
        // shows that the dialog put it back.
        d.lisbSyntaxName->setFocus();
        if (useButton)
            QTest::mouseClick(d.buttOK, Qt::LeftButton);
        else
            QTest::keyClick(d.lisbSyntaxName, Qt::Key_Return);
        // A result of 0 is also what a rejected dialog has, so the window must be visible as well
        // to count as still open.
        openAfterOk = d.isVisible() && d.result() == 0;
        focusInTitle = d.focusWidget() == d.editNodeName;
        acceptedFlag = d.Accepted;
        QTest::keyClick(d.lisbSyntaxName, Qt::Key_Escape);
        if (!d.isVisible())
            titleAfterEsc = d.editNodeName->text();
    });

    QVERIFY(run.hookRan);
    QVERIFY(!run.leftOpen);
    QVERIFY(openAfterOk);
    QVERIFY(focusInTitle);
    QVERIFY(!acceptedFlag);
    // Exactly one message: the refused OK reports the empty title, and the Esc that follows adds
    // nothing.
    QCOMPARE(m_fixture->fakes.prompter.messages, QStringList{kEmptyTitleMessage});
    QCOMPARE(titleAfterEsc, QString());
    QVERIFY(!run.returned);
    // The marker texts are still there, so a dialog that was refused and then cancelled has not
    // touched the caller's answer.
    QCOMPARE(run.result.NodeName, QString("untouched"));
    QCOMPARE(run.result.Syntax, QString("untouched"));
}

void TestInputDialog::choicesStayInStep_data()
{
    // clang-format off
    QTest::addColumn<QString>("clicked"); // a list entry or a radio button
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("radio");

    QTest::newRow("list Java") << "Java" << "Java" << "radbJava";
    QTest::newRow("list JS") << "JS" << "JS" << "radbJS";
    QTest::newRow("list C++") << "C++" << "C++" << "radbC";
    QTest::newRow("list VB") << "VB" << "VB" << "radbVB";
    QTest::newRow("list SQL, last entry") << "SQL" << "SQL" << "radbSQL";
    QTest::newRow("list Text") << "Text" << "Text" << "radbText";
    QTest::newRow("radio C, C++") << "radbC" << "C++" << "radbC";
    QTest::newRow("radio Java Script") << "radbJS" << "JS" << "radbJS";
    QTest::newRow("radio Java") << "radbJava" << "Java" << "radbJava";
    QTest::newRow("radio Visual Basic") << "radbVB" << "VB" << "radbVB";
    QTest::newRow("radio SQL") << "radbSQL" << "SQL" << "radbSQL";
    QTest::newRow("radio Text") << "radbText" << "Text" << "radbText";
    // Choosing an entry without a button of its own has to uncheck the button that was checked
    // before, here Pascal.
    QTest::newRow("list Rust, no radio") << "Rust" << "Rust" << "";
    QTest::newRow("list INI, last entry") << "INI" << "INI" << "";
    // clang-format on
}

void TestInputDialog::choicesStayInStep()
{
    QFETCH(QString, clicked);
    QFETCH(QString, entry);
    QFETCH(QString, radio);

    QString selected, checked;
    // Opens with Pascal, which no row chooses, so both the list and the buttons have to change in
    // every row.
    const DialogRun run = runDialog(QStringLiteral("node"), QStringLiteral("Pascal"), [&](TfrmInputBoxDialog &d) {
        // The name decides the way in: "radbJava" finds a button and is clicked there, while
        // "Java" finds none and is looked up in the list.
        if (QRadioButton *button = d.findChild<QRadioButton *>(clicked)) {
            // On the indicator: a radio button reacts to clicks on it and its text only.
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        } else {
            clickListEntry(d.lisbSyntaxName, clicked);
        }
        // Both sides are read before Return closes the dialog, and the returned syntax is then
        // compared with the same entry.
        selected = selectedEntry(d);
        checked = checkedRadio(d);
        QTest::keyClick(d.editNodeName, Qt::Key_Return);
    });

    QVERIFY(!run.leftOpen);
    QCOMPARE(selected, entry);
    QCOMPARE(checked, radio);
    QVERIFY(run.returned);
    QCOMPARE(run.result.Syntax, entry);
}

void TestInputDialog::typedTitleChoosesSyntax_data()
{
    // clang-format off
    QTest::addColumn<QString>("opening");  // the syntax the dialog opens with
    QTest::addColumn<QString>("chosen");   // a list entry the user clicks first; empty: none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("syntax");   // the answer
    QTest::addColumn<QString>("radio");

    QTest::newRow("deploy.sh: Shell") << "" << "" << "deploy.sh" << "Shell" << "";
    // The extension is matched whatever its letter case.
    QTest::newRow("upper-case extension") << "" << "" << "Main.CPP" << "C++" << "radbC";
    QTest::newRow("whole name Makefile") << "" << "" << "Makefile" << "Makefile" << "";
    // The whole file name goes before the extension; by ".txt" alone this title would give Text.
    QTest::newRow("CMakeLists.txt") << "" << "" << "CMakeLists.txt" << "CMake" << "";
    // A known extension replaces the syntax the dialog opened with, even when it leads back to
    // Text.
    QTest::newRow("notes.txt: Text") << "SQL" << "" << "notes.txt" << "Text" << "radbText";
    // A title that says nothing about the language leaves the opening syntax alone instead of
    // falling back to Text.
    QTest::newRow("unknown extension keeps the opening one") << "SQL" << "" << "report.xyz" << "SQL" << "radbSQL";
    QTest::newRow("no extension keeps the opening one") << "Java" << "" << "deploy" << "Java" << "radbJava";
    // Once the user has clicked an entry, typing no longer changes it, although ".sh" would give
    // Shell.
    QTest::newRow("the user's choice stays") << "" << "Pascal" << "deploy.sh" << "Pascal" << "radbPascal";
    // clang-format on
}

void TestInputDialog::typedTitleChoosesSyntax()
{
    QFETCH(QString, opening);
    QFETCH(QString, chosen);
    QFETCH(QString, typed);
    QFETCH(QString, syntax);
    QFETCH(QString, radio);

    QString selected, checked;
    // The dialog opens with an empty name, so the typed keys make up the whole title.
    const DialogRun run = runDialog(QString(), opening, [&](TfrmInputBoxDialog &d) {
        if (!chosen.isEmpty())
            clickListEntry(d.lisbSyntaxName, chosen);
        // Typed key by key: a title on its way (deploy.s) chooses nothing to keep.
        QTest::keyClicks(d.editNodeName, typed);
        selected = selectedEntry(d);
        checked = checkedRadio(d);
        QTest::keyClick(d.editNodeName, Qt::Key_Return);
    });
    QVERIFY(run.returned);
    QCOMPARE(selected, syntax);
    QCOMPARE(checked, radio);
    QCOMPARE(run.result.Syntax, syntax);
    QCOMPARE(run.result.NodeName, typed);
}

// Follows the radio buttons while the keyboard walks through the list. From Text in row 0, one
// Down reaches Pascal in row 1 and six more reach SQL in row 7.
void TestInputDialog::listKeysMoveRadio()
{
    QStringList checked;
    const DialogRun run = runDialog(QStringLiteral("node"), QString(), [&](TfrmInputBoxDialog &d) {
        d.lisbSyntaxName->setFocus();
        QTest::keyClick(d.lisbSyntaxName, Qt::Key_Down);
        checked << checkedRadio(d);
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(d.lisbSyntaxName, Qt::Key_Down);
        checked << checkedRadio(d);
        // The last entry is a later language: no radio button.
        QTest::keyClick(d.lisbSyntaxName, Qt::Key_End);
        checked << checkedRadio(d);
        // Goes from the last row, count - 1, back up to row 7 in count - 8 steps. With ten entries
        // that is two steps: 9, 8, 7.
        for (int i = 8; i < d.lisbSyntaxName->count(); ++i)
            QTest::keyClick(d.lisbSyntaxName, Qt::Key_Up);
        checked << checkedRadio(d);
        QTest::keyClick(d.lisbSyntaxName, Qt::Key_Return);
    });

    QVERIFY(!run.leftOpen);
    QCOMPARE(checked, QStringList({"radbPascal", "radbSQL", "", "radbSQL"}));
    QVERIFY(run.returned);
    QCOMPARE(run.result.Syntax, QString("SQL"));
}

void TestInputDialog::closingWithoutOkReturnsFalse_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("titleEmptied");

    QTest::newRow("cancel button") << "cancel" << false;
    // Esc empties the title box before closing, whichever control has the focus, whereas the
    // cancel button and a closed window leave the typed text in it.
    QTest::newRow("Esc in title box") << "esc" << true;
    QTest::newRow("Esc in list") << "esc list" << true;
    QTest::newRow("window closed") << "close" << false;
}

void TestInputDialog::closingWithoutOkReturnsFalse()
{
    QFETCH(QString, how);
    QFETCH(bool, titleEmptied);

    QString titleAfter;
    const DialogRun run = runDialog(QStringLiteral("Alpha"), QStringLiteral("SQL"), [&](TfrmInputBoxDialog &d) {
        retypeTitle(d, QStringLiteral("Typed title"));
        if (how == QLatin1String("cancel"))
            QTest::mouseClick(d.buttCancel, Qt::LeftButton);
        else if (how == QLatin1String("esc"))
            QTest::keyClick(d.editNodeName, Qt::Key_Escape);
        else if (how == QLatin1String("esc list"))
            QTest::keyClick(d.lisbSyntaxName, Qt::Key_Escape);
        else
            d.close();
        // Read inside the hook, where the closed dialog still exists.
        titleAfter = d.editNodeName->text();
    });

    QVERIFY(run.hookRan);
    QVERIFY(!run.leftOpen);
    QVERIFY(!run.returned);
    QCOMPARE(titleAfter, titleEmptied ? QString() : QString("Typed title"));
    // The caller's answer keeps its marker texts on each of these ways out.
    QCOMPARE(run.result.NodeName, QString("untouched"));
    QCOMPARE(run.result.Syntax, QString("untouched"));
    QVERIFY(m_fixture->fakes.prompter.messages.isEmpty());
}

// The scale is held between 100 and 175. Sizes are cut down to whole pixels: 750 x 350 at 125
// gives 937.5 x 437.5, so 937 x 437. The font keeps its fraction: 9 x 1.25 = 11.25 points.
void TestInputDialog::scalesByClampedWindowScale_data()
{
    QTest::addColumn<int>("windowScale");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("pointSize");

    QTest::newRow("90 counts as 100") << 90 << QSize(750, 350) << 9.0;
    QTest::newRow("0 counts as 100") << 0 << QSize(750, 350) << 9.0;
    QTest::newRow("100") << 100 << QSize(750, 350) << 9.0;
    QTest::newRow("125") << 125 << QSize(937, 437) << 11.25;
    QTest::newRow("175") << 175 << QSize(1312, 612) << 15.75;
    QTest::newRow("200 counts as 175") << 200 << QSize(1312, 612) << 15.75;
}

void TestInputDialog::scalesByClampedWindowScale()
{
    QFETCH(int, windowScale);
    QFETCH(QSize, size);
    QFETCH(double, pointSize);

    m_fixture->module->AppParams.WindowScale = windowScale;
    // A fixed fake screen makes the centred position predictable on any machine that runs the
    // test.
    m_fixture->fakes.screen.size = QSize(2560, 1440);
    bool visible = false;
    QSize shownSize, minimum;
    QPoint position;
    double shownPointSize = 0;
    double listPointSize = 0;
    const DialogRun run = runDialog(QStringLiteral("node"), QString(), [&](TfrmInputBoxDialog &d) {
        visible = d.isVisible();
        shownSize = d.size();
        minimum = d.minimumSize();
        position = d.pos();
        shownPointSize = d.font().pointSizeF();
        listPointSize = d.lisbSyntaxName->font().pointSizeF();
        d.buttCancel->click();
    });

    QVERIFY(!run.leftOpen);
    QVERIFY(visible);
    QCOMPARE(shownSize, size);
    // The minimum size never falls below the unscaled 750 x 350.
    QVERIFY(minimum.width() >= 750 && minimum.height() >= 350);
    // Centred with whole-number division: at 125 the left edge is (2560 - 937) / 2 = 811 and the
    // top (1440 - 437) / 2 = 501.
    QCOMPARE(position, QPoint((2560 - size.width()) / 2, (1440 - size.height()) / 2));
    QCOMPARE(shownPointSize, pointSize);
    QCOMPARE(listPointSize, pointSize);
}

QTEST_MAIN(TestInputDialog)
#include "tst_input_dialog.moc"
