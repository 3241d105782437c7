#pragma once

#include <QString>

typedef struct pg_conn PGconn;

// Another station's transaction, driven by hand to take row locks in a
// chosen order at a chosen moment: it sends its locking statements without
// waiting, reports whether it is waiting for a lock, and is rolled back at
// the end. As the administrator it never gives up first on a deadlock (its
// deadlock time-out is long), so a cycle with it is always detected on the
// other side; as an operator it drives a station's own statements.
class LockingSession
{
public:
    explicit LockingSession(const QString &conninfo);
    ~LockingSession();
    LockingSession(const LockingSession &) = delete;
    LockingSession &operator=(const LockingSession &) = delete;

    bool ok() const;
    // Sends the statements (separated by ';') and returns at once.
    void send(const QString &sql);
    // Whether the session waits for a lock now.
    bool waitingForLock() const;
    // Waits for the statements sent to finish; true when all succeeded.
    // The transaction is rolled back.
    bool finish();
    // The same, but the transaction is committed: what the session wrote is
    // seen by the sessions waiting for it.
    bool commit();

private:
    bool drain();

    PGconn *m_conn = nullptr;
    PGconn *m_watch = nullptr;
    int m_pid = 0;
};
