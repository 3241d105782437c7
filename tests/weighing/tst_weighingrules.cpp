// The station's small rules with no database: what a barcode is, the
// weight limits of a piece, the pieces an order has left, and the mode the
// station opens in.

#include "weighing/ConfirmationRules.h"
#include "weighing/LabelKind.h"
#include "weighing/StationOpening.h"
#include "weighing/WeightLimits.h"

#include <QTest>

// Pins down four small decision rules with Qt Test's data-driven slots. A slot ending in _data
// fills a table, and the slot sharing its name runs once per row, so adding a case means adding a
// row. Enum results travel as int columns and are cast back on comparison. Rows share no state:
// the rule is called afresh with the fetched values.
class WeighingRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labelKind_data()
    {
        // Columns are matched at run time, not by the compiler: a row streams its values in the
        // addColumn order, and QFETCH repeats the column's exact name and type.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("tipo");
        QTest::newRow("empty") << "" << int(LabelKind::Vazia);
        QTest::newRow("quarter") << "R000000000001231A" << int(LabelKind::Rastreabilidade);
        // RP shares its first letter with the quarter label above, so testing for R alone would
        // misclassify this row.
        QTest::newRow("received lot, not a quarter")
            << "RP00000001200001001" << int(LabelKind::AgrupadaPorLote);
        QTest::newRow("production lot") << "OP00000020100001001" << int(LabelKind::AgrupadaPorLote);
        QTest::newRow("hook rack") << "G000000000000042" << int(LabelKind::Gancheira);
        QTest::newRow("pallet") << "P12" << int(LabelKind::Pallet);
        QTest::newRow("box number") << "0000100001" << int(LabelKind::Estoque);
        // OP marks a lot, but O followed by a digit falls through to the box kind, as do codes
        // with no known prefix.
        QTest::newRow("O alone is a box") << "O12345" << int(LabelKind::Estoque);
        QTest::newRow("lower-case r is a box") << "r0000001" << int(LabelKind::Estoque);
    }
    void labelKind()
    {
        QFETCH(QString, codigo);
        QFETCH(int, tipo);
        QCOMPARE(int(classificaEtiqueta(codigo)), tipo);
    }

    // A 10 kg product with limits 80 and 20 takes 8.000 to 12.000 kg; a
    // product without a gross weight has no limits.
    void weightLimits_data()
    {
        QTest::addColumn<double>("medio");
        QTest::addColumn<double>("peca");
        QTest::addColumn<int>("veredito");
        const int dentro = int(WeightLimits::Veredito::Dentro);
        const int abaixo = int(WeightLimits::Veredito::Abaixo);
        const int acima = int(WeightLimits::Veredito::Acima);
        QTest::newRow("7.999 below 8.000") << 10.0 << 7.999 << abaixo;
        QTest::newRow("8.000 is the minimum") << 10.0 << 8.0 << dentro;
        QTest::newRow("12.000 is the maximum") << 10.0 << 12.0 << dentro;
        QTest::newRow("12.001 above") << 10.0 << 12.001 << acima;
        // 0.1 * 3 is 0.30000000000000004 as a double, while the minimum here is 80% of 0.375, or
        // 0.3. Noise at the boundary must not change the verdict.
        QTest::newRow("binary noise: 0.1 * 3") << 0.375 << 0.1 * 3 << dentro;
        // Limits computed from a zero average would both be 0 and reject any load, so the rule
        // must skip the check instead.
        QTest::newRow("no gross weight") << 0.0 << 250.0 << dentro;
    }
    void weightLimits()
    {
        QFETCH(double, medio);
        QFETCH(double, peca);
        QFETCH(int, veredito);
        const WeightLimits l = WeightLimits::calcula(medio, 80, 20);
        QCOMPARE(int(l.verifica(peca)), veredito);
    }
    void limitsAreShownInGrams()
    {
        // The first percentage is a share of the average, the second an increase over it: 58 * 10%
        // = 5.8 and 58 + 58 * 150% = 145.
        const WeightLimits l = WeightLimits::calcula(58.0, 10, 150);
        QCOMPARE(l.minimo(), 5.8);
        QCOMPARE(l.maximo(), 145.0);
        QVERIFY(l.definidos());
    }

    // Pieces exhausted, for a weighing alone and for a group's boxes added
    // up: counted only where the plant asks for it; pieces on most lines,
    // kilograms on an industrial one.
    void piecesLeft_data()
    {
        QTest::addColumn<int>("exige");
        QTest::addColumn<int>("versao");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<double>("restantesPc");
        QTest::addColumn<double>("restantesKg");
        QTest::addColumn<int>("pecas");
        QTest::addColumn<bool>("recusada");
        QTest::newRow("not counted") << 0 << 1 << "P" << 0.0 << 0.0 << 5 << false;
        QTest::newRow("enough pieces") << 1 << 1 << "P" << 3.0 << 0.0 << 3 << false;
        // The 100 kg left do not help: on this line only pieces count, and 2 are fewer than 3.
        QTest::newRow("one piece short") << 1 << 1 << "P" << 2.0 << 100.0 << 3 << true;
        QTest::newRow("version 2 counts too") << 0 << 2 << "P" << 0.0 << 10.0 << 1 << true;
        // Nine pieces pass with no pieces left, because an industrial line only needs some
        // kilograms remaining; the next row is the reverse.
        QTest::newRow("industrial: kilograms left") << 1 << 1 << "I" << 0.0 << 0.5 << 9 << false;
        QTest::newRow("industrial: none left") << 1 << 1 << "I" << 9.0 << 0.0 << 1 << true;
    }
    void piecesLeft()
    {
        QFETCH(int, exige);
        QFETCH(int, versao);
        QFETCH(QString, origem);
        QFETCH(double, restantesPc);
        QFETCH(double, restantesKg);
        QFETCH(int, pecas);
        QFETCH(bool, recusada);
        ConfirmationRules::Planta planta;
        planta.exigeMateriaPrimaOP = exige;
        planta.versaoControleEstoque = versao;
        planta.origem = origem;
        // The null first argument means this check has to work from planta and the three
        // quantities alone.
        const LabelRefusal r = ConfirmationRules(nullptr, planta).pecas(restantesPc, restantesKg, pecas);
        QCOMPARE(r.recusada(), recusada);
        // The text is compared exactly, trailing space included, and only for refusals.
        if (recusada)
            QCOMPARE(r.mensagem, QStringLiteral("Operação não Permitida! Quantidade de peças esgotada! "));
    }

    void initialMode_data()
    {
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<bool>("temAbate");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<int>("modo");
        QTest::newRow("no default") << "" << false << true << int(WeighingStation::Balanca);
        // A slaughter date turns the scale and manual defaults into reader mode, even where manual
        // is not allowed, but leaves the combined mode "A" alone.
        QTest::newRow("scale, slaughter date: reader") << "B" << true << true << int(WeighingStation::Leitor);
        QTest::newRow("manual allowed") << "M" << false << true << int(WeighingStation::Manual);
        QTest::newRow("manual not allowed: scale") << "M" << false << false << int(WeighingStation::Balanca);
        QTest::newRow("manual, slaughter date: reader") << "M" << true << false << int(WeighingStation::Leitor);
        QTest::newRow("reader") << "L" << false << false << int(WeighingStation::Leitor);
        QTest::newRow("reader and scale kept") << "A" << true << false << int(WeighingStation::LeitorBalanca);
        QTest::newRow("unknown form") << "X" << false << true << int(WeighingStation::Balanca);
    }
    void initialMode()
    {
        QFETCH(QString, padrao);
        QFETCH(bool, temAbate);
        QFETCH(bool, manual);
        QFETCH(int, modo);
        QCOMPARE(WeighingStation::Abertura::modoInicial(padrao, temAbate, manual), modo);
    }
};

// Runs on a QCoreApplication, so no display is needed. The .moc include must stay below the class,
// since Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(WeighingRulesTest)
#include "tst_weighingrules.moc"
