/*
 * Turns the argument list into one ProgramOptions in two stages. The loop sorts arguments into
 * positional ones, Qt's own options, which are passed over, and the program's options, whose
 * values and command count it notes. After the loop the precedence is settled: an error beats
 * help, help beats version, and only then are the positional arguments counted and given their
 * meaning by the chosen command. Errors are not thrown; they end as Run::Wrong with the text in
 * error.
 */
#include "app/program_options.h"

#include <initializer_list>

namespace mp {

namespace {

// Options of Qt's application object for a window run, with and without a
// value; Qt takes them with one dash or two.
const std::initializer_list<const char *> QtValueOptions = {
    "platform", "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "geometry",   "qwindowicon",
    "icon",     "qwindowtitle",       "title",         "display", "style",           "stylesheet", "session",
    "name"};
const std::initializer_list<const char *> QtFlagOptions = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

bool listed(const std::initializer_list<const char *> &names, const QString &name)
{
    for (const char *listedName : names)
        if (name == QLatin1String(listedName))
            return true;
    return false;
}

// Expects an argument that starts with a dash: "-style" gives "style" and "--import" gives
// "import".
QString withoutDashes(const QString &argument)
{
    return argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
}

} // namespace

QString UsageText()
{
    return QStringLiteral(
        "Usage: mintpage [NOTEBOOK] [--demo-if-none] [--screenshot FILE]\n"
        "       mintpage --import DIR NOTEBOOK | --export NOTEBOOK DIR | --find TEXT NOTEBOOK\n"
        "       mintpage --version | --help\n"
        "\n"
        "  NOTEBOOK               open this notebook file after start-up\n"
        "  --demo-if-none         open the demo notebook when no notebook is stored yet\n"
        "  --screenshot FILE      render the main window to FILE (PNG) once the notebook is loaded, then close\n"
        "  --import DIR NOTEBOOK  import folder DIR as a new top-level branch (NOTEBOOK created when missing)\n"
        "  --export NOTEBOOK DIR  write every top-level branch but the recycle bin into folder DIR\n"
        "  --find TEXT NOTEBOOK   print the path of every node whose title or body contains TEXT\n"
        "  --version              print the version\n"
        "  -h, --help             print this help\n"
        "\n"
        "--import, --export, --find, --version and --help run without a window or display.\n"
        "Exit codes: 0 done, 1 the command failed, 2 arguments that make no command.\n");
}

ProgramOptions ReadProgramOptions(const QStringList &arguments)
{
    ProgramOptions options;
    QStringList positional;
    bool help = false;
    bool version = false;
    int commands = 0;
    QString commandValue;
    // Keeps the first error only; reading goes on after it, but later errors do not replace its
    // text.
    auto wrong = [&options](const QString &error) {
        if (options.error.isEmpty())
            options.error = error;
    };

    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Everything after a bare "--" is positional even with a leading dash, so "--find x --
        // -notes" searches the notebook "-notes".
        if (argument == QLatin1String("--")) {
            positional += arguments.mid(i + 1);
            break;
        }
        // A lone "-" names no option and counts as positional.
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            positional << argument;
            continue;
        }
        QString name = withoutDashes(argument);
        QString value;
        // Splits at the first equals sign only: "--find=a=b" gives the name "find" and the value
        // "a=b". "--find=" counts as having a value, an empty one.
        const int equals = name.indexOf(QLatin1Char('='));
        const bool valueAttached = equals >= 0;
        if (valueAttached) {
            value = name.mid(equals + 1);
            name = name.left(equals);
        }
        // Qt's own options go to the application object as they are.
        if (listed(QtValueOptions, name)) {
            // The separate value is stepped over as well; otherwise "fusion" in "-style fusion"
            // would be taken for the notebook. At the end of the list the extra step merely ends
            // the loop.
            if (!valueAttached)
                ++i;
            continue;
        }
        if (listed(QtFlagOptions, name))
            continue;

        // The program's own options need two dashes, with "-h" as the one exception: "-import" and
        // "--h" are both reported as unknown.
        const bool longForm = argument.startsWith(QLatin1String("--"));
        const bool takesValue = longForm
                                && (name == QLatin1String("import") || name == QLatin1String("export")
                                    || name == QLatin1String("find") || name == QLatin1String("screenshot"));
        const bool flag = (longForm
                           && (name == QLatin1String("help") || name == QLatin1String("version")
                               || name == QLatin1String("demo-if-none")))
                          || argument == QLatin1String("-h");
        if (!takesValue && !flag) {
            wrong(QStringLiteral("unknown option: ") + argument);
            continue;
        }
        if (flag && valueAttached) {
            wrong(QStringLiteral("option --%1 takes no value").arg(name));
            continue;
        }
        if (takesValue && !valueAttached) {
            if (i + 1 >= arguments.size()) {
                wrong(QStringLiteral("option --%1 needs a value").arg(name));
                continue;
            }
            // The next argument is taken as it stands, even if it looks like an option: "--find
            // --help" searches for the text "--help" and does not print the usage.
            value = arguments.at(++i);
        }
        if (name == QLatin1String("help") || name == QLatin1String("h"))
            help = true;
        else if (name == QLatin1String("version"))
            version = true;
        else if (name == QLatin1String("demo-if-none"))
            options.demoIfNone = true;
        else if (name == QLatin1String("screenshot"))
            options.screenshot = value;
        else {
            // A second command overwrites the run and value of the first; the count is what lets
            // the check after the loop refuse the combination, including the same command given
            // twice.
            ++commands;
            commandValue = value;
            options.run = name == QLatin1String("import")   ? ProgramOptions::Run::Import
                          : name == QLatin1String("export") ? ProgramOptions::Run::Export
                                                            : ProgramOptions::Run::Find;
        }
    }

    // Comes before help and version, so "--help --bogus" is reported as wrong.
    if (!options.error.isEmpty()) {
        options.run = ProgramOptions::Run::Wrong;
        return options;
    }
    // Returns before the positional arguments are counted, so "--help" works beside an incomplete
    // command.
    if (help) {
        options.run = ProgramOptions::Run::Help;
        return options;
    }
    if (version) {
        options.run = ProgramOptions::Run::Version;
        return options;
    }
    if (commands == 0) {
        if (positional.size() > 1)
            wrong(QStringLiteral("give one notebook to open, not %1").arg(positional.size()));
        // value(0) yields an empty string when there is no positional argument, which leaves the
        // notebook unnamed.
        options.notebook = positional.value(0);
    } else if (commands > 1 || positional.size() != 1 || options.demoIfNone || !options.screenshot.isEmpty()) {
        wrong(QStringLiteral("give one of --import DIR NOTEBOOK, --export NOTEBOOK DIR, --find TEXT NOTEBOOK, "
                             "--version"));
    } else if (options.run == ProgramOptions::Run::Import) {
        options.folder = commandValue;
        options.notebook = positional.first();
    } else if (options.run == ProgramOptions::Run::Export) {
        // The reverse of import: here the option's own value is the notebook and the positional
        // argument is the folder.
        options.notebook = commandValue;
        options.folder = positional.first();
    } else {
        options.text = commandValue;
        options.notebook = positional.first();
    }
    // Tested again because the positional checks above may have set an error after the first test.
    if (!options.error.isEmpty())
        options.run = ProgramOptions::Run::Wrong;
    return options;
}

} // namespace mp
