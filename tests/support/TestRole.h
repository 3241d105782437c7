#pragma once

#include "TestDatabase.h"

#include <QRandomGenerator>
#include <QString>
#include <libpq-fe.h>
#include <stdexcept>

// A login role of its own for one test, member of zelta_user, with a known
// password (lower case, like the demo operators') and, when
// asked, an employee row in the test's database. Roles belong to the whole
// cluster, so the name is unique and the role is dropped again.
class TestRole
{
public:
    enum class Release
    {
        None,         // no employee row
        Denied,       // an employee who may not release
        Allowed,      // an employee who may release (closing orders by hand)
        SecondCopies, // an employee who may release second copies of labels only
    };

    TestRole(const TestDatabase &database, Release release)
    {
        m_name =
            QStringLiteral("t_login_%1").arg(QRandomGenerator::global()->generate64() % 1000000000000ULL);
        m_password = QStringLiteral("pw") + QString::number(QRandomGenerator::global()->generate64(), 16);
        run(TestDatabase::adminConninfo(),
            QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'; GRANT zelta_user TO %1")
                .arg(m_name, m_password));
        if (release != Release::None) {
            run(database.conninfo(),
                QStringLiteral("INSERT INTO zelta_rh.funcionario (codigo_empresa, nome, username, "
                               "libera_pesagem_desossa, permite_impressao_2_via) VALUES (1, 'Teste', "
                               "upper('%1'), %2, %3)")
                    .arg(m_name)
                    .arg(release == Release::Allowed ? 1 : 0)
                    .arg(release == Release::SecondCopies ? 1 : 0));
        }
    }

    ~TestRole()
    {
        try {
            run(TestDatabase::adminConninfo(), QStringLiteral("DROP ROLE IF EXISTS %1").arg(m_name));
        } catch (const std::exception &e) {
            qWarning("Cannot drop the test role %s: %s", qPrintable(m_name), e.what());
        }
    }

    TestRole(const TestRole &) = delete;
    TestRole &operator=(const TestRole &) = delete;

    QString name() const { return m_name; }
    QString password() const { return m_password; }

    // Runs statements as the cluster's administrator on the given database.
    static void run(const QString &conninfo, const QString &sql)
    {
        PGconn *conn = PQconnectdb(conninfo.toUtf8().constData());
        PGresult *res = PQstatus(conn) == CONNECTION_OK ? PQexec(conn, sql.toUtf8().constData()) : nullptr;
        const bool ok = res && PQresultStatus(res) == PGRES_COMMAND_OK;
        const QString message = QString::fromUtf8(PQerrorMessage(conn));
        PQclear(res);
        PQfinish(conn);
        if (!ok)
            throw std::runtime_error(message.toStdString());
    }

private:
    QString m_name;
    QString m_password;
};
