// The windowless commands, run as a script would run them: exit codes,
// standard output and error, and the files left behind.

#include "support/damaged_file.h"
#include "support/file_replacer.h"
#include "support/home_environment.h"
#include "support/notebook_builder.h"
#include "support/notebook_read_lock.h"
#include "support/test_files.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using namespace mp::test;

namespace {

// What one run of the program left behind. The defaults also report failure: a run that did not
// finish keeps exit code -1, which no test here expects, and a killed run keeps -1 and empty texts
// too.
struct Run {
    int exitCode = -1;
    bool killed = false;
    QString out;
    QString errors;
};

// Runs the program with no display at all and no platform chosen: a window
// could not even start.
// `childSetup` runs in the new process before the program starts.
Run runMintpage(const QTemporaryDir &home, const QStringList &arguments, const std::function<void()> &childSetup = {})
{
    QProcess mintpage;
    QProcessEnvironment env = homeEnvironment(home.path());
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    mintpage.setProcessEnvironment(env);
    // The modifier runs between fork and exec, so limits and signal settings made there bind the
    // program and leave the test process alone. It should do little beyond system calls.
    if (childSetup)
        mintpage.setChildProcessModifier(childSetup);
    mintpage.start(MINTPAGE_BINARY, arguments);
    Run run;
    // False after one minute, and also when the program could not be started. The caller then gets
    // the default Run, and the QProcess destructor ends a process still running.
    if (!mintpage.waitForFinished(60000))
        return run;
    // Anything but a normal exit means a signal ended the program. Its exit code would say
    // nothing, so it is not read.
    run.killed = mintpage.exitStatus() != QProcess::NormalExit;
    if (run.killed)
        return run;
    run.exitCode = mintpage.exitCode();
    // Decoding the whole byte array keeps NUL characters, which the tests of --null compare.
    run.out = QString::fromUtf8(mintpage.readAllStandardOutput());
    run.errors = QString::fromUtf8(mintpage.readAllStandardError());
    return run;
}

// In the child: files may grow to 2 KB only, as on a disk about to be full.
// A write beyond fails, or, with `killed`, ends the program (SIGXFSZ) in the
// middle of its work.
std::function<void()> smallFiles(bool killed)
{
    // `killed` is captured by value because the returned function runs after smallFiles() has
    // returned.
    return [killed] {
        // The present limits are read first so that the hard limit keeps its value. With the zeros
        // of `limit{}` a soft limit of 2048 would lie above the hard one and be refused.
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 2048;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The default action of SIGXFSZ also dumps core; a limit of zero keeps a core file from
        // being written.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        // An ignored signal stays ignored across exec, so the write returns an error the program
        // can report. SIG_DFL is set explicitly because an ignored SIGXFSZ could have been
        // inherited just the same.
        std::signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
    };
}

// A notebook with the branch "root" of 40 bodies; the first five fit into
// 2 KB files, the others (3000 bytes) do not.
void buildFortyBodies(const QString &notebook)
{
    NotebookBuilder nb(notebook);
    const qint32 root = nb.addDir(0, "root");
    // Titles run from n00 to n39, padded so that they sort in the order they were added. n00 to
    // n04 hold 1000 characters and n05 is the first with 3000, which is why the full-disk test
    // looks for n05 in the message.
    for (int i = 0; i < 40; ++i)
        nb.add(root, QString("n%1").arg(i, 2, 10, QChar('0')), QString(i < 5 ? 1000 : 3000, QChar('x')), "Text");
}

QStringList entries(const QString &folder)
{
    // Hidden entries are included because the export's side file and its unfinished folders have
    // names starting with a dot. Sorting lets callers compare the list with a fixed one.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The tests share no state: each makes its own temporary home and starts
// the built program as a separate process.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void version();
    void helpListsEveryOption_data();
    void helpListsEveryOption();
    void wrongArgumentsPrintTheUsage_data();
    void wrongArgumentsPrintTheUsage();
    void importCreatesTheNotebookAndReportsSkippedFiles();
    void importNotesCreatesTheNotebookAndListsWhatItChanged();
    void findPrintsOnePathALine();
    void salvageCopiesTheReadableRowsAndListsTheRest();
    void findPrintsRecordsForScripts_data();
    void findPrintsRecordsForScripts();
    void exportWritesEveryTopLevelBranch();
    void exportOntoAFullDiskFailsWithTheFirstFile();
    void killedExportIsClearedByTheNext();
    void importListsEveryEntryItLeavesOut();
    void importIntoAFileReplacedMeanwhileFails();
    void failuresExitNonZeroWithAMessage_data();
    void failuresExitNonZeroWithAMessage();
    void mergeTakesTheCopysNodesAndPrintsTheReport();
    void mergeOfACopyThatIsNoNotebookWritesNothing();
};

void TestCommandLine::version()
{
    QTemporaryDir home;
    const Run run = runMintpage(home, {"--version"});
    QCOMPARE(run.exitCode, 0);
    // The literals are joined at compile time, so MINTPAGE_VERSION has to be defined as a quoted
    // string.
    QCOMPARE(run.out, QString("mintpage " MINTPAGE_VERSION "\n"));
    QCOMPARE(run.errors, QString());
}

void TestCommandLine::helpListsEveryOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList({"--help"});
    QTest::newRow("-h") << QStringList({"-h"});
    // --help wins over a notebook name: the run must end with code 0 and print the help, though no
    // nb.db was made for it.
    QTest::newRow("with a notebook") << QStringList({"nb.db", "--help"});
}

void TestCommandLine::helpListsEveryOption()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir home;
    const Run run = runMintpage(home, arguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errors, QString());
    // Each entry is looked for as a piece of text, so order and layout of the help may change
    // freely. The option itself is the failure message and names the one that is gone.
    for (const char *option : {"--import DIR NOTEBOOK", "--import-notes FILE NOTEBOOK", "--export NOTEBOOK DIR",
                               "--find TEXT NOTEBOOK", "--merge COPY NOTEBOOK", "--salvage DAMAGED NEW", "--version",
                               "--screenshot FILE", "--demo-if-none", "--help", "NOTEBOOK"})
        QVERIFY2(run.out.contains(QLatin1String(option)), option);
    // Nothing was started: no profile was made.
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestCommandLine::wrongArgumentsPrintTheUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Compared with the start of the first error line only, so a row may stop early, as "give one
    // of" does.
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown option") << QStringList({"--bogus"}) << "mintpage: unknown option: --bogus";
    QTest::newRow("unknown short option") << QStringList({"-x", "nb.db"}) << "mintpage: unknown option: -x";
    QTest::newRow("value missing") << QStringList({"--screenshot"}) << "mintpage: option --screenshot needs a value";
    // Both ways of writing a value are covered: a flag must refuse "=yes", while --format takes
    // its value after "=" or as the next argument.
    QTest::newRow("value on a flag") << QStringList({"--demo-if-none=yes"})
                                     << "mintpage: option --demo-if-none takes no value";
    QTest::newRow("two notebooks") << QStringList({"a.db", "b.db"}) << "mintpage: give one notebook to open, not 2";
    QTest::newRow("command with a window option")
        << QStringList({"--find", "x", "nb.db", "--screenshot", "s.png"}) << "mintpage: give one of";
    QTest::newRow("unknown find format") << QStringList({"--find", "x", "nb.db", "--format=csv"})
                                         << "mintpage: unknown --format \"csv\": give tsv or path";
    QTest::newRow("format without find") << QStringList({"nb.db", "--format", "tsv"})
                                         << "mintpage: --format and --null go with --find TEXT NOTEBOOK";
    QTest::newRow("null without find") << QStringList({"--null", "--import", "d", "nb.db"})
                                       << "mintpage: --format and --null go with --find TEXT NOTEBOOK";
    // --select needs exactly one notebook to open and no command. The three rows break this in
    // turn: no notebook, a command beside it, and a value that is not a number.
    QTest::newRow("select without a notebook")
        << QStringList({"--select", "3"}) << "mintpage: --select ID goes with one NOTEBOOK to open";
    QTest::newRow("select with a command") << QStringList({"--find", "x", "nb.db", "--select", "3"})
                                           << "mintpage: --select ID goes with one NOTEBOOK to open";
    QTest::newRow("select a word") << QStringList({"nb.db", "--select", "third"})
                                   << "mintpage: --select needs the row id of a node, not \"third\"";
}

void TestCommandLine::wrongArgumentsPrintTheUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QTemporaryDir home;
    const Run run = runMintpage(home, arguments);
    // Code 2 stands for a command line that makes no sense; a command that was understood but
    // failed ends with 1.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    // One line saying what is wrong, then the usage.
    const QStringList lines = run.errors.split('\n');
    // split() returns at least one string, so first() is valid even for empty output. value(1)
    // gives an empty string when there is no second line, so the check fails instead of reading
    // out of range.
    QVERIFY2(lines.first().startsWith(error), qPrintable(run.errors));
    QVERIFY2(lines.value(1).startsWith("Usage: mintpage"), qPrintable(run.errors));
    QVERIFY(run.errors.contains("--import DIR NOTEBOOK"));
}

void TestCommandLine::importCreatesTheNotebookAndReportsSkippedFiles()
{
    QTemporaryDir home;
    writeFile(home.filePath("src/片段/quick.cpp"), "void sort();");
    // The length is passed because the data starts with a NUL byte; taken as a C string it would
    // be empty.
    writeFile(home.filePath("src/blob.bin"), QByteArray("\x00\x01\x02", 3));
    // A single E9 byte at the end is an unfinished UTF-8 sequence, so this file counts as
    // undecodable while blob.bin counts as binary.
    writeFile(home.filePath("src/latin1.txt"), "caf\xE9");
    const QString notebook = home.filePath("新库.db");

    const Run run = runMintpage(home, {"--import", home.filePath("src"), notebook});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    // The three nodes are the folder src, its subfolder and quick.cpp. The skipped files make no
    // nodes, and skipping them still leaves exit code 0.
    QCOMPARE(run.out, QString("imported 3 nodes, skipped 2 files\n"));
    QCOMPARE(run.errors.split('\n', Qt::SkipEmptyParts),
             QStringList({"skipped " + home.filePath("src/blob.bin") + ": 二进制文件",
                          "skipped " + home.filePath("src/latin1.txt") + ": 不是 UTF-8 编码的文本"}));
    const QVector<BookRow> rows = readBook(notebook);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).DIRTEXT, QString("src"));
    QCOMPARE(rows.at(2).DIRTEXT, QString("quick.cpp"));
    QCOMPARE(rows.at(2).CONTENTCN.toString(), QString("void sort();"));
    QCOMPARE(rows.at(2).SYNTAX.toString(), QString("C++"));
}

void TestCommandLine::findPrintsOnePathALine()
{
    QTemporaryDir home;
    const QString notebook = home.filePath("nb.db");
    {
        // The inner braces end the builder's life before the program opens the same file.
        NotebookBuilder nb(notebook);
        const qint32 folder = nb.addDir(0, "算法");
        nb.add(folder, "Quick sort", "void Sort();", "C++");
        nb.add(0, "Notes", "sorted later", "Text");
        nb.add(0, "other", "nothing", "Text");
    }
    // The upper-case text must match "Sort" and "sorted", so case is ignored. "Quick sort" matches
    // by title and by body yet is printed once, and "Notes" matches by its body alone.
    Run run = runMintpage(home, {"--find", "SORT", notebook});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QString("算法 >> Quick sort\nNotes\n"));
    QCOMPARE(run.errors, QString());

    run = runMintpage(home, {"--find", "no such text", notebook});
    // Finding nothing is not a failure: the code stays 0 and the output is empty.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QString());
}

void TestCommandLine::salvageCopiesTheReadableRowsAndListsTheRest()
{
    QTemporaryDir home;
    const QString damaged = home.filePath("bad.db");
    {
        // The bodies are 420 to 540 characters long, about 155 KB together. The notebook thus
        // spans many database pages, and damage to a part of it can leave other rows readable.
        NotebookBuilder nb(damaged);
        for (int i = 0; i < 300; ++i)
            nb.add(0, QString("node %1").arg(i), QString("body %1 ").arg(i).repeated(60));
    }
    // Read before the damage, as the list the salvaged rows are held against.
    const QVector<BookRow> rows = readBook(damaged);
    QVERIFY(damageFile(damaged, "overwritten"));
    // Taken after the damage, so the last check proves that salvaging did not write to its source.
    const QByteArray before = fileBytes(damaged);
    const QString salvaged = home.filePath("new.db");

    const Run run = runMintpage(home, {"--salvage", damaged, salvaged});

    QCOMPARE(run.exitCode, 0);
    const QVector<BookRow> copied = readBook(salvaged);
    // Fewer rows must come back, which also shows that the damage reached some. Each one that does
    // must equal an original row, so a half-read row would fail.
    QVERIFY(copied.size() < rows.size());
    for (const BookRow &row : copied)
        QVERIFY(rows.contains(row));
    const QStringList lost = run.errors.split('\n', Qt::SkipEmptyParts);
    QVERIFY(!lost.isEmpty());
    for (const QString &line : lost)
        QVERIFY2(line.startsWith("unreadable: BOOK: 行号 "), qPrintable(line));
    // The number of unreadable parts in the summary must equal the number of lines on standard
    // error.
    QCOMPARE(run.out,
             QString("salvaged %1 nodes and 0 versions, %2 parts unreadable\n").arg(copied.size()).arg(lost.size()));
    QCOMPARE(fileBytes(damaged), before);
}

void TestCommandLine::findPrintsRecordsForScripts_data()
{
    // The options after --find TEXT NOTEBOOK; the records expected, "@1",
    // "@2", "@3" standing for the row ids of the nodes found, in the order
    // --find lists them.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<char>("end");
    // Path records print titles as they are, so the first one spans two lines of output. Only the
    // NUL ending tells where such a record stops.
    const QStringList paths{"a >> b >> one\ntwo", "a >> b >> tab\there", "a >> b >> C:\\tmp\\n"};
    // In tsv a line feed becomes backslash and n, a tab backslash and t, and a backslash is
    // doubled. The third title really holds a backslash before an n; doubling keeps it apart from
    // the escaped line feed of the first.
    const QStringList tsv{"@1\ta >> b\tone\\ntwo", "@2\ta >> b\ttab\\there", "@3\ta >> b\tC:\\\\tmp\\\\n"};
    QTest::newRow("paths") << QStringList() << paths << '\n';
    QTest::newRow("paths, format path") << QStringList{"--format=path"} << paths << '\n';
    QTest::newRow("paths, NUL-terminated") << QStringList{"--null"} << paths << '\0';
    QTest::newRow("tsv") << QStringList{"--format=tsv"} << tsv << '\n';
    QTest::newRow("tsv, value apart") << QStringList{"--format", "tsv"} << tsv << '\n';
    QTest::newRow("tsv, NUL-terminated") << QStringList{"--null", "--format=tsv"} << tsv << '\0';
}

void TestCommandLine::findPrintsRecordsForScripts()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, records);
    QFETCH(char, end);
    QTemporaryDir home;
    const QString notebook = home.filePath("nb.db");
    QList<qint64> ids;
    {
        // A title holding " >> ", a line feed, a tab, backslashes.
        NotebookBuilder nb(notebook);
        const qint64 folder = nb.addDir(0, "a >> b");
        ids << nb.add(folder, "one\ntwo", "the needle", "Text");
        ids << nb.add(folder, "tab\there", "needle again", "Text");
        ids << nb.add(folder, "C:\\tmp\\n", "a needle", "Text");
        nb.add(0, "other", "nothing", "Text");
    }
    // The options come after the notebook, so the program must accept them behind the plain
    // arguments too.
    const Run run = runMintpage(home, QStringList{"--find", "needle", notebook} + options);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QCOMPARE(run.errors, QString());
    QString expected;
    // Each record is copied because its placeholder is replaced in place. If the first node has id
    // 2, "@1" and the rest of its line become "2" and the same rest. Path records hold no
    // placeholder and stay as they are.
    for (QString record : records) {
        for (int i = 0; i < ids.size(); ++i)
            record.replace(QStringLiteral("@%1").arg(i + 1), QString::number(ids.at(i)));
        // The end character follows the last record as well: it terminates records and does not
        // merely separate them.
        expected += record + QChar(end);
    }
    QCOMPARE(run.out, expected);
}

void TestCommandLine::exportWritesEveryTopLevelBranch()
{
    QTemporaryDir home;
    const QString notebook = home.filePath("nb.db");
    {
        NotebookBuilder nb(notebook);
        const qint32 folder = nb.addDir(0, "算法");
        nb.add(folder, "Quick sort", "void sort();", "C++");
        nb.add(0, "a/b", "slash", "SQL");
        // This row hangs under parent -1 instead of 0. It is no top-level branch, so the export
        // below counts 2 and writes nothing for it.
        nb.add(-1, "文档回收站", QVariant(), QString(), -1);
    }
    // Neither "out" nor "new" exists yet, so the export has to make both levels.
    const QString out = home.filePath("out/new");
    const Run run = runMintpage(home, {"--export", notebook, out});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QCOMPARE(run.out, QString("exported 2 top-level branches\n"));
    // The slash in the title "a/b" is written as %2F, since a file name cannot hold one. The
    // syntax picks the extension, .sql here and .cpp for the file read below.
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
             QStringList({".mintpage-nodes.json", "a%2Fb.sql", "算法"}));
    QFile file(out + "/算法/Quick sort.cpp");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("void sort();"));
}

void TestCommandLine::exportOntoAFullDiskFailsWithTheFirstFile()
{
    QTemporaryDir home;
    const QString notebook = home.filePath("nb.db");
    buildFortyBodies(notebook);
    const QString out = home.filePath("out/new");
    // With SIGXFSZ ignored, writing n05 past 2048 bytes returns an error. The program must report
    // it and exit with 1 by itself.
    const Run run = runMintpage(home, {"--export", notebook, out}, smallFiles(false));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.errors.startsWith("mintpage: 无法写入文件: " + out + "/root/n05 ("), qPrintable(run.errors));
    QVERIFY(!QFileInfo::exists(out)); // the folder it made is gone again, with everything in it
}

void TestCommandLine::killedExportIsClearedByTheNext()
{
    QTemporaryDir home;
    const QString notebook = home.filePath("nb.db");
    buildFortyBodies(notebook);
    const QString out = home.filePath("out");
    // This folder shares the prefix of the export's own unfinished folders. Clearing up by prefix
    // alone would delete it, and the checks at the end would fail.
    writeFile(out + "/.mintpage-export-mine/kept", "a hidden folder of the user's");
    // Here the signal keeps its default action, so the program dies at the first body over 2 KB
    // and gets no chance to tidy up.
    Run run = runMintpage(home, {"--export", notebook, out}, smallFiles(true));
    QVERIFY(run.killed);
    QStringList left = entries(out);
    // Apart from the user's folder exactly one entry may be left. It is compared by prefix, as the
    // rest of its name is not fixed here.
    left.removeOne(".mintpage-export-mine");
    QCOMPARE(left.size(), 1);
    QVERIFY2(left.first().startsWith(".mintpage-export-"), qPrintable(left.first())); // what the killed export left

    // The second run has no size limit. It must finish the export and remove the leftover on the
    // way.
    run = runMintpage(home, {"--export", notebook, out});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QCOMPARE(run.out, QString("exported 1 top-level branches\n"));
    QCOMPARE(entries(out), QStringList({".mintpage-export-mine", "root"}));
    QCOMPARE(entries(out + "/.mintpage-export-mine"), QStringList({"kept"}));
    QCOMPARE(entries(out + "/root").size(), 41); // and the side file
}

void TestCommandLine::importListsEveryEntryItLeavesOut()
{
    QTemporaryDir home;
    const QString src = home.filePath("src");
    writeFile(src + "/ok.txt", "ok");
    writeFile(src + "/blob.bin", QByteArray("\x00\x01", 2));
    // Built from bytes, because a lone E9 is not valid UTF-8 and would not survive as a QString.
    const QByteArray latin1Name = QFile::encodeName(src) + "/caf\xE9.txt";
    // close() fails on the -1 of a failed open(), so one check covers both calls. The guard made
    // next unlinks the file on every way out, also when a check returns early. Being declared
    // after `home`, it is destroyed first, while the folder still exists.
    QVERIFY(::close(::open(latin1Name.constData(), O_CREAT | O_WRONLY, 0644)) == 0);
    // Qt's own removal of the folder passes over such a name.
    const std::unique_ptr<const char, int (*)(const char *)> removed(latin1Name.constData(), ::unlink);
    const QString notebook = home.filePath("nb.db");

    const Run run = runMintpage(home, {"--import", src, notebook});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    // The two nodes are the folder src and ok.txt.
    QCOMPARE(run.out, QString("imported 2 nodes, skipped 2 files\n"));
    // The byte that cannot be decoded is printed as the four characters \xE9, so the line itself
    // stays valid text.
    QCOMPARE(run.errors.split('\n', Qt::SkipEmptyParts),
             QStringList({"skipped " + src + "/caf\\xE9.txt: 文件名不是 UTF-8 编码",
                          "skipped " + src + "/blob.bin: 二进制文件"}));
}

// A sync tool renames another copy over the notebook while the import
// writes its rows. The test's own read lock keeps the import from
// committing until the copy is in place (SQLite waits for a lock).
void TestCommandLine::importIntoAFileReplacedMeanwhileFails()
{
    QTemporaryDir home;
    const QString src = home.filePath("src");
    for (int i = 0; i < 20; ++i)
        writeFile(src + QString("/f%1.txt").arg(i), "text");
    const QString notebook = home.filePath("nb.db");
    {
        NotebookBuilder nb(notebook);
        nb.add(0, "plan", "old", "Text");
    }
    {
        NotebookBuilder other(home.filePath("other.db"));
        other.add(0, "contract", "theirs", "Text");
    }
    // These bytes are what the notebook must hold at the end, when the import has failed.
    const QByteArray otherBytes = fileBytes(home.filePath("other.db"));

    // Taken before the program starts, so the import cannot commit at any moment before release().
    NotebookReadLock reader(notebook, "reader");

    // runMintpage() returns only after the program has ended. This test must act while the import
    // runs, so it starts the process itself.
    QProcess mintpage;
    QProcessEnvironment env = homeEnvironment(home.path());
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    mintpage.setProcessEnvironment(env);
    mintpage.start(MINTPAGE_BINARY, {"--import", src, notebook});
    // The file is replaced only once the import has begun to write, and so has already opened the
    // old one. An earlier swap would just make it import into the new file.
    QVERIFY(QTest::qWaitFor([&] { return reader.writerStarted(); }, 30000));
    replaceByRename(notebook, otherBytes);
    // Released after the swap: the other way round, the import could commit before the file had
    // been replaced.
    reader.release();

    QVERIFY(mintpage.waitForFinished(60000));
    const QString errors = QString::fromUtf8(mintpage.readAllStandardError());
    QCOMPARE(mintpage.exitCode(), 1);
    QVERIFY2(errors.startsWith("mintpage: ") && errors.contains("被其他程序替换"), qPrintable(errors));
    QCOMPARE(QString::fromUtf8(mintpage.readAllStandardOutput()), QString());
    // Compared byte by byte, so not even a partial write to the other program's copy would pass.
    QCOMPARE(fileBytes(notebook), otherBytes);
}

void TestCommandLine::failuresExitNonZeroWithAMessage_data()
{
    QTest::addColumn<QStringList>("arguments"); // "@" stands for the temporary folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("find, missing notebook")
        << QStringList({"--find", "x", "@/missing.db"}) << 1 << "the notebook file does not exist: ";
    QTest::newRow("find, a folder") << QStringList({"--find", "x", "@"}) << 1 << "not a notebook file but a folder";
    // text.db and other.db are made by the test itself. The first is plain text; the second is a
    // real database without its BOOK table, so it opens and fails only when the table is needed.
    QTest::newRow("find, not a database") << QStringList({"--find", "x", "@/text.db"}) << 1 << "file is not a database";
    QTest::newRow("find, no BOOK") << QStringList({"--find", "x", "@/other.db"}) << 1 << "no such table: BOOK";
    QTest::newRow("import, missing folder")
        << QStringList({"--import", "@/nowhere", "@/new.db"}) << 1 << "no such folder";
    QTest::newRow("import notes, missing source")
        << QStringList({"--import-notes", "@/nowhere.ctb", "@/new.db"}) << 1 << "no such file or folder";
    QTest::newRow("import notes, not a notebook")
        << QStringList({"--import-notes", "@/text.db", "@/new.db"}) << 1 << "不是 CherryTree 文件";
    QTest::newRow("export, missing notebook")
        << QStringList({"--export", "@/missing.db", "@/out"}) << 1 << "the notebook file does not exist: ";
    // The copy, text.db, is no notebook either. The message must still be about the notebook to
    // merge into, here and in the next row.
    QTest::newRow("merge, missing notebook")
        << QStringList({"--merge", "@/text.db", "@/missing.db"}) << 1 << "the notebook file does not exist: ";
    QTest::newRow("merge into a file without BOOK")
        << QStringList({"--merge", "@/text.db", "@/other.db"}) << 1 << "no such table: BOOK";
    QTest::newRow("salvage, missing notebook")
        << QStringList({"--salvage", "@/missing.db", "@/new.db"}) << 1 << "the notebook file does not exist: ";
    QTest::newRow("salvage, not a database")
        << QStringList({"--salvage", "@/text.db", "@/new.db"}) << 1 << "file is not a database";
    // Both arguments are wrong: the source is no database and the target exists. The target is
    // what must be reported, and it must not be overwritten.
    QTest::newRow("salvage over an existing file")
        << QStringList({"--salvage", "@/text.db", "@/other.db"}) << 1 << "the new notebook exists already: ";
    // The last two rows are mistakes in the command line itself, hence code 2 instead of 1.
    QTest::newRow("no notebook given") << QStringList({"--find", "x"}) << 2 << "give one of";
    QTest::newRow("two commands") << QStringList({"--find", "x", "--import", "@", "@/n.db"}) << 2 << "give one of";
}

void TestCommandLine::failuresExitNonZeroWithAMessage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir home;
    writeFile(home.filePath("text.db"), QByteArray("not a database at all\n").repeated(100));
    {
        NotebookBuilder nb(home.filePath("other.db"));
        nb.exec("DROP TABLE BOOK");
    }
    // Listed after the test's own files are made, so the comparison at the end shows only what the
    // program added or removed.
    const QStringList before = QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Replaces the sign wherever it stands in an argument: "@/new.db" becomes a path in the
    // temporary folder, and "@" alone the folder itself. No row can therefore use a literal "@".
    arguments.replaceInStrings("@", home.path());
    const Run run = runMintpage(home, arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.errors.startsWith("mintpage: ") && run.errors.contains(message), qPrintable(run.errors));
    QCOMPARE(run.out, QString());
    // No notebook, folder or profile was created by a failed command.
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void TestCommandLine::mergeTakesTheCopysNodesAndPrintsTheReport()
{
    QTemporaryDir home;
    const QString notebook = home.filePath("notes.db");
    const QString copy = home.filePath("from the laptop.db"); // any name, not only a conflict copy's
    {
        NotebookBuilder nb(notebook);
        nb.add(0, "kept", "same body", "Text");
    }
    // Copied once "kept" is in the notebook, so both files share that node and only the copy gains
    // "laptop note".
    QVERIFY(QFile::copy(notebook, copy));
    {
        NotebookBuilder nb(copy);
        nb.add(0, "laptop note", "written on the laptop", "SQL");
    }
    const Run run = runMintpage(home, {"--merge", copy, notebook});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errors, QString());
    // The report must name the node taken over and the folder the copy was moved to.
    QVERIFY2(run.out.contains("laptop note") && run.out.contains(home.filePath("DBBackup")), qPrintable(run.out));
    const QVector<BookRow> rows = readBook(notebook);
    // Two rows, not three: the node both files share is not added a second time.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.last().DIRTEXT, QString("laptop note"));
    QCOMPARE(rows.last().CONTENTCN.toString(), QString("written on the laptop"));
    QCOMPARE(rows.last().SYNTAX.toString(), QString("SQL"));
    // A merged copy leaves its place and is kept under DBBackup with its name unchanged.
    QVERIFY(!QFileInfo::exists(copy));
    QVERIFY(QFileInfo::exists(home.filePath("DBBackup/from the laptop.db")));
}

void TestCommandLine::mergeOfACopyThatIsNoNotebookWritesNothing()
{
    QTemporaryDir home;
    const QString notebook = home.filePath("notes.db");
    const QString copy = home.filePath("notes.sync-conflict-20240105-093012-ABCDEFG.db");
    {
        NotebookBuilder nb(notebook);
        nb.add(0, "kept", "same body", "Text");
    }
    writeFile(copy, QByteArray("not a database at all\n").repeated(100));
    // The rows as they were before the failed merge, to show that the notebook is left untouched.
    const QVector<BookRow> before = readBook(notebook);
    const Run run = runMintpage(home, {"--merge", copy, notebook});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.startsWith("mintpage: ") && run.errors.contains("file is not a database"),
             qPrintable(run.errors));
    QCOMPARE(readBook(notebook), before);
    // Unlike after a successful merge, the copy stays where it was and no backup folder appears.
    QVERIFY(QFileInfo::exists(copy));
    QVERIFY(!QFileInfo::exists(home.filePath("DBBackup")));
}

void TestCommandLine::importNotesCreatesTheNotebookAndListsWhatItChanged()
{
    QTemporaryDir home;
    // The name in this file, not that of the folder "zim", becomes the title of the top node.
    writeFile(home.filePath("zim/notebook.zim"), "[Notebook]\nname=Zim Book\n");
    // The header lines and the blank line after them belong to the file format. The imported body
    // starts at "start page".
    writeFile(home.filePath("zim/Start.txt"), "Content-Type: text/x-zim-wiki\nWiki-Format: zim 0.6\n\nstart page\n");
    // The folder "Start" goes with the page Start.txt, so the picture is reported under that page
    // and gets no node.
    writeFile(home.filePath("zim/Start/photo.jpg"), "\xFF\xD8");
    const QString notebook = home.filePath("新库.db");

    const Run run = runMintpage(home, {"--import-notes", home.filePath("zim"), notebook});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    // The nodes are the notebook and its one page; the picture is the one item left out. Leaving
    // it out does not change the exit code.
    QCOMPARE(run.out, QString("imported 2 nodes, 1 items left out or changed\n"));
    QCOMPARE(run.errors, QString("left out or changed in Zim Book >> Start: 附件 photo.jpg 未导入\n"));
    const QVector<BookRow> rows = readBook(notebook);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).DIRTEXT, QString("Zim Book"));
    QCOMPARE(rows.at(1).DIRTEXT, QString("Start"));
    // The page must hang under the notebook's node, not beside it at the top level.
    QCOMPARE(rows.at(1).PID, rows.at(0).AID);
    QCOMPARE(rows.at(1).CONTENTCN.toString(), QString("start page\n"));
}

// Gives the test a QCoreApplication only, so it needs no display itself. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
