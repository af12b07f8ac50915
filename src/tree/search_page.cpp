#include "tree/search_page.h"

#include "appearance/repaint_suspension.h"
#include "platform/failure.h"
#include "storage/node_data.h"
#include "storage/sql.h"
#include "storage/step_message.h"
#include "storage/u_dm.h"
#include "tree/held_events.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <vector>

using mp::Failure;
using mp::originOf;

namespace {

const char *const PathCaption = QT_TRANSLATE_NOOP("TSearchPage", "目录结构:  ");
// A body search needs this many bytes of typed text (UTF-8, blanks included).
constexpr int BodySearchMinimumBytes = 3;
// While a statement runs, a batch of hits waits this many times as long as
// the last round of events (mostly the list's layout) took.
constexpr qint64 LayoutPauseFactor = 4;

// Counts a search run as active for its scope (events run between its rows).
class ActiveSearchRun {
public:
    explicit ActiveSearchRun(int &count) : m_count(count) { ++m_count; }
    ~ActiveSearchRun() { --m_count; }
    ActiveSearchRun(const ActiveSearchRun &) = delete;
    ActiveSearchRun &operator=(const ActiveSearchRun &) = delete;

private:
    int &m_count;
};

// Raises a flag for its scope, or until lowered earlier.
class ScopedFlag {
public:
    explicit ScopedFlag(bool &flag) : m_flag(flag) { m_flag = true; }
    ~ScopedFlag() { m_flag = false; }
    void lower() { m_flag = false; }
    ScopedFlag(const ScopedFlag &) = delete;
    ScopedFlag &operator=(const ScopedFlag &) = delete;

private:
    bool &m_flag;
};

// Asks a search to stop when the run that started it ends, however it ends
// (a search that has finished ignores it). It does not wait for the thread.
class SearchStopOnExit {
public:
    explicit SearchStopOnExit(std::shared_ptr<mp::SearchRun> search) : m_search(std::move(search)) {}
    ~SearchStopOnExit() { m_search->cancel(); }
    SearchStopOnExit(const SearchStopOnExit &) = delete;
    SearchStopOnExit &operator=(const SearchStopOnExit &) = delete;

private:
    std::shared_ptr<mp::SearchRun> m_search;
};

} // namespace

TSearchPage::TSearchPage(const mp::TTreeSide &tree, QWidget *parent) : QWidget(parent), m_tree(tree)
{
    setObjectName(QStringLiteral("tabsSearch"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);

    combSearchType = new QComboBox(this);
    combSearchType->setObjectName(QStringLiteral("combSearchType"));
    combSearchType->setAccessibleName(tr("搜索范围"));
    combSearchType->setEditable(false);
    combSearchType->addItems({TitleSearchType(), BodySearchType()});
    combSearchType->setCurrentIndex(0);
    layout->addWidget(combSearchType);

    auto *searchRow = new QWidget(this);
    auto *rowLayout = new QHBoxLayout(searchRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    edibSearchText = new QLineEdit(searchRow);
    edibSearchText->setObjectName(QStringLiteral("edibSearchText"));
    edibSearchText->setAccessibleName(tr("搜索文本"));
    edibSearchText->setMaxLength(32767 * 1024);
    edibSearchTextButton = new QToolButton(searchRow);
    edibSearchTextButton->setObjectName(QStringLiteral("edibSearchTextButton"));
    edibSearchTextButton->setText(QStringLiteral("✕"));
    edibSearchTextButton->setToolTip(tr("清除编辑框中的内容"));
    edibSearchTextButton->setAccessibleName(edibSearchTextButton->toolTip());
    edibSearchTextButton->setAutoRaise(true);
    rowLayout->addWidget(edibSearchText, 1);
    rowLayout->addWidget(edibSearchTextButton);
    layout->addWidget(searchRow);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setAccessibleName(tr("搜索进度"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumHeight(8);
    layout->addWidget(ProgressBar1);

    trevContentSearch = new TSearchHitsView(this);
    trevContentSearch->setObjectName(QStringLiteral("trevContentSearch"));
    trevContentSearch->setAccessibleName(tr("搜索结果"));
    layout->addWidget(trevContentSearch, 1);
    // The hits' pop-up menu: a right click opens it for the chosen hit.
    PopmSearchHit = new QMenu(this);
    PopmSearchHit->setObjectName(QStringLiteral("PopmSearchHit"));
    trevContentSearch->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(trevContentSearch, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (!PopmSearchHit->isEmpty())
            PopmSearchHit->popup(trevContentSearch->viewport()->mapToGlobal(pos));
    });

    combSearchType->installEventFilter(this);
    connect(combSearchType, &QComboBox::currentIndexChanged, this, &TSearchPage::combSearchTypeChange);
    connect(edibSearchText, &QLineEdit::textChanged, this, &TSearchPage::edibSearchTextChange);
    connect(edibSearchTextButton, &QToolButton::clicked, this, &TSearchPage::edibSearchTextButtonClick);
    connect(trevContentSearch, &TSearchHitsView::currentHitChanged, this, &TSearchPage::trevContentSearchChange);
    connect(trevContentSearch, &TSearchHitsView::hitClicked, this, [this](int hit) {
        if (m_links.editor && !m_links.editor->ShowsSelectedNode() && hit == trevContentSearch->currentHit())
            trevContentSearchChange(hit);
    });

    m_searchThreadPause = new QTimer(this);
    m_searchThreadPause->setSingleShot(true);
    connect(m_searchThreadPause, &QTimer::timeout, this, [this] {
        if (m_searchThreadWait)
            m_searchThreadWait->quit();
    });

    // Where each hit shown is: read for the rows the list shows.
    trevContentSearch->hitsModel()->setPlaceSource([this](const mp::SearchHits &hits, int hit) {
        if (hits.hasRows())
            return dm->Notebook().BodyHitPlace(hits.aid(hit), m_hitKey);
        return dm->Notebook().TitleHitPlace(hits.title(hit));
    });

    // Created with no search running and the progress bar hidden.
    SearchCancelRequested = false;
    ProgressBar1->hide();
    trevContentSearch->hitsModel()->clearHits();
}

TSearchPage::~TSearchPage()
{
    // Their threads tell this page when hits arrive.
    if (dm)
        dm->Notebook().StopSearches();
}

// --- What the frame answers ---------------------------------------------

std::optional<QString> TSearchPage::SelectedTitle() const
{
    const int hit = trevContentSearch->selectedHit();
    if (hit >= 0)
        return trevContentSearch->hitTitle(hit);
    return std::nullopt;
}

bool TSearchPage::SelectionIs(const mp::BodyOrigin &origin) const
{
    using List = mp::BodyOrigin::List;
    const int hit = trevContentSearch->selectedHit();
    if (hit < 0)
        return false;
    if (BodySearchChosen())
        return origin.list == List::BodyHit && trevContentSearch->hitHasRow(hit)
               && trevContentSearch->hitRow(hit) == origin.aid;
    // A title hit stands for every row of its title: the same-title list,
    // while shown, says which one; else the first row of the title.
    if (m_links.editor && m_links.editor->SameTitleListShown()) {
        const std::optional<mp::RowId> entry = m_links.editor->SelectedSameTitleRow();
        return origin.list == List::SameTitleEntry && entry && *entry == origin.aid;
    }
    return origin.list == List::TitleHit && mp::nameKey(trevContentSearch->hitTitle(hit)) == mp::nameKey(origin.title);
}

bool TSearchPage::BodySearchChosen() const
{
    return mp::sameName(combSearchType->currentText(), BodySearchType());
}

QString TSearchPage::SearchText() const
{
    return edibSearchText->text();
}

// --- The search run -------------------------------------------------------

void TSearchPage::edibSearchTextChange()
{
    quint64 run = ++m_searchRun;
    if (m_searchStatementRunning) {
        // Typed (or cleared, or switched) while a search statement scans:
        // the scanning run stops its statement and unwinds, then this run starts.
        m_searchAskedDuringStatement = true;
        if (m_searchThreadWait)
            m_searchThreadWait->quit();
        return;
    }
    while (RunSearch(run))
        run = m_searchRun;
}

bool TSearchPage::RunSearch(quint64 run)
{
    m_searchAskedDuringStatement = false;
    mp::TEditorSide *editor = m_links.editor;

    if (m_tree.NotebookTreeEmpty()) {
        // No notebook is open. Emptying the box runs the search again, which stops here.
        if (!edibSearchText->text().isEmpty()) {
            dm->prompter().showMessage(tr(" 请先打开一个数据库文件 "));
            edibSearchText->clear();
        }
        return false;
    }

    if (editor) {
        editor->ClearSearchHighlight();
        editor->SetContentText(QString());
    }
    const RepaintSuspension resultsSuspended(trevContentSearch);
    ClearSearchResults();

    const QString typed = edibSearchText->text();
    const QString searchText = mp::nameKey(typed);
    m_hitKey = searchText;
    const ActiveSearchRun active(m_activeSearchRuns);
    try {
        if (!searchText.isEmpty()) {
            const QString type = combSearchType->currentText();
            if (mp::sameName(type, TitleSearchType()))
                ShowSearchHits(run, searchText, false);
            else if (mp::sameName(type, BodySearchType()) && typed.toUtf8().size() >= BodySearchMinimumBytes)
                ShowSearchHits(run, searchText, true);
        }
    } catch (const Failure &failure) {
        // Reported as any failure that no command catches.
        dm->prompter().showMessage(failure.message());
    }
    // Every way out hides the progress bar (repainting resumes with the
    // suspension); a run that a newer one stopped does no more than that.
    ProgressBar1->hide();
    return m_searchAskedDuringStatement;
}

void TSearchPage::ShowSearchHits(quint64 run, const QString &searchText, bool bodySearch)
{
    // The statement runs on the search thread; this thread runs events and
    // adds the hits as they arrive, so a key is echoed at once even while
    // SQLite spends a long step on one large body. Only the search controls
    // take input while the statement runs: whatever else could start a
    // command on the notebook waits until the statement has ended.
    using State = mp::SearchRun::State;
    auto wake = [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_searchThreadNews = true;
                if (m_searchThreadWait)
                    m_searchThreadWait->quit();
            },
            Qt::QueuedConnection);
    };
    m_searchThreadNews = false;
    mp::NotebookService &notebook = dm->Notebook();
    const std::shared_ptr<mp::SearchRun> search =
        bodySearch ? notebook.StartBodySearch(searchText, wake) : notebook.StartTitleSearch(searchText, wake);
    const SearchStopOnExit stopOnExit(search);
    std::optional<HeldEvents> othersWait(std::in_place, QList<QWidget *>{this});
    ScopedFlag inStatement(m_searchStatementRunning);

    // The hits go to the view in batches: one insertion and one progress
    // step per batch (one hit per batch when SearchSliceMs is 0), then
    // pending events run. The list lays out all its rows after each
    // insertion, so while the statement runs the next batch waits a few
    // times as long as the last round of events took: the layouts of a
    // growing list never cost much beside the statement.
    TSearchHitsModel *results = trevContentSearch->hitsModel();
    mp::SearchHits arrived; // taken from the search thread
    int shown = 0;          // of `arrived`
    State state = State::Running;
    QElapsedTimer sinceShown;
    sinceShown.start();
    qint64 pauseMs = 0;
    for (;;) {
        if (state == State::Running) {
            const bool nothingToShow = shown == arrived.size();
            const qint64 pauseLeft = pauseMs - sinceShown.elapsed();
            if (nothingToShow || pauseLeft > 0) {
                WaitForSearchThread(nothingToShow ? -1 : int(pauseLeft));
                if (SearchRunMustStop(run))
                    return;
            }
            state = search->take(arrived);
        }
        if (state == State::Stopped) {
            // Stopped from outside (the notebook closed): its hits are incomplete.
            ClearSearchResults();
            return;
        }
        if (state == State::Failed) {
            ClearSearchResults();
            throw Failure(search->failure());
        }
        if (state == State::Finished) {
            inStatement.lower();
            othersWait.reset();
        }
        if (shown == arrived.size()) {
            if (state == State::Finished)
                return;
            continue;
        }
        if (state == State::Running && sinceShown.elapsed() < pauseMs)
            continue;
        const int batch = SearchSliceMs == 0 ? 1 : arrived.size() - shown;
        results->appendHits(arrived, shown, batch);
        shown += batch;
        ProgressBar1->setMaximum(results->rowCount() + arrived.size() - shown);
        ProgressBar1->setValue(results->rowCount());
        ProgressBar1->show();
        if (shown == arrived.size()) {
            arrived.clear();
            shown = 0;
        }
        QElapsedTimer events;
        events.start();
        QCoreApplication::processEvents();
        pauseMs = qMax<qint64>(SearchSliceMs, LayoutPauseFactor * events.elapsed());
        sinceShown.restart();
        if (SearchRunMustStop(run))
            return;
    }
}

void TSearchPage::WaitForSearchThread(int timeoutMs)
{
    // News that came while events ran elsewhere (between two batches) is
    // not waited for again: the thread sends no more until it is taken.
    if (std::exchange(m_searchThreadNews, false))
        return;
    QEventLoop wait;
    QEventLoop *outer = std::exchange(m_searchThreadWait, &wait);
    // The timer is the page's own, so it fires while other timers are held.
    if (timeoutMs >= 0)
        m_searchThreadPause->start(timeoutMs);
    wait.exec();
    m_searchThreadPause->stop();
    m_searchThreadWait = outer;
    m_searchThreadNews = false;
}

bool TSearchPage::SearchRunMustStop(quint64 run)
{
    bool stop = false;
    if (SearchCancelRequested && run <= m_cancelUpToRun) {
        SearchCancelRequested = false; // consumed by the run it stops
        stop = true;
    }
    return stop || run != m_searchRun;
}

void TSearchPage::ClearSearchResults()
{
    // Deleting the results is no choice of a hit.
    const QSignalBlocker quiet(trevContentSearch);
    trevContentSearch->hitsModel()->clearHits();
}

// --- Choosing a hit -------------------------------------------------------

void TSearchPage::trevContentSearchChange(int hit)
{
    mp::TEditorSide *editor = m_links.editor;
    if (editor && editor->Editing())
        return; // the text being edited stays; the save knows its row
    const quint64 choice = ++m_hitChoice;
    if (editor) {
        editor->SetContentText(QString());
        editor->HideSameTitleList();
    }
    m_links.ShowPath(QString());
    if (hit < 0)
        return;
    if (editor)
        editor->ClearSearchHighlight();

    const QString type = combSearchType->currentText();
    dm->BL_DMprop_ErrorID = 0;
    try {
        if (mp::sameName(type, TitleSearchType())) {
            dm->BL_DMprop_ErrorID = 1;
            const QVector<mp::BookEntry> rows =
                dm->Notebook().RowsTitled(mp::asciiUpper(mp::trimmed(trevContentSearch->hitTitle(hit))));
            if (rows.size() <= 1 || !editor) {
                ShowFoundRow(rows.isEmpty() ? std::nullopt : std::optional<mp::BookEntry>(rows.first()),
                             mp::BodyOrigin::List::TitleHit);
            } else {
                // Events run between the rows: a newer choice may take the list over.
                QVector<mp::BookEntry> entries;
                for (const mp::BookEntry &row : rows) {
                    if (mp::trimmed(row.body).isEmpty())
                        continue;
                    entries.append(row);
                    QCoreApplication::processEvents();
                    if (choice != m_hitChoice)
                        return;
                }
                if (entries.isEmpty()) // no body to list: a save goes to the first row of the title
                    editor->ShowBody(originOf(rows.first(), mp::BodyOrigin::List::TitleHit), QString());
                else
                    editor->ShowSameTitleList(entries);
            }
        } else if (mp::sameName(type, BodySearchType())) {
            if (!trevContentSearch->hitHasRow(hit))
                return;
            dm->BL_DMprop_ErrorID = 2;
            ShowFoundRow(dm->Notebook().RowById(trevContentSearch->hitRow(hit)), mp::BodyOrigin::List::BodyHit);
        }
    } catch (const Failure &failure) {
        const mp::StepMessages messages{
            {{1, tr(" 查询树视图中类型是<目录>的项目文本的(相同记录)的数量时发生错误 \r\n")},
             {2, tr(" 查询树视图中类型是<内容>的项目的内容时发生错误 \r\n")}},
            tr(" 查询树视图中项目的内容时发生了其它的错误 \r\n"),
            true};
        mp::ShowStepMessage(dm->prompter(), messages, dm->BL_DMprop_ErrorID, failure.message());
    }
}

void TSearchPage::ShowFoundRow(const std::optional<mp::BookEntry> &row, mp::BodyOrigin::List list)
{
    const QString body = row ? row->body : QString();
    const QString syntax = row ? row->syntax : QString();
    const mp::RowId parentId = row ? row->pid : 0;
    mp::TEditorSide *editor = m_links.editor;
    m_links.ShowSyntax(syntax);
    if (editor) {
        editor->HideSameTitleList();
        // The highlighter goes in with the body, before its text (only the
        // lines shown get coloured); the marks belong to the text they are
        // set on, so they come after it.
        const std::optional<mp::BodyOrigin> origin =
            row ? std::optional<mp::BodyOrigin>(originOf(*row, list)) : std::nullopt;
        if (m_links.toolbar)
            editor->ShowBody(origin, body.toUtf8(), m_links.toolbar->ChosenSyntax());
        else if (origin)
            editor->ShowBody(*origin, body);
        else
            editor->SetContentText(body);
        editor->SetSearchHighlight(mp::trimmed(edibSearchText->text()));
    }
    m_links.ShowPath(tr(PathCaption) + dm->Notebook().AncestorPath(parentId));
}

// --- Clear button, search type, entering the page, keys ----------------

void TSearchPage::StopRunningSearch()
{
    SearchCancelRequested = true;
    m_cancelUpToRun = m_searchRun;
}

void TSearchPage::edibSearchTextButtonClick()
{
    StopRunningSearch();
    edibSearchText->clear(); // runs the search with an empty box
    {
        const RepaintSuspension resultsSuspended(trevContentSearch);
        ClearSearchResults();
    }
    if (mp::TEditorSide *editor = m_links.editor) {
        editor->SetContentText(QString());
        editor->HideSameTitleList(); // with its splitter and the image panel
    }
}

void TSearchPage::ForgetHits()
{
    if (SearchRunning()) {
        StopRunningSearch();
        if (m_searchThreadWait)
            m_searchThreadWait->quit(); // the stopped run unwinds at once
    }
    {
        const RepaintSuspension resultsSuspended(trevContentSearch);
        ClearSearchResults();
    }
    // The same-title entries came from a hit too.
    if (m_links.editor)
        m_links.editor->HideSameTitleList();
}

void TSearchPage::combSearchTypeChange()
{
    if (m_links.editor)
        m_links.editor->ClearSearchHighlight();
    edibSearchText->setFocus();
    if (m_links.editor)
        m_links.editor->HideSameTitleList();
    edibSearchTextChange();
}

void TSearchPage::Entered()
{
    edibSearchText->setFocus();
    ShowSelectionAgain();
}

void TSearchPage::ShowSelectionAgain()
{
    const int current = trevContentSearch->currentHit();
    if (current >= 0)
        trevContentSearchChange(current);
}

bool TSearchPage::eventFilter(QObject *watched, QEvent *event)
{
    // The arrow keys do not change the search type.
    if (watched == combSearchType && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
