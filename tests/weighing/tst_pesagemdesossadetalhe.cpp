// The weighing station window driven offscreen on the demo plant, with its
// scales simulated on a pseudo-terminal and a 127.0.0.1 socket.

#include "PseudoTerminal.h"
#include "ScaleFrames.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "devices/PortNameSettings.h"
#include "devices/Rotinas.h"
#include "forms/TNumEdit.h"
#include "weighing/ProductionEntryList.h"
#include "weighing/TF_PesagemDesossaDetalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using Pedido = WeighingStation::ConfirmacaoPedido;
Q_DECLARE_METATYPE(WeighingStation::ConfirmacaoPedido)

class PesagemDesossaDetalheTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    db::Database m_admin;
    QTemporaryDir m_dir;
    ScriptedPrompt m_prompt;
    PseudoTerminal m_com1;
    PseudoTerminal m_com3; // the serial barcode reader

    void admin(const QString &sql)
    {
        db::SqlQuery q(m_admin);
        q.setSql(sql);
        q.execSql();
    }

    // The list on a line with one order selected, as the operator leaves it.
    static std::unique_ptr<ProductionEntryList> lista(db::Database &db, qint64 idLinha, qint64 idOrdem)
    {
        auto list = std::make_unique<ProductionEntryList>(db);
        list->FormShow();
        for (int r = 0; r < list->Q_Linha.recordCount(); ++r) {
            if (list->Q_Linha.value(r, list->Q_Linha.fieldIndex(QStringLiteral("ID_LINHA_PRODUCAO")))
                    .toLongLong() == idLinha)
                list->selectLine(r);
        }
        list->data = QDate::currentDate();
        list->idProcesso = 0; // every process of the line
        if (!list->Localizar())
            return nullptr;
        db::SqlQuery &q = list->Q_PesagemDesossa;
        for (int r = 0; r < q.recordCount(); ++r) {
            if (q.value(r, q.fieldIndex(QStringLiteral("ID_ORDEM_PRODUCAO"))).toLongLong() == idOrdem) {
                q.setRecNo(r);
                return list;
            }
        }
        return nullptr;
    }

    static void connect(db::Database &db, const QString &conninfo, int empresa)
    {
        db.open(conninfo);
        db::SqlQuery q(db);
        q.setSql(QStringLiteral("select pkg_zelta.set_empresa(%1)").arg(empresa));
        q.open();
    }

    static void sendToledo(PseudoTerminal &pty, double kg, bool stable)
    {
        pty.write(ScaleFrames::frame(ScaleFrames::Format::Toledo, kg, stable, 3, 0));
    }

private Q_SLOTS:
    void initTestCase()
    {
        qRegisterMetaType<WeighingStation::ConfirmacaoPedido>();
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

    // The initial mode: the line's default, the entry's slaughter date and
    // the operator's permission.
    void initialMode_data()
    {
        QTest::addColumn<QString>("operador");
        QTest::addColumn<qint64>("linha");
        QTest::addColumn<qint64>("ordem");
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("manualHabilitado");
        QTest::newRow("scale line, no slaughter date") << "operador" << 2LL << 2002LL << "B" << 0 << true;
        QTest::newRow("scale line, slaughter date: reader")
            << "operador" << 2LL << 2001LL << "B" << 2 << true;
        QTest::newRow("manual line, slaughter date: reader")
            << "operador" << 2LL << 2001LL << "M" << 2 << true;
        QTest::newRow("manual line") << "operador" << 3LL << 3001LL << "M" << 1 << true;
        QTest::newRow("manual without permission: scale")
            << "operador2" << 3LL << 3001LL << "M" << 0 << false;
        QTest::newRow("reader and scale stays with a slaughter date")
            << "operador" << 1LL << 1001LL << "A" << 3 << true;
    }

    void initialMode()
    {
        QFETCH(QString, operador);
        QFETCH(qint64, linha);
        QFETCH(qint64, ordem);
        QFETCH(QString, padrao);
        QFETCH(int, modo);
        QFETCH(bool, manualHabilitado);
        admin(QStringLiteral("UPDATE zelta_pcp.linha_producao SET forma_entrada_padrao = '%1' WHERE "
                             "id_linha_producao = %2")
                  .arg(padrao)
                  .arg(linha));
        if (ordem == 2002)
            admin(QStringLiteral(
                "UPDATE zelta_pcp.ordem_producao SET data_abate = NULL WHERE id_ordem_producao = 2002"));
        db::Database db;
        connect(db, m_test.conninfoAs(operador), 1);
        auto list = lista(db, linha, ordem);
        QVERIFY(list);
        m_prompt.clear();
        TF_PesagemDesossaDetalhe window(*list, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.windowState() & Qt::WindowMaximized);
        QCOMPARE(window.estacao().modo(), modo);
        QVERIFY(window.rbModo[modo]->isChecked());
        QCOMPARE(window.rbModo[WeighingStation::Manual]->isEnabled(), manualHabilitado);
        QCOMPARE(window.cmbBalanca->isVisible(), modo == 0 || modo == 3);
        // Two scales at this station: the selector can be used.
        if (modo == 0)
            QVERIFY(window.cmbBalanca->isEnabled());
        QCOMPARE(window.estacao().numero, window.estacao().numero_carcaca);
        admin(QStringLiteral("UPDATE zelta_pcp.ordem_producao SET data_abate = CURRENT_DATE - 1 WHERE "
                             "id_ordem_producao = 2002"));
        admin(QStringLiteral("UPDATE zelta_pcp.linha_producao SET forma_entrada_padrao = '%1' WHERE "
                             "id_linha_producao = %2")
                  .arg(linha == 3   ? QStringLiteral("M")
                       : linha == 1 ? QStringLiteral("A")
                                    : QStringLiteral("B"))
                  .arg(linha));
    }

    // A settling load on the TOLEDO scale is taken once; packets without a
    // session are ignored; with automatic weighing the confirmation is asked
    // for once per load.
    void serialScaleTakesASettlingLoadOnce()
    {
        db::Database db;
        connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        auto list = lista(db, 2, 2001);
        QVERIFY(list);
        TF_PesagemDesossaDetalhe window(*list, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WeighingStation &station = window.estacao();
        QCOMPARE(station.modo(), 2); // a slaughter date: reader
        window.rbModo[0]->click();
        QCOMPARE(station.modo(), 0);
        QTRY_COMPARE(station.estadoBalanca(), DeviceState::Connected);
        QVERIFY(window.CheckBox1->isChecked()); // operador may weigh automatically
        QSignalSpy taken(&station, &WeighingStation::pesoCapturado);
        QSignalSpy confirm(&station, &WeighingStation::confirmacaoSolicitada);

        // No session yet: nothing is shown.
        sendToledo(m_com1, 15, true);
        sendToledo(m_com1, 15, true);
        QTest::qWait(150);
        QCOMPARE(window.Label8->text(), QStringLiteral("0"));
        QCOMPARE(taken.count(), 0);

        QTest::keyClick(&window, Qt::Key_F1);
        QVERIFY(station.captura.Pesando);
        QCOMPARE(window.SpeedButton10->text(), QStringLiteral("F1-E&ncerrar"));
        const double tara = station.taras.total();
        for (double kg : {4.0, 18.0, 25.1})
            sendToledo(m_com1, kg, false);
        for (int i = 0; i < 6; ++i)
            sendToledo(m_com1, 25.5, true);
        QTRY_COMPARE(taken.count(), 1);
        QTest::qWait(150);
        QCOMPARE(taken.count(), 1);
        QCOMPARE(confirm.count(), 1);
        const Pedido pedido = confirm.first().first().value<Pedido>();
        QCOMPARE(pedido.origem, Pedido::Origem::PesagemAutomatica);
        QCOMPARE(pedido.Peso_Gravar, 25.5 - tara);
        QCOMPARE(pedido.formaEntrada, QLatin1Char('B'));
        QCOMPARE(pedido.idOrdemProducao.toLongLong(), 2001LL);
        QCOMPARE(window.Edit2->Value(), 25.5 - tara);
        QCOMPARE(window.Label8->text(), QStringLiteral("25.500"));
        QVERIFY(window.B_Confirma->isEnabled());

        // Lifted and the next load: taken again.
        sendToledo(m_com1, 3, false);
        sendToledo(m_com1, 0, true);
        for (int i = 0; i < 3; ++i)
            sendToledo(m_com1, 31.8, true);
        QTRY_COMPARE(taken.count(), 2);
        QCOMPARE(confirm.count(), 2);

        // Session closed: packets ignored again.
        QTest::keyClick(&window, Qt::Key_F1);
        QVERIFY(!station.captura.Pesando);
        sendToledo(m_com1, 5, false);
        sendToledo(m_com1, 40, true);
        sendToledo(m_com1, 40, true);
        QTest::qWait(150);
        QCOMPARE(taken.count(), 2);
        window.close();
    }

    // The network scale: chosen in the selector, connected, read by the
    // generic parser; its state shows when it goes away.
    void networkScaleShowsItsStateAndTakesTheWeight()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        admin(QStringLiteral(
                  "UPDATE zelta_pcp.parametro_balanca_item SET ip_porta = %1 WHERE comunicacao = 'I'")
                  .arg(server.serverPort()));
        db::Database db;
        connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        auto list = lista(db, 2, 2001);
        QVERIFY(list);
        TF_PesagemDesossaDetalhe window(*list, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WeighingStation &station = window.estacao();
        window.rbModo[0]->click();
        QCOMPARE(window.cmbBalanca->count(), 2);
        window.cmbBalanca->setCurrentIndex(1);
        Q_EMIT window.cmbBalanca->activated(1);
        QVERIFY(station.balancaRede());
        QVERIFY(server.waitForNewConnection(5000));
        QTcpSocket *client = server.nextPendingConnection();
        QTRY_COMPARE(station.estadoBalanca(), DeviceState::Connected);
        QCOMPARE(window.lblEstadoBalanca->text(), deviceStateText(DeviceState::Connected));
        QSignalSpy taken(&station, &WeighingStation::pesoCapturado);
        QTest::keyClick(&window, Qt::Key_F1);
        QVERIFY(station.captura.Pesando);
        client->write(ScaleFrames::frame(ScaleFrames::Format::Generic, 12.0, false, 2, 0));
        client->write(ScaleFrames::frame(ScaleFrames::Format::Generic, 22.4, true, 2, 0));
        client->write(ScaleFrames::frame(ScaleFrames::Format::Generic, 22.4, true, 2, 0));
        QTRY_COMPARE(taken.count(), 1);
        QTest::qWait(100);
        QCOMPARE(taken.count(), 1);
        QCOMPARE(window.Label8->text(), QStringLiteral("22.400"));
        client->abort();
        QTRY_COMPARE(station.estadoBalanca(), DeviceState::Lost);
        QCOMPARE(window.lblEstadoBalanca->text(), deviceStateText(DeviceState::Lost));
        window.close();
    }

    void oneScaleDisablesTheSelector()
    {
        admin(QStringLiteral("DELETE FROM zelta_pcp.parametro_balanca_item WHERE comunicacao = 'I'"));
        db::Database db;
        connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        auto list = lista(db, 2, 2001);
        QVERIFY(list);
        TF_PesagemDesossaDetalhe window(*list, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.rbModo[0]->click();
        QVERIFY(window.cmbBalanca->isVisible());
        QVERIFY(!window.cmbBalanca->isEnabled());
        window.close();
    }

    // Tares on the window: container and rods, fixed tares, the hook rack
    // and the balance beam, and the refusal of a negative tare.
    void taresOnTheWindow()
    {
        db::Database db;
        connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        auto list = lista(db, 2, 2001);
        QVERIFY(list);
        TF_PesagemDesossaDetalhe window(*list, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WeighingStation &station = window.estacao();
        window.rbModo[0]->click();
        // Trolley 3.3 at show (company 1's tares are not fixed).
        QCOMPARE(window.Label19->text(), QStringLiteral("-3.300"));
        QVERIFY(window.NumEdit1->isEnabled());
        m_prompt.clear();
        QVERIFY(!station.NumEdit1Exit(-1));
        QVERIFY(station.v_erro);
        QCOMPARE(m_prompt.lastText(),
                 QStringLiteral("Valor da tara carretilha não pode ser menor que zero!"));
        QCOMPARE(m_prompt.messages().last().fontSize, 20);
        QVERIFY(!station.edtTaraGancheiraExit(-0.1));
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Valor da tara gancheira não pode ser menor que zero!"));

        // Balance beam without a product: refused.
        station.codigoProduto.clear();
        station.chkBalancimClick(true);
        QVERIFY(!window.chkBalancim->isChecked());
        QCOMPARE(m_prompt.lastText(), QStringLiteral("É Necessário informar o produto!"));

        // F8 with product 1001: its hook-rack tare 1.2, its balance beam 2.0.
        station.codigoProduto = QStringLiteral("1001");
        QTest::keyClick(&window, Qt::Key_F8);
        QVERIFY(window.CheckGancheira->isChecked());
        QCOMPARE(station.taras.taraGancheira, 1.2);
        QCOMPARE(window.Label19->text(), QStringLiteral("-4.500"));
        station.chkBalancimClick(true);
        QVERIFY(window.chkBalancim->isChecked());
        QCOMPARE(window.Label19->text(), QStringLiteral("-6.500"));
        QTest::keyClick(&window, Qt::Key_F8); // unchecks the hook rack
        QVERIFY(!window.CheckGancheira->isChecked());
        QCOMPARE(window.Label19->text(), QStringLiteral("-5.300"));

        // A container product: two rods of 1.5 kg on the 10 kg container.
        station.codigoProduto = QStringLiteral("1003");
        station.habilitaPaineisTara(station.codigoProduto);
        QVERIFY(window.pnlRecipiente->isVisible());
        QVERIFY(!window.Panel3->isVisible());
        station.escolheRecipiente(0);
        station.edtVarasExit(2);
        QCOMPARE(window.lblTaraTotalRecipiente->text(), QStringLiteral("13.000"));
        QCOMPARE(station.taras.taraCarretilha, 0.0);
        QCOMPARE(window.Label19->text(), QStringLiteral("-15.000")); // with the balance beam still checked
        // ... but not in reader mode.
        station.cxRadioGroup1Click(WeighingStation::Leitor);
        QVERIFY(!window.pnlRecipiente->isVisible());
        window.close();
    }

    void fixedTaresOnlyInform()
    {
        admin(
            QStringLiteral("UPDATE zelta_pcp.parametros SET tara_fixa_desossa = 1 WHERE codigo_empresa = 1"));
        db::Database db;
        connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        auto list = lista(db, 2, 2001);
        QVERIFY(list);
        TF_PesagemDesossaDetalhe window(*list, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.rbModo[0]->click();
        QVERIFY(!window.NumEdit1->isEnabled());
        QCOMPARE(window.estacao().taras.taraCarretilha, 3.3);
        QCOMPARE(window.estacao().taras.taraGancheira, 1.1);
        m_prompt.clear();
        window.B_Tara->click();
        QCOMPARE(m_prompt.lastText(),
                 QStringLiteral("A tara da Carretilha foi fixada nos parâmetros com o valor atual!"));
        window.close();
        admin(
            QStringLiteral("UPDATE zelta_pcp.parametros SET tara_fixa_desossa = 0 WHERE codigo_empresa = 1"));
    }

    // A closed entry: F1 refuses and every control but "&Sair" goes off;
    // the keys do nothing.
    void closedEntryLocksTheWindow()
    {
        admin(QStringLiteral(
            "UPDATE zelta_pcp.parametros SET utiliza_controle_producao = 0 WHERE codigo_empresa = 1"));
        admin(QStringLiteral(
            "UPDATE zelta_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = 2001"));
        db::Database db;
        connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        auto list = lista(db, 2, 2001);
        QVERIFY(list);
        m_prompt.clear();
        TF_PesagemDesossaDetalhe window(*list, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.rbModo[0]->click();
        // The scale mode's session switch already refuses.
        QCOMPARE(m_prompt.lastText(),
                 QStringLiteral("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "));
        QVERIFY(!window.estacao().teclasAtivas());
        QTest::keyClick(&window, Qt::Key_F1);
        QVERIFY(!window.estacao().captura.Pesando);
        QVERIFY(!window.SpeedButton10->isEnabled());
        QVERIFY(!window.Edit3->isEnabled());
        QVERIFY(window.B_Sair->isEnabled());
        window.close();
        admin(QStringLiteral(
            "UPDATE zelta_pcp.ordem_producao SET situacao = 'P' WHERE id_ordem_producao = 2001"));
        admin(QStringLiteral(
            "UPDATE zelta_pcp.parametros SET utiliza_controle_producao = 1 WHERE codigo_empresa = 1"));
    }

    void pieceNumberFollowsTheOrder()
    {
        db::Database db;
        connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        auto list = lista(db, 1, 1001);
        QVERIFY(list);
        WeighingStation station(db, *list);
        station.FormCreate();
        station.FormShow();
        db::SqlQuery q(db);
        q.setSql(QStringLiteral(
            "SELECT max(numero) FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = 1001"));
        q.open();
        QVERIFY(q.value(0).toDouble() > 0);
        QCOMPARE(station.numero_carcaca, q.value(0).toDouble() + 1);
        QVERIFY(station.tela.f10Habilitado);
        QVERIFY(station.Q_Principal.recordCount() > 0);
        // An order without weighings starts at 1.
        auto empty = lista(db, 2, 2002);
        QVERIFY(empty);
        WeighingStation fresh(db, *empty);
        fresh.FormCreate();
        fresh.FormShow();
        QCOMPARE(fresh.numero_carcaca, 1.0);
        QVERIFY(!fresh.tela.f10Habilitado);
    }
    // The serial reader (COM3, packets end at CR) opens at show in reader
    // mode: a barcode reaches the dispatch entry once; a suspended reader's
    // packet is dropped; the scale mode closes it and the reader mode opens
    // and resumes it.
    void serialReaderDeliversBarcodesOnlyWhileReading()
    {
        db::Database db;
        connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        auto list = lista(db, 2, 2001);
        QVERIFY(list);
        WeighingStation station(db, *list);
        station.FormCreate();
        station.FormShow();
        QCOMPARE(station.modo(), int(WeighingStation::Leitor));
        QVERIFY(station.ComPortLeitor.isOpen());
        QVERIFY(!station.leitorSerialSuspenso());
        QSignalSpy lidos(&station, &WeighingStation::codigoBarraLido);
        QSignalSpy pacotes(&station.DataPacketLeitor, &PacketSplitter::packet);

        m_com3.write("  R000000000001231A \r");
        QTRY_COMPARE(lidos.count(), 1);
        QCOMPARE(lidos.at(0).at(0).toString(), QStringLiteral("R000000000001231A"));
        QCOMPARE(station.CodBarra, QStringLiteral("R000000000001231A"));

        station.SuspendeLeitorSerial();
        QVERIFY(station.leitorSerialSuspenso());
        m_com3.write("7891000100103\r");
        QTRY_COMPARE(pacotes.count(), 2); // arrived at the port, dropped
        QCOMPARE(lidos.count(), 1);
        QCOMPARE(station.CodBarra, QStringLiteral("R000000000001231A"));

        station.cxRadioGroup1Click(WeighingStation::Balanca);
        QVERIFY(!station.ComPortLeitor.isOpen());
        station.cxRadioGroup1Click(WeighingStation::Leitor);
        QVERIFY(station.ComPortLeitor.isOpen());
        QVERIFY(!station.leitorSerialSuspenso());
        m_com3.write("G000000000000042\r");
        QTRY_COMPARE(lidos.count(), 2);
        QCOMPARE(lidos.at(1).at(0).toString(), QStringLiteral("G000000000000042"));

        station.FormClose();
        QVERIFY(!station.ComPortLeitor.isOpen());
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
        admin(QStringLiteral(
                  "UPDATE zelta_pcp.item_tabela_pcp SET id_ordem_venda = %1 WHERE id_tabela_pcp = 201")
                  .arg(ordemVenda == 0 ? QStringLiteral("NULL") : QString::number(ordemVenda)));
        db::Database db;
        connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        auto list = lista(db, 2, 2001);
        QVERIFY(list);
        WeighingStation station(db, *list);
        station.FormCreate();
        station.FormShow();
        admin(QStringLiteral(
            "UPDATE zelta_pcp.item_tabela_pcp SET id_ordem_venda = NULL WHERE id_tabela_pcp = 201"));

        QCOMPARE(station.FpLayout.isNull(), layout.isNull());
        if (!layout.isNull())
            QCOMPARE(station.FpLayout.toLongLong(), layout.toLongLong());
        // Every item of the order's table tied to a sales order counts.
        QCOMPARE(station.Q_VerificaDestino.value(QStringLiteral("ORDEM_EXPORTACAO")).toInt() > 0,
                 ordemVenda != 0);
        db::SqlQuery chave(db);
        chave.setSql(
            QStringLiteral("SELECT DISTINCT numero FROM zelta.clausula_in WHERE chave = 33 ORDER BY 1"));
        chave.open();
        QList<qint64> emChave;
        for (int r = 0; r < chave.recordCount(); ++r)
            emChave << chave.value(r, 0).toLongLong();
        QCOMPARE(emChave, layouts);
        QList<qint64> emGrf;
        const int c = station.Q_Grf.fieldIndex(QStringLiteral("ID_PACOTE_GRF"));
        for (int r = 0; r < station.Q_Grf.recordCount(); ++r)
            emGrf << station.Q_Grf.value(r, c).toLongLong();
        QCOMPARE(emGrf, pacotes);

        QVERIFY(station.habilitadoUE);
        QCOMPARE(station.Q_ParametrosVendas.value(QStringLiteral("ALMOXARIFADO_DEVOLUCAO")).toInt(), 12);
        QCOMPARE(station.Q_ParametrosVendas.value(QStringLiteral("DEVOLUCAO")).toInt(), 1);
        QCOMPARE(station.Q_ParametroNumeroEtiqueta.value(QStringLiteral("PREFIXO")).toString(),
                 QStringLiteral("ZC"));
        db::SqlQuery sif(db);
        sif.setSql(QStringLiteral("SELECT numero_sif FROM zelta_fis.empresa WHERE codigo_empresa = 1"));
        sif.open();
        QVERIFY(!sif.value(0).toString().isEmpty());
        QCOMPARE(station.Q_ParametroNumeroEtiqueta.value(QStringLiteral("NUMERO_SIF")).toString(),
                 sif.value(0).toString());
    }

    // The species, typification and quality chosen stay chosen after a
    // reset; the first rows are chosen at show.
    void resetKeepsTheChosenLookups()
    {
        db::Database db;
        connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        auto list = lista(db, 2, 2001);
        QVERIFY(list);
        TF_PesagemDesossaDetalhe window(*list, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WeighingStation &station = window.estacao();
        QComboBox *combos[] = {window.DBLookupComboBox1, window.DBLookupComboBox2, window.DBLookupComboBox3};
        for (QComboBox *combo : combos) {
            QCOMPARE(combo->currentIndex(), 0);
            QVERIFY(combo->count() >= 3);
            Q_EMIT combo->activated(2);
            combo->setCurrentIndex(1); // shown but not chosen
        }
        station.LimpaDados();
        for (QComboBox *combo : combos)
            QCOMPARE(combo->currentIndex(), 2);
        QCOMPARE(station.Q_Especie.recNo(), 2);
        QCOMPARE(station.Q_SiglaTipificacao.recNo(), 2);
        QCOMPARE(station.Q_QualidadeCarcaca.recNo(), 2);
        window.close();
    }

    // With an external scale program's file configured the switch is shown;
    // switching on counts readings afresh and deletes the file, which lives
    // in the module's temporary folder whatever folder was configured.
    void switchOnDeletesTheScaleFile()
    {
        admin(QStringLiteral(
            "UPDATE zelta.config_zelta SET arquivo_balanca_desossa = 'C:\\Balanca\\PESO.TXT'"));
        db::Database db;
        connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        auto list = lista(db, 2, 2001);
        QVERIFY(list);
        WeighingStation station(db, *list);
        station.FormCreate();
        station.FormShow();
        admin(QStringLiteral("UPDATE zelta.config_zelta SET arquivo_balanca_desossa = NULL"));
        station.cxRadioGroup1Click(WeighingStation::Balanca);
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
        db::Database db;
        connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        auto list = lista(db, 2, 2001);
        QVERIFY(list);
        WeighingStation station(db, *list);
        station.FormCreate();
        station.FormShow();
        station.cxRadioGroup1Click(WeighingStation::Balanca);
        QVERIFY(!station.tela.painelRecipienteVisivel);
        station.tela.ligado = true;
        QSignalSpy grades(&station, &WeighingStation::gradesAtualizadas);
        station.codigoProduto = QStringLiteral("1003");
        station.Edit3Exit();
        QVERIFY(!station.tela.ligado);
        QVERIFY(station.tela.painelRecipienteVisivel);
        QVERIFY(station.taras.painelRecipiente);
        QCOMPARE(grades.count(), 1);
        station.codigoProduto.clear();
        station.Edit3Exit();
        QVERIFY(!station.tela.painelRecipienteVisivel);
    }
};

QTEST_MAIN(PesagemDesossaDetalheTest)
#include "tst_pesagemdesossadetalhe.moc"
