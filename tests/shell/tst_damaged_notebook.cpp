// A damaged notebook is noticed by the read that meets the damage (on
// opening, in a branch, in a body), and the ways out are offered once: its
// newest backup that checks, or the salvage of what can still be read. The
// damaged file is only ever read.

#include "main_window_fixture.h"
#include "shell/u_frame_Toolbar.h"
#include "storage/notebook_backup.h"
#include "storage/notebook_statements.h"
#include "support/damaged_file.h"
#include "support/file_replacer.h"

#include <QtTest>

using namespace mp::test;

class TestDamagedNotebook : public QObject {
    Q_OBJECT
private slots:
    void damageIsMetByWhatTheUserDoes_data();
    void damageIsMetByWhatTheUserDoes();
    void wayOutOpensTheNotebookChosen_data();
    void wayOutOpensTheNotebookChosen();
};

namespace {

const QString Question = "库文件已损坏, 无法正常打开:\r\n";
const QByteArray ChildMarker = "CHILD-ROW-MARKER";
const QByteArray BodyMarker = "MIDDLE-OF-THE-LARGE-BODY";

// Its pages: the top level first, the large body's, the folder's
// children's, the indexes'. Opened before by this program, it has the
// recycle bin, the indexes and the table of versions, so opening it
// writes nothing; otherwise the first opening adds that table.
void buildNotebook(const QString &path, const QString &title, bool openedBefore = true)
{
    NotebookBuilder nb(path);
    if (openedBefore) {
        nb.exec(mp::BookSql::CreateHistoryTable);
        nb.exec(mp::BookSql::CreateHistoryIndex);
    }
    nb.add(-1, "文档回收站", QVariant(), QString(), -1);
    nb.add(0, title + " a", "first body");
    const qint64 folder = nb.addDir(0, title + " folder");
    nb.add(0, title + " large",
           QString("x").repeated(8000) + QString::fromLatin1(BodyMarker) + QString("y").repeated(12000));
    for (int i = 0; i < 120; ++i)
        nb.add(folder, QString("child %1 ").arg(i, 3, 10, QChar('0')) + (i == 60 ? ChildMarker : ""),
               QString("body %1 ").arg(i).repeated(40));
    nb.exec(mp::BookSql::CreateParentIndex);
    nb.exec(mp::BookSql::CreateTitleIndex);
}

// "child row": the page of a child in the folder; "body": a page in the
// middle of the large body; else as damageFile does.
bool damage(const QString &path, const QString &how)
{
    if (how == "child row")
        return overwritePageHolding(path, ChildMarker);
    if (how == "body")
        return overwritePageHolding(path, BodyMarker);
    return damageFile(path, how);
}

QString backupPath(const QString &notebook, const QString &day)
{
    return mp::NotebookBackup::BackupFolder(notebook) + '/' + mp::NotebookBackup::BackupFileName(notebook, day);
}

// Backups "DD:good" or "DD:bad" of days in January 2024.
bool makeBackups(const QString &notebook, const QStringList &backups)
{
    for (const QString &backup : backups) {
        const QString day = "2024-01-" + backup.section(':', 0, 0);
        if (!QDir().mkpath(mp::NotebookBackup::BackupFolder(notebook)))
            return false;
        buildNotebook(backupPath(notebook, day), "backup " + day);
        if (backup.endsWith(":bad") && !damageFile(backupPath(notebook, day), "truncated"))
            return false;
    }
    return true;
}

int questionsIn(const QStringList &messages)
{
    return int(std::count_if(messages.cbegin(), messages.cend(),
                             [](const QString &message) { return message.startsWith(Question); }));
}

QTreeWidgetItem *child(QTreeWidgetItem *parent, const QString &title)
{
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == title)
            return parent->child(i);
    return nullptr;
}

QStringList newNotebooksBeside(const QString &folder)
{
    return QDir(folder).entryList({"damaged-*"}, QDir::Files | QDir::Hidden);
}

} // namespace

void TestDamagedNotebook::damageIsMetByWhatTheUserDoes_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("atStartUp");    // stored by the last run, else opened by the open command
    QTest::addColumn<bool>("openedBefore"); // by this program (see buildNotebook)
    QTest::addColumn<QString>("metBy");     // "opening", "branch", "body"
    // SQLite refuses a file shorter than its header says at its first read;
    // the middle page of this notebook holds rows of the folder's children.
    // clang-format off
    QTest::newRow("truncated, open command") << "truncated" << false << true << "opening";
    QTest::newRow("truncated, start-up") << "truncated" << true << true << "opening";
    QTest::newRow("not SQLite, open command") << "not SQLite" << false << true << "opening";
    QTest::newRow("not SQLite, start-up") << "not SQLite" << true << true << "opening";
    QTest::newRow("middle page, open command") << "overwritten" << false << true << "branch";
    QTest::newRow("a child's page, start-up") << "child row" << true << true << "branch";
    QTest::newRow("a body's page, open command") << "body" << false << true << "body";
    QTest::newRow("a body's page, start-up") << "body" << true << true << "body";
    // The first write of this program into a file waits for SQLite's check.
    QTest::newRow("a body's page, first opening") << "body" << false << false << "opening";
    QTest::newRow("a child's page, first opening at start-up") << "child row" << true << false << "opening";
    // clang-format on
}

void TestDamagedNotebook::damageIsMetByWhatTheUserDoes()
{
    QFETCH(QString, damage);
    QFETCH(bool, atStartUp);
    QFETCH(bool, openedBefore);
    QFETCH(QString, metBy);
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "shown");
    }
    const QString damaged = m.f.file("damaged.db");
    buildNotebook(damaged, "damaged", openedBefore);
    QVERIFY(makeBackups(damaged, {"03:good"}));
    QVERIFY(::damage(damaged, damage));
    const QByteArray before = fileBytes(damaged);
    const QStringList &messages = m.f.fakes.prompter.messages;
    QStringList metAt;
    const auto step = [&](const QString &name) {
        QCoreApplication::processEvents(); // the offer follows the command that met the damage
        for (int i = metAt.size(); i < questionsIn(messages); ++i)
            metAt << name;
    };

    TfrmMain &w = m.open(atStartUp ? damaged : m.notebookPath());
    if (!atStartUp)
        w.Toolbar->OpenDatabaseFile(damaged);
    step("opening");
    if (QTreeWidgetItem *folder = m.topLevel("damaged folder"))
        folder->setExpanded(true);
    step("branch");
    if (QTreeWidgetItem *large = m.topLevel("damaged large"))
        m.tree()->setCurrentItem(large);
    step("body");
    // Once for each opening: a second read that fails asks nothing more.
    if (QTreeWidgetItem *folder = m.topLevel("damaged folder")) {
        folder->setExpanded(false);
        if (QTreeWidgetItem *first = child(folder, "child 000"))
            m.tree()->setCurrentItem(first);
        folder->setExpanded(true);
    }
    if (QTreeWidgetItem *large = m.topLevel("damaged large")) {
        m.tree()->setCurrentItem(m.topLevel("damaged a"));
        m.tree()->setCurrentItem(large);
    }
    step("again");

    QCOMPARE(metAt, QStringList{metBy});
    const QString question = *std::find_if(messages.cbegin(), messages.cend(),
                                           [](const QString &message) { return message.startsWith(Question); });
    QVERIFY2(question.startsWith(Question + damaged + "\r\n"), qPrintable(question));
    QVERIFY2(question.contains("\r\n最近的完好备份: damaged_2024-01-03.backup-KX (2024-01-03) ["),
             qPrintable(question));
    // Nothing is left to salvage of a file SQLite cannot read at all.
    QCOMPARE(question.endsWith(" [打开最近的完好备份]"), damage == "not SQLite");
    QCOMPARE(question.endsWith(" [打开最近的完好备份|抢救可以读取的内容]"), damage != "not SQLite");
    // Cancelled: the damaged file is only read; nothing new beside it.
    QCOMPARE(fileBytes(damaged), before);
    QVERIFY(!QFileInfo::exists(damaged + "-journal") && !QFileInfo::exists(damaged + "-wal"));
    QCOMPARE(newNotebooksBeside(m.f.file("")), QStringList());
}

void TestDamagedNotebook::wayOutOpensTheNotebookChosen_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QStringList>("backups"); // "DD:good" or "DD:bad", days of January 2024
    QTest::addColumn<int>("answer");          // the way chosen, -1 for Cancel
    QTest::addColumn<QString>("opened");      // "restored-DAY", "salvaged-DAY" or "" when nothing opened instead
    // clang-format off
    QTest::newRow("truncated, good backup") << "truncated" << QStringList{"03:good"} << 0 << "restored-2024-01-03";
    QTest::newRow("overwritten, newest bad") << "overwritten" << QStringList{"02:good", "04:bad"} << 0 << "restored-2024-01-02";
    QTest::newRow("not SQLite, newest bad") << "not SQLite" << QStringList{"02:good", "04:bad"} << 0 << "restored-2024-01-02";
    QTest::newRow("truncated, salvaged") << "truncated" << QStringList{"03:good"} << 1 << "salvaged-2024-01-05";
    QTest::newRow("child row, only a bad backup, salvaged") << "child row" << QStringList{"04:bad"} << 0 << "salvaged-2024-01-05";
    QTest::newRow("overwritten, no backup, salvaged") << "overwritten" << QStringList{} << 0 << "salvaged-2024-01-05";
    QTest::newRow("overwritten, cancelled") << "overwritten" << QStringList{"03:good"} << -1 << "";
    // clang-format on
}

void TestDamagedNotebook::wayOutOpensTheNotebookChosen()
{
    QFETCH(QString, damage);
    QFETCH(QStringList, backups);
    QFETCH(int, answer);
    QFETCH(QString, opened);
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "shown");
    }
    const QString damaged = m.f.file("damaged.db");
    // Opened here for the first time: every damage is met on opening.
    buildNotebook(damaged, "damaged", false);
    const QVector<BookRow> rows = readBook(damaged);
    QVERIFY(makeBackups(damaged, backups));
    QVERIFY(::damage(damaged, damage));
    const QByteArray before = fileBytes(damaged);
    m.f.fakes.prompter.actionAnswers = {answer};
    TfrmMain &w = m.open(m.notebookPath());

    w.Toolbar->OpenDatabaseFile(damaged);
    QCoreApplication::processEvents();

    const QStringList &messages = m.f.fakes.prompter.messages;
    QCOMPARE(questionsIn(messages), 1);
    const QStringList beside = newNotebooksBeside(m.f.file(""));
    QCOMPARE(fileBytes(damaged), before);
    if (opened.isEmpty()) {
        QCOMPARE(beside, QStringList());
        QCOMPARE(dm->NotebookPath(), damaged); // listed as far as it reads, nothing else opened
        return;
    }
    const QString path = m.f.file("damaged-" + opened + ".db");
    QCOMPARE(beside, QStringList{QFileInfo(path).fileName()});
    QCOMPARE(dm->NotebookPath(), path);
    QCOMPARE(integrityCheck(path), "ok");
    const QString done = *std::find_if(messages.cbegin(), messages.cend(), [&path](const QString &message) {
        return message.endsWith("\r\n" + path) || message.contains("\r\n" + path + "\r\n");
    });
    if (opened.startsWith("restored")) {
        const QString day = opened.mid(QString("restored-").size());
        QCOMPARE(done, "已把 " + day + " 的备份复制为新的库文件并打开:\r\n" + path);
        QCOMPARE(m.titles(), QStringList({"backup " + day + " a", "backup " + day + " folder",
                                          "backup " + day + " large", "文档回收站"}));
        return;
    }
    // The salvage: every row copied is the row as stored, the rest listed.
    const QVector<BookRow> salvaged = readBook(path);
    for (const BookRow &row : salvaged)
        QVERIFY(rows.contains(row));
    QVERIFY(salvaged.size() < rows.size());
    QVERIFY2(done.startsWith(
                 QString("已把可以读取的 %1 个节点和 0 个历史版本抢救到新的库文件并打开:\r\n").arg(salvaged.size())
                 + path + "\r\n无法读取的部分:"),
             qPrintable(done));
    const QString lostList = m.f.fakes.prompter.details.last();
    QVERIFY2(lostList.startsWith("BOOK: 行号 "), qPrintable(lostList));
    QCOMPARE(m.titles().size(), int(std::count_if(salvaged.cbegin(), salvaged.cend(),
                                                  [](const BookRow &row) { return row.PID == 0 || row.PID == -1; })));
}

QTEST_MAIN(TestDamagedNotebook)
#include "tst_damaged_notebook.moc"
