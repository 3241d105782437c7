/*
 * Runs statements asynchronously on one libpq connection, inside a transaction opened by the
 * constructor, while a second connection looks up the first one's backend in pg_stat_activity.
 * Callers check ok(), send, poll waitingForLock, then end with finish or commit.
 */
#include "LockingSession.h"

#include <libpq-fe.h>

LockingSession::LockingSession(const QString &conninfo)
{
    const QByteArray info = conninfo.toUtf8();
    m_conn = PQconnectdb(info.constData());
    m_watch = PQconnectdb(info.constData());
    if (!ok())
        return;
    m_pid = PQbackendPID(m_conn);
    PQclear(PQexec(m_conn, "BEGIN"));
    // Only a superuser may lengthen the deadlock time-out; an operator's
    // session keeps the server's.
    PGresult *r = PQexec(m_conn, "SET LOCAL deadlock_timeout = '60s'");
    const bool longer = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    // The refused SET has aborted the transaction, so a fresh one is begun.
    if (!longer) {
        PQclear(PQexec(m_conn, "ROLLBACK"));
        PQclear(PQexec(m_conn, "BEGIN"));
    }
}

LockingSession::~LockingSession()
{
    PQfinish(m_conn);
    PQfinish(m_watch);
}

bool LockingSession::ok() const
{
    return PQstatus(m_conn) == CONNECTION_OK && PQstatus(m_watch) == CONNECTION_OK;
}

void LockingSession::send(const QString &sql)
{
    PQsendQuery(m_conn, sql.toUtf8().constData());
}

bool LockingSession::waitingForLock() const
{
    // Asked through m_watch because m_conn is busy with the blocked statement.
    const QByteArray sql = "SELECT 1 FROM pg_stat_activity WHERE pid = " + QByteArray::number(m_pid) +
                           " AND wait_event_type = 'Lock'";
    PGresult *r = PQexec(m_watch, sql.constData());
    const bool waiting = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
    PQclear(r);
    return waiting;
}

bool LockingSession::drain()
{
    bool all = true;
    // libpq accepts no new command until PQgetResult has returned null.
    while (PGresult *r = PQgetResult(m_conn)) {
        // Statements must return rows, as SELECT ... FOR UPDATE does; a plain UPDATE counts as
        // failed.
        all = all && PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
    }
    return all;
}

bool LockingSession::finish()
{
    const bool all = drain();
    PQclear(PQexec(m_conn, "ROLLBACK"));
    return all;
}

bool LockingSession::commit()
{
    bool all = drain();
    PGresult *r = PQexec(m_conn, "COMMIT");
    all = all && PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    return all;
}
