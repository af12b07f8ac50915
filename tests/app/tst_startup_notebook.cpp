// The notebook the main window shows first: only the one that will be
// shown is loaded, whatever notebook is stored.

#include "app/startup_notebook.h"
#include "shell/main_window_fixture.h"
#include "editor/u_frame_SynEditor.h"

#include <QtTest>

using namespace mp::test;

namespace {

// Reads the parameter file itself, not dm->AppParams, so a test can tell a path that was stored
// from one only held in memory. Without such a row the result is empty.
QString storedPath(const DmFixture &f)
{
    for (const QStringList &row : readTable(f.paramPath(), "AppParams"))
        if (row.at(3) == "DataBasePathName")
            return row.at(4);
    return QString();
}

void makeNotebook(const QString &path, const QString &title)
{
    NotebookBuilder nb(path);
    nb.add(0, title);
}

// A file that shows a message whenever anything tries to load it.
void makeBrokenNotebook(const QString &path)
{
    QFile file(path);
    // QVERIFY returns from this helper only; the calling test is marked as failed but goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 15 bytes a hundred times make 1500 bytes of plain text, which do not begin as an SQLite file
    // does.
    file.write(QByteArray("not a notebook\n").repeated(100));
}

} // namespace

class TestStartupNotebook : public QObject {
    Q_OBJECT
private slots:
    void storedNotebookIsNotLoadedWhenAnotherIsGiven();
    void givenStoredNotebookIsLoadedOnce();
    void refusedNotebookLeavesTheStoredOneShown_data();
    void refusedNotebookLeavesTheStoredOneShown();
    void withoutANotebookTheStoredOneIsShown();
    void selectOpensTheNotebookAtTheNode_data();
    void selectOpensTheNotebookAtTheNode();

private:
    // Starts the window as the program does, `stored` stored and `given`
    // named on the command line.
    TfrmMain &start(MainWindowFixture &m, const QString &stored, const QString &given, bool tagFirstNode = false);
};

// The order matters: the stored path is set and the StartupNotebook made before the window,
// because the window may load a notebook while it is being built. The fixture owns the window, so
// the reference is good only as long as m lives.
TfrmMain &TestStartupNotebook::start(MainWindowFixture &m, const QString &stored, const QString &given,
                                     bool tagFirstNode)
{
    // Changes the value in memory only; a test that looks at the parameter file afterwards has to
    // store the path there itself.
    dm->AppParams.DataBasePathName = stored;
    mp::StartupNotebook startup(given);
    m.window = std::make_unique<TfrmMain>();
    // A node of the tree the window built tells whether the tree was built again.
    if (tagFirstNode && m.tree()->topLevelItemCount() > 0)
        m.tree()->topLevelItem(0)->setData(0, Qt::UserRole + 100, "first load");
    // Runs after the first node is tagged: a tree built again here would have new items without
    // the tag.
    startup.Open(*m.window);
    return *m.window;
}

void TestStartupNotebook::storedNotebookIsNotLoadedWhenAnotherIsGiven()
{
    MainWindowFixture m;
    const QString stored = m.f.file("stored.db");
    const QString given = m.f.file("given.db");
    makeBrokenNotebook(stored); // loading it would show a message
    makeNotebook(given, "given node");

    TfrmMain &w = start(m, stored, given);
    // The stored file is broken, so an empty list shows that neither building the window nor Open
    // tried to load it.
    QCOMPARE(m.f.fakes.prompter.messages, QStringList());
    QCOMPARE(m.titles(), QStringList({"given node", "文档回收站"}));
    QCOMPARE(w.windowTitle(), "KX-Mintpage  [ " + given + " ]");
    QCOMPARE(dm->AppParams.DataBasePathName, given);
    // The given notebook also becomes the stored one on disk, so the next start would show it.
    QCOMPARE(storedPath(m.f), given);
}

void TestStartupNotebook::givenStoredNotebookIsLoadedOnce()
{
    MainWindowFixture m;
    // The folder has to exist, or the spelling with "sub/.." below would lead nowhere.
    QDir(m.f.profile()).mkdir("sub");
    const QString stored = m.f.file("sub/notes.db");
    makeNotebook(stored, "stored node");

    // The same file by another spelling, as a desktop entry may pass it.
    start(m, stored, m.f.file("sub/../sub/./notes.db"), true);
    QCOMPARE(m.titles(), QStringList({"stored node", "文档回收站"}));
    // The tag put on before Open is still there, so the tree was not built a second time.
    QCOMPARE(m.tree()->topLevelItem(0)->data(0, Qt::UserRole + 100).toString(), QString("first load"));
    // The stored spelling is kept, not the longer one from the command line.
    QCOMPARE(dm->AppParams.DataBasePathName, stored);
    QCOMPARE(m.f.fakes.prompter.messages, QStringList());
}

void TestStartupNotebook::refusedNotebookLeavesTheStoredOneShown_data()
{
    // clang-format off
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("message"); // "PATH": the given file's path
    QTest::newRow("not a notebook") << true << "文件格式不正确或是打开的不是一个库文件\r\n";
    // A stale launcher names a file that is gone: said so, and none is made.
    QTest::newRow("missing file") << false << "笔记本文件不存在: PATH";
    // clang-format on
}

void TestStartupNotebook::refusedNotebookLeavesTheStoredOneShown()
{
    QFETCH(bool, exists);
    QFETCH(QString, message);
    MainWindowFixture m;
    const QString stored = m.f.file("stored.db");
    const QString given = m.f.file("broken.db");
    makeNotebook(stored, "stored node");
    if (exists)
        makeBrokenNotebook(given);
    // start sets the path in memory only, and the last check reads the parameter file, so the path
    // has to be on disk beforehand.
    dm->StoreAppParam(&TAppParams::DataBasePathName, stored);

    TfrmMain &w = start(m, stored, given);
    QCOMPARE(m.f.fakes.prompter.messages.size(), 1);
    // Only the missing-file row holds PATH; the other message is left as it is.
    message.replace("PATH", given);
    // Compares the beginning only, so the message may go on after the expected text.
    QVERIFY2(m.f.fakes.prompter.messages.first().startsWith(message), qPrintable(m.f.fakes.prompter.messages.first()));
    QCOMPARE(QFileInfo::exists(given), exists);
    QCOMPARE(m.titles(), QStringList({"stored node", "文档回收站"}));
    QCOMPARE(w.windowTitle(), "KX-Mintpage  [ " + stored + " ]");
    QCOMPARE(dm->AppParams.DataBasePathName, stored);
    QCOMPARE(storedPath(m.f), stored);
}

void TestStartupNotebook::withoutANotebookTheStoredOneIsShown()
{
    MainWindowFixture m;
    const QString stored = m.f.file("stored.db");
    makeNotebook(stored, "stored node");
    // An empty path stands for no notebook on the command line; the tag again shows whether Open
    // built the tree anew.
    start(m, stored, QString(), true);
    QCOMPARE(m.titles(), QStringList({"stored node", "文档回收站"}));
    QCOMPARE(m.tree()->topLevelItem(0)->data(0, Qt::UserRole + 100).toString(), QString("first load"));
    QCOMPARE(dm->AppParams.DataBasePathName, stored);
}

void TestStartupNotebook::selectOpensTheNotebookAtTheNode_data()
{
    QTest::addColumn<bool>("givenIsStored");
    QTest::addColumn<QString>("row");      // which row --select names
    QTest::addColumn<QString>("selected"); // the title selected then
    QTest::addColumn<QString>("reason");   // what standard error says; empty: nothing
    // clang-format off
    QTest::newRow("two levels down") << false << "deep" << "deep" << "";
    QTest::newRow("two levels down, the stored notebook") << true << "deep" << "deep" << "";
    QTest::newRow("the recycle bin") << false << "bin" << "文档回收站" << "";
    // A row id that is not found does not stop the notebook from opening: it is shown with "top"
    // selected, and the reason comes back as text.
    QTest::newRow("no such row") << false << "missing" << "top"
        << "--select 9999: the notebook GIVEN has no node with that row id; the notebook is shown at its usual place";
    QTest::newRow("a row below no node") << false << "orphan" << "top"
        << "--select ORPHAN: the notebook GIVEN has no node with that row id; the notebook is shown at its usual place";
    // With the given file refused the stored notebook stays, so the selected title comes from the
    // other file and the id is not looked up in it.
    QTest::newRow("a notebook refused") << false << "refused" << "stored node"
        << "--select 1: the notebook GIVEN was not opened";
    // clang-format on
}

void TestStartupNotebook::selectOpensTheNotebookAtTheNode()
{
    QFETCH(bool, givenIsStored);
    QFETCH(QString, row);
    QFETCH(QString, selected);
    QFETCH(QString, reason);
    MainWindowFixture m;
    const QString stored = m.f.file("stored.db");
    const QString given = givenIsStored ? stored : m.f.file("given.db");
    makeNotebook(stored, "stored node");
    // These ids are fixed because no node has to carry them: 9999 is meant to be absent, and with
    // a refused notebook the number matters only for the message. The builder supplies the others.
    QMap<QString, qint64> ids{{"missing", 9999}, {"refused", 1}};
    if (row == "refused") {
        makeBrokenNotebook(given);
    } else {
        NotebookBuilder nb(given);
        const qint64 top = nb.addDir(0, "top");
        const qint64 middle = nb.addDir(top, "middle");
        ids["deep"] = nb.add(middle, "deep", "deep text", "Text");
        // No node has the id 8888, so this row is in the file but has no place in the tree; its id
        // must be treated like one that does not exist.
        ids["orphan"] = nb.add(8888, "orphan", "lost", "Text");
        ids["bin"] = nb.add(-1, "文档回收站");
    }
    // The same steps as in start, written out because Open gets a row id here and its answer is
    // needed.
    dm->AppParams.DataBasePathName = stored;
    mp::StartupNotebook startup(given);
    m.window = std::make_unique<TfrmMain>();
    m.f.fakes.prompter.messages.clear();
    const QString said = startup.Open(*m.window, ids.value(row));

    // The orphan's id is known only once the builder has added it, so the expected text is
    // completed here.
    reason.replace("GIVEN", given).replace("ORPHAN", QString::number(ids.value("orphan")));
    QCOMPARE(said, reason);
    QTreeWidgetItem *current = m.tree()->currentItem();
    QVERIFY(current);
    QCOMPARE(current->text(0), selected);
    // Its branches are open, and the editor shows its body.
    for (QTreeWidgetItem *above = current->parent(); above; above = above->parent())
        QVERIFY(above->isExpanded());
    // Only this row selects a node whose body the test wrote itself.
    if (row == "deep")
        QCOMPARE(m.window->SynEditor->ContentText(), QString("deep text"));
}

// The window needs a full application object, not the smaller one of the tests without a GUI.
QTEST_MAIN(TestStartupNotebook)
#include "tst_startup_notebook.moc"
