// Recording a confirmed weighing on the demo plant, as the operator records
// it: the pieces' weights, their numbers, the box written off, the refusals
// that leave nothing behind, and two stations recording at once on their own
// connections (each on a thread of its own, the test's main thread holding
// the first station's transaction open).

#include "StationFixture.h"
#include "TestDatabase.h"
#include "db/DbError.h"
#include "db/Result.h"
#include "db/SqlQuery.h"
#include "db/Transaction.h"
#include "weighing/DivisaoPecas.h"
#include "weighing/WeighingRecorder.h"

#include <QDate>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <memory>
#include <numeric>

using Pedido = WeighingRecorder::Pedido;

namespace {

const QString Operador = QStringLiteral("operador");
const QString NaoLocalizada = QStringLiteral("Etiqueta não localizada no estoque!");
const QString JaLida = QStringLiteral("Etiqueta já lida na Desossa!");
const QString Bloqueada = QStringLiteral(
    "Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção! Verifique!");
const QString OrdemEncerrada =
    QStringLiteral("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! ");
const QString OrdemConcluida = QStringLiteral("Operação não Permitida! Ordem de Produção já conclúida! ");

// A station's recording on a connection of its own, run on a thread so the
// test can hold another station's transaction open meanwhile.
class Gravacao : public QThread
{
public:
    Gravacao(const QString &conninfo, const Pedido &pedido) : m_pedido(pedido)
    {
        StationFixture::connect(db, conninfo, 1);
        pid = db.execute(QStringLiteral("SELECT pg_backend_pid()")).rows.value(0).value(0).toLongLong();
    }
    ~Gravacao() override { wait(); }

    db::Database db;
    qint64 pid = 0;
    WeighingRecorder::Resultado resultado;
    QString erro;

protected:
    void run() override
    {
        try {
            resultado = WeighingRecorder(db).grava(m_pedido);
        } catch (const db::DbError &e) {
            erro = e.message();
        }
    }

private:
    Pedido m_pedido;
};

} // namespace

class WeighingRecorderTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    db::Database m_admin;
    db::Database m_operador;

    // The first row of a statement run as the administrator, columns joined by '|'.
    QString admin(const QString &sql, const QVector<QVariant> &params = {})
    {
        const db::Result r = m_admin.execute(sql, params);
        QStringList columns;
        for (const QVariant &v : r.rows.value(0))
            columns << v.toString();
        return columns.join(QLatin1Char('|'));
    }

    qint64 maiorNumero(qint64 ordem)
    {
        return admin(QStringLiteral("SELECT COALESCE(max(numero), 0) FROM zelta_pec.pesagem_desossa WHERE "
                                    "id_ordem_producao = $1"),
                     {ordem})
            .toLongLong();
    }

    qint64 pesagensDoId(const QVariant &id)
    {
        return admin(QStringLiteral(
                         "SELECT count(*) FROM zelta_pec.pesagem_desossa WHERE id_pesagem_desossa >= $1"),
                     {id})
            .toLongLong();
    }

    // A box of 25 kg of product 1 in company 1's raw-material warehouse, valid
    // for a month; `ajuste` (SQL SET list) changes it.
    qint64 novaCaixa(const QString &ajuste = QString())
    {
        const qint64 id =
            admin(QStringLiteral(
                      "INSERT INTO zelta_pcp.lote_entrada (numero_caixa, sequencial_produto, peso, "
                      "codigo_almoxarifado, id_endereco_almoxarifado, data_validade) VALUES ('TST' || "
                      "nextval('zelta_pcp.sq_numero_caixa'), 1, 25, 10, 1, CURRENT_DATE + 30) RETURNING "
                      "id_lote_entrada"))
                .toLongLong();
        if (!ajuste.isEmpty())
            m_admin.execute(
                QStringLiteral("UPDATE zelta_pcp.lote_entrada SET %1 WHERE id_lote_entrada = $1").arg(ajuste),
                {id});
        return id;
    }

    QString caixa(qint64 id)
    {
        return admin(QStringLiteral("SELECT cancelado, COALESCE(usuario_cancelamento, '-'), "
                                    "COALESCE(data_cancelamento = CURRENT_DATE, false) FROM "
                                    "zelta_pcp.lote_entrada WHERE id_lote_entrada = $1"),
                     {id});
    }

    // A manual weighing of order 2001 as the station fills it.
    static Pedido pedido(double peso, int pecas = 1, const QVariant &ordem = 2001)
    {
        Pedido p;
        p.idOrdemProducao = ordem;
        p.pesoGravar = peso;
        p.pecas = pecas;
        p.sequencialProduto = 1;
        p.formaEntrada = QLatin1Char('M');
        p.idParametroLote = 1;
        p.idEnderecoAlmoxarifado = 1;
        p.taraCarretilha = 4.5;
        p.taraGancheira = 1.25;
        p.nomeTerminal = QStringLiteral("DEMO");
        return p;
    }

    // True once the backend `pid` waits for a lock another session holds.
    bool esperaBloqueio(qint64 pid)
    {
        return admin(QStringLiteral("SELECT wait_event_type FROM pg_stat_activity WHERE pid = $1"), {pid}) ==
               QLatin1String("Lock");
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_admin.open(m_test.conninfo());
        StationFixture::connect(m_operador, m_test.conninfoAs(Operador), 1);
        m_admin.execute(QStringLiteral(R"(
            INSERT INTO zelta_pcp.setor_industria (codigo_setor, descricao) VALUES (901, 'QUALIDADE');
            INSERT INTO zelta_pcp.motivo_bloqueio (codigo_motivo_bloqueio, descricao) VALUES
                (901, 'ANÁLISE MICROBIOLÓGICA'), (902, 'TEMPERATURA'))"));
    }

    // Shares in grams: every piece but the last rounded half to even, the
    // last takes the rest.
    void divisaoPecas_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<int>("pecas");
        QTest::addColumn<QList<qint64>>("esperado");

        QTest::newRow("10.000 in 3") << 10.0 << 3 << QList<qint64>{3333, 3333, 3334};
        QTest::newRow("7 in 2") << 7.0 << 2 << QList<qint64>{3500, 3500};
        QTest::newRow("0.001 in 2: the first gets nothing") << 0.001 << 2 << QList<qint64>{0, 1};
        QTest::newRow("half a gram rounds down to even") << 0.005 << 2 << QList<qint64>{2, 3};
        QTest::newRow("half a gram rounds up to even") << 0.003 << 2 << QList<qint64>{2, 1};
        QTest::newRow("5000.5 g to 5000") << 10.001 << 2 << QList<qint64>{5000, 5001};
        QTest::newRow("5001.5 g to 5002") << 10.003 << 2 << QList<qint64>{5002, 5001};
        QTest::newRow("above half rounds up") << 1.1 << 3 << QList<qint64>{367, 367, 366};
        QTest::newRow("a total that is no exact double") << 0.3 << 3 << QList<qint64>{100, 100, 100};
        QTest::newRow("a hook rack of 4 at 40 kg") << 40.0 << 4 << QList<qint64>{10000, 10000, 10000, 10000};
        QTest::newRow("one piece") << 58.125 << 1 << QList<qint64>{58125};
        QTest::newRow("0 pieces count as one") << 12.345 << 0 << QList<qint64>{12345};
        QTest::newRow("negative pieces count as one") << 12.345 << -3 << QList<qint64>{12345};
        QTest::newRow("many pieces") << 1000.0 << 7
                                     << QList<qint64>{142857, 142857, 142857, 142857, 142857, 142857, 142858};
    }

    void divisaoPecas()
    {
        QFETCH(double, total);
        QFETCH(int, pecas);
        QFETCH(QList<qint64>, esperado);

        const QList<qint64> emGramas = DivisaoPecasGramas(gramas(total), pecas);
        QCOMPARE(emGramas, esperado);
        QCOMPARE(std::accumulate(emGramas.begin(), emGramas.end(), qint64(0)), gramas(total));
        const QList<double> quilos = DivisaoPecas(total, pecas);
        QCOMPARE(quilos.size(), esperado.size());
        for (int i = 0; i < esperado.size(); ++i)
            QCOMPARE(quilos.at(i), double(esperado.at(i)) / 1000.0);
        // What the server receives is the exact decimal of each share.
        QStringList texto;
        for (qint64 g : esperado)
            texto << QString::number(g / 1000) + QLatin1Char('.') +
                         QStringLiteral("%1").arg(g % 1000, 3, 10, QLatin1Char('0'));
        QCOMPARE(WeighingRecorder::textoPesos(emGramas),
                 QLatin1Char('{') + texto.join(QLatin1Char(',')) + QLatin1Char('}'));
    }

    // Three pieces of one weighing: numbered after the order's last piece,
    // weights adding up to the weighed weight, the station's id on the
    // first, the operator as the user, and the box written off by him.
    void recordsEveryPieceAndWritesTheBoxOff()
    {
        WeighingRecorder recorder(m_operador);
        const qint64 antes = maiorNumero(2001);
        const QStringList totalAntes =
            admin(QStringLiteral("SELECT pesagens, peso::text FROM zelta_pec.pesagem_desossa_total WHERE "
                                 "id_ordem_producao = 2001"))
                .split(QLatin1Char('|'));
        const qint64 box = novaCaixa();
        const QVariant id = recorder.proximoIdPesagem();
        QVERIFY(id.toLongLong() > 0);

        Pedido p = pedido(10.0, 3);
        p.idPesagemDesossa = id;
        p.idLoteEntrada = box;
        p.formaEntrada = QLatin1Char('A');
        p.banda = 2;
        p.etiquetaRastreabilidade = QStringLiteral("R000000000001232");
        const WeighingRecorder::Resultado r = recorder.grava(p);
        QVERIFY2(r.gravado, qPrintable(r.recusa));
        QVERIFY(r.recusa.isEmpty());
        QCOMPARE(r.linhas.size(), 3);
        QCOMPARE(r.linhas.at(0).idPesagemDesossa, id.toLongLong());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(r.linhas.at(i).numero, double(antes + 1 + i));
        QCOMPARE(r.linhas.at(0).peso, 3.333);
        QCOMPARE(r.linhas.at(2).peso, 3.334);

        const db::Result rows = m_admin.execute(QStringLiteral(R"(
            SELECT numero::text, peso::text, usuario, forma_entrada, id_lote_entrada, banda::text,
                   etiqueta_rastreabilidade, tara_carretilha::text, tara_gancheira::text, nome_terminal,
                   (data_movimento::date = CURRENT_DATE)::text, id_parametro_lote, id_endereco_almoxarifado
              FROM zelta_pec.pesagem_desossa WHERE id_pesagem_desossa = ANY ($1::bigint[])
             ORDER BY numero)"),
                                                {QStringLiteral("{%1,%2,%3}")
                                                     .arg(r.linhas.at(0).idPesagemDesossa)
                                                     .arg(r.linhas.at(1).idPesagemDesossa)
                                                     .arg(r.linhas.at(2).idPesagemDesossa)});
        QCOMPARE(rows.rows.size(), 3);
        // The movement date is the server's.
        const QString data = QStringLiteral("true");
        const QStringList pesos{QStringLiteral("3.333"), QStringLiteral("3.333"), QStringLiteral("3.334")};
        for (int i = 0; i < 3; ++i) {
            const auto &row = rows.rows.at(i);
            QCOMPARE(row.at(0).toString(), QString::number(antes + 1 + i));
            QCOMPARE(row.at(1).toString(), pesos.at(i));
            QCOMPARE(row.at(2).toString(), QStringLiteral("OPERADOR"));
            QCOMPARE(row.at(3).toString(), QStringLiteral("A"));
            QCOMPARE(row.at(4).toLongLong(), box);
            QCOMPARE(row.at(5).toString(), QStringLiteral("2"));
            QCOMPARE(row.at(6).toString(), QStringLiteral("R000000000001232"));
            QCOMPARE(row.at(7).toString(), QStringLiteral("4.500"));
            QCOMPARE(row.at(8).toString(), QStringLiteral("1.250"));
            QCOMPARE(row.at(9).toString(), QStringLiteral("DEMO"));
            QCOMPARE(row.at(10).toString(), data);
            QCOMPARE(row.at(11).toLongLong(), 1LL);
            QCOMPARE(row.at(12).toLongLong(), 1LL);
        }
        QCOMPARE(caixa(box), QStringLiteral("1|OPERADOR|true"));
        // The order's totals count the three pieces.
        QCOMPARE(admin(QStringLiteral("SELECT pesagens - $1, (peso - CAST($2 AS numeric))::text FROM "
                                      "zelta_pec.pesagem_desossa_total WHERE id_ordem_producao = 2001"),
                       {totalAntes.value(0).toLongLong(), totalAntes.value(1)}),
                 QStringLiteral("3|10.000"));

        // The next weighing follows on, and draws its own id when the station drew none.
        const WeighingRecorder::Resultado proxima = recorder.grava(pedido(20.5));
        QVERIFY2(proxima.gravado, qPrintable(proxima.recusa));
        QCOMPARE(proxima.linhas.size(), 1);
        QCOMPARE(proxima.linhas.at(0).numero, double(antes + 4));
        QVERIFY(proxima.linhas.at(0).idPesagemDesossa > r.linhas.at(2).idPesagemDesossa);
        QCOMPARE(
            admin(QStringLiteral("SELECT forma_entrada, id_lote_entrada IS NULL, banda IS NULL, "
                                 "etiqueta_rastreabilidade IS NULL, data_movimento >= LOCALTIMESTAMP(0) - "
                                 "INTERVAL '1 minute' FROM zelta_pec.pesagem_desossa WHERE "
                                 "id_pesagem_desossa = $1"),
                  {proxima.linhas.at(0).idPesagemDesossa}),
            QStringLiteral("M|true|true|true|true"));
    }

    // A box that may not be consumed: the operator's text, and nothing
    // written (no weighing, no number used, the box as it was).
    void refusedBoxWritesNothing_data()
    {
        QTest::addColumn<QString>("ajuste"); // SET list for the box; empty: a valid box
        QTest::addColumn<QString>("depois"); // SQL run after, $1 = the box
        QTest::addColumn<bool>("linhaBloqueiaVencida");
        QTest::addColumn<QString>("recusa"); // empty: recorded

        const QString pesada =
            QStringLiteral("INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, "
                           "peso, id_lote_entrada) "
                           "VALUES (nextval('zelta_pec.sq_pesagem_desossa'), 2002, 25, $1)");
        const QString bloqueio = QStringLiteral(
            "INSERT INTO zelta_pcp.historico_bloqueio_lote_entrada (id_lote_entrada, codigo_setor, "
            "codigo_motivo_bloqueio, data_bloqueio, data_desbloqueio) VALUES ($1, 901, 901, "
            "LOCALTIMESTAMP(0) - "
            "INTERVAL '2 days', NULL), ($1, 901, 902, LOCALTIMESTAMP(0) - INTERVAL '1 day', NULL)");
        const QString ontem = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));

        QTest::newRow("already weighed") << QString() << pesada << false << JaLida;
        QTest::newRow("cancelled") << QStringLiteral("cancelado = 1") << QString() << false << NaoLocalizada;
        QTest::newRow("shipped") << QStringLiteral("expedido = 1") << QString() << false << NaoLocalizada;
        QTest::newRow("allocated to a sales order")
            << QStringLiteral("id_item_pedido_lote = 77") << QString() << false << NaoLocalizada;
        QTest::newRow("in another company's warehouse")
            << QStringLiteral("codigo_almoxarifado = 20, id_endereco_almoxarifado = 4") << QString() << false
            << NaoLocalizada;
        QTest::newRow("absent") << QString()
                                << QStringLiteral("DELETE FROM zelta_pcp.lote_entrada WHERE "
                                                  "id_lote_entrada = $1")
                                << false << NaoLocalizada;
        QTest::newRow("weighed and cancelled: weighed first")
            << QStringLiteral("cancelado = 1") << pesada << false << JaLida;
        QTest::newRow("blocked: the newest block's text")
            << QStringLiteral("bloqueado = 1") << bloqueio << false
            << QStringLiteral(
                   "Operação não permitida! Esse produto foi bloqueado pelo Setor: 901-QUALIDADE! Pelo "
                   "motivo: 902-TEMPERATURA! Verifique!");
        QTest::newRow("blocked without a block in force")
            << QStringLiteral("bloqueado = 1")
            << bloqueio + QStringLiteral("; UPDATE zelta_pcp.historico_bloqueio_lote_entrada "
                                         "SET data_desbloqueio = LOCALTIMESTAMP(0) "
                                         "WHERE id_lote_entrada = $1")
            << false << Bloqueada;
        QTest::newRow("blocked without history")
            << QStringLiteral("bloqueado = 1") << QString() << false << Bloqueada;
        QTest::newRow("expired on a line that refuses expired raw material")
            << QStringLiteral("data_validade = CURRENT_DATE - 1") << QString() << true
            << QStringLiteral("Operação não permitida! Produto com data validade vencida (%1)! Verifique!")
                   .arg(ontem);
        QTest::newRow("blocked and expired: the block first")
            << QStringLiteral("bloqueado = 1, data_validade = CURRENT_DATE - 1") << QString() << true
            << Bloqueada;
        QTest::newRow("expiring today is still valid")
            << QStringLiteral("data_validade = CURRENT_DATE") << QString() << true << QString();
        QTest::newRow("expired on a line that takes it")
            << QStringLiteral("data_validade = CURRENT_DATE - 1") << QString() << false << QString();
        QTest::newRow("a box in stock") << QString() << QString() << false << QString();
    }

    void refusedBoxWritesNothing()
    {
        QFETCH(QString, ajuste);
        QFETCH(QString, depois);
        QFETCH(bool, linhaBloqueiaVencida);
        QFETCH(QString, recusa);

        // The line's rule on expired raw material as the row needs it, put back after.
        const QString regra =
            QStringLiteral("UPDATE zelta_pcp.linha_producao SET bloqueia_materia_prima_vencida = %1 WHERE "
                           "id_linha_producao = 2");
        DatabaseChange linha(m_admin, regra.arg(linhaBloqueiaVencida ? 1 : 0),
                             regra.arg(admin(QStringLiteral(
                                 "SELECT bloqueia_materia_prima_vencida FROM zelta_pcp.linha_producao "
                                 "WHERE id_linha_producao = 2"))));
        const qint64 box = novaCaixa(ajuste);
        for (const QString &sql : depois.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            m_admin.execute(sql, {box});
        const QString caixaAntes = caixa(box);
        const qint64 antes = maiorNumero(2001);

        WeighingRecorder recorder(m_operador);
        Pedido p = pedido(25.0, 2);
        p.idPesagemDesossa = recorder.proximoIdPesagem();
        p.idLoteEntrada = box;
        const WeighingRecorder::Resultado r = recorder.grava(p);
        QVERIFY(!m_operador.inTransaction());
        if (recusa.isEmpty()) {
            QVERIFY2(r.gravado, qPrintable(r.recusa));
            QCOMPARE(r.linhas.size(), 2);
            QCOMPARE(caixa(box), QStringLiteral("1|OPERADOR|true"));
            return;
        }
        QCOMPARE(r.recusa, recusa);
        QVERIFY(!r.gravado);
        QVERIFY(r.linhas.isEmpty());
        QCOMPARE(pesagensDoId(p.idPesagemDesossa), 0LL);
        QCOMPARE(maiorNumero(2001), antes);
        QCOMPARE(caixa(box), caixaAntes);
    }

    // The order and its table are checked on the server, under the order's
    // lock, whatever the station saw when it opened; so is the operator.
    void refusedOrderWritesNothing_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<qint64>("ordem");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("reabre");
        QTest::addColumn<QString>("recusa");

        QTest::newRow("order closed by another station")
            << Operador << 2001LL
            << "UPDATE zelta_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = 2001"
            << "UPDATE zelta_pcp.ordem_producao SET situacao = 'P' WHERE id_ordem_producao = 2001"
            << OrdemEncerrada;
        QTest::newRow("table concluded")
            << Operador << 2001LL
            << "UPDATE zelta_pcp.tabela_pcp SET situacao = 'C' WHERE id_tabela_pcp = 201"
            << "UPDATE zelta_pcp.tabela_pcp SET situacao = NULL WHERE id_tabela_pcp = 201" << OrdemConcluida;
        QTest::newRow("order absent") << Operador << 999999LL << QString() << QString()
                                      << QStringLiteral("A ordem de produção 999999 não existe.");
        QTest::newRow("a line the operator does not work on")
            << QStringLiteral("operador2") << 2001LL << QString() << QString()
            << QStringLiteral("Usuário OPERADOR2 sem permissão na linha de produção 2.");
    }

    void refusedOrderWritesNothing()
    {
        QFETCH(QString, user);
        QFETCH(qint64, ordem);
        QFETCH(QString, fecha);
        QFETCH(QString, reabre);
        QFETCH(QString, recusa);

        std::unique_ptr<DatabaseChange> change;
        if (!fecha.isEmpty())
            change = std::make_unique<DatabaseChange>(m_admin, fecha, reabre);
        db::Database station;
        StationFixture::connect(station, m_test.conninfoAs(user), 1);
        WeighingRecorder recorder(station);
        const qint64 box = novaCaixa();
        const qint64 antes = maiorNumero(2001);
        Pedido p = pedido(30.0, 2, ordem);
        p.idPesagemDesossa = recorder.proximoIdPesagem();
        p.idLoteEntrada = box;

        const WeighingRecorder::Resultado r = recorder.grava(p);
        QCOMPARE(r.recusa, recusa);
        QVERIFY(!r.gravado);
        QCOMPARE(pesagensDoId(p.idPesagemDesossa), 0LL);
        QCOMPARE(maiorNumero(2001), antes);
        QCOMPARE(caixa(box), QStringLiteral("0|-|false"));
    }

    // A piece that cannot be written after the first was (its id taken by
    // another weighing): an error, not a refusal, and not one piece stays.
    void failureOnALaterPieceLeavesNoPiece()
    {
        WeighingRecorder recorder(m_operador);
        const qint64 box = novaCaixa();
        const qint64 antes = maiorNumero(2001);
        Pedido p = pedido(30.0, 3);
        p.idPesagemDesossa = recorder.proximoIdPesagem();
        p.idLoteEntrada = box;
        // The next id drawn is one a weighing already has.
        const qint64 usado =
            admin(QStringLiteral("SELECT max(id_pesagem_desossa) FROM zelta_pec.pesagem_desossa "
                                 "WHERE id_ordem_producao = 1001"))
                .toLongLong();
        m_admin.execute(QStringLiteral("SELECT setval('zelta_pec.sq_pesagem_desossa', $1)"), {usado - 1});
        const auto restore = qScopeGuard([&] {
            m_admin.execute(QStringLiteral("SELECT setval('zelta_pec.sq_pesagem_desossa', (SELECT "
                                           "max(id_pesagem_desossa) FROM zelta_pec.pesagem_desossa))"));
        });

        QString erro;
        try {
            recorder.grava(p);
        } catch (const db::DbError &e) {
            erro = e.sqlState();
        }
        QCOMPARE(erro, QStringLiteral("23505"));
        QVERIFY(!m_operador.inTransaction());
        QCOMPARE(
            admin(QStringLiteral("SELECT count(*) FROM zelta_pec.pesagem_desossa WHERE id_pesagem_desossa = "
                                 "$1 OR (id_ordem_producao = 2001 AND numero > $2)"),
                  {p.idPesagemDesossa, antes}),
            QStringLiteral("0"));
        QCOMPARE(caixa(box), QStringLiteral("0|-|false"));
    }

    // While a rack is read its transaction is open: a refused weighing is
    // undone alone, the reading's own work stays and goes on.
    void insideAnOpenReadingOnlyTheRefusedWeighingIsUndone()
    {
        WeighingRecorder recorder(m_operador);
        const qint64 primeira = novaCaixa();
        const qint64 segunda = novaCaixa();
        const qint64 antes = maiorNumero(2001);
        {
            db::Transaction leitura(m_operador);
            Pedido p = pedido(25.0);
            p.idLoteEntrada = primeira;
            QVERIFY(recorder.grava(p).gravado);
            // The same box again: refused, inside the reading.
            const WeighingRecorder::Resultado repetida = recorder.grava(p);
            QCOMPARE(repetida.recusa, JaLida);
            QVERIFY(m_operador.inTransaction());
            p.idLoteEntrada = segunda;
            const WeighingRecorder::Resultado r = recorder.grava(p);
            QVERIFY2(r.gravado, qPrintable(r.recusa));
            QCOMPARE(r.linhas.at(0).numero, double(antes + 2));
            // Nothing is visible to others before the reading ends.
            QCOMPARE(maiorNumero(2001), antes);
            leitura.commit();
        }
        QCOMPARE(maiorNumero(2001), antes + 2);
        QCOMPARE(caixa(primeira), QStringLiteral("1|OPERADOR|true"));
        QCOMPARE(caixa(segunda), QStringLiteral("1|OPERADOR|true"));
    }

    // Two stations on one order at once: the second waits for the first's
    // transaction and numbers after its pieces.
    void twoStationsNeverShareANumber()
    {
        WeighingRecorder primeira(m_operador);
        const qint64 antes = maiorNumero(2001);
        Gravacao segunda(m_test.conninfoAs(Operador), pedido(12.0, 2));
        {
            db::Transaction aberta(m_operador);
            const WeighingRecorder::Resultado r = primeira.grava(pedido(9.0, 3));
            QVERIFY2(r.gravado, qPrintable(r.recusa));
            segunda.start();
            QTRY_VERIFY_WITH_TIMEOUT(esperaBloqueio(segunda.pid), 20000);
            QVERIFY(segunda.isRunning());
            aberta.commit();
        }
        QVERIFY(segunda.wait(20000));
        QVERIFY2(segunda.erro.isEmpty(), qPrintable(segunda.erro));
        QVERIFY2(segunda.resultado.gravado, qPrintable(segunda.resultado.recusa));
        QCOMPARE(segunda.resultado.linhas.size(), 2);
        QCOMPARE(segunda.resultado.linhas.at(0).numero, double(antes + 4));
        QCOMPARE(segunda.resultado.linhas.at(1).numero, double(antes + 5));
        QCOMPARE(
            admin(QStringLiteral("SELECT count(*), count(DISTINCT numero), max(numero) FROM "
                                 "zelta_pec.pesagem_desossa WHERE id_ordem_producao = 2001 AND numero > $1"),
                  {antes}),
            QStringLiteral("5|5|%1").arg(antes + 5));
    }

    // Two stations read the same box, on two orders: the box is weighed
    // once; the second is told it was read already.
    void twoStationsRecordTheSameBoxOnce()
    {
        const qint64 box = novaCaixa();
        WeighingRecorder primeira(m_operador);
        Pedido outra = pedido(25.0, 1, 2002);
        outra.idLoteEntrada = box;
        Gravacao segunda(m_test.conninfoAs(Operador), outra);
        {
            db::Transaction aberta(m_operador);
            Pedido p = pedido(25.0);
            p.idLoteEntrada = box;
            QVERIFY(primeira.grava(p).gravado);
            segunda.start();
            QTRY_VERIFY_WITH_TIMEOUT(esperaBloqueio(segunda.pid), 20000);
            aberta.commit();
        }
        QVERIFY(segunda.wait(20000));
        QVERIFY2(segunda.erro.isEmpty(), qPrintable(segunda.erro));
        QVERIFY(!segunda.resultado.gravado);
        QCOMPARE(segunda.resultado.recusa, JaLida);
        QCOMPARE(admin(QStringLiteral("SELECT string_agg(id_ordem_producao::text, ',') FROM "
                                      "zelta_pec.pesagem_desossa WHERE id_lote_entrada = $1"),
                       {box}),
                 QStringLiteral("2001"));
        QCOMPARE(caixa(box), QStringLiteral("1|OPERADOR|true"));
    }

    // An order being closed on another connection: the recording waits for
    // the closing and then refuses.
    void recordingAfterAClosingThatHeldTheOrder()
    {
        const qint64 antes = maiorNumero(2001);
        const auto reabre = qScopeGuard([&] {
            m_admin.execute(QStringLiteral(
                "UPDATE zelta_pcp.ordem_producao SET situacao = 'P' WHERE id_ordem_producao = 2001"));
        });
        Gravacao estacao(m_test.conninfoAs(Operador), pedido(18.0));
        // Declared after the station, so leaving early ends its transaction
        // before the station's thread is waited for.
        db::Database fecha;
        fecha.open(m_test.conninfo());
        fecha.startTransaction();
        fecha.execute(QStringLiteral(
            "UPDATE zelta_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = 2001"));
        estacao.start();
        QTRY_VERIFY_WITH_TIMEOUT(esperaBloqueio(estacao.pid), 20000);
        fecha.commit();
        QVERIFY(estacao.wait(20000));
        QVERIFY2(estacao.erro.isEmpty(), qPrintable(estacao.erro));
        QCOMPARE(estacao.resultado.recusa, OrdemEncerrada);
        QCOMPARE(maiorNumero(2001), antes);
    }

    // The weight-limit log: the session's user, today, released, the text
    // cut at 250 characters; without a weighing on the grid the row says 0.
    void logRowOfARefusedWeight()
    {
        WeighingRecorder recorder(m_operador);
        const QString longa = QStringLiteral("PESO INVÁLIDO - ID_PESAGEM: 0 NÚMERO: 5 PESO: 7.99 ") +
                              QString(300, QLatin1Char('x'));
        recorder.gravaLog(QVariant(), longa, 2001);
        const qint64 pesagem =
            admin(QStringLiteral("SELECT max(id_pesagem_desossa) FROM zelta_pec.pesagem_desossa "
                                 "WHERE id_ordem_producao = 2001"))
                .toLongLong();
        recorder.gravaLog(pesagem, QStringLiteral("PESO INVÁLIDO"), 2001);
        const db::Result r = m_admin.execute(QStringLiteral(R"(
            SELECT id_pesagem_desossa, descricao, username, liberacao, data = CURRENT_DATE, id_ordem_producao
              FROM zelta_pec.pesagem_desossa_log WHERE id_ordem_producao = 2001
             ORDER BY id_pesagem_desossa_log DESC LIMIT 2)"));
        QCOMPARE(r.rows.size(), 2);
        QCOMPARE(r.rows.at(1).at(0).toLongLong(), 0LL);
        QCOMPARE(r.rows.at(1).at(1).toString(), longa.left(250));
        QCOMPARE(r.rows.at(1).at(2).toString(), QStringLiteral("OPERADOR"));
        QCOMPARE(r.rows.at(1).at(3).toInt(), 1);
        QCOMPARE(r.rows.at(1).at(4).toBool(), true);
        QCOMPARE(r.rows.at(0).at(0).toLongLong(), pesagem);
        // A weighing of another order is not this order's log.
        const qint64 outra =
            admin(QStringLiteral("SELECT max(id_pesagem_desossa) FROM zelta_pec.pesagem_desossa "
                                 "WHERE id_ordem_producao = 1001"))
                .toLongLong();
        QString estado;
        try {
            recorder.gravaLog(outra, QStringLiteral("PESO INVÁLIDO"), 2001);
        } catch (const db::DbError &e) {
            estado = e.sqlState();
        }
        QCOMPARE(estado, QString::fromLatin1(db::DbError::PlantRefusalState));
    }

    // In production after a recording; a closed order stays closed.
    void markingInProductionNeverReopens()
    {
        WeighingRecorder recorder(m_operador);
        DatabaseChange nova(m_admin,
                            QStringLiteral("UPDATE zelta_pcp.ordem_producao SET situacao = NULL WHERE "
                                           "id_ordem_producao = 2002"),
                            QStringLiteral("UPDATE zelta_pcp.ordem_producao SET situacao = NULL WHERE "
                                           "id_ordem_producao = 2002"));
        recorder.marcaEmProducao(2002);
        QCOMPARE(admin(QStringLiteral(
                     "SELECT situacao FROM zelta_pcp.ordem_producao WHERE id_ordem_producao = 2002")),
                 QStringLiteral("P"));
        DatabaseChange fechada(m_admin,
                               QStringLiteral("UPDATE zelta_pcp.ordem_producao SET situacao = 'A' WHERE "
                                              "id_ordem_producao = 2003"),
                               QStringLiteral("UPDATE zelta_pcp.ordem_producao SET situacao = NULL WHERE "
                                              "id_ordem_producao = 2003"));
        recorder.marcaEmProducao(2003);
        QCOMPARE(admin(QStringLiteral(
                     "SELECT situacao FROM zelta_pcp.ordem_producao WHERE id_ordem_producao = 2003")),
                 QStringLiteral("A"));
    }
};

QTEST_GUILESS_MAIN(WeighingRecorderTest)
#include "tst_weighingrecorder.moc"
