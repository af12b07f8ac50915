#include "app/command_line.h"

#include "platform/failure.h"
#include "platform/platform.h"
#include "storage/branch_files.h"
#include "storage/notebook_files.h"
#include "storage/notebook_statements.h"
#include "storage/sql.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

namespace mp {

namespace {

const char *const Commands[] = {"--import", "--export", "--find", "--version"};

void printLine(FILE *stream, const QString &text)
{
    std::fprintf(stream, "%s\n", text.toUtf8().constData());
}

// A notebook file on a connection of its own, checked to hold BOOK.
class CommandNotebook {
public:
    explicit CommandNotebook(const QString &path)
        : m_connection(QStringLiteral("command_line")), m_transaction(m_connection)
    {
        // SQLite would create a missing file; only --import creates one, on purpose.
        if (!QFileInfo(path).isFile())
            throw Failure(QStringLiteral("no such notebook file: ") + path);
        m_connection.setDatabaseName(path);
        m_connection.connect();
        m_connection.executeDirect(BookSql::CheckBook);
    }
    BranchFiles &files() { return m_files; }

private:
    SqlConnection m_connection;
    SqlTransaction m_transaction;
    BranchFiles m_files{m_connection};
};

int importFolder(const QString &folder, const QString &notebookPath)
{
    if (!QFileInfo(folder).isDir())
        throw Failure(QStringLiteral("no such folder: ") + folder);
    if (!QFileInfo::exists(notebookPath))
        createNotebookFile(notebookPath);
    CommandNotebook notebook(notebookPath);
    const ImportResult result = notebook.files().importFolder(folder, 0);
    for (const SkippedFile &file : result.skipped)
        printLine(stderr, QStringLiteral("skipped %1: %2").arg(file.path, file.reason));
    printLine(stdout,
              QStringLiteral("imported %1 nodes, skipped %2 files").arg(result.nodeCount).arg(result.skipped.size()));
    return 0;
}

int exportNotebook(const QString &notebookPath, const QString &folder)
{
    CommandNotebook notebook(notebookPath);
    const bool created = !QFileInfo::exists(folder);
    if (created && !QDir().mkpath(folder))
        throw Failure(QStringLiteral("cannot create the folder ") + folder);
    int branches = 0;
    try {
        branches = notebook.files().exportTopLevel(folder);
    } catch (const Failure &) {
        if (created)
            QDir().rmdir(folder); // empty again: the failed export left nothing in it
        throw;
    }
    printLine(stdout, QStringLiteral("exported %1 top-level branches").arg(branches));
    return 0;
}

int findText(const QString &text, const QString &notebookPath)
{
    CommandNotebook notebook(notebookPath);
    for (const FoundNode &node : notebook.files().find(text))
        printLine(stdout, node.path);
    return 0;
}

} // namespace

bool isCommandLineRun(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        for (const char *command : Commands)
            if (std::strcmp(argv[i], command) == 0)
                return true;
    return false;
}

int runCommandLine(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mintpage"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MINTPAGE_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Mintpage, the windowless commands."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption import(QStringLiteral("import"),
                                    QStringLiteral("Import folder DIR as a new top-level branch of NOTEBOOK "
                                                   "(created when missing)."),
                                    QStringLiteral("DIR"));
    const QCommandLineOption exportOption(QStringLiteral("export"),
                                          QStringLiteral("Write every top-level branch of NOTEBOOK but the "
                                                         "recycle bin into folder DIR."),
                                          QStringLiteral("NOTEBOOK"));
    const QCommandLineOption find(QStringLiteral("find"),
                                  QStringLiteral("Print the path of every node of NOTEBOOK whose title or "
                                                 "body contains TEXT (ASCII case ignored)."),
                                  QStringLiteral("TEXT"));
    parser.addOption(import);
    parser.addOption(exportOption);
    parser.addOption(find);
    parser.addPositionalArgument(QStringLiteral("NOTEBOOK|DIR"),
                                 QStringLiteral("The notebook (--import, --find) or the folder (--export)."));
    if (!parser.parse(QCoreApplication::arguments())) {
        printLine(stderr, QStringLiteral("mintpage: ") + parser.errorText());
        return 2;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        printLine(stdout, QStringLiteral("mintpage ") + QCoreApplication::applicationVersion());
        return 0;
    }
    const int commands = int(parser.isSet(import)) + int(parser.isSet(exportOption)) + int(parser.isSet(find));
    const QStringList rest = parser.positionalArguments();
    if (commands != 1 || rest.size() != 1) {
        printLine(stderr, QStringLiteral("mintpage: give one of --import DIR NOTEBOOK, --export NOTEBOOK DIR, "
                                         "--find TEXT NOTEBOOK, --version"));
        return 2;
    }
    try {
        if (parser.isSet(import))
            return importFolder(parser.value(import), rest.first());
        if (parser.isSet(exportOption))
            return exportNotebook(parser.value(exportOption), rest.first());
        return findText(parser.value(find), rest.first());
    } catch (const Failure &failure) {
        printLine(stderr, QStringLiteral("mintpage: ") + failure.message());
        return 1;
    }
}

} // namespace mp
