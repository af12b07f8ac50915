#pragma once
// The program's command line, read before anything needs a display:
//
//   mintpage [NOTEBOOK] [--demo-if-none] [--screenshot FILE] [--lang zh|en]
//   mintpage NOTEBOOK --select ID
//   mintpage --import DIR NOTEBOOK | --import-notes FILE NOTEBOOK
//   mintpage --export NOTEBOOK DIR
//   mintpage --find TEXT NOTEBOOK [--format=tsv] [--null]
//   mintpage --merge COPY NOTEBOOK
//   mintpage --salvage DAMAGED NEW
//   mintpage --version | --help
//
// Read by QCommandLineParser before any application object exists, so that
// wrong arguments and --help need no display. Qt's own window options
// (-platform NAME, -style NAME, ...) are therefore unknown options here;
// Qt's environment variables (QT_QPA_PLATFORM, QT_STYLE_OVERRIDE, ...)
// choose the same.

#include "platform/interface_language.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace mp {

struct ProgramOptions {
    enum class Run {
        Window,      // the main window
        Import,      // folder into notebook
        ImportNotes, // another program's notebook into notebook
        Export,      // notebook into folder
        Find,        // text in notebook
        Merge,       // a conflict copy into notebook
        Salvage,     // the readable rows of a damaged notebook into a new one
        Version,     // print the version
        Help,        // print the usage
        Wrong,       // arguments that make no command
    };
    Run run = Run::Window;
    QString notebook;   // Window (may be empty), Import, ImportNotes, Export, Find, Merge; Salvage: the damaged one
    QString copy;       // Merge
    QString folder;     // Import, Export; ImportNotes: the file or Zim folder; Salvage: the new notebook
    QString text;       // Find
    QString screenshot; // Window: render to this file and close
    bool demoIfNone = false;
    // Window: the interface language; System leaves it to the options and the locale.
    LanguageChoice language = LanguageChoice::System;
    // Window: the row to select once the named notebook is shown.
    std::optional<qint64> select;
    // Find: how each found node is printed.
    enum class FindFormat {
        Path, // "A >> B >> C"
        Tsv,  // row id, then the titles, tab-separated and escaped
    };
    FindFormat format = FindFormat::Path;
    bool nullTerminated = false; // Find: records end with NUL, not a line feed
    QString error;               // Wrong: what is wrong, one line
};

// Reads the arguments that follow the program's name.
ProgramOptions ReadProgramOptions(const QStringList &arguments);

// Every form of the command line and every option, one a line.
QString UsageText();

} // namespace mp
