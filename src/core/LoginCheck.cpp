#include "LoginCheck.h"

#include "Clock.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"

#include <QDateTime>
#include <QScopeGuard>
#include <QVector>
#include <libpq-fe.h>
#include <memory>
#include <string.h>

namespace LoginCheck {

namespace {

// A value in a connection string: quoted, backslash and quote escaped, so an
// empty value stays a value (libpq takes the environment only for a keyword
// left out).
void appendValue(QByteArray &conninfo, const char *keyword, const QByteArray &value)
{
    if (!conninfo.isEmpty())
        conninfo += ' ';
    conninfo += keyword;
    conninfo += "='";
    for (const char c : value) {
        if (c == '\\' || c == '\'')
            conninfo += '\\';
        conninfo += c;
    }
    conninfo += '\'';
}

bool isSocket(const QByteArray &host)
{
    return host.startsWith('/') || host.startsWith('@');
}

struct Throttle
{
    int wrongInARow = 0;
    QDateTime lastWrong;
};

Throttle &throttle()
{
    static Throttle state;
    return state;
}

// SQLSTATE of a statement the server cancelled (its statement time-out, or
// the cancel the station's reply wait asks for).
constexpr const char *CancelledState = "57014";

// The login of the typed user, on a connection of its own that waits as the
// station's statements wait (its connect and statement time-outs and reply
// margin); null when the user or password was not accepted. A server that
// does not finish the login in time throws DbError, in the operator's words.
std::unique_ptr<db::Database> login(const db::Database &station, const QString &typedUser,
                                    const QString &password)
{
    QByteArray conninfo = loginConninfo(station.handle(), typedUser, password);
    if (conninfo.isEmpty())
        return nullptr;
    QString text = QString::fromUtf8(conninfo);
    explicit_bzero(conninfo.data(), size_t(conninfo.size()));
    const auto forget =
        qScopeGuard([&text] { explicit_bzero(text.data(), size_t(text.size()) * sizeof(QChar)); });
    auto conn = std::make_unique<db::Database>();
    conn->setStatementTimeout(station.statementTimeout());
    conn->setReplyMargin(station.replyMargin());
    // One call on a session that ends with it: nothing to prepare.
    conn->statementCache().setCapacity(0);
    try {
        conn->open(text);
    } catch (const db::DbError &error) {
        if (error.isConnectionLost())
            throw;
        return nullptr;
    }
    if (!PQconnectionUsedPassword(conn->handle()))
        return nullptr;
    return conn;
}

} // namespace

QString roleName(const QString &typedUser)
{
    return typedUser.trimmed().toLower();
}

QByteArray loginConninfo(PGconn *main, const QString &typedUser, const QString &password)
{
    if (!main || PQstatus(main) != CONNECTION_OK)
        return {};
    const QByteArray user = roleName(typedUser).toUtf8();
    QByteArray secret = password.toUtf8();
    if (user.isEmpty() || secret.isEmpty())
        return {};

    // The server the station's connection reached, not the list it was given.
    const QByteArray host = PQhost(main);
    const QByteArray hostaddr = isSocket(host) ? QByteArray() : QByteArray(PQhostaddr(main));

    // No service is named: a service the environment names (PGSERVICE) can
    // only fill settings left out, and none that routes or authenticates is.
    QByteArray conninfo;
    PQconninfoOption *options = PQconninfo(main);
    if (!options)
        return {};
    for (PQconninfoOption *option = options; option->keyword; ++option) {
        const QByteArray keyword = option->keyword;
        QByteArray value = option->val ? QByteArray(option->val) : QByteArray();
        bool fixed = true;
        if (keyword == "host")
            value = host;
        else if (keyword == "hostaddr")
            value = hostaddr;
        else if (keyword == "port")
            value = PQport(main);
        else if (keyword == "dbname")
            value = PQdb(main);
        else if (keyword == "user")
            value = user;
        else if (keyword == "password")
            value = secret;
        else if (keyword == "passfile")
            value = "/dev/null";
        else if (keyword == "service")
            continue; // libpq refuses an empty one; see below
        else if (keyword == "options")
            value.clear();
        else if (keyword == "sslmode" && PQsslInUse(main) &&
                 (value.isEmpty() || value == "prefer" || value == "allow"))
            value = "require"; // never weaker than what the station has
        else if (keyword == "target_session_attrs")
            value = "any";
        else if (keyword == "connect_timeout")
            value = "10";
        else if (keyword == "client_encoding")
            value = "UTF8";
        else if (keyword == "application_name" || keyword == "fallback_application_name")
            value = "pesagem-login";
        else
            fixed = false;
        // A setting the station's connection leaves unset stays unset, unless
        // the environment could fill it: then it is given empty (libpq's default).
        if (!fixed && !option->val && !option->envvar)
            continue;
        appendValue(conninfo, option->keyword, value);
        if (keyword == "password")
            explicit_bzero(value.data(), size_t(value.size()));
    }
    PQconninfoFree(options);
    explicit_bzero(secret.data(), size_t(secret.size()));
    return conninfo;
}

bool connects(const db::Database &station, const QString &typedUser, const QString &password)
{
    try {
        return login(station, typedUser, password) != nullptr;
    } catch (const db::DbError &) {
        return false;
    }
}

Release release(db::Database &station, const QString &typedUser, const QString &password, Purpose purpose)
{
    if (!station.handle())
        return Release::Refused;
    // The station's session, as the server names it.
    db::SqlQuery sessao(station);
    sessao.setSql(QStringLiteral("SELECT zelta.id_sessao() ID_SESSAO"));
    sessao.open();
    const QString session = sessao.value(QStringLiteral("ID_SESSAO")).toString();

    const std::unique_ptr<db::Database> supervisor = login(station, typedUser, password);
    if (!supervisor)
        return Release::Refused;
    // The server gives the call up after the station's statement time-out,
    // as it does the station's recordings: a release log another session
    // holds locked fails in words instead of holding the station.
    if (station.statementTimeout() > 0)
        supervisor->execute(QStringLiteral("SET statement_timeout = %1").arg(station.statementTimeout()));
    try {
        supervisor->execute(purpose == Purpose::SecondCopy
                                ? QStringLiteral("SELECT pkg_liberacao.libera_segunda_via($1)")
                                : QStringLiteral("SELECT pkg_liberacao.libera_sessao($1)"),
                            {session});
    } catch (const db::DbError &error) {
        // A call that timed out or a connection lost is told to the operator;
        // any other refusal (no permission to release, no grant) is an answer.
        if (error.isConnectionLost() || error.sqlState() == QLatin1String(CancelledState))
            throw;
        return Release::NotAllowed;
    }
    return Release::Granted;
}

qint64 userCode(db::Database &station, const QString &username)
{
    db::SqlQuery query(station);
    query.setSql(QStringLiteral("SELECT USER_ID FROM ZELTA.ALL_USERS WHERE USERNAME = :USUARIO"));
    query.bind(QStringLiteral("USUARIO"), username.trimmed().toUpper());
    query.open();
    return query.isEmpty() ? 0 : query.value(QStringLiteral("USER_ID")).toLongLong();
}

bool mayRelease(db::Database &station, const QString &username)
{
    db::SqlQuery query(station);
    query.setSql(QStringList{QStringLiteral("SELECT COALESCE(MAX(F.LIBERA_PESAGEM_DESOSSA), 0) LIBERA"),
                             QStringLiteral("  FROM ZELTA_RH.FUNCIONARIO F"),
                             QStringLiteral(" WHERE F.USERNAME = :USUARIO"),
                             QStringLiteral("   AND F.ATIVO = 1")});
    query.bind(QStringLiteral("USUARIO"), username.trimmed().toUpper());
    query.open();
    return query.value(QStringLiteral("LIBERA")).toInt() == 1;
}

int secondsToWait()
{
    const Throttle &state = throttle();
    if (state.wrongInARow < FreeTries || !state.lastWrong.isValid())
        return 0;
    const qint64 passed = state.lastWrong.secsTo(localNow());
    // A clock set back counts as a full wait still to come.
    if (passed < 0)
        return WaitSeconds;
    return passed >= WaitSeconds ? 0 : int(WaitSeconds - passed);
}

void recordTry(bool accepted)
{
    Throttle &state = throttle();
    if (accepted) {
        state = Throttle();
        return;
    }
    ++state.wrongInARow;
    state.lastWrong = localNow();
}

} // namespace LoginCheck
