// The notebook file commands as a user meets them: "新建库", the start hint,
// "导入文件夹…" and "导出到文件夹…".

#include "support/file_replacer.h"
#include "support/menu_caption.h"
#include "editor/u_frame_SynEditor.h"
#include "main_window_fixture.h"
#include "shell/notebook_file_commands.h"
#include "shell/u_frame_Toolbar.h"
#include "support/notebook_read_lock.h"
#include "support/permission_bits.h"
#include "support/test_files.h"

#include <Qsci/qsciscintilla.h>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

using namespace mp::test;

namespace {

// Looks in the parameter file itself, not in dm, for the notebook path to open next time. Column 3
// of a row is the parameter's name and column 4 its value; without such a row the result is empty.
QString storedPath(const DmFixture &f)
{
    for (const QStringList &row : readTable(f.paramPath(), "AppParams"))
        if (row.at(3) == "DataBasePathName")
            return row.at(4);
    return QString();
}

// Lists hidden names too, so a temporary or side file left behind shows up in a comparison.
// QDir::System is needed for links whose target is missing, which Qt leaves out otherwise. Sorting
// by name gives the expected lists a fixed order.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A drag from a file manager carrying `urls`, entering, moving over and
// dropped on `target` at `at`, as the window system delivers it. Returns
// whether the drop was taken.
bool dropUrls(QWidget *target, const QPoint &at, const QList<QUrl> &urls)
{
    // The three events keep only a pointer to this object, so it has to outlive them all.
    QMimeData mime;
    mime.setUrls(urls);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A refused enter ends the drag here: no move or drop is sent to a target that did not accept
    // the one before.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // What the drop starts runs once the drag is over.
    QCoreApplication::processEvents();
    // Tells only whether the target accepted the drop event, not whether the command it started
    // succeeded; the callers check that for themselves.
    return drop.isAccepted();
}

QList<QUrl> fileUrls(const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    return urls;
}

} // namespace

// Every test builds its own MainWindowFixture and so starts from its own files. The fake prompter
// stands in for the dialogs: a test queues the answers for files, folders and questions first,
// runs the command, then compares the requests, messages and details the prompter recorded. Most
// outcomes are also read back from the notebook file, because the tree alone would not show what
// was saved.
class TestNotebookFileCommands : public QObject {
    Q_OBJECT
private slots:
    void fileMenuHoldsTheNewItems();
    void newNotebookIsCreatedOpenedAndStored();
    void existingFileIsNeverOverwritten();
    void failedNewNotebookLeavesNoFile();
    void newNotebookInAReadOnlyFolderFails();
    void newNotebookEndsEditModeFirst();
    void startHintShowsWhileNoNotebookIsOpen();
    void installedDemoIsFoundInTheDataFolders_data();
    void installedDemoIsFoundInTheDataFolders();
    void importBecomesABranchUnderTheSelectedNode();
    void failedImportChangesNothing();
    void importIntoAFileReplacedMeanwhileChangesNothing();
    void exportWritesTheSelectedBranch();
    void exportGoesIntoTheFolderExactlyAsChosen();
    void importDetailsListEverySkippedEntry();
    void droppedNotebookIsOpened_data();
    void droppedNotebookIsOpened();
    void dropsOfOtherThingsAreRefused_data();
    void dropsOfOtherThingsAreRefused();
    void droppedFolderIsImportedUnderTheNode_data();
    void droppedFolderIsImportedUnderTheNode();
    void droppedFolderWaitsForTheNodeToStayTheSame();
    void notesImportBecomesABranchAndListsWhatItChanged();
    void refusedNotesImportChangesNothing();
    void notesImportWaitsForTheNodeToStayTheSame();
};

void TestNotebookFileCommands::fileMenuHoldsTheNewItems()
{
    MainWindowFixture m;
    TfrmMain &w = m.open(QString(), true);
    // Positions are taken from both ends of the menu: the new and open items from the front, the
    // last four from the back. With ten items those four are indexes 6 to 9, so items may be added
    // in the middle without touching this test.
    const QList<QAction *> items = w.mmi_Files->actions();
    QVERIFY(items.size() >= 3);
    QCOMPARE(withoutMnemonic(items.at(0)->text()), QString("新建库"));
    // Compares the action itself, not its caption, so it must be the very item the window keeps as
    // mmi_Open.
    QCOMPARE(items.at(1), w.mmi_Open);
    // The imports end the group before the separator above 退出.
    QCOMPARE(withoutMnemonic(items.at(items.size() - 4)->text()), QString("导入文件夹…"));
    QCOMPARE(withoutMnemonic(items.at(items.size() - 3)->text()), QString("导入其他笔记…"));
    QVERIFY(items.at(items.size() - 2)->isSeparator());
    QCOMPARE(withoutMnemonic(items.last()->text()), QString("退出"));
    QCOMPARE(m.item("mmi_New")->shortcut(), QKeySequence("Ctrl+N"));
    QVERIFY(w.DirAndSearch->TreePage()->PopmOperationNode->actions().contains(m.item("meniExportBranch")));
    QCOMPARE(m.item("meniExportBranch")->text(), QString("导出到文件夹…"));

    // Ctrl+N from the tree runs it (the dialog is cancelled here).
    w.activateWindow();
    // A shortcut fires only in the active window, so the key must not be sent earlier.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(m.tree(), Qt::Key_N, Qt::ControlModifier);
    // Exactly one request shows that the key reached the command once, although the focus was in
    // the tree.
    QCOMPARE(m.f.fakes.prompter.saveFileRequests.size(), 1);
}

// Follows a new notebook from the dialog to the stored setting: the file is made, opened as the
// current notebook and remembered, and its folder becomes the starting point of the next dialog.
void TestNotebookFileCommands::newNotebookIsCreatedOpenedAndStored()
{
    MainWindowFixture m;
    QVERIFY(QDir().mkdir(m.f.file("库")));
    TfrmMain &w = m.open(QString());
    m.f.fakes.prompter.saveFileAnswers = {m.f.file("库/我的笔记")}; // the suffix is added
    m.item("mmi_New")->trigger();
    const QString created = m.f.file("库/我的笔记.db");
    // The last part of the request is the folder the dialog starts in; with no notebook open it is
    // the profile.
    QCOMPARE(m.f.fakes.prompter.saveFileRequests, QStringList({"新建库|.db|db|*.db|" + m.f.profile()}));
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());
    // The notebook must be alone in its folder, with no working file left beside it.
    QCOMPARE(entries(m.f.file("库")), QStringList({"我的笔记.db"}));
    // Opened by the open command: the bin row, the tree, the stored path.
    QCOMPARE(readBook(created).size(), 1);
    QCOMPARE(readBook(created).first().DIRTEXT, QString("文档回收站"));
    QCOMPARE(m.titles(), QStringList({"文档回收站"}));
    QCOMPARE(dm->NotebookPath(), created);
    // dm holds the path in memory; this one checks that it also reached the parameter file.
    QCOMPARE(storedPath(m.f), created);

    // The next dialog starts beside it.
    w.NotebookFiles->NewNotebook();
    QCOMPARE(m.f.fakes.prompter.saveFileRequests.last(), "新建库|.db|db|*.db|" + m.f.file("库"));
}

// Choosing an existing file leads to a question instead of a new notebook. "No" must leave both
// the file and the program as they were, and "yes" opens the file with its content kept.
void TestNotebookFileCommands::existingFileIsNeverOverwritten()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "kept", "body", "Text");
    }
    // Taken before the program has touched the file, so it holds the single row "kept".
    const QVector<BookRow> before = readBook(m.notebookPath());
    TfrmMain &w = m.open(QString());

    m.f.fakes.prompter.saveFileAnswers = {m.notebookPath()};
    m.f.fakes.prompter.confirmAnswers = {false};
    w.NotebookFiles->NewNotebook();
    QCOMPARE(m.f.fakes.prompter.messages,
             QStringList({"文件已经存在:\r\n" + m.notebookPath() + "\r\n要打开这个文件吗?"}));
    QCOMPARE(readBook(m.notebookPath()), before);
    // After "no" there is still no open notebook, so the path stays empty.
    QCOMPARE(dm->NotebookPath(), QString());

    // Yes opens it as it is.
    m.f.fakes.prompter.saveFileAnswers = {m.notebookPath()};
    m.f.fakes.prompter.confirmAnswers = {true};
    w.NotebookFiles->NewNotebook();
    QCOMPARE(m.titles(), QStringList({"kept", "文档回收站"}));
    // Only the first row is compared: opening adds the recycle bin, so the whole table no longer
    // equals the earlier one.
    QCOMPARE(readBook(m.notebookPath()).first(), before.first());
}

void TestNotebookFileCommands::failedNewNotebookLeavesNoFile()
{
    MainWindowFixture m;
    TfrmMain &w = m.open(QString());
    // A name held by a dangling link: the file is built, then cannot take the name.
    QVERIFY(QDir().mkdir(m.f.file("out")));
    // An existence check follows links and finds nothing behind this one, so no question about
    // opening the file is asked. The name itself is taken all the same, which makes the last step
    // of the creation fail.
    QVERIFY(QFile::link(m.f.file("out/nowhere"), m.f.file("out/link.db")));
    m.f.fakes.prompter.saveFileAnswers = {m.f.file("out/link.db")};
    w.NotebookFiles->NewNotebook();
    QCOMPARE(m.f.fakes.prompter.messages.size(), 1);
    // Only the fixed first line is compared; the reason that follows it is left open.
    QVERIFY(m.f.fakes.prompter.messages.first().startsWith("新建库文件时发生了错误\r\n"));
    // The link must survive and nothing may be left beside it, not even the file that was built
    // first.
    QCOMPARE(entries(m.f.file("out")), QStringList({"link.db"}));
    QCOMPARE(dm->NotebookPath(), QString());
}

void TestNotebookFileCommands::newNotebookInAReadOnlyFolderFails()
{
    MainWindowFixture m;
    TfrmMain &w = m.open(QString());
    const QString folder = m.f.file("ro");
    QVERIFY(QDir().mkdir(folder));
    // Read and execute let the folder be listed and entered, but without the write bit no entry
    // can be created in it.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    m.f.fakes.prompter.saveFileAnswers = {folder + "/new.db"};
    {
        // Lives to the end of this block, so that the probe and the command both run under it.
        const PermissionBitsEnforced enforced;
        // Tries the folder out first: where a process may write regardless of the mode, the
        // command would succeed and the checks below would mean nothing, so the test is skipped.
        if (canCreateIn(folder))
            QSKIP("this process writes into a read-only folder: it keeps the capability to override "
                  "permission bits");
        w.NotebookFiles->NewNotebook();
    }
    QCOMPARE(m.f.fakes.prompter.messages.size(), 1);
    QVERIFY2(m.f.fakes.prompter.messages.first().startsWith("新建库文件时发生了错误\r\n"),
             qPrintable(m.f.fakes.prompter.messages.first()));
    // The folder can still be read, so a partly written file would be seen here.
    QCOMPARE(entries(folder), QStringList());
    QCOMPARE(dm->NotebookPath(), QString());
}

// Leaving a notebook must save what is being typed into the notebook it belongs to. If the new one
// were opened first, the text would be lost or end up in the wrong file.
void TestNotebookFileCommands::newNotebookEndsEditModeFirst()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "note", "old", "Text");
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel("note"));
    // The editor starts read-only, and this click switches it to editing; without it the typed
    // keys would change nothing.
    w.SynEditor->meniReadOnlyEditClick();
    // The cursor stands at the start of the text, so "typed " lands in front of "old".
    QTest::keyClicks(w.SynEditor->SynEditContent, "typed ");
    m.f.fakes.prompter.saveFileAnswers = {m.f.file("fresh.db")};
    w.NotebookFiles->NewNotebook();
    // Read from the notebook that was left, not from the new one.
    QCOMPARE(readBook(m.notebookPath()).first().CONTENTCN.toString(), QString("typed old"));
    QVERIFY(w.SynEditor->IsReadOnly());
    QCOMPARE(dm->NotebookPath(), m.f.file("fresh.db"));
    QCOMPARE(m.titles(), QStringList({"文档回收站"}));
}

void TestNotebookFileCommands::startHintShowsWhileNoNotebookIsOpen()
{
    MainWindowFixture m;
    TfrmMain &w = m.open(QString(), true);
    TNotebookStartHint *hint = w.NotebookFiles->StartHint;
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->buttNewNotebook->text(), QString("新建库"));
    QCOMPARE(hint->buttOpenDemo->text(), QString("打开示例库"));
    // The hint has to cover the visible area of the tree exactly, since it stands in for the empty
    // tree.
    QCOMPARE(hint->size(), m.tree()->viewport()->size());

    // "打开示例库" opens the user's copy of the demo notebook.
    const QString demo = QFileInfo(dm->GetParamDatabasePath()).absolutePath() + "/DEMO.db";
    {
        // The copy is put into the profile beforehand, so the button has one to open without
        // needing an installed demo.
        NotebookBuilder nb(demo);
        nb.add(0, "示例");
    }
    QTest::mouseClick(hint->buttOpenDemo, Qt::LeftButton);
    QCOMPARE(dm->NotebookPath(), demo);
    // In UTF-8 文 starts with the byte E6 and 示 with E7, so the recycle bin comes first here.
    QCOMPARE(m.titles(), QStringList({"文档回收站", "示例"})); // byte order of the titles
    // The hint goes away as soon as a notebook is open.
    QVERIFY(!hint->isVisible());
}

void TestNotebookFileCommands::installedDemoIsFoundInTheDataFolders_data()
{
    // The environment variable that is pointed at the test's own share folder. The last row sets
    // one as well but puts no demo there, so the search has to come up empty.
    QTest::addColumn<QString>("variable");
    QTest::addColumn<bool>("installed");
    // clang-format off
    QTest::newRow("user's data folder") << "XDG_DATA_HOME" << true;
    QTest::newRow("system data folders") << "XDG_DATA_DIRS" << true;
    QTest::newRow("installed nowhere") << "XDG_DATA_DIRS" << false;
    // clang-format on
}

// Installed under another prefix than the program's, the demo notebook is
// still found where the desktop keeps data (share/mintpage/DEMO.db), and the
// user gets a copy of it in the profile.
void TestNotebookFileCommands::installedDemoIsFoundInTheDataFolders()
{
    QFETCH(QString, variable);
    QFETCH(bool, installed);
    // A demo beside the program could be found before the data folders are searched, and the rows
    // would then prove nothing.
    QVERIFY(!QFileInfo::exists(QCoreApplication::applicationDirPath() + "/DEMO.db"));
    MainWindowFixture m;
    const QString share = m.f.file("prefix/share");
    const QByteArray saved = qgetenv(variable.toLatin1());
    // Saved before either variable is changed. In the row that tests XDG_DATA_HOME itself, both
    // saved values are the same.
    const QByteArray savedHome = qgetenv("XDG_DATA_HOME");
    // Points the user's data folder at a place without a demo, so one installed on this machine
    // cannot be picked up. It has to come before the next line, which replaces the value again
    // when XDG_DATA_HOME is the variable under test.
    qputenv("XDG_DATA_HOME", m.f.file("empty").toLocal8Bit());
    qputenv(variable.toLatin1(), share.toLocal8Bit());
    if (installed) {
        QVERIFY(QDir().mkpath(share + "/mintpage"));
        NotebookBuilder nb(share + "/mintpage/DEMO.db");
        nb.add(0, "installed demo");
    }
    TfrmMain &w = m.open(QString(), true);
    QTest::mouseClick(w.NotebookFiles->StartHint->buttOpenDemo, Qt::LeftButton);
    // The environment belongs to the whole process, so it is put back before the results are
    // compared. A variable that was unset returns as an empty one, which the XDG rules treat
    // alike.
    qputenv(variable.toLatin1(), saved);
    qputenv("XDG_DATA_HOME", savedHome);

    const QString copy = QFileInfo(dm->GetParamDatabasePath()).absolutePath() + "/DEMO.db";
    // With no demo anywhere the user gets one message, and no empty copy may appear in the
    // profile.
    if (!installed) {
        QCOMPARE(m.f.fakes.prompter.messages, QStringList({"找不到示例库文件 DEMO.db"}));
        QVERIFY(!QFileInfo::exists(copy));
        return;
    }
    // The program works on the copy in the profile, not on the installed file.
    QCOMPARE(dm->NotebookPath(), copy);
    QVERIFY(m.titles().contains("installed demo"));
    QVERIFY(QFileInfo(share + "/mintpage/DEMO.db").isFile()); // a copy: the installed one stays
}

// Imports the same folder four times, with a different node selected each time. A normal node
// becomes the parent of the new branch; the recycle bin, a node in it and a node deeper in it all
// send the branch to the top level, so that nothing is imported into the bin.
void TestNotebookFileCommands::importBecomesABranchUnderTheSelectedNode()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "parent", "p", "Text");
        nb.add(0, "other");
        // The bin is an ordinary row whose parent is -1, where top-level nodes have 0. It is built
        // by hand because the test needs nodes inside it.
        const qint64 bin = nb.add(-1, "文档回收站", QVariant(), QString(), 1);
        const qint64 binned = nb.add(bin, "binned", "b", "Text", 1);
        nb.add(binned, "deep", "d", "Text");
    }
    const QString src = m.f.file("代码");
    writeFile(src + "/sort.cpp", "void sort();");
    // The length is given because the data starts with a zero byte; taken as a plain string it
    // would be empty and not count as binary.
    writeFile(src + "/blob.bin", QByteArray("\0\1", 2));
    TfrmMain &w = m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel("parent"));
    m.f.fakes.prompter.folderAnswers = {src};
    m.item("mmi_ImportFolder")->trigger();
    QCOMPARE(m.f.fakes.prompter.folderRequests, QStringList({"导入文件夹|" + m.f.profile()}));
    // The two nodes are the folder 代码 and sort.cpp; blob.bin is the one skipped.
    QCOMPARE(m.f.fakes.prompter.messages, QStringList({"导入了 2 个节点。\r\n跳过了 1 个文件:"}));
    QCOMPARE(m.f.fakes.prompter.details, QStringList({src + "/blob.bin (二进制文件)"}));
    QTreeWidgetItem *parent = m.topLevel("parent");
    QVERIFY(parent->isExpanded());
    QCOMPARE(m.titles(parent), QStringList({"代码"}));
    const QVector<BookRow> rows = readBook(m.notebookPath());
    // The folder's node is written before its file, so the file is the last row.
    QCOMPARE(rows.last().DIRTEXT, QString("sort.cpp"));
    QCOMPARE(rows.last().SYNTAX.toString(), QString("C++"));
    // "parent" was built as a plain node without children; the branch below it has to turn ISDIR
    // on.
    QCOMPARE(rows.first().ISDIR, 1);

    // With the recycle bin selected the branch goes to the top level.
    m.tree()->setCurrentItem(m.topLevel("文档回收站"));
    m.f.fakes.prompter.folderAnswers = {src};
    w.NotebookFiles->ImportFolder();
    // Titles are ordered by their bytes: the ASCII ones first, then 代码 (E4…), then 文档回收站 (E6…).
    QCOMPARE(m.titles(), QStringList({"other", "parent", "代码", "文档回收站"}));

    // So it does with a node inside the bin selected.
    QTreeWidgetItem *bin = m.topLevel("文档回收站");
    bin->setExpanded(true);
    QTreeWidgetItem *binned = bin->child(0);
    QCOMPARE(binned->text(0), QString("binned"));
    m.tree()->setCurrentItem(binned);
    m.f.fakes.prompter.folderAnswers = {src};
    w.NotebookFiles->ImportFolder();
    QCOMPARE(m.titles(), QStringList({"other", "parent", "代码", "代码", "文档回收站"}));

    // And with a node two levels inside the bin.
    m.topLevel("文档回收站")->setExpanded(true);
    QTRY_COMPARE(m.topLevel("文档回收站")->child(0)->text(0), QString("binned"));
    // Fetched again, because the import in between may have rebuilt the tree and the older pointer
    // could be stale.
    binned = m.topLevel("文档回收站")->child(0);
    binned->setExpanded(true);
    QTRY_COMPARE(binned->child(0)->text(0), QString("deep")); // the branch loads as it opens
    m.tree()->setCurrentItem(binned->child(0));
    m.f.fakes.prompter.folderAnswers = {src};
    w.NotebookFiles->ImportFolder();
    QCOMPARE(m.titles(), QStringList({"other", "parent", "代码", "代码", "代码", "文档回收站"}));
    for (const BookRow &row : readBook(m.notebookPath())) {
        // Rows are numbered in the order they were built: parent 1, other 2, the bin 3, binned 4,
        // deep 5. So a row with PID 4 sits below "binned", and one with PID 5 would sit below
        // "deep".
        if (row.PID == 4) // only "deep" below "binned", nothing below "deep"
            QCOMPARE(row.DIRTEXT, QString("deep"));
        QVERIFY2(row.PID != 5, qPrintable(row.DIRTEXT));
    }
}

// An import is all or nothing: when one file cannot be stored, the rows already written for the
// others have to disappear again.
void TestNotebookFileCommands::failedImportChangesNothing()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "parent", "p", "Text");
        // The trigger refuses the row for bad.txt alone, so the failure comes in the middle of the
        // import. Its text "refused" is expected as the second line of the message.
        nb.exec("CREATE TRIGGER refuse BEFORE INSERT ON BOOK WHEN NEW.DIRTEXT = 'bad.txt' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    writeFile(m.f.file("in/good.txt"), "g");
    writeFile(m.f.file("in/bad.txt"), "b");
    TfrmMain &w = m.open(m.notebookPath(), true);
    // Taken after opening, because opening adds the recycle bin; an earlier snapshot would differ
    // even if the import wrote nothing.
    const QVector<BookRow> before = readBook(m.notebookPath());
    m.tree()->setCurrentItem(m.topLevel("parent"));
    m.f.fakes.prompter.folderAnswers = {m.f.file("in")};
    w.NotebookFiles->ImportFolder();
    QCOMPARE(m.f.fakes.prompter.messages, QStringList({"导入文件夹时发生了错误, 没有导入任何内容\r\nrefused"}));
    QCOMPARE(readBook(m.notebookPath()), before);
    QCOMPARE(m.titles(m.topLevel("parent")), QStringList());
}

// A sync tool renames another copy over the notebook while the import
// writes its rows. Another program's read lock, taken on a thread of its
// own, keeps the import from committing until the copy is in place.
void TestNotebookFileCommands::importIntoAFileReplacedMeanwhileChangesNothing()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "parent", "p", "Text");
    }
    const QString otherPath = m.f.file("other.db");
    {
        NotebookBuilder other(otherPath);
        other.add(0, "contract", "theirs", "Text");
    }
    // The bytes are kept in memory so that they can both be renamed into place and compared at the
    // end.
    const QByteArray otherBytes = fileBytes(otherPath);
    for (int i = 0; i < 5; ++i)
        writeFile(m.f.file(QString("in/f%1.txt").arg(i)), "text");
    TfrmMain &w = m.open(m.notebookPath(), true);

    const QString notebook = m.notebookPath();
    // Both flags are written on the other thread and read on this one, hence atomic.
    std::atomic<bool> locked{false};
    std::atomic<bool> replaced{false};
    std::thread otherProgram([&] {
        // Held until the thread's function ends, so the lock outlasts the replacement below.
        NotebookReadLock reader(notebook, "other program");
        locked = true;
        // Waits until the import has begun to write, so the swap falls into the middle of it. The
        // limit of 30000 rounds of at least 1 ms, some 30 seconds, keeps the thread from waiting
        // forever if no writer comes.
        for (int waited = 0; !reader.writerStarted() && waited < 30000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        replaceByRename(notebook, otherBytes);
        replaced = true;
    });
    // The import must not start before the read lock is held, or it could commit before the file
    // is replaced.
    while (!locked)
        std::this_thread::yield();
    m.tree()->setCurrentItem(m.topLevel("parent"));
    m.f.fakes.prompter.folderAnswers = {m.f.file("in")};
    w.NotebookFiles->ImportFolder();
    // Joined before the first check: a failed check returns from the test, and destroying a thread
    // that was not joined would end the whole program. After this the thread no longer uses the
    // locals it refers to.
    otherProgram.join();

    QVERIFY(replaced);
    // The other program's file must be byte for byte as it was put there, with no imported row and
    // no other trace of the write.
    QCOMPARE(fileBytes(notebook), otherBytes);
    const QStringList &messages = m.f.fakes.prompter.messages;
    QVERIFY(!messages.isEmpty());
    // Two things have to be in the message: that nothing was imported, and that another program
    // replaced the file.
    QVERIFY2(messages.first().startsWith("导入文件夹时发生了错误, 没有导入任何内容\r\n")
                 && messages.first().contains("被其他程序替换"),
             qPrintable(messages.first()));
}

void TestNotebookFileCommands::exportWritesTheSelectedBranch()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        // A '/' is fine in a title but not in a file name, so the exported folder needs a changed
        // name.
        const qint32 folder = nb.addDir(0, "算法/数据结构");
        nb.add(folder, "栈", "stack", "C++");
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    QVERIFY(QDir().mkdir(m.f.file("导出")));
    m.tree()->setCurrentItem(m.topLevel("算法/数据结构"));
    // Sent by hand because the menu is never shown here; its items are brought up to date for the
    // selected node when it is about to open.
    emit w.DirAndSearch->TreePage()->PopmOperationNode->aboutToShow();
    QVERIFY(m.item("meniExportBranch")->isEnabled());
    m.f.fakes.prompter.folderAnswers = {m.f.file("导出")};
    m.item("meniExportBranch")->trigger();
    // The slash becomes %2F, its hexadecimal character code after a percent sign, and the rest of
    // the title stays readable.
    const QString made = m.f.file("导出/算法%2F数据结构");
    QCOMPARE(m.f.fakes.prompter.messages, QStringList({"已导出到:\r\n" + made}));
    QFile file(made + "/栈.cpp");
    // The suffix .cpp comes from the node's syntax "C++"; the title was just 栈.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("stack"));
}

void TestNotebookFileCommands::exportGoesIntoTheFolderExactlyAsChosen()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "栈", "stack", "C++");
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    QVERIFY(QDir().mkdir(m.f.file("out")));
    // Both folders exist, so an export that trimmed the blank would still succeed, only in the
    // wrong place.
    QVERIFY(QDir().mkdir(m.f.file("out ")));
    m.tree()->setCurrentItem(m.topLevel("栈"));
    m.f.fakes.prompter.folderAnswers = {m.f.file("out ")}; // a blank at the end is part of the name
    w.NotebookFiles->ExportBranch();
    QCOMPARE(m.f.fakes.prompter.messages, QStringList({"已导出到:\r\n" + m.f.file("out ") + "/栈.cpp"}));
    // The top-level file's side file goes beside it.
    QCOMPARE(entries(m.f.file("out ")), QStringList({".mintpage-nodes.json", "栈.cpp"}));
    // The twin without the blank must have stayed empty.
    QCOMPARE(entries(m.f.file("out")), QStringList());
}

void TestNotebookFileCommands::importDetailsListEverySkippedEntry()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "note", "n", "Text");
    }
    const QString src = m.f.file("blobs");
    QStringList lines;
    for (int i = 0; i < 25; ++i) {
        // Two digits with a leading zero give b00 to b24, so the order of the names is the order
        // of the numbers. Without the zero b10 would come before b2 and the expected list would be
        // out of order.
        const QString path = src + QString("/b%1.bin").arg(i, 2, 10, QChar('0'));
        writeFile(path, QByteArray("\0\1", 2));
        lines << path + " (二进制文件)";
    }
    // The one file that can be read; together with the node for the folder it makes the 2 nodes of
    // the message.
    writeFile(src + "/ok.txt", "ok");
    TfrmMain &w = m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel("note"));
    m.f.fakes.prompter.folderAnswers = {src};
    w.NotebookFiles->ImportFolder();
    // The message says how many; the list below it holds every one.
    QCOMPARE(m.f.fakes.prompter.messages, QStringList({"导入了 2 个节点。\r\n跳过了 25 个文件:"}));
    // All 25 lines arrive as a single details text, joined by line breaks, with nothing cut off.
    QCOMPARE(m.f.fakes.prompter.details, QStringList({lines.join('\n')}));
}

void TestNotebookFileCommands::droppedNotebookIsOpened_data()
{
    QTest::addColumn<QString>("onto"); // where the file is dropped
    QTest::addColumn<bool>("editing");
    QTest::newRow("the window") << "window" << false;
    QTest::newRow("the editor") << "editor" << false;
    QTest::newRow("the tree") << "tree" << false;
    QTest::newRow("the window, while editing") << "window" << true;
    QTest::newRow("the editor, while editing") << "editor" << true;
}

// Dropping a notebook has to do the same as the open command, wherever in the window it lands and
// whether or not the user is typing.
void TestNotebookFileCommands::droppedNotebookIsOpened()
{
    QFETCH(QString, onto);
    QFETCH(bool, editing);
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "note", "old", "Text");
    }
    // The blank and the capital letters of the suffix are part of the test: the name must pass
    // through the URL unchanged, and .DB must count as a notebook just as .db does.
    const QString dropped = m.f.file("dropped notes.DB");
    {
        NotebookBuilder nb(dropped);
        nb.add(0, "dropped node", "x", "Text");
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    m.tree()->setCurrentItem(m.topLevel("note"));
    if (editing) {
        w.SynEditor->meniReadOnlyEditClick();
        QTest::keyClicks(w.SynEditor->SynEditContent, "typed ");
    }
    // Scrolling widgets such as the editor and the tree receive drag events on their viewport, so
    // the events go there and not to the widget itself.
    QWidget *target = onto == "editor" ? w.SynEditor->SynEditContent->viewport()
                      : onto == "tree" ? m.tree()->viewport()
                                       : static_cast<QWidget *>(&w);
    QVERIFY(dropUrls(target, target->rect().center(), fileUrls({dropped})));
    // Polled, because the notebook is opened after the drop event has returned.
    QTRY_COMPARE(dm->NotebookPath(), dropped);
    QCOMPARE(m.titles(), QStringList({"dropped node", "文档回收站"}));
    QCOMPARE(dm->AppParams.DataBasePathName, dropped);
    // As the open command: what was being typed is saved first.
    QCOMPARE(readBook(m.notebookPath()).first().CONTENTCN.toString(), QString(editing ? "typed old" : "old"));
    // Also true in the rows that were editing: the change of notebook ends the edit mode.
    QVERIFY(w.SynEditor->IsReadOnly());
}

void TestNotebookFileCommands::dropsOfOtherThingsAreRefused_data()
{
    QTest::addColumn<QString>("onto");
    QTest::addColumn<QStringList>("files"); // below the profile folder; "http:" a remote address
    QTest::newRow("a text file") << "window" << QStringList{"a.txt"};
    QTest::newRow("two notebooks") << "window" << QStringList{"a.db", "b.db"};
    QTest::newRow("a remote notebook") << "window" << QStringList{"http:"};
    // No file of this name is ever made, so the address is local and well formed but leads
    // nowhere.
    QTest::newRow("a missing notebook") << "window" << QStringList{"gone.db"};
    QTest::newRow("a folder onto the editor") << "editor" << QStringList{"dir"};
    QTest::newRow("a folder onto the recycle bin") << "bin" << QStringList{"dir"};
    QTest::newRow("a folder onto a node in the bin") << "binned" << QStringList{"dir"};
    QTest::newRow("two folders onto a node") << "note" << QStringList{"dir", "dir2"};
}

void TestNotebookFileCommands::dropsOfOtherThingsAreRefused()
{
    QFETCH(QString, onto);
    QFETCH(QStringList, files);
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "note", "old", "Text");
        const qint64 bin = nb.add(-1, "文档回收站", QVariant(), QString(), 1);
        nb.add(bin, "binned", "b", "Text");
    }
    writeFile(m.f.file("a.txt"), "text");
    // Both are real notebooks, so the row that drops them together can be refused only for their
    // number.
    for (const char *name : {"a.db", "b.db"}) {
        NotebookBuilder nb(m.f.file(name));
        nb.add(0, "other");
    }
    writeFile(m.f.file("dir/x.txt"), "x");
    writeFile(m.f.file("dir2/y.txt"), "y");
    TfrmMain &w = m.open(m.notebookPath(), true);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTreeWidgetItem *bin = m.topLevel("文档回收站");
    bin->setExpanded(true);
    // Children are loaded when a branch opens, so child(0) below must wait until the node is
    // there.
    QTRY_COMPARE(bin->childCount(), 1);
    const QVector<BookRow> before = readBook(m.notebookPath());

    QList<QUrl> urls;
    for (const QString &file : files)
        urls << (file == "http:" ? QUrl("http://example.org/a.db") : QUrl::fromLocalFile(m.f.file(file)));
    QWidget *target = &w;
    QPoint at = w.rect().center();
    if (onto == "editor") {
        target = w.SynEditor->SynEditContent->viewport();
        at = target->rect().center();
    } else if (onto != "window") {
        target = m.tree()->viewport();
        QTreeWidgetItem *node = onto == "bin" ? bin : onto == "binned" ? bin->child(0) : m.topLevel(onto);
        // Worked out after the bin was opened; a node in a closed branch has no rectangle in the
        // view.
        at = m.tree()->visualItemRect(node).center();
    }
    // The editor takes any address a file manager drops (and leaves it);
    // nothing else does.
    const bool taken = dropUrls(target, at, urls);
    // Accepting is all the editor may do with a folder: the checks below hold for its row as well.
    QCOMPARE(taken, onto == "editor");
    // Gives a command that was started after the drop the time to run; checked at once, a wrong
    // import could be missed.
    QTest::qWait(20);
    QCOMPARE(dm->NotebookPath(), m.notebookPath());
    // Questions are recorded here too, so the list also shows that the user was not asked
    // anything.
    QCOMPARE(m.f.fakes.prompter.messages, QStringList());
    QCOMPARE(readBook(m.notebookPath()), before);
}

void TestNotebookFileCommands::droppedFolderIsImportedUnderTheNode_data()
{
    QTest::addColumn<QString>("onto"); // a node's title; empty: below the nodes
    QTest::addColumn<bool>("agreed");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("parent"); // the imported branch's parent; empty: the top level
    // %1 takes the node's title here. SRC stays in the text until the test runs, because the
    // folder's path is known only once the fixture exists.
    const QString toNode = "要把文件夹 SRC 导入为节点 %1 的子节点吗?";
    QTest::newRow("a top-level node") << "parent" << true << toNode.arg("parent") << "parent";
    QTest::newRow("a node two levels down") << "child" << true << toNode.arg("child") << "child";
    QTest::newRow("the node not selected") << "other" << true << toNode.arg("other") << "other";
    QTest::newRow("below the nodes") << "" << true << "要把文件夹 SRC 导入为顶层的分支吗?"
                                     << "";
    // The "-" is never looked at: after a refusal the test ends before it searches for the parent.
    QTest::newRow("refused") << "parent" << false << toNode.arg("parent") << "-";
}

// A dropped folder goes below the node under the pointer, after a question, or to the top level
// when it lands below all nodes. The test compares the question, then the rows in the file, then
// what the tree shows.
void TestNotebookFileCommands::droppedFolderIsImportedUnderTheNode()
{
    QFETCH(QString, onto);
    QFETCH(bool, agreed);
    QFETCH(QString, question);
    QFETCH(QString, parent);
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        const qint64 top = nb.addDir(0, "parent");
        nb.add(top, "child", "c", "Text");
        nb.add(0, "other", "o", "Text");
    }
    const QString src = m.f.file("代码");
    writeFile(src + "/sort.cpp", "void sort();");
    // This name has no suffix, so the syntax Shell expected below can come only from the "#!"
    // line.
    writeFile(src + "/run", "#!/bin/sh\nmake\n");
    TfrmMain &w = m.open(m.notebookPath(), true);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTreeWidgetItem *top = m.topLevel("parent");
    top->setExpanded(true);
    QTRY_COMPARE(top->childCount(), 1);
    // The same node is selected in every row, so the rows for "child" and "other" show that the
    // place of the drop decides and not the selection.
    m.tree()->setCurrentItem(top);
    QTreeWidgetItem *node = onto.isEmpty() ? nullptr : onto == "child" ? top->child(0) : m.topLevel(onto);
    const QRect last = m.tree()->visualItemRect(m.topLevel("文档回收站"));
    // The recycle bin is the last node at the top level, so a point 20 pixels below its lower edge
    // has no node under it.
    const QPoint at = node ? m.tree()->visualItemRect(node).center() : QPoint(last.center().x(), last.bottom() + 20);
    m.f.fakes.prompter.confirmAnswers = {agreed};

    QVERIFY(dropUrls(m.tree()->viewport(), at, fileUrls({src})));
    // An accepted import records two messages, the question and the result; a refused one records
    // only the question.
    QTRY_COMPARE(m.f.fakes.prompter.messages.size(), agreed ? 2 : 1);
    QCOMPARE(m.f.fakes.prompter.messages.first(), QString(question).replace("SRC", src));
    const QVector<BookRow> rows = readBook(m.notebookPath());
    if (!agreed) {
        QCOMPARE(rows.size(), 4); // three nodes and the recycle bin
        return;
    }
    // Three nodes: the folder 代码 with run and sort.cpp in it.
    QCOMPARE(m.f.fakes.prompter.messages.at(1), QString("导入了 3 个节点。"));
    // Zero is the parent of top-level nodes and so the right value when no parent is named.
    qint64 parentId = 0;
    for (const BookRow &row : rows)
        if (row.DIRTEXT == parent)
            parentId = row.AID;
    // A named parent that was not found would leave the 0, and the search below would wrongly look
    // at the top level.
    QVERIFY(parent.isEmpty() || parentId != 0);
    QStringList below;
    for (const BookRow &row : rows)
        if (row.PID == parentId && row.DIRTEXT == "代码")
            for (const BookRow &inner : rows)
                if (inner.PID == row.AID)
                    below << inner.DIRTEXT + ":" + inner.SYNTAX.toString();
    // Sorted so that the comparison does not depend on the order in which the files were imported.
    below.sort();
    QCOMPARE(below, QStringList({"run:Shell", "sort.cpp:C++"}));
    // The tree shows the new branch where it went, that node selected.
    if (parent.isEmpty()) {
        QVERIFY(m.titles().contains("代码"));
    } else {
        QTreeWidgetItem *current = m.tree()->currentItem();
        QVERIFY(current);
        QCOMPARE(current->text(0), parent);
        QVERIFY(m.titles(current).contains("代码"));
    }
}

// The question can stay open for long, and the notebook may change meanwhile. The import has to
// check after the answer that the node is still the one the tree showed, or the branch could end
// up below something the user never agreed to.
void TestNotebookFileCommands::droppedFolderWaitsForTheNodeToStayTheSame()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "parent", "p", "Text");
    }
    writeFile(m.f.file("in/a.txt"), "a");
    TfrmMain &w = m.open(m.notebookPath(), true);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QString notebook = m.notebookPath();
    // While the question is open another program renames the node.
    m.f.fakes.prompter.onConfirm = [notebook](const QString &) {
        // Runs while the program waits for the answer, and changes the row behind the tree's back.
        // The path was copied into the function, so it needs nothing from the window.
        NotebookBuilder other(notebook);
        other.exec("UPDATE BOOK SET DIRTEXT = 'renamed' WHERE DIRTEXT = 'parent'");
    };
    m.f.fakes.prompter.confirmAnswers = {true};
    const QVector<BookRow> before = readBook(notebook);
    QVERIFY(dropUrls(m.tree()->viewport(), m.tree()->visualItemRect(m.topLevel("parent")).center(),
                     fileUrls({m.f.file("in")})));
    // First the question, then the error; the answer was yes, so the refusal comes from the
    // program's own check.
    QTRY_COMPARE(m.f.fakes.prompter.messages.size(), 2);
    const QString failure = m.f.fakes.prompter.messages.at(1);
    QVERIFY2(failure.startsWith("导入文件夹时发生了错误, 没有导入任何内容\r\n")
                 && failure.contains("已不是目录中显示的节点"),
             qPrintable(failure));
    // Only the number of rows is compared: the snapshot was taken before the other program's
    // rename, so the contents do differ.
    QCOMPARE(readBook(notebook).size(), before.size());
}

void TestNotebookFileCommands::notesImportBecomesABranchAndListsWhatItChanged()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "parent", "p", "Text");
    }
    const QString source = m.f.file("cherry.ctd");
    // Holds one case of each loss: bold text in "Notes" that cannot stay formatted, and an image
    // in "run.sh" that cannot be taken over.
    writeFile(source, "<?xml version=\"1.0\"?><cherrytree><node name=\"Notes\" prog_lang=\"custom-colors\">"
                      "<rich_text weight=\"heavy\">Hi</rich_text><node name=\"run.sh\" prog_lang=\"sh\">"
                      "<rich_text>ls</rich_text><encoded_png char_offset=\"0\">iVBOR</encoded_png></node></node>"
                      "</cherrytree>");
    m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel("parent"));
    m.f.fakes.prompter.openFileAnswers = {source};
    m.item("mmi_ImportNotes")->trigger();
    // A Zim notebook is chosen by its notebook.zim file, so the filter has one whole file name
    // beside the four CherryTree suffixes.
    QCOMPARE(m.f.fakes.prompter.openFileRequests,
             QStringList({"导入其他笔记||CherryTree, Zim|*.ctb *.ctd *.ctz *.ctx notebook.zim"}));
    QCOMPARE(m.f.fakes.prompter.messages, QStringList({"导入了 3 个节点。\r\n未导入或有改动的内容 2 项:"}));
    // One line for each affected node, named by its full path in the new branch. The branch takes
    // its title from the file, cherry.ctd giving "cherry", which also makes it the first of the 3
    // nodes.
    QCOMPARE(m.f.fakes.prompter.details, QStringList({"cherry >> Notes (富文本, 格式已去掉, 只保留文字)\n"
                                                      "cherry >> Notes >> run.sh (1 个图片或附件未导入)"}));
    QTreeWidgetItem *parent = m.topLevel("parent");
    QVERIFY(parent->isExpanded());
    QCOMPARE(m.titles(parent), QStringList({"cherry"}));
    const QVector<BookRow> rows = readBook(m.notebookPath());
    QCOMPARE(rows.last().DIRTEXT, QString("run.sh"));
    QCOMPARE(rows.last().SYNTAX.toString(), QString("Shell"));
    // The text of the node is kept even though its image was left out.
    QCOMPARE(rows.last().CONTENTCN.toString(), QString("ls"));
}

void TestNotebookFileCommands::refusedNotesImportChangesNothing()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "parent", "p", "Text");
    }
    const QString source = m.f.file("secret.ctz");
    // Eight bytes, the seventh of them zero; without the length the data would stop in front of
    // it.
    writeFile(source, QByteArray("7z\xBC\xAF\x27\x1C\x00\x04", 8));
    TfrmMain &w = m.open(m.notebookPath(), true);
    const QVector<BookRow> before = readBook(m.notebookPath());
    m.tree()->setCurrentItem(m.topLevel("parent"));
    m.f.fakes.prompter.openFileAnswers = {source};
    w.NotebookFiles->ImportNotes();
    // Compared as a whole, because the advice on what to do in CherryTree is the part the user
    // needs.
    QCOMPARE(m.f.fakes.prompter.messages,
             QStringList({"导入笔记时发生了错误, 没有导入任何内容\r\n" + source
                          + " 是有密码保护的 CherryTree 文件 (.ctz / .ctx), 不能导入。\r\n"
                            "请先在 CherryTree 中把它另存为不加密的 .ctb 或 .ctd 文件。"}));
    QCOMPARE(readBook(m.notebookPath()), before);
    QCOMPARE(m.titles(m.topLevel("parent")), QStringList());
}

// The notes import makes the same check on the selected node as the folder import does, though it
// asks no question first.
void TestNotebookFileCommands::notesImportWaitsForTheNodeToStayTheSame()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "parent", "p", "Text");
    }
    const QString source = m.f.file("cherry.ctd");
    // The file itself is valid, so the import can fail only because of the node.
    writeFile(source, "<?xml version=\"1.0\"?><cherrytree><node name=\"Notes\" prog_lang=\"sh\">"
                      "<rich_text>ls</rich_text></node></cherrytree>");
    m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel("parent"));
    // Another program renames the node the tree still shows as "parent".
    {
        NotebookBuilder other(m.notebookPath());
        other.exec("UPDATE BOOK SET DIRTEXT = 'renamed' WHERE DIRTEXT = 'parent'");
    }
    // Taken after the rename, so here the complete rows can be compared.
    const QVector<BookRow> before = readBook(m.notebookPath());
    m.f.fakes.prompter.openFileAnswers = {source};
    m.item("mmi_ImportNotes")->trigger();
    QCOMPARE(readBook(m.notebookPath()), before);
    // The error is the only message: no result may be reported beside it.
    QCOMPARE(m.f.fakes.prompter.messages.size(), 1);
    QVERIFY2(m.f.fakes.prompter.messages.first().startsWith("导入笔记时发生了错误, 没有导入任何内容\r\n"),
             qPrintable(m.f.fakes.prompter.messages.first()));
}

QTEST_MAIN(TestNotebookFileCommands)
#include "tst_notebook_file_commands.moc"
