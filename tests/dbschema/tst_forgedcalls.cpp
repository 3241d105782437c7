// Calls an operator could type into psql with his own login, aimed at rows
// his station must not touch (another company's stop, layout or order):
// each is refused and leaves the rows as they were. The sound call of each
// routine still works.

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
};

QTEST_GUILESS_MAIN(ForgedCallsTest)
#include "tst_forgedcalls.moc"
