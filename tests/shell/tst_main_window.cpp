#include "editor/u_frame_SynEditor.h"
#include "main_window_fixture.h"
#include "shell/notebook_backup.h"
#include "shell/u_frame_Toolbar.h"
#include "storage/node_data.h"

#include <Qsci/qsciscintilla.h>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QtTest>

using namespace mp::test;

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void firstStartWithoutNotebook();
    void emptyBookGetsRecycleBinSelected();
    void topLevelAndChildrenOrder();
    void storedPathWithBlanksOpensTrimmed();
    void selectionShowsBodySyntaxAndPath();
    void expandingLoadsBranchOnceAndRepairsByCount();
    void dirWithoutChildrenLosesExpandButton();
    void keysDoNotActInTheTree();
    void splitterWidthFollowsScreenScale_data();
    void splitterWidthFollowsScreenScale();
    void closeWritesSettingsAndBackup();
    void closeWithoutNotebookMakesNoBackup();
    void failedBackupKeepsWindowOpen();
    void failedCopyKeepsEarlierBackup();
    void backupNameRule_data();
    void backupNameRule();
    void menuCaptions();
    void closeInEditModeKeepsTypedText();
};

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

    w.move(10, 20);
    QVERIFY(w.close());
    const auto stored = appParams(m.f);
    QCOMPARE(stored.value("left"), QString("10"));
    QCOMPARE(stored.value("top"), QString("20"));
    QCOMPARE(stored.value("width"), QString::number(w.width()));
    QCOMPARE(stored.value("treeviewwdith"), QString::number(w.PaneDirLayout->width()));
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());
}

void TestMainWindow::emptyBookGetsRecycleBinSelected()
{
    MainWindowFixture m;
    { NotebookBuilder nb(m.notebookPath()); }
    TfrmMain &w = m.open(m.notebookPath());
    QCOMPARE(m.titles(), QStringList({"文档回收站"}));
    QCOMPARE(m.tree()->currentItem(), m.tree()->topLevelItem(0));
    QCOMPARE(w.windowTitle(), "KX-Mintpage  [ " + m.notebookPath() + " ]");
    QCOMPARE(w.SynEditor->ContentText(), QString());
    const auto rows = readBook(m.notebookPath());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first(), (BookRow{1, -1, -1, "文档回收站", QVariant(), QVariant()}));

    // A second load finds the row and adds none.
    w.LoadRootNodes(m.notebookPath());
    QCOMPARE(readBook(m.notebookPath()).size(), 1);

    // A file that fails to load leaves an empty tree and an empty editor.
    w.SynEditor->SetContentText("left over");
    const QString broken = m.f.file("broken.db");
    { NotebookBuilder nb(broken); nb.exec("DROP TABLE BOOK"); }
    QVERIFY(!w.LoadRootNodes(broken));
    QCOMPARE(m.tree()->topLevelItemCount(), 0);
    QCOMPARE(w.SynEditor->ContentText(), QString());
    QVERIFY(m.f.fakes.prompter.messages.last().startsWith("在判断数据库中是否存在根节点 <文档回收站> 时发生了错误 \r\nno such table: BOOK"));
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
    QCOMPARE(m.titles(), QStringList({"a", "b", "B", "parent", "文档回收站"}));
    QTreeWidgetItem *parent = m.topLevel("parent");
    QCOMPARE(m.titles(parent), QStringList({TfraDirAndSearch::PlaceholderText}));
    parent->setExpanded(true);
    QCOMPARE(m.titles(parent), QStringList({"B", "a", "b"}));
    QCOMPARE(m.tree()->currentItem(), parent); // an expanded node becomes selected
}

void TestMainWindow::storedPathWithBlanksOpensTrimmed()
{
    MainWindowFixture m;
    { NotebookBuilder nb(m.notebookPath()); nb.add(0, "x"); }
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
    QCOMPARE(m.frame()->GetNodePath(c), QString("A >> B >> C"));
    QCOMPARE(m.frame()->GetNodePath(a), QString("A"));

    m.tree()->setCurrentItem(m.topLevel("odd"));
    QCOMPARE(w.Toolbar->combNodeSyntax->currentIndex(), -1); // not a syntax name
    QCOMPARE(w.SynEditor->ContentText(), QString("text"));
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
        nb.exec("UPDATE BOOK SET DIRTEXT = 'renamed' WHERE DIRTEXT = 'one'");
    }
    p->setExpanded(true);
    QCOMPARE(m.titles(p), QStringList({"one", "two"}));

    // Another row: the count differs and the branch is read again.
    p->setExpanded(false);
    dm->trn_MP.commit();
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(1, "three");
    }
    p->setExpanded(true);
    QCOMPARE(m.titles(p), QStringList({"renamed", "three", "two"}));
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
    QTest::keyClick(m.tree(), Qt::Key_Z);
    QCOMPARE(m.tree()->currentItem(), alpha);
    QTest::keyClick(m.tree(), Qt::Key_Plus, Qt::KeypadModifier);
    QVERIFY(!alpha->isExpanded());
    QTest::keyClick(m.tree(), Qt::Key_End);
    QCOMPARE(m.tree()->currentItem(), alpha);
    QTest::keyClick(m.tree(), Qt::Key_Down);
    QCOMPARE(m.tree()->currentItem()->text(0), QString("zeta")); // arrows work as usual
}

void TestMainWindow::splitterWidthFollowsScreenScale_data()
{
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("width");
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
    QCOMPARE(TfrmMain::SplitterWidthFor(scale), width);
    MainWindowFixture m;
    m.f.fakes.screen.ppi = 96.0 * scale;
    m.f.create();
    QCOMPARE(m.open(QString()).SpliContainer->handleWidth(), width);
}

void TestMainWindow::closeWritesSettingsAndBackup()
{
    MainWindowFixture m;
    const QString path = m.f.file("my.notes.db");
    { NotebookBuilder nb(path); nb.add(0, "first"); }
    m.f.fakes.clock.date = QDate(2024, 1, 5);
    m.f.fakes.clock.format = "yyyy/MM/dd"; // separators a file name cannot hold
    TfrmMain &w = m.open(path, true);
    QVERIFY(w.close());
    const QString backup = m.f.file("DBBackup/my_2024-01-05.backup-KX");
    QVERIFY(QFileInfo::exists(backup));
    QFile a(path), b(backup);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll(), a.readAll());
    a.close();
    b.close();
    QVERIFY(!w.window()->isVisible());

    // Closing again the same day replaces the copy.
    { NotebookBuilder nb(path); nb.add(0, "second"); }
    TfrmMain &again = m.open(path, true);
    QVERIFY(again.close());
    QCOMPARE(readBook(backup).size(), readBook(path).size());
    QCOMPARE(QDir(m.f.file("DBBackup")).entryList(QDir::Files), QStringList({"my_2024-01-05.backup-KX"}));
}

void TestMainWindow::closeWithoutNotebookMakesNoBackup()
{
    MainWindowFixture m;
    TfrmMain &w = m.open(QString(), true);
    QVERIFY(w.close());
    QVERIFY(!QFileInfo::exists(m.f.file("DBBackup")));
}

void TestMainWindow::failedBackupKeepsWindowOpen()
{
    MainWindowFixture m;
    { NotebookBuilder nb(m.notebookPath()); }
    {
        // The backup folder cannot be made: a file stands in its place.
        QFile blocker(m.f.file("DBBackup"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    w.move(33, 44);
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(m.f.fakes.prompter.messages,
             QStringList({" 您的库文件可以位于 C 盘的权限目录中, 请给库文件目录设置写权限. "}));
    QCOMPARE(appParams(m.f).value("left"), QString("33")); // settings already written
    QVERIFY(!dm->con_MP.connected());

    // Once the folder can be made, a later close runs the steps again.
    QFile::remove(m.f.file("DBBackup"));
    QVERIFY(w.close());
}

void TestMainWindow::failedCopyKeepsEarlierBackup()
{
    DmFixture f;
    const QString path = f.file("book.db");
    { NotebookBuilder nb(path); nb.add(0, "kept"); }
    QString backup;
    QVERIFY(mp::NotebookBackup::Copy(path, f.fakes.clock, &backup));
    const QByteArray before = [&] { QFile file(backup); file.open(QIODevice::ReadOnly); return file.readAll(); }();
    QVERIFY(QFile::rename(path, path + ".moved"));
    QVERIFY(!mp::NotebookBackup::Copy(path, f.fakes.clock));
    QFile file(backup);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(QDir(f.file("DBBackup")).entryList(QDir::Files).size(), 1); // no temporary left over
}

void TestMainWindow::backupNameRule_data()
{
    QTest::addColumn<QString>("notebook");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("name");
    QTest::newRow("first dot") << "/x/my.notes.db" << "2024-01-05" << "my_2024-01-05.backup-KX";
    QTest::newRow("no dot") << "/x/notes" << "2024-01-05" << "notes_2024-01-05.backup-KX";
    QTest::newRow("slashes") << "/x/a.db" << "05/01/2024" << "a_05-01-2024.backup-KX";
    QTest::newRow("colon and backslash") << "/x/a.db" << "5\\1:24" << "a_5-1-24.backup-KX";
    QTest::newRow("Chinese") << "/x/笔记.db" << "2024年1月5日" << "笔记_2024年1月5日.backup-KX";
}

void TestMainWindow::backupNameRule()
{
    QFETCH(QString, notebook);
    QFETCH(QString, date);
    QFETCH(QString, name);
    QCOMPARE(mp::NotebookBackup::BackupFileName(notebook, date), name);
}

void TestMainWindow::menuCaptions()
{
    MainWindowFixture m;
    TfrmMain &w = m.open(QString());
    QCOMPARE(w.mmi_Files->title(), QString("文件"));
    QCOMPARE(w.mmi_Open->text(), QString("打开"));
    QCOMPARE(w.mmi_KeyQuery->text(), QString("键值查询 "));
    QCOMPARE(w.mmi_KeyQuery->shortcut(), QKeySequence("Ctrl+Alt+K"));
    QCOMPARE(w.mmi_AsciiQuery->text(), QString("ASCII 查询 "));
    QCOMPARE(w.mmi_Option->text(), QString("选项"));
    QCOMPARE(w.mmi_OtherSet->title(), QString("其它设置"));
    QVERIFY(w.meniAfterAddEdit->isCheckable());
    QVERIFY(!w.meniAfterAddEdit->isChecked());
    w.meniAfterAddEdit->trigger();
    QVERIFY(w.meniAfterAddEdit->isChecked());
    QCOMPARE(w.mmi_Help->title(), QString("帮助"));
    QCOMPARE(w.mmi_About->text(), QString("关于"));
}

void TestMainWindow::closeInEditModeKeepsTypedText()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "note", "old", "Text");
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
    w.SynEditor->SetModified(false);
    w.SynEditor->LeaveEditMode();

    m.tree()->setCurrentItem(m.topLevel("note"));
    w.SynEditor->meniReadOnlyEditClick();
    QTest::keyClicks(w.SynEditor->SynEditContent, "typed ");
    QVERIFY(w.close());
    QCOMPARE(readBook(m.notebookPath()).at(0).CONTENTCN.toString(), QString("typed old"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
