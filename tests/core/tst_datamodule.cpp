// The data module: adopting the host's session and opening one of its own.

#include "TestDatabase.h"
#include "core/DataModule.h"
#include "core/SqlHelpers.h"
#include "core/StationSettings.h"
#include "core/Translations.h"
#include "db/SqlQuery.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <libpq-fe.h>

using db::SqlQuery;

namespace {

// A host's connection with its hand-over rows.
struct HostConnection
{
    PGconn *conn;
    explicit HostConnection(const QString &conninfo) : conn(PQconnectdb(conninfo.toUtf8().constData())) {}
    ~HostConnection() { PQfinish(conn); }
    bool run(const char *sql)
    {
        PGresult *r = PQexec(conn, sql);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        return ok;
    }
};

} // namespace

class DataModuleTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;

private Q_SLOTS:
    void dbSyncAdoptsTheHostSession_data()
    {
        QTest::addColumn<QString>("languageRow");
        QTest::addColumn<int>("language");
        QTest::newRow("english") << "('*BDE*LANGUAGE', '3', 2)" << 3;
        QTest::newRow("spanish") << "('*BDE*LANGUAGE', '2', 2)" << 2;
        QTest::newRow("not a number") << "('*BDE*LANGUAGE', 'abc', 2)" << 1;
        QTest::newRow("empty") << "('*BDE*LANGUAGE', '', 2)" << 1;
        QTest::newRow("absent") << "('SOMETHING ELSE', '3', 2)" << 1;
    }
    void dbSyncAdoptsTheHostSession()
    {
        QFETCH(QString, languageRow);
        QFETCH(int, language);
        HostConnection host(m_test.conninfoAs(QStringLiteral("operador")));
        QCOMPARE(PQstatus(host.conn), CONNECTION_OK);
        QVERIFY(host.run("select pkg_zelta.set_empresa(2)"));
        const QByteArray insert = "insert into zelta.zelta_session (name, c_value, n_value) values "
                                  "('*BDE*DEFAULT COMPANY', '2', 1), " +
                                  languageRow.toUtf8();
        QVERIFY(host.run(insert.constData()));
        {
            TDataModule_Library module;
            module.DBSync(host.conn);
            QCOMPARE(Translations::current(), language);
            QVERIFY(module.Database1.params().contains(QStringLiteral("DEFAULT COMPANY=2")));
            // Queries run in the host's session: its company is the current one.
            QCOMPARE(EmpresaAtual(module.Database1), 2);
            // The rows were consumed: a second synchronisation leaves an empty list.
            module.DBSync(host.conn);
            QCOMPARE(module.Database1.params(), QStringList());
            QCOMPARE(Translations::current(), 1);
        }
        // The module never closes the host's connection.
        QCOMPARE(PQstatus(host.conn), CONNECTION_OK);
        QVERIFY(host.run("select 1"));
    }

    void connectFromSettingsRunsTheAfterConnectSteps()
    {
        QTemporaryDir dir;
        qputenv("PESAGEM_CONFIG", (dir.path() + QStringLiteral("/station.ini")).toUtf8());
        StationSettings settings;
        settings.setConninfo(m_test.conninfoAs(QStringLiteral("operador")));
        settings.setRole(QStringLiteral("zelta_user"));
        settings.setDefaultCompany(QStringLiteral("2"));
        settings.sync();

        TDataModule_Library module;
        module.connectFromSettings(StationSettings());
        QVERIFY(module.Database1.ownsConnection());
        QCOMPARE(EmpresaAtual(module.Database1), 2);
        SqlQuery query(module.Database1);
        query.setSql(QStringLiteral("select current_user, session_user"));
        query.open();
        QCOMPARE(query.value(0).toString(), QStringLiteral("zelta_user"));
        QCOMPARE(UsuarioBanco(module.Database1), QStringLiteral("OPERADOR"));
    }

    void connectFromSettingsDefaultsTheCompany()
    {
        QTemporaryDir dir;
        qputenv("PESAGEM_CONFIG", (dir.path() + QStringLiteral("/station.ini")).toUtf8());
        StationSettings settings;
        settings.setConninfo(m_test.conninfoAs(QStringLiteral("operador")));
        settings.setDefaultCompany(QStringLiteral("not a number"));
        settings.sync();
        TDataModule_Library module;
        module.connectFromSettings(StationSettings());
        QCOMPARE(EmpresaAtual(module.Database1), 1);
    }

    void aFailingAfterConnectStepFailsTheConnection()
    {
        QTemporaryDir dir;
        qputenv("PESAGEM_CONFIG", (dir.path() + QStringLiteral("/station.ini")).toUtf8());
        StationSettings settings;
        settings.setConninfo(m_test.conninfoAs(QStringLiteral("operador")));
        settings.setRole(QStringLiteral("no_such_role"));
        settings.sync();
        TDataModule_Library module;
        QVERIFY_THROWS_EXCEPTION(db::DbError, module.connectFromSettings(StationSettings()));
        QVERIFY(!module.Database1.isConnected());
    }
};

QTEST_GUILESS_MAIN(DataModuleTest)
#include "tst_datamodule.moc"
