// The return window's own scale and barcode reader on pseudo-terminals, with
// the machine's station parameters of the demo plant (TOLEDO scale on COM1,
// serial reader on COM3): a stable frame shows its weight and allows the
// confirmation, an unstable one shows it and does not, a frame the parser
// rejects is no reading at all, and a label from the reader is read as one
// typed into the window. A push-protocol (Prix) scale weighs on command: F5
// writes the read command to its port once, and only its answer is
// confirmed.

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
#include "returns/TF_PesagemDesossaRetornoEstorno.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTimer>
#include <QDir>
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
        QVERIFY(QDir::setCurrent(m_pasta.path())); // the window's printer list is kept here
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
                                   QStringLiteral("CAPTURE"), 0.0);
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
        QCOMPARE(w.txtTara->text(), QStringLiteral("0.000")); // no tare, never "-0.000"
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

    // Prix: the panel waits for F5 with the button on and no automatic
    // weighing; F5 with the weighing closed only says so; F5 with it open
    // writes the read command once; what the scale sends unasked, or a
    // frame the parser rejects, is no weighing; its answer is confirmed,
    // checks and all (a new label is needed for the next return).
    void prixWeighsOnCommand()
    {
        TParametrizacaoPeriferico p = parametros(true);
        p.protocoloBalancaPrix = 1;
        p.ComandoLeituraPrix = 'P';
        p.TempoEspera = 0;
        QByteArray comandos;
        QObject contexto;
        connect(&m_com1, &PseudoTerminal::dataReceived, &contexto,
                [&comandos](const QByteArray &d) { comandos += d; });

        ScriptedPrompt prompt;
        TF_PesagemDesossaRetorno w(m_f.operador, 1091, 1003, 1, QStringLiteral("ESTACAO-TESTE"),
                                   QStringLiteral("CAPTURE"), 0.0);
        w.usaDispositivos(p, QString());
        QVERIFY(w.dispositivos()->balancaAberta());
        w.show();
        QVERIFY(w.pesagem().protocoloPrix());
        QVERIFY(!w.chkPesagemAuto->isChecked());
        QVERIFY(!w.chkPesagemAuto->isEnabled());
        QVERIFY(w.btnConfirma->isEnabled());
        QVERIFY(w.lblAguardandoPesagem->isVisibleTo(&w));

        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(prompt.lastText(), QStringLiteral("É Necessário abrir a pesagem! "));
        QCOMPARE(prompt.messages().last().fontSize, 27);

        QTest::keyClick(&w, Qt::Key_F1);
        QVERIFY(!w.chkPesagemAuto->isEnabled());
        QVERIFY(w.btnConfirma->isEnabled());
        w.edtManualID->setText(QStringLiteral("0000910001"));
        w.edtManualIDExit();
        QVERIFY(w.pesagem().caixa().has_value());

        // Unasked: shown, not confirmed.
        const qint64 antes = m_f.retornos();
        QSignalSpy leituras(w.dispositivos(), &ReturnDevices::leitura);
        m_com1.write(quadro(true, 2.5, true));
        QTRY_COMPARE_WITH_TIMEOUT(leituras.size(), 1, 5000);
        QCOMPARE(w.txtPesoBruto->text(), QStringLiteral("2.500"));
        QCOMPARE(m_f.retornos(), antes);
        QVERIFY(w.btnConfirma->isEnabled());

        // The first bytes the scale gets are one command, from this F5: the
        // F5 of the closed weighing sent nothing.
        QTest::keyClick(&w, Qt::Key_F5);
        QTRY_VERIFY_WITH_TIMEOUT(!comandos.isEmpty(), 5000);
        QCOMPARE(comandos, QByteArray("P"));
        QVERIFY(w.pesagem().aguardandoPrix());
        m_com1.write("\x02S00A400\r"); // rejected: no answer
        m_com1.write(quadro(true, 3.75, true));
        QTRY_COMPARE_WITH_TIMEOUT(m_f.retornos(), antes + 1, 5000);
        QCOMPARE(leituras.size(), 2);
        QCOMPARE(w.lblMensagem->text(),
                 QStringLiteral("Etiqueta : 0000910001. Peso Liquido: 3.75, Gravada com Sucesso"));
        QCOMPARE(m_f.linha(QStringLiteral("SELECT peso_retorno FROM zelta_pec.entrada_desossa_retorno "
                                          "ORDER BY id_entrada_desossa_retorno DESC LIMIT 1"))
                     .toDouble(),
                 3.75);
        QVERIFY(w.btnConfirma->isEnabled());
        QVERIFY(w.lblAguardandoPesagem->isVisibleTo(&w));

        // Asked again with the same load: the command goes out, the answer
        // is checked and refused (the label was used).
        prompt.clear();
        QTest::keyClick(&w, Qt::Key_F5);
        QTRY_COMPARE_WITH_TIMEOUT(comandos, QByteArray("PP"), 5000);
        m_com1.write(quadro(true, 3.75, true));
        QTRY_VERIFY_WITH_TIMEOUT(!prompt.messages().isEmpty(), 5000);
        QCOMPARE(prompt.lastText(), QStringLiteral("É necessário informar o Código de Barras!"));
        QCOMPARE(m_f.retornos(), antes + 1);
    }

    // The reversal dialog reads the window's reader while it is open: a
    // label scanned picks that return in the dialog, and the window behind
    // does not take it as a box to return from.
    void reversalDialogTakesTheReader()
    {
        ScriptedPrompt prompt;
        TF_PesagemDesossaRetorno w(m_f.operador, 1091, 1003, 1, QStringLiteral("ESTACAO-TESTE"),
                                   QStringLiteral("CAPTURE"), 0.0);
        w.usaDispositivos(parametros(false), QString());
        w.show();
        QVERIFY(w.dispositivos()->leitorAberto());
        const QString caixa = m_f.linha(QStringLiteral(
            "SELECT l.numero_caixa FROM zelta_pec.entrada_desossa_retorno r JOIN zelta_pcp.lote_entrada l ON "
            "l.id_lote_entrada = r.id_lote_entrada_retorno WHERE r.id_ordem_producao = 1091 ORDER BY "
            "r.id_entrada_desossa_retorno LIMIT 1"));

        bool escrito = false, leitor = false, tipoDesligado = false;
        QString lida;
        QElapsedTimer prazo;
        prazo.start();
        QTimer passo;
        connect(&passo, &QTimer::timeout, this, [&] {
            auto *d = qobject_cast<TF_PesagemDesossaRetornoEstorno *>(QApplication::activeModalWidget());
            if (!d) {
                // Answer any message until the dialog is up.
                if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    box->accept();
                return;
            }
            if (!escrito) {
                leitor = d->rdbEntradaLeitor->isChecked();
                tipoDesligado = !d->rdbEtiqueta->isEnabled() && d->edtEtiqueta->isReadOnly();
                m_com3.write(caixa.toLatin1() + "\r");
                escrito = true;
                return;
            }
            if (d->edtEtiqueta->text() == caixa || prazo.elapsed() > 5000) {
                lida = d->edtEtiqueta->text();
                d->reject();
            }
        });
        passo.start(20);
        w.btnEstornoClick();
        passo.stop();

        QVERIFY(leitor);
        QVERIFY(tipoDesligado);
        QCOMPARE(lida, caixa);
        QVERIFY(!w.pesagem().caixa().has_value());
        QVERIFY(w.edtManualID->text().isEmpty());
        QVERIFY2(prompt.messages().isEmpty(), qPrintable(prompt.texts().join(QLatin1Char('|'))));
    }

    // In typing mode the reader's labels are not read; closed, the window's
    // devices give the ports back.
    void typingModeIgnoresTheReaderAndCloseReleases()
    {
        ScriptedPrompt prompt;
        auto w = std::make_unique<TF_PesagemDesossaRetorno>(
            m_f.operador, 1091, 1003, 1, QStringLiteral("ESTACAO-TESTE"), QStringLiteral("CAPTURE"), 0.0);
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
