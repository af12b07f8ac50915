#pragma once
// The tree frame's search page: title and body search while the user types,
// the list of hits, and showing a chosen hit (or the rows that share its
// title) in the editor with its path.

#include "storage/body_origin.h"
#include "storage/notebook_service.h"
#include "tree/search_hits_view.h"
#include "tree/tree_links.h"

#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QEventLoop;
class QTimer;
class QComboBox;
class QMenu;
class QLineEdit;
class QProgressBar;
class QToolButton;

class TSearchPage : public QWidget {
    Q_OBJECT
public:
    // The tree side tells whether a notebook is open (its tree lists nodes).
    explicit TSearchPage(const mp::TTreeSide &tree, QWidget *parent = nullptr);
    ~TSearchPage() override; // stops the search threads

    void SetLinks(const TreeLinks &links) { m_links = links; }

    QComboBox *combSearchType = nullptr;
    QLineEdit *edibSearchText = nullptr;
    QToolButton *edibSearchTextButton = nullptr; // the box's clear button
    QProgressBar *ProgressBar1 = nullptr;
    TSearchHitsView *trevContentSearch = nullptr;
    // The hits' pop-up menu; empty (and not shown) until items are added.
    QMenu *PopmSearchHit = nullptr;
    // Raised by the clear button: the search run in progress stops adding results.
    bool SearchCancelRequested = false;
    // Milliseconds a search appends results between two runs of pending
    // events (0: one result at a time).
    int SearchSliceMs = 15;

    // The two search types of combSearchType.
    static QString TitleSearchType() { return tr("目录"); }
    static QString BodySearchType() { return tr("内容"); }

    // What the frame answers about the search.
    std::optional<QString> SelectedTitle() const;
    bool SelectionIs(const mp::BodyOrigin &origin) const;
    bool BodySearchChosen() const;
    QString SearchText() const;
    // The page is shown: the box takes the focus and the chosen hit is shown again.
    void Entered();
    // The chosen hit is read and shown again.
    void ShowSelectionAgain();
    // A notebook is listed: hits name rows of the notebook they were found
    // in, so none outlives it, and a search still adding hits stops.
    void ForgetHits();

    // Shows a found row (none: empty texts) in the editor and the path label.
    void ShowFoundRow(const std::optional<mp::BookEntry> &row, mp::BodyOrigin::List list);
    // Whether a search run is adding results (events run between its rows).
    bool SearchRunning() const { return m_activeSearchRuns > 0; }
    // Whether a search statement is scanning the notebook right now (on the
    // search thread, while this one runs events; a newer run waits until
    // the stopped one has unwound).
    bool SearchStatementRunning() const { return m_searchStatementRunning; }

public slots:
    void edibSearchTextChange();           // runs the search for the box's text
    void trevContentSearchChange(int hit); // shows the chosen hit (-1: none)
    void edibSearchTextButtonClick();      // the clear button
    void combSearchTypeChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const mp::TTreeSide &m_tree;
    TreeLinks m_links;

    // Search runs: each run takes the next number; a run goes on adding rows
    // only while it is the newest. A cancel request applies to the runs
    // numbered up to m_cancelUpToRun and is consumed by the run it stops.
    // One run for the box's text; true when a newer run was asked for while
    // its statement ran, which starts once this one has unwound.
    bool RunSearch(quint64 run);
    // Runs the statement on the search thread and adds its hits as they
    // arrive, while events run.
    void ShowSearchHits(quint64 run, const QString &searchText, bool bodySearch);
    // Runs events until the search thread has news, a newer run is asked
    // for, or `timeoutMs` have passed (-1: no limit).
    void WaitForSearchThread(int timeoutMs);
    bool SearchRunMustStop(quint64 run);
    // The search run in progress stops adding results.
    void StopRunningSearch();
    void ClearSearchResults();
    QEventLoop *m_searchThreadWait = nullptr;
    QTimer *m_searchThreadPause = nullptr;
    bool m_searchThreadNews = false; // the search thread has hits or its end for us
    quint64 m_searchRun = 0;
    quint64 m_cancelUpToRun = 0;
    int m_activeSearchRuns = 0;
    bool m_searchStatementRunning = false;
    bool m_searchAskedDuringStatement = false;
    // Bumped by every choice of a hit, so a same-title fill that lets events
    // run stops when a newer choice has taken over the list.
    quint64 m_hitChoice = 0;
    // The text the hits listed were found for (trimmed, ASCII lower-cased).
    QString m_hitKey;
};
