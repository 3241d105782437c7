#pragma once

#include <QString>

namespace db {

class Database;

// One unit of work on the connection, undone unless it is committed.
//
// Begins a transaction, or, when one is already running on the connection
// (a pallet being read keeps one open across its boxes), a savepoint inside
// it: then commit() releases the savepoint and leaving the scope without it
// rolls back to the savepoint, so the outer work stays and stays usable. The
// destructor never throws: a rollback that fails (the connection is gone)
// is dropped, since the server has dropped the work already.
class Transaction
{
public:
    explicit Transaction(Database &database);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Makes the work permanent (or part of the outer work). Throws DbError
    // when the server refuses, for instance after an earlier failed
    // statement; the work is then undone when the guard goes.
    void commit();
    // Undoes the work now.
    void rollback();

    // True when this guard is a savepoint inside someone else's transaction.
    bool isNested() const { return !m_savepoint.isEmpty(); }

private:
    void finish();

    Database &m_db;
    QString m_savepoint;
    bool m_finished = false;
};

} // namespace db
