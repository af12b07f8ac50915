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
    }
    w.SynEditor->meniReadOnlyEditClick();
    QTest::keyClicks(w.SynEditor->SynEditContent, "typed ");
    const QString typed = w.SynEditor->ContentText();
    w.SynEditor->meniWritableSaveClick();

    QCOMPARE(m.f.fakes.prompter.messages, QStringList());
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
    QCOMPARE(m.f.fakes.prompter.messages, QStringList({" 对编辑器中修改后的内容进行保存时发生了错误 "}));
    QVERIFY(w.SynEditor->IsModified());
    QVERIFY(!QFile::exists(m.notebookPath()));
}

QTEST_MAIN(TestReplacedNotebook)
#include "tst_replaced_notebook.moc"
