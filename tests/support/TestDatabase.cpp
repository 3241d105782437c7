/*
 * Gives a test its own PostgreSQL database by cloning a template through short-lived
 * administrative connections. The cluster's conninfo is read from a file, and variants of it are
 * made by parsing it into a map, replacing values and writing it out again. Helpers report failure
 * by exception; the constructor retries and then aborts, while the destructor only warns.
 */
#include "TestDatabase.h"

#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QStringList>
#include <QTest>
#include <libpq-fe.h>
#include <stdexcept>
#include <unistd.h>

namespace {

QMap<QString, QString> parseConninfo(const QString &conninfo)
{
    QMap<QString, QString> result;
    char *error = nullptr;
    PQconninfoOption *options = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    if (!options) {
        // The text is copied before libpq's buffer is freed; the pointer can be null when libpq
        // ran out of memory.
        QString message = QString::fromUtf8(error ? error : "bad conninfo");
        PQfreemem(error);
        throw std::runtime_error(message.toStdString());
    }
    for (PQconninfoOption *o = options; o->keyword; ++o) {
        // Options without a value are left out, so libpq applies its own defaults when the rebuilt
        // string is used.
        if (o->val)
            result.insert(QString::fromUtf8(o->keyword), QString::fromUtf8(o->val));
    }
    PQconninfoFree(options);
    return result;
}

QString buildConninfo(const QMap<QString, QString> &values)
{
    QStringList parts;
    for (auto it = values.begin(); it != values.end(); ++it) {
        QString value = it.value();
        // Backslashes go first: a'b becomes a\'b. In the other order the backslash added for the
        // quote would itself be doubled and the quote would end the value.
        value.replace(QLatin1String("\\"), QLatin1String("\\\\"))
            .replace(QLatin1String("'"), QLatin1String("\\'"));
        parts << it.key() + QLatin1String("='") + value + QLatin1Char('\'');
    }
    return parts.join(QLatin1Char(' '));
}

QString withValues(const QString &conninfo, const QMap<QString, QString> &changes)
{
    QMap<QString, QString> values = parseConninfo(conninfo);
    for (auto it = changes.begin(); it != changes.end(); ++it)
        values.insert(it.key(), it.value());
    return buildConninfo(values);
}

// Takes commands only: a query returning rows ends in PGRES_TUPLES_OK and would throw here. Pass
// one statement at a time, since CREATE DATABASE and DROP DATABASE cannot run in a transaction
// block, which several statements in one PQexec would form.
void runAdmin(const QString &sql)
{
    PGconn *conn = PQconnectdb(TestDatabase::adminConninfo().toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        QString message = QString::fromUtf8(PQerrorMessage(conn));
        // Even a failed connection must be finished, after its message has been copied.
        PQfinish(conn);
        throw std::runtime_error(message.toStdString());
    }
    PGresult *res = PQexec(conn, sql.toUtf8().constData());
    const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    QString message = QString::fromUtf8(PQresultErrorMessage(res));
    PQclear(res);
    PQfinish(conn);
    if (!ok)
        throw std::runtime_error(message.toStdString());
}

} // namespace

QString TestDatabase::adminConninfo()
{
    QFile file(QStringLiteral(PESAGEM_TEST_CLUSTER "/conninfo"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The test cluster is not running (no %s); run the tests through ctest.", PESAGEM_TEST_CLUSTER);
    return QString::fromUtf8(file.readAll()).trimmed();
}

TestDatabase::TestDatabase()
{
    m_name = QStringLiteral("t_%1_%2").arg(getpid()).arg(QRandomGenerator::global()->generate() % 1000000);
    // Cloning needs the template free of other sessions; tests running in
    // parallel may clone at the same moment, so retry briefly.
    for (int attempt = 0;; ++attempt) {
        try {
            runAdmin(QStringLiteral("CREATE DATABASE %1 TEMPLATE pesagem_template").arg(m_name));
            break;
        } catch (const std::exception &e) {
            // Any error is retried, not just a busy template: 51 attempts with 50 pauses of 100
            // ms, so a lasting fault aborts after about five seconds of waiting.
            if (attempt >= 50)
                qFatal("Cannot create the test database: %s", e.what());
            QTest::qWait(100);
        }
    }
    m_conninfo = withValues(adminConninfo(), {{QStringLiteral("dbname"), m_name}});
}

TestDatabase::~TestDatabase()
{
    try {
        // FORCE ends sessions still connected to the clone, which would otherwise make the drop
        // fail.
        runAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    } catch (const std::exception &e) {
        qWarning("Cannot drop the test database %s: %s", qPrintable(m_name), e.what());
    }
}

QString TestDatabase::conninfoAs(const QString &user) const
{
    return withValues(m_conninfo, {{QStringLiteral("user"), user}});
}
