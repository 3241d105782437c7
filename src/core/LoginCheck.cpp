#include "LoginCheck.h"

#include "db/Database.h"
#include "db/SqlQuery.h"

#include <QByteArray>
#include <QVector>
#include <libpq-fe.h>
#include <string.h>

namespace LoginCheck {

QString roleName(const QString &typedUser)
{
    return typedUser.trimmed().toLower();
}

bool connects(const db::Database &station, const QString &typedUser, const QString &password)
{
    PGconn *main = station.handle();
    if (!main || PQstatus(main) != CONNECTION_OK)
        return false;
    const QByteArray user = roleName(typedUser).toUtf8();
    QByteArray secret = password.toUtf8();
    // libpq would fill an empty user or password from the environment.
    if (user.isEmpty() || secret.isEmpty())
        return false;

    // The same server as the station's connection; every value is passed on
    // its own, never parsed as a connection string.
    const QByteArray host = PQhost(main);
    const QByteArray hostaddr = PQhostaddr(main);
    const QByteArray port = PQport(main);
    const QByteArray dbname = PQdb(main);
    QVector<const char *> keywords{"host",
                                   "port",
                                   "dbname",
                                   "user",
                                   "password",
                                   "passfile",
                                   "connect_timeout",
                                   "client_encoding",
                                   "application_name"};
    QVector<const char *> values{host.constData(),
                                 port.constData(),
                                 dbname.constData(),
                                 user.constData(),
                                 secret.constData(),
                                 "/dev/null",
                                 "10",
                                 "UTF8",
                                 "pesagem-login"};
    // An address only when it is one (a socket connection has none).
    if (!hostaddr.isEmpty() && !host.startsWith('/')) {
        keywords.append("hostaddr");
        values.append(hostaddr.constData());
    }
    if (PQsslInUse(main)) {
        keywords.append("sslmode");
        values.append("require");
    }
    keywords.append(nullptr);
    values.append(nullptr);

    PGconn *login = PQconnectdbParams(keywords.constData(), values.constData(), 0);
    explicit_bzero(secret.data(), size_t(secret.size()));
    const bool accepted = PQstatus(login) == CONNECTION_OK && PQconnectionUsedPassword(login);
    PQfinish(login);
    return accepted;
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

} // namespace LoginCheck
