// Reversing weighings on the demo plant (line 2, order 2001): F10 on the
// order's last weighing, Alt+F10 on a box, carcass or hook-rack label. What
// is reversed is gone whole, its box is back in stock and can be weighed
// again; what cannot be reversed whole is not reversed at all.
// Boxes, racks and weighings the station cannot record yet (racks, carcass
// labels, quarters) are made here as the administrator.

#include "ScriptedPrompt.h"
#include "StationFixture.h"
#include "TestDatabase.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "db/Transaction.h"
#include "weighing/StationConfirmation.h"
#include "weighing/StationReversal.h"
#include "weighing/WeighingRecorder.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <thread>

// The scripted prompt, noting whether a question was put while the station's
// connection held a transaction open (never: ask first, then reverse).
class PromptOutsideTransaction : public ScriptedPrompt
{
public:
    db::Database *observed = nullptr;
    bool askedInTransaction = false;

    Answer messageBox(Icon icon, const QString &caption, const QString &text, Buttons buttons) override
    {
        if (observed && observed->inTransaction())
            askedInTransaction = true;
        return ScriptedPrompt::messageBox(icon, caption, text, buttons);
    }
};

class WeighingReversalTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    db::Database m_admin;
    QTemporaryDir m_dir;
    PromptOutsideTransaction m_prompt;

    QVariant adminValue(const QString &sql)
    {
        db::SqlQuery q(m_admin);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }
    void adminExec(const QString &sql)
    {
        db::SqlQuery q(m_admin);
        q.setSql(sql);
        q.execSql();
    }
    // A box in stock like demo box 100001, optionally on a rack or from a
    // receiving item.
    void caixa(qint64 id, const QString &gancheira = QStringLiteral("NULL"),
               const QString &item = QStringLiteral("NULL"))
    {
        adminExec(
            QStringLiteral(
                "INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, "
                "peso, quantidade, tipo_movimento, especie_movimento, data_validade, codigo_almoxarifado, "
                "id_parametro_lote, id_linha_producao, codigo_sif, id_gancheira, id_item_recepcao_produto) "
                "SELECT %1, lpad('%1', 10, '0'), sequencial_produto, peso, quantidade, tipo_movimento, "
                "especie_movimento, data_validade, codigo_almoxarifado, id_parametro_lote, "
                "id_linha_producao, codigo_sif, %2, %3 FROM zelta_pcp.lote_entrada "
                "WHERE id_lote_entrada = 100001")
                .arg(id)
                .arg(gancheira, item));
    }
    // A weighing of the order recorded elsewhere, its box written off.
    qint64 pesagem(qint64 ordem, qint64 idLote, const QString &etiqueta = QString())
    {
        const qint64 id =
            adminValue(QStringLiteral(
                           "INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, "
                           "numero, peso, "
                           "sequencial_produto, id_parametro_lote, usuario, nome_terminal, forma_entrada, "
                           "id_lote_entrada, etiqueta_rastreabilidade) "
                           "SELECT nextval('zelta_pec.sq_pesagem_desossa'), %1, COALESCE(max(numero), 0) + "
                           "1, 50, 1, 1, "
                           "'OPERADOR', 'OUTRA', 'L', NULLIF(%2, 0), NULLIF('%3', '') "
                           "FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = %1 RETURNING "
                           "id_pesagem_desossa")
                           .arg(ordem)
                           .arg(idLote)
                           .arg(etiqueta))
                .toLongLong();
        if (idLote != 0)
            adminExec(
                QStringLiteral("UPDATE zelta_pcp.lote_entrada SET cancelado = 1, data_cancelamento = "
                               "CURRENT_DATE, usuario_cancelamento = 'OPERADOR' WHERE id_lote_entrada = %1")
                    .arg(idLote));
        return id;
    }
    int pesagens(const QString &where)
    {
        return adminValue(
                   QStringLiteral("SELECT count(*) FROM zelta_pec.pesagem_desossa WHERE %1").arg(where))
            .toInt();
    }
    // cancelado|usuario_cancelamento of boxes, in id order.
    QString caixas(const QString &ids)
    {
        return adminValue(
                   QStringLiteral("SELECT string_agg(cancelado || ':' || COALESCE(usuario_cancelamento, "
                                  "'-'), ',' ORDER BY id_lote_entrada) FROM zelta_pcp.lote_entrada "
                                  "WHERE id_lote_entrada IN (%1)")
                       .arg(ids))
            .toString();
    }
    int entradas(qint64 idLote)
    {
        return adminValue(QStringLiteral("SELECT count(*) FROM zelta_ven.conta_corrente_produto WHERE "
                                         "id_lote_entrada = %1 AND operacao = 'E'")
                              .arg(idLote))
            .toInt();
    }

private Q_SLOTS:
    void initTestCase()
    {
        qunsetenv("CLIENTNAME");
        QVERIFY(m_dir.isValid());
        qputenv("PESAGEM_CONFIG", QFile::encodeName(m_dir.filePath(QStringLiteral("station.ini"))));
        qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
        m_admin.open(m_test.conninfo());
    }

    void init()
    {
        m_prompt.clear();
        m_prompt.observed = nullptr;
        m_prompt.askedInTransaction = false;
    }

    // F10 reverses the order's last weighing once the operator agrees to
    // the question that names its piece and station: its rows go, its box
    // is back in stock, and reading the box again records it again. On No
    // nothing changes.
    void lastWeighing_data()
    {
        QTest::addColumn<bool>("sim");
        QTest::addColumn<qint64>("lote");
        QTest::addColumn<int>("pecas");
        QTest::newRow("yes") << true << qint64(100013) << 1;
        QTest::newRow("no") << false << qint64(100014) << 1;
        // Every piece of the box goes, not only the last one.
        QTest::newRow("two pieces") << true << qint64(100003) << 2;
    }
    void lastWeighing()
    {
        QFETCH(bool, sim);
        QFETCH(qint64, lote);
        QFETCH(int, pecas);
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Leitor);
        station.DataPacketLeitorPacket(QStringLiteral("%1").arg(lote, 10, 10, QLatin1Char('0')));
        QCOMPARE(pesagens(QStringLiteral("id_lote_entrada = %1").arg(lote)), pecas);
        const qint64 id = station.Q_Principal.idAt(0);
        const QString numero =
            adminValue(
                QStringLiteral("SELECT numero FROM zelta_pec.pesagem_desossa WHERE id_pesagem_desossa = %1")
                    .arg(id))
                .toString();
        QVERIFY(station.tela.f10Habilitado);
        const double proximo = station.numero_carcaca;
        m_prompt.clear();
        m_prompt.observed = &f.db;
        m_prompt.answer(sim ? OperatorPrompt::Answer::Yes : OperatorPrompt::Answer::No);

        station.estorno().SpeedButton11Click();

        QCOMPARE(m_prompt.messages().size(), 1);
        QCOMPARE(m_prompt.messages().at(0).kind, QStringLiteral("question"));
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Deseja estornar a ultima pesagem?\rPeça %1, pesada na "
                                                     "estação %2.")
                                          .arg(numero, station.nomeTerminal));
        QVERIFY(!station.tela.f1Encerrar);
        QVERIFY(!m_prompt.askedInTransaction);
        QVERIFY(!f.db.inTransaction());
        if (!sim) {
            QCOMPARE(pesagens(QStringLiteral("id_pesagem_desossa = %1").arg(id)), 1);
            QCOMPARE(caixas(QString::number(lote)), QStringLiteral("1:OPERADOR"));
            return;
        }
        QVERIFY(station.estorno().ultimoResultado().estornado);
        QCOMPARE(pesagens(QStringLiteral("id_lote_entrada = %1").arg(lote)), 0);
        QCOMPARE(caixas(QString::number(lote)), QStringLiteral("0:-"));
        QVERIFY(station.Q_Principal.idAt(0) != id);
        QCOMPARE(station.numero_carcaca, proximo - pecas);
        QCOMPARE(station.numero, station.numero_carcaca);

        // The box is in stock again: read again, it is recorded again.
        station.DataPacketLeitorPacket(QStringLiteral("%1").arg(lote, 10, 10, QLatin1Char('0')));
        QVERIFY2(m_prompt.messages().size() == 1, qPrintable(m_prompt.texts().join(QLatin1Char('|'))));
        QCOMPARE(pesagens(QStringLiteral("id_lote_entrada = %1").arg(lote)), pecas);
        QCOMPARE(caixas(QString::number(lote)), QStringLiteral("1:OPERADOR"));
    }

    // A hook rack goes whole or not at all: its box label alone is refused
    // with the rack's message; its G label reverses every box; F10 on a
    // rack's box asks about the rack and reverses the rack on Yes; a rack
    // with a box this order never weighed is refused and nothing changes.
    void hookRack()
    {
        adminExec(
            QStringLiteral("INSERT INTO zelta_pcp.gancheira (id_gancheira, codigo_empresa, data_desmontagem, "
                           "usuario_desmontagem) VALUES (7001, 1, LOCALTIMESTAMP, 'OPERADOR'), "
                           "(7002, 1, NULL, NULL)"));
        caixa(700101, QStringLiteral("7001"));
        caixa(700102, QStringLiteral("7001"));
        caixa(700201, QStringLiteral("7002"));
        caixa(700202, QStringLiteral("7002"));
        const qint64 p1 = pesagem(2001, 700101);
        const qint64 p2 = pesagem(2001, 700102);
        pesagem(2001, 700201); // 700202 hangs on the rack, never weighed
        OPEN_STATION(f, "operador", 2, 2001);
        const QString rack1 = QStringLiteral("700101,700102");

        f.dialogs.estornar(QStringLiteral("0000700101"));
        station.estorno().btnEstornarEtiquetasClick();
        QCOMPARE(m_prompt.lastText(),
                 QStringLiteral("A Etiqueta lida pertence à Gancheira 7001.\rPara estornar "
                                "informe a etiqueta da Gancheira!"));
        QCOMPARE(pesagens(QStringLiteral("id_lote_entrada IN (%1)").arg(rack1)), 2);

        m_prompt.clear();
        f.dialogs.estornar(QStringLiteral("G7002"));
        station.estorno().btnEstornarEtiquetasClick();
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Etiqueta de Gancheira não encontrada nessa Pesagem !"));
        QCOMPARE(pesagens(QStringLiteral("id_lote_entrada = 700201")), 1);
        QCOMPARE(caixas(QStringLiteral("700201,700202")), QStringLiteral("1:OPERADOR,0:-"));

        // F10 on the last weighing: now a box of rack 7001 (a third weighing
        // put on top of it is reversed first).
        adminExec(QStringLiteral("DELETE FROM zelta_pec.pesagem_desossa WHERE id_lote_entrada = 700201"));
        station.AtualizaGrids();
        QCOMPARE(station.Q_Principal.idAt(0), p2);
        m_prompt.clear();
        m_prompt.answer(OperatorPrompt::Answer::Yes);
        m_prompt.answer(OperatorPrompt::Answer::No);
        station.estorno().SpeedButton11Click();
        QCOMPARE(m_prompt.lastText(),
                 QStringLiteral("Esta etiqueta está na gancheira 7001. Serão estornadas todas "
                                "as etiquetas desta gancheira.\rDeseja continuar?"));
        QCOMPARE(pesagens(QStringLiteral("id_pesagem_desossa IN (%1, %2)").arg(p1).arg(p2)), 2);

        m_prompt.clear();
        m_prompt.answer(OperatorPrompt::Answer::Yes);
        m_prompt.answer(OperatorPrompt::Answer::Yes);
        station.estorno().SpeedButton11Click();
        QCOMPARE(m_prompt.messages().size(), 2);
        QCOMPARE(station.estorno().ultimoResultado().ids, (QList<qint64>{p1, p2}));
        QCOMPARE(pesagens(QStringLiteral("id_lote_entrada IN (%1)").arg(rack1)), 0);
        QCOMPARE(caixas(rack1), QStringLiteral("0:-,0:-"));
        QVERIFY(
            adminValue(QStringLiteral("SELECT data_desmontagem FROM zelta_pcp.gancheira WHERE id_gancheira = "
                                      "7001"))
                .isNull());

        // The G label of the same rack again: nothing left to reverse.
        pesagem(2001, 700101);
        pesagem(2001, 700102);
        m_prompt.clear();
        f.dialogs.estornar(QStringLiteral("G7001"));
        station.estorno().btnEstornarEtiquetasClick();
        QVERIFY2(m_prompt.messages().isEmpty(), qPrintable(m_prompt.texts().join(QLatin1Char('|'))));
        QCOMPARE(station.estorno().ultimoResultado().ids.size(), 2);
        QCOMPARE(pesagens(QStringLiteral("id_lote_entrada IN (%1)").arg(rack1)), 0);
    }

    // What the reversal dialog's lookup makes of a label within the order.
    void labelLookup_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("desfecho");
        QTest::addColumn<QString>("mensagem");
        using D = WeighingReversal::Leitura::Desfecho;
        QTest::newRow("no layout of its length") << "123" << int(D::Ignorada) << QString();
        QTest::newRow("blank") << "   " << int(D::Ignorada) << QString();
        QTest::newRow("box never weighed") << "0000100019" << int(D::Recusada) << "Etiqueta não Encontrada !";
        QTest::newRow("box weighed in the order") << " 0000100011 " << int(D::Encontrada) << QString();
        QTest::newRow("box with the factory code") << "0000100011001" << int(D::Encontrada) << QString();
        QTest::newRow("unknown rack") << "G999999" << int(D::Recusada) << "Etiqueta não Encontrada !";
        QTest::newRow("rack label not a number") << "GABC" << int(D::Recusada) << "Etiqueta não Encontrada !";
        QTest::newRow("carcass label not weighed")
            << "R000000009999A1" << int(D::Recusada) << "Etiqueta não Encontrada !";
    }
    void labelLookup()
    {
        QFETCH(QString, texto);
        QFETCH(int, desfecho);
        QFETCH(QString, mensagem);
        OPEN_STATION(f, "operador", 2, 2001);
        const WeighingReversal::Leitura l = station.estorno().estorno().localiza(texto, 2001);
        QCOMPARE(int(l.desfecho), desfecho);
        QCOMPARE(l.mensagem, mensagem);
        if (l.desfecho == WeighingReversal::Leitura::Desfecho::Encontrada) {
            QCOMPARE(l.alvo.numeroCaixa, QStringLiteral("0000100011"));
            QCOMPARE(l.alvo.idPesagemDesossa,
                     adminValue(QStringLiteral("SELECT id_pesagem_desossa FROM zelta_pec.pesagem_desossa "
                                               "WHERE id_lote_entrada = 100011"))
                         .toLongLong());
            QCOMPARE(l.alvo.pesoLiquido, 62.05);
        }
    }

    // A carcass piece is found by its label as printed, band as a letter or
    // as a digit (it is recorded with the digit).
    void carcassLabelEitherBand()
    {
        OPEN_STATION(f, "operador", 2, 2001);
        const qint64 id = pesagem(2001, 0, QStringLiteral("R000000007777721"));
        WeighingReversal &r = station.estorno().estorno();
        for (const QString &texto : {QStringLiteral("R0000000077777B1"), QStringLiteral("R000000007777721")}) {
            const WeighingReversal::Leitura l = r.localiza(texto, 2001);
            QCOMPARE(int(l.desfecho), int(WeighingReversal::Leitura::Desfecho::Encontrada));
            QCOMPARE(l.alvo.idPesagemDesossa, id);
        }
        QCOMPARE(int(r.localiza(QStringLiteral("R0000000077777A1"), 2001).desfecho),
                 int(WeighingReversal::Leitura::Desfecho::Recusada));
        QVERIFY(r.estorna(r.localiza(QStringLiteral("R0000000077777B1"), 2001).alvo, 2001).estornado);
        QCOMPARE(pesagens(QStringLiteral("id_pesagem_desossa = %1").arg(id)), 0);
    }

    // A reversal that cannot complete changes nothing: the weighing gone
    // meanwhile (another session reversed or removed it), or its box taken
    // by a weighing of another order since.
    void cannotComplete()
    {
        caixa(710001);
        caixa(710002);
        OPEN_STATION(f, "operador", 2, 2001);
        WeighingReversal &r = station.estorno().estorno();

        const qint64 gone = pesagem(2001, 710001);
        const WeighingReversal::Alvo a = r.ultimaPesagem(2001, 0);
        QCOMPARE(a.idPesagemDesossa, gone);
        adminExec(
            QStringLiteral("DELETE FROM zelta_pec.pesagem_desossa WHERE id_pesagem_desossa = %1").arg(gone));
        WeighingReversal::Resultado res = r.estorna(a, 2001);
        QVERIFY(!res.estornado);
        QCOMPARE(res.recusa, QStringLiteral("Esta pesagem já foi estornada!"));
        QCOMPARE(caixas(QStringLiteral("710001")), QStringLiteral("1:OPERADOR"));

        const qint64 mine = pesagem(2001, 710002);
        const qint64 other = pesagem(2002, 710002);
        const WeighingReversal::Leitura l = r.localiza(QStringLiteral("0000710002"), 2001);
        QCOMPARE(l.alvo.idPesagemDesossa, mine);
        res = r.estorna(l.alvo, 2001);
        QCOMPARE(res.recusa, QStringLiteral("A caixa 0000710002 foi usada depois desta pesagem! Estorno não "
                                            "realizado."));
        QCOMPARE(pesagens(QStringLiteral("id_pesagem_desossa IN (%1, %2)").arg(mine).arg(other)), 2);
        QCOMPARE(caixas(QStringLiteral("710002")), QStringLiteral("1:OPERADOR"));
        // Nothing is held open after a refusal: the station records again.
        QVERIFY(!f.db.inTransaction());
    }

    // A box with raw material returned from it is not put back in stock
    // while its return box is still there: the reversal is refused naming
    // the return box, and goes through once the return is reversed.
    void boxWithReturns()
    {
        // Order 1091 is not on today's list: the station of line 2 reverses on it.
        OPEN_STATION(f, "operador", 2, 2001);
        WeighingReversal &r = station.estorno().estorno();
        const WeighingReversal::Leitura l = r.localiza(QStringLiteral("0000910002"), 1091);
        QCOMPARE(int(l.desfecho), int(WeighingReversal::Leitura::Desfecho::Encontrada));
        const QString lido = adminValue(QStringLiteral("SELECT id_lote_entrada FROM zelta_pcp.lote_entrada "
                                                       "WHERE numero_caixa = '0000910002'"))
                                 .toString();

        WeighingReversal::Resultado res = r.estorna(l.alvo, 1091);
        QVERIFY(!res.estornado);
        QCOMPARE(res.recusa, QStringLiteral("Esta pesagem tem retorno de matéria-prima (caixa 0000910003)!\r"
                                            "Estorne o retorno antes de estornar a pesagem. Estorno não "
                                            "realizado."));
        QCOMPARE(pesagens(QStringLiteral("id_pesagem_desossa = %1").arg(l.alvo.idPesagemDesossa)), 1);
        QCOMPARE(caixas(lido), QStringLiteral("1:-"));
        QVERIFY(!f.db.inTransaction());

        const QVariant retorno = adminValue(
            QStringLiteral("SELECT id_entrada_desossa_retorno FROM zelta_pec.entrada_desossa_retorno "
                           "WHERE id_lote_entrada_lido = %1")
                .arg(lido));
        db::SqlQuery desfaz(f.db);
        desfaz.setSql(QStringLiteral("SELECT pkg_retorno_desossa.estorna_retorno(1091, :R, 1)"));
        desfaz.bind(QStringLiteral("R"), retorno);
        desfaz.open();

        res = r.estorna(l.alvo, 1091);
        QVERIFY2(res.estornado, qPrintable(res.recusa));
        QCOMPARE(caixas(lido), QStringLiteral("0:-"));
        QCOMPARE(adminValue(QStringLiteral("SELECT count(*) FROM zelta_pcp.lote_entrada "
                                           "WHERE numero_caixa = '0000910003'"))
                     .toInt(),
                 0);
    }

    // A box received as another product (composite) gets its stock entry
    // back when its weighing is reversed; the same box weighed through a
    // carcass label never does.
    void compositeStockEntry()
    {
        adminExec(QStringLiteral("INSERT INTO zelta_ven.item_recepcao_produto (id_item_recepcao_produto, "
                                 "id_recepcao_produto, sequencial_produto, sequencial_produto_origem, peso) "
                                 "VALUES (720000, 8301, 1, 8301, 50)"));
        caixa(720001, QStringLiteral("NULL"), QStringLiteral("720000"));
        caixa(720002, QStringLiteral("NULL"), QStringLiteral("720000"));
        caixa(720003);
        OPEN_STATION(f, "operador", 2, 2001);
        WeighingReversal &r = station.estorno().estorno();
        pesagem(2001, 720001);
        pesagem(2001, 720002, QStringLiteral("R000000720002A1"));
        pesagem(2001, 720003);

        for (const QString &etiqueta : {QStringLiteral("0000720001"), QStringLiteral("R000000720002A1"),
                                        QStringLiteral("0000720003")}) {
            const WeighingReversal::Leitura l = r.localiza(etiqueta, 2001);
            QCOMPARE(int(l.desfecho), int(WeighingReversal::Leitura::Desfecho::Encontrada));
            QVERIFY(r.estorna(l.alvo, 2001).estornado);
        }
        QCOMPARE(caixas(QStringLiteral("720001,720002,720003")), QStringLiteral("0:-,0:-,0:-"));
        QCOMPARE(entradas(720001), 1);
        QCOMPARE(adminValue(QStringLiteral("SELECT peso || ':' || historico || ':' || usuario FROM "
                                           "zelta_ven.conta_corrente_produto WHERE id_lote_entrada = 720001"))
                     .toString(),
                 QStringLiteral("61.250:0000720001:OPERADOR"));
        QCOMPARE(entradas(720002), 0);
        QCOMPARE(entradas(720003), 0);
    }

    // A quarter made by automatic quartering at the station goes with the
    // reversal: every quarter of that carcass side made here is marked
    // reversed and its boxes leave stock; a quarter from the slaughter floor
    // stays, and its box returns to stock.
    void automaticQuartering()
    {
        for (qint64 id : {730001, 730002, 730003, 730004})
            caixa(id);
        // Slaughter record 1009, side A: two quarters made here; side B: one
        // made here too; record 1010: a quarter from the slaughter floor.
        adminExec(QStringLiteral(
            "INSERT INTO zelta_pcp.quarteio (id_quarteio, id_registro_abate, banda, tipo_peca, origem, "
            "id_lote_entrada) VALUES (730001, 1009, 'A', 1, 'D', 730001), (730002, 1009, 'A', 3, 'D', "
            "730002), "
            "(730003, 1010, 'A', 1, 'H', 730003), (730004, 1009, 'B', 1, 'D', 730004)"));
        OPEN_STATION(f, "operador", 2, 2001);
        WeighingReversal &r = station.estorno().estorno();
        pesagem(2001, 730001, QStringLiteral("R000000001009A1"));
        pesagem(2001, 730003, QStringLiteral("R000000001010A1"));

        for (const QString &etiqueta :
             {QStringLiteral("R000000001009A1"), QStringLiteral("R000000001010A1")}) {
            const WeighingReversal::Leitura l = r.localiza(etiqueta, 2001);
            QCOMPARE(int(l.desfecho), int(WeighingReversal::Leitura::Desfecho::Encontrada));
            QVERIFY(r.estorna(l.alvo, 2001).estornado);
        }
        QCOMPARE(
            adminValue(QStringLiteral("SELECT string_agg(id_quarteio || ':' || (data_estorno IS NOT NULL) || "
                                      "':' || COALESCE(usuario_estorno, '-'), ',' ORDER BY id_quarteio) FROM "
                                      "zelta_pcp.quarteio WHERE id_quarteio BETWEEN 730001 AND 730004"))
                .toString(),
            QStringLiteral("730001:true:OPERADOR,730002:true:OPERADOR,730003:false:-,730004:false:-"));
        QCOMPARE(caixas(QStringLiteral("730001,730002,730003,730004")),
                 QStringLiteral("1:OPERADOR,1:OPERADOR,0:-,0:-"));
        QCOMPARE(pesagens(QStringLiteral("id_lote_entrada BETWEEN 730001 AND 730004")), 0);
    }

    // A weighing of a composite box books the box's exit in the stock ledger
    // and its reversal books the entry back: the box's balance is as before,
    // after each round. A plain box and a composite box weighed through a
    // carcass label book neither; the recording decides by the box's own
    // composition, whoever reads it (a composite box is read in reader and
    // scale mode, here with a typed weight).
    void compositeWeighingThenReversal_data()
    {
        QTest::addColumn<qint64>("idLote");
        QTest::addColumn<bool>("composta");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<int>("saidas");
        QTest::addColumn<int>("leitor"); // the station's mode reading the label; 0: recorded directly

        QTest::newRow("composite box") << 750001LL << true << QString() << 1 << 0;
        QTest::newRow("plain box") << 750002LL << false << QString() << 0 << 0;
        QTest::newRow("composite box, carcass label")
            << 750003LL << true << QStringLiteral("R000000000100912") << 0 << 0;
        QTest::newRow("composite box read by the station")
            << 750006LL << true << QString() << 1 << int(WeighingStation::LeitorBalanca);
        QTest::newRow("plain box read by the station")
            << 750007LL << false << QString() << 0 << int(WeighingStation::Leitor);
    }
    void compositeWeighingThenReversal()
    {
        QFETCH(qint64, idLote);
        QFETCH(bool, composta);
        QFETCH(QString, etiqueta);
        QFETCH(int, saidas);
        QFETCH(int, leitor);

        if (composta) {
            adminExec(QStringLiteral("INSERT INTO zelta_ven.item_recepcao_produto (id_item_recepcao_produto, "
                                     "id_recepcao_produto, sequencial_produto, sequencial_produto_origem, "
                                     "peso) VALUES (%1, 8301, 1, 8301, 50)")
                          .arg(idLote));
            caixa(idLote, QStringLiteral("NULL"), QString::number(idLote));
        } else {
            caixa(idLote);
        }
        // The box's receiving, already in the ledger.
        adminExec(QStringLiteral("INSERT INTO zelta_ven.conta_corrente_produto (id_lote_entrada, peso, "
                                 "quantidade, operacao, historico) VALUES (%1, 61.25, 1, 'E', 'RECEBIMENTO')")
                      .arg(idLote));
        // weight:quantity in stock, and the exits booked on their own.
        const auto saldo = [&] {
            return adminValue(
                       QStringLiteral("SELECT sum(CASE operacao WHEN 'E' THEN peso ELSE -peso END) || ':' "
                                      "|| sum(CASE operacao WHEN 'E' THEN quantidade ELSE -quantidade "
                                      "END) FROM zelta_ven.conta_corrente_produto WHERE "
                                      "id_lote_entrada = %1")
                           .arg(idLote))
                .toString();
        };
        const auto saidasAvulsas = [&] {
            return adminValue(QStringLiteral("SELECT count(*) FROM zelta_ven.conta_corrente_produto WHERE "
                                             "id_lote_entrada = %1 AND operacao = 'S' AND id_pesagem_desossa "
                                             "IS NULL")
                                  .arg(idLote))
                .toInt();
        };
        const QString antes = saldo();
        QCOMPARE(antes, QStringLiteral("61.250:1"));

        OPEN_STATION(f, "operador", 2, 2001);
        WeighingRecorder recorder(f.db);
        WeighingReversal &r = station.estorno().estorno();
        WeighingRecorder::Pedido p;
        p.idOrdemProducao = 2001;
        p.pesoGravar = 61.25; // read by its label: the label's weight
        p.sequencialProduto = 1;
        p.formaEntrada = QLatin1Char('L');
        p.idLoteEntrada = idLote;
        p.etiquetaRastreabilidade = etiqueta;
        const QString lida =
            etiqueta.isEmpty() ? QStringLiteral("%1").arg(idLote, 10, 10, QLatin1Char('0')) : etiqueta;
        if (leitor)
            station.escolheModo(leitor);
        for (int volta = 1; volta <= 2; ++volta) {
            WeighingRecorder::Resultado g;
            if (leitor) {
                station.DataPacketLeitorPacket(lida);
                if (leitor == WeighingStation::LeitorBalanca) {
                    station.tela.pesagemManualMarcada = true;
                    station.peso = 60.5;
                    station.armaConfirmacao(true);
                    station.confirma(WeighingStation::ConfirmacaoPedido::Origem::Botao);
                }
                QVERIFY2(station.confirmacao().ultimoDesfecho() == StationConfirmation::Desfecho::Gravada,
                         qPrintable(m_prompt.lastText()));
                g.linhas.append({station.confirmacao().ultimasPesagens().constFirst(), 0, 0});
            } else {
                g = recorder.grava(p);
                QVERIFY2(g.gravado, qPrintable(g.recusa));
            }
            QCOMPARE(saidasAvulsas(), saidas * volta);
            QCOMPARE(saldo(), saidas ? QStringLiteral("0.000:0") : antes);
            if (saidas)
                QCOMPARE(
                    adminValue(QStringLiteral("SELECT peso || ':' || historico || ':' || usuario || ':' || "
                                              "codigo_empresa FROM zelta_ven.conta_corrente_produto "
                                              "WHERE id_lote_entrada = %1 AND operacao = 'S' ORDER BY "
                                              "id_conta_corrente_produto DESC LIMIT 1")
                                   .arg(idLote))
                        .toString(),
                    QStringLiteral("61.250:%1:OPERADOR:1").arg(lida));

            const WeighingReversal::Leitura l = r.localiza(lida, 2001);
            QCOMPARE(int(l.desfecho), int(WeighingReversal::Leitura::Desfecho::Encontrada));
            QVERIFY(r.estorna(l.alvo, 2001).estornado);
            QCOMPARE(caixas(QString::number(idLote)), QStringLiteral("0:-"));
            QCOMPARE(saldo(), antes);
        }
    }

    // Two stations reversing the same weighing at once: the second waits
    // for the first, then is told it is already reversed; the composite
    // box's stock entry is booked once.
    void twoStationsReverseTheSameWeighing()
    {
        adminExec(QStringLiteral("INSERT INTO zelta_ven.item_recepcao_produto (id_item_recepcao_produto, "
                                 "id_recepcao_produto, sequencial_produto, sequencial_produto_origem, peso) "
                                 "VALUES (740000, 8301, 1, 8301, 50)"));
        caixa(740001, QStringLiteral("NULL"), QStringLiteral("740000"));
        const qint64 id = pesagem(2001, 740001);
        OPEN_STATION(f, "operador", 2, 2001);
        WeighingReversal &r = station.estorno().estorno();
        const WeighingReversal::Alvo a = r.ultimaPesagem(2001, 0);
        QCOMPARE(a.idPesagemDesossa, id);
        const StationContext ctx = station.contexto();
        const QString conninfo = m_test.conninfoAs(QStringLiteral("operador"));

        db::Transaction primeira(f.db);
        QVERIFY(r.estorna(a, 2001).estornado);

        WeighingReversal::Resultado segunda;
        QString erro;
        std::thread outra([&] {
            try {
                db::Database db;
                StationFixture::connect(db, conninfo, 1);
                WeighingReversal outraEstacao(db, ctx);
                segunda = outraEstacao.estorna(a, 2001);
            } catch (const std::exception &e) {
                erro = QString::fromUtf8(e.what());
            }
        });
        // The other station waits on the order the first one holds.
        QDeadlineTimer prazo(20000);
        while (adminValue(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = "
                                         "current_database() AND wait_event_type = 'Lock'"))
                       .toInt() == 0 &&
               !prazo.hasExpired())
            QThread::msleep(10);
        const bool esperou = !prazo.hasExpired();
        primeira.commit();
        outra.join();
        QVERIFY(esperou);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QVERIFY(!segunda.estornado);
        QCOMPARE(segunda.recusa, QStringLiteral("Esta pesagem já foi estornada!"));
        QCOMPARE(entradas(740001), 1);
        QCOMPARE(caixas(QStringLiteral("740001")), QStringLiteral("0:-"));
    }
};

QTEST_GUILESS_MAIN(WeighingReversalTest)
#include "tst_weighingreversal.moc"
