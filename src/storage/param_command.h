#pragma once
// One command on the parameter database for the program's own tables:
// the table is made when missing, `work` runs on the parameter query, and
// everything commits together (or nothing, when anything throws).

#include "storage/u_dm.h"

#include <type_traits>

namespace mp {

template <class Work> auto InOwnParamTable(Tdm &module, const QString &createTable, Work &&work)
{
    const auto command = module.ParamCommand();
    TransactionScope transaction(module.trn_Param);
    module.con_Param.connectIfNeeded();
    SqlQuery &query = module.qry_Param;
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
