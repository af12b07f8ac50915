/*
 * Begins an exclusive transaction on a separate SQLite connection, which keeps other connections
 * from writing until the destructor rolls it back. The connection name is fixed, so only one
 * locker can be used at a time.
 */
#pragma once
// Another program's connection, holding a notebook locked while it lives.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace mp::test {

class NotebookLocker {
public:
    explicit NotebookLocker(const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", Name);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery(db).exec("BEGIN EXCLUSIVE");
    }
    ~NotebookLocker()
    {
        // The temporary handles end with this statement, before the name is removed.
        QSqlQuery(QSqlDatabase::database(Name)).exec("ROLLBACK");
        QSqlDatabase::removeDatabase(Name);
    }
    NotebookLocker(const NotebookLocker &) = delete;
    NotebookLocker &operator=(const NotebookLocker &) = delete;

private:
    static constexpr const char *Name = "locker";
};

} // namespace mp::test
