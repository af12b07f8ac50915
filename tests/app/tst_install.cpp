// `cmake --install` into a temporary prefix: the program, its desktop entry,
// icon, metainfo, man page, the package's papers and the demo notebook land
// where a desktop and a software centre look for them; the entry and the
// metainfo pass their validators, the man page names what --help names, and
// every version shown is the project's.

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// QStringLiteral pastes a prefix onto its argument, so MINTPAGE_APP_ID has to expand to a quoted
// string, not to a bare word.
const QString AppId = QStringLiteral(MINTPAGE_APP_ID);

// The -1 stands until a process has ended normally, so a program that did not start, ran out of
// time or crashed never looks like exit code 0.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program without a shell, so a path with spaces needs no quoting, and blocks until it
// ends. After two minutes, a failed start or a crash it returns the untouched Run: -1 and no
// output.
Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// A file that is missing or cannot be read gives the same empty array as an empty file, so callers
// check for content and need no separate check that the file exists.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestInstall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void installsEveryFile_data();
    void installsEveryFile();
    void filesPassTheirValidators_data();
    void filesPassTheirValidators();
    void installedProgramPrintsTheProjectVersion();
    void desktopEntryAndMetainfoNameOneApplication();
    void manPageNamesWhatHelpNames();

private:
    QString installed(const QString &relative) const { return m_prefix.filePath(relative); }
    QString manPageText() const;

    // One prefix serves the whole test object: initTestCase fills it, the tests only read from it,
    // and the folder goes when the object does.
    QTemporaryDir m_prefix;
};

// QtTest calls this before the other tests and runs none of them if it fails, so each of them may
// take a finished installation for granted.
void TestInstall::initTestCase()
{
    // --prefix takes the place of the prefix configured in the build tree. The install step does
    // not build, so BUILD_DIR must hold a finished build.
    const Run install = run(CMAKE_COMMAND, {"--install", BUILD_DIR, "--prefix", m_prefix.path()});
    QVERIFY2(install.exitCode == 0, install.err.constData());
}

// The program's marker is written as two literals because E is a hex digit: in one literal, \x7fE
// would be read as a single escape.
void TestInstall::installsEveryFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("start"); // what the file's bytes begin with or hold
    // clang-format off
    QTest::newRow("program") << "bin/mintpage" << QByteArray("\x7f" "ELF");
    QTest::newRow("desktop entry") << "share/applications/" + AppId + ".desktop" << QByteArray("[Desktop Entry]");
    QTest::newRow("icon") << "share/icons/hicolor/scalable/apps/mintpage.svg" << QByteArray("<svg");
    QTest::newRow("metainfo") << "share/metainfo/" + AppId + ".metainfo.xml" << QByteArray("<component type=\"desktop-application\">");
    // 1f 8b opens every gzip stream, so this row shows that the page is compressed; manPageText
    // unpacks it to look at the words.
    QTest::newRow("man page") << "share/man/man1/mintpage.1.gz" << QByteArray("\x1f\x8b");
    QTest::newRow("demo notebook") << "share/mintpage/DEMO.db" << QByteArray("SQLite format 3");
    QTest::newRow("changelog") << "share/doc/mintpage/changelog.gz" << QByteArray("\x1f\x8b");
    QTest::newRow("copyright") << "share/doc/mintpage/copyright" << QByteArray("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
    // clang-format on
}

void TestInstall::installsEveryFile()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, start);
    const QByteArray bytes = fileBytes(installed(path));
    QVERIFY2(!bytes.isEmpty(), qPrintable(path));
    // The marker may stand further in, since an SVG or metainfo file can have an XML declaration
    // before its root element.
    QVERIFY2(bytes.startsWith(start) || bytes.contains(start), qPrintable(path));
    if (path.startsWith("bin/"))
        QVERIFY(QFileInfo(installed(path)).isExecutable());
}

void TestInstall::filesPassTheirValidators_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("package");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("path");
    // clang-format off
    QTest::newRow("desktop entry") << "desktop-file-validate" << "desktop-file-utils" << QStringList() << "share/applications/" + AppId + ".desktop";
    // --no-net keeps the result independent of a network connection.
    QTest::newRow("metainfo") << "appstreamcli" << "appstream" << QStringList({"validate", "--no-net", "--pedantic"}) << "share/metainfo/" + AppId + ".metainfo.xml";
    // clang-format on
}

void TestInstall::filesPassTheirValidators()
{
    QFETCH(QString, tool);
    QFETCH(QString, package);
    QFETCH(QStringList, arguments);
    QFETCH(QString, path);
    // Without the tool only this row is skipped; the other validator still has its turn.
    if (QStandardPaths::findExecutable(tool).isEmpty())
        QSKIP(qPrintable(tool + " is not installed (Debian package " + package + "; scripts/setup.sh installs it)"));
    // The path goes last, after the tool's own arguments: appstreamcli validate --no-net
    // --pedantic PATH.
    const Run validation = run(tool, arguments << installed(path));
    QVERIFY2(validation.exitCode == 0, (validation.out + validation.err).constData());
    // desktop-file-validate passes hints with exit code 0; none is wanted.
    QVERIFY2(!validation.out.contains("hint:") && !validation.out.contains("warning:"), validation.out.constData());
}

void TestInstall::installedProgramPrintsTheProjectVersion()
{
    const Run version = run(installed("bin/mintpage"), {"--version"});
    QCOMPARE(version.exitCode, 0);
    // The whole output is compared: for version 1.2.3 it must be "mintpage 1.2.3" and one newline,
    // with nothing before or after.
    QCOMPARE(QString::fromUtf8(version.out), QString("mintpage " MINTPAGE_VERSION "\n"));
}

void TestInstall::desktopEntryAndMetainfoNameOneApplication()
{
    const QStringList lines =
        QString::fromUtf8(fileBytes(installed("share/applications/" + AppId + ".desktop"))).split('\n');
    // Keys count only at the start of a line, so "GenericName=" cannot stand in for "Name=". A key
    // with no value fails too: the line "Name=" has 5 characters, no more than the key.
    for (const QString key : {"Name=", "Name[zh_CN]=", "Comment="}) {
        bool present = false;
        for (const QString &line : lines)
            present = present || (line.startsWith(key) && line.size() > key.size());
        QVERIFY2(present, qPrintable(key));
    }
    // One main category; the class Qt gives the program's windows on X11.
    for (const QString line :
         {"Exec=mintpage %f", "Categories=Development;", "Icon=mintpage", "StartupWMClass=Mintpage"})
        QVERIFY2(lines.contains(line), qPrintable(line));

    const QString metainfo = QString::fromUtf8(fileBytes(installed("share/metainfo/" + AppId + ".metainfo.xml")));
    QVERIFY(metainfo.contains("<id>" + AppId + "</id>"));
    QVERIFY(metainfo.contains("<launchable type=\"desktop-id\">" + AppId + ".desktop</launchable>"));
    QVERIFY(metainfo.contains("<binary>mintpage</binary>"));
    // The closing quote belongs to the text looked for, so version 1.2 is not found in an entry
    // for 1.2.1, while further attributes may follow it.
    QVERIFY2(metainfo.contains("<release version=\"" MINTPAGE_VERSION "\""), qPrintable(metainfo));
}

// Returns an empty string when gzip fails, which the caller has to check.
QString TestInstall::manPageText() const
{
    const Run unpacked = run("gzip", {"-dc", installed("share/man/man1/mintpage.1.gz")});
    if (unpacked.exitCode != 0)
        return QString();
    // The roff source as read: "\-" is a hyphen, "\fB" and the like change fonts.
    QString text = QString::fromUtf8(unpacked.out);
    text.replace("\\-", "-");
    // A font change left in place would hide options: in "\fB--import" the letter B stands right
    // before the hyphens, and the option pattern refuses a match that follows a word character.
    text.remove(QRegularExpression("\\\\f[BIRP]"));
    return text;
}

// The man page lists every option and exit code --help lists, and no option
// the program does not take; its header carries the project's version.
void TestInstall::manPageNamesWhatHelpNames()
{
    const QString page = manPageText();
    QVERIFY(!page.isEmpty());
    QVERIFY2(page.startsWith(".TH MINTPAGE 1 ")
                 && page.section('\n', 0, 0).contains("\"Mintpage " MINTPAGE_VERSION "\""),
             qPrintable(page.section('\n', 0, 0)));

    const Run help = run(installed("bin/mintpage"), {"--help"});
    QCOMPARE(help.exitCode, 0);
    const QString usage = QString::fromUtf8(help.out);
    // The look-behind lets a match start only at an option's first hyphen: "--demo-if-none" is
    // found whole and gives no extra "-if-none".
    const QRegularExpression option("(?<![\\w-])(--?[a-z][a-z-]*)");
    QSet<QString> helpOptions;
    for (auto match = option.globalMatch(usage); match.hasNext();)
        helpOptions << match.next().captured(1);
    // Two empty sets would compare equal below, so this first makes sure that the pattern found
    // options in the help.
    QVERIFY(helpOptions.contains("--import") && helpOptions.contains("-h"));

    // Takes what follows the OPTIONS heading up to the next .SH, so options named in other
    // sections do not count.
    const QString options = page.section(".SH OPTIONS", 1).section(".SH ", 0, 0);
    QSet<QString> pageOptions;
    for (auto match = option.globalMatch(options); match.hasNext();)
        pageOptions << match.next().captured(1);
    QCOMPARE(pageOptions, helpOptions);

    const QString exitStatus = page.section(".SH EXIT STATUS", 1).section(".SH ", 0, 0);
    const QRegularExpression code("(\\d) ([a-z][a-z ]+)");
    const QString codes = usage.section("Exit codes:", 1);
    int listed = 0;
    for (auto match = code.globalMatch(codes); match.hasNext(); ++listed)
        QVERIFY2(exitStatus.contains(".B " + match.next().captured(1) + "\n"), qPrintable(exitStatus));
    // The loop would pass without a single match; the count makes sure that three codes were
    // really compared.
    QCOMPARE(listed, 3);
    QVERIFY(page.contains("brightloom/mintpage/MPParam.DB"));
}

// Makes a QCoreApplication only, so the test needs no display.
QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
