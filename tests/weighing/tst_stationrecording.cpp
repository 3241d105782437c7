// Reading raw-material labels and recording weighings, as the station does
// it on the demo plant (line 2, order 2001, the boxes of db/demo/80_estoque.sql):
// what each label leads to, what is written, and what is never written.
// The station's scale is fed frames through its own frame handling.

#include "PseudoTerminal.h"
#include "ScaleFrames.h"
#include "ScriptedPrompt.h"
#include "StationFixture.h"
#include "TestDatabase.h"
#include "db/SqlQuery.h"
#include "devices/PortNameSettings.h"
#include "weighing/StationConfirmation.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Origem = WeighingStation::ConfirmacaoPedido::Origem;

// Plays the operator on a weighing station: labels enter through DataPacketLeitorPacket(), weights
// through scale frames or a typed value, and the confirm key through confirma(). Results are read
// from the prompt's texts, from the outcome that the confirmation keeps, and from the tables over
// m_admin, which sees committed rows only. Rows written by one test remain for the next, so counts
// are compared as differences and a box is consumed by one test alone. Where a test changes demo
// data, a DatabaseChange carries the statement that puts it back.
class StationRecordingTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    db::Database m_admin;
    QTemporaryDir m_dir;
    ScriptedPrompt m_prompt;
    // Kept open for the whole run, as the mappings of COM1 and COM3 point at their links.
    PseudoTerminal m_com1;
    PseudoTerminal m_com3;

    // No row gives an invalid QVariant, which reads as 0 through toInt() and as null through
    // isNull().
    QVariant adminValue(const QString &sql)
    {
        db::SqlQuery q(m_admin);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }
    // The weights recorded from a box, in piece order.
    QStringList pesosDaCaixa(qint64 idLote)
    {
        db::SqlQuery q(m_admin);
        q.setSql(QStringLiteral("SELECT peso FROM zelta_pec.pesagem_desossa WHERE id_lote_entrada = %1 "
                                "ORDER BY numero")
                     .arg(idLote));
        q.open();
        QStringList pesos;
        // Fixed at three decimals, so weights are compared as text and to the gram. A box without
        // weighings gives an empty list, which is how a refusal is proved.
        for (int r = 0; r < q.recordCount(); ++r)
            pesos << QString::number(q.value(r, 0).toDouble(), 'f', 3);
        return pesos;
    }
    // Gives 1 for a box written off and 0 for one still in stock. A box that does not exist also
    // reads as 0.
    int cancelada(qint64 idLote)
    {
        return adminValue(
                   QStringLiteral("SELECT cancelado FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = %1")
                       .arg(idLote))
            .toInt();
    }
    // Puts a load on the scale: one unstable frame, then three stable ones with the same weight,
    // numbered 1 to 4. The weight is gross, so a caller that thinks in net weight must add the
    // tare.
    static void pesa(WeighingStation &station, double bruto)
    {
        int seq = 0;
        for (bool estavel : {false, true, true, true})
            station.frameBalanca(QString::fromLatin1(
                ScaleFrames::frame(ScaleFrames::Format::Toledo, bruto, estavel, 3, ++seq)));
    }
    // Takes the load off: an unstable frame on the way down, then a stable zero. Without it the
    // next weight would follow directly on the old load, and a load already recorded is not
    // recorded twice.
    static void esvazia(WeighingStation &station)
    {
        station.frameBalanca(
            QString::fromLatin1(ScaleFrames::frame(ScaleFrames::Format::Toledo, 0.5, false, 3, 0)));
        station.frameBalanca(
            QString::fromLatin1(ScaleFrames::frame(ScaleFrames::Format::Toledo, 0, true, 3, 0)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        qunsetenv("CLIENTNAME");
        QVERIFY(m_dir.isValid());
        // The environment is set before the port settings and the database are used, so that code
        // reading it later gets the temporary paths.
        qputenv("PESAGEM_CONFIG", QFile::encodeName(m_dir.filePath(QStringLiteral("station.ini"))));
        qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
        QString error;
        QVERIFY2(m_com1.open(m_dir.filePath(QStringLiteral("com1")), &error), qPrintable(error));
        // Mapped after the open, because the path comes from the terminal just opened.
        PortNameSettings().setMapping(QStringLiteral("COM1"), m_com1.linkPath());
        QVERIFY2(m_com3.open(m_dir.filePath(QStringLiteral("com3")), &error), qPrintable(error));
        PortNameSettings().setMapping(QStringLiteral("COM3"), m_com3.linkPath());
        m_admin.open(m_test.conninfo());
    }

    // Called before every test function and data row, so lastText() cannot return a message of an
    // earlier one.
    void init() { m_prompt.clear(); }

    // Reader mode: a label accepted is recorded at once with the box's
    // weight, one row per piece adding up to it exactly, and the box
    // written off by the operator; a refused one shows why and writes
    // nothing.
    void stockLabelInReaderMode_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<qint64>("idLote");
        QTest::addColumn<QString>("mensagem");
        // The weights the box should have in the end, not just those added now. An empty list
        // means that the box has no weighing at all.
        QTest::addColumn<QStringList>("pesos");

        QTest::newRow("valid box") << "0000100013" << qint64(100013) << QString() << QStringList{"58.150"};
        // Half of 120.455 is 60.2275, which three decimals cannot hold. One piece gets 60.228 and
        // the other 60.227, so the sum is still 120.455.
        QTest::newRow("two pieces") << "0000100003" << qint64(100003) << QString()
                                    << QStringList{"60.228", "60.227"};
        // The blanks around the code are deliberate: the label must be found all the same and
        // stored without them.
        QTest::newRow("three pieces")
            << "  0000100004 " << qint64(100004) << QString() << QStringList{"50.000", "50.000", "50.000"};
        QTest::newRow("more pieces than a rack")
            << "0000100005" << qint64(100005)
            << "Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade Máxima "
               "Configurada nos Parâmetros da Produção."
            << QStringList();
        // The box expired yesterday, counted from the day of the run, so the date in the message
        // is computed too.
        QTest::newRow("expired")
            << "0000100006" << qint64(100006)
            << QStringLiteral("Operação não permitida! Produto com data validade vencida "
                              "(%1)! Verifique!")
                   .arg(QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")))
            << QStringList();
        QTest::newRow("blocked")
            << "0000100007" << qint64(100007)
            << "Operação não permitida! Esse produto foi bloqueado pelo Setor: 3-CONTROLE DE "
               "QUALIDADE! Pelo motivo: 12-TEMPERATURA ACIMA DO LIMITE! Verifique!"
            << QStringList();
        QTest::newRow("returns warehouse")
            << "0000100008" << qint64(100008)
            << "Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: \"ALMOXARIFADO "
               "DEVOLUÇÕES\".\n É Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta "
               "para o "
               "Almoxarifado de Produção!"
            << QStringList();
        QTest::newRow("0 kg") << "0000100009" << qint64(100009)
                              << "Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!"
                              << QStringList();
        QTest::newRow("open return") << "0000100010" << qint64(100010)
                                     << "Operação não permitida! Esta etiqueta é de origem \"Devolução\" e a "
                                        "mesma encontra-se em aberto! É "
                                        "necessário concluir a Devolução para efetuar a saida desta etiqueta!"
                                     << QStringList();
        // Refused, yet with a weight: this box already has a weighing of 62.050, and the test
        // checks that it is still the only one.
        QTest::newRow("already weighed")
            << "0000100011" << qint64(100011) << "Etiqueta já lida na Desossa!" << QStringList{"62.050"};
        // A box id of 0 means there is no box to look up, and the checks on a single box are
        // skipped.
        QTest::newRow("not in stock")
            << "0000199999" << qint64(0) << "Etiqueta não localizada no estoque!" << QStringList();
        // Three characters are too short for a box code; the operator gets the same text as for an
        // unknown box.
        QTest::newRow("no layout for its length")
            << "123" << qint64(0) << "Etiqueta não localizada no estoque!" << QStringList();
    }
    void stockLabelInReaderMode()
    {
        QFETCH(QString, codigo);
        QFETCH(qint64, idLote);
        QFETCH(QString, mensagem);
        QFETCH(QStringList, pesos);
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Leitor);
        // Counts the weighings of all orders, so a row written to a wrong order would be noticed
        // as well.
        const int antes =
            adminValue(QStringLiteral("SELECT count(*) FROM zelta_pec.pesagem_desossa")).toInt();
        const qint64 topoAntes = station.Q_Principal.idAt(0);
        // Gives -1 when the totals query holds no row, to keep that apart from a total of 0.
        auto pesagensOp = [&station] {
            return station.Q_Total.isEmpty() ? -1
                                             : station.Q_Total.value(QStringLiteral("PESAGENS_OP")).toInt();
        };
        const int totalAntes = pesagensOp();
        // What the window shows when it is told the grids changed.
        int totalMostrado = totalAntes;
        // Reads the total at the moment the signal is handled. If the signal came before the
        // totals were queried again, the old number would be kept here and the last check of the
        // branch below would fail.
        QObject::connect(&station, &WeighingStation::gradesAtualizadas, &station,
                         [&] { totalMostrado = pesagensOp(); });
        // Drops what opening the station may have said; init() ran before that.
        m_prompt.clear();

        station.DataPacketLeitorPacket(codigo);

        const int depois =
            adminValue(QStringLiteral("SELECT count(*) FROM zelta_pec.pesagem_desossa")).toInt();
        if (!mensagem.isEmpty()) {
            QCOMPARE(m_prompt.lastText(), mensagem);
            QCOMPARE(depois, antes);
            QVERIFY(station.v_erro);
            // An id of 0 means that no box is linked, so a later confirmation cannot pick up the
            // refused one.
            QCOMPARE(station.materiaPrima.id_lote_entrada, qint64(0));
            QCOMPARE(station.Q_Principal.idAt(0), topoAntes);
            // Skips the unknown labels, which have no box, and the box weighed earlier, whose flag
            // is not this test's concern.
            if (idLote != 0 && pesos.isEmpty())
                QCOMPARE(cancelada(idLote), 0);
        } else {
            QVERIFY2(m_prompt.messages().isEmpty(), qPrintable(m_prompt.texts().join(QLatin1Char('|'))));
            // One row per piece: the box of three pieces adds three.
            QCOMPARE(depois, antes + pesos.size());
            QCOMPARE(cancelada(idLote), 1);
            // The name is stored in capitals although the login is in small letters.
            QCOMPARE(adminValue(QStringLiteral("SELECT usuario_cancelamento FROM zelta_pcp.lote_entrada "
                                               "WHERE id_lote_entrada = %1")
                                    .arg(idLote))
                         .toString(),
                     QStringLiteral("OPERADOR"));
            // DISTINCT folds equal pieces into one entry, so a single "L:code:OPERADOR" proves
            // that all rows of the box agree. One differing row would add a second entry after a
            // comma.
            QCOMPARE(adminValue(QStringLiteral("SELECT string_agg(DISTINCT forma_entrada || ':' || "
                                               "etiqueta_rastreabilidade || ':' || usuario, ',') FROM "
                                               "zelta_pec.pesagem_desossa WHERE id_lote_entrada = %1")
                                    .arg(idLote))
                         .toString(),
                     QStringLiteral("L:%1:OPERADOR").arg(codigo.trimmed()));
            // The grid shows the new rows on top; nothing stays linked.
            QCOMPARE(
                station.Q_Principal.idAt(0),
                adminValue(QStringLiteral("SELECT max(id_pesagem_desossa) FROM zelta_pec.pesagem_desossa "
                                          "WHERE id_lote_entrada = %1")
                               .arg(idLote))
                    .toLongLong());
            QCOMPARE(station.materiaPrima.id_lote_entrada, qint64(0));
            QCOMPARE(totalMostrado, totalAntes + int(pesos.size()));
        }
        // Runs for refused labels too, where the list must be empty or hold just the earlier
        // weighing.
        if (idLote != 0)
            QCOMPARE(pesosDaCaixa(idLote), pesos);
    }

    // The box is written off by its first weighing: read again it is no
    // longer in stock, and nothing more is written.
    void aBoxIsRecordedOnce()
    {
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Leitor);
        station.DataPacketLeitorPacket(QStringLiteral("0000100014"));
        QCOMPARE(pesosDaCaixa(100014), QStringList{"60.400"});
        station.DataPacketLeitorPacket(QStringLiteral("0000100014"));
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Etiqueta não localizada no estoque!"));
        // The list is compared whole, so a second row for the box would show even if its weight
        // were the same.
        QCOMPARE(pesosDaCaixa(100014), QStringList{"60.400"});
    }

    // The pieces a box brings tick the hook rack for its own weighing only:
    // the next weighing counts its own pieces again.
    void aBoxsPiecesDoNotCarryOver()
    {
        // Turns box 100018 into one of two pieces and 100 kg, which gives the two rows of 50.000
        // below.
        DatabaseChange duasPecas(
            m_admin,
            QStringLiteral("UPDATE zelta_pcp.lote_entrada SET quantidade = 2, peso = 100 "
                           "WHERE id_lote_entrada = 100018"),
            QStringLiteral("UPDATE zelta_pcp.lote_entrada SET quantidade = 1, peso = 57.25 "
                           "WHERE id_lote_entrada = 100018"));
        OPEN_STATION(f, "operador", 2, 2001);
        // Skips instead of failing, because the second half needs a manual weighing and that
        // depends on the operator's rights.
        if (!station.tela.itemManualHabilitado)
            QSKIP("the demo operator may not weigh by hand");
        station.escolheModo(WeighingStation::Leitor);
        station.DataPacketLeitorPacket(QStringLiteral("0000100018"));
        QCOMPARE(pesosDaCaixa(100018), (QStringList{"50.000", "50.000"}));
        // The hook rack is no longer ticked once the box is recorded.
        QVERIFY(!station.tares().taras.gancheira);

        station.escolheModo(WeighingStation::Manual);
        station.codigoProduto = QStringLiteral("1001");
        station.aplicaProduto();
        station.peso = 41;
        // The confirmation has to be armed before confirma() is called; on this line the test does
        // it itself.
        station.armaConfirmacao(true);
        station.confirma(Origem::Botao);
        // The manual weighing writes one row. Had the two pieces of the box been kept, there would
        // be two.
        QCOMPARE(station.confirmacao().ultimasPesagens().size(), 1);
    }

    // On a manual line the first weighing after typing the product is
    // recorded: entering the product leaves "F5 - Confirma" usable there.
    void manualLineRecordsTheFirstWeighing()
    {
        OPEN_STATION(f, "operador", 3, 3001);
        // The mode is not chosen by the test: this line opens in manual mode.
        QCOMPARE(station.modo(), int(WeighingStation::Manual));
        station.codigoProduto = QStringLiteral("2002");
        station.aplicaProduto();
        // Entering the product must leave the confirmation armed, so there is no armaConfirmacao()
        // call in this test. Adding one would hide the very thing being checked.
        QVERIFY(station.confirmacaoArmada());
        station.peso = 8.5;
        station.quantidade = 1;
        station.confirma(Origem::Botao);
        // Written with QVERIFY2 so that a failure shows the last message the operator got.
        QVERIFY2(station.confirmacao().ultimoDesfecho() == StationConfirmation::Desfecho::Gravada,
                 qPrintable(m_prompt.lastText()));
        QCOMPARE(station.confirmacao().ultimasPesagens().size(), 1);
    }

    // Labels of kinds the station does not read yet, and kinds read only
    // in another mode, are refused and change nothing.
    void otherLabelKindsAreRefused_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("grouped label outside reader and scale")
            << int(WeighingStation::Leitor) << "OP00000020100001001"
            << "É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos "
               "Agrupados por "
               "Lote! ";
        // Scale mode is chosen on purpose, since this kind of label is accepted in reader mode.
        QTest::newRow("hook rack outside reader mode")
            << int(WeighingStation::Balanca) << "G000000000000042"
            << "É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! ";
        // The mode is right here and the refusal comes from the lookup: the digits after P, 12,
        // name a pallet that is not found.
        QTest::newRow("pallet that does not exist")
            << int(WeighingStation::Leitor) << "P12"
            << "Não foi encontrado o Pallet 12, verifique se o mesmo foi desmontado!";
    }
    void otherLabelKindsAreRefused()
    {
        QFETCH(int, modo);
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(modo);
        const int antes =
            adminValue(QStringLiteral("SELECT count(*) FROM zelta_pec.pesagem_desossa")).toInt();
        m_prompt.clear();
        station.DataPacketLeitorPacket(codigo);
        QCOMPARE(m_prompt.lastText(), mensagem);
        QVERIFY(station.v_erro);
        // Compared with the count from before the label, so a refusal that still wrote a row would
        // fail here.
        QCOMPARE(adminValue(QStringLiteral("SELECT count(*) FROM zelta_pec.pesagem_desossa")).toInt(), antes);
    }

    // Scale mode with the weight limits of product 1001 (gross weight 58 kg,
    // limits 10 % and 150 %: 5.800 to 145.000 kg a piece): a weight outside
    // is refused with its text and never recorded; "Cancela&r" logs it,
    // closing the window does not. A weight inside is recorded once.
    void weightLimitsInScaleMode()
    {
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Balanca);
        station.CheckBox1Click(false); // confirm by F5
        station.codigoProduto = QStringLiteral("1001");
        station.aplicaProduto();
        const QString logs =
            QStringLiteral("SELECT count(*) FROM zelta_pec.pesagem_desossa_log WHERE descricao "
                           "LIKE 'PESO INVÁLIDO%'");
        const QString linhas = QStringLiteral("SELECT count(*) FROM zelta_pec.pesagem_desossa");
        const int logsAntes = adminValue(logs).toInt();
        const int linhasAntes = adminValue(linhas).toInt();
        // Read after the product is applied and added to every load, so the figures in this test
        // are net weights.
        const double tara = station.tares().total();

        // Weighs one net load from an empty scale and returns the outcome of its confirmation.
        auto confirma = [&](double liquido) {
            // A refused weight closes the session, so it is opened again before the next load.
            // When it is still open the button is left alone.
            if (!station.tela.f1Encerrar) {
                station.tela.f1Habilitado = true;
                station.SpeedButton10Click();
            }
            // Emptied first, so that each load counts as a new one.
            esvazia(station);
            pesa(station, liquido + tara);
            station.confirma(Origem::Botao);
            return station.confirmacao().ultimoDesfecho();
        };

        // The lower limit is 10 % of 58, or 5.800, and 5.799 is one gram short. The message rounds
        // to two decimals, which is why it shows 5.80 on both sides.
        QCOMPARE(confirma(5.799), StationConfirmation::Desfecho::Recusada);
        QCOMPARE(f.dialogs.mensagensPesagem().last(),
                 QStringLiteral("Peso Inválido !!! 5.80 abaixo do peso mínimo 5.80"));
        // One log row more, for the refusal that was cancelled.
        QCOMPARE(adminValue(logs).toInt(), logsAntes + 1);
        QVERIFY(!station.tela.f1Encerrar); // the session was closed

        // From here the message window is closed rather than cancelled, so the next refusal must
        // leave no log row.
        f.dialogs.fecharMensagemPesagem();
        // One gram above 150 % of 58, which is 145.000.
        QCOMPARE(confirma(145.001), StationConfirmation::Desfecho::Recusada);
        QCOMPARE(f.dialogs.mensagensPesagem().last(),
                 QStringLiteral("Peso Inválido !!! 145.00 acima do peso máximo 145.00"));
        // Still only the one row from the first refusal.
        QCOMPARE(adminValue(logs).toInt(), logsAntes + 1);
        QCOMPARE(adminValue(linhas).toInt(), linhasAntes);

        // Exactly the upper limit is accepted, so the range includes its end.
        QCOMPARE(confirma(145.0), StationConfirmation::Desfecho::Gravada);
        QCOMPARE(adminValue(linhas).toInt(), linhasAntes + 1);
        // F5 again on the same load: nothing new was weighed.
        station.armaConfirmacao(true);
        // Armed just before and with no frame in between, so the outcome depends only on the load
        // being the same.
        station.confirma(Origem::Botao);
        QCOMPARE(station.confirmacao().ultimoDesfecho(), StationConfirmation::Desfecho::Descartada);
        QCOMPARE(adminValue(linhas).toInt(), linhasAntes + 1);
    }

    // An order closed from another session after the station opened: the
    // next confirmation is refused and writes nothing; the box stays.
    void orderClosedElsewhereRefusesTheRecording()
    {
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Leitor);
        // Made after the station has opened, so the station still holds the order as open. The
        // refusal shows that the state is looked up again when recording.
        DatabaseChange fechada(m_admin,
                               QStringLiteral("UPDATE zelta_pcp.ordem_producao SET situacao = 'A' "
                                              "WHERE id_ordem_producao = 2001"),
                               QStringLiteral("UPDATE zelta_pcp.ordem_producao SET situacao = 'P' "
                                              "WHERE id_ordem_producao = 2001"));
        station.DataPacketLeitorPacket(QStringLiteral("0000100015"));
        QCOMPARE(m_prompt.lastText(),
                 QStringLiteral("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "));
        QCOMPARE(station.confirmacao().ultimoDesfecho(), StationConfirmation::Desfecho::Recusada);
        // Neither a weighing nor a write-off: the box can be read again once the order is open.
        QCOMPARE(pesosDaCaixa(100015), QStringList());
        QCOMPARE(cancelada(100015), 0);
    }

    // A box linked by a label is consumed only by the weighing of that
    // label: after a refusal or a change of mode, a manual weighing records
    // no box and writes none off; after a refused label F5 records nothing.
    void nothingStaysLinkedToALaterWeighing()
    {
        OPEN_STATION(f, "operador", 2, 2001);
        if (!station.tela.itemManualHabilitado)
            QSKIP("the demo operator may not weigh by hand");
        // In this mode the label links the box but records nothing, because the weight is still to
        // come from the scale.
        station.escolheModo(WeighingStation::LeitorBalanca);
        station.DataPacketLeitorPacket(QStringLiteral("0000100016"));
        QCOMPARE(station.materiaPrima.id_lote_entrada, qint64(100016));

        station.escolheModo(WeighingStation::Manual);
        // Changing the mode is what drops the link; no refusal or confirmation has happened yet.
        QCOMPARE(station.materiaPrima.id_lote_entrada, qint64(0));
        station.codigoProduto = QStringLiteral("1001");
        station.aplicaProduto();
        station.peso = 40;
        // Armed by hand, so the manual weighing goes through and its row can be inspected.
        station.armaConfirmacao(true);
        station.confirma(Origem::Botao);
        QCOMPARE(station.confirmacao().ultimoDesfecho(), StationConfirmation::Desfecho::Gravada);
        // value(0) gives 0 for an empty list, though the outcome checked above already says that
        // something was recorded.
        const qint64 id = station.confirmacao().ultimasPesagens().value(0);
        QVERIFY(adminValue(QStringLiteral("SELECT id_lote_entrada FROM zelta_pec.pesagem_desossa WHERE "
                                          "id_pesagem_desossa = %1")
                               .arg(id))
                    .isNull());
        // The box that was linked and then dropped is still in stock.
        QCOMPARE(cancelada(100016), 0);

        // A refused label, then F5: nothing.
        station.escolheModo(WeighingStation::Leitor);
        // Counted after the manual weighing, so only what follows is measured.
        const int antes =
            adminValue(QStringLiteral("SELECT count(*) FROM zelta_pec.pesagem_desossa")).toInt();
        station.DataPacketLeitorPacket(QStringLiteral("0000100007"));
        QVERIFY(station.v_erro);
        // Armed on purpose, so F5 is not ignored merely for being disabled.
        station.armaConfirmacao(true);
        station.confirma(Origem::Botao);
        // Whether F5 is refused or discarded is left open; what matters is that nothing is
        // recorded.
        QVERIFY(station.confirmacao().ultimoDesfecho() != StationConfirmation::Desfecho::Gravada);
        QCOMPARE(adminValue(QStringLiteral("SELECT count(*) FROM zelta_pec.pesagem_desossa")).toInt(), antes);
        QCOMPARE(cancelada(100007), 0);
    }
};

// The station is driven without its window, so no graphical application is needed.
QTEST_GUILESS_MAIN(StationRecordingTest)
#include "tst_stationrecording.moc"
