#pragma once
// The parameter database (MPParam.DB): its connection with the one
// transaction, query and script that run on it. The data module owns it;
// the settings and style stores are handed it, not the data module.

#include "storage/sql.h"

namespace mp {

struct ParamConnection {
    explicit ParamConnection(const QString &name)
        : connection(name), transaction(connection), query(connection), script(connection)
    {
    }
    ParamConnection(const ParamConnection &) = delete;
    ParamConnection &operator=(const ParamConnection &) = delete;

    // Marks one command on the parameter database (a settings load or
    // write, a style read or write): the transaction still open when it
    // ends is ended with it, so no lock outlives the command, not even a
    // read's.
    [[nodiscard]] SqlCommandScope Command() { return SqlCommandScope(transaction); }

    SqlConnection connection;
    SqlTransaction transaction;
    SqlQuery query;
    SqlScript script;
};

} // namespace mp
