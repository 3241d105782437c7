// Weighing a return on the demo plant (order 1091, line 1): the new box with
// the net weight and its label, the remaining-weight refusal, two stations
// returning from the same box at once, a printer that is off, a box number
// that cannot be drawn, and the labels a return refuses.

#include "ReturnsFixture.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "db/Transaction.h"
#include "returns/ReturnWeighing.h"

#include <QSignalSpy>
#include <QThread>

using namespace returns_test;
using Desfecho = ReturnWeighing::Resultado::Desfecho;

namespace {

const qint64 Ordem = 1091;
const qint64 PontaDeAgulha = 1003;

// Another station's return, on its own connection and thread, straight
// through the server's recording function.
class OutraEstacao : public QThread
{
public:
    OutraEstacao(const QString &conninfo, qint64 caixa, double peso) : m_caixa(caixa), m_peso(peso)
    {
        StationFixture::connect(db, conninfo, 1);
        pid = db.execute(QStringLiteral("SELECT pg_backend_pid()")).rows.value(0).value(0).toLongLong();
    }
    ~OutraEstacao() override { wait(); }

    db::Database db;
    qint64 pid = 0;
    QString recusa;
    bool gravou = false;

protected:
    void run() override
    {
        try {
            db.execute(
                QStringLiteral("SELECT * FROM pkg_retorno_desossa.grava_retorno($1, $2, $3, 1, 0, 'OUTRA')"),
                {Ordem, m_caixa, m_peso});
            gravou = true;
        } catch (const db::DbError &e) {
            recusa = e.message();
        }
    }

private:
    qint64 m_caixa;
    double m_peso;
};

} // namespace

class ReturnWeighingTest : public QObject
{
    Q_OBJECT

private:
    Fixture m_f;

    std::unique_ptr<ReturnWeighing> novaPesagem(const QString &porta = QStringLiteral("CAPTURE"))
    {
        auto w = std::make_unique<ReturnWeighing>(m_f.operador, m_f.queue.get(), composeSimples);
        w->setOrdem(Ordem);
        w->setEstacao(QStringLiteral("ESTACAO-TESTE"), porta);
        const QString recusa = w->selecionaProduto(PontaDeAgulha);
        if (!recusa.isEmpty())
            qWarning("%s", qPrintable(recusa));
        w->abrePesagem(true);
        return w;
    }

    // Reads the label, empties the scale and puts the weight on it.
    static QStringList pesa(ReturnWeighing &w, const QString &caixa, double bruto, double tara)
    {
        const QStringList recusa = w.leEtiqueta(caixa);
        if (!recusa.isEmpty())
            return recusa;
        w.tara = tara;
        w.leituraBalanca(0, true);
        w.leituraBalanca(bruto, true);
        return {};
    }

private Q_SLOTS:
    void initTestCase() { m_f.abre(); }

    // Weight left on the box: a new box with the net weight, the return row
    // linking both, the success line, and the label with the new number.
    void returnWithWeightLeft()
    {
        auto w = novaPesagem();
        QSignalSpy impressas(w.get(), &ReturnWeighing::labelPrinted);
        QVERIFY(pesa(*w, QStringLiteral("0000910001"), 10.5, 0.5).isEmpty());
        QVERIFY(w->podeConfirmar());
        w->pecas = 2;
        const ReturnWeighing::Resultado r = w->confirma();
        QCOMPARE(int(r.desfecho), int(Desfecho::Gravada));
        QCOMPARE(r.mensagem,
                 QStringLiteral("Etiqueta : 0000910001. Peso Liquido: 10.00, Gravada com Sucesso"));
        QVERIFY(!r.numeroCaixa.isEmpty());
        QVERIFY(r.job > 0);
        QCOMPARE(
            m_f.linha(QStringLiteral(
                          "SELECT l.numero_caixa, l.peso, l.quantidade, l.tara_total, "
                          "l.sequencial_produto, l.nome_terminal, r.peso_retorno, "
                          "r.qtde_pecas_retorno, x.numero_caixa FROM zelta_pec.entrada_desossa_retorno "
                          "r JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = "
                          "r.id_lote_entrada_retorno JOIN zelta_pcp.lote_entrada x ON "
                          "x.id_lote_entrada = r.id_lote_entrada_lido WHERE r.id_entrada_desossa_retorno "
                          "= $1"),
                      {r.idRetorno}),
            QStringLiteral("%1|10|2|0.5|3|ESTACAO-TESTE|10|2|0000910001").arg(r.numeroCaixa));
        QVERIFY(impressas.wait(10000));
        QCOMPARE(impressas.first().first().toString(), r.numeroCaixa);

        // The label went out with the new box's number and the net weight.
        const QStringList arquivos =
            QDir(m_f.dir.filePath(QStringLiteral("captura"))).entryList(QDir::Files, QDir::Time);
        QVERIFY(!arquivos.isEmpty());
        const QByteArray label = conteudo(m_f.dir.filePath(QStringLiteral("captura/") + arquivos.first()));
        QVERIFY2(label.contains(QByteArray("caixa=" + r.numeroCaixa.toUtf8() + " peso=10.000")),
                 label.constData());
        QVERIFY(label.contains("layout=91"));

        // A second F5 on the same weight records nothing.
        const qint64 antes = m_f.retornos();
        QCOMPARE(int(w->confirma().desfecho), int(Desfecho::Ignorada));
        QCOMPARE(m_f.retornos(), antes);
    }

    // More than remains of the box: the message with both weights, nothing written.
    void moreThanRemains_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<double>("liquido");
        QTest::addColumn<QString>("mensagem");
        // 25 kg weighed, 18 kg returned already.
        QTest::newRow("10 kg of a box with 7 kg left")
            << "0000910002" << 10.0
            << "Atenção! O Peso da Etiqueta Lida: 25.000 é Menor que o Peso de Retorno: 28.000 ! ";
        QTest::newRow("a gram beyond the box")
            << "0000910002" << 7.001
            << "Atenção! O Peso da Etiqueta Lida: 25.000 é Menor que o Peso de Retorno: 25.001 ! ";
    }
    void moreThanRemains()
    {
        QFETCH(QString, caixa);
        QFETCH(double, liquido);
        QFETCH(QString, mensagem);
        auto w = novaPesagem();
        const qint64 retornos = m_f.retornos(), caixas = m_f.caixas();
        QVERIFY(pesa(*w, caixa, liquido, 0).isEmpty());
        const ReturnWeighing::Resultado r = w->confirma();
        QCOMPARE(int(r.desfecho), int(Desfecho::Recusada));
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(m_f.retornos(), retornos);
        QCOMPARE(m_f.caixas(), caixas);
        QCOMPARE(r.job, 0);
    }

    // Two stations return from the same box at once: the second waits for
    // the first and then finds only what is left.
    void twoStationsNeverExceedTheBox()
    {
        const qint64 caixa = m_f.idCaixa(QStringLiteral("0000910004")); // 30 kg, 5 returned
        auto w = novaPesagem();
        db::Transaction primeira(m_f.operador);
        QVERIFY(pesa(*w, QStringLiteral("0000910004"), 15, 0).isEmpty());
        QCOMPARE(int(w->confirma().desfecho), int(Desfecho::Gravada)); // held by the open transaction

        OutraEstacao outra(m_f.test.conninfoAs(QStringLiteral("operador")), caixa, 15);
        outra.start();
        QTRY_COMPARE_WITH_TIMEOUT(
            m_f.linha(QStringLiteral("SELECT wait_event_type FROM pg_stat_activity WHERE pid = $1"),
                      {outra.pid}),
            QStringLiteral("Lock"), 10000);
        primeira.commit();
        QVERIFY(outra.wait(10000));
        QVERIFY(!outra.gravou);
        QCOMPARE(outra.recusa,
                 QStringLiteral(
                     "Atenção! O Peso da Etiqueta Lida: 30.000 é Menor que o Peso de Retorno: 35.000 ! "));
        QCOMPARE(
            m_f.linha(QStringLiteral("SELECT sum(peso_retorno) FROM zelta_pec.entrada_desossa_retorno WHERE "
                                     "id_lote_entrada_lido = $1"),
                      {caixa}),
            QStringLiteral("20"));
    }

    // The printer is off: the return stays booked and the failure is reported.
    void printerDownKeepsTheReturn()
    {
        auto w = novaPesagem(portaDesligada());
        QSignalSpy falhas(w.get(), &ReturnWeighing::labelFailed);
        const qint64 caixa = m_f.idCaixa(QStringLiteral("0000910001"));
        QVERIFY(pesa(*w, QStringLiteral("0000910001"), 1.25, 0).isEmpty());
        const ReturnWeighing::Resultado r = w->confirma();
        QCOMPARE(int(r.desfecho), int(Desfecho::Gravada));
        QVERIFY(falhas.wait(10000));
        QCOMPARE(falhas.first().at(0).toString(), r.numeroCaixa);
        QVERIFY(!falhas.first().at(1).toString().isEmpty());
        QCOMPARE(m_f.linha(QStringLiteral(
                               "SELECT l.peso FROM zelta_pec.entrada_desossa_retorno r JOIN "
                               "zelta_pcp.lote_entrada l ON l.id_lote_entrada = r.id_lote_entrada_retorno "
                               "WHERE r.id_lote_entrada_lido = $1 AND l.numero_caixa = $2"),
                           {caixa, r.numeroCaixa}),
                 QStringLiteral("1.25"));
    }

    // No box number can be drawn: the return is refused and nothing is written.
    void noBoxNumberNoReturn()
    {
        const qint64 ultimo = m_f.numero(QStringLiteral("SELECT nextval('zelta_pcp.sq_numero_caixa')"));
        DatabaseChange esgotada(
            m_f.admin, QStringLiteral("ALTER SEQUENCE zelta_pcp.sq_numero_caixa MAXVALUE %1").arg(ultimo),
            QStringLiteral("ALTER SEQUENCE zelta_pcp.sq_numero_caixa NO MAXVALUE"));
        auto w = novaPesagem();
        const qint64 retornos = m_f.retornos(), caixas = m_f.caixas();
        QVERIFY(pesa(*w, QStringLiteral("0000910001"), 1, 0).isEmpty());
        const ReturnWeighing::Resultado r = w->confirma();
        QCOMPARE(int(r.desfecho), int(Desfecho::Recusada));
        QVERIFY2(r.mensagem.contains(QStringLiteral("número da caixa")), qPrintable(r.mensagem));
        QCOMPARE(m_f.retornos(), retornos);
        QCOMPARE(m_f.caixas(), caixas);
    }

    // The scale must be emptied between two confirmations, and a label must
    // be read before any weight counts.
    void scaleArmsOncePerLabel()
    {
        auto w = novaPesagem();
        QVERIFY(!w->leituraBalanca(5, true)); // no label yet
        QVERIFY(w->leEtiqueta(QStringLiteral("0000910001")).isEmpty());
        QVERIFY(w->leituraBalanca(5, true)); // opened with an empty scale
        QVERIFY(!w->leituraBalanca(5, false));
        QCOMPARE(int(w->confirma().desfecho), int(Desfecho::Ignorada));
        QVERIFY(w->leituraBalanca(0.4, true));
        const ReturnWeighing::Resultado r = w->confirma();
        QCOMPARE(int(r.desfecho), int(Desfecho::Gravada));
        // Same weight still on the scale, label read again: not before it is emptied.
        QVERIFY(w->leEtiqueta(QStringLiteral("0000910001")).isEmpty());
        QVERIFY(!w->leituraBalanca(0.4, true));
        QVERIFY(!w->leituraBalanca(0, true));
        QVERIFY(w->leituraBalanca(0.4, true));
    }

    void labelsRefused_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QStringList>("mensagens");
        const QStringList naoEntrou{
            QStringLiteral("\rEtiqueta inválida, ou não Efetuada a Entrada na Desossa!"),
            QStringLiteral("\rNão foi encontrada a Ordem de Produção para a Etiqueta Lida!")};
        QTest::newRow("unknown box") << "9999999999" << naoEntrou;
        QTest::newRow("box weighed into another order") << "0000100011" << naoEntrou;
        QTest::newRow("box in stock, never weighed") << "0000100001" << naoEntrou;
    }
    void labelsRefused()
    {
        QFETCH(QString, caixa);
        QFETCH(QStringList, mensagens);
        auto w = novaPesagem();
        QCOMPARE(w->leEtiqueta(caixa), mensagens);
        QVERIFY(!w->caixa());
        QVERIFY(!w->leituraBalanca(5, true));
    }

    // The order's production table no longer active in production control.
    void inactiveTableRefused()
    {
        DatabaseChange parada(
            m_f.admin,
            QStringLiteral("UPDATE zelta_pcp.historico_horas_tabela_pcp SET situacao = 'S' WHERE "
                           "id_tabela_pcp = 191 AND data_fim IS NULL"),
            QStringLiteral("UPDATE zelta_pcp.historico_horas_tabela_pcp SET situacao = 'A' WHERE "
                           "id_tabela_pcp = 191 AND data_fim IS NULL"));
        auto w = novaPesagem();
        const QStringList m = w->leEtiqueta(QStringLiteral("0000910001"));
        QCOMPARE(m.size(), 1);
        QVERIFY2(
            m.first().startsWith(QStringLiteral("Atenção! \rA Ordem de Produção 191 Linha: DESOSSA BOVINOS - "
                                                "LINHA 1 Data: ")),
            qPrintable(m.first()));
        QVERIFY(m.first().endsWith(QStringLiteral("\r , não esta ativa no Controle de Produção!")));
    }

    void typedLabelCompleted_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("digitos");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("digits only get an R") << "123" << -1 << "R000000000000123";
        QTest::newRow("a letter keeps its place") << "A12345" << 10 << "A000000000012345";
        QTest::newRow("R code") << "R77" << -1 << "R000000000000077";
        QTest::newRow("a box number's length stays") << "0000910001" << 10 << "0000910001";
        QTest::newRow("PA stays") << "PA" << -1 << "PA";
        QTest::newRow("16 characters stay") << "R000000000000123" << -1 << "R000000000000123";
    }
    void typedLabelCompleted()
    {
        QFETCH(QString, texto);
        QFETCH(int, digitos);
        QFETCH(QString, esperado);
        QCOMPARE(ReturnWeighing::completaEtiqueta(texto, digitos), esperado);
    }

    // The barcode layouts decide: ten digits are a box number, three are not.
    void typedLabelUsesTheLayouts()
    {
        auto w = novaPesagem();
        QCOMPARE(w->completaDigitada(QStringLiteral("0000910001")), QStringLiteral("0000910001"));
        QCOMPARE(w->completaDigitada(QStringLiteral("123")), QStringLiteral("R000000000000123"));
    }

    void productOfTheTable()
    {
        auto w = novaPesagem();
        QCOMPARE(w->selecionaProduto(8888), QStringLiteral("Produto não Localizado!"));
        QCOMPARE(w->produto(), 0);
        QCOMPARE(w->selecionaProduto(PontaDeAgulha), QString());
        QCOMPARE(w->descricaoProduto(), QStringLiteral("PONTA DE AGULHA BOVINA"));
        QCOMPARE(w->ordem(), Ordem);
    }
};

QTEST_GUILESS_MAIN(ReturnWeighingTest)
#include "tst_returnweighing.moc"
