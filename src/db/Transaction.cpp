#include "Transaction.h"

#include "Database.h"
#include "DbError.h"
#include "Result.h"

#include <atomic>

namespace db {

namespace {

// Savepoint names unique in the process, so guards nested in any order
// never release or roll back each other's savepoints.
QString nextSavepointName()
{
    static std::atomic<quint64> counter{0};
    return QStringLiteral("pesagem_sp_%1").arg(++counter);
}

} // namespace

Transaction::Transaction(Database &database) : m_db(database)
{
    if (m_db.inTransaction()) {
        const QString name = nextSavepointName();
        m_db.execute(QStringLiteral("SAVEPOINT ") + name);
        m_savepoint = name;
    } else {
        m_db.startTransaction();
    }
}

Transaction::~Transaction()
{
    if (m_finished)
        return;
    try {
        rollback();
    } catch (...) {
        // The connection is gone or the outer work ended: nothing is left to undo.
    }
}

void Transaction::commit()
{
    if (m_finished)
        throw DbError(QStringLiteral("The transaction has already ended"));
    if (isNested()) {
        m_db.execute(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
        m_finished = true;
        return;
    }
    // Whatever COMMIT answers, the transaction is over: the server either
    // kept the work or dropped it.
    m_finished = true;
    m_db.commit();
}

void Transaction::rollback()
{
    if (m_finished)
        return;
    m_finished = true;
    if (!m_db.inTransaction())
        return;
    if (isNested()) {
        m_db.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
        m_db.execute(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    } else {
        m_db.rollback();
    }
}

} // namespace db
