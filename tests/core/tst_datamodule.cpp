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
    // Owned by this struct from construction to PQfinish. PQconnectdb hands back a handle even
    // when the connection fails, so the tests check PQstatus before using it.
    PGconn *conn;
    explicit HostConnection(const QString &conninfo) : conn(PQconnectdb(conninfo.toUtf8().constData())) {}
    ~HostConnection() { PQfinish(conn); }
    // Reports only success and drops any rows. Both result kinds count as success, because an
    // insert or a set answers COMMAND_OK while a function called through select answers TUPLES_OK.
    // The result is cleared after its status has been read.
    bool run(const char *sql)
    {
        PGresult *r = PQexec(conn, sql);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        return ok;
    }
};

} // namespace

// The tests take two routes into the module. In the first a HostConnection prepares a session and
// DBSync adopts its PGconn; in the second, station settings are stored and connectFromSettings
// opens a connection. Each test builds its own module, so no module state passes from one to the
// next, while the database behind m_test is shared.
class DataModuleTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;

private Q_SLOTS:
    void dbSyncAdoptsTheHostSession_data()
    {
        // A whole VALUES tuple, pasted into the insert as it stands. The row for an absent
        // language therefore still needs a tuple, and uses one with another name.
        QTest::addColumn<QString>("languageRow");
        QTest::addColumn<int>("language");
        QTest::newRow("english") << "('*BDE*LANGUAGE', '3', 2)" << 3;
        QTest::newRow("spanish") << "('*BDE*LANGUAGE', '2', 2)" << 2;
        // Text that is not a number, empty text and a missing row all end in language 1.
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
        // The tuple order is name, value, position. The module lists a row without its *BDE*
        // prefix, so this first tuple is expected back as "DEFAULT COMPANY=2".
        const QByteArray insert = "insert into zelta.zelta_session (name, c_value, n_value) values "
                                  "('*BDE*DEFAULT COMPANY', '2', 1), " +
                                  languageRow.toUtf8();
        QVERIFY(host.run(insert.constData()));
        {
            // The inner scope destroys the module while the host is still alive, so the checks
            // after the block see what its destructor left of the connection.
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
        // PQstatus only reads libpq's local state; a round trip shows that the server still
        // answers on this connection.
        QVERIFY(host.run("select 1"));
    }

    // A host whose session has its own encoding and date style keeps them
    // through the synchronisation and every statement of the module, a failed
    // one inside a transaction included, while the module still reads dates
    // and accented texts right and sends its texts intact.
    void theHostSessionKeepsItsEncodingAndDateStyle_data()
    {
        // Spelled exactly as the server reports it, because the same text is used to set the style
        // and to compare it afterwards.
        QTest::addColumn<QByteArray>("dateStyle");
        QTest::addColumn<QByteArray>("encoding");
        QTest::newRow("SQL, DMY and LATIN1") << QByteArray("SQL, DMY") << QByteArray("LATIN1");
        QTest::newRow("German and WIN1252") << QByteArray("German, DMY") << QByteArray("WIN1252");
        QTest::newRow("Postgres, MDY and UTF8") << QByteArray("Postgres, MDY") << QByteArray("UTF8");
    }
    void theHostSessionKeepsItsEncodingAndDateStyle()
    {
        QFETCH(QByteArray, dateStyle);
        QFETCH(QByteArray, encoding);
        HostConnection host(m_test.conninfoAs(QStringLiteral("operador")));
        QCOMPARE(PQstatus(host.conn), CONNECTION_OK);
        const QByteArray setStyle = "set DateStyle to '" + dateStyle + "'";
        QVERIFY(host.run(setStyle.constData()));
        // PQsetClientEncoding returns 0 on success and -1 on failure.
        QVERIFY(PQsetClientEncoding(host.conn, encoding.constData()) == 0);
        QVERIFY(host.run("select pkg_zelta.set_empresa(2)"));
        QVERIFY(host.run("insert into zelta.zelta_session (name, c_value, n_value) values "
                         "('*BDE*LANGUAGE', '1', 1)"));
        // Run after each stage of the test. A failing QCOMPARE returns from this lambda only: the
        // failure is recorded, but the calling test carries on with its next line.
        const auto hostKeepsItsSettings = [&] {
            QCOMPARE(QByteArray(PQparameterStatus(host.conn, "DateStyle")), dateStyle);
            QCOMPARE(QByteArray(PQparameterStatus(host.conn, "client_encoding")), encoding);
            // As the server has it, not only libpq's copy.
            PGresult *r = PQexec(host.conn, "select current_setting('DateStyle'),"
                                            " current_setting('client_encoding')");
            QCOMPARE(PQresultStatus(r), PGRES_TUPLES_OK);
            QCOMPARE(QByteArray(PQgetvalue(r, 0, 0)), dateStyle);
            QCOMPARE(QByteArray(PQgetvalue(r, 0, 1)), encoding);
            PQclear(r);
        };

        TDataModule_Library module;
        module.DBSync(host.conn);
        hostKeepsItsSettings();

        SqlQuery query(module.Database1);
        // The accented literal travels in the statement text and :TEXTO as a bound value, so both
        // ways to the server are covered. :DIA has no cast, so adding 1 gives a date only if the
        // bind arrives typed as one: 2024-02-28 + 1 is 2024-02-29, a leap day.
        query.setSql(QStringLiteral("select cast('2024-01-31 13:45:10' as timestamp(0)) momento,"
                                    "       cast('2024-01-31' as date) dia, 'BALANÇA Nº 1' texto,"
                                    "       cast(:TEXTO as text) eco, :DIA + 1 seguinte"));
        query.bind(QStringLiteral("TEXTO"), QStringLiteral("Ação ç"));
        query.bind(QStringLiteral("DIA"), QDate(2024, 2, 28));
        query.open();
        // Columns are aliased in lower case and read by upper-case names, so the lookup has to
        // ignore case. In the German style the server would write this day as 31.01.2024.
        QCOMPARE(query.value(QStringLiteral("MOMENTO")).toDateTime(),
                 QDateTime(QDate(2024, 1, 31), QTime(13, 45, 10)));
        QCOMPARE(query.value(QStringLiteral("DIA")).toDate(), QDate(2024, 1, 31));
        QCOMPARE(query.value(QStringLiteral("TEXTO")).toString(), QStringLiteral("BALANÇA Nº 1"));
        QCOMPARE(query.value(QStringLiteral("ECO")).toString(), QStringLiteral("Ação ç"));
        QCOMPARE(query.value(QStringLiteral("SEGUINTE")).toDate(), QDate(2024, 2, 29));
        QVERIFY(DataHoraServidor(module.Database1).isValid());
        hostKeepsItsSettings();

        // A statement that fails inside the module's transaction.
        module.Database1.startTransaction();
        // The division by zero aborts the transaction, and PostgreSQL then refuses further
        // statements, SET included, until the rollback. The host's settings can only be checked
        // after it.
        QVERIFY_THROWS_EXCEPTION(db::DbError, module.Database1.execute(QStringLiteral("select 1 / 0")));
        module.Database1.rollback();
        hostKeepsItsSettings();
        // And inside one of the host's that goes on.
        QVERIFY(host.run("begin"));
        // A SET made inside a transaction survives its commit, so a style or encoding left behind
        // by this call would show in the check that follows.
        QCOMPARE(EmpresaAtual(module.Database1), 2);
        QVERIFY(host.run("commit"));
        hostKeepsItsSettings();
    }

    void connectFromSettingsRunsTheAfterConnectSteps()
    {
        QTemporaryDir dir;
        // Points the settings at a file in this test's own temporary directory, before the first
        // StationSettings is built. The variable stays set afterwards, so each settings test has
        // to set it again.
        qputenv("PESAGEM_CONFIG", (dir.path() + QStringLiteral("/station.ini")).toUtf8());
        StationSettings settings;
        settings.setConninfo(m_test.conninfoAs(QStringLiteral("operador")));
        settings.setRole(QStringLiteral("zelta_user"));
        settings.setDefaultCompany(QStringLiteral("2"));
        // connectFromSettings receives a second StationSettings object, so the values must be
        // stored before that one is built.
        settings.sync();

        TDataModule_Library module;
        module.connectFromSettings(StationSettings());
        QVERIFY(module.Database1.ownsConnection());
        QCOMPARE(EmpresaAtual(module.Database1), 2);
        SqlQuery query(module.Database1);
        // Setting a role changes current_user and leaves session_user at the login. UsuarioBanco
        // gives OPERADOR, the login in upper case, and not the role.
        query.setSql(QStringLiteral("select current_user, session_user"));
        query.open();
        QCOMPARE(query.value(0).toString(), QStringLiteral("zelta_user"));
        QCOMPARE(UsuarioBanco(module.Database1), QStringLiteral("OPERADOR"));
    }

    // A default company that is not a number falls back to company 1. No role is set here, so the
    // connection also has to work without one.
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

    // The login itself is valid; it is the role that does not exist. The error must reach the
    // caller as a DbError, and the database must not be left open with only part of its session
    // prepared.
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
