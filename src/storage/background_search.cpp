#include "storage/background_search.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QElapsedTimer>

#include <sqlite3.h>

#include <chrono>
#include <optional>

namespace mp {

namespace {

// How long a search waits for another program's lock before it fails, as
// long as the notebook's own connection waits (Qt's driver default).
constexpr int BusyTimeoutMs = 5000;
// Hits go to the waiting thread at least this often while rows come in.
constexpr qint64 BatchMs = 10;
constexpr int RowsBetweenClockReads = 256;
// SQLite steps between two looks at a stop request (besides sqlite3_interrupt,
// which stops a statement at its next step).
constexpr int StepsBetweenStopChecks = 1000;

// A title's UTF-8 bytes as Qt's driver would read them: bytes that are not
// UTF-8 are decoded as SQLite decodes them for UTF-16.
void appendTitle(SearchHits &hits, sqlite3_stmt *statement, int column, std::optional<RowId> aid)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    QByteArrayView bytes(text, sqlite3_column_bytes(statement, column));
    QByteArray decoded;
    if (!bytes.isValidUtf8()) {
        const auto *utf16 = static_cast<const char16_t *>(sqlite3_column_text16(statement, column));
        decoded = QString::fromUtf16(utf16, sqlite3_column_bytes16(statement, column) / 2).toUtf8();
        bytes = decoded;
    }
    if (aid)
        hits.append(bytes, *aid);
    else
        hits.append(bytes);
}

// Closes a statement and its connection however the search ends.
struct StatementCloser {
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};

} // namespace

SearchRun::SearchRun(QString sql, std::vector<std::pair<QByteArray, QString>> texts, bool rowsWithIds, Arrival arrival)
    : m_sql(std::move(sql)), m_texts(std::move(texts)), m_rowsWithIds(rowsWithIds), m_arrival(std::move(arrival))
{
}

SearchRun::State SearchRun::take(SearchHits &into)
{
    const std::lock_guard<std::mutex> locked(m_lock);
    into.append(std::move(m_arrived));
    m_noteSent = false;
    return m_state;
}

QString SearchRun::failure() const
{
    const std::lock_guard<std::mutex> locked(m_lock);
    return m_failure;
}

void SearchRun::cancel()
{
    m_cancelled = true;
    const std::lock_guard<std::mutex> locked(m_lock);
    if (m_db)
        sqlite3_interrupt(m_db);
}

int SearchRun::busyWait(void *run, int attempt)
{
    auto *self = static_cast<SearchRun *>(run);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (attempt == 0)
        self->m_busySinceMs = now;
    if (self->m_cancelled || now - self->m_busySinceMs >= BusyTimeoutMs)
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return 1;
}

int SearchRun::stopRequested(void *run)
{
    return static_cast<SearchRun *>(run)->m_cancelled ? 1 : 0;
}

void SearchRun::execute(const QString &path)
{
    sqlite3 *db = nullptr;
    // Read-only: a search never creates the file nor writes to it.
    const int opened = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (opened != SQLITE_OK) {
        fail(db, opened);
        sqlite3_close(db);
        return;
    }
    sqlite3_busy_handler(db, &SearchRun::busyWait, this);
    sqlite3_progress_handler(db, StepsBetweenStopChecks, &SearchRun::stopRequested, this);
    {
        const std::lock_guard<std::mutex> locked(m_lock);
        m_db = db;
    }
    if (m_cancelled)
        fail(db, SQLITE_INTERRUPT);
    else
        stepRows(db);
    {
        const std::lock_guard<std::mutex> locked(m_lock);
        m_db = nullptr;
    }
    sqlite3_close(db);
}

void SearchRun::stepRows(sqlite3 *db)
{
    const QByteArray sql = m_sql.toUtf8();
    sqlite3_stmt *prepared = nullptr;
    const int prepare = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &prepared, nullptr);
    const std::unique_ptr<sqlite3_stmt, StatementCloser> statement(prepared);
    if (prepare != SQLITE_OK) {
        fail(db, prepare);
        return;
    }
    std::vector<QByteArray> values; // alive until the statement ends
    values.reserve(m_texts.size());
    for (const auto &[name, text] : m_texts) {
        values.push_back(text.toUtf8());
        const int index = sqlite3_bind_parameter_index(prepared, name.constData());
        if (index > 0)
            sqlite3_bind_text(prepared, index, values.back().constData(), int(values.back().size()), SQLITE_STATIC);
    }

    SearchHits batch;
    QElapsedTimer sinceDelivery;
    sinceDelivery.start();
    int step;
    int rows = 0;
    while ((step = sqlite3_step(prepared)) == SQLITE_ROW) {
        if (m_rowsWithIds)
            appendTitle(batch, prepared, 1, sqlite3_column_int64(prepared, 0));
        else
            appendTitle(batch, prepared, 0, std::nullopt);
        if (++rows % RowsBetweenClockReads == 0 && sinceDelivery.elapsed() >= BatchMs) {
            deliver(batch, State::Running);
            sinceDelivery.restart();
        }
    }
    if (step == SQLITE_DONE)
        deliver(batch, State::Finished);
    else
        fail(db, step);
}

void SearchRun::deliver(SearchHits &batch, State end)
{
    bool note = false;
    {
        const std::lock_guard<std::mutex> locked(m_lock);
        m_arrived.append(std::move(batch));
        m_state = end;
        note = !m_noteSent;
        m_noteSent = true;
    }
    if (note && m_arrival)
        m_arrival();
}

void SearchRun::fail(sqlite3 *db, int code)
{
    SearchHits none;
    if (m_cancelled) {
        // Stopped from outside (interrupted, or busy while another program's
        // lock was waited for): nothing of it counts.
        {
            const std::lock_guard<std::mutex> locked(m_lock);
            m_arrived = SearchHits();
        }
        deliver(none, State::Stopped);
        return;
    }
    {
        const std::lock_guard<std::mutex> locked(m_lock);
        m_failure = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    }
    deliver(none, State::Failed);
}

// --- The threads ------------------------------------------------------------

std::shared_ptr<SearchRun> BackgroundSearches::start(const QString &path, std::shared_ptr<SearchRun> run)
{
    joinFinished();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([run, done, path] {
        run->execute(path);
        *done = true;
    });
    m_workers.push_back({run, done, std::move(thread)});
    return run;
}

void BackgroundSearches::stopAll()
{
    for (Worker &worker : m_workers)
        worker.run->cancel();
    for (Worker &worker : m_workers)
        worker.thread.join();
    m_workers.clear();
}

int BackgroundSearches::alive()
{
    joinFinished();
    return int(m_workers.size());
}

void BackgroundSearches::joinFinished()
{
    for (auto worker = m_workers.begin(); worker != m_workers.end();) {
        if (*worker->done) {
            worker->thread.join();
            worker = m_workers.erase(worker);
        } else {
            ++worker;
        }
    }
}

} // namespace mp
