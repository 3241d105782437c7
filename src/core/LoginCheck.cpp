#include "LoginCheck.h"

#include "Clock.h"
#include "db/Database.h"
#include "db/SqlQuery.h"

#include <QDateTime>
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

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;

// The login of the typed user, or null when it was not accepted.
Connection login(PGconn *main, const QString &typedUser, const QString &password)
{
    QByteArray conninfo = loginConninfo(main, typedUser, password);
    if (conninfo.isEmpty())
        return Connection(nullptr, PQfinish);
    Connection conn(PQconnectdb(conninfo.constData()), PQfinish);
    explicit_bzero(conninfo.data(), size_t(conninfo.size()));
    if (PQstatus(conn.get()) != CONNECTION_OK || !PQconnectionUsedPassword(conn.get()))
        return Connection(nullptr, PQfinish);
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
    return login(station.handle(), typedUser, password) != nullptr;
}

Release release(db::Database &station, const QString &typedUser, const QString &password, Purpose purpose)
{
    if (!station.handle())
        return Release::Refused;
    // The station's session, as the server names it.
    db::SqlQuery sessao(station);
    sessao.setSql(QStringLiteral("SELECT zelta.id_sessao() ID_SESSAO"));
    sessao.open();
    const QByteArray session = sessao.value(QStringLiteral("ID_SESSAO")).toString().toUtf8();

    Connection conn = login(station.handle(), typedUser, password);
    if (!conn)
        return Release::Refused;
    const char *values[] = {session.constData()};
    const char *sql = purpose == Purpose::SecondCopy ? "SELECT pkg_liberacao.libera_segunda_via($1)"
                                                     : "SELECT pkg_liberacao.libera_sessao($1)";
    std::unique_ptr<PGresult, decltype(&PQclear)> res(
        PQexecParams(conn.get(), sql, 1, nullptr, values, nullptr, nullptr, 0), PQclear);
    return PQresultStatus(res.get()) == PGRES_TUPLES_OK ? Release::Granted : Release::NotAllowed;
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
