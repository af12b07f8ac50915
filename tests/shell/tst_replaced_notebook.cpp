// A notebook that another program replaces while it is open (a sync tool, a
// restored backup): the next commands see the file as it is now, and a save
// writes into it without damaging it, or fails with a message.

#include "editor/u_frame_SynEditor.h"
#include "main_window_fixture.h"
#include "support/file_replacer.h"

#include <QToolButton>
#include <QtTest>
#include <Qsci/qsciscintilla.h>

using namespace mp::test;

namespace {

const QString RecycleBin = QStringLiteral("文档回收站");

struct Bodies {
    QString alpha;
    QString beta;
    QString bigRow; // empty: no such row
};

void buildNotebook(const QString &path, const Bodies &bodies)
{
    NotebookBuilder nb(path);
    nb.add(-1, RecycleBin, QVariant(), QString(), -1); // the load then only reads
    nb.add(0, "alpha", bodies.alpha, "Text");
    nb.add(0, "beta", bodies.beta, "SQL");
    if (!bodies.bigRow.isEmpty())
        nb.add(0, "gamma", bodies.bigRow, "Text");
}

const QString ReplacedNotice = QStringLiteral("笔记本文件已被其他程序替换, 已重新打开 ");
const QString BodyChangedQuestion = QStringLiteral("这个节点的内容在打开之后已被其他程序修改。\r\n"
                                                   "覆盖: 用编辑器中的内容覆盖它; 取消: 不保存, 继续编辑 [覆盖|取消]");
const QString SaveFailed = QStringLiteral(" 对编辑器中修改后的内容进行保存时发生了错误 ");

const Bodies Original{"body of alpha", "body of beta", QString()};
// An older notebook: other bodies and a row spread over many pages.
const Bodies Older{"older body of alpha", "older body of beta", QString(20000, QLatin1Char('g'))};
// Written by the same statements with texts of the same lengths: SQLite's
// own header stamp cannot tell it from the original.
const Bodies SameStamp{"BODY OF ALPHA", "BODY OF BETA", QString()};

} // namespace

class TestReplacedNotebook : public QObject {
    Q_OBJECT
private slots:
    void saveAfterReplacementWritesTheNewFile_data();
    void saveAfterReplacementWritesTheNewFile();
    void saveAfterRemovalFailsWithMessage();
    void saveIntoAnotherNotebookWritesNothing_data();
    void saveIntoAnotherNotebookWritesNothing();
};

void TestReplacedNotebook::saveAfterReplacementWritesTheNewFile_data()
{
    QTest::addColumn<ReplaceWay>("way");
    QTest::addColumn<bool>("sameStamp");
    QTest::addColumn<bool>("readAfterReplacing");
    for (const ReplaceWay way : {ReplaceWay::InPlace, ReplaceWay::RenameOver})
        for (const bool sameStamp : {false, true})
            for (const bool read : {false, true})
                QTest::addRow("%s, %s, %s", way == ReplaceWay::InPlace ? "written in place" : "renamed over",
                              sameStamp ? "same header stamp" : "older notebook",
                              read ? "read before editing" : "edited at once")
                    << way << sameStamp << read;
}

void TestReplacedNotebook::saveAfterReplacementWritesTheNewFile()
{
    QFETCH(ReplaceWay, way);
    QFETCH(bool, sameStamp);
    QFETCH(bool, readAfterReplacing);

    MainWindowFixture m;
    const Bodies &other = sameStamp ? SameStamp : Older;
    buildNotebook(m.notebookPath(), Original);
    const QString otherPath = m.f.file("other.db");
    buildNotebook(otherPath, other);
    if (sameStamp)
        QCOMPARE(sqliteCacheStamp(otherPath), sqliteCacheStamp(m.notebookPath()));

    TfrmMain &w = m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel("beta"));
    m.tree()->setCurrentItem(m.topLevel("alpha"));
    QCOMPARE(w.SynEditor->ContentText(), Original.alpha);

    replaceFile(way, m.notebookPath(), fileBytes(otherPath));

    if (readAfterReplacing) {
        m.tree()->setCurrentItem(m.topLevel("beta"));
        QCOMPARE(w.SynEditor->ContentText(), other.beta);
        m.tree()->setCurrentItem(m.topLevel("alpha"));
        QCOMPARE(w.SynEditor->ContentText(), other.alpha);
        QCoreApplication::processEvents(); // the notice of a replacement, and the tree reloaded
    }
    w.SynEditor->meniReadOnlyEditClick();
    QTest::keyClicks(w.SynEditor->SynEditContent, "typed ");
    const QString typed = w.SynEditor->ContentText();
    // A body read before the replacement differs from the one stored now:
    // the save asks before it overwrites it.
    m.f.fakes.prompter.confirmAnswers << true;
    w.SynEditor->meniWritableSaveClick();
    QCoreApplication::processEvents();

    QStringList expectedMessages;
    if (way == ReplaceWay::RenameOver)
        expectedMessages << ReplacedNotice;
    if (!readAfterReplacing)
        expectedMessages << BodyChangedQuestion;
    std::sort(expectedMessages.begin(), expectedMessages.end());
    QStringList messages = m.f.fakes.prompter.messages;
    std::sort(messages.begin(), messages.end());
    QCOMPARE(messages, expectedMessages);
    QVERIFY(!w.SynEditor->IsModified());
    QCOMPARE(integrityCheck(m.notebookPath()), QString("ok"));
    // The file is the replacement with the saved body, nothing of the old file.
    QVector<BookRow> expected = readBook(otherPath);
    expected[1].CONTENTCN = typed;
    QCOMPARE(readBook(m.notebookPath()), expected);

    // The daily copy at close is as sound as the file.
    QVERIFY(w.close());
    const QStringList backups = QDir(m.f.file("DBBackup")).entryList(QDir::Files);
    QCOMPARE(backups.size(), 1);
    QCOMPARE(integrityCheck(m.f.file("DBBackup/") + backups.first()), QString("ok"));
}

void TestReplacedNotebook::saveAfterRemovalFailsWithMessage()
{
    MainWindowFixture m;
    buildNotebook(m.notebookPath(), Original);
    TfrmMain &w = m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel("alpha"));

    QVERIFY(QFile::remove(m.notebookPath()));
    w.SynEditor->meniReadOnlyEditClick();
    QTest::keyClicks(w.SynEditor->SynEditContent, "typed ");
    w.SynEditor->meniWritableSaveClick();

    // Never written into a file that is gone, never a new empty notebook.
    QCOMPARE(m.f.fakes.prompter.messages,
             QStringList({" 对编辑器中修改后的内容进行保存时发生了错误 \r\nunable to open database file: "
                          + m.notebookPath() + " is no longer there"}));
    QVERIFY(w.SynEditor->IsModified());
    QVERIFY(!QFile::exists(m.notebookPath()));
}

void TestReplacedNotebook::saveIntoAnotherNotebookWritesNothing_data()
{
    QTest::addColumn<QStringList>("titles"); // of the new notebook's rows after the bin
    QTest::addColumn<QString>("reason");
    QTest::newRow("alpha's id is another node")
        << QStringList({"gamma", "delta"}) << QStringLiteral("笔记本文件中这个位置已是另一个节点");
    QTest::newRow("no row with alpha's id") << QStringList() << QStringLiteral("内容所属的节点已不在笔记本文件中");
}

void TestReplacedNotebook::saveIntoAnotherNotebookWritesNothing()
{
    QFETCH(QStringList, titles);
    QFETCH(QString, reason);
    MainWindowFixture m;
    buildNotebook(m.notebookPath(), Original);
    const QString otherPath = m.f.file("other.db");
    {
        NotebookBuilder nb(otherPath);
        nb.add(-1, RecycleBin, QVariant(), QString(), -1);
        for (const QString &title : titles)
            nb.add(0, title, "body of " + title, "Text");
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel("alpha"));
    w.SynEditor->meniReadOnlyEditClick();
    QTest::keyClicks(w.SynEditor->SynEditContent, "typed ");
    const QString typed = w.SynEditor->ContentText();

    replaceByRename(m.notebookPath(), fileBytes(otherPath));
    w.SynEditor->meniWritableSaveClick();
    QCoreApplication::processEvents();

    // Nothing written; the text stays in the editor, still in edit mode;
    // the user learns why, and once that the notebook was opened afresh.
    QCOMPARE(readBook(m.notebookPath()), readBook(otherPath));
    const QStringList &messages = m.f.fakes.prompter.messages;
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages.at(0).startsWith(SaveFailed + "\r\n" + reason), qPrintable(messages.at(0)));
    QCOMPARE(messages.at(1), ReplacedNotice);
    QVERIFY(!w.SynEditor->IsReadOnly());
    QVERIFY(w.SynEditor->IsModified());
    QCOMPARE(w.SynEditor->ContentText(), typed);
    // The tree shows the notebook now at the path.
    QStringList shown = titles;
    shown.sort();
    shown << RecycleBin;
    QCOMPARE(m.titles(), shown);
    QVERIFY(!m.tree()->currentItem()); // no node of the new file looks like the one being edited

    // Saving again still writes nothing.
    w.SynEditor->TimeAutoSaveContentTimer();
    QCOMPARE(readBook(m.notebookPath()), readBook(otherPath));
    QCOMPARE(w.SynEditor->ContentText(), typed);

    // Closing asks whether to close without the text; Cancel keeps the window.
    m.f.fakes.prompter.messages.clear();
    QVERIFY(!w.close());
    QCOMPARE(m.f.fakes.prompter.messages.size(), 2);
    QVERIFY(m.f.fakes.prompter.messages.last().endsWith("[不保存, 关闭|取消]"));
    m.f.fakes.prompter.confirmAnswers << true;
    QVERIFY(w.close());
    QCOMPARE(readBook(m.notebookPath()), readBook(otherPath));
}

QTEST_MAIN(TestReplacedNotebook)
#include "tst_replaced_notebook.moc"
