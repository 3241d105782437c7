/*
 * Runs statements through Database and compares what its cache reports with what the server says
 * the session holds, including how often each statement ran. One TestDatabase serves the whole
 * run, while init() opens a new Database for each test, so a test begins with a new session and a
 * rebuilt scache table. Several tests then change the session through the raw handle, by a reset,
 * DEALLOCATE or ALTER TABLE, and check how the next execute() copes. The last test opens a
 * connection itself and shares it between two Database objects.
 */
#include "db/StatementCache.h"
#include "DbErrorCapture.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/Result.h"

#include <QTest>
#include <libpq-fe.h>
#include <memory>

using namespace db;

// Statements prepared once per connection and reused, on the real server.
// What the session holds is read from pg_prepared_statements through the
// raw handle, so that reading it prepares nothing.
class StatementCacheTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void preparedOnceAndReused();
    void parameterTypesKeepTheirMeaning();
    void leastRecentlyUsedMakesRoom();
    void severalStatementsRunUnprepared();
    void resetConnectionPreparesAgain();
    void deallocatedBehindOurBack();
    void changedTableIsPreparedAgain();
    void changedTableInsideATransaction();
    void abortedTransactionStillEnds();
    void adoptedSessionKeepsNoneOfOurs();

private:
    // (statement text, executions) of our prepared statements in the session.
    static QList<QPair<QString, int>> serverStatements(PGconn *conn);
    // QVERIFY2 returns from this helper alone: a failing statement marks the test as failed, but
    // the calling test goes on with its next line.
    static void run(PGconn *conn, const char *sql);

    // Must outlive m_db, which is connected to it; cleanup() drops m_db after each test, before
    // cleanupTestCase() releases the server.
    std::unique_ptr<TestDatabase> m_server;
    std::unique_ptr<Database> m_db;
};

// Every execution uses either a generic or a custom plan, so the sum of the two counters is the
// number of executions. The backslash makes the underscore literal in LIKE, which limits the list
// to names starting with "pesagem_". Ordering by prepare_time lets tests address rows by the order
// of first preparation. A query that fails gives an empty list.
QList<QPair<QString, int>> StatementCacheTest::serverStatements(PGconn *conn)
{
    PGresult *res = PQexec(conn, "SELECT statement, generic_plans + custom_plans FROM pg_prepared_statements"
                                 " WHERE name LIKE 'pesagem\\_%' ORDER BY prepare_time, name");
    QList<QPair<QString, int>> rows;
    if (PQresultStatus(res) == PGRES_TUPLES_OK) {
        for (int r = 0; r < PQntuples(res); ++r)
            rows.append({QString::fromUtf8(PQgetvalue(res, r, 0)), atoi(PQgetvalue(res, r, 1))});
    }
    PQclear(res);
    return rows;
}

void StatementCacheTest::run(PGconn *conn, const char *sql)
{
    PGresult *res = PQexec(conn, sql);
    // The status is read before PQclear(), which frees the result it comes from.
    const ExecStatusType status = PQresultStatus(res);
    PQclear(res);
    QVERIFY2(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK, sql);
}

void StatementCacheTest::initTestCase()
{
    m_server = std::make_unique<TestDatabase>();
}

void StatementCacheTest::cleanupTestCase()
{
    m_server.reset();
}

void StatementCacheTest::init()
{
    m_db = std::make_unique<Database>();
    m_db->open(m_server->conninfo());
    // Several statements in one text run unprepared, so this set-up leaves nothing in the list the
    // tests count.
    m_db->execute(QStringLiteral("DROP TABLE IF EXISTS scache; CREATE TABLE scache (a integer, b text);"
                                 "INSERT INTO scache VALUES (1, 'um'), (2, 'dois')"));
}

void StatementCacheTest::cleanup()
{
    m_db.reset();
}

void StatementCacheTest::preparedOnceAndReused()
{
    const QString sql = QStringLiteral("SELECT b FROM scache WHERE a = $1");
    // The parameter runs 1, 2, 1, 2, 1, so one statement text is executed five times with changing
    // values.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(m_db->execute(sql, {1 + i % 2}).rows.at(0).at(0).toString(),
                 i % 2 ? QStringLiteral("dois") : QStringLiteral("um"));
    // Without parameters too.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m_db->execute(QStringLiteral("SELECT count(*) FROM scache")).rows.at(0).at(0),
                 QVariant(2LL));

    const auto statements = serverStatements(m_db->handle());
    // Eight executions leave two statements, listed in the order they were first prepared: the
    // parameterised one with 5 runs, the count with 3.
    QCOMPARE(statements.size(), 2);
    QCOMPARE(statements.at(0), qMakePair(sql, 5));
    QCOMPARE(statements.at(1), qMakePair(QStringLiteral("SELECT count(*) FROM scache"), 3));
    QCOMPARE(m_db->statementCache().size(), 2);
}

void StatementCacheTest::parameterTypesKeepTheirMeaning()
{
    // One text, values of different types: each runs as it would unprepared
    // (an integer first must not make a later decimal or text an integer).
    const QString sql = QStringLiteral("SELECT $1 AS v");
    QCOMPARE(m_db->execute(sql, {7}).rows.at(0).at(0), QVariant(7LL));
    QCOMPARE(m_db->execute(sql, {1.5}).rows.at(0).at(0), QVariant(1.5));
    QCOMPARE(m_db->execute(sql, {QStringLiteral("abc")}).rows.at(0).at(0), QVariant(QStringLiteral("abc")));
    // 5000000000 does not fit in 32 bits, so it goes as bigint and gets a statement of its own
    // beside the integer one.
    QCOMPARE(m_db->execute(sql, {5000000000LL}).rows.at(0).at(0), QVariant(5000000000LL));
    // 8 reuses the statement prepared for 7, and the null below reuses the one prepared for the
    // text; that is how six executions end with four statements.
    QCOMPARE(m_db->execute(sql, {8}).rows.at(0).at(0), QVariant(8LL));
    QCOMPARE(m_db->execute(sql, {QVariant()}).rows.at(0).at(0), QVariant());
    // integer, numeric, untyped (text and null), bigint
    QCOMPARE(serverStatements(m_db->handle()).size(), 4);
}

void StatementCacheTest::leastRecentlyUsedMakesRoom()
{
    m_db->statementCache().setCapacity(3);
    auto statement = [](int n) { return QStringLiteral("SELECT %1 + a FROM scache WHERE a = $1").arg(n); };
    // With room for three, 1, 2 and 3 fill the cache and the second 1 makes 2 the oldest. Then 4
    // pushes out 2, 5 pushes out 3, and the last 1 is still held. Each query adds a = 1 to its
    // number, so statement 4 returns 5.
    for (int n : {1, 2, 3, 1, 4, 5, 1})
        QCOMPARE(m_db->execute(statement(n), {1}).rows.at(0).at(0), QVariant(qlonglong(n + 1)));
    QStringList held;
    for (const auto &row : serverStatements(m_db->handle()))
        held << row.first;
    // Sorted so that the comparison does not depend on the order of preparation.
    held.sort();
    QCOMPARE(held, (QStringList{statement(1), statement(4), statement(5)}));
    QCOMPARE(m_db->statementCache().size(), 3);
}

void StatementCacheTest::severalStatementsRunUnprepared()
{
    // A prepared statement can hold just one command, so this text has to go to the server
    // unprepared. The result is that of the last command: two rows, the first already showing the
    // update.
    const Result result = m_db->execute(QStringLiteral("UPDATE scache SET b = 'x' WHERE a = 1; SELECT b FROM "
                                                       "scache ORDER BY a"));
    QCOMPARE(result.rows.size(), 2);
    QCOMPARE(result.rows.at(0).at(0), QVariant(QStringLiteral("x")));
    QVERIFY(serverStatements(m_db->handle()).isEmpty());
    // One statement ending in a semicolon is still one statement.
    m_db->execute(QStringLiteral("SELECT 1;\n"));
    QCOMPARE(serverStatements(m_db->handle()).size(), 1);
}

void StatementCacheTest::resetConnectionPreparesAgain()
{
    const QString sql = QStringLiteral("SELECT b FROM scache WHERE a = $1");
    m_db->execute(sql, {1});
    // A different backend PID proves that PQreset() really opened a new session, in which no
    // statement of the old one exists.
    const int before = PQbackendPID(m_db->handle());
    PQreset(m_db->handle());
    QVERIFY(PQbackendPID(m_db->handle()) != before);
    QCOMPARE(m_db->execute(sql, {2}).rows.at(0).at(0), QVariant(QStringLiteral("dois")));
    // One execution, not two: the count belongs to the statement prepared in the new session.
    QCOMPARE(serverStatements(m_db->handle()), (QList<QPair<QString, int>>{{sql, 1}}));
}

void StatementCacheTest::deallocatedBehindOurBack()
{
    const QString sql = QStringLiteral("SELECT b FROM scache WHERE a = $1");
    m_db->execute(sql, {1});
    // The server forgets the statement while the Database object is not told, so the next
    // execute() starts from a cache entry that no longer holds.
    run(m_db->handle(), "DEALLOCATE ALL");
    QCOMPARE(m_db->execute(sql, {2}).rows.at(0).at(0), QVariant(QStringLiteral("dois")));
    QCOMPARE(serverStatements(m_db->handle()), (QList<QPair<QString, int>>{{sql, 1}}));
}

void StatementCacheTest::changedTableIsPreparedAgain()
{
    const QString sql = QStringLiteral("SELECT * FROM scache WHERE a = $1");
    QCOMPARE(m_db->execute(sql, {1}).columnNames.size(), 2);
    // The new column changes what SELECT * returns, and the server refuses to run a prepared
    // statement whose result type has changed.
    run(m_db->handle(), "ALTER TABLE scache ADD COLUMN c integer DEFAULT 9");
    const Result result = m_db->execute(sql, {1});
    QCOMPARE(result.columnNames,
             (QVector<QString>{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    QCOMPARE(result.rows.at(0).at(2), QVariant(9LL));
    // The stale statement is gone from the session, the new one is used.
    QCOMPARE(serverStatements(m_db->handle()), (QList<QPair<QString, int>>{{sql, 1}}));
}

void StatementCacheTest::changedTableInsideATransaction()
{
    // Inside a transaction the failure has already aborted the caller's
    // work, so it is reported; the statement is prepared again afterwards.
    const QString sql = QStringLiteral("SELECT * FROM scache WHERE a = $1");
    // Prepared before the table changes, so that the execution inside the transaction meets the
    // stale statement.
    m_db->execute(sql, {1});
    run(m_db->handle(), "ALTER TABLE scache ADD COLUMN c integer DEFAULT 9");
    m_db->startTransaction();
    const auto error = dbErrorOf([&] { m_db->execute(sql, {1}); });
    QVERIFY(error);
    QCOMPARE(error->sqlState(), QStringLiteral("0A000"));
    m_db->rollback();
    QCOMPARE(m_db->execute(sql, {1}).columnNames.size(), 3);
    // Other statements run in between may be listed too, so only rows with this text are compared.
    // A stale copy left in the session would show as a second row.
    QList<QPair<QString, int>> ofSql;
    for (const auto &row : serverStatements(m_db->handle())) {
        if (row.first == sql)
            ofSql.append(row);
    }
    QCOMPARE(ofSql, (QList<QPair<QString, int>>{{sql, 1}}));
}

void StatementCacheTest::abortedTransactionStillEnds()
{
    const QString sql = QStringLiteral("SELECT b FROM scache WHERE a = $1");
    m_db->execute(sql, {1});
    m_db->startTransaction();
    QVERIFY(dbErrorOf([&] { m_db->execute(QStringLiteral("SELECT 1 / 0")); }));
    const auto error = dbErrorOf([&] { m_db->execute(sql, {1}); });
    QVERIFY(error);
    // 25P02 is the server's answer to any ordinary statement in a transaction that has already
    // failed; the division by zero above caused that failure.
    QCOMPARE(error->sqlState(), QStringLiteral("25P02"));
    m_db->rollback();
    QVERIFY(!m_db->inTransaction());
    QCOMPARE(m_db->execute(sql, {2}).rows.at(0).at(0), QVariant(QStringLiteral("dois")));
    // The two executions are the one before the transaction and the one after the rollback. The
    // refused one adds nothing, and the statement was not prepared anew, which would have
    // restarted the count.
    QCOMPARE(serverStatements(m_db->handle()).first(), qMakePair(sql, 2));
}

void StatementCacheTest::adoptedSessionKeepsNoneOfOurs()
{
    PGconn *host = PQconnectdb(m_server->conninfo().toUtf8().constData());
    QCOMPARE(PQstatus(host), CONNECTION_OK);
    // This name lacks the prefix that serverStatements() looks for, so it stays out of the counts
    // below and is checked by name at the end.
    run(host, "PREPARE host_own AS SELECT 1");
    {
        Database first;
        first.adopt(host);
        first.execute(QStringLiteral("SELECT $1::integer + 1"), {1});
        first.execute(QStringLiteral("SELECT 2"));
        QCOMPARE(serverStatements(host).size(), 2);
        // Closing an adopted connection removes the statements this object prepared but leaves the
        // session open, as the next query on it shows.
        first.close();
        QVERIFY(serverStatements(host).isEmpty());

        // A second instance on the same session (the module loaded again)
        // never collides with names of the first.
        Database second;
        second.adopt(host);
        second.execute(QStringLiteral("SELECT 2"));
        first.adopt(host);
        first.execute(QStringLiteral("SELECT 2"));
        // The same text is prepared once by each object, so two rows mean two different names in
        // one session.
        QCOMPARE(serverStatements(host).size(), 2);
    }
    // Both objects have been destroyed at the brace above, while the connection is still open, so
    // their statements could still be removed.
    QVERIFY(serverStatements(host).isEmpty());
    PGresult *res = PQexec(host, "SELECT count(*) FROM pg_prepared_statements WHERE name = 'host_own'");
    QCOMPARE(QByteArray(PQgetvalue(res, 0, 0)), QByteArray("1"));
    PQclear(res);
    PQfinish(host);
}

QTEST_GUILESS_MAIN(StatementCacheTest)
#include "StatementCacheTest.moc"
