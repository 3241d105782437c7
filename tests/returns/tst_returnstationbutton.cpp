// "Ret&ornar Matéria-Prima" on the weighing station window, offscreen on the
// demo plant with the station's scale (COM1) and serial reader (COM3) on
// pseudo-terminals: shown and enabled only on a line that uses returns; it
// opens the return window on the station's order and trolley tare, whose own
// devices read the ports the station released, and the station reads them
// again afterwards.

#include "../forms/ModalDriver.h"
#include "PseudoTerminal.h"
#include "ScaleFrames.h"
#include "ScriptedPrompt.h"
#include "StationFixture.h"
#include "TestDatabase.h"
#include "devices/PortNameSettings.h"
#include "devices/Rotinas.h"
#include "forms/TNumEdit.h"
#include "returns/ReturnDevices.h"
#include "returns/TF_PesagemDesossaRetorno.h"
#include "weighing/ProductionEntryList.h"
#include "weighing/gui/TF_PesagemDesossaDetalhe.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

class ReturnStationButtonTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    TestDatabase m_test;
    ScriptedPrompt m_prompt;
    PseudoTerminal m_com1;
    PseudoTerminal m_com3;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qunsetenv("CLIENTNAME");
        qputenv("PESAGEM_CONFIG", QFile::encodeName(m_dir.filePath(QStringLiteral("station.ini"))));
        qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
        QString error;
        QVERIFY2(m_com1.open(m_dir.filePath(QStringLiteral("com1")), &error), qPrintable(error));
        PortNameSettings().setMapping(QStringLiteral("COM1"), m_com1.linkPath());
        QVERIFY2(m_com3.open(m_dir.filePath(QStringLiteral("com3")), &error), qPrintable(error));
        PortNameSettings().setMapping(QStringLiteral("COM3"), m_com3.linkPath());
    }

    void buttonFollowsTheLine_data()
    {
        QTest::addColumn<qint64>("linha");
        QTest::addColumn<qint64>("ordem");
        QTest::addColumn<bool>("usaRetorno");
        QTest::newRow("line using returns") << 1LL << 1001LL << true;
        QTest::newRow("line without returns") << 2LL << 2002LL << false;
    }
    void buttonFollowsTheLine()
    {
        QFETCH(qint64, linha);
        QFETCH(qint64, ordem);
        QFETCH(bool, usaRetorno);
        db::Database db;
        StationFixture::connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        const std::unique_ptr<ProductionEntryList> lista = StationFixture::lista(db, linha, ordem);
        QVERIFY(lista);
        TF_PesagemDesossaDetalhe w(*lista, nullptr);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.B_Retornar->isVisible(), usaRetorno);
        QCOMPARE(w.B_Retornar->isEnabled(), usaRetorno);
    }

    // The return window reads the station's scale and reader while it is
    // open; the station reads nothing meanwhile and takes them back after.
    void returnWindowTakesTheStationsDevices()
    {
        db::Database db;
        StationFixture::connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        const std::unique_ptr<ProductionEntryList> lista = StationFixture::lista(db, 1, 1001);
        QVERIFY(lista);
        TF_PesagemDesossaDetalhe w(*lista, nullptr);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        StationScales &scales = w.estacao().balancas();
        QVERIFY(scales.balancaAtual());
        QVERIFY(scales.balancaAtual()->isOpen());
        QVERIFY(scales.ComPortLeitor.isOpen());
        QSignalSpy quadrosEstacao(&scales, &StationScales::frameReceived);
        QSignalSpy codigosEstacao(&scales, &StationScales::pacoteLeitor);

        w.NumEdit1->setValue(2.35);
        bool visto = false;
        onNextModal([&](QWidget *modal) {
            auto *r = qobject_cast<TF_PesagemDesossaRetorno *>(modal);
            QVERIFY(r);
            QCOMPARE(r->pesagem().ordem(), qint64(1001));
            QCOMPARE(r->edtTara->text(), QStringLiteral("2.350"));
            // The station's own ports, read by the window: never closed and
            // opened again by another holder.
            QVERIFY(r->dispositivos());
            QCOMPARE(r->dispositivos()->balanca(), scales.balancaEscolhida());
            QVERIFY(scales.balancaEscolhida()->isOpen());
            QVERIFY(scales.ComPortLeitor.isOpen());
            QVERIFY(r->dispositivos()->balancaAberta());
            QVERIFY(r->dispositivos()->leitorAberto());
            QSignalSpy codigos(r->dispositivos(), &ReturnDevices::codigoLido);
            r->btnAbrirPesagem->click(); // an open weighing shows the scale
            m_com3.write("0000910001\r");
            m_com1.write(ScaleFrames::frame(ScaleFrames::Format::Toledo, 2.5, true, 3, 0));
            QTRY_COMPARE_WITH_TIMEOUT(r->txtPesoBruto->text(), QStringLiteral("2.500"), 5000);
            QTRY_COMPARE_WITH_TIMEOUT(codigos.size(), 1, 5000);
            visto = true;
        });
        QVERIFY(w.estacao().captura.Nova_Pesagem);
        w.B_RetornarClick();
        QVERIFY(visto);
        // The returned load still on the scale is not the station's next
        // weighing: the capture waits for the scale to be cleared first.
        QVERIFY(!w.estacao().captura.Nova_Pesagem);
        // Nothing of what the return window read reached the station.
        QCOMPARE(quadrosEstacao.size(), 0);
        QCOMPARE(codigosEstacao.size(), 0);

        // The station reads its scale and reader again.
        QVERIFY(scales.balancaAtual()->isOpen());
        QVERIFY(scales.ComPortLeitor.isOpen());
        m_com1.write(ScaleFrames::frame(ScaleFrames::Format::Toledo, 3, true, 3, 0));
        QTRY_VERIFY_WITH_TIMEOUT(quadrosEstacao.size() >= 1, 5000);
        m_com3.write("7891000100103\r");
        QTRY_COMPARE_WITH_TIMEOUT(codigosEstacao.size(), 1, 5000);
    }

    // A scale the station has closed (its port lost, say): the return
    // window opens the station's own device to weigh, and closes it again
    // when it is done.
    void aScaleTheStationHadClosedIsClosedAgain()
    {
        db::Database db;
        StationFixture::connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        const std::unique_ptr<ProductionEntryList> lista = StationFixture::lista(db, 1, 1001);
        QVERIFY(lista);
        TF_PesagemDesossaDetalhe w(*lista, nullptr);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        StationScales &scales = w.estacao().balancas();
        PortDevice *balanca = scales.balancaEscolhida();
        QVERIFY(balanca);
        FechaDispositivo(balanca);
        QVERIFY(!balanca->isOpen());
        bool visto = false;
        onNextModal([&](QWidget *modal) {
            auto *r = qobject_cast<TF_PesagemDesossaRetorno *>(modal);
            QVERIFY(r);
            QCOMPARE(r->dispositivos()->balanca(), balanca);
            QVERIFY(balanca->isOpen());
            r->btnAbrirPesagem->click();
            m_com1.write(ScaleFrames::frame(ScaleFrames::Format::Toledo, 4.5, true, 3, 0));
            QTRY_COMPARE_WITH_TIMEOUT(r->txtPesoBruto->text(), QStringLiteral("4.500"), 5000);
            visto = true;
        });
        w.B_RetornarClick();
        QVERIFY(visto);
        QVERIFY(!balanca->isOpen());
    }
};

QTEST_MAIN(ReturnStationButtonTest)
#include "tst_returnstationbutton.moc"
