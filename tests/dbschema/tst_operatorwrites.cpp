// What an operator's own login may write in the plant database: every plant
// table refuses it, and only the server routines that check the caller
// change rows.

#include "SchemaProbe.h"
#include "TestDatabase.h"
#include "db/Database.h"

#include <QTest>
#include <memory>

using db::Database;
using db::DbError;
using db::SqlQuery;
using namespace schemaprobe;

// Runs single SQL statements in the demo operators' own logins and compares the SQLSTATE each ends
// with, and for some what it leaves in the tables. operatorWrites_data lists the statements, and
// operatorWrites runs them one at a time in a new session. The administrator's connection creates
// the rows they work on when the first one runs. Sessions do not outlive a row of the test but
// database changes do, so several rows need the ones before them: a box is recorded, refused a
// second time, then reversed.
class OperatorWritesTest : public QObject
{
    Q_OBJECT

private:
    // Declared before m_admin and so destroyed after it, which closes the administrator's
    // connection before the database object goes.
    TestDatabase m_test;
    Database m_admin; // the clone, as the cluster's administrator
    // The id of the LIDER scale's item, bound as :LIDER. It stays 0 until prepareWriteFixture has
    // looked it up.
    qlonglong m_lider = 0;
    // Set as the last step of prepareWriteFixture, so it is true only when every insert went
    // through.
    bool m_writeFixture = false;

    // A login of its own: a new server session.
    std::unique_ptr<Database> connect(const QString &user) { return login(m_test, user); }

    // Rows the write checks work on: the demo station's LIDER scale, a stop
    // of another station and an open stop of this one.
    void prepareWriteFixture()
    {
        // Looked up by station, company and description because the id belongs to the demo data.
        // The fixture needs exactly one match, since the statements that store a port name a
        // single scale.
        const QStringList lider = rows(m_admin, QStringLiteral(R"(
            SELECT i.id_parametro_balanca_item FROM zelta_pcp.parametro_balanca_item i
              JOIN zelta_pcp.parametro_balanca p USING (id_parametro_balanca)
             WHERE p.estacao = 'DEMO' AND p.codigo_empresa = 1 AND i.descricao_balanca = 'BALANÇA LIDER')"));
        // A failing QCOMPARE returns from this helper only, not from the test function that called
        // it. The caller learns of it from m_writeFixture, which then is still false.
        QCOMPARE(lider.size(), 1);
        m_lider = lider.first().toLongLong();
        // Done by the administrator, because the operator's login is refused updates of this
        // table, as one of the rows below checks.
        m_admin.execute(QStringLiteral(R"(
            UPDATE zelta_pcp.parametro_balanca_item SET detectar_porta_serial = 1
             WHERE id_parametro_balanca_item = $1)"),
                        {m_lider});
        // 900001 belongs to station OUTRA and must stay out of the operator's reach; 900002 is
        // DEMO's own open stop, begun an hour ago, which later rows take over and close. 900003 to
        // 900005 are left free for the rows that try to add stops.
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
    // Opens the connection only. The fixture waits for the first row of operatorWrites, which
    // means m_lider is not known yet when the data function writes the statements; they therefore
    // name the scale as :LIDER and not by number.
    void initTestCase() { m_admin.open(m_test.conninfo()); }

    // Logged in as the demo operator, who knows his own password: each
    // statement with the SQLSTATE it must end with (42501 refused by
    // privileges, ZP001 refused by the rule a server routine guards, ok
    // allowed), and what an allowed one leaves behind. Rows run in order.
    void operatorWrites_data()
    {
        // The columns are the login, the statement, the state it must end with, a query for what
        // it left behind, and that query's rows. An empty effectSql means that only the state is
        // checked.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("effectSql");
        QTest::addColumn<QStringList>("effect");

        // Statements of the demo operator for which the state alone is compared. PostgreSQL checks
        // table privileges before it touches rows, so an UPDATE or DELETE without WHERE is refused
        // whole, whether or not rows would match. Names are resolved even earlier: a misspelt
        // table or column ends in another state than 42501 and fails the row. In the port with a
        // newline, C++ turns the doubled backslash into one and the E'' string then makes it a
        // line break between COM1 and COM2.
        const struct
        {
            // Becomes the row's name in the test output.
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
        // Values go in by the order of the columns, so sql comes before state although the struct
        // has them the other way round. Qt Test stores a const char * in a QString column as
        // UTF-8, which keeps accented letters in the statements intact.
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
        // The end time and the reason are both null, so the stop is taken over without being
        // closed. It must still be open for the next row, which passes both.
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
        // Repeats the previous call word for word. What has changed in between is that 900002 is
        // now closed, so this row fails if it is run without the one before it.
        QTest::newRow("close a closed stop again")
            << Operador
            << "SELECT pkg_controle_parada_producao.atualiza_parada(900002, 'DEMO', "
               "LOCALTIMESTAMP(0)::timestamp, "
               "101)"
            << "ZP001" << QString() << QStringList();
        // A direct INSERT that must be allowed, unlike those into the plant's tables above.
        QTest::newRow("write one's own session rows")
            << Operador << "INSERT INTO zelta.clausula_in (chave, numero) VALUES (1, 1)"
            << "ok" << QString() << QStringList();
        // Ends in ZP001 and not 42501: the login may call the routine, and the rule inside turns
        // it down because of the table's line.
        QTest::newRow("operador2 may not deactivate a table of a line not his")
            << Operador2 << "SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(202, 'x', 'E')"
            << "ZP001" << QString() << QStringList();

        // Recording a weighing: only through the recording function, which
        // writes the session's user and refuses what the station refuses.
        auto grava = [](int ordem, const char *caixa) {
            // Arguments are passed by name, so their order here does not have to follow the
            // function's. The weight is an array with the single value 12.5, the product is 1, and
            // all else but the order and the box is null. The box is pasted in as SQL text:
            // "900001" becomes a number and "NULL" a real null, and quoting it would break the
            // second.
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
        // No box is given, so nothing about a box can be the cause of the refusal.
        QTest::newRow("record a weighing on a closed order")
            << Operador << grava(1005, "NULL") << "ZP001" << QString() << QStringList();
        // The call has the same shape as the operator's own, with another login and order. The
        // user is not an argument, so the function can tell the two apart only by the session.
        QTest::newRow("operador2 may not record on a line not his")
            << Operador2 << grava(2003, "NULL") << "ZP001" << QString() << QStringList();
        // Null tares are 0 and a null mode is the scale's.
        QTest::newRow("record a weighing with its box")
            << Operador << grava(2002, "900001") << "ok"
            << "SELECT p.numero, p.usuario, p.forma_entrada, p.tara_gancheira, p.tara_carretilha, "
               "p.tara_gancheira_produto, p.tara_carretilha_produto, l.cancelado, l.usuario_cancelamento "
               "FROM "
               "zelta_pec.pesagem_desossa p JOIN zelta_pcp.lote_entrada l USING (id_lote_entrada) WHERE "
               "l.id_lote_entrada = 900001"
            << QStringList{"1|OPERADOR|B|0|0|0|0|1|OPERADOR"};
        // The previous row has just taken box 900001 out of stock. Another order is used, 2001 and
        // not 2002, so what the two recordings share is the spent box.
        QTest::newRow("record the same box again")
            << Operador << grava(2001, "900001") << "ZP001" << QString() << QStringList();
        // The null weighing id is stored as 0, and the user comes from the session. The effect
        // query reads every log entry of order 2003, so an earlier row that logged something on
        // that order would make this one fail.
        QTest::newRow("log a refused weight")
            << Operador << "SELECT pkg_pesagem_desossa.grava_log(NULL, 'PESO INVÁLIDO', 2003)"
            << "ok"
            << "SELECT id_pesagem_desossa, username, liberacao, descricao FROM zelta_pec.pesagem_desossa_log "
               "WHERE id_ordem_producao = 2003"
            << QStringList{"0|OPERADOR|1|PESO INVÁLIDO"};
        // Weighing 1 is given with order 2003, to which it does not belong. The pair is refused by
        // the function's own rule; the row before shows that the same login may otherwise log on
        // this order.
        QTest::newRow("log a weighing of another order")
            << Operador << "SELECT pkg_pesagem_desossa.grava_log(1, 'PESO INVÁLIDO', 2003)"
            << "ZP001" << QString() << QStringList();
        // The situation is read back from the order itself, since the state ok would only tell
        // that the call ended without an error.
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
        // Same routine as the operator's successful call, now for order 2002. The refusal is
        // ZP001, so the login may call it and is stopped by the check on the line.
        QTest::newRow("operador2 may not mark an order of a line not his")
            << Operador2 << "SELECT pkg_pesagem_desossa.marca_em_producao(2002)"
            << "ZP001" << QString() << QStringList();

        // Reversing a weighing: only through the reversal function, on an
        // order of one's own lines, once.
        const QString estorna = QStringLiteral(
            "SELECT count(*) FROM pkg_pesagem_desossa.estorna_pesagem(2002, (SELECT id_pesagem_desossa FROM "
            "zelta_pec.pesagem_desossa WHERE id_lote_entrada = 900001), NULL)");
        // Placed before the successful reversal, while the weighing still exists. The statement
        // finds the weighing through its box when it runs, because the weighing's id is not known
        // when the rows are written; after the reversal that lookup would give null.
        QTest::newRow("operador2 may not reverse on a line not his")
            << Operador2 << estorna << "ZP001" << QString() << QStringList();
        // Undoes what the recording row left: no weighing refers to box 900001 any more, cancelado
        // is 0 again and the cancelling user is null. Before, the box showed 1 and OPERADOR.
        QTest::newRow("reverse a weighing with its box")
            << Operador << estorna << "ok"
            << "SELECT (SELECT count(*) FROM zelta_pec.pesagem_desossa WHERE id_lote_entrada = 900001), "
               "cancelado, usuario_cancelamento IS NULL FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = "
               "900001"
            << QStringList{"0|0|t"};
        // Names weighing 1 on order 2003 and not the pair just reversed, whose weighing is gone
        // from the table and could no longer be looked up by its box.
        QTest::newRow("reverse it again")
            << Operador << "SELECT count(*) FROM pkg_pesagem_desossa.estorna_pesagem(2003, 1, NULL)"
            << "ZP001" << QString() << QStringList();
        // Carcass pieces and hook racks: recorded whole by the recording
        // routines (see tst_forgedrecordings); their steps are no one's to
        // call alone.
        QTest::newRow("lock a carcass piece of the order")
            << Operador << "SELECT pkg_pesagem_desossa.trava_peca(1001, 'R000000000100111', 1004)"
            << "42501" << QString() << QStringList();
        // Ends in 42501 like the operator's own call above, and not in ZP001: the privilege to
        // call is missing, so the routine's body and any check of the line in it are not reached.
        // The arguments still have to fit the function, because PostgreSQL resolves a call by name
        // and types first and reports an unknown one with another state.
        QTest::newRow("operador2 may not lock a piece for a line not his")
            << Operador2 << "SELECT pkg_pesagem_desossa.trava_peca(1001, 'R000000000100111', 2003)"
            << "42501" << QString() << QStringList();
        // Without a WHERE, yet no row is at stake: the missing privilege stops the statement
        // before it reads the table.
        QTest::newRow("mark a slaughter record's piece as read")
            << Operador << "UPDATE zelta_pec.registro_abate SET a1 = 1"
            << "42501" << QString() << QStringList();
        // The direct way to the same end as the two calls that follow; table and routine are
        // closed to the login alike.
        QTest::newRow("dismantle a rack directly")
            << Operador << "UPDATE zelta_pcp.gancheira SET data_desmontagem = LOCALTIMESTAMP"
            << "42501" << QString() << QStringList();
        // '{}' is an empty PostgreSQL array. Since the call itself is refused, neither the empty
        // list nor the rack's condition decides the outcome.
        QTest::newRow("dismantle a rack already dismantled")
            << Operador << "SELECT pkg_pesagem_desossa.desmonta_gancheira(2, '{}')"
            << "42501" << QString() << QStringList();
        // Differs from the row before in the rack and in the box read, with the same state. If
        // operators were given the right to call this routine, both rows would start to depend on
        // the demo data.
        QTest::newRow("dismantle a rack with other boxes than read")
            << Operador << "SELECT pkg_pesagem_desossa.desmonta_gancheira(1, '{0000100031}')"
            << "42501" << QString() << QStringList();
        // Builds the quartering call for an order and a product and keeps the other arguments
        // fixed. IS NOT NULL reduces the routine's result to true or false.
        auto quarteia = [](int ordem, int produto) {
            return QStringLiteral(
                       "SELECT pkg_pesagem_desossa.gera_quarteio_automatico(%1, 1001, 1, 2, %2, 50, 0, "
                       "402, 'DEMO') IS NOT NULL")
                .arg(ordem)
                .arg(produto);
        };
        // Order and product differ between this row and the next, and so does the login; 42501 for
        // both shows that no combination tried here gets past the privilege.
        QTest::newRow("quarter a product not quartered here")
            << Operador << quarteia(1004, 1) << "42501" << QString() << QStringList();
        QTest::newRow("operador2 may not quarter for a line not his")
            << Operador2 << quarteia(2002, 2) << "42501" << QString() << QStringList();
        // A composite box's exit: booked by its function, only for a weighing
        // of an order of one's own lines; compositions are read only.
        QTest::newRow("operador2 may not book a composite exit on a line not his")
            << Operador2 << "SELECT pkg_pesagem_desossa.baixa_composto(2002, 1)"
            << "42501" << QString() << QStringList();
        // -1 is a weighing id that cannot belong to the order, but the call is refused before that
        // could count.
        QTest::newRow("book a composite exit for a weighing not of the order")
            << Operador << "SELECT pkg_pesagem_desossa.baixa_composto(1004, -1)"
            << "42501" << QString() << QStringList();
        // Written without a column list, so the values go to the table's first columns. More
        // values than columns would end in a syntax error and not in the expected 42501.
        QTest::newRow("add a traceability composition")
            << Operador << "INSERT INTO zelta_ven.composicao_rastreabilidade VALUES (1, 2)"
            << "42501" << QString() << QStringList();
        // Takes a material code from the table itself, so the row does not depend on which codes
        // the demo plant has. LIMIT 1 keeps it to a single row.
        QTest::newRow("add a raw material to a family")
            << Operador
            << "INSERT INTO zelta_pcp.familia_materia_prima (id_familia, codigo_material) "
               "SELECT 1, codigo_material FROM zelta_mat.material LIMIT 1"
            << "42501" << QString() << QStringList();
        // Aimed at one pallet by id, where the earlier statement on this table had no WHERE; the
        // refusal is the same, as privileges here do not depend on the rows.
        QTest::newRow("dismantle a pallet directly")
            << Operador << "UPDATE zelta_pcp.pallet SET data_desmontagem = LOCALTIMESTAMP WHERE id_pallet = 1"
            << "42501" << QString() << QStringList();
        // This row and the next two vary the pallet and the boxes read: pallet 3 with one box,
        // pallet 1 with two, pallet 1 with none. All end in 42501, so the list of boxes does not
        // matter to a login that may not call the routine.
        QTest::newRow("dismantle a pallet already dismantled")
            << Operador << "SELECT pkg_pesagem_desossa.desmonta_pallet(3, '{0000920031}')"
            << "42501" << QString() << QStringList();
        QTest::newRow("dismantle a pallet with other boxes than read")
            << Operador << "SELECT pkg_pesagem_desossa.desmonta_pallet(1, '{0000920011,0000920012}')"
            << "42501" << QString() << QStringList();
        QTest::newRow("dismantle a pallet with no boxes read")
            << Operador << "SELECT pkg_pesagem_desossa.desmonta_pallet(1, '{}')"
            << "42501" << QString() << QStringList();
        // Here ok does not mean dismantled. The call by box may be made, but pallet 2 is not
        // marked for it, so its dismantling user stays null; COALESCE shows that as "-", which
        // cannot be confused with an empty name.
        QTest::newRow("dismantle an unmarked pallet by one of its boxes")
            << Operador << "SELECT pkg_pesagem_desossa.desmonta_pallet_automatico(920024)"
            << "ok"
            << "SELECT COALESCE(usuario_desmontagem, '-') FROM zelta_pcp.pallet WHERE id_pallet = 2"
            << QStringList{"-"};
        // The counterpart of the row before: the same routine with a box of pallet 8, and now the
        // pallet carries the session's user. Both rows are needed, since the state is ok in either
        // case and only the effect tells them apart.
        QTest::newRow("dismantle a marked pallet by one of its boxes")
            << Operador << "SELECT pkg_pesagem_desossa.desmonta_pallet_automatico(920081)"
            << "ok"
            << "SELECT usuario_desmontagem FROM zelta_pcp.pallet WHERE id_pallet = 8"
            << QStringList{"OPERADOR"};
        // The list mixes an order that exists, 2001, with one that does not, 999999. The privilege
        // is missing for the routine as a whole, so the refusal is not about the second.
        QTest::newRow("lock an order that does not exist for a group's recording")
            << Operador << "SELECT pkg_pesagem_desossa.trava_ordens('{2001,999999}')"
            << "42501" << QString() << QStringList();
        QTest::newRow("add a product line") << Operador << "INSERT INTO zelta_ven.linha VALUES (9, 'X', 'T')"
                                            << "42501" << QString() << QStringList();
        // This row and the next two give the grouping routine a shipped box, a weight above the
        // box's, and one box too many. All three end in 42501, so they test who may call the
        // routine and not how it weighs these cases.
        QTest::newRow("group boxes with one shipped")
            << Operador << "SELECT pkg_pesagem_desossa.agrupa_caixas(2001, '{920071,920023}', 20)"
            << "42501" << QString() << QStringList();
        QTest::newRow("group boxes for more than they weigh")
            << Operador << "SELECT pkg_pesagem_desossa.agrupa_caixas(2001, '{920071}', 11)"
            << "42501" << QString() << QStringList();
        QTest::newRow("group more boxes than the weight needs")
            << Operador << "SELECT pkg_pesagem_desossa.agrupa_caixas(2001, '{920071,920072}', 9)"
            << "42501" << QString() << QStringList();
        // Returns and second copies: only through their functions.
        QTest::newRow("insert a return row")
            << Operador
            << "INSERT INTO zelta_pec.entrada_desossa_retorno (id_ordem_producao, "
               "id_lote_entrada_lido, peso_retorno, id_lote_entrada_retorno) "
               "VALUES (1091, 100001, 1, 100002)"
            << "42501" << QString() << QStringList();
        // Together with the insert above, this leaves the return functions as the way for an
        // operator to change these rows.
        QTest::newRow("delete return rows") << Operador << "DELETE FROM zelta_pec.entrada_desossa_retorno"
                                            << "42501" << QString() << QStringList();
        QTest::newRow("insert a second-copy record") << Operador
                                                     << "INSERT INTO zelta_pcp.segunda_via (id_lote_entrada, "
                                                        "id_motivo_segunda_via, usuario, liberado_por) "
                                                        "VALUES (100001, 1, 'OPERADOR', 'SUPERVISOR')"
                                                     << "42501" << QString() << QStringList();
        // Adding a reason is refused even though the functions for second copies take a reason's
        // id, so an operator can choose among the reasons but not extend them.
        QTest::newRow("add a second-copy reason")
            << Operador << "INSERT INTO zelta_pcp.motivo_segunda_via VALUES (99, 'X')"
            << "42501" << QString() << QStringList();
        // The number is drawn while a return is booked. Called on its own it is refused, although
        // the same login may call the booking routine in the same schema.
        QTest::newRow("draw a box number directly")
            << Operador << "SELECT pkg_retorno_desossa.gera_numero_caixa(1)"
            << "42501" << QString() << QStringList();
        // Builds the call that books a return, from an order, the number of the box read and a
        // weight. The box is given by its printed number, and a subquery finds its id when the
        // statement runs.
        auto retorna = [](int ordem, const char *caixa, const char *peso) {
            // The first arg() fills %1. The second takes two strings and fills %2 and %3 in one
            // pass, so the order of box and weight matters. The box stands between quotes as text,
            // while the weight is pasted in bare as an SQL number, for instance 7.001. A box
            // number that does not exist would pass a null id.
            return QStringLiteral(
                       "SELECT numero_caixa FROM pkg_retorno_desossa.grava_retorno(%1, (SELECT "
                       "id_lote_entrada FROM zelta_pcp.lote_entrada WHERE numero_caixa = '%2'), %3, "
                       "2, 0.5, 'EST')")
                .arg(ordem)
                .arg(QLatin1String(caixa), QLatin1String(peso));
        };
        // Order 2001 is on a line that is not this login's. The next two rows use the demo
        // operator and order 1091.
        QTest::newRow("operador2 may not return on a line not his")
            << Operador2 << retorna(2001, "0000100011", "1") << "ZP001" << QString() << QStringList();
        // Only the weight and the box stand between this refusal and the booking that follows:
        // login and order are the same and the booking is accepted. The state is therefore about
        // the quantity.
        QTest::newRow("return more than is left of the box")
            << Operador << retorna(1091, "0000910002", "7.001") << "ZP001" << QString() << QStringList();
        // The box read is 0000910001, joined as x, and the box created by the return is l. Both
        // the return and the new box must show weight 10 and 2 pieces, as passed in; the 0.5 given
        // after the pieces is taken from neither weight. The user is the session's in both tables,
        // and the return is found through the box read because the new number is not known
        // beforehand.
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
        // The return's id is looked up through the number of the box it created. The function runs
        // once per row found, so if the lookup found nothing it would not be called and the
        // statement would end ok; the expected ZP001 thus also shows that the return exists.
        QTest::newRow("reverse the return of a shipped box")
            << Operador
            << "SELECT pkg_retorno_desossa.estorna_retorno(1091, r.id_entrada_desossa_retorno, 1) FROM "
               "zelta_pec.entrada_desossa_retorno r JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = "
               "r.id_lote_entrada_retorno WHERE l.numero_caixa = '0000910005'"
            << "ZP001" << QString() << QStringList();
        // Works like the row before: the box has to be found for the function to be called and to
        // refuse. The session is new and no one has released it, which is what the refusal depends
        // on.
        QTest::newRow("a second copy without a supervisor's release")
            << Operador
            << "SELECT pkg_retorno_desossa.grava_segunda_via(id_lote_entrada, 1, 'EST') FROM "
               "zelta_pcp.lote_entrada WHERE numero_caixa = '0000910003'"
            << "ZP001" << QString() << QStringList();
    }

    // Runs once per data row, in the order they were added. Running one row by name still prepares
    // the fixture but not the rows it follows on, so those that build on an earlier recording,
    // stop or return cannot be run alone.
    void operatorWrites()
    {
        QFETCH(QString, user);
        QFETCH(QString, sql);
        QFETCH(QString, state);
        QFETCH(QString, effectSql);
        QFETCH(QStringList, effect);
        // Prepared on the first row and skipped afterwards, because the fixture inserts fixed ids
        // and a second run would insert them again.
        if (!m_writeFixture)
            prepareWriteFixture();
        // Stops the row here if the helper gave up early; otherwise it would go on with m_lider at
        // 0 or without the stops and the box.
        QVERIFY(m_writeFixture);

        // Built after the fixture so that it holds the real id. It is passed with every statement
        // and effect query, although only a few of them name :LIDER.
        const Binds lider{{QStringLiteral("LIDER"), m_lider}};
        // A new login for each row, so nothing held by a session, such as a supervisor's release,
        // carries over to the next. What a statement changed in the tables does carry over, and
        // later rows count on it.
        auto session = connect(user);
        // The state comes back as text, "ok" when the statement went through, so a statement that
        // is allowed by mistake fails just as one that is refused for the wrong reason.
        QCOMPARE(stateOf(*session, sql, lider), state);
        // Read in the operator's own session, so these queries also need the operator to be
        // allowed to read the tables they name. Not reached when the state differs, since the
        // failed comparison returns first.
        if (!effectSql.isEmpty())
            QCOMPARE(rows(*session, effectSql, lider), effect);
    }
};

// Needs no display, as the application object is a QCoreApplication. The include of the .moc file
// has to follow the class, whose Q_OBJECT code it supplies.
QTEST_GUILESS_MAIN(OperatorWritesTest)
#include "tst_operatorwrites.moc"
