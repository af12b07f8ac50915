// SIGTERM, SIGHUP and SIGINT while the user edits: the program ends through
// its normal close, so the typed text, the settings and the day's backup are
// all written.

#include "app/termination_signals.h"
#include "editor/u_frame_SynEditor.h"
#include "shell/main_window_fixture.h"

#include <QDir>
#include <QtTest>
#include <Qsci/qsciscintilla.h>

#include <csignal>

using namespace mp::test;

class TestTerminationSignals : public QObject {
    Q_OBJECT
private slots:
    void signalWhileEditingClosesNormally_data();
    void signalWhileEditingClosesNormally();
    void failedBackupAsksNothing();
};

void TestTerminationSignals::signalWhileEditingClosesNormally_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestTerminationSignals::signalWhileEditingClosesNormally()
{
    QFETCH(int, signalNumber);
    MainWindowFixture m;
    NotebookBuilder(m.notebookPath()).add(0, "note", "old", "Text");
    TfrmMain &w = m.open(m.notebookPath(), true);
    mp::TerminationSignals endSignals;
    // An unhandled signal would end the test process itself, so the handlers must be in place
    // before anything is raised.
    QVERIFY(endSignals.installed());
    connect(&endSignals, &mp::TerminationSignals::endRequested, &w, &TfrmMain::CloseUnattended);
    m.tree()->setCurrentItem(m.topLevel("note"));
    w.SynEditor->meniReadOnlyEditClick();
    // The keys land in front of the stored text "old", which gives the "typed old" expected in the
    // notebook after the close.
    QTest::keyClicks(w.SynEditor->SynEditContent, "typed ");
    // The left edge of 21 is what the search through the stored settings looks for at the end.
    w.move(21, 34);

    std::raise(signalNumber);
    // QTRY_VERIFY keeps the event loop running until the window has gone, so a close that is
    // queued rather than made inside raise() is seen too.
    QTRY_VERIFY(!w.isVisible());
    QCOMPARE(readBook(m.notebookPath()).at(0).CONTENTCN.toString(), QString("typed old"));
    const QStringList copies = QDir(m.f.file("DBBackup")).entryList(QDir::Files);
    QCOMPARE(copies, QStringList({"my notes_2024-01-05.backup-KX"}));
    // Equal contents show that the copy already holds the typed text.
    QCOMPARE(readBook(m.f.file("DBBackup/") + copies.first()), readBook(m.notebookPath()));
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());
    bool leftStored = false;
    // Column 3 holds a setting's name, compared in lower case, and column 4 its value.
    for (const QStringList &row : readTable(m.f.paramPath(), "AppParams"))
        leftStored = leftStored || (row.at(3).toLower() == "left" && row.at(4) == "21");
    QVERIFY(leftStored);
}

void TestTerminationSignals::failedBackupAsksNothing()
{
    // Nobody may be there to answer: the window closes without the copy.
    MainWindowFixture m;
    NotebookBuilder(m.notebookPath()).add(0, "note", "old", "Text");
    {
        // A plain file takes the place of the backup folder, so no folder of that name can be
        // made. The block closes the file before the window opens, but the file stays on disk.
        QFile blocker(m.f.file("DBBackup"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    mp::TerminationSignals endSignals;
    connect(&endSignals, &mp::TerminationSignals::endRequested, &w, &TfrmMain::CloseUnattended);
    std::raise(SIGTERM);
    QTRY_VERIFY(!w.isVisible());
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());
}

QTEST_MAIN(TestTerminationSignals)
#include "tst_termination_signals.moc"
