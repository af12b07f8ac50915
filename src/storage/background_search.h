#pragma once
// Searches that run on a read-only connection of their own, in a thread of
// their own, so the user-interface thread never waits inside SQLite (one
// step of a search over a body of megabytes cannot be split). Hits arrive in
// batches; a newer search stops an older one from outside.

#include "storage/search_hits.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

struct sqlite3;

namespace mp {

// One search statement in flight: what it has found so far and how it ended.
class SearchRun {
public:
    enum class State {
        Running,  // the statement is still stepping
        Finished, // every row has arrived
        Failed,   // SQLite refused it (failure() tells why)
        Stopped,  // stopped from outside: what it found is incomplete
    };
    // Called on the search's thread when hits or the end have arrived and
    // nobody has taken them yet: it may only hand a note to another thread.
    using Arrival = std::function<void()>;

    SearchRun(QString sql, std::vector<std::pair<QByteArray, QString>> texts, bool rowsWithIds, Arrival arrival);

    // Moves the hits that arrived since the last call to the end of `into`
    // and tells the state as of that moment (the end is told once every hit
    // has been taken).
    State take(SearchHits &into);
    QString failure() const;
    // Asks the statement to stop at its next step; it does not wait.
    void cancel();

    // On the search's thread: opens `path` read-only, runs the statement,
    // closes the connection (so no read transaction outlives the search).
    void execute(const QString &path);

private:
    static int busyWait(void *run, int attempt);
    static int stopRequested(void *run);
    void stepRows(sqlite3 *db);
    void deliver(SearchHits &batch, State end);
    void fail(sqlite3 *db, int code);

    const QString m_sql;
    const std::vector<std::pair<QByteArray, QString>> m_texts; // parameter name and value
    const bool m_rowsWithIds;
    const Arrival m_arrival;

    std::atomic<bool> m_cancelled{false};
    mutable std::mutex m_lock; // guards everything below
    sqlite3 *m_db = nullptr;   // while open, so cancel() can interrupt it
    SearchHits m_arrived;
    State m_state = State::Running;
    QString m_failure;
    bool m_noteSent = false;
    qint64 m_busySinceMs = 0; // the search thread's own
};

// The threads of the searches on one notebook: started here, joined when
// the notebook is closed or another one opened.
class BackgroundSearches {
public:
    BackgroundSearches() = default;
    ~BackgroundSearches() { stopAll(); }
    BackgroundSearches(const BackgroundSearches &) = delete;
    BackgroundSearches &operator=(const BackgroundSearches &) = delete;

    std::shared_ptr<SearchRun> start(const QString &path, std::shared_ptr<SearchRun> run);
    // Stops every search and waits for their threads: nothing arrives after it.
    void stopAll();
    // Searches whose threads are still alive (stopped ones finish their step).
    int alive();

private:
    void joinFinished();

    struct Worker {
        std::shared_ptr<SearchRun> run;
        std::shared_ptr<std::atomic<bool>> done;
        std::thread thread;
    };
    std::vector<Worker> m_workers;
};

} // namespace mp
