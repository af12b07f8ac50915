/*
 * Drives the main window's open command end to end and checks what reaches the user and the disk.
 * A test builds notebook files in the fixture's folder, opens the window with or without a first
 * notebook, queues a dialog answer where one is needed, and triggers the open. It then compares
 * the tree titles, the data module's path, the stored parameter row and the messages caught by the
 * fake prompter. The global dm is shared with the window under test, so its state is read only
 * after MainWindowFixture and open() have run.
 */
#include "editor/u_frame_SynEditor.h"
#include "main_window_fixture.h"
#include "shell/command_table.h"
#include "shell/u_frame_Toolbar.h"
#include "storage/notebook_statements.h"

#include <Qsci/qsciscintilla.h>
#include <QTimer>
#include <QtTest>

using namespace mp::test;

// Qt Test runs the private slots in the order declared, and a slot whose name ends in _data
// supplies the rows for the slot it is named after. A failed QCOMPARE or QVERIFY returns from its
// slot at once, so cleanup must not stand behind one.
class TestOpenNotebook : public QObject {
    Q_OBJECT
private slots:
    void opensAndStoresThePath();
    void cancelledDialogChangesNothing();
    void dialogStartsInTheNotebooksFolder();
    void rejectsFilesThatAreNoNotebooks_data();
    void rejectsFilesThatAreNoNotebooks();
    void pathLengthRule_data();
    void pathLengthRule();
    void openEndsEditModeFirst_data();
    void openEndsEditModeFirst();
    void openStopsWhenTheEditCannotBeSaved_data();
    void openStopsWhenTheEditCannotBeSaved();
    void relativePathIsStoredAbsolute_data();
    void relativePathIsStoredAbsolute();
};

namespace {

// The ways the open command is reached: the main menu, the window's
// command (as Ctrl+O triggers it) and a path from the command line.
void addOpenRoutes()
{
    // The values must match the strings runOpen compares. A value it does not know would silently
    // take the command line branch.
    QTest::addColumn<QString>("route");
    QTest::newRow("menu 文件 > 打开") << "menu";
    QTest::newRow("open command") << "command";
    QTest::newRow("command line") << "command line";
}

// Only the last branch uses path. The menu and the command get theirs from the dialog, so
// openFileAnswers must be filled before the call.
void runOpen(TfrmMain &w, const QString &route, const QString &path)
{
    if (route == "menu")
        w.mmi_Open->trigger();
    else if (route == "command")
        w.Commands->Trigger("OpenDatabase");
    else
        w.Toolbar->OpenDatabaseFile(path);
}

} // namespace

// Reads the parameter from the file on disk, not from dm, so it shows what a later start would
// find. Column 3 holds the name and column 4 the value. An empty result means there is no such
// row; a row without a path is expected to read as the text "NULL".
static QString storedPath(const DmFixture &f)
{
    for (const QStringList &row : readTable(f.paramPath(), "AppParams"))
        if (row.at(3) == "DataBasePathName")
            return row.at(4);
    return QString();
}

void TestOpenNotebook::opensAndStoresThePath()
{
    MainWindowFixture m;
    const QString other = m.f.file("其他 笔记.db");
    {
        NotebookBuilder nb(other);
        nb.add(0, "other");
    }
    TfrmMain &w = m.open(QString());
    // The blanks around the answer must be gone from the window title, the stored row and dm
    // alike, since all three are compared with the bare path.
    m.f.fakes.prompter.openFileAnswers = {" " + other + " "};
    w.Toolbar->spebOpenDatabaseClick();
    QCOMPARE(m.f.fakes.prompter.openFileRequests, QStringList({"打开数据文件|.db|db|*.db"}));
    QCOMPARE(m.titles(), QStringList({"other", "文档回收站"}));
    QCOMPARE(w.windowTitle(), "KX-Mintpage  [ " + other + " ]");
    QCOMPARE(storedPath(m.f), other);
    QCOMPARE(dm->AppParams.DataBasePathName, other);
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());
}

void TestOpenNotebook::cancelledDialogChangesNothing()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "shown");
    }
    TfrmMain &w = m.open(m.notebookPath());
    w.Toolbar->spebOpenDatabaseClick(); // no answer: cancelled
    QCOMPARE(m.titles(), QStringList({"shown", "文档回收站"}));
    QCOMPARE(dm->NotebookPath(), m.notebookPath());
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());
}

void TestOpenNotebook::dialogStartsInTheNotebooksFolder()
{
    MainWindowFixture m;
    QVERIFY(QDir().mkpath(m.f.file("库/子目录")));
    const QString nested = m.f.file("库/子目录/nested.db");
    {
        NotebookBuilder nb(nested);
        nb.add(0, "nested");
    }
    TfrmMain &w = m.open(QString());
    w.Toolbar->spebOpenDatabaseClick(); // nothing open yet: the profile folder
    // The answer is queued only after the first click, so that click is cancelled and the second
    // still starts in the profile folder. The second opens nested.db, and the third, cancelled
    // again, records that file's folder.
    m.f.fakes.prompter.openFileAnswers = {nested};
    w.Toolbar->spebOpenDatabaseClick();
    w.Toolbar->spebOpenDatabaseClick(); // now the open notebook's folder
    QCOMPARE(m.f.fakes.prompter.openFileFolders, QStringList({m.f.profile(), m.f.profile(), m.f.file("库/子目录")}));
}

void TestOpenNotebook::rejectsFilesThatAreNoNotebooks_data()
{
    // clang-format off
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error"); // "PATH" stands for the rejected file's path
    // Value expected in OpenDatabaseStep after the failure: 0 when the file is not there, 1 when
    // it exists but cannot be read as a notebook.
    QTest::addColumn<int>("step");
    QTest::newRow("text file named .db") << "text" << "文件格式不正确或是打开的不是一个库文件\r\nfile is not a database" << 1;
    QTest::newRow("SQLite without BOOK") << "sqlite" << "文件格式不正确或是打开的不是一个库文件\r\nno such table: BOOK" << 1;
    // A stale launcher or list: said as it is, not as a format fault.
    QTest::newRow("missing file") << "missing" << "笔记本文件不存在: PATH" << 0;
    // clang-format on
}

void TestOpenNotebook::rejectsFilesThatAreNoNotebooks()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);
    QFETCH(int, step);
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "shown");
    }
    TfrmMain &w = m.open(m.notebookPath());
    const QString rejected = m.f.file("rejected.db");
    if (kind == "text") {
        // The QFile is local to this branch, so it is flushed and closed before the open reads it.
        // The 33-byte line repeated 50 times gives 1650 bytes, more than SQLite's 100-byte header,
        // so the content is what gets refused.
        QFile file(rejected);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("plain text, certainly not SQLite\n").repeated(50));
    } else if (kind == "sqlite") {
        NotebookBuilder nb(rejected);
        // The file stays a valid SQLite database with a table in it; only BOOK is gone.
        nb.exec("DROP TABLE BOOK");
        nb.exec("CREATE TABLE NOTES (X TEXT)");
    }
    QVERIFY(!w.Toolbar->OpenDatabaseFile(rejected));
    QCOMPARE(m.f.fakes.prompter.messages.size(), 1);
    const QString message = m.f.fakes.prompter.messages.first();
    error.replace("PATH", rejected);
    // Only the start is compared, so the message may go on after the expected text.
    QVERIFY2(message.startsWith(error), qPrintable(message));
    QCOMPARE(w.Toolbar->OpenDatabaseStep, step);
    QVERIFY(kind != "missing" || !QFileInfo::exists(rejected)); // no file is created

    // The tree still shows the notebook before, and commands write to it.
    QCOMPARE(m.titles(), QStringList({"shown", "文档回收站"}));
    QCOMPARE(dm->NotebookPath(), m.notebookPath());
    QCOMPARE(storedPath(m.f), QString("NULL"));
    // Writes through the shared query to show which file it is bound to after the failed open. The
    // commit has to come before readBook, which goes to the file by its path.
    dm->qry_MPTmp.setSql(mp::BookSql::Rename);
    dm->qry_MPTmp.bind("D", "renamed");
    dm->qry_MPTmp.bind("S", "Text");
    dm->qry_MPTmp.bind("A", 1);
    dm->qry_MPTmp.execSql();
    dm->trn_MP.commit();
    QCOMPARE(readBook(m.notebookPath()).first().DIRTEXT, QString("renamed"));
}

void TestOpenNotebook::pathLengthRule_data()
{
    QTest::addColumn<int>("bytes");
    // The limit counts UTF-8 bytes of the whole path: 399 is the last length stored, 400 is
    // already too long.
    QTest::addColumn<bool>("stored");
    QTest::newRow("399 bytes") << 399 << true;
    QTest::newRow("400 bytes") << 400 << false;
}

void TestOpenNotebook::pathLengthRule()
{
    QFETCH(int, bytes);
    QFETCH(bool, stored);
    MainWindowFixture m;
    // Nested folders with Chinese names (3 bytes a character) up to the length wanted.
    QString folder = m.f.file("");
    if (folder.endsWith('/'))
        folder.chop(1);
    // One round adds 61 bytes, a slash and 60 for the name, and the 10 keep room for the file
    // name. For 399 bytes the loop stops with the folder between 328 and 388 bytes, so the name
    // needs 7 to 67 letters beside the slash and ".db". That keeps single names short while the
    // path grows long.
    while (folder.toUtf8().size() + 61 + 10 < bytes)
        folder += "/" + QString(20, QChar(0x6587)); // 文 x 20 = 60 bytes
    QString name = "n";
    // Adds one byte at a time, so the length is hit exactly. The QCOMPARE below fails if the
    // fixture's own folder was too long to begin with.
    while ((folder + "/" + name + ".db").toUtf8().size() < bytes)
        name += "x";
    const QString path = folder + "/" + name + ".db";
    QCOMPARE(path.toUtf8().size(), bytes);
    QVERIFY(QDir().mkpath(folder));
    {
        NotebookBuilder nb(path);
        nb.add(0, "deep");
    }

    TfrmMain &w = m.open(QString());
    // The open succeeds at both lengths and dm holds the path for this session. Only the stored
    // row differs: at 400 bytes it stays "NULL" and the user is told.
    const bool opened = w.Toolbar->OpenDatabaseFile(path);
    QVERIFY(opened);
    QCOMPARE(m.titles(), QStringList({"deep", "文档回收站"}));
    QCOMPARE(dm->AppParams.DataBasePathName, path);
    QCOMPARE(storedPath(m.f), stored ? path : QString("NULL"));
    if (stored) {
        QVERIFY(m.f.fakes.prompter.messages.isEmpty());
    } else {
        QCOMPARE(w.Toolbar->OpenDatabaseStep, 3);
        QCOMPARE(m.f.fakes.prompter.messages, QStringList({" 你打开的数据库文件所处的文件夹的层次太多了,    \r\n"
                                                           " 目录名称的总长度超过了 400 个字符的限定长度，  \r\n"
                                                           " 原因可能是你的文件夹名称过长所超成的, 很抱歉， \r\n"
                                                           " 下次程序启动时将不会自动的打开这个数据库文件. "}));
    }
}

void TestOpenNotebook::openEndsEditModeFirst_data()
{
    addOpenRoutes();
}

void TestOpenNotebook::openEndsEditModeFirst()
{
    QFETCH(QString, route);
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "note", "old", "Text");
    }
    const QString other = m.f.file("other.db");
    {
        NotebookBuilder nb(other);
        nb.add(0, "elsewhere", "other body", "SQL");
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel("note"));
    // The editor must leave read-only mode before keys are sent. They land in front of the
    // existing text, so "old" becomes "typed old".
    w.SynEditor->meniReadOnlyEditClick();
    QTest::keyClicks(w.SynEditor->SynEditContent, "typed ");

    m.f.fakes.prompter.openFileAnswers = {other};
    runOpen(w, route, other);

    // The typed text went to the notebook it was typed in, then the other opened.
    QCOMPARE(readBook(m.notebookPath()).at(0).CONTENTCN.toString(), QString("typed old"));
    QVERIFY(w.SynEditor->IsReadOnly());
    QVERIFY(!w.SynEditor->TimeAutoSaveContent->isActive());
    QVERIFY(m.tree()->isEnabled());
    QCOMPARE(dm->NotebookPath(), other);
    QCOMPARE(m.titles(), QStringList({"elsewhere", "文档回收站"}));
    // Guards against saving after the switch, which would put the typed text into the newly opened
    // notebook.
    QCOMPARE(readBook(other).at(0).CONTENTCN.toString(), QString("other body"));
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());
}

void TestOpenNotebook::openStopsWhenTheEditCannotBeSaved_data()
{
    addOpenRoutes();
}

void TestOpenNotebook::openStopsWhenTheEditCannotBeSaved()
{
    QFETCH(QString, route);
    MainWindowFixture m;
    // A syntax the box does not know: the save asks for one and writes nothing.
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "note", "old", "Cobol");
    }
    const QString other = m.f.file("other.db");
    {
        NotebookBuilder nb(other);
        nb.add(0, "elsewhere");
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel("note"));
    w.SynEditor->meniReadOnlyEditClick();
    QTest::keyClicks(w.SynEditor->SynEditContent, "typed ");

    m.f.fakes.prompter.openFileAnswers = {other};
    runOpen(w, route, other);

    QCOMPARE(m.f.fakes.prompter.messages, QStringList({" 选择一个文档语法 "}));
    QVERIFY(m.f.fakes.prompter.openFileRequests.isEmpty()); // no file is asked for
    QVERIFY(!w.SynEditor->IsReadOnly());
    // The edit goes on as if nothing had been asked: the auto-save timer still runs and the box
    // keeps "typed old", while the file still holds "old".
    QVERIFY(w.SynEditor->TimeAutoSaveContent->isActive());
    QCOMPARE(w.SynEditor->ContentText(), QString("typed old"));
    QCOMPARE(dm->NotebookPath(), m.notebookPath());
    QCOMPARE(m.titles(), QStringList({"note", "文档回收站"}));
    QCOMPARE(readBook(m.notebookPath()).at(0).CONTENTCN.toString(), QString("old"));
}

void TestOpenNotebook::relativePathIsStoredAbsolute_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("file name") << "my.db";
    // Resolved from inside notes, this goes up one folder and back down, so it must come out as
    // the same absolute path as the plain file name, without the dots or the blanks.
    QTest::newRow("with dot-dot and blanks") << " ../notes/my.db ";
}

void TestOpenNotebook::relativePathIsStoredAbsolute()
{
    QFETCH(QString, typed);
    MainWindowFixture m;
    const QString folder = m.f.file("notes");
    QVERIFY(QDir().mkpath(folder));
    const QString absolute = folder + "/my.db";
    {
        NotebookBuilder nb(absolute);
        nb.add(0, "mine");
    }
    TfrmMain &w = m.open(QString());

    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder));
    const bool opened = w.Toolbar->OpenDatabaseFile(typed);
    // The working directory belongs to the whole process. It is put back before the result is
    // checked, because a failing QVERIFY would return and leave it changed for later tests.
    QDir::setCurrent(before);

    QVERIFY(opened);
    QCOMPARE(m.titles(), QStringList({"mine", "文档回收站"}));
    QCOMPARE(storedPath(m.f), absolute);
    QCOMPARE(dm->AppParams.DataBasePathName, absolute);
    QCOMPARE(dm->NotebookPath(), absolute);
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());
}

// Provides main() with the application object the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestOpenNotebook)
#include "tst_open_notebook.moc"
