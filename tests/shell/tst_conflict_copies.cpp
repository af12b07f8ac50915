// A sync tool's conflict copy beside the open notebook: the window tells of
// it once (at start and when one appears while it is open), offers the
// merge, shows what differs and merges through the dialog.

#include "dialogs/conflict_merge_dialog.h"
#include "dialogs/side_by_side_texts.h"
#include "main_window_fixture.h"
#include "shell/conflict_copy_commands.h"
#include "storage/notebook_statements.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace mp::test;

namespace {

// Runs a main window against a notebook in a fixture folder with a conflict copy beside it, and
// checks what the user is told and what ends up on disk. A fake prompter records the messages and
// supplies the answers, and a static hook plays the user inside the merge dialog. Both must be set
// before the action that needs them, since the offer can come as soon as the notebook opens. The
// results are then read back from the files and the window.
const QString SyncthingCopy = QStringLiteral("my notes.sync-conflict-20240105-093012-LAPTOP7.db");
const QString Offer = QStringLiteral("[合并冲突副本…|以后再说]");

// The notebook "Note" (a body) beside a copy in which the body changed
// (the notebook's body kept as a version, as a save keeps it) and a node
// "From the laptop" was added.
void buildNotebookAndCopy(MainWindowFixture &m)
{
    {
        // The block destroys the builder before the file is copied.
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "Note", "line one\nline two", "Text");
    }
    QVERIFY(QFile::copy(m.notebookPath(), m.f.file(SyncthingCopy)));
    NotebookBuilder copy(m.f.file(SyncthingCopy));
    copy.exec(mp::BookSql::CreateHistoryTable);
    // The version must be kept before the UPDATE below; afterwards the old body would be gone from
    // the row.
    copy.exec(QString(mp::BookSql::KeepVersion).replace(":T", "'2024-01-05T09:00:00.000Z'").replace(":A", "1"));
    copy.exec("UPDATE BOOK SET CONTENTCN = 'line one\nline 2 from the laptop' WHERE DIRTEXT = 'Note'");
    copy.add(0, "From the laptop", "laptop body", "Text");
}

int offersMade(const QStringList &messages)
{
    // Matching the end of the message, where the choices stand, leaves other prompts out of the
    // count.
    return int(std::count_if(messages.cbegin(), messages.cend(), [](const QString &m) { return m.endsWith(Offer); }));
}

// The hook is static and its lambdas capture a test's locals by reference. A failed QVERIFY or
// QCOMPARE returns early, so a destructor clears it; otherwise a later dialog could call into dead
// variables.
struct HookReset {
    ~HookReset() { TConflictMergeDialog::TestHook = nullptr; }
};

} // namespace

class TestConflictCopies : public QObject {
    Q_OBJECT
private slots:
    void aCopyAtStartIsToldAndMergedThroughTheDialog();
    void cancellingTheDialogWritesNothing();
    void aCopyAppearingWhileOpenIsToldOnce();
};

void TestConflictCopies::aCopyAtStartIsToldAndMergedThroughTheDialog()
{
    MainWindowFixture m;
    buildNotebookAndCopy(m);
    FakePrompter &prompter = m.f.fakes.prompter;
    prompter.confirmAnswers << true; // "合并冲突副本…"
    const HookReset reset;
    QStringList listed;
    QString notebookPane;
    QString copyPane;
    // The dialog's contents are copied into locals here, so they can be compared after it has
    // closed.
    TConflictMergeDialog::TestHook = [&](TConflictMergeDialog &dialog) {
        for (int i = 0; i < dialog.trevDifferences->topLevelItemCount(); ++i)
            listed << dialog.trevDifferences->topLevelItem(i)->text(1) + ": "
                          + dialog.trevDifferences->topLevelItem(i)->text(2);
        notebookPane = dialog.BodyPanes->memoLeft->toPlainText();
        copyPane = dialog.BodyPanes->memoRight->toPlainText();
        QCOMPARE(dialog.BodyPanes->MarkedLeftLines(), QVector<int>({1}));
        dialog.buttMerge->click();
    };
    m.open(m.notebookPath(), true);
    QTRY_COMPARE(offersMade(prompter.messages), 1);
    QVERIFY(prompter.messages.first().contains(m.f.file(SyncthingCopy)));
    QCOMPARE(listed, QStringList({"Note: 正文在副本中改过: 取副本的正文", "From the laptop: 只在副本中: 添加到本库"}));
    QCOMPARE(notebookPane, QString("line one\nline two"));
    QCOMPARE(copyPane, QString("line one\nline 2 from the laptop"));

    const QVector<BookRow> rows = readBook(m.notebookPath());
    QCOMPARE(rows.at(0).CONTENTCN.toString(), QString("line one\nline 2 from the laptop"));
    QVERIFY(std::any_of(rows.cbegin(), rows.cend(), [](const BookRow &r) { return r.DIRTEXT == "From the laptop"; }));
    QVERIFY(m.titles().contains("From the laptop")); // the tree shows the merged notebook
    QVERIFY(!QFileInfo::exists(m.f.file(SyncthingCopy)));
    // The merged copy is moved under its own name into DBBackup, so it no longer lies beside the
    // notebook to be offered again.
    QVERIFY(QFileInfo::exists(m.f.file("DBBackup/" + SyncthingCopy)));
    QVERIFY2(prompter.details.last().contains("From the laptop"), qPrintable(prompter.details.last()));
    QVERIFY(!m.window->ConflictCopies->HasCopy());
    QCOMPARE(offersMade(prompter.messages), 1);
}

// Queues no answer, so the offer at start is declined and the copy stays known; the menu command
// then opens the dialog, which the hook cancels.
void TestConflictCopies::cancellingTheDialogWritesNothing()
{
    MainWindowFixture m;
    buildNotebookAndCopy(m);
    const HookReset reset;
    bool shown = false;
    TConflictMergeDialog::TestHook = [&shown](TConflictMergeDialog &dialog) {
        shown = true;
        dialog.buttCancel->click();
    };
    m.open(m.notebookPath(), true);
    QTRY_COMPARE(offersMade(m.f.fakes.prompter.messages), 1); // answered "以后再说"
    QVERIFY(!shown);
    QVERIFY(m.window->ConflictCopies->HasCopy());
    QAction *command = m.item("mmi_MergeConflictCopy");
    QVERIFY(command);
    // Read just before the command, so anything written while opening does not count as a change.
    const QVector<BookRow> before = readBook(m.notebookPath());
    command->trigger();
    QVERIFY(shown);
    QCOMPARE(readBook(m.notebookPath()), before);
    QVERIFY(QFileInfo::exists(m.f.file(SyncthingCopy)));
    QVERIFY(!QFileInfo::exists(m.f.file("DBBackup")));
}

void TestConflictCopies::aCopyAppearingWhileOpenIsToldOnce()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "Note", "body", "Text");
    }
    m.open(m.notebookPath(), true);
    // An offer that must not come can't be polled for, so the event loop simply runs for a while.
    QTest::qWait(100);
    QVERIFY(!m.window->ConflictCopies->HasCopy());
    QCOMPARE(offersMade(m.f.fakes.prompter.messages), 0);
    // Another naming pattern than SyncthingCopy, and contents equal to the notebook's: the offer
    // doesn't depend on a difference.
    QVERIFY(QFile::copy(m.notebookPath(), m.f.file("my notes (conflicted copy 2024-01-05 093012).db")));
    QTRY_COMPARE(offersMade(m.f.fakes.prompter.messages), 1);
    QVERIFY(m.window->ConflictCopies->HasCopy());
    // The folder changes again: the same copy is not told of a second time.
    QVERIFY(QFile::copy(m.notebookPath(), m.f.file("unrelated.db")));
    // The count is already 1, so QTRY_COMPARE would pass at once; the fixed wait gives a second
    // offer time to appear.
    QTest::qWait(800);
    QCOMPARE(offersMade(m.f.fakes.prompter.messages), 1);
}

QTEST_MAIN(TestConflictCopies)
#include "tst_conflict_copies.moc"
