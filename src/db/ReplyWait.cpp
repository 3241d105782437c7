#include "ReplyWait.h"

#include "ModulePin.h"

#include <QDeadlineTimer>
#include <QtGlobal>
#include <cerrno>
#include <climits>
#include <libpq-fe.h>
#include <poll.h>
#include <thread>

namespace db {

namespace {

// Waits until the socket can be read (or written, when asked); false when
// the deadline passed first. An error on the socket counts as ready: libpq
// then reports it.
bool waitSocket(int socket, bool forWrite, const QDeadlineTimer &deadline)
{
    if (socket < 0)
        return true;
    pollfd p{socket, short(POLLIN | (forWrite ? POLLOUT : 0)), 0};
    for (;;) {
        const qint64 left = deadline.remainingTime();
        const int ms = left < 0 ? -1 : int(qMin<qint64>(left, INT_MAX));
        const int ready = ::poll(&p, 1, ms);
        if (ready > 0)
            return true;
        if (ready == 0)
            return false;
        if (errno != EINTR)
            return true;
    }
}

// Asks the server to cancel the running statement. PQcancel opens a
// connection of its own and blocks while doing so, which on a dead link
// takes as long as the system's connect time-out: it runs on a thread of its
// own so that the wait keeps its bound. The cancel object holds everything
// it needs, independent of the connection; the module holding the thread's
// code is pinned in memory first, so a host that releases and unloads the
// module meanwhile does not pull the code from under the thread.
void requestCancel(PGconn *conn)
{
    PGcancel *cancel = PQgetCancel(conn);
    if (!cancel)
        return;
    // The thread may outlive the module's release: the module stays loaded.
    static const bool pinned =
        !ModulePin::pinContaining(reinterpret_cast<const void *>(&requestCancel)).isEmpty();
    Q_UNUSED(pinned);
    std::thread([cancel] {
        char error[256];
        PQcancel(cancel, error, int(sizeof error));
        PQfreeCancel(cancel);
    }).detach();
}

} // namespace

template <typename Send> PGresult *ReplyWait::run(PGconn *conn, Send send)
{
    if (m_gaveUp || !conn)
        return nullptr;
    if (!send())
        return nullptr;
    return collect(conn);
}

PGresult *ReplyWait::collect(PGconn *conn)
{
    QDeadlineTimer deadline = m_limit > 0 ? QDeadlineTimer(m_limit) : QDeadlineTimer(QDeadlineTimer::Forever);
    bool cancelled = false;
    // The deadline passed: first ask for a cancel and wait a little more,
    // then give up. True when giving up.
    const auto expired = [&] {
        if (!cancelled) {
            cancelled = true;
            requestCancel(conn);
            deadline = QDeadlineTimer(qMax(0, m_cancelGrace));
            return false;
        }
        m_gaveUp = true;
        return true;
    };

    // Everything sent first; a full send buffer waits like a reply does.
    for (;;) {
        const int flushed = PQflush(conn);
        if (flushed <= 0)
            break;
        if (!waitSocket(PQsocket(conn), true, deadline)) {
            if (expired())
                return nullptr;
            continue;
        }
        if (!PQconsumeInput(conn))
            break;
    }

    // As PQexec: the last result counts; a COPY or a broken connection ends
    // the reading.
    PGresult *last = nullptr;
    for (;;) {
        while (PQisBusy(conn) && PQstatus(conn) != CONNECTION_BAD) {
            if (!waitSocket(PQsocket(conn), false, deadline)) {
                if (expired()) {
                    PQclear(last);
                    return nullptr;
                }
                continue;
            }
            if (!PQconsumeInput(conn))
                break;
        }
        PGresult *result = PQgetResult(conn);
        if (!result)
            break;
        PQclear(last);
        last = result;
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH ||
            PQstatus(conn) == CONNECTION_BAD)
            break;
    }
    return last;
}

namespace {

// Polls a connection's start-up (PQconnectPoll or PQresetPoll) until it ends
// or the deadline passes. Both begin as if the last poll asked to write.
template <typename Poll>
ReplyWait::Connect pollStartUp(PGconn *conn, Poll poll, const QDeadlineTimer &deadline)
{
    PostgresPollingStatusType status = PGRES_POLLING_WRITING;
    for (;;) {
        if (status == PGRES_POLLING_OK)
            return ReplyWait::Connect::Connected;
        if (status == PGRES_POLLING_FAILED)
            return ReplyWait::Connect::Refused;
        if (!waitSocket(PQsocket(conn), status == PGRES_POLLING_WRITING, deadline))
            return ReplyWait::Connect::TimedOut;
        status = poll(conn);
    }
}

} // namespace

bool ReplyWait::resetConnection(PGconn *conn)
{
    if (!conn || !PQresetStart(conn))
        return false;
    m_gaveUp = false;
    const QDeadlineTimer deadline =
        m_limit > 0 ? QDeadlineTimer(m_limit) : QDeadlineTimer(QDeadlineTimer::Forever);
    return pollStartUp(conn, PQresetPoll, deadline) == Connect::Connected;
}

ReplyWait::Connect ReplyWait::finishConnect(PGconn *conn)
{
    m_gaveUp = false;
    if (!conn || PQstatus(conn) == CONNECTION_BAD)
        return Connect::Refused;
    const QDeadlineTimer deadline =
        m_limit > 0 ? QDeadlineTimer(m_limit) : QDeadlineTimer(QDeadlineTimer::Forever);
    return pollStartUp(conn, PQconnectPoll, deadline);
}

PGresult *ReplyWait::exec(PGconn *conn, const char *sql)
{
    return run(conn, [&] { return PQsendQuery(conn, sql); });
}

PGresult *ReplyWait::execParams(PGconn *conn, const char *sql, int paramCount, const unsigned int *types,
                                const char *const *values, const int *lengths, const int *formats)
{
    return run(conn,
               [&] { return PQsendQueryParams(conn, sql, paramCount, types, values, lengths, formats, 0); });
}

PGresult *ReplyWait::prepare(PGconn *conn, const char *name, const char *sql, int paramCount,
                             const unsigned int *types)
{
    return run(conn, [&] { return PQsendPrepare(conn, name, sql, paramCount, types); });
}

PGresult *ReplyWait::execPrepared(PGconn *conn, const char *name, int paramCount, const char *const *values,
                                  const int *lengths, const int *formats)
{
    return run(conn,
               [&] { return PQsendQueryPrepared(conn, name, paramCount, values, lengths, formats, 0); });
}

} // namespace db
