// The limits the server puts on an operator's session whatever program
// opened it (the station, another module of the host, psql): a session left
// idle inside a transaction is ended, and the locks it held go with it.

#include "SchemaProbe.h"
#include "TestDatabase.h"
#include "TestRole.h"
#include "db/Database.h"
#include "db/Transaction.h"

#include <QScopeGuard>
#include <QTest>
#include <libpq-fe.h>
#include <memory>

using db::Database;
using namespace schemaprobe;

class SessionLimitsTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    Database m_admin;

    static QString conninfoOf(const TestDatabase &test, const TestRole &role)
    {
        return test.conninfoAs(role.name()) + QStringLiteral(" password=") + role.password();
    }

    int backends(qlonglong pid)
    {
        return rows(m_admin, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = :PID"),
                    {{QStringLiteral("PID"), pid}})
            .value(0)
            .toInt();
    }

private Q_SLOTS:
    void initTestCase() { m_admin.open(m_test.conninfo()); }

    // The demo operator, and an operator the plant adds after the schema was
    // migrated, log in with the server's limit in force.
    void idleLimitReachesEveryOperator_data()
    {
        QTest::addColumn<bool>("addedLater");
        QTest::newRow("the demo operator") << false;
        QTest::newRow("an operator added later") << true;
    }

    void idleLimitReachesEveryOperator()
    {
        QFETCH(bool, addedLater);
        std::unique_ptr<TestRole> role;
        auto session = std::make_unique<Database>();
        if (addedLater) {
            role = std::make_unique<TestRole>(m_test, TestRole::Release::None);
            session->open(conninfoOf(m_test, *role));
        } else {
            session = login(m_test, Operador);
        }
        QCOMPARE(rows(*session, QStringLiteral("SHOW idle_in_transaction_session_timeout")),
                 QStringList{"1min"});
    }

    // A session that locked an order and then went quiet inside its
    // transaction is ended by the server, and a station can lock the order
    // again. The login's own setting shortens the limit for the test.
    void anIdleSessionHoldingAnOrderIsEnded()
    {
        TestRole role(m_test, TestRole::Release::None);
        m_admin.execute(
            QStringLiteral("INSERT INTO zelta_pcp.usuario_linha_producao (id_linha_producao, usuario) "
                           "VALUES (2, upper($1))"),
            {role.name()});
        TestRole::run(
            TestDatabase::adminConninfo(),
            QStringLiteral("ALTER ROLE %1 SET idle_in_transaction_session_timeout = '1s'").arg(role.name()));

        PGconn *quiet = PQconnectdb(conninfoOf(m_test, role).toUtf8().constData());
        const auto close = qScopeGuard([&] { PQfinish(quiet); });
        QCOMPARE(PQstatus(quiet), CONNECTION_OK);
        const qlonglong pid = PQbackendPID(quiet);
        // A recording holds the order locked until its transaction ends.
        const QByteArray grava = QByteArrayLiteral(
            "SELECT count(*) FROM pkg_pesagem_desossa.grava_pesagem(2001, NULL, '{12.5}', 1, 'M', NULL, NULL, "
            "1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'DEMO', NULL, NULL, "
            "NULL, NULL, NULL)");
        for (const char *sql : {"BEGIN", grava.constData()}) {
            PGresult *res = PQexec(quiet, sql);
            const ExecStatusType status = PQresultStatus(res);
            PQclear(res);
            QVERIFY2(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK, PQerrorMessage(quiet));
        }

        QTRY_COMPARE_WITH_TIMEOUT(backends(pid), 0, 30000);
        PGresult *res = PQexec(quiet, "SELECT 1");
        PQclear(res);
        const QString told = QString::fromUtf8(PQerrorMessage(quiet));
        QVERIFY2(told.contains(QLatin1String("idle-in-transaction timeout")), qPrintable(told));

        Database station;
        station.open(m_test.conninfoAs(Operador));
        db::Transaction transaction(station);
        QCOMPARE(stateOf(station, QString::fromLatin1(grava)), QStringLiteral("ok"));
    }
};

QTEST_GUILESS_MAIN(SessionLimitsTest)
#include "tst_sessionlimits.moc"
