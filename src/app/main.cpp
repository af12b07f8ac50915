// Mintpage: a desktop notebook for code snippets and notes.
//
//   mintpage [NOTEBOOK] [--demo-if-none] [--screenshot FILE]
//   mintpage --import DIR NOTEBOOK | --export NOTEBOOK DIR | --find TEXT NOTEBOOK | --version
//
// NOTEBOOK is opened after start-up as the toolbar's open command opens a
// chosen file. --demo-if-none opens the demo notebook when no notebook is
// stored yet. --screenshot renders the window to FILE (PNG) once the notebook
// is loaded and closes it normally; messages then go to standard error.
// The second form runs without a window (app/command_line.h).

#include "app/command_line.h"
#include "app/headless_prompter.h"
#include "app/mintpage_application.h"
#include "platform/qt_platform.h"
#include "shell/notebook_file_commands.h"
#include "shell/u_form_main.h"
#include "shell/u_frame_Toolbar.h"
#include "storage/u_dm.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>

namespace {

bool noNotebookStored()
{
    const QString stored = mp::trimmed(dm->AppParams.DataBasePathName);
    return stored.isEmpty() || !QFileInfo(stored).isFile();
}

} // namespace

int main(int argc, char *argv[])
{
    // Commands for scripts run without a window (and without a display).
    if (mp::isCommandLineRun(argc, argv))
        return mp::runCommandLine(argc, argv);

    mp::MintpageApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mintpage"));
    QApplication::setApplicationDisplayName(QStringLiteral("Mintpage"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/mintpage/mintpage.svg")));
    mp::installQtChineseTranslations();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A desktop notebook for code snippets and notes."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("notebook"), QStringLiteral("Notebook file to open."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Render the window to FILE (PNG) and close."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption demo(QStringLiteral("demo-if-none"),
                                  QStringLiteral("Open the demo notebook when none is stored."));
    parser.addOption(screenshot);
    parser.addOption(demo);
    parser.process(app);

    const QString screenshotFile = parser.value(screenshot);
    mp::Platform platform = mp::qtPlatform();
    mp::HeadlessPrompter headless;
    if (!screenshotFile.isEmpty())
        platform.prompter = &headless; // nobody is there to answer a dialog
    app.setPrompter(platform.prompter);

    Tdm module(platform);
    dm = &module;
    if (!module.Create())
        return 1;

    TfrmMain window;
    window.show();

    QString notebook = parser.positionalArguments().value(0);
    if (notebook.isEmpty() && parser.isSet(demo) && noNotebookStored())
        notebook = TNotebookFileCommands::DemoNotebookCopy();

    int exitCode = 0;
    QTimer::singleShot(0, &window, [&] {
        if (!notebook.isEmpty())
            window.Toolbar->OpenDatabaseFile(notebook);
        if (screenshotFile.isEmpty())
            return;
        // Let the layout settle and the first paint happen before rendering.
        QTimer::singleShot(300, &window, [&] {
            if (!window.grab().save(screenshotFile, "PNG")) {
                headless.showMessage(QStringLiteral("Cannot write ") + screenshotFile);
                exitCode = 2;
            }
            if (!window.close())
                exitCode = 3;
            QCoreApplication::exit(exitCode);
        });
    });
    const int result = app.exec();
    dm = nullptr;
    return exitCode ? exitCode : result;
}
