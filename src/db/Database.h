#pragma once

#include "DbError.h"
#include "StatementCache.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

struct pg_conn;
typedef struct pg_conn PGconn;

namespace db {

class Result;

// The station's one database connection (the "Data_Base" alias).
//
// Either adopts a connection owned by the host (never closed here) or opens
// its own from the parameter list; in the second case afterConnect runs.
// Values reach the server only as parameters, never spliced into SQL.
//
// Threads: a connection is used from the GUI thread only. Background work
// (the label queue, printer ports) never touches it: it writes bytes to its
// ports and reports back through queued signals, and the GUI thread does the
// database work that follows.
class Database
{
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Uses the host's connection. The handle stays the host's: close() and
    // the destructor only forget it, and its session settings stay the
    // host's (a statement that needs UTF-8 texts or ISO dates gets them for
    // its own run only).
    void adopt(PGconn *handle);
    // Opens a connection of our own from a libpq conninfo string and runs
    // afterConnect. The start-up waits no longer than the connect time-out
    // (the conninfo's connect_timeout, at most the statement time-out plus
    // the reply margin): a server that does not finish it in time throws
    // DbError in the operator's words, with SQLSTATE 08006
    // (DbError::isConnectionLost); a refusal (a wrong password, an unknown
    // database) throws libpq's text without SQLSTATE.
    void open(const QString &conninfo);
    // Closes an owned connection, forgets an adopted one.
    void close();
    bool isConnected() const;
    bool ownsConnection() const { return m_owned; }
    PGconn *handle() const { return m_conn; }

    // The connection's parameter list, lines "NAME=VALUE".
    QStringList params() const { return m_params; }
    void setParams(const QStringList &params) { m_params = params; }
    // Value of one parameter (name compared case-insensitively); empty when absent.
    QString param(const QString &name) const;

    // Runs after open() succeeded; an exception from it closes the connection again.
    std::function<void(Database &)> afterConnect;
    // Runs before each statement is sent, with its text. Fault-injection
    // tests stop the server session at a chosen statement; unset otherwise.
    std::function<void(const QString &sql)> beforeStatement;

    // Resets a connection the server dropped (PQreset: a new session on the
    // same parameters, the host's handle kept for an adopted one), then runs
    // afterConnect, which sets the session up again. Throws DbError, in the
    // operator's words, when the server cannot be reached within the
    // connect time-out (a dead link would otherwise hold the station for
    // the system's TCP time-outs).
    void reconnect();
    // Counts the sessions this connection has had: changes when the
    // connection is adopted, opened or reset, so that what was read from an
    // earlier session (a list on screen) can be read again.
    int sessionNumber() const { return m_sessionNumber; }

    // Begins a transaction whose statements the server cancels after the
    // statement time-out, and whose waits for a lock it ends after the lock
    // time-out (SET LOCAL: the session's own settings, the host's, are back
    // when the transaction ends), so a recording stuck behind a lock fails
    // in words instead of freezing the station. The server also
    // gets keepalive and user time-outs for its end of the link for the
    // transaction's length, so that a session whose station vanished
    // releases its locks soon.
    void startTransaction();
    // Milliseconds; 0 keeps the session's setting and waits for every
    // reply without limit.
    void setStatementTimeout(int ms) { m_statementTimeout = ms; }
    int statementTimeout() const { return m_statementTimeout; }
    // How long a statement of the transaction waits for a row another
    // session holds (another station recording on the same order or box)
    // before the server gives up with SQLSTATE 55P03, so the operator is
    // told the record is in use rather than that the operation took too
    // long. Milliseconds; 0 keeps the session's setting. Never more than
    // half the statement time-out, which would otherwise end the wait first.
    void setLockTimeout(int ms) { m_lockTimeout = ms; }
    int lockTimeout() const;
    // How long past the statement time-out a reply is waited for before the
    // server is asked to cancel, and again after that before the connection
    // is given up as lost (a stopped server or a dead link never answers,
    // and the server's own time-out cannot run there). Every statement,
    // inside a transaction or not, waits at most
    // statementTimeout() + 2 * replyMargin().
    void setReplyMargin(int ms) { m_replyMargin = ms; }
    int replyMargin() const { return m_replyMargin; }
    // Throws DbError. When the connection is lost before COMMIT's answer
    // arrives, nobody knows whether the server kept the work: the error
    // then has SQLSTATE 08007 (see DbError::isOutcomeUnknown), and the work
    // must be checked, never simply done again.
    void commit();
    // On a connection the server dropped, only ends the lost work (no
    // statement is sent).
    void rollback();
    bool inTransaction() const;

    // Runs one statement with positional parameters ($1, $2 ...); values are
    // QVariant: null, integer, double, QString, QDate/QDateTime/QTime,
    // QByteArray (blob), bool. Integers, doubles (as numeric), dates, times,
    // blobs and bools are sent typed; texts and nulls take their type from
    // where the statement uses them, like a quoted literal (so ":TEXT IS NULL"
    // alone needs a cast). Without parameters the text may hold several
    // statements. Results: integers as qlonglong, numeric and floats as
    // double (a numeric's exact decimal scale is not kept), timestamps as
    // local QDateTime (to the millisecond), blobs as QByteArray, SQL NULL as
    // QVariant(). A text holding a NUL character is refused (the server
    // would get it cut short). Throws DbError, also when the connection is
    // lost.
    Result execute(const QString &sql, const QVector<QVariant> &params = {});

    // Statements are prepared once per connection and reused (see
    // StatementCache); a capacity of 0 runs every statement unprepared.
    StatementCache &statementCache() { return m_statements; }

private:
    friend class Transaction;
    class SessionFormats;
    DbError connectionLost(bool unreachable) const;
    // Milliseconds a connection's start-up (open(), reconnect()) may take:
    // the connection's connect_timeout, read as libpq reads it (whole
    // seconds, at least 2; none when 0 or unset), and never more than the
    // statement time-out plus the reply margin. 0 waits without limit.
    int connectLimit(PGconn *conn) const;
    // The server dropped the session, or a reply never came (the session's
    // state is unknown, so nothing more is sent on it until it is reset).
    bool isLost() const;

    void endCopy(bool copyIn);

    PGconn *m_conn = nullptr;
    bool m_owned = false;
    QStringList m_params;
    StatementCache m_statements;
    // Transaction guards open on the connection: a connection lost inside
    // one is never reset under it, so its work is not split in two.
    int m_units = 0;
    // The session was in a transaction when last seen: if it is found lost,
    // statements fail until rollback() ends that work.
    bool m_lostInTransaction = false;
    int m_statementTimeout = 10000;
    int m_lockTimeout = 5000;
    int m_replyMargin = 2500;
    int m_sessionNumber = 0;
};

} // namespace db
