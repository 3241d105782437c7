#include "Database.h"

#include "PgTypes.h"
#include "ReplyWait.h"
#include "Result.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTime>
#include <QTimeZone>
#include <QtDebug>
#include <climits>
#include <libpq-fe.h>
#include <limits>
#include <memory>
#include <string.h>
#include <utility>
#include <vector>

namespace db {

namespace {

using ResultPtr = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The error of a failed statement: the server's primary message and
// SQLSTATE, or libpq's own message when the failure is on our side (a lost
// connection, for instance).
// SQLSTATEs of a session the server ended or lost: connection exceptions,
// and an administrator's or a shutdown's termination.
bool sessionEnded(const QString &state)
{
    return state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
           state == QLatin1String("57P02") || state == QLatin1String("57P03");
}

// What the operator reads when the server is gone. libpq's own text is
// English and the server's translation cannot run on a session that has
// ended, so the words are the module's; the detail goes to the log.
DbError lostConnectionError(bool unreachable, const QString &detail)
{
    if (!detail.isEmpty())
        qWarning("database connection: %s", qPrintable(detail));
    if (unreachable)
        return DbError(
            QCoreApplication::translate("db::Database",
                                        "Sem conexão com o banco de dados. Verifique a rede e o servidor e "
                                        "tente novamente; se persistir, feche e abra a pesagem."),
            QString::fromLatin1(DbError::ConnectionLostState));
    return DbError(QCoreApplication::translate("db::Database",
                                               "A conexão com o banco de dados foi perdida e a operação não "
                                               "foi concluída. Verifique a pesagem na grade; a estação se "
                                               "reconecta na próxima operação."),
                   QString::fromLatin1(DbError::ConnectionLostState));
}

// COMMIT was sent and no answer came: the server may have kept the work or
// not. The operator must look before doing it again.
DbError outcomeUnknownError(const QString &detail)
{
    if (!detail.isEmpty())
        qWarning("database connection lost during COMMIT: %s", qPrintable(detail));
    return DbError(QCoreApplication::translate(
                       "db::Database", "A conexão com o banco de dados foi perdida durante a gravação "
                                       "e não se sabe se ela foi concluída. Confira a pesagem na grade "
                                       "antes de pesar de novo; a estação se reconecta na próxima "
                                       "operação."),
                   QString::fromLatin1(DbError::OutcomeUnknownState));
}

// Keepalive and user time-outs: a link that died without a word (a cable
// pulled, a switch gone) is noticed within about half a minute instead of
// the system's hours. For the module's own connections they are conninfo
// defaults the caller's conninfo may override; on a host's connection only
// the server's end gets them, per transaction.
constexpr int KeepalivesIdleS = 10;
constexpr int KeepalivesIntervalS = 5;
constexpr int KeepalivesCount = 3;
constexpr int TcpUserTimeoutMs = 30000;
constexpr int ConnectTimeoutS = 10;

DbError errorOf(PGconn *conn, const PGresult *res, bool statement = true)
{
    QString message;
    QString state;
    if (res) {
        message = QString::fromUtf8(PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY));
        state = QString::fromUtf8(PQresultErrorField(res, PG_DIAG_SQLSTATE));
        if (message.isEmpty())
            message = QString::fromUtf8(PQresultErrorMessage(res)).trimmed();
    }
    if (message.isEmpty() && conn)
        message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    if (message.isEmpty())
        message = QStringLiteral("The database did not answer");
    // A statement on a session that ended; a connection that cannot be
    // opened keeps libpq's text, which names what is wrong with it.
    if (statement && (sessionEnded(state) || (conn && PQstatus(conn) == CONNECTION_BAD)))
        return lostConnectionError(false, message);
    if (statement && state == QLatin1String("57014")) {
        qWarning("database: %s", qPrintable(message));
        return DbError(QCoreApplication::translate(
                           "db::Database", "O banco de dados não respondeu a tempo (outra estação pode "
                                           "estar usando o mesmo registro) e a operação não foi "
                                           "concluída. Tente novamente."),
                       state);
    }
    // A row another station holds (the order every recording locks first,
    // or a box), not obtained within the lock time-out.
    if (statement && state == QLatin1String("55P03")) {
        qWarning("database: %s", qPrintable(message));
        return DbError(QCoreApplication::translate(
                           "db::Database", "A ordem de produção (ou a caixa) está sendo gravada por outra "
                                           "estação neste momento e a operação não foi concluída. Aguarde "
                                           "alguns segundos e tente novamente."),
                       state);
    }
    return DbError(message, state);
}

// One parameter as libpq takes it.
struct EncodedParam
{
    QByteArray data;
    unsigned int type = pgtype::Unknown;
    bool binary = false;
    bool null = false;
};

EncodedParam textParam(const QString &text, unsigned int type)
{
    return {text.toUtf8(), type, false, false};
}

QString doubleText(double value)
{
    if (qIsNaN(value))
        return QStringLiteral("NaN");
    if (qIsInf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // The shortest text that reads back as the same double.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString timeText(const QTime &time)
{
    return time.toString(time.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
}

// Types chosen so that statements read naturally: integers, doubles, dates
// and times carry their type (so ":N IS NULL", "SELECT :N" or "date + :N"
// work); texts and nulls are left for the server to infer from where they
// are used, like a quoted literal (so a text compares with a number or a
// date column). Integers that fit are int4, which PostgreSQL widens to
// bigint and numeric implicitly, while bigint would not narrow to an
// integer function argument.
EncodedParam encodeParam(const QVariant &value, int position)
{
    if (value.isNull())
        return {{}, pgtype::Unknown, false, true};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return textParam(value.toBool() ? QStringLiteral("true") : QStringLiteral("false"), pgtype::Bool);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong: {
        const qlonglong n = value.toLongLong();
        const bool fits = n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max();
        return textParam(QString::number(n), fits ? pgtype::Int4 : pgtype::Int8);
    }
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong n = value.toULongLong();
        const bool fits = n <= qulonglong(std::numeric_limits<qint64>::max());
        return textParam(QString::number(n), fits ? pgtype::Int8 : pgtype::Numeric);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return textParam(doubleText(value.toDouble()), pgtype::Numeric);
    case QMetaType::QString:
    case QMetaType::QChar: {
        // libpq sends text up to its first NUL: the server would store a
        // value cut short. Refused instead.
        const QString text = value.toString();
        if (text.contains(QChar(0)))
            throw DbError(
                QStringLiteral("Parameter $%1 holds a NUL character, which a text value cannot carry")
                    .arg(position));
        return textParam(text, pgtype::Unknown);
    }
    case QMetaType::QByteArray:
        // Sent in binary form: the bytes travel as they are, zero bytes included.
        return {value.toByteArray(), pgtype::Bytea, true, false};
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        if (!date.isValid())
            return {{}, pgtype::Date, false, true};
        return textParam(date.toString(QStringLiteral("yyyy-MM-dd")), pgtype::Date);
    }
    case QMetaType::QDateTime: {
        // Columns hold wall-clock time without zone, read back as local time.
        const QDateTime dateTime = value.toDateTime().toLocalTime();
        if (!dateTime.isValid())
            return {{}, pgtype::Timestamp, false, true};
        return textParam(dateTime.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
                             timeText(dateTime.time()),
                         pgtype::Timestamp);
    }
    case QMetaType::QTime: {
        const QTime time = value.toTime();
        if (!time.isValid())
            return {{}, pgtype::Time, false, true};
        return textParam(timeText(time), pgtype::Time);
    }
    default:
        throw DbError(QStringLiteral("Parameter $%1 has a value of unsupported type %2")
                          .arg(position)
                          .arg(QString::fromLatin1(value.typeName())));
    }
}

double parseDouble(const QByteArray &text)
{
    if (text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    return text.toDouble();
}

// "HH:mm:ss" with an optional fraction of up to six digits; Qt keeps milliseconds.
QTime parseTime(const QString &text)
{
    QTime time = QTime::fromString(text.left(8), QStringLiteral("HH:mm:ss"));
    if (time.isValid() && text.size() > 9 && text.at(8) == QLatin1Char('.'))
        time = time.addMSecs(text.mid(9, 3).leftJustified(3, QLatin1Char('0')).toInt());
    return time;
}

// ISO form "yyyy-MM-dd HH:mm:ss[.ffffff][+hh[:mm[:ss]]]"; a zone offset
// (timestamptz) is converted to local time.
QDateTime parseTimestamp(const QString &text, bool withZone)
{
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    QString rest = text.mid(11);
    if (!withZone)
        return QDateTime(date, parseTime(rest));
    qsizetype sign = rest.lastIndexOf(QLatin1Char('+'));
    if (sign < 0)
        sign = rest.lastIndexOf(QLatin1Char('-'));
    if (sign < 0)
        return {};
    const QStringList parts = rest.mid(sign + 1).split(QLatin1Char(':'));
    int offset = 0;
    for (int i = 0; i < 3; ++i)
        offset = offset * 60 + (i < parts.size() ? parts.at(i).toInt() : 0);
    if (rest.at(sign) == QLatin1Char('-'))
        offset = -offset;
    return QDateTime(date, parseTime(rest.left(sign)), QTimeZone(offset)).toLocalTime();
}

QVariant decodeValue(unsigned int oid, const char *text, int length)
{
    const QByteArray bytes = QByteArray::fromRawData(text, length);
    switch (fieldTypeFromOid(oid)) {
    case FieldType::Boolean:
        return QVariant(bytes == "t");
    case FieldType::Integer:
        return QVariant(bytes.toLongLong());
    case FieldType::Numeric:
        // numeric arrives as a double: its exact decimal scale is not kept.
        return QVariant(parseDouble(bytes));
    case FieldType::Date:
        return QVariant(QDate::fromString(QString::fromLatin1(bytes), Qt::ISODate));
    case FieldType::DateTime:
        return QVariant(parseTimestamp(QString::fromLatin1(bytes), oid == pgtype::TimestampTz));
    case FieldType::Time:
        return QVariant(parseTime(QString::fromLatin1(bytes)));
    case FieldType::Blob: {
        size_t size = 0;
        unsigned char *raw = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &size);
        if (!raw)
            throw DbError(QStringLiteral("Cannot read a blob value (out of memory)"));
        QByteArray blob(reinterpret_cast<const char *>(raw), qsizetype(size));
        PQfreemem(raw);
        return QVariant(blob);
    }
    case FieldType::Text:
    case FieldType::Unknown:
        break;
    }
    return QVariant(QString::fromUtf8(bytes));
}

Result readResult(PGresult *res)
{
    Result result;
    const int columns = PQnfields(res);
    for (int c = 0; c < columns; ++c) {
        result.columnNames.append(QString::fromUtf8(PQfname(res, c)));
        result.columnTypes.append(fieldTypeFromOid(PQftype(res, c)));
    }
    const int rows = PQntuples(res);
    result.rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QVector<QVariant> row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(res, r, c))
                row.append(QVariant());
            else
                row.append(decodeValue(PQftype(res, c), PQgetvalue(res, r, c), PQgetlength(res, r, c)));
        }
        result.rows.append(row);
    }
    result.rowsAffected = QByteArray(PQcmdTuples(res)).toLongLong();
    result.command = QString::fromUtf8(PQcmdStatus(res)).section(QLatin1Char(' '), 0, 0);
    return result;
}

} // namespace

Database::Database() = default;

Database::~Database()
{
    close();
}

void Database::adopt(PGconn *handle)
{
    if (!handle)
        throw DbError(QStringLiteral("No database connection was handed over"));
    close();
    m_conn = handle;
    m_owned = false;
    ++m_sessionNumber;
}

void Database::open(const QString &conninfo)
{
    close();
    // Our texts are UTF-8; ask for it on the connection itself.
    // The link's time-outs come before the conninfo, which may override them.
    QByteArray info = conninfo.toUtf8();
    const QByteArray idle = QByteArray::number(KeepalivesIdleS);
    const QByteArray interval = QByteArray::number(KeepalivesIntervalS);
    const QByteArray count = QByteArray::number(KeepalivesCount);
    const QByteArray userTimeout = QByteArray::number(TcpUserTimeoutMs);
    const QByteArray connectTimeout = QByteArray::number(ConnectTimeoutS);
    const char *keywords[] = {"keepalives",       "keepalives_idle",  "keepalives_interval",
                              "keepalives_count", "tcp_user_timeout", "connect_timeout",
                              "dbname",           "client_encoding",  nullptr};
    const char *values[] = {"1",
                            idle.constData(),
                            interval.constData(),
                            count.constData(),
                            userTimeout.constData(),
                            connectTimeout.constData(),
                            info.constData(),
                            "UTF8",
                            nullptr};
    PGconn *conn = PQconnectStartParams(keywords, values, 1);
    // libpq keeps its own copy; a password in ours does not linger.
    explicit_bzero(info.data(), size_t(info.size()));
    if (!conn)
        throw DbError(QStringLiteral("Cannot start a database connection (out of memory)"));
    ReplyWait &wait = m_statements.replyWait();
    wait.setLimit(connectLimit(conn));
    const ReplyWait::Connect outcome = wait.finishConnect(conn);
    if (outcome != ReplyWait::Connect::Connected) {
        const DbError error =
            outcome == ReplyWait::Connect::TimedOut
                ? lostConnectionError(
                      true, QStringLiteral("no answer from the server within %1 ms while connecting")
                                .arg(wait.limit()))
                : errorOf(conn, nullptr, false);
        PQfinish(conn);
        throw error;
    }
    m_conn = conn;
    m_owned = true;
    ++m_sessionNumber;
    if (afterConnect) {
        try {
            afterConnect(*this);
        } catch (...) {
            close();
            throw;
        }
    }
}

void Database::close()
{
    // The host's session outlives us: leave none of our statements in it.
    if (m_conn && !m_owned)
        m_statements.release(m_conn);
    m_statements.clear();
    if (m_conn && m_owned)
        PQfinish(m_conn);
    m_conn = nullptr;
    m_owned = false;
}

bool Database::isConnected() const
{
    return m_conn && !isLost();
}

bool Database::isLost() const
{
    // A reset that did not finish in time leaves the connection half-open.
    return m_conn && (PQstatus(m_conn) != CONNECTION_OK || m_statements.replyWait().gaveUp());
}

QString Database::param(const QString &name) const
{
    for (const QString &line : m_params) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0 && QStringView(line).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

DbError Database::connectionLost(bool unreachable) const
{
    return lostConnectionError(unreachable,
                               m_conn ? QString::fromUtf8(PQerrorMessage(m_conn)).trimmed() : QString());
}

int Database::connectLimit(PGconn *conn) const
{
    int limit = m_statementTimeout > 0 ? m_statementTimeout + m_replyMargin : 0;
    PQconninfoOption *options = conn ? PQconninfo(conn) : nullptr;
    for (PQconninfoOption *option = options; option && option->keyword; ++option) {
        if (qstrcmp(option->keyword, "connect_timeout") != 0 || !option->val)
            continue;
        bool ok = false;
        const int seconds = QByteArray(option->val).trimmed().toInt(&ok);
        if (ok && seconds > 0) {
            const int ms = int(qMin<qint64>(qint64(qMax(seconds, 2)) * 1000, INT_MAX));
            limit = limit > 0 ? qMin(limit, ms) : ms;
        }
    }
    PQconninfoFree(options);
    return limit;
}

void Database::reconnect()
{
    if (!m_conn)
        throw DbError(QStringLiteral("Not connected to the database"));
    // The statements prepared lived in the session that is gone. A session
    // that never answered is dropped too: the reset closes its socket.
    m_statements.clear();
    ReplyWait &wait = m_statements.replyWait();
    wait.setLimit(connectLimit(m_conn));
    if (!wait.resetConnection(m_conn) || PQstatus(m_conn) != CONNECTION_OK)
        throw connectionLost(true);
    ++m_sessionNumber;
    if (afterConnect)
        afterConnect(*this);
}

int Database::lockTimeout() const
{
    if (m_lockTimeout > 0 && m_statementTimeout > 0)
        return qMax(1, qMin(m_lockTimeout, m_statementTimeout / 2));
    return m_lockTimeout;
}

void Database::startTransaction()
{
    // A second BEGIN would only warn, and the inner COMMIT would then end the
    // outer work early.
    if (inTransaction())
        throw DbError(QStringLiteral("A transaction is already open"));
    // One round trip: the time-outs come with the BEGIN. The server's end of
    // the link gets keepalives and a user time-out, so that the locks of a
    // station whose link died are released soon; on a Unix socket the
    // server ignores them.
    QString sql = QStringLiteral("BEGIN");
    if (m_statementTimeout > 0)
        sql += QStringLiteral("; SET LOCAL statement_timeout = %1").arg(m_statementTimeout);
    if (lockTimeout() > 0)
        sql += QStringLiteral("; SET LOCAL lock_timeout = %1").arg(lockTimeout());
    sql += QStringLiteral("; SET LOCAL tcp_keepalives_idle = %1; SET LOCAL tcp_keepalives_interval = %2"
                          "; SET LOCAL tcp_keepalives_count = %3; SET LOCAL tcp_user_timeout = %4")
               .arg(KeepalivesIdleS)
               .arg(KeepalivesIntervalS)
               .arg(KeepalivesCount)
               .arg(TcpUserTimeoutMs);
    execute(sql);
}

void Database::commit()
{
    // Found lost before COMMIT is sent: the server has dropped the work.
    const bool lostBefore = isLost();
    Result result;
    try {
        result = execute(QStringLiteral("COMMIT"));
    } catch (const DbError &e) {
        if (!lostBefore && e.isConnectionLost())
            throw outcomeUnknownError(m_conn ? QString::fromUtf8(PQerrorMessage(m_conn)).trimmed()
                                             : QString());
        throw;
    }
    // COMMIT of a transaction that failed earlier rolls it back without an
    // error; the caller must not believe its work was saved.
    if (result.command == QLatin1String("ROLLBACK"))
        throw DbError(QStringLiteral("The transaction was rolled back because of an earlier error"),
                      QStringLiteral("25P02"));
}

void Database::rollback()
{
    // A session that ended took its transaction with it: nothing is left
    // to undo, and the next statement may start a new session.
    if (isLost()) {
        m_lostInTransaction = false;
        return;
    }
    execute(QStringLiteral("ROLLBACK"));
}

bool Database::inTransaction() const
{
    if (!m_conn)
        return false;
    const PGTransactionStatusType status = PQtransactionStatus(m_conn);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

namespace {

// The session settings our values depend on: texts travel as UTF-8 and dates
// are read in ISO form.
constexpr const char *NeededEncoding = "UTF8";
constexpr const char *NeededDateStyle = "ISO";

bool encodingDiffers(PGconn *conn)
{
    const char *encoding = PQparameterStatus(conn, "client_encoding");
    return encoding && qstrcmp(encoding, NeededEncoding) != 0;
}

bool dateStyleDiffers(PGconn *conn)
{
    const char *dateStyle = PQparameterStatus(conn, "DateStyle");
    return dateStyle && qstrncmp(dateStyle, "ISO", 3) != 0;
}

void setDateStyle(PGconn *conn, ReplyWait &wait, const QByteArray &style)
{
    char *literal = PQescapeLiteral(conn, style.constData(), size_t(style.size()));
    if (!literal)
        throw errorOf(conn, nullptr);
    const QByteArray sql = QByteArrayLiteral("SET DateStyle TO ") + literal;
    PQfreemem(literal);
    ResultPtr res(wait.exec(conn, sql.constData()), PQclear);
    if (PQresultStatus(res.get()) != PGRES_COMMAND_OK)
        throw errorOf(conn, res.get());
}

// Transaction control carries no values, and a setting changed around it
// would land on the wrong side of the transaction's boundary: a restore made
// just after BEGIN is undone by the ROLLBACK.
bool isTransactionControl(const QString &sql)
{
    static const QRegularExpression control(
        QStringLiteral("^\\s*(BEGIN|START\\s+TRANSACTION|COMMIT|END|ROLLBACK|ABORT|SAVEPOINT|RELEASE)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return control.match(sql).hasMatch();
}

// As PQsetClientEncoding, within the wait's bound: libpq follows the
// server's report of the new encoding.
void setEncoding(PGconn *conn, ReplyWait &wait, const QByteArray &encoding)
{
    const QByteArray sql = QByteArrayLiteral("SET client_encoding TO '") + encoding + '\'';
    ResultPtr res(wait.exec(conn, sql.constData()), PQclear);
    if (PQresultStatus(res.get()) != PGRES_COMMAND_OK)
        throw errorOf(conn, res.get());
}

} // namespace

// Gives one statement the session settings it needs and, on a connection
// the host owns, puts the host's own settings back afterwards: the host's
// session keeps its encoding and date style whatever the module runs.
class Database::SessionFormats
{
public:
    SessionFormats(Database &db, const QString &sql) : m_conn(db.m_conn), m_wait(db.m_statements.replyWait())
    {
        // An aborted transaction takes no SET; the statement (a ROLLBACK)
        // returns no data that depends on them anyway.
        if (PQtransactionStatus(m_conn) == PQTRANS_INERROR || isTransactionControl(sql))
            return;
        const bool restore = !db.m_owned;
        if (encodingDiffers(m_conn)) {
            const QByteArray previous = PQparameterStatus(m_conn, "client_encoding");
            setEncoding(m_conn, m_wait, NeededEncoding);
            if (restore)
                m_encoding = previous;
        }
        if (dateStyleDiffers(m_conn)) {
            const QByteArray previous = PQparameterStatus(m_conn, "DateStyle");
            try {
                setDateStyle(m_conn, m_wait, NeededDateStyle);
            } catch (...) {
                this->restore();
                throw;
            }
            if (restore)
                m_dateStyle = previous;
        }
    }
    ~SessionFormats()
    {
        try {
            restore();
        } catch (const DbError &) {
            // The statement aborted the host's transaction: its rollback
            // undoes our SET together with the rest.
        }
    }
    SessionFormats(const SessionFormats &) = delete;
    SessionFormats &operator=(const SessionFormats &) = delete;

    void restore()
    {
        if (PQtransactionStatus(m_conn) == PQTRANS_INERROR) {
            m_dateStyle.clear();
            m_encoding.clear();
            return;
        }
        if (!m_dateStyle.isEmpty())
            setDateStyle(m_conn, m_wait, std::exchange(m_dateStyle, {}));
        if (!m_encoding.isEmpty())
            setEncoding(m_conn, m_wait, std::exchange(m_encoding, {}));
    }

private:
    PGconn *m_conn;
    ReplyWait &m_wait;
    QByteArray m_encoding;
    QByteArray m_dateStyle;
};

void Database::endCopy(bool copyIn)
{
    // Ends the COPY so that the connection stays usable.
    if (copyIn) {
        PQputCopyEnd(m_conn, "COPY is not supported");
    } else {
        char *buffer = nullptr;
        while (PQgetCopyData(m_conn, &buffer, 0) > 0)
            PQfreemem(buffer);
    }
    while (PGresult *rest = PQgetResult(m_conn))
        PQclear(rest);
}

Result Database::execute(const QString &sql, const QVector<QVariant> &params)
{
    if (!m_conn)
        throw DbError(QStringLiteral("Not connected to the database"));
    if (isLost()) {
        // Inside a unit of work the rest of it must fail too, until it is
        // ended: a new session would run it without what came before.
        if (m_units > 0 || m_lostInTransaction)
            throw connectionLost(false);
        reconnect();
    }
    ReplyWait &wait = m_statements.replyWait();
    wait.setLimit(m_statementTimeout > 0 ? m_statementTimeout + m_replyMargin : 0);
    wait.setCancelGrace(m_replyMargin);
    const bool wasInTransaction = inTransaction();
    const auto track = qScopeGuard([this, wasInTransaction] {
        if (!isLost())
            m_lostInTransaction = inTransaction();
        else
            m_lostInTransaction = wasInTransaction;
    });
    if (beforeStatement)
        beforeStatement(sql);
    SessionFormats sessionFormats(*this, sql);
    const QByteArray text = sql.toUtf8();

    PGresult *raw = nullptr;
    if (params.isEmpty()) {
        // Without parameters the text may hold several statements; the last one's result counts.
        raw = m_statements.execute(m_conn, text, 0, nullptr, nullptr, nullptr, nullptr);
    } else {
        std::vector<EncodedParam> encoded;
        encoded.reserve(params.size());
        for (int i = 0; i < params.size(); ++i)
            encoded.push_back(encodeParam(params.at(i), i + 1));
        std::vector<unsigned int> types;
        std::vector<const char *> values;
        std::vector<int> lengths;
        std::vector<int> formats;
        for (const EncodedParam &p : encoded) {
            types.push_back(p.type);
            values.push_back(p.null ? nullptr : p.data.constData());
            lengths.push_back(int(p.data.size()));
            formats.push_back(p.binary ? 1 : 0);
        }
        raw = m_statements.execute(m_conn, text, int(encoded.size()), types.data(), values.data(),
                                   lengths.data(), formats.data());
    }

    ResultPtr res(raw, PQclear);
    if (wait.gaveUp())
        throw lostConnectionError(
            false,
            QStringLiteral("no answer from the server within %1 ms").arg(wait.limit() + wait.cancelGrace()));
    switch (PQresultStatus(res.get())) {
    case PGRES_COMMAND_OK:
    case PGRES_TUPLES_OK:
    case PGRES_EMPTY_QUERY:
        return readResult(res.get());
    case PGRES_COPY_IN:
    case PGRES_COPY_OUT:
        endCopy(PQresultStatus(res.get()) == PGRES_COPY_IN);
        throw DbError(QStringLiteral("COPY statements are not supported"));
    default:
        throw errorOf(m_conn, res.get());
    }
}

} // namespace db
