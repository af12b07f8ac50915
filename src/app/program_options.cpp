/*
 * Turns the command line into a ProgramOptions value and writes the usage text. One table of
 * options feeds both the parser and the usage, so their names and descriptions are kept in one
 * place. ReadProgramOptions lets Declarations set up the parser, parses, and then checks the
 * combinations the parser knows nothing about, such as two commands at once. Nothing is thrown or
 * printed here: a mistake comes back as Run::Wrong with a message in error, and the caller shows
 * it.
 */
#include "app/program_options.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>

#include <algorithm>

namespace mp {

namespace {

// The program's own options, in the order the usage lists them: the
// parser is given them, and the usage prints their forms.
struct OwnOption {
    // Without the leading dashes, as the parser expects it.
    const char *name;
    const char *valueName; // empty: a flag
    const char *form;      // as the usage shows it
    const char *description;
};

// The names are repeated as plain strings in Commands and ReadProgramOptions. A new command needs
// an entry here, a place in the list in Commands, a branch at the end of ReadProgramOptions and a
// line in the synopsis of UsageText.
constexpr OwnOption OwnOptions[] = {
    {"demo-if-none", "", "--demo-if-none", "open the demo notebook when no notebook is stored yet"},
    {"screenshot", "FILE", "--screenshot FILE",
     "render the main window to FILE (PNG) once the notebook is loaded, then close"},
    {"lang", "LANG", "--lang zh|en", "speak Chinese (zh) or English (en), whatever the system and the options say"},
    {"import", "DIR", "--import DIR NOTEBOOK",
     "import folder DIR as a new top-level branch (NOTEBOOK created when missing)"},
    {"import-notes", "FILE", "--import-notes FILE NOTEBOOK",
     "import a CherryTree notebook (.ctb, .ctd) or a Zim notebook (its folder or notebook.zim) as a new top-level "
     "branch (NOTEBOOK created when missing)"},
    {"export", "NOTEBOOK", "--export NOTEBOOK DIR", "write every top-level branch but the recycle bin into folder DIR"},
    {"find", "TEXT", "--find TEXT NOTEBOOK", "print the path of every node whose title or body contains TEXT"},
    {"format", "FORMAT", "--format=tsv",
     "with --find: print the row id, then the path's titles, separated by tabs (\\t, \\n, \\r and \\\\ "
     "escaped)"},
    {"null", "", "--null", "with --find: end each record with a NUL character instead of a line feed"},
    {"select", "ID", "--select ID", "with NOTEBOOK: open the notebook at the node of row ID"},
    {"merge", "COPY", "--merge COPY NOTEBOOK",
     "merge COPY (a sync tool's conflict copy) into NOTEBOOK node by node, print the report"},
    {"salvage", "DAMAGED", "--salvage DAMAGED NEW",
     "copy every row the damaged notebook DAMAGED still reads into the new notebook NEW (DAMAGED is only read)"},
};

// Returns the object it was given, so a check can refuse and leave in one return statement. Fields
// read earlier keep their values; for a Wrong run RunWithoutWindow looks at error alone.
ProgramOptions &wrong(ProgramOptions &options, const QString &error)
{
    options.run = ProgramOptions::Run::Wrong;
    options.error = error;
    return options;
}

QString usageLine(const QString &form, const QString &description)
{
    // A negative width pads on the right: "--null" has 6 characters and gets 17 spaces, so with
    // the indent of two its description starts after 25 characters.
    return QStringLiteral("  %1%2\n").arg(form, -23).arg(description);
}

// The parser with every option and the positional argument declared.
class Declarations {
public:
    Declarations()
    {
        for (const OwnOption &own : OwnOptions) {
            // An empty value name makes the option a flag, which is also how TakesValue tells the
            // two kinds apart.
            m_options << QCommandLineOption(QLatin1String(own.name), QLatin1String(own.description),
                                            QLatin1String(own.valueName));
            parser.addOption(m_options.last());
        }
        m_options << parser.addHelpOption() << parser.addVersionOption();
        // This only describes the argument. The parser does not limit how many are given, so
        // ReadProgramOptions counts them itself.
        parser.addPositionalArgument(QStringLiteral("NOTEBOOK"),
                                     QStringLiteral("the notebook to open or to run the command on (DIR for --export)"),
                                     QStringLiteral("[NOTEBOOK]"));
    }

    // What the parser refused, in the program's words: the first argument
    // that names an unknown option, gives a flag a value or leaves an
    // option without its value.
    QString Refusal(const QStringList &arguments) const
    {
        // Filled by parse(), so Refusal makes sense only after a parse that failed.
        const QStringList unknown = parser.unknownOptionNames();
        // Walks the arguments the way the parser does, skipping the values of options, so that a
        // value which looks like an option is not blamed.
        for (int i = 0; i < arguments.size(); ++i) {
            const QString &argument = arguments.at(i);
            // Whatever follows a bare "--" is positional, even with a leading dash.
            if (argument == QLatin1String("--"))
                break;
            // Positional arguments are passed over, and a single "-" counts as one of them.
            if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
                continue;
            const bool longForm = argument.startsWith(QLatin1String("--"));
            // Cuts off the dashes and an attached value: "--lang=zh" gives "lang", and "-hx" gives
            // "hx", which is then split into "h" and "x".
            const QString name = argument.mid(longForm ? 2 : 1).section(QLatin1Char('='), 0, 0);
            // A short form may pack several letters ("-hx").
            const QStringList names = longForm ? QStringList{name} : name.split(QString(), Qt::SkipEmptyParts);
            if (std::any_of(names.cbegin(), names.cend(), [&unknown](const QString &n) { return unknown.contains(n); }))
                return QStringLiteral("unknown option: ") + argument;
            if (!longForm)
                continue;
            const bool valueAttached = argument.contains(QLatin1Char('='));
            if (!TakesValue(name)) {
                if (valueAttached)
                    return QStringLiteral("option --%1 takes no value").arg(name);
            } else if (!valueAttached && ++i >= arguments.size()) {
                return QStringLiteral("option --%1 needs a value").arg(name);
            }
        }
        // The walk found no culprit, so the parser's own message is used.
        return parser.errorText();
    }

    // How often the commands were given, repeated ones counted.
    int Commands() const
    {
        int given = 0;
        // values() has one entry for each time an option was given, so "--import A --import B"
        // counts as 2 and is refused later, where isSet() would hide the repetition.
        for (const char *command : {"import", "import-notes", "export", "find", "merge", "salvage"})
            given += int(parser.values(QLatin1String(command)).size());
        return given;
    }

    QCommandLineParser parser;

private:
    // A name that was never declared gives false too, but Refusal has reported unknown names
    // before it asks.
    bool TakesValue(const QString &name) const
    {
        return std::any_of(m_options.cbegin(), m_options.cend(), [&name](const QCommandLineOption &option) {
            return option.names().contains(name) && !option.valueName().isEmpty();
        });
    }

    // Copies of what was added to the parser, kept so that TakesValue can look up an option's
    // names and value name.
    QList<QCommandLineOption> m_options;
};

} // namespace

QString UsageText()
{
    // The synopsis is written by hand; only the list of options below it comes from the table.
    QString usage = QStringLiteral("Usage: mintpage [NOTEBOOK] [--demo-if-none] [--screenshot FILE]\n"
                                   "       mintpage NOTEBOOK --select ID\n"
                                   "       mintpage --import DIR NOTEBOOK | --import-notes FILE NOTEBOOK\n"
                                   "       mintpage --export NOTEBOOK DIR\n"
                                   "       mintpage --find TEXT NOTEBOOK [--format=tsv] [--null]\n"
                                   "       mintpage --merge COPY NOTEBOOK\n"
                                   "       mintpage --salvage DAMAGED NEW\n"
                                   "       mintpage --version | --help\n"
                                   "\n");
    usage += usageLine(QStringLiteral("NOTEBOOK"), QStringLiteral("open this notebook file after start-up"));
    for (const OwnOption &own : OwnOptions)
        usage += usageLine(QLatin1String(own.form), QLatin1String(own.description));
    usage += usageLine(QStringLiteral("--version"), QStringLiteral("print the version"));
    usage += usageLine(QStringLiteral("-h, --help"), QStringLiteral("print this help"));
    usage += QStringLiteral("\n"
                            "--import, --import-notes, --export, --find, --merge, --salvage, --version and --help "
                            "run without a window or display.\n"
                            "Exit codes: 0 done, 1 the command failed, 2 arguments that make no command.\n");
    return usage;
}

ProgramOptions ReadProgramOptions(const QStringList &arguments)
{
    // With no command given, run keeps the value it has here, and main opens the window for it.
    ProgramOptions options;
    Declarations declared;
    const QCommandLineParser &parser = declared.parser;
    // The parser skips the first argument as the program's name.
    if (!declared.parser.parse(QStringList(QStringLiteral("mintpage")) + arguments)) {
        options.run = ProgramOptions::Run::Wrong;
        options.error = declared.Refusal(arguments);
        return options;
    }
    // Tested after the parse but before the other checks: "--help" wins over "--version" and over
    // a wrong mix of commands, while an unknown option beside it is still refused. Qt's
    // addHelpOption declares "help-all" along with "help".
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        options.run = ProgramOptions::Run::Help;
        return options;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        options.run = ProgramOptions::Run::Version;
        return options;
    }

    const QStringList positional = parser.positionalArguments();
    options.demoIfNone = parser.isSet(QStringLiteral("demo-if-none"));
    // value() is empty for an option that was not given, and the last one counts when it is
    // repeated.
    options.screenshot = parser.value(QStringLiteral("screenshot"));
    if (parser.isSet(QStringLiteral("lang"))) {
        const QString language = parser.value(QStringLiteral("lang"));
        options.language = languageChoiceFromText(language);
        // System means that the text named no language, so it is refused when it comes from an
        // explicit --lang. Without --lang the field is left untouched.
        if (options.language == LanguageChoice::System) {
            options.run = ProgramOptions::Run::Wrong;
            options.error = QStringLiteral("option --lang takes zh or en, not %1").arg(language);
            return options;
        }
    }
    const int commands = declared.Commands();
    // Checked ahead of the command count, so that a stray --format or --null gets a message of its
    // own instead of being ignored in a window run.
    const bool findOnly = parser.isSet(QStringLiteral("format")) || parser.isSet(QStringLiteral("null"));
    if (findOnly && !parser.isSet(QStringLiteral("find")))
        return wrong(options, QStringLiteral("--format and --null go with --find TEXT NOTEBOOK"));
    // Covers both a command beside --select and a missing notebook, so the id is read below only
    // when there is exactly one notebook to open.
    if (parser.isSet(QStringLiteral("select")) && (commands != 0 || positional.size() != 1))
        return wrong(options, QStringLiteral("--select ID goes with one NOTEBOOK to open"));
    if (commands == 0) {
        if (positional.size() > 1)
            return wrong(options, QStringLiteral("give one notebook to open, not %1").arg(positional.size()));
        // value(0) gives an empty string when no notebook was named, where first() would need a
        // non-empty list.
        options.notebook = positional.value(0);
        if (parser.isSet(QStringLiteral("select"))) {
            bool number = false;
            const QString id = parser.value(QStringLiteral("select"));
            options.select = id.trimmed().toLongLong(&number);
            // toLongLong clears the flag for empty text, for "12a" and for a number too large, but
            // it accepts spaces around the digits. Comparing with the trimmed text refuses " 12"
            // as well.
            if (!number || id.trimmed() != id)
                return wrong(options, QStringLiteral("--select needs the row id of a node, not \"%1\"").arg(id));
        }
        return options;
    }
    // Past this check there is exactly one command and one positional argument, which is what
    // makes first() valid below and lets the last branch assume --find. The options --demo-if-none
    // and --screenshot belong to the window, while --lang is let through.
    if (commands > 1 || positional.size() != 1 || options.demoIfNone || !options.screenshot.isEmpty()) {
        options.run = ProgramOptions::Run::Wrong;
        options.error = QStringLiteral("give one of --import DIR NOTEBOOK, --import-notes FILE NOTEBOOK, --export "
                                       "NOTEBOOK DIR, --find TEXT NOTEBOOK, --merge COPY NOTEBOOK, --salvage DAMAGED "
                                       "NEW, --version");
        return options;
    }
    if (parser.isSet(QStringLiteral("import"))) {
        options.run = ProgramOptions::Run::Import;
        options.folder = parser.value(QStringLiteral("import"));
        options.notebook = positional.first();
    } else if (parser.isSet(QStringLiteral("import-notes"))) {
        options.run = ProgramOptions::Run::ImportNotes;
        options.folder = parser.value(QStringLiteral("import-notes"));
        options.notebook = positional.first();
    } else if (parser.isSet(QStringLiteral("salvage"))) {
        options.run = ProgramOptions::Run::Salvage;
        // For salvage and export the option's value is the notebook and the positional argument is
        // the target; for the imports it is the other way round. In a salvage, folder carries the
        // path of the new notebook file.
        options.notebook = parser.value(QStringLiteral("salvage"));
        options.folder = positional.first();
    } else if (parser.isSet(QStringLiteral("export"))) {
        options.run = ProgramOptions::Run::Export;
        options.notebook = parser.value(QStringLiteral("export"));
        options.folder = positional.first();
    } else if (parser.isSet(QStringLiteral("merge"))) {
        options.run = ProgramOptions::Run::Merge;
        options.copy = parser.value(QStringLiteral("merge"));
        options.notebook = positional.first();
    } else {
        options.run = ProgramOptions::Run::Find;
        options.text = parser.value(QStringLiteral("find"));
        options.notebook = positional.first();
        options.nullTerminated = parser.isSet(QStringLiteral("null"));
        // "path" is accepted and leaves the format at its default. Any other word but "tsv" turns
        // the run from Find into Wrong.
        if (parser.isSet(QStringLiteral("format"))) {
            const QString format = parser.value(QStringLiteral("format"));
            if (format == QLatin1String("tsv"))
                options.format = ProgramOptions::FindFormat::Tsv;
            else if (format != QLatin1String("path"))
                return wrong(options, QStringLiteral("unknown --format \"%1\": give tsv or path").arg(format));
        }
    }
    return options;
}

} // namespace mp
