// How the arguments are read: which run they make, with which notebook,
// folder and text, and the one line that says what is wrong.

#include "app/program_options.h"

#include <QtTest>

using mp::ProgramOptions;
using Run = ProgramOptions::Run;

// QtTest keeps column values in its own table by meta type, so an enum must be declared here, at
// global scope, before addColumn or QTEST uses it.
Q_DECLARE_METATYPE(ProgramOptions::Run)
Q_DECLARE_METATYPE(mp::LanguageChoice)

class TestProgramOptions : public QObject {
    Q_OBJECT
private slots:
    // QtTest pairs a slot with the one of the same name ending in _data, and runs the test once
    // for each row that one adds. Renaming one of them means renaming both.
    void readsTheRunAndItsValues_data();
    void readsTheRunAndItsValues();
    void wrongArgumentsSayWhatIsWrong_data();
    void wrongArgumentsSayWhatIsWrong();
    void usageListsOneFormALine();
    void languageIsRead_data();
    void languageIsRead();
    void readsHowFindPrintsAndWhatToSelect_data();
    void readsHowFindPrintsAndWhatToSelect();
    void mergeReadsTheCopyAndTheNotebook();
};

// Each row gives all the fields, so a value that lands in the wrong one shows up twice: missing
// where it belongs and present where it does not.
void TestProgramOptions::readsTheRunAndItsValues_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Run>("run");
    QTest::addColumn<QString>("notebook");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("screenshot");
    QTest::addColumn<bool>("demoIfNone");
    // clang-format off
    QTest::newRow("nothing") << QStringList() << Run::Window << "" << "" << "" << "" << false;
    // The notebook comes before the options here and after them in other rows: the order of the
    // two is free.
    QTest::newRow("notebook and window options") << QStringList({"nb.db", "--screenshot", "s.png", "--demo-if-none"}) << Run::Window << "nb.db" << "" << "" << "s.png" << true;
    QTest::newRow("attached value") << QStringList({"--screenshot=s.png"}) << Run::Window << "" << "" << "" << "s.png" << false;
    // After "--" nothing is read as an option, so "--x" is a plain notebook name.
    QTest::newRow("a notebook named like an option") << QStringList({"--", "--x"}) << Run::Window << "--x" << "" << "" << "" << false;
    QTest::newRow("a notebook named -") << QStringList({"-"}) << Run::Window << "-" << "" << "" << "" << false;
    // The option's value is the folder and the argument left over is the notebook: "d" goes to
    // folder, "n.db" to notebook.
    QTest::newRow("import") << QStringList({"--import", "d", "n.db"}) << Run::Import << "n.db" << "d" << "" << "" << false;
    // The folder field carries a file here, the one to import notes from.
    QTest::newRow("import notes") << QStringList({"--import-notes", "a.ctd", "n.db"}) << Run::ImportNotes << "n.db"
                                  << "a.ctd" << "" << "" << false;
    // The other way round from --import: the option's value is the notebook and the argument left
    // over is the folder.
    QTest::newRow("export") << QStringList({"--export", "n.db", "d"}) << Run::Export << "n.db" << "d" << "" << "" << false;
    // Salvage uses the same two fields as export: notebook is the damaged file, folder the new one
    // to write.
    QTest::newRow("salvage") << QStringList({"--salvage", "bad.db", "new.db"}) << Run::Salvage << "bad.db" << "new.db" << "" << "" << false;
    QTest::newRow("find, notebook first") << QStringList({"n.db", "--find", "t"}) << Run::Find << "n.db" << "" << "t" << "" << false;
    // An attached empty value counts as given, so this is a valid search and not the "needs a
    // value" error.
    QTest::newRow("find an empty text") << QStringList({"--find=", "n.db"}) << Run::Find << "n.db" << "" << "" << "" << false;
    // An option that takes a value takes the next argument whatever it looks like, so "--x" is the
    // text and not an unknown option.
    QTest::newRow("a value that looks like an option") << QStringList({"--find", "--x", "n.db"}) << Run::Find << "n.db" << "" << "--x" << "" << false;
    // Help wins over a command wherever it stands, and the command's values are dropped: text and
    // notebook come back empty although both were given.
    QTest::newRow("help over a command") << QStringList({"--find", "t", "n.db", "-h"}) << Run::Help << "" << "" << "" << "" << false;
    QTest::newRow("version") << QStringList({"--version"}) << Run::Version << "" << "" << "" << "" << false;
    // clang-format on
}

void TestProgramOptions::readsTheRunAndItsValues()
{
    QFETCH(QStringList, arguments);
    const ProgramOptions options = mp::ReadProgramOptions(arguments);
    // Compared before the fields, so arguments that were refused by mistake fail with the reason
    // in the output.
    QCOMPARE(options.error, QString());
    QTEST(options.run, "run");
    QTEST(options.notebook, "notebook");
    QTEST(options.folder, "folder");
    QTEST(options.text, "text");
    QTEST(options.screenshot, "screenshot");
    QTEST(options.demoIfNone, "demoIfNone");
}

void TestProgramOptions::wrongArgumentsSayWhatIsWrong_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    // Shared by the rows that give too many commands, too few arguments, or an option the command
    // does not go with. The comparison is exact, so a new command in the message has to be added
    // here in the same place.
    const QString oneCommand =
        "give one of --import DIR NOTEBOOK, --import-notes FILE NOTEBOOK, --export NOTEBOOK DIR, --find TEXT NOTEBOOK, "
        "--merge COPY NOTEBOOK, --salvage DAMAGED NEW, --version";
    // clang-format off
    QTest::newRow("unknown with a value") << QStringList({"--bogus=1"}) << "unknown option: --bogus=1";
    // The h is a known letter and the x is not; the message quotes the whole argument, not the
    // letter alone.
    QTest::newRow("unknown letter among short ones") << QStringList({"-hx"}) << "unknown option: -hx";
    // "--bogus" is no mistake here because --screenshot takes it as its value, so the first thing
    // wrong is the value attached to --demo-if-none.
    QTest::newRow("the first wrong one") << QStringList({"--screenshot", "--bogus", "--demo-if-none=1"}) << "option --demo-if-none takes no value";
    // Help does not hide a mistake: the wrong --version=2 is reported although --help comes first.
    QTest::newRow("wrong before help") << QStringList({"--help", "--version=2"}) << "option --version takes no value";
    QTest::newRow("command without its value") << QStringList({"n.db", "--find"}) << "option --find needs a value";
    // Repeating a command is refused like mixing two; the second does not replace the first.
    QTest::newRow("a command twice") << QStringList({"--import", "a", "--import", "b", "n.db"}) << oneCommand;
    QTest::newRow("two commands") << QStringList({"--import", "a", "--export", "b", "c"}) << oneCommand;
    QTest::newRow("both imports") << QStringList({"--import", "a", "--import-notes", "b", "c"}) << oneCommand;
    QTest::newRow("salvage without the new notebook") << QStringList({"--salvage", "bad.db"}) << oneCommand;
    QTest::newRow("a command without its notebook") << QStringList({"--import", "d"}) << oneCommand;
    // --demo-if-none goes with the window only, so a command that is otherwise complete is refused
    // with it.
    QTest::newRow("a command with the demo") << QStringList({"--import", "d", "n.db", "--demo-if-none"}) << oneCommand;
    QTest::newRow("three notebooks") << QStringList({"a.db", "b.db", "c.db"}) << "give one notebook to open, not 3";
    QTest::newRow("a language it does not speak") << QStringList({"--lang", "fr"}) << "option --lang takes zh or en, not fr";
    QTest::newRow("a language without its name") << QStringList({"--lang"}) << "option --lang needs a value";
    QTest::newRow("an unknown format") << QStringList({"--find", "t", "n.db", "--format=json"}) << "unknown --format \"json\": give tsv or path";
    QTest::newRow("a format without find") << QStringList({"--format=tsv", "n.db"}) << "--format and --null go with --find TEXT NOTEBOOK";
    QTest::newRow("select without a notebook") << QStringList({"--select", "4"}) << "--select ID goes with one NOTEBOOK to open";
    QTest::newRow("select with export") << QStringList({"--export", "n.db", "d", "--select", "4"}) << "--select ID goes with one NOTEBOOK to open";
    QTest::newRow("select of no number") << QStringList({"n.db", "--select", "4x"}) << "--select needs the row id of a node, not \"4x\"";
    // The attached empty value gets past the "needs a value" check, as --find= does, and fails
    // only when it is read as a number.
    QTest::newRow("select of an empty id") << QStringList({"n.db", "--select="}) << "--select needs the row id of a node, not \"\"";
    // clang-format on
}

void TestProgramOptions::wrongArgumentsSayWhatIsWrong()
{
    QFETCH(QStringList, arguments);
    const ProgramOptions options = mp::ReadProgramOptions(arguments);
    // Each mistake must give Run::Wrong as well as its message, so that a caller looking at run
    // alone does not go ahead.
    QCOMPARE(options.run, Run::Wrong);
    QTEST(options.error, "error");
}

void TestProgramOptions::usageListsOneFormALine()
{
    const QStringList lines = mp::UsageText().split('\n');
    QCOMPARE(lines.first(), QString("Usage: mintpage [NOTEBOOK] [--demo-if-none] [--screenshot FILE]"));
    // Every option's line starts its description in the same column.
    int column = -1;
    for (const char *form : {"NOTEBOOK", "--demo-if-none", "--screenshot FILE", "--import DIR NOTEBOOK",
                             "--export NOTEBOOK DIR", "--find TEXT NOTEBOOK", "--format=tsv", "--null", "--select ID",
                             "--merge COPY NOTEBOOK", "--salvage DAMAGED NEW", "--version", "-h, --help"}) {
        // The two spaces after the form keep a short form from matching the start of a longer one:
        // "NOTEBOOK" has to be the whole form on its line.
        const auto line = std::find_if(lines.cbegin(), lines.cend(),
                                       [form](const QString &l) { return l.startsWith("  " + QString(form) + "  "); });
        QVERIFY2(line != lines.cend(), form);
        // The search starts right behind the two-space indent and the form, for "--null" at 2 + 6
        // = 8, so the first character that is not a space begins the description.
        const int at = int(line->indexOf(QRegularExpression("\\S"), 2 + int(qstrlen(form))));
        // indexOf gives -1 for a form with no description, which fails here and never becomes the
        // column.
        QVERIFY(at > 0);
        if (column < 0)
            column = at;
        // The first form sets the column and the later ones are held to it, so the whole list can
        // move as long as it moves together.
        QCOMPARE(at, column);
    }
}

void TestProgramOptions::languageIsRead_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<mp::LanguageChoice>("language");
    // clang-format off
    QTest::newRow("none") << QStringList({"nb.db"}) << mp::LanguageChoice::System;
    QTest::newRow("English") << QStringList({"--lang", "en", "nb.db"}) << mp::LanguageChoice::English;
    QTest::newRow("Chinese, attached") << QStringList({"--lang=zh"}) << mp::LanguageChoice::Chinese;
    // clang-format on
}

void TestProgramOptions::languageIsRead()
{
    QFETCH(QStringList, arguments);
    const ProgramOptions options = mp::ReadProgramOptions(arguments);
    // Choosing a language leaves the run as it is: these arguments still open the window.
    QCOMPARE(options.run, Run::Window);
    QTEST(options.language, "language");
}

// Has to stand before the function below, whose addColumn needs the type declared.
Q_DECLARE_METATYPE(ProgramOptions::FindFormat)

void TestProgramOptions::readsHowFindPrintsAndWhatToSelect_data()
{
    using Format = ProgramOptions::FindFormat;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Run>("run");
    QTest::addColumn<Format>("format");
    QTest::addColumn<bool>("nullTerminated");
    QTest::addColumn<qint64>("select"); // -1: none
    // clang-format off
    QTest::newRow("find as paths") << QStringList({"--find", "t", "n.db"}) << Run::Find << Format::Path << false << qint64(-1);
    QTest::newRow("find as tsv") << QStringList({"--find", "t", "n.db", "--format=tsv"}) << Run::Find << Format::Tsv << false << qint64(-1);
    // The options may come before --find and in any order, and --format takes its value detached
    // as well as attached.
    QTest::newRow("find, NUL-terminated tsv") << QStringList({"--null", "--format", "tsv", "--find", "t", "n.db"}) << Run::Find << Format::Tsv << true << qint64(-1);
    QTest::newRow("find, NUL-terminated paths") << QStringList({"--find", "t", "--null", "n.db"}) << Run::Find << Format::Path << true << qint64(-1);
    QTest::newRow("select") << QStringList({"n.db", "--select", "42"}) << Run::Window << Format::Path << false << qint64(42);
    // This number is 2^53 + 1, which a double cannot hold: read through one it would become
    // 9007199254740992, so the row passes only if the id stays an integer.
    QTest::newRow("select first") << QStringList({"--select=9007199254740993", "n.db"}) << Run::Window << Format::Path << false << qint64(9007199254740993LL);
    // clang-format on
}

void TestProgramOptions::readsHowFindPrintsAndWhatToSelect()
{
    QFETCH(QStringList, arguments);
    QFETCH(qint64, select);
    const ProgramOptions options = mp::ReadProgramOptions(arguments);
    QCOMPARE(options.error, QString());
    QTEST(options.run, "run");
    QTEST(options.format, "format");
    QTEST(options.nullTerminated, "nullTerminated");
    // select is optional, and -1 stands for "not given" in the rows, so a row cannot tell a real
    // -1 from none.
    QCOMPARE(options.select.value_or(-1), select);
    QCOMPARE(options.notebook, QString("n.db"));
}

void TestProgramOptions::mergeReadsTheCopyAndTheNotebook()
{
    const mp::ProgramOptions options = mp::ReadProgramOptions({"--merge", "copy.db", "notes.db"});
    QCOMPARE(options.run, Run::Merge);
    // The copy has a field of its own and does not share folder, as salvage's new file does.
    QCOMPARE(options.copy, QString("copy.db"));
    QCOMPARE(options.notebook, QString("notes.db"));
    QCOMPARE(mp::ReadProgramOptions({"--merge", "copy.db"}).run, Run::Wrong);
}

// Makes no application object at all; the reader gets its arguments from the rows and not from a
// running program.
QTEST_APPLESS_MAIN(TestProgramOptions)
#include "tst_program_options.moc"
