#pragma once
// Every statement the program runs on table BOOK. Texts are fixed; values
// are always bound as named parameters.

#include <QString>

namespace mp::BookSql {

// The title of the recycle-bin row.
inline const QString RecycleBinTitle = QStringLiteral("文档回收站");

// Indexes added to a writable notebook when it opens: the tree's branch
// loads and the recycle-bin lookup would otherwise scan the whole table.
// BOOK_PID is the name new notebooks already use for the parent index.
inline const QString CreateParentIndex = QStringLiteral("CREATE INDEX IF NOT EXISTS BOOK_PID ON BOOK (PID)");
inline const QString CreateTitleIndex = QStringLiteral("CREATE INDEX IF NOT EXISTS BOOK_DIRTEXT ON BOOK (DIRTEXT)");
// How many of the two indexes above the file has.
inline const QString CountTreeIndexes = QStringLiteral(
    "SELECT COUNT(*) AS C FROM sqlite_master WHERE type = 'index' AND name IN ('BOOK_PID', 'BOOK_DIRTEXT')");

// Top level and recycle bin (qry_MP).
inline const QString FindRecycleBin =
    QStringLiteral(" SELECT DIRTEXT FROM BOOK WHERE DIRTEXT = :D LIMIT 1 COLLATE NOCASE ");
inline const QString InsertRecycleBin = QStringLiteral(" INSERT INTO BOOK (PID, ISDIR, DIRTEXT) VALUES (:P, :I, :D) ");
inline const QString SelectTopLevel = QStringLiteral(" SELECT AID, PID, ISDIR, DIRTEXT, SYNTAX FROM BOOK  WHERE PID = "
                                                     "0 OR PID = -1 ORDER BY DIRTEXT COLLATE NOCASE ASC ");

// Children of a node (qry_MP).
inline const QString CountChildren = QStringLiteral(" SELECT COUNT(PID) AS C FROM BOOK WHERE PID = :P ");
inline const QString SelectChildren =
    QStringLiteral(" SELECT AID, PID, ISDIR, DIRTEXT FROM BOOK WHERE PID = :P ORDER BY DIRTEXT ASC ");

// Body of a selected node (qry_MP).
inline const QString SelectBody = QStringLiteral(" SELECT CONTENTCN, SYNTAX, STARTCOUNT FROM BOOK WHERE AID = :A ");

// Node commands (qry_MPTmp).
inline const QString InsertTopLevelSibling =
    QStringLiteral(" INSERT INTO BOOK (PID, ISDIR, DIRTEXT, SYNTAX ) VALUES (0, 0, :D, :S)");
inline const QString InsertSibling =
    QStringLiteral(" INSERT INTO BOOK (PID, ISDIR, DIRTEXT, SYNTAX) VALUES (:P, :I, :D, :S) ");
inline const QString InsertChild =
    QStringLiteral(" INSERT INTO BOOK (PID, ISDIR, DIRTEXT, SYNTAX ) VALUES (:P, :I, :D, :S ) ");
inline const QString LastInsertId = QStringLiteral(" SELECT last_insert_rowid() AS ID FROM BOOK LIMIT 1 ");
inline const QString SetIsDir = QStringLiteral(" UPDATE BOOK SET ISDIR = 1 WHERE AID = :A ");
inline const QString ClearIsDir = QStringLiteral(" UPDATE BOOK SET ISDIR = 0 WHERE AID = :A ");
inline const QString SetParent = QStringLiteral(" UPDATE BOOK SET PID = :P WHERE AID = :A ");
inline const QString Rename = QStringLiteral(" UPDATE BOOK SET DIRTEXT = :D, SYNTAX = :S WHERE AID = :A ");

// Search.
inline const QString TitleSearch = QStringLiteral(" SELECT DISTINCT DIRTEXT FROM BOOK WHERE TRIM(CONTENTCN) <> :C AND "
                                                  "TRIM(LOWER(DIRTEXT)) LIKE :T ORDER BY DIRTEXT ");
inline const QString BodySearch =
    QStringLiteral(" SELECT AID, DIRTEXT FROM BOOK WHERE TRIM(LOWER(CONTENTCN)) LIKE :T ORDER BY DIRTEXT ");
inline const QString SelectByTitle = QStringLiteral(" SELECT * FROM BOOK WHERE TRIM(UPPER(DIRTEXT)) = :D ");
inline const QString SelectById = QStringLiteral(" SELECT * FROM BOOK WHERE AID = :A ");
inline const QString SelectParentAndTitle = QStringLiteral(" SELECT PID, DIRTEXT FROM BOOK WHERE AID = :A ");
// Where a hit is: a body hit's first occurrence of the text (P, 1-based, 0
// when the text is not in the body as typed) with up to :W characters
// either side of it, and the body's length; the body is lowered once.
inline const QString SelectBodyHitWindow = QStringLiteral(
    " WITH H AS MATERIALIZED (SELECT PID, DIRTEXT, CONTENTCN, instr(LOWER(CONTENTCN), :K) AS P FROM BOOK "
    "WHERE AID = :A) SELECT PID, DIRTEXT, P, substr(CONTENTCN, max(1, P - :W), min(P - 1, :W) + length(:K) + :W) "
    "AS T, length(CONTENTCN) AS L FROM H ");
// The rows a title hit stands for: through the title index where the title
// is stored as shown, else by the trimmed title.
inline const QString SelectTitleHitRows =
    QStringLiteral(" SELECT PID FROM BOOK WHERE DIRTEXT = :D AND TRIM(CONTENTCN) <> '' ORDER BY AID ");
inline const QString SelectTrimmedTitleHitRows =
    QStringLiteral(" SELECT PID FROM BOOK WHERE TRIM(DIRTEXT) = :D AND TRIM(CONTENTCN) <> '' ORDER BY AID ");

// The jump list: every node's parent, then every title in the title
// index's order (both read through the covering indexes).
inline const QString SelectAllParents = QStringLiteral(" SELECT AID, PID FROM BOOK ORDER BY PID ");
inline const QString SelectAllTitles = QStringLiteral(" SELECT AID, DIRTEXT FROM BOOK ORDER BY DIRTEXT ");
// Changes by other connections since this one opened.
inline const QString DataVersion = QStringLiteral("PRAGMA data_version");

// Editor.
inline const QString SelectEntry = QStringLiteral(" SELECT DIRTEXT, SYNTAX, CONTENTCN FROM BOOK WHERE AID = :A ");
inline const QString SelectIdByTitle =
    QStringLiteral(" SELECT AID, DIRTEXT FROM BOOK WHERE TRIM(LOWER(DIRTEXT)) = :D ");
// What a save checks before it writes: the row is still the node it read.
inline const QString SelectSaveCheck = QStringLiteral(" SELECT PID, DIRTEXT, CONTENTCN FROM BOOK WHERE AID = :A ");
inline const QString SaveBody = QStringLiteral(" UPDATE BOOK SET CONTENTCN = :C, SYNTAX = :S WHERE AID = :AID ");

// Folder import and branch export (storage/branch_files).
inline const QString InsertImportedNode =
    QStringLiteral(" INSERT INTO BOOK (PID, ISDIR, DIRTEXT, CONTENTCN, SYNTAX) VALUES (:P, :I, :D, :C, :S) ");
// A node to export and its children, without bodies (each body is read as
// its file is written); KIDS: whether the node has children.
inline const QString SelectExportNode =
    QStringLiteral(" SELECT AID, PID, ISDIR, DIRTEXT, SYNTAX, "
                   "EXISTS (SELECT 1 FROM BOOK C WHERE C.PID = B.AID AND C.AID <> B.AID) AS KIDS "
                   "FROM BOOK B WHERE AID = :A ");
inline const QString SelectExportChildren =
    QStringLiteral(" SELECT AID, PID, ISDIR, DIRTEXT, SYNTAX, "
                   "EXISTS (SELECT 1 FROM BOOK C WHERE C.PID = B.AID AND C.AID <> B.AID) AS KIDS "
                   "FROM BOOK B WHERE PID = :P ORDER BY AID ");
inline const QString SelectExportBody = QStringLiteral(" SELECT CONTENTCN FROM BOOK WHERE AID = :A ");
inline const QString FindTextInBranch =
    QStringLiteral(" SELECT AID, PID, DIRTEXT FROM BOOK WHERE DIRTEXT LIKE :T ESCAPE "
                   "'\\' OR CONTENTCN LIKE :B ESCAPE '\\' ORDER BY AID ");

// Node history: earlier bodies in a table of the program's own, so BOOK
// keeps exactly its columns for every other reader of the file. Each
// version keeps the parent and title its node had (NODEPID, NODETITLE; the
// program's own moves and renames carry them along), so a row id that
// another program freed and SQLite gave to a new node never shows the old
// node's texts.
inline const QString HistoryTable = QStringLiteral("MINTPAGE_NODE_HISTORY");
inline const QString CreateHistoryTable =
    QStringLiteral("CREATE TABLE IF NOT EXISTS MINTPAGE_NODE_HISTORY (HID INTEGER PRIMARY KEY, AID INTEGER NOT "
                   "NULL, SAVEDAT TEXT NOT NULL, SYNTAX TEXT, CONTENTCN TEXT, NODEPID INTEGER, NODETITLE TEXT)");
inline const QString CreateHistoryIndex =
    QStringLiteral("CREATE INDEX IF NOT EXISTS MINTPAGE_NODE_HISTORY_AID ON MINTPAGE_NODE_HISTORY (AID, HID)");
inline const QString FindHistoryTable =
    QStringLiteral(" SELECT type FROM sqlite_master WHERE name = 'MINTPAGE_NODE_HISTORY' COLLATE NOCASE ");
inline const QString HistoryColumns = QStringLiteral(" PRAGMA table_info(MINTPAGE_NODE_HISTORY) ");
// A table made before versions kept their node's parent and title gets the
// two columns; its versions are taken to belong to the rows now at their ids.
inline const QString AddHistoryParentColumn =
    QStringLiteral("ALTER TABLE MINTPAGE_NODE_HISTORY ADD COLUMN NODEPID INTEGER");
inline const QString AddHistoryTitleColumn =
    QStringLiteral("ALTER TABLE MINTPAGE_NODE_HISTORY ADD COLUMN NODETITLE TEXT");
inline const QString TieUntiedVersions =
    QStringLiteral(" UPDATE MINTPAGE_NODE_HISTORY SET NODEPID = (SELECT PID FROM BOOK WHERE BOOK.AID = "
                   "MINTPAGE_NODE_HISTORY.AID), NODETITLE = (SELECT DIRTEXT FROM BOOK WHERE BOOK.AID = "
                   "MINTPAGE_NODE_HISTORY.AID) WHERE NODETITLE IS NULL AND NODEPID IS NULL ");
// Versions of rows that are gone (deleted by another program).
inline const QString DropOrphanVersions =
    QStringLiteral(" DELETE FROM MINTPAGE_NODE_HISTORY WHERE AID NOT IN (SELECT AID FROM BOOK) ");
// After the program's own rename or move of a row: its versions follow it.
inline const QString FollowNodeInHistory =
    QStringLiteral(" UPDATE MINTPAGE_NODE_HISTORY SET NODEPID = (SELECT PID FROM BOOK WHERE AID = :A), NODETITLE = "
                   "(SELECT DIRTEXT FROM BOOK WHERE AID = :A) WHERE AID = :A ");
// The stored body is copied inside SQLite: a large body never travels twice.
inline const QString KeepVersion =
    QStringLiteral(" INSERT INTO MINTPAGE_NODE_HISTORY (AID, SAVEDAT, SYNTAX, CONTENTCN, NODEPID, NODETITLE) SELECT "
                   "AID, :T, SYNTAX, CONTENTCN, PID, DIRTEXT FROM BOOK WHERE AID = :A ");
// Drops what lies beyond the newest :N versions of a node.
inline const QString DropOldVersions =
    QStringLiteral(" DELETE FROM MINTPAGE_NODE_HISTORY WHERE AID = :A AND HID <= (SELECT HID FROM "
                   "MINTPAGE_NODE_HISTORY WHERE AID = :A ORDER BY HID DESC LIMIT 1 OFFSET :N) ");
// The versions of a node: its row id, with the parent and title it had.
inline const QString SelectVersions =
    QStringLiteral(" SELECT HID, SAVEDAT, SYNTAX, LENGTH(CAST(CONTENTCN AS BLOB)) AS SIZE, SUBSTR(CONTENTCN, 1, 2000) "
                   "AS HEAD FROM MINTPAGE_NODE_HISTORY WHERE AID = :A AND NODEPID IS :P AND NODETITLE IS :D ORDER BY "
                   "HID DESC ");
inline const QString SelectVersion = QStringLiteral(
    " SELECT HID, AID, SAVEDAT, SYNTAX, CONTENTCN FROM MINTPAGE_NODE_HISTORY WHERE HID = :H AND AID = :A "
    "AND NODEPID IS :P AND NODETITLE IS :D ");
// A table of an older version of the program that a read-only file keeps
// as it is: its versions are known by row id alone.
inline const QString SelectUntiedVersions =
    QStringLiteral(" SELECT HID, SAVEDAT, SYNTAX, LENGTH(CAST(CONTENTCN AS BLOB)) AS SIZE, SUBSTR(CONTENTCN, 1, 2000) "
                   "AS HEAD FROM MINTPAGE_NODE_HISTORY WHERE AID = :A ORDER BY HID DESC ");
inline const QString SelectUntiedVersion = QStringLiteral(
    " SELECT HID, AID, SAVEDAT, SYNTAX, CONTENTCN FROM MINTPAGE_NODE_HISTORY WHERE HID = :H AND AID = :A ");

// Merging a conflict copy: every row with its body (each body hashed as it
// is read, none kept), and the bodies of the versions kept while each row
// was that node.
inline const QString SelectRowsToCompare =
    QStringLiteral(" SELECT AID, PID, DIRTEXT, SYNTAX, CONTENTCN FROM BOOK ORDER BY AID ");
inline const QString SelectTiedVersionBodies =
    QStringLiteral(" SELECT H.AID, H.CONTENTCN FROM MINTPAGE_NODE_HISTORY H JOIN BOOK B ON B.AID = H.AID AND "
                   "H.NODEPID IS B.PID AND H.NODETITLE IS B.DIRTEXT ");
inline const QString SelectUntiedVersionBodies = QStringLiteral(" SELECT AID, CONTENTCN FROM MINTPAGE_NODE_HISTORY ");
// A node's versions, oldest first, to carry them into another notebook.
inline const QString SelectVersionsOldestFirst = QStringLiteral(
    " SELECT H.SAVEDAT, H.SYNTAX, H.CONTENTCN FROM MINTPAGE_NODE_HISTORY H JOIN BOOK B ON B.AID = H.AID AND "
    "H.NODEPID IS B.PID AND H.NODETITLE IS B.DIRTEXT WHERE H.AID = :A ORDER BY H.HID ");
inline const QString SelectUntiedVersionsOldestFirst =
    QStringLiteral(" SELECT SAVEDAT, SYNTAX, CONTENTCN FROM MINTPAGE_NODE_HISTORY WHERE AID = :A ORDER BY HID ");
// A version whose text comes from elsewhere (another copy of the notebook).
inline const QString KeepGivenVersion =
    QStringLiteral(" INSERT INTO MINTPAGE_NODE_HISTORY (AID, SAVEDAT, SYNTAX, CONTENTCN, NODEPID, NODETITLE) SELECT "
                   "AID, :T, :S, :C, PID, DIRTEXT FROM BOOK WHERE AID = :A ");

// A branch: the rows below a node, found through PID (UNION stops at a
// loop of parents that a damaged file may hold).
inline const QString RowsBelow =
    QStringLiteral("WITH RECURSIVE BELOW(AID) AS (SELECT AID FROM BOOK WHERE PID = :P AND AID <> :P UNION SELECT "
                   "BOOK.AID FROM BOOK JOIN BELOW ON BOOK.PID = BELOW.AID) ");
inline const QString CountRowsBelow = RowsBelow + QStringLiteral("SELECT COUNT(*) AS C FROM BELOW");
// Emptying the recycle bin: the history of the rows below it, then the rows.
inline const QString DeleteHistoryBelow =
    RowsBelow + QStringLiteral("DELETE FROM MINTPAGE_NODE_HISTORY WHERE AID IN (SELECT AID FROM BELOW)");
inline const QString DeleteRowsBelow =
    RowsBelow + QStringLiteral("DELETE FROM BOOK WHERE AID IN (SELECT AID FROM BELOW) AND AID <> :P");
inline const QString ForgetRecycleOriginsBelow =
    RowsBelow + QStringLiteral("DELETE FROM MINTPAGE_RECYCLE_ORIGIN WHERE AID IN (SELECT AID FROM BELOW)");

// Where each node in the recycle bin came from, in a table of the
// program's own (BOOK keeps exactly its columns): the node's row and title
// when it moved in, the parent it left (0 for the top level) and that
// parent's title, so a row id another program freed and reused is never
// taken for the parent.
inline const QString RecycleOriginTable = QStringLiteral("MINTPAGE_RECYCLE_ORIGIN");
inline const QString CreateRecycleOriginTable =
    QStringLiteral("CREATE TABLE IF NOT EXISTS MINTPAGE_RECYCLE_ORIGIN (AID INTEGER PRIMARY KEY, NODETITLE TEXT, "
                   "FROMPID INTEGER NOT NULL, FROMTITLE TEXT)");
// T: what the file holds under the name; N: its columns; OURS: those of them
// that are ours (AID the integer key).
inline const QString RecycleOriginShape = QStringLiteral(
    " SELECT (SELECT type FROM sqlite_master WHERE name = 'MINTPAGE_RECYCLE_ORIGIN' COLLATE NOCASE) AS T, "
    "(SELECT COUNT(*) FROM pragma_table_info('MINTPAGE_RECYCLE_ORIGIN')) AS N, "
    "(SELECT COUNT(*) FROM pragma_table_info('MINTPAGE_RECYCLE_ORIGIN') WHERE (UPPER(name) = 'AID' AND pk = 1 "
    "AND UPPER(type) = 'INTEGER') OR UPPER(name) IN ('NODETITLE', 'FROMPID', 'FROMTITLE')) AS OURS ");
// Read before the node moves in: its parent and title as they stand.
inline const QString RememberRecycleOrigin =
    QStringLiteral(" INSERT OR REPLACE INTO MINTPAGE_RECYCLE_ORIGIN (AID, NODETITLE, FROMPID, FROMTITLE) SELECT "
                   "N.AID, N.DIRTEXT, N.PID, P.DIRTEXT FROM BOOK N LEFT JOIN BOOK P ON P.AID = N.PID AND N.PID > 0 "
                   "WHERE N.AID = :A ");
inline const QString SelectRecycleOrigin =
    QStringLiteral(" SELECT NODETITLE, FROMPID, FROMTITLE FROM MINTPAGE_RECYCLE_ORIGIN WHERE AID = :A ");
inline const QString ForgetRecycleOrigin = QStringLiteral(" DELETE FROM MINTPAGE_RECYCLE_ORIGIN WHERE AID = :A ");
// After the program's own rename of a node: the nodes it held follow it.
inline const QString FollowRenamedOrigin =
    QStringLiteral(" UPDATE MINTPAGE_RECYCLE_ORIGIN SET FROMTITLE = (SELECT DIRTEXT FROM BOOK WHERE AID = :A) "
                   "WHERE FROMPID = :A ");
// Origins of rows that are gone (deleted by another program).
inline const QString DropOrphanRecycleOrigins =
    QStringLiteral(" DELETE FROM MINTPAGE_RECYCLE_ORIGIN WHERE AID NOT IN (SELECT AID FROM BOOK) ");

// Opening: checks that the file holds BOOK.
inline const QString CheckBook = QStringLiteral(" SELECT * FROM BOOK LIMIT 1 ");

// "%" + text + "%": the search text is not escaped, so "%" and "_" stay wildcards.
inline QString likePattern(const QString &text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

} // namespace mp::BookSql
