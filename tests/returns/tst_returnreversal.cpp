// Reversing returns on the demo plant (order 1091): the last return or the
// one whose label is read; a shipped or consumed box is refused; a reversal
// removes the return row and its box together or leaves both.

#include "ReturnsFixture.h"
#include "db/DbError.h"
#include "returns/ReturnReversal.h"

using namespace returns_test;

// Looks up and reverses returns through the operator's connection, and counts the return rows and
// boxes left behind through the admin's. The tests share one database and Qt Test runs them in the
// order they are declared. The one reversal that succeeds stands last, since the tests before it
// need box 0000910003 and its return in place.
class ReturnReversalTest : public QObject
{
    Q_OBJECT

private:
    Fixture m_f;

    // Finds the return through the box it created, not the box the weight came from. A count of 1
    // therefore shows that the return row, its box and the link between them are all there.
    qint64 retornosDaCaixa(const QString &numeroCaixa)
    {
        return m_f.numero(
            QStringLiteral("SELECT count(*) FROM zelta_pec.entrada_desossa_retorno r JOIN "
                           "zelta_pcp.lote_entrada l ON l.id_lote_entrada = r.id_lote_entrada_retorno "
                           "WHERE l.numero_caixa = $1"),
            {numeroCaixa});
    }
    // The other half of the check: a reversal must take this count and the one above to 0
    // together, or leave both at 1.
    qint64 caixasDeNumero(const QString &numeroCaixa)
    {
        return m_f.numero(
            QStringLiteral("SELECT count(*) FROM zelta_pcp.lote_entrada WHERE numero_caixa = $1"),
            {numeroCaixa});
    }

private Q_SLOTS:
    void initTestCase() { m_f.abre(); }

    void lookup()
    {
        ReturnReversal estorno(m_f.operador, 1091, 1);
        QString mensagem;
        // Without a label, localiza() gives the order's last return; with one, it gives the return
        // of that label.
        const auto ultima = estorno.localiza(QString(), &mensagem);
        QVERIFY(ultima);
        QCOMPARE(ultima->numeroCaixa, QStringLiteral("0000910003"));
        QCOMPARE(ultima->peso, 18.0);
        const auto porEtiqueta = estorno.localiza(QStringLiteral("0000910005"), &mensagem);
        QVERIFY(porEtiqueta);
        // A shipped box is still found and merely flagged; the refusal comes from estorna().
        QVERIFY(porEtiqueta->expedido);

        // An order without returns, and a label of another order's return.
        ReturnReversal outra(m_f.operador, 1002, 1);
        QVERIFY(!outra.localiza(QString(), &mensagem));
        QCOMPARE(mensagem,
                 QStringLiteral("Número de Etiqueta inexistente ou não foi lida na Conferência de Abate !"));
        // Cleared so that the text checked below can come from the second call alone.
        mensagem.clear();
        QVERIFY(!outra.localiza(QStringLiteral("0000910003"), &mensagem));
        QVERIFY(!mensagem.isEmpty());
    }

    void refusals_data()
    {
        QTest::addColumn<qint64>("ordem");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("mensagem");
        // Blanks count as no label. Unlike localiza(), which takes an empty label as the last
        // return, estorna() needs a label to act on.
        QTest::newRow("no label") << qint64(1091) << "  "
                                  << "Operação não permitida! Etiqueta não informada!";
        QTest::newRow("unknown label")
            << qint64(1091) << "0000100001"
            << "Número de Etiqueta inexistente ou não foi lida na Conferência de Abate !";
        // The return exists, but under order 1091, and is answered in the same words as a label
        // that does not exist.
        QTest::newRow("another order's return")
            << qint64(1002) << "0000910003"
            << "Número de Etiqueta inexistente ou não foi lida na Conferência de Abate !";
        QTest::newRow("shipped box") << qint64(1091) << "0000910005"
                                     << "Operação não permitida! Esta Etiqueta já foi baixada no estoque!";
    }
    void refusals()
    {
        QFETCH(qint64, ordem);
        QFETCH(QString, etiqueta);
        QFETCH(QString, mensagem);
        // Totals over the whole tables, so a refusal that removed some other row would show up as
        // well.
        const qint64 retornos = m_f.retornos(), caixas = m_f.caixas();
        ReturnReversal estorno(m_f.operador, ordem, 1);
        const ReturnReversal::Resultado r = estorno.estorna(etiqueta);
        QVERIFY(!r.estornado);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(m_f.retornos(), retornos);
        QCOMPARE(m_f.caixas(), caixas);
    }

    // The box consumed between the lookup and the reversal: the server's
    // own check refuses it and both rows stay.
    void consumedMeanwhileRefusedByTheServer()
    {
        // Marks the box as cancelled behind the operator's back; the second statement undoes it,
        // as later tests need the box usable.
        DatabaseChange consumida(
            m_f.admin,
            QStringLiteral("UPDATE zelta_pcp.lote_entrada SET cancelado = 1 WHERE numero_caixa "
                           "= '0000910003'"),
            QStringLiteral("UPDATE zelta_pcp.lote_entrada SET cancelado = 0 WHERE numero_caixa "
                           "= '0000910003'"));
        // The server's function takes the return row's id, not the label, so the id is looked up
        // first.
        const qint64 retorno = m_f.numero(QStringLiteral(
            "SELECT r.id_entrada_desossa_retorno FROM zelta_pec.entrada_desossa_retorno r JOIN "
            "zelta_pcp.lote_entrada "
            "l ON l.id_lote_entrada = r.id_lote_entrada_retorno WHERE l.numero_caixa = '0000910003'"));
        try {
            // Calls the server's function directly, past the checks of ReturnReversal, as if the
            // box had changed just after they had passed.
            m_f.operador.execute(QStringLiteral("SELECT pkg_retorno_desossa.estorna_retorno(1091, $1, 1)"),
                                 {retorno});
            QFAIL("the server reversed a consumed box");
        } catch (const db::DbError &e) {
            // The error must be marked as a refusal by the plant's rules, as opposed to some other
            // database error, and must carry the server's text letter for letter.
            QVERIFY(e.isPlantRefusal());
            QCOMPARE(e.message(),
                     QStringLiteral("Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada "
                                    "na Entada Desossa!"));
        }
        QCOMPARE(retornosDaCaixa(QStringLiteral("0000910003")), 1);
        QCOMPARE(caixasDeNumero(QStringLiteral("0000910003")), 1);
    }

    // The box cannot go (something else points at it): the return row stays too.
    void neverHalfAReversal()
    {
        // A quartering row that refers to the box keeps the server from deleting it. The fixed id
        // lets the undo remove exactly this row.
        DatabaseChange preso(
            m_f.admin,
            QStringLiteral("INSERT INTO zelta_pcp.quarteio (id_quarteio, id_lote_entrada) SELECT "
                           "919191, id_lote_entrada FROM zelta_pcp.lote_entrada WHERE numero_caixa "
                           "= '0000910003'"),
            QStringLiteral("DELETE FROM zelta_pcp.quarteio WHERE id_quarteio = 919191"));
        ReturnReversal estorno(m_f.operador, 1091, 1);
        // A refusal comes back as a message in the result, but a database failure like this one is
        // thrown. The transaction must be over by then, so that the connection can be used again.
        QVERIFY_THROWS_EXCEPTION(db::DbError, estorno.estorna(QStringLiteral("0000910003")));
        QVERIFY(!m_f.operador.inTransaction());
        QCOMPARE(retornosDaCaixa(QStringLiteral("0000910003")), 1);
        QCOMPARE(caixasDeNumero(QStringLiteral("0000910003")), 1);
    }

    // The last return goes, with its box; its weight is free again; the
    // company given stays with the reversal's transaction.
    void lastReturnReversed()
    {
        // Remembers the session's company, to show further down that the reversal did not leave
        // its own company set on the connection.
        const QString empresaAntes = m_f.operador.execute(QStringLiteral("SELECT pkg_zelta.get_empresa()"))
                                         .rows.value(0)
                                         .value(0)
                                         .toString();
        ReturnReversal estorno(m_f.operador, 1091, 1);
        QString mensagem;
        const auto ultima = estorno.localiza(QString(), &mensagem);
        QVERIFY(ultima);
        const ReturnReversal::Resultado r = estorno.estorna(ultima->numeroCaixa);
        QVERIFY2(r.estornado, qPrintable(r.mensagem));
        QCOMPARE(r.mensagem, QStringLiteral("Estorno realizado com sucesso!"));
        QCOMPARE(retornosDaCaixa(QStringLiteral("0000910003")), 0);
        QCOMPARE(caixasDeNumero(QStringLiteral("0000910003")), 0);
        // Sums what was returned from 0000910002, the box the weight was taken from. With no
        // return left the sum is null and COALESCE makes it a plain 0.
        QCOMPARE(
            m_f.linha(QStringLiteral("SELECT COALESCE(sum(r.peso_retorno), 0) FROM "
                                     "zelta_pec.entrada_desossa_retorno r JOIN zelta_pcp.lote_entrada l ON "
                                     "l.id_lote_entrada = r.id_lote_entrada_lido WHERE l.numero_caixa = "
                                     "'0000910002'")),
            QStringLiteral("0"));
        QCOMPARE(m_f.operador.execute(QStringLiteral("SELECT pkg_zelta.get_empresa()"))
                     .rows.value(0)
                     .value(0)
                     .toString(),
                 empresaAntes);
        // The next last is the shipped one: refused.
        const auto seguinte = estorno.localiza(QString(), &mensagem);
        // With 0000910003 gone, the same object finds 0000910005 as the last return, so the lookup
        // reads the database afresh. That box is shipped, so the reversals stop there.
        QVERIFY(seguinte);
        QCOMPARE(seguinte->numeroCaixa, QStringLiteral("0000910005"));
        QVERIFY(!estorno.estorna(seguinte->numeroCaixa).estornado);
    }
};

QTEST_GUILESS_MAIN(ReturnReversalTest)
#include "tst_returnreversal.moc"
