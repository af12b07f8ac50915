#include "storage/notebook_service.h"

#include "storage/bound_statements.h"
#include "storage/notebook_copy.h"
#include "storage/merge_writer.h"
#include "storage/read_only_notebook.h"
#include "storage/notebook_statements.h"
#include "storage/recycle_origins.h"
#include "storage/row_id_table.h"

#include "platform/platform.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace mp {

namespace {

// The context of this file's texts in the catalogue.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(NotebookService)
};

// Rows of a tree listing (statements whose columns start with AID, PID,
// ISDIR, DIRTEXT), read whole before the caller lets events run, straight
// from SQLite: a branch of 100 000 rows costs little more than its statement.
QVector<BookNode> readNodes(SqlQuery &query)
{
    QVector<BookNode> nodes;
    query.readEach([&nodes](const SqlRow &row) {
        nodes.append({row.integer(0), row.integer(1), qint32(row.integer(2)), row.text(3)});
    });
    return nodes;
}

// A text's UTF-8 bytes as Qt's driver would read them (bytes that are not
// UTF-8 decoded as SQLite decodes them), valid until the next row: well-formed
// text stays in SQLite's own memory, uncopied.
QByteArray textBytes(const SqlRow &row, int column)
{
    const QByteArrayView bytes = row.utf8(column);
    return bytes.isValidUtf8() ? QByteArray::fromRawData(bytes.data(), bytes.size()) : row.text(column).toUtf8();
}

BookEntry readRow(const SqlQuery &query)
{
    return {query.integer(QStringLiteral("AID")), query.integer(QStringLiteral("PID")),
            query.text(QStringLiteral("DIRTEXT")), query.text(QStringLiteral("CONTENTCN")),
            query.text(QStringLiteral("SYNTAX"))};
}

// Runs an update that must change exactly one row: a row that another
// program deleted (or a file that another replaced) fails the command
// instead of being reported as written.
void execOne(SqlQuery &query, const QString &sql, NamedValues values)
{
    exec(query, sql, values);
    if (query.rowsAffected() != 1)
        throw Failure(Text::tr("语句改动了 %1 行而不是一行: 这一行已不在笔记本文件中").arg(query.rowsAffected()));
}

// SQLite steps between two polls of a running search: a fraction of a
// millisecond on a table scan, so a poll can keep to a time slice.
constexpr int SearchPollSteps = 1000;

// Polls a search statement while it runs, when the caller asks for it.
class SearchProgress {
public:
    SearchProgress(SqlConnection &connection, const NotebookService::SearchPoll &poll)
    {
        if (poll)
            m_progress.emplace(connection, SearchPollSteps, poll);
    }

private:
    std::optional<StatementProgress> m_progress;
};

// What every command that writes does first and last: one command on the
// notebook (whatever transaction it leaves open ends with it), connected,
// its stage back at 0 for the commands that count stages, and a write
// transaction that is rolled back unless the command commits it.
class WriteCommand {
public:
    WriteCommand(SqlConnection &connection, SqlTransaction &transaction, qint32 *stage = nullptr)
        : m_command(transaction), m_write(transaction)
    {
        if (stage)
            *stage = 0;
        connection.connectIfNeeded();
    }
    void commit() { m_write.commit(); }

private:
    SqlCommandScope m_command;
    TransactionScope m_write; // rolls back before the command ends
};

} // namespace

BodyOrigin originOf(const BookEntry &row, BodyOrigin::List list)
{
    return {list, row.aid, row.pid, row.title, BodyFingerprint::of(row.body)};
}

NotebookService::NotebookService(qint32 &stage)
    : m_connection(QStringLiteral("con_MP")),
      m_transaction(m_connection),
      m_query(m_connection),
      m_scratch(m_connection),
      m_stage(stage),
      m_history(m_connection, m_transaction)
{
    m_connection.setFileDamagedNotice([this] { NoticeDamage(); });
}

SqlCommandScope NotebookService::Command()
{
    return connectedCommand(m_connection);
}

// Every public call below starts with a command scope: whatever transaction
// the call leaves open ends with it (a write that failed is rolled back by
// the guard before the failure leaves the call).

void NotebookService::Open(const QString &path)
{
    const auto command = SqlCommandScope(m_transaction);
    OpenConnection(path);
    // What other programs commit from here on is what the tree has not shown.
    try {
        m_otherCommitsSeen = CurrentOtherCommitsStamp();
    } catch (const Failure &) {
        // Not a notebook SQLite can read: the first check starts afresh.
    }
}

void NotebookService::CheckFile()
{
    const auto command = SqlCommandScope(m_transaction);
    CheckBook();
}

void NotebookService::ReturnTo(const QString &path)
{
    Close();
    m_connection.setDatabaseName(path);
    if (path.isEmpty())
        return;
    try {
        Open(path);
    } catch (const Failure &) {
    }
}

void NotebookService::Close()
{
    StopSearches();
    m_connection.disconnect();
}

QVector<BookNode> NotebookService::TopLevel(int &step)
{
    const auto command = SqlCommandScope(m_transaction);
    SqlQuery &q = m_query;
    step = 1;
    const bool binFound = !open(q, BookSql::FindRecycleBin, {{"D", BookSql::RecycleBinTitle}}).isEmpty();
    q.close();
    if (!binFound) {
        step = 2;
        TransactionScope write(m_transaction);
        exec(q, BookSql::InsertRecycleBin, {{"P", -1}, {"I", -1}, {"D", BookSql::RecycleBinTitle}});
        write.commit();
    }
    step = 3;
    return readNodes(prepared(q, BookSql::SelectTopLevel));
}

qint64 NotebookService::CountChildren(RowId parent)
{
    return Count(BookSql::CountChildren, parent);
}

qint64 NotebookService::Count(const QString &statement, RowId node)
{
    const auto command = Command();
    SqlQuery &q = open(m_query, statement, {{"P", node}});
    const qint64 count = q.integer(QStringLiteral("C"));
    q.close();
    return count;
}

QVector<BookNode> NotebookService::Children(RowId parent)
{
    const auto command = Command();
    return readNodes(prepared(m_query, BookSql::SelectChildren, {{"P", parent}}));
}

ShownBody NotebookService::Body(RowId aid)
{
    ShownBody row;
    ReadBody(aid, [&row](const BodyBeingRead &read) {
        row.utf8 = read.utf8.toByteArray();
        row.syntax = read.syntax;
        row.origin = read.origin;
    });
    return row;
}

void NotebookService::ReadBody(RowId aid, const std::function<void(const BodyBeingRead &)> &show)
{
    const auto command = Command();
    // Which node the body belongs to, read in the same transaction.
    BodyOrigin origin;
    origin.aid = aid;
    SqlQuery &identity = open(m_scratch, BookSql::SelectParentAndTitle, {{"A", aid}});
    if (!identity.isEmpty()) {
        origin.pid = identity.integer(QStringLiteral("PID"));
        origin.title = identity.text(QStringLiteral("DIRTEXT"));
    }
    identity.close();
    bool found = false;
    prepared(m_query, BookSql::SelectBody, {{"A", aid}}).readEach([&](const SqlRow &row) {
        // Columns: CONTENTCN, SYNTAX, STARTCOUNT.
        const QByteArray body = textBytes(row, 0);
        origin.body = BodyFingerprint::of(QByteArrayView(body));
        found = true;
        show({QByteArrayView(body), row.text(1), origin});
    });
    if (found)
        return;
    BodyOrigin nowhere;
    nowhere.aid = 0; // no row: nothing to save into
    show({QByteArrayView(), QString(), nowhere});
}

RowId NotebookService::AddSibling(const ChosenNode &sibling, const QString &title, const QString &syntax)
{
    WriteCommand write(m_connection, m_transaction, &m_stage);
    qint32 &stage = m_stage;
    SqlQuery &q = m_scratch;
    const bool topLevel = sibling.parent == 0;
    stage = topLevel ? 1 : 3;
    BeginWriteInChosenFile();
    CheckChosen(sibling);
    RowId id = -1;
    if (topLevel) {
        exec(q, BookSql::InsertTopLevelSibling, {{"D", title}, {"S", syntax}});
        stage = 2;
        id = LastInsertAid();
    } else {
        // A parent another program deleted would leave the new row unreachable.
        const bool parentThere = !open(q, BookSql::SelectParentAndTitle, {{"A", sibling.parent}}).isEmpty();
        q.close();
        if (!parentThere)
            throw Failure(Text::tr("父节点 (第 %1 行) 已不在笔记本文件中").arg(sibling.parent));
        exec(q, BookSql::InsertSibling, {{"P", sibling.parent}, {"I", 0}, {"D", title}, {"S", syntax}});
        stage = 4;
        id = LastInsertAid();
    }
    write.commit();
    return id;
}

RowId NotebookService::AddChild(const ChosenNode &parent, const QString &title, const QString &syntax)
{
    WriteCommand write(m_connection, m_transaction, &m_stage);
    qint32 &stage = m_stage;
    SqlQuery &q = m_scratch;
    stage = 1;
    BeginWriteInChosenFile();
    CheckChosen(parent);
    exec(q, BookSql::InsertChild, {{"P", parent.aid}, {"I", 0}, {"D", title}, {"S", syntax}});
    stage = 2;
    execOne(q, BookSql::SetIsDir, {{"A", parent.aid}});
    write.commit();
    return LastInsertAid(); // still stage 2: the id of this connection's last insert
}

void NotebookService::Rename(const ChosenNode &node, const QString &title, const QString &syntax)
{
    WriteCommand write(m_connection, m_transaction);
    BeginWriteInChosenFile();
    CheckChosen(node);
    execOne(m_scratch, BookSql::Rename, {{"D", title}, {"S", syntax}, {"A", node.aid}});
    m_history.Follow(node.aid);
    RecycleOrigins(m_scratch).FollowRename(node.aid);
    write.commit();
}

void NotebookService::MoveToRecycleBin(const RecycleMove &move)
{
    WriteCommand write(m_connection, m_transaction, &m_stage);
    qint32 &stage = m_stage;
    SqlQuery &q = m_scratch;
    stage = 1;
    BeginWriteInChosenFile();
    CheckChosen(move.node);
    CheckRecycleBin(move.bin);
    // The branch is checked against the file, which may have changed since
    // the tree on screen was loaded.
    if (move.node.aid == move.bin.aid || RowLiesInRecycleBin(move.node.aid))
        throw Failure(Text::tr("在笔记本文件中, 这个节点是回收站或在回收站中"));
    if (RowLiesBelow(move.bin.aid, move.node.aid))
        throw Failure(Text::tr("在笔记本文件中, 回收站在这个节点之下"));
    RecycleOrigins(q).Remember(move.node.aid); // before the parent changes
    execOne(q, BookSql::SetParent, {{"P", move.bin.aid}, {"A", move.node.aid}});
    m_history.Follow(move.node.aid);
    if (move.markBinAsFolder) {
        stage = 2;
        execOne(q, BookSql::SetIsDir, {{"A", move.bin.aid}});
    }
    if (move.emptiesParent && move.node.parent != 0) {
        stage = 3;
        execOne(q, BookSql::ClearIsDir, {{"A", move.node.parent}});
    }
    write.commit();
}

RestoredNode NotebookService::RestoreFromRecycleBin(const ChosenNode &node, const ChosenNode &bin)
{
    WriteCommand write(m_connection, m_transaction);
    SqlQuery &q = m_scratch;
    BeginWriteInChosenFile();
    CheckRecycleBin(bin);
    CheckChosen(node);
    if (node.parent != bin.aid)
        throw NodeChanged(Text::tr("节点 \"%1\" 不直接在回收站中, 没有写入任何内容").arg(node.title));
    RecycleOrigins origins(q);
    const RestoredNode restored = WhereToRestore(node, origins.Find(node.aid));
    execOne(q, BookSql::SetParent, {{"P", restored.parent}, {"A", node.aid}});
    m_history.Follow(node.aid);
    origins.Forget(node.aid);
    if (restored.parent > 0)
        execOne(q, BookSql::SetIsDir, {{"A", restored.parent}});
    const bool binEmpty = open(q, BookSql::CountChildren, {{"P", bin.aid}}).integer(QStringLiteral("C")) == 0;
    q.close();
    if (binEmpty)
        execOne(q, BookSql::ClearIsDir, {{"A", bin.aid}});
    write.commit();
    return restored;
}

RestoredNode NotebookService::WhereToRestore(const ChosenNode &node, const std::optional<RecycleOrigin> &origin)
{
    using Place = RestoredNode::Place;
    RestoredNode where; // the top level
    // What is remembered belongs to the node only while its title is the one it moved in with.
    if (!origin || trimmed(origin->nodeTitle) != node.title)
        return where;
    where.formerParentTitle = trimmed(origin->parentTitle);
    if (origin->parent <= 0) {
        where.place = Place::FormerTopLevel;
        return where;
    }
    // The parent row must still be the node the user's node left.
    SqlQuery &q = open(m_scratch, BookSql::SelectParentAndTitle, {{"A", origin->parent}});
    const bool parentThere = !q.isEmpty() && trimmed(q.text(QStringLiteral("DIRTEXT"))) == where.formerParentTitle;
    q.close();
    if (!parentThere) {
        where.place = Place::ParentGone;
        return where;
    }
    if (origin->parent == node.aid || RowLiesBelow(origin->parent, node.aid) || RowLiesInRecycleBin(origin->parent)) {
        where.place = Place::ParentInBin;
        return where;
    }
    where.parent = origin->parent;
    where.place = Place::FormerParent;
    return where;
}

qint64 NotebookService::CountRowsBelow(RowId node)
{
    return Count(BookSql::CountRowsBelow, node);
}

qint64 NotebookService::EmptyRecycleBin(const ChosenNode &bin)
{
    WriteCommand write(m_connection, m_transaction, &m_stage);
    qint32 &stage = m_stage;
    SqlQuery &q = m_scratch;
    BeginWriteInChosenFile();
    CheckRecycleBin(bin);
    stage = 1;
    m_history.DeleteBelow(bin.aid);
    RecycleOrigins(q).ForgetBelow(bin.aid);
    stage = 2;
    exec(q, BookSql::DeleteRowsBelow, {{"P", bin.aid}});
    const qint64 deleted = q.rowsAffected();
    stage = 3;
    execOne(q, BookSql::ClearIsDir, {{"A", bin.aid}});
    stage = 4;
    write.commit();
    return deleted;
}

void NotebookService::Drop(const DropMove &move)
{
    WriteCommand write(m_connection, m_transaction);
    BeginWriteInChosenFile();
    SqlQuery &q = m_query;
    CheckChosen(move.node);
    CheckChosen(move.target);
    // The tree on screen may be older than the file: the target's ancestors
    // are walked in the file itself, inside this transaction.
    if (move.node.parent == 0)
        throw Failure(QStringLiteral("A top-level node is not moved"));
    if (move.target.aid == move.node.aid || RowLiesBelow(move.target.aid, move.node.aid))
        throw Failure(Text::tr("在笔记本文件中, 目标在拖动的节点之下"));
    if (RowLiesInRecycleBin(move.target.aid))
        throw Failure(Text::tr("在笔记本文件中, 目标在回收站中"));
    execOne(q, BookSql::SetParent, {{"P", move.target.aid}, {"A", move.node.aid}});
    m_history.Follow(move.node.aid);
    RecycleOrigins(m_scratch).Forget(move.node.aid); // out of the bin, if it was there
    if (move.markTargetAsFolder)
        execOne(q, BookSql::SetIsDir, {{"A", move.target.aid}});
    if (move.emptiesParent)
        execOne(q, BookSql::ClearIsDir, {{"A", move.node.parent}});
    write.commit();
}

ImportResult NotebookService::ImportFolderUnder(const std::optional<ChosenNode> &parent, const QString &folder,
                                                const ImportProgress &progress)
{
    const auto command = Command();
    BranchFiles files(m_connection);
    return files.importFolder(folder, parent ? parent->aid : 0, progress,
                              [this, &parent] { CheckImportPlace(parent); });
}

ImportResult NotebookService::ImportNotesUnder(const std::optional<ChosenNode> &parent, const QString &path,
                                               const ImportProgress &progress)
{
    const auto command = Command();
    BranchFiles files(m_connection);
    return files.importNotes(path, parent ? parent->aid : 0, progress, [this, &parent] { CheckImportPlace(parent); });
}

void NotebookService::CheckImportPlace(const std::optional<ChosenNode> &parent)
{
    BeginWriteInChosenFile();
    if (!parent)
        return;
    CheckChosen(*parent);
    if (RowLiesInRecycleBin(parent->aid))
        throw Failure(Text::tr("在笔记本文件中, 这个节点在回收站中, 回收站不接受新节点, 没有写入任何内容"));
}

bool NotebookService::IsStillNode(const ChosenNode &node)
{
    const auto command = Command();
    try {
        CheckChosen(node);
    } catch (const NodeChanged &) {
        return false;
    }
    return true;
}

SearchHits NotebookService::TitleSearch(const QString &key, const SearchPoll &whileRunning)
{
    const auto command = Command();
    const SearchProgress progress(m_connection, whileRunning);
    SearchHits hits;
    prepared(m_query, BookSql::TitleSearch, {{"C", QString()}, {"T", BookSql::likePattern(key)}})
        .readEach([&hits](const SqlRow &row) { hits.append(textBytes(row, 0)); });
    return hits;
}

SearchHits NotebookService::BodySearch(const QString &key, const SearchPoll &whileRunning)
{
    const auto command = Command();
    const SearchProgress progress(m_connection, whileRunning);
    SearchHits hits;
    prepared(m_query, BookSql::BodySearch, {{"T", BookSql::likePattern(key)}}).readEach([&hits](const SqlRow &row) {
        hits.append(textBytes(row, 1), row.integer(0));
    });
    return hits;
}

std::shared_ptr<SearchRun> NotebookService::StartTitleSearch(const QString &key, SearchRun::Arrival arrival)
{
    m_connection.connectIfNeeded();
    auto run = std::make_shared<SearchRun>(
        BookSql::TitleSearch,
        std::vector<std::pair<QByteArray, QString>>{{":C", QString()}, {":T", BookSql::likePattern(key)}}, false,
        std::move(arrival));
    return m_searches.start(m_connection.databaseName(), run);
}

std::shared_ptr<SearchRun> NotebookService::StartBodySearch(const QString &key, SearchRun::Arrival arrival)
{
    m_connection.connectIfNeeded();
    auto run = std::make_shared<SearchRun>(
        BookSql::BodySearch, std::vector<std::pair<QByteArray, QString>>{{":T", BookSql::likePattern(key)}}, true,
        std::move(arrival));
    return m_searches.start(m_connection.databaseName(), run);
}

QVector<BookEntry> NotebookService::RowsTitled(const QString &upperTitle)
{
    const auto command = Command();
    SqlQuery &q = open(m_query, BookSql::SelectByTitle, {{"D", upperTitle}});
    QVector<BookEntry> rows;
    rows.reserve(q.recordCount());
    for (q.first(); !q.eof(); q.next())
        rows.append(readRow(q));
    q.close();
    return rows;
}

std::optional<BookEntry> NotebookService::RowById(RowId aid)
{
    const auto command = Command();
    SqlQuery &q = open(m_query, BookSql::SelectById, {{"A", aid}});
    std::optional<BookEntry> row;
    if (!q.isEmpty())
        row = readRow(q);
    q.close();
    return row;
}

QString NotebookService::AncestorPath(RowId parent)
{
    const auto command = Command();
    return AncestorTitles(parent);
}

namespace {

// Characters of the body read either side of a body hit, and kept of its line.
constexpr int HitWindowChars = 400;
constexpr int HitLineKeep = 80;

QString pathBelow(const QString &ancestors, const QString &title)
{
    return ancestors.isEmpty() ? title : ancestors + QStringLiteral(" >> ") + title;
}

} // namespace

HitPlace NotebookService::BodyHitPlace(RowId aid, const QString &key)
{
    const auto command = Command();
    SqlQuery &q = open(m_scratch, BookSql::SelectBodyHitWindow, {{"K", key}, {"A", aid}, {"W", HitWindowChars}});
    if (q.isEmpty()) {
        q.close();
        return {};
    }
    const RowId parent = q.integer(QStringLiteral("PID"));
    const QString title = trimmed(q.text(QStringLiteral("DIRTEXT")));
    const qint64 at = q.integer(QStringLiteral("P"));
    const QString window = q.text(QStringLiteral("T"));
    const qint64 length = q.integer(QStringLiteral("L"));
    q.close();
    HitPlace place;
    if (at > 0) {
        const qint64 start = qMax<qint64>(1, at - HitWindowChars);
        const qint64 windowChars = window.toUcs4().size();
        place = LineAroundHit(window, key, start > 1, start - 1 + windowChars < length, HitLineKeep);
    }
    place.rows = 1;
    place.path = pathBelow(AncestorTitles(parent), title);
    return place;
}

HitPlace NotebookService::TitleHitPlace(const QString &title)
{
    const auto command = Command();
    QVector<RowId> parents;
    for (const QString &statement : {BookSql::SelectTitleHitRows, BookSql::SelectTrimmedTitleHitRows}) {
        SqlQuery &q = open(m_scratch, statement, {{"D", title}});
        for (q.first(); !q.eof(); q.next())
            parents << q.integer(QStringLiteral("PID"));
        q.close();
        if (!parents.isEmpty())
            break;
    }
    HitPlace place;
    place.rows = int(parents.size());
    place.path = pathBelow(parents.isEmpty() ? QString() : AncestorTitles(parents.first()), title);
    return place;
}

std::optional<BookEntry> NotebookService::Entry(RowId aid)
{
    const auto command = Command();
    SqlQuery &q = open(m_scratch, BookSql::SelectEntry, {{"A", aid}});
    std::optional<BookEntry> row;
    if (!q.isEmpty()) {
        row = BookEntry{aid, 0, q.text(QStringLiteral("DIRTEXT")), q.text(QStringLiteral("CONTENTCN")),
                        q.text(QStringLiteral("SYNTAX"))};
    }
    q.close();
    return row;
}

SaveOutcome NotebookService::SaveBody(const BodyOrigin &origin, const QString &body, const QString &syntax,
                                      bool overwriteChangedBody, VersionKeeping *versions)
{
    WriteCommand write(m_connection, m_transaction);
    SqlQuery &q = m_scratch;
    q.setSql(BookSql::SelectSaveCheck);
    q.bind(QStringLiteral("A"), origin.aid);
    q.readTextAsUtf8();
    q.open();
    // Nothing is written unless the row is still the node the text was read from.
    const SaveOutcome found = [&] {
        if (q.isEmpty())
            return SaveOutcome::RowGone;
        const QString title = QString::fromUtf8(q.field(QStringLiteral("DIRTEXT")).toByteArray());
        if (q.integer(QStringLiteral("PID")) != origin.pid || title != origin.title)
            return SaveOutcome::RowIsAnotherNode;
        const QByteArray stored = q.field(QStringLiteral("CONTENTCN")).toByteArray();
        if (BodyFingerprint::of(QByteArrayView(stored)) != origin.body && !overwriteChangedBody)
            return SaveOutcome::BodyChanged;
        return SaveOutcome::Saved;
    }();
    // The stored body is worth a version when it holds anything and the save changes it.
    const auto worthKeeping = [&] {
        const QByteArray stored = q.field(QStringLiteral("CONTENTCN")).toByteArray();
        return !stored.isEmpty() && stored != body.toUtf8();
    };
    const bool keep =
        found == SaveOutcome::Saved && (!versions || versions->keep) && worthKeeping() && m_history.CanKeep();
    q.close();
    if (found != SaveOutcome::Saved)
        return found;
    // The check above has (re)opened the file: what this save changes from
    // here on is counted on the connection that writes it.
    const qint64 changesBefore = m_connection.totalChanges();
    if (keep)
        m_history.Keep(origin.aid, versions && versions->at.isValid() ? versions->at : QDateTime::currentDateTime());
    execOne(q, BookSql::SaveBody, {{"C", body}, {"S", syntax}, {"AID", origin.aid}});
    write.commit();
    CountBodyWrites(m_connection.totalChanges() - changesBefore);
    if (versions)
        versions->kept = keep;
    return SaveOutcome::Saved;
}

void NotebookService::CountBodyWrites(qint64 changes)
{
    if (m_bodyWritesOpen != m_connection.opens()) {
        m_bodyWritesOpen = m_connection.opens();
        m_bodyWrites = 0;
    }
    m_bodyWrites += changes;
}

// --- Jumping to a node --------------------------------------------------------

NotebookService::TitleIndexStamp NotebookService::CurrentTitleIndexStamp()
{
    // The statement first: the file another program rewrote or replaced is
    // opened afresh as it starts, and the counts below are then the new
    // connection's.
    TitleIndexStamp stamp;
    stamp.dataVersion = DataVersion();
    stamp.opens = m_connection.opens();
    CountBodyWrites(0);
    stamp.structuralChanges = m_connection.totalChanges() - m_bodyWrites;
    return stamp;
}

qint64 NotebookService::DataVersion()
{
    SqlQuery &q = open(m_scratch, BookSql::DataVersion);
    const qint64 version = q.isEmpty() ? -1 : q.field(QStringLiteral("data_version")).toLongLong();
    q.close();
    return version;
}

NotebookService::OtherCommitsStamp NotebookService::CurrentOtherCommitsStamp()
{
    // The statement first: a file rewritten meanwhile is opened afresh as it
    // starts, and the counts are then the new connection's.
    OtherCommitsStamp stamp;
    stamp.dataVersion = DataVersion();
    stamp.opens = m_connection.opens();
    stamp.replacements = m_connection.replacements();
    stamp.taken = true;
    return stamp;
}

bool NotebookService::OtherProgramCommitted()
{
    if (!m_connection.connected())
        return false;
    const auto command = Command();
    const OtherCommitsStamp before = m_otherCommitsSeen;
    m_otherCommitsSeen = CurrentOtherCommitsStamp();
    if (!before.taken)
        return false;
    // Another file at the path is no commit into this one: its own notice
    // reloads the tree.
    if (m_otherCommitsSeen.replacements != before.replacements)
        return false;
    // A rewritten file was opened afresh: its count starts anew.
    return m_otherCommitsSeen.opens != before.opens || m_otherCommitsSeen.dataVersion != before.dataVersion;
}

std::shared_ptr<const NodeTitleIndex> NotebookService::TitleIndex()
{
    const auto command = Command();
    const TitleIndexStamp stamp = CurrentTitleIndexStamp();
    if (m_titleIndex && stamp == m_titleIndexStamp)
        return m_titleIndex;
    m_titleIndex.reset();
    // Parents by id, then the titles in the title index's order.
    QVector<RowIdTable<RowId>::Entry> parentRows;
    m_query.setSql(BookSql::SelectAllParents);
    m_query.readEach([&parentRows](const SqlRow &row) { parentRows.append({row.integer(0), row.integer(1)}); });
    const int rows = int(parentRows.size());
    const RowIdTable<RowId> parents(std::move(parentRows), 0);
    auto index = std::make_shared<NodeTitleIndex>();
    index->Reserve(rows, qsizetype(rows) * 24);
    m_query.setSql(BookSql::SelectAllTitles);
    m_query.readEach([&parents, &index](const SqlRow &row) {
        const RowId aid = row.integer(0);
        index->Add(aid, parents.value(aid), row.utf8(1));
    });
    index->Finish();
    m_titleIndex = index;
    m_titleIndexStamp = stamp;
    return m_titleIndex;
}

QVector<RowId> NotebookService::PathIds(RowId aid)
{
    const auto command = Command();
    QVector<RowId> ids;
    QSet<RowId> visited; // a damaged file may hold a loop of parents
    RowId id = aid;
    while (id != 0 && id != -1) {
        if (visited.contains(id))
            return {};
        visited.insert(id);
        SqlQuery &q = open(m_scratch, BookSql::SelectParentAndTitle, {{"A", id}});
        if (q.isEmpty()) {
            q.close();
            return {};
        }
        ids.prepend(id);
        id = q.integer(QStringLiteral("PID"));
        q.close();
    }
    return ids;
}

// --- Steps inside a command ---------------------------------------------------

void NotebookService::OpenConnection(const QString &path)
{
    Close();
    m_connection.setDatabaseName(trimmed(path));
    m_damageNoticed = false;
    m_connection.connect();
    AddIndexes();
    // Another file: the first check only takes its starting point.
    m_otherCommitsSeen = {};
}

void NotebookService::AddIndexes()
{
    // The statements work without the indexes, so a notebook that cannot
    // take them (read-only, locked, no BOOK yet) opens as it is. The table
    // of node versions is checked first (another program may have made one
    // of that name) and brought up to date after BOOK's indexes, so a file
    // without BOOK never gets it; a save creates it when it is missing.
    try {
        m_history.ReadOpenedFile();
        // A notebook this program opens for the first time gets its tables
        // and indexes. A damaged file is never written: that first write
        // waits for SQLite's check of the whole file.
        if (OpeningChangesTables() && CheckSoundness(m_connection.databaseName()).kind != NotebookSoundness::Sound) {
            NoticeDamage();
            return;
        }
    } catch (const Failure &) {
        return; // not a database this program can read: opening says so
    }
    try {
        TransactionScope write(m_transaction);
        for (const QString &sql : {BookSql::CreateParentIndex, BookSql::CreateTitleIndex}) {
            m_scratch.setSql(sql);
            m_scratch.execSql();
        }
        const HistoryTable::Shape shape = m_history.BringUpToDate();
        RecycleOrigins(m_scratch).DropOrphans();
        write.commit();
        m_history.UpToDate(shape);
    } catch (const Failure &) {
    }
}

bool NotebookService::OpeningChangesTables()
{
    const bool indexed = open(m_scratch, BookSql::CountTreeIndexes, {}).integer(QStringLiteral("C")) == 2;
    m_scratch.close();
    return !indexed || m_history.UpToDateChangesTables();
}

void NotebookService::NoticeDamage()
{
    if (m_damageNoticed || !m_damagedNotice)
        return;
    m_damageNoticed = true;
    m_damagedNotice(m_connection.databaseName());
}

NotebookComparison NotebookService::CompareWith(ReadOnlyNotebook &copy)
{
    const auto command = Command();
    return CompareNotebooks(NotebookSnapshot::Read(m_scratch), copy.Snapshot());
}

void NotebookService::MergeFrom(ReadOnlyNotebook &copy, const QDateTime &now, MergeReport &report)
{
    WriteCommand write(m_connection, m_transaction);
    BeginWriteInChosenFile();
    const NotebookSnapshot notebook = NotebookSnapshot::Read(m_scratch);
    const NotebookComparison comparison = CompareNotebooks(notebook, copy.Snapshot());
    if (!m_history.CanKeep() && comparison.count(NodeDifference::Body::OnBothSides) > 0)
        throw Failure(QStringLiteral("%1 bodies changed in both files, and this notebook keeps no history to hold "
                                     "the copy's: %2 is not the program's own table. Nothing was merged")
                          .arg(comparison.count(NodeDifference::Body::OnBothSides))
                          .arg(BookSql::HistoryTable));
    MergeWriter(m_scratch, m_history, copy, [this] {
        return LastInsertAid();
    }).Write(comparison, notebook, now, report);
    write.commit();
}

void NotebookService::BeginWriteInChosenFile()
{
    const quint64 replacements = m_connection.replacements();
    if (!m_transaction.active())
        m_transaction.startTransaction();
    if (m_connection.replacements() != replacements)
        throw NodeChanged(Text::tr("笔记本文件已被其他程序替换 (另一个文件放到了它的路径上), 现在打开的是那个文件, "
                                   "没有写入任何内容: 请在现在打开的文件的目录中重新选择节点"));
}

void NotebookService::CheckChosen(const ChosenNode &node)
{
    SqlQuery &q = open(m_scratch, BookSql::SelectParentAndTitle, {{"A", node.aid}});
    if (q.isEmpty()) {
        q.close();
        throw NodeChanged(Text::tr("节点 \"%1\" 已不在笔记本文件中 (其他程序删除了第 %2 行), 没有写入任何内容")
                              .arg(node.title)
                              .arg(node.aid));
    }
    const RowId pid = q.integer(QStringLiteral("PID"));
    const QString title = trimmed(q.text(QStringLiteral("DIRTEXT")));
    q.close();
    const bool sameParent = node.parent == 0 ? pid == 0 || pid == -1 : pid == node.parent;
    if (!sameParent || title != node.title)
        throw NodeChanged(Text::tr("笔记本文件的第 %1 行已不是目录中显示的节点 \"%2\" (其他程序改动了它: 现在是第 %4 "
                                   "行之下的 \"%3\"), 没有写入任何内容")
                              .arg(node.aid)
                              .arg(node.title, title)
                              .arg(pid));
}

void NotebookService::CheckRecycleBin(const ChosenNode &bin)
{
    CheckChosen(bin);
    if (bin.parent != 0 || !sameName(bin.title, BookSql::RecycleBinTitle))
        throw NodeChanged(Text::tr("第 %1 行 (\"%2\") 不是回收站, 没有写入任何内容").arg(bin.aid).arg(bin.title));
}

bool NotebookService::AnyOnTheWayUp(RowId row, const std::function<bool(RowId parent, const QString &title)> &found)
{
    SqlQuery &walk = m_scratch;
    QSet<RowId> seen; // a damaged file may hold a loop of parents
    RowId at = row;
    while (at > 0 && !seen.contains(at)) {
        seen.insert(at);
        open(walk, BookSql::SelectParentAndTitle, {{"A", at}});
        if (walk.isEmpty()) {
            walk.close();
            return false;
        }
        const RowId parent = walk.integer(QStringLiteral("PID"));
        const QString title = walk.text(QStringLiteral("DIRTEXT"));
        walk.close();
        if (found(parent, title))
            return true;
        at = parent;
    }
    return false;
}

bool NotebookService::RowLiesInRecycleBin(RowId row)
{
    return AnyOnTheWayUp(row, [](RowId parent, const QString &title) {
        return (parent == 0 || parent == -1) && sameName(title, BookSql::RecycleBinTitle);
    });
}

bool NotebookService::RowLiesBelow(RowId row, RowId ancestor)
{
    return AnyOnTheWayUp(row, [ancestor](RowId parent, const QString &) { return parent == ancestor; });
}

void NotebookService::CheckBook()
{
    m_connection.connectIfNeeded();
    m_connection.executeDirect(BookSql::CheckBook);
}

RowId NotebookService::LastInsertAid()
{
    m_scratch.setSql(BookSql::LastInsertId);
    m_scratch.open();
    const RowId id = m_scratch.isEmpty() ? -1 : m_scratch.integer(QStringLiteral("ID"));
    m_scratch.close();
    return id;
}

QString NotebookService::AncestorTitles(RowId parent)
{
    QStringList titles;
    QSet<RowId> visited; // a damaged file may hold a loop of parents
    RowId id = parent;
    while (id != 0 && id != -1 && !visited.contains(id)) {
        visited.insert(id);
        m_scratch.setSql(BookSql::SelectParentAndTitle);
        m_scratch.bind(QStringLiteral("A"), id);
        m_scratch.open();
        if (m_scratch.isEmpty()) {
            id = 0;
        } else {
            titles << m_scratch.text(QStringLiteral("DIRTEXT"));
            id = m_scratch.integer(QStringLiteral("PID"));
        }
    }
    m_scratch.close();
    std::reverse(titles.begin(), titles.end()); // top-level ancestor first
    return joinedPath(titles);
}

void NotebookService::SetReplacedNotice(std::function<void()> notice)
{
    m_connection.setFileReplacedNotice(std::move(notice));
}

void NotebookService::SetDamagedNotice(std::function<void(const QString &path)> notice)
{
    m_damagedNotice = std::move(notice);
}

} // namespace mp
