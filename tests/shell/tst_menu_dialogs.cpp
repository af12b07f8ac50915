/*
 * Triggers the main window's key query, ASCII query and about actions and checks that each opens
 * its dialog with the expected caption. A static TestHook on each dialog class receives the open
 * dialog, appends a prefixed caption to one shared list and closes the dialog so the test can go
 * on. The order of the list therefore also proves the order of the triggers.
 */
#include "dialogs/u_Dialog_ASCII_Query.h"
#include "dialogs/u_Dialog_AboutMe.h"
#include "dialogs/u_Dialog_Key_Query.h"
#include "main_window_fixture.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>

using namespace mp::test;

// The main window's menu items open the utility dialogs with their captions.
class TestMenuDialogs : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        // The hooks capture a local list by reference, so they must not outlive the test.
        TfrmKeyQuery::TestHook = {};
        TfrmASCIIQuery::TestHook = {};
        TfrmAbout::TestHook = {};
    }

    void menuItemsOpenTheirDialogs()
    {
        MainWindowFixture fixture;
        TfrmMain &window = fixture.open(QString(), true);
        QStringList opened;
        TfrmKeyQuery::TestHook = [&](TfrmKeyQuery &d) {
            opened << QStringLiteral("key:") + d.windowTitle();
            d.buttClose->click();
        };
        TfrmASCIIQuery::TestHook = [&](TfrmASCIIQuery &d) {
            opened << QStringLiteral("ascii:") + d.windowTitle();
            d.buttClose->click();
        };
        TfrmAbout::TestHook = [&](TfrmAbout &d) {
            opened << QStringLiteral("about:") + d.pcDetail->tabText(0);
            d.close();
        };
        window.mmi_KeyQuery->trigger();
        window.mmi_AsciiQuery->trigger();
        window.mmi_About->trigger();
        QCOMPARE(opened, QStringList({"key:键值查询", "ascii:ASCII 码查询", "about:关于"}));
    }
};

QTEST_MAIN(TestMenuDialogs)
#include "tst_menu_dialogs.moc"
