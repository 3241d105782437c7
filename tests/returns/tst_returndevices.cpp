// The return window's own scale and barcode reader on pseudo-terminals, with
// the machine's station parameters of the demo plant (TOLEDO scale on COM1,
// serial reader on COM3): a stable frame shows its weight and allows the
// confirmation, an unstable one shows it and does not, a frame the parser
// rejects is no reading at all, and a label from the reader is read as one
// typed into the window.

#include "PseudoTerminal.h"
#include "ReturnsFixture.h"
#include "ScaleFrames.h"
#include "ScriptedPrompt.h"
#include "core/SqlHelpers.h"
#include "devices/PortNameSettings.h"
#include "devices/TParametrizacaoPeriferico.h"
#include "returns/ReturnDevices.h"
#include "returns/ReturnLabel.h"
#include "returns/TF_PesagemDesossaRetorno.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

using namespace returns_test;

class ReturnDevicesTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_pasta;
    Fixture m_f;
    PseudoTerminal m_com1;
    PseudoTerminal m_com3;

    // The station's parameters; the generic routine reads the simulator's
    // generic frame (stability 'S' at 2, weight from 3).
    TParametrizacaoPeriferico parametros(bool generico)
    {
        TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(m_f.operador, 1, NomeEstacao(), 0);
        if (generico) {
            p.TipoRotinaBalanca = QStringLiteral("G");
            p.PosicoesInicioEstab = 2;
            p.CaracterEstab = QStringLiteral("S");
            p.PosicoesInicioPeso = 3;
            p.UtilizaEstabilizacaoBalanca = 1;
            p.QuantidadeVerificacaoPeso = 0;
        }
        return p;
    }

    static QByteArray quadro(bool generico, double kg, bool estavel)
    {
        return ScaleFrames::frame(generico ? ScaleFrames::Format::Generic : ScaleFrames::Format::Toledo, kg,
                                  estavel, 3, 0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        qputenv("PESAGEM_CONFIG", QFile::encodeName(m_pasta.filePath(QStringLiteral("station.ini"))));
        qputenv("TMPDIR", QFile::encodeName(m_pasta.path()));
        qunsetenv("CLIENTNAME");
        QString erro;
        QVERIFY2(m_com1.open(m_pasta.filePath(QStringLiteral("com1")), &erro), qPrintable(erro));
        PortNameSettings().setMapping(QStringLiteral("COM1"), m_com1.linkPath());
        QVERIFY2(m_com3.open(m_pasta.filePath(QStringLiteral("com3")), &erro), qPrintable(erro));
        PortNameSettings().setMapping(QStringLiteral("COM3"), m_com3.linkPath());
        m_f.abre();
        LabelQueue::setInstance(m_f.queue.get());
        ReturnLabel::setModuleComposer(composeSimples);
    }
    void cleanupTestCase() { LabelQueue::setInstance(nullptr); }

    // The label comes from the reader, the weight from the scale; only a
    // stable weight (after the scale read zero) can be confirmed, and the
    // confirmation books it.
    void weightFromTheScale_data()
    {
        QTest::addColumn<bool>("generico");
        QTest::addColumn<bool>("estavel");
        QTest::newRow("TOLEDO, stable") << false << true;
        QTest::newRow("TOLEDO, unstable") << false << false;
        QTest::newRow("generic parser, stable") << true << true;
        QTest::newRow("generic parser, unstable") << true << false;
    }
    void weightFromTheScale()
    {
        QFETCH(bool, generico);
        QFETCH(bool, estavel);
        ScriptedPrompt prompt;
        TF_PesagemDesossaRetorno w(m_f.operador, 1091, 1003, 1, QStringLiteral("ESTACAO-TESTE"),
                                   QStringLiteral("CAPTURE"));
        w.usaDispositivos(parametros(generico), QString());
        QVERIFY(w.dispositivos()->balancaAberta());
        QVERIFY(w.dispositivos()->leitorAberto());
        w.show();
        QTest::keyClick(&w, Qt::Key_F1);
        QVERIFY(w.pesagem().pesagemAberta());

        m_com3.write("0000910001\r");
        QTRY_VERIFY_WITH_TIMEOUT(w.pesagem().caixa().has_value(), 5000);
        QCOMPARE(w.edtManualID->text(), QStringLiteral("0000910001"));
        QVERIFY2(prompt.messages().isEmpty(), qPrintable(prompt.texts().join(QLatin1Char('|'))));

        QSignalSpy leituras(w.dispositivos(), &ReturnDevices::leitura);
        m_com1.write(quadro(generico, 0, true));
        QTRY_COMPARE_WITH_TIMEOUT(leituras.size(), 1, 5000);
        QVERIFY(!w.btnConfirma->isEnabled());
        m_com1.write(quadro(generico, 4.25, estavel));
        QTRY_COMPARE_WITH_TIMEOUT(leituras.size(), 2, 5000);
        QCOMPARE(leituras.last().at(0).toDouble(), 4.25);
        QCOMPARE(leituras.last().at(1).toBool(), estavel);
        QCOMPARE(w.txtPesoBruto->text(), QStringLiteral("4.250"));
        QCOMPARE(w.btnConfirma->isEnabled(), estavel);

        const qint64 antes = m_f.retornos();
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(m_f.retornos(), antes + (estavel ? 1 : 0));
        if (estavel)
            QCOMPARE(w.lblMensagem->text(),
                     QStringLiteral("Etiqueta : 0000910001. Peso Liquido: 4.25, Gravada com Sucesso"));
    }

    // A frame the parser does not accept is neither shown nor counted: the
    // next good frame is the only reading after the zero.
    void rejectedFrameIsNoReading_data()
    {
        QTest::addColumn<bool>("generico");
        QTest::addColumn<QByteArray>("ruim");
        QTest::newRow("TOLEDO, letters in the weight") << false
                                                       << QByteArray("\x02"
                                                                     "00000A400000000\r");
        QTest::newRow("generic parser, minus sign") << true << QByteArray("\x02S-00002\r");
        QTest::newRow("generic parser, letter") << true << QByteArray("\x02S00A400\r");
    }
    void rejectedFrameIsNoReading()
    {
        QFETCH(bool, generico);
        QFETCH(QByteArray, ruim);
        ReturnDevices d(parametros(generico));
        d.abre();
        QVERIFY(d.balancaAberta());
        QSignalSpy leituras(&d, &ReturnDevices::leitura);
        m_com1.write(quadro(generico, 0, true));
        QTRY_COMPARE_WITH_TIMEOUT(leituras.size(), 1, 5000);
        m_com1.write(ruim);
        m_com1.write(quadro(generico, 3, false)); // the sentinel
        QTRY_VERIFY_WITH_TIMEOUT(leituras.size() >= 2, 5000);
        QTest::qWait(0);
        QCOMPARE(leituras.size(), 2);
        QCOMPARE(leituras.last().at(0).toDouble(), 3.0);
        QCOMPARE(leituras.last().at(1).toBool(), false);
    }

    // In typing mode the reader's labels are not read; closed, the window's
    // devices give the ports back.
    void typingModeIgnoresTheReaderAndCloseReleases()
    {
        ScriptedPrompt prompt;
        auto w = std::make_unique<TF_PesagemDesossaRetorno>(
            m_f.operador, 1091, 1003, 1, QStringLiteral("ESTACAO-TESTE"), QStringLiteral("CAPTURE"));
        w->usaDispositivos(parametros(false), QString());
        w->show();
        QTest::keyClick(w.get(), Qt::Key_F1);
        QTest::keyClick(w.get(), Qt::Key_F6);
        QSignalSpy codigos(w->dispositivos(), &ReturnDevices::codigoLido);
        m_com3.write("0000910001\r");
        QTRY_COMPARE_WITH_TIMEOUT(codigos.size(), 1, 5000);
        QVERIFY(!w->pesagem().caixa().has_value());
        QVERIFY(w->edtManualID->text().isEmpty());
        w->close();
        QVERIFY(!w->dispositivos()->balancaAberta());
        QVERIFY(!w->dispositivos()->leitorAberto());
    }
};

QTEST_MAIN(ReturnDevicesTest)
#include "tst_returndevices.moc"
