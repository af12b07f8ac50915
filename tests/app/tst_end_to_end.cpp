// Runs the built program the way a user would, without a display: open a
// notebook, render the window, close it, and look at what it left behind.

#include "support/notebook_builder.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace mp::test;

namespace {

struct Run {
    int exitCode = -1;
    QByteArray errors; // everything the program wrote to standard error
};

// Runs the program offscreen with HOME (and the runtime folder Qt wants) in
// the given folder; message boxes of a --screenshot run go to standard error.
Run runMintpage(const QTemporaryDir &home, const QStringList &arguments)
{
    QDir(home.path()).mkdir("runtime");
    QFile::setPermissions(home.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                        | QFileDevice::ExeOwner);
    QProcess mintpage;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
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
    void messageDuringRunReachesStandardError();
};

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
    const QString params = home.filePath("brightloom/mintpage/MPParam.DB");
    QString stored;
    for (const QStringList &row : readTable(params, "AppParams"))
        if (row.at(3) == "DataBasePathName")
            stored = row.at(4);
    QCOMPARE(stored, notebook);

    // The recycle bin was added, and the day's backup is a copy of the file.
    QCOMPARE(readBook(notebook).size(), 4);
    const QStringList backups = QDir(home.filePath("DBBackup")).entryList(QDir::Files);
    QCOMPARE(backups.size(), 1);
    QVERIFY(backups.first().startsWith("工作 笔记_"));
    QVERIFY(backups.first().endsWith(".backup-KX"));
    QFile original(notebook), copy(home.filePath("DBBackup/" + backups.first()));
    QVERIFY(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), original.readAll());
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

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_end_to_end.moc"
