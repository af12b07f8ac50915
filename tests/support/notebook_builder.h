#pragma once
// Builds small notebook files for tests and reads BOOK back for asserts.

#include <QString>
#include <QVariant>
#include <QVector>

namespace mp::test {

struct BookRow {
    qint64 AID = 0;
    qint64 PID = 0;
    qint32 ISDIR = 0;
    QString DIRTEXT;
    QVariant CONTENTCN; // null when never saved
    QVariant SYNTAX;
    bool operator==(const BookRow &o) const
    {
        return AID == o.AID && PID == o.PID && ISDIR == o.ISDIR && DIRTEXT == o.DIRTEXT
               && sameText(CONTENTCN, o.CONTENTCN) && sameText(SYNTAX, o.SYNTAX);
    }
    // NULL and text compare apart; the QVariant's type does not matter.
    static bool sameText(const QVariant &a, const QVariant &b)
    {
        return a.isNull() == b.isNull() && a.toString() == b.toString();
    }
};

class NotebookBuilder {
public:
    // Creates the file with an empty BOOK table.
    explicit NotebookBuilder(const QString &path);
    ~NotebookBuilder();
    // Adds a row; a null body stays NULL. Returns its AID.
    qint64 add(qint64 pid, const QString &title, const QVariant &body = QVariant(), const QString &syntax = QString(),
               qint32 isdir = 0);
    // Adds a folder row (ISDIR 1).
    qint64 addDir(qint64 pid, const QString &title) { return add(pid, title, QVariant(), QString(), 1); }
    // Runs a statement on the file (for corrupting it on purpose).
    void exec(const QString &sql);
    const QString &path() const { return m_path; }

private:
    QString m_path;
    QString m_connection;
};

// All rows of BOOK in AID order, read through a separate connection.
QVector<BookRow> readBook(const QString &path);
// Rows of any table as lists of strings ("<NULL>" for SQL NULL), in rowid order.
QVector<QStringList> readTable(const QString &path, const QString &table);
// The first line of SQLite's integrity check ("ok" for a sound file), or
// the error that stopped it.
QString integrityCheck(const QString &path);
// The value of a setting in the program's own settings table
// (MintpageParams) of a parameter database; empty when it has no row.
QString ownSetting(const QString &paramPath, const QString &name);
// Puts a view of that name where the program's own settings table would be
// (as another program might), so every write of such a setting fails.
bool takeOwnSettingsTableName(const QString &paramPath);
// The names of the tables in a database file.
QStringList tableNames(const QString &path);

} // namespace mp::test
