// The plant database against the test cluster: the pesagem-db tool,
// passwords, session-private tables, the server routines, the production-entry
// list's statements and what an operator's own login may write.
//
// Every check that depends on the session runs on a connection of its own,
// as a fresh login would. Functions that change demo rows the list reads put
// them back, so each function also runs alone.

#include "TestDatabase.h"
#include "TestRole.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "weighing/PesagemDesossaDetalheSql.h"
#include "weighing/PesagemDesossaSql.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <map>
#include <memory>
#include <sys/stat.h>

using db::Database;
using db::DbError;
using db::SqlQuery;
using Binds = QVariantMap;

namespace {

const QString Operador = QStringLiteral("operador");
const QString Operador2 = QStringLiteral("operador2");
const QString Supervisor = QStringLiteral("supervisor");

// A value as psql prints it: null as nothing, booleans as t/f, dates in ISO
// form. Numeric values arrive as doubles, so "40.000" reads "40".
QString textOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("t") : QStringLiteral("f");
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    default:
        return value.toString();
    }
}

// Binds the values the statement names; the others are left out, so one map
// can serve statements that use only some of them.
void bindNamed(SqlQuery &query, const Binds &binds)
{
    const QStringList names = query.paramNames();
    for (auto it = binds.begin(); it != binds.end(); ++it) {
        if (names.contains(it.key().toUpper()))
            query.bind(it.key(), it.value());
    }
}

// The rows of an open query, the given columns (all when none) joined by "|".
QStringList rowsOf(const SqlQuery &query, const QStringList &columns = {})
{
    QList<int> indexes;
    for (const QString &column : columns)
        indexes << query.fieldIndex(column);
    if (columns.isEmpty()) {
        for (int c = 0; c < query.fieldCount(); ++c)
            indexes << c;
    }
    QStringList rows;
    for (int r = 0; r < query.recordCount(); ++r) {
        QStringList fields;
        for (int c : indexes)
            fields << textOf(query.value(r, c));
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

void open(SqlQuery &query, const QStringList &sql, const Binds &binds)
{
    query.setSql(sql);
    bindNamed(query, binds);
    query.open();
}

// A statement that fails shows as one row with its error, so the check
// comparing it fails and the next ones still run.
QString errorRow(const DbError &error)
{
    return QStringLiteral("error %1: %2").arg(error.sqlState(), error.message());
}

QStringList rows(Database &db, const QStringList &sql, const Binds &binds = {},
                 const QStringList &columns = {})
{
    SqlQuery query(db);
    try {
        open(query, sql, binds);
    } catch (const DbError &error) {
        return {errorRow(error)};
    }
    return rowsOf(query, columns);
}

// Rows of a statement (or of the last of several, as psql shows it).
QStringList rows(Database &db, const QString &sql, const Binds &binds = {})
{
    return rows(db, QStringList{sql}, binds);
}

// The SQLSTATE a statement ends with, "ok" when it succeeds.
QString stateOf(Database &db, const QStringList &sql, const Binds &binds = {})
{
    SqlQuery query(db);
    try {
        open(query, sql, binds);
    } catch (const DbError &error) {
        return error.sqlState().isEmpty() ? error.message() : error.sqlState();
    }
    return QStringLiteral("ok");
}

QString stateOf(Database &db, const QString &sql, const Binds &binds = {})
{
    return stateOf(db, QStringList{sql}, binds);
}

// The server's message when a statement is refused; empty when it succeeds.
QString refusalOf(Database &db, const QStringList &sql, const Binds &binds = {})
{
    SqlQuery query(db);
    try {
        open(query, sql, binds);
    } catch (const DbError &error) {
        return error.message();
    }
    return {};
}

struct ToolRun
{
    int exitCode = -1;
    QString lastLine;
    QString errors;
};

ToolRun runTool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(PESAGEM_DB_TOOL), arguments);
    ToolRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.errors = QStringLiteral("pesagem-db did not finish");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.lastLine =
        QString::fromUtf8(process.readAllStandardOutput()).trimmed().section(QLatin1Char('\n'), -1);
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString clusterDir()
{
    return QDir(QStringLiteral(PESAGEM_TEST_CLUSTER)).absolutePath();
}

} // namespace

class DbSchemaTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    Database m_admin; // the clone, as the cluster's administrator
    QDate m_today;    // the server's date
    qlonglong m_lider = 0;
    bool m_writeFixture = false;
    std::map<QString, std::unique_ptr<Database>> m_listSessions;

    // A login of its own: a new server session.
    std::unique_ptr<Database> connect(const QString &user)
    {
        auto db = std::make_unique<Database>();
        db->open(m_test.conninfoAs(user));
        return db;
    }

    // One session per user for the list's statements, which only read.
    Database &listSession(const QString &user)
    {
        auto &session = m_listSessions[user];
        if (!session)
            session = connect(user);
        return *session;
    }

    // The binds of the production-entry list's search on a line, today, as the
    // demo station with no filter; changes override them.
    Binds orderSearch(int line, const Binds &changes = {}) const
    {
        Binds binds{
            {QStringLiteral("ID_LINHA_PRODUCAO"), line},
            {QStringLiteral("DATA"), m_today},
            {QStringLiteral("ID_LOCAL_PRODUCAO"), 0},
            {QStringLiteral("TERMINAL"), QStringLiteral("DEMO")},
            {QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"), 0},
            {QStringLiteral("ID_PROCESSO"), 0},
            {QStringLiteral("FILTRA_SITUACAO"), 0},
            {QStringLiteral("PROGRAMADA"), QStringLiteral("Programada")},
            {QStringLiteral("ATIVA"), QStringLiteral("Ativa")},
            {QStringLiteral("DESATIVADA"), QStringLiteral("Desativada")},
        };
        for (auto it = changes.begin(); it != changes.end(); ++it)
            binds.insert(it.key(), it.value());
        return binds;
    }

    QStringList ordersOf(int line, const Binds &changes = {})
    {
        return rows(listSession(Operador), PesagemDesossaSql::pesagemDesossa(), orderSearch(line, changes),
                    {QStringLiteral("ID_ORDEM_PRODUCAO")});
    }

    // "PESADAS|DESCRICAO_LOCAL" of one order of line 1 as the list shows it.
    QString weighedOf(int order, int location)
    {
        SqlQuery query(listSession(Operador));
        try {
            open(query, PesagemDesossaSql::pesagemDesossa(),
                 orderSearch(1, {{QStringLiteral("ID_LOCAL_PRODUCAO"), location}}));
        } catch (const DbError &error) {
            return errorRow(error);
        }
        const QStringList columns{QStringLiteral("ID_ORDEM_PRODUCAO"), QStringLiteral("PESADAS"),
                                  QStringLiteral("DESCRICAO_LOCAL")};
        for (const QString &row : rowsOf(query, columns)) {
            if (row.section(QLatin1Char('|'), 0, 0) == QString::number(order))
                return row.section(QLatin1Char('|'), 1);
        }
        return QStringLiteral("(order %1 not listed)").arg(order);
    }

    // Rows the write checks work on: the demo station's LIDER scale, a stop
    // of another station and an open stop of this one.
    void prepareWriteFixture()
    {
        const QStringList lider = rows(m_admin, QStringLiteral(R"(
            SELECT i.id_parametro_balanca_item FROM zelta_pcp.parametro_balanca_item i
              JOIN zelta_pcp.parametro_balanca p USING (id_parametro_balanca)
             WHERE p.estacao = 'DEMO' AND p.codigo_empresa = 1 AND i.descricao_balanca = 'BALANÇA LIDER')"));
        QCOMPARE(lider.size(), 1);
        m_lider = lider.first().toLongLong();
        m_admin.execute(QStringLiteral(R"(
            UPDATE zelta_pcp.parametro_balanca_item SET detectar_porta_serial = 1
             WHERE id_parametro_balanca_item = $1)"),
                        {m_lider});
        m_admin.execute(QStringLiteral(R"(
            INSERT INTO zelta_pcp.controle_parada_producao (id_controle_parada_producao, id_linha_producao,
                   estacao_trabalho, data_hora_inicio, operador)
            VALUES (900001, 6, 'OUTRA', LOCALTIMESTAMP(0), 'OPERADOR2'),
                   (900002, 6, 'DEMO', LOCALTIMESTAMP(0) - INTERVAL '1 hour', 'OPERADOR'))"));
        // A box in stock for the recording.
        m_admin.execute(QStringLiteral(R"(
            INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso,
                   codigo_almoxarifado)
            VALUES (900001, 'DBSCHEMA1', 1, 12.5, 10))"));
        m_writeFixture = true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_admin.open(m_test.conninfo());
        m_today = m_admin.execute(QStringLiteral("SELECT CURRENT_DATE")).rows.value(0).value(0).toDate();
        QVERIFY(m_today.isValid());
    }

    void toolOnARunningCluster()
    {
        const QString cluster = clusterDir();
        const ToolRun start = runTool({QStringLiteral("start"), cluster});
        QVERIFY2(start.exitCode == 0, qPrintable(start.errors));
        QCOMPARE(start.lastLine, QStringLiteral("host=%1/socket port=5432 dbname=postgres user=pesagem_admin "
                                                "passfile=%1/pgpass")
                                     .arg(cluster));

        const QString versions = QStringLiteral("SELECT count(*) FROM public.schema_migrations");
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
        qunsetenv("PGPASSWORD");
        for (const QString &conninfo :
             {QString(withoutPassfile + QStringLiteral(" password=wrong-password")), withoutPassfile}) {
            Database db;
            QString refusal;
            try {
                db.open(conninfo);
            } catch (const DbError &error) {
                refusal = error.message();
            }
            QVERIFY2(!db.isConnected(), qPrintable(conninfo));
            QVERIFY2(refusal.contains(QLatin1String("password")), qPrintable(refusal));
        }
    }

    void sessionTablesArePrivate()
    {
        auto a = connect(Operador);
        a->execute(
            QStringLiteral("INSERT INTO zelta.zelta_session (name, c_value, n_value) VALUES "
                           "('*BDE*LANGUAGE', '3', 1), ('*BDE*DEFAULT COMPANY', '2', 2), ('OUTRO', 'x', 3)"));
        a->execute(QStringLiteral("INSERT INTO zelta.clausula_in (chave, numero) VALUES (33, 7), (33, 8)"));
        QCOMPARE(rows(*a, QStringLiteral("SELECT count(*) FROM zelta.zelta_session")), QStringList{"3"});
        const qlonglong pid = rows(*a, QStringLiteral("SELECT pg_backend_pid()")).value(0).toLongLong();
        const QString schema = rows(*a, QStringLiteral("SELECT pg_my_temp_schema()::regnamespace")).value(0);
        QVERIFY(pid > 0);
        QVERIFY(schema.startsWith(QLatin1String("pg_temp")));

        // Another live session sees none of them, not even behind the views.
        QCOMPARE(rows(*connect(Operador), QStringLiteral("SELECT (SELECT count(*) FROM zelta.zelta_session), "
                                                         "(SELECT count(*) FROM zelta.clausula_in)")),
                 QStringList{"0|0"});
        QCOMPARE(stateOf(m_admin, QStringLiteral("SELECT count(*) FROM %1.zelta_session_linha").arg(schema)),
                 QStringLiteral("0A000"));

        // Deleting the hand-over rows leaves the others; clausula_in by key.
        a->execute(QStringLiteral("DELETE FROM zelta.zelta_session WHERE name LIKE '*BDE*%'"));
        QCOMPARE(rows(*a, QStringLiteral("SELECT string_agg(name, ',') FROM zelta.zelta_session")),
                 QStringList{"OUTRO"});
        a->execute(
            QStringLiteral("UPDATE zelta.clausula_in SET caracter = 'x' WHERE chave = 33 AND numero = 8"));
        QCOMPARE(
            rows(*a, QStringLiteral("SELECT string_agg(numero || '|' || coalesce(caracter, ''), ',' ORDER BY "
                                    "numero) FROM zelta.clausula_in WHERE chave = 33")),
            QStringList{"7|,8|x"});

        // The ended session's rows go with it.
        a.reset();
        const Binds backend{{QStringLiteral("PID"), pid}};
        QTRY_COMPARE_WITH_TIMEOUT(
            rows(m_admin, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = :PID"), backend),
            QStringList{"0"}, 10000);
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
        QTest::newRow("operador2: company 2 hidden, may not delete")
            << Operador2
            << "SELECT pkg_zelta.get_empresa(), zelta.permissao_empresa(2), pkg_zelta.get_no_insert(), "
               "pkg_zelta.get_no_update(), pkg_zelta.get_no_delete()"
            << QStringList{"1|0|0|0|1"};
        QTest::newRow("supervisor sees every company")
            << Supervisor << "SELECT zelta.permissao_empresa(1), zelta.permissao_empresa(2)"
            << QStringList{"1|1"};
        QTest::newRow("set_empresa changes the session's company")
            << Operador << "SELECT pkg_zelta.set_empresa(2); SELECT pkg_zelta.get_empresa()"
            << QStringList{"2"};
        QTest::newRow("manual weighing permission by operator")
            << Operador
            << "SELECT string_agg(username || '|' || permite_pesagem_desossa_manual, ',' ORDER BY username) "
               "FROM zelta_rh.funcionario"
            << QStringList{"OPERADOR|1,OPERADOR2|0,SUPERVISOR|1"};
        QTest::newRow("set_nls_parameters sets day-month-year input")
            << Operador << "SELECT zelta.set_nls_parameters(); SELECT CAST('05/03/2024' AS date)"
            << QStringList{"2024-03-05"};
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
        QTest::newRow("not-null column")
            << Operador
            << "SELECT pkg_erro.mensagem_erro('null value in column \"peso\" of relation \"pesagem_desossa\" "
               "violates not-null constraint')"
            << QStringList{"Campo obrigatório não informado: peso."};
        QTest::newRow("a plant refusal keeps its text")
            << Operador
            << "SELECT pkg_erro.mensagem_erro(E'ERROR:  A O. P. 104 está encerrada.\\nCONTEXT:  PL/pgSQL "
               "function x line 21 at RAISE')"
            << QStringList{"A O. P. 104 está encerrada."};
        QTest::newRow("an unknown text is its own message")
            << Operador << "SELECT pkg_erro.mensagem_erro('Balança desligada')"
            << QStringList{"Balança desligada"};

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
        QCOMPARE(rows(*connect(user), sql), expected);
    }

    void listStatements_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("statement");
        QTest::addColumn<Binds>("binds");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("expected");

        const QString usuario = QStringLiteral("USUARIO");
        const QString versao = QStringLiteral("VERSAO_CONTROLE_ESTOQUE");
        const QString empresa = QStringLiteral("CODIGO_EMPRESA");
        const QStringList linhaId{QStringLiteral("ID_LINHA_PRODUCAO")};
        const QStringList orderId{QStringLiteral("ID_ORDEM_PRODUCAO")};

        QTest::newRow("lines of operador")
            << Operador << PesagemDesossaSql::linha() << Binds{{usuario, "OPERADOR"}, {versao, 1}} << linhaId
            << QStringList{"1", "2", "6", "3", "7", "4"};
        QTest::newRow("lines of operador2")
            << Operador2 << PesagemDesossaSql::linha() << Binds{{usuario, "OPERADOR2"}, {versao, 1}}
            << linhaId << QStringList{"1", "3"};
        QTest::newRow("stock control 2 hides manual-entry lines")
            << Operador << PesagemDesossaSql::linha() << Binds{{usuario, "OPERADOR"}, {versao, 2}} << linhaId
            << QStringList{"1", "2", "6", "7", "4"};
        QTest::newRow("default line of company 2")
            << Operador << PesagemDesossaSql::linhaPadrao() << Binds{{usuario, "OPERADOR"}, {empresa, 2}}
            << linhaId << QStringList{"6"};
        // One row, its line null.
        QTest::newRow("no default line in a hidden company")
            << Operador2 << PesagemDesossaSql::linhaPadrao() << Binds{{usuario, "OPERADOR2"}, {empresa, 2}}
            << linhaId << QStringList{""};
        QTest::newRow("parameters of company 2")
            << Operador << PesagemDesossaSql::parametros() << Binds{{empresa, 2}} << QStringList()
            << QStringList{"1|1|0|1"};
        QTest::newRow("processes of line 2")
            << Operador << PesagemDesossaSql::processo() << Binds{{QStringLiteral("ID_LINHA_PRODUCAO"), 2}}
            << QStringList{"ID_PROCESSO", "PESAGEM_ENTRADA", "PESAGEM_SAIDA"}
            << QStringList{"1|Automática|Manual", "2|Manual|Manual", "3|Manual|Automática"};
        QTest::newRow("station DEMO of company 1: default scale, model without routine")
            << Operador << PesagemDesossaSql::parametroBalanca()
            << Binds{{empresa, 1}, {QStringLiteral("ESTACAO"), "DEMO"}}
            << QStringList{"NOME_ALIAS", "NUMERO_DECIMAIS", "NOME_MODELO_BALANCA", "ROTINA"}
            << QStringList{"ESTAÇÃO DEMONSTRAÇÃO|3|LIDER|F"};
        QTest::newRow("station DEMO of company 2: no item, no decimals")
            << Operador << PesagemDesossaSql::parametroBalanca()
            << Binds{{empresa, 2}, {QStringLiteral("ESTACAO"), "DEMO"}}
            << QStringList{"NOME_ALIAS", "NUMERO_DECIMAIS", "ROTINA"}
            << QStringList{"ESTAÇÃO DEMONSTRAÇÃO SERRA AZUL||F"};
        QTest::newRow("the user's production location")
            << Operador << PesagemDesossaSql::localProducaoUsuario() << Binds{{empresa, 1}} << QStringList()
            << QStringList{"1"};

        const QStringList search = PesagemDesossaSql::pesagemDesossa();
        QTest::newRow("orders of line 1 today")
            << Operador << search << orderSearch(1) << orderId
            << QStringList{"1001", "1002", "1003", "1004", "1005", "1006", "1008"};
        QTest::newRow("orders of line 1 yesterday")
            << Operador << search << orderSearch(1, {{QStringLiteral("DATA"), m_today.addDays(-1)}})
            << orderId << QStringList{"1007"};
        QTest::newRow("line of type T: only reprocessing tables")
            << Operador << search << orderSearch(4) << orderId << QStringList{"4001"};
        QTest::newRow("process filter")
            << Operador << search << orderSearch(2, {{QStringLiteral("ID_PROCESSO"), 1}}) << orderId
            << QStringList{"2001", "2004"};
        QTest::newRow("orders tied to the station")
            << Operador << search << orderSearch(6, {{QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"), 1}})
            << orderId << QStringList{"6001", "6003"};
        QTest::newRow("orders tied to another station")
            << Operador << search
            << orderSearch(6, {{QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"), 1},
                               {QStringLiteral("TERMINAL"), QStringLiteral("OUTRA")}})
            << orderId << QStringList();
        QTest::newRow("situation filter: only Programada")
            << Operador << search
            << orderSearch(3, {{QStringLiteral("FILTRA_SITUACAO"), 1},
                               {QStringLiteral("ATIVA"), QStringLiteral("X")},
                               {QStringLiteral("DESATIVADA"), QStringLiteral("X")}})
            << orderId << QStringList{"3003"};
        QTest::newRow("situation filter: nothing checked")
            << Operador << search
            << orderSearch(3, {{QStringLiteral("FILTRA_SITUACAO"), 1},
                               {QStringLiteral("PROGRAMADA"), QStringLiteral("X")},
                               {QStringLiteral("ATIVA"), QStringLiteral("X")},
                               {QStringLiteral("DESATIVADA"), QStringLiteral("X")}})
            << orderId << QStringList();
        QTest::newRow("situations of line 3")
            << Operador << search << orderSearch(3)
            << QStringList{"ID_ORDEM_PRODUCAO", "SITUACAO_TABELA_PCP", "SITUACAO_OP"}
            << QStringList{"3001|Iniciada|Ativa",        "3002|Iniciada|Ativa", "3003|Programada|Programada",
                           "3004|Programada|Desativada", "3005|Iniciada|Ativa", "3006|Programada|Desativada"};
    }

    void listStatements()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, statement);
        QFETCH(Binds, binds);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, expected);
        SqlQuery query(listSession(user));
        try {
            open(query, statement, binds);
        } catch (const DbError &error) {
            QFAIL(qPrintable(errorRow(error)));
        }
        for (const QString &column : columns)
            QVERIFY2(query.hasField(column), qPrintable(column));
        QCOMPARE(rowsOf(query, columns), expected);
    }

    // An operator's permissions and lots belong to his login alone: a login
    // holding "_" (any one character in a pattern) must not borrow the
    // rights of an employee whose name differs in that place.
    void operatorRowsMatchTheLoginExactly()
    {
        TestRole role(m_test, TestRole::Release::None);
        const QString login = role.name().toUpper();
        const QString lookalike = QString(login).replace(QLatin1Char('_'), QLatin1Char('X'));
        m_admin.execute(
            QStringLiteral("INSERT INTO zelta_rh.funcionario (codigo_empresa, nome, username,"
                           " permite_pesagem_desossa_manual, pesagem_desossa_manual)"
                           " VALUES (1, 'Outro', '%1', 1, 1);"
                           "INSERT INTO zelta_pcp.parametro_lote_usuario (id_parametro_lote, usuario)"
                           " VALUES (1, '%1')")
                .arg(lookalike));
        Database session;
        session.open(m_test.conninfoAs(role.name()) + QStringLiteral(" password=") + role.password());
        const Binds especie{{QStringLiteral("UTILIZA_RENDIMENTO"), 1},
                            {QStringLiteral("ORIGEM"), QStringLiteral("D")},
                            {QStringLiteral("CODIGO_EMPRESA"), 1},
                            {QStringLiteral("USUARIO"), login},
                            {QStringLiteral("ID_FAMILIA"), 1}};
        const auto count = [&](const QStringList &statement, const Binds &binds) {
            SqlQuery query(session);
            open(query, statement, binds);
            return query.recordCount();
        };
        QCOMPARE(count(PesagemDesossaDetalheSql::funcionario(), {}), 0);
        QCOMPARE(count(PesagemDesossaDetalheSql::especie(), especie), 0);

        // The login's own rows are found.
        m_admin.execute(
            QStringLiteral("INSERT INTO zelta_rh.funcionario (codigo_empresa, nome, username)"
                           " VALUES (1, 'Teste', '%1');"
                           "INSERT INTO zelta_pcp.parametro_lote_usuario (id_parametro_lote, usuario)"
                           " VALUES (1, '%1')")
                .arg(login));
        QCOMPARE(count(PesagemDesossaDetalheSql::funcionario(), {}), 1);
        QVERIFY(count(PesagemDesossaDetalheSql::especie(), especie) > 0);
    }

    void weighedQuantities()
    {
        auto op = connect(Operador);
        const QString kilograms =
            rows(*op, QStringLiteral(
                          "SELECT sum(peso) FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = 1001"))
                .value(0);
        QVERIFY(kilograms.toDouble() > 0);
        QCOMPARE(weighedOf(1001, 0),
                 QString(kilograms + QStringLiteral("|FAZENDA SANTA LUZIA"))); // order in KG
        QCOMPARE(weighedOf(1004, 0), QStringLiteral("6|FAZENDA SANTA LUZIA")); // order in UN

        // Production by location: a weighing of location 2 on order 1003.
        const QString byLocation =
            rows(m_admin, QStringLiteral("SELECT producao_por_local FROM zelta_pcp.parametros "
                                         "WHERE codigo_empresa = 1"))
                .value(0);
        const qlonglong weighing =
            m_admin
                .execute(QStringLiteral(
                    "UPDATE zelta_pcp.parametros SET producao_por_local = 1 WHERE codigo_empresa = 1; "
                    "INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, peso, "
                    "id_local_producao) VALUES (nextval('zelta_pec.sq_pesagem_desossa'), 1003, 40, 2) "
                    "RETURNING id_pesagem_desossa"))
                .rows.value(0)
                .value(0)
                .toLongLong();
        const auto restore = qScopeGuard([&] {
            m_admin.execute(
                QStringLiteral("DELETE FROM zelta_pec.pesagem_desossa WHERE id_pesagem_desossa = $1"),
                {weighing});
            m_admin.execute(
                QStringLiteral(
                    "UPDATE zelta_pcp.parametros SET producao_por_local = $1 WHERE codigo_empresa = 1"),
                {byLocation.isEmpty() ? QVariant() : QVariant(byLocation.toLongLong())});
        });
        QVERIFY(weighing > 0);
        QCOMPARE(weighedOf(1003, 1), QStringLiteral("0|1 - SALA DE DESOSSA 1"));  // other locations' left out
        QCOMPARE(weighedOf(1003, 2), QStringLiteral("40|2 - SALA DE DESOSSA 2")); // the location's own
        QCOMPARE(rows(listSession(Operador), PesagemDesossaSql::producaoPorLocal(),
                      {{QStringLiteral("CODIGO_EMPRESA"), 1}}),
                 QStringList{"1"});
    }

    void closingAnOrderNeedsARelease()
    {
        const QStringList encerra = PesagemDesossaSql::encerraOrdemManual();
        const QString order = QStringLiteral("ID_ORDEM_PRODUCAO");
        const QString noRelease = QStringLiteral("Operação sem liberação do supervisor.");
        auto b = connect(Operador);
        const QString session = rows(*b, QStringLiteral("SELECT zelta.id_sessao()")).value(0);
        QVERIFY(!session.isEmpty());

        QCOMPARE(refusalOf(*b, encerra, {{order, 1001}}), noRelease);
        // The supervisor's own login releases this session.
        rows(*connect(Supervisor), QStringLiteral("SELECT pkg_liberacao.libera_sessao(:SESSAO)"),
             {{QStringLiteral("SESSAO"), session}});
        QCOMPARE(rows(*b, encerra, {{order, 1001}}), QStringList{""});
        QCOMPARE(rows(m_admin, QStringLiteral(R"(
            SELECT l.username, l.descricao, l.id_pesagem_desossa, l.liberacao, o.situacao, r.usuario_liberacao
              FROM zelta_pec.pesagem_desossa_log l JOIN zelta_pcp.ordem_producao o USING (id_ordem_producao)
              JOIN zelta_pec.liberacao_pesagem_desossa r USING (id_liberacao_pesagem_desossa)
             WHERE l.id_ordem_producao = 1001)")),
                 QStringList{"OPERADOR|ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P |0|0|A|SUPERVISOR"});
        // A release is used once.
        QCOMPARE(refusalOf(*b, encerra, {{order, 1002}}), noRelease);
    }

    void finishingAProductionEntry()
    {
        const QStringList situacao = PesagemDesossaSql::situacaoTabelaPcp();
        const QString table = QStringLiteral("ID_TABELA_PCP");
        auto desativa = [this](int id) {
            rows(*connect(Operador), PesagemDesossaSql::desativaEntradaProducao(),
                 {{QStringLiteral("P_ID_TABELA_PCP"), id},
                  {QStringLiteral("P_MOTIVO_PARADA"), "Produção Finalizada"}});
        };
        auto op = connect(Operador);

        QCOMPARE(rows(*op, situacao, {{table, 101}}), QStringList{"Iniciada|Iniciada|A"});
        desativa(101);
        QCOMPARE(rows(*op, situacao, {{table, 101}}), QStringList{"Programada|Iniciada|S"});
        // The history records who and why.
        QCOMPARE(
            rows(*op, QStringLiteral("SELECT situacao, acao, motivo, usuario FROM "
                                     "zelta_pcp.historico_horas_tabela_pcp WHERE id_tabela_pcp = 101 AND "
                                     "data_fim IS NULL")),
            QStringList{"S|E|Produção Finalizada|OPERADOR"});
        // Deactivating the entry of an 'E' table leaves it deactivated.
        desativa(103);
        QCOMPARE(rows(*op, situacao, {{table, 103}}), QStringList{"Programada|Iniciada|D"});
        // A closed table is refused with the plant's SQLSTATE.
        QCOMPARE(stateOf(*op, QStringLiteral(
                                  "SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(104, 'x', 'E')")),
                 QString::fromLatin1(DbError::PlantRefusalState));
    }

    void aShiftNotRunningHidesItsTable()
    {
        const QVariant shift = m_admin
                                   .execute(QStringLiteral(
                                       "SELECT id_turno FROM zelta_pcp.tabela_pcp WHERE id_tabela_pcp = 201"))
                                   .rows.value(0)
                                   .value(0);
        m_admin.execute(QStringLiteral(R"(
            INSERT INTO zelta_pcp.turno (codigo_empresa, descricao, hora_inicio, hora_fim)
            VALUES (1, 'FORA', LOCALTIME(0) + INTERVAL '1 hour', LOCALTIME(0) + INTERVAL '2 hours');
            UPDATE zelta_pcp.tabela_pcp SET id_turno = (SELECT id_turno FROM zelta_pcp.turno WHERE descricao = 'FORA')
             WHERE id_tabela_pcp = 201)"));
        const auto restore = qScopeGuard([&] {
            m_admin.execute(
                QStringLiteral("UPDATE zelta_pcp.tabela_pcp SET id_turno = $1 WHERE id_tabela_pcp = 201"),
                {shift});
            m_admin.execute(QStringLiteral("DELETE FROM zelta_pcp.turno WHERE descricao = 'FORA'"));
        });
        QCOMPARE(rows(*connect(Operador),
                      QStringLiteral("SELECT pkg_linha_producao.visualizaopturno(201, 2, 'M')")),
                 QStringList{"0"});
        // So line 2 lists only the whole-day shift's table.
        QCOMPARE(ordersOf(2), QStringList{"2004"});
    }

    // Logged in as the demo operator, who knows his own password: each
    // statement with the SQLSTATE it must end with (42501 refused by
    // privileges, ZP001 refused by the rule a server routine guards, ok
    // allowed), and what an allowed one leaves behind. Rows run in order.
    void operatorWrites_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("effectSql");
        QTest::addColumn<QStringList>("effect");

        const struct
        {
            const char *what;
            const char *state;
            const char *sql;
        } probes[] = {
            {"an operator cannot grant itself permissions", "42501",
             "UPDATE zelta.usuario_permissao SET no_delete = 0"},
            {"update weighing weights", "42501", "UPDATE zelta_pec.pesagem_desossa SET peso = 0"},
            {"delete weighings", "42501", "DELETE FROM zelta_pec.pesagem_desossa"},
            {"insert a weighing", "42501",
             "INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, peso) VALUES "
             "(999999, 1001, 1)"},
            {"truncate weighings", "42501", "TRUNCATE zelta_pec.pesagem_desossa"},
            {"rewrite the log as a supervisor's release", "42501",
             "UPDATE zelta_pec.pesagem_desossa_log SET username = 'SUPERVISOR', liberacao = 1"},
            {"delete the log", "42501", "DELETE FROM zelta_pec.pesagem_desossa_log"},
            {"insert a log row", "42501",
             "INSERT INTO zelta_pec.pesagem_desossa_log (username, liberacao) VALUES ('SUPERVISOR', 1)"},
            {"reopen a closed order", "42501",
             "UPDATE zelta_pcp.ordem_producao SET situacao = NULL WHERE situacao = 'A'"},
            {"delete orders", "42501", "DELETE FROM zelta_pcp.ordem_producao WHERE id_ordem_producao = 1007"},
            {"insert an order", "42501",
             "INSERT INTO zelta_pcp.ordem_producao (id_tabela_pcp, codigo_empresa, data) VALUES (101, 1, "
             "LOCALTIMESTAMP)"},
            {"reopen a production table", "42501",
             "UPDATE zelta_pcp.tabela_pcp SET data_encerramento = NULL"},
            {"rewrite a table's history", "42501",
             "INSERT INTO zelta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao) VALUES (104, 'A')"},
            {"zero product tares and limits", "42501",
             "UPDATE zelta_ven.produto SET tara_carretilha = 0, tara_gancheira = 0, peso_minimo = 0, "
             "peso_maximo = 99999"},
            {"zero the company's weight limits", "42501",
             "UPDATE zelta_pcp.parametros SET limite_peso_minimo = 0, limite_peso_maximo = 0, "
             "tara_carretilha = 0"},
            {"rename another station's stop", "42501",
             "UPDATE zelta_pcp.controle_parada_producao SET estacao_trabalho = 'DEMO' WHERE "
             "id_controle_parada_producao = 900001"},
            {"close another station's stop directly", "42501",
             "UPDATE zelta_pcp.controle_parada_producao SET data_hora_final = LOCALTIMESTAMP, "
             "id_categoria_parada_motivo = 101"},
            {"delete stops", "42501", "DELETE FROM zelta_pcp.controle_parada_producao"},
            {"insert a stop directly", "42501",
             "INSERT INTO zelta_pcp.controle_parada_producao (id_controle_parada_producao, estacao_trabalho, "
             "data_hora_inicio) VALUES (900003, 'DEMO', LOCALTIMESTAMP)"},
            {"point a scale at a device", "42501",
             "UPDATE zelta_pcp.parametro_balanca_item SET porta = '/dev/sda'"},
            {"grant oneself releases", "42501", "UPDATE zelta_rh.funcionario SET libera_pesagem_desossa = 1"},
            {"read the release log", "42501", "SELECT count(*) FROM zelta_pec.liberacao_pesagem_desossa"},
            {"forge a release", "42501",
             "INSERT INTO zelta_pec.liberacao_pesagem_desossa (usuario_liberacao, session_id) VALUES "
             "('SUPERVISOR', zelta.id_sessao())"},
            {"use a release directly", "42501", "SELECT pkg_liberacao.usa_liberacao()"},
            {"set a sequence back", "42501", "SELECT setval('zelta_pec.sq_pesagem_desossa', 1)"},
            {"create a table", "42501", "CREATE TABLE zelta_pcp.sombra (i integer)"},
            {"create a function", "42501",
             "CREATE FUNCTION public.sombra() RETURNS integer LANGUAGE sql AS 'SELECT 1'"},
            {"create a schema", "42501", "CREATE SCHEMA sombra"},
            {"alter a table", "42501", "ALTER TABLE zelta_pcp.ordem_producao ADD COLUMN sombra integer"},
            {"become the owner role", "42501", "SET ROLE zelta_owner"},
            {"release oneself", "ZP001", "SELECT pkg_liberacao.libera_sessao(zelta.id_sessao())"},
            {"close an order without a release", "ZP001",
             "SELECT pkg_ordem_producao.encerra_ordem_manual(1003)"},
            {"store a path as the scale port", "ZP001",
             "SELECT pkg_parametro_balanca_item.setar_porta_serial_balanca(:LIDER, '/dev/ttyS0', 'DEMO')"},
            {"store a port with a newline", "ZP001",
             "SELECT pkg_parametro_balanca_item.setar_porta_serial_balanca(:LIDER, E'COM1\\nCOM2', 'DEMO')"},
            {"store the port of another station's scale", "ZP001",
             "SELECT pkg_parametro_balanca_item.setar_porta_serial_balanca(:LIDER, 'COM3', 'OUTRA')"},
            {"close another station's stop", "ZP001",
             "SELECT pkg_controle_parada_producao.atualiza_parada(900001, 'DEMO', "
             "LOCALTIMESTAMP(0)::timestamp, 101)"},
            {"open a stop on a line not one's own", "ZP001",
             "SELECT pkg_controle_parada_producao.inicia_parada(900004, 99, NULL, 'DEMO', "
             "LOCALTIMESTAMP(0)::timestamp, 0)"},
            {"open a stop in the future", "ZP001",
             "SELECT pkg_controle_parada_producao.inicia_parada(900004, 6, 601, 'DEMO', (LOCALTIMESTAMP + "
             "INTERVAL '1 hour')::timestamp, 0)"},
            {"allow oneself a lot", "42501",
             "INSERT INTO zelta_pcp.parametro_lote_usuario (id_parametro_lote, usuario) VALUES (4, "
             "'OPERADOR')"},
            {"open a lot to another species", "42501",
             "INSERT INTO zelta_pcp.parametro_lote_especie (id_parametro_lote, id_especie_gado) VALUES (3, "
             "1)"},
            {"tie a lot to another family", "42501",
             "UPDATE zelta_pcp.familia_lote SET id_parametro_lote = 3"},
            {"remove lots from other users", "42501", "DELETE FROM zelta_pcp.parametro_lote_usuario"},
            {"read the lots' users, species and families", "ok",
             "SELECT (SELECT count(*) FROM zelta_pcp.parametro_lote_usuario) + (SELECT count(*) FROM "
             "zelta_pcp.parametro_lote_especie) + (SELECT count(*) FROM zelta_pcp.familia_lote)"},
            // Register layouts: read by the station, written by nobody there.
            {"rewrite a layout's statement", "42501", "UPDATE zelta_ven.layout_exp SET sql = 'SELECT 1'"},
            {"make a register fixed", "42501", "UPDATE zelta_ven.layout_exp_registro SET fixo = 1"},
            {"add a layout field", "42501",
             "INSERT INTO zelta_ven.layout_exp_campo (id_layout_exp_registro, ordem, conteudo) VALUES (8601, "
             "99, "
             "'X')"},
            {"delete layout fields", "42501", "DELETE FROM zelta_ven.layout_exp_campo"},
            {"read the layouts' registers and fields", "ok",
             "SELECT count(*) FROM zelta_ven.layout_exp_campo c JOIN zelta_ven.layout_exp_registro r ON "
             "r.id_layout_exp_registro = c.id_layout_exp_registro"},
            {"draw an id", "ok", "SELECT nextval('zelta_pec.sq_pesagem_desossa')"},
            // Raw material in stock: boxes leave stock only by a recording.
            {"write a box off directly", "42501",
             "UPDATE zelta_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = 900001"},
            {"put consumed boxes back in stock", "42501",
             "UPDATE zelta_pcp.lote_entrada SET cancelado = 0, expedido = 0, id_item_pedido_lote = NULL"},
            {"unblock boxes", "42501", "UPDATE zelta_pcp.lote_entrada SET bloqueado = 0"},
            {"extend a box's validity", "42501", "UPDATE zelta_pcp.lote_entrada SET data_validade = NULL"},
            {"insert a box", "42501",
             "INSERT INTO zelta_pcp.lote_entrada (numero_caixa, sequencial_produto, codigo_almoxarifado) "
             "VALUES "
             "('X', 1, 10)"},
            {"delete boxes", "42501", "DELETE FROM zelta_pcp.lote_entrada"},
            {"truncate boxes", "42501", "TRUNCATE zelta_pcp.lote_entrada"},
            {"lift a production block", "42501",
             "UPDATE zelta_pcp.historico_bloqueio_lote_entrada SET data_desbloqueio = LOCALTIMESTAMP"},
            {"delete the block history", "42501", "DELETE FROM zelta_pcp.historico_bloqueio_lote_entrada"},
            {"add a block reason", "42501",
             "INSERT INTO zelta_pcp.motivo_bloqueio (codigo_motivo_bloqueio, descricao) VALUES (999, 'X')"},
            {"rename a sector", "42501", "UPDATE zelta_pcp.setor_industria SET descricao = 'X'"},
            {"create a quarter", "42501", "INSERT INTO zelta_pcp.quarteio (peso) VALUES (1)"},
            {"reverse quarters", "42501", "UPDATE zelta_pcp.quarteio SET data_estorno = LOCALTIMESTAMP"},
            {"dismantle pallets directly", "42501",
             "UPDATE zelta_pcp.pallet SET data_desmontagem = LOCALTIMESTAMP"},
            {"dismantle hook racks directly", "42501",
             "UPDATE zelta_pcp.gancheira SET data_desmontagem = LOCALTIMESTAMP"},
            {"move where a barcode holds the box number", "42501",
             "UPDATE zelta_pcp.item_parametro_codigo_barras SET posicao = 1"},
            {"add a barcode layout", "42501",
             "INSERT INTO zelta_pcp.parametro_codigo_barras (descricao, campo_chave) VALUES ('X', 10)"},
            {"forge a receiving", "42501",
             "INSERT INTO zelta_ven.recepcao_produto (codigo_empresa) VALUES (1)"},
            {"change received products", "42501", "UPDATE zelta_ven.item_recepcao_produto SET peso = 0"},
            {"delete received materials", "42501", "DELETE FROM zelta_ven.item_recepcao_material"},
            {"change a traced carcass's pH", "42501",
             "UPDATE zelta_pcp.recepcao_item_rastreado SET valor_ph = 5.8"},
            // What the destination markets demand and what a carcass is.
            {"move a carcass's slaughter date", "42501",
             "UPDATE zelta_pec.registro_abate SET data_abate = LOCALTIMESTAMP"},
            {"change a slaughter lot", "42501", "UPDATE zelta_pec.lote_abate SET id_destino_abate = NULL"},
            {"allow every origin to a market", "42501",
             "UPDATE zelta_pec.destino_abate_procedencia SET permitir = 1"},
            {"remove a lot's disqualification", "42501", "DELETE FROM zelta_pec.lote_abate_desclassificacao"},
            {"remove a carcass's anomalies", "42501", "DELETE FROM zelta_pec.historico_anomalia"},
            {"stop reasons disqualifying", "42501",
             "UPDATE zelta_pec.destino_abate_motivo SET desclassifica = 0"},
            {"change a carcass's pH reading", "42501",
             "UPDATE zelta_pec.historico_abertura_camara_item SET valor_ph = 5.8"},
            {"mark a cold room as maturing", "42501",
             "UPDATE zelta_pec.historico_abertura_camara SET maturacao = 1"},
            {"widen an age range", "42501", "UPDATE zelta_pec.idade SET meses_inicio = 0, meses_fim = 99"},
            {"allow an origin to an order", "42501",
             "INSERT INTO zelta_pcp.ordem_producao_procedencia (id_ordem_producao, id_destino_abate) VALUES "
             "(1001, 1)"},
            // What a product is made of and may stand in for.
            {"change a composition", "42501", "DELETE FROM zelta_ven.composicao"},
            {"remove a substitute material", "42501", "DELETE FROM zelta_pcp.ficha_tecnica_item_sub"},
            {"remove a species' weight classes", "42501", "DELETE FROM zelta_pec.classificacao_pesagem"},
            {"write the stock ledger", "42501",
             "INSERT INTO zelta_ven.conta_corrente_produto (operacao, id_lote_entrada) VALUES ('E', 900001)"},
            {"delete stock movements", "42501", "DELETE FROM zelta_ven.conta_corrente_produto"},
            {"book a box back in stock directly", "42501",
             "SELECT pkg_lote_entrada.incluir_conta_corrente(NULL, 'PRD', 900001, 1, 1, 1, 'x', 0, 0, 0, 1, "
             "NULL, "
             "1, NULL, NULL, 0, 0, 'E', NULL)"},
            {"undo a quartering directly", "42501",
             "SELECT pkg_quarteio.estornar_quarteio_automatico(1, 'A')"},
            {"mark a quarter reversed directly", "42501",
             "UPDATE zelta_pcp.quarteio SET data_estorno = LOCALTIMESTAMP, usuario_estorno = 'OPERADOR'"},
            // Template labels and printer graphics: layouts are read, the
            // graphics log only appended to through its function.
            {"change a label template", "42501",
             "UPDATE zelta_ven.layout_exp SET layout_etiqueta = '^XA^XZ'"},
            {"change a layout's statement", "42501", "UPDATE zelta_ven.layout_exp SET sql = 'SELECT 1'"},
            {"change a station's printer resolution", "42501",
             "UPDATE zelta_pcp.parametro_balanca SET resolucao_impressora_zebra = '3'"},
            {"forge a graphics log row", "42501",
             "INSERT INTO zelta_pcp.arquivos_grf_impressao (id_arquivos_grf_impressao, id_arquivos_grf, "
             "usuario_impressao, estacao_trabalho, porta_impressao) VALUES (1, 1, 'SUPERVISOR', 'DEMO', "
             "'PRN')"},
            {"rewrite the graphics log", "42501",
             "UPDATE zelta_pcp.arquivos_grf_impressao SET usuario_impressao = 'X'"},
            {"delete the graphics log", "42501", "DELETE FROM zelta_pcp.arquivos_grf_impressao"},
            {"log a graphics file that does not exist", "ZP001",
             "SELECT pkg_arquivos_grf.registra_impressao(999999, 'DEMO', 'PRN')"},
            {"log a graphics file without a port", "ZP001",
             "SELECT pkg_arquivos_grf.registra_impressao(1, 'DEMO', ' ')"},
        };
        for (const auto &probe : probes)
            QTest::newRow(probe.what) << Operador << probe.sql << probe.state << QString() << QStringList();

        // The port is stored upper-cased.
        QTest::newRow("store the scale port found")
            << Operador
            << "SELECT pkg_parametro_balanca_item.setar_porta_serial_balanca(:LIDER, 'com4', 'DEMO')"
            << "ok"
            << "SELECT porta FROM zelta_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = :LIDER"
            << QStringList{"COM4"};
        QTest::newRow("open a stop")
            << Operador
            << "SELECT pkg_controle_parada_producao.inicia_parada(900005, 6, 601, 'DEMO', "
               "LOCALTIMESTAMP(0)::timestamp, 0)"
            << "ok" << QString() << QStringList();
        QTest::newRow("take over the station's open stop")
            << Operador << "SELECT pkg_controle_parada_producao.atualiza_parada(900002, 'DEMO', NULL, NULL)"
            << "ok" << QString() << QStringList();
        // Stops carry the session's user.
        QTest::newRow("close the station's stop")
            << Operador
            << "SELECT pkg_controle_parada_producao.atualiza_parada(900002, 'DEMO', "
               "LOCALTIMESTAMP(0)::timestamp, "
               "101)"
            << "ok"
            << "SELECT (SELECT operador FROM zelta_pcp.controle_parada_producao WHERE "
               "id_controle_parada_producao "
               "= 900005), (SELECT operador FROM zelta_pcp.controle_parada_producao WHERE "
               "id_controle_parada_producao = 900002), (SELECT data_hora_final IS NOT NULL FROM "
               "zelta_pcp.controle_parada_producao WHERE id_controle_parada_producao = 900002)"
            << QStringList{"OPERADOR|OPERADOR|t"};
        QTest::newRow("close a closed stop again")
            << Operador
            << "SELECT pkg_controle_parada_producao.atualiza_parada(900002, 'DEMO', "
               "LOCALTIMESTAMP(0)::timestamp, "
               "101)"
            << "ZP001" << QString() << QStringList();
        QTest::newRow("write one's own session rows")
            << Operador << "INSERT INTO zelta.clausula_in (chave, numero) VALUES (1, 1)"
            << "ok" << QString() << QStringList();
        QTest::newRow("operador2 may not deactivate a table of a line not his")
            << Operador2 << "SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(202, 'x', 'E')"
            << "ZP001" << QString() << QStringList();

        // Recording a weighing: only through the recording function, which
        // writes the session's user and refuses what the station refuses.
        auto grava = [](int ordem, const char *caixa) {
            return QStringLiteral(
                       "SELECT numero FROM pkg_pesagem_desossa.grava_pesagem(p_id_ordem_producao => %1, "
                       "p_id_pesagem_desossa => NULL, p_pesos => '{12.5}', p_sequencial_produto => 1, "
                       "p_forma_entrada => NULL, p_id_lote_entrada => %2, p_id_endereco_almoxarifado => "
                       "NULL, "
                       "p_id_parametro_lote => NULL, p_id_local_producao => NULL, p_id_especie_gado => NULL, "
                       "p_id_tipificacao_gado => NULL, p_id_qualidade_carcaca => NULL, p_id_registro_abate "
                       "=> "
                       "NULL, p_etiqueta_rastreabilidade => NULL, p_banda => NULL, p_tara_gancheira => NULL, "
                       "p_tara_carretilha => NULL, p_tara_gancheira_produto => NULL, "
                       "p_tara_carretilha_produto => "
                       "NULL, p_tara_balancim => NULL, p_nome_terminal => NULL, p_id_recipiente_industrial "
                       "=> "
                       "NULL, p_peso_recipiente => NULL, p_qtde_vara => NULL, p_tara_total_vara => NULL, "
                       "p_data_movimento => NULL)")
                .arg(ordem)
                .arg(QLatin1String(caixa));
        };
        QTest::newRow("record a weighing on a closed order")
            << Operador << grava(1005, "NULL") << "ZP001" << QString() << QStringList();
        QTest::newRow("operador2 may not record on a line not his")
            << Operador2 << grava(2003, "NULL") << "ZP001" << QString() << QStringList();
        // Null tares are 0 and a null mode is the scale's.
        QTest::newRow("record a weighing with its box")
            << Operador << grava(2003, "900001") << "ok"
            << "SELECT p.numero, p.usuario, p.forma_entrada, p.tara_gancheira, p.tara_carretilha, "
               "p.tara_gancheira_produto, p.tara_carretilha_produto, l.cancelado, l.usuario_cancelamento "
               "FROM "
               "zelta_pec.pesagem_desossa p JOIN zelta_pcp.lote_entrada l USING (id_lote_entrada) WHERE "
               "l.id_lote_entrada = 900001"
            << QStringList{"1|OPERADOR|B|0|0|0|0|1|OPERADOR"};
        QTest::newRow("record the same box again")
            << Operador << grava(2002, "900001") << "ZP001" << QString() << QStringList();
        QTest::newRow("log a refused weight")
            << Operador << "SELECT pkg_pesagem_desossa.grava_log(NULL, 'PESO INVÁLIDO', 2003)"
            << "ok"
            << "SELECT id_pesagem_desossa, username, liberacao, descricao FROM zelta_pec.pesagem_desossa_log "
               "WHERE id_ordem_producao = 2003"
            << QStringList{"0|OPERADOR|1|PESO INVÁLIDO"};
        QTest::newRow("log a weighing of another order")
            << Operador << "SELECT pkg_pesagem_desossa.grava_log(1, 'PESO INVÁLIDO', 2003)"
            << "ZP001" << QString() << QStringList();
        QTest::newRow("mark the order in production")
            << Operador << "SELECT pkg_pesagem_desossa.marca_em_producao(2003)"
            << "ok"
            << "SELECT situacao FROM zelta_pcp.ordem_producao WHERE id_ordem_producao = 2003"
            << QStringList{"P"};
        // A graphics file sent is logged with the session's user and the
        // file's own names.
        QTest::newRow("log a graphics file sent")
            << Operador << "SELECT pkg_arquivos_grf.registra_impressao(3, 'DEMO', 'tcp://127.0.0.1:9100')"
            << "ok"
            << "SELECT id_arquivos_grf, descricao_pacote, nome_arquivo, usuario_impressao, estacao_trabalho, "
               "porta_impressao FROM zelta_pcp.arquivos_grf_impressao"
            << QStringList{"3|SELOS UNIÃO EUROPEIA|SELOUE.GRF|OPERADOR|DEMO|tcp://127.0.0.1:9100"};
        QTest::newRow("operador2 may not mark an order of a line not his")
            << Operador2 << "SELECT pkg_pesagem_desossa.marca_em_producao(2002)"
            << "ZP001" << QString() << QStringList();

        // Reversing a weighing: only through the reversal function, on an
        // order of one's own lines, once.
        const QString estorna = QStringLiteral(
            "SELECT count(*) FROM pkg_pesagem_desossa.estorna_pesagem(2003, (SELECT id_pesagem_desossa FROM "
            "zelta_pec.pesagem_desossa WHERE id_lote_entrada = 900001), NULL)");
        QTest::newRow("operador2 may not reverse on a line not his")
            << Operador2 << estorna << "ZP001" << QString() << QStringList();
        QTest::newRow("reverse a weighing with its box")
            << Operador << estorna << "ok"
            << "SELECT (SELECT count(*) FROM zelta_pec.pesagem_desossa WHERE id_lote_entrada = 900001), "
               "cancelado, usuario_cancelamento IS NULL FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = "
               "900001"
            << QStringList{"0|0|t"};
        QTest::newRow("reverse it again")
            << Operador << "SELECT count(*) FROM pkg_pesagem_desossa.estorna_pesagem(2003, 1, NULL)"
            << "ZP001" << QString() << QStringList();
        // Carcass pieces and hook racks: through their functions only.
        QTest::newRow("lock a carcass piece of the order")
            << Operador << "SELECT pkg_pesagem_desossa.trava_peca(1001, 'R000000000100111', 1004)"
            << "ok" << QString() << QStringList();
        QTest::newRow("operador2 may not lock a piece for a line not his")
            << Operador2 << "SELECT pkg_pesagem_desossa.trava_peca(1001, 'R000000000100111', 2003)"
            << "ZP001" << QString() << QStringList();
        QTest::newRow("mark a slaughter record's piece as read")
            << Operador << "UPDATE zelta_pec.registro_abate SET a1 = 1"
            << "42501" << QString() << QStringList();
        QTest::newRow("dismantle a rack directly")
            << Operador << "UPDATE zelta_pcp.gancheira SET data_desmontagem = LOCALTIMESTAMP"
            << "42501" << QString() << QStringList();
        QTest::newRow("dismantle a rack already dismantled")
            << Operador << "SELECT pkg_pesagem_desossa.desmonta_gancheira(2, '{}')"
            << "ZP001" << QString() << QStringList();
        QTest::newRow("dismantle a rack with other boxes than read")
            << Operador << "SELECT pkg_pesagem_desossa.desmonta_gancheira(1, '{0000100031}')"
            << "ZP001" << QString() << QStringList();
        auto quarteia = [](int ordem, int produto) {
            return QStringLiteral(
                       "SELECT pkg_pesagem_desossa.gera_quarteio_automatico(%1, 1001, 1, 2, %2, 50, 0, "
                       "402, 'DEMO') IS NOT NULL")
                .arg(ordem)
                .arg(produto);
        };
        QTest::newRow("quarter a product not quartered here")
            << Operador << quarteia(1004, 1) << "ZP001" << QString() << QStringList();
        QTest::newRow("operador2 may not quarter for a line not his")
            << Operador2 << quarteia(2002, 2) << "ZP001" << QString() << QStringList();
        QTest::newRow("quarter a piece automatically")
            << Operador << quarteia(1008, 2) << "ok"
            << "SELECT q.origem || '|' || q.banda || '|' || l.origem || '|' || l.cancelado FROM "
               "zelta_pcp.quarteio q "
               "JOIN zelta_pcp.lote_entrada l USING (id_lote_entrada) WHERE q.id_registro_abate = 1001"
            << QStringList{"D|A|QA|0"};
        QTest::newRow("quarter the same piece again")
            << Operador << quarteia(1008, 2) << "ZP001" << QString() << QStringList();
        // A composite box's exit: booked by its function, only for a weighing
        // of an order of one's own lines; compositions are read only.
        QTest::newRow("operador2 may not book a composite exit on a line not his")
            << Operador2 << "SELECT pkg_pesagem_desossa.baixa_composto(2002, 1)"
            << "ZP001" << QString() << QStringList();
        QTest::newRow("book a composite exit for a weighing not of the order")
            << Operador << "SELECT pkg_pesagem_desossa.baixa_composto(1004, -1)"
            << "ZP001" << QString() << QStringList();
        QTest::newRow("add a traceability composition")
            << Operador << "INSERT INTO zelta_ven.composicao_rastreabilidade VALUES (1, 2)"
            << "42501" << QString() << QStringList();
        QTest::newRow("add a raw material to a family")
            << Operador
            << "INSERT INTO zelta_pcp.familia_materia_prima (id_familia, codigo_material) "
               "SELECT 1, codigo_material FROM zelta_mat.material LIMIT 1"
            << "42501" << QString() << QStringList();
        QTest::newRow("dismantle a rack with the boxes read")
            << Operador << "SELECT pkg_pesagem_desossa.desmonta_gancheira(1, '{0000100032,0000100031}')"
            << "ok"
            << "SELECT usuario_desmontagem FROM zelta_pcp.gancheira WHERE id_gancheira = 1"
            << QStringList{"OPERADOR"};
        // Returns and second copies: only through their functions.
        QTest::newRow("insert a return row")
            << Operador
            << "INSERT INTO zelta_pec.entrada_desossa_retorno (id_ordem_producao, "
               "id_lote_entrada_lido, peso_retorno, id_lote_entrada_retorno) "
               "VALUES (1091, 100001, 1, 100002)"
            << "42501" << QString() << QStringList();
        QTest::newRow("delete return rows") << Operador << "DELETE FROM zelta_pec.entrada_desossa_retorno"
                                            << "42501" << QString() << QStringList();
        QTest::newRow("insert a second-copy record") << Operador
                                                     << "INSERT INTO zelta_pcp.segunda_via (id_lote_entrada, "
                                                        "id_motivo_segunda_via, usuario, liberado_por) "
                                                        "VALUES (100001, 1, 'OPERADOR', 'SUPERVISOR')"
                                                     << "42501" << QString() << QStringList();
        QTest::newRow("add a second-copy reason")
            << Operador << "INSERT INTO zelta_pcp.motivo_segunda_via VALUES (99, 'X')"
            << "42501" << QString() << QStringList();
        QTest::newRow("draw a box number directly")
            << Operador << "SELECT pkg_retorno_desossa.gera_numero_caixa(1)"
            << "42501" << QString() << QStringList();
        auto retorna = [](int ordem, const char *caixa, const char *peso) {
            return QStringLiteral(
                       "SELECT numero_caixa FROM pkg_retorno_desossa.grava_retorno(%1, (SELECT "
                       "id_lote_entrada FROM zelta_pcp.lote_entrada WHERE numero_caixa = '%2'), %3, "
                       "2, 0.5, 'EST')")
                .arg(ordem)
                .arg(QLatin1String(caixa), QLatin1String(peso));
        };
        QTest::newRow("operador2 may not return on a line not his")
            << Operador2 << retorna(2001, "0000100011", "1") << "ZP001" << QString() << QStringList();
        QTest::newRow("return more than is left of the box")
            << Operador << retorna(1091, "0000910002", "7.001") << "ZP001" << QString() << QStringList();
        QTest::newRow("book a return")
            << Operador << retorna(1091, "0000910001", "10") << "ok"
            << "SELECT r.peso_retorno, r.qtde_pecas_retorno, r.usuario, l.peso, l.quantidade, "
               "l.tipo_movimento, "
               "l.especie_movimento, l.codigo_almoxarifado, l.usuario FROM zelta_pec.entrada_desossa_retorno "
               "r "
               "JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = r.id_lote_entrada_retorno JOIN "
               "zelta_pcp.lote_entrada x ON x.id_lote_entrada = r.id_lote_entrada_lido WHERE x.numero_caixa "
               "= "
               "'0000910001'"
            << QStringList{"10|2|OPERADOR|10|2|110|120|10|OPERADOR"};
        QTest::newRow("reverse the return of a shipped box")
            << Operador
            << "SELECT pkg_retorno_desossa.estorna_retorno(1091, r.id_entrada_desossa_retorno, 1) FROM "
               "zelta_pec.entrada_desossa_retorno r JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = "
               "r.id_lote_entrada_retorno WHERE l.numero_caixa = '0000910005'"
            << "ZP001" << QString() << QStringList();
        QTest::newRow("a second copy released by an employee who may not")
            << Operador
            << "SELECT pkg_retorno_desossa.grava_segunda_via(id_lote_entrada, 1, 'EST', 'operador') FROM "
               "zelta_pcp.lote_entrada WHERE numero_caixa = '0000910003'"
            << "ZP001" << QString() << QStringList();
    }

    void operatorWrites()
    {
        QFETCH(QString, user);
        QFETCH(QString, sql);
        QFETCH(QString, state);
        QFETCH(QString, effectSql);
        QFETCH(QStringList, effect);
        if (!m_writeFixture)
            prepareWriteFixture();
        QVERIFY(m_writeFixture);

        const Binds lider{{QStringLiteral("LIDER"), m_lider}};
        auto session = connect(user);
        QCOMPARE(stateOf(*session, sql, lider), state);
        if (!effectSql.isEmpty())
            QCOMPARE(rows(*session, effectSql, lider), effect);
    }

    // The rules over the catalogue, so a later table or routine that breaks
    // them fails here.
    void catalogueRules_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");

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
        QTest::newRow("operators read the tables the station reads") << R"(
            SELECT string_agg(c.oid::regclass::text, ',') FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
             WHERE (n.nspname LIKE 'zelta%') AND c.relkind IN ('r','p','v')
               AND NOT has_table_privilege('zelta_user', c.oid, 'SELECT')
               AND c.oid NOT IN ('zelta_fis.inconsistencia_contabilizacao_linha'::regclass,
                                 'zelta_pec.liberacao_pesagem_desossa'::regclass))"
                                                                     << QString();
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
        QCOMPARE(rows(m_admin, sql), QStringList{expected});
    }
};

QTEST_GUILESS_MAIN(DbSchemaTest)
#include "tst_dbschema.moc"
