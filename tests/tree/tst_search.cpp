// The search page on the real main window: title and body search while
// typing, stopping a running search, choosing a hit, and saving from a hit.

#include "editor/u_frame_SynEditor.h"
#include "shell/main_window_fixture.h"
#include "shell/notebook_file_commands.h"
#include "shell/u_frame_Toolbar.h"
#include "editor/same_title_entry.h"
#include "storage/node_data.h"
#include "tree/tree_items.h"
#include "storage/notebook_statements.h"

#include "platform/failure.h"
#include "storage/u_dm.h"
#include "support/marked_texts.h"
#include "support/file_replacer.h"
#include "support/notebook_locker.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <Qsci/qsciscintilla.h>

using namespace mp::test;
using mp::BodyOrigin;

namespace {

// Compared as a whole, so the blanks at both ends count.
const QString NoNotebook = QStringLiteral(" 请先打开一个数据库文件 ");
// These are the names the type box shows; search() picks the type by looking them up there.
const QString Title = QStringLiteral("目录");
const QString Body = QStringLiteral("内容");

// A main window on a notebook, with the search page shown.
class SearchWindow {
public:
    // Opens the notebook that build() wrote (nothing when no builder runs).
    template <typename Build> explicit SearchWindow(Build build)
    {
        {
            // The inner block destroys the builder before the window opens the file, so the two do
            // not work on it at the same time.
            NotebookBuilder nb(m.notebookPath());
            build(nb);
        }
        m.open(m.notebookPath());
        frame()->spebSearchSwitchClick();
        // Drops whatever opening the notebook reported, so a test counts only the messages it
        // causes itself.
        m.f.fakes.prompter.messages.clear();
    }
    SearchWindow()
    {
        // An empty path opens the window without a notebook. Messages are not cleared here, so a
        // test sees any that opening brings up.
        m.open(QString());
        frame()->spebSearchSwitchClick();
    }

    TfraDirAndSearch *frame() const { return m.frame(); }
    TfrmMain &window() const { return *m.window; }
    TFraSynEditor *editor() const { return m.window->SynEditor; }
    TSearchHitsView *results() const { return frame()->SearchPage()->trevContentSearch; }
    QLineEdit *box() const { return frame()->SearchPage()->edibSearchText; }
    QStringList &messages() { return m.f.fakes.prompter.messages; }
    QString path() const { return m.window->labeDirStructureText->text(); }

    // Chooses the search type and types the text.
    void search(const QString &type, const QString &text)
    {
        // Emptied first for two reasons: changing the type with an empty box runs no search, and
        // setting the same text twice would otherwise be no change. The search therefore runs
        // once, at setText below.
        box()->clear();
        frame()->SearchPage()->combSearchType->setCurrentIndex(frame()->SearchPage()->combSearchType->findText(type));
        box()->setText(text);
    }
    QStringList titles() const
    {
        QStringList list;
        for (int i = 0; i < results()->hitCount(); ++i)
            list << results()->hitTitle(i);
        return list;
    }
    void choose(const QString &text)
    {
        // A missing title fails the check here, but that only leaves this helper; the calling test
        // goes on with its next line.
        const int found = results()->findHit(text);
        QVERIFY(found >= 0);
        results()->setCurrentHit(found);
    }
    QStringList sameTitleEntries() const
    {
        QStringList bodies;
        // Reads the items whether or not the list is visible, so an expected empty result also
        // proves that a hidden list keeps no old entries.
        QListWidget *list = editor()->lisbMultipleItems;
        for (int i = 0; i < list->count(); ++i)
            bodies << EntryData(list->item(i))->CONTENTCN;
        return bodies;
    }

    MainWindowFixture m;
};

// Rows for the search tables (AIDs 1..10; the bin gets 11 at load).
void searchRows(NotebookBuilder &nb)
{
    // Rows 1 and 2 share a title, to tell one hit per title from one hit per row. Row 3 has a
    // blank body and row 4 none, so a title search must skip both. The rest carry quotes,
    // backslashes and the wildcards % and _, with a_b and axb as a pair that only a wildcard
    // joins.
    nb.add(0, "Alpha", "first ALPHA body");
    nb.add(0, "Alpha", "second body");
    nb.add(0, "alphabet", "   ");
    nb.add(0, "ALPHA two");
    nb.add(0, "beta", "mentions alpha and 中文");
    nb.add(0, "Ga'mma", "it's");
    nb.add(0, "50% off", "100% sure");
    nb.add(0, "a_b", "x_y");
    nb.add(0, "axb", "xzy");
    nb.add(0, "path", "C:\\Users\\me");
}

// Many rows that all match "row" in title and body.
void manyRows(NotebookBuilder &nb, int count)
{
    // One recursive statement writes all the rows. Titles are padded to five digits, so title
    // order is number order, while bodies hold the bare number: row 7 has the title "row 00007"
    // and the body "body of row 7". In an empty table AID n is row n.
    nb.exec(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1) "
                           "INSERT INTO BOOK (PID, ISDIR, DIRTEXT, CONTENTCN, SYNTAX) "
                           "SELECT 0, 0, printf('row %05d', x), 'body of row ' || x, 'Text' FROM c")
                .arg(count));
}

// Titles of the rows of manyRows numbered in `numbers`, in title order.
QStringList rowTitles(QList<int> numbers)
{
    QStringList titles;
    for (int n : numbers)
        titles << QStringLiteral("row %1").arg(n, 5, 10, QLatin1Char('0'));
    // Sorted as strings, which equals number order as long as the numbers fit the five padded
    // digits.
    titles.sort();
    return titles;
}

// Both ends are included; a first number above the last gives an empty list.
QList<int> numbersFrom(int first, int last)
{
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers << n;
    return numbers;
}

// Runs `act` from the first round of events that a search statement lets
// run, and tells whether it ran there.
class InsideStatement {
public:
    // Must be created before the text is typed: the call is queued and runs when the search next
    // lets events through. It refers to this object, so the object has to stay in scope until the
    // search has returned.
    InsideStatement(TfraDirAndSearch *frame, std::function<void()> act)
    {
        QMetaObject::invokeMethod(
            frame,
            [this, frame, act] {
                // Recorded before the action runs, because the action may itself stop the
                // statement. A false value afterwards means that the action ran too late, or not
                // at all, and that the test proved nothing about a running statement.
                ranInsideStatement = frame->SearchPage()->SearchStatementRunning();
                act();
            },
            Qt::QueuedConnection);
    }
    bool ranInsideStatement = false;
};

} // namespace

// Typing runs the search to its end before setText returns, while events are let through on the
// way. That is why results are compared right after typing, and why interruptions are queued
// beforehand.
class TestSearch : public QObject {
    Q_OBJECT
private slots:
    void noNotebookShowsMessageOnce();
    void searchResults_data();
    void searchResults();
    void searchTypesInAnotherLanguage_data();
    void searchTypesInAnotherLanguage();
    void bodyResultsCarryTheirRow();
    void changingTypeRunsTheSearch();
    void choosingTitleHit_data();
    void choosingTitleHit();
    void choosingBodyHitShowsRowAndAncestors();
    void clearButtonStopsRunningSearch();
    void newerRunStopsOlderRun();
    void cancelRequestDoesNotStopLaterRuns();
    void switchingBackReshowsSelectedHit();
    void keysDoNotChangeTypeOrResult();
    void failingSearchEndsTidily();
    void failingChoiceShowsStageMessage_data();
    void failingChoiceShowsStageMessage();
    void saveFromHitWritesRightRow_data();
    void saveFromHitWritesRightRow();
    void editedTextBelongsToCraftedHits_data();
    void editedTextBelongsToCraftedHits();
    void keyDuringStatementShowsNewerRun_data();
    void keyDuringStatementShowsNewerRun();
    void clearDuringStatementEmptiesResults();
    void inputElsewhereWaitsForStatement();
    void batchesKeepOrderAndSelection_data();
    void batchesKeepOrderAndSelection();
    void stoppedSearchNeverReachesTheList();
    void notebookClosedDuringSearch();
    void lockedNotebookShowsTheFailure();
    void listingANotebookForgetsTheHits_data();
    void listingANotebookForgetsTheHits();
    void listingANotebookStopsASearchAddingHits();
    void rightClickChoosesTheHit_data();
    void rightClickChoosesTheHit();
    void hitsSayWhereTheyAre_data();
    void hitsSayWhereTheyAre();
    void placesAreReadForTheRowsShown();
};

void TestSearch::noNotebookShowsMessageOnce()
{
    SearchWindow s;
    // Refusing the search also empties the box, which is another change of its text; that second
    // change must not bring the message up again.
    s.box()->setText("a");
    QCOMPARE(s.messages(), QStringList({NoNotebook}));
    QCOMPARE(s.box()->text(), QString());
    QCOMPARE(s.results()->hitCount(), 0);
    s.frame()->SearchPage()->combSearchType->setCurrentIndex(1);
    QCOMPARE(s.messages().size(), 1); // an empty box asks for nothing
}

void TestSearch::searchResults_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    // Title search: distinct titles whose rows have a body that is not blank.
    QTest::newRow("title two letters any case") << Title << "AL" << QStringList{"Alpha"};
    // Blanks around a title search are dropped, so this equals the search for "al".
    QTest::newRow("title blanks ignored") << Title << "  al  " << QStringList{"Alpha"};
    QTest::newRow("title quote literal") << Title << "'" << QStringList{"Ga'mma"};
    // The wildcard fits every title, so the list shows what the body rule leaves out: "alphabet"
    // and "ALPHA two" are gone, and the two Alpha rows count once. The order is by character code,
    // with capitals ahead of small letters: Ga'mma comes before a_b.
    QTest::newRow("title percent wildcard")
        << Title << "%" << QStringList{"50% off", "Alpha", "Ga'mma", "a_b", "axb", "beta", "path"};
    QTest::newRow("title underscore wildcard") << Title << "a_b" << QStringList{"a_b", "axb"};
    QTest::newRow("title none") << Title << "zz" << QStringList{};
    // Nothing is left once the blanks are dropped, and an empty text finds nothing.
    QTest::newRow("title blanks only") << Title << "   " << QStringList{};
    // Body search: at least 3 bytes as typed, one result per row.
    QTest::newRow("body two letters") << Body << "al" << QStringList{};
    // The blank makes it three bytes, where "al" in the row above has two and is refused.
    QTest::newRow("body blank counts toward 3 bytes") << Body << " al" << QStringList{"Alpha", "beta"};
    QTest::newRow("body three letters") << Body << "ALP" << QStringList{"Alpha", "beta"};
    // A single character, but three bytes in UTF-8, so it reaches the minimum.
    QTest::newRow("body one chinese character") << Body << "中" << QStringList{"beta"};
    QTest::newRow("body equal titles give two results") << Body << "body" << QStringList{"Alpha", "Alpha"};
    QTest::newRow("body quote literal") << Body << "t's" << QStringList{"Ga'mma"};
    // The percent sign stands for any run of characters here too: in "100% sure" a zero is
    // followed, sooner or later, by a blank.
    QTest::newRow("body percent wildcard") << Body << "0% " << QStringList{"50% off"};
    // The underscore stands for one character, so the body "xzy" of row 9 fits as well as "x_y" of
    // row 8.
    QTest::newRow("body underscore wildcard") << Body << "x_y" << QStringList{"a_b", "axb"};
    QTest::newRow("body single percent too short") << Body << "%" << QStringList{};
    QTest::newRow("body backslash literal") << Body << "C:\\Users" << QStringList{"path"};
    // Rows 1, 5, 7 and 10: listed by title, not in the table's order.
    QTest::newRow("body hits in title order") << Body << "_s_" << QStringList{"50% off", "Alpha", "beta", "path"};
}

void TestSearch::searchResults()
{
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    SearchWindow s(searchRows);
    s.search(type, text);
    QCOMPARE(s.titles(), expected);
    QVERIFY(s.messages().isEmpty());
    QVERIFY(s.frame()->SearchPage()->ProgressBar1->isHidden());
    // The list must be repainting again after the run; with updates left off it would stay frozen
    // on the screen.
    QVERIFY(s.results()->updatesEnabled());
    QCOMPARE(s.editor()->ContentText(), QString()); // a run empties the editor
    // A title hit may stand for several rows, so it carries none; a body hit belongs to exactly
    // one.
    for (int i = 0; i < s.results()->hitCount(); ++i)
        QCOMPARE(s.results()->hitHasRow(i), type == Body);
}

void TestSearch::searchTypesInAnotherLanguage_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("title") << Title << "AL" << QStringList{"Alpha"};
    QTest::newRow("body") << Body << "ALP" << QStringList{"Alpha", "beta"};
    QTest::newRow("body too short") << Body << "al" << QStringList{};
}

// The search types are chosen by the names the box shows, whatever the language.
void TestSearch::searchTypesInAnotherLanguage()
{
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    // Created before the window, so the type box is filled with the marked texts, and kept until
    // the end of the test. The search is then started by the marked name, not by the one written
    // in the source.
    const MarkedTexts english;
    SearchWindow s(searchRows);
    const QString shown = MarkingTranslator::marked(type);
    QVERIFY(s.frame()->SearchPage()->combSearchType->findText(shown) >= 0);
    s.search(shown, text);
    QCOMPARE(s.titles(), expected);
    QCOMPARE(s.frame()->BodySearchChosen(), type == Body);
    for (int i = 0; i < s.results()->hitCount(); ++i)
        QCOMPARE(s.results()->hitHasRow(i), type == Body);
}

void TestSearch::bodyResultsCarryTheirRow()
{
    SearchWindow s(searchRows);
    s.search(Body, "body");
    QCOMPARE(s.results()->hitCount(), 2);
    // Both hits are titled Alpha and their order between themselves is not checked, so the rows
    // are compared as a set.
    QSet<qint32> ids;
    for (int i = 0; i < 2; ++i)
        ids << qint32(s.results()->hitRow(i));
    QCOMPARE(ids, QSet<qint32>({1, 2}));
}

void TestSearch::changingTypeRunsTheSearch()
{
    SearchWindow s(searchRows);
    s.search(Title, "alp");
    QCOMPARE(s.titles(), QStringList({"Alpha"}));
    s.choose("Alpha");
    // Two rows are titled Alpha, so choosing the hit opens the list of same titles.
    QVERIFY(!s.editor()->lisbMultipleItems->isHidden());
    // Nothing is typed: the new type alone repeats the search for the text already in the box.
    // "alp" has the three bytes that a body search needs.
    s.frame()->SearchPage()->combSearchType->setCurrentIndex(s.frame()->SearchPage()->combSearchType->findText(Body));
    QCOMPARE(s.titles(), QStringList({"Alpha", "beta"}));
    QVERIFY(s.results()->hitHasRow(0));
    // The list belonged to the title hit that is now gone, so the new run must hide it and remove
    // the highlights.
    QVERIFY(s.editor()->lisbMultipleItems->isHidden());
    QCOMPARE(s.editor()->SearchHighlightCount(), 0);
}

void TestSearch::choosingTitleHit_data()
{
    // clang-format off
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("entries"); // bodies in the same-title list; empty: list hidden
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("syntax");
    QTest::addColumn<QString>("path");
    QTest::newRow("one row below top level") << "Solo" << QStringList{} << "solo text" << "SQL" << "目录结构:  Top";
    // The label on the search page names the ancestors and not the node itself, so for a top-level
    // row only its heading remains.
    QTest::newRow("one row at top level") << "Lone" << QStringList{} << "lone text" << "Java" << "目录结构:  ";
    // Syntax is left empty because it is compared only when the list is hidden. The path belongs
    // to the first entry, "one", which lies below Top.
    QTest::newRow("three rows with bodies")
        << "Same" << QStringList{"one", "two", "three"} << "one" << "" << "目录结构:  Top";
    // Two rows have this title, so the list opens, but the blank body is left out and just one
    // entry remains.
    QTest::newRow("two rows, one empty body") << "Pair" << QStringList{"pair body"} << "pair body" << ""
                                              << "目录结构:  Top >> Mid";
    // clang-format on
}

void TestSearch::choosingTitleHit()
{
    QFETCH(QString, title);
    QFETCH(QStringList, entries);
    QFETCH(QString, shown);
    QFETCH(QString, syntax);
    QFETCH(QString, path);
    SearchWindow s([](NotebookBuilder &nb) {
        const qint32 top = nb.addDir(0, "Top");
        const qint32 mid = nb.addDir(top, "Mid");
        nb.add(top, "Solo", "solo text", "SQL");
        nb.add(0, "Lone", "lone text", "Java");
        nb.add(top, "Same", "one", "SQL");
        nb.add(0, "same", "two", "Pascal");
        nb.add(mid, "SAME", "three");
        nb.add(mid, "Pair", "pair body");
        nb.add(top, "pair", "  ");
    });
    // The typed text is lower case while the hit is looked up by its stored title. Choosing it
    // gathers rows whose titles differ only in case: Same, same and SAME give the three entries.
    s.search(Title, title.toLower());
    s.choose(title);
    QCOMPARE(s.editor()->ContentText(), shown);
    QCOMPARE(s.sameTitleEntries(), entries);
    QCOMPARE(s.editor()->lisbMultipleItems->isHidden(), entries.isEmpty());
    QCOMPARE(s.editor()->SpliMultipleItems->isHidden(), entries.isEmpty());
    if (entries.isEmpty()) {
        QCOMPARE(s.window().Toolbar->combNodeSyntax->currentText(), syntax);
        QCOMPARE(s.path(), path);
        QCOMPARE(s.window().labeDirStructureText->toolTip(), path);
        QCOMPARE(s.editor()->SearchHighlightCount(), 1); // the box's text in the body
    } else {
        QCOMPARE(s.editor()->lisbMultipleItems->currentRow(), 0);
        QCOMPARE(s.path(), path); // of the first entry
        QVERIFY(s.editor()->lisbMultipleItems->updatesEnabled());
        const TNodeDataRec *first = EntryData(s.editor()->lisbMultipleItems->item(0));
        QCOMPARE(first->SaveAID, first->AID);
    }
}

void TestSearch::choosingBodyHitShowsRowAndAncestors()
{
    SearchWindow s([](NotebookBuilder &nb) {
        const qint32 a = nb.addDir(0, "A");
        const qint32 b = nb.addDir(a, "B");
        nb.add(b, "deep", "needle and NEEDLE", "C++");
        nb.add(0, "top", "a needle here", "JS");
    });
    s.search(Body, "needle");
    QCOMPARE(s.titles(), QStringList({"deep", "top"}));
    s.choose("deep");
    QCOMPARE(s.editor()->ContentText(), QString("needle and NEEDLE"));
    QCOMPARE(s.window().Toolbar->combNodeSyntax->currentText(), QString("C++"));
    QCOMPARE(s.path(), QString("目录结构:  A >> B"));
    // Highlighting ignores case, so both "needle" and "NEEDLE" count.
    QCOMPARE(s.editor()->SearchHighlightCount(), 2);
    s.choose("top");
    QCOMPARE(s.editor()->ContentText(), QString("a needle here"));
    QCOMPARE(s.path(), QString("目录结构:  "));
    // With no hit current the editor is emptied, and the label too, even of the heading it keeps
    // for top-level hits.
    s.results()->setCurrentHit(-1);
    QCOMPARE(s.editor()->ContentText(), QString());
    QCOMPARE(s.path(), QString());
}

void TestSearch::clearButtonStopsRunningSearch()
{
    SearchWindow s([](NotebookBuilder &nb) { manyRows(nb, 2000); });
    s.frame()->SearchPage()->SearchSliceMs = 0; // events run after every result row
    s.frame()->SearchPage()->combSearchType->setCurrentIndex(s.frame()->SearchPage()->combSearchType->findText(Body));
    int seenWhileRunning = -1;
    // Pressed while the run lets events run after its first row (events
    // also run while its statement scans: wait for the rows).
    std::function<void()> whenRowsCome;
    // Queues itself again until the statement has ended and hits are being added. The function is
    // declared before it is assigned so that the lambda can refer to it, and it stays alive
    // because setText below returns only after the run.
    whenRowsCome = [&] {
        if (s.frame()->SearchPage()->SearchStatementRunning()) {
            QMetaObject::invokeMethod(s.frame(), whenRowsCome, Qt::QueuedConnection);
            return;
        }
        QVERIFY(s.frame()->SearchPage()->SearchRunning());
        QVERIFY(s.frame()->SearchPage()->ProgressBar1->isVisibleTo(s.frame()->tabsSearch));
        // The total is known by the time hits are added, so the bar runs up to the 2000 matching
        // rows.
        QCOMPARE(s.frame()->SearchPage()->ProgressBar1->maximum(), 2000);
        seenWhileRunning = s.frame()->SearchPage()->ProgressBar1->value();
        s.frame()->SearchPage()->edibSearchTextButton->click();
    };
    // Queued before typing, since after setText returns there is no run left to stop.
    QMetaObject::invokeMethod(s.frame(), whenRowsCome, Qt::QueuedConnection);
    s.box()->setText("row");
    // Above zero means that at least one hit was in when the button was pressed, and below 2000
    // that the run was cut short. The starting value of -1 would show that the button was not
    // reached.
    QVERIFY(seenWhileRunning > 0 && seenWhileRunning < 2000);
    QCOMPARE(s.results()->hitCount(), 0);
    QCOMPARE(s.box()->text(), QString());
    QVERIFY(!s.frame()->SearchPage()->SearchRunning());
    QVERIFY(!s.frame()->SearchPage()->SearchCancelRequested); // consumed by the run it stopped
    QVERIFY(s.frame()->SearchPage()->ProgressBar1->isHidden());
    QVERIFY(s.results()->updatesEnabled());
    QVERIFY(s.editor()->lisbMultipleItems->isHidden());
    QVERIFY(s.editor()->paneDocImages->isHidden());
}

void TestSearch::newerRunStopsOlderRun()
{
    SearchWindow s([](NotebookBuilder &nb) { manyRows(nb, 1500); });
    s.frame()->SearchPage()->combSearchType->setCurrentIndex(s.frame()->SearchPage()->combSearchType->findText(Title));
    // Fires while the search for "row" lets events through, so the second search begins before the
    // first has returned.
    QTimer::singleShot(0, s.frame(), [&] { s.box()->setText("row 0001"); });
    s.box()->setText("row");
    QStringList expected;
    // "row 0001" leaves one digit open, so it fits 00010 to 00019. The older run must not add its
    // own hits to these ten when it goes on.
    for (int i = 10; i <= 19; ++i)
        expected << QStringLiteral("row %1").arg(i, 5, 10, QLatin1Char('0'));
    QCOMPARE(s.titles(), expected);
    QVERIFY(s.frame()->SearchPage()->ProgressBar1->isHidden());
    QVERIFY(!s.frame()->SearchPage()->SearchRunning());
}

void TestSearch::cancelRequestDoesNotStopLaterRuns()
{
    SearchWindow s([](NotebookBuilder &nb) { manyRows(nb, 300); });
    // A clear with no run in progress: the next run is not stopped by it.
    s.frame()->SearchPage()->edibSearchTextButton->click();
    s.search(Title, "row");
    // All 300 rows arrive, so the click with nothing running has left no request behind that would
    // stop this run.
    QCOMPARE(s.results()->hitCount(), 300);

    // A clear that stops a run, then a search typed before the stopped run
    // has noticed: the new run lists everything, the request stops the old run.
    // (Pressed while the old run adds its rows: while its statement runs,
    // newer runs wait for it to unwind.)
    s.box()->clear();
    std::function<void()> whenRowsCome;
    // Waits until the old run is past its statement. The click and the new search then both happen
    // inside that run, which is still on the call stack below them.
    whenRowsCome = [&] {
        if (s.frame()->SearchPage()->SearchStatementRunning()) {
            QMetaObject::invokeMethod(s.frame(), whenRowsCome, Qt::QueuedConnection);
            return;
        }
        s.frame()->SearchPage()->edibSearchTextButton->click();
        s.box()->setText("ROW 00");
        // "ROW 00" fits all 300 titles in either case. The inner run has finished and listed them
        // although the request to stop is still set, so the request has to be tied to the older
        // run.
        QCOMPARE(s.results()->hitCount(), 300);
        QVERIFY(s.frame()->SearchPage()->SearchCancelRequested); // still waiting for the old run
    };
    QMetaObject::invokeMethod(s.frame(), whenRowsCome, Qt::QueuedConnection);
    s.box()->setText("row");
    // The old run has now noticed the request, used it up and ended without touching the hits of
    // the newer one.
    QCOMPARE(s.results()->hitCount(), 300);
    QCOMPARE(s.box()->text(), QString("ROW 00"));
    QVERIFY(!s.frame()->SearchPage()->SearchCancelRequested);
}

void TestSearch::switchingBackReshowsSelectedHit()
{
    SearchWindow s([](NotebookBuilder &nb) {
        const qint32 a = nb.addDir(0, "A");
        nb.add(a, "hit", "the hit body", "SQL");
        nb.add(0, "other", "other body", "Java");
    });
    s.search(Body, "hit");
    s.choose("hit");
    // The tree page shows its own node in the editor, so the hit's body is gone from it until the
    // search page comes back.
    s.frame()->spebDirSwitchClick();
    QCOMPARE(s.frame()->pagcDirSearch->currentWidget(), s.frame()->tabsDir);
    QVERIFY(s.editor()->ContentText() != QString("the hit body"));
    // Going back types nothing: the hit still selected is shown again, with its path and syntax.
    s.frame()->spebSearchSwitchClick();
    QCOMPARE(s.frame()->pagcDirSearch->currentWidget(), s.frame()->tabsSearch);
    QVERIFY(s.frame()->spebSearchSwitch->isChecked());
    QCOMPARE(s.editor()->ContentText(), QString("the hit body"));
    QCOMPARE(s.path(), QString("目录结构:  A"));
    QCOMPARE(s.window().Toolbar->combNodeSyntax->currentText(), QString("SQL"));
}

void TestSearch::keysDoNotChangeTypeOrResult()
{
    SearchWindow s(searchRows);
    s.search(Title, "a");
    QComboBox *type = s.frame()->SearchPage()->combSearchType;
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left}) {
        // Each key starts from the side it could move away from, 0 for Right and 1 for Left; at
        // the other end an unchanged index would prove nothing.
        type->setCurrentIndex(key == Qt::Key_Right ? 0 : 1);
        const int before = type->currentIndex();
        QTest::keyClick(type, key);
        QCOMPARE(type->currentIndex(), before);
    }
    s.search(Title, "a");
    s.results()->setCurrentHit(1);
    // Home and End would jump to the first or last hit, and B to the title beta; all three must
    // leave hit 1 chosen. Down still moves one hit further.
    QTest::keyClick(s.results(), Qt::Key_Home);
    QTest::keyClick(s.results(), Qt::Key_End);
    QTest::keyClick(s.results(), Qt::Key_B);
    QCOMPARE(s.results()->currentHit(), 1);
    QTest::keyClick(s.results(), Qt::Key_Down);
    QCOMPARE(s.results()->currentHit(), 2);
}

void TestSearch::failingSearchEndsTidily()
{
    SearchWindow s(searchRows);
    // Renaming the column through the open connection makes the next search fail in the database
    // itself. The commit is needed so that the search sees the new schema.
    dm->qry_MPTmp.setSql(QStringLiteral("ALTER TABLE BOOK RENAME COLUMN CONTENTCN TO BODY"));
    dm->qry_MPTmp.execSql();
    dm->trn_MP.commit();
    s.search(Title, "al");
    // One failure gives one message, and everything the run switched on has to be undone although
    // it ended early.
    QCOMPARE(s.messages().size(), 1);
    QVERIFY2(s.messages().first().contains("CONTENTCN"), qPrintable(s.messages().first()));
    QCOMPARE(s.results()->hitCount(), 0);
    QVERIFY(s.frame()->SearchPage()->ProgressBar1->isHidden());
    QVERIFY(s.results()->updatesEnabled());
    QVERIFY(!s.frame()->SearchPage()->SearchRunning());
}

void TestSearch::failingChoiceShowsStageMessage_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("head");
    // These are the openings of the messages, one for each type of hit; the database's own text
    // follows after the line break.
    QTest::newRow("title") << Title << " 查询树视图中类型是<目录>的项目文本的(相同记录)的数量时发生错误 \r\n";
    QTest::newRow("body") << Body << " 查询树视图中类型是<内容>的项目的内容时发生错误 \r\n";
}

void TestSearch::failingChoiceShowsStageMessage()
{
    QFETCH(QString, type);
    QFETCH(QString, head);
    SearchWindow s(searchRows);
    // Five letters, enough for a body search as well, so both types find hits while the table
    // still exists.
    s.search(type, "alpha");
    QVERIFY(s.results()->hitCount() > 0);
    // Dropped after the hits are listed: the list stays as it is, and the failure comes when
    // choosing a hit has to read its row.
    dm->qry_MPTmp.setSql(QStringLiteral("DROP TABLE BOOK"));
    dm->qry_MPTmp.execSql();
    dm->trn_MP.commit();
    s.results()->setCurrentHit(0);
    QCOMPARE(s.messages().size(), 1);
    QVERIFY2(s.messages().first().startsWith(head), qPrintable(s.messages().first()));
    QVERIFY(s.messages().first().endsWith("no such table: BOOK"));
}

void TestSearch::saveFromHitWritesRightRow_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<qint32>("written");
    QTest::newRow("tree page") << "tree" << 2;
    // Rows 3 and 4 have the same title, but only row 4 contains "body two". The save has to go by
    // the hit's row; going by title could reach row 3.
    QTest::newRow("body search hit") << "body" << 4;
    QTest::newRow("title hit, list hidden") << "title" << 1;
    // The third entry is row 5, so the save must follow the selected entry and not the first row
    // with the title.
    QTest::newRow("title hit, third list entry") << "list" << 5;
}

void TestSearch::saveFromHitWritesRightRow()
{
    QFETCH(QString, how);
    QFETCH(qint32, written);
    SearchWindow s([](NotebookBuilder &nb) {
        nb.add(0, "Unique", "unique body", "SQL"); // 1
        nb.add(0, "Tree", "tree body", "SQL");     // 2
        nb.add(0, "Twin", "twin one", "SQL");      // 3
        nb.add(0, "Twin", "twin body two", "SQL"); // 4
        nb.add(0, "twin", "twin three", "SQL");    // 5
    });
    if (how == "tree") {
        s.frame()->spebDirSwitchClick();
        s.m.tree()->setCurrentItem(s.m.topLevel("Tree"));
    } else if (how == "body") {
        s.search(Body, "body two");
        s.choose("Twin");
    } else if (how == "title") {
        s.search(Title, "uniq");
        s.choose("Unique");
        QVERIFY(s.editor()->lisbMultipleItems->isHidden());
    } else {
        s.search(Title, "twin");
        s.results()->setCurrentHit(0);
        QListWidget *list = s.editor()->lisbMultipleItems;
        QCOMPARE(list->count(), 3);
        // Setting the row only moves the selection; the click handler is called directly to do
        // what a user's click would.
        list->setCurrentRow(2);
        s.editor()->lisbMultipleItemsClick();
        QCOMPARE(EntryData(list->currentItem())->AID, 5);
    }
    const QVector<BookRow> before = readBook(s.m.notebookPath());
    // The text cannot be changed until editing is switched on, which the next line confirms.
    s.editor()->meniReadOnlyEditClick();
    QVERIFY(!s.editor()->IsReadOnly());
    s.editor()->SynEditContent->setText("saved text");
    s.editor()->meniWritableSaveClick();
    QVERIFY(s.messages().isEmpty());
    const QVector<BookRow> after = readBook(s.m.notebookPath());
    // The rows are paired by position, and apart from the expected one each must equal its earlier
    // copy in all fields, so a save that also reached another row is caught.
    for (int i = 0; i < after.size(); ++i) {
        if (after[i].AID == written)
            QCOMPARE(after[i].CONTENTCN.toString(), QString("saved text"));
        else
            QCOMPARE(after[i], before[i]);
    }
}

void TestSearch::editedTextBelongsToCraftedHits_data()
{
    // clang-format off
    QTest::addColumn<QString>("searchType");
    QTest::addColumn<QString>("hit");
    QTest::addColumn<bool>("listShown");
    QTest::addColumn<int>("list");  // the list whose origin the selection is
    QTest::addColumn<qint64>("row"); // the row it is (title hits: any row of the title)
    // Body search: the hit's own record; the type is compared trimmed.
    QTest::newRow("body search") << " 内容 " << " dup " << false << int(BodyOrigin::List::BodyHit) << qint64(3);
    // Title search, list hidden: a row whose title matches (case and blanks aside).
    QTest::newRow("title search") << "目录" << "DUP " << false << int(BodyOrigin::List::TitleHit) << qint64(2);
    // Title search, list shown: the selected entry's row.
    QTest::newRow("same-title list") << "目录" << "DUP " << true << int(BodyOrigin::List::SameTitleEntry) << qint64(3);
    // clang-format on
}

void TestSearch::editedTextBelongsToCraftedHits()
{
    QFETCH(QString, searchType);
    QFETCH(QString, hit);
    QFETCH(bool, listShown);
    QFETCH(int, list);
    QFETCH(qint64, row);
    SearchWindow s([](NotebookBuilder &nb) {
        nb.add(0, "Alpha", "alpha", "Pascal");  // 1
        nb.add(0, "Dup", "first dup", "SQL");   // 2
        nb.add(0, " dup ", "second dup", "VB"); // 3
    });
    TfraDirAndSearch *frame = s.frame();
    {
        // The hits are placed, not chosen: nothing is read for them.
        const QSignalBlocker quietType(frame->SearchPage()->combSearchType);
        // With signals blocked, setting the type and the current hit does not start a search or
        // read a row.
        const QSignalBlocker quietResults(s.results());
        // Made editable so that the box can hold a text that is not among its items, such as the
        // type with blanks around it.
        frame->SearchPage()->combSearchType->setEditable(true);
        frame->SearchPage()->combSearchType->setEditText(searchType);
        s.results()->hitsModel()->clearHits();
        mp::SearchHits placed;
        // A body hit is placed with row 3, the row expected for it in the table above; a title hit
        // gets no row, just its title.
        if (searchType.contains(Body))
            placed.append(hit.toUtf8(), 3);
        else
            placed.append(hit.toUtf8());
        s.results()->hitsModel()->appendHits(placed, 0, 1);
        s.results()->setCurrentHit(0);
    }
    QListWidget *entries = s.editor()->lisbMultipleItems;
    if (listShown) {
        // The list widget takes ownership of the new items. They stand for rows 2 and 3, and
        // selecting index 1 below makes row 3 the current one.
        entries->addItem(new TListEntry("Dup", TNodeDataRec{2, 2, 0, QString(), "SQL"}));
        entries->addItem(new TListEntry(" dup ", TNodeDataRec{3, 3, 0, QString(), "VB"}));
        s.editor()->ShowSameTitleList();
        entries->setCurrentRow(1);
    }
    QVERIFY(frame->SearchPageShown());
    // Indexed by AID, so position 0 is a filler for a row that does not exist.
    const QStringList titles{QString(), "Alpha", "Dup", " dup "};
    for (const auto origin : {BodyOrigin::List::NotebookTree, BodyOrigin::List::BodyHit, BodyOrigin::List::TitleHit,
                              BodyOrigin::List::SameTitleEntry})
        for (qint64 aid = 1; aid <= 3; ++aid) {
            // An origin other than the expected list must be rejected for all three rows. For a
            // title hit "DUP " fits rows 2 and 3, as case and blanks do not count, and only row 1,
            // Alpha, is rejected; the other origins accept the one expected row.
            const bool expected =
                int(origin) == list && (aid == row || (origin == BodyOrigin::List::TitleHit && aid != 1));
            QCOMPARE(frame->SelectionIs({origin, aid, 0, titles.at(aid), {}}), expected);
        }

    // A placed hit was never read: the editor's text is not its body.
    s.editor()->meniReadOnlyEditClick();
    // The request to edit is refused, since saving could otherwise put text into a row that the
    // editor does not show.
    QVERIFY(s.editor()->IsReadOnly());
}

void TestSearch::keyDuringStatementShowsNewerRun_data()
{
    // clang-format off
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    // Typing 1 turns "row 000" into "row 0001", which fits the titles 00010 to 00019.
    QTest::newRow("title") << Title << "row 000" << "1" << rowTitles(numbersFrom(10, 19));
    // Bodies hold bare numbers, so "row 29" fits 29, 290 to 299 and 2900 to 2999, which makes 111
    // hits.
    QTest::newRow("body") << Body << "row 2" << "9" << rowTitles(QList<int>{29} + numbersFrom(290, 299) + numbersFrom(2900, 2999));
    // clang-format on
}

void TestSearch::keyDuringStatementShowsNewerRun()
{
    QFETCH(QString, type);
    QFETCH(QString, first);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    SearchWindow s([](NotebookBuilder &nb) { manyRows(nb, 3000); });
    s.frame()->SearchPage()->SearchSliceMs = 0; // events run at every poll of the statement
    // With an empty text this only sets the type; no search runs yet.
    s.search(type, QString());
    s.box()->setFocus();
    InsideStatement key(s.frame(), [&] {
        // The key reaches the box; the newer run waits for the scan to stop.
        QTest::keyClicks(s.box(), typed);
        QCOMPARE(s.box()->text(), first + typed);
        QVERIFY(s.frame()->SearchPage()->SearchStatementRunning());
    });
    // Returns after both runs are over: the one started here and the newer one started by the key.
    s.box()->setText(first);
    QVERIFY(key.ranInsideStatement);
    QCOMPARE(s.titles(), expected);
    QVERIFY(s.messages().isEmpty()); // the stopped statement reports nothing
    QVERIFY(s.frame()->SearchPage()->ProgressBar1->isHidden());
    QVERIFY(s.results()->updatesEnabled());
    QVERIFY(!s.frame()->SearchPage()->SearchRunning());
    QVERIFY(!s.frame()->SearchPage()->SearchStatementRunning());
    // The connection goes on working for the next command.
    s.choose(expected.first());
    QVERIFY(s.editor()->ContentText().startsWith("body of row "));
}

void TestSearch::clearDuringStatementEmptiesResults()
{
    SearchWindow s([](NotebookBuilder &nb) { manyRows(nb, 3000); });
    s.frame()->SearchPage()->SearchSliceMs = 0;
    s.search(Body, QString());
    // The click arrives while the statement is still scanning, before any hit is listed, unlike
    // clearButtonStopsRunningSearch, which waits for the rows.
    InsideStatement clear(s.frame(), [&] { s.frame()->SearchPage()->edibSearchTextButton->click(); });
    s.box()->setText("row");
    QVERIFY(clear.ranInsideStatement);
    QCOMPARE(s.results()->hitCount(), 0);
    QCOMPARE(s.box()->text(), QString());
    QVERIFY(!s.frame()->SearchPage()->SearchCancelRequested); // consumed by the run it stopped
    QVERIFY(s.messages().isEmpty());
    QVERIFY(s.frame()->SearchPage()->ProgressBar1->isHidden());
    // A later run is not stopped by it.
    s.search(Title, "row 0001");
    QCOMPARE(s.titles(), rowTitles(numbersFrom(10, 19)));
}

void TestSearch::inputElsewhereWaitsForStatement()
{
    // The switch button to the notebook tree and a timer would run
    // statements on the notebook: they wait for the scan and then run as usual.
    SearchWindow s([](NotebookBuilder &nb) {
        // Sorted before the "row" titles, so this is the node selected when the notebook opens. It
        // takes AID 1, which shifts the numbers of the other rows by one; the test therefore
        // compares titles only.
        nb.add(0, "a first", "selected at open", "Text");
        manyRows(nb, 3000);
    });
    s.frame()->SearchPage()->SearchSliceMs = 0;
    s.search(Title, QString());
    QString editorAtClick;
    QWidget *pageAtClick = nullptr;
    // Starts as true so that the check at the end passes only if the timer has really run, and run
    // outside the statement.
    bool timerInsideStatement = true;
    InsideStatement click(s.frame(), [&] {
        // Due after one millisecond, while the scan may still be running, but it has to wait until
        // the scan is over.
        QTimer::singleShot(1, s.frame(),
                           [&] { timerInsideStatement = s.frame()->SearchPage()->SearchStatementRunning(); });
        QTest::mouseClick(s.frame()->spebDirSwitch, Qt::LeftButton);
        // Read right after the click, still inside the statement: the page and the editor must not
        // have changed yet.
        editorAtClick = s.editor()->ContentText();
        pageAtClick = s.frame()->pagcDirSearch->currentWidget();
    });
    s.box()->setText("row 0002");
    QVERIFY(click.ranInsideStatement);
    QCOMPARE(editorAtClick, QString()); // nothing shown while the statement ran
    QCOMPARE(pageAtClick, s.frame()->tabsSearch);
    QCOMPARE(s.titles(), rowTitles(numbersFrom(20, 29)));
    // The click was held back and not lost, so the page changes once events run again; the macro
    // lets them run while it waits.
    QTRY_COMPARE(s.frame()->pagcDirSearch->currentWidget(), s.frame()->tabsDir);
    QCOMPARE(s.editor()->ContentText(), QString("selected at open"));
    QTRY_VERIFY(!timerInsideStatement);
    QVERIFY(s.messages().isEmpty());
}

void TestSearch::batchesKeepOrderAndSelection_data()
{
    QTest::addColumn<int>("sliceMs");
    // Zero hands over control after each hit, and 100000 ms is far longer than the run, so all the
    // hits come in one batch. The result must be the same at both extremes and in between.
    QTest::newRow("a row a batch") << 0;
    QTest::newRow("time slices") << 1;
    QTest::newRow("one batch") << 100000;
}

void TestSearch::batchesKeepOrderAndSelection()
{
    QFETCH(int, sliceMs);
    SearchWindow s([](NotebookBuilder &nb) { manyRows(nb, 2000); });
    s.frame()->SearchPage()->SearchSliceMs = sliceMs;
    s.search(Body, "row 1");
    // The bodies that contain "row 1" are those of 1, 10 to 19, 100 to 199 and 1000 to 1999, 1111
    // in all.
    const QStringList expected =
        rowTitles(QList<int>{1} + numbersFrom(10, 19) + numbersFrom(100, 199) + numbersFrom(1000, 1999));
    QCOMPARE(s.titles(), expected);
    QCOMPARE(s.results()->currentHit(), -1); // nothing chosen by the run
    QCOMPARE(s.results()->selectedHit(), -1);
    QCOMPARE(s.editor()->ContentText(), QString());
    for (int i = 0; i < s.results()->hitCount(); ++i) {
        // Cuts off "row " and reads the padded digits, so "row 00010" gives 10.
        const int number = expected[i].mid(4).toInt();
        QCOMPARE(s.results()->hitRow(i), qint64(number)); // AID n holds row n
    }
    s.results()->setCurrentHit(5);
    // The sixth title is row 14, after 1 and 10 to 13, so the editor must show "body of row 14".
    // Hits put together from separate batches thus still lead to their own rows.
    QCOMPARE(s.editor()->ContentText(), QStringLiteral("body of row %1").arg(expected[5].mid(4).toInt()));
}

void TestSearch::stoppedSearchNeverReachesTheList()
{
    SearchWindow s([](NotebookBuilder &nb) { manyRows(nb, 3000); });
    s.frame()->SearchPage()->SearchSliceMs = 0;
    s.search(Body, QString());
    s.box()->setFocus();
    // Every row matches "row"; nothing matches what the key makes of it.
    InsideStatement key(s.frame(), [&] {
        QTest::keyClicks(s.box(), "q");
        // The stopped statement already had rows that match "row", but none of them may have
        // reached the list at this point.
        QCOMPARE(s.results()->hitCount(), 0);
    });
    s.box()->setText("row");
    QVERIFY(key.ranInsideStatement);
    QCOMPARE(s.box()->text(), QString("rowq"));
    QCOMPARE(s.results()->hitCount(), 0);
    // The box and the list are settled before the old statement's thread has ended, so the count
    // is waited for and not compared at once.
    QVERIFY(s.messages().isEmpty());
    // The stopped statement's thread ends on its own.
    QTRY_COMPARE(dm->Notebook().SearchesAlive(), 0);
}

void TestSearch::notebookClosedDuringSearch()
{
    SearchWindow s([](NotebookBuilder &nb) { manyRows(nb, 300); });
    const QString other = s.m.f.file("other.db");
    NotebookBuilder(other).add(0, "row in another notebook", "body");
    // Held in an optional so that it can be released before the end of the test. While it is held
    // the search cannot finish, which makes sure that the other notebook opens during the
    // statement.
    std::optional<mp::test::NotebookLocker> lock(std::in_place, s.m.notebookPath()); // the search waits for it
    int searchesAfterClose = -1;
    InsideStatement close(s.frame(), [&] {
        dm->Notebook().Open(other);
        searchesAfterClose = dm->Notebook().SearchesAlive();
    });
    s.search(Title, "row");
    // Released only after the search has returned, so it was the change of notebook that ended the
    // search and not the lock giving way.
    lock.reset();
    QVERIFY(close.ranInsideStatement);
    QCOMPARE(searchesAfterClose, 0); // stopped and joined before the other one opened
    QCOMPARE(s.results()->hitCount(), 0);
    QVERIFY(s.messages().isEmpty());
    QVERIFY(s.frame()->SearchPage()->ProgressBar1->isHidden());
    QVERIFY(!s.frame()->SearchPage()->SearchRunning());
    // The next search reads the notebook now open.
    s.search(Title, "row");
    // Only the other notebook's title is found, although the one closed held 300 rows that match
    // the same text.
    QCOMPARE(s.titles(), QStringList({"row in another notebook"}));
}

void TestSearch::lockedNotebookShowsTheFailure()
{
    SearchWindow s(searchRows);
    // Held for the whole test, so the search gives up waiting and reports the database's own text,
    // once, before it tidies up as after any failure.
    const mp::test::NotebookLocker lock(s.m.notebookPath());
    s.search(Body, "body");
    QCOMPARE(s.messages(), QStringList({"database is locked"}));
    QCOMPARE(s.results()->hitCount(), 0);
    QVERIFY(s.frame()->SearchPage()->ProgressBar1->isHidden());
    QVERIFY(!s.frame()->SearchPage()->SearchRunning());
}

void TestSearch::listingANotebookForgetsTheHits_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("listing"); // how the other notebook comes to be listed
    QTest::addColumn<QString>("shown");   // the editor's text afterwards: the body of the node chosen, if any
    // clang-format off
    QTest::newRow("body hit, another notebook opened") << Body << "body" << "open" << "theirs";
    QTest::newRow("body hit, the file replaced") << Body << "body" << "replace" << ""; // beta is not there
    // A new notebook holds only the recycle bin, which has no body to show.
    QTest::newRow("body hit, a new notebook") << Body << "body" << "new" << "";
    QTest::newRow("same-title hit, another notebook opened") << Title << "alpha" << "open" << "theirs";
    QTest::newRow("same-title hit, the file replaced") << Title << "alpha" << "replace" << "";
    QTest::newRow("same-title hit, a new notebook") << Title << "alpha" << "new" << "";
    // clang-format on
}

void TestSearch::listingANotebookForgetsTheHits()
{
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(QString, listing);
    QFETCH(QString, shown);
    SearchWindow s(searchRows);
    // Another notebook whose rows 1 and 2 are other nodes.
    const QString otherPath = s.m.f.file("other.db");
    {
        NotebookBuilder nb(otherPath);
        // Uses the same row numbers as the first notebook on purpose: an old hit on row 1 would
        // now show "theirs" under the title Alpha.
        nb.add(0, "contract", "theirs", "Text");
        nb.add(0, "invoice", "their second body", "Text");
    }
    s.search(type, text);
    s.choose("Alpha");
    QVERIFY(s.results()->hitCount() > 0);
    QCOMPARE(s.results()->currentHit(), 0);
    QCOMPARE(s.editor()->ContentText(), QString("first ALPHA body"));
    // Two rows are titled Alpha, so the title hit opens the list, while the body hit leads
    // straight to its row.
    QCOMPARE(s.editor()->lisbMultipleItems->isHidden(), type == Body);

    if (listing == "open") {
        QVERIFY(s.window().Toolbar->OpenDatabaseFile(otherPath));
    } else if (listing == "replace") {
        // The path stays the same and only the file behind it changes, so the window learns of it
        // at its next command on the notebook.
        replaceByRename(s.m.notebookPath(), fileBytes(otherPath));
        s.m.tree()->setCurrentItem(s.m.topLevel("beta")); // the next command finds the file replaced
        // The new listing is done from the event loop, so events have to run before the tree is
        // compared.
        QCoreApplication::processEvents();
        QCOMPARE(s.m.titles(), QStringList({"contract", "invoice", mp::BookSql::RecycleBinTitle}));
    } else {
        // Queued as the answer to the file dialog that NewNotebook opens, so it has to be in place
        // before the call.
        s.m.f.fakes.prompter.saveFileAnswers << s.m.f.file("new.db");
        s.window().NotebookFiles->NewNotebook();
        QCOMPARE(s.m.titles(), QStringList({mp::BookSql::RecycleBinTitle}));
    }

    // No hit of the notebook shown before is left to choose.
    QCOMPARE(s.results()->hitCount(), 0);
    QCOMPARE(s.results()->currentHit(), -1);
    QVERIFY(s.editor()->lisbMultipleItems->isHidden());
    QCOMPARE(s.editor()->ContentText(), shown);
    // Searching again finds the rows of the notebook shown.
    s.frame()->spebSearchSwitchClick();
    s.search(Body, "their");
    // "their" occurs in both bodies of the other notebook, "theirs" and "their second body"; the
    // new notebook has no bodies at all.
    QCOMPARE(s.titles(), listing == "new" ? QStringList() : QStringList({"contract", "invoice"}));
}

void TestSearch::listingANotebookStopsASearchAddingHits()
{
    SearchWindow s([](NotebookBuilder &nb) { manyRows(nb, 200); });
    const QString otherPath = s.m.f.file("other.db");
    NotebookBuilder(otherPath).add(0, "row in another notebook", "body");
    s.frame()->SearchPage()->SearchSliceMs = 0; // events run after every hit added
    // Once the first hit is in, and the statement has ended (only the
    // search controls take input while it runs), the other notebook opens
    // while the run is still adding hits.
    bool opened = false;
    bool runningWhenOpened = false;
    std::function<void()> openOther = [&] {
        if (s.frame()->SearchPage()->SearchStatementRunning()) {
            QTimer::singleShot(0, s.frame(), openOther);
            return;
        }
        // Noted before opening, because opening ends the run; it proves that the run was still
        // adding hits at that moment.
        runningWhenOpened = s.frame()->SearchPage()->SearchRunning();
        opened = s.window().Toolbar->OpenDatabaseFile(otherPath);
    };
    // Disconnects itself at the first hit, so the other notebook is opened once and not again for
    // later hits. The lambda refers to the variable being initialised here, which is fine because
    // it runs only after the assignment.
    QMetaObject::Connection firstHit =
        connect(s.results()->hitsModel(), &QAbstractItemModel::rowsInserted, s.frame(), [&] {
            QObject::disconnect(firstHit);
            // Put off to the event loop: opening clears the list, which must not happen while the
            // model is still announcing the rows it has just inserted.
            QTimer::singleShot(0, s.frame(), openOther);
        });
    s.search(Title, "row");
    QVERIFY(opened);
    QVERIFY(runningWhenOpened);
    QCOMPARE(s.m.titles(), QStringList({"row in another notebook", mp::BookSql::RecycleBinTitle}));
    // Neither the hits listed before the other notebook opened nor any that the old run still had
    // to add are left.
    QCOMPARE(s.results()->hitCount(), 0);
    QVERIFY(s.frame()->SearchPage()->ProgressBar1->isHidden());
    QVERIFY(!s.frame()->SearchPage()->SearchRunning());
}

void TestSearch::rightClickChoosesTheHit_data()
{
    QTest::addColumn<int>("clicked"); // the hit right-clicked; -1: empty space
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("another hit") << 1 << 1 << "second body";
    QTest::newRow("the chosen hit") << 0 << 0 << "first ALPHA body";
    QTest::newRow("empty space") << -1 << 0 << "first ALPHA body";
    // clang-format on
}

void TestSearch::rightClickChoosesTheHit()
{
    QFETCH(int, clicked);
    QFETCH(int, chosen);
    QFETCH(QString, shown);
    SearchWindow s(searchRows);
    s.window().show();
    // Clicks are placed by the rows' rectangles, so the window has to be laid out and on the
    // screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&s.window()));
    s.search(Body, "body");
    QCOMPARE(s.results()->hitCount(), 2);
    s.results()->setCurrentHit(0);
    QWidget *viewport = s.results()->viewport();
    // There are two hits, so index 1 is the last row. For a click on empty space the point lies
    // three row heights below it, and the check after that makes sure it is still inside the
    // viewport.
    const QRect lastRow = s.results()->visualRect(s.results()->model()->index(1, 0));
    const QPoint at = clicked < 0 ? QPoint(lastRow.center().x(), lastRow.bottom() + 3 * lastRow.height())
                                  : s.results()->visualRect(s.results()->model()->index(clicked, 0)).center();
    QVERIFY(viewport->rect().contains(at));
    QTest::mouseClick(viewport, Qt::RightButton, {}, at);
    QCOMPARE(s.results()->currentHit(), chosen);
    // The current hit and the selected one are kept apart by the view, so both are checked; a
    // right click must move them together or not at all.
    QCOMPARE(s.results()->selectedHit(), chosen);
    QCOMPARE(s.editor()->ContentText(), shown);
}

namespace {

// A tree as an import of Qt's headers gives it: the same titles in several folders.
void qtTree(NotebookBuilder &nb)
{
    // The folder QtSql holds a file that is also called QtSql, and both folders hold an
    // __init__.py, so a title alone does not say where a hit lies.
    const qint64 qt = nb.addDir(0, "Qt");
    const qint64 sql = nb.addDir(qt, "QtSql");
    nb.add(sql, "qsqlquery.h", "#pragma once\n\n  class Q_SQL_EXPORT QSqlQuery\n{\n  QSqlQuery q;\n", "C++");
    nb.add(sql, "QtSql", "#include \"qsqlquery.h\"\n", "C++");
    const qint64 gui = nb.addDir(qt, "QtGui");
    nb.add(gui, "__init__.py", "import QtGui\n", "Python");
    nb.add(sql, "__init__.py", "import QtSql\n", "Python");
    nb.add(0, "notes", "a_b is no axb\r\nsecond", "Text");
}

// The place of a hit as the list shows it, read after the list asked for it.
QString placeShown(TSearchHitsView *list, int hit, int role)
{
    const QModelIndex index = list->hitsModel()->index(hit);
    // The value is thrown away on purpose: the first request makes the model fetch the place, and
    // the answer comes later, through the event loop.
    index.data(role); // asks for it, as a paint would
    QElapsedTimer waited;
    waited.start();
    // The path becomes valid once the place has been read, so it serves as the signal for the line
    // and the mark too. After five seconds the wait ends and the comparison in the test fails.
    while (!index.data(TSearchHitsModel::PathRole).isValid() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (role == TSearchHitsModel::MarkRole) {
        // The point is used as a pair: x is where the mark starts in the line and y how long it
        // is. In "class Q_SQL_EXPORT QSqlQuery" the word QSqlQuery gives 19 and 9; a negative x
        // means that nothing is marked.
        const QPoint mark = index.data(role).toPoint();
        return mark.x() < 0 ? QStringLiteral("<none>")
                            : index.data(TSearchHitsModel::LineRole).toString().mid(mark.x(), mark.y());
    }
    return index.data(role).toString();
}

} // namespace

void TestSearch::hitsSayWhereTheyAre_data()
{
    // clang-format off
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hit");     // its title
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("marked");
    // The first matching line is shown without its indentation; the later line "QSqlQuery q;" is
    // not used.
    QTest::newRow("body hit: path and line") << Body << "QSqlQuery" << "qsqlquery.h" << "Qt >> QtSql >> qsqlquery.h" << "class Q_SQL_EXPORT QSqlQuery" << "QSqlQuery";
    QTest::newRow("body hit in either case") << Body << "include \"QSQLQUERY" << "QtSql" << "Qt >> QtSql >> QtSql" << "#include \"qsqlquery.h\"" << "include \"qsqlquery";
    // The line ends before the CR, so no stray character shows up behind the text.
    QTest::newRow("body hit on a CR LF line") << Body << "axb" << "notes" << "notes" << "a_b is no axb" << "axb";
    // The underscore fits the blank in "is no", so the body is a hit, but the typed text itself
    // stands in no line and there is nothing to show or mark.
    QTest::newRow("body hit through a wildcard: no line") << Body << "is_no" << "notes" << "notes" << "" << "<none>";
    QTest::newRow("title of one row") << Title << "qsqlq" << "qsqlquery.h" << "Qt >> QtSql >> qsqlquery.h" << "" << "<none>";
    // One path stands for both rows, and the number of nodes is added behind it.
    QTest::newRow("title of two rows") << Title << "__init" << "__init__.py" << "Qt >> QtGui >> __init__.py  (共 2 个节点)" << "" << "<none>";
    // clang-format on
}

void TestSearch::hitsSayWhereTheyAre()
{
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(QString, hit);
    QFETCH(QString, path);
    QFETCH(QString, line);
    QFETCH(QString, marked);
    SearchWindow s(qtTree);
    s.search(type, text);
    const int found = s.results()->findHit(hit);
    QVERIFY2(found >= 0, qPrintable(s.titles().join(", ")));
    QCOMPARE(placeShown(s.results(), found, TSearchHitsModel::PathRole), path);
    QCOMPARE(placeShown(s.results(), found, TSearchHitsModel::LineRole), line);
    QCOMPARE(placeShown(s.results(), found, TSearchHitsModel::MarkRole), marked);
    // The tooltip repeats the path and adds the line below it only when there is one, so title
    // hits get a single line.
    QCOMPARE(s.results()->hitsModel()->index(found).data(Qt::ToolTipRole).toString(),
             line.isEmpty() ? path : path + "\n" + line);
    QVERIFY(s.messages().isEmpty());

    // A new search forgets them: what is shown belongs to the hits listed.
    s.search(type, "zzzz none");
    QCOMPARE(s.results()->hitCount(), 0);
    // Places are stored by hit, so ones kept from the old list would be shown for different hits
    // after the next search.
    QCOMPARE(s.results()->hitsModel()->placesRead(), 0);
}

void TestSearch::placesAreReadForTheRowsShown()
{
    SearchWindow s([](NotebookBuilder &nb) { manyRows(nb, 3000); });
    // A fixed size keeps the number of visible rows far below the 3000 hits, without which the
    // limit below would mean little.
    s.window().resize(1200, 800);
    s.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.window()));
    s.search(Body, "body of row");
    QCOMPARE(s.results()->hitCount(), 3000);
    // The rows in sight get their places; the thousands below do not.
    const int inSight = s.results()->viewport()->height() / s.results()->sizeHintForRow(0) + 1;
    QTRY_VERIFY(s.results()->hitsModel()->placesRead() > 0);
    // These rows lie at top level, so the path is just the title.
    QTRY_COMPARE(placeShown(s.results(), 0, TSearchHitsModel::PathRole), s.results()->hitTitle(0));
    QVERIFY(s.results()->hitsModel()->placesRead() <= inSight + 1);
    // Asking for the place of a hit also requests it, so this comes after the count has been
    // checked; asking earlier could raise that count.
    QVERIFY(!s.results()->hitsModel()->index(2999).data(TSearchHitsModel::PathRole).isValid());
    // A body hit takes two lines: its title and path, and the body's line.
    QVERIFY(s.results()->sizeHintForRow(0) >= 2 * s.results()->fontMetrics().height());
}

// The class with Q_OBJECT is defined in this source file, so the generated moc file has to be
// included here, after the definition.
QTEST_MAIN(TestSearch)
#include "tst_search.moc"
