#include "StatementCache.h"

#include <QRandomGenerator>
#include <libpq-fe.h>

namespace db {

namespace {

// A ';' followed by more than blanks: the text may hold several statements,
// which only the simple protocol runs. A ';' inside a literal is taken for a
// separator too; such a statement then just runs unprepared.
bool mayHoldSeveralStatements(const QByteArray &sql)
{
    const qsizetype semicolon = sql.indexOf(';');
    if (semicolon < 0)
        return false;
    for (qsizetype i = semicolon; i < sql.size(); ++i) {
        const char c = sql.at(i);
        if (c != ';' && c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return true;
    }
    return false;
}

QByteArray sqlStateOf(const PGresult *res)
{
    const char *state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    return state ? QByteArray(state) : QByteArray();
}

bool succeeded(const PGresult *res)
{
    switch (PQresultStatus(res)) {
    case PGRES_COMMAND_OK:
    case PGRES_TUPLES_OK:
    case PGRES_EMPTY_QUERY:
    case PGRES_COPY_IN:
    case PGRES_COPY_OUT:
        return true;
    default:
        return false;
    }
}

// The server no longer has the statement as prepared: it was deallocated
// behind our back (DISCARD ALL, DEALLOCATE ALL), or a table it reads changed
// so that its result columns would change ("cached plan must not change
// result type").
bool isStale(const PGresult *res)
{
    if (!res || succeeded(res))
        return false;
    const QByteArray state = sqlStateOf(res);
    return state == "26000" || state == "0A000";
}

QByteArray keyOf(const QByteArray &sql, int paramCount, const unsigned int *types)
{
    QByteArray key = sql;
    key.append('\0');
    key.append(reinterpret_cast<const char *>(types), qsizetype(paramCount) * qsizetype(sizeof *types));
    return key;
}

} // namespace

StatementCache::StatementCache(int capacity) : m_capacity(capacity)
{
    // Names of our own in a session that may be the host's, and that may
    // still hold statements of an earlier instance of the module.
    m_namePrefix = "pesagem_" + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + '_';
}

void StatementCache::clear()
{
    m_entries.clear();
    m_stale.clear();
    m_backendPid = 0;
}

void StatementCache::setCapacity(int capacity)
{
    m_capacity = qMax(0, capacity);
}

void StatementCache::checkSession(PGconn *conn)
{
    // A reset connection (PQreset) keeps its handle but has a new backend
    // without our statements.
    const int pid = PQbackendPID(conn);
    if (pid != m_backendPid) {
        m_entries.clear();
        m_stale.clear();
        m_backendPid = pid;
    }
}

void StatementCache::deallocate(PGconn *conn, const QList<QByteArray> &names)
{
    if (names.isEmpty())
        return;
    QByteArray sql;
    for (const QByteArray &name : names)
        sql += "DEALLOCATE " + name + ';';
    PQclear(m_wait.exec(conn, sql.constData()));
}

void StatementCache::release(PGconn *conn)
{
    if (conn && PQstatus(conn) == CONNECTION_OK && PQbackendPID(conn) == m_backendPid) {
        const PGTransactionStatusType status = PQtransactionStatus(conn);
        if (status == PQTRANS_IDLE || status == PQTRANS_INTRANS) {
            QList<QByteArray> names = m_stale;
            for (const Entry &entry : std::as_const(m_entries))
                names.append(entry.name);
            deallocate(conn, names);
        }
    }
    clear();
}

void StatementCache::evictOver(PGconn *conn, int bound)
{
    QList<QByteArray> names;
    while (m_entries.size() > qMax(0, bound)) {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        }
        names.append(oldest->name);
        m_entries.erase(oldest);
    }
    deallocate(conn, names);
}

bool StatementCache::prepare(PGconn *conn, const QByteArray &key, const QByteArray &sql, int paramCount,
                             const unsigned int *types, PGresult **failure)
{
    evictOver(conn, m_capacity - 1);
    const QByteArray name = m_namePrefix + QByteArray::number(++m_nameCount);
    PGresult *res = m_wait.prepare(conn, name.constData(), sql.constData(), paramCount, types);
    if (!res || !succeeded(res)) {
        *failure = res;
        return false;
    }
    PQclear(res);
    m_entries.insert(key, Entry{name, 0});
    return true;
}

PGresult *StatementCache::execute(PGconn *conn, const QByteArray &sql, int paramCount,
                                  const unsigned int *types, const char *const *values, const int *lengths,
                                  const int *formats)
{
    checkSession(conn);
    const PGTransactionStatusType status = PQtransactionStatus(conn);
    // An aborted transaction accepts nothing but its end; sent unprepared,
    // the statement gets the server's own answer.
    const bool unprepared = m_capacity <= 0 || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE ||
                            (paramCount == 0 && mayHoldSeveralStatements(sql));
    if (unprepared) {
        if (paramCount == 0)
            return m_wait.exec(conn, sql.constData());
        return m_wait.execParams(conn, sql.constData(), paramCount, types, values, lengths, formats);
    }

    if (!m_stale.isEmpty()) {
        deallocate(conn, m_stale);
        m_stale.clear();
    }

    const QByteArray key = keyOf(sql, paramCount, types);
    for (int attempt = 0;; ++attempt) {
        auto it = m_entries.find(key);
        if (it == m_entries.end()) {
            PGresult *failure = nullptr;
            if (!prepare(conn, key, sql, paramCount, types, &failure))
                return failure;
            it = m_entries.find(key);
        }
        it->lastUse = ++m_useCount;
        const QByteArray name = it->name;
        PGresult *res = m_wait.execPrepared(conn, name.constData(), paramCount, values, lengths, formats);
        if (!isStale(res))
            return res;
        // Prepared again on the next use. A statement whose plan went stale
        // still exists and is deallocated once the session accepts commands.
        m_entries.remove(key);
        if (sqlStateOf(res) == "0A000")
            m_stale.append(name);
        // Outside a transaction nothing was lost: prepare and run once more.
        // Inside one the error has aborted it, and the caller must know.
        if (attempt > 0 || PQtransactionStatus(conn) != PQTRANS_IDLE)
            return res;
        PQclear(res);
        if (!m_stale.isEmpty()) {
            deallocate(conn, m_stale);
            m_stale.clear();
        }
    }
}

} // namespace db
