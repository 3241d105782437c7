// Carcass pieces read by their traceability labels and hook racks of boxes,
// on the demo plant (db/demo/82_destino.sql and 87_carcacas.sql): the
// label's form, the verdict on each carcass at order 1004, one carcass
// weighed and recorded, a rack of boxes recorded whole or not at all.

#include "LockingSession.h"
#include "PseudoTerminal.h"
#include "ScaleFrames.h"
#include "ScriptedPrompt.h"
#include "StationFixture.h"
#include "TestDatabase.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "devices/PortNameSettings.h"
#include "weighing/CarcassValidation.h"
#include "weighing/DestinationRequirements.h"
#include "weighing/HookRackReading.h"
#include "weighing/LabelsRead.h"
#include "weighing/RackPieces.h"
#include "weighing/StationConfirmation.h"
#include "weighing/StationReading.h"
#include "weighing/StationReversal.h"
#include "weighing/TraceabilityLabel.h"
#include "weighing/WeighingRecorder.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

using Origem = WeighingStation::ConfirmacaoPedido::Origem;
using Forma = TraceabilityLabel::Forma;

// Drives the station, the label checks and the recorder directly, in one process, against a test
// database that all the slots share. Sessions opened as "operador" do the operator's work, while
// m_admin prepares rows and reads back what was stored. Qt Test runs the slots in the order they
// are declared and recorded weighings stay behind, so the recording tests take different carcass
// pieces (1012 side A piece 1 here, 1012 side B there) and compare counts with one taken at their
// own start. A new test needs a piece no other one records.
class CarcassesTest : public QObject
{
    Q_OBJECT

private:
    // Gives two kinds of connection string: conninfo() for the sessions that prepare and check
    // rows, conninfoAs("operador") for those that act as the station.
    TestDatabase m_test;
    // A session of its own, apart from the stations', so what it reads back has been committed by
    // them and is not just pending in their transaction.
    db::Database m_admin;
    QTemporaryDir m_dir;
    // Collects the messages shown to the operator. lastText() keeps an old text until it is
    // replaced, so the tests call clear() before a step whose message they check; otherwise a
    // repeated text such as "Etiqueta já Lida!" could come from the step before.
    ScriptedPrompt m_prompt;
    // Stands behind the COM1 mapping for as long as the tests run. The weights do not travel
    // through it here: pesa() hands the frames straight to the station.
    PseudoTerminal m_com1;

    // Returns the first column of the first row. With no rows it returns an invalid QVariant,
    // which toInt() turns into 0, toString() into an empty text and isNull() into true, so a query
    // has to name a row that exists for such a check to mean something.
    QVariant adminValue(const QString &sql)
    {
        db::SqlQuery q(m_admin);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }
    // Counts the whole table, whatever the order or station, so a test compares it with the count
    // it took before its own steps and never with a fixed number.
    int pesagens()
    {
        return adminValue(QStringLiteral("SELECT count(*) FROM zelta_pec.pesagem_desossa")).toInt();
    }
    // Puts one load on the scale. Whether the station then confirms by itself is left open, so
    // callers look at ultimoDesfecho() afterwards and press confirm only if the weighing is not
    // yet recorded.
    static void pesa(WeighingStation &station, double bruto)
    {
        int seq = 0;
        // One unstable frame comes first, then three stable ones of the same gross weight,
        // numbered 1 to 4, as a load that settles. The numbering starts again at 1 with each call.
        for (bool estavel : {false, true, true, true})
            station.frameBalanca(QString::fromLatin1(
                ScaleFrames::frame(ScaleFrames::Format::Toledo, bruto, estavel, 3, ++seq)));
    }
    // Reader and scale with the order's product typed, ready for a label.
    static void leitorBalanca(WeighingStation &station)
    {
        // The mode is chosen before the product, and aplicaProduto() comes last because it takes
        // no argument and works on the code just put in codigoProduto.
        station.escolheModo(WeighingStation::LeitorBalanca);
        station.codigoProduto = QStringLiteral("1001");
        station.aplicaProduto();
    }
    // Confirms as the operator's button does, arming first. It returns nothing: a refusal shows
    // only in ultimoDesfecho() and in the unchanged number of weighings.
    static void confirma(WeighingStation &station)
    {
        station.armaConfirmacao(true);
        station.confirma(Origem::Botao);
    }

private Q_SLOTS:
    // Prepares the environment before any station or settings object exists. The order matters:
    // the directory must be valid before paths are built in it, and PESAGEM_CONFIG must be set
    // before PortNameSettings writes the COM1 mapping. If a check fails here, Qt Test runs none of
    // the tests.
    void initTestCase()
    {
        // Removed so that the outcome does not depend on the session from which the tests are
        // started.
        qunsetenv("CLIENTNAME");
        QVERIFY(m_dir.isValid());
        qputenv("PESAGEM_CONFIG", QFile::encodeName(m_dir.filePath(QStringLiteral("station.ini"))));
        // m_dir was created together with the test object, so it lies in the original temporary
        // directory. Temporary files that Qt makes from here on go inside it and disappear with
        // it.
        qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
        QString error;
        QVERIFY2(m_com1.open(m_dir.filePath(QStringLiteral("com1")), &error), qPrintable(error));
        PortNameSettings().setMapping(QStringLiteral("COM1"), m_com1.linkPath());
        m_admin.open(m_test.conninfo());
    }

    // Qt Test calls this before every test function and before every data row, so no row sees the
    // messages of the one before.
    void init() { m_prompt.clear(); }

    // The label's form, without the database.
    void labelForm_data()
    {
        // A label has 16 characters: R, 13 digits of slaughter record, one for the band and one
        // for the piece. The expected fields are filled only as far as the reading got: a bad
        // record leaves all at zero, a bad band keeps the record, a bad piece keeps record and
        // band. The normal form is set for valid labels only.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("forma");
        QTest::addColumn<QString>("normalizada");
        QTest::addColumn<qint64>("registro");
        QTest::addColumn<int>("banda");
        QTest::addColumn<int>("peca");
        QTest::addColumn<QString>("mensagem");

        // Traced: R, then 0000000001001 is record 1001, then band 1, then piece 1. Bands written
        // as digits are already in the normal form.
        QTest::newRow("digit band") << "R000000000100111" << int(Forma::Valida) << "R000000000100111"
                                    << 1001LL << 1 << 1 << QString();
        // The band may be a letter, A for 1 and B for 2, and the normal form has the digit, so
        // R0000000001001A3 becomes R000000000100113.
        QTest::newRow("letter band A") << "R0000000001001A3" << int(Forma::Valida) << "R000000000100113"
                                       << 1001LL << 1 << 3 << QString();
        // Blanks around the label are dropped before its length is judged: these 19 characters
        // hold a valid label of 16.
        QTest::newRow("letter band B, blanks around") << "  R0000000001001B2 " << int(Forma::Valida)
                                                      << "R000000000100122" << 1001LL << 2 << 2 << QString();
        // Thirteen nines do not fit in 32 bits, so the record has to stay a qint64 all the way.
        QTest::newRow("64-bit record") << "R999999999999912" << int(Forma::Valida) << "R999999999999912"
                                       << 9999999999999LL << 1 << 2 << QString();
        QTest::newRow("15 characters") << "R00000000010011" << int(Forma::Invalida) << QString() << 0LL << 0
                                       << 0 << "Etiqueta inválida!";
        QTest::newRow("17 characters") << "R0000000001001111" << int(Forma::Invalida) << QString() << 0LL << 0
                                       << 0 << "Etiqueta inválida!";
        // The message quotes the 13 characters of the record as they were read, leading zeros
        // included, and not a number.
        QTest::newRow("letter in the record") << "R00000000010X111" << int(Forma::Registro) << QString()
                                              << 0LL << 0 << 0 << "Registro Abate(00000000010X1) Inválido!";
        // A plain number conversion would take "-000000001001" as -1001, so the record has to be
        // checked as digits and not just as convertible.
        QTest::newRow("sign in the record") << "R-00000000100111" << int(Forma::Registro) << QString() << 0LL
                                            << 0 << 0 << "Registro Abate(-000000001001) Inválido!";
        // All 13 characters are digits here, yet a record of zero is refused with the same message
        // as one that is not a number.
        QTest::newRow("record zero") << "R000000000000011" << int(Forma::Registro) << QString() << 0LL << 0
                                     << 0 << "Registro Abate(0000000000000) Inválido!";
        // The piece, 1, is a good one, but it is expected as 0: reading stops at the band.
        QTest::newRow("band 3") << "R000000000100131" << int(Forma::Banda) << QString() << 1001LL << 0 << 0
                                << "Código de Barras com Banda (3) Inválida!";
        QTest::newRow("band C") << "R0000000001001C1" << int(Forma::Banda) << QString() << 1001LL << 0 << 0
                                << "Código de Barras com Banda (C) Inválida!";
        // Pieces 1, 2 and 3 are valid. Record and band were already read, so they keep their
        // values while the piece stays 0.
        QTest::newRow("piece 4") << "R000000000100114" << int(Forma::Peca) << QString() << 1001LL << 1 << 0
                                 << "Código de Barras com Origem (4) Inválida!";
        QTest::newRow("piece letter") << "R00000000010011X" << int(Forma::Peca) << QString() << 1001LL << 1
                                      << 0 << "Código de Barras com Origem (X) Inválida!";
    }
    // Compares each field as well as the message, so a label that is refused for the right reason
    // but leaves a stale record, band or piece behind fails too.
    void labelForm()
    {
        QFETCH(QString, texto);
        QFETCH(int, forma);
        QFETCH(QString, normalizada);
        QFETCH(qint64, registro);
        QFETCH(int, banda);
        QFETCH(int, peca);
        QFETCH(QString, mensagem);
        const TraceabilityLabel l = TraceabilityLabel::le(texto);
        QCOMPARE(int(l.forma), forma);
        QCOMPARE(l.normalizada, normalizada);
        QCOMPARE(l.idRegistroAbate, registro);
        QCOMPARE(l.banda, banda);
        QCOMPARE(l.tipoPeca, peca);
        QCOMPARE(l.mensagem(), mensagem);
        // Round trip for valid labels: the letter form, read again, must give the same normal
        // form. The second check makes sure comLetra() really differs from it, as R0000000001001A1
        // does from R000000000100111; if the two were equal the first check would prove nothing.
        if (l.valida()) {
            QCOMPARE(TraceabilityLabel::le(l.comLetra()).normalizada, normalizada);
            QVERIFY(l.comLetra() != normalizada);
        }
    }

    // Each carcass at order 1004 (markets UE and CL, slaughtered yesterday),
    // as the operator's station sees it.
    void carcassVerdicts_data()
    {
        // lidas holds the labels already read for the rack in progress, in normal form. An empty
        // mensagem means that the carcass is accepted. Messages are compared whole, line breaks
        // and blanks included.
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QStringList>("lidas");
        QTest::addColumn<QString>("mensagem");

        // Worked out from today's date, because the demo carcasses are dated relative to the day
        // of the run. The format is the one used in the message.
        const QString ontem = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
        const QString anteontem = QDate::currentDate().addDays(-2).toString(QStringLiteral("dd/MM/yyyy"));
        const QString p = QStringLiteral("1001");
        QTest::newRow("accepted") << "R000000000100111" << p << QStringList() << QString();
        QTest::newRow("accepted, band letter") << "R0000000001001A1" << p << QStringList() << QString();
        // The character before the last three is the letter O, not a zero, which is why the quoted
        // record ends in "10O1".
        QTest::newRow("malformed") << "R00000000010O111" << p << QStringList()
                                   << "Registro Abate(00000000010O1) Inválido!";
        QTest::newRow("band 3") << "R000000000100131" << p << QStringList()
                                << "Código de Barras com Banda (3) Inválida!";
        QTest::newRow("piece read at slaughter floor")
            << "R000000000101411" << p << QStringList() << "A Etiqueta já foi lida!";
        // Differs from the row above in the band only, 2 instead of 1. A piece that was read
        // blocks itself and not the other side of the same carcass.
        QTest::newRow("other piece of that record") << "R000000000101421" << p << QStringList() << QString();
        // The label comes with the band as a letter while the list has it as a digit, so this
        // passes only if the comparison is made on the normal form.
        QTest::newRow("already read for the rack")
            << "R0000000001012A1" << p << QStringList{QStringLiteral("R000000000101211")}
            << "Etiqueta já Lida!";
        QTest::newRow("no record") << "R000000000999911" << p << QStringList()
                                   << "Registro Abate (9999) não encontrado!";
        // Record 1015 is found, unlike 9999 above, but has no carcass weighing.
        // compositionAndReceivedCarcass() reads this same label again with a received box in
        // place, and there it is accepted.
        QTest::newRow("no carcass weighing")
            << "R000000000101511" << p << QStringList()
            << "Não foi encontrada a pesagem da carcaça para esta etiqueta lida!";
        QTest::newRow("slaughtered two days ago")
            << "R000000000100411" << p << QStringList()
            << QStringLiteral(
                   "Operação não permitida!\nEsta etiqueta pertence ao abate de \"%1\", diferente da "
                   "data de abate informada no lote \"%2\"!")
                   .arg(anteontem, ontem);
        QTest::newRow("origin MI")
            << "R000000000100211" << p << QStringList()
            << QStringLiteral(
                   "O Mercado Destino \"UE\" - UNIÃO EUROPEIA da O.V. não permite carcaças habilitada "
                   "para \"MI\" - MERCADO INTERNO");
        QTest::newRow("Chile classification")
            << "R000000000100311" << p << QStringList()
            << QStringLiteral("O Mercado Destino \"CHILE\" da O.V. não permite a Classificação Chile \"N\"");
        QTest::newRow("lot disqualified")
            << "R000000000101111" << p << QStringList()
            << QStringLiteral("Operação não permitida!\nEsta carcaça pertence a um lote "
                              "desclassificado para o Mercado de Destino UNIÃO "
                              "EUROPEIA!");
        // The label is the one accepted in the first row, so the missing product is the only
        // reason left for a refusal.
        QTest::newRow("no product") << "R000000000100111" << QString() << QStringList()
                                    << "É necessário informar o produto!";
    }
    // Calls the validation without a station around it: the values a station would supply (order,
    // product, labels of the rack) are passed in Leitura, and nothing is recorded, so the rows do
    // not influence each other.
    void carcassVerdicts()
    {
        QFETCH(QString, etiqueta);
        QFETCH(QString, produto);
        QFETCH(QStringList, lidas);
        QFETCH(QString, mensagem);

        db::Database db;
        StationFixture::connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        const auto list = StationFixture::lista(db, 1, 1004);
        QVERIFY(list);
        const StationContext ctx = StationContext::fromList(*list);
        DestinationRequirements destino(db, ctx, true);
        CarcassValidation v(db, ctx, destino);
        CarcassValidation::Leitura l;
        l.codBarra = etiqueta;
        l.idOrdemProducao = 1004;
        l.codigoProduto = produto;
        l.lidas = lidas;
        const CarcassValidation::Resultado r = v.valida(l);
        QCOMPARE(r.recusa.mensagem, mensagem);
        if (mensagem.isEmpty()) {
            const TraceabilityLabel e = TraceabilityLabel::le(etiqueta);
            QCOMPARE(r.etiqueta.normalizada, e.normalizada);
            // In the demo plant a carcass weighing has the id 70000 plus the slaughter record, so
            // record 1001 must give 71001. New demo carcasses used in accepted rows have to keep
            // to this.
            QCOMPARE(r.idCarcacaPesagem, double(70000 + e.idRegistroAbate));
            QCOMPARE(r.idEspecie.toInt(), 1);
        }
    }

    // A product composed of pieces of the carcass side: its label is
    // already read when any of those pieces was read on that side. A piece
    // without carcass weighing counts as weighed when its quarter's box was
    // received traced from another plant.
    void compositionAndReceivedCarcass_data()
    {
        // tipoRecepcao is written into the reception that the test inserts, so it matters only to
        // the rows on record 1015. carcaca is the expected carcass weighing, 0 where the label is
        // refused.
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("tipoRecepcao");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<double>("carcaca");

        // This is piece 2 of side A of record 1014, which itself was not read. Piece 1 of that
        // side was, and the family of the component carries traceability reference 1, so the label
        // counts as read.
        QTest::newRow("component read on that side") << "R000000000101412"
                                                     << "R"
                                                     << "A Etiqueta já foi lida!" << 0.0;
        // Nothing of the composition was read on side B, so the label passes with the ordinary
        // carcass weighing, 70000 + 1014 = 71014.
        QTest::newRow("component not read on the other side") << "R000000000101422"
                                                              << "R" << QString() << 71014.0;
        // With no weighing of its own the carcass is accepted with id 1 instead of one from the
        // 70000 range. Reception types R, E and C lead to this, X does not.
        QTest::newRow("received traced carcass") << "R000000000101511"
                                                 << "R" << QString() << 1.0;
        QTest::newRow("received for export") << "R000000000101511"
                                             << "E" << QString() << 1.0;
        QTest::newRow("received by purchase") << "R000000000101511"
                                              << "C" << QString() << 1.0;
        QTest::newRow("received otherwise")
            << "R000000000101511"
            << "X"
            << "Não foi encontrada a pesagem da carcaça para esta etiqueta lida!" << 0.0;
        // The quarter inserted by the test is of band A, so a label of band 2 finds no received
        // box, even with an accepted reception type.
        QTest::newRow("received, other side")
            << "R000000000101521"
            << "R"
            << "Não foi encontrada a pesagem da carcaça para esta etiqueta lida!" << 0.0;
    }
    // The fixture is built and removed again for each row. Its undo deletes in the reverse order
    // of the inserts, so that rows go before those they refer to. It empties
    // composicao_rastreabilidade and familia_materia_prima completely, so other tests cannot count
    // on rows there and have to add their own.
    void compositionAndReceivedCarcass()
    {
        QFETCH(QString, etiqueta);
        QFETCH(QString, tipoRecepcao);
        QFETCH(QString, mensagem);
        QFETCH(double, carcaca);

        // Product 1001 is composed of 1002, a material of a hindquarter
        // family; record 1015's band A hindquarter came in a received box.
        DatabaseChange fixture(
            m_admin,
            QStringLiteral(
                "INSERT INTO zelta_mat.material (codigo_material, sequencial_produto) VALUES (990002, 2); "
                "INSERT INTO zelta_pcp.familia (id_familia, descricao, referencia_rastreabilidade) VALUES "
                "(990, 'TRASEIRO RASTREADO', 1); "
                "INSERT INTO zelta_pcp.familia_materia_prima VALUES (990, 990002); "
                "INSERT INTO zelta_ven.composicao_rastreabilidade VALUES (1, 2); "
                "INSERT INTO zelta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, tipo_recepcao) "
                "VALUES (990, 1, '%1'); "
                "INSERT INTO zelta_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado) VALUES (990); "
                "INSERT INTO zelta_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, "
                "sequencial_produto, id_recepcao_item_rastreado, peso) VALUES (990, 990, 1, 990, 50); "
                "INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, "
                "peso, "
                "codigo_almoxarifado, id_parametro_lote, data_validade, id_item_recepcao_produto) VALUES "
                "(100098, '0000100098', 1, 50, 10, 1, CURRENT_DATE + 5, 990); "
                "INSERT INTO zelta_pcp.quarteio (id_quarteio, sequencial_produto, id_registro_abate, banda, "
                "tipo_peca, id_lote_entrada, origem) VALUES (900098, 1, 1015, 'A', 1, 100098, 'H')")
                .arg(tipoRecepcao),
            QStringLiteral(
                "DELETE FROM zelta_pcp.quarteio WHERE id_quarteio = 900098; "
                "DELETE FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = 100098; "
                "DELETE FROM zelta_ven.item_recepcao_produto WHERE id_item_recepcao_produto = 990; "
                "DELETE FROM zelta_pcp.recepcao_item_rastreado WHERE id_recepcao_item_rastreado = "
                "990; "
                "DELETE FROM zelta_ven.recepcao_produto WHERE id_recepcao_produto = 990; "
                "DELETE FROM zelta_ven.composicao_rastreabilidade; "
                "DELETE FROM zelta_pcp.familia_materia_prima; "
                "DELETE FROM zelta_pcp.familia WHERE id_familia = 990; "
                "DELETE FROM zelta_mat.material WHERE codigo_material = 990002"));
        db::Database db;
        StationFixture::connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        const auto list = StationFixture::lista(db, 1, 1008);
        QVERIFY(list);
        const StationContext ctx = StationContext::fromList(*list);
        DestinationRequirements destino(db, ctx, true);
        CarcassValidation v(db, ctx, destino);
        // lidas is left empty, so a label reported as already read can only have been found in the
        // database.
        CarcassValidation::Leitura l;
        l.codBarra = etiqueta;
        l.idOrdemProducao = 1008;
        l.codigoProduto = QStringLiteral("1001");
        const CarcassValidation::Resultado r = v.valida(l);
        QCOMPARE(r.recusa.mensagem, mensagem);
        QCOMPARE(r.idCarcacaPesagem, carcaca);
    }

    // One carcass read and weighed: one row with its record, band, species,
    // mode and normal label. The same piece again, in either form of its
    // band, is refused; a malformed label leaves nothing for F5 to record.
    void oneCarcassRecorded()
    {
        // The macro takes user, line and order, and declares the f and station used below.
        OPEN_STATION(f, "operador", 1, 1004);
        leitorBalanca(station);
        const int antes = pesagens();
        // The label arrives with its band as a letter. The query further down looks for
        // R000000000101211, so the row has to be stored in normal form.
        station.DataPacketLeitorPacket(QStringLiteral("R0000000001012A1"));
        QVERIFY2(!station.v_erro, qPrintable(m_prompt.lastText()));
        QCOMPARE(station.materiaPrima.id_registro_abate, 1012.0);
        pesa(station, 65.3);
        // The frames may already have led to an automatic confirmation, and a second confirm would
        // then run without a piece and replace the outcome that is checked next.
        if (station.confirmacao().ultimoDesfecho() != StationConfirmation::Desfecho::Gravada)
            confirma(station);
        QCOMPARE(station.confirmacao().ultimoDesfecho(), StationConfirmation::Desfecho::Gravada);
        QCOMPARE(pesagens(), antes + 1);
        // The fields are record, band, species, entry mode and order. concat_ws leaves out NULLs,
        // so a column that was not filled shortens the text and fails the comparison.
        QCOMPARE(adminValue(
                     QStringLiteral(
                         "SELECT concat_ws('|', id_registro_abate, banda, id_especie_gado, forma_entrada, "
                         "id_ordem_producao) FROM zelta_pec.pesagem_desossa WHERE etiqueta_rastreabilidade = "
                         "'R000000000101211'"))
                     .toString(),
                 QStringLiteral("1012|1|1|A|1004"));

        // The piece is now in the database and no longer just on the screen, and it has to be
        // recognised there in both ways of writing its band.
        for (const char *mesma : {"R000000000101211", "R0000000001012A1"}) {
            m_prompt.clear();
            station.DataPacketLeitorPacket(QString::fromLatin1(mesma));
            QCOMPARE(m_prompt.lastText(), QStringLiteral("Etiqueta já Lida!"));
            QVERIFY(station.v_erro);
        }
        m_prompt.clear();
        station.DataPacketLeitorPacket(QStringLiteral("R00000000010X211"));
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Registro Abate(00000000010X2) Inválido!"));
        QVERIFY(station.v_erro);
        // A label of the wrong length only warns.
        m_prompt.clear();
        station.DataPacketLeitorPacket(QStringLiteral("R00000000010121"));
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Etiqueta inválida!"));
        QVERIFY(!station.v_erro);
        // None of the labels since the recording was accepted, so there is no piece to record. The
        // outcome must change from the earlier Gravada, and the count stays at the one weighing
        // made above.
        confirma(station);
        QVERIFY(station.confirmacao().ultimoDesfecho() != StationConfirmation::Desfecho::Gravada);
        QCOMPARE(pesagens(), antes + 1);
    }

    // Two stations that both accepted the same piece: the recording refuses
    // the second, and the index refuses a duplicate written around it.
    void samePieceNeverTwice()
    {
        // The recorder is called directly, which skips the station's check when the label is read.
        // That is the position of a second station that accepted the piece before the first one
        // recorded it.
        db::Database db;
        StationFixture::connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        WeighingRecorder recorder(db);
        WeighingRecorder::Pedido p;
        p.idOrdemProducao = 1004;
        p.pesoGravar = 61.5;
        p.sequencialProduto = 1;
        p.formaEntrada = QLatin1Char('A');
        p.idRegistroAbate = 1013;
        p.etiquetaRastreabilidade = QStringLiteral("R000000000101313");
        p.banda = 1;
        QVERIFY(recorder.grava(p).gravado);
        const WeighingRecorder::Resultado outra = recorder.grava(p);
        QVERIFY(!outra.gravado);
        QCOMPARE(outra.recusa, QStringLiteral("Etiqueta já Lida!"));
        // The same piece with its band as a letter: the recorder has to recognise it too and must
        // not rely on its callers to bring labels into normal form.
        p.etiquetaRastreabilidade = QStringLiteral("R0000000001013A3");
        QCOMPARE(recorder.grava(p).recusa, QStringLiteral("Etiqueta já Lida!"));

        bool recusada = false;
        try {
            // Any DbError counts as the refusal, so this row has to stay valid in everything but
            // its label: the id comes from the sequence and the order exists. If a new mandatory
            // column is added to the table it must be added here, or the test would pass for the
            // wrong reason.
            m_admin.execute(QStringLiteral(
                "INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, peso, "
                "etiqueta_rastreabilidade) VALUES (nextval('zelta_pec.sq_pesagem_desossa'), 1004, 1, "
                "'R000000000101313')"));
        } catch (const db::DbError &) {
            recusada = true;
        }
        QVERIFY(recusada);
    }

    // A piece recorded while another station, recording a rack of pieces
    // on the same order, takes the order and then this carcass's record.
    // The recording takes the order before the record, so with the piece
    // held up between the two (a third session holds the record), the other
    // waits behind it instead of closing a cycle: both end, no deadlock.
    void pieceAgainstARackOfItsCarcass()
    {
        // Three sessions: guarda holds the carcass record, peca records a piece and stops at that
        // record, outra takes the same two locks as a rack would. If the recording took the record
        // first and the order second, outra would get the order while peca waited; after guarda
        // let go, peca would hold the record and want the order, outra the reverse, and PostgreSQL
        // would abort one of them.
        LockingSession guarda(m_test.conninfo());
        LockingSession peca(m_test.conninfoAs(QStringLiteral("operador")));
        LockingSession outra(m_test.conninfo());
        QVERIFY(guarda.ok() && peca.ok() && outra.ok());
        guarda.send(QStringLiteral("SELECT 1 FROM zelta_pec.registro_abate WHERE id_registro_abate = 1013 "
                                   "FOR UPDATE"));
        // Holding it: its statement done, its transaction still open.
        const auto segura = [this] {
            db::SqlQuery q(m_admin);
            // The pattern has no wildcard at its end, so it matches statements that end in FOR
            // UPDATE. This query is not counted itself: it is active while it runs and its text
            // ends in a quote.
            q.setSql(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE state = 'idle in transaction' "
                                    "AND datname = current_database() AND query LIKE '%FOR UPDATE'"));
            q.open();
            return q.value(0).toInt() == 1;
        };
        // peca may start only when the record is really held; otherwise it could run through
        // without stopping and the case would not arise.
        QTRY_VERIFY_WITH_TIMEOUT(segura(), 10000);
        peca.send(QStringLiteral(
            "SELECT count(*) FROM pkg_pesagem_desossa.grava_pesagem(1004, NULL, '{60.5}', 1, 'A', NULL, NULL, "
            "NULL, NULL, NULL, NULL, NULL, 1013, 'R000000000101323', 2, NULL, NULL, NULL, NULL, NULL, 'DEMO', "
            "NULL, NULL, NULL, NULL, NULL)"));
        // From here on peca has the order and waits for the record. Only now may outra start, or
        // it could take the order first.
        QTRY_VERIFY_WITH_TIMEOUT(peca.waitingForLock(), 10000);
        outra.send(QStringLiteral("SELECT 1 FROM zelta_pcp.ordem_producao WHERE id_ordem_producao = 1004 FOR "
                                  "UPDATE; SELECT 1 FROM zelta_pec.registro_abate WHERE id_registro_abate = "
                                  "1013 FOR UPDATE"));
        // Being blocked is no proof yet, since outra would also wait with the locks taken the
        // other way round. The proof is that the finish() calls below succeed.
        QTRY_VERIFY_WITH_TIMEOUT(outra.waitingForLock(), 10000);
        // The sessions end in the order in which they wait for one another: releasing the record
        // lets peca complete, and peca's end gives outra the order.
        QVERIFY(guarda.finish());
        QVERIFY(peca.finish());
        QVERIFY(outra.finish());
    }

    // A rack of two carcass pieces read label by label and weighed once:
    // two rows, each with its own label and record, sharing the rack's
    // weight and tare. A third label is refused; while the labels are read
    // the hook-rack box and counter keep the rack.
    void rackOfPiecesRecorded()
    {
        // Uses side B of carcass 1012, because piece 1 of side A was recorded by
        // oneCarcassRecorded().
        OPEN_STATION(f, "operador", 1, 1004);
        leitorBalanca(station);
        station.marcaGancheira(true);
        QVERIFY(station.tares().taras.gancheira);
        // Two pieces are announced before the first label, and this number decides how many labels
        // are accepted and when the rack is complete.
        station.SpinGancheiraChange(2);
        const int antes = pesagens();

        station.DataPacketLeitorPacket(QStringLiteral("R0000000001012B1"));
        QVERIFY2(!station.v_erro, qPrintable(m_prompt.lastText()));
        // The list belongs to the station and exists only while a rack is being read. After the
        // recording etiquetasLidas() returns null, as the last line checks, so this pointer must
        // not be used beyond the weighing.
        LabelsRead *lidas = station.leitura().rastreio().etiquetasLidas();
        QVERIFY(lidas);
        QCOMPARE(lidas->lidas(), 1);
        QCOMPARE(lidas->restantes(), 1);
        // One of two labels is read, so confirma() must still have something to object.
        QVERIFY(!lidas->confirma().isEmpty());
        // The same piece in its other form is the same piece.
        m_prompt.clear();
        station.DataPacketLeitorPacket(QStringLiteral("R000000000101221"));
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Etiqueta já Lida!"));
        QCOMPARE(lidas->lidas(), 1);

        station.DataPacketLeitorPacket(QStringLiteral("R000000000101222"));
        QVERIFY2(!station.v_erro, qPrintable(m_prompt.lastText()));
        QCOMPARE(lidas->lidas(), 2);
        QVERIFY(lidas->completa());

        m_prompt.clear();
        station.DataPacketLeitorPacket(QStringLiteral("R000000000101223"));
        QCOMPARE(
            m_prompt.lastText(),
            QStringLiteral("Já foram lidas todas as 2 etiquetas informadas na Gancheira!\nPese o Produto ou "
                           "aumente a quantidade de Peças da Gancheira."));
        QVERIFY(station.v_erro);
        QCOMPARE(lidas->lidas(), 2);

        // With two labels read the counter cannot go down to 1, since one label would be left
        // without a piece. The refused change must leave the counter at 2, not only show the
        // message.
        m_prompt.clear();
        station.SpinGancheiraChange(1);
        QCOMPARE(
            m_prompt.lastText(),
            QStringLiteral("Existem 2 Etiquetas da Rastreabilidade lidas!\nA quantidade mínima deve ser 2!"));
        QCOMPARE(station.tares().taras.SpinGancheira, 2);
        m_prompt.clear();
        // Clearing the box would drop the labels already read, so it is refused and the mark
        // stays.
        station.marcaGancheira(false);
        QVERIFY(m_prompt.lastText().startsWith(QStringLiteral("Está iniciado a leitura de Etiquetas")));
        QVERIFY(station.tares().taras.gancheira);

        // Weighed: two rows, nothing of the third label.
        if (!station.captura.Pesando) {
            // Weighing is started by its button only if reading the labels has not done so
            // already, since the button's action depends on the state it is pressed in.
            station.tela.f1Habilitado = true;
            station.SpeedButton10Click();
        }
        // The rack's tare is entered once for the whole rack and shared out by the recording: 2.5
        // over two pieces gives the 1.25 expected in each row.
        QVERIFY(station.edtTaraGancheiraExit(2.5));
        // Read before the weighing, because the recording ends the rack and its tares may not be
        // there afterwards.
        const double tara = station.tares().total();
        pesa(station, 131.5);
        if (station.confirmacao().ultimoDesfecho() != StationConfirmation::Desfecho::Gravada)
            confirma(station);
        QCOMPARE(station.confirmacao().ultimoDesfecho(), StationConfirmation::Desfecho::Gravada);
        QCOMPARE(pesagens(), antes + 2);
        db::SqlQuery q(m_admin);
        // Ordered by numero, so the rows come in the order in which the labels were read, piece 1
        // and then piece 2.
        q.setSql(
            QStringLiteral("SELECT etiqueta_rastreabilidade, id_registro_abate, banda, peso, tara_gancheira, "
                           "id_especie_gado FROM zelta_pec.pesagem_desossa WHERE id_registro_abate = 1012 "
                           "AND banda = 2 ORDER BY numero"));
        q.open();
        QCOMPARE(q.recordCount(), 2);
        QCOMPARE(q.value(0, 0).toString(), QStringLiteral("R000000000101221"));
        QCOMPARE(q.value(1, 0).toString(), QStringLiteral("R000000000101222"));
        const double liquido = 131.5 - tara;
        // The shares must add up to the whole net weight, so nothing is lost in rounding. The next
        // check lets them differ by one gram: 128.999 kg, for example, can only be split into
        // 64.500 and 64.499.
        QCOMPARE(q.value(0, 3).toDouble() + q.value(1, 3).toDouble(), liquido);
        QVERIFY(qAbs(q.value(0, 3).toDouble() - q.value(1, 3).toDouble()) <= 0.001);
        QCOMPARE(q.value(0, 4).toDouble(), 1.25);
        QCOMPARE(q.value(1, 4).toDouble(), 1.25);
        QCOMPARE(q.value(0, 5).toInt(), 1);
        QVERIFY(!station.leitura().rastreio().etiquetasLidas());
    }

    // The pieces recorded always match the labels read: F5 with a rack not
    // yet complete records nothing.
    void incompleteRackRecordsNothing()
    {
        OPEN_STATION(f, "operador", 1, 1004);
        leitorBalanca(station);
        station.marcaGancheira(true);
        station.SpinGancheiraChange(3);
        const int antes = pesagens();
        station.DataPacketLeitorPacket(QStringLiteral("R000000000101321"));
        QVERIFY2(!station.v_erro, qPrintable(m_prompt.lastText()));
        // A weight entered by hand is in place, so a missing weight cannot be the reason for the
        // refusal: it has to come from the rack having one label out of three.
        station.tela.pesagemManualMarcada = true;
        station.peso = 150;
        confirma(station);
        QVERIFY(station.confirmacao().ultimoDesfecho() != StationConfirmation::Desfecho::Gravada);
        QCOMPARE(pesagens(), antes);
    }

    // A product quartered automatically (1002 at order 1008): the weighing
    // of a carcass piece
    // makes its quarter (origin 'D') and the quarter's box (origin 'QA'),
    // and consumes that box; without a running carcass-rail order the label
    // is refused.
    void automaticQuartering()
    {
        OPEN_STATION(f, "operador", 1, 1008);
        station.escolheModo(WeighingStation::LeitorBalanca);
        station.codigoProduto = QStringLiteral("1002");
        station.aplicaProduto();
        {
            DatabaseChange parada(
                m_admin,
                QStringLiteral("UPDATE zelta_pcp.historico_horas_tabela_pcp SET data_fim = "
                               "LOCALTIMESTAMP WHERE id_tabela_pcp IN (401, 402) AND data_fim IS NULL"),
                QStringLiteral("UPDATE zelta_pcp.historico_horas_tabela_pcp SET data_fim = NULL "
                               "WHERE id_tabela_pcp IN (401, 402) AND situacao = 'A'"));
            // The running rail orders 401 and 402 are closed only inside this block. The label
            // refused here is read again after it, when the orders are open once more, and must
            // then be accepted, so the refusal may leave no trace of the piece.
            station.DataPacketLeitorPacket(QStringLiteral("R000000000101212"));
            QCOMPARE(m_prompt.lastText(),
                     QStringLiteral("Não é possível iniciar/estornar a pesagem! \nNão existe "
                                    "Ordem de Produção Tendal ativa  para a empresa 1 !"));
            QVERIFY(station.v_erro);
        }
        const int antes = pesagens();
        m_prompt.clear();
        station.DataPacketLeitorPacket(QStringLiteral("R000000000101212"));
        QVERIFY2(!station.v_erro, qPrintable(m_prompt.lastText()));
        QVERIFY(station.materiaPrima.quarteioAutomatico);
        pesa(station, 55.0);
        if (station.confirmacao().ultimoDesfecho() != StationConfirmation::Desfecho::Gravada)
            confirma(station);
        QVERIFY2(station.confirmacao().ultimoDesfecho() == StationConfirmation::Desfecho::Gravada,
                 qPrintable(m_prompt.texts().join(QLatin1Char('/'))));
        QCOMPARE(pesagens(), antes + 1);
        // The joins give a row only if weighing, box and quarter are linked. Expected: a quarter
        // of origin D, side A, piece 2, on rail order 402; a box of origin QA, written off and
        // marked as quartered, with the weight of the weighing; product 2. The quarter stores its
        // side as a letter, the weighing stores it as a digit.
        QCOMPARE(
            adminValue(
                QStringLiteral(
                    "SELECT concat_ws('|', q.origem, q.banda, q.tipo_peca, q.id_tabela_pcp, l.origem, "
                    "l.cancelado, l.quarteio, l.peso = p.peso, p.sequencial_produto) "
                    "FROM zelta_pec.pesagem_desossa p JOIN zelta_pcp.lote_entrada l USING (id_lote_entrada) "
                    "JOIN zelta_pcp.quarteio q ON q.id_lote_entrada = l.id_lote_entrada "
                    "WHERE p.etiqueta_rastreabilidade = 'R000000000101212' AND q.id_registro_abate = 1012"))
                .toString(),
            QStringLiteral("D|A|2|402|QA|1|1|t|2"));
        // The piece is quartered once.
        m_prompt.clear();
        station.DataPacketLeitorPacket(QStringLiteral("R0000000001012A2"));
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Etiqueta já Lida!"));

        // Reversed by its label with another product chosen meanwhile: the
        // quartered product is selected again for the piece's next weighing.
        station.codigoProduto.clear();
        // The answer for the reversal dialog is set up before the button is clicked, because the
        // click runs the whole reversal.
        f.dialogs.estornar(QStringLiteral("R000000000101212"));
        station.estorno().btnEstornarEtiquetasClick();
        QCOMPARE(pesagens(), antes);
        QCOMPARE(station.codigoProduto, QStringLiteral("1002"));
    }

    // A rack of carcass pieces of a product quartered automatically (1002
    // at order 1008): a piece already quartered is recorded as its
    // quarter's box, a piece without a quarter gets its own quarter and box,
    // each consumed by its own row; when one piece cannot be recorded, no
    // piece is, and no quarter is left behind.
    void rackPiecesQuartered()
    {
        // Two quarters exist beforehand for piece 3 of carcass 1001: side A with box 100096 in
        // stock, side B with box 100097 already written off. These rows are not taken back at the
        // end, so their ids must not be used by other tests.
        m_admin.execute(QStringLiteral(
            "INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, "
            "codigo_almoxarifado, id_parametro_lote, data_validade, codigo_sif) VALUES "
            "(100096, '0000100096', 2, 48.100, 10, 1, CURRENT_DATE + 5, '1234'), "
            "(100097, '0000100097', 2, 47.900, 10, 1, CURRENT_DATE + 5, '1234'); "
            "UPDATE zelta_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = 100097; "
            "INSERT INTO zelta_pcp.quarteio (id_quarteio, sequencial_produto, id_registro_abate, banda, "
            "tipo_peca, id_lote_entrada, origem) VALUES (900096, 2, 1001, 'A', 3, 100096, 'H'), "
            "(900097, 2, 1001, 'B', 3, 100097, 'H')"));
        db::Database db;
        StationFixture::connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        WeighingRecorder recorder(db);
        // Holds what the pieces have in common. RackPieces::pedidos() makes one request per label
        // out of it and divides the weight, so 96.5 becomes 48.250 for each of the two.
        WeighingRecorder::Pedido rack;
        rack.idOrdemProducao = 1008;
        rack.pesoGravar = 96.5;
        rack.sequencialProduto = 2;
        rack.formaEntrada = QLatin1Char('A');
        rack.quarteioAutomatico = true;
        rack.idTabelaPcpTendal = 402;
        QList<LabelsRead::Etiqueta> etiquetas;
        for (const char *codigo : {"R000000000100113", "R000000000100123"}) {
            const TraceabilityLabel t = TraceabilityLabel::le(QString::fromLatin1(codigo));
            LabelsRead::Etiqueta e;
            e.codBarra = t.normalizada;
            e.idRegistroAbate = t.idRegistroAbate;
            e.banda = t.banda;
            e.tipoPeca = t.tipoPeca;
            etiquetas << e;
        }
        // One text per piece, in recording order. NULLs are turned into "-" because concat_ws
        // would otherwise skip them and shift the remaining fields.
        const QString pecas = QStringLiteral(
            "SELECT string_agg(concat_ws('|', p.etiqueta_rastreabilidade, p.peso, l.numero_caixa = "
            "'0000100096', COALESCE(l.origem, '-'), l.cancelado, l.peso = p.peso, q.origem, q.banda, "
            "q.tipo_peca, COALESCE(q.id_tabela_pcp::text, '-')), ',' ORDER BY p.numero) FROM "
            "zelta_pec.pesagem_desossa p "
            "JOIN zelta_pcp.lote_entrada l USING (id_lote_entrada) "
            "JOIN zelta_pcp.quarteio q ON q.id_lote_entrada = l.id_lote_entrada "
            "WHERE p.id_registro_abate = 1001 AND p.id_ordem_producao = 1008");
        // Counts the quarters of this carcass made by a recording, origin D. The two inserted
        // above have origin H and are not included.
        const QString quarteiosFeitos = QStringLiteral(
            "SELECT count(*) FROM zelta_pcp.quarteio WHERE id_registro_abate = 1001 AND origem = 'D'");

        // Side B's quarter exists but its box is gone: that piece cannot be
        // quartered again, and side A's box stays in stock.
        const int antes = pesagens();
        // Side A alone could be recorded. It is refused because side B fails, and the checks below
        // make sure that its weighing, its box and its quarter were left untouched as well.
        const WeighingRecorder::Resultado recusado =
            recorder.gravaTodos(RackPieces::pedidos(rack, etiquetas, 2.0));
        QVERIFY(!recusado.gravado);
        QCOMPARE(recusado.recusa, QStringLiteral("Já existe Quarteio para esta Etiqueta!"));
        QCOMPARE(pesagens(), antes);
        QCOMPARE(
            adminValue(
                QStringLiteral("SELECT cancelado FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = 100096"))
                .toInt(),
            0);
        QCOMPARE(adminValue(quarteiosFeitos).toInt(), 0);

        // Once side B's old quarter is marked as reversed it no longer stands in the way, and the
        // same rack can be recorded with a new quarter for that side.
        m_admin.execute(QStringLiteral(
            "UPDATE zelta_pcp.quarteio SET data_estorno = LOCALTIMESTAMP WHERE id_quarteio = 900097"));
        const WeighingRecorder::Resultado r = recorder.gravaTodos(RackPieces::pedidos(rack, etiquetas, 2.0));
        QVERIFY2(r.gravado, qPrintable(r.recusa));
        QCOMPARE(r.linhas.size(), 2);
        QCOMPARE(pesagens(), antes + 2);
        // Side A uses its existing box and quarter, written off but keeping its own 48.100 kg,
        // hence the f for equal weights. Side B gets a new box of origin QA with the weighed
        // 48.250 kg and a quarter of origin D on rail order 402.
        QCOMPARE(adminValue(pecas).toString(), QStringLiteral("R000000000100113|48.250|t|-|1|f|H|A|3|-,"
                                                              "R000000000100123|48.250|f|QA|1|t|D|B|3|402"));
        QCOMPARE(adminValue(quarteiosFeitos).toInt(), 1);
    }

    // The station's rack of a product quartered automatically: both pieces
    // read, weighed once, each quartered by its own row.
    void rackPiecesQuarteredAtTheStation()
    {
        OPEN_STATION(f, "operador", 1, 1008);
        station.escolheModo(WeighingStation::LeitorBalanca);
        station.codigoProduto = QStringLiteral("1002");
        station.aplicaProduto();
        station.marcaGancheira(true);
        station.SpinGancheiraChange(2);
        const int antes = pesagens();
        // Piece 2 of both sides of carcass 1013. Other pieces of this carcass are used at order
        // 1004, which is why the final query also filters by order 1008.
        for (const char *codigo : {"R000000000101312", "R000000000101322"}) {
            station.DataPacketLeitorPacket(QString::fromLatin1(codigo));
            QVERIFY2(!station.v_erro, qPrintable(m_prompt.lastText()));
        }
        QVERIFY(station.materiaPrima.quarteioAutomatico);
        if (!station.captura.Pesando) {
            station.tela.f1Habilitado = true;
            station.SpeedButton10Click();
        }
        pesa(station, 101.0);
        if (station.confirmacao().ultimoDesfecho() != StationConfirmation::Desfecho::Gravada)
            confirma(station);
        QVERIFY2(station.confirmacao().ultimoDesfecho() == StationConfirmation::Desfecho::Gravada,
                 qPrintable(m_prompt.texts().join(QLatin1Char('/'))));
        QCOMPARE(pesagens(), antes + 2);
        QCOMPARE(
            adminValue(
                QStringLiteral("SELECT string_agg(concat_ws('|', q.banda, q.tipo_peca, q.origem, l.origem, "
                               "l.cancelado, l.peso = p.peso), ',' ORDER BY p.numero) "
                               "FROM zelta_pec.pesagem_desossa p JOIN zelta_pcp.lote_entrada l "
                               "USING (id_lote_entrada) JOIN zelta_pcp.quarteio q ON q.id_lote_entrada = "
                               "l.id_lote_entrada WHERE p.id_registro_abate = 1013 AND p.id_ordem_producao = "
                               "1008"))
                .toString(),
            QStringLiteral("A|2|D|QA|1|t,B|2|D|QA|1|t"));
    }

    // Where quarter labels are printed, a carcass label stands for its
    // quarter's box, read and recorded as a stock label; a piece without a
    // quarter is refused.
    void labelStandsForItsQuarter()
    {
        // Changed before the station is opened, which must then come up with ProcessoEtiqueta off.
        // The setting goes back to 1 at the end, as the tests that weigh carcass pieces need it.
        DatabaseChange config(m_admin,
                              QStringLiteral("UPDATE zelta.config_zelta SET imprimir_etq_quarteio = 0"),
                              QStringLiteral("UPDATE zelta.config_zelta SET imprimir_etq_quarteio = 1"));
        // Gives side B of carcass 1001 a quarter for piece 1 with box 100090; side A has none for
        // that piece. The undo deletes the weighing first, because the test records one that
        // refers to this box.
        DatabaseChange quarto(
            m_admin,
            QStringLiteral(
                "INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, "
                "peso, "
                "codigo_almoxarifado, id_parametro_lote, data_validade, codigo_sif) VALUES (100090, "
                "'0000100090', 1, "
                "57.300, 10, 1, CURRENT_DATE + 5, '1234'); "
                "INSERT INTO zelta_pcp.quarteio (id_quarteio, sequencial_produto, id_carcaca_pesagem, "
                "id_registro_abate, banda, tipo_peca, id_lote_entrada, origem) VALUES (900090, 1, 71001, "
                "1001, 'B', 1, "
                "100090, 'A')"),
            QStringLiteral("DELETE FROM zelta_pec.pesagem_desossa WHERE id_lote_entrada = 100090; "
                           "DELETE FROM zelta_pcp.quarteio WHERE id_quarteio = 900090; "
                           "DELETE FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = 100090"));
        OPEN_STATION(f, "operador", 2, 2001);
        QVERIFY(!station.ProcessoEtiqueta);
        station.escolheModo(WeighingStation::Leitor);
        const int antes = pesagens();
        station.DataPacketLeitorPacket(QStringLiteral("R0000000001001A1"));
        QVERIFY(!station.v_erro); // a warning, not an error of the label
        QCOMPARE(m_prompt.lastText(),
                 QStringLiteral("Operação não permitida!\nNão foi gerado Quarteio para esta Etiqueta!"));
        m_prompt.clear();
        // In this mode no scale is involved: reading the label is enough to record the box and
        // write it off.
        station.DataPacketLeitorPacket(QStringLiteral("R0000000001001B1"));
        QVERIFY2(!station.v_erro, qPrintable(m_prompt.lastText()));
        QCOMPARE(pesagens(), antes + 1);
        QCOMPARE(
            adminValue(QStringLiteral("SELECT cancelado FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = "
                                      "100090"))
                .toInt(),
            1);
    }

    // A rack of boxes: every box recorded with its own weight and written
    // off, and the rack dismantled, in one commit.
    void rackRecordedWhole()
    {
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Leitor);
        const int antes = pesagens();
        // Watches that reading a rack is also reported as activity of the operator, not only the
        // reading of single labels.
        QSignalSpy atividade(&station, &WeighingStation::atividadeOperador);
        station.DataPacketLeitorPacket(QStringLiteral("G000000000000001"));
        QVERIFY2(!station.v_erro, qPrintable(m_prompt.lastText()));
        QCOMPARE(pesagens(), antes + 2);
        QVERIFY(!atividade.isEmpty());
        // The boxes carry no species of their own: the station's choice, as
        // for a box read alone.
        QVERIFY(station.tela.dadosEspecieVisivel && !station.Q_Especie.isEmpty());
        // DISTINCT reduces equal values to one, so the comparison holds only if both boxes were
        // recorded with the same species, the one chosen at the station.
        QCOMPARE(adminValue(QStringLiteral(
                                "SELECT string_agg(DISTINCT p.id_especie_gado::text, ',') FROM "
                                "zelta_pec.pesagem_desossa p JOIN zelta_pcp.lote_entrada l USING "
                                "(id_lote_entrada) WHERE l.id_gancheira = 1"))
                     .toString(),
                 station.Q_Especie.value(QStringLiteral("ID_ESPECIE_GADO")).toString());
        // Each box keeps its own stock weight, 58.400 and 61.100, instead of a share of the total
        // as carcass pieces get. The 1 at the end of each entry is the write-off.
        QCOMPARE(adminValue(QStringLiteral(
                                "SELECT string_agg(l.numero_caixa || ':' || p.peso || ':' || l.cancelado, "
                                "',' ORDER BY l.numero_caixa) FROM zelta_pec.pesagem_desossa p JOIN "
                                "zelta_pcp.lote_entrada l USING (id_lote_entrada) WHERE l.id_gancheira = 1"))
                     .toString(),
                 QStringLiteral("0000100031:58.400:1,0000100032:61.100:1"));
        QCOMPARE(adminValue(QStringLiteral(
                                "SELECT usuario_desmontagem FROM zelta_pcp.gancheira WHERE id_gancheira = 1"))
                     .toString(),
                 QStringLiteral("OPERADOR"));
        QVERIFY(!station.lendo_gancheira);

        // Read again: dismantled.
        m_prompt.clear();
        // Only the beginning of the message is compared, since the moment of dismantling follows
        // it.
        station.DataPacketLeitorPacket(QStringLiteral("G000000000000001"));
        QVERIFY(
            m_prompt.lastText().startsWith(QStringLiteral("Etiqueta da Gancheira já foi desmontada em ")));
        QCOMPARE(pesagens(), antes + 2);
    }

    // A rack with a box no longer in stock: refused whole, every box left
    // as it was and the rack still assembled; also when the box leaves the
    // stock after the checks, before the recording. A box that read alone
    // would be refused (a product outside the entry's family) refuses its
    // rack too.
    void rackRefusedWhole()
    {
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Leitor);
        const int antes = pesagens();
        {
            // Rack 50: a box of 1001 and one of 1003.
            DatabaseChange naGancheira(
                m_admin,
                QStringLiteral("INSERT INTO zelta_pcp.gancheira (id_gancheira, codigo_empresa, data_montagem) "
                               "VALUES (50, 1, LOCALTIMESTAMP); UPDATE zelta_pcp.lote_entrada SET id_gancheira "
                               "= 50 WHERE id_lote_entrada IN (100033, 100103)"),
                QStringLiteral("UPDATE zelta_pcp.lote_entrada SET id_gancheira = CASE id_lote_entrada WHEN "
                               "100033 THEN 3 END WHERE id_lote_entrada IN (100033, 100103); DELETE FROM "
                               "zelta_pcp.gancheira WHERE id_gancheira = 50"));
            // Rack 50 exists only within this block. Its undo returns box 100033 to rack 3, which
            // the next step reads, and leaves box 100103 without a rack, because the CASE has no
            // ELSE and gives NULL. The boxes are released before the rack is deleted.
            station.DataPacketLeitorPacket(QStringLiteral("G000000000000050"));
            QVERIFY(station.v_erro);
            QCOMPARE(m_prompt.lastText(),
                     QStringLiteral("O Produto 1003 não pertence à Família BOVINOS - TRASEIRO"));
            QCOMPARE(pesagens(), antes);
            m_prompt.clear();
        }
        // Rack 3 holds box 100033, which is in stock, and box 100034, which has been shipped. The
        // good box has to stay in stock along with the refused one.
        station.DataPacketLeitorPacket(QStringLiteral("G000000000000003"));
        QVERIFY(station.v_erro);
        QVERIFY(!station.lendo_gancheira);
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Etiqueta Inexistente!"));
        QCOMPARE(pesagens(), antes);
        QCOMPARE(
            adminValue(
                QStringLiteral("SELECT cancelado FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = 100033"))
                .toInt(),
            0);

        DatabaseChange emEstoque(m_admin,
                                 QStringLiteral("UPDATE zelta_pcp.lote_entrada SET expedido = 0 WHERE "
                                                "id_lote_entrada = 100034"),
                                 QStringLiteral("UPDATE zelta_pcp.lote_entrada SET expedido = 1 WHERE "
                                                "id_lote_entrada = 100034"));
        // The reading is run by hand from here on, so that the box can be shipped between the
        // check and the recording. CodBarra is set directly because no packet from the reader
        // fills it.
        station.CodBarra = QStringLiteral("G000000000000003");
        HookRackReading rack(station, station.leitura());
        HookRackReading::Leitura l;
        QVERIFY2(rack.valida(l), qPrintable(m_prompt.lastText()));
        QCOMPARE(l.pedidos.size(), 2);
        // The checks have passed and the two requests are ready; now the box leaves the stock, as
        // another station could make happen. The fixture's undo sets the same value, so nothing
        // has to be put back here.
        m_admin.execute(
            QStringLiteral("UPDATE zelta_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = 100034"));
        m_prompt.clear();
        // The recording has to look at the stock again and not trust the earlier check. Its
        // message differs from the one given when the label is read, which shows where the refusal
        // came from.
        QVERIFY(!rack.grava(l));
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Etiqueta não localizada no estoque!"));
        QCOMPARE(pesagens(), antes);
        QCOMPARE(
            adminValue(
                QStringLiteral("SELECT cancelado FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = 100033"))
                .toInt(),
            0);
        // A rack that is still assembled has no dismantling date, so the refused recording must
        // not have set one.
        QVERIFY(adminValue(
                    QStringLiteral("SELECT data_desmontagem FROM zelta_pcp.gancheira WHERE id_gancheira = 3"))
                    .isNull());
    }
};

// Runs on a QCoreApplication, without a display, so the tests can only use station code that needs
// no window. The .moc include after it is required because the class with Q_OBJECT is defined in a
// .cpp file.
QTEST_GUILESS_MAIN(CarcassesTest)
#include "tst_carcasses.moc"
