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
// The message expected when editing is asked for while the editor holds another node's text. The
// test compares it with the last prompter message, character for character, outer blanks included.
const QString NotSelectedNodesText = QStringLiteral(" 编辑器中显示的不是所选节点的内容, 请重新选择该节点后再编辑 ");

// Rows get their AID in the order they are added, starting at 1. SQL in the tests addresses a row
// by AID while readBook is indexed from 0, so alpha is AID 2 and readBook()[1].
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
    // Opens a connection under its own name, so that Qt's default connection is left alone. The
    // name is fixed and addDatabase replaces a connection of the same name, so let one object go
    // before making the next.
    explicit OtherProgram(const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", Name);
        db.setDatabaseName(path);
        db.open();
    }
    // Removing the connection also closes it, and SQLite rolls back a transaction that is still
    // open then. The constructor's handle was a local, so no copy is left to keep the connection
    // in use.
    ~OtherProgram() { QSqlDatabase::removeDatabase(Name); }
    // The query is a temporary, gone when the call returns, so no unfinished statement holds a
    // lock. Outside a BEGIN, SQLite commits each statement by itself: after a true result the
    // change is already in the file.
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
    void commitOfAnotherProgramShowsWhileIdle_data();
    void commitOfAnotherProgramShowsWhileIdle();
    void commitOfAnotherProgramKeepsTheTextBeingEdited();
    void noCommitOfAnotherProgramLeavesTheTreeAlone();
    void checksWaitForTheInterval();
    void lockedFileIsShownOnceItCanBeRead();
};

// Makes the read of beta fail, so that the tree and the editor disagree, then checks that editing
// is refused until beta's body has been read. The final comparison covers the whole table, so a
// save into alpha's row would show.
void TestOtherWriters::failedSelectionNeverSavesOverAnotherRow()
{
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    // This has to come before the open, because Qt applies connect options when a connection is
    // opened. With the driver's default timeout the failing read would first wait for the lock.
    dm->con_MP.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0"); // a locked file fails at once
    TfrmMain &w = m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel("alpha"));
    QCOMPARE(w.SynEditor->ContentText(), QString("body of alpha"));

    QStringList &messages = m.f.fakes.prompter.messages;
    {
        OtherProgram other(m.notebookPath());
        // An exclusive transaction keeps readers out as well as writers. BEGIN IMMEDIATE would
        // still let the window read beta's body, and the selection would not fail.
        QVERIFY(other.exec("BEGIN EXCLUSIVE"));
        m.tree()->setCurrentItem(m.topLevel("beta"));
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.first().startsWith(" 在转换节点查找相关内容时发生了错误 \r\n"));
        // The lock has to go before readBook and the later click, which both read the file.
        QVERIFY(other.exec("ROLLBACK"));
    }
    // The tree shows beta, the editor still alpha's text: it may not be edited.
    QCOMPARE(m.tree()->currentItem()->text(0), QString("beta"));
    QCOMPARE(w.SynEditor->ContentText(), QString("body of alpha"));
    QVERIFY(!w.SynEditor->ShowsSelectedNode());
    // Called directly instead of waiting for the timer, this brings the button's enabled state up
    // to date with the mismatch.
    w.Toolbar->TimeControlMenuTimer();
    QVERIFY(!w.Toolbar->spebEditorEditContent->isEnabled());
    // The command is called past the disabled button, so this checks that the command itself
    // refuses and says why.
    w.SynEditor->meniReadOnlyEditClick();
    QVERIFY(w.SynEditor->IsReadOnly());
    QCOMPARE(messages.last(), NotSelectedNodesText);
    const QVector<BookRow> before = readBook(m.notebookPath());

    // Clicking the selected node again shows its own body; then it edits and
    // saves into its own row.
    const QRect betaRow = m.tree()->visualItemRect(m.topLevel("beta"));
    // Beta is already the current item, so setCurrentItem would change nothing and emit no change
    // signal. A real mouse click is what reaches the tree here.
    QTest::mouseClick(m.tree()->viewport(), Qt::LeftButton, {}, betaRow.center());
    QCOMPARE(w.SynEditor->ContentText(), QString("body of beta"));
    w.Toolbar->TimeControlMenuTimer();
    QVERIFY(w.Toolbar->spebEditorEditContent->isEnabled());
    w.SynEditor->meniReadOnlyEditClick();
    QVERIFY(!w.SynEditor->IsReadOnly());
    // The keys go in at the caret, which is at the start of the freshly shown text: "typed " plus
    // "body of beta" gives the body expected below.
    QTest::keyClicks(w.SynEditor->SynEditContent, "typed ");
    w.SynEditor->meniWritableSaveClick();
    QVERIFY(w.SynEditor->IsReadOnly());

    QVector<BookRow> expected = before;
    // Index 2 is AID 3, beta. The other rows and columns keep their values from before the edit.
    expected[2].CONTENTCN = "typed body of beta";
    QCOMPARE(readBook(m.notebookPath()), expected);
}

void TestOtherWriters::bodyChangedByAnotherProgramAsksBeforeOverwriting_data()
{
    QTest::addColumn<bool>("overwrite");
    // The row names are the captions of the two answers offered by the question.
    QTest::newRow("覆盖") << true;
    QTest::newRow("取消") << false;
}

// The save has to compare the stored body with the one the editor was filled from. When they
// differ it asks, and the answer decides whether the row is written.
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

    // The answer is queued first because the fake prompter is asked during the save call itself.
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
        // The message count still being 1 afterwards shows that the auto-save did not ask a second
        // time either.
        w.SynEditor->TimeAutoSaveContentTimer();
        QCOMPARE(readBook(m.notebookPath())[1].CONTENTCN.toString(), QString("BODY OF ALPHA"));
        QCOMPARE(m.f.fakes.prompter.messages.size(), 1);
    }
}

namespace {

// bin 1, alpha 2, beta 3, folder 4 holding c1 5 and c2 6.
void buildNotebookWithFolder(const QString &path)
{
    buildNotebook(path);
    // A second builder on the same file goes on after the rows already there, so the folder
    // becomes AID 4 and its children can name 4 as their parent.
    NotebookBuilder nb(path);
    nb.addDir(0, "folder");                // 4
    nb.add(4, "c1", "body of c1", "Text"); // 5
    nb.add(4, "c2", "body of c2", "Text"); // 6
}

// Looks at direct children only and returns the first with that title. A null parent or an unknown
// title gives nullptr, so a caller must not use the result unchecked where the node may be gone.
QTreeWidgetItem *childTitled(QTreeWidgetItem *parent, const QString &title)
{
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == title)
            return parent->child(i);
    return nullptr;
}

// The window opened on the folder notebook, the folder expanded and c1 selected.
TfrmMain &openOnFolderChild(MainWindowFixture &m)
{
    buildNotebookWithFolder(m.notebookPath());
    TfrmMain &w = m.open(m.notebookPath(), true);
    // With an interval of 0 each Tick really checks the file, so the tests need not wait between a
    // commit and the Tick that should notice it.
    w.Toolbar->OtherCommits.IntervalMs = 0;
    QTreeWidgetItem *folder = m.topLevel("folder");
    folder->setExpanded(true);
    m.tree()->setCurrentItem(childTitled(folder, "c1"));
    // The window belongs to the fixture, so the reference is good only as long as m lives.
    return w;
}

} // namespace

void TestOtherWriters::commitOfAnotherProgramShowsWhileIdle_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("topLevel");
    QTest::addColumn<QStringList>("inFolder"); // the folder stays expanded
    QTest::addColumn<QString>("selected");     // empty: no node
    QTest::addColumn<QString>("body");
    // Titles are listed in sorted order, which is why renaming beta to gamma also moves it behind
    // folder in the first row below.
    const QStringList top{"alpha", "beta", "folder", "文档回收站"}; // by title
    // clang-format off
    QTest::newRow("rename a top-level node") << "UPDATE BOOK SET DIRTEXT = 'gamma' WHERE AID = 3" << QStringList{"alpha", "folder", "gamma", "文档回收站"} << QStringList{"c1", "c2"} << "c1" << "body of c1";
    QTest::newRow("delete a top-level node") << "DELETE FROM BOOK WHERE AID = 2" << QStringList{"beta", "folder", "文档回收站"} << QStringList{"c1", "c2"} << "c1" << "body of c1";
    QTest::newRow("add a child") << "INSERT INTO BOOK (PID, ISDIR, DIRTEXT) VALUES (4, 0, 'c3')" << top << QStringList{"c1", "c2", "c3"} << "c1" << "body of c1";
    QTest::newRow("add a top-level node") << "INSERT INTO BOOK (PID, ISDIR, DIRTEXT) VALUES (0, 0, 'delta')" << QStringList{"alpha", "beta", "delta", "folder", "文档回收站"} << QStringList{"c1", "c2"} << "c1" << "body of c1";
    // No title changes here, so the tree must look the same while the editor takes the new body.
    QTest::newRow("change the body shown") << "UPDATE BOOK SET CONTENTCN = 'new body' WHERE AID = 5" << top << QStringList{"c1", "c2"} << "c1" << "new body";
    QTest::newRow("delete the selected node") << "DELETE FROM BOOK WHERE AID = 5" << top << QStringList{"c2"} << "" << "";
    // Row 5 still exists after this rename and after the move below, yet no node is expected to
    // stay selected and the editor is expected to be empty. A surviving AID is not enough to keep
    // the selection.
    QTest::newRow("rename the selected node") << "UPDATE BOOK SET DIRTEXT = 'c1 renamed' WHERE AID = 5" << top << QStringList{"c1 renamed", "c2"} << "" << "";
    QTest::newRow("move the selected node") << "UPDATE BOOK SET PID = 0 WHERE AID = 5" << QStringList{"alpha", "beta", "c1", "folder", "文档回收站"} << QStringList{"c2"} << "" << "";
    // clang-format on
}

// Runs one foreign statement against an idle window and calls Tick once. The test makes no earlier
// Tick, so the very first one must already recognise the commit as new.
void TestOtherWriters::commitOfAnotherProgramShowsWhileIdle()
{
    QFETCH(QString, statement);
    QFETCH(QStringList, topLevel);
    QFETCH(QStringList, inFolder);
    QFETCH(QString, selected);
    QFETCH(QString, body);
    MainWindowFixture m;
    TfrmMain &w = openOnFolderChild(m);
    QCOMPARE(w.SynEditor->ContentText(), QString("body of c1"));

    QVERIFY(OtherProgram(m.notebookPath()).exec(statement));
    w.Toolbar->OtherCommits.Tick();

    QCOMPARE(m.titles(), topLevel);
    QTreeWidgetItem *folder = m.topLevel("folder");
    QVERIFY(folder->isExpanded());
    QCOMPARE(m.titles(folder), inFolder);
    QTreeWidgetItem *current = m.tree()->currentItem();
    // A null QString equals an empty one, so the rows with an empty "selected" column expect that
    // there is no current item.
    QCOMPARE(current ? current->text(0) : QString(), selected);
    QCOMPARE(w.SynEditor->ContentText(), body);
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());
}

// While a node is being edited, a foreign commit may refresh the tree but must not touch the text,
// the edit mode or the selection. The conflict over the body is left to the save.
void TestOtherWriters::commitOfAnotherProgramKeepsTheTextBeingEdited()
{
    MainWindowFixture m;
    TfrmMain &w = openOnFolderChild(m);
    w.SynEditor->meniReadOnlyEditClick();
    QTest::keyClicks(w.SynEditor->SynEditContent, "mine ");
    {
        OtherProgram other(m.notebookPath());
        QVERIFY(other.exec("UPDATE BOOK SET DIRTEXT = 'gamma' WHERE AID = 3"));
        // Both statements are committed before the single Tick, one changing the tree and one the
        // body under edit.
        QVERIFY(other.exec("UPDATE BOOK SET CONTENTCN = 'theirs' WHERE AID = 5"));
    }
    w.Toolbar->OtherCommits.Tick();

    QCOMPARE(m.titles(), (QStringList{"alpha", "folder", "gamma", "文档回收站"}));
    QVERIFY(!w.SynEditor->IsReadOnly());
    QCOMPARE(w.SynEditor->ContentText(), QString("mine body of c1"));
    QCOMPARE(m.tree()->currentItem()->text(0), QString("c1"));
    // The save's own question decides about the body the other program wrote.
    m.f.fakes.prompter.confirmAnswers << true;
    w.SynEditor->meniWritableSaveClick();
    QVERIFY(m.f.fakes.prompter.messages.last().endsWith("[覆盖|取消]"));
    // Index 4 is AID 5, c1: the confirmed save has replaced "theirs".
    QCOMPARE(readBook(m.notebookPath())[4].CONTENTCN.toString(), QString("mine body of c1"));
}

void TestOtherWriters::noCommitOfAnotherProgramLeavesTheTreeAlone()
{
    MainWindowFixture m;
    TfrmMain &w = openOnFolderChild(m);
    // A persistent index becomes invalid when its item is removed from the model. It therefore
    // tells a tree left alone from one rebuilt with the same titles, which comparing titles could
    // not.
    const QPersistentModelIndex shown = m.tree()->currentIndex();
    QVERIFY(shown.isValid());
    w.Toolbar->OtherCommits.Tick();
    // This program's own commit is no other program's either.
    w.SynEditor->meniReadOnlyEditClick();
    QTest::keyClicks(w.SynEditor->SynEditContent, "mine ");
    w.SynEditor->meniWritableSaveClick();
    QVERIFY(w.SynEditor->IsReadOnly());
    w.Toolbar->OtherCommits.Tick();
    QVERIFY(shown.isValid()); // the items were not listed again
    QCOMPARE(m.tree()->currentIndex(), QModelIndex(shown));
    QCOMPARE(w.SynEditor->ContentText(), QString("mine body of c1"));
}

void TestOtherWriters::checksWaitForTheInterval()
{
    MainWindowFixture m;
    TfrmMain &w = openOnFolderChild(m);
    // One hour, far longer than the test runs, so a second Tick always falls inside the interval.
    w.Toolbar->OtherCommits.IntervalMs = 3600 * 1000;
    w.Toolbar->OtherCommits.Tick(); // the first check
    QVERIFY(OtherProgram(m.notebookPath()).exec("UPDATE BOOK SET DIRTEXT = 'gamma' WHERE AID = 3"));
    // The rename is already in the file, but this Tick comes too early to look, so the old titles
    // must remain.
    w.Toolbar->OtherCommits.Tick();
    QCOMPARE(m.titles(), (QStringList{"alpha", "beta", "folder", "文档回收站"}));
    w.Toolbar->OtherCommits.IntervalMs = 0;
    // The skipped check must not have counted the commit as seen: it is still found now that the
    // interval is 0.
    w.Toolbar->OtherCommits.Tick();
    QCOMPARE(m.titles(), (QStringList{"alpha", "folder", "gamma", "文档回收站"}));
}

void TestOtherWriters::lockedFileIsShownOnceItCanBeRead()
{
    MainWindowFixture m;
    buildNotebookWithFolder(m.notebookPath());
    dm->con_MP.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0"); // a locked file fails at once
    TfrmMain &w = m.open(m.notebookPath(), true);
    w.Toolbar->OtherCommits.IntervalMs = 0;
    const QStringList before = m.titles();
    OtherProgram other(m.notebookPath());
    // Committed before the lock is taken, so the ROLLBACK further down ends an empty transaction
    // and the title stays gamma.
    QVERIFY(other.exec("UPDATE BOOK SET DIRTEXT = 'gamma' WHERE AID = 3"));
    QVERIFY(other.exec("BEGIN EXCLUSIVE"));
    // This check cannot read the file. It must leave the commit unseen, or the next Tick would
    // find nothing new and gamma would never be shown.
    w.Toolbar->OtherCommits.Tick();
    // Nothing is said while the file is locked, and the tree stays as it was.
    QCOMPARE(m.titles(), before);
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());
    QVERIFY(other.exec("ROLLBACK"));
    w.Toolbar->OtherCommits.Tick();
    QCOMPARE(m.titles(), (QStringList{"alpha", "folder", "gamma", "文档回收站"}));
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());
}

QTEST_MAIN(TestOtherWriters)
#include "tst_other_writers.moc"
