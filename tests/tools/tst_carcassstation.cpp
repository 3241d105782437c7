// pesagem-station on the demo plant reading carcass traceability labels and
// hook racks: one carcass weighed and recorded, the same piece again, a
// malformed label, carcasses each market refuses, a rack of two pieces, a
// rack of boxes recorded whole and one refused whole.

#include "StationToolRun.h"
#include "TestDatabase.h"

#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Plays scripts of scans, weights and settings through the station tool and checks what it prints
// and what it records. A test hands one script to run, which starts the tool on the demo database,
// then looks for messages in the output lines and for recorded weighings in the rows taken from
// them. A script is one session whose lines build on each other: open and mode come first, and in
// mode A a label is read before the weight that records it. The test functions share one database
// object and record different pieces, so none depends on a piece that another has already used up.
class CarcassStationTest : public QObject
{
    Q_OBJECT

private:
    // One object for the whole class, not one per test function. A new test should pick labels
    // that no other function records, since a second reading of a recorded piece is refused.
    TestDatabase m_test;
    QTemporaryDir m_dir;

    using Run = StationToolRun;

    // Runs one complete session as database user operador and returns its exit code and output.
    // The path macro must expand to a string literal, because QStringLiteral accepts nothing else.
    Run run(const QString &script)
    {
        return StationToolRun::run(QStringLiteral(PESAGEM_STATION_PATH),
                                   m_test.conninfoAs(QStringLiteral("operador")), m_dir.path(), script);
    }

private Q_SLOTS:
    // Qt Test runs this before the test functions and skips them all if it fails, so no session
    // starts without a usable temporary folder.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // A carcass label and a weight: one row with its record, band, species
    // and mode. The same piece again (also with its band's letter) and a
    // malformed label are refused, F5 records nothing after them, and each
    // carcass a market refuses shows why and records nothing.
    void carcassLabels()
    {
        // The order matters. The first piece is recorded and lifted off before the repeated labels
        // are tried, so their refusal comes from the recorded piece. F5 and the final weigh 70
        // follow refused labels, which shows that a refusal leaves no label waiting for a weight.
        // The second "rows 1" prints the newest row again for comparison.
        const Run r = run(QStringLiteral("open 1 1004\n"
                                         "mode A\n"
                                         "product 1001\n"
                                         "scan R0000000001012A1\n"
                                         "weigh 65.3\n"
                                         "rows 1\n"
                                         "lift\n"
                                         "scan R000000000101211\n"
                                         "scan R0000000001012A1\n"
                                         "scan R00000000010X211\n"
                                         "key F5\n"
                                         "scan R000000000100411\n"
                                         "scan R000000000100211\n"
                                         "scan R000000000100311\n"
                                         "scan R000000000100511\n"
                                         "scan R000000000100911\n"
                                         "scan R000000000101011\n"
                                         "scan R000000000101111\n"
                                         "weigh 70\n"
                                         "rows 1\n"));
        QVERIFY2(r.exitCode == 0, qPrintable(r.all()));
        // The filter matches substrings and the whole list is compared, so this also proves that
        // neither F5 nor the weight of 70 recorded anything.
        QCOMPARE(r.lines.filter(QStringLiteral("recorded: ")), QStringList{QStringLiteral("recorded: 1")});
        const QStringList linhas = r.rows();
        // Checked before first() and last() are used. A failing QCOMPARE returns from the
        // function, so an empty list never reaches them.
        QCOMPARE(linhas.size(), 2);
        // The weight is net: 65.3 less a tare of 4.5 gives 60.8. The label was read with the band
        // letter A but is stored with the digit 1, and the 13 characters after the R,
        // 0000000001012, give record 1012.
        QVERIFY2(linhas.first().contains(QStringLiteral(
                     "weight=60.8 label=R000000000101211 record=1012 band=1 species=1 mode=A")),
                 qPrintable(linhas.first()));
        // Both "rows 1" commands must print the same row. A row added by the refused labels or the
        // last weight would show up here as the newest one.
        QCOMPARE(linhas.last(), linhas.first());
        // Two errors for two spellings of one piece, with band 1 and with band A. The check for a
        // repeated piece therefore has to work on the normalised label, not on the text as
        // scanned.
        QCOMPARE(r.lines.filter(QStringLiteral("error: Etiqueta já Lida!")).size(), 2);
        // The message quotes the 13 characters of the record field, in which the X stands where a
        // digit belongs.
        QCOMPARE(r.lines.filter(QStringLiteral("error: Registro Abate(00000000010X2) Inválido!")).size(), 1);
        // The message names the slaughter day, which for this carcass lies two days before today,
        // so the expected text is worked out at run time.
        const QString anteontem = QDate::currentDate().addDays(-2).toString(QStringLiteral("dd/MM/yyyy"));
        // Seven messages for the seven carcasses scanned after F5. Requiring exactly one line for
        // each shows that every carcass is refused for its own reason and that no reason is
        // reported twice.
        for (const QString &mensagem :
             {QStringLiteral("error: Operação não permitida! | Esta etiqueta pertence ao abate de \"%1\"")
                  .arg(anteontem),
              QStringLiteral("error: O Mercado Destino \"UE\" - UNIÃO EUROPEIA da O.V. não permite carcaças "
                             "habilitada para \"MI\""),
              QStringLiteral(
                  "error: O Mercado Destino \"CHILE\" da O.V. não permite a Classificação Chile \"N\""),
              QStringLiteral("error: Esta carcaça não está classificada por PH!"),
              QStringLiteral(
                  "error: Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino UE"),
              QStringLiteral("error: Esta carcaça possui uma cronologia(24 - 36) não válida"),
              QStringLiteral(
                  "error: Operação não permitida! | Esta carcaça pertence a um lote desclassificado")})
            QVERIFY2(r.lines.filter(mensagem).size() == 1, qPrintable(mensagem));
    }

    // A rack of two pieces: two labels read, a third refused, the rack's box
    // and counter held while its labels are read; one weighing records two
    // rows sharing the rack's weight and tare, each with its own label.
    void rackOfTwoPieces()
    {
        // The two labels are read before "hook-box off" and "pieces 1", since those settings are
        // refused because of labels already read. The hook tare can still be entered at that point
        // and counts in the weighing. The last "labels-read" shows the list after recording.
        const Run r = run(QStringLiteral("open 1 1004\n"
                                         "mode A\n"
                                         "product 1001\n"
                                         "hook-box on\n"
                                         "pieces 2\n"
                                         "scan R000000000101321\n"
                                         "labels-read\n"
                                         "scan R0000000001013B2\n"
                                         "labels-read\n"
                                         "scan R000000000101323\n"
                                         "hook-box off\n"
                                         "pieces 1\n"
                                         "hook-tare 2.4\n"
                                         "weigh 130\n"
                                         "rows 2\n"
                                         "labels-read\n"));
        QVERIFY2(r.exitCode == 0, qPrintable(r.all()));
        // contains on a string list compares whole lines, so the counters and the list of labels
        // must match exactly. After the first of two pieces, one is read and one remains.
        QVERIFY(
            r.lines.contains(QStringLiteral("LABELS rack=002 read=001 remaining=001 1:R000000000101321")));
        // The second piece was scanned as 1013B2 and is listed as 101322: band B becomes the digit
        // 2 in the same way as A becomes 1.
        QVERIFY(r.lines.contains(
            QStringLiteral("LABELS rack=002 read=002 remaining=000 1:R000000000101321 2:R000000000101322")));
        QVERIFY(r.lines.contains(QStringLiteral("error: Já foram lidas todas as 2 etiquetas informadas na "
                                                "Gancheira! | Pese o Produto ou aumente a "
                                                "quantidade de Peças da Gancheira.")));
        QVERIFY(r.lines.contains(
            QStringLiteral("error: Está iniciado a leitura de Etiquetas da Rastreabilidade! | "
                           "Termine esse processo para poder alterar a gancheira!")));
        // Answers "pieces 1": the number of pieces can't drop below the two labels already read.
        QVERIFY(r.lines.contains(QStringLiteral(
            "error: Existem 2 Etiquetas da Rastreabilidade lidas! | A quantidade mínima deve ser 2!")));
        // The tare of 6.900 is the 4.5 also taken off in carcassLabels plus the hook tare of 2.4,
        // so the net is 130 - 6.9 = 123.1.
        QVERIFY2(
            r.lines.filter(QStringLiteral("CONFIRM automatic net=123.100 gross=130.000 tare=6.900")).size() ==
                1,
            qPrintable(r.all()));
        QCOMPARE(r.lines.filter(QStringLiteral("recorded: ")), QStringList{QStringLiteral("recorded: 2")});
        const QStringList linhas = r.rows();
        QCOMPARE(linhas.size(), 2);
        // Net weight and hook tare are divided by the number of pieces: 123.1 / 2 = 61.55 and 2.4
        // / 2 = 1.2. Rows come in the order in which the labels were read.
        QVERIFY2(
            linhas.at(0).contains(QStringLiteral(
                "weight=61.55 label=R000000000101321 record=1013 band=2 species=1 mode=A hook-tare=1.2")),
            qPrintable(linhas.at(0)));
        QVERIFY2(
            linhas.at(1).contains(QStringLiteral(
                "weight=61.55 label=R000000000101322 record=1013 band=2 species=1 mode=A hook-tare=1.2")),
            qPrintable(linhas.at(1)));
        // Recording empties the list, so the next rack starts without labels from this one.
        QCOMPARE(r.lines.last(), QStringLiteral("LABELS none"));
    }

    // Racks of boxes: all boxes of a rack in one go and the rack dismantled;
    // a rack with a box no longer in stock leaves every box as it was; a
    // dismantled rack is refused.
    void racksOfBoxes()
    {
        // No weigh line is needed, because in mode L reading the rack label records its boxes at
        // once. Each "rack" command names the boxes whose state is printed, after the scan that
        // should or should not have changed them.
        const Run r = run(QStringLiteral("open 2 2001\n"
                                         "mode L\n"
                                         "scan G000000000000001\n"
                                         "rows 2\n"
                                         "rack 0000100031 0000100032\n"
                                         "scan G000000000000003\n"
                                         "rack 0000100033 0000100034\n"
                                         "scan G000000000000002\n"));
        QVERIFY2(r.exitCode == 0, qPrintable(r.all()));
        QCOMPARE(r.lines.filter(QStringLiteral("recorded: ")), QStringList{QStringLiteral("recorded: 2")});
        const QStringList linhas = r.rows();
        QCOMPARE(linhas.size(), 2);
        QVERIFY2(linhas.at(0).contains(QStringLiteral("weight=58.4 label=0000100031")),
                 qPrintable(linhas.at(0)));
        QVERIFY2(linhas.at(1).contains(QStringLiteral("weight=61.1 label=0000100032")),
                 qPrintable(linhas.at(1)));
        // A recorded box is written off but not shipped, and its rack is marked dismantled.
        QVERIFY(
            r.lines.contains(QStringLiteral("BOX 0000100031 written-off=1 shipped=0 rack=1 dismantled=yes")));
        QVERIFY(
            r.lines.contains(QStringLiteral("BOX 0000100032 written-off=1 shipped=0 rack=1 dismantled=yes")));
        QVERIFY(r.lines.contains(QStringLiteral("error: Etiqueta Inexistente!")));
        // Box 0000100033 was itself in stock. That it isn't written off shows the rack is taken
        // whole or not at all: 0000100034, already shipped, holds it back.
        QVERIFY(
            r.lines.contains(QStringLiteral("BOX 0000100033 written-off=0 shipped=0 rack=3 dismantled=no")));
        QVERIFY(
            r.lines.contains(QStringLiteral("BOX 0000100034 written-off=0 shipped=1 rack=3 dismantled=no")));
        // Only the start of the message and the user are compared, because the text between them
        // tells when the rack was dismantled.
        QCOMPARE(r.lines.filter(QStringLiteral("error: Etiqueta da Gancheira já foi desmontada em ")).size(),
                 1);
        QVERIFY(r.lines.filter(QStringLiteral("error: Etiqueta da Gancheira já foi desmontada em "))
                    .first()
                    .contains(QStringLiteral("pelo usuário SUPERVISOR!")));
    }

    // A product quartered automatically: the carcass piece's weighing makes
    // a quarter (origin D) and its box (origin QA) and consumes that box.
    void automaticQuartering()
    {
        // The scanned label names band A, piece 2 of record 1013, which rackOfTwoPieces leaves
        // alone as it reads band 2.
        const Run r = run(QStringLiteral("open 1 1008\n"
                                         "mode A\n"
                                         "product 1002\n"
                                         "scan R0000000001013A2\n"
                                         "weigh 60\n"
                                         "rows 1\n"));
        QVERIFY2(r.exitCode == 0, qPrintable(r.all()));
        QCOMPARE(r.lines.filter(QStringLiteral("recorded: ")), QStringList{QStringLiteral("recorded: 1")});
        const QStringList linhas = r.rows();
        QCOMPARE(linhas.size(), 1);
        QVERIFY2(linhas.first().contains(QStringLiteral("label=R000000000101312 record=1013 band=1")),
                 qPrintable(linhas.first()));
        QVERIFY2(linhas.first().contains(QStringLiteral("written-off=1 box-origin=QA quarter-origin=D")),
                 qPrintable(linhas.first()));
        // The row must name the box made by the quartering. A dash in its place would mean that
        // the weighing was stored without one.
        QVERIFY2(!linhas.first().contains(QStringLiteral("box=-")), qPrintable(linhas.first()));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(CarcassStationTest)
#include "tst_carcassstation.moc"
