// Runs the built program the way a user would, without a display: open a
// notebook, render the window, close it, and look at what it left behind.

#include "support/notebook_builder.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace mp::test;

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void screenshotRunOpensRendersAndBacksUp();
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

    QProcess mintpage;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    mintpage.setProcessEnvironment(env);
    mintpage.start(MINTPAGE_BINARY, {notebook, "--screenshot", png});
    QVERIFY(mintpage.waitForFinished(60000));
    QCOMPARE(mintpage.exitStatus(), QProcess::NormalExit);
    QVERIFY2(mintpage.exitCode() == 0, mintpage.readAllStandardError().constData());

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

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_end_to_end.moc"
