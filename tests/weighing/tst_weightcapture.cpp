// Weight capture from scale frames and the tare formula, without a window.

#include "ScaleFrames.h"
#include "core/Formats.h"
#include "devices/TBalanca.h"
#include "devices/TParametrizacaoPeriferico.h"
#include "weighing/TaraCalculo.h"
#include "weighing/WeightCapture.h"

#include <QTest>

namespace {

TParametrizacaoPeriferico toledo(int decimals)
{
    TParametrizacaoPeriferico p;
    p.Balanca = QStringLiteral("TOLEDO");
    p.CaracterInicio = 2;
    p.CaracterFim = 13;
    p.CaracterEstab = QStringLiteral("0");
    p.NumeroDecimais = decimals;
    return p;
}

QString frame(double kg, bool stable, int decimals = 3)
{
    return QString::fromLatin1(ScaleFrames::frame(ScaleFrames::Format::Toledo, kg, stable, decimals, 0));
}

} // namespace

class WeightCaptureTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Formats::setSeparators(QLatin1Char('.'), QLatin1Char(',')); }

    // A sequence of TOLEDO readings ("+12.345" stable, "~12.345" moving)
    // and how many times a weight is taken.
    void modelReadingTakesOnce_data()
    {
        QTest::addColumn<QStringList>("readings");
        QTest::addColumn<int>("taken");
        QTest::addColumn<double>("lastTaken");
        QTest::newRow("settling load")
            << QStringList{"~3", "~11", "~12.3", "+12.345", "+12.345", "+12.345", "+12.345", "+12.345"} << 1
            << 12.345;
        QTest::newRow("two different stable readings") << QStringList{"~5", "+12.345", "+12.346"} << 0 << 0.0;
        QTest::newRow("moving in between re-arms") << QStringList{"+8", "+8", "~4", "+9", "+9"} << 2 << 9.0;
        QTest::newRow("stable below 1 re-arms") << QStringList{"+8", "+8", "+0.5", "+8", "+8"} << 2 << 8.0;
        QTest::newRow("a box resting stays taken once")
            << QStringList{"+20", "+20", "+20", "+20", "+20", "+20", "+20"} << 1 << 20.0;
        QTest::newRow("never stable") << QStringList{"~7", "~7", "~7"} << 0 << 0.0;
    }

    void modelReadingTakesOnce()
    {
        QFETCH(QStringList, readings);
        QFETCH(int, taken);
        QFETCH(double, lastTaken);
        WeightCapture capture;
        capture.Pesando = true;
        const TParametrizacaoPeriferico params = toledo(3);
        int count = 0;
        double last = 0;
        for (const QString &r : readings) {
            const WeightCapture::Resultado result =
                capture.LeituraFixa(frame(r.mid(1).toDouble(), r.startsWith(QLatin1Char('+'))), params, 0);
            QVERIFY(result.exibido);
            if (result.capturado) {
                ++count;
                last = capture.Peso_Gravar;
            }
        }
        QCOMPARE(count, taken);
        QCOMPARE(last, lastTaken);
    }

    void toledoPositionsAndDecimals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("gross");
        QTest::addColumn<bool>("stable");
        // Start at position 1: stability at 3, weight from 5.
        QTest::newRow("stable, 3 decimals") << QStringLiteral("\x02"
                                                              "000123456000000\r")
                                            << 3 << 123.456 << true;
        QTest::newRow("moving") << QStringLiteral("\x02"
                                                  "020123456000000\r")
                                << 3 << 123.456 << false;
        QTest::newRow("four decimals") << QStringLiteral("\x02"
                                                         "000123456000000\r")
                                       << 4 << 12.3456 << true;
        QTest::newRow("noise before the start") << QStringLiteral("xx\x02"
                                                                  "000001500000000\r")
                                                << 2 << 15.0 << true;
    }

    void toledoPositionsAndDecimals()
    {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(double, gross);
        QFETCH(bool, stable);
        WeightCapture capture;
        capture.Pesando = true;
        const WeightCapture::Resultado r = capture.LeituraFixa(text, toledo(decimals), 1.5);
        QVERIFY(r.exibido);
        QCOMPARE(r.bruto, gross);
        QCOMPARE(r.liquido, gross - 1.5);
        QCOMPARE(r.cor, stable ? WeightCapture::Cor::Verde : WeightCapture::Cor::Amarelo);
    }

    void framesWithoutAWeightChangeNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("model");
        QTest::newRow("no start") << QStringLiteral("000123456000000\r") << QStringLiteral("TOLEDO");
        QTest::newRow("end before start") << QStringLiteral("\r\x02"
                                                            "000123456")
                                          << QStringLiteral("TOLEDO");
        QTest::newRow("not a number") << QStringLiteral("\x02"
                                                        "0001X3456000000\r")
                                      << QStringLiteral("TOLEDO");
        QTest::newRow("unknown model") << QStringLiteral("\x02"
                                                         "000123456000000\r")
                                       << QStringLiteral("OUTRA");
    }

    void framesWithoutAWeightChangeNothing()
    {
        QFETCH(QString, text);
        QFETCH(QString, model);
        WeightCapture capture;
        capture.Pesando = true;
        capture.Nova_Pesagem = false;
        TParametrizacaoPeriferico p = toledo(3);
        p.Balanca = model;
        const WeightCapture::Resultado r = capture.LeituraFixa(text, p, 0);
        QVERIFY(!r.exibido);
        QVERIFY(!r.confirmaDefinido);
        QVERIFY(!capture.Nova_Pesagem);
        QVERIFY(capture.Linha.isEmpty());
    }

    void noSessionNoReading()
    {
        WeightCapture capture;
        capture.Pesando = false;
        const WeightCapture::Resultado r = capture.LeituraFixa(frame(12, true), toledo(3), 0);
        QVERIFY(!r.exibido);
        QVERIFY(!r.capturado);
    }

    void minimumWeightShowsRed()
    {
        WeightCapture capture;
        capture.Pesando = true;
        capture.PesoMinimoBalanca = 5;
        QCOMPARE(capture.LeituraFixa(frame(4, true), toledo(3), 0).cor, WeightCapture::Cor::Vermelho);
        QCOMPARE(capture.LeituraFixa(frame(6, true), toledo(3), 0).cor, WeightCapture::Cor::Verde);
    }

    // The generic parser: stability from the 'S'/'M' character.
    void genericReadingTakesOnceAndRearmsNearZero()
    {
        TBalanca parser;
        parser.setPosicaoCaracterEstabilizacao(2);
        parser.setCaracterPesoEstavel(QStringLiteral("S"));
        parser.setPosicaoInicioPeso(3);
        parser.setTamanhoPeso(6);
        parser.setCasasDecimaisPeso(2);
        parser.setUtilizaEstabilizacaoBalanca(1);
        WeightCapture capture;
        capture.Pesando = true;
        auto send = [&](double kg, bool stable) {
            const QString f =
                QString::fromLatin1(ScaleFrames::frame(ScaleFrames::Format::Generic, kg, stable, 2, 0));
            return capture.LeituraGenerica(f, parser, 0, 2.0);
        };
        QVERIFY(!send(10, false).capturado);
        const WeightCapture::Resultado taken = send(25.5, true);
        QVERIFY(taken.capturado);
        QCOMPARE(capture.Peso_Gravar, 23.5);
        QVERIFY(!send(25.5, true).capturado);
        QVERIFY(!send(12, false).capturado); // moving but far from zero: still disarmed
        QVERIFY(!send(25.5, true).capturado);
        QVERIFY(!send(2.5, false).capturado); // net 0.5: re-armed
        QVERIFY(send(30, true).capturado);
        QCOMPARE(capture.Peso_Gravar, 28.0);
    }

    // Tares: the one formula, the container with its rods and the displays.
    void tares_data()
    {
        QTest::addColumn<double>("carretilha");
        QTest::addColumn<double>("gancheira");
        QTest::addColumn<double>("balancim");
        QTest::addColumn<bool>("recipiente");
        QTest::addColumn<double>("pesoRecipiente");
        QTest::addColumn<int>("varas");
        QTest::addColumn<double>("taraVara");
        QTest::addColumn<double>("bruto");
        QTest::addColumn<QString>("taraDisplay");
        QTest::addColumn<QString>("liquidoDisplay");
        QTest::addColumn<QString>("totalRecipiente");
        QTest::newRow("trolley only") << 3.3 << 0.0 << 0.0 << false << 0.0 << 0 << 0.0 << 60.0 << "-3.300"
                                      << "56.700"
                                      << "0.000";
        QTest::newRow("trolley and hook rack")
            << 4.5 << 1.2 << 0.0 << false << 0.0 << 0 << 0.0 << 100.0 << "-5.700"
            << "94.300"
            << "0.000";
        QTest::newRow("balance beam") << 4.5 << 1.2 << 2.0 << false << 0.0 << 0 << 0.0 << 50.0 << "-7.700"
                                      << "42.300"
                                      << "0.000";
        QTest::newRow("two rods on a 10 kg container clear the trolley")
            << 3.3 << 1.1 << 0.0 << true << 10.0 << 2 << 1.5 << 40.0 << "-13.000"
            << "27.000"
            << "13.000";
        QTest::newRow("container without rods")
            << 3.3 << 0.0 << 0.0 << true << 14.5 << 0 << 1.5 << 14.5 << "-14.500"
            << "0.000"
            << "14.500";
        QTest::newRow("negative net on an empty scale")
            << 3.3 << 0.0 << 0.0 << false << 0.0 << 0 << 0.0 << 0.0 << "-3.300"
            << "-3.300"
            << "0.000";
    }

    void tares()
    {
        QFETCH(double, carretilha);
        QFETCH(double, gancheira);
        QFETCH(double, balancim);
        QFETCH(bool, recipiente);
        QFETCH(double, pesoRecipiente);
        QFETCH(int, varas);
        QFETCH(double, taraVara);
        QFETCH(double, bruto);
        QFETCH(QString, taraDisplay);
        QFETCH(QString, liquidoDisplay);
        QFETCH(QString, totalRecipiente);
        TaraCalculo t;
        t.taraCarretilha = carretilha;
        t.taraGancheira = gancheira;
        t.taraBalancim = balancim;
        t.painelRecipiente = recipiente;
        t.recipienteSelecionado = recipiente;
        t.pesoRecipiente = pesoRecipiente;
        t.varas = varas;
        t.vtaraVara = taraVara;
        t.setTaraRecipiente();
        QCOMPARE(t.taraDisplay(), taraDisplay);
        QCOMPARE(t.liquidoDisplay(bruto), liquidoDisplay);
        QCOMPARE(t.totalRecipienteDisplay(), totalRecipiente);
        QCOMPARE(t.liquido(bruto), bruto - t.total());
        if (recipiente) {
            QCOMPARE(t.taraCarretilha, 0.0);
            QCOMPARE(t.taraGancheira, 0.0);
        }
    }

    void hookRackBox()
    {
        TaraCalculo t;
        t.vTaraCarretilha = 4.5;
        t.SpinGancheira = 3;
        t.marcaGancheira(true);
        QCOMPARE(t.taraGancheira, 4.5);
        QCOMPARE(t.SpinGancheira, 3);
        t.marcaGancheira(false);
        QCOMPARE(t.taraGancheira, 0.0);
        QCOMPARE(t.SpinGancheira, 1);
    }
};

QTEST_GUILESS_MAIN(WeightCaptureTest)
#include "tst_weightcapture.moc"
