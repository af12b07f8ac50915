#include "main_window_fixture.h"
#include "shell/u_frame_Toolbar.h"
#include "storage/notebook_backup.h"

#include <QtTest>

using namespace mp::test;

class TestDamagedNotebook : public QObject {
    Q_OBJECT
private slots:
    void damagedNotebookOpensFromItsNewestGoodBackup_data();
    void damagedNotebookOpensFromItsNewestGoodBackup();
};

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A notebook of many pages, so that damage in its middle hits its tree.
void buildNotebook(const QString &path, const QString &title)
{
    NotebookBuilder nb(path);
    for (int i = 0; i < 300; ++i)
        nb.add(0, title + QString::number(i), QString("body %1 ").arg(i).repeated(60));
}

void damage(const QString &path, const QString &how)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    if (how == "truncated") {
        QVERIFY(file.resize(size / 2));
    } else {
        QVERIFY(file.seek(size / 2 / 4096 * 4096));
        file.write(QByteArray(4096, '\xA5'));
    }
}

} // namespace

void TestDamagedNotebook::damagedNotebookOpensFromItsNewestGoodBackup_data()
{
    QTest::addColumn<QString>("damage");      // "truncated" or "overwritten"
    QTest::addColumn<QStringList>("backups"); // "DAY:good" or "DAY:bad", days of January 2024
    QTest::addColumn<int>("answer");          // the way chosen, -1 for Cancel
    QTest::addColumn<QString>("restoredDay"); // empty when nothing was opened instead
    QTest::addColumn<bool>("atStartUp");      // stored by the last run, else opened by the open command
    // clang-format off
    QTest::newRow("truncated, a good backup") << "truncated" << QStringList{"03:good"} << 0 << "2024-01-03" << false;
    QTest::newRow("overwritten, a good backup") << "overwritten" << QStringList{"03:good"} << 0 << "2024-01-03" << false;
    QTest::newRow("truncated, newest bad") << "truncated" << QStringList{"02:good", "04:bad"} << 0 << "2024-01-02" << false;
    QTest::newRow("overwritten, newest bad") << "overwritten" << QStringList{"02:good", "04:bad"} << 0 << "2024-01-02" << false;
    QTest::newRow("truncated, only a bad backup") << "truncated" << QStringList{"04:bad"} << 0 << "" << false;
    QTest::newRow("truncated, no backup") << "truncated" << QStringList{} << 0 << "" << false;
    QTest::newRow("overwritten, cancelled") << "overwritten" << QStringList{"03:good"} << -1 << "" << false;
    QTest::newRow("start-up, truncated, a good backup") << "truncated" << QStringList{"03:good"} << 0 << "2024-01-03" << true;
    QTest::newRow("start-up, overwritten, cancelled") << "overwritten" << QStringList{"03:good"} << -1 << "" << true;
    // clang-format on
}

void TestDamagedNotebook::damagedNotebookOpensFromItsNewestGoodBackup()
{
    QFETCH(QString, damage);
    QFETCH(QStringList, backups);
    QFETCH(int, answer);
    QFETCH(QString, restoredDay);
    QFETCH(bool, atStartUp);
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "shown");
    }
    const QString damaged = m.f.file("damaged.db");
    buildNotebook(damaged, "damaged ");
    ::damage(damaged, damage);
    for (const QString &backup : backups) {
        const QString day = "2024-01-" + backup.section(':', 0, 0);
        const QString path =
            mp::NotebookBackup::BackupFolder(damaged) + '/' + mp::NotebookBackup::BackupFileName(damaged, day);
        QVERIFY(QDir().mkpath(mp::NotebookBackup::BackupFolder(damaged)));
        buildNotebook(path, "backup " + day + " ");
        if (backup.endsWith(":bad"))
            ::damage(path, "truncated");
    }
    const QByteArray before = bytesOf(damaged);
    m.f.fakes.prompter.actionAnswers = {answer};
    const QString restored = m.f.file("damaged-restored-" + restoredDay + ".db");

    TfrmMain &w = m.open(atStartUp ? damaged : m.notebookPath());
    const bool opened = atStartUp ? dm->NotebookPath() == restored : w.Toolbar->OpenDatabaseFile(damaged);

    const QStringList &messages = m.f.fakes.prompter.messages;
    QVERIFY2(!messages.isEmpty() && messages.first().startsWith("库文件已损坏, 无法正常打开:\r\n" + damaged + "\r\n"),
             qPrintable(messages.join('\n')));
    QVERIFY(messages.first().endsWith(" [打开最近的完好备份]"));
    // The damaged file is only read: same bytes, no journal beside it.
    QCOMPARE(bytesOf(damaged), before);
    QVERIFY(!QFileInfo::exists(damaged + "-journal") && !QFileInfo::exists(damaged + "-wal"));
    QCOMPARE(opened, !restoredDay.isEmpty());
    if (opened) {
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(1), "已把 " + restoredDay + " 的备份复制为新的库文件并打开:\r\n" + restored);
        QCOMPARE(dm->NotebookPath(), restored);
        QCOMPARE(m.titles().first(), "backup " + restoredDay + " 0");
        QCOMPARE(m.titles().size(), 301);
    } else {
        // Nothing else opened; the notebook shown before stays.
        QCOMPARE(messages.size(), answer < 0 ? 1 : 2);
        QVERIFY(answer < 0 || messages.at(1).startsWith("DBBackup 中没有这个库文件的完好备份"));
        if (atStartUp) {
            QCOMPARE(m.titles(), QStringList());
        } else {
            QCOMPARE(dm->NotebookPath(), m.notebookPath());
            QCOMPARE(m.titles(), QStringList({"shown", "文档回收站"}));
        }
        QCOMPARE(QDir(m.f.file("")).entryList({"damaged-restored-*"}, QDir::Files | QDir::Hidden), QStringList());
    }
}

QTEST_MAIN(TestDamagedNotebook)
#include "tst_damaged_notebook.moc"
