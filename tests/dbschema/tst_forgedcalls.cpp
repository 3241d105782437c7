// Calls an operator could type into psql with his own login, aimed at rows
// his station must not touch (another company's stop, layout or order,
// another session's inconsistencies and release): each is refused, or finds
// nothing, and leaves the rows as they were. The sound call of each routine
// still works.

#include "SchemaProbe.h"
#include "TestDatabase.h"
#include "db/Database.h"

#include <QTest>
#include <memory>

using db::Database;
using namespace schemaprobe;

namespace {

// What a stop looks like to the administrator: its operator, whether it is
// still open, and its reason.
QString parada(int id)
{
    return QStringLiteral("SELECT operador, data_hora_final IS NULL, id_categoria_parada_motivo FROM "
                          "zelta_pcp.controle_parada_producao WHERE id_controle_parada_producao = %1")
        .arg(id);
}

const QString Inconsistencia = QStringLiteral(
    "SELECT pkg_inconsistencia_contabil.grava_inconsistencia('CTB_ONLINE [{\"codigo_empresa\": 1, "
    "\"chave\": \"NF 1\", \"especie\": \"NFE\", \"documento\": \"1\", \"descricao_erro\": \"CONTA\"}]')");

} // namespace

class ForgedCallsTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    Database m_admin; // the clone, as the cluster's administrator

    std::unique_ptr<Database> connect(const QString &user) { return login(m_test, user); }

private Q_SLOTS:
    // operador2 works for company 1 only. Listed on line 6 as well (company
    // 2's), only the company keeps him off its stops and orders; line 2
    // (company 1) is not his. Two open stops of the station DEMO, opened by
    // the supervisor: one on line 6, one on line 2.
    void initTestCase()
    {
        m_admin.open(m_test.conninfo());
        m_admin.execute(QStringLiteral(R"(
            INSERT INTO zelta_pcp.usuario_linha_producao (id_linha_producao, usuario) VALUES (6, 'OPERADOR2');
            INSERT INTO zelta_pcp.controle_parada_producao (id_controle_parada_producao, id_linha_producao,
                   id_tabela_pcp, estacao_trabalho, data_hora_inicio, operador)
            VALUES (900101, 6, 601, 'DEMO', LOCALTIMESTAMP(0) - INTERVAL '1 hour', 'SUPERVISOR'),
                   (900102, 2, 201, 'DEMO', LOCALTIMESTAMP(0) - INTERVAL '1 hour', 'SUPERVISOR'))"));
    }

    // Each call on the caller's own login, the SQLSTATE it ends with (ok
    // when allowed), then what the administrator reads afterwards: for a
    // refusal, the rows as they were before it. Rows run in order.
    void forgedCalls_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("checkSql");
        QTest::addColumn<QStringList>("check");

        const QString agora = QStringLiteral("LOCALTIMESTAMP(0)::timestamp");
        const QString atualiza =
            QStringLiteral("SELECT pkg_controle_parada_producao.atualiza_parada(%1, 'DEMO', %2, %3)");
        const QString inicia =
            QStringLiteral("SELECT pkg_controle_parada_producao.inicia_parada(900111, %1, %2, 'DEMO', ") +
            agora + QStringLiteral(", 0)");
        const QString novaParada =
            QStringLiteral("SELECT count(*) FROM zelta_pcp.controle_parada_producao WHERE "
                           "id_controle_parada_producao = 900111");

        // Stops: only on a line the user works on, of a company he sees.
        QTest::newRow("take over a stop of a company not one's own")
            << Operador2 << atualiza.arg(900101).arg(QStringLiteral("NULL"), QStringLiteral("NULL"))
            << "ZP001" << parada(900101) << QStringList{"SUPERVISOR|t|"};
        QTest::newRow("close a stop of a company not one's own")
            << Operador2 << atualiza.arg(900101).arg(agora, QStringLiteral("101")) << "ZP001"
            << parada(900101) << QStringList{"SUPERVISOR|t|"};
        QTest::newRow("close a stop of a line not one's own")
            << Operador2 << atualiza.arg(900102).arg(agora, QStringLiteral("101")) << "ZP001"
            << parada(900102) << QStringList{"SUPERVISOR|t|"};
        QTest::newRow("open a stop on a line of a company not one's own")
            << Operador2 << inicia.arg(6).arg(601) << "ZP001" << novaParada << QStringList{"0"};
        QTest::newRow("open a stop on a line not one's own")
            << Operador2 << inicia.arg(2).arg(QStringLiteral("NULL")) << "ZP001" << novaParada
            << QStringList{"0"};
        QTest::newRow("open a stop of one's line with another line's table")
            << Operador2 << inicia.arg(1).arg(601) << "ZP001" << novaParada << QStringList{"0"};
        QTest::newRow("open a stop on one's own line")
            << Operador2 << inicia.arg(1).arg(101) << "ok"
            << "SELECT operador, id_linha_producao, id_tabela_pcp FROM zelta_pcp.controle_parada_producao "
               "WHERE id_controle_parada_producao = 900111"
            << QStringList{"OPERADOR2|1|101"};
        QTest::newRow("close a stop of one's own line and company")
            << Operador << atualiza.arg(900101).arg(agora, QStringLiteral("101")) << "ok" << parada(900101)
            << QStringList{"OPERADOR|f|101"};

        // Label layouts: only one that exists, of a company the user sees.
        const QString usados = QStringLiteral(
            "SELECT string_agg(id_layout_exp::text, ',' ORDER BY id_layout_exp) FROM zelta_ven.layout_exp "
            "WHERE data_utilizacao IS NOT NULL");
        QTest::newRow("record the use of another company's layout")
            << Operador2 << "SELECT pkg_layout_exp.setar_data_utilizacao(3)"
            << "ZP001" << usados << QStringList{""};
        QTest::newRow("record the use of a layout that does not exist")
            << Operador2 << "SELECT pkg_layout_exp.setar_data_utilizacao(999999)"
            << "ZP001" << usados << QStringList{""};
        QTest::newRow("record the use of one's company's layout")
            << Operador2 << "SELECT pkg_layout_exp.setar_data_utilizacao(1)"
            << "ok"
            << "SELECT id_layout_exp, abs(extract(epoch FROM data_utilizacao - LOCALTIMESTAMP)) < 60 FROM "
               "zelta_ven.layout_exp WHERE data_utilizacao IS NOT NULL"
            << QStringList{"1|t"};

        // Graphics files sent: only a file that exists; the user and the
        // time are the session's and the server's.
        const QString graficos = QStringLiteral(
            "SELECT id_arquivos_grf, usuario_impressao, abs(extract(epoch FROM data_impressao - "
            "LOCALTIMESTAMP)) < 60 FROM zelta_pcp.arquivos_grf_impressao");
        QTest::newRow("log a graphics file that does not exist")
            << Operador2 << "SELECT pkg_arquivos_grf.registra_impressao(999999, 'DEMO', 'PRN')"
            << "ZP001" << graficos << QStringList{};
        QTest::newRow("log a graphics file sent")
            << Operador2 << "SELECT pkg_arquivos_grf.registra_impressao(3, 'DEMO', 'PRN')"
            << "ok" << graficos << QStringList{"3|OPERADOR2|t"};

        // The weighing log: an order of the user's line and company, a
        // weighing of that order.
        const QString registros = QStringLiteral(
            "SELECT username, id_ordem_producao, id_pesagem_desossa <> 0, data = CURRENT_DATE, descricao "
            "FROM zelta_pec.pesagem_desossa_log WHERE username IN ('OPERADOR', 'OPERADOR2')");
        const QString grava =
            QStringLiteral("SELECT pkg_pesagem_desossa.grava_log(%1, 'PESO INVÁLIDO', %2) IS NOT NULL");
        const QString pesagemDe = QStringLiteral(
            "(SELECT max(id_pesagem_desossa) FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = %1)");
        QTest::newRow("log on an order of a company not one's own")
            << Operador2 << grava.arg(QStringLiteral("NULL")).arg(6001) << "ZP001" << registros
            << QStringList{};
        QTest::newRow("log on an order of a line not one's own")
            << Operador2 << grava.arg(QStringLiteral("NULL")).arg(2003) << "ZP001" << registros
            << QStringList{};
        QTest::newRow("log on an order that does not exist")
            << Operador << grava.arg(QStringLiteral("NULL")).arg(999999) << "ZP001" << registros
            << QStringList{};
        QTest::newRow("log a weighing of another order")
            << Operador << grava.arg(pesagemDe.arg(1001)).arg(6001) << "ZP001" << registros << QStringList{};
        QTest::newRow("log a weighing of one's order")
            << Operador << grava.arg(pesagemDe.arg(6001)).arg(6001) << "ok" << registros
            << QStringList{"OPERADOR|6001|t|t|PESO INVÁLIDO"};

        // Releases name a session that is running.
        QTest::newRow("release a session that does not exist")
            << Supervisor << "SELECT pkg_liberacao.libera_sessao('00000000-0000-4000-8000-000000000000')"
            << "ZP001"
            << "SELECT count(*) FROM zelta_pec.liberacao_pesagem_desossa" << QStringList{"0"};
    }

    void forgedCalls()
    {
        QFETCH(QString, user);
        QFETCH(QString, sql);
        QFETCH(QString, state);
        QFETCH(QString, checkSql);
        QFETCH(QStringList, check);
        QCOMPARE(stateOf(*connect(user), sql), state);
        QCOMPARE(rows(m_admin, checkSql), check);
    }

    // Another operator's session adopts the key of the victim's session
    // (the setting zelta.id_sessao, which any session may set) and tries
    // its rows: it reads none, changes none, uses no release of the
    // victim's. The victim's session then finds its rows and its release
    // as it left them.
    void anotherSessionsKey_data()
    {
        QTest::addColumn<QString>("setup");  // run by the victim first
        QTest::addColumn<bool>("released");  // then the supervisor releases the victim's session
        QTest::addColumn<QString>("forged"); // run by the other session under the victim's key
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("forgedRows");
        QTest::addColumn<QString>("victimSql"); // run by the victim at the end
        QTest::addColumn<QStringList>("victimRows");

        const QString contagem = QStringLiteral(
            "SELECT count(*), max(descricao_erro) FROM zelta_fis.inconsistencia_contabilizacao");
        QTest::newRow("the key stays the server's")
            << QString() << false << "SELECT zelta.id_sessao() = :CHAVE, zelta.id_sessao_atual() = :CHAVE"
            << "ok" << QStringList{"f|f"} << "SELECT zelta.id_sessao() = :CHAVE" << QStringList{"t"};
        QTest::newRow("read another session's inconsistencies")
            << Inconsistencia << false << contagem << "ok" << QStringList{"0|"} << contagem
            << QStringList{"1|CONTA"};
        QTest::newRow("delete another session's inconsistencies")
            << Inconsistencia << false << "DELETE FROM zelta_fis.inconsistencia_contabilizacao"
            << "ok" << QStringList{} << contagem << QStringList{"1|CONTA"};
        QTest::newRow("rewrite another session's inconsistencies")
            << Inconsistencia << false
            << "UPDATE zelta_fis.inconsistencia_contabilizacao SET descricao_erro = 'OUTRA'"
            << "ok" << QStringList{} << contagem << QStringList{"1|CONTA"};
        // The order stays open and the release unused, so the victim closes it.
        QTest::newRow("use another session's release")
            << QString() << true << "SELECT pkg_ordem_producao.encerra_ordem_manual(1003)"
            << "ZP001" << QStringList{}
            << "SELECT pkg_ordem_producao.encerra_ordem_manual(1003); SELECT o.situacao, count(l.*) FROM "
               "zelta_pcp.ordem_producao o LEFT JOIN zelta_pec.pesagem_desossa_log l ON l.id_ordem_producao "
               "= "
               "o.id_ordem_producao AND l.id_liberacao_pesagem_desossa IS NOT NULL WHERE o.id_ordem_producao "
               "= "
               "1003 GROUP BY o.situacao"
            << QStringList{"A|1"};
    }

    void anotherSessionsKey()
    {
        QFETCH(QString, setup);
        QFETCH(bool, released);
        QFETCH(QString, forged);
        QFETCH(QString, state);
        QFETCH(QStringList, forgedRows);
        QFETCH(QString, victimSql);
        QFETCH(QStringList, victimRows);

        auto victim = connect(Operador);
        if (!setup.isEmpty())
            QCOMPARE(stateOf(*victim, setup), QStringLiteral("ok"));
        const QString key = rows(*victim, QStringLiteral("SELECT zelta.id_sessao()")).value(0);
        QVERIFY(!key.isEmpty());
        const Binds chave{{QStringLiteral("CHAVE"), key}};
        if (released)
            QCOMPARE(stateOf(*connect(Supervisor),
                             QStringLiteral("SELECT pkg_liberacao.libera_sessao(:CHAVE)"), chave),
                     QStringLiteral("ok"));

        auto other = connect(Operador);
        QCOMPARE(rows(*other, QStringLiteral("SELECT set_config('zelta.id_sessao', :CHAVE, false)"), chave),
                 QStringList{key});
        QCOMPARE(stateOf(*other, forged, chave), state);
        if (state == QLatin1String("ok"))
            QCOMPARE(rows(*other, forged, chave), forgedRows);

        QCOMPARE(rows(*victim, victimSql, chave), victimRows);
    }

    // The station's own use of the session's table: what an error carried
    // is listed, then emptied; each session keeps its own.
    void theSessionsInconsistenciesAreItsOwn()
    {
        auto a = connect(Operador);
        auto b = connect(Operador);
        QCOMPARE(rows(*a, Inconsistencia), QStringList{"1"});
        QCOMPARE(rows(*b, Inconsistencia + QStringLiteral("; ") + Inconsistencia), QStringList{"1"});
        const QString lista =
            QStringLiteral("SELECT codigo_empresa, chave, especie, documento, descricao_erro FROM "
                           "zelta_fis.inconsistencia_contabilizacao");
        QCOMPARE(rows(*a, lista), QStringList{"1|NF 1|NFE|1|CONTA"});
        QCOMPARE(rows(*b, lista), (QStringList{"1|NF 1|NFE|1|CONTA", "1|NF 1|NFE|1|CONTA"}));
        QCOMPARE(stateOf(*a, QStringLiteral("DELETE FROM zelta_fis.inconsistencia_contabilizacao")),
                 QStringLiteral("ok"));
        QCOMPARE(rows(*a, QStringLiteral("SELECT count(*) FROM zelta_fis.inconsistencia_contabilizacao")),
                 QStringList{"0"});
        QCOMPARE(rows(*b, QStringLiteral("SELECT count(*) FROM zelta_fis.inconsistencia_contabilizacao")),
                 QStringList{"2"});
    }
};

QTEST_GUILESS_MAIN(ForgedCallsTest)
#include "tst_forgedcalls.moc"
