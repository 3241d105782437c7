/*
 * Checks the PostgreSQL connection layer by running real statements and comparing values, types,
 * error states and connection state. One connection, opened before the first test and emptied of
 * rows before each test or data row, serves most tests. Tests that lose, slow down, adopt or
 * reconfigure a connection open their own, so the shared one stays usable. Expected failures go
 * through dbErrorOf, which hands back the caught error or nothing, so a test can tell "no error"
 * from "wrong error".
 */
#include "db/Database.h"
#include "DbErrorCapture.h"
#include "TestDatabase.h"
#include "db/Result.h"
#include "db/SqlQuery.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <libpq-fe.h>
#include <memory>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace db;

// Lets FieldType be stored in a QVariant, which the test table columns and QFETCH need.
Q_DECLARE_METATYPE(db::FieldType)

// The connection, values, errors and transactions against the real server.
class DatabaseTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void parameterTypes_data();
    void parameterTypes();
    void zonedTimestampReadAsLocalTime();
    void namedBinds();
    void missingBindIsAnError();
    void textWithNulIsRefused_data();
    void textWithNulIsRefused();
    void serverErrors_data();
    void serverErrors();
    void lostConnection();
    void aSlowStatementIsCancelledWithinTheBound();
    void aSilentServerAtStartUpIsGivenUp_data();
    void aSilentServerAtStartUpIsGivenUp();
    void ownConnectionsWatchTheLink_data();
    void ownConnectionsWatchTheLink();
    void adoptNeverClosesTheHostConnection();
    void adoptedSessionWithOtherFormats();
    void afterConnect();
    void badConninfo();
    void transactions();

private:
    // Created in initTestCase(), not with the test object, and the source of the conninfo for the
    // tests' connections.
    std::unique_ptr<TestDatabase> m_server;
    // The shared connection. It is declared after m_server and so is destroyed before it, the same
    // order that cleanupTestCase() follows.
    Database m_db;
};

void DatabaseTest::initTestCase()
{
    m_server = std::make_unique<TestDatabase>();
    m_db.open(m_server->conninfo());
    // Without parameters one call can carry several statements. The column types matter to the
    // rows below: numeric(12,3) rounds to three decimals, char(3) pads with blanks, and
    // timestamp(0) and timestamp(3) differ in the fractions they keep. The primary key gets the
    // name uniq_pkey, which an expected error message quotes.
    m_db.execute(
        QStringLiteral("CREATE SCHEMA dbtest;"
                       "CREATE TABLE dbtest.vals (i integer, b bigint, n numeric(12,3), f float8,"
                       " t text, vc varchar(40), ch char(3), d date, ts timestamp(0), ts3 timestamp(3),"
                       " tm time, bl bytea, flag boolean);"
                       "CREATE TABLE dbtest.uniq (code integer PRIMARY KEY)"));
}

// The connection is closed first, while the object behind its conninfo still exists.
void DatabaseTest::cleanupTestCase()
{
    m_db.close();
    m_server.reset();
}

// Runs before each test and each data row. A test that failed halfway may have left a transaction
// open; it must be rolled back first, since an aborted transaction would refuse the DELETE and an
// open one would keep it uncommitted.
void DatabaseTest::init()
{
    if (m_db.inTransaction())
        m_db.rollback();
    m_db.execute(QStringLiteral("DELETE FROM dbtest.vals; DELETE FROM dbtest.uniq"));
}

// Each row names the column, the value bound to it, the value expected back and the reported field
// type. The expected value also fixes the QVariant type: integers come back as qlonglong and
// numerics as double, whatever was bound.
void DatabaseTest::valuesRoundTrip_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<FieldType>("type");

    QByteArray allBytes;
    for (int i = 255; i >= 0; --i)
        allBytes.append(char(i));
    // Quotes, a backslash, UTF-8 characters of two, three and four bytes, and ":X" and "$1", which
    // look like placeholders but must stay plain data. Its 31 characters fit the varchar(40)
    // column too.
    const QString text = QStringLiteral("O'Brien \"aspas\" \\ ção ✓ 🐄 :X $1");

    QTest::newRow("null integer") << "i" << QVariant() << QVariant() << FieldType::Integer;
    QTest::newRow("null text") << "t" << QVariant() << QVariant() << FieldType::Text;
    QTest::newRow("null blob") << "bl" << QVariant() << QVariant() << FieldType::Blob;
    QTest::newRow("integer") << "i" << QVariant(-42) << QVariant(qlonglong(-42)) << FieldType::Integer;
    // This is 2^53 + 1, the first whole number a double can't hold; a detour through double would
    // return 9007199254740992.
    QTest::newRow("bigint") << "b" << QVariant(qlonglong(9007199254740993))
                            << QVariant(qlonglong(9007199254740993)) << FieldType::Integer;
    QTest::newRow("numeric") << "n" << QVariant(1234.567) << QVariant(1234.567) << FieldType::Numeric;
    QTest::newRow("numeric from integer") << "n" << QVariant(7) << QVariant(7.0) << FieldType::Numeric;
    // The column, not the client, does the rounding: 0.12349 is stored as 0.123.
    QTest::newRow("numeric rounded to scale")
        << "n" << QVariant(0.12349) << QVariant(0.123) << FieldType::Numeric;
    QTest::newRow("double") << "f" << QVariant(0.1) << QVariant(0.1) << FieldType::Numeric;
    // One third has no short decimal form, so it comes back equal only if enough digits travel in
    // both directions.
    QTest::newRow("double full precision")
        << "f" << QVariant(1.0 / 3.0) << QVariant(1.0 / 3.0) << FieldType::Numeric;
    QTest::newRow("text") << "t" << QVariant(text) << QVariant(text) << FieldType::Text;
    QTest::newRow("empty text is not null")
        << "t" << QVariant(QString("")) << QVariant(QString("")) << FieldType::Text;
    QTest::newRow("varchar") << "vc" << QVariant(text) << QVariant(text) << FieldType::Text;
    // The server pads char(3) to its full width and the blanks are kept on reading, so "A" returns
    // as "A" with two blanks.
    QTest::newRow("char padded") << "ch" << QVariant(QString("A")) << QVariant(QString("A  "))
                                 << FieldType::Text;
    QTest::newRow("text from integer") << "t" << QVariant(15) << QVariant(QString("15")) << FieldType::Text;
    QTest::newRow("date") << "d" << QVariant(QDate(2024, 2, 29)) << QVariant(QDate(2024, 2, 29))
                          << FieldType::Date;
    QTest::newRow("date from text") << "d" << QVariant(QString("2023-12-31")) << QVariant(QDate(2023, 12, 31))
                                    << FieldType::Date;
    QTest::newRow("timestamp") << "ts" << QVariant(QDateTime(QDate(2024, 3, 31), QTime(23, 59, 58)))
                               << QVariant(QDateTime(QDate(2024, 3, 31), QTime(23, 59, 58)))
                               << FieldType::DateTime;
    QTest::newRow("timestamp milliseconds")
        << "ts3" << QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 678)))
        << QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 678))) << FieldType::DateTime;
    QTest::newRow("timestamp from date")
        << "ts" << QVariant(QDate(2024, 5, 1)) << QVariant(QDateTime(QDate(2024, 5, 1), QTime(0, 0)))
        << FieldType::DateTime;
    QTest::newRow("time") << "tm" << QVariant(QTime(6, 30, 15)) << QVariant(QTime(6, 30, 15))
                          << FieldType::Time;
    // The length 8 is given because a QByteArray built from the literal alone would stop at the
    // first zero byte. The quote and the backslash with "x" could be taken for escapes if the
    // bytes were handled as text.
    QTest::newRow("blob with zero bytes") << "bl" << QVariant(QByteArray("a\0b\0\0'\\x", 8))
                                          << QVariant(QByteArray("a\0b\0\0'\\x", 8)) << FieldType::Blob;
    QTest::newRow("blob of every byte")
        << "bl" << QVariant(allBytes) << QVariant(allBytes) << FieldType::Blob;
    QTest::newRow("empty blob is not null")
        << "bl" << QVariant(QByteArray("")) << QVariant(QByteArray("")) << FieldType::Blob;
    QTest::newRow("boolean") << "flag" << QVariant(true) << QVariant(true) << FieldType::Boolean;
    QTest::newRow("boolean false") << "flag" << QVariant(false) << QVariant(false) << FieldType::Boolean;
}

void DatabaseTest::valuesRoundTrip()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    QFETCH(FieldType, type);

    // The column name comes from the table above; the value is always bound.
    m_db.execute(QStringLiteral("INSERT INTO dbtest.vals (%1) VALUES ($1)").arg(column), {value});
    const Result result = m_db.execute(QStringLiteral("SELECT %1 FROM dbtest.vals").arg(column));
    QCOMPARE(result.columnNames, QVector<QString>{column});
    // The type comes from the column description, so a null value still reports the type of its
    // column.
    QCOMPARE(result.columnTypes, QVector<FieldType>{type});
    // Exactly one row is there because init() emptied the table before this data row.
    QCOMPARE(result.rows.size(), 1);
    const QVariant actual = result.rows.at(0).at(0);
    // Nullness and type are compared on their own, because QVariant equality converts between
    // number types: an int 7 equals a qlonglong 7 and would hide a wrong type.
    QCOMPARE(actual.isNull(), expected.isNull());
    QCOMPARE(actual.typeId(), expected.typeId());
    QCOMPARE(actual, expected);
}

// Each statement gives the server a different amount of context for working out the type of $1, so
// the rows show which types must be sent along and which must be left open.
void DatabaseTest::parameterTypes_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("param");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("text selected") << "SELECT $1" << QVariant(QString("abc")) << QVariant(QString("abc"));
    QTest::newRow("text compared") << "SELECT $1 = 'abc'" << QVariant(QString("abc")) << QVariant(true);
    // PostgreSQL has no operator between integer and text, so a text parameter must be sent
    // without a fixed type and take the type of what it is compared with. The date row below needs
    // the same.
    QTest::newRow("text compared with number")
        << "SELECT 10 = $1" << QVariant(QString("10")) << QVariant(true);
    QTest::newRow("text compared with date")
        << "SELECT DATE '2024-01-01' = $1" << QVariant(QString("2024-01-01")) << QVariant(true);
    QTest::newRow("null selected") << "SELECT $1" << QVariant() << QVariant();
    QTest::newRow("integer selected") << "SELECT $1" << QVariant(7) << QVariant(qlonglong(7));
    // The statement itself says nothing about the type of $1, so the server accepts it only if the
    // integer's type comes with the value.
    QTest::newRow("integer tested for null") << "SELECT $1 IS NULL" << QVariant(7) << QVariant(false);
    QTest::newRow("integer arithmetic") << "SELECT $1 + 1" << QVariant(41) << QVariant(qlonglong(42));
    // 2024 is a leap year: two days after 28 February is 1 March.
    QTest::newRow("integer added to date")
        << "SELECT DATE '2024-02-28' + $1" << QVariant(2) << QVariant(QDate(2024, 3, 1));
    // The start argument of substr is a 32-bit integer. PostgreSQL doesn't narrow a bigint by
    // itself here, so an int must not be sent as one.
    QTest::newRow("integer to integer argument")
        << "SELECT substr('abcdef', $1, 2)" << QVariant(3) << QVariant(QString("cd"));
    // One more than the largest 32-bit integer, so the value needs the wider type.
    QTest::newRow("bigint compared") << "SELECT $1 > 2147483647" << QVariant(qlonglong(2147483648))
                                     << QVariant(true);
    // The round function with a number of decimals exists for numeric but not for double
    // precision, so a double can't be sent as float8.
    QTest::newRow("double to numeric argument")
        << "SELECT round($1, 2)" << QVariant(3.14159) << QVariant(3.14);
    QTest::newRow("double compared with numeric") << "SELECT 2.5 = $1" << QVariant(2.5) << QVariant(true);
    QTest::newRow("date arithmetic") << "SELECT $1 + 1" << QVariant(QDate(2023, 12, 31))
                                     << QVariant(QDate(2024, 1, 1));
    QTest::newRow("boolean negated") << "SELECT NOT $1" << QVariant(true) << QVariant(false);
    QTest::newRow("blob length") << "SELECT length($1)" << QVariant(QByteArray("\0\0\0", 3))
                                 << QVariant(qlonglong(3));
}

void DatabaseTest::parameterTypes()
{
    QFETCH(QString, sql);
    QFETCH(QVariant, param);
    QFETCH(QVariant, expected);

    const QVariant actual = m_db.execute(sql, {param}).rows.at(0).at(0);
    QCOMPARE(actual.typeId(), expected.typeId());
    QCOMPARE(actual, expected);
}

void DatabaseTest::zonedTimestampReadAsLocalTime()
{
    // The server writes the value in its session zone (+05:30 here); it
    // must come back as the same instant in the station's local time.
    m_db.execute(QStringLiteral("SET TimeZone = 'Asia/Kolkata'"));
    const QVariant value =
        m_db.execute(QStringLiteral("SELECT TIMESTAMPTZ '2024-01-02 10:00:00.250+00' AS t")).rows.at(0).at(0);
    // The connection is shared, so the zone is put back before the first check can end the test.
    m_db.execute(QStringLiteral("RESET TimeZone"));
    const QDateTime expected =
        QDateTime(QDate(2024, 1, 2), QTime(10, 0, 0, 250), QTimeZone::utc()).toLocalTime();
    // QDateTime equality compares instants, so a value still marked as UTC would pass the next
    // line. The time spec is therefore checked apart.
    QCOMPARE(value.toDateTime().timeSpec(), Qt::LocalTime);
    QCOMPARE(value.toDateTime(), expected);
}

// Names match whatever their case: ":Val" and ":VAL" are one parameter, filled by the bind of
// "val". Column lookup works the same way, so "B" finds the alias b, with "x" and "y" joined to
// "xy".
void DatabaseTest::namedBinds()
{
    SqlQuery query(m_db);
    query.setSql(
        QStringList{QStringLiteral("SELECT :Val AS a,"), QStringLiteral("       :VAL || :other AS b")});
    query.bind(QStringLiteral("val"), QStringLiteral("x"));
    query.bind(QStringLiteral("OTHER"), QStringLiteral("y"));
    // A bind with no placeholder in the statement is ignored, not refused.
    query.bind(QStringLiteral("NOT_IN_THE_STATEMENT"), 1);
    query.open();
    QCOMPARE(query.value(QStringLiteral("a")), QVariant(QStringLiteral("x")));
    QCOMPARE(query.value(QStringLiteral("B")), QVariant(QStringLiteral("xy")));
}

void DatabaseTest::textWithNulIsRefused_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("named");
    // Text parameters travel as C strings, so without the check this one would arrive as "COM1".
    const QString inside = QStringLiteral("COM1") + QChar(0) + QStringLiteral("/dev/sda");
    QTest::newRow("positional, inside") << QVariant(inside) << false;
    QTest::newRow("named, inside") << QVariant(inside) << true;
    QTest::newRow("named, at the end") << QVariant(QStringLiteral("OPERADOR") + QChar(0)) << true;
    // The value is a QChar, not a QString, so the refusal has to cover each type that is sent as
    // text.
    QTest::newRow("a NUL character alone") << QVariant::fromValue(QChar(0)) << false;
}

// A text with a NUL would reach the server cut short at it: a value the
// operator never meant. It is refused before anything is sent.
void DatabaseTest::textWithNulIsRefused()
{
    QFETCH(QVariant, value);
    QFETCH(bool, named);
    std::optional<DbError> error;
    // The two routes name the culprit differently: a named bind is reported by its parameter name
    // in capitals, though it was bound as "texto", and a positional one by its number.
    if (named) {
        SqlQuery query(m_db);
        query.setSql(QStringLiteral("INSERT INTO dbtest.vals (i, t) VALUES (1, :TEXTO)"));
        query.bind(QStringLiteral("texto"), value);
        error = dbErrorOf([&] { query.execSql(); });
        QVERIFY(error);
        QVERIFY2(error->message().contains(QStringLiteral("TEXTO")), qPrintable(error->message()));
    } else {
        error = dbErrorOf(
            [&] { m_db.execute(QStringLiteral("INSERT INTO dbtest.vals (i, t) VALUES (1, $1)"), {value}); });
        QVERIFY(error);
        QVERIFY2(error->message().contains(QStringLiteral("$1")), qPrintable(error->message()));
    }
    QVERIFY2(error->message().contains(QStringLiteral("NUL")), qPrintable(error->message()));
    // No row was stored, so the refused insert had no effect on the table.
    QCOMPARE(m_db.execute(QStringLiteral("SELECT count(*) FROM dbtest.vals")).rows.at(0).at(0).toLongLong(),
             0);
    // Blobs carry zero bytes as data.
    m_db.execute(QStringLiteral("INSERT INTO dbtest.vals (i, bl) VALUES (2, $1)"), {QByteArray("a\0b", 3)});
    // All three bytes are counted, including the zero in the middle.
    QCOMPARE(m_db.execute(QStringLiteral("SELECT length(bl) FROM dbtest.vals")).rows.at(0).at(0).toLongLong(),
             3);
}

void DatabaseTest::missingBindIsAnError()
{
    SqlQuery query(m_db);
    query.setSql(QStringLiteral("SELECT :A, :Never_Bound"));
    query.bind(QStringLiteral("a"), 1);
    const auto error = dbErrorOf([&] { query.open(); });
    QVERIFY(error);
    // The name is reported in capitals, not as it is written in the statement.
    QCOMPARE(error->message(), QStringLiteral("Parameter 'NEVER_BOUND' has no value"));
    // The failed open leaves the query closed, and the same object can be used again below.
    QVERIFY(!query.isActive());

    // An explicit null is a value.
    query.bind(QStringLiteral("never_bound"), QVariant());
    // Only the missing value had to be added; the statement and the value of "a" survived the
    // failed open. Fields count from zero, so value(1) is the second one.
    query.open();
    QVERIFY(query.value(1).isNull());
}

void DatabaseTest::serverErrors_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("sqlState");
    QTest::addColumn<QString>("message");

    // Both equal keys are in one statement, so the violation needs no earlier row, and the failed
    // statement stores neither of them.
    QTest::newRow("unique violation") << "INSERT INTO dbtest.uniq VALUES (1), (1)"
                                      << "23505"
                                      << "duplicate key value violates unique constraint \"uniq_pkey\"";
    QTest::newRow("syntax") << "SELEC 1"
                            << "42601"
                            << "syntax error at or near \"SELEC\"";
    QTest::newRow("missing table") << "SELECT * FROM dbtest.nothing"
                                   << "42P01"
                                   << "relation \"dbtest.nothing\" does not exist";
    // The divisor is the row count of a table that init() has just emptied, so it is zero when the
    // statement runs.
    QTest::newRow("division by zero") << "SELECT 1 / (SELECT count(*) FROM dbtest.uniq)"
                                      << "22012"
                                      << "division by zero";
    // The block raises its own error with a chosen state. The server replaces the "%" by 12 before
    // the message gets here.
    QTest::newRow("plant refusal")
        << "DO $$BEGIN RAISE EXCEPTION 'Lote bloqueado: %', 12 USING ERRCODE = 'ZP001'; END$$"
        << "ZP001"
        << "Lote bloqueado: 12";
}

void DatabaseTest::serverErrors()
{
    QFETCH(QString, sql);
    QFETCH(QString, sqlState);
    QFETCH(QString, message);

    const auto error = dbErrorOf([&] { m_db.execute(sql); });
    QVERIFY(error);
    QCOMPARE(error->sqlState(), sqlState);
    // The message is the server's primary text alone, with no severity word or position added, and
    // what() must carry the same text.
    QCOMPARE(error->message(), message);
    QCOMPARE(QString::fromStdString(error->what()), message);
    QCOMPARE(error->isPlantRefusal(), sqlState == QLatin1String(DbError::PlantRefusalState));
    // A statement the server refuses doesn't cost the connection.
    QVERIFY(m_db.isConnected());
}

void DatabaseTest::lostConnection()
{
    Database victim;
    victim.open(m_server->conninfo());
    // A transaction is opened first, so that the loss must clear this state too and not just the
    // connection.
    victim.startTransaction();
    // The victim asks for its own process number, because another session, the shared connection,
    // has to end it.
    const QVariant pid = victim.execute(QStringLiteral("SELECT pg_backend_pid()")).rows.at(0).at(0);
    // Waits (up to 10 s) until the backend has really gone.
    const Result killed = m_db.execute(QStringLiteral("SELECT pg_terminate_backend($1, 10000)"), {pid});
    QCOMPARE(killed.rows.at(0).at(0), QVariant(true));

    // The loss is noticed on the next use: this statement fails, and only after it are the
    // connection and transaction states checked.
    const auto error = dbErrorOf([&] { victim.execute(QStringLiteral("SELECT 1")); });
    QVERIFY(error);
    QVERIFY(!error->message().isEmpty());
    QVERIFY(!victim.isConnected());
    QVERIFY(!victim.inTransaction());
    // Later use keeps failing the same way, with or without parameters.
    QVERIFY(dbErrorOf([&] { victim.execute(QStringLiteral("SELECT $1"), {1}); }));
    QVERIFY(dbErrorOf([&] { victim.commit(); }));
}

// Outside a transaction the server's time-out does not run (the session's
// own setting is 0 here): the station's wait asks the server to cancel, the
// operator reads why, and the session stays usable.
void DatabaseTest::aSlowStatementIsCancelledWithinTheBound()
{
    Database slow;
    slow.open(m_server->conninfo());
    // Time-out and margin together come to 500 ms, while the check below allows 900 ms. The
    // statement itself would sleep for ten seconds, so finishing in time proves that it was cut
    // short.
    slow.setStatementTimeout(300);
    slow.setReplyMargin(200);
    // Kept for the last check: the same backend number afterwards proves that the session survived
    // and wasn't replaced by a new connection.
    const int pid = PQbackendPID(slow.handle());
    QElapsedTimer timer;
    timer.start();
    const auto error = dbErrorOf([&] { slow.execute(QStringLiteral("SELECT pg_sleep(10)")); });
    QVERIFY(timer.elapsed() < 3 * 300);
    QVERIFY(error);
    // 57014 is the state PostgreSQL gives a cancelled query, so the server did stop the statement
    // and the station didn't just stop waiting.
    QCOMPARE(error->sqlState(), QStringLiteral("57014"));
    QVERIFY2(error->message().contains(QStringLiteral("não respondeu a tempo")),
             qPrintable(error->message()));
    QVERIFY(slow.isConnected());
    QCOMPARE(slow.execute(QStringLiteral("SELECT pg_backend_pid()")).rows.at(0).at(0).toInt(), pid);
}

// Each row leaves one bound to end the wait: 300 ms comes long before the ten seconds of
// connect_timeout, and a statement time-out of 0 sets no bound, so the two seconds of
// connect_timeout apply.
void DatabaseTest::aSilentServerAtStartUpIsGivenUp_data()
{
    QTest::addColumn<int>("statementTimeout");
    QTest::addColumn<QString>("connectTimeout");
    QTest::newRow("the statement time-out bounds it") << 300 << QStringLiteral("10");
    QTest::newRow("connect_timeout bounds it") << 0 << QStringLiteral("2");
}

// A server that takes the connection and never answers its start-up (a
// frozen server, a link dead on the way): opening ends, and the operator
// reads that the server cannot be reached. The listener never accepts, so
// nothing but the station's own bound can end the wait.
void DatabaseTest::aSilentServerAtStartUpIsGivenUp()
{
    QFETCH(int, statementTimeout);
    QFETCH(QString, connectTimeout);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // When the host is a directory, libpq connects to a Unix socket in it whose name ends in the
    // port number. The name must match the port=5432 given below.
    const QByteArray path = QFile::encodeName(dir.path()) + "/.s.PGSQL.5432";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must be shorter than the field. The structure was zeroed above, so the byte after
    // the copied path ends the string.
    QVERIFY(size_t(path.size()) < sizeof address.sun_path);
    memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QCOMPARE(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    // With a backlog the kernel completes the connection though nobody accepts it, so the client
    // connects and then waits for an answer that never comes.
    QCOMPARE(::listen(listener, 4), 0);

    Database silent;
    // Set before open(), because they must already bound the start-up itself.
    silent.setStatementTimeout(statementTimeout);
    silent.setReplyMargin(200);
    const auto error = dbErrorOf([&] {
        silent.open(QStringLiteral("host='%1' port=5432 dbname=plant user=operador connect_timeout=%2")
                        .arg(dir.path(), connectTimeout));
    });
    ::close(listener);
    // The listener is closed by now, so a failed check can't leave it open.
    QVERIFY(error);
    QVERIFY2(error->isConnectionLost(), qPrintable(error->sqlState()));
    QVERIFY2(error->message().startsWith(QStringLiteral("Sem conexão com o banco de dados")),
             qPrintable(error->message()));
    QVERIFY(!silent.isConnected());
}

void DatabaseTest::ownConnectionsWatchTheLink_data()
{
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("idle");
    QTest::addColumn<QString>("userTimeout");
    QTest::newRow("the station's defaults") << QString() << "10"
                                            << "30000";
    // Both values differ from the defaults in the row above, so the check shows that the station's
    // own settings don't override the conninfo. The idle time is in seconds, the user time-out in
    // milliseconds.
    QTest::newRow("the conninfo's own values") << "keepalives_idle=7 tcp_user_timeout=5000"
                                               << "7"
                                               << "5000";
}

// A link that dies without a word is noticed by keepalives and the user
// time-out; the conninfo may set its own.
void DatabaseTest::ownConnectionsWatchTheLink()
{
    QFETCH(QString, extra);
    QFETCH(QString, idle);
    QFETCH(QString, userTimeout);
    Database own;
    own.open(m_server->conninfo() + QLatin1Char(' ') + extra);
    QMap<QByteArray, QByteArray> options;
    // PQconninfo lists the options this connection really uses, in an array that ends with a null
    // keyword and that the caller must free. The loop copies the strings into the map, so the
    // array can go before the checks. An option without a value becomes an empty entry.
    PQconninfoOption *all = PQconninfo(own.handle());
    for (PQconninfoOption *o = all; o->keyword; ++o)
        options.insert(o->keyword, o->val);
    PQconninfoFree(all);
    QCOMPARE(options.value("keepalives"), QByteArray("1"));
    QCOMPARE(options.value("keepalives_idle"), idle.toLatin1());
    QCOMPARE(options.value("tcp_user_timeout"), userTimeout.toLatin1());
    // These three only have to be set; their values are left open.
    QVERIFY(!options.value("keepalives_interval").isEmpty());
    QVERIFY(!options.value("keepalives_count").isEmpty());
    QVERIFY(!options.value("connect_timeout").isEmpty());
}

void DatabaseTest::adoptNeverClosesTheHostConnection()
{
    // Opened directly with libpq, so it belongs to this test, which ends it with PQfinish.
    PGconn *host = PQconnectdb(m_server->conninfo().toUtf8().constData());
    QCOMPARE(PQstatus(host), CONNECTION_OK);
    {
        Database adopted;
        adopted.adopt(host);
        QVERIFY(!adopted.ownsConnection());
        QCOMPARE(adopted.handle(), host);
        // Leaves a mark in the session that is read back later through the host's own handle.
        adopted.execute(QStringLiteral("SET application_name = 'station'"));
        adopted.close(); // forgets the handle only
        QVERIFY(!adopted.isConnected());
        // Adopted a second time, so that the destructor also runs with a handle still held, after
        // close() has been tried on its own.
        adopted.adopt(host);
        QVERIFY(adopted.isConnected());
    } // destroyed while holding the handle

    // PQstatus reports only what the client side knows, so the query that follows is needed to
    // show that the session still answers.
    QCOMPARE(PQstatus(host), CONNECTION_OK);
    PGresult *res = PQexec(host, "SELECT current_setting('application_name')");
    QCOMPARE(PQresultStatus(res), PGRES_TUPLES_OK);
    QCOMPARE(QByteArray(PQgetvalue(res, 0, 0)), QByteArray("station")); // the same session
    PQclear(res);
    PQfinish(host);
}

void DatabaseTest::adoptedSessionWithOtherFormats()
{
    // A host session that speaks Latin-1 and writes dates day first still
    // gets UTF-8 texts and ISO dates through the station's connection.
    PGconn *host = PQconnectdb(m_server->conninfo().toUtf8().constData());
    // Both settings are changed before adopt() and would spoil the results: a Latin-1 session
    // can't carry the cow character, and the date would be written as 29/02/2024.
    PGresult *set = PQexec(host, "SET client_encoding = 'LATIN1'; SET DateStyle = 'SQL, DMY'");
    QCOMPARE(PQresultStatus(set), PGRES_COMMAND_OK);
    PQclear(set);
    {
        Database adopted;
        adopted.adopt(host);
        const QString text = QStringLiteral("ção 🐄");
        const Result result = adopted.execute(
            QStringLiteral("SELECT $1 AS t, length($1) AS n, chr(231) AS c, DATE '2024-02-29' AS d"), {text});
        QCOMPARE(result.rows.at(0).at(0), QVariant(text));
        // The server counts five characters. The QString has a size of six, since the cow takes
        // two UTF-16 units, so the count also shows that the text arrived as proper UTF-8.
        QCOMPARE(result.rows.at(0).at(1), QVariant(qlonglong(5)));
        QCOMPARE(result.rows.at(0).at(2), QVariant(QStringLiteral("ç")));
        QCOMPARE(result.rows.at(0).at(3), QVariant(QDate(2024, 2, 29)));
    }
    PQfinish(host);
}

void DatabaseTest::afterConnect()
{
    Database database;
    // The hook must be set before open(), which calls it with the new connection ready for
    // statements.
    database.afterConnect = [](Database &db) {
        db.execute(QStringLiteral("SET application_name = 'after-connect'"));
    };
    database.open(m_server->conninfo());
    QVERIFY(database.ownsConnection());
    QCOMPARE(database.execute(QStringLiteral("SELECT current_setting('application_name')")).rows.at(0).at(0),
             QVariant(QStringLiteral("after-connect")));

    // A failing step leaves no connection behind.
    database.afterConnect = [](Database &db) { db.execute(QStringLiteral("SELECT no_such_routine()")); };
    // The same object is opened again while its first connection is still up. After the failure
    // the handle is null, so neither the old connection nor the new one remains.
    const auto error = dbErrorOf([&] { database.open(m_server->conninfo()); });
    QVERIFY(error);
    // 42883 means an undefined function: the hook's own error comes out of open() unchanged.
    QCOMPARE(error->sqlState(), QStringLiteral("42883"));
    QVERIFY(!database.isConnected());
    QCOMPARE(database.handle(), nullptr);
}

void DatabaseTest::badConninfo()
{
    Database database;
    // libpq lets the last of two equal keywords win, so the added dbname replaces the one in the
    // conninfo while server and user stay valid.
    const auto error =
        dbErrorOf([&] { database.open(m_server->conninfo() + QStringLiteral(" dbname=no_such_db")); });
    QVERIFY(error);
    QVERIFY(error->message().contains(QStringLiteral("no_such_db")));
    QVERIFY(!database.isConnected());
}

void DatabaseTest::transactions()
{
    // Counts through the same connection, so inside a transaction it would see uncommitted rows.
    // It is called only after a transaction has ended.
    const auto count = [&] {
        return m_db.execute(QStringLiteral("SELECT count(*) FROM dbtest.uniq")).rows.at(0).at(0).toLongLong();
    };
    QVERIFY(!m_db.inTransaction());

    m_db.startTransaction();
    QVERIFY(m_db.inTransaction());
    // The refused start leaves the running transaction as it was, and the insert and rollback
    // below still work in it.
    QVERIFY(dbErrorOf([&] { m_db.startTransaction(); })); // no nesting
    m_db.execute(QStringLiteral("INSERT INTO dbtest.uniq VALUES ($1)"), {1});
    m_db.rollback();
    QVERIFY(!m_db.inTransaction());
    QCOMPARE(count(), 0);

    m_db.startTransaction();
    m_db.execute(QStringLiteral("INSERT INTO dbtest.uniq VALUES ($1)"), {1});
    m_db.commit();
    QVERIFY(!m_db.inTransaction());
    QCOMPARE(count(), 1);

    // A failed statement leaves the transaction open but unusable; its
    // commit is refused rather than silently rolled back.
    m_db.startTransaction();
    m_db.execute(QStringLiteral("INSERT INTO dbtest.uniq VALUES ($1)"), {2});
    // Key 1 was committed by the previous transaction, so this insert breaks the primary key and
    // aborts the current one.
    QVERIFY(dbErrorOf([&] { m_db.execute(QStringLiteral("INSERT INTO dbtest.uniq VALUES ($1)"), {1}); }));
    QVERIFY(m_db.inTransaction());
    const auto error = dbErrorOf([&] { m_db.commit(); });
    QVERIFY(error);
    // PostgreSQL answers a COMMIT in an aborted transaction with a rollback and no error, so the
    // connection layer has to report this failure itself. It uses 25P02, the state for a failed
    // transaction.
    QCOMPARE(error->sqlState(), QStringLiteral("25P02"));
    QVERIFY(!m_db.inTransaction());
    // Key 2 went with the failed transaction; the one row left is key 1 from the earlier commit.
    QCOMPARE(count(), 1);
}

QTEST_GUILESS_MAIN(DatabaseTest)
#include "DatabaseTest.moc"
