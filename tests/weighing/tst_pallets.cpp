// Stock pallets read by their own label on the demo plant
// (db/demo/92_pallets.sql): a pallet recorded whole and dismantled, one with
// a box no longer in stock refused whole, two stations reading one pallet.

#include "LockingSession.h"
#include "PseudoTerminal.h"
#include "ScaleFrames.h"
#include "ScriptedPrompt.h"
#include "StationFixture.h"
#include "TestDatabase.h"
#include "db/SqlQuery.h"
#include "devices/PortNameSettings.h"
#include "weighing/GroupedLotWeighing.h"
#include "weighing/PalletReading.h"
#include "weighing/PalletWeighing.h"
#include "weighing/StationConfirmation.h"
#include "weighing/StationReading.h"

#include <libpq-fe.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Drives whole weighing stations against a demo database and then reads the tables back over a
// separate administrator connection, so that what is checked is what was committed. Most tests
// open a station, pick an entry mode, feed it a label or scale frames, and compare the last
// message, the number of weighings and the state of the pallet's boxes with what they were before.
// Recordings are not undone between tests, so each pallet that gets recorded is spent for the rest
// of the run and the order of the test functions matters. Temporary changes to the data are
// wrapped in scoped objects that carry their own undo statement. The label and share calculations
// are checked as plain functions, with tables of inputs.
class PalletsTest : public QObject
{
    Q_OBJECT

private:
    // Declared before the connection that uses it: members are destroyed in reverse order, so
    // m_admin goes away before the database fixture does.
    TestDatabase m_test;
    db::Database m_admin;
    // Holds the settings file and the link of the pseudo terminal, and so is declared before
    // m_com1, which is then destroyed first.
    QTemporaryDir m_dir;
    ScriptedPrompt m_prompt;
    PseudoTerminal m_com1;

    // First column of the first row, or an invalid QVariant when the query gives no row; callers
    // turn that into 0, an empty string or null. Running on a connection of its own, it cannot see
    // what a station has written but not yet committed.
    QVariant adminValue(const QString &sql)
    {
        db::SqlQuery q(m_admin);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }
    // Counts the whole table, with rows left by earlier tests included, so tests compare it with a
    // count taken at their own start and never with a fixed number.
    int pesagens()
    {
        return adminValue(QStringLiteral("SELECT count(*) FROM zelta_pec.pesagem_desossa")).toInt();
    }
    // The pallet's boxes as "box:weight recorded:written off", and whether
    // the pallet is dismantled.
    QString caixas(int pallet)
    {
        // The LEFT JOIN keeps boxes that were never recorded, shown with "-" for the weight:
        // "0000990001:-:0" is neither recorded nor written off, "0000920011:20.500:1" is both. A
        // box recorded twice would appear twice. The fixed order makes two results comparable as
        // strings.
        return adminValue(
                   QStringLiteral("SELECT string_agg(l.numero_caixa || ':' || COALESCE(p.peso::text, '-') "
                                  "|| ':' || l.cancelado, ',' ORDER BY l.numero_caixa) FROM "
                                  "zelta_pcp.lote_entrada l LEFT JOIN zelta_pec.pesagem_desossa p USING "
                                  "(id_lote_entrada) WHERE l.id_pallet = %1")
                       .arg(pallet))
            .toString();
    }
    // An unknown pallet also answers false, because a missing row and a null date both come back
    // as a null value.
    bool desmontado(int pallet)
    {
        return !adminValue(
                    QStringLiteral("SELECT data_desmontagem FROM zelta_pcp.pallet WHERE id_pallet = %1")
                        .arg(pallet))
                    .isNull();
    }

    // Takes the gross weight, so callers add the station's tares to the net weight they want. One
    // unstable frame comes first, then three stable ones with the same weight.
    static void pesa(WeighingStation &station, double bruto)
    {
        // Raised for each frame, so that repeated frames of equal weight still carry different
        // sequence numbers.
        int seq = 0;
        for (bool estavel : {false, true, true, true})
            station.frameBalanca(QString::fromLatin1(
                ScaleFrames::frame(ScaleFrames::Format::Toledo, bruto, estavel, 3, ++seq)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The variable could be inherited from the shell that starts the tests; without it the run
        // does not depend on the kind of session.
        qunsetenv("CLIENTNAME");
        QVERIFY(m_dir.isValid());
        // Has to be set before PortNameSettings is used below and before any station opens, so
        // that the mapping goes with this run's temporary directory.
        qputenv("PESAGEM_CONFIG", QFile::encodeName(m_dir.filePath(QStringLiteral("station.ini"))));
        qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
        QString error;
        QVERIFY2(m_com1.open(m_dir.filePath(QStringLiteral("com1")), &error), qPrintable(error));
        // COM1 now leads to the pseudo terminal's link, so no serial hardware is needed.
        PortNameSettings().setMapping(QStringLiteral("COM1"), m_com1.linkPath());
        m_admin.open(m_test.conninfo());
    }

    // Runs before every data row as well as every test, so lastText() cannot be a message left by
    // the row before.
    void init() { m_prompt.clear(); }

    // The pallet id of a 'P' label.
    void palletId_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<qint64>("id");
        QTest::newRow("short") << "P1" << qint64(1);
        QTest::newRow("zero padded") << "P000000000000012" << qint64(12);
        // Spaces are dropped both around the label and between the letter and the number.
        QTest::newRow("spaces around") << " P 7 " << qint64(7);
        QTest::newRow("letter inside") << "P12A" << qint64(0);
        QTest::newRow("sign") << "P-3" << qint64(0);
        // Zero is the answer for each label that cannot be read, so it can never stand for a real
        // pallet.
        QTest::newRow("no id") << "P" << qint64(0);
        // Nineteen digits that would still fit a qint64, whose maximum is about 9.22 x 10^18: the
        // label is refused for its length and not because the number overflows.
        QTest::newRow("too long") << "P1234567890123456789" << qint64(0);
    }
    void palletId()
    {
        QFETCH(QString, label);
        QFETCH(qint64, id);
        QCOMPARE(PalletReading::idPallet(label), id);
    }

    // Labels refused before anything is written: the pallet and every box
    // left as they were.
    void palletRefused_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("message");
        // The placeholder takes what follows the P, as a number or as raw text: P1X must be
        // reported as "1X" even though it gives no id.
        const QString naoEncontrado =
            QStringLiteral("Não foi encontrado o Pallet %1, verifique se o mesmo foi desmontado!");
        QTest::newRow("dismantled") << int(WeighingStation::Leitor) << "P3" << naoEncontrado.arg(3);
        QTest::newRow("unknown") << int(WeighingStation::Leitor) << "P99" << naoEncontrado.arg(99);
        QTest::newRow("not a number")
            << int(WeighingStation::Leitor) << "P1X" << naoEncontrado.arg(QStringLiteral("1X"));
        QTest::newRow("scale mode")
            << int(WeighingStation::Balanca) << "P1"
            << "É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! ";
        // Reader-and-scale mode does accept some pallets, as P6 shows further down; P5 is refused
        // for its kind, with the same message as in pure scale mode.
        QTest::newRow("reader and scale mode, not a carcass-rail pallet")
            << int(WeighingStation::LeitorBalanca) << "P5"
            << "É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! ";
    }
    void palletRefused()
    {
        QFETCH(int, modo);
        QFETCH(QString, label);
        QFETCH(QString, message);
        // The macro brings two names into scope, the fixture f and its station; the last argument
        // is the production order, 2001, on which the station starts.
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(modo);
        const int antes = pesagens();
        // Pallet 1 is watched in every row, whichever label is read. This relies on the test
        // running before palletRecordedWhole, which uses that pallet up.
        const QString pallet1 = caixas(1);
        station.DataPacketLeitorPacket(label);
        QCOMPARE(m_prompt.lastText(), message);
        QCOMPARE(pesagens(), antes);
        QCOMPARE(caixas(1), pallet1);
        QVERIFY(!desmontado(1));
        // The flag must be down after a refusal too, otherwise the station would still count as
        // being in the middle of a pallet.
        QVERIFY(!station.lendo_pallet);
    }

    // A pallet of three boxes: each recorded with its own label weight and
    // written off, and the pallet dismantled, in one commit; read again it
    // is not found.
    void palletRecordedWhole()
    {
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Leitor);
        QList<qint64> gravadas;
        // Ids are appended, so the check below holds whether the station announces the three
        // weighings in one signal or in several.
        connect(&station, &WeighingStation::pesagemGravada, this,
                [&gravadas](const QList<qint64> &ids) { gravadas << ids; });
        const int antes = pesagens();
        station.DataPacketLeitorPacket(QStringLiteral("P1"));
        QVERIFY2(!station.v_erro, qPrintable(m_prompt.lastText()));
        QCOMPARE(pesagens(), antes + 3);
        QCOMPARE(gravadas.size(), 3);
        // The weights are those on the labels, since no scale takes part in this mode; the final 1
        // marks each box as written off.
        QCOMPARE(caixas(1), QStringLiteral("0000920011:20.500:1,0000920012:22.250:1,0000920013:19.750:1"));
        // The user is stored in capitals although the station was opened as "operador".
        QCOMPARE(
            adminValue(QStringLiteral("SELECT usuario_desmontagem FROM zelta_pcp.pallet WHERE id_pallet = 1"))
                .toString(),
            QStringLiteral("OPERADOR"));
        QCOMPARE(
            adminValue(QStringLiteral("SELECT count(DISTINCT forma_entrada || id_ordem_producao) FROM "
                                      "zelta_pec.pesagem_desossa JOIN zelta_pcp.lote_entrada USING "
                                      "(id_lote_entrada) WHERE id_pallet = 1 AND forma_entrada = 'L' AND "
                                      "id_ordem_producao = 2001"))
                .toInt(),
            1);
        QVERIFY(!station.lendo_pallet);

        // Without this a message from the first reading could be mistaken for the answer to the
        // second.
        m_prompt.clear();
        station.DataPacketLeitorPacket(QStringLiteral("P1"));
        QCOMPARE(m_prompt.lastText(),
                 QStringLiteral("Não foi encontrado o Pallet 1, verifique se o mesmo foi desmontado!"));
        QCOMPARE(pesagens(), antes + 3);
    }

    // Five boxes, the third no longer in stock: nothing recorded, the pallet
    // intact; also when the box leaves the stock after the checks, before
    // the recording.
    void palletRefusedWhole()
    {
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Leitor);
        // Taken before the reading so that both halves of the test, the refusal in the checks and
        // the one at recording, are measured against the same state.
        const QString antesCaixas = caixas(2);
        const int antes = pesagens();
        station.DataPacketLeitorPacket(QStringLiteral("P2"));
        QVERIFY(station.v_erro);
        QVERIFY(!station.lendo_pallet);
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Etiqueta Inexistente!"));
        QCOMPARE(pesagens(), antes);
        QCOMPARE(caixas(2), antesCaixas);
        QVERIFY(!desmontado(2));

        // Puts the third box back in stock for the rest of the test, so that the checks can pass;
        // the second statement restores the demo data when the object goes out of scope.
        DatabaseChange emEstoque(
            m_admin,
            QStringLiteral("UPDATE zelta_pcp.lote_entrada SET expedido = 0 WHERE id_lote_entrada = 920023"),
            QStringLiteral("UPDATE zelta_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = 920023"));
        // The reading object is driven by hand from here, because DataPacketLeitorPacket would
        // check and record in one go and leave no moment to change the stock in between. The label
        // it would have received is set directly.
        station.CodBarra = QStringLiteral("P2");
        PalletReading pallet(station, station.leitura());
        PalletReading::Leitura l;
        QVERIFY2(pallet.valida(l), qPrintable(m_prompt.lastText()));
        // One request for each box, in box order: index 2 is box 920023, the one about to leave
        // the stock.
        QCOMPARE(l.pedidos.size(), 5);
        QCOMPARE(l.pedidos.at(2).pesoGravar, 22.0);
        // Another connection takes the box away after valida has passed. The requests in l are now
        // stale, and grava has to notice that from the database.
        m_admin.execute(
            QStringLiteral("UPDATE zelta_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = 920023"));
        m_prompt.clear();
        QVERIFY(!pallet.grava(l));
        // A different message from the one given by the checks, which shows that the refusal came
        // from the recording step.
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Etiqueta não localizada no estoque!"));
        QCOMPARE(pesagens(), antes);
        QCOMPARE(caixas(2), antesCaixas);
        QVERIFY(!desmontado(2));
    }

    // A pallet of two products: each box checked as its own product (on
    // this plant, with one stock-control order, on the current order).
    // Refused, it leaves the operator's order, product and what came with
    // it as they were: for a product outside the entry's family before any
    // box is checked, and for a box refused after its product was selected.
    void palletOfTwoProducts()
    {
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Leitor);
        // The row position in the order query is kept along with the product, because selecting
        // another box's product could move either of them.
        const int linha = station.Q_OrdemProducao.recNo();
        const QString produto = station.codigoProduto;
        // Compares row, product and order id together: a partial restore, such as the right
        // product on the wrong row, would fail.
        const auto escolhaIntacta = [&] {
            return station.Q_OrdemProducao.recNo() == linha && station.codigoProduto == produto &&
                   station.ordem(QStringLiteral("ID_ORDEM_PRODUCAO")).toLongLong() == 2001;
        };
        const int antes = pesagens();
        const QString pallet5 = caixas(5);
        {
            // Box 920052 is the pallet's second, so the first has already been accepted when this
            // one is refused. The inner block puts it back in stock before the next case.
            DatabaseChange expedida(
                m_admin,
                QStringLiteral(
                    "UPDATE zelta_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = 920052"),
                QStringLiteral(
                    "UPDATE zelta_pcp.lote_entrada SET expedido = 0 WHERE id_lote_entrada = 920052"));
            station.DataPacketLeitorPacket(QStringLiteral("P5"));
            QCOMPARE(m_prompt.lastText(), QStringLiteral("Etiqueta Inexistente!"));
            QVERIFY(escolhaIntacta());
            QCOMPARE(pesagens(), antes);
        }
        {
            // Switches on utiliza_rendimento and ties material 1 to family 1, which brings in the
            // family check on the pallet as a whole. Both settings are undone at the end of the
            // block.
            DatabaseChange rendimento(
                m_admin,
                QStringLiteral("UPDATE zelta.config_zelta SET utiliza_rendimento = 1; INSERT INTO "
                               "zelta_pcp.familia_materia_prima (id_familia, codigo_material) VALUES (1, 1)"),
                QStringLiteral(
                    "UPDATE zelta.config_zelta SET utiliza_rendimento = 0; DELETE FROM "
                    "zelta_pcp.familia_materia_prima WHERE id_familia = 1 AND codigo_material = 1"));
            // Opened by hand because the macro's name, station, is already taken here, and opened
            // only now so that it starts with the changed configuration.
            StationFixture g;
            QString why;
            QVERIFY2(g.open(m_test, QStringLiteral("operador"), 2, 2001, 1, &why), qPrintable(why));
            WeighingStation &comRendimento = *g.station;
            comRendimento.escolheModo(WeighingStation::Leitor);
            const int linhaG = comRendimento.Q_OrdemProducao.recNo();
            m_prompt.clear();
            comRendimento.DataPacketLeitorPacket(QStringLiteral("P5"));
            // The plural wording belongs to the check made over the whole pallet; the singular one
            // expected further down comes from the check of a single box.
            QCOMPARE(m_prompt.lastText(),
                     QStringLiteral("O(s) Produto(s) 1003 não pertence à Família BOVINOS - TRASEIRO"));
            QCOMPARE(comRendimento.Q_OrdemProducao.recNo(), linhaG);
            QCOMPARE(pesagens(), antes);
        }
        QCOMPARE(caixas(5), pallet5);
        QVERIFY(!desmontado(5));

        // Each box passes the confirmation's rules as if read alone: the
        // 1003 box is not of the entry's family, so the pallet is refused
        // whole, and everything its product brought is put back.
        station.tares().taras.taraCarretilha = 2.5;
        // Values that a change of product may replace are noted next to the tare of 2.5 set above,
        // so that the refusal can be shown to put back more than the product code.
        const double minimo = station.captura.PesoMinimoBalanca;
        const QString totalAntes = station.Q_Total.value(QStringLiteral("RESTANTE_KG_PRODUTO")).toString();
        m_prompt.clear();
        station.DataPacketLeitorPacket(QStringLiteral("P5"));
        QVERIFY(station.v_erro);
        // The pallet-wide check is off for this station, so the refusal comes only when the box of
        // product 1003 goes through the confirmation's rules.
        QCOMPARE(m_prompt.lastText(), QStringLiteral("O Produto 1003 não pertence à Família BOVINOS - TRASEIRO"));
        QCOMPARE(pesagens(), antes);
        QCOMPARE(caixas(5), pallet5);
        QVERIFY(!desmontado(5));
        QVERIFY(escolhaIntacta());
        QCOMPARE(station.tares().taras.taraCarretilha, 2.5);
        QCOMPARE(station.captura.PesoMinimoBalanca, minimo);
        QCOMPARE(station.Q_Total.value(QStringLiteral("RESTANTE_KG_PRODUTO")).toString(), totalAntes);
        QCOMPARE(int(station.modo()), int(WeighingStation::Leitor));

        // With 1003 in the family, the same pallet is recorded whole.
        DatabaseChange naFamilia(
            m_admin,
            QStringLiteral("INSERT INTO zelta_pcp.familia_produto (sequencial_produto, id_familia) VALUES (3, 1)"),
            QStringLiteral("DELETE FROM zelta_pcp.familia_produto WHERE sequencial_produto = 3 AND id_familia = 1"));
        m_prompt.clear();
        // The flag is still up from the refusal above; it is lowered so that the check after the
        // reading speaks for that reading alone.
        station.v_erro = false;
        station.DataPacketLeitorPacket(QStringLiteral("P5"));
        QVERIFY2(!station.v_erro, qPrintable(m_prompt.lastText()));
        QCOMPARE(pesagens(), antes + 2);
        // Both boxes land on order 2001 although their products differ.
        QCOMPARE(adminValue(
                     QStringLiteral("SELECT string_agg(l.numero_caixa || '>' || p.id_ordem_producao, ',' "
                                    "ORDER BY l.numero_caixa) FROM zelta_pec.pesagem_desossa p JOIN "
                                    "zelta_pcp.lote_entrada l USING (id_lote_entrada) WHERE l.id_pallet = 5"))
                     .toString(),
                 QStringLiteral("0000920051>2001,0000920052>2001"));
        QVERIFY(desmontado(5));
        // After a success the last box's product stays selected; only a refusal goes back to the
        // operator's choice.
        QCOMPARE(station.codigoProduto, QStringLiteral("1003"));
    }

    // A pallet recorded while another station records one of its boxes
    // alone: that station takes the order, then the box. The pallet's
    // routine takes the order before the pallet and its boxes, so with the
    // pallet held up between the two (a third session holds its row), the
    // other station waits behind it instead of closing a cycle: both end,
    // no deadlock.
    void palletAgainstOneOfItsBoxes()
    {
        // Three independent connections, because row locks only conflict between different
        // transactions. Each one keeps its transaction open until finish() is called.
        LockingSession guarda(m_test.conninfo());
        LockingSession pallet(m_test.conninfoAs(QStringLiteral("operador")));
        LockingSession outra(m_test.conninfo());
        QVERIFY(guarda.ok() && pallet.ok() && outra.ok());
        // Holds the row of pallet 8, which stops the recording routine at the point where it wants
        // that row.
        guarda.send(QStringLiteral("SELECT 1 FROM zelta_pcp.pallet WHERE id_pallet = 8 FOR UPDATE"));
        // Holding it: its statement done, its transaction still open.
        const auto segura = [this] {
            db::SqlQuery q(m_admin);
            // Matches by the end of the statement text. This query does not count itself: it is
            // active while it runs, and its own text ends in a quote mark.
            q.setSql(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE state = 'idle in transaction' "
                                    "AND datname = current_database() AND query LIKE '%FOR UPDATE'"));
            q.open();
            return q.value(0).toInt() == 1;
        };
        // The pallet's routine may only start once the row is surely held; sent earlier, it could
        // slip through without waiting and the overlap would not happen.
        QTRY_VERIFY_WITH_TIMEOUT(segura(), 10000);
        // Calls the database routine directly, with the box numbers as an array and one JSON
        // request for each box, its weights given as text.
        pallet.send(QStringLiteral(
            "SELECT count(*) FROM pkg_pesagem_desossa.grava_pallet(8, '{0000920081,0000920082}', "
            "'[{\"id_ordem_producao\": 2001, \"id_lote_entrada\": 920081, \"pesos\": [\"20\"], "
            "\"sequencial_produto\": 1, \"forma_entrada\": \"L\"}, {\"id_ordem_producao\": 2001, "
            "\"id_lote_entrada\": 920082, \"pesos\": [\"21\"], \"sequencial_produto\": 1, "
            "\"forma_entrada\": \"L\"}]')"));
        QTRY_VERIFY_WITH_TIMEOUT(pallet.waitingForLock(), 10000);
        // The box alone: the order, then the box.
        outra.send(QStringLiteral("SELECT 1 FROM zelta_pcp.ordem_producao WHERE id_ordem_producao = 2001 FOR "
                                  "UPDATE; SELECT 1 FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = "
                                  "920082 FOR UPDATE"));
        // This wait proves the lock order. The routine already holds order 2001 while it is stuck
        // on the pallet; had it begun with the pallet's row, this session would get both its rows
        // at once and the check would time out.
        QTRY_VERIFY_WITH_TIMEOUT(outra.waitingForLock(), 10000);
        // Finished in the order in which they wait: the guard frees the pallet's routine, and that
        // one frees the order for the last session. A deadlock would make PostgreSQL abort one of
        // them.
        QVERIFY(guarda.finish());
        QVERIFY(pallet.finish());
        QVERIFY(outra.finish());
    }

    // The link lost as the pallet's COMMIT goes out: the station cannot
    // know whether the server kept it, so it says so (check the grid)
    // instead of "cancelled", and never records it again by itself. Here
    // the server had not kept it: the pallet and its boxes are as before.
    void palletCommitWithoutAnswer()
    {
        // Builds a pallet of its own, so the failure is tried on boxes no other test uses. The row
        // of box 920041 is copied twice by generate_series: g = 1 gives id 990001 and number
        // "00009900" + "01", g = 2 gives 990002.
        m_admin.execute(QStringLiteral(R"(
            INSERT INTO zelta_pcp.pallet (id_pallet, codigo_empresa) VALUES (990, 1);
            INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto,
                   peso, quantidade, tipo_movimento, especie_movimento, data_validade, codigo_almoxarifado,
                   id_parametro_lote, id_linha_producao, codigo_sif, id_pallet)
            SELECT 990000 + g, '00009900' || lpad(g::text, 2, '0'), data_producao, sequencial_produto, peso,
                   quantidade, tipo_movimento, especie_movimento, data_validade, codigo_almoxarifado,
                   id_parametro_lote, id_linha_producao, codigo_sif, 990
              FROM zelta_pcp.lote_entrada, generate_series(1, 2) AS g
             WHERE id_lote_entrada = 920041)"));
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Leitor);
        int commits = 0;
        // Called with each statement before it is sent. At the first COMMIT the administrator ends
        // the station's server process and waits up to 10 seconds for it to be gone, so the COMMIT
        // meets a dead link and the server drops the open transaction.
        f.db.beforeStatement = [&](const QString &sql) {
            if (sql == QLatin1String("COMMIT") && ++commits == 1)
                m_admin.execute(QStringLiteral("SELECT pg_terminate_backend($1, 10000)"),
                                {PQbackendPID(f.db.handle())});
        };
        const int antes = pesagens();
        station.DataPacketLeitorPacket(QStringLiteral("P990"));
        // The hook refers to locals of this function, so it is removed before they go out of
        // scope; statements sent later are not counted either.
        f.db.beforeStatement = {};
        // A second COMMIT would mean that the station had tried the recording again.
        QCOMPARE(commits, 1);
        QVERIFY(station.v_erro);
        QVERIFY2(m_prompt.lastText().contains(QStringLiteral("Confira a pesagem na grade")),
                 qPrintable(m_prompt.lastText()));
        QVERIFY(!m_prompt.lastText().contains(QStringLiteral("Processo cancelado")));
        QCOMPARE(pesagens(), antes);
        QVERIFY(!desmontado(990));
        QCOMPARE(caixas(990), QStringLiteral("0000990001:-:0,0000990002:-:0"));
    }

    // Two stations check the same pallet; the first records it, the second
    // is refused at recording and consumes nothing.
    void twoStationsOnePallet()
    {
        OPEN_STATION(a, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Leitor);
        // The second station is opened by hand because the macro has already used the name station
        // in this scope.
        StationFixture b;
        {
            QString why;
            QVERIFY2(b.open(m_test, QStringLiteral("operador"), 2, 2001, 1, &why), qPrintable(why));
        }
        b.station->escolheModo(WeighingStation::Leitor);

        const int antes = pesagens();
        // Both readings are driven step by step, so that the two checks can be placed before the
        // first recording.
        station.CodBarra = QStringLiteral("P4");
        b.station->CodBarra = QStringLiteral("P4");
        PalletReading pa(station, station.leitura());
        PalletReading pb(*b.station, b.station->leitura());
        PalletReading::Leitura la;
        PalletReading::Leitura lb;
        // Both checks pass on the same intact pallet: checking reserves nothing, and only the
        // recording decides which station gets it.
        QVERIFY2(pa.valida(la), qPrintable(m_prompt.lastText()));
        QVERIFY2(pb.valida(lb), qPrintable(m_prompt.lastText()));
        QVERIFY(pa.grava(la));
        QVERIFY(!pb.grava(lb));
        QCOMPARE(m_prompt.lastText(),
                 QStringLiteral("Não foi encontrado o Pallet 4, verifique se o mesmo foi desmontado!"));
        QCOMPARE(pesagens(), antes + 2);
        // Counts the recordings of each box and takes the highest count, so 1 means that neither
        // box was recorded twice; the total alone would not tell which box the rows belong to.
        QCOMPARE(
            adminValue(QStringLiteral("SELECT count(*) FROM zelta_pec.pesagem_desossa WHERE id_lote_entrada "
                                      "IN (920041, 920042) GROUP BY id_lote_entrada ORDER BY 1 DESC LIMIT 1"))
                .toInt(),
            1);
    }

    // One weight shared over boxes by their label weights, to the gram, the
    // shares adding up to the weight.
    void weightShares_data()
    {
        QTest::addColumn<double>("peso");
        QTest::addColumn<QList<double>>("etiquetas");
        QTest::addColumn<QList<double>>("partes");
        // The labels add up to 20 kg, so each share is 19/20 of its label: 4 gives 3.8, 6 gives
        // 5.7 and 10 gives 9.5.
        QTest::newRow("4, 6 and 10 kg at 19 kg")
            << 19.0 << QList<double>{4, 6, 10} << QList<double>{3.8, 5.7, 9.5};
        // Each third rounds to 3.333, which would leave a gram over; the last box closes the sum,
        // 10 - 6.666 = 3.334.
        QTest::newRow("thirds") << 10.0 << QList<double>{1, 1, 1} << QList<double>{3.333, 3.333, 3.334};
        // Half of 3 g is 1.5 g, which rounds to the even 2 g and leaves 1 g for the second box.
        QTest::newRow("half a gram rounds to even, up")
            << 0.003 << QList<double>{1, 1} << QList<double>{0.002, 0.001};
        QTest::newRow("half a gram rounds to even, down")
            << 0.005 << QList<double>{1, 1} << QList<double>{0.002, 0.003};
        // Label weights set only the proportion and are no upper limit.
        QTest::newRow("heavier than labelled") << 22.0 << QList<double>{10, 10} << QList<double>{11, 11};
        QTest::newRow("one box takes it all") << 7.5 << QList<double>{20} << QList<double>{7.5};
        QTest::newRow("no box") << 10.0 << QList<double>{} << QList<double>{};
        // With labels adding up to zero there is no proportion to divide by, so the answer is an
        // empty list, the same as for no boxes.
        QTest::newRow("no label weight") << 10.0 << QList<double>{0, 0} << QList<double>{};
    }
    void weightShares()
    {
        QFETCH(double, peso);
        QFETCH(QList<double>, etiquetas);
        QFETCH(QList<double>, partes);
        QCOMPARE(PalletWeighing::partilha(peso, etiquetas), partes);
    }

    // A carcass-rail pallet in reader-and-scale mode: listed when read,
    // weighed whole, the weight shared over its boxes and the pallet
    // dismantled in one commit. Each share must be within its product's
    // weight limits (5.8 to 145 kg for product 1001): at 19 kg the 4 kg
    // box's share of 3.8 kg refuses the whole pallet.
    void carcassRailPalletWeighedWhole()
    {
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::LeitorBalanca);
        station.codigoProduto = QStringLiteral("1001");
        station.aplicaProduto();
        const int antes = pesagens();
        // Reads pallet P6 and weighs it at the given net weight. A check that fails in here
        // returns from the lambda, not from the test function.
        const auto pesaPallet = [&](double liquido) {
            m_prompt.clear();
            station.DataPacketLeitorPacket(QStringLiteral("P6"));
            QVERIFY2(!station.v_erro, qPrintable(m_prompt.lastText()));
            QCOMPARE(station.palletListado.caixas,
                     (QStringList{QStringLiteral("0000920061"), QStringLiteral("0000920062"),
                                  QStringLiteral("0000920063")}));
            // The station works on gross weight, so its own tares are added to reach the wanted
            // net weight.
            pesa(station, liquido + station.tares().total());
            // The station may already have recorded or refused the weight by itself; the button is
            // pressed only while the pallet is still listed and not recorded.
            if (station.confirmacao().ultimoDesfecho() != StationConfirmation::Desfecho::Gravada &&
                !station.palletListado.caixas.isEmpty()) {
                station.armaConfirmacao(true);
                station.confirma(WeighingStation::ConfirmacaoPedido::Origem::Botao);
            }
            // The list is emptied after a refusal as well, so the pallet has to be read again
            // before the next weighing.
            QVERIFY(station.palletListado.caixas.isEmpty());
        };

        pesaPallet(19.0);
        QCOMPARE(station.confirmacao().ultimoDesfecho(), StationConfirmation::Desfecho::Recusada);
        // Weighing messages are collected by the fixture's dialogs and not by the scripted prompt.
        QCOMPARE(f.dialogs.mensagensPesagem().last(),
                 QStringLiteral("Peso Inválido !!! 3.80 abaixo do peso mínimo 5.80"));
        QCOMPARE(pesagens(), antes);
        QCOMPARE(caixas(6), QStringLiteral("0000920061:-:0,0000920062:-:0,0000920063:-:0"));
        QVERIFY(!desmontado(6));

        if (!station.tela.f1Encerrar) {
            station.tela.f1Habilitado = true;
            station.SpeedButton10Click();
        }
        // The scale goes back to zero between the two weighings, as when the first load is taken
        // off.
        pesa(station, 0);
        // Twice the refused weight: 38/20 = 1.9, so the shares are 7.6, 11.4 and 19.0 kg, each
        // inside the limits of 5.8 to 145.
        pesaPallet(38.0);
        QVERIFY2(station.confirmacao().ultimoDesfecho() == StationConfirmation::Desfecho::Gravada,
                 qPrintable(m_prompt.lastText()));
        QCOMPARE(pesagens(), antes + 3);
        QCOMPARE(caixas(6), QStringLiteral("0000920061:7.600:1,0000920062:11.400:1,0000920063:19.000:1"));
        QVERIFY(desmontado(6));
        // Weighings made in reader-and-scale mode are stored as "A", where the pure reader mode
        // stores "L".
        QCOMPARE(adminValue(QStringLiteral("SELECT string_agg(DISTINCT forma_entrada, ',') FROM "
                                           "zelta_pec.pesagem_desossa JOIN zelta_pcp.lote_entrada USING "
                                           "(id_lote_entrada) WHERE id_pallet = 6"))
                     .toString(),
                 QStringLiteral("A"));
    }

    // A grouped label's parts, each checked.
    void groupedLabel_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("parts"); // empty: refused
        // Two letters, nine digits of key and eight of product: 000000209 gives 209 and 00001001
        // gives 1001. The label is 19 characters long once outer spaces are gone.
        QTest::newRow("production table") << "OP00000020900001001"
                                          << "OP 209 1001";
        QTest::newRow("receiving") << "RP12345678900000007"
                                   << "RP 123456789 7";
        QTest::newRow("spaces around") << " OP00000020900001001 "
                                       << "OP 209 1001";
        QTest::newRow("too short") << "OP12" << QString();
        // One digit more than the fixed length; the extra digit is not cut off to make the label
        // fit.
        QTest::newRow("too long") << "OP000000209000010011" << QString();
        QTest::newRow("letter in the key") << "OP0000002X900001001" << QString();
        QTest::newRow("letter in the product") << "OP0000002090000100X" << QString();
        QTest::newRow("sign in the key") << "OP-00000209000010011" << QString();
        // The length and the digits are right, but a key of zero is refused like a malformed one.
        QTest::newRow("zero key") << "OP00000000000001001" << QString();
        QTest::newRow("other kind") << "XP00000020900001001" << QString();
    }
    void groupedLabel()
    {
        QFETCH(QString, label);
        QFETCH(QString, parts);
        const auto e = GroupedLotWeighing::etiqueta(label);
        QCOMPARE(e.has_value(), !parts.isEmpty());
        // The parts are compared only when the label was accepted; the line above has already
        // settled whether it should have been.
        if (e)
            QCOMPARE(QStringLiteral("%1 %2 %3").arg(e->tipo).arg(e->chave).arg(e->codigoProduto), parts);
    }

    // The boxes a weight takes from a list.
    void boxesTaken_data()
    {
        QTest::addColumn<double>("peso");
        QTest::addColumn<QList<double>>("etiquetas");
        QTest::addColumn<QList<int>>("tomadas");
        const QList<double> caixas{10, 15, 8};
        // A weight equal to one box's label takes that box alone, even though going through the
        // list in order would have taken boxes 0 and 1.
        QTest::newRow("one box's weight") << 15.0 << caixas << QList<int>{1};
        QTest::newRow("within the first") << 4.0 << caixas << QList<int>{0};
        // 20 kg is more than the first box's 10 and within 10 + 15, so the second box is taken
        // although only part of it is needed.
        QTest::newRow("into the second") << 20.0 << caixas << QList<int>{0, 1};
        QTest::newRow("exactly two") << 25.0 << caixas << QList<int>{0, 1};
        QTest::newRow("all") << 33.0 << caixas << QList<int>{0, 1, 2};
        // The three boxes hold 33 kg; one gram more cannot be covered, and the answer is no boxes
        // rather than all of them.
        QTest::newRow("more than all") << 33.001 << caixas << QList<int>{};
        QTest::newRow("nothing weighed") << 0.0 << caixas << QList<int>{};
        QTest::newRow("negative") << -1.0 << caixas << QList<int>{};
    }
    void boxesTaken()
    {
        QFETCH(double, peso);
        QFETCH(QList<double>, etiquetas);
        QFETCH(QList<int>, tomadas);
        QCOMPARE(GroupedLotWeighing::caixasTomadas(peso, etiquetas), tomadas);
    }

    // A grouped label lists only the boxes of the order's traced origin when
    // it has one, and selects the first box's product on the station's
    // order of the label's table for it.
    void groupedLabelOriginAndOrder()
    {
        {
            // The order is traced to origin 77, and of the label's two boxes only 920072 shares
            // it; 920071 gets 78. The inner block undoes this before the second half of the test.
            DatabaseChange origem(
                m_admin,
                QStringLiteral(
                    "UPDATE zelta_pcp.ordem_producao SET id_recepcao_item_rastreado = 77 WHERE "
                    "id_ordem_producao = 2001; UPDATE zelta_pcp.lote_entrada SET id_rastreio_origem = "
                    "CASE id_lote_entrada WHEN 920071 THEN 78 ELSE 77 END WHERE id_lote_entrada IN "
                    "(920071, 920072)"),
                QStringLiteral(
                    "UPDATE zelta_pcp.ordem_producao SET id_recepcao_item_rastreado = NULL WHERE "
                    "id_ordem_producao = 2001; UPDATE zelta_pcp.lote_entrada SET id_rastreio_origem = "
                    "NULL WHERE id_lote_entrada IN (920071, 920072)"));
            OPEN_STATION(f, "operador", 2, 2001);
            station.escolheModo(WeighingStation::LeitorBalanca);
            station.codigoProduto = QStringLiteral("1001");
            station.aplicaProduto();
            station.DataPacketLeitorPacket(QStringLiteral("OP00000020900001001"));
            QVERIFY2(!station.v_erro, qPrintable(m_prompt.lastText()));
            QCOMPARE(station.palletListado.caixas, QStringList{QStringLiteral("0000920072")});
        }
        // The table's boxes moved to the station's table 201: read on the
        // order of product 1002, the label brings order 2001 of product 1001.
        DatabaseChange tabela(
            m_admin,
            QStringLiteral("UPDATE zelta_pcp.lote_entrada SET id_tabela_pcp = 201 WHERE id_lote_entrada IN "
                           "(920071, 920072)"),
            QStringLiteral("UPDATE zelta_pcp.lote_entrada SET id_tabela_pcp = 209 WHERE id_lote_entrada IN "
                           "(920071, 920072)"));
        // Starts on order 2002 on purpose, so that finding order 2001 afterwards shows that the
        // label changed it.
        OPEN_STATION(g, "operador", 2, 2002);
        station.escolheModo(WeighingStation::LeitorBalanca);
        m_prompt.clear();
        station.DataPacketLeitorPacket(QStringLiteral("OP00000020100001001"));
        QVERIFY2(!station.v_erro, qPrintable(m_prompt.lastText()));
        QCOMPARE(station.ordem(QStringLiteral("ID_ORDEM_PRODUCAO")).toLongLong(), qint64(2001));
        QCOMPARE(station.codigoProduto, QStringLiteral("1001"));
        // Only checks that the box is among those listed, since table 201 may have other boxes of
        // the product.
        QVERIFY(station.palletListado.caixas.contains(QStringLiteral("0000920071")));
    }

    // Boxes grouped by lot weighed whole: a malformed label refused with the
    // tares left alone; the label accepted zeroes them; 20 kg over boxes of
    // 10 and 15 kg writes both off, records one weighing of a new box of
    // 20 kg and leaves a box of 5 kg in stock on the pallet.
    void groupedLabelWeighedWhole()
    {
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::LeitorBalanca);
        station.codigoProduto = QStringLiteral("1001");
        station.aplicaProduto();
        // Leaves a tare of 3 kg that the two labels must treat differently: the refused one keeps
        // it, the accepted one clears it.
        QVERIFY(station.NumEdit1Exit(3.0));
        const int antes = pesagens();

        station.DataPacketLeitorPacket(QStringLiteral("OP12"));
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Etiqueta inválida!"));
        QCOMPARE(station.tares().valores().taraCarretilha, 3.0);
        QVERIFY(station.palletListado.caixas.isEmpty());

        m_prompt.clear();
        station.DataPacketLeitorPacket(QStringLiteral("OP00000020900001001"));
        QVERIFY2(!station.v_erro, qPrintable(m_prompt.lastText()));
        QCOMPARE(station.palletListado.caixas,
                 (QStringList{QStringLiteral("0000920071"), QStringLiteral("0000920072")}));
        QCOMPARE(station.tares().valores().taraCarretilha, 0.0);

        // The total is read after the label was accepted, so the 3 kg cleared by it are no longer
        // part of the gross weight.
        pesa(station, 20.0 + station.tares().total());
        if (station.confirmacao().ultimoDesfecho() != StationConfirmation::Desfecho::Gravada) {
            station.armaConfirmacao(true);
            station.confirma(WeighingStation::ConfirmacaoPedido::Origem::Botao);
        }
        QVERIFY2(station.confirmacao().ultimoDesfecho() == StationConfirmation::Desfecho::Gravada,
                 qPrintable(m_prompt.lastText()));
        // One weighing for the whole load, unlike the pallet test above, where each box gets its
        // own.
        QCOMPARE(pesagens(), antes + 1);
        // Ordered by weight, the result reads as the whole movement: 10 + 15 = 25 kg written off,
        // 20 kg recorded in a new box that is itself written off, and 25 - 20 = 5 kg left. It
        // needs both boxes back in table 209, where the previous test's undo puts them.
        QCOMPARE(
            adminValue(QStringLiteral(
                           "SELECT string_agg(l.peso || ':' || l.cancelado || ':' || "
                           "COALESCE(p.peso::text, '-') || ':' || COALESCE(p.forma_entrada, '-'), ',' ORDER "
                           "BY l.peso) FROM zelta_pcp.lote_entrada l LEFT JOIN "
                           "zelta_pec.pesagem_desossa p USING (id_lote_entrada) WHERE l.id_tabela_pcp = 209"))
                .toString(),
            QStringLiteral("5.000:0:-:-,10.000:1:-:-,15.000:1:-:-,20.000:1:20.000:A"));
        // The 5 kg box is the only one of the table not written off, so the query gives a single
        // row.
        QCOMPARE(
            adminValue(QStringLiteral("SELECT id_pallet FROM zelta_pcp.lote_entrada WHERE id_tabela_pcp = "
                                      "209 AND cancelado = 0"))
                .toInt(),
            7);
        // The pallet still carries the 5 kg box and so must not be marked as dismantled.
        QVERIFY(!desmontado(7));
        QVERIFY(station.palletListado.caixas.isEmpty());
        QCOMPARE(station.tares().valores().taraCarretilha, 0.0);
    }
};

// Runs with a core application only, so nothing used by these tests may create a widget; no
// display is needed.
QTEST_GUILESS_MAIN(PalletsTest)
#include "tst_pallets.moc"
