// Runs the built program the way a user would, without a display: open a
// notebook, render the window, close it, and look at what it left behind.

#include "support/home_environment.h"
#include "support/notebook_builder.h"
#include "support/notebook_locker.h"

#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <functional>

using namespace mp::test;

namespace {

struct Run {
    int exitCode = -1;
    QByteArray errors; // everything the program wrote to standard error
};

// Runs the program offscreen with HOME (and the runtime folder Qt wants) in
// the given folder; message boxes of a --screenshot run go to standard error.
Run runMintpage(const QTemporaryDir &home, const QStringList &arguments,
                const std::function<void(QProcessEnvironment &)> &adjust = {})
{
    QDir(home.path()).mkdir("runtime");
    QFile::setPermissions(home.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess mintpage;
    QProcessEnvironment env = homeEnvironment(home.path());
    env.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (adjust)
        adjust(env);
    mintpage.setProcessEnvironment(env);
    mintpage.start(MINTPAGE_BINARY, arguments);
    Run run;
    if (!mintpage.waitForFinished(60000) || mintpage.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = mintpage.exitCode();
    run.errors = mintpage.readAllStandardError();
    return run;
}

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void screenshotRunOpensRendersAndBacksUp();
    void profileFolderFollowsTheDesktop_data();
    void profileFolderFollowsTheDesktop();
    void messageDuringRunReachesStandardError();
    void languageIsChosenAtStart_data();
    void languageIsChosenAtStart();
    void relativeNotebookPathIsStoredAbsolute();
    void screenshotRunWritesNoWindowSettings();
    void killTermClosesNormally();
    void killTermWhileEditingKeepsTypedText();
    void secondSignalEndsAtOnce();
    void windowKeepsItsPlaceUnderAWindowManager_data();
    void windowKeepsItsPlaceUnderAWindowManager();
};

namespace {

QString storedNotebookPath(const QString &home)
{
    const QString params = paramDatabaseIn(home);
    for (const QStringList &row : readTable(params, "AppParams"))
        if (row.at(3) == "DataBasePathName")
            return row.at(4);
    return QString();
}

// The program offscreen, left running, with the notebook named.
void startWithNotebook(QProcess &mintpage, const QTemporaryDir &home, const QString &notebook)
{
    QDir(home.path()).mkdir("runtime");
    QProcessEnvironment env = homeEnvironment(home.path());
    env.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    mintpage.setProcessEnvironment(env);
    mintpage.start(MINTPAGE_BINARY, {notebook});
    QVERIFY(mintpage.waitForStarted());
}

// The stored notebook, or nothing while the settings are not made yet or
// being written: a running program has opened it once it is stored.
QString storedNotebookPathOrNone(const QString &home)
{
    try {
        return storedNotebookPath(home);
    } catch (const std::exception &) {
        return QString();
    }
}

QMap<QString, QString> storedWindowPlace(const QString &params)
{
    QMap<QString, QString> place;
    for (const QStringList &row : readTable(params, "AppParams"))
        place[row.at(3).toLower()] = row.at(4);
    return place;
}

void storeWindowPlace(const QString &params, int left, int top)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "place");
        db.setDatabaseName(params);
        QVERIFY(db.open());
        QSqlQuery query(db);
        for (const auto &[key, value] : {std::pair{"left", left}, std::pair{"top", top}})
            QVERIFY(
                query.exec(QString("UPDATE AppParams SET Value = '%1' WHERE LOWER(NAME) = '%2'").arg(value).arg(key)));
    }
    QSqlDatabase::removeDatabase("place");
}

} // namespace

void TestEndToEnd::screenshotRunOpensRendersAndBacksUp()
{
    QTemporaryDir home;
    const QString notebook = home.filePath("工作 笔记.db");
    {
        NotebookBuilder nb(notebook);
        const qint32 folder = nb.addDir(0, "算法");
        nb.add(folder, "Quick sort", "void sort();", "C++");
        nb.add(0, "Notes", "今天的笔记", "Text");
    }
    const QString png = home.filePath("shot.png");

    const Run run = runMintpage(home, {notebook, "--screenshot", png});
    QVERIFY2(run.exitCode == 0, run.errors.constData());
    // A message box or a warning during the run would be written here.
    QVERIFY2(run.errors.isEmpty(), run.errors.constData());

    QImage shot(png);
    QVERIFY(!shot.isNull());
    QVERIFY(shot.width() >= 1024 && shot.height() >= 768);

    // The notebook is remembered for the next start.
    const QString params = paramDatabaseIn(home.path());
    QString stored;
    for (const QStringList &row : readTable(params, "AppParams"))
        if (row.at(3) == "DataBasePathName")
            stored = row.at(4);
    QCOMPARE(stored, notebook);

    // The recycle bin was added, and the day's backup is a sound copy of its rows.
    QCOMPARE(readBook(notebook).size(), 4);
    const QStringList backups = QDir(home.filePath("DBBackup")).entryList(QDir::Files);
    QCOMPARE(backups.size(), 1);
    QVERIFY(backups.first().startsWith("工作 笔记_"));
    QVERIFY(backups.first().endsWith(".backup-KX"));
    const QString copy = home.filePath("DBBackup/" + backups.first());
    QCOMPARE(integrityCheck(copy), QString("ok"));
    QCOMPARE(readBook(copy), readBook(notebook));
}

void TestEndToEnd::profileFolderFollowsTheDesktop_data()
{
    QTest::addColumn<QString>("xdgConfigHome"); // "HOME/" stands for the run's home; null: unset
    QTest::addColumn<bool>("oldProfile");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("notice");
    // clang-format off
    QTest::newRow("XDG_CONFIG_HOME unset") << QString() << false << ".config/brightloom/mintpage" << "";
    QTest::newRow("XDG_CONFIG_HOME absolute") << "HOME/conf" << false << "conf/brightloom/mintpage" << "";
    QTest::newRow("XDG_CONFIG_HOME relative") << "conf" << false << ".config/brightloom/mintpage" << "";
    QTest::newRow("old profile moves") << QString() << true << ".config/brightloom/mintpage" << u8"mintpage: 已将配置从 ";
    // clang-format on
}

// The real program keeps its settings in the desktop's settings folder and
// says on standard error when it moved an old profile there.
void TestEndToEnd::profileFolderFollowsTheDesktop()
{
    QFETCH(QString, xdgConfigHome);
    QFETCH(bool, oldProfile);
    QFETCH(QString, folder);
    QFETCH(QString, notice);
    QTemporaryDir home;
    const QString png = home.filePath("shot.png");
    if (oldProfile) {
        // The settings folder at the home folder itself: the old place.
        const Run old = runMintpage(home, {"--demo-if-none", "--screenshot", png},
                                    [&home](QProcessEnvironment &env) { env.insert("XDG_CONFIG_HOME", home.path()); });
        QCOMPARE(old.exitCode, 0);
        QVERIFY(QFileInfo(home.filePath("brightloom/mintpage/MPParam.DB")).isFile());
    }
    const Run run = runMintpage(home, {"--demo-if-none", "--screenshot", png}, [&](QProcessEnvironment &env) {
        if (!xdgConfigHome.isNull())
            env.insert("XDG_CONFIG_HOME", QString(xdgConfigHome).replace("HOME/", home.path() + "/"));
    });
    QVERIFY2(run.exitCode == 0, run.errors.constData());
    QVERIFY(QFileInfo(home.filePath(folder + "/MPParam.DB")).isFile());
    QVERIFY(QFileInfo(home.filePath(folder + "/DEMO.db")).isFile());
    QCOMPARE(storedWindowPlace(home.filePath(folder + "/MPParam.DB")).value("databasepathname"),
             home.filePath(folder + "/DEMO.db"));
    const QString errors = QString::fromUtf8(run.errors);
    if (notice.isEmpty())
        QVERIFY2(errors.isEmpty(), run.errors.constData());
    else
        QVERIFY2(errors.startsWith(notice), run.errors.constData());
    QCOMPARE(QFileInfo::exists(home.filePath("brightloom")), false);
}

void TestEndToEnd::messageDuringRunReachesStandardError()
{
    // A file that is no database: opening it shows a message, which a run
    // without a display writes to standard error instead of a box.
    QTemporaryDir home;
    const QString notebook = home.filePath("not a notebook.db");
    QFile file(notebook);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1024, 'x'));
    file.close();
    const Run run = runMintpage(home, {notebook, "--screenshot", home.filePath("shot.png")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.errors.contains("file is not a database"), run.errors.constData());
}

void TestEndToEnd::languageIsChosenAtStart_data()
{
    QTest::addColumn<QString>("languages"); // LANGUAGE of the run
    QTest::addColumn<QString>("stored");    // the options' choice; empty: none stored
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("english");
    // clang-format off
    QTest::newRow("Chinese locale") << "zh_CN" << "" << QStringList() << false;
    QTest::newRow("English locale") << "en_US" << "" << QStringList() << true;
    QTest::newRow("--lang en over a Chinese locale") << "zh_CN" << "" << QStringList({"--lang", "en"}) << true;
    QTest::newRow("--lang zh over an English locale") << "en_US" << "" << QStringList({"--lang", "zh"}) << false;
    QTest::newRow("stored English over a Chinese locale") << "zh_CN" << "en" << QStringList() << true;
    QTest::newRow("--lang zh over stored English") << "en_US" << "en" << QStringList({"--lang", "zh"}) << false;
    // clang-format on
}

void TestEndToEnd::languageIsChosenAtStart()
{
    QFETCH(QString, languages);
    QFETCH(QString, stored);
    QFETCH(QStringList, options);
    QFETCH(bool, english);
    QTemporaryDir home;
    const auto withLanguages = [&languages](QProcessEnvironment &env) { env.insert("LANGUAGE", languages); };
    if (!stored.isEmpty()) {
        // A first run makes the profile; the choice is stored as the options page stores it.
        QCOMPARE(runMintpage(home, {"--screenshot", home.filePath("first.png")}).exitCode, 0);
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "profile");
        db.setDatabaseName(paramDatabaseIn(home.path()));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("CREATE TABLE MintpageParams AS SELECT * FROM AppParams WHERE 0"));
        QVERIFY(query.exec(
            QString("INSERT INTO MintpageParams (NAME, Value) VALUES ('InterfaceLanguage', '%1')").arg(stored)));
        query.finish();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("profile");
    }
    // A notebook that does not exist is named in a message, on standard error here.
    const QString missing = home.filePath("gone.db");
    const Run run =
        runMintpage(home, QStringList({missing, "--screenshot", home.filePath("shot.png")}) + options, withLanguages);
    QCOMPARE(run.exitCode, 0);
    const QString errors = QString::fromUtf8(run.errors);
    const QString message = english ? "The notebook file does not exist: " : QString::fromUtf8("笔记本文件不存在: ");
    QVERIFY2(errors.contains(message + missing), qPrintable(errors));
}

void TestEndToEnd::relativeNotebookPathIsStoredAbsolute()
{
    // cd notes; mintpage my.db: the next start, from anywhere, opens it again.
    QTemporaryDir home;
    const QString folder = home.filePath("notes");
    QVERIFY(QDir().mkpath(folder));
    {
        NotebookBuilder nb(folder + "/my.db");
        nb.add(0, "mine");
    }

    QProcess mintpage;
    QProcessEnvironment env = homeEnvironment(home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    mintpage.setProcessEnvironment(env);
    mintpage.setWorkingDirectory(folder);
    mintpage.start(MINTPAGE_BINARY, {"my.db", "--screenshot", home.filePath("shot.png")});
    QVERIFY(mintpage.waitForFinished(60000));
    QVERIFY2(mintpage.exitCode() == 0, mintpage.readAllStandardError().constData());
    QCOMPARE(storedNotebookPath(home.path()), QDir(folder).absoluteFilePath("my.db"));
}

void TestEndToEnd::screenshotRunWritesNoWindowSettings()
{
    QTemporaryDir home;
    const QString params = paramDatabaseIn(home.path());
    QCOMPARE(runMintpage(home, {"--screenshot", home.filePath("first.png")}).exitCode, 0);
    storeWindowPlace(params, 123, 45);
    const QMap<QString, QString> before = storedWindowPlace(params);

    // The offscreen window is placed on a screen of its own: none of its
    // place goes back into the settings.
    const Run run = runMintpage(home, {"--screenshot", home.filePath("second.png")});
    QVERIFY2(run.exitCode == 0, run.errors.constData());
    QCOMPARE(storedWindowPlace(params), before);
    QCOMPARE(before.value("left"), QString("123"));
}

void TestEndToEnd::killTermClosesNormally()
{
    // `kill -TERM` (a logout, a shutdown) ends the program through its
    // close: exit 0, the settings written, the day's backup made.
    QTemporaryDir home;
    const QString notebook = home.filePath("notes.db");
    NotebookBuilder(notebook).add(0, "note", "body", "Text");
    QProcess mintpage;
    startWithNotebook(mintpage, home, notebook);
    QTRY_COMPARE_WITH_TIMEOUT(storedNotebookPathOrNone(home.path()), notebook, 60000); // up and running
    QVERIFY(!QFileInfo::exists(home.filePath("DBBackup")));

    ::kill(pid_t(mintpage.processId()), SIGTERM);
    QVERIFY(mintpage.waitForFinished(60000));
    QCOMPARE(mintpage.exitStatus(), QProcess::NormalExit);
    QCOMPARE(mintpage.exitCode(), 0);
    const QStringList copies = QDir(home.filePath("DBBackup")).entryList(QDir::Files);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(readBook(home.filePath("DBBackup/" + copies.first())), readBook(notebook));
    QVERIFY(storedWindowPlace(paramDatabaseIn(home.path())).contains("left"));
}

void TestEndToEnd::killTermWhileEditingKeepsTypedText()
{
    // Keys typed into the real window need a display: Xvfb, openbox, xdotool.
    const QString xvfbRun = QStandardPaths::findExecutable("xvfb-run");
    const QString openbox = QStandardPaths::findExecutable("openbox");
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    if (xvfbRun.isEmpty() || openbox.isEmpty() || xdotool.isEmpty())
        QSKIP("needs xvfb-run, openbox and xdotool");
    QTemporaryDir home;
    const QString notebook = home.filePath("notes.db");
    {
        NotebookBuilder nb(notebook);
        nb.add(0, "note", "old body", "Text");
        nb.add(0, "other", "other body", "Text");
    }
    // Select "note" with the keys (down to "other", back up), start editing
    // with Ctrl+E, type, and end the program with SIGTERM while editing.
    // The pauses only let the window take each step in turn.
    QFile script(home.filePath("edit-and-kill.sh"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QString("'%1' '%2' & pid=$!\n"
                         "w=$(xdotool search --sync --name Mintpage | head -1)\n"
                         "xdotool windowactivate $w\n"
                         "sleep 2; xdotool key Down Up\n"
                         "sleep 1; xdotool key ctrl+e\n"
                         "sleep 1; xdotool type --delay 30 'typed words '\n"
                         "sleep 2; kill -TERM $pid\n"
                         "wait $pid; echo \"exit $?\" > '%3/exit.txt'\n"
                         "openbox --exit\n")
                     .arg(QString(MINTPAGE_BINARY), notebook, home.path())
                     .toUtf8());
    script.close();
    QProcessEnvironment env = homeEnvironment(home.path());
    env.insert("QT_QPA_PLATFORM", "xcb");
    QProcess session;
    session.setProcessEnvironment(env);
    session.start(xvfbRun, {"-a", "-s", "-screen 0 1600x1000x24", openbox, "--startup", "sh " + script.fileName()});
    QVERIFY(session.waitForFinished(120000));

    QFile exit(home.filePath("exit.txt"));
    QVERIFY(exit.open(QIODevice::ReadOnly));
    QCOMPARE(exit.readAll().trimmed(), QByteArray("exit 0"));
    QCOMPARE(readBook(notebook).at(0).CONTENTCN.toString(), QString("typed words old body"));
    const QStringList copies = QDir(home.filePath("DBBackup")).entryList(QDir::Files);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(readBook(home.filePath("DBBackup/" + copies.first())), readBook(notebook));
}

void TestEndToEnd::secondSignalEndsAtOnce()
{
    QTemporaryDir home;
    const QString notebook = home.filePath("notes.db");
    NotebookBuilder(notebook).add(0, "note", "body", "Text");
    QProcess mintpage;
    startWithNotebook(mintpage, home, notebook);
    QTRY_COMPARE_WITH_TIMEOUT(storedNotebookPathOrNone(home.path()), notebook, 60000); // up and running

    // Another program holds the notebook: the close's backup waits for it,
    // its temporary copy already made.
    const NotebookLocker lock(notebook);
    ::kill(pid_t(mintpage.processId()), SIGTERM);
    const auto copying = [&] {
        return !QDir(home.filePath("DBBackup")).entryList(QDir::Files | QDir::Hidden).isEmpty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(copying(), 60000);
    QCOMPARE(mintpage.state(), QProcess::Running);

    // The second signal ends it as SIGTERM does by default, without the
    // wait for the lock and without the message of the failed backup.
    ::kill(pid_t(mintpage.processId()), SIGTERM);
    QVERIFY(mintpage.waitForFinished(60000));
    QCOMPARE(mintpage.exitStatus(), QProcess::CrashExit);
    QVERIFY(!mintpage.readAllStandardError().contains("您的库文件"));
}

void TestEndToEnd::windowKeepsItsPlaceUnderAWindowManager_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::newRow("300,200") << 300 << 200;
    QTest::newRow("top left corner") << 0 << 0; // openbox would centre a window it may place itself
}

void TestEndToEnd::windowKeepsItsPlaceUnderAWindowManager()
{
    // Only a real window manager adds a frame; the offscreen platform has none.
    const QString xvfbRun = QStandardPaths::findExecutable("xvfb-run");
    const QString openbox = QStandardPaths::findExecutable("openbox");
    if (xvfbRun.isEmpty() || openbox.isEmpty())
        QSKIP("needs xvfb-run and openbox");
    QFETCH(int, left);
    QFETCH(int, top);

    QTemporaryDir home;
    const QString params = paramDatabaseIn(home.path());
    QProcessEnvironment env = homeEnvironment(home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess first; // creates the settings
    first.setProcessEnvironment(env);
    first.start(MINTPAGE_BINARY, {"--screenshot", home.filePath("first.png")});
    QVERIFY(first.waitForFinished(60000));
    QCOMPARE(first.exitCode(), 0);
    storeWindowPlace(params, left, top);

    // Three starts in a row under openbox, the settings kept after each.
    QFile script(home.filePath("starts.sh"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QString("for run in 1 2 3; do\n"
                         "  '%1' --screenshot '%2/shot.png' || echo \"start $run failed\" >&2\n"
                         "  cp '%3' '%2/after'$run'.db'\n"
                         "done\n"
                         "openbox --exit\n")
                     .arg(QString(MINTPAGE_BINARY), home.path(), params)
                     .toUtf8());
    script.close();
    env.insert("QT_QPA_PLATFORM", "xcb");
    QProcess session;
    session.setProcessEnvironment(env);
    session.start(xvfbRun, {"-a", "-s", "-screen 0 1920x1080x24", openbox, "--startup", "sh " + script.fileName()});
    QVERIFY(session.waitForFinished(120000));
    QVERIFY2(!session.readAllStandardError().contains("failed"), "a start under openbox failed");

    for (int run = 1; run <= 3; ++run) {
        const auto place = storedWindowPlace(home.filePath(QString("after%1.db").arg(run)));
        QCOMPARE(place.value("left"), QString::number(left));
        QCOMPARE(place.value("top"), QString::number(top));
        QCOMPARE(place.value("width"), QString("1600"));
        QCOMPARE(place.value("height"), QString("900"));
    }
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_end_to_end.moc"
