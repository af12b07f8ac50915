/*
 * Carries out the commands that need no window, one function each, and turns their outcome into an
 * exit code. RunWithoutWindow picks the function from options already read. The import, export and
 * find functions reach the notebook through a CommandNotebook, which opens and checks the file and
 * hands out its BranchFiles; salvage and merge call storage code of their own. A problem travels
 * as a thrown Failure up to RunWithoutWindow, which prints its message. Results go to standard
 * output and complaints to standard error, so a script can read one without the other.
 */
#include "app/command_line.h"

#include "platform/failure.h"
#include "platform/platform.h"
#include "platform/program_version.h"
#include "platform/qt_platform.h"
#include "storage/conflict_merge.h"
#include "storage/branch_files.h"
#include "storage/notebook_files.h"
#include "storage/notebook_salvage.h"
#include "storage/notebook_service.h"
#include "storage/notebook_statements.h"
#include "storage/sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace mp {

namespace {

// Writes UTF-8 whatever the locale is. The text is passed as an argument to "%s", so a percent
// sign in a path is printed as it stands.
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
        const QFileInfo file(path);
        if (!file.exists())
            throw Failure(QStringLiteral("the notebook file does not exist: ") + path);
        if (!file.isFile())
            throw Failure(QStringLiteral("not a notebook file but a folder: ") + path);
        m_connection.setDatabaseName(path);
        // A sync tool may rename another copy over the file while a long
        // import runs: its rows must not be reported as written into a file
        // that is no longer at the path.
        m_connection.setReopenFileChangedOutside(true);
        // The database name and the reopen setting have to be in place before this call.
        m_connection.connect();
        m_connection.executeDirect(BookSql::CheckBook);
    }
    BranchFiles &files() { return m_files; }

private:
    // The order of these members matters: the transaction and the branch files are built on the
    // connection, so it is declared first and destroyed last.
    SqlConnection m_connection;
    SqlTransaction m_transaction;
    BranchFiles m_files{m_connection};
};

int importFolder(const QString &folder, const QString &notebookPath)
{
    // The source is checked before a notebook is created, so a mistyped folder name leaves no new
    // file behind.
    if (!QFileInfo(folder).isDir())
        throw Failure(QStringLiteral("no such folder: ") + folder);
    if (!QFileInfo::exists(notebookPath))
        createNotebookFile(notebookPath);
    CommandNotebook notebook(notebookPath);
    const ImportResult result = notebook.files().importFolder(folder, 0);
    // The two-argument form of arg() fills both places in one pass, so a "%2" inside a file's path
    // is not taken for a placeholder. Skipped files do not make the run fail: it still returns 0.
    for (const SkippedFile &file : result.skipped)
        printLine(stderr, QStringLiteral("skipped %1: %2").arg(file.path, file.reason));
    printLine(stdout,
              QStringLiteral("imported %1 nodes, skipped %2 files").arg(result.nodeCount).arg(result.skipped.size()));
    return 0;
}

int importNotes(const QString &source, const QString &notebookPath)
{
    if (!QFileInfo::exists(source))
        throw Failure(QStringLiteral("no such file or folder: ") + source);
    // Recorded before the file is created, because afterwards the handler below could not tell a
    // new notebook from one that was there before and must be kept.
    const bool created = !QFileInfo::exists(notebookPath);
    if (created)
        createNotebookFile(notebookPath);
    ImportResult result;
    try {
        // The notebook lives inside the try block, so its connection is destroyed before the
        // handler removes the file. The result is declared outside to outlast it.
        CommandNotebook notebook(notebookPath);
        result = notebook.files().importNotes(source, 0);
    } catch (const Failure &) {
        if (created) // a source that is refused leaves no notebook behind
            QFile::remove(notebookPath);
        // Passes the same Failure on, so RunWithoutWindow still prints the reason and returns 1.
        throw;
    }
    for (const SkippedFile &item : result.skipped)
        printLine(stderr, QStringLiteral("left out or changed in %1: %2").arg(item.path, item.reason));
    printLine(stdout, QStringLiteral("imported %1 nodes, %2 items left out or changed")
                          .arg(result.nodeCount)
                          .arg(result.skipped.size()));
    return 0;
}

int exportNotebook(const QString &notebookPath, const QString &folder)
{
    // Opened before the folder is made, so a wrong notebook path creates no folder.
    CommandNotebook notebook(notebookPath);
    const bool created = !QFileInfo::exists(folder);
    if (created && !QDir().mkpath(folder))
        throw Failure(QStringLiteral("cannot create the folder ") + folder);
    int branches = 0;
    try {
        branches = notebook.files().exportTopLevel(folder);
    } catch (const Failure &) {
        // A folder that existed before the run is left alone. rmdir removes only an empty folder,
        // so it cannot delete files.
        if (created)
            QDir().rmdir(folder); // empty again: the failed export left nothing in it
        throw;
    }
    printLine(stdout, QStringLiteral("exported %1 top-level branches").arg(branches));
    return 0;
}

// A title as one field of a tab-separated record: the characters that
// would end the field or the record, and the escape character itself, as
// backslash escapes.
QString tsvField(const QString &title)
{
    QString field;
    field.reserve(title.size());
    for (const QChar c : title) {
        switch (c.unicode()) {
        // The escape character has to be doubled, or a title holding a backslash followed by "t"
        // would read the same as one holding a tab. The first becomes two backslashes and "t", the
        // second one backslash and "t".
        case '\\':
            field += QLatin1String("\\\\");
            break;
        case '\t':
            field += QLatin1String("\\t");
            break;
        case '\n':
            field += QLatin1String("\\n");
            break;
        case '\r':
            field += QLatin1String("\\r");
            break;
        default:
            field += c;
        }
    }
    return field;
}

// Gives the record without its terminator, which findText adds. A path is returned unescaped;
// otherwise the row id comes first and each title is a field: id 12 with the titles Code and Qt
// gives "12", tab, "Code", tab, "Qt".
QString foundRecord(const FoundNode &node, ProgramOptions::FindFormat format)
{
    if (format == ProgramOptions::FindFormat::Path)
        return node.path;
    QStringList fields{QString::number(node.id)};
    for (const QString &title : node.titles)
        fields << tsvField(title);
    return fields.join(QLatin1Char('\t'));
}

int findText(const ProgramOptions &options)
{
    CommandNotebook notebook(options.notebook);
    // Paths are not escaped, so a line feed within a title would look like the end of a record;
    // ending records with NUL avoids that. No match prints nothing and still returns 0.
    const char end = options.nullTerminated ? '\0' : '\n';
    for (const FoundNode &node : notebook.files().find(options.text)) {
        const QByteArray record = foundRecord(node, options.format).toUtf8();
        std::fwrite(record.constData(), 1, size_t(record.size()), stdout);
        std::fputc(end, stdout);
    }
    return 0;
}

int salvageNotebook(const QString &damagedPath, const QString &newPath)
{
    if (!QFileInfo(damagedPath).isFile())
        throw Failure(QStringLiteral("the notebook file does not exist: ") + damagedPath);
    // The salvage makes a new notebook; it never takes an existing file's place.
    if (QFileInfo::exists(newPath))
        throw Failure(QStringLiteral("the new notebook exists already: ") + newPath);
    // This call reports a refusal in its outcome, so it is turned into a Failure here to end like
    // the other commands.
    const SalvageOutcome outcome = SalvageNotebook(damagedPath, newPath);
    if (!outcome.written)
        throw Failure(outcome.reason);
    for (const QString &lost : outcome.unreadable)
        printLine(stderr, QStringLiteral("unreadable: ") + lost);
    printLine(stdout, QStringLiteral("salvaged %1 nodes and %2 versions, %3 parts unreadable")
                          .arg(outcome.rows)
                          .arg(outcome.versions)
                          .arg(outcome.lost.size()));
    return 0;
}

int mergeCopy(const QString &copy, const QString &notebookPath)
{
    {
        const CommandNotebook checked(notebookPath); // it exists, is a file and holds BOOK
    }
    qint32 stage = 0;
    NotebookService notebook(stage);
    // Set before Open, as in CommandNotebook, which closed its own connection at the end of the
    // block above.
    notebook.Connection().setReopenFileChangedOutside(true);
    notebook.Open(notebookPath);
    const MergeReport report = MergeConflictCopy(notebook, copy, QtClock());
    notebook.Close();
    for (const QString &line : report.Lines())
        printLine(stdout, line);
    return 0;
}

} // namespace

int RunWithoutWindow(const ProgramOptions &options, int argc, char **argv)
{
    // These runs are answered without an application object or a notebook. The remaining ones
    // leave this switch and go on to the second.
    switch (options.run) {
    case ProgramOptions::Run::Help:
        std::fputs(UsageText().toUtf8().constData(), stdout);
        return 0;
    case ProgramOptions::Run::Version:
        printLine(stdout, QStringLiteral("mintpage ") + programVersion());
        return 0;
    case ProgramOptions::Run::Wrong:
        printLine(stderr, QStringLiteral("mintpage: ") + options.error);
        std::fputs(UsageText().toUtf8().constData(), stderr);
        return 2;
    default:
        break;
    }
    QCoreApplication app(argc, argv); // the SQLite driver is a plugin
    try {
        switch (options.run) {
        case ProgramOptions::Run::Import:
            return importFolder(options.folder, options.notebook);
        case ProgramOptions::Run::ImportNotes:
            return importNotes(options.folder, options.notebook);
        case ProgramOptions::Run::Export:
            return exportNotebook(options.notebook, options.folder);
        case ProgramOptions::Run::Merge:
            return mergeCopy(options.copy, options.notebook);
        case ProgramOptions::Run::Salvage:
            return salvageNotebook(options.notebook, options.folder);
        // Find arrives here. Window would as well, but main keeps that run to itself.
        default:
            return findText(options);
        }
    } catch (const Failure &failure) {
        printLine(stderr, QStringLiteral("mintpage: ") + failure.message());
        return 1;
    }
}

} // namespace mp
