// The weighing station's logic without its window, on the demo plant, with
// its scales on a pseudo-terminal (COM1) and its serial reader on another
// (COM3). Links the core library only.

#include "PseudoTerminal.h"
#include "ScaleFrames.h"
#include "ScriptedPrompt.h"
#include "StationFixture.h"
#include "TestDatabase.h"
#include "core/SqlHelpers.h"
#include "db/SqlQuery.h"
#include "devices/ComPort.h"
#include "devices/PortNameSettings.h"
#include "devices/Rotinas.h"
#include "weighing/StationConfirmation.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class WeighingStationTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    db::Database m_admin;
    QTemporaryDir m_dir;
    ScriptedPrompt m_prompt;
    PseudoTerminal m_com1;
    PseudoTerminal m_com3; // the serial barcode reader

    QVariant adminValue(const QString &sql)
    {
        db::SqlQuery q(m_admin);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }

    // A TOLEDO frame from the scale on COM1.
    void enviaToledo(double kg, bool estavel)
    {
        m_com1.write(ScaleFrames::frame(ScaleFrames::Format::Toledo, kg, estavel, 3, 0));
    }
    // F1: the weighing session opened; whether the station now weighs.
    static bool abreSessao(WeighingStation &station)
    {
        station.tela.f1Habilitado = true;
        station.tela.f1Encerrar = false;
        station.SpeedButton10Click();
        return station.captura.Pesando;
    }


private Q_SLOTS:
    void initTestCase()
    {
        qunsetenv("CLIENTNAME");
        QVERIFY(m_dir.isValid());
        qputenv("PESAGEM_CONFIG", QFile::encodeName(m_dir.filePath(QStringLiteral("station.ini"))));
        qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
        QString error;
        QVERIFY2(m_com1.open(m_dir.filePath(QStringLiteral("com1")), &error), qPrintable(error));
        PortNameSettings().setMapping(QStringLiteral("COM1"), m_com1.linkPath());
        QVERIFY2(m_com3.open(m_dir.filePath(QStringLiteral("com3")), &error), qPrintable(error));
        PortNameSettings().setMapping(QStringLiteral("COM3"), m_com3.linkPath());
        m_admin.open(m_test.conninfo());
    }

    void init()
    {
        m_prompt.clear();
    }

    // The station reads the list as it was when the station opened.
    void contextIsASnapshotOfTheList()
    {
        OPEN_STATION(f, "operador", 2, 2001);
        const StationContext &c = station.contexto();
        QCOMPARE(c.idLinhaProducao, 2LL);
        QCOMPARE(c.idOrdemProducao.toLongLong(), 2001LL);
        QCOMPARE(c.codigoEmpresa, 1);
        QVERIFY(!c.dataAbate.isNull());
        QCOMPARE(c.data, QDate::currentDate());
        // Moving about the list changes nothing the station works on.
        f.list->Q_PesagemDesossa.setRecNo(f.list->Q_PesagemDesossa.recordCount() - 1);
        f.list->data = QDate::currentDate().addDays(-3);
        QCOMPARE(station.contexto().idOrdemProducao.toLongLong(), 2001LL);
        station.AtualizaGrids();
        QCOMPARE(station.ordem(QStringLiteral("ID_ORDEM_PRODUCAO")).toLongLong(), 2001LL);
    }

    void pieceNumberFollowsTheOrder()
    {
        OPEN_STATION(f, "operador", 1, 1001);
        const double maior =
            adminValue(
                QStringLiteral(
                    "SELECT max(numero) FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = 1001"))
                .toDouble();
        QVERIFY(maior > 0);
        QCOMPARE(station.numero_carcaca, maior + 1);
        QVERIFY(station.tela.f10Habilitado);
        QVERIFY(station.Q_Principal.rowCount() > 0);
        // An order without weighings starts at 1.
        StationFixture vazio;
        QVERIFY(vazio.open(m_test, QStringLiteral("operador"), 2, 2002));
        QCOMPARE(vazio.station->numero_carcaca, 1.0);
        QVERIFY(!vazio.station->tela.f10Habilitado);
    }

    // The serial reader (COM3, packets end at CR) opens at show in reader
    // mode: a barcode reaches the dispatch entry once; a suspended reader's
    // packet is dropped; the scale mode closes it and the reader mode opens
    // and resumes it.
    void serialReaderDeliversBarcodesOnlyWhileReading()
    {
        OPEN_STATION(f, "operador", 2, 2001);
        StationScales &scales = station.balancas();
        QCOMPARE(station.modo(), int(WeighingStation::Leitor));
        QVERIFY(scales.ComPortLeitor.isOpen());
        QVERIFY(!scales.leitorSerialSuspenso());
        QSignalSpy lidos(&station, &WeighingStation::codigoBarraLido);
        QSignalSpy pacotes(&scales.DataPacketLeitor, &PacketSplitter::packet);

        m_com3.write("  R000000000001231A \r");
        QTRY_COMPARE(lidos.count(), 1);
        QCOMPARE(lidos.at(0).at(0).toString(), QStringLiteral("R000000000001231A"));

        scales.SuspendeLeitorSerial();
        QVERIFY(scales.leitorSerialSuspenso());
        m_com3.write("7891000100103\r");
        QTRY_COMPARE(pacotes.count(), 2); // arrived at the port, dropped
        QCOMPARE(lidos.count(), 1);

        station.escolheModo(WeighingStation::Balanca);
        QVERIFY(!scales.ComPortLeitor.isOpen());
        station.escolheModo(WeighingStation::Leitor);
        QVERIFY(scales.ComPortLeitor.isOpen());
        QVERIFY(!scales.leitorSerialSuspenso());
        m_com3.write("G000000000000042\r");
        QTRY_COMPARE(lidos.count(), 2);
        QCOMPARE(lidos.at(1).at(0).toString(), QStringLiteral("G000000000000042"));

        station.FormClose();
        QVERIFY(!scales.ComPortLeitor.isOpen());
    }

    // Any non-zero TERMINAL_SEM_PORTA_SERIAL means the station has no
    // serial port: no serial scale is opened in the scale mode.
    void stationWithoutSerialPortOpensNoSerialScale_data()
    {
        QTest::addColumn<int>("semPorta");
        QTest::newRow("serial port") << 0;
        QTest::newRow("no serial port (1)") << 1;
        QTest::newRow("no serial port (2)") << 2;
    }

    void stationWithoutSerialPortOpensNoSerialScale()
    {
        QFETCH(int, semPorta);
        DatabaseChange change(
            m_admin,
            QStringLiteral("UPDATE zelta_pcp.parametro_balanca SET terminal_sem_porta_serial = %1 "
                           "WHERE codigo_empresa = 1")
                .arg(semPorta),
            QStringLiteral("UPDATE zelta_pcp.parametro_balanca SET terminal_sem_porta_serial = 0 "
                           "WHERE codigo_empresa = 1"));
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Balanca);
        QVERIFY(!station.balancas().rede());
        auto *port = qobject_cast<ComPort *>(station.balancas().balancaAtual());
        QVERIFY(port);
        QCOMPARE(port->isOpen(), semPorta == 0);
        QCOMPARE(station.balancas().ComPortLeitor.isOpen(), false); // the scale mode closes the reader
    }

    // Every confirmation counts as the operator's activity for the stop
    // control, whatever asked for it.
    void confirmationIsOperatorActivity()
    {
        OPEN_STATION(f, "operador", 2, 2001);
        QSignalSpy atividade(&station, &WeighingStation::atividadeOperador);
        QSignalSpy pedidos(&station, &WeighingStation::confirmacaoSolicitada);
        station.confirma(WeighingStation::ConfirmacaoPedido::Origem::PesagemAutomatica);
        station.confirma(WeighingStation::ConfirmacaoPedido::Origem::Botao);
        QCOMPARE(atividade.count(), 2);
        QCOMPARE(pedidos.count(), 2);
    }

    // Stock-control version 2: no mode selector, the lot read-only, and the
    // product editable only for reprocessing, a product that moves specially
    // or a plant that reclassifies at entry.
    void stockControlVersion2LocksProductAndLot_data()
    {
        QTest::addColumn<QString>("apply");
        QTest::addColumn<QString>("restore");
        QTest::addColumn<bool>("produtoEditavel");
        QTest::newRow("plain entry") << QString() << QString() << false;
        QTest::newRow("reprocessing")
            << "UPDATE zelta_pcp.tabela_pcp SET operacao = 'R' WHERE id_tabela_pcp = 201"
            << "UPDATE zelta_pcp.tabela_pcp SET operacao = 'D' WHERE id_tabela_pcp = 201" << true;
        QTest::newRow("reclassification at entry")
            << "UPDATE zelta_pcp.parametros SET reclas_produtos_entr_desossa = 1 WHERE codigo_empresa = 1"
            << "UPDATE zelta_pcp.parametros SET reclas_produtos_entr_desossa = 0 WHERE codigo_empresa = 1"
            << true;
        QTest::newRow("special movement")
            << "UPDATE zelta_ven.produto SET forma_movimentacao = 'S' WHERE sequencial_produto = "
               "(SELECT sequencial_produto FROM zelta_pcp.ordem_producao WHERE id_ordem_producao = 2001)"
            << "UPDATE zelta_ven.produto SET forma_movimentacao = NULL WHERE sequencial_produto = "
               "(SELECT sequencial_produto FROM zelta_pcp.ordem_producao WHERE id_ordem_producao = 2001)"
            << true;
    }

    void stockControlVersion2LocksProductAndLot()
    {
        QFETCH(QString, apply);
        QFETCH(QString, restore);
        QFETCH(bool, produtoEditavel);
        const QString operacao =
            adminValue(QStringLiteral("SELECT operacao FROM zelta_pcp.tabela_pcp WHERE id_tabela_pcp = 201"))
                .toString();
        QVERIFY2(operacao != QLatin1String("R"), "the demo's table 201 must not reprocess");
        restore.replace(QStringLiteral("operacao = 'D'"), QStringLiteral("operacao = '%1'").arg(operacao));
        DatabaseChange versao(m_admin,
                              QStringLiteral("UPDATE zelta.config_zelta SET versao_controle_estoque = 2"),
                              QStringLiteral("UPDATE zelta.config_zelta SET versao_controle_estoque = 1"));
        std::unique_ptr<DatabaseChange> change;
        if (!apply.isEmpty())
            change = std::make_unique<DatabaseChange>(m_admin, apply, restore);
        OPEN_STATION(f, "operador", 2, 2001);
        QVERIFY(!station.tela.seletorModoVisivel);
        QVERIFY(!station.tela.loteHabilitado);
        QCOMPARE(station.tela.produtoEditavel, produtoEditavel);
        // Continuing after a label read shows the message panel.
        QVERIFY(!station.tela.painelMensagemVisivel);
        station.ProsseguePesagemAposLeitura();
        QVERIFY(station.tela.painelMensagemVisivel);
    }

    // With yield control the lot is chosen first (and F11 works); in reader
    // mode with a keyboard reader the label field, so the first scan is read
    // as a label; otherwise the product.
    void yieldControlFocusesTheLot_data()
    {
        QTest::addColumn<int>("rendimento");
        QTest::addColumn<QString>("leitor");
        QTest::addColumn<QString>("foco");
        QTest::newRow("yield control") << 1 << "S" << "Edit4";
        QTest::newRow("no yield control") << 0 << "S" << "Edit3";
        QTest::newRow("keyboard reader") << 0 << "L" << "Edit6";
        QTest::newRow("keyboard reader, yield control") << 1 << "L" << "Edit4";
    }

    void yieldControlFocusesTheLot()
    {
        QFETCH(int, rendimento);
        QFETCH(QString, leitor);
        QFETCH(QString, foco);
        // This station's reader.
        const QString estacao = QStringLiteral("upper(estacao) = upper('%1')").arg(NomeEstacao());
        const QString antes =
            adminValue(QStringLiteral("SELECT COALESCE(tipo_leitor, 'S') FROM zelta_pcp.parametro_balanca WHERE %1 "
                                      "LIMIT 1")
                           .arg(estacao))
                .toString();
        DatabaseChange reader(
            m_admin,
            QStringLiteral("UPDATE zelta_pcp.parametro_balanca SET tipo_leitor = '%1' WHERE %2").arg(leitor, estacao),
            QStringLiteral("UPDATE zelta_pcp.parametro_balanca SET tipo_leitor = '%1' WHERE %2").arg(antes, estacao));
        DatabaseChange change(
            m_admin, QStringLiteral("UPDATE zelta.config_zelta SET utiliza_rendimento = %1").arg(rendimento),
            QStringLiteral("UPDATE zelta.config_zelta SET utiliza_rendimento = %1")
                .arg(adminValue(
                         QStringLiteral("SELECT COALESCE(utiliza_rendimento, 0) FROM zelta.config_zelta"))
                         .toInt()));
        StationFixture f;
        QVERIFY(f.prepare(m_test, QStringLiteral("operador"), 2, 2001));
        QSignalSpy foco_(f.station.get(), &WeighingStation::focoSolicitado);
        f.station->FormCreate();
        f.station->FormShow();
        QCOMPARE(f.station->tela.loteHabilitado, rendimento == 1);
        QVERIFY(!foco_.isEmpty());
        QCOMPARE(foco_.last().at(0).toString(), foco);
    }

    // Unticking "F12 - Manual " empties the barcode field it disables.
    void untickingManualBarcodeClearsTheField()
    {
        OPEN_STATION(f, "operador", 2, 2001);
        QSignalSpy limpo(&station, &WeighingStation::campoLimpo);
        station.entradaManualEtiqueta(true);
        QVERIFY(station.tela.etiquetaHabilitada);
        QCOMPARE(limpo.count(), 0);
        station.entradaManualEtiqueta(false);
        QVERIFY(!station.tela.etiquetaHabilitada);
        QCOMPARE(limpo.count(), 1);
        QCOMPARE(limpo.first().at(0).toString(), QStringLiteral("Edit6"));
    }

    // Choosing a scale mode runs the scale's own handler: a push-protocol
    // scale shows "Aguardando Pesagem ..." and no automatic weighing.
    void scaleModeFollowsThePushProtocol()
    {
        DatabaseChange change(m_admin,
                              QStringLiteral("UPDATE zelta_pcp.parametro_balanca_item SET "
                                             "protocolo_captura_peso = 1 WHERE comunicacao = 'S'"),
                              QStringLiteral("UPDATE zelta_pcp.parametro_balanca_item SET "
                                             "protocolo_captura_peso = 0 WHERE comunicacao = 'S'"));
        OPEN_STATION(f, "operador", 2, 2001);
        QCOMPARE(station.modo(), int(WeighingStation::Leitor));
        station.escolheModo(WeighingStation::Balanca);
        QVERIFY(station.balancas().protocoloPrix());
        QVERIFY(station.tela.aguardandoVisivel);
        QVERIFY(!station.tela.pesagemAutomaticaVisivel);
        QVERIFY(station.captura.protocoloPrix);
    }

    // The product's balance-beam tare comes with the product: "Balancim" is
    // accepted without F8 first.
    void balanceBeamTareComesWithTheProduct()
    {
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Balanca);
        station.codigoProduto = QStringLiteral("1001"); // balance beam 2.0
        station.aplicaProduto();
        station.chkBalancimClick(true);
        QVERIFY(station.tares().taras.balancim);
        QCOMPARE(station.tares().taras.taraBalancim, 2.0);
        QVERIFY(m_prompt.messages().isEmpty());
    }

    // F8 unticking the hook rack leaves its tare the way leaving the tare
    // field does: the weight field follows the new total.
    void unTickingTheHookRackUpdatesTheWeightField()
    {
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Balanca);
        station.codigoProduto = QStringLiteral("1001"); // hook rack 1.2
        station.B_GancheiraClick(false);
        QVERIFY(station.tares().taras.gancheira);
        QCOMPARE(station.peso, -station.tares().total());
        const double comGancheira = station.tares().total();
        station.B_GancheiraClick(false);
        QVERIFY(!station.tares().taras.gancheira);
        QVERIFY(station.tares().total() < comGancheira);
        QCOMPARE(station.peso, -station.tares().total());
    }

    // The label set-up at show: the destination's layout, the layouts of
    // the station in IN-list key 33 and their graphics packages, the
    // returns warehouse, the label numbering and the EU flag.
    void labelQueriesAtShow_data()
    {
        QTest::addColumn<qint64>("ordemVenda"); // of production table 201; 0 = none
        QTest::addColumn<QVariant>("layout");
        QTest::addColumn<QList<qint64>>("layouts");
        QTest::addColumn<QList<qint64>>("pacotes");
        QTest::newRow("no destination: material and line layouts")
            << 0LL << QVariant() << QList<qint64>{1, 2} << QList<qint64>{1, 2};
        QTest::newRow("European Union destination")
            << 5001LL << QVariant(4LL) << QList<qint64>{1, 2, 4} << QList<qint64>{1, 2, 3};
        QTest::newRow("domestic destination without a layout")
            << 5002LL << QVariant() << QList<qint64>{1, 2} << QList<qint64>{1, 2};
    }

    void labelQueriesAtShow()
    {
        QFETCH(qint64, ordemVenda);
        QFETCH(QVariant, layout);
        QFETCH(QList<qint64>, layouts);
        QFETCH(QList<qint64>, pacotes);
        DatabaseChange change(
            m_admin,
            QStringLiteral(
                "UPDATE zelta_pcp.item_tabela_pcp SET id_ordem_venda = %1 WHERE id_tabela_pcp = 201")
                .arg(ordemVenda == 0 ? QStringLiteral("NULL") : QString::number(ordemVenda)),
            QStringLiteral(
                "UPDATE zelta_pcp.item_tabela_pcp SET id_ordem_venda = NULL WHERE id_tabela_pcp = 201"));
        OPEN_STATION(f, "operador", 2, 2001);

        QCOMPARE(station.etiquetas().FpLayout.isNull(), layout.isNull());
        if (!layout.isNull())
            QCOMPARE(station.etiquetas().FpLayout.toLongLong(), layout.toLongLong());
        // Every item of the order's table tied to a sales order counts.
        QCOMPARE(station.etiquetas().Q_VerificaDestino.value(QStringLiteral("ORDEM_EXPORTACAO")).toInt() > 0,
                 ordemVenda != 0);
        db::SqlQuery chave(f.db);
        chave.setSql(
            QStringLiteral("SELECT DISTINCT numero FROM zelta.clausula_in WHERE chave = 33 ORDER BY 1"));
        chave.open();
        QList<qint64> emChave;
        for (int r = 0; r < chave.recordCount(); ++r)
            emChave << chave.value(r, 0).toLongLong();
        QCOMPARE(emChave, layouts);
        QList<qint64> emGrf;
        const int c = station.etiquetas().Q_Grf.fieldIndex(QStringLiteral("ID_PACOTE_GRF"));
        for (int r = 0; r < station.etiquetas().Q_Grf.recordCount(); ++r)
            emGrf << station.etiquetas().Q_Grf.value(r, c).toLongLong();
        QCOMPARE(emGrf, pacotes);

        QVERIFY(station.etiquetas().habilitadoUE);
        QCOMPARE(
            station.etiquetas().Q_ParametrosVendas.value(QStringLiteral("ALMOXARIFADO_DEVOLUCAO")).toInt(),
            12);
        QCOMPARE(station.etiquetas().Q_ParametrosVendas.value(QStringLiteral("DEVOLUCAO")).toInt(), 1);
        QCOMPARE(station.etiquetas().Q_ParametroNumeroEtiqueta.value(QStringLiteral("PREFIXO")).toString(),
                 QStringLiteral("ZC"));
        const QString sif =
            adminValue(QStringLiteral("SELECT numero_sif FROM zelta_fis.empresa WHERE codigo_empresa = 1"))
                .toString();
        QVERIFY(!sif.isEmpty());
        QCOMPARE(station.etiquetas().Q_ParametroNumeroEtiqueta.value(QStringLiteral("NUMERO_SIF")).toString(),
                 sif);
    }

    // With an external scale program's file configured the switch is shown;
    // switching on counts readings afresh and deletes the file, which lives
    // in the module's temporary folder whatever folder was configured.
    void switchOnDeletesTheScaleFile()
    {
        std::unique_ptr<StationFixture> f = std::make_unique<StationFixture>();
        {
            DatabaseChange change(
                m_admin,
                QStringLiteral(
                    "UPDATE zelta.config_zelta SET arquivo_balanca_desossa = 'C:\\Balanca\\PESO.TXT'"),
                QStringLiteral("UPDATE zelta.config_zelta SET arquivo_balanca_desossa = NULL"));
            QVERIFY(f->open(m_test, QStringLiteral("operador"), 2, 2001));
        }
        WeighingStation &station = *f->station;
        station.escolheModo(WeighingStation::Balanca);
        QVERIFY(station.tela.ligaVisivel);
        const QString arquivo = station.arquivoBalancaPath();
        QCOMPARE(arquivo, PastaTemporaria() + QStringLiteral("PESO.TXT"));
        QFile file(arquivo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("012345\n");
        file.close();
        station.captura.contador = 1;
        station.captura.nPeso1 = 12;
        station.ligaChave();
        QVERIFY(!QFile::exists(arquivo));
        QVERIFY(station.tela.ligado);
        QCOMPARE(station.captura.contador, 0);
        QCOMPARE(station.captura.nPeso1, 1.0);
        QCOMPARE(station.captura.nPeso2, 2.0);
        station.desligaChave();
        QVERIFY(!station.tela.ligado);
        QVERIFY(!station.captura.Nova_Pesagem);
    }

    // Leaving the product code: the switch goes off and the tare panels
    // follow the typed product (1003 is weighed in a container).
    void leavingTheProductCodeRefreshesTares()
    {
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Balanca);
        QVERIFY(!station.tares().paineis().painelRecipienteVisivel);
        station.tela.ligado = true;
        QSignalSpy grades(&station, &WeighingStation::gradesAtualizadas);
        station.codigoProduto = QStringLiteral("1003");
        station.aplicaProduto();
        QVERIFY(!station.tela.ligado);
        QVERIFY(station.tares().paineis().painelRecipienteVisivel);
        QVERIFY(station.tares().taras.painelRecipiente);
        QCOMPARE(grades.count(), 1);
        station.codigoProduto.clear();
        station.aplicaProduto();
        QVERIFY(!station.tares().paineis().painelRecipienteVisivel);
    }

    // The net display: an empty or negative gross is never green, and a
    // closed session or a mode change leaves no reading on show.
    void weightDisplayNeverOffersAnEmptyScale()
    {
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Balanca);
        QTRY_COMPARE(station.estadoBalanca(), DeviceState::Connected);
        QSignalSpy leituras(&station, &WeighingStation::leituraExibida);
        QSignalSpy apagadas(&station, &WeighingStation::leituraApagada);
        QSignalSpy frames(&station.balancas(), &StationScales::frameReceived);
        station.tela.f1Habilitado = true;
        station.SpeedButton10Click(); // session open
        QVERIFY(station.captura.Pesando);
        for (double kg : {0.0, 0.0, 12.5, 12.5})
            m_com1.write(ScaleFrames::frame(ScaleFrames::Format::Toledo, kg, true, 3, 0));
        QTRY_COMPARE(frames.count(), 4);
        QCOMPARE(leituras.count(), 4);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(leituras.at(i).at(0).toDouble(), 0.0);
            QVERIFY(leituras.at(i).at(2).value<WeightCapture::Cor>() != WeightCapture::Cor::Verde);
        }
        QCOMPARE(leituras.at(3).at(2).value<WeightCapture::Cor>(), WeightCapture::Cor::Verde);

        apagadas.clear();
        station.SpeedButton10Click(); // session closed
        QVERIFY(!station.captura.Pesando);
        QCOMPARE(apagadas.count(), 1);
        station.escolheModo(WeighingStation::Leitor);
        QVERIFY(apagadas.count() >= 2);
    }

    // A box resting on the scale is not taken again after the mode changes
    // back and forth; lifting it (a moving or near-zero reading) re-arms.
    void modeChangeDoesNotRetakeTheRestingBox()
    {
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Balanca);
        QTRY_COMPARE(station.estadoBalanca(), DeviceState::Connected);
        QSignalSpy taken(&station, &WeighingStation::pesoCapturado);
        QSignalSpy frames(&station.balancas(), &StationScales::frameReceived);
        auto send = [this](double kg, bool stable) { enviaToledo(kg, stable); };
        auto openSession = [&] { QVERIFY(abreSessao(station)); };
        openSession();
        send(10, false);
        for (int i = 0; i < 3; ++i)
            send(25.5, true);
        QTRY_COMPARE(frames.count(), 4);
        QCOMPARE(taken.count(), 1);

        station.escolheModo(WeighingStation::LeitorBalanca);
        station.escolheModo(WeighingStation::Balanca);
        openSession();
        for (int i = 0; i < 4; ++i)
            send(25.5, true);
        QTRY_COMPARE(frames.count(), 8);
        QCOMPARE(taken.count(), 1);

        send(0.2, true); // lifted
        for (int i = 0; i < 3; ++i)
            send(25.5, true);
        QTRY_COMPARE(frames.count(), 12);
        QCOMPARE(taken.count(), 2);
    }

    // A load taken and recorded is never taken again while it rests on the
    // scale, whatever is recorded in between (a box read by its label, a
    // typed weight) and however the mode changes back; lifting it re-arms.
    void recordingInBetweenDoesNotRetakeTheRestingLoad_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("etiqueta");
        QTest::newRow("a box read by its label") << int(WeighingStation::Leitor) << "0000100016";
        QTest::newRow("a typed weight") << int(WeighingStation::Manual) << QString();
    }
    void recordingInBetweenDoesNotRetakeTheRestingLoad()
    {
        QFETCH(int, modo);
        QFETCH(QString, etiqueta);
        OPEN_STATION(f, "operador", 2, 2001);
        if (modo == WeighingStation::Manual && !station.tela.itemManualHabilitado)
            QSKIP("the demo operator may not weigh by hand");
        using Origem = WeighingStation::ConfirmacaoPedido::Origem;
        station.codigoProduto = QStringLiteral("1001");
        station.aplicaProduto();
        station.escolheModo(WeighingStation::Balanca);
        QTRY_COMPARE(station.estadoBalanca(), DeviceState::Connected);
        QSignalSpy taken(&station, &WeighingStation::pesoCapturado);
        QSignalSpy frames(&station.balancas(), &StationScales::frameReceived);
        auto send = [this](double kg, bool stable) { enviaToledo(kg, stable); };
        auto openSession = [&] { QVERIFY(abreSessao(station)); };
        auto recorded = [&] {
            return station.confirmacao().ultimoDesfecho() == StationConfirmation::Desfecho::Gravada;
        };
        openSession();
        send(10, false);
        for (int i = 0; i < 3; ++i)
            send(29.5, true);
        QTRY_COMPARE(frames.count(), 4);
        QCOMPARE(taken.count(), 1);
        // Recorded as it settled where automatic weighing is on, else by F5.
        if (!recorded())
            station.confirma(Origem::Botao);
        QVERIFY2(recorded(), qPrintable(m_prompt.lastText()));

        station.escolheModo(modo);
        if (!etiqueta.isEmpty()) {
            station.DataPacketLeitorPacket(etiqueta);
        } else {
            station.peso = 20;
            QVERIFY(station.confirmacaoArmada());
            station.confirma(Origem::Botao);
        }
        QVERIFY2(recorded(), qPrintable(m_prompt.lastText()));

        station.escolheModo(WeighingStation::Balanca);
        openSession();
        for (int i = 0; i < 4; ++i)
            send(29.5, true);
        QTRY_COMPARE(frames.count(), 8);
        QCOMPARE(taken.count(), 1);

        send(0.2, true); // lifted
        for (int i = 0; i < 3; ++i)
            send(29.5, true);
        QTRY_COMPARE(frames.count(), 12);
        QCOMPARE(taken.count(), 2);
    }

    // A scale that stops sending is shown as silent, with no weight on
    // show, and is reading again at its next frame.
    void silentScaleShowsNoWeight()
    {
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Balanca);
        QTRY_COMPARE(station.estadoBalanca(), DeviceState::Connected);
        station.tela.f1Habilitado = true;
        station.SpeedButton10Click();
        QSignalSpy apagadas(&station, &WeighingStation::leituraApagada);
        QSignalSpy taken(&station, &WeighingStation::pesoCapturado);
        for (int i = 0; i < 5; ++i) {
            m_com1.write(ScaleFrames::frame(ScaleFrames::Format::Toledo, 3, false, 3, 0));
            QTest::qWait(40); // a scale's frame rate, for the period the connection learns
        }
        QTRY_COMPARE_WITH_TIMEOUT(station.estadoBalanca(), DeviceState::Silent, 15000);
        QCOMPARE(apagadas.count(), 1);
        QCOMPARE(station.bruto, 0.0);
        m_com1.write(ScaleFrames::frame(ScaleFrames::Format::Toledo, 14, true, 3, 0));
        QTRY_COMPARE(station.estadoBalanca(), DeviceState::Connected);
        // One settled frame after the silence is not yet a weight to take.
        QCOMPARE(taken.count(), 0);
    }

    // With yield control the species are those of a lot the operator may
    // use for the entry's family; without it, every active species.
    void speciesFollowTheOperatorsLots_data()
    {
        QTest::addColumn<int>("rendimento");
        QTest::addColumn<QStringList>("especies");
        QTest::newRow("yield control")
            << 1 << QStringList{QStringLiteral("BOVINO"), QStringLiteral("BUBALINO")};
        QTest::newRow("no yield control")
            << 0
            << QStringList{QStringLiteral("BOVINO"), QStringLiteral("BUBALINO"), QStringLiteral("SUÍNO")};
    }

    void speciesFollowTheOperatorsLots()
    {
        QFETCH(int, rendimento);
        QFETCH(QStringList, especies);
        DatabaseChange change(
            m_admin, QStringLiteral("UPDATE zelta.config_zelta SET utiliza_rendimento = %1").arg(rendimento),
            QStringLiteral("UPDATE zelta.config_zelta SET utiliza_rendimento = %1")
                .arg(adminValue(
                         QStringLiteral("SELECT COALESCE(utiliza_rendimento, 0) FROM zelta.config_zelta"))
                         .toInt()));
        OPEN_STATION(f, "operador", 2, 2001);
        QStringList lista;
        for (int r = 0; r < station.Q_Especie.recordCount(); ++r)
            lista << station.Q_Especie.value(r, station.Q_Especie.fieldIndex(QStringLiteral("DESCRICAO")))
                         .toString();
        QCOMPARE(lista, especies);
    }
};

QTEST_GUILESS_MAIN(WeighingStationTest)
#include "tst_weighingstation.moc"
