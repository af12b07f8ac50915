// A notebook opened again shows the node and the branches the user left it
// at, as far as the file still holds them.

#include "editor/u_frame_SynEditor.h"
#include "main_window_fixture.h"
#include "shell/u_frame_Toolbar.h"
#include "storage/notebook_places.h"

#include <QtTest>

using namespace mp::test;

namespace {

// Row ids as the builder returned them, kept so that a test can later write SQL against exactly
// these nodes without assuming how ids are numbered.
struct Rows {
    qint64 alpha, beta, gamma, delta, omega, psi;
};

// Builds alpha > (beta > gamma, delta) and omega > psi. Each parent has to be added before its
// children, because the id returned for it is the parent argument of theirs; 0 puts a node at the
// top level.
Rows makeNotebook(const QString &path)
{
    NotebookBuilder nb(path);
    Rows r{};
    r.alpha = nb.addDir(0, "alpha");
    r.beta = nb.addDir(r.alpha, "beta");
    r.gamma = nb.add(r.beta, "gamma", "gamma's body", "Text");
    r.delta = nb.add(r.alpha, "delta", "delta's body", "Text");
    r.omega = nb.addDir(0, "omega");
    r.psi = nb.add(r.omega, "psi", "psi's body", "Text");
    return r;
}

// Looks at direct children only and gives the first with that title. A null parent gives null, so
// calls can be nested without a check in between.
QTreeWidgetItem *child(QTreeWidgetItem *parent, const QString &title)
{
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == title)
            return parent->child(i);
    return nullptr;
}

// Titles of the open branches, depth first.
QStringList expandedTitles(QTreeWidget *tree)
{
    QStringList titles;
    QList<QTreeWidgetItem *> pending;
    // Pushed last to first because takeLast() pops from the end. With alpha and beta open, alpha
    // is taken first and pushes delta, then beta; beta comes off next, which gives "alpha",
    // "beta".
    for (int i = tree->topLevelItemCount() - 1; i >= 0; --i)
        pending << tree->topLevelItem(i);
    while (!pending.isEmpty()) {
        QTreeWidgetItem *item = pending.takeLast();
        // A closed item is dropped together with its subtree, so a branch still marked open below
        // a closed one is not listed.
        if (!item->isExpanded())
            continue;
        titles << item->text(0);
        for (int i = item->childCount() - 1; i >= 0; --i)
            pending << item->child(i);
    }
    return titles;
}

// Opens alpha and beta and selects gamma, as clicks would.
void leaveAtGamma(MainWindowFixture &m)
{
    QTreeWidget *tree = m.tree();
    tree->expandItem(m.topLevel("alpha"));
    QTreeWidgetItem *beta = child(m.topLevel("alpha"), "beta");
    // A failing check returns from this helper alone, not from the test that called it. Callers
    // therefore have to look at QTest::currentTestFailed() afterwards.
    QVERIFY(beta);
    tree->expandItem(beta);
    QTreeWidgetItem *gamma = child(beta, "gamma");
    QVERIFY(gamma);
    // Selected last, because opening a branch can choose that branch; gamma must be the node the
    // window is left at.
    tree->setCurrentItem(gamma);
    QCOMPARE(m.window->SynEditor->ContentText(), QString("gamma's body"));
}

} // namespace

class TestComingBack : public QObject {
    Q_OBJECT
private slots:
    void reopenedNotebookShowsWhereItWasLeft_data();
    void reopenedNotebookShowsWhereItWasLeft();
    void startShowsWhereTheLastRunLeft();
};

void TestComingBack::reopenedNotebookShowsWhereItWasLeft_data()
{
    // clang-format off
    QTest::addColumn<QString>("change"); // run on the notebook while another is shown; %G gamma, %B beta, %O omega
    // Where gamma no longer matches what was left, the expected node is alpha, even in the rows
    // where its old parent beta is still there.
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("expanded");
    QTest::newRow("unchanged") << "" << "gamma" << QStringList({"alpha", "beta"});
    QTest::newRow("gamma renamed") << "UPDATE BOOK SET DIRTEXT = 'gamma 2' WHERE AID = %G" << "alpha" << QStringList({"alpha", "beta"});
    QTest::newRow("gamma moved") << "UPDATE BOOK SET PID = %O WHERE AID = %G" << "alpha" << QStringList({"alpha", "beta"});
    // The new row has gamma's id and parent but another title, so a match by AID alone would
    // wrongly choose it.
    QTest::newRow("gamma's id reused") << "DELETE FROM BOOK WHERE AID = %G; INSERT INTO BOOK (AID, PID, DIRTEXT, ISDIR) VALUES (%G, %B, 'other', 0)"
                                        << "alpha" << QStringList({"alpha", "beta"});
    QTest::newRow("beta gone") << "DELETE FROM BOOK WHERE AID IN (%B, %G)" << "alpha" << QStringList({"alpha"});
    // Beta is still opened under its new title, and gamma, itself unchanged, is still found below
    // it. A new title matters for the chosen node but not for an open branch.
    QTest::newRow("beta renamed") << "UPDATE BOOK SET DIRTEXT = 'beta 2' WHERE AID = %B" << "gamma" << QStringList({"alpha", "beta 2"});
    // clang-format on
}

void TestComingBack::reopenedNotebookShowsWhereItWasLeft()
{
    QFETCH(QString, change);
    QFETCH(QString, current);
    QFETCH(QStringList, expanded);
    MainWindowFixture m;
    const QString first = m.f.file("first.db");
    const QString other = m.f.file("other.db");
    const Rows r = makeNotebook(first);
    {
        NotebookBuilder nb(other);
        nb.add(0, "elsewhere", "body", "Text");
    }
    TfrmMain &w = m.open(first, true);
    leaveAtGamma(m);
    QVERIFY(!QTest::currentTestFailed());

    QVERIFY(w.Toolbar->OpenDatabaseFile(other));
    QCOMPARE(m.titles(), QStringList({"elsewhere", "文档回收站"}));
    QCOMPARE(m.tree()->currentItem()->text(0), QString("elsewhere")); // nothing kept: the first node
    if (!change.isEmpty()) {
        NotebookBuilder nb(first); // the file as it is, BOOK kept
        change.replace("%G", QString::number(r.gamma)).replace("%B", QString::number(r.beta));
        change.replace("%O", QString::number(r.omega));
        // The data rows join statements with ';', so a text literal in them must not contain that
        // character.
        for (const QString &statement : change.split(';'))
            nb.exec(statement);
    }

    QVERIFY(w.Toolbar->OpenDatabaseFile(first));
    QVERIFY(m.tree()->currentItem());
    QCOMPARE(m.tree()->currentItem()->text(0), current);
    QCOMPARE(expandedTitles(m.tree()), expanded);
    // The editor shows the node chosen, as a click would.
    const QString body = current == "gamma" ? "gamma's body" : "";
    QCOMPARE(w.SynEditor->ContentText(), body);
    // A place that can't be found again is passed over without telling the user.
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());
}

void TestComingBack::startShowsWhereTheLastRunLeft()
{
    MainWindowFixture m;
    makeNotebook(m.notebookPath());
    TfrmMain &w = m.open(m.notebookPath(), true);
    leaveAtGamma(m);
    QVERIFY(!QTest::currentTestFailed());
    m.tree()->expandItem(m.topLevel("omega"));
    m.tree()->collapseItem(m.topLevel("omega")); // closed again: not kept open
    // Opening and closing a branch chooses it: back to gamma.
    m.tree()->setCurrentItem(child(child(m.topLevel("alpha"), "beta"), "gamma"));
    // The closing must come before the table is read: the check below expects the place of the one
    // notebook shown in this run to be stored by then.
    QVERIFY(w.close());
    QCOMPARE(readTable(m.f.paramPath(), mp::NotebookPlacesTable).size(), 1);

    // Opened through the same fixture, so the second window works with the parameter file the
    // first one left behind.
    TfrmMain &again = m.open(m.notebookPath(), true);
    QCOMPARE(m.tree()->currentItem()->text(0), QString("gamma"));
    QCOMPARE(expandedTitles(m.tree()), QStringList({"alpha", "beta"}));
    QCOMPARE(again.SynEditor->ContentText(), QString("gamma's body"));
}

QTEST_MAIN(TestComingBack)
#include "tst_coming_back.moc"
