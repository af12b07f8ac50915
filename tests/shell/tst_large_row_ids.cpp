// Row ids beyond 32 bits: SQLite's row ids are 64-bit, and a node must show,
// save and parent its own row, never the row its id would be cut down to.

#include "dialogs/u_Dialog_Inputbox.h"
#include "editor/u_frame_SynEditor.h"
#include "main_window_fixture.h"
#include "tree/tree_items.h"
#include "editor/same_title_entry.h"
#include "storage/node_data.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QtTest>
#include <Qsci/qsciscintilla.h>

using namespace mp::test;

namespace {

// 2^32 + 1: cut to 32 bits it is 1, the id of another row.
constexpr qint64 BigId = Q_INT64_C(4294967297);

// "b-small" is row 1; "a-big" is row 2^32 + 1 and comes first in the tree.
void buildNotebook(const QString &path)
{
    NotebookBuilder nb(path);
    // Fixes the id the whole setup rests on: 4294967297 - 4294967296 = 1, so b-small has to be row
    // 1 for a shortened BigId to land on it.
    QCOMPARE(nb.add(0, "b-small", "body of b-small", "Text"), qint64(1));
    // The INSERT names AID itself, so SQLite stores the row under that id instead of choosing the
    // next free one.
    nb.exec(QStringLiteral("INSERT INTO BOOK (AID, PID, ISDIR, DIRTEXT, CONTENTCN, SYNTAX) "
                           "VALUES (%1, 0, 0, 'a-big', 'body of a-big', 'SQL')")
                .arg(BigId));
}

// The pointer aims into the caller's vector and lasts only while that vector lives unchanged; it
// is nullptr when no row has the id.
const mp::test::BookRow *rowById(const QVector<BookRow> &rows, qint64 aid)
{
    for (const BookRow &row : rows)
        if (row.AID == aid)
            return &row;
    return nullptr;
}

} // namespace

class TestLargeRowIds : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls cleanup() after each test, also after one that a failed check ended early, so
    // a hook set there cannot answer dialogs in the next test.
    void cleanup() { TfrmInputBoxDialog::TestHook = nullptr; }
    void selectShowsAndSaveWritesTheBigRow();
    void childOfBigRowGetsItsParentId();
    void searchHitsCarryTheBigId_data();
    void searchHitsCarryTheBigId();
    void sameTitleEntriesCarryBigIds();
};

void TestLargeRowIds::selectShowsAndSaveWritesTheBigRow()
{
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    TfrmMain &w = m.open(m.notebookPath(), true);

    QTreeWidgetItem *big = m.topLevel("a-big");
    QVERIFY(big);
    // a-big comes first and may already be current. Going to b-small and back makes the selection
    // really change, so the body is loaded by id.
    m.tree()->setCurrentItem(m.topLevel("b-small"));
    m.tree()->setCurrentItem(big);
    QCOMPARE(NodeData(big)->AID, BigId);
    QCOMPARE(w.SynEditor->ContentText(), QString("body of a-big"));

    w.SynEditor->meniReadOnlyEditClick();
    QTest::keyClicks(w.SynEditor->SynEditContent, "typed ");
    w.SynEditor->meniWritableSaveClick();
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());

    const QVector<BookRow> rows = readBook(m.notebookPath());
    QCOMPARE(rowById(rows, BigId)->CONTENTCN.toString(), QString("typed body of a-big"));
    // A save addressed to the shortened id would have written into row 1, so the untouched small
    // row is checked as well as the big one.
    QCOMPARE(rowById(rows, 1)->CONTENTCN.toString(), QString("body of b-small"));
}

void TestLargeRowIds::childOfBigRowGetsItsParentId()
{
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel("a-big"));

    // The hook plays the user in the name dialog: it types a title and presses OK. It has to be in
    // place before AddSubNode() runs.
    TfrmInputBoxDialog::TestHook = [](TfrmInputBoxDialog &dialog) {
        dialog.editNodeName->setText("child");
        dialog.buttOKClick();
    };
    m.frame()->TreePage()->AddSubNode();
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());

    const QVector<BookRow> rows = readBook(m.notebookPath());
    QCOMPARE(rows.last().DIRTEXT, QString("child"));
    QCOMPARE(rows.last().PID, BigId);
    // SQLite numbers a new row above the largest id in the table, so the child's own id lies
    // beyond 32 bits too.
    QVERIFY(rows.last().AID > BigId);
    // a-big was inserted with ISDIR 0 and becomes a directory by gaining a child. With a shortened
    // parent id, b-small would have been the row marked.
    QCOMPARE(rowById(rows, BigId)->ISDIR, qint64(1));
    QCOMPARE(rowById(rows, 1)->ISDIR, qint64(0));
    // The new node, found by its 64-bit id, is the one selected.
    QTreeWidgetItem *current = m.tree()->currentItem();
    QVERIFY(current);
    QCOMPARE(current->text(0), QString("child"));
    QCOMPARE(NodeData(current)->AID, rows.last().AID);
}

void TestLargeRowIds::searchHitsCarryTheBigId_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("body hit") << "内容"
                              << "body of deep";
    // The title has one row: no same-title list, the hit stands for the row.
    QTest::newRow("title hit") << "目录"
                               << "deep";
}

void TestLargeRowIds::searchHitsCarryTheBigId()
{
    QFETCH(QString, type);
    QFETCH(QString, text);
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    {
        // The inner block ends this builder before the window opens the same notebook.
        NotebookBuilder nb(m.notebookPath());
        nb.exec(QStringLiteral("INSERT INTO BOOK (AID, PID, ISDIR, DIRTEXT, CONTENTCN, SYNTAX) "
                               "VALUES (%1, %2, 0, 'deep', 'body of deep', 'SQL')")
                    .arg(BigId + 1)
                    .arg(BigId));
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    TfraDirAndSearch *frame = m.frame();
    frame->spebSearchSwitch->click();
    frame->SearchPage()->combSearchType->setCurrentIndex(frame->SearchPage()->combSearchType->findText(type));
    frame->SearchPage()->edibSearchText->setText(text);
    // The hits are counted straight after setText(), with no wait between, so the search has to
    // run within the text change itself.
    QCOMPARE(frame->SearchPage()->trevContentSearch->hitCount(), 1);
    // For the title hit the row id is not compared here; the body and path checks below show where
    // that hit leads.
    if (type == "内容")
        QCOMPARE(frame->SearchPage()->trevContentSearch->hitRow(0), BigId + 1);

    frame->SearchPage()->trevContentSearch->setCurrentHit(0);
    QVERIFY(w.SynEditor->lisbMultipleItems->isHidden());
    QCOMPARE(w.SynEditor->ContentText(), QString("body of deep"));
    // The path names the parent found by its 64-bit id.
    QCOMPARE(w.labeDirStructureText->text(), QString("目录结构:  a-big"));

    w.SynEditor->meniReadOnlyEditClick();
    QTest::keyClicks(w.SynEditor->SynEditContent, "typed ");
    w.SynEditor->meniWritableSaveClick();
    const QVector<BookRow> rows = readBook(m.notebookPath());
    // BigId + 1 shortened to 32 bits is 2, an id no row has here, so a save by the short id would
    // leave the deep row without the typed text.
    QCOMPARE(rowById(rows, BigId + 1)->CONTENTCN.toString(), QString("typed body of deep"));
    QCOMPARE(rowById(rows, BigId)->CONTENTCN.toString(), QString("body of a-big"));
    QCOMPARE(rowById(rows, 1)->CONTENTCN.toString(), QString("body of b-small"));
}

void TestLargeRowIds::sameTitleEntriesCarryBigIds()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        QCOMPARE(nb.add(0, "b-small", "body of b-small", "Text"), qint64(1));
        // Cut to 32 bits, the first big twin below would be this row.
        QCOMPARE(nb.add(0, "twin", "small twin", "Text"), qint64(2));
        nb.exec(QStringLiteral("INSERT INTO BOOK (AID, PID, ISDIR, DIRTEXT, CONTENTCN, SYNTAX) "
                               "VALUES (%1, 0, 1, 'a-big', 'body of a-big', 'SQL')")
                    .arg(BigId));
        nb.exec(QStringLiteral("INSERT INTO BOOK (AID, PID, ISDIR, DIRTEXT, CONTENTCN, SYNTAX) "
                               "VALUES (%1, %2, 0, 'twin', 'first big twin', 'SQL')")
                    .arg(BigId + 1)
                    .arg(BigId));
        nb.exec(QStringLiteral("INSERT INTO BOOK (AID, PID, ISDIR, DIRTEXT, CONTENTCN, SYNTAX) "
                               "VALUES (%1, 0, 0, 'twin', 'second big twin', 'SQL')")
                    .arg(BigId + 2));
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    TfraDirAndSearch *frame = m.frame();
    frame->spebSearchSwitch->click();
    frame->SearchPage()->edibSearchText->setText("twin");
    // Three rows are titled "twin", yet the title search gives one hit for them; choosing it fills
    // the list with the three rows.
    QCOMPARE(frame->SearchPage()->trevContentSearch->hitCount(), 1);
    frame->SearchPage()->trevContentSearch->setCurrentHit(0);

    QListWidget *list = w.SynEditor->lisbMultipleItems;
    QCOMPARE(list->count(), 3);
    QMap<qint64, qint64> parentOf; // AID -> PID of each entry
    for (int i = 0; i < list->count(); ++i) {
        const TNodeDataRec *entry = EntryData(list->item(i));
        QCOMPARE(entry->SaveAID, entry->AID);
        parentOf.insert(entry->AID, entry->PID);
    }
    // The fallback -9 is no PID in this notebook, so a missing entry cannot pass for a top-level
    // one, whose PID is 0.
    QCOMPARE(parentOf.value(BigId + 1, -9), BigId);
    QCOMPARE(parentOf.value(BigId + 2, -9), qint64(0));

    // The entry below a-big shows its own body and its parent's title.
    for (int i = 0; i < list->count(); ++i)
        if (EntryData(list->item(i))->AID == BigId + 1)
            list->setCurrentRow(i);
    // Changing the row from code is not a mouse click, so the click handler is called by hand to
    // load the chosen entry.
    w.SynEditor->lisbMultipleItemsClick();
    QCOMPARE(w.SynEditor->ContentText(), QString("first big twin"));
    QCOMPARE(w.labeDirStructureText->text(), QString("目录结构:  a-big"));

    w.SynEditor->meniReadOnlyEditClick();
    QTest::keyClicks(w.SynEditor->SynEditContent, "typed ");
    w.SynEditor->meniWritableSaveClick();
    const QVector<BookRow> rows = readBook(m.notebookPath());
    QCOMPARE(rowById(rows, BigId + 1)->CONTENTCN.toString(), QString("typed first big twin"));
    // 4294967298 shortened to 32 bits is 2, the id of the small twin; its unchanged body shows
    // that the save went to the long id.
    QCOMPARE(rowById(rows, 2)->CONTENTCN.toString(), QString("small twin"));
}

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included below it for
// the test to link.
QTEST_MAIN(TestLargeRowIds)
#include "tst_large_row_ids.moc"
