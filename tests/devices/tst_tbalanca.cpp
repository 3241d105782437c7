// The scale frame parser, the number reading it relies on and the frame
// escapes of the diagnostics tool: tables of frames and what they read as.

#include "ParserSettings.h"
#include "core/Formats.h"
#include "devices/FrameEscapes.h"
#include "devices/NumberText.h"
#include "devices/TBalanca.h"

#include <QTest>

namespace {

// The text is cut at spaces, so a value can't contain one; empty parts are skipped, which lets
// constants with a trailing space be joined to further assignments. QFAIL returns from this helper
// only: the test is marked as failed, but its caller goes on with a partly configured parser.
void configure(TBalanca &parser, const QString &settings)
{
    QString error;
    for (const QString &assignment : settings.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!ParserSettings::apply(parser, assignment, &error))
            QFAIL(qPrintable(error));
    }
}

// Table frames are written with escapes for their control characters. A bad escape is a mistake in
// the table and not a parser result, so it ends the whole run; QFAIL would not compile in a
// function that returns a value.
QString frameOf(const QString &escaped)
{
    QString frame;
    if (!FrameEscapes::unescape(escaped, &frame))
        qFatal("bad escape in test data: %s", qPrintable(escaped));
    return frame;
}

// "WEIGHT STABLE PROCESSED" with the weight to six decimals, as pesagem-scale prints it.
QString reading(const TBalanca &parser)
{
    return QStringLiteral("%1 %2 %3")
        .arg(QString::number(parser.Peso(), 'f', 6))
        .arg(int(parser.PesoEstavel()))
        .arg(int(parser.StringProcessada()));
}

QString expected(const QString &compact)
{
    const QStringList parts = compact.split(QLatin1Char(' '));
    return QStringLiteral("%1 %2 %3")
        .arg(QString::number(parts.at(0).toDouble(), 'f', 6), parts.at(1), parts.at(2));
}

// Positions count from 1: in "\x02012345\r" the STX is character 1 and the six digits start at 2,
// and three decimals make 012345 read 12.345. The trailing space is needed because rows append
// more assignments directly.
const QString Fixed = QStringLiteral("PosicaoInicioPeso=2 TamanhoPeso=6 CasasDecimaisPeso=3 ");
const QString ByRepeats =
    Fixed + QStringLiteral("UtilizaEstabilizacaoBalanca=0 QuantidadeVerificacoesPeso=3");
// Same weight field as Fixed, but character 1 decides stability, so the frames start with S or
// another letter where the others have STX.
const QString ByCharacter =
    QStringLiteral("PosicaoCaracterEstabilizacao=1 CaracterPesoEstavel=S PosicaoInicioPeso=2 "
                   "TamanhoPeso=6 CasasDecimaisPeso=3 UtilizaEstabilizacaoBalanca=1");
const QString Brackets = QStringLiteral("ProtocoloCapturaPeso=2 UtilizaEstabilizacaoBalanca=1");
// The weighing number starts at character 2 and the weight follows after a space, as in "\x020001
// 012345\r". Keep the trailing space, since rows append to it.
const QString Sequence = QStringLiteral("FormaEnvioPeso=1 PosicaoInicioIndicadorPesagem=2 TamanhoPeso=6 "
                                        "CasasDecimaisPeso=3 ");

} // namespace

// Qt Test finds the tests as private slots and runs a slot once per row of the slot named like it
// with "_data" added. The names must stay paired.
class TBalancaTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test and every table row. The separators are shared by the whole process
    // and numbersFollowTheProcessSeparator changes them, so without this the tests after it would
    // read numbers differently.
    void init() { Formats::setSeparators(QLatin1Char('.'), QLatin1Char(',')); }

    // Frame n of a row belongs to reading n, and a row's frames all go to one parser in order.
    // Most readings therefore depend on the frames before them, and inserting or moving a frame
    // changes what the later ones should read.
    void processarString_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QStringList>("readings");

        // Fixed position, stability from repeats.
        QTest::newRow("STX 012345 CR")
            << ByRepeats << QStringList{"\\x02012345\\r"} << QStringList{"12.345 0 1"};
        // The comma takes up one of the six characters: the field is "01,234", which becomes 01234
        // and, with three decimals, 1.234.
        QTest::newRow("comma dropped")
            << ByRepeats << QStringList{"\\x0201,234\\r"} << QStringList{"1.234 0 1"};
        // A field the parser rejects gives no reading: never stable, never a
        // repeat of the weight before it.
        QTest::newRow("minus is no reading and breaks the repeats")
            << Fixed + "UtilizaEstabilizacaoBalanca=0 QuantidadeVerificacoesPeso=1"
            << QStringList{"\\x02001000\\r", "\\x02 -1234\\r", "\\x02001000\\r", "\\x02001000\\r"}
            << QStringList{"1 0 1", "1 0 0", "1 0 1", "1 1 1"};
        // The rejected frame carries S and still reads unstable, with 0.4 kept. The next good S
        // frame is stable immediately, as the character needs no repeats.
        QTest::newRow("minus after a moving reading with the stable character")
            << ByCharacter << QStringList{"M000400\\r", "S-00002\\r", "S000400\\r"}
            << QStringList{"0.4 0 1", "0.4 0 0", "0.4 1 1"};
        // Three verifications mean three repeats after the first frame, hence the fourth 10000 is
        // stable. The change to 10.1 starts the count again, and one repeat of it is not enough.
        QTest::newRow("stable on the fourth equal frame, again after a change")
            << ByRepeats << QStringList{"\\x02010000\\r", "\\x02010000\\r", "\\x02010000\\r",
                                        "\\x02010000\\r", "\\x02010100\\r", "\\x02010100\\r"}
            << QStringList{"10 0 1", "10 0 1", "10 0 1", "10 1 1", "10.1 0 1", "10.1 0 1"};
        // Zero turns stability from repeats off; it does not mean that the first frame is already
        // stable.
        QTest::newRow("no verifications: never stable")
            << Fixed + "UtilizaEstabilizacaoBalanca=0 QuantidadeVerificacoesPeso=0"
            << QStringList{"\\x02000500\\r", "\\x02000500\\r", "\\x02000500\\r"}
            << QStringList{"0.5 0 1", "0.5 0 1", "0.5 0 1"};
        QTest::newRow("letter, inner space, empty field give no reading")
            << ByRepeats << QStringList{"\\x02002000\\r", "\\x0200A000\\r", "\\x0212 345\\r", "\\x02\\r"}
            << QStringList{"2 0 1", "2 0 0", "2 0 0", "2 0 0"};
        // Several of these fields, such as "   1e5" and "+01234", would pass an ordinary number
        // conversion. The weight field is stricter, and with no earlier reading the weight stays
        // 0.
        QTest::newRow("exponent, plus sign and stray characters with the stable character")
            << ByCharacter
            << QStringList{"S   1e5\\r", "S+01234\\r", "S1E300 \\r", "S0x1234\\r", "S 12:34\\r"}
            << QStringList{"0 0 0", "0 0 0", "0 0 0", "0 0 0", "0 0 0"};
        // The mark's place has no effect: "01,234" and "012.34" both become 01234, and the
        // configured three decimals give 1.234.
        QTest::newRow("one decimal mark is dropped, a second one rejects")
            << ByCharacter << QStringList{"S01,234\\r", "S012.34\\r", "S1.2,34\\r", "S1,2.3.\\r"}
            << QStringList{"1.234 1 1", "1.234 1 1", "1.234 0 0", "1.234 0 0"};
        // The second frame has six valid digits in the weight field and would read 111.111 if only
        // that field were looked at. Its length alone must reject it.
        QTest::newRow("frame longer than the settings allow")
            << ByCharacter << QStringList{"S012345\\r", "S111111" + QString(100000, QLatin1Char('1')) + "\\r"}
            << QStringList{"12.345 1 1", "12.345 0 0"};
        QTest::newRow("spaces around the digits")
            << ByRepeats << QStringList{"\\x02  1234\\r"} << QStringList{"1.234 0 1"};
        // Both frames are \x02003500 once CR and LF are taken out, so the second counts as a
        // repeat of the first and one verification makes it stable.
        QTest::newRow("digits after CR LF are counted without them")
            << Fixed + "UtilizaEstabilizacaoBalanca=0 QuantidadeVerificacoesPeso=1"
            << QStringList{"\\r\\n\\x02003500", "\\x02\\r003500\\n"} << QStringList{"3.5 0 1", "3.5 1 1"};

        // Stability character.
        QTest::newRow("S stable at once, M never")
            << ByCharacter
            << QStringList{"S012345\\r", "M012345\\r", "M012345\\r", "M012345\\r", "S012345\\r"}
            << QStringList{"12.345 1 1", "12.345 0 1", "12.345 0 1", "12.345 0 1", "12.345 1 1"};
        QTest::newRow("stability character is case-sensitive")
            << ByCharacter << QStringList{"s012345\\r"} << QStringList{"12.345 0 1"};
        // The two positions count in different texts. S is character 3 of the frame as received,
        // after CR and LF, while the weight starts at character 2 of "S012345", with them removed.
        QTest::newRow("stability read as received, CR and LF included")
            << "PosicaoCaracterEstabilizacao=3 CaracterPesoEstavel=S PosicaoInicioPeso=2 TamanhoPeso=6 "
               "CasasDecimaisPeso=3 UtilizaEstabilizacaoBalanca=1"
            << QStringList{"\\r\\nS012345"} << QStringList{"12.345 1 1"};
        // The frames satisfy both methods, S in its place and one repeat, yet neither may make the
        // weight stable under a value of 2.
        QTest::newRow("stability setting other than 0 and 1")
            << Fixed + "PosicaoCaracterEstabilizacao=1 CaracterPesoEstavel=S UtilizaEstabilizacaoBalanca=2 "
                       "QuantidadeVerificacoesPeso=1"
            << QStringList{"S012345\\r", "S012345\\r"} << QStringList{"12.345 0 1", "12.345 0 1"};
        QTest::newRow("every frame stable with Prt1")
            << Fixed + "UtilizaProtocoloPrt1=1" << QStringList{"\\x02000750\\r"} << QStringList{"0.75 1 1"};

        // Frame length.
        QTest::newRow("length check keeps the previous reading")
            << ByCharacter + " TamanhoBuffer=8" << QStringList{"S012345\\r", "S01234\\r", "M0123456\\r"}
            << QStringList{"12.345 1 1", "12.345 0 0", "12.345 0 0"};

        // Bracket protocol.
        QTest::newRow("bracket stable on the third equal frame")
            << Brackets << QStringList{"[12.5]", "[12.5]", "[12.5]"}
            << QStringList{"0 0 0", "0 0 0", "12.5 1 1"};
        // The U doesn't stop the weight from being read on the third equal frame; it only keeps it
        // from being stable.
        QTest::newRow("bracket with U is unstable")
            << Brackets << QStringList{"[U 12.5]", "[U 12.5]", "[U 12.5]"}
            << QStringList{"0 0 0", "0 0 0", "12.5 0 1"};
        QTest::newRow("bracket shapes rejected at once")
            << Brackets << QStringList{"[1.2.3]", "[12.5]U", "[[12]", "[UU1]", "[U1U]"}
            << QStringList{"0 0 0", "0 0 0", "0 0 0", "0 0 0", "0 0 0"};
        // After the rejection 12.5 stays as the weight but is not processed, and three new equal
        // frames are needed before it counts as a reading again.
        QTest::newRow("bracket rejection after a reading starts the repeats over")
            << Brackets << QStringList{"[12.5]", "[12.5]", "[12.5]", "[1.2.3]", "[12.5]", "[12.5]", "[12.5]"}
            << QStringList{"0 0 0", "0 0 0", "12.5 1 1", "12.5 0 0", "12.5 0 0", "12.5 0 0", "12.5 1 1"};
        // Two conditions follow each other here: the third equal frame gives the first reading,
        // and stability comes only on the fifth, although one verification is set.
        QTest::newRow("bracket stability from repeats")
            << "ProtocoloCapturaPeso=2 UtilizaEstabilizacaoBalanca=0 QuantidadeVerificacoesPeso=1"
            << QStringList{"[7]\\r\\n", "[7]\\r\\n", "[7]\\r\\n", "[7]\\r\\n", "[7]\\r\\n"}
            << QStringList{"0 0 0", "0 0 0", "7 0 1", "7 0 1", "7 1 1"};
        // The weight before the frame that completed the reading is the one kept.
        QTest::newRow("bracket that is no number")
            << Brackets << QStringList{"[5]", "[5]", "[5]", "[abc]", "[-]", "[1e5]", "[5 5]"}
            << QStringList{"0 0 0", "0 0 0", "5 1 1", "5 0 0", "5 0 0", "5 0 0", "5 0 0"};
        // Brackets accept a minus sign, which the fixed weight field rejects.
        QTest::newRow("bracket negative weight") << Brackets << QStringList{"[-0.5]", "[-0.5]", "[-0.5]"}
                                                 << QStringList{"0 0 0", "0 0 0", "-0.5 1 1"};

        // Weighing numbers.
        QTest::newRow("new weighing number reads zero, stable")
            << Sequence + "UtilizaEstabilizacaoBalanca=1"
            << QStringList{"\\x020001 012345\\r", "\\x020001 012345\\r", "\\x020002 000500\\r",
                           "\\x020002 000500\\r"}
            << QStringList{"0 1 1", "12.345 1 1", "0 1 1", "0.5 1 1"};
        // The zero that announces a new weighing number is stable even with verifications off; the
        // weight that follows on the second frame is not.
        QTest::newRow("weighing number without verifications: unstable")
            << Sequence + "UtilizaEstabilizacaoBalanca=0 QuantidadeVerificacoesPeso=0"
            << QStringList{"\\x020001 012345\\r", "\\x020001 012345\\r"}
            << QStringList{"0 1 1", "12.345 0 1"};
        // The weight field 001000 is valid, but the X in the weighing number rejects the whole
        // frame, leaving 1 as the weight, unstable and unprocessed.
        QTest::newRow("bad weighing number is no reading")
            << Sequence + "UtilizaEstabilizacaoBalanca=1"
            << QStringList{"\\x020003 001000\\r", "\\x020003 001000\\r", "\\x02X003 001000\\r"}
            << QStringList{"0 1 1", "1 1 1", "1 0 0"};
    }
    void processarString()
    {
        QFETCH(QString, settings);
        QFETCH(QStringList, frames);
        QFETCH(QStringList, readings);
        // Checked before the loop, which uses the same index for both lists and would run past the
        // end of a shorter readings list.
        QCOMPARE(frames.size(), readings.size());
        TBalanca parser;
        configure(parser, settings);
        for (int i = 0; i < frames.size(); ++i) {
            parser.processarString(frameOf(frames.at(i)));
            // The frame's number is added to both sides, so it can't affect the comparison but
            // shows in a failure which frame of the row went wrong.
            QCOMPARE(reading(parser) + QStringLiteral(" #%1").arg(i + 1),
                     expected(readings.at(i)) + QStringLiteral(" #%1").arg(i + 1));
        }
    }

    void numbersFollowTheProcessSeparator()
    {
        // With ',' as separator a remaining point is no number; brackets
        // turn their point into the separator and still read.
        Formats::setSeparators(QLatin1Char(','), QLatin1Char('.'));
        TBalanca fixed;
        configure(fixed, ByRepeats);
        // A good reading comes first, so that the rejected "1.2.34" shows as a weight still at 4.
        fixed.processarString(frameOf(QStringLiteral("\\x02004000\\r")));
        fixed.processarString(frameOf(QStringLiteral("\\x021.2.34\\r")));
        QCOMPARE(fixed.Peso(), 4.0);
        TBalanca brackets;
        configure(brackets, Brackets);
        for (int i = 0; i < 3; ++i)
            brackets.processarString(QStringLiteral("[12.5]"));
        QCOMPARE(brackets.Peso(), 12.5);
    }

    void resetForgetsTheHistory()
    {
        TBalanca parser;
        configure(parser, ByRepeats);
        // Four frames are the first plus the three repeats that ByRepeats asks for, the fewest
        // that make the weight stable.
        for (int i = 0; i < 4; ++i)
            parser.processarString(frameOf(QStringLiteral("\\x02010000\\r")));
        QVERIFY(parser.PesoEstavel());
        parser.reset();
        QCOMPARE(parser.Peso(), 0.0);
        QVERIFY(!parser.PesoEstavel());
        // A bad frame now restores nothing from before the reset.
        parser.processarString(frameOf(QStringLiteral("\\x02ABCDEF\\r")));
        QCOMPARE(reading(parser), expected(QStringLiteral("0 0 0")));
        // The reset clears the reading and its history but must leave the settings alone.
        QCOMPARE(parser.PosicaoInicioPeso(), qint16(2));
    }

    void geraStringLeitura_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QStringList>("chunks");
        QTest::addColumn<QStringList>("frames");
        // 35 is the code of '#', and TamanhoBuffer counts the five characters after it. "ab" is
        // discarded, "12" waits for "345", and the last "#1" is again incomplete and gives an
        // empty result.
        QTest::newRow("frame completed by the next chunk")
            << "TamanhoBuffer=5 CaracterInicioString=35" << QStringList{"ab#12", "345", "#1"}
            << QStringList{"", "12345", ""};
        // One call returns at most one frame. The rest stays buffered, so an empty chunk is enough
        // to fetch 67890.
        QTest::newRow("two frames glued, the second on the next call")
            << "TamanhoBuffer=5 CaracterInicioString=35" << QStringList{"#12345#67890", ""}
            << QStringList{"12345", "67890"};
        QTest::newRow("25 characters by default")
            << "CaracterInicioString=2" << QStringList{"\\x02" + QString(25, QLatin1Char('7')) + "\\x02"}
            << QStringList{QString(25, QLatin1Char('7'))};
        QTest::newRow("garbage without start characters does not hide a later frame")
            << "TamanhoBuffer=5 CaracterInicioString=35"
            << QStringList{QString(500, QLatin1Char('x')), "#abcde"} << QStringList{"", "abcde"};
        // A QChar holds 16 bits, up to 65535. Cut down to that size, 70000 would turn into 4464
        // and could match a real character; it must match nothing instead.
        QTest::newRow("a start character no text holds")
            << "TamanhoBuffer=2 CaracterInicioString=70000" << QStringList{"abc"} << QStringList{""};
    }
    void geraStringLeitura()
    {
        QFETCH(QString, settings);
        QFETCH(QStringList, chunks);
        QFETCH(QStringList, frames);
        TBalanca parser;
        configure(parser, settings);
        // Only the chunks go through frameOf; the expected frames are compared as written, so an
        // escape in that column would not be decoded.
        for (int i = 0; i < chunks.size(); ++i)
            QCOMPARE(parser.geraStringLeitura(frameOf(chunks.at(i))), frames.at(i));
    }

    void numberText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal") << "12.5"
                                 << "." << true << 12.5;
        QTest::newRow("spaces around") << "  12.5 "
                                       << "." << true << 12.5;
        QTest::newRow("signs") << "-0.25"
                               << "." << true << -0.25;
        QTest::newRow("plus") << "+3"
                              << "." << true << 3.0;
        // Exponents and plus signs are numbers here, although the parser's fixed weight field
        // refuses them.
        QTest::newRow("exponent") << "1E3"
                                  << "." << true << 1000.0;
        QTest::newRow("comma separator") << "1,5"
                                         << "," << true << 1.5;
        QTest::newRow("point with comma separator") << "1.5"
                                                    << "," << false << 0.0;
        QTest::newRow("inner space") << "1 5"
                                     << "." << false << 0.0;
        QTest::newRow("empty") << ""
                               << "." << false << 0.0;
        QTest::newRow("separator alone") << "."
                                         << "." << false << 0.0;
        QTest::newRow("exponent without digits") << "1e"
                                                 << "." << false << 0.0;
        QTest::newRow("two separators") << "1.2.3"
                                        << "." << false << 0.0;
        // 1e999 is beyond the range of a double, about 1.8e308, and must be reported as no number
        // instead of as infinity.
        QTest::newRow("overflow") << "1e999"
                                  << "." << false << 0.0;
    }
    void numberText()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        double result = 0;
        // The separator is the first character of its column, which therefore can't be empty. For
        // rejected texts only the return value is tested, so the 0.0 in those rows is just a
        // filler.
        QCOMPARE(NumberText::toDouble(text, separator.at(0), &result), isNumber);
        if (isNumber)
            QCOMPARE(result, value);
    }

    void frameEscapes()
    {
        // The nine characters are STX, S, space, 1, backslash, 2, CR, LF and 0xFF. Latin-1 keeps
        // each byte as one character, while 0xFF would be invalid as UTF-8.
        const QString frame = QString::fromLatin1("\x02S 1\\2\r\n\xff", 9);
        QCOMPARE(FrameEscapes::escape(frame), QStringLiteral("\\x02S 1\\\\2\\r\\n\\xFF"));
        QString back;
        QVERIFY(FrameEscapes::unescape(FrameEscapes::escape(frame), &back));
        QCOMPARE(back, frame);
        // A backslash with nothing after it, an unknown letter, a single hex digit and two
        // characters that aren't hex digits.
        for (const char *bad : {"\\", "\\q", "\\x4", "\\xZZ"})
            QVERIFY2(!FrameEscapes::unescape(QString::fromLatin1(bad), &back), bad);
    }
};

// Creates a QCoreApplication, so the tests run without a display. The .moc include after it is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TBalancaTest)
#include "tst_tbalanca.moc"
