// Second copies of return labels on the demo plant: the reason code, the
// employee who releases it, the box still in stock; a copy prints the very
// bytes of the first label without drawing a number, and a copy that does
// not print leaves no record and the box's mark as it was.

#include "ReturnsFixture.h"
#include "returns/ReturnWeighing.h"
#include "returns/SecondCopy.h"

#include <QSignalSpy>

using namespace returns_test;

class SecondCopyTest : public QObject
{
    Q_OBJECT

private:
    Fixture m_f;
    qint64 m_caixa = 0;    // the box of a return booked here
    QByteArray m_primeira; // its first label

    qint64 copias(qint64 caixa)
    {
        return m_f.numero(
            QStringLiteral("SELECT count(*) FROM zelta_pcp.segunda_via WHERE id_lote_entrada = $1"), {caixa});
    }
    int marca(qint64 caixa)
    {
        return int(m_f.numero(
            QStringLiteral("SELECT segunda_via FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = "
                           "$1"),
            {caixa}));
    }
    QString ultimoNumero()
    {
        return m_f.linha(QStringLiteral("SELECT last_value FROM zelta_pcp.sq_numero_caixa"));
    }

private Q_SLOTS:
    // A return booked and its label printed, as the station does it.
    void initTestCase()
    {
        m_f.abre();
        ReturnWeighing w(m_f.operador, m_f.queue.get(), composeSimples);
        w.setOrdem(1091);
        w.setEstacao(QStringLiteral("ESTACAO-TESTE"), QStringLiteral("CAPTURE"));
        QCOMPARE(w.selecionaProduto(1003), QString());
        w.abrePesagem(true);
        QVERIFY(w.leEtiqueta(QStringLiteral("0000910001")).isEmpty());
        w.leituraBalanca(0, true);
        w.leituraBalanca(4.2, true);
        QSignalSpy impressas(&w, &ReturnWeighing::labelPrinted);
        const ReturnWeighing::Resultado r = w.confirma();
        QCOMPARE(int(r.desfecho), int(ReturnWeighing::Resultado::Desfecho::Gravada));
        m_caixa = r.idLoteEntrada;
        QVERIFY(impressas.wait(10000));
        const QStringList arquivos =
            QDir(m_f.dir.filePath(QStringLiteral("captura"))).entryList(QDir::Files, QDir::Time);
        QCOMPARE(arquivos.size(), 1);
        m_primeira = conteudo(m_f.dir.filePath(QStringLiteral("captura/") + arquivos.first()));
        QVERIFY(m_primeira.contains(r.numeroCaixa.toUtf8()));
    }

    void reasonCode_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("valido");
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("zeros") << "000" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("one") << "1" << true;
        QTest::newRow("spaces around") << " 2 " << true;
        QTest::newRow("letters") << "1a" << false;
        QTest::newRow("negative") << "-1" << false;
        QTest::newRow("decimal") << "1.5" << false;
        QTest::newRow("a statement") << "1 OR 1=1" << false;
    }
    void reasonCode()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, valido);
        QCOMPARE(SecondCopy::codigoValido(codigo), valido);
        SecondCopy copia(m_f.operador, m_f.queue.get(), composeSimples);
        QCOMPARE(copia.descricaoMotivo(codigo).isEmpty(), !valido);
    }

    void whoMayRelease()
    {
        QVERIFY(SecondCopy::permiteSegundaVia(m_f.operador, QStringLiteral("supervisor")));
        QVERIFY(!SecondCopy::permiteSegundaVia(m_f.operador, QStringLiteral("operador")));
        QVERIFY(!SecondCopy::permiteSegundaVia(m_f.operador, QStringLiteral("ninguem")));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("caixa"); // empty: the return's box
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("liberador");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("reason 0") << QString() << "0"
                                  << "supervisor"
                                  << "É obrigatório informar o motivo da 2ª Via da Etiqueta!";
        QTest::newRow("unknown reason") << QString() << "99"
                                        << "supervisor"
                                        << "Motivo Impressão 2ª Via não Localizado!";
        QTest::newRow("released by an employee who may not")
            << QString() << "1"
            << "operador"
            << "Usuário sem permissão para emitir segunda via de etiqueta! Verifique as permissões no "
               "cadastro de "
               "funcionário!";
        QTest::newRow("shipped box") << "0000910005"
                                     << "1"
                                     << "supervisor"
                                     << "Número de Etiqueta inexistente ou já expedida!\rCaso a etiqueta for "
                                        "expedida, utilize a reimpressão.";
    }
    void refusals()
    {
        QFETCH(QString, caixa);
        QFETCH(QString, motivo);
        QFETCH(QString, liberador);
        QFETCH(QString, mensagem);
        const qint64 id = caixa.isEmpty() ? m_caixa : m_f.idCaixa(caixa);
        SecondCopy copia(m_f.operador, m_f.queue.get(), composeSimples);
        const SecondCopy::Resultado r =
            copia.imprime(id, motivo, liberador, QStringLiteral("ESTACAO-TESTE"), QStringLiteral("CAPTURE"));
        QVERIFY(!r.ok);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(r.job, 0);
        QCOMPARE(copias(id), 0);
        QCOMPARE(marca(id), 0);
    }

    // The shipped box is not offered for a copy either.
    void shippedBoxNotShown()
    {
        SecondCopy copia(m_f.operador, m_f.queue.get(), composeSimples);
        QString mensagem;
        QVERIFY(!copia.etiqueta(m_f.idCaixa(QStringLiteral("0000910005")), &mensagem));
        QVERIFY(mensagem.startsWith(QStringLiteral("Número de Etiqueta inexistente ou já expedida!")));
        const auto e = copia.etiqueta(m_caixa, &mensagem);
        QVERIFY(e);
        QCOMPARE(e->pesoLiquido, 4.2);
        QVERIFY(!e->segundaVia);
    }

    // The printer is off: no record is left and the box keeps its mark,
    // even when whoever asked is gone before the printer gives up.
    void printerDownLeavesNoRecord()
    {
        auto copia = std::make_unique<SecondCopy>(m_f.operador, m_f.queue.get(), composeSimples);
        const SecondCopy::Resultado r =
            copia->imprime(m_caixa, QStringLiteral("1"), QStringLiteral("supervisor"),
                           QStringLiteral("ESTACAO-TESTE"), portaDesligada());
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        QCOMPARE(copias(m_caixa), 1); // recorded before the label goes out
        copia.reset();
        bool terminou = false;
        QObject contexto;
        connect(m_f.queue.get(), &LabelQueue::finished, &contexto,
                [&](int job) { terminou |= job == r.job; });
        QTRY_VERIFY_WITH_TIMEOUT(terminou, 10000);
        QCoreApplication::processEvents();
        QCOMPARE(copias(m_caixa), 0);
        QCOMPARE(marca(m_caixa), 0);
    }

    // A valid reason: the record, the mark, and the first label's bytes;
    // no number drawn.
    void copyPrinted()
    {
        SecondCopy copia(m_f.operador, m_f.queue.get(), composeSimples);
        QSignalSpy impressas(&copia, &SecondCopy::printed);
        QSignalSpy falhas(&copia, &SecondCopy::failed);
        const QString numeroAntes = ultimoNumero();
        const SecondCopy::Resultado r =
            copia.imprime(m_caixa, QStringLiteral(" 2 "), QStringLiteral("supervisor"),
                          QStringLiteral("ESTACAO-TESTE"), QStringLiteral("CAPTURE"));
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        QVERIFY(impressas.wait(10000));
        QCOMPARE(falhas.size(), 0);
        QCOMPARE(m_f.linha(QStringLiteral(
                               "SELECT id_motivo_segunda_via, estacao, usuario, liberado_por, "
                               "segunda_via_anterior FROM zelta_pcp.segunda_via WHERE id_segunda_via = $1"),
                           {r.idSegundaVia}),
                 QStringLiteral("2|ESTACAO-TESTE|OPERADOR|SUPERVISOR|0"));
        QCOMPARE(marca(m_caixa), 1);
        QCOMPARE(ultimoNumero(), numeroAntes);
        const QStringList arquivos =
            QDir(m_f.dir.filePath(QStringLiteral("captura"))).entryList(QDir::Files, QDir::Time);
        QCOMPARE(conteudo(m_f.dir.filePath(QStringLiteral("captura/") + arquivos.first())), m_primeira);
    }
};

QTEST_GUILESS_MAIN(SecondCopyTest)
#include "tst_secondcopy.moc"
