// Weight capture from scale frames and the tare formula, without a window;
// frames that arrive from a scale come through a pseudo-terminal.

#include "PseudoTerminal.h"
#include "ScaleFrames.h"
#include "core/Formats.h"
#include "devices/ComPort.h"
#include "devices/ModelFrameReader.h"
#include "devices/ScaleConnection.h"
#include "devices/TBalanca.h"
#include "devices/TParametrizacaoPeriferico.h"
#include "weighing/TaraCalculo.h"
#include "devices/WeightCapture.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The generic frames of the simulator: STX, 'S' or 'M' at 2, six weight
// digits from 3 (three decimals), CR.
void configureGeneric(TBalanca &parser)
{
    // Positions count from 1, so position 2 is the character right after STX. The decimals are
    // implied rather than sent: with three of them the digits 007250 read as 7.25 kg.
    parser.setPosicaoCaracterEstabilizacao(2);
    parser.setCaracterPesoEstavel(QStringLiteral("S"));
    parser.setPosicaoInicioPeso(3);
    parser.setTamanhoPeso(6);
    parser.setCasasDecimaisPeso(3);
    parser.setUtilizaEstabilizacaoBalanca(1);
}

// A scale on a pseudo-terminal, read through the station's port and scale
// connection; every frame goes to the handler given.
class PtyScale
{
public:
    // Sets up the whole chain in one go: pseudo-terminal, port on its link path, connection on the
    // port. A failure doesn't throw; it leaves opened false, so a test must check that before it
    // sends anything.
    explicit PtyScale(const QString &link) : port(QStringLiteral("ComPortBalanca"))
    {
        QString error;
        opened = terminal.open(link, &error);
        if (!opened)
            qWarning("%s", qPrintable(error));
        port.setPort(terminal.linkPath());
        // The port is opened only when the terminal opened, and opened stays true only if both
        // succeeded.
        opened = opened && port.open();
        connection.attach(&port);
        // 2 and 13 are the codes of STX and CR, the characters that open and close the frames sent
        // here.
        connection.setFrameCharacters(2, 13);
        // The lambda holds this, so the object has to stay where it was built. The connection is
        // sender and context at once, which ends the link when the connection is destroyed. Frames
        // are counted even while no handler is set, so send() works without one.
        QObject::connect(&connection, &ScaleConnection::frameReceived, &connection,
                         [this](const QString &frame) {
                             ++frames;
                             if (handler)
                                 handler(frame);
                         });
    }
    // Sends the frames and waits until the last one was handled.
    bool send(const QList<QByteArray> &list)
    {
        // The target is fixed before the first write, from the frames already counted. With 5
        // frames handled and a list of 2, the wait ends at 7.
        const int wanted = frames + int(list.size());
        for (const QByteArray &f : list)
            terminal.write(f);
        // qWaitFor keeps the event loop running, which lets the port's data arrive while the test
        // waits. The count is looked at between events, so the handler of the last frame has
        // returned by then. The result is false if the frames don't all come within five seconds.
        return QTest::qWaitFor([&] { return frames >= wanted; }, 5000);
    }

    // Members are destroyed in reverse order, so the connection goes before the port it is
    // attached to, and the port before the terminal behind it. Keep this order when adding
    // members.
    PseudoTerminal terminal;
    ComPort port;
    ScaleConnection connection;
    std::function<void(const QString &)> handler;
    int frames = 0;
    bool opened = false;
};

// The three decimals must match those in configureGeneric(). If only one side changed, each weight
// would be read a power of ten off.
QByteArray generic(double kg, bool stable)
{
    return ScaleFrames::frame(ScaleFrames::Format::Generic, kg, stable, 3, 0);
}

// Raw bytes for writing to the pseudo-terminal. They are meant to be read with toledo(3), whose
// decimals equal the 3 given here.
QByteArray toledoFrame(double kg, bool stable)
{
    return ScaleFrames::frame(ScaleFrames::Format::Toledo, kg, stable, 3, 0);
}

// Settings for frames that run from STX to CR. CaracterEstab is the character that marks a stable
// reading: 000123456 after STX is stable, while 020123456 has a 2 at that position and counts as
// moving. The decimals vary by test because the frame itself carries only digits.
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

// The same kind of frame as text, for tests that call LeituraFixa directly and need no terminal.
// Its decimals must equal those given to toledo().
QString frame(double kg, bool stable, int decimals = 3)
{
    return QString::fromLatin1(ScaleFrames::frame(ScaleFrames::Format::Toledo, kg, stable, decimals, 0));
}

} // namespace

// Each slot is a test, and a slot ending in _data supplies the rows for the one it is named after.
// A new WeightCapture starts out armed; taking a weight disarms it, and the tests pin down what
// arms it again. LeituraFixa and LeituraGenerica have different rules for both steps, so a change
// to one should not be assumed to fit the other.
class WeightCaptureTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. The texts expected in tares, such as 56.700, use a decimal
    // point, so the separators must be set before that test formats anything.
    void initTestCase() { Formats::setSeparators(QLatin1Char('.'), QLatin1Char(',')); }

    // A sequence of TOLEDO readings ("+12.345" stable, "~12.345" moving)
    // and how many times a weight is taken.
    void modelReadingTakesOnce_data()
    {
        // The rows show that LeituraFixa takes a weight on the second of two equal stable readings
        // in a row. After that it stays disarmed until a moving reading, at whatever weight, or a
        // stable one below 1. For +8, +8, ~4, +9, +9 this gives 8 at the second reading and 9 at
        // the fifth.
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
        // Without an open weighing the readings would be ignored, as noSessionNoReading checks.
        capture.Pesando = true;
        const TParametrizacaoPeriferico params = toledo(3);
        int count = 0;
        double last = 0;
        for (const QString &r : readings) {
            // The first character of a reading is only the stability mark and never a sign of the
            // weight, so it is cut off before the number is converted. A tare of 0 makes net equal
            // gross.
            const WeightCapture::Resultado result =
                capture.LeituraFixa(frame(r.mid(1).toDouble(), r.startsWith(QLatin1Char('+'))), params, 0);
            // A reading that isn't taken must still be shown, moving ones included.
            QVERIFY(result.exibido);
            if (result.capturado) {
                ++count;
                // Peso_Gravar is copied only at a capture, so last stays 0 in the rows where
                // nothing is taken.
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
        // Positions count from the start character and not from the beginning of the text. After
        // the two stray characters the field is 001500, which two decimals turn into 15.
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
        // The tare is not zero, so that gross and net can be told apart: 123.456 gross must give
        // 121.956 net.
        const WeightCapture::Resultado r = capture.LeituraFixa(text, toledo(decimals), 1.5);
        QVERIFY(r.exibido);
        QCOMPARE(r.bruto, gross);
        QCOMPARE(r.liquido, gross - 1.5);
        // The colour tells the state of the reading: green for stable, yellow for moving. The
        // third colour, red, is covered by minimumWeightShowsRed.
        QCOMPARE(r.cor, stable ? WeightCapture::Cor::Verde : WeightCapture::Cor::Amarelo);
    }

    void framesWithoutAWeightChangeNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("model");
        // The rows fail at different stages: no start character, no end after the start, a letter
        // inside the weight field, and a well-formed frame whose model name isn't known.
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
        // Disarmed on purpose: a frame without a weight must not arm the capture, and that would
        // go unnoticed if the flag were already true.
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
        // Pesando is the gate for everything: this stable 12 kg frame is neither shown nor taken
        // while it is false.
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
        // The minimum wins over stability: 4 kg is below 5 and shows red although the frame is
        // stable, while 6 kg shows the usual green.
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
        // Two decimals here, matching the 2 passed to ScaleFrames in the send lambda below.
        parser.setCasasDecimaisPeso(2);
        parser.setUtilizaEstabilizacaoBalanca(1);
        WeightCapture capture;
        capture.Pesando = true;
        auto send = [&](double kg, bool stable) {
            const QString f =
                QString::fromLatin1(ScaleFrames::frame(ScaleFrames::Format::Generic, kg, stable, 2, 0));
            // The arguments after the parser are the wait between readings, 0 for none, and the
            // tare of 2 kg.
            return capture.LeituraGenerica(f, parser, 0, 2.0);
        };
        QVERIFY(!send(10, false).capturado);
        // One stable frame is enough here, whereas LeituraFixa needs two equal ones. The weight
        // kept is net: 25.5 less 2 gives 23.5.
        const WeightCapture::Resultado taken = send(25.5, true);
        QVERIFY(taken.capturado);
        QCOMPARE(capture.Peso_Gravar, 23.5);
        QVERIFY(!send(25.5, true).capturado);
        QVERIFY(!send(12, false).capturado); // moving but far from zero: still disarmed
        QVERIFY(!send(25.5, true).capturado);
        // Near zero is judged on the net weight. 2.5 gross less the tare of 2 leaves 0.5, which
        // arms the capture, while the moving 12 above still had a net of 10.
        QVERIFY(!send(2.5, false).capturado); // net 0.5: re-armed
        QVERIFY(send(30, true).capturado);
        QCOMPARE(capture.Peso_Gravar, 28.0);
    }

    // What each model writes in its weight field, and nothing else, reads
    // as a weight; frames longer than a model sends and impossible decimals
    // read as nothing.
    void modelFieldsAcceptOnlyTheirCharacters_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("used");
        QTest::addColumn<double>("weight");
        // Kept as a separate string so that the digits joined to it can't be read as part of the
        // hex escape.
        const QString stx = QStringLiteral("\x02");
        QTest::newRow("TOLEDO digits") << "TOLEDO" << stx + "000012345000000\r" << 3 << true << 12.345;
        // The six-character field holds 1e5 after three spaces. A general number conversion would
        // accept it as 100000, so the field has to be checked character by character.
        QTest::newRow("TOLEDO exponent") << "TOLEDO" << stx + "000   1e5000000\r" << 3 << false << 0.0;
        QTest::newRow("TOLEDO huge exponent") << "TOLEDO" << stx + "000 1e300000000\r" << 3 << false << 0.0;
        QTest::newRow("TOLEDO sign") << "TOLEDO" << stx + "000-01234000000\r" << 3 << false << 0.0;
        // Scaling by 10 to the power 400 is beyond the range of a double, so decimals like these
        // must lead to no reading at all.
        QTest::newRow("TOLEDO negative decimals")
            << "TOLEDO" << stx + "000012345000000\r" << -400 << false << 0.0;
        // The weight field itself is a valid 111111; the length alone makes the reader refuse the
        // frame.
        QTest::newRow("TOLEDO 100 KB frame")
            << "TOLEDO" << stx + "000111111" + QString(100000, QLatin1Char('1')) + "\r" << 3 << false << 0.0;
        QTest::newRow("LIDER digits") << "LIDER" << stx + "012500E\x03\r\n" << 3 << true << 12.5;
        // For this model a written separator sets the decimals by itself: 12,5 is 12.5 with 0
        // configured decimals. Without one, as in the row above, 012500 is divided by 1000.
        QTest::newRow("LIDER decimal comma") << "LIDER" << stx + "12,5E\x03\r\n" << 0 << true << 12.5;
        QTest::newRow("LIDER exponent") << "LIDER" << stx + "1e5E\x03\r\n" << 2 << false << 0.0;
        QTest::newRow("LIDER two points") << "LIDER" << stx + "1.2.5E\x03\r\n" << 0 << false << 0.0;
        QTest::newRow("DIGITRON digits") << "DIGITRON"
                                         << "S 001234 kg\r" << 3 << true << 1.234;
        // Here the point is skipped and the configured decimals still apply: 01.234 becomes 01234,
        // and three decimals make it 1.234.
        QTest::newRow("DIGITRON decimal point dropped") << "DIGITRON"
                                                        << "S 01.234 kg\r" << 3 << true << 1.234;
        QTest::newRow("DIGITRON minus") << "DIGITRON"
                                        << "S -01234 kg\r" << 3 << false << 0.0;
        QTest::newRow("DIGITRON letters") << "DIGITRON"
                                          << "S 0x1234 kg\r" << 3 << false << 0.0;
    }

    void modelFieldsAcceptOnlyTheirCharacters()
    {
        QFETCH(QString, model);
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(bool, used);
        QFETCH(double, weight);
        TParametrizacaoPeriferico p = toledo(decimals);
        p.Balanca = model;
        // toledo() supplies the common defaults, and each branch replaces what differs. LIDER
        // frames end at character 3, with the stability mark E just before it.
        if (model == QLatin1String("LIDER")) {
            p.CaracterFim = 3;
            p.CaracterEstab = QStringLiteral("E");
        } else if (model == QLatin1String("DIGITRON")) {
            // These frames have no start character, so positions count from the first character of
            // the text: S at 1, then six weight characters from 3.
            p.CaracterInicio = 0;
            p.PosicoesInicioEstab = 1;
            p.PosicoesInicioPeso = 3;
            p.TamanhoString = 6;
            p.CaracterEstab = QStringLiteral("S");
        }
        // The frame is read twice, first by the reader alone and then through LeituraFixa, which
        // must show a weight exactly when the reader found one.
        const ModelFrameReader::Reading reading = ModelFrameReader::read(text, p);
        QCOMPARE(reading.used, used);
        if (used) {
            QCOMPARE(reading.weight, weight);
            QVERIFY(reading.stable);
        }
        WeightCapture capture;
        capture.Pesando = true;
        const WeightCapture::Resultado r = capture.LeituraFixa(text, p, 0);
        QCOMPARE(r.exibido, used);
        if (!used)
            QVERIFY(!r.capturado);
    }

    // A frame whose weight field the parser rejects is no reading: after
    // moving frames near zero armed the capture, a stable-marked frame with
    // a minus sign must not be taken as the weight before it.
    void genericCaptureNeverTakesARejectedFrame()
    {
        QTemporaryDir dir;
        PtyScale scale(dir.filePath(QStringLiteral("scale")));
        QVERIFY(scale.opened);
        TBalanca parser;
        configureGeneric(parser);
        scale.connection.setParser(&parser);
        WeightCapture capture;
        capture.Pesando = true;
        QList<WeightCapture::Resultado> results;
        scale.handler = [&](const QString &frame) {
            results << capture.LeituraGenerica(frame, parser, 0, 0);
        };
        // The list takes 5 kg, arms the capture with a moving 0.4, then sends two stable-marked
        // frames with a bad character in the weight field. If the weight parsed before were still
        // used for those, 0.4 would be taken. No split literal is needed after STX, since S is not
        // a hex digit.
        QVERIFY(scale.send({generic(5, true), generic(0.4, false), QByteArray("\x02S-00002\r"),
                            QByteArray("\x02S00A400\r"), generic(0.4, false)}));
        QCOMPARE(results.size(), 5);
        QVERIFY(results.at(0).capturado);
        QVERIFY(capture.Nova_Pesagem); // re-armed near zero
        for (int i = 2; i <= 3; ++i) {
            QVERIFY2(!results.at(i).capturado, qPrintable(QString::number(i)));
            QVERIFY(!results.at(i).exibido);
            QVERIFY(!results.at(i).confirmaDefinido);
        }
        // Still the first load: neither the rejected frames nor the moving ones replaced it.
        QCOMPARE(capture.Peso_Gravar, 5.0);
        // The next real load is taken.
        QVERIFY(scale.send({generic(7.25, true)}));
        QVERIFY(results.last().capturado);
        QCOMPARE(capture.Peso_Gravar, 7.25);
    }

    // Switching modes asks for a new weighing: a box still resting on the
    // scale since it was taken is not taken again; once the scale moved or
    // emptied, the next load is.
    void newWeighingAfterAModeChangeNeedsTheScaleToMove_data()
    {
        QTest::addColumn<bool>("genericParser");
        QTest::newRow("TOLEDO") << false;
        QTest::newRow("generic parser") << true;
    }

    void newWeighingAfterAModeChangeNeedsTheScaleToMove()
    {
        QFETCH(bool, genericParser);
        QTemporaryDir dir;
        PtyScale scale(dir.filePath(QStringLiteral("scale")));
        QVERIFY(scale.opened);
        TBalanca parser;
        configureGeneric(parser);
        const TParametrizacaoPeriferico params = toledo(3);
        WeightCapture capture;
        capture.Pesando = true;
        int taken = 0;
        // One handler serves both rows, so the same sequence of loads must give the same count
        // through either reading method.
        scale.handler = [&](const QString &frame) {
            const WeightCapture::Resultado r = genericParser ? capture.LeituraGenerica(frame, parser, 0, 0)
                                                             : capture.LeituraFixa(frame, params, 0);
            taken += r.capturado ? 1 : 0;
        };
        const auto box = [&](double kg, bool stable) {
            return genericParser ? generic(kg, stable) : toledoFrame(kg, stable);
        };

        // First weighing after opening: armed as it always was.
        QVERIFY(capture.solicitaNovaPesagem());
        // Three frames suit both methods: the generic one takes the box at the first, LeituraFixa
        // at the second, and the rest show that it isn't taken twice.
        QVERIFY(scale.send({box(20, true), box(20, true), box(20, true)}));
        QCOMPARE(taken, 1);

        // Mode changes while the box rests: never taken again.
        QVERIFY(!capture.solicitaNovaPesagem());
        QVERIFY(scale.send({box(20, true), box(20, true), box(20, true)}));
        QVERIFY(!capture.solicitaNovaPesagem());
        QVERIFY(scale.send({box(20, true), box(20, true)}));
        QCOMPARE(taken, 1);

        // The box lifted (the scale reads zero, moving), a mode change, the next box.
        QVERIFY(scale.send({box(0, false), box(0, false)}));
        // The moving zero frames have already armed the capture, so the flag is cleared first.
        // solicitaNovaPesagem() then has to arm it from what the capture remembers of the scale's
        // movement, not from a flag left set.
        capture.Nova_Pesagem = false; // the station disarms while it switches
        QVERIFY(capture.solicitaNovaPesagem());
        QVERIFY(scale.send({box(12.5, true), box(12.5, true), box(12.5, true)}));
        QCOMPARE(taken, 2);
        QCOMPARE(capture.Peso_Gravar, 12.5);
    }

    // The generic reading's wait is a minimum interval between frames
    // evaluated: a scale sending faster than that has its extra frames
    // dropped at once, and the capture never sleeps on the station's thread.
    void waitBetweenReadingsDropsFramesWithoutSleeping()
    {
        QTemporaryDir dir;
        PtyScale scale(dir.filePath(QStringLiteral("scale")));
        QVERIFY(scale.opened);
        TBalanca parser;
        configureGeneric(parser);
        WeightCapture capture;
        capture.Pesando = true;
        qint64 now = 1000;
        // The clock reads now by reference, so time stands still until the test moves it on.
        capture.setRelogio([&now] { return now; });
        // A wait of a minute: sleeping even once would outlast the test.
        const int wait = 60000;
        int evaluated = 0;
        int dropped = 0;
        scale.handler = [&](const QString &frame) {
            const WeightCapture::Resultado r = capture.LeituraGenerica(frame, parser, wait, 0);
            (r.descartado ? dropped : evaluated) += 1;
        };
        QList<QByteArray> burst;
        // Each frame has its own weight, from 3.000 to 3.049, so that the parser's value
        // afterwards tells which frame was parsed last.
        for (int i = 0; i < 50; ++i)
            burst << generic(3 + i * 0.001, false);
        QVERIFY(scale.send(burst));
        // The first frame has no predecessor and is evaluated; for the other 49 no time has
        // passed, which is less than the wait.
        QCOMPARE(evaluated, 1);
        QCOMPARE(dropped, 49);
        QCOMPARE(parser.Peso(), 3.0); // the frames dropped were not parsed

        // After the wait, the next frame is evaluated, and only that one.
        now += wait;
        QVERIFY(scale.send({generic(9.5, true), generic(9.5, true)}));
        QCOMPARE(evaluated, 2);
        QCOMPARE(parser.Peso(), 9.5);
        QVERIFY(parser.PesoEstavel());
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
        // Without a container the tare is the sum of trolley, hook rack and beam, displayed with a
        // minus: 4.5 + 1.2 + 2.0 gives -7.700, and 50 gross leaves 42.300.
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
        // With a container the tare is its weight plus the rods: 10 + 2 × 1.5 = 13. Trolley and
        // hook rack, 3.3 and 1.1, no longer count.
        QTest::newRow("two rods on a 10 kg container clear the trolley")
            << 3.3 << 1.1 << 0.0 << true << 10.0 << 2 << 1.5 << 40.0 << "-13.000"
            << "27.000"
            << "13.000";
        QTest::newRow("container without rods")
            << 3.3 << 0.0 << 0.0 << true << 14.5 << 0 << 1.5 << 14.5 << "-14.500"
            << "0.000"
            << "14.500";
        // The net is not clamped at zero: an empty scale shows the tare as a negative weight.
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
        // Called in every row, after all inputs are set. With a container it zeroes the trolley
        // and hook rack tares, as checked below; without one it must leave them alone, or the
        // first rows would lose their tare.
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
        // Marking the box copies the trolley tare into the hook rack tare once. The spin value of
        // 3 doesn't multiply it, which would give 13.5. Unmarking clears the tare and puts the
        // spin value back to 1.
        t.marcaGancheira(true);
        QCOMPARE(t.taraGancheira, 4.5);
        QCOMPARE(t.SpinGancheira, 3);
        t.marcaGancheira(false);
        QCOMPARE(t.taraGancheira, 0.0);
        QCOMPARE(t.SpinGancheira, 1);
    }
};

// Creates an application without a GUI, which still has the event loop that the pseudo-terminal
// tests depend on.
QTEST_GUILESS_MAIN(WeightCaptureTest)
#include "tst_weightcapture.moc"
