#pragma once
// Every statement the program runs on a notebook's table BOOK, behind one
// class. The tree, the search and the editor ask it for plain values and
// never touch a query or a transaction themselves. The node history's
// statements live in the store beside it (NodeHistoryStore, History()),
// which a body save and the node commands call inside their transactions.
//
// The service owns the notebook's connection, its transaction and its two
// queries (the data module shows them as con_MP, trn_MP, qry_MP and
// qry_MPTmp). Each call is one command on the notebook: it connects when
// needed, runs its statements on those queries, commits what it writes, and
// ends whatever transaction it leaves open (reads included), so no lock or
// cached page outlives it. A failure rolls back and throws mp::Failure with
// SQLite's text; calls that run in stages put the stage into the number
// given at construction (the data module's BL_DMprop_ErrorID) first, so the
// caller can choose its message.

#include "storage/body_origin.h"
#include "storage/branch_files.h"
#include "storage/branch_sections.h"
#include "storage/hit_place.h"
#include "storage/node_title_index.h"
#include "storage/node_history_store.h"
#include "storage/notebook_merge.h"
#include "storage/row_id.h"
#include "storage/background_search.h"
#include "storage/search_hits.h"
#include "storage/sql.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

namespace mp {

// A row as the tree lists it.
struct BookNode {
    RowId aid = 0;
    RowId pid = 0;
    qint32 isdir = 0;
    QString title; // as stored; the tree trims it
};

// A whole row, as the search and the editor read it.
struct BookEntry {
    RowId aid = 0;
    RowId pid = 0;
    QString title;
    QString body;
    QString syntax;
};

// A body as the editor takes it: UTF-8 bytes, never turned into a QString,
// with where it was read from (a row of the notebook tree).
struct ShownBody {
    QByteArray utf8;
    QString syntax;
    BodyOrigin origin;
};

// A body while it is read: the bytes are SQLite's own (well-formed UTF-8) and
// valid only while the call that hands them over runs.
struct BodyBeingRead {
    QByteArrayView utf8;
    QString syntax;
    BodyOrigin origin;
};

// The origin of a whole row's body shown for a choice in the given list.
BodyOrigin originOf(const BookEntry &row, BodyOrigin::List list);

// A command found that the nodes it was given are not those nodes in the
// file any more (or the file is another one): it wrote nothing.
class NodeChanged : public Failure {
public:
    using Failure::Failure;
};

// A node as the user chose it in the tree: its row, the row the tree showed
// as its parent (0 at the top level, where the recycle bin's -1 counts too)
// and its title as shown (trimmed). A command writes only while the file
// still holds exactly this node.
struct ChosenNode {
    RowId aid = 0;
    RowId parent = 0;
    QString title;
};

// What moving a node into the recycle bin writes, decided by what the tree shows.
struct RecycleMove {
    ChosenNode node;
    ChosenNode bin;
    bool markBinAsFolder = false; // the bin showed no children
    bool emptiesParent = false;   // the node was its parent's only shown child
};

// What a drop writes, decided by what the tree shows.
struct DropMove {
    ChosenNode node;
    ChosenNode target;
    bool markTargetAsFolder = false; // the target showed no children
    bool emptiesParent = false;      // the node was its parent's only shown child
};

// Where taking a node out of the recycle bin put it, and why there.
struct RestoredNode {
    enum class Place {
        FormerParent,   // below the parent it left
        FormerTopLevel, // it came from the top level
        NoOrigin,       // nothing was remembered of it: the top level
        ParentGone,     // the parent it left is not in the file any more: the top level
        ParentInBin,    // the parent it left lies in the recycle bin itself: the top level
    };
    RowId parent = 0; // the row it now lies below; 0 at the top level
    Place place = Place::NoOrigin;
    QString formerParentTitle; // as remembered (trimmed); empty when none
};

struct RecycleOrigin;
class ReadOnlyNotebook;

class NotebookService {
public:
    // `stage` receives the stage of the calls that run in stages.
    explicit NotebookService(qint32 &stage);
    NotebookService(const NotebookService &) = delete;
    NotebookService &operator=(const NotebookService &) = delete;

    SqlConnection &Connection() { return m_connection; }
    SqlTransaction &Transaction() { return m_transaction; }
    SqlQuery &Query() { return m_query; }
    SqlQuery &ScratchQuery() { return m_scratch; }

    // --- Opening ----------------------------------------------------------
    // Opens the file at the trimmed path (the previous notebook is closed).
    void Open(const QString &path);
    // Fails with SQLite's text unless the open file holds BOOK.
    void CheckFile();
    // Goes back to the notebook at `path` after another file was refused:
    // no later command may write to the refused one. Empty: none is open.
    // Never fails; a notebook that cannot be opened stays closed.
    void ReturnTo(const QString &path);

    // Stops the searches and closes the notebook's file.
    void Close();
    // Folder import and branch export on this notebook's connection.
    BranchFiles Files() { return BranchFiles(m_connection); }
    // Imports a folder as a new branch below the node (none: at the top
    // level) in one transaction, as a node command: only while the node is
    // still that node in the file the user chose it in, and never into the
    // recycle bin or below it.
    ImportResult ImportFolderUnder(const std::optional<ChosenNode> &parent, const QString &folder,
                                   const ImportProgress &progress = {});
    // Another program's notebook (a CherryTree file, a Zim folder) imported
    // the same way, with the same checks.
    ImportResult ImportNotesUnder(const std::optional<ChosenNode> &parent, const QString &path,
                                  const ImportProgress &progress = {});
    // A node or its branch read section by section, for printing and pages.
    BranchSections Sections() { return BranchSections(m_connection); }

    // --- The tree ---------------------------------------------------------
    // Makes sure the recycle-bin row exists (committing its insert), then
    // lists the top level. `step` follows the load: 1 looking for the bin,
    // 2 inserting it, 3 reading the top level.
    QVector<BookNode> TopLevel(int &step);
    qint64 CountChildren(RowId parent);
    QVector<BookNode> Children(RowId parent);
    // The body and syntax of a row with its origin; an unknown row gives
    // empty texts (and an origin no save can write to).
    ShownBody Body(RowId aid);
    // The same, handed to `show` while the row is read, without a copy of
    // the bytes: a body of megabytes goes from SQLite straight to the editor.
    void ReadBody(RowId aid, const std::function<void(const BodyBeingRead &)> &show);

    // --- Node commands (stages in BL_DMprop_ErrorID) -----------------------
    // Each checks, inside its own transaction and before it writes, that
    // the nodes it was given are still those nodes in the file (see
    // ChosenNode) and that the file is the one the user chose them in (not
    // another file that took its path since); otherwise it writes nothing
    // and fails with the reason.
    //
    // Adds a row beside the node: at the top level (stages 1, 2) or below
    // the node's parent (stages 3, 4); returns the new row's id.
    RowId AddSibling(const ChosenNode &sibling, const QString &title, const QString &syntax);
    // Adds a child row and marks the parent a folder (stages 1, 2); returns
    // the new row's id, read after the commit.
    RowId AddChild(const ChosenNode &parent, const QString &title, const QString &syntax);
    void Rename(const ChosenNode &node, const QString &title, const QString &syntax);
    // Moves a node, with whatever lies below it, into the recycle bin: one
    // PID change; stages 1 (re-parent), 2 (mark the bin), 3 (clear the old
    // parent). Fails, writing nothing, when the node is the bin, lies in
    // it, or holds it in the file.
    void MoveToRecycleBin(const RecycleMove &move);
    // Takes a node lying directly in the recycle bin, with its branch, back
    // under the parent it left (remembered when it moved in), while that
    // parent is still the node it was and lies outside the bin; otherwise
    // to the top level. One transaction; the bin loses its expand mark when
    // it holds nothing more; the node's remembered origin goes.
    RestoredNode RestoreFromRecycleBin(const ChosenNode &node, const ChosenNode &bin);
    // The number of rows below a node: its branch without itself.
    qint64 CountRowsBelow(RowId node);
    // Deletes every row below the recycle bin with the history of those
    // rows, and marks the bin as having no children, in one transaction:
    // stages 0 (the bin is still the recycle bin), 1 (history), 2 (rows),
    // 3 (the bin's ISDIR), 4 (commit). Returns the number of rows deleted.
    qint64 EmptyRecycleBin(const ChosenNode &bin);
    // Re-parents the dragged row onto the target in one transaction. Fails,
    // writing nothing, when the target is the dragged row, lies below it or
    // in the recycle bin in the file (another window may have moved rows
    // since this tree loaded).
    void Drop(const DropMove &move);
    // Whether the row is still the node: same title (trimmed) and parent.
    // Reads in a command of its own.
    bool IsStillNode(const ChosenNode &node);

    // --- Search -----------------------------------------------------------
    // A search statement scans the whole table. Given `whileRunning`, it is
    // called every few thousand SQLite steps of the statement (see
    // StatementProgress): it may let events run that start no statement on
    // the notebook, and returning true stops the search with
    // StatementInterrupted.
    using SearchPoll = std::function<bool()>;
    // The distinct titles containing the key (trimmed, ASCII lower-cased)
    // of rows with a body.
    SearchHits TitleSearch(const QString &key, const SearchPoll &whileRunning = {});
    // The rows whose body contains the key.
    SearchHits BodySearch(const QString &key, const SearchPoll &whileRunning = {});
    // The same two searches on a read-only connection of their own, in a
    // thread of their own (see BackgroundSearches): the calling thread only
    // takes the hits as they arrive. Closing or opening a notebook stops them.
    std::shared_ptr<SearchRun> StartTitleSearch(const QString &key, SearchRun::Arrival arrival);
    std::shared_ptr<SearchRun> StartBodySearch(const QString &key, SearchRun::Arrival arrival);
    // Stops every search started above and waits until their threads end.
    void StopSearches() { m_searches.stopAll(); }
    // Searches whose threads have not ended yet.
    int SearchesAlive() { return m_searches.alive(); }
    // Every row whose title, trimmed and upper-cased, is the given text.
    QVector<BookEntry> RowsTitled(const QString &upperTitle);
    std::optional<BookEntry> RowById(RowId aid);
    // Titles of a row's ancestors, top level first, joined by " >> ".
    QString AncestorPath(RowId parent);
    // Where a hit the list shows is (see HitPlace): a body hit's row with
    // the first line holding the key (trimmed, ASCII lower-cased), a title
    // hit's rows of that title (trimmed, as the hit shows it).
    HitPlace BodyHitPlace(RowId aid, const QString &key);
    HitPlace TitleHitPlace(const QString &title);

    // --- Jumping to a node ------------------------------------------------
    // Every node's title, read in one command and kept until a write of
    // this program other than a body save, or any commit of another
    // program, may have changed a title or a parent.
    std::shared_ptr<const NodeTitleIndex> TitleIndex();
    // The ids from the top-level ancestor down to the row itself, as the
    // file holds them now; empty when the row cannot be reached from the
    // top level.
    QVector<RowId> PathIds(RowId aid);

    // --- The editor -------------------------------------------------------
    // Title, syntax and body of a same-title list entry.
    std::optional<BookEntry> Entry(RowId aid);
    // Writes the body and syntax into the row the body was read from, when
    // that row is still the node (same title and parent) and exactly one row
    // changes; with `overwriteChangedBody` false, also only when the stored
    // body is still the one that was read. Anything else writes nothing.
    // A save that changes a non-empty stored body keeps that body, with its
    // syntax and the time, as a version of the node in the same transaction
    // (at most MaxVersionsPerNode, the oldest dropped), unless `versions`
    // says not to; `versions->kept` tells whether one was written.
    SaveOutcome SaveBody(const BodyOrigin &origin, const QString &body, const QString &syntax,
                         bool overwriteChangedBody = false, VersionKeeping *versions = nullptr);

    // --- Node history -----------------------------------------------------
    // The versions that body saves keep, on this notebook's connection.
    NodeHistoryStore &History() { return m_history; }

    // --- A conflict copy ---------------------------------------------------
    // What differs between the notebook and the copy, read in a command of
    // its own.
    NotebookComparison CompareWith(ReadOnlyNotebook &copy);
    // Writes the copy's changes into the notebook (see MergeWriter) in one
    // transaction, compared against the file as it is inside it; fills the
    // report's lists. Fails, writing nothing, when the notebook keeps no
    // history and a body changed on both sides would have nowhere to go.
    void MergeFrom(ReadOnlyNotebook &copy, const QDateTime &now, MergeReport &report);

    // --- Other programs ---------------------------------------------------
    // Called from inside the command that found the notebook file replaced
    // by another file (and opened that one); it must not run statements.
    void SetReplacedNotice(std::function<void()> notice);
    // Called from inside the command in which SQLite first found the open
    // notebook file damaged (once each time a notebook is opened), with the
    // file's path; it must not run statements.
    void SetDamagedNotice(std::function<void(const QString &path)> notice);
    // Whether another program committed into the open notebook file since
    // it was opened or since the last call: one PRAGMA in a command of its
    // own, cheap enough for a timer. A file that another took the place of
    // counts not (its replaced notice reloads); none open: false.
    bool OtherProgramCommitted();

    // --- Steps inside a command the caller holds -------------------------
    // Opens the file at the trimmed path and adds the tree's indexes when it can.
    void OpenConnection(const QString &path);
    // Fails with SQLite's text unless the open file holds BOOK.
    void CheckBook();
    // The id of this connection's last insert; -1 when none can be read.
    RowId LastInsertAid();
    // Titles of a row's ancestors, top level first, joined by " >> ".
    QString AncestorTitles(RowId parent);

private:
    // Connects when needed and starts one command (see the top of this file).
    [[nodiscard]] SqlCommandScope Command();
    void AddIndexes();
    // Whether bringing the opened file up to date adds tables or indexes.
    bool OpeningChangesTables();
    // Tells the damaged notice, once for each opening.
    void NoticeDamage();
    // The count column "C" of a statement taking the node as ":P".
    qint64 Count(const QString &statement, RowId node);
    // Starts the command's transaction; fails when starting it found another
    // file at the notebook's path (the user chose in the file that is gone).
    void BeginWriteInChosenFile();
    // Fails with the reason unless the row is still the chosen node.
    void CheckChosen(const ChosenNode &node);
    // An import's place, inside its transaction: the file is still the one
    // chosen, the node still that node and not in the recycle bin.
    void CheckImportPlace(const std::optional<ChosenNode> &parent);
    // Fails unless the chosen node is the recycle bin at the top level.
    void CheckRecycleBin(const ChosenNode &bin);
    // Whether the row or one of its ancestors is the recycle bin in the file.
    bool RowLiesInRecycleBin(RowId row);
    // Walks from the row up through PID in the file: whether `found` holds
    // for one of the rows on the way (given its parent and title).
    bool AnyOnTheWayUp(RowId row, const std::function<bool(RowId parent, const QString &title)> &found);
    // Whether `row` lies below `ancestor` in the file (walked through PID).
    bool RowLiesBelow(RowId row, RowId ancestor);
    // Where a restore puts the node, decided in the file.
    RestoredNode WhereToRestore(const ChosenNode &node, const std::optional<RecycleOrigin> &origin);

    SqlConnection m_connection;
    SqlTransaction m_transaction;
    SqlQuery m_query;   // the data module's qry_MP
    SqlQuery m_scratch; // the data module's qry_MPTmp
    qint32 &m_stage;

    // What the kept title index was read from.
    struct TitleIndexStamp {
        quint64 opens = 0;
        qint64 structuralChanges = -1;
        qint64 dataVersion = -1;
        bool operator==(const TitleIndexStamp &o) const
        {
            return opens == o.opens && structuralChanges == o.structuralChanges && dataVersion == o.dataVersion;
        }
    };
    TitleIndexStamp CurrentTitleIndexStamp();
    // SQLite's count of commits other connections made to the file, as this
    // connection sees it (it starts anew whenever the connection opens).
    qint64 DataVersion();
    // What OtherProgramCommitted compares.
    struct OtherCommitsStamp {
        quint64 opens = 0;
        quint64 replacements = 0;
        qint64 dataVersion = -1;
        bool taken = false; // false: none read since the file was opened
    };
    OtherCommitsStamp CurrentOtherCommitsStamp();
    OtherCommitsStamp m_otherCommitsSeen;
    // Adds rows a body save changed to the count of writes that keep every title.
    void CountBodyWrites(qint64 changes);
    std::shared_ptr<const NodeTitleIndex> m_titleIndex;
    TitleIndexStamp m_titleIndexStamp;
    qint64 m_bodyWrites =
        0; // rows changed by body saves (with their history) since the connection opened: they change no title
    quint64 m_bodyWritesOpen = 0; // the opening m_bodyWrites counts for
    NodeHistoryStore m_history;
    std::function<void(const QString &path)> m_damagedNotice;
    bool m_damageNoticed = false;  // since the notebook was opened
    BackgroundSearches m_searches; // stopped first when the service ends
};

} // namespace mp

// A branch's listing grows by moving its memory, not its rows one by one.
Q_DECLARE_TYPEINFO(mp::BookNode, Q_RELOCATABLE_TYPE);
