#pragma once

#include "ReplyWait.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <cstdint>

struct pg_conn;
typedef struct pg_conn PGconn;
struct pg_result;
typedef struct pg_result PGresult;

namespace db {

// The statements prepared on one connection, reused by their text.
//
// A statement is parsed and planned by the server once (PQprepare) and then
// only executed (PQexecPrepared). Entries are keyed by the final SQL text and
// the parameter types sent with it, so a statement runs exactly as an
// unprepared one would. The cache is bounded: the least recently used
// statement is deallocated to make room. Statements live in the server
// session, so the cache is dropped whenever the session behind the handle
// changes (a new handle, a reset connection).
class StatementCache
{
public:
    explicit StatementCache(int capacity = 200);
    ~StatementCache() = default;
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // Runs one statement as PQexecParams would (or PQexec without
    // parameters). Returns the result, which the caller clears; null only
    // when libpq could not allocate one. Text holding several statements,
    // and anything sent while the transaction is aborted, runs unprepared.
    PGresult *execute(PGconn *conn, const QByteArray &sql, int paramCount, const unsigned int *types,
                      const char *const *values, const int *lengths, const int *formats);

    // Forgets every entry without telling the server (its session is gone or
    // no longer ours).
    void clear();
    // Deallocates this cache's statements in the server session, then
    // forgets them. Best effort: nothing is sent while a transaction is
    // aborted or a command is running.
    void release(PGconn *conn);

    int capacity() const { return m_capacity; }
    // Shrinking deallocates the statements over the new bound at the next use.
    void setCapacity(int capacity);
    int size() const { return int(m_entries.size()); }

    // How every statement of the cache waits for its reply (without limit
    // unless set).
    ReplyWait &replyWait() { return m_wait; }
    const ReplyWait &replyWait() const { return m_wait; }

private:
    struct Entry
    {
        QByteArray name;
        quint64 lastUse = 0;
    };

    void checkSession(PGconn *conn);
    bool prepare(PGconn *conn, const QByteArray &key, const QByteArray &sql, int paramCount,
                 const unsigned int *types, PGresult **failure);
    void evictOver(PGconn *conn, int bound);
    void deallocate(PGconn *conn, const QList<QByteArray> &names);

    QHash<QByteArray, Entry> m_entries;
    QList<QByteArray> m_stale; // still in the session, deallocated at the next chance
    int m_capacity;
    int m_backendPid = 0;
    quint64 m_useCount = 0;
    quint64 m_nameCount = 0;
    QByteArray m_namePrefix;
    ReplyWait m_wait;
};

} // namespace db
