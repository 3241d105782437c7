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
    ++m_db.m_units;
}

void Transaction::finish()
{
    if (!m_finished)
        --m_db.m_units;
    m_finished = true;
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
        finish();
        return;
    }
    // Whatever COMMIT answers, the transaction is over: the server either
    // kept the work or dropped it.
    finish();
    try {
        m_db.commit();
    } catch (const DbError &) {
        if (!m_db.isConnected())
            m_db.rollback();
        throw;
    }
}

void Transaction::rollback()
{
    if (m_finished)
        return;
    finish();
    if (!m_db.inTransaction()) {
        if (!isNested() && !m_db.isConnected())
            m_db.rollback();
        return;
    }
    if (isNested()) {
        m_db.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
        m_db.execute(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    } else {
        m_db.rollback();
    }
}

} // namespace db
