// New notebook files, folder import, branch export and the text search for
// scripts, on real files in a temporary folder.

#include "platform/failure.h"
#include "platform/platform.h"
#include "storage/branch_export.h"
#include "storage/branch_files.h"
#include "storage/export_manifest.h"
#include "storage/notebook_files.h"
#include "storage/syntax_catalogue.h"
#include "storage/syntax_files.h"
#include "support/notebook_builder.h"
#include "support/notebook_connection.h"
#include "support/permission_bits.h"
#include "support/test_files.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QDirIterator>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace mp;
using namespace mp::test;

namespace {

// A notebook connection with its transaction, as the program's own.
struct Notebook : NotebookConnection {
    using NotebookConnection::NotebookConnection;
    // The base class is built before this member and destroyed after it, so `files` can be given
    // the base's `connection` and never outlives it.
    BranchFiles files{connection};
};

// Hidden and System entries are asked for on purpose: a staging folder starts with a dot, and a
// dangling link or a pipe shows up only with System. Without them a test could find a folder clean
// while leftovers lie in it. A folder that does not exist gives an empty list as well, so an empty
// result alone does not prove that the folder is there.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Puts a side file of the given kind into `folder`: another program's pipe,
// a link to an endless device, `json` padded with blanks beyond the size
// limit (still valid JSON), or a regular file holding `json`.
void placeSideFile(const QString &folder, const QString &kind, const QByteArray &json)
{
    // The path is needed twice: as a QString for Qt's calls and, encoded below, as bytes for
    // mkfifo().
    const QString path = folder + "/" + ExportManifest::FileName;
    const QByteArray native = QFile::encodeName(path);
    // Neither mkfifo() nor a link creates parent folders, so the folder has to be there first;
    // mkpath() is content when it already is.
    QDir().mkpath(folder);
    if (kind == "pipe") {
        // A failed check inside this helper returns from the helper only. The test is marked as
        // failed but its body runs on, without the side file it asked for.
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else if (kind == "device") {
        QVERIFY(QFile::link("/dev/zero", path));
    } else if (kind == "too large") {
        // The blanks fill up to exactly one byte over the limit: json.size() + (SizeLimit + 1 -
        // json.size()) = SizeLimit + 1. Since blanks after the closing brace are valid JSON, a
        // refusal can only come from the size.
        writeFile(path, json + QByteArray(ExportManifest::SizeLimit + 1 - json.size(), ' '));
    } else {
        writeFile(path, json);
    }
}

// `entries` is the inside of the JSON object without its own braces, so an empty array gives
// `"entries":{}`. The raw string leaves two objects open, the outer one and "entries", which the
// two braces at the end close.
QByteArray sideFileOf(const QByteArray &entries)
{
    return R"({"format":"mintpage-export 1","entries":{)" + entries + "}}";
}

// Every row below `rootId` as "path | body | syntax" (syntax by its name key,
// empty counting as Text; a NULL body as empty), sorted: the content of a
// branch regardless of AIDs and sibling order.
QStringList branchContent(const QString &notebook, qint32 rootId)
{
    // The whole table is read once and then searched again for each folder, which is quick enough
    // for the few rows of a test.
    const QVector<BookRow> rows = readBook(notebook);
    QStringList lines;
    // A lambda cannot name itself, so the recursion goes through a std::function captured by
    // reference. `path` carries the titles from the branch's root downwards: a row "x" in a folder
    // "d" gives "/d/x", whatever their AIDs are.
    std::function<void(qint32, const QString &)> walk = [&](qint32 id, const QString &path) {
        for (const BookRow &row : rows) {
            if (row.PID != id)
                continue;
            // NULL, empty and "Text" all end up as "text" here, so a comparison through this
            // function does not notice one turning into another. Tests that care about the
            // difference use branchRows().
            const QString syntax = nameKey(row.SYNTAX.toString()).isEmpty() ? "text" : nameKey(row.SYNTAX.toString());
            const QString rowPath = path + "/" + row.DIRTEXT;
            lines << rowPath + " | " + row.CONTENTCN.toString() + " | " + syntax;
            walk(row.AID, rowPath);
        }
    };
    // Looking the root up first means that an id which is not in the file gives an empty list
    // instead of rows that merely name it as their PID. The root's own title, body and syntax are
    // not part of the result.
    for (const BookRow &row : rows)
        if (row.AID == rootId)
            walk(rootId, QString());
    // Siblings may come back in another order after an import, so the lines are sorted before they
    // are compared; equal lines stay as duplicates and still count.
    lines.sort();
    return lines;
}

// The rows below `rootId` (not itself) as the file holds them, NULL apart
// from empty: one line per row ("depth|ISDIR|title|body|syntax"), each
// followed by its children's lines; siblings sorted, since the import orders
// them by file name.
QStringList branchRows(const QString &notebook, const QString &rootId)
{
    const QVector<QStringList> rows = readTable(notebook, "BOOK"); // AID PID ISDIR DIRTEXT CONTENTCN SYNTAX
    // Returns the lines of one parent's children with everything below them. It works bottom-up:
    // each child's block is complete, with its own children already sorted, before the blocks of
    // one level are put in order.
    std::function<QStringList(const QString &, int)> below = [&](const QString &parent, int depth) {
        QVector<QStringList> blocks;
        for (const QStringList &row : rows) {
            // A row that is its own parent is passed over, as the recursion would not end
            // otherwise.
            if (row.at(1) != parent || row.at(0) == parent)
                continue;
            // A row and all its descendants form one block. The depth at the start of each line
            // tells a child from a sibling: a leaf "x" directly below the root starts with "0|",
            // the same leaf one folder further down with "1|".
            QStringList block{
                QStringList({QString::number(depth), row.at(2), row.at(3), row.at(4), row.at(5)}).join('|')};
            block += below(row.at(0), depth + 1);
            blocks << block;
        }
        // Whole blocks are sorted, not single lines, so children stay behind their own parent. Two
        // siblings with equal titles, bodies and syntaxes are then ordered by their children,
        // which keeps the result the same whatever their order in the table was.
        std::sort(blocks.begin(), blocks.end());
        QStringList lines;
        for (const QStringList &block : blocks)
            lines += block;
        return lines;
    };
    // Depth counts from the given root, so a branch at the top level of one notebook compares
    // equal to the same branch below an imported folder in another.
    return below(rootId, 0);
}

// Imports `folder` as the top level's branch of a new notebook file.
ImportResult importIntoNewNotebook(const QString &notebook, const QString &folder)
{
    // `notebook` must name a file that does not exist yet, since createNotebookFile() throws for
    // one that does.
    createNotebookFile(notebook);
    Notebook nb(notebook);
    // The 0 stands for the top level, so the folder itself becomes a row there and `rootId` of the
    // result is that row. The connection is local and gone when this returns, before the caller
    // reads the file through one of its own.
    return nb.files.importFolder(folder, 0);
}

// LeftOut compares what the user sees, where an export may add side files of its own; Listed is
// for proving that an export added none.
enum class SideFiles { LeftOut, Listed };

// Every file and folder below `folder` as "path" and "path: bytes" lines,
// leaving out the export's side files unless they are to be listed.
QStringList treeContent(const QString &folder, SideFiles sideFiles = SideFiles::LeftOut)
{
    QStringList lines;
    // With Subdirectories alone the iterator does not enter folders through links. The order in
    // which it returns entries is not defined, hence the sort at the end.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Cuts off the folder and the slash after it, so two trees in different places give the
        // same lines. `folder` must come without a slash at its end, or the first letter of each
        // name would be lost.
        const QString relative = path.mid(folder.size() + 1);
        if (sideFiles == SideFiles::LeftOut && QFileInfo(path).fileName() == ".mintpage-nodes.json")
            continue;
        if (QFileInfo(path).isDir()) {
            // A folder gets a line of its own, ending in "/", so that an empty folder missing on
            // one side makes the lists differ.
            lines << relative + "/";
            continue;
        }
        QFile file(path);
        // Hex keeps the bytes exact and on one line, so a lost byte-order mark or a changed line
        // end shows: a file a.sh holding "echo" and a line feed becomes "a.sh: 6563686f0a". A file
        // that cannot be opened gives "?", which is not a hex digit and so differs from any
        // content.
        lines << relative + ": " + (file.open(QIODevice::ReadOnly) ? file.readAll().toHex() : QByteArray("?"));
    }
    lines.sort();
    return lines;
}

// Files may grow to `bytes` only, as on a disk about to be full: a write
// beyond fails (EFBIG) instead of raising SIGXFSZ. Set back when it goes.
class FileSizeLimit {
public:
    // The limit holds for the whole process, thus for each file written while this object lives,
    // the notebook's included. Keep its scope to the one call under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The signal is ignored before the limit is lowered: its default action ends the process,
        // and with it the whole test run, at the first write that goes beyond.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        // Starting from the previous values keeps the hard limit as it was. Only the soft one is
        // lowered, and a process may raise that again up to the hard one without special rights,
        // which the destructor relies on.
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        m_active = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // Undone in reverse order: the limit goes first, so no write can meet the small limit with the
    // old signal handler back in place.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }
    // False when the system refused the new limit. A test has to check this, since its writes
    // would then simply succeed and prove nothing.
    bool active() const { return m_active; }

private:
    // Both limits as they were found, the hard one included; the destructor sets them back in one
    // call.
    rlimit m_previous{};
    // The handler that signal() replaced, which may be the default action.
    void (*m_handler)(int) = nullptr;
    bool m_active = false;
};

// Files and folders whose names are raw bytes (not necessarily UTF-8),
// removed again when it goes: Qt's own removal passes over such names.
class NativeEntries {
public:
    // Entries go in the reverse order of their making, so a file is removed before the folder that
    // holds it; rmdir() refuses a folder that is not empty.
    ~NativeEntries()
    {
        for (auto entry = m_made.rbegin(); entry != m_made.rend(); ++entry)
            entry->second ? ::rmdir(entry->first.constData()) : ::unlink(entry->first.constData());
    }
    // Takes the path as bytes and hands it to the system unchanged. A lone byte such as 0xE9 is no
    // valid UTF-8, and a way through QString would replace it and create some other name.
    void make(const QByteArray &path, bool folder)
    {
        if (folder)
            QVERIFY(::mkdir(path.constData(), 0755) == 0);
        else
            QVERIFY(::close(::open(path.constData(), O_CREAT | O_WRONLY, 0644)) == 0);
        // Reached only when the entry was really made, because a failed check above returns first.
        // The destructor therefore removes nothing that this object did not create.
        m_made.emplace_back(path, folder);
    }

private:
    // The path and whether it is a folder, in the order of making, which the destructor needs to
    // walk backwards.
    std::vector<std::pair<QByteArray, bool>> m_made;
};

// A chain of folders `name/name/...` below `top`, deeper than any path the
// system accepts; built and removed relative to open folders.
class DeepChain {
public:
    // The system limits the length of the path given to one call, not the depth of the tree. So
    // each step names one single folder relative to the open one above it, and the whole chain can
    // grow past what any absolute path could reach.
    DeepChain(const QString &top, const QByteArray &name, int levels) : m_top(top), m_name(name), m_levels(levels)
    {
        int fd = ::open(QFile::encodeName(top).constData(), O_RDONLY | O_DIRECTORY);
        // Only the innermost folder stays open: the outer descriptor is closed as soon as the
        // inner one is there. A step that fails leaves -1 in `fd`, which ends the loop and skips
        // the file at the bottom.
        for (int i = 0; i < levels && fd >= 0; ++i) {
            ::mkdirat(fd, name.constData(), 0755);
            const int inner = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = inner;
        }
        // The innermost folder receives a file, so the chain has something to import at its end
        // and is not just a row of empty folders.
        if (fd >= 0) {
            ::close(::openat(fd, "deep.txt", O_CREAT | O_WRONLY, 0644));
            ::close(fd);
        }
    }
    // Removal works from the inside out and needs the parent of each folder, so unlike the
    // constructor this keeps the whole way open at once: 22 levels take 23 descriptors.
    ~DeepChain()
    {
        std::vector<int> fds{::open(QFile::encodeName(m_top).constData(), O_RDONLY | O_DIRECTORY)};
        // `fds[i]` is the folder at level i, with the top at 0. If a level cannot be opened, the
        // last element is -1 and the loop stops there; the loops below pass over it.
        for (int i = 0; i < m_levels && fds.back() >= 0; ++i)
            fds.push_back(::openat(fds.back(), m_name.constData(), O_RDONLY | O_DIRECTORY));
        // The file has to go first, or the innermost folder would not be empty and none of the
        // folders above it could be removed either.
        if (fds.back() >= 0)
            ::unlinkat(fds.back(), "deep.txt", 0);
        // Starts at the last but one, because each folder is removed by its name in its parent.
        // With 23 descriptors i runs from 21, which removes level 22, down to 0, which removes
        // level 1; the top itself stays.
        for (int i = int(fds.size()) - 2; i >= 0; --i)
            if (fds.at(i) >= 0)
                ::unlinkat(fds.at(i), m_name.constData(), AT_REMOVEDIR);
        for (int fd : fds)
            if (fd >= 0)
                ::close(fd);
    }
    // The path of level `level` (1: the top's child).
    QString path(int level) const
    {
        // Only builds the text, without asking the disk, so it also gives paths too long for the
        // system to open. Level 0 is the top itself.
        QString path = m_top;
        for (int i = 0; i < level; ++i)
            path += QLatin1Char('/') + QString::fromUtf8(m_name);
        return path;
    }

private:
    QString m_top;
    QByteArray m_name;
    int m_levels;
};

// Asks by opening it: access() would answer for root with every capability.
bool isUnreadable(const QString &folder)
{
    // Any failure to open counts, a missing folder included, so this is meant for a folder that
    // the caller has just made.
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (dir)
        ::closedir(dir);
    return !dir;
}

// The system's own wording for an error number in the current locale, so an expected message is
// built from it rather than from a fixed English text.
QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

// Qt Test calls the private slots in the order of their declaration. A slot ending in `_data` is
// not a test: it fills the table for the slot of the same name, which then runs once per row. The
// tests share no members, and those that touch the disk work in a temporary folder of their own,
// so each can run alone or in any order.
class TestNotebookFiles : public QObject {
    Q_OBJECT
private slots:
    void newNotebookHasTheDemoLayout();
    void newNotebookNeverReplacesAFile();
    void failedNewNotebookLeavesNoFile();
    void newNotebookInAReadOnlyFolderFails();
    void extensionsGiveSyntaxes_data();
    void extensionsGiveSyntaxes();
    void fileNamesGiveSyntaxes_data();
    void fileNamesGiveSyntaxes();
    void everyCatalogueRowImportsAndExports();
    void textIsUtf8WithoutNul_data();
    void textIsUtf8WithoutNul();
    void importBuildsTheBranchAndReportsSkippedFiles();
    void folderBodyFileOfAnyExtension_data();
    void folderBodyFileOfAnyExtension();
    void addedLanguagesGoInAndOut();
    void importUnderANodeMarksItAsParent();
    void failingInsertRollsTheWholeImportBack();
    void titlesMapToSafeFileNames_data();
    void titlesMapToSafeFileNames();
    void exportThenImportGivesTheSameBranch();
    void exportOfWholeNotebookLeavesTheBinOut();
    void failedExportLeavesNothing();
    void exportOntoAFullDiskFailsAndLeavesNothing();
    void exportRemovesWhatKilledExportsLeft();
    void importListsEveryEntryItLeavesOut_data();
    void importListsEveryEntryItLeavesOut();
    void importTakesOnlyARegularSideFileAndEntriesOfItsShape_data();
    void importTakesOnlyARegularSideFileAndEntriesOfItsShape();
    void exportMergesOnlyARegularSideFile_data();
    void exportMergesOnlyARegularSideFile();
    void findMatchesAsLikeDoes();
    void leafNamesKeepTitlesThatReadBackAsTheirSyntax_data();
    void leafNamesKeepTitlesThatReadBackAsTheirSyntax();
    void notebookExportedAndImportedGivesTheSameRows();
    void treeImportedAndExportedGivesTheSameFiles();
    void plainFoldersAreNotDecoded();
    void sideFileOnlyWhereAnEntryNeedsIt_data();
    void sideFileOnlyWhereAnEntryNeedsIt();
    void importedFolderOfOrdinaryFilesExportsAsExactlyItsFiles();
    void filesWithoutExtensionTakeTheSyntaxTheirContentNames_data();
    void filesWithoutExtensionTakeTheSyntaxTheirContentNames();
    void scriptsWithoutExtensionGoOutAndBackUnchanged();
};

void TestNotebookFiles::newNotebookHasTheDemoLayout()
{
    QTemporaryDir dir;
    // A blank and Chinese characters in the name show that the path reaches the database unharmed,
    // not only in its ASCII form.
    const QString path = dir.filePath("新 笔记.db");
    createNotebookFile(path);
    QCOMPARE(entries(dir.path()), QStringList({"新 笔记.db"})); // no temporary left
    // An empty list means that the table exists and holds no rows, not even one for the bin.
    QVERIFY(readBook(path).isEmpty());
    // The columns the program reads and writes, and AID as the row id.
    {
        Notebook nb(path);
        // AID and the body are left out on purpose: the checks below expect the database to give
        // the first row the id 1 and the body to be NULL, not an empty text.
        nb.connection.executeDirect(" INSERT INTO BOOK (PID, ISDIR, DIRTEXT) VALUES (0, 0, 'x') ");
        nb.connection.executeDirect(" SELECT AID, PID, ISDIR, DIRTEXT, CONTENTCN, SYNTAX, STARTCOUNT FROM BOOK ");
    }
    // Read only after the block above has closed the program's connection, so the rows come from
    // the file as it was left behind.
    const QVector<BookRow> rows = readBook(path);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().AID, 1);
    QVERIFY(rows.first().CONTENTCN.isNull());
}

void TestNotebookFiles::newNotebookNeverReplacesAFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("existing.db");
    // The content is no database at all. What matters is that the bytes are still the same
    // afterwards.
    writeFile(path, "precious");
    try {
        createNotebookFile(path);
        // QFAIL leaves the test at once; it throws nothing, so the handler below sees only what
        // createNotebookFile() threw.
        QFAIL("an existing file was accepted");
    } catch (const Failure &failure) {
        // The message must name the file, so that the user can tell which one was in the way.
        QVERIFY2(failure.message().contains(path), qPrintable(failure.message()));
    }
    QCOMPARE(readBytes(path), QByteArray("precious"));
    // The failed attempt must not leave a half-built notebook under another name beside the
    // existing file.
    QCOMPARE(entries(dir.path()), QStringList({"existing.db"}));
}

void TestNotebookFiles::failedNewNotebookLeavesNoFile()
{
    // A name taken by a dangling link: not an existing file, yet the final
    // move fails after the notebook was built.
    QTemporaryDir dir;
    // The link points to "nowhere", which does not exist. A check for existence follows the link
    // and finds nothing, while the name "taken.db" itself is still in use.
    QVERIFY(QFile::link(dir.filePath("nowhere"), dir.filePath("taken.db")));
    QVERIFY_EXCEPTION_THROWN(createNotebookFile(dir.filePath("taken.db")), Failure);
    // Just the link is left, so what had been built before the failing last step was removed
    // again.
    QCOMPARE(entries(dir.path()), QStringList({"taken.db"}));

    // A folder that does not exist.
    QVERIFY_EXCEPTION_THROWN(createNotebookFile(dir.filePath("missing/new.db")), Failure);
    // A missing folder is an error and is not created on the way.
    QVERIFY(!QFileInfo::exists(dir.filePath("missing")));
}

void TestNotebookFiles::newNotebookInAReadOnlyFolderFails()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("ro");
    QVERIFY(QDir().mkdir(folder));
    // Read and execute without write: the folder can be entered and listed, but no name can be
    // added to it.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    {
        const PermissionBitsEnforced enforced;
        // Permission bits do not bind a process with the right capability, root for example. This
        // tries it out, and without the skip the test would fail there although the program did
        // nothing wrong.
        if (canCreateIn(folder))
            QSKIP("this process writes into a read-only folder: it keeps the capability to override "
                  "permission bits");
        QVERIFY_EXCEPTION_THROWN(createNotebookFile(folder + "/new.db"), Failure);
    }
    // The folder may still be listed, as it kept its read permission; nothing may have been left
    // in it.
    QCOMPARE(entries(folder), QStringList());
}

// `written` is the extension that the syntax gets on export. It differs from `suffix` wherever
// several extensions share one syntax: "hpp" reads as C++, but C++ is written as "cpp", and "yml"
// comes back as "yaml". Some suffixes are in capitals to show that letter case does not matter.
void TestNotebookFiles::extensionsGiveSyntaxes_data()
{
    // clang-format off
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("syntax");
    QTest::addColumn<QString>("written");
    QTest::newRow("pas") << "pas" << "Pascal" << "pas";
    QTest::newRow("dpr") << "DPR" << "Pascal" << "pas";
    QTest::newRow("lpr") << "lpr" << "Pascal" << "pas";
    QTest::newRow("cpp") << "cpp" << "C++" << "cpp";
    QTest::newRow("cc") << "cc" << "C++" << "cpp";
    QTest::newRow("h") << "h" << "C++" << "cpp";
    QTest::newRow("hpp") << "hpp" << "C++" << "cpp";
    QTest::newRow("c") << "C" << "C++" << "cpp";
    QTest::newRow("vb") << "vb" << "VB" << "vb";
    QTest::newRow("bas") << "bas" << "VB" << "vb";
    QTest::newRow("java") << "java" << "Java" << "java";
    QTest::newRow("js") << "js" << "JS" << "js";
    QTest::newRow("mjs") << "mjs" << "JS" << "js";
    QTest::newRow("css") << "css" << "CSS" << "css";
    QTest::newRow("sql") << "Sql" << "SQL" << "sql";
    QTest::newRow("txt") << "txt" << "Text" << "txt";
    QTest::newRow("py") << "py" << "Python" << "py";
    QTest::newRow("sh") << "sh" << "Shell" << "sh";
    QTest::newRow("bash") << "bash" << "Shell" << "sh";
    QTest::newRow("zsh") << "ZSH" << "Shell" << "sh";
    QTest::newRow("json") << "json" << "JSON" << "json";
    QTest::newRow("yml") << "yml" << "YAML" << "yaml";
    QTest::newRow("yaml") << "yaml" << "YAML" << "yaml";
    QTest::newRow("md") << "md" << "Markdown" << "md";
    QTest::newRow("xml") << "xml" << "XML" << "xml";
    QTest::newRow("svg") << "svg" << "XML" << "xml";
    QTest::newRow("ui") << "ui" << "XML" << "xml";
    QTest::newRow("cs") << "cs" << "C#" << "cs";
    QTest::newRow("go") << "go" << "Go" << "go";
    QTest::newRow("rs") << "rs" << "Rust" << "rs";
    QTest::newRow("lua") << "lua" << "Lua" << "lua";
    QTest::newRow("bat") << "bat" << "Batch" << "bat";
    QTest::newRow("cmd") << "CMD" << "Batch" << "bat";
    QTest::newRow("mk") << "mk" << "Makefile" << "mk";
    QTest::newRow("cmake") << "cmake" << "CMake" << "cmake";
    QTest::newRow("diff") << "diff" << "Diff" << "diff";
    QTest::newRow("patch") << "patch" << "Diff" << "diff";
    QTest::newRow("ini") << "ini" << "INI" << "ini";
    QTest::newRow("conf") << "conf" << "INI" << "ini";
    QTest::newRow("properties") << "properties" << "INI" << "ini";
    // An extension without a syntax of its own falls back to Text, as does no extension at all.
    // Text is written as "txt", so the original "rst" cannot be recovered from the syntax alone;
    // it survives because the title keeps it.
    QTest::newRow("rst") << "rst" << "Text" << "txt";
    QTest::newRow("none") << "" << "Text" << "txt";
    // clang-format on
}

void TestNotebookFiles::extensionsGiveSyntaxes()
{
    QFETCH(QString, suffix);
    QFETCH(QString, syntax);
    QFETCH(QString, written);
    QCOMPARE(SyntaxFiles::syntaxForExtension(suffix), syntax);
    // The two directions are not inverse to each other: this one goes from the syntax to its one
    // extension for writing, whichever extension was read.
    QCOMPARE(SyntaxFiles::extensionForSyntax(syntax), written);
    QCOMPARE(SyntaxFiles::extensionForSyntax(asciiLower(syntax)), written); // names compare as keys
}

// A whole file name wins over the extension, in any letter case: "CMakeLists.txt" is CMake
// although ".txt" means Text. One letter less ("CMakeList.txt") or something after the name
// ("Makefile.txt") and the extension decides again. With two dots only the last part counts.
void TestNotebookFiles::fileNamesGiveSyntaxes_data()
{
    // clang-format off
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("syntax");
    QTest::newRow("Makefile") << "Makefile" << "Makefile";
    QTest::newRow("makefile") << "makefile" << "Makefile";
    QTest::newRow("CMakeLists.txt") << "CMakeLists.txt" << "CMake";
    QTest::newRow("cmakelists.TXT") << "cmakelists.TXT" << "CMake";
    QTest::newRow("other txt") << "CMakeList.txt" << "Text";
    QTest::newRow("Makefile.txt") << "Makefile.txt" << "Text";
    QTest::newRow("by extension") << "build.mk" << "Makefile";
    QTest::newRow("two dots") << "app.config.yaml" << "YAML";
    QTest::newRow("no extension") << "README" << "Text";
    // clang-format on
}

void TestNotebookFiles::fileNamesGiveSyntaxes()
{
    QFETCH(QString, fileName);
    QFETCH(QString, syntax);
    QCOMPARE(SyntaxFiles::syntaxForFileName(fileName), syntax);
}

// Checks the rules on the catalogue itself, so a newly added language is covered without a new
// line in the tables above.
void TestNotebookFiles::everyCatalogueRowImportsAndExports()
{
    // Collected across all rows, since an extension claimed twice would make the syntax of an
    // import depend on the order of the rows.
    QSet<QString> claimed;
    for (const SyntaxRow &row : SyntaxCatalogue) {
        const QString name = QString::fromLatin1(row.name);
        // Compares addresses, not names. If two rows differed only in letter case, the lookup
        // would stop at one of them, and the other would fail here.
        QCOMPARE(findSyntax(name.toLower()), &row); // names differ as keys
        const QStringList extensions = syntaxExtensions(row);
        // A row needs at least one extension, because the first in its list is the one that export
        // writes; `extensions.first()` below relies on that.
        QVERIFY2(!extensions.isEmpty(), row.name);
        for (const QString &extension : extensions) {
            QVERIFY2(!claimed.contains(extension), qPrintable(extension)); // one syntax per extension
            claimed << extension;
            // Upper case on purpose: the catalogue's own spelling is covered by the "note." check
            // further down.
            QCOMPARE(SyntaxFiles::syntaxForExtension(extension.toUpper()), name);
        }
        QCOMPARE(SyntaxFiles::extensionForSyntax(name), extensions.first());
        QCOMPARE(SyntaxFiles::syntaxForFileName(QStringLiteral("note.") + extensions.first()), name);
        // Empty for a syntax without a file name of its own. The comparison is made even then, so
        // the lookup must not invent a name for it; only the way back from name to syntax is
        // skipped.
        const QString wholeName = QString::fromLatin1(row.wholeFileName);
        QCOMPARE(SyntaxFiles::wholeFileNameForSyntax(name), wholeName);
        if (!wholeName.isEmpty())
            QCOMPARE(SyntaxFiles::syntaxForFileName(wholeName.toUpper()), name);
    }
}

void TestNotebookFiles::textIsUtf8WithoutNul_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The kind travels as an int, which a test table can hold without making the enum known to
    // Qt's type system.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("utf-8") << QByteArray("\xE4\xBD\xA0\xE5\xA5\xBD") << int(SyntaxFiles::TextKind::Text) << "你好";
    // decodeText() drops the byte-order mark, whereas an imported body keeps it as U+FEFF;
    // importBuildsTheBranchAndReportsSkippedFiles() checks that side.
    QTest::newRow("bom dropped") << QByteArray("\xEF\xBB\xBFx") << int(SyntaxFiles::TextKind::Text) << "x";
    QTest::newRow("empty") << QByteArray() << int(SyntaxFiles::TextKind::Text) << "";
    // 0xC4 opens a sequence of two bytes in UTF-8, and 0xE3 cannot be its second one, so the text
    // is refused at its very start. The next two rows break off inside a sequence at the end,
    // which a decoder that waits for more input could pass over.
    QTest::newRow("gbk") << QByteArray("\xC4\xE3\xBA\xC3") << int(SyntaxFiles::TextKind::NotUtf8) << "";
    QTest::newRow("latin-1 at the end") << QByteArray("caf\xE9") << int(SyntaxFiles::TextKind::NotUtf8) << "";
    QTest::newRow("cut sequence") << QByteArray("\xE4\xBD") << int(SyntaxFiles::TextKind::NotUtf8) << "";
    // The length is given because the constructor would otherwise stop at the zero byte and see a
    // plain "a".
    QTest::newRow("nul") << QByteArray("a\0b", 3) << int(SyntaxFiles::TextKind::Binary) << "";
    // FF FE 61 00 is neither valid UTF-8 nor free of zero bytes. The zero byte decides, so the
    // file is reported as binary and not as text in another encoding.
    QTest::newRow("utf-16") << QByteArray::fromHex("fffe6100") << int(SyntaxFiles::TextKind::Binary) << "";
}

void TestNotebookFiles::textIsUtf8WithoutNul()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QFETCH(QString, text);
    // Starts with a text that no row expects, so a refused input must clear the result and cannot
    // leave the old value standing.
    QString decoded = "old";
    QCOMPARE(int(SyntaxFiles::decodeText(bytes, decoded)), kind);
    QCOMPARE(decoded, text);
}

void TestNotebookFiles::importBuildsTheBranchAndReportsSkippedFiles()
{
    QTemporaryDir dir;
    const QString src = dir.filePath("代码");
    writeFile(src + "/main.cpp", "int main()\r\n{\r\n}\r\n");
    writeFile(src + "/README.md", "# readme");
    writeFile(src + "/empty.txt", "");
    writeFile(src + "/bom.js", "\xEF\xBB\xBF"
                               "let x;");
    // A file named "_body" plus an extension holds the text of its folder: it makes no node, but
    // gives the folder its body and, by its extension, its syntax.
    writeFile(src + "/工具/_body.sql", "SELECT 1;");
    writeFile(src + "/工具/字符串.pas", "begin end.");
    writeFile(src + "/工具/Makefile", "all:");
    // The length of 16 is needed since the data holds zero bytes, and these are also what marks
    // the file as binary.
    writeFile(src + "/image.png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    writeFile(src + "/gbk.txt", "\xC4\xE3\xBA\xC3"); // "你好" in GBK
    writeFile(src + "/.git/config", "[core]");
    writeFile(src + "/.hidden.txt", "x");
    // The title resembles that of the bin but ends in ".txt"; it has to come in as an ordinary
    // leaf.
    writeFile(src + "/工具/文档回收站.txt", "not the bin");
    writeFile(src + "/__pycache__/a.pyc", QByteArray("\x6f\x0d\x0d\x0a\0\0", 6));
    const QString notebook = dir.filePath("nb.db");
    createNotebookFile(notebook);

    ImportResult result;
    QList<int> progress;
    {
        Notebook nb(notebook);
        // The callback's pairs are kept in one flat list, so the last two numbers are the last
        // call. The total of 13 is made up of 11 files and 2 folders below the source: skipped
        // files and the body file count as work done, the source folder itself does not.
        result = nb.files.importFolder(src, 0, [&](int done, int total) { progress << done << total; });
        // The import must have ended its transaction, or the rows would be lost when the
        // connection closes.
        QVERIFY(!nb.transaction.active());
    }
    // Two folders and seven leaves. The body file is not among them, and neither are the three
    // skipped files nor the folder that held only one of these.
    QCOMPARE(result.nodeCount, 9);
    // Every entry but the hidden ones.
    QCOMPARE(progress.mid(progress.size() - 2), QList<int>({13, 13}));
    QStringList skipped;
    for (const SkippedFile &file : result.skipped)
        skipped << QFileInfo(file.path).fileName() + ": " + file.reason;
    // A folder whose files were all left out is left out too.
    QCOMPARE(skipped, QStringList({"a.pyc: 二进制文件", "gbk.txt: 不是 UTF-8 编码的文本", "image.png: 二进制文件"}));

    const QVector<BookRow> rows = readBook(notebook);
    // Parents before children, siblings by file name.
    QVector<BookRow> expected = {
        {1, 0, 1, "代码", QVariant(), "Text"},
        {2, 1, 0, "README.md", "# readme", "Markdown"},
        {3, 1, 0, "bom.js", QString(QChar(0xFEFF)) + "let x;", "JS"}, // the byte-order mark kept
        {4, 1, 0, "empty.txt", QVariant(), "Text"},
        {5, 1, 0, "main.cpp", "int main()\r\n{\r\n}\r\n", "C++"},
        {6, 1, 1, "工具", "SELECT 1;", "SQL"},
        {7, 6, 0, "Makefile", "all:", "Makefile"},
        {8, 6, 0, "字符串.pas", "begin end.", "Pascal"},
        {9, 6, 0, "文档回收站.txt", "not the bin", "Text"},
    };
    // Compares AIDs and PIDs too, so the order in which the rows were inserted is part of the
    // check. The empty file is expected as a NULL body, not as an empty text.
    QCOMPARE(rows, expected);
    QCOMPARE(result.rootId, qint64(1));
}

// The length of the extension must not matter for recognising a body file. The unknown "markdown"
// still makes it one, and only its syntax falls back to Text.
void TestNotebookFiles::folderBodyFileOfAnyExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("syntax");
    QTest::newRow("one letter") << QString("_body.c") << QString("C++");
    QTest::newRow("two letters") << QString("_body.sh") << QString("Shell");
    QTest::newRow("long, unknown") << QString("_body.markdown") << QString("Text");
}

void TestNotebookFiles::folderBodyFileOfAnyExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, syntax);
    QTemporaryDir dir;
    const QString src = dir.filePath("src");
    writeFile(src + "/d/" + name, "folder text");
    writeFile(src + "/d/x.txt", "leaf text");
    const QString notebook = dir.filePath("nb.db");
    createNotebookFile(notebook);
    {
        Notebook nb(notebook);
        // Three nodes for the source, the folder "d" and its leaf; a fourth would mean that the
        // body file was taken for a leaf.
        QCOMPARE(nb.files.importFolder(src, 0).nodeCount, 3);
    }
    const QVector<BookRow> expected = {
        {1, 0, 1, "src", QVariant(), "Text"},
        {2, 1, 1, "d", "folder text", syntax},
        {3, 2, 0, "x.txt", "leaf text", "Text"},
    };
    QCOMPARE(readBook(notebook), expected);
}

void TestNotebookFiles::importUnderANodeMarksItAsParent()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("in/a.sql"), "x");
    const QString notebook = dir.filePath("nb.db");
    qint32 parent = 0;
    {
        NotebookBuilder nb(notebook);
        // The node starts as a leaf with a body. Once it has a child it must be marked as a
        // folder, which the check of ISDIR below looks for.
        parent = nb.add(0, "leaf", "body", "Text");
    }
    {
        Notebook nb(notebook);
        nb.files.importFolder(dir.filePath("in"), parent);
    }
    const QVector<BookRow> rows = readBook(notebook);
    QCOMPARE(rows.size(), 3);
    // The builder's row is the first in the file, so index 0 is the former leaf and index 1 the
    // imported folder.
    QCOMPARE(rows.at(0).ISDIR, 1);
    QCOMPARE(rows.at(1).PID, parent);
    QCOMPARE(rows.at(1).DIRTEXT, QString("in"));
}

void TestNotebookFiles::failingInsertRollsTheWholeImportBack()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("in/a.txt"), "a");
    // Rows go in depth first and by name: "in", "a.txt" and "b" are already inserted when
    // "bad.txt" is refused, so there is something to roll back.
    writeFile(dir.filePath("in/b/bad.txt"), "b");
    writeFile(dir.filePath("in/c.txt"), "c");
    const QString notebook = dir.filePath("nb.db");
    qint32 parent = 0;
    {
        NotebookBuilder nb(notebook);
        parent = nb.add(0, "parent", "body", "Text");
        // ABORT undoes only the failing statement and leaves the transaction open with the earlier
        // rows in it. Taking those back is therefore up to the import, and that is what this test
        // looks at.
        nb.exec("CREATE TRIGGER refuse BEFORE INSERT ON BOOK WHEN NEW.DIRTEXT = 'bad.txt' "
                "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END");
    }
    const QVector<BookRow> before = readBook(notebook);
    {
        Notebook nb(notebook);
        try {
            nb.files.importFolder(dir.filePath("in"), parent);
            // Leaves the test if no exception came; otherwise the comparison at the end would
            // report the less telling difference in rows.
            QFAIL("the import succeeded");
        } catch (const Failure &failure) {
            // The database's own reason has to reach the user through the failure's message.
            QVERIFY2(failure.message().contains("refused by trigger"), qPrintable(failure.message()));
        }
        // Checked while the connection is still open, because closing it would end an open
        // transaction anyway and hide the mistake.
        QVERIFY(!nb.transaction.active());
    }
    QCOMPARE(readBook(notebook), before); // the parent's ISDIR included
}

void TestNotebookFiles::titlesMapToSafeFileNames_data()
{
    // Characters that some file system refuses in a name (FAT, NTFS, every
    // one "/") and control characters go out as "%XX"; the whole title comes
    // back from the export's side file, so "%" itself needs no escape.
    QTest::addColumn<QString>("title");
    // The two digits are the character's code in hex capitals: a tab, code 9, becomes "%09", and
    // "\037", code 31, becomes "%1F". The titles use octal escapes, which end after three digits;
    // written as "\x01b" the letter b would be read as part of the number.
    QTest::addColumn<QString>("fileName");
    // clang-format off
    QTest::newRow("% stays")           << "100% sure" << "100% sure";
    QTest::newRow("/")                 << "a/b"       << "a%2Fb";
    QTest::newRow("\\")                << "a\\b"      << "a%5Cb";
    QTest::newRow(":")                 << "a:b"       << "a%3Ab";
    QTest::newRow("*")                 << "a*b"       << "a%2Ab";
    QTest::newRow("?")                 << "Why?"      << "Why%3F";
    QTest::newRow("\"")                << "a\"b"      << "a%22b";
    QTest::newRow("<")                 << "a<b"       << "a%3Cb";
    QTest::newRow(">")                 << "a>b"       << "a%3Eb";
    QTest::newRow("|")                 << "a|b"       << "a%7Cb";
    QTest::newRow("code 1")            << "a\001b"    << "a%01b";
    QTest::newRow("tab")               << "a\tb"      << "a%09b";
    QTest::newRow("line feed")         << "a\nb"      << "a%0Ab";
    QTest::newRow("code 31")           << "a\037b"    << "a%1Fb";
    QTest::newRow("code 127")          << "a\177b"    << "a%7Fb";
    QTest::newRow("nothing to escape") << "a b.c"     << "a b.c";
    // clang-format on
}

// Uses the name for folders, which get no extension, so the table shows the escaping alone.
void TestNotebookFiles::titlesMapToSafeFileNames()
{
    QFETCH(QString, title);
    QFETCH(QString, fileName);
    // The title itself comes back from the export's side file.
    QCOMPARE(BranchExport::folderName(title), fileName);
}

void TestNotebookFiles::exportThenImportGivesTheSameBranch()
{
    QTemporaryDir dir;
    const QString notebook = dir.filePath("nb.db");
    qint32 root = 0;
    {
        NotebookBuilder nb(notebook);
        root = nb.addDir(0, "代码 片段");
        // The slash must not turn into a folder on disk, and the line feed in the body must come
        // back as it was.
        nb.add(root, "a/b", "slash\nbody", "C++");
        // Three leaves and, further down, a folder share one title. Two of the leaves also share
        // the syntax, so an extension keeps only the third apart and the second needs the mark
        // "%#2".
        nb.add(root, "示例", "one", "Pascal");
        nb.add(root, "示例", "two", "Pascal");
        nb.add(root, "示例", "three", "Java");
        // These two differ only in letter case, and both have to arrive as files of their own.
        nb.add(root, "README", "upper", "Text");
        nb.add(root, "readme", "lower", "");
        nb.add(root, "空的", QVariant(), "SQL");
        nb.add(root, "也是空的", "", "VB");
        nb.add(root, ".profile", "dot", "Text");
        // A leaf with the name that stands for a folder's own text. On import it must come back as
        // a leaf and not as the body of the branch's root.
        nb.add(root, "_body", "not the folder's own", "Text");
        nb.add(root, "100% a%#2 \\:*?\"<>|", "marks", "CSS");
        nb.add(root, "main.cpp", "a title with an extension", "Text");
        nb.add(root, "结尾换行", "line\r\nend\n\n", "JS");
        const qint32 folder = nb.add(root, "文件夹/带正文", "folder body", "SQL", 1);
        nb.add(folder, "内层", "inner", "Text");
        const qint32 plain = nb.addDir(root, "普通文件夹");
        nb.add(plain, "x", "x", "Text");
        // The folder takes the bare name, which is free because the leaves of the same title carry
        // extensions.
        const qint32 twin = nb.addDir(root, "示例");
        nb.add(twin, "y", "y", "Text");
    }
    const QString out = dir.filePath("导出");
    QVERIFY(QDir().mkdir(out));
    QString made;
    {
        Notebook nb(notebook);
        // The returned path is that of the branch's own folder in the target; the checks below and
        // the import both start from it.
        made = nb.files.exportBranch(root, out);
        QVERIFY(!nb.transaction.active());
    }
    QCOMPARE(made, out + "/代码 片段");
    QCOMPARE(entries(out), QStringList({"代码 片段"})); // nothing else left in the target
    // Every name is a single path component; only the side file is hidden.
    QStringList names = entries(made);
    // Sixteen children of the root, made up of thirteen leaves and three folders, and the side
    // file.
    QCOMPARE(names.size(), 17);
    QVERIFY(names.contains(".mintpage-nodes.json"));
    // Taken out before the loop, which accepts no name starting with a dot.
    names.removeOne(".mintpage-nodes.json");
    for (const QString &name : names)
        QVERIFY2(!name.startsWith('.') && !name.contains('\\') && !name.contains(':'), qPrintable(name));
    // Titles that read back as their syntax stay as they are.
    for (const char *name : {"README", "readme", "a%2Fb.cpp", "%2Eprofile", "main.cpp.txt", "示例.pas", "示例%#2.pas",
                             "示例.java", "示例", "_body"})
        QVERIFY2(names.contains(name), qPrintable(name));

    const QString copy = dir.filePath("copy.db");
    createNotebookFile(copy);
    ImportResult result;
    {
        Notebook nb(copy);
        result = nb.files.importFolder(made, 0);
    }
    // A file that the export wrote but the import cannot read would be listed here.
    QVERIFY(result.skipped.isEmpty());
    QCOMPARE(branchContent(copy, qint32(result.rootId)), branchContent(notebook, root));
    // branchContent() leaves the root itself out, so its title is checked separately.
    QCOMPARE(readBook(copy).first().DIRTEXT, QString("代码 片段"));
}

// The first half imports files of several languages, the second adds nodes with clashing titles
// and sends the whole branch out and in again.
void TestNotebookFiles::addedLanguagesGoInAndOut()
{
    QTemporaryDir dir;
    const QString src = dir.filePath("片段");
    writeFile(src + "/爬虫.py", "import re\n");
    writeFile(src + "/ci.yml", "on: push\n");
    writeFile(src + "/deploy.yaml", "kind: Pod\n");
    writeFile(src + "/main.rs", "fn main() {}\n");
    writeFile(src + "/Makefile", "all:\n");
    writeFile(src + "/CMakeLists.txt", "project(x)\n");
    writeFile(src + "/工具/_body.sh", "echo hi\n");
    writeFile(src + "/工具/x.go", "package x\n");
    const QString notebook = dir.filePath("nb.db");
    createNotebookFile(notebook);
    ImportResult result;
    {
        Notebook nb(notebook);
        result = nb.files.importFolder(src, 0);
    }
    QStringList rows;
    for (const BookRow &row : readBook(notebook))
        rows << row.DIRTEXT + " " + row.SYNTAX.toString();
    // In the order of the table: parents before children and siblings by name, capitals before
    // small letters. The folder 工具 has its syntax, Shell, from its body file.
    QCOMPARE(rows, QStringList({"片段 Text", "CMakeLists.txt CMake", "Makefile Makefile", "ci.yml YAML",
                                "deploy.yaml YAML", "main.rs Rust", "工具 Shell", "x.go Go", "爬虫.py Python"}));

    // A title that is the whole name only under its own syntax.
    {
        NotebookBuilder nb(notebook);
        // Two nodes titled "CMakeLists" go out under different names. As Text it keeps the bare
        // title, which reads back as Text; as CMake it needs ".cmake", since only the full
        // "CMakeLists.txt" names that syntax by itself.
        nb.add(qint32(result.rootId), "CMakeLists", "plain", "Text");
        // The name "Makefile" is taken by the imported node, so this one goes out as "Makefile%#2"
        // and depends on the side file to get its title back.
        nb.add(qint32(result.rootId), "Makefile", "second", "Makefile");
        nb.add(qint32(result.rootId), "CMakeLists", "not the whole name", "CMake");
    }
    const QString out = dir.filePath("out");
    QVERIFY(QDir().mkdir(out));
    QString made;
    {
        Notebook nb(notebook);
        made = nb.files.exportBranch(result.rootId, out);
    }
    QStringList names = entries(made);
    // The expected names are written in plain code order, capitals first, so the listing is
    // brought into the same order before comparing.
    names.sort();
    QCOMPARE(names, QStringList({".mintpage-nodes.json", "CMakeLists", "CMakeLists.cmake", "CMakeLists.txt", "Makefile",
                                 "Makefile%#2", "ci.yml", "deploy.yaml", "main.rs", "工具", "爬虫.py"}));
    names = entries(made + "/工具");
    names.sort();
    QCOMPARE(names, QStringList({"_body.sh", "x.go"})); // imported files that read back as they are
    QCOMPARE(readBytes(made + "/main.rs"), QByteArray("fn main() {}\n"));

    const QString copy = dir.filePath("copy.db");
    createNotebookFile(copy);
    {
        Notebook nb(copy);
        // From here on `rootId` belongs to the copy.
        result.rootId = nb.files.importFolder(made, 0).rootId;
    }
    // The first row of a new notebook has AID 1, and that was the imported folder; its id is
    // written out because `result` no longer holds it.
    QStringList before = branchContent(notebook, 1), after = branchContent(copy, qint32(result.rootId));
    QCOMPARE(after, before);
}

void TestNotebookFiles::exportOfWholeNotebookLeavesTheBinOut()
{
    QTemporaryDir dir;
    const QString notebook = dir.filePath("nb.db");
    {
        NotebookBuilder nb(notebook);
        nb.add(0, "one", "1", ""); // an empty syntax, which its file alone does not give back
        // Only the entries directly at the top are counted by exportTopLevel(), so "two" counts
        // once and its child not at all.
        const qint32 two = nb.addDir(0, "two");
        nb.add(two, "three", "3", "SQL");
        // The bin hangs below PID -1 rather than 0, which is what keeps it out of an export of the
        // top level.
        nb.add(-1, "文档回收站", QVariant(), QString(), -1);
    }
    const QString out = dir.filePath("out");
    QVERIFY(QDir().mkdir(out));
    // Occupies the name "one.txt" in the target. The leaf titled "one" does not even try for it,
    // since without a syntax it goes out under its bare title.
    writeFile(out + "/one.txt", "already there");
    {
        Notebook nb(notebook);
        QCOMPARE(nb.files.exportTopLevel(out), 2);
    }
    // A top-level leaf that its file does not give back is described by a
    // side file in the target.
    QCOMPARE(entries(out), QStringList({".mintpage-nodes.json", "one", "one.txt", "two"}));
    QCOMPARE(readBytes(out + "/one.txt"), QByteArray("already there"));
    QCOMPARE(readBytes(out + "/one"), QByteArray("1"));
    QCOMPARE(readBytes(out + "/two/three.sql"), QByteArray("3"));
}

void TestNotebookFiles::failedExportLeavesNothing()
{
    QTemporaryDir dir;
    const QString notebook = dir.filePath("nb.db");
    qint32 root = 0;
    {
        NotebookBuilder nb(notebook);
        root = nb.addDir(0, "root");
        nb.add(root, "child", "c", "Text");
    }
    const QString out = dir.filePath("out");
    QVERIFY(QDir().mkdir(out));
    {
        Notebook nb(notebook);
        // The first call names a row that is not there, the second a target folder that is not
        // there. Both must throw and also end the transaction they may have begun.
        QVERIFY_EXCEPTION_THROWN(nb.files.exportBranch(root + 100, out), Failure);
        QVERIFY_EXCEPTION_THROWN(nb.files.exportBranch(root, dir.filePath("missing")), Failure);
        QVERIFY(!nb.transaction.active());
    }
    // Not even a staging folder may remain from the two attempts.
    QCOMPARE(entries(out), QStringList());
}

void TestNotebookFiles::exportOntoAFullDiskFailsAndLeavesNothing()
{
    // Files of 2 KB at most: the first five bodies fit, the sixth does not.
    QTemporaryDir dir;
    const QString notebook = dir.filePath("nb.db");
    qint32 root = 0;
    {
        NotebookBuilder nb(notebook);
        root = nb.addDir(0, "root");
        // Titles run from "n00" to "n39", with two digits so that they sort in the order of their
        // making. The first five bodies have 1000 bytes and fit, the others have 3000 and exceed
        // 2048, so "n05" is the first to fail, after real files were already written.
        for (int i = 0; i < 40; ++i)
            nb.add(root, QString("n%1").arg(i, 2, 10, QChar('0')), QString(i < 5 ? 1000 : 3000, QChar('x')), "Text");
    }
    const QString out = dir.filePath("out");
    QVERIFY(QDir().mkdir(out));
    // Opened before the limit applies and kept for the second export, which also shows that the
    // failure left the connection usable.
    Notebook nb(notebook);
    QString message;
    {
        // The block ends the limit before anything else is checked, so the listing and the second
        // export run under normal conditions.
        FileSizeLimit limit(2048);
        QVERIFY(limit.active());
        try {
            // If the export went through by mistake, `message` would stay empty and the check
            // after the block would fail.
            nb.files.exportBranch(root, out);
        } catch (const Failure &failure) {
            message = failure.message();
        }
    }
    // The path in the message is the one in the target that the user asked for, not the one in the
    // staging folder. The reason in the brackets comes from the system and differs with the
    // locale, so only the beginning is compared.
    QVERIFY2(message.startsWith("无法写入文件: " + out + "/root/n05 ("), qPrintable(message));
    QCOMPARE(entries(out), QStringList()); // neither the staging folder nor a part of the branch
    QVERIFY(!nb.transaction.active());

    // With room, the same export is complete.
    const QString made = nb.files.exportBranch(root, out);
    QCOMPARE(entries(out), QStringList({"root"}));
    QCOMPARE(entries(made).size(), 41); // and the side file
    QCOMPARE(readBytes(made + "/n39"), QByteArray(3000, 'x'));
}

void TestNotebookFiles::exportRemovesWhatKilledExportsLeft()
{
    QTemporaryDir dir;
    const QString notebook = dir.filePath("nb.db");
    qint32 note = 0;
    {
        NotebookBuilder nb(notebook);
        note = nb.add(0, "note", "n", "Text");
    }
    const QString out = dir.filePath("out");
    // Left by a killed export: its lock file, held by nobody.
    writeFile(out + "/.mintpage-export-Ab12Cd/.export-lock", "");
    writeFile(out + "/.mintpage-export-Ab12Cd/note.txt", "half");
    // An export still running holds its lock.
    writeFile(out + "/.mintpage-export-Run123/.export-lock", "");
    // The lock is taken by this very process, and still counts as another's: flock() belongs to
    // the open file and not to the process, so the export's own attempt through a fresh descriptor
    // is refused. The descriptor must stay open until the export is done.
    const int running = ::open(QFile::encodeName(out + "/.mintpage-export-Run123/.export-lock").constData(), O_RDWR);
    QVERIFY(running >= 0 && ::flock(running, LOCK_EX | LOCK_NB) == 0);
    // Not ours, however alike.
    writeFile(out + "/.mintpage-export-NoLck1/x", "no lock file");
    // Near misses, each to be left alone: seven characters after the prefix instead of six, a file
    // instead of a folder, a link to a folder elsewhere, and a lock file in a folder of another
    // name.
    writeFile(out + "/.mintpage-export-Ab12Cd7/.export-lock", "");
    writeFile(out + "/.mintpage-export-File12", "a file");
    writeFile(dir.filePath("elsewhere/.export-lock"), "");
    QVERIFY(QFile::link(dir.filePath("elsewhere"), out + "/.mintpage-export-Link12"));
    writeFile(out + "/mine/.export-lock", "");
    {
        Notebook nb(notebook);
        // Any export into the target cleans up there first; which node is exported does not
        // matter.
        nb.files.exportBranch(note, out);
    }
    ::close(running);
    // Listing and expectation go through the same sort(), so the order of the names in the source
    // is of no importance.
    QStringList left = entries(out);
    left.sort();
    QStringList expected({".mintpage-export-Ab12Cd7", ".mintpage-export-File12", ".mintpage-export-Link12",
                          ".mintpage-export-NoLck1", ".mintpage-export-Run123", "mine", "note"});
    expected.sort();
    QCOMPARE(left, expected);
    // Checked from inside as well, because a removal that stops halfway would leave the folder's
    // name in the list above.
    QCOMPARE(entries(out + "/.mintpage-export-Run123"), QStringList({".export-lock"}));
    // The folder behind the link must keep its content; removing through the link would have
    // emptied it.
    QCOMPARE(entries(dir.filePath("elsewhere")), QStringList({".export-lock"}));
    QCOMPARE(readBytes(out + "/note"), QByteArray("n"));
}

void TestNotebookFiles::importListsEveryEntryItLeavesOut_data()
{
    QTest::addColumn<QString>("left");
    QTest::newRow("file name not UTF-8") << "file name";
    QTest::newRow("folder name not UTF-8") << "folder name";
    QTest::newRow("unreadable folder") << "unreadable";
    QTest::newRow("deeper than the path limit") << "deep";
}

// Each row sets up one kind of entry that cannot be imported, then all go through the same import.
// What is left out must be listed once, with its reason, and the rest must still come in.
void TestNotebookFiles::importListsEveryEntryItLeavesOut()
{
    QFETCH(QString, left);
    QTemporaryDir dir;
    const QString src = dir.filePath("src");
    writeFile(src + "/ok.txt", "ok");
    writeFile(src + "/.hidden/x.txt", "hidden names are left out without a word");
    const QByteArray nativeSrc = QFile::encodeName(src);
    QStringList expected; // "path: reason"
    int nodes = 2;        // src and ok
    // The order of these declarations matters. Locals go in reverse order, so the permissions
    // helper, the chain and the raw names are all gone before the temporary folder removes itself,
    // which could not handle such names or depths.
    NativeEntries native;
    std::unique_ptr<DeepChain> chain;
    std::unique_ptr<PermissionBitsEnforced> enforced;
    if (left == "file name") {
        native.make(nativeSrc + "/caf\xE9.txt", false);
        // Both reasons apply to this one: it is hidden and not UTF-8. Being hidden wins, so it is
        // expected to be left out without a line.
        native.make(nativeSrc + "/.caf\xE9.txt", false);
        expected << src + "/caf\\xE9.txt: 文件名不是 UTF-8 编码";
    } else if (left == "folder name") {
        // Only the byte that cannot be decoded is written as "\xFF" in the message; the valid
        // sequence after it still shows as 你. The file inside is not listed separately, since the
        // folder was never entered.
        native.make(nativeSrc + "/d\xFF\xE4\xBD\xA0", true);
        native.make(nativeSrc + "/d\xFF\xE4\xBD\xA0/in.txt", false);
        expected << src + "/d\\xFF你: 文件名不是 UTF-8 编码";
    } else if (left == "unreadable") {
        writeFile(src + "/locked/z.txt", "z");
        // No permission at all, not even for the owner.
        QVERIFY(QFile::setPermissions(src + "/locked", QFileDevice::Permissions()));
        enforced = std::make_unique<PermissionBitsEnforced>();
        // A process that ignores permission bits would read the folder and the expectation would
        // be wrong. The permissions are put back before the skip, because QSKIP leaves the
        // function at once and the temporary folder still has to be removed.
        if (!isUnreadable(src + "/locked")) {
            QFile::setPermissions(src + "/locked",
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("permission bits do not stop this process");
        }
        expected << src + "/locked: 无法读取文件夹: " + systemError(EACCES);
    } else {
        // 4096 / 200 + 2 = 22 levels of 201 bytes each with the slash, 4422 in all, so the chain
        // passes the limit of 4096 however short the path of `src` is. A name of 200 bytes is
        // itself still allowed.
        chain = std::make_unique<DeepChain>(src, QByteArray(200, 'd'), 4096 / 200 + 2);
        // Looks for the first folder whose path no longer fits. The limit of 4096 includes the
        // closing zero byte, so 4095 is the longest path. If `src` had 30 bytes, level 20 would
        // have 30 + 20 * 201 = 4050 and still fit, while level 21 with 4251 would be the one
        // reported.
        int level = 1;
        while (QFile::encodeName(chain->path(level)).size() < 4096)
            ++level;
        // The folders on the way held nothing else: they are left out.
        expected << chain->path(level) + ": 路径超过系统的长度限制";
    }
    const QString notebook = dir.filePath("nb.db");
    createNotebookFile(notebook);
    ImportResult result;
    {
        Notebook nb(notebook);
        result = nb.files.importFolder(src, 0);
    }
    // Reading the notebook and removing the folder happen under the normal rights again. The
    // permissions are restored for the removal's sake; in the other cases there is no such folder
    // and the call just fails.
    enforced.reset();
    QFile::setPermissions(src + "/locked", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QStringList skipped;
    for (const SkippedFile &file : result.skipped)
        skipped << file.path + ": " + file.reason;
    QCOMPARE(skipped, expected);
    // The number is the same for every case: nothing of an entry left out may turn up as a node,
    // not even the folders leading to it.
    QCOMPARE(result.nodeCount, nodes);
    QCOMPARE(readBook(notebook).size(), nodes);
}

// Two groups of rows. In the first, the side file as a whole is refused and listed with a reason;
// in the second, it is fine but one entry has the wrong shape. Such an entry is ignored without a
// word, and f.txt comes in as if nothing described it.
void TestNotebookFiles::importTakesOnlyARegularSideFileAndEntriesOfItsShape_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("entries");
    QTest::addColumn<QString>("skipped"); // the side file's reason, or empty
    QTest::addColumn<QString>("title");   // of the row made from f.txt
    QTest::addColumn<QString>("syntax");
    const QByteArray renamed = R"("f.txt":{"title":"renamed","syntax":"C++"})";
    // clang-format off
    QTest::newRow("ours") << "file" << renamed << "" << "renamed" << "C++";
    // Opening a pipe that nobody writes to waits without end, so this row would hang and not
    // merely fail if the kind of file were not looked at first.
    QTest::newRow("a pipe") << "pipe" << QByteArray() << "不是普通文件" << "f.txt" << "Text";
    QTest::newRow("a link to /dev/zero") << "device" << QByteArray() << "不是普通文件" << "f.txt" << "Text";
    // Carries the same valid entry as the first row. That the title stays "f.txt" shows the
    // content was not used.
    QTest::newRow("beyond 16 MB") << "too large" << renamed << "文件大于 16 MB" << "f.txt" << "Text";
    QTest::newRow("entry an array") << "file" << QByteArray(R"("f.txt":["array"])") << "" << "f.txt" << "Text";
    // The syntax in this entry is valid, yet it is not taken either: an entry counts as a whole or
    // not at all.
    QTest::newRow("title a number") << "file" << QByteArray(R"("f.txt":{"title":5,"syntax":"C++"})") << "" << "f.txt" << "Text";
    QTest::newRow("no syntax") << "file" << QByteArray(R"("f.txt":{"title":"renamed"})") << "" << "f.txt" << "Text";
    QTest::newRow("null body mark text") << "file" << QByteArray(R"("f.txt":{"title":"renamed","syntax":"C++","nullBody":"yes"})") << "" << "f.txt" << "Text";
    // clang-format on
}

void TestNotebookFiles::importTakesOnlyARegularSideFileAndEntriesOfItsShape()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, entries);
    QFETCH(QString, skipped);
    QFETCH(QString, title);
    QFETCH(QString, syntax);
    QTemporaryDir dir;
    const QString src = dir.filePath("src");
    writeFile(src + "/f.txt", "body");
    // Placed beside f.txt before the import, as an earlier export would have left it.
    placeSideFile(src, kind, sideFileOf(entries));
    const QString notebook = dir.filePath("nb.db");
    createNotebookFile(notebook);
    ImportResult result;
    {
        Notebook nb(notebook);
        result = nb.files.importFolder(src, 0);
    }
    QStringList listed;
    for (const SkippedFile &file : result.skipped)
        listed << file.path + ": " + file.reason;
    // An empty `skipped` in the table means that nothing at all may be listed, and not that a line
    // without a reason is expected.
    QCOMPARE(listed, skipped.isEmpty() ? QStringList() : QStringList({src + "/.mintpage-nodes.json: " + skipped}));
    const QVector<BookRow> rows = readBook(notebook);
    // The folder and f.txt. Whether accepted or refused, the side file itself must not become a
    // node.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).DIRTEXT, QString("src"));
    QCOMPARE(rows.at(1).DIRTEXT, title);
    QCOMPARE(rows.at(1).SYNTAX.toString(), syntax);
    // The side file affects title and syntax here; the body comes from the file in each case.
    QCOMPARE(rows.at(1).CONTENTCN.toString(), QString("body"));
}

void TestNotebookFiles::exportMergesOnlyARegularSideFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("merged"); // the entry "kept" of the side file there stays
    // clang-format off
    QTest::newRow("ours") << "file" << true;
    QTest::newRow("a pipe") << "pipe" << false;
    QTest::newRow("a link to /dev/zero") << "device" << false;
    QTest::newRow("beyond 16 MB") << "too large" << false;
    // clang-format on
}

void TestNotebookFiles::exportMergesOnlyARegularSideFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, merged);
    QTemporaryDir dir;
    const QString notebook = dir.filePath("nb.db");
    qint64 leaf = 0;
    {
        NotebookBuilder nb(notebook);
        // The empty syntax is what makes the export write a side file at all. A leaf that its file
        // describes fully would leave the one in the target untouched, and nothing would be
        // tested.
        leaf = nb.add(0, "one", "1", ""); // an empty syntax: the side file must say so
    }
    const QString out = dir.filePath("out");
    // The file that the earlier entry describes is really there, so the entry is not one without a
    // file.
    writeFile(out + "/kept", "an earlier export's file");
    placeSideFile(out, kind, sideFileOf(R"("kept":{"title":"kept title","syntax":"SQL"})"));
    {
        Notebook nb(notebook);
        QCOMPARE(nb.files.exportBranch(leaf, out), out + "/one");
    }
    const QString side = out + "/" + ExportManifest::FileName;
    // What took the pipe's or the link's place is our own regular file.
    QVERIFY(QFileInfo(side).isFile() && !QFileInfo(side).isSymLink());
    // The oversized file had more than 16 MB, so a small size shows that it was replaced and not
    // added to.
    QVERIFY(QFileInfo(side).size() < 1000);
    // Read back with the program's own reader, which also has to accept what the export has just
    // written.
    const ExportManifest written = ExportManifest::readFrom(out);
    QVERIFY(written.refusedBecause().isEmpty());
    // find() gives a null pointer for an unknown name, so this check has to come before the line
    // that follows the pointer.
    QVERIFY(written.find("one"));
    QCOMPARE(written.find("one")->title, QVariant("one"));
    QCOMPARE(written.find("kept") != nullptr, merged);
}

void TestNotebookFiles::findMatchesAsLikeDoes()
{
    QTemporaryDir dir;
    const QString notebook = dir.filePath("nb.db");
    {
        NotebookBuilder nb(notebook);
        const qint32 lang = nb.addDir(0, "语言");
        const qint32 cpp = nb.addDir(lang, "C++");
        // No "c" in its title or body, so the search for "c" further down does not list it,
        // although its syntax and its parent's title contain one: neither is searched.
        nb.add(cpp, "Hello World", "int main() {}", "C++"); // 3
        nb.add(cpp, "percent", "100% done", "Text");        // 4
        nb.add(0, "Ünïcode", "ÄBC", "Text");                // 5
        nb.add(0, "plain", "hello again", "Text");          // 6
        nb.add(0, "underscore", "a_b", "Text");             // 7
        nb.add(0, "path", "C:\\Users\\me", "Text");         // 8
        // The counterpart to the row before: it would match a search for `C:\Users` if the
        // backslash were taken as an escape character.
        nb.add(0, "joined", "C:Users", "Text");             // 9
    }
    Notebook nb(notebook);
    // Keeps the order in which find() returns the nodes, and the expectations below depend on it.
    // Each path holds the titles from the top down, joined by " >> ".
    auto paths = [&](const QString &text) {
        QStringList list;
        for (const FoundNode &node : nb.files.find(text))
            list << node.path;
        return list;
    };
    // One hit comes from a title, the other from a body, and both differ from the search text in
    // letter case.
    QCOMPARE(paths("HELLO"), QStringList({"语言 >> C++ >> Hello World", "plain"}));
    QCOMPARE(paths("%"), QStringList({"语言 >> C++ >> percent"})); // literal, no wildcard
    QCOMPARE(paths("_"), QStringList({"underscore"}));
    QCOMPARE(paths("C:\\Users"), QStringList({"path"})); // a backslash is literal too
    QCOMPARE(paths("äbc"), QStringList());               // only ASCII case is folded
    QCOMPARE(paths("ÄBC"), QStringList({"Ünïcode"}));
    // One letter is enough (no minimum length); "C" matches "c".
    QCOMPARE(paths("c"),
             QStringList({"语言 >> C++", "语言 >> C++ >> percent", "Ünïcode", "underscore", "path", "joined"}));
    // A search reads only, but it must not leave a transaction open either.
    QVERIFY(!nb.transaction.active());
}

void TestNotebookFiles::leafNamesKeepTitlesThatReadBackAsTheirSyntax_data()
{
    // clang-format off
    QTest::addColumn<QString>("title");
    // An extension is added only when the title alone would read back as another syntax: "egl.h"
    // already gives C++ and stays, "main" would give Text and becomes "main.cpp", and "main.cpp"
    // as Text needs a further ".txt".
    QTest::addColumn<QString>("syntax");
    QTest::addColumn<QString>("name");
    QTest::newRow("header") << "egl.h" << "C++" << "egl.h";
    // The syntax is compared by its key, so "c++ " with its small letters and its blank counts as
    // C++ and ".hpp" is kept.
    QTest::newRow("other C++ extension") << "x.hpp" << "c++ " << "x.hpp";
    QTest::newRow("no extension") << "main" << "C++" << "main.cpp";
    QTest::newRow("plain text") << "README" << "Text" << "README";
    QTest::newRow("unknown extension") << "notes.rst" << "Text" << "notes.rst";
    QTest::newRow("empty syntax") << "notes" << "" << "notes";
    QTest::newRow("another syntax's extension") << "main.cpp" << "Text" << "main.cpp.txt";
    QTest::newRow("whole name") << "Makefile" << "Makefile" << "Makefile";
    QTest::newRow("whole name of another syntax") << "Makefile" << "Text" << "Makefile.txt";
    QTest::newRow("CMakeLists.txt") << "CMakeLists.txt" << "CMake" << "CMakeLists.txt";
    QTest::newRow("not the whole name") << "CMakeLists" << "CMake" << "CMakeLists.cmake";
    QTest::newRow("second extension") << "app.conf" << "INI" << "app.conf";
    // A syntax that the catalogue does not know is treated as Text for the name. As ".h" would
    // read back as C++, ".txt" is added.
    QTest::newRow("unknown syntax") << "a.h" << "Klingon" << "a.h.txt";
    QTest::newRow("slash") << "a/b.cpp" << "C++" << "a%2Fb.cpp";
    // The leading dot is escaped so that the file is not hidden, since the import passes over
    // hidden names.
    QTest::newRow("hidden") << ".bashrc" << "Shell" << "%2Ebashrc.sh";
    QTest::newRow("percent stays") << "100% a%20b" << "Text" << "100% a%20b";
    QTest::newRow("blanks stay") << " x " << "Text" << " x ";
    // A file needs a name, so an empty title goes out as an escaped blank.
    QTest::newRow("empty") << "" << "Text" << "%20";
    // The character takes three bytes in UTF-8, so 66 of them and ".sql" make 198 + 4 = 202 bytes.
    // The cut falls between characters, and the extension is added whole after it.
    QTest::newRow("too long") << QString(300, QChar(0x6587)) << "SQL" << QString(66, QChar(0x6587)) + ".sql";
    // clang-format on
}

void TestNotebookFiles::leafNamesKeepTitlesThatReadBackAsTheirSyntax()
{
    QFETCH(QString, title);
    QFETCH(QString, syntax);
    QFETCH(QString, name);
    // An empty body is passed, so that only title and syntax decide;
    // scriptsWithoutExtensionGoOutAndBackUnchanged() covers bodies that name a syntax.
    QCOMPARE(BranchExport::leafName(title, syntax, QByteArray()), name);
}

// The strictest round trip: titles, bodies and syntaxes that are hard to store as files are mixed
// and compared through branchRows(), which tells NULL from empty.
void TestNotebookFiles::notebookExportedAndImportedGivesTheSameRows()
{
    QTemporaryDir dir;
    const QString notebook = dir.filePath("nb.db");
    // "_body.c", "_body.markdown", "_body.h": leaves, not their folder's own body,
    // whatever the extension's length.
    const QStringList titles = {"",
                                " blanks around ",
                                "a/b",
                                "..",
                                ".hidden",
                                "_body",
                                "_body.cpp",
                                "100%",
                                "%20",
                                "_body.c",
                                "_body.markdown",
                                "_body.h",
                                "a%#2",
                                "a%2Fb",
                                "tab\there",
                                "new\nline",
                                QString(300, QChar(0x6587)),
                                "中文 标题",
                                "Makefile",
                                "main.cpp",
                                "dup",
                                "dup",
                                "DUP",
                                "x.h",
                                "README",
                                "CMakeLists.txt",
                                "q?:*",
                                "回收站 "};
    // Nine syntaxes against seven bodies: the two lists have no common divisor, so the pairs of
    // syntax and body change from round to round instead of repeating early.
    const QStringList syntaxes = {"C++", "c++ ", "Text", "", "Klingon", "Makefile", "CMake", "SQL", "Python"};
    // NULL and "" stand side by side because a file alone cannot tell them apart. The lengths 10
    // and 1 are given so that the zero bytes become part of the text and do not end it.
    const QVariantList bodies = {QVariant(),
                                 "",
                                 QString::fromUtf8("nul\0inside", 10),
                                 QString(QChar(0xFEFF)) + "bom",
                                 "line\r\nend\n",
                                 "中文\n",
                                 QString::fromUtf8("\0", 1)};
    {
        NotebookBuilder nb(notebook);
        nb.add(-1, "文档回收站", QVariant(), QString(), 1);
        int n = 0;
        // `n` runs on from call to call, so each folder gets another part of the lists. Every
        // eleventh row, n = 10, 21, 32 and 43, gets a NULL syntax, which the list itself does not
        // hold.
        auto addRows = [&](qint64 parent, int count) {
            for (int i = 0; i < count; ++i, ++n) {
                const QString syntax = n % 11 == 10 ? QString() : syntaxes.at(n % syntaxes.size());
                nb.add(parent, titles.at(n % titles.size()), bodies.at(n % bodies.size()), syntax);
            }
        };
        addRows(0, 5); // leaves at the top
        // A folder with a body that also receives leaves titled "_body" and "_body.c", so its own
        // text and these leaves compete for the same file name.
        const qint64 folder = nb.add(0, "文件夹", "folder body", "SQL", 1);
        addRows(folder, titles.size());
        // Empty title, NULL body and NULL syntax in a folder; the folder with a NULL title comes
        // further down, as the two must stay apart.
        const qint64 inner = nb.add(folder, "", QVariant(), QString(), 1);
        addRows(inner, 12);
        nb.add(inner, "空文件夹", QVariant(), "Text", 1); // an empty folder
        nb.add(inner, "空的正文", "", "Text", 1);
        const qint64 nasty = nb.add(folder, "a/b", QString::fromUtf8("x\0y", 3), "Klingon", 1);
        addRows(nasty, 3);
        const qint64 nullTitle = nb.add(0, QString(), QVariant(), QString(), 1);
        addRows(nullTitle, 4);
    }
    const QString out = dir.filePath("out");
    QVERIFY(QDir().mkdir(out));
    {
        Notebook nb(notebook);
        // Five leaves, the folder 文件夹 and the one with the NULL title.
        QCOMPARE(nb.files.exportTopLevel(out), 7);
    }
    const QString copy = dir.filePath("copy.db");
    createNotebookFile(copy);
    ImportResult result;
    {
        Notebook nb(copy);
        // The target as a whole is imported, so its rows hang below a new row for "out". The
        // comparison starts below that row, just as it starts below 0 in the original.
        result = nb.files.importFolder(out, 0);
    }
    QCOMPARE(result.skipped.size(), 0);
    // The 58 rows are the 52 made by addRows (5 + 28 + 12 + 3 + 4) and six folders. Counting them
    // guards against two lists that are equal only because both are too short.
    QStringList expected = branchRows(notebook, "0");
    QCOMPARE(expected.size(), 58); // the bin (PID -1) is not below the top level
    QCOMPARE(branchRows(copy, QString::number(result.rootId)), expected);
}

// The opposite direction to the test before: files first, then a notebook, then files again. Names
// that share a stem, names with blanks and percent signs, and empty folders must all survive.
void TestNotebookFiles::treeImportedAndExportedGivesTheSameFiles()
{
    QTemporaryDir dir;
    const QString src = dir.filePath("源 tree");
    // These three differ only in their extension and share one syntax, so the extension has to
    // live in the title; taken from the syntax alone, all three would become ".cpp".
    writeFile(src + "/src/core/egl.h", "#pragma once\n");
    writeFile(src + "/src/core/egl.c", "int x;\n");
    writeFile(src + "/src/core/egl.hpp", "");
    writeFile(src + "/src/_body.sql", "SELECT 1;\n");
    writeFile(src + "/with blanks/a b .txt", "blanks\n");
    writeFile(src + "/中文/说明 文档.md", "# 标题\n");
    writeFile(src + "/100% a%20b.conf", "k=v\n");
    writeFile(src + "/bom.cpp", "\xEF\xBB\xBF"
                                "int y;\r\n");
    writeFile(src + "/README", "read me\n");
    writeFile(src + "/Makefile", "all:\n\ttrue\n");
    writeFile(src + "/CMakeLists.txt", "project(x)\n");
    writeFile(src + "/notes.rst", "notes\n");
    writeFile(src + "/a", "no extension\n");
    writeFile(src + "/a.py", "print()\n");
    writeFile(src + "/a.sh", "echo\n");
    // Differs from the line above only in letter case and needs a file system that keeps the two
    // apart.
    writeFile(src + "/A.SH", "ECHO\n");
    QVERIFY(QDir().mkpath(src + "/empty"));
    QVERIFY(QDir().mkpath(src + "/src/also empty"));
    const QString notebook = dir.filePath("nb.db");
    createNotebookFile(notebook);
    ImportResult result;
    {
        Notebook nb(notebook);
        result = nb.files.importFolder(src, 0);
    }
    QVERIFY(result.skipped.isEmpty());
    QStringList titles;
    for (const BookRow &row : readBook(notebook))
        titles << row.DIRTEXT;
    // Titles keep the file's full name with its extension, which is how the export can give back
    // the same name.
    for (const char *title : {"a", "a.py", "a.sh", "A.SH", "100% a%20b.conf", "egl.h", "empty"})
        QVERIFY2(titles.contains(title), title);

    const QString out = dir.filePath("out");
    QVERIFY(QDir().mkdir(out));
    {
        Notebook nb(notebook);
        QCOMPARE(nb.files.exportBranch(result.rootId, out), out + "/源 tree");
    }
    // Side files are left out of both lists, as this test is about the user's files;
    // importedFolderOfOrdinaryFilesExportsAsExactlyItsFiles() is the one that allows none.
    QCOMPARE(treeContent(out + "/源 tree"), treeContent(src));
}

void TestNotebookFiles::plainFoldersAreNotDecoded()
{
    // Only the names our own export wrote are read through its side file:
    // a folder of someone else's files keeps every name as it stands.
    QTemporaryDir dir;
    // All three names look like escaped ones. Decoded by mistake, this one would become "a b", and
    // "x%2Fy%#2.txt" would lose its mark and gain a slash.
    const QString src = dir.filePath("a%20b");
    writeFile(src + "/x%2Fy%#2.txt", "x");
    writeFile(src + "/c%41t", "y");
    const QString notebook = dir.filePath("nb.db");
    createNotebookFile(notebook);
    {
        Notebook nb(notebook);
        nb.files.importFolder(src, 0);
    }
    QStringList titles;
    for (const BookRow &row : readBook(notebook))
        titles << row.DIRTEXT;
    QCOMPARE(titles, QStringList({"a%20b", "c%41t", "x%2Fy%#2.txt"}));
}

void TestNotebookFiles::sideFileOnlyWhereAnEntryNeedsIt_data()
{
    // One entry beside an ordinary file "plain.txt" in the exported folder
    // "f" (or alone at the top of the target): a side file goes only into
    // the folders (relative to the target) holding an entry that its file
    // alone does not give back.
    QTest::addColumn<QString>("title");
    // A QVariant, because an invalid one stands for NULL and has to differ from an empty text.
    QTest::addColumn<QVariant>("body");
    QTest::addColumn<QString>("syntax"); // a null string: NULL
    QTest::addColumn<QString>("kind");   // "leaf", "folder" (with a child "kid.txt"), "empty folder"
    QTest::addColumn<bool>("atTop");     // exported alone, at the top of the target
    QTest::addColumn<QStringList>("sideFiles");
    const QStringList none;
    // 300 characters of three bytes each, too long for a file name, so the title has to be cut and
    // the full one kept in the side file.
    const QString cut(300, QChar(0x6587));
    // clang-format off
    QTest::newRow("ordinary file") << "a.py" << QVariant("print()\n") << "Python" << "leaf" << false << none;
    // A NULL body makes an empty file, and an empty file comes in as NULL, so nothing is lost. An
    // empty text that is not NULL makes the same file and therefore needs an entry, as a later row
    // shows.
    QTest::newRow("NULL body, empty file") << "a.py" << QVariant() << "Python" << "leaf" << false << none;
    QTest::newRow("whole name") << "Makefile" << QVariant("all:\n") << "Makefile" << "leaf" << false << none;
    QTest::newRow("no extension, Text") << "README" << QVariant("read") << "Text" << "leaf" << false << none;
    QTest::newRow("escaped title") << "a/b.cpp" << QVariant("x") << "C++" << "leaf" << false << QStringList{"f"};
    QTest::newRow("cut title") << cut << QVariant("x") << "Text" << "leaf" << false << QStringList{"f"};
    QTest::newRow("extension added") << "main" << QVariant("x") << "C++" << "leaf" << false << QStringList{"f"};
    QTest::newRow("hidden title") << ".bashrc" << QVariant("x") << "Shell" << "leaf" << false << QStringList{"f"};
    QTest::newRow("empty syntax") << "notes" << QVariant("x") << "" << "leaf" << false << QStringList{"f"};
    QTest::newRow("NULL syntax") << "notes" << QVariant("x") << QString() << "leaf" << false << QStringList{"f"};
    QTest::newRow("syntax in other letter case") << "x.hpp" << QVariant("x") << "c++" << "leaf" << false << QStringList{"f"};
    QTest::newRow("empty body, not NULL") << "a.py" << QVariant("") << "Python" << "leaf" << false << QStringList{"f"};
    // Without its entry the import would take the file for a binary one and leave it out.
    QTest::newRow("body holding a NUL") << "a.txt" << QVariant(QString::fromUtf8("a\0b", 3)) << "Text" << "leaf" << false << QStringList{"f"};
    QTest::newRow("name taken by a sibling") << "plain.txt" << QVariant("y") << "Text" << "leaf" << false << QStringList{"f"};
    QTest::newRow("ordinary folder") << "src" << QVariant() << "Text" << "folder" << false << none;
    QTest::newRow("folder with its own body") << "src" << QVariant("SELECT 1;\n") << "SQL" << "folder" << false << none;
    // A folder that needs an entry is described in two places, in its parent's side file and in
    // its own, so it can also be imported by itself. At the top of the target only its own is
    // written, as the last row shows.
    QTest::newRow("folder with an empty body") << "src" << QVariant("") << "Text" << "folder" << false << QStringList{"f", "f/src"};
    QTest::newRow("escaped folder title") << "a:b" << QVariant() << "Text" << "folder" << false << QStringList{"f", "f/a%3Ab"};
    QTest::newRow("empty folder, Text") << "empty" << QVariant() << "Text" << "empty folder" << false << none;
    QTest::newRow("empty folder, SQL") << "empty" << QVariant() << "SQL" << "empty folder" << false << none;
    QTest::newRow("empty folder, empty syntax") << "empty" << QVariant() << "" << "empty folder" << false << QStringList{"f", "f/empty"};
    QTest::newRow("empty folder, unknown syntax") << "empty" << QVariant() << "Klingon" << "empty folder" << false << QStringList{"f", "f/empty"};
    QTest::newRow("ordinary file at the top") << "a.py" << QVariant("x") << "Python" << "leaf" << true << none;
    // "." is the target itself, the only folder that could describe a leaf at the top.
    QTest::newRow("extension added at the top") << "main" << QVariant("x") << "C++" << "leaf" << true << QStringList{"."};
    QTest::newRow("ordinary folder at the top") << "src" << QVariant() << "Text" << "folder" << true << none;
    QTest::newRow("empty folder at the top, empty syntax") << "empty" << QVariant() << "" << "empty folder" << true << QStringList{"empty"};
    // clang-format on
}

void TestNotebookFiles::sideFileOnlyWhereAnEntryNeedsIt()
{
    QFETCH(QString, title);
    QFETCH(QVariant, body);
    QFETCH(QString, syntax);
    QFETCH(QString, kind);
    QFETCH(bool, atTop);
    QFETCH(QStringList, sideFiles);
    QTemporaryDir dir;
    const QString notebook = dir.filePath("nb.db");
    // Stays 0 when the entry goes to the top, so the same variable serves as the parent for the
    // entry and as the root for the comparison at the end.
    qint64 folder = 0;
    {
        NotebookBuilder nb(notebook);
        if (!atTop) {
            folder = nb.add(0, "f", QVariant(), "Text", 1); // as the import makes a folder
            nb.add(folder, "plain.txt", "plain\n", "Text");
        }
        const qint64 entry = nb.add(folder, title, body, syntax, kind == "leaf" ? 0 : 1);
        // An "empty folder" gets no child, which leaves the export with nothing but the folder
        // itself to carry its syntax.
        if (kind == "folder")
            nb.add(entry, "kid.txt", "kid\n", "Text");
    }
    const QString out = dir.filePath("out");
    QVERIFY(QDir().mkdir(out));
    {
        Notebook nb(notebook);
        if (atTop)
            QCOMPARE(nb.files.exportTopLevel(out), 1);
        else
            QCOMPARE(nb.files.exportBranch(folder, out), out + "/f");
    }
    QStringList found;
    // The name starts with a dot, so the iterator would not return it without Hidden.
    QDirIterator it(out, {ExportManifest::FileName}, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString folderPath = QFileInfo(it.next()).path();
        // Turns the path into one relative to the target: "out/f/src" becomes "f/src", and the
        // target itself becomes ".".
        found << (folderPath == out ? QString(".") : folderPath.mid(out.size() + 1));
    }
    found.sort();
    QCOMPARE(found, sideFiles);

    // Whatever was left out, the import gives the same rows back.
    const QString copy = dir.filePath("copy.db");
    // With an entry at the top the whole target is imported, otherwise the exported folder "f". In
    // both cases the entry ends up directly below `rootId`, as it was below `folder`.
    const ImportResult result = importIntoNewNotebook(copy, atTop ? out : out + "/f");
    QCOMPARE(result.skipped.size(), 0);
    const QStringList expected = branchRows(notebook, QString::number(folder));
    // Two empty lists would compare equal, so the original must have rows to begin with.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(branchRows(copy, QString::number(result.rootId)), expected);
}

void TestNotebookFiles::importedFolderOfOrdinaryFilesExportsAsExactlyItsFiles()
{
    // A source tree as a programmer keeps it: imported, then exported, it is
    // the same tree, byte for byte and entry for entry (what `diff -r` sees),
    // with no file that was not there.
    QTemporaryDir dir;
    const QString src = dir.filePath("project");
    writeFile(src + "/CMakeLists.txt", "project(p)\n");
    writeFile(src + "/Makefile", "all:\n\ttrue\n");
    writeFile(src + "/README", "read me\n");
    writeFile(src + "/LICENSE.rst", "free\n");
    writeFile(src + "/src/main.cpp", "int main() {}\n");
    writeFile(src + "/src/util.h", "#pragma once\n");
    writeFile(src + "/src/empty.c", "");
    // Becomes the text of the folder "src" on import and must go out again as a file of this very
    // name.
    writeFile(src + "/src/_body.md", "# sources\n");
    writeFile(src + "/scripts/build.sh", "#!/bin/sh\nmake\n");
    writeFile(src + "/scripts/win.bat", "@echo off\r\n");
    writeFile(src + "/docs/说明.md", "\xEF\xBB\xBF# 说明\n");
    // An empty folder has no file to carry it through the notebook, so it depends on having a row
    // of its own.
    QVERIFY(QDir().mkpath(src + "/build"));
    const QString notebook = dir.filePath("nb.db");
    const ImportResult imported = importIntoNewNotebook(notebook, src);
    QVERIFY(imported.skipped.isEmpty());

    const QString out = dir.filePath("out");
    QVERIFY(QDir().mkdir(out));
    {
        Notebook nb(notebook);
        QCOMPARE(nb.files.exportBranch(imported.rootId, out), out + "/project");
    }
    QCOMPARE(entries(out), QStringList({"project"}));
    // Side files are listed here, so one that the export added would show up as an extra line; the
    // next check names that case directly.
    const QStringList exported = treeContent(out + "/project", SideFiles::Listed);
    QVERIFY(!exported.join('\n').contains(ExportManifest::FileName));
    QCOMPARE(exported, treeContent(src, SideFiles::Listed));

    // And back: the export imports as the same rows.
    const QString copy = dir.filePath("copy.db");
    const ImportResult again = importIntoNewNotebook(copy, out + "/project");
    QVERIFY(again.skipped.isEmpty());
    // The notebooks are compared as well, because equal files would not show a syntax or a NULL
    // body that changed on the way.
    QCOMPARE(branchRows(copy, QString::number(again.rootId)), branchRows(notebook, QString::number(imported.rootId)));
}

// A first line starting with "#!" names the interpreter, and its last path component decides. For
// "env" it is the word after it, past options such as "-S" and settings such as "LANG=C". A
// version at the end does not count, so "python3.11" is Python. Names with an extension or a whole
// name of their own are not looked into.
void TestNotebookFiles::filesWithoutExtensionTakeTheSyntaxTheirContentNames_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("syntax");
    // clang-format off
    QTest::newRow("sh") << "deploy" << QByteArray("#!/bin/sh\necho hi\n") << "Shell";
    QTest::newRow("bash with an option") << "deploy" << QByteArray("#!/bin/bash -eu\nset -x\n") << "Shell";
    QTest::newRow("blank after #!") << "deploy" << QByteArray("#! /bin/sh\n") << "Shell";
    QTest::newRow("env python3") << "tool" << QByteArray("#!/usr/bin/env python3\nprint(1)\n") << "Python";
    QTest::newRow("env -S with a variable") << "tool" << QByteArray("#!/usr/bin/env -S LANG=C python3 -u\n") << "Python";
    QTest::newRow("python of a version") << "tool" << QByteArray("#!/usr/bin/python3.11\n") << "Python";
    QTest::newRow("byte-order mark first") << "tool" << QByteArray("\xEF\xBB\xBF#!/bin/zsh\n") << "Shell";
    QTest::newRow("only the #! line, no line end") << "tool" << QByteArray("#!/usr/bin/env lua") << "Lua";
    QTest::newRow("node") << "serve" << QByteArray("#!/usr/bin/env node\nconsole.log(1)\n") << "JS";
    QTest::newRow("make -f") << "build" << QByteArray("#!/usr/bin/make -f\nall:\n\ttrue\n") << "Makefile";
    // A proper "#!" line whose program belongs to no syntax is no error; the file is simply Text,
    // as are the incomplete lines after it.
    QTest::newRow("an interpreter of no syntax") << "tool" << QByteArray("#!/usr/bin/perl\nprint 1;\n") << "Text";
    QTest::newRow("env alone") << "tool" << QByteArray("#!/usr/bin/env\n") << "Text";
    QTest::newRow("#! without a program") << "notes" << QByteArray("#!\nsee above\n") << "Text";
    QTest::newRow("a comment line") << "notes" << QByteArray("# notes\nsee above\n") << "Text";
    QTest::newRow("xml by its content") << "layout" << QByteArray("<?xml version=\"1.0\"?>\n<a/>\n") << "XML";
    QTest::newRow("plain text") << "README" << QByteArray("read me\n") << "Text";
    // The name says it first.
    QTest::newRow("an extension") << "run.txt" << QByteArray("#!/bin/sh\n") << "Text";
    // The name and the content disagree here, and the name wins.
    QTest::newRow("an extension of ours") << "run.py" << QByteArray("#!/bin/sh\n") << "Python";
    QTest::newRow("Makefile") << "Makefile" << QByteArray("#!/bin/sh\n") << "Makefile";
    // clang-format on
}

void TestNotebookFiles::filesWithoutExtensionTakeTheSyntaxTheirContentNames()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, syntax);
    QTemporaryDir dir;
    writeFile(dir.filePath("src/" + fileName), bytes);
    const QString notebook = dir.filePath("nb.db");
    const ImportResult result = importIntoNewNotebook(notebook, dir.filePath("src"));
    QVERIFY(result.skipped.isEmpty());
    const QVector<BookRow> rows = readBook(notebook);
    QCOMPARE(rows.size(), 2);
    // The syntax taken from the content must not change the title: no extension is added on
    // import.
    QCOMPARE(rows.at(1).DIRTEXT, fileName);
    QCOMPARE(rows.at(1).SYNTAX.toString(), syntax);
    // The same question put to the function directly, so that a mistake in it can be told from one
    // in the import.
    QCOMPARE(SyntaxFiles::syntaxForFile(fileName, bytes), syntax);
}

void TestNotebookFiles::scriptsWithoutExtensionGoOutAndBackUnchanged()
{
    // A script titled without an extension goes out under its title; a Text
    // node whose body starts with "#!" cannot (it would come back as Shell),
    // and comes back as Text all the same.
    QTemporaryDir dir;
    const QString notebook = dir.filePath("nb.db");
    qint64 folder = 0;
    {
        NotebookBuilder nb(notebook);
        folder = nb.addDir(0, "bin");
        // The title has no extension, but the body reads back as Shell, so "deploy" needs none and
        // goes out as it is.
        nb.add(folder, "deploy", "#!/bin/sh\nmake install\n", "Shell");
        nb.add(folder, "tool", "#!/usr/bin/env python3\nprint(1)\n", "Python");
        nb.add(folder, "quoted", "#!/bin/sh\nthis is a note about sh\n", "Text");
    }
    const QString out = dir.filePath("out");
    QVERIFY(QDir().mkdir(out));
    {
        Notebook nb(notebook);
        nb.files.exportBranch(folder, out);
    }
    const QStringList files = entries(out + "/bin");
    // Only the presence of the names is checked; the list goes into the message so that a failure
    // shows what was written instead.
    QVERIFY2(files.contains("deploy") && files.contains("tool"), qPrintable(files.join(", ")));
    QVERIFY2(!files.contains("quoted"), qPrintable(files.join(", ")));

    const QString copy = dir.filePath("copy.db");
    const ImportResult again = importIntoNewNotebook(copy, out + "/bin");
    QVERIFY(again.skipped.isEmpty());
    // The rows are compared strictly, so "quoted" must be Text again although its first line names
    // a shell.
    QCOMPARE(branchRows(copy, QString::number(again.rootId)), branchRows(notebook, QString::number(folder)));
}

// Supplies main() with an application object but without a GUI, so the tests run where there is no
// display. The include after it is needed because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestNotebookFiles)
#include "tst_notebook_files.moc"
