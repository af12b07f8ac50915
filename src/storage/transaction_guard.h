#pragma once
// A write that has to happen whole: the guard starts the transaction and
// rolls it back when it goes out of scope without a commit.

#include "storage/sql.h"

namespace mp {

class TransactionGuard {
public:
    explicit TransactionGuard(SqlTransaction &transaction) : m_transaction(transaction)
    {
        m_transaction.startTransaction();
    }
    ~TransactionGuard()
    {
        if (!m_committed)
            m_transaction.rollback();
    }
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    void commit()
    {
        m_transaction.commit();
        m_committed = true;
    }

private:
    SqlTransaction &m_transaction;
    bool m_committed = false;
};

} // namespace mp
