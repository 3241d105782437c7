/*
 * Puts Transaction guards through commits, early exits, exceptions, failed statements and lost
 * connections, then checks which rows remain and whether the connection is still in a transaction.
 * A guard made while no transaction is open owns the whole transaction; one made inside an open
 * transaction covers just its own part. Each test inserts recognisable codes, so the list from
 * codes() tells whose work survived. m_db is shared by the whole run and also serves as the second
 * session that ends or outwaits another Database, so tests that change its settings put them back.
 */
#include "db/Transaction.h"
#include "DbErrorCapture.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/Result.h"

#include <QTest>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>

using namespace db;

// The transaction guard against the real server: what stays after commit,
// rollback, savepoints, exceptions and failed statements.
class TransactionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void outerGuard_data();
    void outerGuard();
    void nestedGuards_data();
    void nestedGuards();
    void exceptionUnwindingRollsBack();
    void failedStatementInSavepointKeepsOuterUsable();
    void commitAfterFailedStatementThrowsAndEndsTransaction();
    void commitTwiceIsRefused();
    void lostConnectionNeverThrowsFromTheDestructor();
    void lostConnectionResetsOnlyOutsideAGuard();
    void statementTimeoutIsTheTransactionsOwn();
    void aLockWaitEndsBeforeTheStatementTimeout();
    void aCommitWithoutAnswerHasAnUnknownOutcome();

private:
    // The code is the primary key, so inserting the same one twice is how the tests provoke a
    // failing statement.
    void insert(int code) { m_db.execute(QStringLiteral("INSERT INTO txtest.t (code) VALUES ($1)"), {code}); }
    // Lists the kept codes in ascending order, such as "1,2,4". string_agg over no rows gives
    // null, which COALESCE turns into an empty text, so an empty table compares equal to
    // QString().
    QString codes()
    {
        const Result r = m_db.execute(
            QStringLiteral("SELECT COALESCE(string_agg(code::text, ',' ORDER BY code), '') FROM txtest.t"));
        return r.rows.at(0).at(0).toString();
    }

    std::unique_ptr<TestDatabase> m_server;
    Database m_db;
};

void TransactionTest::initTestCase()
{
    m_server = std::make_unique<TestDatabase>();
    m_db.open(m_server->conninfo());
    m_db.execute(QStringLiteral("CREATE SCHEMA txtest; CREATE TABLE txtest.t (code integer PRIMARY KEY)"));
}

void TransactionTest::cleanupTestCase()
{
    // The session is closed before the database it is connected to is released.
    m_db.close();
    m_server.reset();
}

void TransactionTest::init()
{
    // A check that fails in nestedGuards() returns with its plain transaction still open, as no
    // guard owns that one. Without this rollback the next test would start inside it.
    if (m_db.inTransaction())
        m_db.rollback();
    m_db.execute(QStringLiteral("DELETE FROM txtest.t"));
}

void TransactionTest::outerGuard_data()
{
    QTest::addColumn<bool>("commit");
    QTest::addColumn<QString>("kept");
    QTest::newRow("committed") << true << QStringLiteral("1,2");
    QTest::newRow("left without commit") << false << QString();
}

void TransactionTest::outerGuard()
{
    QFETCH(bool, commit);
    QFETCH(QString, kept);
    {
        // The inner braces decide when the guard's destructor runs, so the checks after them see
        // the state it leaves behind.
        Transaction transaction(m_db);
        QVERIFY(!transaction.isNested());
        QVERIFY(m_db.inTransaction());
        insert(1);
        insert(2);
        if (commit)
            transaction.commit();
    }
    QVERIFY(!m_db.inTransaction());
    QCOMPARE(codes(), kept);
}

void TransactionTest::nestedGuards_data()
{
    QTest::addColumn<bool>("commitInner");
    QTest::addColumn<bool>("commitMiddle");
    QTest::addColumn<QString>("kept");
    // Code 1 belongs to the caller, 2 and 4 to the middle guard and 3 to the inner one. Undoing
    // the inner guard loses only 3, while undoing the middle one loses 2, 3 and 4, even though the
    // inner guard had committed.
    QTest::newRow("all committed") << true << true << QStringLiteral("1,2,3,4");
    QTest::newRow("inner rolled back") << false << true << QStringLiteral("1,2,4");
    QTest::newRow("middle rolled back takes the committed inner with it")
        << true << false << QStringLiteral("1");
}

void TransactionTest::nestedGuards()
{
    QFETCH(bool, commitInner);
    QFETCH(bool, commitMiddle);
    QFETCH(QString, kept);
    // The outer work is someone else's plain transaction.
    m_db.startTransaction();
    insert(1);
    {
        Transaction middle(m_db);
        QVERIFY(middle.isNested());
        insert(2);
        {
            Transaction inner(m_db);
            QVERIFY(inner.isNested());
            insert(3);
            if (commitInner)
                inner.commit();
        }
        // Whether the inner guard committed or not, the surrounding transaction must still be open
        // and usable.
        QVERIFY(m_db.inTransaction());
        insert(4);
        if (commitMiddle)
            middle.commit();
    }
    // A nested guard must not end a transaction it did not start, so the caller's own commit below
    // decides whether anything is kept.
    QVERIFY(m_db.inTransaction());
    m_db.commit();
    QCOMPARE(codes(), kept);
}

void TransactionTest::exceptionUnwindingRollsBack()
{
    bool caught = false;
    try {
        Transaction transaction(m_db);
        insert(7);
        // Unwinding destroys the guard before the handler runs, so the rollback is already done
        // when the exception is caught.
        throw std::runtime_error("the printer is gone");
    } catch (const std::runtime_error &) {
        caught = true;
    }
    QVERIFY(caught);
    QVERIFY(!m_db.inTransaction());
    QCOMPARE(codes(), QString());

    // Inside an outer guard: only the inner work goes.
    Transaction outer(m_db);
    insert(1);
    try {
        Transaction inner(m_db);
        insert(2);
        throw std::runtime_error("refused");
    } catch (const std::runtime_error &) {
    }
    // The outer guard can still commit after the inner one unwound: 2 is gone and 1 is kept.
    outer.commit();
    QCOMPARE(codes(), QStringLiteral("1"));
}

void TransactionTest::failedStatementInSavepointKeepsOuterUsable()
{
    Transaction outer(m_db);
    insert(1);
    {
        Transaction inner(m_db);
        // This row is lost together with the failed insert below, because both came after the
        // inner guard's savepoint.
        insert(2);
        const auto error = dbErrorOf([&] { insert(1); }); // duplicate key
        QVERIFY(error);
        QCOMPARE(error->sqlState(), QStringLiteral("23505"));
        // Committing the failed savepoint is refused, and the guard undoes it.
        QVERIFY(dbErrorOf([&] { inner.commit(); }));
    }
    // The server accepts this insert only because leaving the inner guard took the transaction
    // back to its savepoint; otherwise it would still be in the failed state.
    insert(3);
    outer.commit();
    QCOMPARE(codes(), QStringLiteral("1,3"));
}

void TransactionTest::commitAfterFailedStatementThrowsAndEndsTransaction()
{
    {
        Transaction transaction(m_db);
        insert(5);
        QVERIFY(dbErrorOf([&] { insert(5); }));
        // PostgreSQL answers COMMIT in a failed transaction with a silent rollback, not an error.
        // The guard therefore has to report the failure itself, or the caller would believe that 5
        // was saved.
        const auto error = dbErrorOf([&] { transaction.commit(); });
        QVERIFY(error);
        QCOMPARE(error->sqlState(), QStringLiteral("25P02"));
    }
    QVERIFY(!m_db.inTransaction());
    QCOMPARE(codes(), QString());
}

void TransactionTest::commitTwiceIsRefused()
{
    Transaction transaction(m_db);
    insert(1);
    transaction.commit();
    // The refusal does not touch the first commit: its row is still there on the next line.
    QVERIFY(dbErrorOf([&] { transaction.commit(); }));
    QCOMPARE(codes(), QStringLiteral("1"));
}

void TransactionTest::lostConnectionNeverThrowsFromTheDestructor()
{
    Database victim;
    victim.open(m_server->conninfo());
    // The server process is identified beforehand, because the other session needs its PID to end
    // it.
    const qint64 pid =
        victim.execute(QStringLiteral("SELECT pg_backend_pid()")).rows.at(0).at(0).toLongLong();
    {
        // The inner guard is destroyed first, then the outer one, both on a dead connection.
        // Destructors are noexcept by default, so an exception leaving either of them would end
        // the whole test program.
        Transaction outer(victim);
        victim.execute(QStringLiteral("INSERT INTO txtest.t (code) VALUES (9)"));
        Transaction inner(victim);
        m_db.execute(QStringLiteral("SELECT pg_terminate_backend($1::int)"), {pid});
        QVERIFY(dbErrorOf([&] { victim.execute(QStringLiteral("SELECT 1")); }));
        // Both guards leave here with the connection gone.
    }
    QCOMPARE(codes(), QString());
}

// A session the server ended is never replaced under an open guard (its
// work would go on in a new session without what came before); once the
// guards are gone the next statement resets the connection and sets the
// session up again.
void TransactionTest::lostConnectionResetsOnlyOutsideAGuard()
{
    Database victim;
    victim.open(m_server->conninfo());
    int setUps = 0;
    // Installed after open(), so the counter covers reconnections alone and stays at 0 until the
    // connection is reset.
    victim.afterConnect = [&](Database &d) {
        ++setUps;
        d.execute(QStringLiteral("SET application_name = 'station'"));
    };
    const auto pidOf = [&] {
        return victim.execute(QStringLiteral("SELECT pg_backend_pid()")).rows.at(0).at(0).toLongLong();
    };
    const qint64 pid = pidOf();
    {
        Transaction outer(victim);
        victim.execute(QStringLiteral("INSERT INTO txtest.t (code) VALUES (7)"));
        // The second argument makes the server wait up to 10 seconds for the process to end, so
        // the statements below surely meet a dead session.
        m_db.execute(QStringLiteral("SELECT pg_terminate_backend($1::int, 10000)"), {pid});
        // The first pass discovers the loss; the second shows that a connection already known to
        // be lost is still not reset while the guard is open.
        for (int i = 0; i < 2; ++i) {
            const auto error =
                dbErrorOf([&] { victim.execute(QStringLiteral("INSERT INTO txtest.t VALUES (8)")); });
            QVERIFY(error);
            QVERIFY(error->isConnectionLost());
            QVERIFY2(error->message().contains(QStringLiteral("conexão com o banco de dados")),
                     qPrintable(error->message()));
        }
        QCOMPARE(setUps, 0);
    }
    // This call is the first statement after the guard, so it is the one that resets the
    // connection; a new PID and one set-up run follow from it.
    QCOMPARE(pidOf() != pid, true);
    QCOMPARE(setUps, 1);
    QCOMPARE(victim.execute(QStringLiteral("SHOW application_name")).rows.at(0).at(0).toString(),
             QStringLiteral("station"));
    {
        Transaction again(victim);
        victim.execute(QStringLiteral("INSERT INTO txtest.t (code) VALUES (8)"));
        again.commit();
    }
    // Code 7 went with the old session, and the 8 tried inside the loop never arrived. The 8 kept
    // here comes from the last guard, whose insert would have hit a duplicate key otherwise.
    QCOMPARE(codes(), QStringLiteral("8"));
}

// The guard's statements have a time-out; the session's own setting (the
// host's, on an adopted connection) is back when the guard ends.
void TransactionTest::statementTimeoutIsTheTransactionsOwn()
{
    const auto timeout = [&] {
        return m_db.execute(QStringLiteral("SHOW statement_timeout")).rows.at(0).at(0).toString();
    };
    // The 42 seconds stand for a setting made by the session's owner, chosen to differ from the
    // guard's 250 ms.
    m_db.execute(QStringLiteral("SET statement_timeout = '42s'"));
    m_db.setStatementTimeout(250);
    {
        Transaction t(m_db);
        QCOMPARE(timeout(), QStringLiteral("250ms"));
        // A sleep of 5 seconds far exceeds the limit, so the server cancels it with 57014, its
        // state for a cancelled query.
        const auto error = dbErrorOf([&] { m_db.execute(QStringLiteral("SELECT pg_sleep(5)")); });
        QVERIFY(error);
        QCOMPARE(error->sqlState(), QStringLiteral("57014"));
    }
    QCOMPARE(timeout(), QStringLiteral("42s"));
    // Later tests use the same connection, so the short limit and the session setting must not
    // stay behind.
    m_db.setStatementTimeout(10000);
    m_db.execute(QStringLiteral("RESET statement_timeout"));
}

// A row another session holds is waited for at most the lock time-out,
// never so long that the statement time-out ends the wait first: the
// statement fails as a lock not obtained (55P03), and the session's own
// setting is back after the guard.
void TransactionTest::aLockWaitEndsBeforeTheStatementTimeout()
{
    // Inserted outside a guard and so committed at once, which is what lets the other session see
    // and lock the row.
    insert(1);
    Database holder;
    holder.open(m_server->conninfo());
    // Keeps its transaction, and with it the row lock, open until the test ends. Declared after
    // its Database, it is also destroyed before it.
    Transaction held(holder);
    holder.execute(QStringLiteral("SELECT * FROM txtest.t WHERE code = 1 FOR UPDATE"));

    m_db.execute(QStringLiteral("SET lock_timeout = '42s'"));
    // With one second for the whole statement, the lock limit has to be shorter still; if the
    // statement limit came first, the error below would be 57014.
    m_db.setStatementTimeout(1000);
    {
        Transaction t(m_db);
        const auto error = dbErrorOf([&] { m_db.execute(QStringLiteral("UPDATE txtest.t SET code = 2")); });
        QVERIFY(error);
        QCOMPARE(error->sqlState(), QStringLiteral("55P03"));
    }
    QCOMPARE(m_db.execute(QStringLiteral("SHOW lock_timeout")).rows.at(0).at(0).toString(),
             QStringLiteral("42s"));
    m_db.setStatementTimeout(10000);
    m_db.execute(QStringLiteral("RESET lock_timeout"));
}

// The link goes as COMMIT is sent: the station cannot know whether the
// server kept the work, so it says so (to be checked, never done again
// blindly). Lost before COMMIT, the work is surely gone: a plain lost
// connection.
void TransactionTest::aCommitWithoutAnswerHasAnUnknownOutcome()
{
    Database victim;
    victim.open(m_server->conninfo());
    // Ends whichever server process the victim is using at that moment, as the PID is read on each
    // call, and waits up to 10 seconds until it is gone.
    const auto kill = [&] {
        m_db.execute(QStringLiteral("SELECT pg_terminate_backend($1, 10000)"),
                     {PQbackendPID(victim.handle())});
    };
    int commits = 0;
    victim.beforeStatement = [&](const QString &sql) {
        // The counter moves only for COMMIT, and only the first one ends the session; a repeated
        // COMMIT would go through and be counted.
        if (sql == QLatin1String("COMMIT") && ++commits == 1)
            kill();
    };
    {
        Transaction t(victim);
        victim.execute(QStringLiteral("INSERT INTO txtest.t (code) VALUES (1)"));
        const auto error = dbErrorOf([&] { t.commit(); });
        QVERIFY(error);
        QVERIFY(error->isConnectionLost());
        QVERIFY(error->isOutcomeUnknown());
        QVERIFY2(error->message().contains(QStringLiteral("Confira a pesagem na grade")),
                 qPrintable(error->message()));
    }
    // A single COMMIT was attempted: after the unknown outcome neither commit() nor the destructor
    // tried again.
    QCOMPARE(commits, 1);

    {
        Transaction t(victim);
        victim.execute(QStringLiteral("INSERT INTO txtest.t (code) VALUES (2)"));
        // This time the session ends before any COMMIT, so the guard can be certain that nothing
        // was saved.
        kill();
        QVERIFY(dbErrorOf([&] { victim.execute(QStringLiteral("INSERT INTO txtest.t (code) VALUES (3)")); }));
        const auto error = dbErrorOf([&] { t.commit(); });
        QVERIFY(error);
        QVERIFY(error->isConnectionLost());
        QVERIFY(!error->isOutcomeUnknown());
    }
    // Still 1, so the second commit() failed without a COMMIT being started.
    QCOMPARE(commits, 1);
    QCOMPARE(codes(), QString());
}

QTEST_MAIN(TransactionTest)
#include "TransactionTest.moc"
