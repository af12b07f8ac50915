#pragma once
// A connection of its own to a notebook file with its transaction, as the
// program's own: for tests that drive the storage classes directly.

#include "storage/sql.h"

#include <QString>
#include <QUuid>

namespace mp::test {

struct NotebookConnection {
    explicit NotebookConnection(const QString &path)
        : connection("test_" + QUuid::createUuid().toString(QUuid::Id128)), transaction(connection)
    {
        connection.setDatabaseName(path);
        connection.connect();
    }
    SqlConnection connection;
    SqlTransaction transaction;
};

} // namespace mp::test
