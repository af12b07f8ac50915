// Other programs writing to the open notebook: one holding a lock while a
// node is chosen, one changing the body being edited. A save writes exactly
// the row the editor's text was read from, or nothing.

#include "editor/u_frame_SynEditor.h"
#include "main_window_fixture.h"
#include "shell/u_frame_Toolbar.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>
#include <Qsci/qsciscintilla.h>

using namespace mp::test;

namespace {

const QString SaveFailed = QStringLiteral(" 对编辑器中修改后的内容进行保存时发生了错误 ");
const QString NotSelectedNodesText = QStringLiteral(" 编辑器中显示的不是所选节点的内容, 请重新选择该节点后再编辑 ");

void buildNotebook(const QString &path)
{
    NotebookBuilder nb(path);
    nb.add(-1, QStringLiteral("文档回收站"), QVariant(), QString(), -1);
    nb.add(0, "alpha", "body of alpha", "Text"); // 2
    nb.add(0, "beta", "body of beta", "SQL");    // 3
}

// Another program's connection to the notebook.
class OtherProgram {
public:
    explicit OtherProgram(const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", Name);
        db.setDatabaseName(path);
        db.open();
    }
    ~OtherProgram() { QSqlDatabase::removeDatabase(Name); }
    bool exec(const QString &sql) { return QSqlQuery(QSqlDatabase::database(Name)).exec(sql); }

private:
    static constexpr const char *Name = "other program";
};

} // namespace

class TestOtherWriters : public QObject {
    Q_OBJECT
private slots:
    void failedSelectionNeverSavesOverAnotherRow();
    void bodyChangedByAnotherProgramAsksBeforeOverwriting_data();
    void bodyChangedByAnotherProgramAsksBeforeOverwriting();
};

void TestOtherWriters::failedSelectionNeverSavesOverAnotherRow()
{
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    dm->con_MP.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0"); // a locked file fails at once
    TfrmMain &w = m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel("alpha"));
    QCOMPARE(w.SynEditor->ContentText(), QString("body of alpha"));

    QStringList &messages = m.f.fakes.prompter.messages;
    {
        OtherProgram other(m.notebookPath());
        QVERIFY(other.exec("BEGIN EXCLUSIVE"));
        m.tree()->setCurrentItem(m.topLevel("beta"));
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.first().startsWith(" 在转换节点查找相关内容时发生了错误 \r\n"));
        QVERIFY(other.exec("ROLLBACK"));
    }
    // The tree shows beta, the editor still alpha's text: it may not be edited.
    QCOMPARE(m.tree()->currentItem()->text(0), QString("beta"));
    QCOMPARE(w.SynEditor->ContentText(), QString("body of alpha"));
    QVERIFY(!w.SynEditor->ShowsSelectedNode());
    w.Toolbar->TimeControlMenuTimer();
    QVERIFY(!w.Toolbar->spebEditorEditContent->isEnabled());
    w.SynEditor->meniReadOnlyEditClick();
    QVERIFY(w.SynEditor->IsReadOnly());
    QCOMPARE(messages.last(), NotSelectedNodesText);
    const QVector<BookRow> before = readBook(m.notebookPath());

    // Clicking the selected node again shows its own body; then it edits and
    // saves into its own row.
    const QRect betaRow = m.tree()->visualItemRect(m.topLevel("beta"));
    QTest::mouseClick(m.tree()->viewport(), Qt::LeftButton, {}, betaRow.center());
    QCOMPARE(w.SynEditor->ContentText(), QString("body of beta"));
    w.Toolbar->TimeControlMenuTimer();
    QVERIFY(w.Toolbar->spebEditorEditContent->isEnabled());
    w.SynEditor->meniReadOnlyEditClick();
    QVERIFY(!w.SynEditor->IsReadOnly());
    QTest::keyClicks(w.SynEditor->SynEditContent, "typed ");
    w.SynEditor->meniWritableSaveClick();
    QVERIFY(w.SynEditor->IsReadOnly());

    QVector<BookRow> expected = before;
    expected[2].CONTENTCN = "typed body of beta";
    QCOMPARE(readBook(m.notebookPath()), expected);
}

void TestOtherWriters::bodyChangedByAnotherProgramAsksBeforeOverwriting_data()
{
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("覆盖") << true;
    QTest::newRow("取消") << false;
}

void TestOtherWriters::bodyChangedByAnotherProgramAsksBeforeOverwriting()
{
    QFETCH(bool, overwrite);
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    TfrmMain &w = m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel("alpha"));
    w.SynEditor->meniReadOnlyEditClick();
    QTest::keyClicks(w.SynEditor->SynEditContent, "mine ");
    // A second window saves the same node meanwhile, a body of the same length.
    QVERIFY(OtherProgram(m.notebookPath()).exec("UPDATE BOOK SET CONTENTCN = 'BODY OF ALPHA' WHERE AID = 2"));

    m.f.fakes.prompter.confirmAnswers << overwrite;
    w.SynEditor->meniWritableSaveClick();
    QCOMPARE(m.f.fakes.prompter.messages.size(), 1);
    QVERIFY(m.f.fakes.prompter.messages.first().endsWith("[覆盖|取消]"));
    QCOMPARE(readBook(m.notebookPath())[1].CONTENTCN.toString(),
             overwrite ? QString("mine body of alpha") : QString("BODY OF ALPHA"));
    // Cancel keeps edit mode and the text, and the auto-save does not write it.
    QCOMPARE(w.SynEditor->IsReadOnly(), overwrite);
    QCOMPARE(w.SynEditor->ContentText(), QString("mine body of alpha"));
    if (!overwrite) {
        w.SynEditor->TimeAutoSaveContentTimer();
        QCOMPARE(readBook(m.notebookPath())[1].CONTENTCN.toString(), QString("BODY OF ALPHA"));
        QCOMPARE(m.f.fakes.prompter.messages.size(), 1);
    }
}

QTEST_MAIN(TestOtherWriters)
#include "tst_other_writers.moc"
