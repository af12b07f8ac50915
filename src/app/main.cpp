// Mintpage: a desktop notebook for code snippets and notes.
//
//   mintpage [NOTEBOOK] [--demo-if-none] [--screenshot FILE] [--lang zh|en]
//   mintpage NOTEBOOK --select ID
//   mintpage --import DIR NOTEBOOK | --export NOTEBOOK DIR
//   mintpage --find TEXT NOTEBOOK [--format=tsv] [--null]
//
//   mintpage --version | --help
//
// NOTEBOOK is opened after start-up as the toolbar's open command opens a
// chosen file, in place of the stored one. --demo-if-none opens the demo
// notebook when no notebook is stored yet. --screenshot renders the window to
// FILE (PNG) once the notebook is loaded and closes it normally, writing no
// window settings back; messages then go to standard error. --select ID
// opens NOTEBOOK at the node of that row (or says on standard error why
// not, leaving the notebook at its usual place). --lang speaks Chinese or
// English whatever the options and the locale say. SIGTERM, SIGHUP,
// SIGINT and the session manager's request to save close the window
// normally. The other forms run without a window
// (app/command_line.h). The arguments are read before anything needs a
// display, so that wrong ones and --help never need one.

#include "app/command_line.h"
#include "app/headless_prompter.h"
#include "app/mintpage_application.h"
#include "app/program_options.h"
#include "app/startup_notebook.h"
#include "app/termination_signals.h"
#include "platform/interface_language.h"
#include "platform/qt_platform.h"
#include "shell/notebook_file_commands.h"
#include "shell/u_form_main.h"
#include "shell/u_frame_Toolbar.h"
#include "storage/u_dm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QSessionManager>
#include <QTimer>

#include <cstdio>

namespace {

bool noNotebookStored()
{
    const QString stored = mp::trimmed(dm->AppParams.DataBasePathName);
    return stored.isEmpty() || !QFileInfo(stored).isFile();
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const mp::ProgramOptions options = mp::ReadProgramOptions(arguments);
    if (options.run != mp::ProgramOptions::Run::Window)
        return mp::RunWithoutWindow(options, argc, argv);

    mp::MintpageApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mintpage"));
    QApplication::setApplicationDisplayName(QStringLiteral("Mintpage"));
    // The desktop entry's name, so docks and the Wayland compositor group
    // the windows under it (on X11 its StartupWMClass names the class).
    QGuiApplication::setDesktopFileName(QStringLiteral(MINTPAGE_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/mintpage/mintpage.svg")));
    // The stored choice is known only once the settings are read; until
    // then (the settings' own failure messages) the command line and the
    // locale decide.
    mp::InterfaceTranslators translators;
    translators.Install(mp::chosenInterfaceLanguage(options.language, mp::LanguageChoice::System));

    const QString screenshotFile = options.screenshot;
    mp::Platform platform = mp::qtPlatform();
    mp::HeadlessPrompter headless;
    if (!screenshotFile.isEmpty())
        platform.prompter = &headless; // nobody is there to answer a dialog
    app.setPrompter(platform.prompter);

    Tdm module(platform);
    dm = &module;
    if (!module.Create())
        return 1;
    translators.Install(
        mp::chosenInterfaceLanguage(options.language, mp::languageChoiceFromText(module.AppParams.InterfaceLanguage)));

    QString notebook = options.notebook;
    if (notebook.isEmpty() && options.demoIfNone && noNotebookStored())
        notebook = TNotebookFileCommands::DemoNotebookCopy();
    mp::StartupNotebook startup(notebook);

    TfrmMain window;
    if (!screenshotFile.isEmpty())
        window.KeepStoredWindowSettings();
    window.show();

    // A logout, a shutdown or `kill` ends the program the way closing the
    // window does: the text saved, the settings written, the backup made.
    mp::TerminationSignals endSignals;
    QObject::connect(&endSignals, &mp::TerminationSignals::endRequested, &window, &TfrmMain::CloseUnattended);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager &) { window.CloseUnattended(); });

    int exitCode = 0;
    QTimer::singleShot(0, &window, [&] {
        const QString notSelected = startup.Open(window, options.select);
        if (!notSelected.isEmpty())
            std::fprintf(stderr, "mintpage: %s\n", notSelected.toUtf8().constData());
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
