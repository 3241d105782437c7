// The plant database against the test cluster: the pesagem-db tool,
// passwords, session-private tables, the server routines and the rules over
// the catalogue.
//
// Every check that depends on the session runs on a connection of its own,
// as a fresh login would.

#include "SchemaProbe.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/DbError.h"

#include <QDir>
#include <QProcess>
#include <QTest>
#include <memory>
#include <sys/stat.h>

using db::Database;
using db::DbError;
using db::SqlQuery;
using namespace schemaprobe;

namespace {

// An exit code of -1 means the tool did not end normally. The last line of its output is kept
// apart because that is where the tests look for the result.
struct ToolRun
{
    int exitCode = -1;
    QString lastLine;
    QString errors;
};

// Runs the pesagem-db tool and waits up to two minutes for it. A tool that cannot be started takes
// the same path as one that hangs, since waitForFinished() returns false for both, and the caller
// sees exit code -1 with a text in errors.
ToolRun runTool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(PESAGEM_DB_TOOL), arguments);
    ToolRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        // Waits for the killed process to end, so that the QProcess is not destroyed while it is
        // still running.
        process.waitForFinished();
        run.errors = QStringLiteral("pesagem-db did not finish");
        return run;
    }
    // After a crash the exit code has no meaning, so it is replaced by -1 and cannot be taken for
    // success.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Trimming comes first: with its final line break, the text "a\nb\n" would have an empty last
    // section instead of "b".
    run.lastLine =
        QString::fromUtf8(process.readAllStandardOutput()).trimmed().section(QLatin1Char('\n'), -1);
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The path is made absolute because it is compared with the connection text the tool prints and is
// used as a socket directory, which libpq recognises by its leading slash.
QString clusterDir()
{
    return QDir(QStringLiteral(PESAGEM_TEST_CLUSTER)).absolutePath();
}

} // namespace

// All tests share one test database. Those that depend on session state or on a certain user open
// a login through connect(), while m_admin looks at the catalogue and at other sessions from
// outside.
class DbSchemaTest : public QObject
{
    Q_OBJECT

private:
    // Declared before m_admin, so it is constructed first and destroyed last, after the
    // administrator's connection has gone.
    TestDatabase m_test;
    Database m_admin; // the clone, as the cluster's administrator

    // A login of its own: a new server session.
    std::unique_ptr<Database> connect(const QString &user) { return login(m_test, user); }

private Q_SLOTS:
    void initTestCase() { m_admin.open(m_test.conninfo()); }

    // Both commands are repeated on a cluster and a database that are already set up: they must
    // succeed, change nothing and still end with the line a caller reads.
    void toolOnARunningCluster()
    {
        const QString cluster = clusterDir();
        const ToolRun start = runTool({QStringLiteral("start"), cluster});
        QVERIFY2(start.exitCode == 0, qPrintable(start.errors));
        QCOMPARE(start.lastLine, QStringLiteral("host=%1/socket port=5432 dbname=postgres user=pesagem_admin "
                                                "passfile=%1/pgpass")
                                     .arg(cluster));

        const QString versions = QStringLiteral("SELECT count(*) FROM public.schema_migrations");
        // Taken before the migration and compared afterwards, so that "0 applied" is confirmed by
        // the table itself and not just by the tool's message.
        const QStringList applied = rows(m_admin, versions);
        const ToolRun migrate = runTool({QStringLiteral("migrate"), m_test.conninfo()});
        QVERIFY2(migrate.exitCode == 0, qPrintable(migrate.errors));
        QCOMPARE(migrate.lastLine, QStringLiteral("schema up to date (0 applied)"));
        QCOMPARE(rows(m_admin, versions), applied);
    }

    void passwordsAreRequired()
    {
        const QString cluster = clusterDir();
        struct stat info = {};
        QCOMPARE(stat(qPrintable(cluster + QStringLiteral("/pgpass")), &info), 0);
        // The mask keeps the permission bits alone. They must be exactly 0600, since libpq ignores
        // a password file that the group or others can access.
        QCOMPARE(info.st_mode & 0777, 0600u);
        // Every local connection needs a password.
        QCOMPARE(rows(m_admin, QStringLiteral("SELECT type, database, user_name, auth_method FROM "
                                              "pg_hba_file_rules")),
                 QStringList{QStringLiteral("local|{all}|{all}|scram-sha-256")});

        // The operator connects with the passfile ...
        QCOMPARE(rows(*connect(Operador), QStringLiteral("SELECT session_user, zelta.usuario_conectado()")),
                 QStringList{QStringLiteral("operador|OPERADOR")});
        // ... and not with a wrong password or none.
        const QString withoutPassfile =
            QStringLiteral("host='%1/socket' port=5432 dbname=%2 user=operador passfile=/dev/null")
                .arg(cluster, m_test.name());
        // libpq takes a password from this variable when the connection text has none, which would
        // let the attempt without a password succeed. The /dev/null passfile shuts out the user's
        // own password file in the same way.
        qunsetenv("PGPASSWORD");
        // Two attempts: one with a wrong password, one with none at all.
        for (const QString &conninfo :
             {QString(withoutPassfile + QStringLiteral(" password=wrong-password")), withoutPassfile}) {
            Database db;
            QString refusal;
            try {
                db.open(conninfo);
            } catch (const DbError &error) {
                refusal = error.message();
            }
            // The open state is checked as well as the message, so an attempt that got through is
            // reported with the connection text it used.
            QVERIFY2(!db.isConnected(), qPrintable(conninfo));
            // Both refusals mention the word: the server's for a failed password authentication,
            // and libpq's own when no password was supplied.
            QVERIFY2(refusal.contains(QLatin1String("password")), qPrintable(refusal));
        }
    }

    void sessionTablesArePrivate()
    {
        // This session stays open until the reset further down, because the checks in between need
        // its rows to exist while others look.
        auto a = connect(Operador);
        a->execute(
            QStringLiteral("INSERT INTO zelta.zelta_session (name, c_value, n_value) VALUES "
                           "('*BDE*LANGUAGE', '3', 1), ('*BDE*DEFAULT COMPANY', '2', 2), ('OUTRO', 'x', 3)"));
        a->execute(QStringLiteral("INSERT INTO zelta.clausula_in (chave, numero) VALUES (33, 7), (33, 8)"));
        QCOMPARE(rows(*a, QStringLiteral("SELECT count(*) FROM zelta.zelta_session")), QStringList{"3"});
        // An empty or failed answer converts to 0, which the check on pid below catches before the
        // number is used to look for the process.
        const qlonglong pid = rows(*a, QStringLiteral("SELECT pg_backend_pid()")).value(0).toLongLong();
        // Gives the name of the session's own temporary schema, for example pg_temp_3. The server
        // has one only once the session has created a temporary object, so the inserts above come
        // first.
        const QString schema = rows(*a, QStringLiteral("SELECT pg_my_temp_schema()::regnamespace")).value(0);
        QVERIFY(pid > 0);
        QVERIFY(schema.startsWith(QLatin1String("pg_temp")));

        // Another live session sees none of them, not even behind the views.
        QCOMPARE(rows(*connect(Operador), QStringLiteral("SELECT (SELECT count(*) FROM zelta.zelta_session), "
                                                         "(SELECT count(*) FROM zelta.clausula_in)")),
                 QStringList{"0|0"});
        // The administrator names the underlying table directly and still gets 0A000, the state
        // for reading another session's temporary table, rather than a missing permission.
        QCOMPARE(stateOf(m_admin, QStringLiteral("SELECT count(*) FROM %1.zelta_session_linha").arg(schema)),
                 QStringLiteral("0A000"));

        // Deleting the hand-over rows leaves the others; clausula_in by key.
        a->execute(QStringLiteral("DELETE FROM zelta.zelta_session WHERE name LIKE '*BDE*%'"));
        QCOMPARE(rows(*a, QStringLiteral("SELECT string_agg(name, ',') FROM zelta.zelta_session")),
                 QStringList{"OUTRO"});
        // Only the row with numero 8 gets a text; 7 keeps its null, which the query below shows as
        // nothing after the bar, giving "7|,8|x".
        a->execute(
            QStringLiteral("UPDATE zelta.clausula_in SET caracter = 'x' WHERE chave = 33 AND numero = 8"));
        QCOMPARE(
            rows(*a, QStringLiteral("SELECT string_agg(numero || '|' || coalesce(caracter, ''), ',' ORDER BY "
                                    "numero) FROM zelta.clausula_in WHERE chave = 33")),
            QStringList{"7|,8|x"});

        // The ended session's rows go with it.
        a.reset();
        // The PID was noted while the session lived; once it has closed, the number is the one way
        // left to find its process.
        const Binds backend{{QStringLiteral("PID"), pid}};
        // The server process ends some time after the client disconnects, so the check is repeated
        // for up to 10 seconds before the catalogue is examined.
        QTRY_COMPARE_WITH_TIMEOUT(
            rows(m_admin, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = :PID"), backend),
            QStringList{"0"}, 10000);
        // The temporary schema itself can stay in the catalogue for reuse by a later session, so
        // the check is on the two tables in it and not on the schema.
        QCOMPARE(
            rows(m_admin,
                 QStringLiteral("SELECT count(*) FROM pg_class WHERE relnamespace = CAST(:SCHEMA AS "
                                "regnamespace) AND relname IN ('zelta_session_linha', 'clausula_in_linha')"),
                 {{QStringLiteral("SCHEMA"), schema}}),
            QStringList{"0"});
        // A new session inherits nothing.
        QCOMPARE(rows(*connect(Operador),
                      QStringLiteral("INSERT INTO zelta.zelta_session (name, c_value) VALUES ('NOVA', 'y'); "
                                     "SELECT count(*) FROM zelta.zelta_session WHERE name <> 'NOVA'")),
                 QStringList{"0"});
    }

    // Each row gives a user, a text and the rows expected from its last statement. Where a text
    // holds two statements, the first changes the session or the data and the second reads the
    // effect on the same connection.
    void sessionRoutines_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("expected");

        // Company context and permissions.
        QTest::newRow("operador: default company 1, sees company 2, may delete")
            << Operador
            << "SELECT COALESCE(pkg_zelta.get_empresa(), 0), zelta.permissao_empresa(2), "
               "COALESCE(pkg_zelta.get_no_insert(), 0), COALESCE(pkg_zelta.get_no_update(), 0), "
               "COALESCE(pkg_zelta.get_no_delete(), 0)"
            << QStringList{"1|1|0|0|0"};
        // The expected 1|0|0|0|1 reads: company 1, no access to company 2, inserting and updating
        // not barred, deleting barred. The last three are prohibitions, so 1 means not allowed.
        QTest::newRow("operador2: company 2 hidden, may not delete")
            << Operador2
            << "SELECT pkg_zelta.get_empresa(), zelta.permissao_empresa(2), pkg_zelta.get_no_insert(), "
               "pkg_zelta.get_no_update(), pkg_zelta.get_no_delete()"
            << QStringList{"1|0|0|0|1"};
        QTest::newRow("supervisor sees every company")
            << Supervisor << "SELECT zelta.permissao_empresa(1), zelta.permissao_empresa(2)"
            << QStringList{"1|1"};
        // The setting and the reading share a session; on separate logins the second would show
        // the user's default company again.
        QTest::newRow("set_empresa changes the session's company")
            << Operador << "SELECT pkg_zelta.set_empresa(2); SELECT pkg_zelta.get_empresa()"
            << QStringList{"2"};
        QTest::newRow("manual weighing permission by operator")
            << Operador
            << "SELECT string_agg(username || '|' || permite_pesagem_desossa_manual, ',' ORDER BY username) "
               "FROM zelta_rh.funcionario"
            << QStringList{"OPERADOR|1,OPERADOR2|0,SUPERVISOR|1"};
        // The date is chosen to be ambiguous: read day first it is 5 March, while month first
        // would give 2024-05-03.
        QTest::newRow("set_nls_parameters sets day-month-year input")
            << Operador << "SELECT zelta.set_nls_parameters(); SELECT CAST('05/03/2024' AS date)"
            << QStringList{"2024-03-05"};
        // From midnight on the 1st to noon on the 2nd is one day and 12 hours, so 24 + 12 = 36. A
        // result that dropped the day part would show 12.
        QTest::newRow("hours between two date-times")
            << Operador
            << "SELECT zelta.horas(zelta.diferenca_data_hora(TIMESTAMP '2024-01-01 00:00', TIMESTAMP "
               "'2024-01-02 12:00'))"
            << QStringList{"36"};

        // Error messages.
        QTest::newRow("duplicate key")
            << Operador
            << "SELECT pkg_erro.mensagem_erro('ERROR:  duplicate key value violates unique constraint "
               "\"produto_codigo\"')"
            << QStringList{"Registro já cadastrado (chave duplicada: produto_codigo)."};
        // This text comes without the "ERROR:" prefix that the previous row has, so both forms are
        // covered; the column name is taken out of the quotes.
        QTest::newRow("not-null column")
            << Operador
            << "SELECT pkg_erro.mensagem_erro('null value in column \"peso\" of relation \"pesagem_desossa\" "
               "violates not-null constraint')"
            << QStringList{"Campo obrigatório não informado: peso."};
        // The doubled backslash reaches the server as \n inside an E'' string and becomes a real
        // line break there. The prefix before the message and the CONTEXT line after it must both
        // disappear.
        QTest::newRow("a plant refusal keeps its text")
            << Operador
            << "SELECT pkg_erro.mensagem_erro(E'ERROR:  A O. P. 104 está encerrada.\\nCONTEXT:  PL/pgSQL "
               "function x line 21 at RAISE')"
            << QStringList{"A O. P. 104 está encerrada."};
        QTest::newRow("an unknown text is its own message")
            << Operador << "SELECT pkg_erro.mensagem_erro('Balança desligada')"
            << QStringList{"Balança desligada"};

        // Eleven schema and name pairs are listed. A sequence that is missing or is not of type
        // bigint lowers the count, so a new pair in the list needs the expected number raised with
        // it.
        QTest::newRow("the stations' sequences")
            << Operador
            << "SELECT count(*) FROM pg_sequences WHERE data_type = 'bigint'::regtype AND (schemaname, "
               "sequencename) IN ("
               "('zelta_pcp','sq_lote_entrada'), ('zelta_pcp','sq_numero_caixa'), "
               "('zelta_pcp','sq_quarteio'), "
               "('zelta_pcp','sq_controle_parada_producao'), ('zelta_pcp','sq_arquivos_grf_impressao'), "
               "('zelta_pec','sq_pesagem_desossa'), ('zelta_pec','sq_pesagem_desossa_log'), "
               "('zelta_pec','sq_pesagem_desossa_saida_auto'), ('zelta_pec','sq_entrada_desossa_retorno'), "
               "('zelta_ven','sq_item_recepcao_produto'), ('zelta_ven','sq_conta_corrente_produto'))"
            << QStringList{"11"};
        // The first statement records the use and the second looks for a date on the same layout;
        // the boolean arrives as "t" through textOf().
        QTest::newRow("label layout use is recorded")
            << Operador
            << "SELECT pkg_layout_exp.setar_data_utilizacao(1); SELECT data_utilizacao IS NOT NULL FROM "
               "zelta_ven.layout_exp WHERE id_layout_exp = 1"
            << QStringList{"t"};
    }

    void sessionRoutines()
    {
        QFETCH(QString, user);
        QFETCH(QString, sql);
        QFETCH(QStringList, expected);
        // The temporary login lives until rows() has returned its texts, so each data row has a
        // session of its own that ends right after.
        QCOMPARE(rows(*connect(user), sql), expected);
    }

    // The rules over the catalogue, so a later table or routine that breaks
    // them fails here.
    void catalogueRules_data()
    {
        // Except for the last, these queries collect the offenders in one text. With none,
        // string_agg gives null, which reads as an empty string and matches the expected
        // QString(); otherwise the failure itself names the tables or routines at fault.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");

        // A null relacl means the built-in default rights, so acldefault() supplies them before
        // they are unfolded. Grantee 0 is PUBLIC, which every operator belongs to, so a right
        // given there counts as much as one given to zelta_user. A new relation that operators
        // must write to directly has to be added to the exceptions.
        QTest::newRow("operators may only read plant tables (session views aside)") << R"(
            SELECT string_agg(format('%s:%s', c.oid::regclass, p.privilege_type), ',')
              FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace,
                   LATERAL aclexplode(COALESCE(c.relacl, acldefault('r', c.relowner))) a
                   JOIN LATERAL (SELECT a.privilege_type) p ON true
             WHERE (n.nspname LIKE 'zelta%' OR n.nspname LIKE 'pkg\_%') AND c.relkind IN ('r','p','v','m','f')
               AND a.grantee IN (0, 'zelta_user'::regrole)
               AND a.privilege_type <> 'SELECT'
               AND c.oid NOT IN ('zelta.zelta_session'::regclass, 'zelta.clausula_in'::regclass,
                                 'zelta_fis.inconsistencia_contabilizacao'::regclass))"
                                                                                    << QString();
        // The opposite check: a new table or view in a zelta schema without SELECT for zelta_user
        // is listed here. The one relation left out may be closed to operators.
        QTest::newRow("operators read the tables the station reads") << R"(
            SELECT string_agg(c.oid::regclass::text, ',') FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
             WHERE (n.nspname LIKE 'zelta%') AND c.relkind IN ('r','p','v')
               AND NOT has_table_privilege('zelta_user', c.oid, 'SELECT')
               AND c.oid <> 'zelta_pec.liberacao_pesagem_desossa'::regclass)"
                                                                     << QString();
        // Lists SECURITY DEFINER routines that break at least one of three conditions. A routine
        // with no settings has a null proconfig, which COALESCE counts as a missing search_path.
        // AND binds tighter than OR, so the two PUBLIC tests belong together. A null proacl stands
        // for the default, which lets PUBLIC execute, so a new routine fails here until that right
        // is revoked.
        QTest::newRow("routines with their owner's rights: owned by zelta_owner, fixed search_path, not for "
                      "PUBLIC")
            << R"(
            SELECT string_agg(p.oid::regprocedure::text, ',') FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
             WHERE p.prosecdef AND (n.nspname LIKE 'zelta%' OR n.nspname LIKE 'pkg\_%')
               AND (p.proowner <> 'zelta_owner'::regrole
                    OR NOT COALESCE(p.proconfig @> ARRAY['search_path=pg_catalog, pg_temp'], false)
                    OR has_function_privilege('public', p.oid, 'EXECUTE') IS NOT FALSE
                       AND EXISTS (SELECT 1 FROM aclexplode(COALESCE(p.proacl, acldefault('f', p.proowner))) a
                                    WHERE a.grantee = 0)))"
            << QString();
        // Five answers in one row: no login, then no UPDATE and no DELETE on each of the two
        // tables. If the role did not exist, there would be no row and the comparison would fail
        // as well.
        QTest::newRow("the owner role cannot log in, and appends only to the audit tables") << R"(
            SELECT rolcanlogin, has_table_privilege('zelta_owner', 'zelta_pec.pesagem_desossa_log', 'UPDATE'),
                   has_table_privilege('zelta_owner', 'zelta_pec.pesagem_desossa_log', 'DELETE'),
                   has_table_privilege('zelta_owner', 'zelta_pec.liberacao_pesagem_desossa', 'UPDATE'),
                   has_table_privilege('zelta_owner', 'zelta_pec.liberacao_pesagem_desossa', 'DELETE')
              FROM pg_roles WHERE rolname = 'zelta_owner')"
                                                                                            << "f|f|f|f|f";
    }

    void catalogueRules()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        // Exactly one row is expected, even when its text is empty; a query that fails yields an
        // error row instead and so cannot pass as having no offenders.
        QCOMPARE(rows(m_admin, sql), QStringList{expected});
    }
};

QTEST_GUILESS_MAIN(DbSchemaTest)
#include "tst_dbschema.moc"
