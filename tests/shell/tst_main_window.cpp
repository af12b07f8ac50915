/*
 * Runs the main window against notebooks built row by row and checks both what it shows and what
 * it leaves on disk. The usual path is a NotebookBuilder in its own block, then the fixture's
 * open(), then clicks and keys on the widgets, and last readBook() or appParams() to read the
 * stored result. Settings in the global dm and the fakes for screen, clock and prompter are filled
 * before the step that reads them, since the window takes its colours, place and sizes while it
 * opens. The backup rules are also tested without a window, through NotebookBackup.
 */
#include "support/menu_caption.h"
#include "appearance/readable_colours.h"
#include "editor/u_frame_SynEditor.h"
#include "main_window_fixture.h"
#include "storage/notebook_backup.h"
#include "shell/u_frame_Toolbar.h"
#include "storage/colour_text.h"
#include "tree/tree_items.h"

#include <Qsci/qsciscintilla.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include "support/pixel_counts.h"

#include <Qsci/qscilexersql.h>
#include <QtTest>
#include <climits>
#include <sys/stat.h>

using namespace mp::test;

// A slot whose name ends in _data fills the table for the slot of the same name, which Qt Test
// then runs once per row. The class has no members, so nothing carries over through it from one
// test to the next.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void firstStartWithoutNotebook();
    void emptyBookGetsRecycleBinSelected();
    void topLevelAndChildrenOrder();
    void storedPathWithBlanksOpensTrimmed();
    void selectionShowsBodySyntaxAndPath();
    void selectedBodyReachesTheEditorAsStored_data();
    void selectedBodyReachesTheEditorAsStored();
    void expandingLoadsBranchOnceAndRepairsByCount();
    void dirWithoutChildrenLosesExpandButton();
    void keysDoNotActInTheTree();
    void splitterWidthFollowsScreenScale_data();
    void splitterWidthFollowsScreenScale();
    void closeWritesSettingsAndBackup();
    void closeWithoutNotebookMakesNoBackup();
    void failedBackupKeepsWindowOpen_data();
    void failedBackupKeepsWindowOpen();
    void laterCloseRunsTheBackupAgain();
    void failedCopyKeepsEarlierBackup();
    void backupNameRule_data();
    void backupNameRule();
    void menuCaptions();
    void fileMenuKeys_data();
    void fileMenuKeys();
    void quitRunsTheNormalClose();
    void searchKeyFocusesTheSearchBox_data();
    void searchKeyFocusesTheSearchBox();
    void closeInEditModeKeepsTypedText();
    void editModeMovesAndLocksTheTreePane();
    void syntaxChoiceMarksBodyOnlyInEditMode();
    void largeBodyIsColouredOnlyWhereShown_data();
    void largeBodyIsColouredOnlyWhereShown();
    void windowColourStyleReachesTreesAndPlainText_data();
    void windowColourStyleReachesTreesAndPlainText();
    void controlsInTheFontColourAreReadable_data();
    void controlsInTheFontColourAreReadable();
    void menuBarReadsUnderAnySystemPalette_data();
    void menuBarReadsUnderAnySystemPalette();
    void windowFitsASmallScreen_data();
    void windowFitsASmallScreen();
    void backupKeepsNotebookPermissions_data();
    void backupKeepsNotebookPermissions();
    void storedGeometryOutOfRange_data();
    void storedGeometryOutOfRange();
    void storedPlaceFittedIntoTheScreens_data();
    void storedPlaceFittedIntoTheScreens();
};

namespace {

// The mask drops the file type and keeps the permission bits: 0100600 & 07777 gives 0600. A failed
// stat gives -1, which equals no real mode.
int modeBits(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

} // namespace

// Maps parameter names (column 3) to values (column 4) as they stand in the parameter database.
// Names are put in lower case, so callers have to look them up that way; for a repeated name the
// later row wins.
static QMap<QString, QString> appParams(const DmFixture &f)
{
    QMap<QString, QString> stored;
    for (const QStringList &row : readTable(f.paramPath(), "AppParams"))
        stored[row.at(3).toLower()] = row.at(4);
    return stored;
}

void TestMainWindow::firstStartWithoutNotebook()
{
    MainWindowFixture m;
    TfrmMain &w = m.open(dm->AppParams.DataBasePathName, true); // the text "NULL"
    QCOMPARE(w.windowTitle(), QString("Mintpage"));
    QCOMPARE(m.tree()->topLevelItemCount(), 0);
    QCOMPARE(w.pos(), QPoint(0, 0));
    QCOMPARE(w.size(), QSize(1600, 900));
    QCOMPARE(w.minimumSize(), QSize(1024, 768));
    QCOMPARE(w.PaneDirLayout->width(), 400);
    QVERIFY(w.Toolbar->TimeControlMenu->isActive());
    // Shown, the stored 100 % scale sizes the toolbar for captions (52 x 1.0)
    // and keeps the other rows at their created heights.
    QCOMPARE(w.PaneToolbarLayout->height(), 52);
    QCOMPARE(w.PaneStatusBarLayout->height(), 29);
    QCOMPARE(w.labeDirStructureText->text(), QString());

    // The window opened at 0,0, so a move to other coordinates shows that the close wrote the
    // present place and not the defaults.
    w.move(10, 20);
    QVERIFY(w.close());
    const auto stored = appParams(m.f);
    QCOMPARE(stored.value("left"), QString("10"));
    QCOMPARE(stored.value("top"), QString("20"));
    QCOMPARE(stored.value("width"), QString::number(w.width()));
    // The key follows the spelling of the TreeviewWdith setting; under another spelling value()
    // would return an empty string.
    QCOMPARE(stored.value("treeviewwdith"), QString::number(w.PaneDirLayout->width()));
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());
}

void TestMainWindow::emptyBookGetsRecycleBinSelected()
{
    MainWindowFixture m;
    {
        // A builder without any add() leaves a notebook whose BOOK table has no rows.
        NotebookBuilder nb(m.notebookPath());
    }
    TfrmMain &w = m.open(m.notebookPath());
    QCOMPARE(m.titles(), QStringList({"文档回收站"}));
    QCOMPARE(m.tree()->currentItem(), m.tree()->topLevelItem(0));
    QCOMPARE(w.windowTitle(), "KX-Mintpage  [ " + m.notebookPath() + " ]");
    QCOMPARE(w.SynEditor->ContentText(), QString());
    const auto rows = readBook(m.notebookPath());
    QCOMPARE(rows.size(), 1);
    // Opening the notebook wrote the recycle bin as a real row: id 1, -1 in the next two fields,
    // and null in the last two.
    QCOMPARE(rows.first(), (BookRow{1, -1, -1, "文档回收站", QVariant(), QVariant()}));

    // A second load finds the row and adds none.
    w.LoadRootNodes(m.notebookPath());
    QCOMPARE(readBook(m.notebookPath()).size(), 1);

    // A file that fails to load leaves an empty tree and an empty editor.
    w.SynEditor->SetContentText("left over");
    const QString broken = m.f.file("broken.db");
    {
        NotebookBuilder nb(broken);
        // Without its table the file is still a database that opens, so the failure comes from the
        // first query on BOOK and the message carries SQLite's own words.
        nb.exec("DROP TABLE BOOK");
    }
    QVERIFY(!w.LoadRootNodes(broken));
    QCOMPARE(m.tree()->topLevelItemCount(), 0);
    QCOMPARE(w.SynEditor->ContentText(), QString());
    QVERIFY(m.f.fakes.prompter.messages.last().startsWith(
        "在判断数据库中是否存在根节点 <文档回收站> 时发生了错误 \r\nno such table: BOOK"));
}

void TestMainWindow::topLevelAndChildrenOrder()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "b");
        nb.add(0, "B");
        nb.add(0, "  a  ");
        const qint32 parent = nb.addDir(0, "parent");
        nb.add(parent, "b");
        nb.add(parent, "B");
        nb.add(parent, "a");
    }
    m.open(m.notebookPath());
    // At the top level upper and lower case sort together, "b" before "B", and the title stored as
    // "  a  " is shown without its blanks.
    QCOMPARE(m.titles(), QStringList({"a", "b", "B", "parent", "文档回收站"}));
    QTreeWidgetItem *parent = m.topLevel("parent");
    // A directory that has not been expanded holds one placeholder child, which gives it an expand
    // button before its rows are read.
    QCOMPARE(m.titles(parent), QStringList({TNotebookTreePage::PlaceholderText}));
    parent->setExpanded(true);
    // Children follow another order than the top level: by character code, where "B" (0x42) comes
    // before "a" (0x61).
    QCOMPARE(m.titles(parent), QStringList({"B", "a", "b"}));
    QCOMPARE(m.tree()->currentItem(), parent); // an expanded node becomes selected
}

void TestMainWindow::storedPathWithBlanksOpensTrimmed()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "x");
    }
    // Blanks around the stored path are dropped before the file is opened, and both NotebookPath
    // and the caption carry the trimmed form.
    TfrmMain &w = m.open("  " + m.notebookPath() + "  ");
    QCOMPARE(w.NotebookPath, m.notebookPath());
    QCOMPARE(w.windowTitle(), "KX-Mintpage  [ " + m.notebookPath() + " ]");
    QCOMPARE(m.titles(), QStringList({"x", "文档回收站"}));
}

void TestMainWindow::selectionShowsBodySyntaxAndPath()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        const qint32 a = nb.addDir(0, "A");
        const qint32 b = nb.addDir(a, "B");
        nb.add(b, "C", "program Hello;\nbegin\nend.", "Pascal");
        nb.add(0, "odd", "text", "Cobol");
    }
    TfrmMain &w = m.open(m.notebookPath());
    QTreeWidgetItem *a = m.topLevel("A");
    // Expanding replaces the placeholder by the real children and makes A the current node, so the
    // path label changes without a separate selection. The child(0) calls below depend on this.
    a->setExpanded(true);
    QCOMPARE(w.labeDirStructureText->text(), QString("目录结构:  A"));
    a->child(0)->setExpanded(true);
    QTreeWidgetItem *c = a->child(0)->child(0);
    m.tree()->setCurrentItem(c);
    QCOMPARE(w.SynEditor->ContentText(), QString("program Hello;\nbegin\nend."));
    QVERIFY(w.SynEditor->IsReadOnly());
    QCOMPARE(w.Toolbar->combNodeSyntax->currentText(), QString("Pascal"));
    QCOMPARE(w.labeDirStructureText->text(), QString("目录结构:  A >> B >> C"));
    QCOMPARE(w.labeDirStructureText->toolTip(), w.labeDirStructureText->text());
    QCOMPARE(m.frame()->TreePage()->GetNodePath(c), QString("A >> B >> C"));
    QCOMPARE(m.frame()->TreePage()->GetNodePath(a), QString("A"));

    m.tree()->setCurrentItem(m.topLevel("odd"));
    QCOMPARE(w.Toolbar->combNodeSyntax->currentIndex(), -1); // not a syntax name
    QCOMPARE(w.SynEditor->ContentText(), QString("text"));
}

void TestMainWindow::selectedBodyReachesTheEditorAsStored_data()
{
    // The value is pasted into an UPDATE as an SQL expression, which is why text rows bring their
    // own quotes and NULL stands bare.
    QTest::addColumn<QString>("body"); // an SQL value
    QTest::newRow("plain text") << "'select 1;'";
    QTest::newRow("Chinese text") << "'-- 价格\nselect 价格 from 表;'";
    // A blob literal cast to TEXT can store bytes that a quoted string could not carry through the
    // statement.
    QTest::newRow("a NUL inside") << "CAST(X'6265666F726500616674657221' AS TEXT)";
    QTest::newRow("Windows line ends") << "'one\r\ntwo\r\n'";
    QTest::newRow("bytes that are not UTF-8") << "CAST(X'61C328FF62' AS TEXT)";
    QTest::newRow("NULL") << "NULL";
    QTest::newRow("empty") << "''";
    // SQLite builds the long body itself: i counts from 1 to 20000, and group_concat joins the
    // lines with char(10), a line feed.
    QTest::newRow("many lines") << "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                                   "SELECT group_concat('line ' || i, char(10)) FROM n)";
}

void TestMainWindow::selectedBodyReachesTheEditorAsStored()
{
    QFETCH(QString, body);
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        const qint64 aid = nb.add(0, "note", "placeholder", "SQL");
        nb.add(0, "other", "other text", "Pascal");
        // add() gives the row its id and syntax first; the UPDATE then swaps the placeholder for
        // the body under test.
        nb.exec(QStringLiteral("UPDATE BOOK SET CONTENTCN = %1 WHERE AID = %2").arg(body).arg(aid));
    }
    // What Qt's driver reads from the row.
    const QString stored = readBook(m.notebookPath())[0].CONTENTCN.toString();
    TfrmMain &w = m.open(m.notebookPath());
    // Another note with another syntax is shown first, so that the body and the syntax of "note"
    // have to be loaded afresh.
    m.tree()->setCurrentItem(m.topLevel("other"));
    m.tree()->setCurrentItem(m.topLevel("note"));

    auto *editor = w.SynEditor->SynEditContent;
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // Scintilla ends the text it hands over with a NUL, so the buffer is one byte longer and
    // chop(1) removes that byte again. The length is asked for and not searched for, so a NUL
    // inside the body does not end the comparison.
    QByteArray shown(int(length) + 1, '\0');
    editor->SendScintilla(QsciScintillaBase::SCI_GETTEXT, static_cast<unsigned long>(shown.size()), shown.data());
    shown.chop(1);
    QCOMPARE(shown, stored.toUtf8());
    // Loading must not count as an edit: with an undo step left, Ctrl+Z could bring back the body
    // of the note shown before.
    QVERIFY(!editor->isUndoAvailable());
    QVERIFY(!w.SynEditor->IsModified());
    QCOMPARE(w.Toolbar->combNodeSyntax->currentText(), QString("SQL"));

    // Typed at the end and saved: the row holds the body it had, and the key.
    w.SynEditor->meniReadOnlyEditClick();
    // The caret goes to the end first, so the key adds one character after the stored text and the
    // saved row can be compared with stored + "Z".
    editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QTest::keyClicks(editor, "Z");
    w.SynEditor->meniWritableSaveClick();
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());
    QCOMPARE(readBook(m.notebookPath())[0].CONTENTCN.toString(), stored + "Z");
}

void TestMainWindow::expandingLoadsBranchOnceAndRepairsByCount()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        const qint32 p = nb.addDir(0, "p");
        nb.add(p, "one");
        nb.add(p, "two");
    }
    m.open(m.notebookPath());
    QTreeWidgetItem *p = m.topLevel("p");
    p->setExpanded(true);
    QCOMPARE(m.titles(p), QStringList({"one", "two"}));
    p->child(1)->setExpanded(false);
    p->setExpanded(false);

    // Same number of rows: the branch keeps its nodes, no second children query.
    dm->trn_MP.commit(); // reads keep their transaction open until the next commit
    {
        NotebookBuilder nb(m.notebookPath());
        // The title changes while the number of rows stays 2, so the check on expanding sees no
        // difference and the old titles stay in the tree.
        nb.exec("UPDATE BOOK SET DIRTEXT = 'renamed' WHERE DIRTEXT = 'one'");
    }
    p->setExpanded(true);
    QCOMPARE(m.titles(p), QStringList({"one", "two"}));

    // Another row: the count differs and the branch is read again.
    p->setExpanded(false);
    dm->trn_MP.commit();
    {
        NotebookBuilder nb(m.notebookPath());
        // Parent 1 is "p", the first row added to this notebook. With this row the branch has
        // three children in the table against two in the tree.
        nb.add(1, "three");
    }
    p->setExpanded(true);
    // The fresh read also brings in the title changed earlier, which shows that the branch was
    // rebuilt and not just given one more node.
    QCOMPARE(m.titles(p), QStringList({"renamed", "three", "two"}));
    // Rebuilt nodes need their row data attached like the first ones, or selecting them would have
    // no row to show.
    for (int i = 0; i < p->childCount(); ++i)
        QVERIFY(NodeData(p->child(i)));
}

void TestMainWindow::dirWithoutChildrenLosesExpandButton()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.addDir(0, "empty dir");
    }
    m.open(m.notebookPath());
    QTreeWidgetItem *dir = m.topLevel("empty dir");
    // The one child is the placeholder. Expanding finds no rows and removes it, and an item
    // without children gets no expand button.
    QCOMPARE(dir->childCount(), 1);
    dir->setExpanded(true);
    QCOMPARE(dir->childCount(), 0);
}

void TestMainWindow::keysDoNotActInTheTree()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        const qint32 a = nb.addDir(0, "alpha");
        nb.add(a, "child");
        nb.add(0, "zeta");
    }
    m.open(m.notebookPath(), true);
    QTreeWidgetItem *alpha = m.topLevel("alpha");
    m.tree()->setCurrentItem(alpha);
    // By default a Qt item view jumps to the item whose text starts with the typed letter, here
    // "zeta".
    QTest::keyClick(m.tree(), Qt::Key_Z);
    QCOMPARE(m.tree()->currentItem(), alpha);
    // The plus key normally expands the current item of a QTreeView; here the tree has to ignore
    // it.
    QTest::keyClick(m.tree(), Qt::Key_Plus, Qt::KeypadModifier);
    QVERIFY(!alpha->isExpanded());
    QTest::keyClick(m.tree(), Qt::Key_End);
    QCOMPARE(m.tree()->currentItem(), alpha);
    QTest::keyClick(m.tree(), Qt::Key_Down);
    // alpha is still collapsed, so the next visible row is zeta and not alpha's child.
    QCOMPARE(m.tree()->currentItem()->text(0), QString("zeta")); // arrows work as usual
}

void TestMainWindow::splitterWidthFollowsScreenScale_data()
{
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("width");
    // The handle gets narrower as the scale grows, from 6 at 100 % to 4 at 150 % and above. The
    // row for 1.1 shows that a small step leaves it at 6.
    QTest::newRow("1.0") << 1.0f << 6;
    QTest::newRow("1.25") << 1.25f << 5;
    QTest::newRow("1.5") << 1.5f << 4;
    QTest::newRow("1.75") << 1.75f << 4;
    QTest::newRow("1.1") << 1.1f << 6;
}

void TestMainWindow::splitterWidthFollowsScreenScale()
{
    QFETCH(float, scale);
    QFETCH(int, width);
    // The rule is checked on its own first, then through a window built for a screen of that
    // scale.
    QCOMPARE(TfrmMain::SplitterWidthFor(scale), width);
    MainWindowFixture m;
    // 96 pixels per inch stand for a scale of 1.0, so 1.25 becomes 120. create() comes after this
    // line so that the changed screen is the one in use.
    m.f.fakes.screen.ppi = 96.0 * scale;
    m.f.create();
    QCOMPARE(m.open(QString()).SpliContainer->handleWidth(), width);
}

void TestMainWindow::closeWritesSettingsAndBackup()
{
    MainWindowFixture m;
    const QString path = m.f.file("my.notes.db");
    {
        NotebookBuilder nb(path);
        nb.add(0, "first");
    }
    // A fixed date makes the backup's name predictable. In the format below it reads 2024/01/05,
    // and the slashes become dashes in the file name.
    m.f.fakes.clock.date = QDate(2024, 1, 5);
    m.f.fakes.clock.format = "yyyy/MM/dd"; // separators a file name cannot hold
    TfrmMain &w = m.open(path, true);
    QVERIFY(w.close());
    // The notebook's name is cut at its first dot, so "my.notes.db" gives "my".
    const QString backup = m.f.file("DBBackup/my_2024-01-05.backup-KX");
    QVERIFY(QFileInfo::exists(backup));
    // A sound copy of the notebook's rows.
    QCOMPARE(integrityCheck(backup), QString("ok"));
    QCOMPARE(readBook(backup), readBook(path));
    QVERIFY(!w.window()->isVisible());

    // Closing again the same day replaces the copy.
    {
        NotebookBuilder nb(path);
        nb.add(0, "second");
    }
    TfrmMain &again = m.open(path, true);
    QVERIFY(again.close());
    QCOMPARE(readBook(backup).size(), readBook(path).size());
    // The folder still holds a single file, so the second close wrote over the day's copy and did
    // not add another beside it.
    QCOMPARE(QDir(m.f.file("DBBackup")).entryList(QDir::Files), QStringList({"my_2024-01-05.backup-KX"}));
}

void TestMainWindow::closeWithoutNotebookMakesNoBackup()
{
    MainWindowFixture m;
    TfrmMain &w = m.open(QString(), true);
    QVERIFY(w.close());
    // With no notebook open the close does not even create the backup folder.
    QVERIFY(!QFileInfo::exists(m.f.file("DBBackup")));
}

void TestMainWindow::failedBackupKeepsWindowOpen_data()
{
    QTest::addColumn<QString>("blocked"); // what stands where the backup goes
    QTest::addColumn<QString>("reason");  // the system's words in the question
    // An ordinary file named DBBackup prevents the folder from being made; the second case lets
    // the folder exist but puts a directory under the very name the copy needs.
    QTest::newRow("file in the folder's place") << "DBBackup"
                                                << "DBBackup: Not a directory";
    QTest::newRow("folder in the copy's place") << "DBBackup/my notes_2024-01-05.backup-KX/x"
                                                << "my notes_2024-01-05.backup-KX: Is a directory";
}

void TestMainWindow::failedBackupKeepsWindowOpen()
{
    QFETCH(QString, blocked);
    QFETCH(QString, reason);
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "note", "old", "Text");
    }
    // Creates the folders above the blocker. For the second case this makes a directory named like
    // the backup, and the file x keeps it from being empty.
    QVERIFY(QDir().mkpath(QFileInfo(m.f.file(blocked)).absolutePath()));
    {
        QFile blocker(m.f.file(blocked));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    // A place other than the default, so that the stored "left" of 33 below can come only from
    // this close.
    w.move(33, 44);
    m.tree()->setCurrentItem(m.topLevel("note"));
    w.SynEditor->meniReadOnlyEditClick();
    QTest::keyClicks(w.SynEditor->SynEditContent, "typed ");

    // Cancel, the default, keeps the window open; the question says why.
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(m.f.fakes.prompter.messages.size(), 1);
    const QString question = m.f.fakes.prompter.messages.first();
    QVERIFY2(question.startsWith(" 您的库文件可以位于 C 盘的权限目录中, 请给库文件目录设置写权限. \r\n"),
             qPrintable(question));
    // The question ends with the system's reason and then the two buttons, so the user learns
    // which path failed before choosing.
    QVERIFY2(question.endsWith(reason + " [关闭, 不备份|取消]"), qPrintable(question));
    QCOMPARE(appParams(m.f).value("left"), QString("33"));                                 // settings already written
    QCOMPARE(readBook(m.notebookPath()).at(0).CONTENTCN.toString(), QString("typed old")); // text saved
    // A refused close does not undo its earlier steps: text and settings are saved and the
    // connection is closed while the window is still visible.
    QVERIFY(!dm->con_MP.connected());

    // "关闭, 不备份" closes without the copy: nothing is left in the backup's place.
    m.f.fakes.prompter.confirmAnswers << true;
    QVERIFY(w.close());
    QVERIFY(!w.isVisible());
    // The second close tries the backup again and asks again; an earlier answer is not remembered.
    QCOMPARE(m.f.fakes.prompter.messages.size(), 2);
    // Hidden files are listed too, so a temporary copy under a dotted name would be noticed. The
    // blocking directory itself is not a file and does not count.
    QCOMPARE(QDir(m.f.file("DBBackup")).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestMainWindow::laterCloseRunsTheBackupAgain()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
    }
    {
        QFile blocker(m.f.file("DBBackup"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    // No answer is queued in the prompter, so the question is answered with cancel and the window
    // stays open.
    QVERIFY(!w.close());
    // Once the folder can be made, a later close runs the steps again.
    QFile::remove(m.f.file("DBBackup"));
    QVERIFY(w.close());
    QCOMPARE(QDir(m.f.file("DBBackup")).entryList(QDir::Files), QStringList({"my notes_2024-01-05.backup-KX"}));
}

void TestMainWindow::failedCopyKeepsEarlierBackup()
{
    // Copy() needs a path and a clock but no window, so the plain fixture is enough here.
    DmFixture f;
    const QString path = f.file("book.db");
    {
        NotebookBuilder nb(path);
        nb.add(0, "kept");
    }
    QString backup;
    QVERIFY(mp::NotebookBackup::Copy(path, f.fakes.clock, &backup));
    // The bytes of the first backup are kept, because a mere check that the file exists would miss
    // one that was emptied or half overwritten.
    const QByteArray before = [&] {
        QFile file(backup);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    // With the notebook moved away the next copy has nothing to read. It has to fail before it
    // touches the backup of the same day, which has the same name.
    QVERIFY(QFile::rename(path, path + ".moved"));
    QVERIFY(!mp::NotebookBackup::Copy(path, f.fakes.clock));
    QFile file(backup);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(QDir(f.file("DBBackup")).entryList(QDir::Files).size(), 1); // no temporary left over
}

void TestMainWindow::backupNameRule_data()
{
    // clang-format off
    QTest::addColumn<QString>("notebook");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("name");
    // The notebook's folder is dropped and its name ends at the first dot, not the last, so
    // ".notes" is lost along with ".db".
    QTest::newRow("first dot") << "/x/my.notes.db" << "2024-01-05" << "my_2024-01-05.backup-KX";
    QTest::newRow("no dot") << "/x/notes" << "2024-01-05" << "notes_2024-01-05.backup-KX";
    QTest::newRow("slashes") << "/x/a.db" << "05/01/2024" << "a_05-01-2024.backup-KX";
    // Characters that separate path parts are replaced one for one: 5\1:24 becomes 5-1-24. Chinese
    // text in the name or the date passes through unchanged, as the next row shows.
    QTest::newRow("colon and backslash") << "/x/a.db" << "5\\1:24" << "a_5-1-24.backup-KX";
    QTest::newRow("Chinese") << "/x/笔记.db" << "2024年1月5日" << "笔记_2024年1月5日.backup-KX";
    // clang-format on
}

void TestMainWindow::backupNameRule()
{
    QFETCH(QString, notebook);
    QFETCH(QString, date);
    QFETCH(QString, name);
    // The name is worked out from the two strings alone, so the paths in the table need not exist.
    QCOMPARE(mp::NotebookBackup::BackupFileName(notebook, date), name);
}

void TestMainWindow::menuCaptions()
{
    MainWindowFixture m;
    TfrmMain &w = m.open(QString());
    // Captions are compared without their mnemonic marks, so moving an access key to another
    // letter does not break the test.
    QCOMPARE(withoutMnemonic(w.mmi_Files->title()), QString("文件"));
    QCOMPARE(withoutMnemonic(w.mmi_Open->text()), QString("打开"));
    // The blank at the end belongs to the caption and is compared with it, here and for the ASCII
    // entry.
    QCOMPARE(withoutMnemonic(w.mmi_KeyQuery->text()), QString("键值查询 "));
    QCOMPARE(w.mmi_KeyQuery->shortcut(), QKeySequence("Ctrl+Alt+K"));
    QCOMPARE(withoutMnemonic(w.mmi_AsciiQuery->text()), QString("ASCII 查询 "));
    QCOMPARE(withoutMnemonic(w.mmi_Option->text()), QString("选项"));
    QCOMPARE(withoutMnemonic(w.mmi_OtherSet->title()), QString("其它设置"));
    QVERIFY(w.meniAfterAddEdit->isCheckable());
    QVERIFY(!w.meniAfterAddEdit->isChecked());
    w.meniAfterAddEdit->trigger();
    QVERIFY(w.meniAfterAddEdit->isChecked());
    QCOMPARE(withoutMnemonic(w.mmi_Help->title()), QString("帮助"));
    QCOMPARE(withoutMnemonic(w.mmi_About->text()), QString("关于"));
}

void TestMainWindow::fileMenuKeys_data()
{
    // clang-format off
    QTest::addColumn<QString>("item");
    // The first column is the name m.item() looks the action up by, so renaming an action in the
    // window means changing it here.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("keys");
    QTest::newRow("open") << "mmi_Open" << "打开" << "Ctrl+O";
    QTest::newRow("search page") << "mmi_SearchPage" << "搜索" << "Ctrl+Shift+F";
    QTest::newRow("quit") << "mmi_Quit" << "退出" << "Ctrl+Q";
    // clang-format on
}

void TestMainWindow::fileMenuKeys()
{
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QString, keys);
    MainWindowFixture m;
    TfrmMain &w = m.open(QString());
    QAction *action = m.item(qPrintable(item));
    QVERIFY(action);
    // A shortcut alone is not enough: the action also has to sit in the file menu, where the user
    // can find it.
    QVERIFY(w.mmi_Files->actions().contains(action));
    QCOMPARE(withoutMnemonic(action->text()), caption);
    QCOMPARE(action->shortcut(), QKeySequence(keys));
}

void TestMainWindow::quitRunsTheNormalClose()
{
    MainWindowFixture m;
    const QString notebook = m.f.file("my.notes.db");
    {
        NotebookBuilder nb(notebook);
        nb.add(0, "note", "old", "Text");
    }
    TfrmMain &w = m.open(notebook, true);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.mmi_Files->actions().last(), m.item("mmi_Quit"));

    // Ctrl+O from the tree asks for a notebook once (cancelled here).
    w.activateWindow();
    // Qt matches shortcuts against the active window, so the keys are sent only once the window is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(m.tree(), Qt::Key_O, Qt::ControlModifier);
    // Exactly one request: a shortcut handled both by the tree and by the menu would open the file
    // dialog twice.
    QCOMPARE(m.f.fakes.prompter.openFileRequests.size(), 1);

    // Typed text is saved and the day's backup written, as the close button does.
    m.tree()->setCurrentItem(m.topLevel("note"));
    w.SynEditor->meniReadOnlyEditClick();
    QTest::keyClicks(w.SynEditor->SynEditContent, "typed ");
    // The key goes to the editor while it holds unsaved text, so Ctrl+Q has to get past the
    // editor's own key handling and still end in the normal close.
    QTest::keyClick(w.SynEditor->SynEditContent, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!w.isVisible());
    QCOMPARE(readBook(notebook).at(0).CONTENTCN.toString(), QString("typed old"));
    QCOMPARE(QDir(m.f.file("DBBackup")).entryList(QDir::Files).size(), 1);
}

void TestMainWindow::searchKeyFocusesTheSearchBox_data()
{
    QTest::addColumn<bool>("fromEditor");
    QTest::newRow("from the tree") << false;
    QTest::newRow("from the editor") << true;
}

void TestMainWindow::searchKeyFocusesTheSearchBox()
{
    QFETCH(bool, fromEditor);
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "note", "body", "Text");
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The search page is not in front at the start, so its appearance below is the work of the
    // key.
    QVERIFY(!w.DirAndSearch->SearchPageShown());
    // The cast gives both branches of the conditional a common type; the editor and the tree are
    // different widget classes.
    QWidget *from = fromEditor ? static_cast<QWidget *>(w.SynEditor->SynEditContent) : m.tree();
    from->setFocus();
    QTest::keyClick(from, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(w.DirAndSearch->SearchPageShown());
    // Focus can arrive with a later event after the page has changed, so the check is repeated for
    // a while and not made just once.
    QTRY_VERIFY(w.DirAndSearch->SearchPage()->edibSearchText->hasFocus());
}

void TestMainWindow::closeInEditModeKeepsTypedText()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "note", "old", "Text");
        // "Cobol" is no entry of the syntax box, so selecting this note leaves the box without a
        // choice.
        nb.add(0, "unknown syntax", "old", "Cobol");
    }
    TfrmMain &w = m.open(m.notebookPath(), true);

    // No syntax chosen: nothing can be written, so the window stays open.
    m.tree()->setCurrentItem(m.topLevel("unknown syntax"));
    w.SynEditor->meniReadOnlyEditClick();
    QTest::keyClicks(w.SynEditor->SynEditContent, "new ");
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(m.f.fakes.prompter.messages, QStringList({" 选择一个文档语法 "}));
    QCOMPARE(readBook(m.notebookPath()).at(1).CONTENTCN.toString(), QString("old"));
    // Drops the typed text without saving: the modified flag is cleared first, then edit mode
    // ends. Otherwise the second half would start in the blocked state the first half produced.
    w.SynEditor->SetModified(false);
    w.SynEditor->LeaveEditMode();

    m.tree()->setCurrentItem(m.topLevel("note"));
    w.SynEditor->meniReadOnlyEditClick();
    QTest::keyClicks(w.SynEditor->SynEditContent, "typed ");
    QVERIFY(w.close());
    QCOMPARE(readBook(m.notebookPath()).at(0).CONTENTCN.toString(), QString("typed old"));
}

void TestMainWindow::editModeMovesAndLocksTheTreePane()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "note", "old", "Text");
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QSplitter *splitter = w.SpliContainer;
    splitter->setSizes({300, 600});
    // The splitter may share out the space differently from what was asked, so the sizes it really
    // gave are the ones compared later.
    const QList<int> sizes = splitter->sizes();
    m.tree()->setCurrentItem(m.topLevel("note"));

    // Edit mode: the tree pane goes right, keeping its width, and locks with
    // the splitter, the trees and the open button; the syntax box opens.
    w.SynEditor->meniReadOnlyEditClick();
    QCOMPARE(splitter->indexOf(w.PaneDirLayout), 1);
    // sizes() lists the panes from left to right. With the tree now second, the swapped numbers
    // mean that both panes kept their width.
    QCOMPARE(splitter->sizes(), QList<int>({sizes[1], sizes[0]}));
    QVERIFY(!w.PaneDirLayout->isEnabled());
    // Handle 1 lies between the two panes; a QSplitter keeps handle 0 hidden, as nothing stands
    // before the first pane.
    QVERIFY(!splitter->handle(1)->isEnabled());
    QVERIFY(w.PaneSynEditLayout->isEnabled());
    QVERIFY(!w.DirAndSearch->TreePage()->trevBooksDir->isEnabled());
    QVERIFY(!w.DirAndSearch->SearchPage()->trevContentSearch->isEnabled());
    QVERIFY(w.Toolbar->combNodeSyntax->isEnabled());
    QVERIFY(!w.Toolbar->spebOpenDatabase->isEnabled());

    // Saved: everything back where it was.
    QTest::keyClicks(w.SynEditor->SynEditContent, "x");
    w.SynEditor->meniWritableSaveClick();
    QCOMPARE(splitter->indexOf(w.PaneDirLayout), 0);
    QCOMPARE(splitter->sizes(), sizes);
    QVERIFY(w.PaneDirLayout->isEnabled());
    // The panes changed places twice and the handles move with them, so each handle is checked and
    // not just the one between the panes.
    for (int i = 0; i < splitter->count(); ++i)
        QVERIFY(splitter->handle(i)->isEnabled());
    QVERIFY(w.DirAndSearch->TreePage()->trevBooksDir->isEnabled());
    QVERIFY(w.DirAndSearch->SearchPage()->trevContentSearch->isEnabled());
    QVERIFY(!w.Toolbar->combNodeSyntax->isEnabled());
    QVERIFY(w.Toolbar->spebOpenDatabase->isEnabled());
    QCOMPARE(readBook(m.notebookPath()).at(0).CONTENTCN.toString(), QString("xold"));
}

void TestMainWindow::syntaxChoiceMarksBodyOnlyInEditMode()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "note", "body", "Text");
    }
    TfrmMain &w = m.open(m.notebookPath());
    QComboBox *box = w.Toolbar->combNodeSyntax;
    m.tree()->setCurrentItem(m.topLevel("note"));
    const int sql = box->findText("SQL");
    QVERIFY(sql >= 0);
    // The highlighter of the "Text" note is remembered so that the browse mode check can show it
    // is still the same object.
    QsciLexer *const textHighlighter = w.SynEditor->Highlighter();

    // Browse mode: a choice reaching the box changes nothing.
    box->setCurrentIndex(sql);
    // Setting the index from code does not emit activated(), which Qt sends for a user's choice,
    // so the signal is sent by hand.
    emit box->activated(sql);
    QVERIFY(!w.SynEditor->IsModified());
    QCOMPARE(w.SynEditor->Highlighter(), textHighlighter);

    // Edit mode: the choice alone marks the body modified; the save writes it.
    w.SynEditor->meniReadOnlyEditClick();
    QVERIFY(!w.SynEditor->IsModified());
    box->setCurrentIndex(sql);
    emit box->activated(sql);
    QVERIFY(w.SynEditor->IsModified());
    w.SynEditor->meniWritableSaveClick();
    QVERIFY(w.SynEditor->IsReadOnly());
    const BookRow row = readBook(m.notebookPath()).at(0);
    QCOMPARE(row.SYNTAX.toString(), QString("SQL"));
    // The save wrote the new syntax although no key was typed, and the body came through
    // unchanged.
    QCOMPARE(row.CONTENTCN.toString(), QString("body"));
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());
}

void TestMainWindow::largeBodyIsColouredOnlyWhereShown_data()
{
    QTest::addColumn<QString>("previousSyntax");
    // The syntax shown before decides what has to change with the selection: usually the
    // highlighter, but in the last row it is already the right one and just the text is new.
    QTest::newRow("after plain text") << QString("Text");
    QTest::newRow("after Pascal") << QString("Pascal");
    QTest::newRow("after C++") << QString("C++");
    QTest::newRow("after the same syntax") << QString("SQL");
}

void TestMainWindow::largeBodyIsColouredOnlyWhereShown()
{
    QFETCH(QString, previousSyntax);
    MainWindowFixture m;
    QString body;
    // Appends lines until the body has at least 400000 characters. The number in a line is the
    // length reached so far, so the lines differ, and the Chinese comment makes byte and character
    // counts differ as well.
    while (body.size() < 400000)
        body += QStringLiteral("select name from product where id = %1; -- 价格\n").arg(body.size());
    {
        NotebookBuilder nb(m.notebookPath());
        // The titles sort this note before the large one, so the large body is not the one loaded
        // when the window opens.
        nb.add(0, "a previous", "begin end", previousSyntax);
        nb.add(0, "b large", body, "SQL");
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QsciScintilla *sci = w.SynEditor->SynEditContent;
    m.tree()->setCurrentItem(m.topLevel("a previous"));
    // Gives the previous note a chance to be painted with its own highlighter before the large one
    // takes its place.
    QApplication::processEvents();
    m.tree()->setCurrentItem(m.topLevel("b large"));

    // The SQL highlighter, but nothing coloured before it is painted.
    QVERIFY(qobject_cast<QsciLexerSQL *>(w.SynEditor->Highlighter()));
    QCOMPARE(w.SynEditor->ContentText(), body);
    // Scintilla reports how far it has styled the text. A small value proves that setting the
    // highlighter did not run over the whole body.
    QVERIFY(sci->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) < 1000);
    // Painted: the lines shown are coloured ("select" a keyword, the rest
    // of the line not), the lines far below still are not.
    sci->viewport()->repaint();
    // repaint() draws at once, so the styled range can be read without waiting for an event.
    const long endStyled = sci->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
    QVERIFY(endStyled > 0);
    // The styled end counts bytes and body.size() counts characters. The Chinese letters take more
    // bytes than characters, so the limit is a little stricter than half the text.
    QVERIFY(endStyled < body.size() / 2);
    QCOMPARE(sci->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 0L), long(QsciLexerSQL::Keyword));
    // In "select name" the keyword fills positions 0 to 5 and the blank is 6, so position 7 is the
    // first letter of an ordinary identifier.
    QCOMPARE(sci->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 7L), long(QsciLexerSQL::Identifier));
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());
}

namespace {

// The stored window colour styles: name, background, font colour.
const QList<QStringList> &storedWindowStyles()
{
    // The list is built once and lives until the program ends, so the returned reference stays
    // valid for the table functions that loop over it.
    static const QList<QStringList> styles = {
        {"Dark", "$00393939", "$00C9C9C9"},      {"Light", "clWhite", "clBlack"},
        {"LightBlue", "$00FFDBB7", "$00555555"}, {"LightGreen", "$00D4FFCA", "$004D4D4D"},
        {"Customized", "clSilver", "clGray"},
    };
    return styles;
}

int channelDistance(const QColor &a, const QColor &b)
{
    // The largest difference in one channel counts, not the sum: the greys 0x39 and 0xC9 are 201 -
    // 57 = 144 apart.
    return qMax(qAbs(a.red() - b.red()), qMax(qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())));
}

// Text is antialiased: its inner pixels come within a quarter of the way
// from the text colour to the paper.
bool inked(const QHash<QRgb, int> &colours, const QColor &paper, const QColor &ink)
{
    // With paper 0x39 and ink 0xC9 the distance is 144, so a pixel counts as ink when it is at
    // most 36 away from the ink colour (36 * 4 = 144). One such pixel is enough.
    for (auto it = colours.begin(); it != colours.end(); ++it)
        if (channelDistance(QColor(it.key()), ink) * 4 <= channelDistance(paper, ink))
            return true;
    return false;
}

// The text colour the window draws for a style: its font colour, or where
// that would not read well enough, the same hue further from the paper.
void verifyWindowInk(const QColor &ink, const QColor &paper, const QColor &styleFont)
{
    // A failed check returns from this helper and not from the test that called it; the test is
    // still recorded as failed.
    QVERIFY2(mp::ContrastRatio(ink, paper) >= mp::ReadableContrast, qPrintable(ink.name()));
    if (ink == styleFont)
        return;
    // Greys have no hue and Qt reports -1 for them, so a grey font colour has to be replaced by
    // another grey.
    QCOMPARE(ink.hslHue(), styleFont.hslHue());
    QVERIFY(mp::ContrastRatio(ink, paper) > mp::ContrastRatio(styleFont, paper));
}

} // namespace

void TestMainWindow::windowColourStyleReachesTreesAndPlainText_data()
{
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("font");
    for (const QStringList &style : storedWindowStyles())
        QTest::newRow(qPrintable(style.at(0))) << style.at(1) << style.at(2);
}

void TestMainWindow::windowColourStyleReachesTreesAndPlainText()
{
    QFETCH(QString, background);
    QFETCH(QString, font);
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "a note", "plain text\nsecond line", "Text");
        nb.add(0, "b note", "more text", "Text");
    }
    // The colours go into the settings before open(), since the window is styled from them as it
    // is built.
    dm->AppParams.WindowBackgroundColor = mp::colourFromText(background);
    dm->AppParams.WindowFontColor = mp::colourFromText(font);
    const QColor paper = mp::toQColor(dm->AppParams.WindowBackgroundColor);
    const QColor styleFont = mp::toQColor(dm->AppParams.WindowFontColor);
    TfrmMain &w = m.open(m.notebookPath(), true);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // "a note" is selected on opening, which leaves "b note" drawn without the selection colour;
    // the row check below needs that.
    QCOMPARE(m.tree()->currentItem()->text(0), QString("a note"));

    // The "Text" body is drawn on the window colour in the window's font colour.
    QCOMPARE(w.SynEditor->EditorBackground(), paper);
    QWidget *editorView = w.SynEditor->SynEditContent->viewport();
    const QImage editor = editorView->grab().toImage();
    // Samples a strip 20 pixels high that ends 10 above the foot of the view. The note has two
    // lines, so no text reaches down there and the paper has to be the commonest colour.
    QCOMPARE(mostCommon(colourCounts(editor, QRect(0, editor.height() - 30, editor.width(), 20))), paper);

    // The tree: window colour below its rows, and an unselected row shows its
    // text in the window's font colour on that colour (one that reads well).
    QWidget *treeView = m.tree()->viewport();
    const QImage tree = treeView->grab().toImage();
    QCOMPARE(mostCommon(colourCounts(tree, QRect(0, tree.height() - 30, tree.width(), 20))), paper);
    // visualItemRect() is in the viewport's coordinates, which is why the viewport was grabbed
    // above and not the whole tree.
    const QRect row = m.tree()->visualItemRect(m.topLevel("b note"));
    const QHash<QRgb, int> rowColours = colourCounts(tree, row);
    QCOMPARE(mostCommon(rowColours), paper);
    // The ink is read from the tree's palette because it may differ from the style's font colour;
    // verifyWindowInk() decides whether the difference is allowed.
    const QColor ink = m.tree()->palette().color(QPalette::Text);
    verifyWindowInk(ink, paper, styleFont);
    QVERIFY2(inked(rowColours, paper, ink), "row text in the window's font colour");
}

void TestMainWindow::controlsInTheFontColourAreReadable_data()
{
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("font");
    // The object name of a widget. Five styles with three controls make 15 rows, and the row's
    // name gives both parts when one fails.
    QTest::addColumn<QString>("control");
    // The scale list, the syntax box and the page button in front.
    for (const QStringList &style : storedWindowStyles())
        for (const char *control : {"combWindowScale", "combNodeSyntax", "spebDirSwitch"})
            QTest::addRow("%s, %s", qPrintable(style.at(0)), control) << style.at(1) << style.at(2) << control;
}

void TestMainWindow::controlsInTheFontColourAreReadable()
{
    QFETCH(QString, background);
    QFETCH(QString, font);
    QFETCH(QString, control);
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "a note", "plain text", "Text");
    }
    dm->AppParams.WindowBackgroundColor = mp::colourFromText(background);
    dm->AppParams.WindowFontColor = mp::colourFromText(font);
    TfrmMain &w = m.open(m.notebookPath(), true);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *widget = w.findChild<QWidget *>(control);
    QVERIFY(widget && widget->isVisible());

    // What the control shows: its surface (inside its border) and its text.
    const QImage image = widget->grab().toImage();
    // Three pixels are left out on each side so that the border's colour cannot be taken for the
    // surface.
    const QHash<QRgb, int> colours = colourCounts(image, image.rect().adjusted(3, 3, -3, -3));
    const QColor surface = mostCommon(colours);
    // The widget is asked for its own role, since a combo box and a button may take their text
    // colour from different palette entries.
    const QColor ink = widget->palette().color(widget->foregroundRole());
    // Two contrasts matter: here the ink against the window's colour, and below against the
    // surface really painted, which a style may shade differently.
    verifyWindowInk(ink, mp::toQColor(dm->AppParams.WindowBackgroundColor),
                    mp::toQColor(dm->AppParams.WindowFontColor));
    QVERIFY2(
        mp::ContrastRatio(surface, ink) >= mp::ReadableContrast,
        qPrintable(QString("%1 on %2: %3:1").arg(ink.name(), surface.name()).arg(mp::ContrastRatio(surface, ink))));
    QVERIFY2(inked(colours, surface, ink), "the control's text in its text colour");
}

namespace {

// A dark desktop theme as a platform theme hands it to the program.
QPalette darkSystemPalette()
{
    // Only the active and inactive groups are given dark colours; the disabled group keeps what a
    // default palette holds.
    QPalette dark;
    const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), light(0xee, 0xee, 0xee);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        for (QPalette::ColorRole text : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            dark.setColor(group, text, light);
    }
    return dark;
}

// The application palette for the life of a test.
class SystemPalette {
public:
    // The old palette is saved in the initialiser, before the body replaces it. The object has to
    // exist before the window is built for the window to start out under the new palette.
    explicit SystemPalette(const QPalette &palette) : m_before(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    // Runs on every way out of the test, also when a failed check returns early, so later tests do
    // not inherit the dark theme.
    ~SystemPalette() { QApplication::setPalette(m_before); }

private:
    QPalette m_before;
};

} // namespace

void TestMainWindow::menuBarReadsUnderAnySystemPalette_data()
{
    QTest::addColumn<bool>("darkSystem");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("font");
    // Two system palettes with five styles make 10 rows, so each style has to hold its own against
    // a light and a dark desktop.
    for (bool dark : {false, true})
        for (const QStringList &style : storedWindowStyles())
            QTest::addRow("%s system palette, %s", dark ? "dark" : "light", qPrintable(style.at(0)))
                << dark << style.at(1) << style.at(2);
}

void TestMainWindow::menuBarReadsUnderAnySystemPalette()
{
    QFETCH(bool, darkSystem);
    QFETCH(QString, background);
    QFETCH(QString, font);
    // Declared before the fixture and therefore destroyed after it: the window is gone before the
    // former palette comes back.
    const SystemPalette system(darkSystem ? darkSystemPalette() : QPalette());
    MainWindowFixture m;
    dm->AppParams.WindowBackgroundColor = mp::colourFromText(background);
    dm->AppParams.WindowFontColor = mp::colourFromText(font);
    TfrmMain &w = m.open(QString(), true);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QColor paper = mp::toQColor(dm->AppParams.WindowBackgroundColor);

    // The bar is drawn on the window's colour, its captions readable on it.
    QMenuBar *bar = w.mm_MF;
    const QImage image = bar->grab().toImage();
    const QHash<QRgb, int> colours = colourCounts(image, image.rect());
    const QColor surface = mostCommon(colours);
    // A ratio of 1 means equal brightness. The limit of 1.1 lets the style shade the bar slightly
    // but fails one left in the system's colour.
    QVERIFY2(mp::ContrastRatio(surface, paper) < 1.1, qPrintable(surface.name() + " for " + paper.name()));
    // Starts at 1, the lowest ratio two colours can have. The loop keeps the best contrast found,
    // because softened letter edges lie between text and surface and would fail on their own.
    double best = 1;
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        best = qMax(best, mp::ContrastRatio(QColor(it.key()), surface));
    QVERIFY2(best >= mp::ReadableContrast, qPrintable(QString("captions at %1:1").arg(best)));
    for (QPalette::ColorRole text : {QPalette::WindowText, QPalette::ButtonText})
        verifyWindowInk(bar->palette().color(text), paper, mp::toQColor(dm->AppParams.WindowFontColor));
    // And so are the menus it opens.
    for (QMenu *menu : bar->findChildren<QMenu *>())
        for (QPalette::ColorRole text : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            QVERIFY2(mp::ContrastRatio(menu->palette().color(text), menu->palette().color(QPalette::Window))
                         >= mp::ReadableContrast,
                     qPrintable(menu->objectName()));
}

void TestMainWindow::backupKeepsNotebookPermissions_data()
{
    QTest::addColumn<int>("notebookMode");
    // Modes are written in octal, as chmod takes them.
    QTest::addColumn<int>("earlierBackupMode"); // 0: no backup yet that day
    QTest::newRow("private notebook") << 0600 << 0;
    QTest::newRow("group may read") << 0640 << 0;
    QTest::newRow("readable by all") << 0644 << 0;
    // The hard case: the earlier copy is open to more users than the notebook, and replacing its
    // content alone would leave it at 0644.
    QTest::newRow("private notebook, earlier copy readable by all") << 0600 << 0644;
}

void TestMainWindow::backupKeepsNotebookPermissions()
{
    QFETCH(int, notebookMode);
    QFETCH(int, earlierBackupMode);
    DmFixture f;
    const QString path = f.file("book.db");
    {
        NotebookBuilder nb(path);
        nb.add(0, "secret");
    }
    // The mode is set outright, so the result does not depend on the umask the test runs under.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(notebookMode)), 0);
    // The date is the one the fake clock gives unless a test changes it; the comparison with the
    // path Copy() reports confirms it.
    const QString backup = mp::NotebookBackup::BackupFolder(path) + "/book_2024-01-05.backup-KX";
    if (earlierBackupMode) {
        QVERIFY(QDir().mkpath(mp::NotebookBackup::BackupFolder(path)));
        QFile earlier(backup);
        // An empty file is enough, because only its name and its mode matter to the copy that
        // replaces it.
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.close();
        QCOMPARE(::chmod(QFile::encodeName(backup).constData(), mode_t(earlierBackupMode)), 0);
    }

    QString made;
    QVERIFY(mp::NotebookBackup::Copy(path, f.fakes.clock, &made));
    QCOMPARE(made, backup);
    QCOMPARE(modeBits(backup), notebookMode);
    // The notebook's own mode is checked too, so that the copy does not reach its match by
    // changing the source.
    QCOMPARE(modeBits(path), notebookMode);
}

void TestMainWindow::storedGeometryOutOfRange_data()
{
    // Stored left, top, width, height, tree width; then what the window shows.
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("defaults") << QList<int>{0, 0, 1600, 900, 400} << QList<int>{0, 0, 1600, 900, 400};
    // A window partly beyond the left edge is still kept where it was stored; it is not pulled
    // back for the missing 300 pixels.
    QTest::newRow("in range, placed exactly")
        << QList<int>{-300, 12, 1300, 850, 250} << QList<int>{-300, 12, 1300, 850, 250};
    // In range but on no screen: fitted into the screen (storedPlaceFittedIntoTheScreens).
    QTest::newRow("largest coordinates") << QList<int>{32767, -32768, 1600, 900, 400}
                                         << QList<int>{320, 0, 1600, 900, 400};
    // 120 is accepted as a tree width, while zero, negative values and those past 32767 fall back
    // to 400.
    QTest::newRow("smallest tree") << QList<int>{0, 0, 1600, 900, 120} << QList<int>{0, 0, 1600, 900, 120};
    QTest::newRow("tree width most negative")
        << QList<int>{0, 0, 1600, 900, INT_MIN} << QList<int>{0, 0, 1600, 900, 400};
    QTest::newRow("tree width zero") << QList<int>{0, 0, 1600, 900, 0} << QList<int>{0, 0, 1600, 900, 400};
    QTest::newRow("tree width beyond 16 bits")
        << QList<int>{0, 0, 1600, 900, 32768} << QList<int>{0, 0, 1600, 900, 400};
    // The unusable width becomes the default 1600 before any placing is worked out with it, so the
    // largest int does not enter sums with the left edge.
    QTest::newRow("width largest int") << QList<int>{0, 0, INT_MAX, 900, 400} << QList<int>{0, 0, 1600, 900, 400};
    QTest::newRow("width negative") << QList<int>{0, 0, -5, 900, 400} << QList<int>{0, 0, 1600, 900, 400};
    QTest::newRow("height zero") << QList<int>{0, 0, 1600, 0, 400} << QList<int>{0, 0, 1600, 900, 400};
    QTest::newRow("height beyond 16 bits") << QList<int>{0, 0, 1600, 40000, 400} << QList<int>{0, 0, 1600, 900, 400};
    QTest::newRow("left and top beyond 16 bits")
        << QList<int>{INT_MIN, INT_MAX, 1600, 900, 400} << QList<int>{0, 0, 1600, 900, 400};
    // One step past either end of the 16-bit range, -32768 to 32767, and the default 0 is used.
    // The row with the exact limits is accepted and then moved onto the screen, which is why its
    // left edge becomes 1920 - 1600 = 320.
    QTest::newRow("left just beyond") << QList<int>{32768, -32769, 1600, 900, 400} << QList<int>{0, 0, 1600, 900, 400};
}

void TestMainWindow::storedGeometryOutOfRange()
{
    QFETCH(QList<int>, stored);
    QFETCH(QList<int>, shown);
    MainWindowFixture m;
    // The values are set in memory, past any check made when settings are read, so the window
    // itself has to reject the bad ones.
    dm->AppParams.Left = stored.at(0);
    dm->AppParams.Top = stored.at(1);
    dm->AppParams.Width = stored.at(2);
    dm->AppParams.Height = stored.at(3);
    dm->AppParams.TreeviewWdith = stored.at(4);
    TfrmMain &w = m.open(QString(), true);
    QCOMPARE(w.pos(), QPoint(shown.at(0), shown.at(1)));
    QCOMPARE(w.size(), QSize(shown.at(2), shown.at(3)));
    QCOMPARE(w.PaneDirLayout->width(), shown.at(4));
}

void TestMainWindow::storedPlaceFittedIntoTheScreens_data()
{
    // Stored left, top, width, height; the screens' available areas (the
    // primary first); where the window is shown.
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("shown");
    const QRect full(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1920, 1080);
    QTest::newRow("on the screen") << QList<int>{300, 200, 1600, 900} << QList<QRect>{full}
                                   << QRect(300, 200, 1600, 900);
    // 500 of 1600 pixels are off the screen, a little under a third, and the place is kept.
    QTest::newRow("a third over the left edge")
        << QList<int>{-500, 0, 1600, 900} << QList<QRect>{full} << QRect(-500, 0, 1600, 900);
    // Here 800 of 1600 pixels are off to the left and 100 off the top, so the window is moved
    // until all of it is on the screen.
    QTest::newRow("left by a headless run")
        << QList<int>{-800, -100, 1600, 900} << QList<QRect>{full} << QRect(0, 0, 1600, 900);
    // The size is cut to the screen first, 3800 x 2100 to 1920 x 1080; after that no room is left
    // beside it and it starts at 0,0.
    QTest::newRow("size of a 4K monitor")
        << QList<int>{100, 100, 3800, 2100} << QList<QRect>{full} << QRect(0, 0, 1920, 1080);
    // The left edge becomes 1920 - 1600 = 320, the furthest right at which the window fits. The
    // top was fine and stays at 100.
    QTest::newRow("right monitor unplugged")
        << QList<int>{2500, 100, 1600, 900} << QList<QRect>{full} << QRect(320, 100, 1600, 900);
    QTest::newRow("on the right monitor")
        << QList<int>{2100, 100, 1600, 900} << QList<QRect>{full, right} << QRect(2100, 100, 1600, 900);
    // The window goes to the right-hand screen and not to the primary one: that screen ends at
    // 3840, and 3840 - 1600 = 2240.
    QTest::newRow("beyond the right monitor")
        << QList<int>{5000, 100, 1600, 900} << QList<QRect>{full, right} << QRect(2240, 100, 1600, 900);
    // The available area starts at 30, so a stored top of 10 is moved down to 30 to keep the title
    // bar clear of the panel.
    QTest::newRow("under a top panel") << QList<int>{100, 10, 1600, 900} << QList<QRect>{QRect(0, 30, 1920, 1050)}
                                       << QRect(100, 30, 1600, 900);
}

void TestMainWindow::storedPlaceFittedIntoTheScreens()
{
    QFETCH(QList<int>, stored);
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, shown);
    MainWindowFixture m;
    m.f.fakes.screen.size = screens.first().size();
    m.f.fakes.screen.available = screens.first();
    // The first rectangle is the primary screen; mid(1) gives the rest and is empty for a single
    // screen.
    m.f.fakes.screen.others = screens.mid(1);
    dm->AppParams.Left = stored.at(0);
    dm->AppParams.Top = stored.at(1);
    dm->AppParams.Width = stored.at(2);
    dm->AppParams.Height = stored.at(3);
    // Taken before the window opens, so the last check can show that fitting the window wrote
    // nothing into the parameter table.
    const QMap<QString, QString> before = appParams(m.f);
    TfrmMain &w = m.open(QString(), true);
    QCOMPARE(QRect(w.pos(), w.size()), shown);
    // The stored values stay until the close writes the window's place.
    QCOMPARE(dm->AppParams.Left, stored.at(0));
    QCOMPARE(dm->AppParams.Width, stored.at(2));
    QCOMPARE(appParams(m.f), before);
}

void TestMainWindow::windowFitsASmallScreen_data()
{
    // The screen's available area in the program's pixels (a 1920 x 1080
    // screen at 150 % is 1280 x 720 of them); whether the designed minimum
    // size of 1024 x 768 fits there with a window frame.
    QTest::addColumn<QRect>("available");
    QTest::addColumn<bool>("designedFits");
    QTest::newRow("1920 x 1080 at 100 %") << QRect(0, 0, 1920, 1040) << true;
    // The width of 1366 would do, but 728 is less than the designed height of 768, so one side is
    // enough to make the minimum shrink.
    QTest::newRow("1366 x 768, task bar") << QRect(0, 0, 1366, 728) << false;
    // The area starts below the panel: 27 + 693 = 720, the full height of the scaled screen.
    QTest::newRow("1920 x 1080 at 150 %, top panel") << QRect(0, 27, 1280, 693) << false;
    QTest::newRow("1920 x 1080 at 200 %") << QRect(0, 0, 960, 540) << false;
}

void TestMainWindow::windowFitsASmallScreen()
{
    QFETCH(QRect, available);
    QFETCH(bool, designedFits);
    MainWindowFixture m;
    m.f.fakes.screen.size = available.size();
    m.f.fakes.screen.available = available;
    TfrmMain &w = m.open(QString(), true);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The window system may add the frame and move the window a little after it is shown, so the
    // position is checked repeatedly.
    QTRY_VERIFY2(available.contains(w.frameGeometry()),
                 qPrintable(QString("%1 x %2").arg(w.frameGeometry().width()).arg(w.frameGeometry().height())));
    // The designed minimum where it fits, else one that leaves the framed
    // window inside the area, never more than the designed one.
    const QSize designed(1024, 768);
    // What the frame adds to the window's own size. minimumSize() does not include it, so it is
    // added again below before comparing with the screen.
    const QSize frame = w.frameGeometry().size() - w.size();
    if (designedFits)
        QCOMPARE(w.minimumSize(), designed);
    else
        QVERIFY(w.minimumSize() != designed);
    // boundedTo() takes the smaller value in each direction, so a size equal to its own result is
    // no larger than the limit in either. Comparing areas or one side alone would miss a size that
    // is narrower but too high.
    QCOMPARE(w.minimumSize().boundedTo(designed), w.minimumSize());
    QCOMPARE((w.minimumSize() + frame).boundedTo(available.size()), w.minimumSize() + frame);
    // The status bar at the window's foot is on the screen.
    QWidget *statusBar = w.PaneStatusBarLayout;
    QVERIFY(statusBar->isVisible());
    // The bar's position is relative to its parent, so it is turned into screen coordinates before
    // it is compared with the available area.
    const QRect bar(statusBar->mapToGlobal(QPoint(0, 0)), statusBar->size());
    QVERIFY2(available.contains(bar), qPrintable(QString("status bar at %1").arg(bar.bottom())));
}

// The moc output below belongs to the Q_OBJECT class defined in this .cpp and has to follow it, or
// the test would not link.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
