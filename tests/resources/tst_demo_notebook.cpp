/*
 * Tests a notebook database in two ways. Most checks read the rows of the built notebook once, in
 * initTestCase, and examine that copy in memory; the others write small source trees to a
 * temporary folder, start the generator as a separate process and read back the database or the
 * error text it leaves. Because the generator is a separate program, its exit code, its standard
 * error and the files on disk are what these tests can judge. If initTestCase fails, Qt Test runs
 * none of the other slots, so they can rely on the rows being loaded.
 */
#include "platform/platform.h"
#include "support/notebook_builder.h"

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

using namespace mp;
using namespace mp::test;

// A source tree for the generator: relative path -> file content. A path
// ending in "/" makes an empty folder.
using SourceTree = QMap<QString, QByteArray>;
// Needed so that a tree can travel through addColumn and QFETCH. The alias is required too: the
// comma in QMap<QString, QByteArray> would split the macro's argument in two.
Q_DECLARE_METATYPE(SourceTree)

namespace {

const QString RecycleBinTitle = QStringLiteral("文档回收站");
const QStringList SyntaxNames = {"Text", "Pascal", "C++", "VB", "Java", "JS", "CSS", "SQL"};

QString builtNotebook()
{
    return QString::fromUtf8(MP_DEMO_NOTEBOOK);
}
QString demoSource()
{
    return QString::fromUtf8(MP_DEMO_SOURCE_DIR);
}

// The exit code stays -1 unless the process ended normally, so a timeout or a crash looks like a
// failure to callers that test for 0.
struct GeneratorRun {
    int exitCode = -1;
    QString errors;
};

// Runs the generator and blocks until it ends, for at most 60 seconds. A program that cannot be
// started takes the same path as one that hangs: exit code -1 and the fixed error text.
GeneratorRun runGenerator(const QString &source, const QString &output)
{
    QProcess process;
    process.start(QString::fromUtf8(MP_DEMO_GENERATOR), {source, output});
    GeneratorRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits for the killed process to end, so that the QProcess is not destroyed while its
        // child still runs.
        process.waitForFinished();
        run.errors = QStringLiteral("generator did not finish");
        return run;
    }
    // After a crash, exitCode() has no valid meaning, so -1 stands in for it.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Creates the tree below root and stops at the first failure, leaving what was written so far.
// Parent folders are made as needed, so a tree need not list "b/" to hold "b/x.txt".
bool writeTree(const QString &root, const SourceTree &tree)
{
    for (auto it = tree.begin(); it != tree.end(); ++it) {
        const QString path = root + QLatin1Char('/') + it.key();
        if (it.key().endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(path))
                return false;
            continue;
        }
        // mkpath also succeeds when the folder is already there, which lets several files share
        // one folder.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return false;
        QFile file(path);
        // The written size is compared too, so a short write counts as a failure and not as a
        // smaller test file.
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

// Maps a parent id to the number of its direct children. Rows without children get no entry, so
// callers read with value(), which gives 0 for them. The keys 0 and -1 count top-level rows, not
// children of a row.
QHash<qint32, int> childCounts(const QVector<BookRow> &rows)
{
    QHash<qint32, int> counts;
    for (const BookRow &row : rows)
        ++counts[row.PID];
    return counts;
}

QString describe(const BookRow &row)
{
    return QStringLiteral("AID %1 \"%2\"").arg(row.AID).arg(row.DIRTEXT);
}

// Characters below code 33 (blanks, tabs, line breaks, control characters)
// at either end: the program would cut them off when it shows the text.
bool hasBlankEnd(const QString &text)
{
    return !text.isEmpty() && (text.front().unicode() < 33 || text.back().unicode() < 33);
}

// At least one character of code 33 or more.
bool hasVisibleCharacter(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 33)
            return true;
    return false;
}

} // namespace

// Checks the demo notebook that the build generated from resources/demo, and
// the generator's mapping of a source tree onto BOOK rows.
class TestDemoNotebook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void recycleBinIsOneTopLevelRowWithAnItem();
    void everySyntaxOccursAndNoOther();
    void nodesNestThreeLevelsDeepUnderExistingParents();
    void titlesRecurWithBodies();
    void isDirTellsWhetherRowHasChildren();
    void titlesSyntaxAndBodiesAreStoredClean();
    void generatorGivesSameRowsEveryRun();
    void mapsSourceTreeOntoRows();
    void faultySourceLeavesNoNotebook_data();
    void faultySourceLeavesNoNotebook();

private:
    // Filled by initTestCase and just read afterwards, so the other slots do not depend on one
    // another's order.
    QVector<BookRow> rows;
};

void TestDemoNotebook::initTestCase()
{
    QVERIFY2(QFileInfo::exists(builtNotebook()), qPrintable(builtNotebook()));
    rows = readBook(builtNotebook());
    // A minimum size keeps the later loops from passing just because there was little or nothing
    // to check.
    QVERIFY(rows.size() >= 30);
}

void TestDemoNotebook::recycleBinIsOneTopLevelRowWithAnItem()
{
    QVector<BookRow> bins;
    // Candidates are gathered with sameName and the title is then compared exactly, so a second
    // bin or a bin in a different spelling that sameName accepts fails the test.
    for (const BookRow &row : rows)
        if (sameName(row.DIRTEXT, RecycleBinTitle))
            bins << row;
    QCOMPARE(bins.size(), 1);
    const BookRow bin = bins.first();
    QCOMPARE(bin.DIRTEXT, RecycleBinTitle);
    QCOMPARE(bin.PID, -1);
    QCOMPARE(bin.ISDIR, 1);
    QCOMPARE(childCounts(rows).value(bin.AID), 1);
    // A PID of -1 is reserved for the bin; other top-level rows use 0.
    for (const BookRow &row : rows)
        if (row.AID != bin.AID)
            QVERIFY2(row.PID != -1, qPrintable(describe(row)));
}

// Works in both directions: no row may have a syntax outside SyntaxNames, and each name there must
// occur on some row that has a body.
void TestDemoNotebook::everySyntaxOccursAndNoOther()
{
    QSet<QString> used;
    for (const BookRow &row : rows) {
        QVERIFY2(SyntaxNames.contains(row.SYNTAX.toString()), qPrintable(describe(row)));
        used << row.SYNTAX.toString();
    }
    for (const QString &name : SyntaxNames) {
        bool leafWithBody = false;
        for (const BookRow &row : rows)
            leafWithBody |= row.SYNTAX.toString() == name && !row.CONTENTCN.toString().isEmpty();
        QVERIFY2(leafWithBody, qPrintable(name));
    }
    QCOMPARE(used.size(), SyntaxNames.size());
}

// Walks from each row up to the top. A row with PID 0 or -1 has depth 1; in the mapping test
// below, "deep" (10) goes to "c" (9), then "b" (8), then 0, which is depth 3.
void TestDemoNotebook::nodesNestThreeLevelsDeepUnderExistingParents()
{
    QHash<qint32, BookRow> byId;
    for (const BookRow &row : rows)
        byId.insert(row.AID, row);
    int deepest = 0;
    for (const BookRow &row : rows) {
        int depth = 1;
        qint32 parent = row.PID;
        while (parent > 0) {
            QVERIFY2(byId.contains(parent), qPrintable(describe(row)));
            QVERIFY2(parent < row.AID, "parents are inserted before their children");
            parent = byId.value(parent).PID;
            ++depth;
            // Stops an endless walk. A loop among ids lower than this row's would pass the check
            // above, but a real chain cannot be longer than the number of rows.
            QVERIFY(depth <= rows.size());
        }
        // The loop also ends on other negative ids, which are no valid top level.
        QVERIFY(parent == 0 || parent == -1);
        deepest = qMax(deepest, depth);
    }
    QVERIFY2(deepest >= 3, qPrintable(QString::number(deepest)));
}

void TestDemoNotebook::titlesRecurWithBodies()
{
    // The same title under different parents, each with a body of its own:
    // what the same-title list and the title search show.
    QHash<QString, QSet<qint32>> parentsByTitle;
    QHash<QString, QSet<QString>> bodiesByTitle;
    for (const BookRow &row : rows) {
        // Rows with a blank body are left out, so folders without text do not count as a
        // recurrence of their title.
        const QString body = trimmed(row.CONTENTCN.toString());
        if (body.isEmpty())
            continue;
        parentsByTitle[nameKey(row.DIRTEXT)] << row.PID;
        bodiesByTitle[nameKey(row.DIRTEXT)] << body;
    }
    // A title counts if it has two or more parents and as many different bodies as parents.
    // Parents {3, 7} with bodies {"a", "b"} count; the same parents sharing the body "a" give 2
    // against 1 and do not.
    int recurring = 0;
    for (auto it = parentsByTitle.begin(); it != parentsByTitle.end(); ++it)
        if (it.value().size() >= 2 && bodiesByTitle.value(it.key()).size() == it.value().size())
            ++recurring;
    QVERIFY2(recurring >= 2, qPrintable(QString::number(recurring)));

    // Top-level titles that differ only in letter case.
    QHash<QString, QSet<QString>> topLevelSpellings;
    for (const BookRow &row : rows)
        if (row.PID == 0)
            topLevelSpellings[nameKey(row.DIRTEXT)] << row.DIRTEXT;
    // nameKey groups the titles while the sets keep their exact spelling, so two entries under one
    // key mean two spellings of the same name, as with "A" and "a".
    bool caseTwins = false;
    for (const QSet<QString> &spellings : topLevelSpellings)
        caseTwins |= spellings.size() >= 2;
    QVERIFY(caseTwins);
}

void TestDemoNotebook::isDirTellsWhetherRowHasChildren()
{
    const QHash<qint32, int> children = childCounts(rows);
    int parents = 0;
    for (const BookRow &row : rows) {
        const int count = children.value(row.AID);
        // Fails both for a folder flag without children and for children below a row that is not
        // flagged.
        QCOMPARE(row.ISDIR, count > 0 ? 1 : 0);
        parents += count > 0;
    }
    QVERIFY(parents >= 10);
}

void TestDemoNotebook::titlesSyntaxAndBodiesAreStoredClean()
{
    const QHash<qint32, int> children = childCounts(rows);
    for (const BookRow &row : rows) {
        QVERIFY2(!row.DIRTEXT.isEmpty(), qPrintable(describe(row)));
        QVERIFY2(!hasBlankEnd(row.DIRTEXT), qPrintable(describe(row)));
        QVERIFY2(!hasBlankEnd(row.SYNTAX.toString()), qPrintable(describe(row)));
        // A null body turns into an empty string here and passes the text checks below. Null and
        // empty are told apart later, on the stored value: a folder without text must hold null.
        const QString body = row.CONTENTCN.toString();
        QVERIFY2(!body.contains(QLatin1Char('\r')), qPrintable(describe(row)));
        QVERIFY2(!body.endsWith(QLatin1Char('\n')), qPrintable(describe(row)));
        QVERIFY2(!body.startsWith(QChar(0xFEFF)), qPrintable(describe(row)));
        // Every leaf is a note worth opening; folders carry a body only when they have one.
        if (children.value(row.AID) == 0)
            QVERIFY2(hasVisibleCharacter(body), qPrintable(describe(row)));
        else
            QVERIFY(row.CONTENTCN.isNull() || !body.isEmpty());
        // Since no body ends in a line break, fewer than 60 breaks means at most 60 lines.
        QVERIFY2(body.count(QLatin1Char('\n')) < 60, qPrintable(describe(row)));
    }
}

void TestDemoNotebook::generatorGivesSameRowsEveryRun()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString first = dir.filePath("first.db");
    const QString second = dir.filePath("second.db");
    GeneratorRun run = runGenerator(demoSource(), first);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    run = runGenerator(demoSource(), second);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    // Compares rows, not file bytes, so the database files themselves may differ between runs.
    QCOMPARE(readBook(first), readBook(second));
    QCOMPARE(readBook(first), rows);

    // Running again over an existing notebook replaces it with the same rows.
    run = runGenerator(demoSource(), first);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QCOMPARE(readBook(first), rows);
    // Lists the whole folder so that a temporary file left behind by the generator would show up.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"first.db", "second.db"}));
}

void TestDemoNotebook::mapsSourceTreeOntoRows()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString source = dir.filePath("source");
    // Each entry exercises one rule. Blanks around names are cut, the extension picks the syntax
    // in either letter case, "_body" gives text and syntax to its folder, and hidden files and
    // README.md are skipped. Byte order marks and trailing line breaks are dropped, and both
    // "\r\n" and a lone "\r" become "\n".
    const SourceTree tree = {
        {"  more  /c.css", "c {}\n"},
        {"  more  /j.java", "class J {}"},
        {"  more  /v.vb", "Dim v\n"},
        {" padded .cpp", "\xEF\xBB\xBFint x;\n"},
        {".hidden.txt", "skipped"},
        {"A.pas", "begin end."},
        {"README.md", "describes the source, is no note"},
        {"a.txt", ""},
        {"b/_body.sql", "SELECT 1;\n\n"},
        {"b/c/deep.JS", "let a;\r\nlet b;\r\n\r\n"},
        {"b/x.txt", "note\rsecond line"},
        {"only/_body.txt", "folder note"},
        {"文档回收站/", ""},
    };
    QVERIFY(writeTree(source, tree));
    const QString output = dir.filePath("out/DEMO.db");
    QVERIFY(QDir().mkpath(dir.filePath("out")));
    {
        // The old file is no database, so the generator has to replace it and cannot build on its
        // content.
        QFile old(output);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an old notebook");
    }

    const GeneratorRun run = runGenerator(source, output);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));

    const QVariant null;
    // Ids run depth first: "b" is 8, its folder "c" 9, the note "deep" 10, and then "x" 11.
    // Siblings follow the untrimmed file names, which puts "  more  " and " padded" before "A".
    // The empty a.txt gives null, not an empty text, and "only" is no folder because its single
    // file became its own body.
    const QVector<BookRow> expected = {
        {1, 0, 1, "more", null, "Text"},
        {2, 1, 0, "c", "c {}", "CSS"},
        {3, 1, 0, "j", "class J {}", "Java"},
        {4, 1, 0, "v", "Dim v", "VB"},
        {5, 0, 0, "padded", "int x;", "C++"},
        {6, 0, 0, "A", "begin end.", "Pascal"},
        {7, 0, 0, "a", null, "Text"},
        {8, 0, 1, "b", "SELECT 1;", "SQL"},
        {9, 8, 1, "c", null, "Text"},
        {10, 9, 0, "deep", "let a;\nlet b;", "JS"},
        {11, 8, 0, "x", "note\nsecond line", "Text"},
        {12, 0, 0, "only", "folder note", "Text"},
        {13, -1, -1, RecycleBinTitle, null, "Text"},
    };
    QCOMPARE(readBook(output), expected);
    QVERIFY(tableNames(output).contains("BOOK"));
    QCOMPARE(QDir(dir.filePath("out")).entryList(QDir::Files), QStringList({"DEMO.db"}));
}

void TestDemoNotebook::faultySourceLeavesNoNotebook_data()
{
    // clang-format off
    QTest::addColumn<SourceTree>("tree");
    // A name with a slash selects the case where a file stands in place of the output folder; the
    // test tells the cases apart by that slash.
    QTest::addColumn<QString>("outputName");
    // A piece of text that must occur in the generator's error output, so that the run fails for
    // the expected reason.
    QTest::addColumn<QString>("complaint");

    // The valid a.txt beside it shows that one bad file fails the whole run and that no partial
    // notebook is left.
    QTest::newRow("unknown extension") << SourceTree{{"a.txt", "ok"}, {"b/script.hs", "x"}}
                                       << "DEMO.db" << "script.hs";
    QTest::newRow("recycle bin nested") << SourceTree{{"x/文档回收站/n.txt", "x"}} << "DEMO.db"
                                        << "文档回收站";
    QTest::newRow("recycle bin as a file") << SourceTree{{"文档回收站.txt", "x"}} << "DEMO.db"
                                           << "文档回收站.txt";
    QTest::newRow("two bodies for one folder")
        << SourceTree{{"x/_body.txt", "a"}, {"x/_body.sql", "b"}} << "DEMO.db" << "_body";
    QTest::newRow("body for the source folder") << SourceTree{{"_body.txt", "a"}} << "DEMO.db"
                                                << "_body.txt";
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is "(" and cannot continue it.
    QTest::newRow("invalid UTF-8") << SourceTree{{"bad.txt", "ok \xC3\x28 not"}} << "DEMO.db"
                                   << "bad.txt";
    QTest::newRow("blank title") << SourceTree{{"x/   .txt", "a"}} << "DEMO.db" << ".txt";
    // The empty tree tells the test not to create the source folder at all.
    QTest::newRow("missing source folder") << SourceTree{} << "DEMO.db" << "source";
    QTest::newRow("output folder is a file")
        << SourceTree{{"a.txt", "ok"}} << "blocker/DEMO.db" << "blocker";
    // clang-format on
}

void TestDemoNotebook::faultySourceLeavesNoNotebook()
{
    QFETCH(SourceTree, tree);
    QFETCH(QString, outputName);
    QFETCH(QString, complaint);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString source = dir.filePath("source");
    if (!tree.isEmpty())
        QVERIFY(writeTree(source, tree));
    const QString outFolder = dir.filePath("out");
    QVERIFY(QDir().mkpath(outFolder));
    // With "DEMO.db" the old file is put at out/DEMO.db; with "blocker/DEMO.db" it becomes
    // out/blocker, so the output folder cannot exist.
    const QString output = outFolder + QLatin1Char('/') + outputName;
    {
        // An old notebook where the output goes, or a file where its folder would be.
        QFile old(outputName.contains(QLatin1Char('/')) ? QFileInfo(output).absolutePath() : output);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an old notebook");
    }

    const GeneratorRun run = runGenerator(source, output);
    // A crash or a timeout gives -1 and passes here too; the complaint checked next tells a
    // reported refusal from those.
    QVERIFY(run.exitCode != 0);
    QVERIFY2(run.errors.contains(complaint), qPrintable(run.errors));
    // The notebook from before must be gone as well: after a failed run, no outdated file may pass
    // for a fresh result.
    QVERIFY(!QFileInfo::exists(output));
    QVERIFY(!QFileInfo::exists(output + ".tmp"));
    // In the blocked case the blocking file itself is still in the folder, so an empty listing is
    // expected just for the other cases.
    if (!outputName.contains(QLatin1Char('/')))
        QCOMPARE(QDir(outFolder).entryList(QDir::Files), QStringList());
}

QTEST_GUILESS_MAIN(TestDemoNotebook)
#include "tst_demo_notebook.moc"
