// The parameter database is shared: a second copy of the program, or the
// sqlite3 shell, must be able to write it whenever this one is between
// commands. After every command on the parameter connection (settings reads
// and writes, style reads, the options dialog, status-bar changes) another
// connection that never waits for a lock writes and commits at once.

#include "options/u_dialog_option.h"
#include "options/u_frame_dialog_option_Editor.h"
#include "options/u_frame_dialog_option_window.h"
#include "shell/main_window_fixture.h"
#include "shell/u_frame_StatusBar.h"
#include "storage/param_tables.h"
#include "storage/style_store.h"

#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

using namespace mp::test;

namespace {

// Writes and commits through a connection of its own that gives up at once
// when the file is locked. Empty when it could, else SQLite's message.
QString writeFromOtherConnection(const QString &path,
                                 const QString &write = QStringLiteral("UPDATE AppParams SET Comment = Comment"))
{
    const QString name = QStringLiteral("other program");
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            QSqlQuery query(db);
            for (const QString &sql : {QStringLiteral("BEGIN IMMEDIATE"), write, QStringLiteral("COMMIT")}) {
                if (!query.exec(sql)) {
                    error = query.lastError().databaseText();
                    query.exec(QStringLiteral("ROLLBACK"));
                    break;
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

using Command = std::function<void(MainWindowFixture &, QStringList &problems)>;

// Opens the options dialog from the main menu, acts on it while it is shown
// (where the other connection must be able to write too) and closes it.
Command optionsDialog(const std::function<void(TfrmDialogOption &)> &act)
{
    return [act](MainWindowFixture &m, QStringList &problems) {
        TfrmDialogOption::TestHook = [&](TfrmDialogOption &dialog) {
            const QString whileOpen = writeFromOtherConnection(m.f.paramPath());
            if (!whileOpen.isEmpty())
                problems << QStringLiteral("while the dialog is open: ") + whileOpen;
            act(dialog);
            if (dialog.isVisible())
                dialog.reject();
        };
        m.window->mmi_Option->trigger();
        TfrmDialogOption::TestHook = {};
    };
}

void choose(QComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(combo->findText(text));
}

struct NamedCommand {
    const char *name;
    Command run;
};

const QVector<NamedCommand> &commands()
{
    static const QVector<NamedCommand> list = {
        {"settings load", [](MainWindowFixture &, QStringList &) { dm->BL_ReadParamsFillPropertyValue(); }},
        {"settings load that fails",
         [](MainWindowFixture &m, QStringList &problems) {
             const QString broken = QStringLiteral("UPDATE AppParams SET Value = '12x' WHERE NAME = 'Top'");
             problems << writeFromOtherConnection(m.f.paramPath(), broken);
             problems.removeAll(QString());
             dm->BL_ReadParamsFillPropertyValue();
             if (m.f.fakes.prompter.messages.isEmpty())
                 problems << QStringLiteral("the load did not fail");
         }},
        {"window style names",
         [](MainWindowFixture &, QStringList &) {
             QStringList names;
             dm->ListWindowStyleNames(names);
         }},
        {"style store reads",
         [](MainWindowFixture &, QStringList &) {
             mp::StyleStore store(dm->ParamDatabase());
             store.StyleNames(mp::PascalTable);
             store.StyleInUse(mp::InterfaceColorParamsTable);
             store.ReadStyle(mp::PascalTable, QStringLiteral("Dark"));
         }},
        {"options dialog, cancel", optionsDialog([](TfrmDialogOption &d) { d.buttOptionDialogCancel->click(); })},
        {"options dialog, pages browsed, cancel", optionsDialog([](TfrmDialogOption &d) {
             choose(d.WindowPage->combDefaultColorStyleName, QStringLiteral("LightBlue"));
             choose(d.EditorPage->combLanguageName, QStringLiteral("Java"));
             choose(d.EditorPage->combLanguageName, QStringLiteral("Pascal"));
             choose(d.EditorPage->combSyntaxColor, QStringLiteral("Light"));
             d.buttOptionDialogCancel->click();
         })},
        {"options dialog, OK", optionsDialog([](TfrmDialogOption &d) {
             choose(d.WindowPage->combDefaultColorStyleName, QStringLiteral("LightGreen"));
             d.buttOptionDialogOK->click();
         })},
        {"status bar, editor font size",
         [](MainWindowFixture &m, QStringList &) {
             QSlider *size = m.window->StatusBar->trabEditorFontSize;
             size->setValue(size->value() + 1);
         }},
        {"status bar, window scale",
         [](MainWindowFixture &m, QStringList &) {
             QComboBox *scale = m.window->StatusBar->combWindowScale;
             const int index = scale->currentIndex() == 0 ? 1 : 0;
             scale->setCurrentIndex(index);
             emit scale->activated(index);
         }},
        {"window settings written at close",
         [](MainWindowFixture &, QStringList &) {
             dm->SaveWindowParams({10, 20, 1200, 800, 300});
         }},
    };
    return list;
}

} // namespace

class TestParamConnection : public QObject {
    Q_OBJECT
private slots:
    void otherProgramsCanWriteAfterStartUp();
    void otherProgramsCanWriteAfterEachCommand_data();
    void otherProgramsCanWriteAfterEachCommand();
};

void TestParamConnection::otherProgramsCanWriteAfterStartUp()
{
    MainWindowFixture m; // the data module: tables checked, settings loaded
    QCOMPARE(writeFromOtherConnection(m.f.paramPath()), QString());
    m.open(QString(), true);
    QVERIFY(QTest::qWaitForWindowExposed(m.window.get()));
    QCOMPARE(writeFromOtherConnection(m.f.paramPath()), QString());
}

void TestParamConnection::otherProgramsCanWriteAfterEachCommand_data()
{
    QTest::addColumn<int>("command");
    for (int i = 0; i < commands().size(); ++i)
        QTest::newRow(commands().at(i).name) << i;
}

void TestParamConnection::otherProgramsCanWriteAfterEachCommand()
{
    QFETCH(int, command);
    MainWindowFixture m;
    m.open(QString(), true);
    QVERIFY(QTest::qWaitForWindowExposed(m.window.get()));
    QStringList problems;
    commands().at(command).run(m, problems);
    QCOMPARE(problems, QStringList());
    QCOMPARE(writeFromOtherConnection(m.f.paramPath()), QString());
    // And again: the write above did not disturb the next command.
    commands().at(command).run(m, problems);
    QCOMPARE(writeFromOtherConnection(m.f.paramPath()), QString());
}

QTEST_MAIN(TestParamConnection)
#include "tst_param_connection.moc"
