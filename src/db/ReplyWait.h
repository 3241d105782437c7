#pragma once

struct pg_conn;
typedef struct pg_conn PGconn;
struct pg_result;
typedef struct pg_result PGresult;

namespace db {

// Runs statements through libpq's asynchronous calls and waits for the
// reply on the socket, within a limit.
//
// The blocking calls (PQexec and its kin) wait as long as the server takes:
// on a stopped backend or a dead link, that is hours. Here the wait is
// bounded: past the limit the server is asked to cancel the statement (a
// busy backend then answers at once with an error), and when even that
// brings no reply within the cancel grace the wait gives up. The connection
// is then in an unknown state (a statement may still be running on it) and
// must be treated as lost; every later call gives up at once until reset()
// is called, so nothing more is sent on it.
class ReplyWait
{
public:
    // Milliseconds to wait for a reply; 0 waits without limit.
    void setLimit(int ms) { m_limit = ms; }
    int limit() const { return m_limit; }
    // Milliseconds more, after the cancel request, before giving up.
    void setCancelGrace(int ms) { m_cancelGrace = ms; }
    int cancelGrace() const { return m_cancelGrace; }

    // True when a call gave up waiting: the connection's state is unknown.
    bool gaveUp() const { return m_gaveUp; }
    // Allows calls again (the connection was reset, or is a new one).
    void reset() { m_gaveUp = false; }

    // As PQexec, PQexecParams, PQprepare and PQexecPrepared: the last
    // result, which the caller clears; null when the statement could not be
    // sent (libpq's error message says why) or the wait gave up.
    PGresult *exec(PGconn *conn, const char *sql);
    PGresult *execParams(PGconn *conn, const char *sql, int paramCount, const unsigned int *types,
                         const char *const *values, const int *lengths, const int *formats);
    PGresult *prepare(PGconn *conn, const char *name, const char *sql, int paramCount,
                      const unsigned int *types);
    PGresult *execPrepared(PGconn *conn, const char *name, int paramCount, const char *const *values,
                           const int *lengths, const int *formats);

    // As PQreset (a new session on the same parameters, the handle kept),
    // within the limit: false when the server cannot be reached in time;
    // the connection then stays unusable until reset again.
    bool resetConnection(PGconn *conn);

    // How a new connection's attempt ended.
    enum class Connect
    {
        Connected,
        Refused,  // libpq's error message says why
        TimedOut, // the server did not finish the start-up within the limit
    };
    // Carries a connection begun with PQconnectStartParams through its
    // start-up within the limit (the blocking PQconnectdb would wait for
    // libpq's connect_timeout only, or without limit). A connection that
    // did not finish is left as it is, for the caller to close. Allows calls
    // again, as reset() does: the connection is a new one.
    Connect finishConnect(PGconn *conn);

private:
    template <typename Send> PGresult *run(PGconn *conn, Send send);
    PGresult *collect(PGconn *conn);

    int m_limit = 0;
    int m_cancelGrace = 2000;
    bool m_gaveUp = false;
};

} // namespace db
