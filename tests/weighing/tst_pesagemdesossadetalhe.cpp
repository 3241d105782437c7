// The weighing station window driven offscreen on the demo plant, with its
// scales simulated on a pseudo-terminal and a 127.0.0.1 socket.

#include "../forms/ModalDriver.h"
#include "PseudoTerminal.h"
#include "ScaleFrames.h"
#include "ScriptedPrompt.h"
#include "StationFixture.h"
#include "TestDatabase.h"
#include "core/Translations.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "devices/PortNameSettings.h"
#include "devices/Rotinas.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "forms/TNumEdit.h"
#include "forms/ToolBarBand.h"
#include "labels/PrinterPortSettings.h"
#include "stops/TF_ControleParadaProducao.h"
#include "weighing/ProductionEntryList.h"
#include "weighing/gui/TF_PesagemDesossaDetalhe.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QAbstractButton>
#include <QTest>
#include <QToolButton>

#include <memory>

// The station window on the demo plant as an operator opens it from the
// list: a connection as the operator on company 1, the list on the line with
// the order selected, the window shown. Declares NAME and NAME##List.
#define OPEN_WINDOW(NAME, USER, LINHA, ORDEM)                                                                \
    db::Database NAME##Db;                                                                                   \
    StationFixture::connect(NAME##Db, m_test.conninfoAs(USER), 1);                                           \
    const std::unique_ptr<ProductionEntryList> NAME##List = StationFixture::lista(NAME##Db, LINHA, ORDEM);   \
    QVERIFY(NAME##List);                                                                                     \
    TF_PesagemDesossaDetalhe NAME(*NAME##List, nullptr);                                                     \
    NAME.show();                                                                                             \
    QVERIFY(QTest::qWaitForWindowExposed(&NAME))

using Pedido = WeighingStation::ConfirmacaoPedido;
// Lets the order travel inside a QVariant. QSignalSpy keeps signal arguments as QVariants, and
// serialScaleTakesASettlingLoadOnce unpacks one with value<Pedido>(). The macro has to stand at
// namespace scope, outside the test class.
Q_DECLARE_METATYPE(WeighingStation::ConfirmacaoPedido)

class PesagemDesossaDetalheTest : public QObject
{
    Q_OBJECT

private:
    // Supplies the connection strings: conninfo() for m_admin, conninfoAs(user) for the windows.
    // Declared before m_admin, so it is destroyed after that connection.
    TestDatabase m_test;
    // Connection for the test's own SQL, apart from the operator's connection each window gets. It
    // stays open for the whole run, and the temporary table in oneScaleDisablesTheSelector depends
    // on that.
    db::Database m_admin;
    // Holds station.ini and the two port links. The pseudo-terminals are declared after it, so
    // they are gone before the folder is removed.
    QTemporaryDir m_dir;
    // Collects the messages the station shows. It is shared by all tests and keeps its last text,
    // so a test that checks a message clears it first and cannot match one left by an earlier
    // test.
    ScriptedPrompt m_prompt;
    // The serial scale on COM1, opened once in initTestCase and fed through sendToledo.
    PseudoTerminal m_com1;
    PseudoTerminal m_com3; // the serial barcode reader

    // First column of the first row, or an invalid QVariant when the query finds nothing. Callers
    // then get an empty string from toString() or 0 from toInt(), not an error.
    QVariant value(const QString &sql)
    {
        db::SqlQuery q(m_admin);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }

    // The caller owns the list and must keep it alive longer than the window, which is built on a
    // reference to it. The result has to be checked for null before it is dereferenced.
    static std::unique_ptr<ProductionEntryList> lista(db::Database &db, qint64 idLinha, qint64 idOrdem)
    {
        return StationFixture::lista(db, idLinha, idOrdem);
    }

    // Inside this class the name hides QObject::connect, so a signal connection made here would
    // have to be written QObject::connect.
    static void connect(db::Database &db, const QString &conninfo, int empresa)
    {
        StationFixture::connect(db, conninfo, empresa);
    }

    // Only writes to the terminal. The station sees the frame later, through the event loop, so a
    // test must wait for its effect with a QTRY macro before checking that something did or did
    // not happen.
    static void sendToledo(PseudoTerminal &pty, double kg, bool stable)
    {
        pty.write(ScaleFrames::frame(ScaleFrames::Format::Toledo, kg, stable, 3, 0));
    }

private Q_SLOTS:
    // Runs once before the first test; a failed check here makes Qt Test skip all of them. The
    // environment is set before the port mappings are stored and before a window exists.
    void initTestCase()
    {
        qRegisterMetaType<WeighingStation::ConfirmacaoPedido>();
        // Cleared so that a value inherited from the session running the test cannot reach the
        // station.
        qunsetenv("CLIENTNAME");
        QVERIFY(m_dir.isValid());
        // qputenv takes bytes, so encodeName turns the path into the file system's encoding.
        qputenv("PESAGEM_CONFIG", QFile::encodeName(m_dir.filePath(QStringLiteral("station.ini"))));
        // On Unix, Qt takes its temporary folder from TMPDIR, so later temporary files land in
        // m_dir and disappear with it.
        qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
        QString error;
        QVERIFY2(m_com1.open(m_dir.filePath(QStringLiteral("com1")), &error), qPrintable(error));
        // The station knows its ports by names such as COM1. The mapping points that name to the
        // link, whose path is chosen here, while the system picks the terminal's device name.
        PortNameSettings().setMapping(QStringLiteral("COM1"), m_com1.linkPath());
        QVERIFY2(m_com3.open(m_dir.filePath(QStringLiteral("com3")), &error), qPrintable(error));
        PortNameSettings().setMapping(QStringLiteral("COM3"), m_com3.linkPath());
        m_admin.open(m_test.conninfo());
    }

    // A failed language check leaves no other language behind.
    void cleanup() { Translations::apply(Translations::Portuguese); }

    // The initial mode: the line's default, the entry's slaughter date and
    // the operator's permission.
    void initialMode_data()
    {
        // initialMode fetches these by name, with the same types. Qt Test checks the type of each
        // value streamed into a row, which is why the ids carry the LL suffix to match qint64.
        QTest::addColumn<QString>("operador");
        QTest::addColumn<qint64>("linha");
        QTest::addColumn<qint64>("ordem");
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("manualHabilitado");
        // The mode numbers also index rbModo: 0 scale, 1 manual, 2 reader, 3 reader and scale.
        // This row relies on initialMode clearing the slaughter date of order 2002, so the default
        // "B" stands and gives 0.
        QTest::newRow("scale line, no slaughter date") << "operador" << 2LL << 2002LL << "B" << 0 << true;
        // With a slaughter date the line's default gives way: "B" would be 0, but the window opens
        // in 2. The next row shows the same for "M".
        QTest::newRow("scale line, slaughter date: reader")
            << "operador" << 2LL << 2001LL << "B" << 2 << true;
        QTest::newRow("manual line, slaughter date: reader")
            << "operador" << 2LL << 2001LL << "M" << 2 << true;
        QTest::newRow("manual line") << "operador" << 3LL << 3001LL << "M" << 1 << true;
        // Same line, order and default as the row above. Only the operator differs, and without
        // the permission mode 1 falls back to 0 and its button is disabled.
        QTest::newRow("manual without permission: scale")
            << "operador2" << 3LL << 3001LL << "M" << 0 << false;
        // "A" already includes the reader, so the slaughter date does not reduce 3 to 2.
        QTest::newRow("reader and scale stays with a slaughter date")
            << "operador" << 1LL << 1001LL << "A" << 3 << true;
    }

    // Puts the row's default and slaughter date into the database first and opens the window
    // afterwards, because the window works out its mode while opening.
    void initialMode()
    {
        QFETCH(QString, operador);
        QFETCH(qint64, linha);
        QFETCH(qint64, ordem);
        QFETCH(QString, padrao);
        QFETCH(int, modo);
        QFETCH(bool, manualHabilitado);
        // Read before the update, since the undo statement below is built from it. The rows use
        // different lines, so the old value cannot be a constant.
        const QString padraoAntes =
            value(
                QStringLiteral(
                    "SELECT forma_entrada_padrao FROM zelta_pcp.linha_producao WHERE id_linha_producao = %1")
                    .arg(linha))
                .toString();
        // The first statement makes the change, the second undoes it when the object goes out of
        // scope. Being declared before the window, it outlives it, and the undo also runs when a
        // check returns early.
        DatabaseChange formaEntrada(m_admin,
                                    QStringLiteral("UPDATE zelta_pcp.linha_producao SET forma_entrada_padrao "
                                                   "= '%1' WHERE id_linha_producao = %2")
                                        .arg(padrao)
                                        .arg(linha),
                                    QStringLiteral("UPDATE zelta_pcp.linha_producao SET forma_entrada_padrao "
                                                   "= '%1' WHERE id_linha_producao = %2")
                                        .arg(padraoAntes)
                                        .arg(linha));
        // Held by pointer so that a change made only for order 2002 lasts to the end of the test;
        // an object local to the if block would be undone before the window opens.
        std::unique_ptr<DatabaseChange> semAbate;
        if (ordem == 2002)
            semAbate = std::make_unique<DatabaseChange>(
                m_admin,
                QStringLiteral(
                    "UPDATE zelta_pcp.ordem_producao SET data_abate = NULL WHERE id_ordem_producao = 2002"),
                QStringLiteral("UPDATE zelta_pcp.ordem_producao SET data_abate = CURRENT_DATE - 1 WHERE "
                               "id_ordem_producao = 2002"));
        m_prompt.clear();
        OPEN_WINDOW(window, operador, linha, ordem);
        QVERIFY(window.windowState() & Qt::WindowMaximized);
        // The station's own mode and the radio button are checked separately, since they could
        // disagree.
        QCOMPARE(window.estacao().modo(), modo);
        QVERIFY(window.rbModo[modo]->isChecked());
        QCOMPARE(window.rbModo[WeighingStation::Manual]->isEnabled(), manualHabilitado);
        // The selector belongs to the two modes that weigh on a scale, 0 and 3. isVisible() is
        // true only once the window is shown, which OPEN_WINDOW waits for.
        QCOMPARE(window.cmbBalanca->isVisible(), modo == 0 || modo == 3);
        // Two scales at this station: the selector can be used.
        if (modo == 0)
            QVERIFY(window.cmbBalanca->isEnabled());
        QCOMPARE(window.estacao().numero, window.estacao().numero_carcaca);
    }

    // A settling load on the TOLEDO scale is taken once; packets without a
    // session are ignored; with automatic weighing the confirmation is asked
    // for once per load.
    void serialScaleTakesASettlingLoadOnce()
    {
        // Each frame count below is a running total since the spy was made: 2 without a session,
        // 11 after the first load, 19 at the end. A frame added anywhere shifts the later totals.
        OPEN_WINDOW(window, QStringLiteral("operador"), 2, 2001);
        WeighingStation &station = window.estacao();
        QCOMPARE(station.modo(), 2); // a slaughter date: reader
        // click() acts as the operator does and emits clicked(); setChecked() would not.
        window.rbModo[0]->click();
        QCOMPARE(station.modo(), 0);
        // The port opens through the event loop, so the state is polled. No frame is sent before
        // the station reports the connection.
        QTRY_COMPARE(station.estadoBalanca(), DeviceState::Connected);
        QVERIFY(window.CheckBox1->isChecked()); // operador may weigh automatically
        // A spy counts only from its creation, so all three are made before the first frame is
        // sent.
        QSignalSpy taken(&station, &WeighingStation::pesoCapturado);
        QSignalSpy confirm(&station, &WeighingStation::confirmacaoSolicitada);
        // Every frame the port delivered: what the station did with a frame is
        // checked once the frame has arrived, never after a guessed wait.
        QSignalSpy frames(&station.balancas(), &StationScales::frameReceived);

        // No session yet: nothing is shown.
        sendToledo(m_com1, 15, true);
        sendToledo(m_com1, 15, true);
        // Waiting for both frames gives the next two checks their meaning: the frames did arrive,
        // and were still not shown or taken.
        QTRY_COMPARE(frames.count(), 2);
        QCOMPARE(window.Label8->text(), QString());
        QCOMPARE(taken.count(), 0);

        QTest::keyClick(&window, Qt::Key_F1);
        QVERIFY(station.captura.Pesando);
        QCOMPARE(window.SpeedButton10->text(), QStringLiteral("F1-E&ncerrar"));
        // Read from the station so that the expected net weights follow the plant's tare instead
        // of a literal. A tare of 3.3, for instance, turns 25.5 into 22.2.
        const double tara = station.tares().total();
        // A load still settling: three unstable readings, none of which may be taken, not even
        // 25.1 close to the final weight.
        for (double kg : {4.0, 18.0, 25.1})
            sendToledo(m_com1, kg, false);
        // More stable frames than a capture needs, to show that a load left on the scale is not
        // taken again.
        for (int i = 0; i < 6; ++i)
            sendToledo(m_com1, 25.5, true);
        // 2 earlier frames, 3 unstable and 6 stable make 11. Only when all have arrived does a
        // count of 1 prove that the repeats were ignored.
        QTRY_COMPARE(frames.count(), 11);
        QCOMPARE(taken.count(), 1);
        QCOMPARE(confirm.count(), 1);
        const Pedido pedido = confirm.first().first().value<Pedido>();
        QCOMPARE(pedido.origem, Pedido::Origem::PesagemAutomatica);
        // The request and Edit2 carry the net weight, while Label8 shows the gross 25.5 from the
        // scale. QCOMPARE compares doubles with a tolerance, so the subtraction needs no rounding.
        QCOMPARE(pedido.Peso_Gravar, 25.5 - tara);
        QCOMPARE(pedido.formaEntrada, QLatin1Char('B'));
        QCOMPARE(pedido.idOrdemProducao.toLongLong(), 2001LL);
        QCOMPARE(window.Edit2->Value(), 25.5 - tara);
        QCOMPARE(window.Label8->text(), QStringLiteral("25.500"));
        QVERIFY(window.B_Confirma->isEnabled());

        // Lifted and the next load: taken again.
        sendToledo(m_com1, 3, false);
        // The empty scale between the loads is what lets the next weight count as a new load
        // rather than a repeat of the first.
        sendToledo(m_com1, 0, true);
        for (int i = 0; i < 3; ++i)
            sendToledo(m_com1, 31.8, true);
        // The second capture can come before the last of the three frames has arrived, so this
        // wait does not fix the frame total; the wait for 19 below does.
        QTRY_COMPARE(taken.count(), 2);
        QCOMPARE(confirm.count(), 2);

        // Session closed: packets ignored again.
        QTest::keyClick(&window, Qt::Key_F1);
        QVERIFY(!station.captura.Pesando);
        sendToledo(m_com1, 5, false);
        sendToledo(m_com1, 40, true);
        sendToledo(m_com1, 40, true);
        // 11 + 2 for the unloading + 3 at 31.8 + 3 after closing make 19. By then the 40 kg frames
        // have been delivered too, so an unchanged count shows that they were ignored.
        QTRY_COMPARE(frames.count(), 19);
        QCOMPARE(taken.count(), 2);
        QCOMPARE(window.Label8->text(), QString());
        window.close();
    }

    // The network scale: chosen in the selector, connected, read by the
    // generic parser; its state shows when it goes away.
    void networkScaleShowsItsStateAndTakesTheWeight()
    {
        QTcpServer server;
        // No port is given, so the system picks a free one. It is known only now, which is why the
        // scale's row is updated at run time.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // Read before the update so that the undo can put it back. An aggregate returns one row
        // even when nothing matches; its NULL would become 0 here.
        const int portaAntes =
            value(QStringLiteral(
                      "SELECT max(ip_porta) FROM zelta_pcp.parametro_balanca_item WHERE comunicacao = 'I'"))
                .toInt();
        // Done before the window opens, so that the station finds the test's port when it
        // connects.
        DatabaseChange porta(
            m_admin,
            QStringLiteral(
                "UPDATE zelta_pcp.parametro_balanca_item SET ip_porta = %1 WHERE comunicacao = 'I'")
                .arg(server.serverPort()),
            QStringLiteral(
                "UPDATE zelta_pcp.parametro_balanca_item SET ip_porta = %1 WHERE comunicacao = 'I'")
                .arg(portaAntes));
        OPEN_WINDOW(window, QStringLiteral("operador"), 2, 2001);
        WeighingStation &station = window.estacao();
        window.rbModo[0]->click();
        QCOMPARE(window.cmbBalanca->count(), 2);
        window.cmbBalanca->setCurrentIndex(1);
        // setCurrentIndex() changes the selection but does not emit activated(), which Qt keeps
        // for a choice made by the user. Emitting it by hand stands for the operator's choice.
        Q_EMIT window.cmbBalanca->activated(1);
        QVERIFY(station.balancas().rede());
        // Waits at most 5 seconds for the station to connect. The QTRY below then runs the event
        // loop until the station's own side reports the connection.
        QVERIFY(server.waitForNewConnection(5000));
        // The test's end of the line, playing the scale. The server owns the socket, so it is not
        // deleted here.
        QTcpSocket *client = server.nextPendingConnection();
        QTRY_COMPARE(station.estadoBalanca(), DeviceState::Connected);
        QCOMPARE(window.lblEstadoBalanca->text(), deviceStateText(DeviceState::Connected));
        QSignalSpy taken(&station, &WeighingStation::pesoCapturado);
        QSignalSpy frames(&station.balancas(), &StationScales::frameReceived);
        // As on the serial port, frames count only within an open session.
        QTest::keyClick(&window, Qt::Key_F1);
        QVERIFY(station.captura.Pesando);
        client->write(ScaleFrames::frame(ScaleFrames::Format::Generic, 12.0, false, 2, 0));
        client->write(ScaleFrames::frame(ScaleFrames::Format::Generic, 22.4, true, 2, 0));
        client->write(ScaleFrames::frame(ScaleFrames::Format::Generic, 22.4, true, 2, 0));
        // One unstable and two equal stable frames: all three arrive, and one weight is taken.
        QTRY_COMPARE(frames.count(), 3);
        QCOMPARE(taken.count(), 1);
        QCOMPARE(window.Label8->text(), QStringLiteral("22.400"));
        // abort() drops the connection at once, without the orderly close, as when the scale loses
        // power or its cable is pulled.
        client->abort();
        QTRY_COMPARE(station.estadoBalanca(), DeviceState::Lost);
        QCOMPARE(window.lblEstadoBalanca->text(), deviceStateText(DeviceState::Lost));
        window.close();
    }

    void oneScaleDisablesTheSelector()
    {
        // Keeps the rows that the next change deletes. Objects are destroyed in reverse order, so
        // the rows are inserted back before this table is dropped; swapping the two declarations
        // would lose them. A temporary table is visible only to the connection that made it, so
        // both changes must use m_admin.
        DatabaseChange copia(m_admin,
                             QStringLiteral("CREATE TEMP TABLE itens_rede AS SELECT * FROM "
                                            "zelta_pcp.parametro_balanca_item WHERE comunicacao = 'I'"),
                             QStringLiteral("DROP TABLE itens_rede"));
        DatabaseChange semRede(
            m_admin, QStringLiteral("DELETE FROM zelta_pcp.parametro_balanca_item WHERE comunicacao = 'I'"),
            QStringLiteral("INSERT INTO zelta_pcp.parametro_balanca_item SELECT * FROM itens_rede"));
        OPEN_WINDOW(window, QStringLiteral("operador"), 2, 2001);
        window.rbModo[0]->click();
        // The selector is shown but locked: the operator still sees which scale is in use, with
        // nothing to choose from. initialMode checks the opposite case with two scales.
        QVERIFY(window.cmbBalanca->isVisible());
        QVERIFY(!window.cmbBalanca->isEnabled());
        window.close();
    }

    // Tares on the window: container and rods, fixed tares, the hook rack
    // and the balance beam, and the refusal of a negative tare.
    void taresOnTheWindow()
    {
        OPEN_WINDOW(window, QStringLiteral("operador"), 2, 2001);
        WeighingStation &station = window.estacao();
        window.rbModo[0]->click();
        // Trolley 3.3 at show (company 1's tares are not fixed).
        QCOMPARE(window.Label19->text(), QStringLiteral("-3.300"));
        QVERIFY(window.NumEdit1->isEnabled());
        m_prompt.clear();
        // The exit handlers are called directly with the value. A refusal returns false, sets
        // v_erro and shows a message.
        QVERIFY(!station.NumEdit1Exit(-1));
        QVERIFY(station.v_erro);
        QCOMPARE(m_prompt.lastText(),
                 QStringLiteral("Valor da tara carretilha não pode ser menor que zero!"));
        QCOMPARE(m_prompt.messages().last().fontSize, 20);
        QVERIFY(!station.edtTaraGancheiraExit(-0.1));
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Valor da tara gancheira não pode ser menor que zero!"));

        // Balance beam without a product: refused.
        station.codigoProduto.clear();
        // Asking to check the box without a product must leave it unchecked as well as show the
        // message.
        station.chkBalancimClick(true);
        QVERIFY(!window.chkBalancim->isChecked());
        QCOMPARE(m_prompt.lastText(), QStringLiteral("É Necessário informar o produto!"));

        // F8 with product 1001: its hook-rack tare 1.2, its balance beam 2.0.
        station.codigoProduto = QStringLiteral("1001");
        // F8 toggles the hook rack. Label19 shows the sum of the tares as a negative number: 3.3
        // for the trolley and 1.2 for the rack give -4.500.
        QTest::keyClick(&window, Qt::Key_F8);
        QVERIFY(window.CheckGancheira->isChecked());
        QCOMPARE(station.tares().taras.taraGancheira, 1.2);
        QCOMPARE(window.Label19->text(), QStringLiteral("-4.500"));
        station.chkBalancimClick(true);
        QVERIFY(window.chkBalancim->isChecked());
        // The balance beam adds its 2.0 to the 4.5 already there.
        QCOMPARE(window.Label19->text(), QStringLiteral("-6.500"));
        QTest::keyClick(&window, Qt::Key_F8); // unchecks the hook rack
        QVERIFY(!window.CheckGancheira->isChecked());
        // Without the rack's 1.2, the trolley's 3.3 and the beam's 2.0 remain: -5.300.
        QCOMPARE(window.Label19->text(), QStringLiteral("-5.300"));

        // A container product: two rods of 1.5 kg on the 10 kg container.
        station.codigoProduto = QStringLiteral("1003");
        // Setting codigoProduto only changes the field; this call makes the window follow the
        // product and swap Panel3 for the container panel.
        station.aplicaProduto();
        QVERIFY(window.pnlRecipiente->isVisible());
        QVERIFY(!window.Panel3->isVisible());
        station.escolheRecipiente(0);
        station.edtVarasExit(2);
        // 10 + 2 x 1.5 = 13. The container replaces the trolley, whose tare drops to 0, so the
        // total below is 13 plus the beam's 2.0.
        QCOMPARE(window.lblTaraTotalRecipiente->text(), QStringLiteral("13.000"));
        QCOMPARE(station.tares().taras.taraCarretilha, 0.0);
        QCOMPARE(window.Label19->text(), QStringLiteral("-15.000")); // with the balance beam still checked
        // ... but not in reader mode.
        station.escolheModo(WeighingStation::Leitor);
        QVERIFY(!window.pnlRecipiente->isVisible());
        window.close();
    }

    void fixedTaresOnlyInform()
    {
        // Changed before the window opens, since the fields are already locked when the test looks
        // at them.
        DatabaseChange fixa(
            m_admin,
            QStringLiteral("UPDATE zelta_pcp.parametros SET tara_fixa_desossa = 1 WHERE codigo_empresa = 1"),
            QStringLiteral("UPDATE zelta_pcp.parametros SET tara_fixa_desossa = 0 WHERE codigo_empresa = 1"));
        OPEN_WINDOW(window, QStringLiteral("operador"), 2, 2001);
        window.rbModo[0]->click();
        QVERIFY(!window.NumEdit1->isEnabled());
        QCOMPARE(window.estacao().tares().taras.taraCarretilha, 3.3);
        // 1.1 comes with the fixed tares; in taresOnTheWindow the rack's tare is product 1001's
        // own 1.2.
        QCOMPARE(window.estacao().tares().taras.taraGancheira, 1.1);
        m_prompt.clear();
        // With fixed tares the button changes nothing and only explains why. The prompt was
        // cleared just above, so the text belongs to this click.
        window.B_Tara->click();
        QCOMPARE(m_prompt.lastText(),
                 QStringLiteral("A tara da Carretilha foi fixada nos parâmetros com o valor atual!"));
        window.close();
    }

    // A closed entry: F1 refuses and every control but "&Sair" goes off;
    // the keys do nothing.
    void closedEntryLocksTheWindow()
    {
        // The refusal is set up by two changes together: production control switched off for the
        // company, and the order put in situation 'A' below. Both are undone after the window is
        // gone.
        DatabaseChange controle(
            m_admin,
            QStringLiteral(
                "UPDATE zelta_pcp.parametros SET utiliza_controle_producao = 0 WHERE codigo_empresa = 1"),
            QStringLiteral(
                "UPDATE zelta_pcp.parametros SET utiliza_controle_producao = 1 WHERE codigo_empresa = 1"));
        DatabaseChange encerrada(
            m_admin,
            QStringLiteral(
                "UPDATE zelta_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = 2001"),
            QStringLiteral(
                "UPDATE zelta_pcp.ordem_producao SET situacao = 'P' WHERE id_ordem_producao = 2001"));
        // Cleared before opening, because the message is expected as soon as scale mode is chosen,
        // before F1 is pressed.
        m_prompt.clear();
        OPEN_WINDOW(window, QStringLiteral("operador"), 2, 2001);
        window.rbModo[0]->click();
        // The scale mode's session switch already refuses.
        QCOMPARE(m_prompt.lastText(),
                 QStringLiteral("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "));
        QVERIFY(!window.estacao().teclasAtivas());
        // The keys are already off, so F1 must neither open a session nor bring the controls back.
        QTest::keyClick(&window, Qt::Key_F1);
        QVERIFY(!window.estacao().captura.Pesando);
        QVERIFY(!window.SpeedButton10->isEnabled());
        QVERIFY(!window.Edit3->isEnabled());
        QVERIFY(window.B_Sair->isEnabled());
        window.close();
    }
    // The species, typification and quality chosen stay chosen after a
    // reset; the first rows are chosen at show.
    void resetKeepsTheChosenLookups()
    {
        OPEN_WINDOW(window, QStringLiteral("operador"), 2, 2001);
        WeighingStation &station = window.estacao();
        // Species, typification and quality, in the order of the three queries checked at the end.
        QComboBox *combos[] = {window.DBLookupComboBox1, window.DBLookupComboBox2, window.DBLookupComboBox3};
        for (QComboBox *combo : combos) {
            QCOMPARE(combo->currentIndex(), 0);
            QVERIFY(combo->count() >= 3);
            // Row 2 is chosen as the operator would, through activated(), and row 1 is then merely
            // displayed. After the reset the combos must be back on 2, which proves that the
            // choice is remembered and not the index on display. Row 2 exists because the count
            // was checked to be at least 3.
            Q_EMIT combo->activated(2);
            combo->setCurrentIndex(1); // shown but not chosen
        }
        station.LimpaDados();
        for (QComboBox *combo : combos)
            QCOMPARE(combo->currentIndex(), 2);
        // recNo() counts from zero here, so it equals the combo's index.
        QCOMPARE(station.Q_Especie.recNo(), 2);
        QCOMPARE(station.Q_SiglaTipificacao.recNo(), 2);
        QCOMPARE(station.Q_QualidadeCarcaca.recNo(), 2);
        window.close();
    }
    // The window's keys reach it whatever control has the focus: F4 in the
    // species list goes to typification instead of opening the list.
    void functionKeysPassFocusedCombos()
    {
        OPEN_WINDOW(window, QStringLiteral("operador"), 2, 2001);
        // A widget has the focus only in the active window, so without this the hasFocus() checks
        // could fail.
        window.activateWindow();
        QTest::keyClick(&window, Qt::Key_F3);
        QTRY_VERIFY(window.DBLookupComboBox1->hasFocus());
        // Sent to the combo itself, not to the window. A QComboBox opens its list on F4, so the
        // window has to catch the key first.
        QTest::keyClick(window.DBLookupComboBox1, Qt::Key_F4);
        QTRY_VERIFY(window.DBLookupComboBox2->hasFocus());
        QVERIFY(!window.DBLookupComboBox1->view()->isVisible());
        window.close();
    }

    // Reader mode: each box read shows its own weight, although the weight
    // field keeps the focus after a recording.
    void eachLabelShowsItsWeight()
    {
        OPEN_WINDOW(window, QStringLiteral("operador"), 2, 2001);
        window.activateWindow();
        WeighingStation &station = window.estacao();
        station.escolheModo(WeighingStation::Leitor);
        // Two boxes in a row: the first read leaves the focus in Edit2, and the second must
        // replace its value all the same. With a single box the test could not tell.
        for (const auto &[caixa, peso] : {std::pair{"0000100016", 59.35}, std::pair{"0000100017", 61.8}}) {
            station.DataPacketLeitorPacket(QString::fromLatin1(caixa));
            // On failure the report shows the station's last message, which says why the label was
            // refused.
            QVERIFY2(!station.v_erro, qPrintable(m_prompt.lastText()));
            QTRY_VERIFY(window.Edit2->hasFocus());
            QCOMPARE(window.Edit2->Value(), peso);
        }
        window.close();
    }

    // A confirmation is operator activity for the stop control.
    void confirmationRestartsTheIdleTime()
    {
        // Built by hand because OPEN_WINDOW passes no stop control. The declarations go from the
        // connection to the list, the stop control and the window, so that each object outlives
        // those that use it.
        db::Database db;
        connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        auto list = lista(db, 2, 2001);
        QVERIFY(list);
        TF_ControleParadaProducao paradas(db);
        TF_PesagemDesossaDetalhe window(*list, &paradas);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Opening the window does not count as activity. This also makes the check after the
        // confirmation meaningful.
        QVERIFY(!paradas.controle().ultimaAtividade().isValid());
        // Called directly with no weight taken beforehand: the confirmation itself counts as
        // activity.
        window.estacao().confirma(Pedido::Origem::PesagemAutomatica);
        QVERIFY(paradas.controle().ultimaAtividade().isValid());
        window.close();
    }

    // The station fills its screen and can be resized; on a narrow screen
    // its toolbar wraps, so every button stays whole and within reach.
    void windowFitsANarrowScreen()
    {
        OPEN_WINDOW(window, QStringLiteral("operador"), 2, 2001);
        QVERIFY(window.windowState() & Qt::WindowMaximized);
        QVERIFY(window.minimumWidth() < window.maximumWidth());
        // The maximized state has to be left first, or the requested size would not hold. Size and
        // wrapping follow through events, hence the QTRY macros.
        window.setWindowState(Qt::WindowNoState);
        window.resize(760, 560);
        QTRY_COMPARE(window.width(), 760);
        ToolBarBand *band = window.Panel_ToolBar;
        QTRY_VERIFY(band->rows() >= 2);
        int visiveis = 0;
        for (QToolButton *button : band->findChildren<QToolButton *>()) {
            // isHidden() is true for a button hidden on purpose, and those take no room in the
            // band.
            if (button->isHidden())
                continue;
            ++visiveis;
            // Moves the button's rectangle into window coordinates, so that buttons at any depth
            // are compared alike. QRect::right() is the last pixel inside: a 60-pixel button at x
            // = 700 ends at 759 and still fits in 760.
            const QRect r(button->mapTo(&window, QPoint(0, 0)), button->size());
            QVERIFY2(r.right() < window.width() &&
                         r.bottom() < band->mapTo(&window, QPoint(0, band->height())).y(),
                     qPrintable(button->text()));
            // A button narrower than its size hint would have its caption cut.
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        }
        // Keeps the loop from passing with few or no buttons to check.
        QVERIFY(visiveis >= 12);
        // F1's caption changes without clipping it.
        window.rbModo[0]->click();
        QTest::keyClick(&window, Qt::Key_F1);
        QCOMPARE(window.SpeedButton10->text(), QStringLiteral("F1-E&ncerrar"));
        QVERIFY(window.SpeedButton10->width() >= window.SpeedButton10->sizeHint().width());
        // In scale mode the scale's state shares a row with the mode, the
        // scale and its options: its longest text wraps instead of widening
        // that row (and the window, past a 1024-pixel screen with the
        // plant's fonts).
        QLayout *linha = nullptr;
        // indexOf() gives -1 unless the layout holds the label directly, so this finds the row
        // itself and not the layouts around it.
        for (QLayout *l : window.findChildren<QLayout *>())
            if (l->indexOf(window.lblEstadoBalanca) >= 0)
                linha = l;
        QVERIFY(linha);
        window.lblEstadoBalanca->clear();
        // The row's minimum width without a state text, as the base for measuring what the longest
        // text adds.
        const int semEstado = linha->minimumSize().width();
        window.lblEstadoBalanca->setText(deviceStateText(DeviceState::Silent));
        // Layouts cache their size; this makes the next minimumSize() count the new text.
        linha->invalidate();
        // The text may add less than 80 pixels to the row. The report gives both widths, before
        // and after.
        QVERIFY2(linha->minimumSize().width() - semEstado < 80,
                 qPrintable(QStringLiteral("%1 -> %2").arg(semEstado).arg(linha->minimumSize().width())));
        window.close();
    }

    // A language change reaches the texts that follow the station's state:
    // F1's caption, the orders, the totals; and they come back.
    void stateTextsFollowTheLanguage()
    {
        OPEN_WINDOW(window, QStringLiteral("operador"), 2, 2001);
        // Reads the widgets afresh on each call. The checks below use positions in this list: 0 is
        // F1's caption, 1 the order, 2 and 3 the totals, 5 a grid title.
        auto texts = [&window] {
            return QStringList{window.SpeedButton10->text(),
                               window.cmbOrdemProducao->itemText(0),
                               window.lblTotalOP->text(),
                               window.pnlTotalProduto->title(),
                               window.lblTerminal->text(),
                               window.cxGrid1DBTableView1->model()->headerData(2, Qt::Horizontal).toString()};
        };
        const QStringList portugues = texts();
        QCOMPARE(portugues[0], QStringLiteral("F1-&Abrir"));
        QVERIFY2(portugues[1].startsWith(QStringLiteral("OP: ")), qPrintable(portugues[1]));
        QVERIFY2(portugues[2].startsWith(QStringLiteral("Pesagens: ")), qPrintable(portugues[2]));
        // Rewriting the order texts must not move the selection, so the index is kept for
        // comparison.
        const int ordem = window.cmbOrdemProducao->currentIndex();

        Translations::apply(Translations::English);
        // Delivers the language events still queued for all widgets at once. Without it the texts
        // could still be in the old language when read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        const QStringList ingles = texts();
        QCOMPARE(ingles[0], QStringLiteral("F1-&Open"));
        // Only the prefix is compared, as the rest of the text depends on the plant's data.
        QVERIFY2(ingles[1].startsWith(QStringLiteral("PO: ")), qPrintable(ingles[1]));
        QVERIFY2(ingles[2].startsWith(QStringLiteral("Weighings: ")), qPrintable(ingles[2]));
        QVERIFY2(ingles[3].startsWith(QStringLiteral("Product Total")), qPrintable(ingles[3]));
        QCOMPARE(ingles[5], QStringLiteral("Weight")); // the grid's titles too
        QCOMPARE(window.cmbOrdemProducao->currentIndex(), ordem);
        // Opening the weighing in English names F1 in English.
        window.rbModo[0]->click();
        QTest::keyClick(&window, Qt::Key_F1);
        QCOMPARE(window.SpeedButton10->text(), QStringLiteral("F1-Cl&ose"));

        Translations::apply(Translations::Portuguese);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        // The session opened in English is still open, so F1 must come back as the closing caption
        // and not as "F1-&Abrir". That is why the next line leaves out position 0 and compares the
        // others.
        QCOMPARE(window.SpeedButton10->text(), QStringLiteral("F1-E&ncerrar"));
        QCOMPARE(texts().mid(1), portugues.mid(1));
        window.close();
    }

    // Every button and box of the station the operator can reach has an Alt
    // letter of its own, in every language (F1's two captions are one
    // button).
    void altLettersAreDistinct_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("portuguese") << int(Translations::Portuguese);
        QTest::newRow("spanish") << int(Translations::Spanish);
        QTest::newRow("english") << int(Translations::English);
    }
    void altLettersAreDistinct()
    {
        QFETCH(int, language);
        // Opened in Portuguese and switched afterwards, so the captions checked are those set by a
        // language change on an open window.
        OPEN_WINDOW(window, QStringLiteral("operador"), 2, 2001);
        Translations::apply(language);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        // Each letter with the last caption that used it, so that a clash can name both captions.
        QHash<QChar, QString> letras;
        QStringList repetidas;
        for (QAbstractButton *b : window.findChildren<QAbstractButton *>()) {
            // Children in a window of their own, such as dialogs, have separate Alt letters.
            // isHidden() looks at the button's own state, so a button on a hidden panel can still
            // take part.
            if (b->isHidden() || b->window() != &window)
                continue;
            const QString texto = b->text();
            const qsizetype e = texto.indexOf(QLatin1Char('&'));
            // Skips captions without a mnemonic: no "&", one at the very end, or "&&", which
            // stands for a plain "&".
            if (e < 0 || e + 1 >= texto.size() || texto.at(e + 1) == QLatin1Char('&'))
                continue;
            // Alt letters ignore case, so "F1-E&ncerrar" counts as N.
            const QChar letra = texto.at(e + 1).toUpper();
            if (letras.contains(letra))
                repetidas << letras.value(letra) + QStringLiteral(" / ") + texto;
            letras.insert(letra, texto);
        }
        // Checked after the loop, so that one run reports every clash.
        QVERIFY2(repetidas.isEmpty(), qPrintable(repetidas.join(QStringLiteral("; "))));
        window.close();
    }

    // F3 in the product field lists the products the order item admits
    // (table 201's raw materials) and the chosen one becomes the product.
    void f3InTheProductFieldSearchesTheOrdersProducts()
    {
        OPEN_WINDOW(window, "operador", 2, 2001);
        // The search dialog has to exist before F3 is pressed, because it is found through
        // instance(). It uses windowDb, the connection declared by OPEN_WINDOW.
        TF_PesquisaGlobal5 pesquisa(windowDb);
        QVERIFY(TF_PesquisaGlobal5::instance());
        window.Edit3->setFocus();
        QStringList codigos;
        // Must be set up before the key is sent: F3 opens a modal dialog, and the key call returns
        // only once it is closed. By then the callback has filled codigos and made the choice.
        onNextModal([&](QWidget *modal) {
            auto *dialogo = qobject_cast<TF_PesquisaGlobal5 *>(modal);
            QVERIFY(dialogo);
            QAbstractItemModel *m = dialogo->DBGrid1->model();
            int escolhida = -1;
            for (int r = 0; r < m->rowCount(); ++r) {
                for (int c = 0; c < m->columnCount(); ++c) {
                    // The column is found by its title, so its position does not matter. The codes
                    // are trimmed because they may come padded with blanks.
                    if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Código")) {
                        codigos << m->index(r, c).data().toString().trimmed();
                        if (codigos.last() == QStringLiteral("1003"))
                            escolhida = r;
                    }
                }
            }
            QVERIFY(escolhida >= 0);
            // Picks the row of 1003 and accepts, as the operator would. The check above keeps an
            // index of -1 from getting here.
            dialogo->DBGrid1->setCurrentIndex(m->index(escolhida, 1));
            dialogo->B_OKClick();
        });
        QTest::keyClick(window.Edit3, Qt::Key_F3);
        // Sorted because only the set of products matters here, not the order in which the dialog
        // lists them.
        codigos.sort();
        QCOMPARE(codigos,
                 (QStringList{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")}));
        QCOMPARE(window.Edit3->text(), QStringLiteral("1003"));
        QCOMPARE(window.Label13->text(), QStringLiteral("PONTA DE AGULHA BOVINA"));
        QCOMPARE(window.estacao().codigoProduto, QStringLiteral("1003"));
    }

    // The station reads its label printer from what the printer-port window
    // keeps (PORTIMPRESSORA.INI in the working folder; "PRN" without one).
    void labelPrinterComesFromThePrinterWindowsFile()
    {
        QTemporaryDir pasta;
        const QString antes = QDir::currentPath();
        QVERIFY(QDir::setCurrent(pasta.path()));
        // Restores the working folder even if a check returns early. Declared after pasta, so it
        // runs first and the process has left the folder before it is deleted.
        const auto volta = qScopeGuard([&] { QDir::setCurrent(antes); });
        const QString secao = QStringLiteral("TF_PesagemDesossaDetalhe");
        // The new folder has no file yet, so the default passed in comes back.
        QCOMPARE(TF_PesagemDesossaDetalhe::LePortaImpressora(secao, QStringLiteral("PRN")),
                 QStringLiteral("PRN"));
        QString erro;
        QVERIFY2(
            PrinterPortSettings().gravaPortaImpressora(secao, QStringLiteral("tcp://127.0.0.1:9100"), &erro),
            qPrintable(erro));
        // The same call with the same default now returns the stored port: a kept value wins over
        // the default.
        QCOMPARE(TF_PesagemDesossaDetalhe::LePortaImpressora(secao, QStringLiteral("PRN")),
                 QStringLiteral("tcp://127.0.0.1:9100"));
    }
};

// Provides main() with a QApplication, which the widgets need, and runs the test slots. The class
// is declared in this .cpp, so moc's output has to be included after it.
QTEST_MAIN(PesagemDesossaDetalheTest)
#include "tst_pesagemdesossadetalhe.moc"
