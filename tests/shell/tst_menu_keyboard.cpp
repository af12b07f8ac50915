// The menus from the keyboard: mnemonic marks, F10, the keys beside the
// items; and the interface language chosen on the options page 其它.

#include "main_window_fixture.h"

#include "options/u_Frame_Dialog_Option_Other.h"
#include "options/u_dialog_option.h"
#include "shell/command_table.h"
#include "support/menu_caption.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

using namespace mp::test;

// Qt Test pairs a slot with its table by name: a slot runs once for each row its "_data" partner
// adds, so a renamed slot needs its partner renamed too.
class TestMenuKeyboard : public QObject {
    Q_OBJECT
private slots:
    void mnemonicIsMarkedOrAdded_data();
    void mnemonicIsMarkedOrAdded();
    void f10OpensTheFirstMenu();
    void mainMenuItemsShowTheirKeys_data();
    void mainMenuItemsShowTheirKeys();
    void languageChoiceIsStoredForTheNextStart_data();
    void languageChoiceIsStoredForTheNextStart();
};

void TestMenuKeyboard::mnemonicIsMarkedOrAdded_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<char>("letter");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("English, first letter") << "File" << 'F' << "&File";
    // The letter is looked up without regard to case and the caption keeps its own spelling: 'x'
    // finds the x at index 1, and the mark goes in before it.
    QTest::newRow("English, inner letter, either case") << "Export to folder…" << 'x' << "E&xport to folder…";
    QTest::newRow("Chinese, added") << QString::fromUtf8("文件") << 'F' << QString::fromUtf8("文件(&F)");
    // The added "(&K)" goes before the trailing blank, not after it.
    QTest::newRow("trailing blanks stay at the end") << QString::fromUtf8("键值查询 ") << 'K' << QString::fromUtf8("键值查询(&K) ");
    // A zero letter means no mnemonic, so the caption comes back as it was.
    QTest::newRow("no letter") << "Quit" << '\0' << "Quit";
    // clang-format on
}

void TestMenuKeyboard::mnemonicIsMarkedOrAdded()
{
    QFETCH(QString, caption);
    QFETCH(char, letter);
    const QString shown = WithMnemonic(caption, letter);
    QTEST(shown, "shown");
    // Taking the mark off must give back the exact caption, whether a single '&' was put in or a
    // whole "(&F)" was added.
    QCOMPARE(withoutMnemonic(shown), caption);
}

void TestMenuKeyboard::f10OpensTheFirstMenu()
{
    MainWindowFixture m;
    TfrmMain &w = m.open(QString(), true);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Checked first so that only the F10 below can account for the open menu.
    QVERIFY(!w.mmi_Files->isVisible());
    QTest::keyClick(&w, Qt::Key_F10);
    QTRY_VERIFY(w.mmi_Files->isVisible());
    QCOMPARE(w.menuBar()->activeAction(), w.mmi_Files->menuAction());
    w.mmi_Files->close();
}

void TestMenuKeyboard::mainMenuItemsShowTheirKeys_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QKeySequence>("keys");
    // clang-format off
    QTest::newRow("open") << "mmi_Open" << QKeySequence("Ctrl+O");
    QTest::newRow("new") << "mmi_New" << QKeySequence("Ctrl+N");
    QTest::newRow("jump") << "mmi_JumpToNode" << QKeySequence("Ctrl+G");
    QTest::newRow("quit") << "mmi_Quit" << QKeySequence("Ctrl+Q");
    QTest::newRow("key query") << "mmi_KeyQuery" << QKeySequence("Ctrl+Alt+K");
    // clang-format on
}

void TestMenuKeyboard::mainMenuItemsShowTheirKeys()
{
    QFETCH(QString, item);
    MainWindowFixture m;
    m.open(QString());
    QAction *action = m.item(qPrintable(item));
    // Stops the row here if no item has that name, before the pointer is used.
    QVERIFY(action);
    QTEST(action->shortcut(), "keys");
    QVERIFY2(action->text().contains(QLatin1Char('&')), qPrintable(action->text()));
}

void TestMenuKeyboard::languageChoiceIsStoredForTheNextStart_data()
{
    QTest::addColumn<QString>("choice");
    // The number of messages expected; zero also tells the test that nothing is stored.
    QTest::addColumn<int>("messages");
    // clang-format off
    QTest::newRow("English") << "en" << 1;
    QTest::newRow("Chinese") << "zh" << 1;
    QTest::newRow("unchanged: the system") << "System" << 0;
    // clang-format on
}

void TestMenuKeyboard::languageChoiceIsStoredForTheNextStart()
{
    QFETCH(QString, choice);
    QFETCH(int, messages);
    MainWindowFixture m;
    // Drops whatever was recorded so far, so the count below covers the dialog alone.
    m.f.fakes.prompter.messages.clear();
    QCOMPARE(dm->AppParams.InterfaceLanguage, QString("System"));
    // Set before the dialog runs, because the hook does the user's part in it. It holds references
    // to this test's locals.
    TfrmDialogOption::TestHook = [&](TfrmDialogOption &dialog) {
        QComboBox *languages = dialog.OtherPage->combInterfaceLanguage;
        QCOMPARE(languages->currentData().toString(), QString("System"));
        // Picks by the data behind the entry ("en", "zh", "System"), not by the text shown.
        languages->setCurrentIndex(languages->findData(choice));
        dialog.buttOptionDialogOK->click();
    };
    ExecuteOptionDialog();
    // The hook is static and would outlive the locals it refers to, so it is emptied before
    // anything can return.
    TfrmDialogOption::TestHook = {};
    QCOMPARE(dm->AppParams.InterfaceLanguage, choice);
    QCOMPARE(m.f.fakes.prompter.messages.size(), messages);
    if (!messages)
        return; // nothing stored (the program's own table may not even exist)
    // Read back from the parameter file, since the value in memory would not prove that it was
    // saved.
    QCOMPARE(ownSetting(m.f.paramPath(), "InterfaceLanguage"), choice);
    QCOMPARE(m.f.fakes.prompter.messages.first(), QString::fromUtf8("界面语言将在下次启动时改变"));
}

// The class is declared in this source file, so the moc output has to be included after it.
QTEST_MAIN(TestMenuKeyboard)
#include "tst_menu_keyboard.moc"
