#pragma once
// One command on the parameter database for the program's own tables:
// the table is made when missing, `work` runs on the parameter query, and
// everything commits together (or nothing, when anything throws).

#include "storage/param_connection.h"

#include <type_traits>

namespace mp {

template <class Work> auto InOwnParamTable(ParamConnection &param, const QString &createTable, Work &&work)
{
    const auto command = param.Command();
    TransactionScope transaction(param.transaction);
    param.connection.connectIfNeeded();
    SqlQuery &query = param.query;
    query.setSql(createTable);
    query.execSql();
    if constexpr (std::is_void_v<decltype(work(query))>) {
        work(query);
        transaction.commit();
    } else {
        auto result = work(query);
        transaction.commit();
        return result;
    }
}

} // namespace mp
