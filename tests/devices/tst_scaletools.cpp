// The simulators and the diagnostics tool: every frame format of the scale
// simulator reads back as its weight, the load script, and pesagem-scale
// parse and watch against running simulators.

#include "LoadScript.h"
#include "ScaleFrames.h"
#include "ScriptedPrompt.h"
#include "SimProcess.h"
#include "core/Formats.h"
#include "devices/ComPort.h"
#include "devices/ModelFrameReader.h"
#include "devices/PacketSplitter.h"
#include "devices/Rotinas.h"
#include "devices/TBalanca.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs pesagem-scale; its standard output, or the exit status when not 0.
QString runTool(const QStringList &arguments, const QByteArray &input = QByteArray(), int *status = nullptr)
{
    QProcess process;
    process.start(QStringLiteral(PESAGEM_SCALE), arguments);
    // This return leaves *status as the caller set it, which is why callers start it at a value
    // other than the one they expect.
    if (!process.waitForStarted(5000))
        return QStringLiteral("not started");
    process.write(input);
    // Ends the tool's standard input. A tool reading to the end of its input would otherwise wait
    // until the limit below and be killed.
    process.closeWriteChannel();
    if (!process.waitForFinished(20000)) {
        // The second wait lets the killed process really end, so that its exit code and remaining
        // output can be collected below.
        process.kill();
        process.waitForFinished();
    }
    if (status)
        *status = process.exitCode();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Lines of watch output that are readings (not "#" notes).
QStringList readings(const QString &output)
{
    // The output ends in a line break, and skipping empty parts keeps that from adding an empty
    // reading. The tabs inside a line stay, so callers compare whole lines.
    QStringList lines;
    for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1Char('#')))
            lines << line;
    }
    return lines;
}

} // namespace

class ScaleToolsTest : public QObject
{
    Q_OBJECT

private:
    // Holds the settings file, the temporary files and the links to the simulated ports. It is
    // removed together with the test object.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Set before a tool or simulator starts: child processes inherit the environment, so they
        // too work in the test's folder and not in the user's own.
        qputenv("PESAGEM_CONFIG", QFile::encodeName(m_dir.filePath(QStringLiteral("station.ini"))));
        qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
        Formats::setSeparators(QLatin1Char('.'), QLatin1Char(','));
    }

    void simulatorFramesReadBack_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("stable");
        QTest::newRow("generic stable") << "generic" << true;
        QTest::newRow("generic moving") << "generic" << false;
        QTest::newRow("bracket stable") << "bracket" << true;
        QTest::newRow("bracket moving") << "bracket" << false;
        QTest::newRow("toledo stable") << "toledo" << true;
        QTest::newRow("toledo moving") << "toledo" << false;
        QTest::newRow("lider stable") << "lider" << true;
        QTest::newRow("lider moving") << "lider" << false;
        QTest::newRow("digitron stable") << "digitron" << true;
        QTest::newRow("digitron moving") << "digitron" << false;
    }
    // Writes 12.345 with three decimals as a frame and reads it back along one of two paths:
    // TBalanca for the generic and bracket formats, ModelFrameReader for the formats named after
    // models. The moving rows must give the same weight and differ only in the stability verdict.
    void simulatorFramesReadBack()
    {
        QFETCH(QString, format);
        QFETCH(bool, stable);
        ScaleFrames::Format f{};
        QVERIFY(ScaleFrames::formatFromName(format, &f));
        // Latin-1 keeps one character per byte, so the character positions used below are also
        // byte positions.
        const QString frame = QString::fromLatin1(ScaleFrames::frame(f, 12.345, stable, 3, 1));
        if (format == QStringLiteral("generic") || format == QStringLiteral("bracket")) {
            TBalanca parser;
            if (format == QStringLiteral("generic")) {
                // Positions count from 1 and include the start character. In \x02S012345\r the S
                // is at 2 and the weight at 3, six digits long; with three decimals 012345 becomes
                // 12.345.
                parser.setPosicaoCaracterEstabilizacao(2);
                parser.setCaracterPesoEstavel(QStringLiteral("S"));
                parser.setPosicaoInicioPeso(3);
                parser.setTamanhoPeso(6);
                parser.setCasasDecimaisPeso(3);
            } else {
                // The bracket protocol needs no positions or decimals here: the weight carries its
                // own decimal point.
                parser.setProtocoloCapturaPeso(2);
            }
            parser.setUtilizaEstabilizacaoBalanca(1);
            // One frame is not enough for the bracket protocol, which holds the weight at zero for
            // the first two frames and gives it with the third, as parseCommand() shows.
            for (int i = 0; i < 3; ++i)
                parser.processarString(frame);
            QCOMPARE(parser.Peso(), 12.345);
            QCOMPARE(parser.PesoEstavel(), stable);
            QVERIFY(parser.StringProcessada());
            return;
        }
        // The models' own frames, with the demo plant's settings.
        int start = 2, end = 13, stabilityPosition = 0, weightPosition = 0;
        QString stableCharacter = QStringLiteral("0");
        if (format == QStringLiteral("lider")) {
            // The simulated LIDER frame ends with character 3 instead of the carriage return.
            end = 3;
            stableCharacter = QStringLiteral("E");
        } else if (format == QStringLiteral("digitron")) {
            // Start 0 means no start character, so the frame's own first character is position 1:
            // the stability character there, the weight from position 3.
            start = 0;
            stabilityPosition = 1;
            weightPosition = 3;
            stableCharacter = QStringLiteral("S");
        }
        // The simulator's format names are lower case, hence toUpper(). The 6 is the number of
        // weight digits and the 3 the number of decimals.
        const ModelFrameReader::Reading reading = ModelFrameReader::read(
            frame, format.toUpper(), start, end, stabilityPosition, weightPosition, 6, 3, stableCharacter);
        // Checked before the values, since weight and stable mean nothing for a frame the reader
        // did not take.
        QVERIFY(reading.used);
        QCOMPARE(reading.weight, 12.345);
        QCOMPARE(reading.stable, stable);
    }

    void repeatAndSequenceFormats()
    {
        // This format has no stability character, so no position for one is set. Stability comes
        // from repetition: with two verifications the first frame has nothing to match, the second
        // is one repeat and the third is the second repeat, hence false, false, true.
        TBalanca repeats;
        repeats.setPosicaoInicioPeso(2);
        repeats.setTamanhoPeso(6);
        repeats.setCasasDecimaisPeso(3);
        repeats.setQuantidadeVerificacoesPeso(2);
        const QString frame =
            QString::fromLatin1(ScaleFrames::frame(ScaleFrames::Format::Repeat, 7.5, true, 3, 0));
        QList<bool> verdicts;
        for (int i = 0; i < 3; ++i) {
            repeats.processarString(frame);
            // Read after each frame, because the verdict belongs to the frame just processed and
            // the next one may change it.
            verdicts << repeats.PesoEstavel();
        }
        QCOMPARE(repeats.Peso(), 7.5);
        QCOMPARE(verdicts, QList<bool>({false, false, true}));

        // Weighings numbered: nothing while settling, zero for a new one, then the weight.
        QVERIFY(ScaleFrames::frame(ScaleFrames::Format::Sequence, 7.5, false, 3, 4).isEmpty());
        // Here the parser is told where the weighing number stands, not where the weight does. It
        // compares that number with the one it saw before, so the same text gives 0 the first time
        // and 7.5 the second.
        TBalanca numbered;
        numbered.setFormaEnvioPeso(1);
        numbered.setPosicaoInicioIndicadorPesagem(2);
        numbered.setTamanhoPeso(6);
        numbered.setCasasDecimaisPeso(3);
        numbered.setUtilizaEstabilizacaoBalanca(1);
        const QString weighing =
            QString::fromLatin1(ScaleFrames::frame(ScaleFrames::Format::Sequence, 7.5, true, 3, 4));
        numbered.processarString(weighing);
        QCOMPARE(numbered.Peso(), 0.0);
        numbered.processarString(weighing);
        QCOMPARE(numbered.Peso(), 7.5);
        QVERIFY(numbered.PesoEstavel());
    }

    void modelFramesEdges()
    {
        // TOLEDO needs its start before its end; DIGITRON does without a start.
        QVERIFY(!ModelFrameReader::read(QStringLiteral("00012345000000\r"), QStringLiteral("TOLEDO"), 2, 13,
                                        0, 0, 6, 3, QStringLiteral("0"))
                     .used);
        // Start code 2 is given, yet the frame has no such character and is still used. Position 1
        // is the S, positions 3 to 8 hold 123456, and four decimals make 12.3456; the unit after
        // the digits does no harm.
        const auto digitron =
            ModelFrameReader::read(QStringLiteral("S 123456 kg\r"), QStringLiteral("DIGITRON"), 2, 13, 1, 3,
                                   6, 4, QStringLiteral("S"));
        QVERIFY(digitron.used);
        QCOMPARE(digitron.weight, 12.3456);
        // The frame is well formed and the positions fit it, but the name is not one of the
        // models, so the reader declines it.
        QVERIFY(!ModelFrameReader::read(QStringLiteral("\x02S012345\r"), QStringLiteral("GENERICA"), 2, 13, 2,
                                        3, 6, 3, QStringLiteral("S"))
                     .used);
        // The last complete pair wins. The first > has no opener before it and <3 is never closed,
        // which leaves <1> and <2>.
        QCOMPARE(ModelFrameReader::ExtraiEntreDelimitadores(QStringLiteral("<"), QStringLiteral(">"),
                                                            QStringLiteral("x>a<1>b<2><3")),
                 QStringLiteral("2"));
        QVERIFY(ModelFrameReader::TestaReal(QStringLiteral("12.5")));
        QVERIFY(!ModelFrameReader::TestaReal(QStringLiteral("12,5")));
    }

    // The durations add up to a timeline: settling from 0 to 100, held to 200, removed by 300,
    // then 4 at once. Time 150 falls in the hold and 250 in the removal. Time 400 is past the last
    // step, where its weight stays. The sequence number goes up with each put, not with each step.
    void loadScript()
    {
        QList<LoadScript::Step> steps;
        QString error;
        QVERIFY(LoadScript::parse(
            QStringLiteral("put 10 100 hold 100 remove 100 put 4 0").split(QLatin1Char(' ')), &steps,
            &error));
        LoadScript script;
        script.append(steps);
        // A fixed seed gives the same random numbers on every run.
        QRandomGenerator random(1);
        const LoadScript::Reading settling = script.at(0, random);
        QVERIFY(!settling.stable);
        QCOMPARE(settling.sequence, 1);
        const LoadScript::Reading held = script.at(150, random);
        QVERIFY(held.stable);
        QCOMPARE(held.weight, 10.0);
        QVERIFY(!script.at(250, random).stable);
        const LoadScript::Reading last = script.at(400, random);
        QCOMPARE(last.weight, 4.0);
        QCOMPARE(last.sequence, 2);
        // A put without a weight, a weight that is not a number, a hold without a duration, and an
        // unknown word.
        for (const char *bad : {"put", "put x", "hold", "jump 3"}) {
            QList<LoadScript::Step> none;
            QVERIFY2(!LoadScript::parse(QString::fromLatin1(bad).split(QLatin1Char(' ')), &none, &error),
                     bad);
        }
    }

    void parseCommand()
    {
        // The doubled backslashes reach the tool as escapes, while each \n is a real line break
        // between frames. An output line holds the weight, the stable flag and the flag for a
        // frame that was read. 001.25 loses its point and becomes 00125, with three decimals
        // 0.125. The negative weight and the empty line are not read: the last weight stays and
        // both flags are 0.
        const QByteArray frames = "\\x02012345\\r\n\\x02012345\\r\n\\x02001.25\\r\n\\x02 -1234\\r\n\n";
        QCOMPARE(runTool({QStringLiteral("parse"), QStringLiteral("PosicaoInicioPeso=2"),
                          QStringLiteral("TamanhoPeso=6"), QStringLiteral("CasasDecimaisPeso=3"),
                          QStringLiteral("UtilizaProtocoloPrt1=1")},
                         frames),
                 QStringLiteral("12.345000 1 1\n12.345000 1 1\n0.125000 1 1\n0.125000 0 0\n0.125000 0 0\n"));
        // Unset properties keep their initial values: no weight field, no reading.
        QCOMPARE(runTool({QStringLiteral("parse")}, "\\x02012345\\r\n"), QStringLiteral("0.000000 0 0\n"));
        // The U marks a weight still moving, so even the third frame, the first to give 12.5, has
        // its stable flag at 0.
        QCOMPARE(runTool({QStringLiteral("parse"), QStringLiteral("ProtocoloCapturaPeso=2"),
                          QStringLiteral("UtilizaEstabilizacaoBalanca=1")},
                         "[U 12.5]\n[U 12.5]\n[U 12.5]\n"),
                 QStringLiteral("0.000000 0 0\n0.000000 0 0\n12.500000 0 1\n"));
        // Starts at 0 so that the 2 can only come from the tool. An unknown property name and a
        // value out of range are refused alike.
        int status = 0;
        runTool({QStringLiteral("parse"), QStringLiteral("Tamanho=6")}, QByteArray(), &status);
        QCOMPARE(status, 2);
        runTool({QStringLiteral("parse"), QStringLiteral("TamanhoPeso=40000")}, QByteArray(), &status);
        QCOMPARE(status, 2);
        // The lines are handled one by one: "ok" has its result printed, the bad escape on the
        // second line stops the tool with status 3, and the third is never reached.
        QCOMPARE(runTool({QStringLiteral("parse")}, "ok\n\\q\nnever\n", &status),
                 QStringLiteral("0.000000 0 0\n"));
        QCOMPARE(status, 3);
    }

    // Frames captured from the fixed-frame models, read offline the way the
    // station reads them (the model's own reading), one line per frame.
    void parseWithModel_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("frames");
        QTest::addColumn<QString>("lines");
        // After the start character come A, the stability character, B and the digits 025500,
        // which with three decimals are 25.5. A 1 in place of the 0 gives the same weight as
        // moving. Text without a frame gives weight 0, where the parser's own reading in
        // parseCommand() keeps the last weight.
        QTest::newRow("TOLEDO: stability two after STX, six digits four after")
            << QStringList{"Modelo=TOLEDO", "CaracterEstab=0", "NumeroDecimais=3"}
            << QByteArray("\\x02A0B025500000000\\r\n\\x02A1B025500000000\\r\nno frame\n")
            << QStringLiteral("25.500000 1 1\n25.500000 0 1\n0.000000 0 0\n");
        // The model name is accepted in lower case. The same six-digit field with four decimals
        // turns 123456 into 12.3456.
        QTest::newRow("TOLEDO with four decimals")
            << QStringList{"Modelo=toledo", "CaracterEstab=0", "NumeroDecimais=4"}
            << QByteArray("\\x02 0 123456      \\r\n") << QStringLiteral("12.345600 1 1\n");
        // No number of decimals is given, since the comma in the frame sets them. The third line
        // holds two frames and the later one counts; the fourth has no end character and is not
        // read.
        QTest::newRow("LIDER: the last complete pair, comma decimals, stability last")
            << QStringList{"Modelo=LIDER", "CaracterEstab=S"}
            << QByteArray("\\x02 12,340S\\r\n\\x02 12,340M\\r\n\\x02 1,000M\\r\\x02 2,500S\\r\n\\x02 7,5S\n")
            << QStringLiteral("12.340000 1 1\n12.340000 0 1\n2.500000 1 1\n0.000000 0 0\n");
        QTest::newRow("DIGITRON: no start character, digits only")
            << QStringList{"Modelo=DIGITRON",      "CaracterEstab=E", "PosicoesInicioEstab=1",
                           "PosicoesInicioPeso=3", "TamanhoString=6", "NumeroDecimais=3"}
            << QByteArray("E 001250\\r\nM 001250\\r\nE 001250\n")
            << QStringLiteral("1.250000 1 1\n1.250000 0 1\n0.000000 0 0\n");
        // Codes 40 and 41 are the round brackets. With a start character set, that character is
        // position 1, so the E is at 2 and the digits start at 3; two decimals make 001250 into
        // 12.50.
        QTest::newRow("DIGITRON with other frame characters")
            << QStringList{"Modelo=DIGITRON", "CaracterInicio=40",     "CaracterFim=41",
                           "CaracterEstab=E", "PosicoesInicioEstab=2", "PosicoesInicioPeso=3",
                           "TamanhoString=6", "NumeroDecimais=2"}
            << QByteArray("(E001250)\n") << QStringLiteral("12.500000 1 1\n");
    }

    void parseWithModel()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, frames);
        QFETCH(QString, lines);
        // Neither 0 nor a status the tool uses, so a tool that did not start cannot pass for one
        // that succeeded.
        int status = -1;
        QCOMPARE(runTool(QStringList{QStringLiteral("parse")} + arguments, frames, &status), lines);
        QCOMPARE(status, 0);
    }

    // Wrong arguments end the tool with status 2 before a frame is read: the first call has input,
    // and still nothing is printed.
    void parseWithUnknownModelFails()
    {
        int status = 0;
        QCOMPARE(runTool({QStringLiteral("parse"), QStringLiteral("Modelo=FILIZOLA")}, "\\x02 0 001000\\r\n",
                         &status),
                 QString());
        QCOMPARE(status, 2);
        runTool({QStringLiteral("parse"), QStringLiteral("Modelo=TOLEDO"), QStringLiteral("TamanhoPeso=6")},
                QByteArray(), &status);
        QCOMPARE(status, 2); // a parser property is not a device parameter
    }

    void watchSerialScales_data()
    {
        QTest::addColumn<QStringList>("simArguments");
        QTest::addColumn<QStringList>("watchArguments");
        QTest::addColumn<QString>("reading");
        // Station settings that describe the simulator's generic frame: the stability character at
        // 2, then six weight digits from 3 with three decimals.
        const QStringList generic = {"CaracterInicio=2", "CaracterFim=13",       "PosicoesInicioEstab=2",
                                     "CaracterEstab=S",  "PosicoesInicioPeso=3", "TamanhoString=6",
                                     "NumeroDecimais=3"};
        QTest::newRow("generic") << QStringList{"--format", "generic"} << generic
                                 << "12.345000\t1\t1\t\\x02S012345\\r";
        // No positions are given, because the model fixes them. Counted after the start character,
        // the second place holds the stability 0 and places four to nine hold 012345.
        QTest::newRow("toledo, the model's reading")
            << QStringList{"--format", "toledo"}
            << QStringList{"TipoRotinaBalanca=F", "Balanca=TOLEDO",  "CaracterInicio=2",
                           "CaracterFim=13",      "CaracterEstab=0", "NumeroDecimais=3"}
            << "12.345000\t1\t1\t\\x02000012345000000\\r";
        // At rate 0 the simulator sends nothing by itself and answers command 5. The watch has to
        // send that command again and again, hence --poll; without it no reading would come.
        QTest::newRow("read command only")
            << QStringList{"--format", "generic", "--rate", "0", "--command", "5"}
            << generic + QStringList{"ComandoLeituraPrix=5", "--poll", "30"}
            << "12.345000\t1\t1\t\\x02S012345\\r";
    }
    // The weight is put with a settling time of 0, so even the first frame is stable and three
    // identical readings can be expected. The tool's own time limit of 10 seconds is shorter than
    // the 20 of runTool(), so a scale that sends nothing ends with the tool's status and not with
    // a kill.
    void watchSerialScales()
    {
        QFETCH(QStringList, simArguments);
        QFETCH(QStringList, watchArguments);
        QFETCH(QString, reading);
        const QString link = m_dir.filePath(QStringLiteral("watched"));
        SimProcess sim;
        QVERIFY(!sim.start(QStringLiteral(SCALE_SIM),
                           QStringList{"--pty", link, "put", "12.345", "0"} + simArguments)
                     .isEmpty());
        int status = -1;
        const QString output =
            runTool(QStringList{"watch", "--count", "3", "--timeout", "10000", "PortaComunicacao=" + link} +
                        watchArguments,
                    QByteArray(), &status);
        QCOMPARE(status, 0);
        QCOMPARE(readings(output), QStringList({reading, reading, reading}));
    }

    void watchNetworkScale()
    {
        SimProcess sim;
        // Port 0 lets the system choose a free port. The simulator's answer from start() names it,
        // and portOf() takes it from there.
        const int port =
            SimProcess::portOf(sim.start(QStringLiteral(SCALE_SIM), {"--tcp", "0", "--format", "bracket",
                                                                     "--rate", "50", "put", "2.5", "0"}));
        QVERIFY(port > 0);
        int status = -1;
        // The bracket format is not a station setting: its start and end
        // characters cut the stream, the parser reads the generic way.
        const QString output =
            runTool({"watch", "--count", "2", "--timeout", "10000", "balancaComunicacao=I",
                     "balancaIP=127.0.0.1", "balancaIpPorta=" + QString::number(port), "CaracterInicio=91",
                     "CaracterFim=93", "PosicoesInicioPeso=2", "TamanhoString=5", "NumeroDecimais=3",
                     "PosicoesInicioEstab=9", "UtilizaEstabilizacaoBalanca=0", "QuantidadeVerificacaoPeso=1"},
                    QByteArray(), &status);
        QCOMPARE(status, 0);
        // The weight field is five characters from position 2, "2.500". The stability character is
        // switched off, so the verdict comes from one repeat: the first reading is not yet stable,
        // the second is.
        QCOMPARE(readings(output), QStringList({"2.500000\t0\t1\t[2.500]", "2.500000\t1\t1\t[2.500]"}));
        // Looked for in the raw output, because readings() drops the notes.
        QVERIFY(output.contains(QStringLiteral("# Conectado")));
    }

    // The port does not exist, so the tool runs into its 3 second limit. Status 1 sets this apart
    // from wrong arguments, 2, and a bad escape, 3.
    void watchGivesUpOnAMissingScale()
    {
        int status = -1;
        runTool({"watch", "--timeout", "3000", "PortaComunicacao=" + m_dir.filePath(QStringLiteral("none"))},
                QByteArray(), &status);
        QCOMPARE(status, 1);
    }

    void readerSimulator()
    {
        const QString link = m_dir.filePath(QStringLiteral("reader"));
        SimProcess sim;
        // The simulator takes its start and stop texts escaped, while the parameters below need
        // the real characters. Both must name the same texts, or the splitter would find no
        // packets.
        QVERIFY(!sim.start(QStringLiteral(READER_SIM),
                           {"--pty", link, "--start", "\\x02", "--stop", "\\r\\n", "--delay", "300",
                            "--interval", "20", "R0000012345678", "7891000000017"})
                     .isEmpty());
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.PortaComunicacaoLeitor = link;
        p.StringInicioLeitor = QStringLiteral("\x02");
        p.StringFimLeitor = QStringLiteral("\r\n");
        ComPort port(QStringLiteral("ComPortLeitor"));
        PacketSplitter splitter;
        QStringList barcodes;
        // Connected before the port is opened, so that no barcode can pass unseen.
        connect(&splitter, &PacketSplitter::packet, this, [&barcodes](const QString &b) { barcodes << b; });
        ScriptedPrompt prompt;
        QVERIFY(AbrePortaLeitor(&port, &splitter, p));
        QTRY_COMPARE(barcodes, QStringList({"R0000012345678", "7891000000017"}));
        // Typed lines go out as barcodes too.
        sim.process().write("G000000000000042\n");
        // Nothing but a new packet can raise the count to three. The typed line is delivered
        // without start, stop or line break, so the simulator framed it like the barcodes of its
        // arguments.
        QTRY_COMPARE(barcodes.size(), 3);
        QCOMPARE(barcodes.last(), QStringLiteral("G000000000000042"));
    }
};

QTEST_GUILESS_MAIN(ScaleToolsTest)
#include "tst_scaletools.moc"
