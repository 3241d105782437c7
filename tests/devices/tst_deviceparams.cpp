// A station's device parameters against the plant database: the demo
// stations, the fallbacks and conversions of the loader, storing a scale's
// port, and finding the port a scale answers on.

#include "PseudoTerminal.h"
#include "ScriptedPrompt.h"
#include "SimProcess.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "devices/ComPort.h"
#include "devices/ModelFrameReader.h"
#include "devices/PortNameSettings.h"
#include "devices/Rotinas.h"
#include "devices/ScalePortDetector.h"
#include "devices/TParametrizacaoPeriferico.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using db::Database;
using db::DbError;
using db::SqlQuery;

// QtTest runs the slots in the order they are declared, and they share one database whose rows are
// not reset in between. storingTheScalePort needs the station 'DUAS' that
// twoDefaultScalesGiveOneOfThem inserts, so it cannot run alone or be moved ahead of it. Rows are
// prepared through m_admin, while the loader and the port routines run through m_db with the
// operator's rights.
class DeviceParamsTest : public QObject
{
    Q_OBJECT

private:
    // Declared before the two connections, so it is destroyed after them.
    TestDatabase m_test;
    Database m_admin;
    Database m_db; // as the operator
    // Holds the settings file and the terminal links, so the port names used here lead to paths
    // inside it.
    QTemporaryDir m_dir;
    // A station other than DEMO that exists before the tests add their own; read once in
    // initTestCase.
    QString m_machine;

    // Gives the first column of the first row, or a null QVariant when the query finds no row. A
    // row holding NULL also comes back as a null value, so callers cannot tell the two apart.
    QVariant scalar(Database &database, const QString &sql, const QVariantHash &binds = {})
    {
        SqlQuery query(database);
        query.setSql(sql);
        for (auto it = binds.begin(); it != binds.end(); ++it)
            query.bind(it.key(), it.value());
        query.open();
        return query.isEmpty() ? QVariant() : query.value(0);
    }
    // Runs as the administrator, because the operator has no right to update the device tables
    // directly, as the end of storingTheScalePort shows.
    void exec(const QString &sql, const QVariantHash &binds = {})
    {
        SqlQuery query(m_admin);
        query.setSql(sql);
        for (auto it = binds.begin(); it != binds.end(); ++it)
            query.bind(it.key(), it.value());
        query.execSql();
    }
    // Gives 0 when no item matches, since a null QVariant converts to 0. The loader takes 0 as a
    // request for the default scale, so a misspelt description shows up as another scale's values
    // and not as an error.
    qint64 itemId(const QString &station, int company, const QString &description)
    {
        return scalar(m_admin,
                      QStringLiteral(
                          "SELECT i.id_parametro_balanca_item FROM zelta_pcp.parametro_balanca_item i "
                          "JOIN zelta_pcp.parametro_balanca p USING (id_parametro_balanca) "
                          "WHERE p.estacao = :E AND p.codigo_empresa = :C AND i.descricao_balanca = :D"),
                      {{"E", station}, {"C", company}, {"D", description}})
            .toLongLong();
    }

private Q_SLOTS:
    // The environment is set before any settings, ports or child processes are used. Programs
    // started later inherit it, so pesagem-scale gets the same PESAGEM_CONFIG as this process.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("PESAGEM_CONFIG", QFile::encodeName(m_dir.filePath(QStringLiteral("station.ini"))));
        qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
        m_admin.open(m_test.conninfo());
        m_db.open(m_test.conninfoAs(QStringLiteral("operador")));
        // The name is read before the tests insert 'CONVERSOES', 'DUAS' or 'SEMDECIMAIS', which
        // could otherwise become the minimum. Over no rows min() still returns one row holding
        // NULL, which becomes an empty string and is caught by the check below.
        m_machine = scalar(m_admin, QStringLiteral("SELECT min(estacao) FROM zelta_pcp.parametro_balanca "
                                                   "WHERE estacao <> 'DEMO'"))
                        .toString();
        QVERIFY(!m_machine.isEmpty());
    }

    // Goes through the loader's cases by its last argument, where 0 asks for the default scale and
    // another value names an item. The two ids in the result tell which level supplied the record.
    void demoStations()
    {
        // The machine's default scale: a TOLEDO on COM1 read by its model,
        // with a serial barcode reader on COM3.
        TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(m_db, 1, m_machine, 0);
        QVERIFY(p.Parametrizado);
        QCOMPARE(p.Balanca, QStringLiteral("TOLEDO"));
        QCOMPARE(p.TipoRotinaBalanca, QStringLiteral("F"));
        QCOMPARE(p.PortaComunicacao, QStringLiteral("COM1"));
        QCOMPARE(p.balancaComunicacao, QStringLiteral("S"));
        QCOMPARE(p.NumeroDecimais, 3);
        // 2 and 13 are the character codes STX and CR, which open and close a frame such as the
        // one in decimalsLeftEmptyAreTwo.
        QCOMPARE(p.CaracterInicio, 2);
        QCOMPARE(p.CaracterFim, 13);
        QCOMPARE(p.PosicoesInicioEstab, 3);
        QCOMPARE(p.CaracterEstab, QStringLiteral("0"));
        QCOMPARE(p.BitsSegundos, 9600);
        QCOMPARE(p.BitsParada, 1.0);
        QCOMPARE(p.Paridade, TParidadePeriferico::ppNenhum);
        QCOMPARE(p.TipoLeitor, QStringLiteral("S"));
        QCOMPARE(p.PortaComunicacaoLeitor, QStringLiteral("COM3"));
        QCOMPARE(p.StringFimLeitor, QStringLiteral("\r"));
        // Asked for with 0, the record still carries the real id of the item chosen, and
        // AtualizaPortaSerialBalanca later relies on that id to know which item to change.
        QCOMPARE(p.id_parametro_balanca_item.toLongLong(),
                 itemId(m_machine, 1, QStringLiteral("BALANÇA PLATAFORMA")));

        // Its network scale, chosen by item: the item's settings override
        // the station's, the rest comes from the station and the model.
        const qint64 rede = itemId(m_machine, 1, QStringLiteral("BALANÇA REDE"));
        p = CarregaParametrizacaoPeriferico(m_db, 1, m_machine, int(rede));
        QCOMPARE(p.balancaComunicacao, QStringLiteral("I"));
        QCOMPARE(p.balancaIP, QStringLiteral("127.0.0.1"));
        QCOMPARE(p.balancaIpPorta, 4001);
        // Same station as above, yet the routine goes from F to G and the decimals from 3 to 2, so
        // nothing of the default scale may linger in a record loaded for another item.
        QCOMPARE(p.TipoRotinaBalanca, QStringLiteral("G"));
        QCOMPARE(p.NumeroDecimais, 2);
        QCOMPARE(p.PosicoesInicioPeso, 3);
        QCOMPARE(p.CaracterEstab, QStringLiteral("S"));
        QCOMPARE(p.CaracterInicio, 2);
        QCOMPARE(p.FormaEnvioPeso, 1);
        QCOMPARE(p.PosicaoInicioIndicadorPesagem, 2);
        QCOMPARE(p.TamanhoIndicadorPesagem, 6);
        QCOMPARE(p.id_parametro_balanca_item.toLongLong(), rede);

        // A station row without scale items: the station's values, routine G.
        p = CarregaParametrizacaoPeriferico(m_db, 2, m_machine, 0);
        QVERIFY(p.Parametrizado);
        QCOMPARE(p.TipoRotinaBalanca, QStringLiteral("G"));
        QCOMPARE(p.Balanca, QStringLiteral("TOLEDO"));
        QCOMPARE(p.PortaComunicacao, QStringLiteral("COM4"));
        QCOMPARE(p.TipoLeitor, QStringLiteral("L"));
        // A null item id beside a station id that is set means the station row alone supplied the
        // values.
        QVERIFY(p.id_parametro_balanca_item.isNull());
        QVERIFY(!p.id_parametro_balanca.isNull());

        // A scale model without a routine is read by the generic parser.
        p = CarregaParametrizacaoPeriferico(m_db, 1, QStringLiteral("DEMO"), 0);
        QCOMPARE(p.Balanca, QStringLiteral("LIDER"));
        QCOMPARE(p.TipoRotinaBalanca, QStringLiteral("G"));
        QCOMPARE(p.UtilizaEstabilizacaoBalanca, 0);
        QCOMPARE(p.QuantidadeVerificacaoPeso, 3);
    }

    // With no row the record keeps its initial values, which are not those of a row full of nulls:
    // UtilizaEstabilizacaoBalanca stays 1 here but reads 0 for the row in conversionsOfTheLoader.
    // Parametrizado is what tells the two cases apart.
    void unknownStationKeepsTheInitialValues()
    {
        const TParametrizacaoPeriferico p =
            CarregaParametrizacaoPeriferico(m_db, 1, QStringLiteral("NENHUMA"), 0);
        QVERIFY(!p.Parametrizado);
        QCOMPARE(p.UtilizaEstabilizacaoBalanca, 1);
        QCOMPARE(p.UtilizaEstabilizacaoBalancao, 1);
        QCOMPARE(p.PortaComunicacao, QString());
        // toInt() gives 0 for a null id as well as for a stored 0, so this accepts either.
        QCOMPARE(p.id_parametro_balanca.toInt(), 0);
        QCOMPARE(p.Paridade, TParidadePeriferico::ppNenhum);
        // The text of the station name is bound, never part of the statement.
        QVERIFY(!CarregaParametrizacaoPeriferico(m_db, 1, QStringLiteral("X' OR '1'='1"), 0).Parametrizado);
    }

    // Letter case does not matter, as "par" and "MARCA" show, but the accent does: "IMPAR" is not
    // recognised and falls back to space, the same result as for empty text.
    void paridade_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TParidadePeriferico>("parity");
        QTest::newRow("nenhum") << "Nenhum" << TParidadePeriferico::ppNenhum;
        QTest::newRow("par") << "par" << TParidadePeriferico::ppPar;
        QTest::newRow("ímpar with the accent") << QString::fromUtf8("Ímpar") << TParidadePeriferico::ppImpar;
        QTest::newRow("impar without the accent is space") << "IMPAR" << TParidadePeriferico::ppEspaco;
        QTest::newRow("marca") << "MARCA" << TParidadePeriferico::ppMarca;
        QTest::newRow("espaço") << QString::fromUtf8("Espaço") << TParidadePeriferico::ppEspaco;
        QTest::newRow("empty is space") << "" << TParidadePeriferico::ppEspaco;
    }
    // Runs once for each row above and calls the conversion directly, without the database. That
    // the loader applies it, also to NULL, is checked in conversionsOfTheLoader.
    void paridade()
    {
        QFETCH(QString, text);
        QFETCH(TParidadePeriferico, parity);
        QCOMPARE(ParidadeDoTexto(text), parity);
    }

    // One row carries an awkward value in each column of interest, so a single load covers the
    // conversions. Columns left out of the INSERT show how a null is read.
    void conversionsOfTheLoader()
    {
        exec(QStringLiteral("INSERT INTO zelta_pcp.parametro_balanca (codigo_empresa, estacao, porta, "
                            "bits_parada, paridade, "
                            "controle_fluxo, caracter_estab, armazena_buffer, paridade_leitor, "
                            "controle_fluxo_leitor, porta_leitor, "
                            "bits_parada_leitor, variacao_verificacao_peso, equip_clas_inicio_toucinho, "
                            "usa_spool_impressao_etiqueta) "
                            "VALUES (1, 'CONVERSOES', 'com4', 1.5, :PARIDADE, 'hardware', 'SX', 2, NULL, "
                            "'XON', '/dev/ttyUSB0', 3, "
                            "2.5, 70000, 1)"),
             {{"PARIDADE", QString::fromUtf8("ímpar")}});
        const TParametrizacaoPeriferico p =
            CarregaParametrizacaoPeriferico(m_db, 1, QStringLiteral("CONVERSOES"), 0);
        QVERIFY(p.Parametrizado);
        QCOMPARE(p.PortaComunicacao, QStringLiteral("COM4"));               // a numbered port, upper-cased
        QCOMPARE(p.PortaComunicacaoLeitor, QStringLiteral("/dev/ttyUSB0")); // a path keeps its case
        QCOMPARE(p.BitsParada, 1.5);
        // The number is handed on as stored; 3 is neither rejected nor brought into a range.
        QCOMPARE(p.BitsParadaLeitor, 3.0);
        QCOMPARE(p.Paridade, TParidadePeriferico::ppImpar);
        QCOMPARE(p.ParidadeLeitor, TParidadePeriferico::ppEspaco); // null
        QCOMPARE(p.ControleFluxo, TControleFluxo::cfHardware);
        QCOMPARE(p.ControleFluxoLeitor, TControleFluxo::cfNenhum); // unknown text
        // The column holds 'SX', and the first character alone is kept.
        QCOMPARE(p.CaracterEstab, QStringLiteral("S"));
        QVERIFY(!p.ArmazenaBuffer); // only 1 is on
        QVERIFY(p.UsaSpoolImpressaoEtiqueta);
        // 2.5 lies halfway between 2 and 3 and goes to the even one; rounding halves up would give
        // 3.
        QCOMPARE(p.VariacaoVerificacaoPeso, 2.0); // read as a whole number (half to even)
        // 70000 does not fit in sixteen signed bits, so the value wraps to 70000 - 65536 = 4464
        // and is neither clamped nor refused.
        QCOMPARE(p.PosicaoInicialToucinho, qint16(70000 - 65536));
        QCOMPARE(p.UtilizaEstabilizacaoBalanca, 0); // a row: null reads 0
        QCOMPARE(p.TipoRotinaBalanca, QStringLiteral("G"));
    }

    // A scale without its number of decimals reads its digits with two, as
    // the production-entry list does, never as whole kilograms.
    void decimalsLeftEmptyAreTwo()
    {
        // numero_decimais is left out and so stays NULL, while the start, end and stability
        // characters are set so that the frame below can be parsed.
        exec(QStringLiteral("INSERT INTO zelta_pcp.parametro_balanca (codigo_empresa, estacao, balanca, "
                            "inicio_string, fim_string, caracter_estab) "
                            "VALUES (1, 'SEMDECIMAIS', 'TOLEDO', 2, 13, '0')"));
        const TParametrizacaoPeriferico p =
            CarregaParametrizacaoPeriferico(m_db, 1, QStringLiteral("SEMDECIMAIS"), 0);
        QVERIFY(p.Parametrizado);
        QCOMPARE(p.NumeroDecimais, 2);
        // The literal is split after \x02 because a hex escape swallows all the hex digits that
        // follow it, and the zeros of the frame would become part of the escape. The weight digits
        // 012345 with two decimals give 123.45; with none they would read as 12345.
        const ModelFrameReader::Reading reading = ModelFrameReader::read(QStringLiteral("\x02"
                                                                                        "000012345000000\r"),
                                                                         p);
        QVERIFY(reading.used);
        QCOMPARE(reading.weight, 123.45);
        // Zero set on purpose stays zero.
        exec(QStringLiteral("UPDATE zelta_pcp.parametro_balanca SET numero_decimais = 0 "
                            "WHERE estacao = 'SEMDECIMAIS'"));
        QCOMPARE(CarregaParametrizacaoPeriferico(m_db, 1, QStringLiteral("SEMDECIMAIS"), 0).NumeroDecimais,
                 0);
    }

    // Two items of one station are both marked as default. The loader has to settle on one and
    // must not return two records or a mixture of them.
    void twoDefaultScalesGiveOneOfThem()
    {
        exec(QStringLiteral(
            "INSERT INTO zelta_pcp.parametro_balanca (codigo_empresa, estacao, porta, numero_decimais) "
            "VALUES (1, 'DUAS', 'COM1', 1)"));
        // The one station row is joined with three value rows, which gives three items under the
        // same id: 'OUTRA', not a default, and the defaults 'A' and 'B'. 'A' has no decimals of
        // its own and falls back to the station's 1.
        exec(QStringLiteral(
            "INSERT INTO zelta_pcp.parametro_balanca_item (id_parametro_balanca, padrao, descricao_balanca, "
            "porta, "
            "numero_decimais) SELECT id_parametro_balanca, d.padrao, d.descricao, d.porta, d.decimais "
            "FROM zelta_pcp.parametro_balanca, (VALUES (0, 'OUTRA', 'COM9', 4), (1, 'A', 'COM5', NULL), "
            "(1, 'B', 'COM6', 3)) AS d (padrao, descricao, porta, decimais) WHERE estacao = 'DUAS'"));
        const TParametrizacaoPeriferico p =
            CarregaParametrizacaoPeriferico(m_db, 1, QStringLiteral("DUAS"), 0);
        QVERIFY(p.Parametrizado);
        // Which default wins is left open. COM1 would mean that the items were ignored, and COM9
        // that a scale not marked as default was taken. The valid pairs are COM5 with 1 decimal
        // and COM6 with 3, so a record that joins COM5 with 3 fails the next check.
        QVERIFY2(p.PortaComunicacao == QStringLiteral("COM5") || p.PortaComunicacao == QStringLiteral("COM6"),
                 qPrintable(p.PortaComunicacao));
        // The record is that one item's: its port with its (or the station's) decimals.
        QCOMPARE(p.NumeroDecimais, p.PortaComunicacao == QStringLiteral("COM5") ? 1 : 3);
        // Naming an item reaches one that is not a default, and its values replace the station's
        // COM1 and 1.
        const qint64 outra = itemId(QStringLiteral("DUAS"), 1, QStringLiteral("OUTRA"));
        const TParametrizacaoPeriferico chosen =
            CarregaParametrizacaoPeriferico(m_db, 1, QStringLiteral("DUAS"), int(outra));
        QCOMPARE(chosen.PortaComunicacao, QStringLiteral("COM9"));
        QCOMPARE(chosen.NumeroDecimais, 4);
    }

    // The routine answers in three ways: true when the port was stored, false when nothing was
    // changed, and a DbError when the server refuses the name. The port is read back through the
    // loader, since the return value alone would not prove what is in the table.
    void storingTheScalePort()
    {
        // The server stores a port only for a scale of the caller's station
        // that detects its port.
        exec(QStringLiteral("UPDATE zelta_pcp.parametro_balanca_item SET detectar_porta_serial = 1 "
                            "WHERE descricao_balanca = 'BALANÇA LIDER'"));
        // Kept apart from p, whose item id is overwritten further down, so that the direct UPDATE
        // at the end aims at an item that exists.
        const qint64 item = itemId(QStringLiteral("DEMO"), 1, QStringLiteral("BALANÇA LIDER"));
        TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(m_db, 1, QStringLiteral("DEMO"), 0);
        QVERIFY(AtualizaPortaSerialBalanca(m_db, p, QStringLiteral("DEMO"), 1, QStringLiteral("COM7")));
        QCOMPARE(CarregaParametrizacaoPeriferico(m_db, 1, QStringLiteral("DEMO"), 0).PortaComunicacao,
                 QStringLiteral("COM7"));
        // A blank name runs nothing.
        QVERIFY(!AtualizaPortaSerialBalanca(m_db, p, QStringLiteral("DEMO"), 1, QStringLiteral("  ")));
        QCOMPARE(CarregaParametrizacaoPeriferico(m_db, 1, QStringLiteral("DEMO"), 0).PortaComunicacao,
                 QStringLiteral("COM7"));
        // A name that is no COM port is refused by the server with the plant's code.
        for (const QString &refused :
             {QStringLiteral("/dev/sda"), QStringLiteral("COM1\nCOM2"), QStringLiteral("../COM3")}) {
            // Returning false is not enough here: a call that comes back at all reaches QFAIL, so
            // the refusal has to arrive as an exception.
            try {
                AtualizaPortaSerialBalanca(m_db, p, QStringLiteral("DEMO"), 1, refused);
                QFAIL(qPrintable(QStringLiteral("port %1 was accepted").arg(refused)));
            } catch (const DbError &e) {
                QCOMPARE(e.sqlState(), QStringLiteral("ZP001"));
            }
        }
        // Only the station's own item: another station's item, an item named
        // for another station or company, an unknown item are left alone.
        const qint64 outraId = itemId(QStringLiteral("DUAS"), 1, QStringLiteral("OUTRA"));
        // This record is consistent in itself, with an item that belongs to 'DUAS'. The call below
        // fails because it names DEMO as the station.
        const TParametrizacaoPeriferico outra =
            CarregaParametrizacaoPeriferico(m_db, 1, QStringLiteral("DUAS"), int(outraId));
        QVERIFY(!AtualizaPortaSerialBalanca(m_db, outra, QStringLiteral("DEMO"), 1, QStringLiteral("COM8")));
        // The item is now the right one, and the company is wrong here and the station in the next
        // call, so each part of the key is tested by itself.
        QVERIFY(!AtualizaPortaSerialBalanca(m_db, p, QStringLiteral("DEMO"), 2, QStringLiteral("COM8")));
        QVERIFY(!AtualizaPortaSerialBalanca(m_db, p, QStringLiteral("DUAS"), 1, QStringLiteral("COM8")));
        // A copy with DEMO's station data and the item of 'DUAS', so a station id that fits cannot
        // make up for an item that does not.
        TParametrizacaoPeriferico mixed = p;
        mixed.id_parametro_balanca_item = outraId;
        QVERIFY(!AtualizaPortaSerialBalanca(m_db, mixed, QStringLiteral("DEMO"), 1, QStringLiteral("COM8")));
        // From here on p no longer names a real item and cannot be used for a successful store.
        p.id_parametro_balanca_item = 999999;
        QVERIFY(!AtualizaPortaSerialBalanca(m_db, p, QStringLiteral("DEMO"), 1, QStringLiteral("COM8")));
        // Both items are read back, because a false result would not reveal a row changed by
        // mistake.
        QCOMPARE(
            CarregaParametrizacaoPeriferico(m_db, 1, QStringLiteral("DUAS"), int(outraId)).PortaComunicacao,
            QStringLiteral("COM9"));
        QCOMPARE(CarregaParametrizacaoPeriferico(m_db, 1, QStringLiteral("DEMO"), 0).PortaComunicacao,
                 QStringLiteral("COM7"));
        // Operators change a station's devices only through the routine.
        try {
            // The item exists and the statement is valid, so the one obstacle is the operator's
            // rights; 42501 is PostgreSQL's code for insufficient privilege.
            SqlQuery update(m_db);
            update.setSql(QStringLiteral("UPDATE zelta_pcp.parametro_balanca_item SET porta = 'COM1' "
                                         "WHERE id_parametro_balanca_item = :ID"));
            update.bind(QStringLiteral("ID"), item);
            update.execSql();
            QFAIL("the operator changed the station's devices directly");
        } catch (const DbError &e) {
            QCOMPARE(e.sqlState(), QStringLiteral("42501"));
        }
    }

    // Detection listens without holding up the station, long enough for a
    // scale sending five frames a second, and never takes the port of the
    // station's other scale.
    void detectingTheScalePort()
    {
        // COM1..COM20 lead nowhere but COM7, where the scale sends frames,
        // and COM3, where the station's other scale does; the configured port
        // is a silent terminal.
        PseudoTerminal silent;
        QString error;
        QVERIFY2(silent.open(m_dir.filePath(QStringLiteral("silent")), &error), qPrintable(error));
        PortNameSettings names;
        // Every name is first led to a path that does not exist, so a scan cannot reach a serial
        // device of the machine running the test. The three real mappings have to come after this
        // loop, or it would overwrite them.
        for (int n = 1; n <= 20; ++n)
            names.setMapping(QStringLiteral("COM%1").arg(n),
                             m_dir.filePath(QStringLiteral("absent%1").arg(n)));
        const QString scalePath = m_dir.filePath(QStringLiteral("scale7"));
        const QString otherPath = m_dir.filePath(QStringLiteral("scale3"));
        names.setMapping(QStringLiteral("COM7"), scalePath);
        names.setMapping(QStringLiteral("COM3"), otherPath);
        names.setMapping(QStringLiteral("COM2"), silent.linkPath());
        // Both simulators are killed by their destructors, so a check that fails and returns early
        // leaves no process behind.
        SimProcess sim;
        SimProcess other;
        // start() returns once the simulator has printed its first line, so the terminal is being
        // served before detection begins. An empty line means it never came up.
        QVERIFY(!sim.start(QStringLiteral(SCALE_SIM),
                           {"--pty", scalePath, "--format", "repeat", "--rate", "5", "put", "1", "0"})
                     .isEmpty());
        QVERIFY(!other.start(QStringLiteral(SCALE_SIM), {"--pty", otherPath, "--rate", "5", "put", "2", "0"})
                     .isEmpty());

        // The configured port is the silent one, so detection has to look further, and the flag
        // allows it to start.
        exec(QStringLiteral(
            "UPDATE zelta_pcp.parametro_balanca_item SET detectar_porta_serial = 1, porta = 'COM2' "
            "WHERE descricao_balanca = 'BALANÇA LIDER'"));
        // The neighbour is not a default, so loading DEMO with 0 still gives 'BALANÇA LIDER'.
        exec(QStringLiteral(
            "INSERT INTO zelta_pcp.parametro_balanca_item (id_parametro_balanca, id_balanca, padrao, "
            "descricao_balanca, comunicacao, porta) "
            "SELECT id_parametro_balanca, 3, 0, 'BALANÇA VIZINHA', 'S', 'COM3' FROM "
            "zelta_pcp.parametro_balanca "
            "WHERE estacao = 'DEMO' AND codigo_empresa = 1"));
        TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(m_db, 1, QStringLiteral("DEMO"), 0);
        QCOMPARE(p.detectar_porta_serial, qint16(1));
        // The scale's own COM2 is not in the list, just the neighbour's port. COM3 carries frames
        // as well, so without this exclusion it could be reported in place of COM7.
        QCOMPARE(PortasOutrosDispositivos(m_db, p), QStringList{QStringLiteral("COM3")});
        ScriptedPrompt prompt;
        ComPort port(QStringLiteral("ComPortBalanca"));

        // Runs detection; the result, and whether the station's events ran
        // while it listened.
        const auto detect = [&](const TParametrizacaoPeriferico &params) {
            // eventsRan is set by the event loop, and ranBeforeResult keeps its value at the
            // moment the result arrives. A flag read after the wait would be true in any case,
            // because qWaitFor itself processes events.
            bool eventsRan = false;
            bool ranBeforeResult = false;
            // The marker cannot be an empty string, since that is the result when no scale is
            // found.
            QString found = QStringLiteral("?");
            ScalePortDetector *detector = DetectaPortaBalanca(m_db, params, QStringLiteral("DEMO"), 1, port);
            if (!detector)
                return QStringLiteral("no detector");
            // A zero timer fires when control next returns to the event loop. If the detector held
            // the thread until it had its result, the timer would come too late and the lambda
            // would answer "blocked".
            QTimer::singleShot(0, this, [&eventsRan] { eventsRan = true; });
            // Connected after DetectaPortaBalanca has returned, so the signal must come later from
            // the event loop. One sent during the call would be missed and end as "no result".
            connect(detector, &ScalePortDetector::finished, this, [&](const QString &name) {
                found = name;
                ranBeforeResult = eventsRan;
            });
            if (!QTest::qWaitFor([&] { return found != QStringLiteral("?"); }, 15000))
                return QStringLiteral("no result");
            return ranBeforeResult ? found : QStringLiteral("blocked");
        };

        // Opens the silent COM2 first, so the checks below show the same port object moved to
        // COM7, left open, and the new name stored for the item.
        QVERIFY(AbrePortaBalanca(&port, p));
        QCOMPARE(detect(p), QStringLiteral("COM7"));
        QCOMPARE(port.port(), QStringLiteral("COM7"));
        QVERIFY(port.isOpen());
        QCOMPARE(CarregaParametrizacaoPeriferico(m_db, 1, QStringLiteral("DEMO"), 0).PortaComunicacao,
                 QStringLiteral("COM7"));
        QVERIFY(prompt.messages().isEmpty());

        // The configured port answering: found at once, nothing written to the server.
        exec(QStringLiteral("UPDATE zelta_pcp.parametro_balanca_item SET porta = 'COM7' "
                            "WHERE descricao_balanca = 'BALANÇA LIDER'"));
        // p is loaded while the row says COM7, and the row is changed afterwards. With the marker
        // 'INALTERADA' in place, a needless write of COM7 becomes visible; loading after the
        // change would put the marker into p as its port.
        p = CarregaParametrizacaoPeriferico(m_db, 1, QStringLiteral("DEMO"), 0);
        exec(QStringLiteral("UPDATE zelta_pcp.parametro_balanca_item SET porta = 'INALTERADA' "
                            "WHERE descricao_balanca = 'BALANÇA LIDER'"));
        QVERIFY(AbrePortaBalanca(&port, p));
        QCOMPARE(detect(p), QStringLiteral("COM7"));
        QCOMPARE(CarregaParametrizacaoPeriferico(m_db, 1, QStringLiteral("DEMO"), 0).PortaComunicacao,
                 QStringLiteral("INALTERADA"));

        // A port object standing on another port than the item's: the port
        // found is not written for the item.
        p.PortaComunicacao = QStringLiteral("COM5");
        // The object stands on COM2 while the record says COM5. The scale is still found on COM7,
        // but the row must keep its marker because the object was not on the item's port.
        port.close();
        port.setPort(QStringLiteral("COM2"));
        QVERIFY(port.open());
        QCOMPARE(detect(p), QStringLiteral("COM7"));
        QCOMPARE(CarregaParametrizacaoPeriferico(m_db, 1, QStringLiteral("DEMO"), 0).PortaComunicacao,
                 QStringLiteral("INALTERADA"));

        // No scale anywhere: the operator is told, nothing is stored.
        sim.stop();
        other.stop();
        // Record and port object agree again, so a row left unchanged now comes from finding no
        // scale and not from the mismatch tested before.
        p.PortaComunicacao = QStringLiteral("COM2");
        port.close();
        port.setPort(QStringLiteral("COM2"));
        QVERIFY(port.open());
        QCOMPARE(detect(p), QString());
        // The list covers all the detections so far, so a single entry also proves that the two
        // before this one stayed silent.
        QCOMPARE(prompt.texts(), QStringList{QString::fromUtf8(
                                     "Atenção! Balança não localizada! Verifique se a Balança está ligada e "
                                     "conectada na Estação de Trabalho!!")});
        QCOMPARE(prompt.messages().first().caption, QString::fromUtf8(".:: Advertência ::."));
        QCOMPARE(CarregaParametrizacaoPeriferico(m_db, 1, QStringLiteral("DEMO"), 0).PortaComunicacao,
                 QStringLiteral("INALTERADA"));

        // Detection off: nothing starts.
        p.detectar_porta_serial = 0;
        // No detector is created, so the lambda leaves before it sets the timer or waits.
        QCOMPARE(detect(p), QStringLiteral("no detector"));
        port.close();
        // Removes the neighbour so that DEMO goes into the next test without the added item. The
        // scale's port and flag are still changed, and that test sets both itself.
        exec(QStringLiteral("DELETE FROM zelta_pcp.parametro_balanca_item WHERE descricao_balanca = "
                            "'BALANÇA VIZINHA'"));
    }

    void watchingAStationsScale()
    {
        // pesagem-scale reads the station's parameters: the DEMO station's
        // LIDER on COM2, parsed generically, stable after three repeats.
        const QString link = m_dir.filePath(QStringLiteral("demo-com2"));
        // Replaces the mapping of COM2 to the silent terminal. The object is a temporary and the
        // reader is another process, so the mapping has to outlive both the object and this
        // statement.
        PortNameSettings().setMapping(QStringLiteral("COM2"), link);
        // Puts back a real port name in place of 'INALTERADA' and turns detection off, so the tool
        // reads from COM2 as configured.
        exec(QStringLiteral(
            "UPDATE zelta_pcp.parametro_balanca_item SET porta = 'COM2', detectar_porta_serial = 0 "
            "WHERE descricao_balanca = 'BALANÇA LIDER'"));
        SimProcess sim;
        QVERIFY(!sim.start(QStringLiteral(SCALE_SIM),
                           {"--pty", link, "--format", "repeat", "--rate", "50", "put", "7.5", "0"})
                     .isEmpty());
        QProcess tool;
        // The station is given in lower case although the row says 'DEMO'. The tool's own limit of
        // 10000 lies below the 20 seconds waited here, so it can report its failure through the
        // exit code before this wait gives up.
        tool.start(QStringLiteral(PESAGEM_SCALE),
                   {"watch", "--station", "demo", "--company", "1", "--conninfo",
                    m_test.conninfoAs(QStringLiteral("operador")), "--count", "5", "--timeout", "10000"});
        QVERIFY(tool.waitForFinished(20000));
        QCOMPARE(tool.exitCode(), 0);
        QStringList lines;
        // Drops the lines starting with '#' and the empty piece that split() leaves after the
        // final newline, so the readings alone are compared.
        for (const QString &line :
             QString::fromLocal8Bit(tool.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
                lines << line;
        }
        // The first column is the weight, the second the stable flag and the last the raw frame,
        // with its control characters written out as text: 7.5 was sent as the digits 007500.
        const QString unstable = QStringLiteral("7.500000\t0\t1\t\\x02007500\\r");
        const QString stable = QStringLiteral("7.500000\t1\t1\t\\x02007500\\r");
        // The scale needs three repeats, and the first frame repeats nothing. Frames one to three
        // are therefore unstable, and the fourth, being the third repeat, is the first stable one.
        QCOMPARE(lines, QStringList({unstable, unstable, unstable, stable, stable}));
    }
};

// Creates an application object without a display, which still provides the event loop that the
// detector, the zero timer and qWaitFor depend on.
QTEST_GUILESS_MAIN(DeviceParamsTest)
#include "tst_deviceparams.moc"
