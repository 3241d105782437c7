// Serial scales and barcode readers on real pseudo-terminals: opening with
// the station's settings, the warnings, PORT.INI, reader packets, port
// presence, the port name mapping, and a scale unplugged and plugged back.

#include "PseudoTerminal.h"
#include "ScriptedPrompt.h"
#include "SimProcess.h"
#include "devices/ComPort.h"
#include "devices/NetworkScale.h"
#include "devices/PacketSplitter.h"
#include "devices/PortNameSettings.h"
#include "devices/Rotinas.h"
#include "devices/ScaleConnection.h"
#include "devices/TBalanca.h"

#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <unistd.h>

namespace {

const QString Caption = QString::fromUtf8(".:: Advertência ::.");

// The %1 takes the port name as the station has it, such as COM6, and not the device path behind
// it.
QString missingPortText(const QString &name)
{
    return QString::fromUtf8("Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.")
        .arg(name);
}

} // namespace

class SerialDevicesTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Set in initTestCase(). PastaTemporaria() makes its folder below this one, and
    // temporaryFolderIsOurs() returns TMPDIR to it after a detour.
    QString m_temp; // TMPDIR of the module's temporary folder

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Parametrizado has to be true for these values to count; parameters left at their defaults
    // send the opening routines to PORT.INI instead. Parity and flow control keep their initial
    // values.
    TParametrizacaoPeriferico scaleOn(const QString &portName) const
    {
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.PortaComunicacao = portName;
        p.BitsSegundos = 9600;
        p.BitsDados = 8;
        p.BitsParada = 1;
        return p;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The environment is set before the first test, so the settings and the temporary folder,
        // and those of the simulators started later, lie in the test's own folder.
        QVERIFY(m_dir.isValid());
        qputenv("PESAGEM_CONFIG", QFile::encodeName(path(QStringLiteral("station.ini"))));
        m_temp = path(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(m_temp));
        qputenv("TMPDIR", QFile::encodeName(m_temp));
    }

    void portNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mapped");
        QTest::addColumn<QString>("device");
        // Numbered names count from 1 and devices from 0: COM3 is ttyS2, and LPT2 below is lp1. A
        // name without a number, such as COMX, comes back unchanged.
        QTest::newRow("COM3 by default") << "COM3"
                                         << ""
                                         << "/dev/ttyS2";
        QTest::newRow("mapped, any case") << "com3"
                                          << "/run/scale"
                                          << "/run/scale";
        QTest::newRow("a path as stored") << "/dev/ttyUSB0"
                                          << ""
                                          << "/dev/ttyUSB0";
        QTest::newRow("not a numbered port") << "COMX"
                                             << ""
                                             << "COMX";
        QTest::newRow("LPT2 without USB printers") << "LPT2"
                                                   << ""
                                                   << "/dev/lp1";
    }
    void portNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, mapped);
        QFETCH(QString, device);
        PortNameSettings names;
        // Stored through one object and looked up through a new one, so the mapping has to live
        // outside the object. An empty device counts as no mapping.
        names.setMapping(name, mapped);
        QCOMPARE(PortNameSettings().devicePath(name), device);
        // Takes the mapping away again, so that a later row with the same port starts from the
        // default.
        names.setMapping(name, QString());
    }

    void smallRoutines()
    {
        QCOMPARE(SomenteDigitos(QStringLiteral(" 1a2,3.4-5\r")), QStringLiteral("12345"));
        QCOMPARE(SomenteDigitos(QString()), QString());
        QCOMPARE(SubstituiCaractere(QStringLiteral("a;b;c"), QLatin1Char(';'), QLatin1Char('\t')),
                 QStringLiteral("a\tb\tc"));
        // Only a null value is replaced. A 0 and an empty text are values and come back as they
        // are.
        QCOMPARE(NvlVariant(QVariant(), 7), QVariant(7));
        QCOMPARE(NvlVariant(QVariant(0), 7), QVariant(0));
        QCOMPARE(NvlVariant(QStringLiteral(""), 7), QVariant(QStringLiteral("")));
    }

    void temporaryFolderIsOurs()
    {
        const QString folder = PastaTemporaria();
        QCOMPARE(folder, m_temp + QStringLiteral("/KORVANTI/"));
        const QFileInfo info(folder);
        QVERIFY(info.isDir());
        // Masks out the group and other rights to read and write and expects none of them left, so
        // only the owner can see or change the files in the folder.
        QCOMPARE(info.permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther |
                                       QFileDevice::ReadGroup | QFileDevice::WriteGroup),
                 QFileDevice::Permissions());

        // A folder of that name planted as a link elsewhere is not used.
        const QString other = path(QStringLiteral("tmp2"));
        QVERIFY(QDir().mkpath(other + QStringLiteral("/elsewhere")));
        QVERIFY(QFile::link(other + QStringLiteral("/elsewhere"), other + QStringLiteral("/KORVANTI")));
        // PastaTemporaria() has to follow the changed variable at once. Finding a link where its
        // folder should be, it turns to a name that ends in the user's number.
        qputenv("TMPDIR", QFile::encodeName(other));
        QCOMPARE(PastaTemporaria(), other + QStringLiteral("/KORVANTI-%1/").arg(getuid()));
        // Later tests look for PORT.INI below m_temp, so the variable has to point there again.
        qputenv("TMPDIR", QFile::encodeName(m_temp));
    }

    // The expected values 4800 and 6 are what lineSettings() gives the port beforehand, so they
    // mean that the parameter was not applied. Scale and reader accept different rates: 256000
    // works for a scale, while 115200 is passed over for a reader. Stop bits are never passed
    // over: 0, 2 and 3 all come out as two.
    void lineSettings_data()
    {
        QTest::addColumn<bool>("reader");
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("dataBits");
        QTest::addColumn<double>("stopBits");
        QTest::addColumn<int>("expectedBaud");
        QTest::addColumn<int>("expectedDataBits");
        QTest::addColumn<ComPort::StopBits>("expectedStopBits");
        QTest::newRow("scale 19200 7 1.5")
            << false << 19200 << 7 << 1.5 << 19200 << 7 << ComPort::StopBits::OneAndHalf;
        QTest::newRow("scale 1000 leaves the rate")
            << false << 1000 << 8 << 1.0 << 4800 << 8 << ComPort::StopBits::One;
        QTest::newRow("scale 256000") << false << 256000 << 5 << 2.0 << 256000 << 5 << ComPort::StopBits::Two;
        QTest::newRow("scale 9 data bits leave them")
            << false << 9600 << 9 << 0.0 << 9600 << 6 << ComPort::StopBits::Two;
        QTest::newRow("scale 3 stop bits are two")
            << false << 9600 << 8 << 3.0 << 9600 << 8 << ComPort::StopBits::Two;
        QTest::newRow("reader 38400") << true << 38400 << 8 << 1.0 << 38400 << 8 << ComPort::StopBits::One;
        QTest::newRow("reader 115200 not applied")
            << true << 115200 << 8 << 1.0 << 4800 << 8 << ComPort::StopBits::One;
    }
    void lineSettings()
    {
        QFETCH(bool, reader);
        QFETCH(int, baud);
        QFETCH(int, dataBits);
        QFETCH(double, stopBits);
        QFETCH(int, expectedBaud);
        QFETCH(int, expectedDataBits);
        QFETCH(ComPort::StopBits, expectedStopBits);
        PseudoTerminal terminal;
        QString error;
        QVERIFY2(terminal.open(path(QStringLiteral("line")), &error), qPrintable(error));
        // The port is opened by its station name, and the mapping leads to the pseudo-terminal.
        // port() must go on giving COM5 and not the path.
        PortNameSettings().setMapping(QStringLiteral("COM5"), terminal.linkPath());

        ComPort port(QStringLiteral("ComPortTeste"));
        // No row asks for 4800 or for 6 data bits, so finding them after the opening shows that a
        // setting was left alone.
        port.setBaudRate(4800);
        port.setDataBits(6);
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        ScriptedPrompt prompt;
        bool opened = false;
        // Scale and reader have separate fields in the same record. Filling one set and calling
        // the matching routine shows that each routine reads its own.
        if (reader) {
            p.PortaComunicacaoLeitor = QStringLiteral("COM5");
            p.BitsSegundosLeitor = baud;
            p.BitsDadosLeitor = dataBits;
            p.BitsParadaLeitor = stopBits;
            p.ParidadeLeitor = TParidadePeriferico::ppPar;
            p.ControleFluxoLeitor = TControleFluxo::cfSoftware;
            opened = AbrePortaLeitor(&port, nullptr, p);
        } else {
            p.PortaComunicacao = QStringLiteral("COM5");
            p.BitsSegundos = baud;
            p.BitsDados = dataBits;
            p.BitsParada = stopBits;
            p.Paridade = TParidadePeriferico::ppPar;
            p.ControleFluxo = TControleFluxo::cfSoftware;
            opened = AbrePortaBalanca(&port, p);
        }
        // Checked before the result, so that a failure to open which raised a warning shows up as
        // the warning.
        QVERIFY(prompt.messages().isEmpty());
        QVERIFY(opened);
        QVERIFY(port.isOpen());
        QCOMPARE(port.port(), QStringLiteral("COM5"));
        QCOMPARE(port.baudRate(), expectedBaud);
        QCOMPARE(port.dataBits(), expectedDataBits);
        QCOMPARE(port.stopBits(), expectedStopBits);
        QCOMPARE(port.parity(), QSerialPort::EvenParity);
        QCOMPARE(port.flowControl(), QSerialPort::SoftwareControl);
        FechaDispositivo(&port);
        QVERIFY(!port.isOpen());
    }

    void openedScaleDeliversWhatTheScaleSends()
    {
        PseudoTerminal terminal;
        QString error;
        QVERIFY2(terminal.open(path(QStringLiteral("scale")), &error), qPrintable(error));
        // Sent while the port is still closed. The comparison at the end allows only the later
        // frame, so opening has to throw away what was already waiting.
        terminal.write("stale frame before opening\r");
        ComPort port(QStringLiteral("ComPortBalanca"));
        // Watches from before the opening, so stale bytes would be caught even if they were
        // delivered during it.
        QSignalSpy received(&port, &ComPort::dataReceived);
        QVERIFY(AbrePortaBalanca(&port, scaleOn(terminal.linkPath())));
        terminal.write("\x02S001500\r");
        QTRY_VERIFY(!received.isEmpty());
        QByteArray all;
        // The signal hands over reads, not frames, so the pieces are joined before they are
        // compared.
        for (const QList<QVariant> &args : std::as_const(received))
            all += args.at(0).toByteArray();
        QCOMPARE(all, QByteArray("\x02S001500\r"));
    }

    void warnings()
    {
        ScriptedPrompt prompt;
        ComPort port(QStringLiteral("ComPortBalanca"));
        // The mapping is there but its device is not. The warning must name COM6, which the user
        // knows, and not the path.
        PortNameSettings().setMapping(QStringLiteral("COM6"), path(QStringLiteral("nowhere")));
        QVERIFY(!AbrePortaBalanca(&port, scaleOn(QStringLiteral("COM6"))));
        TParametrizacaoPeriferico reader;
        reader.Parametrizado = true;
        reader.PortaComunicacaoLeitor = QStringLiteral("COM6");
        QVERIFY(!AbrePortaLeitor(&port, nullptr, reader));
        // No device at all, and below a network scale handed to the reader routine, give the text
        // for an unknown device instead of the one for a missing port.
        QVERIFY(!AbrePortaBalanca(nullptr, scaleOn(QStringLiteral("COM6"))));
        NetworkScale socket(QStringLiteral("ssClientBalanca"));
        QVERIFY(!AbrePortaLeitor(&socket, nullptr, reader));
        const QString unknown =
            QString::fromUtf8("Dispositivo desconhecido.\rEntre em contato com o suporte técnico!");
        // The texts come in the order of the calls: scale and reader on the missing port, then the
        // null device and the network scale. One warning for each attempt, so a second one for the
        // same failure would fail here too.
        QCOMPARE(prompt.texts(), QStringList({missingPortText(QStringLiteral("COM6")),
                                              missingPortText(QStringLiteral("COM6")), unknown, unknown}));
        for (const ScriptedPrompt::Message &message : prompt.messages()) {
            QCOMPARE(message.kind, QStringLiteral("warning"));
            QCOMPARE(message.caption, Caption);
        }
        // A station without parameters and without PORT.INI opens nothing, silently.
        prompt.clear();
        QVERIFY(!AbrePortaBalanca(&port, TParametrizacaoPeriferico()));
        QVERIFY(prompt.messages().isEmpty());
    }

    void portIniKeepsTheSettingsOfClosedPorts()
    {
        PseudoTerminal terminal;
        QString error;
        QVERIFY2(terminal.open(path(QStringLiteral("ini")), &error), qPrintable(error));
        const QString ini = PastaTemporaria() + QStringLiteral("PORT.INI");
        // Removes what earlier tests left, so the values read below come from this closing.
        QFile::remove(ini);

        ComPort reader(QStringLiteral("ComPortLeitor"));
        reader.setPort(terminal.linkPath());
        // A rate outside the usual list is stored in two entries: BaudRate says Custom and
        // CustomBaudRate holds the number.
        reader.setBaudRate(250000); // not a usual rate
        reader.setStopBits(ComPort::StopBits::OneAndHalf);
        reader.setParity(QSerialPort::MarkParity);
        reader.setFlowControl(QSerialPort::HardwareControl);
        QVERIFY(reader.open());
        // Closing through this routine is what writes the settings, in a section named after the
        // port object. The file is opened for reading only after it.
        FechaDispositivo(&reader);
        QSettings stored(ini, QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("ComPortLeitor/Port")).toString(), terminal.linkPath());
        QCOMPARE(stored.value(QStringLiteral("ComPortLeitor/BaudRate")).toString(), QStringLiteral("Custom"));
        QCOMPARE(stored.value(QStringLiteral("ComPortLeitor/CustomBaudRate")).toString(),
                 QStringLiteral("250000"));
        QCOMPARE(stored.value(QStringLiteral("ComPortLeitor/StopBits")).toString(), QStringLiteral("1.5"));

        // A reader of a station without parameters opens from PORT.INI.
        ComPort again(QStringLiteral("ComPortLeitor"));
        // With default parameters the settings come from the file. The new port has the same name
        // as the closed one, and so finds its section; its rate of 250000 shows that the two
        // entries are put together again.
        PacketSplitter splitter;
        QVERIFY(AbrePortaLeitor(&again, &splitter, TParametrizacaoPeriferico()));
        QCOMPARE(again.port(), terminal.linkPath());
        QCOMPARE(again.baudRate(), 250000);
        QCOMPARE(again.parity(), QSerialPort::MarkParity);
        QCOMPARE(again.flowControl(), QSerialPort::HardwareControl);
        QCOMPARE(again.stopBits(), ComPort::StopBits::OneAndHalf);

        // Another folder and file on request; a blank folder is the temporary one.
        GravaConfiguracaoPorta(again, m_dir.path(), QStringLiteral("OUTRO.INI"));
        QVERIFY(QFileInfo::exists(path(QStringLiteral("OUTRO.INI"))));
        GravaConfiguracaoPorta(again, QStringLiteral("  "), QStringLiteral("TERCEIRO.INI"));
        QVERIFY(QFileInfo::exists(PastaTemporaria() + QStringLiteral("TERCEIRO.INI")));
    }

    void readerPacketsLeaveTheTextsOut()
    {
        PseudoTerminal terminal;
        QString error;
        QVERIFY2(terminal.open(path(QStringLiteral("reader")), &error), qPrintable(error));
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.PortaComunicacaoLeitor = terminal.linkPath();
        p.BitsSegundosLeitor = 9600;
        // With these texts the packets arrive as bare barcodes, and what comes before the < is
        // dropped.
        p.StringInicioLeitor = QStringLiteral("<");
        p.StringFimLeitor = QStringLiteral("\r\n");
        ComPort port(QStringLiteral("ComPortLeitor"));
        PacketSplitter splitter;
        QStringList packets;
        connect(&splitter, &PacketSplitter::packet, this,
                [&packets](const QString &packet) { packets << packet; });
        QVERIFY(AbrePortaLeitor(&port, &splitter, p));
        terminal.write("noise<R0000012345");
        // Runs the event loop between the writes, so the parts arrive as separate reads: first a
        // barcode cut in two, then a stop text cut between \r and \n.
        QTest::qWait(20);
        terminal.write("678\r\n<7891000000017\r");
        QTest::qWait(20);
        terminal.write("\n");
        QTRY_COMPARE(packets,
                     QStringList({QStringLiteral("R0000012345678"), QStringLiteral("7891000000017")}));
    }

    void portPresence()
    {
        PseudoTerminal terminal;
        QString error;
        QVERIFY2(terminal.open(path(QStringLiteral("presence")), &error), qPrintable(error));
        QVERIFY(PortaSerialDisponivel(terminal.linkPath()));
        QVERIFY(!PortaSerialDisponivel(path(QStringLiteral("absent"))));
        QVERIFY(!PortaSerialDisponivel(QString()));
        // A path that exists is not enough: an ordinary file is not a serial port.
        QFile plain(path(QStringLiteral("plain-file")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QVERIFY(!PortaSerialDisponivel(plain.fileName()));
        // Held by another user of the port: unavailable.
        ComPort holder(QStringLiteral("holder"));
        // An open port keeps others out, so the check has to fail while the holder has it and
        // succeed again once it is closed. The check itself must not keep the port, or the later
        // opening would fail.
        holder.setPort(terminal.linkPath());
        QVERIFY(holder.open());
        QVERIFY(!PortaSerialDisponivel(terminal.linkPath()));
        holder.close();
        QVERIFY(PortaSerialDisponivel(terminal.linkPath()));
    }

    void scaleUnpluggedAndPluggedBack()
    {
        const QString link = path(QStringLiteral("usb-scale"));
        // The weight stands second from the end. The second start of the simulator relies on that
        // place when it swaps the 8 for another weight.
        const QStringList simArgs = {QStringLiteral("--pty"),  link,
                                     QStringLiteral("--rate"), QStringLiteral("100"),
                                     QStringLiteral("put"),    QStringLiteral("8"),
                                     QStringLiteral("0")};
        SimProcess sim;
        QVERIFY(!sim.start(QStringLiteral(SCALE_SIM), simArgs).isEmpty());

        ComPort port(QStringLiteral("ComPortBalanca"));
        // Short delays, so that the port is found again well within the 5 seconds allowed below.
        port.setReconnectDelays(20, 100);
        TBalanca parser;
        parser.setPosicaoCaracterEstabilizacao(2);
        parser.setCaracterPesoEstavel(QStringLiteral("S"));
        parser.setPosicaoInicioPeso(3);
        parser.setTamanhoPeso(6);
        parser.setCasasDecimaisPeso(3);
        parser.setUtilizaEstabilizacaoBalanca(1);
        // Declared after the port and the parser it points to, so it is destroyed before them.
        ScaleConnection connection;
        connection.attach(&port);
        connection.setFrameCharacters(2, 13);
        // Gives the connection the parser so that it can clear it when the scale is lost. The
        // frames still reach the parser through the handler below, not through this call.
        connection.setParser(&parser);
        QStringList frames;
        connect(&connection, &ScaleConnection::frameReceived, this, [&](const QString &frame) {
            frames << frame;
            parser.processarString(frame);
        });
        // Set up before the opening, so the first Connected is recorded as well.
        QSignalSpy states(&connection, &ScaleConnection::stateChanged);
        QVERIFY(AbrePortaBalanca(&port, scaleOn(link)));
        QTRY_VERIFY(frames.size() >= 3);
        // 8 with three decimals, written as six digits: 008000.
        QCOMPARE(frames.last(), QStringLiteral("\x02S008000\r"));
        QCOMPARE(parser.Peso(), 8.0);
        QVERIFY(parser.PesoEstavel());

        // Unplugged: the loss is reported and nothing read before it remains.
        // A pulled plug takes its device node with it; a link left behind
        // would point at a terminal number the system may give to another
        // program meanwhile.
        sim.kill();
        QFile::remove(link);
        QTRY_COMPARE(connection.state(), DeviceState::Lost);
        QCOMPARE(port.state(), DeviceState::Lost);
        // The port goes on trying by itself; the test does not open it again.
        QVERIFY(port.reopenPending());
        // No frame of weight 0 was sent and the test does not reset the parser: the connection
        // cleared it with the loss.
        QCOMPARE(parser.Peso(), 0.0);
        QVERIFY(!parser.PesoEstavel());
        // Emptied after the loss is confirmed, so the first entry from here on is the first frame
        // after it.
        frames.clear();

        // Plugged back (a new terminal behind the same name): found again.
        QStringList again = simArgs;
        // Another weight tells the new simulator's frames from the old one's: 3.25 arrives as
        // 003250.
        again.replace(again.size() - 2, QStringLiteral("3.25"));
        QVERIFY(!sim.start(QStringLiteral(SCALE_SIM), again).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(connection.state(), DeviceState::Connected, 5000);
        QTRY_VERIFY(!frames.isEmpty());
        // The first frame after the loss is the new scale's: nothing read
        // before the plug was pulled came through.
        QCOMPARE(frames.first(), QStringLiteral("\x02S003250\r"));
        QCOMPARE(parser.Peso(), 3.25);
        // One Lost for the whole break: attempts to reopen that fail in between must not report a
        // state again.
        QList<DeviceState> seen;
        for (const QList<QVariant> &args : std::as_const(states))
            seen << args.at(0).value<DeviceState>();
        QCOMPARE(seen,
                 QList<DeviceState>({DeviceState::Connected, DeviceState::Lost, DeviceState::Connected}));

        // Closed on purpose: nothing is left to reopen it, even when its
        // device goes and comes back.
        FechaDispositivo(&port);
        QCOMPARE(port.state(), DeviceState::Closed);
        QVERIFY(!port.reopenPending());
        // Done after the closing, so the line going away under a closed port must neither start a
        // new search nor change the state.
        sim.stop();
        QVERIFY(!port.reopenPending());
        QCOMPARE(port.state(), DeviceState::Closed);
    }

    // A scale that stops sending while its line stays open is reported
    // silent after five frame periods (never sooner than the floor), with
    // the parser's history dropped, and communicating again at its next frame.
    void silentScaleIsReportedAndComesBack()
    {
        const QString link = path(QStringLiteral("quiet-scale"));
        SimProcess sim;
        QVERIFY(!sim.start(QStringLiteral(SCALE_SIM), {"--pty", link, "--rate", "20", "put", "8", "0"})
                     .isEmpty());
        ComPort port(QStringLiteral("ComPortBalanca"));
        TBalanca parser;
        parser.setPosicaoCaracterEstabilizacao(2);
        parser.setCaracterPesoEstavel(QStringLiteral("S"));
        parser.setPosicaoInicioPeso(3);
        parser.setTamanhoPeso(6);
        parser.setCasasDecimaisPeso(3);
        parser.setUtilizaEstabilizacaoBalanca(1);
        ScaleConnection connection;
        connection.attach(&port);
        connection.setFrameCharacters(2, 13);
        connection.setParser(&parser);
        // The test passes the frames on to the parser; setParser() above is there for clearing it
        // when the scale falls silent.
        connect(&connection, &ScaleConnection::frameReceived, this,
                [&](const QString &frame) { parser.processarString(frame); });
        QVERIFY(AbrePortaBalanca(&port, scaleOn(link)));
        QTRY_COMPARE(parser.Peso(), 8.0);
        QVERIFY(parser.PesoEstavel());
        // The period is measured from arriving frames, so it is 0 until enough of them have come.
        // The timeout below depends on it.
        QTRY_VERIFY(connection.framePeriod() > 0);
        // Twenty frames a second: five periods are less than the one-second floor.
        QCOMPARE(connection.silenceTimeout(), 1000);

        // Started only once the scale is connected, so the list checked below begins with Silent.
        QSignalSpy states(&connection, &ScaleConnection::stateChanged);
        const qint64 pid = sim.process().processId();
        // SIGSTOP freezes the simulator without ending it: its side of the terminal stays open and
        // the frames simply stop. Killing it would be a lost line, the case of
        // scaleUnpluggedAndPluggedBack().
        QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
        // The wait must outlast the timeout of one second; five leave room for a slow machine.
        QVERIFY(states.wait(5000));
        QCOMPARE(connection.state(), DeviceState::Silent);
        QCOMPARE(port.state(), DeviceState::Connected); // the line itself is fine
        QCOMPARE(parser.Peso(), 0.0);
        QVERIFY(!parser.PesoEstavel());

        // The simulator goes on where it stood. The weight was cleared, so the 8 has to come from
        // a new frame.
        QCOMPARE(::kill(pid_t(pid), SIGCONT), 0);
        QTRY_COMPARE(connection.state(), DeviceState::Connected);
        QTRY_COMPARE(parser.Peso(), 8.0);
        QList<DeviceState> seen;
        for (const QList<QVariant> &args : std::as_const(states))
            seen << args.at(0).value<DeviceState>();
        QCOMPARE(seen, QList<DeviceState>({DeviceState::Silent, DeviceState::Connected}));
        FechaDispositivo(&port);
        QCOMPARE(connection.state(), DeviceState::Closed);
    }

    // A line that never delivers a frame is silent after the default wait.
    void scaleSilentFromTheStart()
    {
        PseudoTerminal terminal;
        QString error;
        QVERIFY2(terminal.open(path(QStringLiteral("mute")), &error), qPrintable(error));
        ComPort port(QStringLiteral("ComPortBalanca"));
        ScaleConnection connection;
        // The second limit, 200, is the wait used while no frame period is known, as the two
        // checks after the opening show.
        connection.setSilenceLimits(50, 200, 1000);
        connection.attach(&port);
        connection.setFrameCharacters(2, 13);
        // Records nothing the test reads later; the states below are asked of the connection
        // itself.
        QSignalSpy states(&connection, &ScaleConnection::stateChanged);
        QVERIFY(AbrePortaBalanca(&port, scaleOn(terminal.linkPath())));
        QCOMPARE(connection.framePeriod(), 0);
        QCOMPARE(connection.silenceTimeout(), 200);
        QTRY_COMPARE(connection.state(), DeviceState::Silent);
        // Bytes without a frame do not count; a frame does.
        terminal.write("noise without an end");
        // This frame comes right after text without an end. It has to be recognised all the same,
        // since the start character begins a frame anew.
        terminal.write("\x02S001000\r");
        QTRY_COMPARE(connection.state(), DeviceState::Connected);
        // The watch turned off (a scale that only answers a read command).
        connection.setSilenceWatch(false);
        QSignalSpy later(&connection, &ScaleConnection::stateChanged);
        terminal.write("\x02S001000\r");
        // 400 is twice the wait that made the line silent before. The spy must see no change at
        // all, neither Silent nor a second Connected for the frame just written.
        QVERIFY(!later.wait(400));
        QCOMPARE(connection.state(), DeviceState::Connected);
        FechaDispositivo(&port);
    }
};

// Runs the tests with an event loop but without a graphical interface. The include after it brings
// in the code that Qt's moc makes for a Q_OBJECT class defined in a source file.
QTEST_GUILESS_MAIN(SerialDevicesTest)
#include "tst_serialdevices.moc"
