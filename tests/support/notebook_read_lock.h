#pragma once
// Another program reading a notebook: its shared lock lets a writer insert
// rows but not commit them until it is released, so a test can change the
// file while the writer's transaction is open. Lives on one thread.

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace mp::test {

class NotebookReadLock {
public:
    NotebookReadLock(const QString &path, const QString &connectionName) : m_name(connectionName), m_path(path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", m_name);
        db.setDatabaseName(path);
        db.open();
        db.transaction();
        QSqlQuery(db).exec("SELECT COUNT(*) FROM BOOK"); // the shared lock, until the commit
    }
    ~NotebookReadLock()
    {
        release();
        QSqlDatabase::removeDatabase(m_name);
    }
    NotebookReadLock(const NotebookReadLock &) = delete;
    NotebookReadLock &operator=(const NotebookReadLock &) = delete;

    // The writer's rollback journal appears with its first row.
    bool writerStarted() const { return QFileInfo::exists(m_path + "-journal"); }
    void release()
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen()) {
            db.commit();
            db.close();
        }
    }

private:
    QString m_name;
    QString m_path;
};

} // namespace mp::test
