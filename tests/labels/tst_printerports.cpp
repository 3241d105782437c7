// The printer-port layer: which port a name means, and each kind of port
// receiving exactly the label's bytes, or failing in words within its
// time-outs without ever creating a file where a device was meant.

#include "devices/PortNameSettings.h"
#include "labels/CupsJob.h"
#include "labels/PrintJob.h"
#include "labels/ZebraStatus.h"
#include "SilentPrinter.h"
#include "labels/PrinterPort.h"
#include "labels/PrinterPortTarget.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A pseudo-terminal standing in for a printer on a serial or parallel port.
struct Pty
{
    int master = -1;
    // Kept open for the object's whole life: the master reports a hang-up once the last slave
    // descriptor is closed, and a test reads the line settings through it after send has returned.
    int slave = -1;
    QString path;

    // A failed openpty leaves path empty, which is what the tests check before relying on the
    // pair. The master is made non-blocking so that read() cannot hang on it.
    Pty()
    {
        char name[256] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) == 0)
            path = QString::fromLocal8Bit(name);
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    }
    ~Pty()
    {
        ::close(slave);
        ::close(master);
    }
    // Reads from the master until size bytes came or a second passed.
    QByteArray read(qsizetype size) const
    {
        QByteArray data;
        QElapsedTimer clock;
        clock.start();
        // Ends at size bytes or after five seconds, whichever comes first. The poll waits at most
        // 100 ms at a time, so the clock is looked at again even when nothing arrives.
        while (data.size() < size && clock.elapsed() < 5000) {
            pollfd pfd{master, POLLIN, 0};
            if (::poll(&pfd, 1, 100) > 0) {
                char buffer[4096];
                // Takes up to 4096 bytes whatever size asks for, so the result can be longer than
                // size. Surplus bytes that came along then make the comparison with the label fail
                // instead of going unnoticed. A result of zero or less is skipped and the loop
                // tries again.
                const ssize_t n = ::read(master, buffer, sizeof buffer);
                if (n > 0)
                    data.append(buffer, n);
            }
        }
        // Shorter than size when the time ran out; the caller's comparison reports that.
        return data;
    }
};

// The closing CR LF matters: a terminal that still processes its output would change it, and the
// comparisons would show the difference.
const QByteArray Label = QByteArrayLiteral("^XA^FO20,20^FDBOI 64.500 kg^FS^XZ\r\n");

} // namespace

// The tests share one temporary folder and one set of options whose files lie in it. Mappings
// written by one test stay in the ports file for the next, so the device tests use different port
// names, and COM3 has to stay unmapped for the default that namesResolve expects.
class PrinterPortsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    PrinterPort::Options m_options;

    QString portsFile() const { return m_dir.filePath(QStringLiteral("station.ini")); }
    // Writes through a short-lived settings object into the file that m_options.portsFile names,
    // so a later send or resolve sees the mapping.
    void map(const QString &port, const QString &path)
    {
        PortNameSettings(portsFile()).setMapping(port, path);
    }

private Q_SLOTS:
    // Qt Test runs this once before the other tests, which rely on the options filled in here.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_options.portsFile = portsFile();
        m_options.serialSettingsFile = m_dir.filePath(QStringLiteral("PORT.INI"));
        m_options.captureFolder = m_dir.filePath(QStringLiteral("captura"));
        // One second for connecting and one for writing stay well under the 4000 ms that the
        // failure tests allow in total.
        m_options.connectTimeoutMs = 1000;
        m_options.writeTimeoutMs = 1000;
        // No spooler answers here: the CUPS ports must fail, never hang.
        qputenv("CUPS_SERVER", QFile::encodeName(m_dir.filePath(QStringLiteral("no-cupsd.sock"))));
        // A relative name wrongly opened as a file would land in this folder, which is where
        // noFileWhereADeviceWasMeant looks for it.
        QDir::setCurrent(m_dir.path());
    }

    void namesResolve_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        // What this is compared with depends on the kind: part of the error for Invalid, host and
        // port for Network, the queue name, or the path. It stays empty for the two default-queue
        // kinds.
        QTest::addColumn<QString>("detail");
        using K = PrinterPortTarget::Kind;
        QTest::newRow("PRN") << "prn" << int(K::CupsDefaultRaw) << "";
        QTest::newRow("TSPRN") << "TSPRN" << int(K::CupsDefaultText) << "";
        QTest::newRow("GENERIC any case") << " generic " << int(K::CupsQueue) << "Generic";
        QTest::newRow("LPT mapped") << "LPT2" << int(K::Device) << "/run/zebra";
        // COM ports count from one and the device files from zero, so COM3 without a mapping is
        // /dev/ttyS2.
        QTest::newRow("COM default") << "com3" << int(K::Serial) << "/dev/ttyS2";
        QTest::newRow("device path") << "/dev/usb/lp0" << int(K::Device) << "/dev/usb/lp0";
        QTest::newRow("tcp with port") << "tcp://10.0.0.7:6101" << int(K::Network) << "10.0.0.7:6101";
        // The scheme is recognised in capitals too, and a missing port number becomes 9100.
        QTest::newRow("tcp default 9100") << "TCP://zebra.local" << int(K::Network) << "zebra.local:9100";
        QTest::newRow("capture default") << "CAPTURE" << int(K::Capture) << "captura";
        // The expected path has no final slash although the name was given with one.
        QTest::newRow("capture folder") << "capture:/srv/etiquetas/" << int(K::Capture) << "/srv/etiquetas";
        QTest::newRow("empty") << "  " << int(K::Invalid) << "não foi selecionada";
        QTest::newRow("relative file") << "saida.txt" << int(K::Invalid) << "desconhecida";
        QTest::newRow("windows share") << "\\\\servidor\\zebra" << int(K::Invalid) << "desconhecida";
        QTest::newRow("LPT0") << "LPT0" << int(K::Invalid) << "desconhecida";
        QTest::newRow("capture relative") << "capture:saida" << int(K::Invalid) << "absoluto";
        // 99999 is above 65535, the highest TCP port.
        QTest::newRow("tcp bad port") << "tcp://host:99999" << int(K::Invalid) << "inválido";
        QTest::newRow("tcp with path") << "tcp://host:9100/x" << int(K::Invalid) << "inválido";
        // The " ?" at the end is not part of the target: namesResolve appends it when askStatus is
        // set, so the other network rows also prove that the status is not asked for unbidden.
        QTest::newRow("tcp asking status") << "tcp://10.0.0.7:9100?STATUS" << int(K::Network) << "10.0.0.7:9100 ?";
        QTest::newRow("tcp other option") << "tcp://host:9100?x=1" << int(K::Invalid) << "inválido";
    }

    void namesResolve()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(QString, detail);
        // Needed by the LPT2 row; repeating it for the others does no more than write the same
        // value.
        map(QStringLiteral("LPT2"), QStringLiteral("/run/zebra"));
        const PrinterPortTarget t =
            PrinterPortTarget::resolve(name, PortNameSettings(portsFile()), m_options.captureFolder);
        // The kind is compared before the switch, since it decides which fields of the target are
        // looked at.
        QCOMPARE(int(t.kind), kind);
        switch (t.kind) {
        case PrinterPortTarget::Kind::Invalid:
            QVERIFY2(t.error.contains(detail), qPrintable(t.error));
            break;
        case PrinterPortTarget::Kind::Network:
            QCOMPARE(t.host + ':' + QString::number(t.port) + (t.askStatus ? " ?" : ""), detail);
            break;
        case PrinterPortTarget::Kind::CupsQueue:
            QCOMPARE(t.queue, detail);
            break;
        case PrinterPortTarget::Kind::Capture:
            // Only the end is compared, because the default capture folder lies inside a temporary
            // folder whose name changes from run to run.
            QVERIFY2(t.path.endsWith(detail), qPrintable(t.path));
            break;
        case PrinterPortTarget::Kind::Device:
        case PrinterPortTarget::Kind::Serial:
            QCOMPARE(t.path, detail);
            break;
        // The default-queue kinds carry no detail to compare, so the absence of an error is what
        // is checked.
        default:
            QVERIFY(t.error.isEmpty());
            break;
        }
    }

    // LPTn and COMn through the mapping, and a device path: the printer
    // gets the bytes as sent; a serial printer its line settings.
    void devicePortsReceiveTheLabel_data()
    {
        QTest::addColumn<QString>("port");
        QTest::newRow("LPT mapped to the device") << "LPT1";
        QTest::newRow("COM mapped, with its line settings") << "COM5";
        // Left empty because the pseudo-terminal's path is known only at run time; the test puts
        // it in.
        QTest::newRow("device path") << "";
    }

    void devicePortsReceiveTheLabel()
    {
        QFETCH(QString, port);
        Pty printer;
        QVERIFY(!printer.path.isEmpty());
        if (port.isEmpty())
            port = printer.path;
        else
            map(port, printer.path);
        // Written in every row, though only the COM row looks at its effect. The section name is
        // asked of PrinterPort so that test and port layer agree on it.
        QSettings serial(m_options.serialSettingsFile, QSettings::IniFormat);
        serial.setValue(PrinterPort::serialSection() + QStringLiteral("/BaudRate"), 19200);
        // Puts the value on disk before send reads the file; this object stays alive until the
        // test ends, so its destructor would write too late.
        serial.sync();

        const PrintResult result = PrinterPort::send(port, Label, m_options);
        QVERIFY2(result.ok, qPrintable(result.error));
        // A terminal's usual output processing turns LF into CR LF, so the label would come out
        // longer and differ here if the port did not switch it off.
        QCOMPARE(printer.read(Label.size()), Label);
        if (port.startsWith(QLatin1String("COM"))) {
            // Line settings belong to the terminal and not to one descriptor, so what send set on
            // its own descriptor can be read through the slave. A new Linux pseudo-terminal starts
            // at 38400, so 19200 must have come from the settings file.
            termios tio{};
            QCOMPARE(tcgetattr(printer.slave, &tio), 0);
            QCOMPARE(cfgetospeed(&tio), speed_t(B19200));
            QVERIFY(!(tio.c_oflag & OPOST)); // raw: CR LF reach the printer as sent
        }
    }

    // A printer that takes nothing (off line, paper out): an error within
    // the time-out, in words.
    void stuckDeviceTimesOut()
    {
        Pty printer;
        map(QStringLiteral("LPT3"), printer.path);
        QElapsedTimer clock;
        clock.start();
        // 4 << 20 is 4194304 bytes, far more than a pseudo-terminal buffers. Nobody reads the
        // master, so the writing comes to a stop and the one-second write time-out has to end it.
        const PrintResult result =
            PrinterPort::send(QStringLiteral("LPT3"), QByteArray(4 << 20, 'x'), m_options);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(QStringLiteral("não recebeu a etiqueta")), qPrintable(result.error));
        QVERIFY2(clock.elapsed() < 4000, "the time-out bounds the wait");
    }

    // Where a device was meant, nothing is ever created or truncated.
    void noFileWhereADeviceWasMeant_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("mapTo");
        // The name, inside the temporary folder, that must not come into being, or whose contents
        // must survive.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("error");
        QTest::newRow("LPT mapped to a missing device") << "LPT4"
                                                        << "impressora"
                                                        << "impressora"
                                                        << "não existe";
        QTest::newRow("COM mapped to a regular file") << "COM6"
                                                      << "arquivo.txt"
                                                      << "arquivo.txt"
                                                      << "não é um dispositivo";
        // The "@" marks a row whose port is the file's full path, which is known only at run time;
        // the test replaces it.
        QTest::newRow("path of a regular file") << "@arquivo.txt"
                                                << ""
                                                << "arquivo.txt"
                                                << "não é um dispositivo";
        QTest::newRow("relative name") << "saida.prn"
                                       << ""
                                       << "saida.prn"
                                       << "desconhecida";
        // Here the file to look for is called PRN, as a port name taken for a relative file name
        // would create it.
        QTest::newRow("PRN without spooler") << "PRN"
                                             << ""
                                             << "PRN"
                                             << "CUPS";
        QTest::newRow("GENERIC without spooler") << "GENERIC"
                                                 << ""
                                                 << "GENERIC"
                                                 << "CUPS";
    }

    void noFileWhereADeviceWasMeant()
    {
        QFETCH(QString, port);
        QFETCH(QString, mapTo);
        QFETCH(QString, file);
        QFETCH(QString, error);
        const QString path = m_dir.filePath(file);
        // The one name that stands for a file already there; the other rows need theirs to be
        // missing.
        const bool existed = file == QLatin1String("arquivo.txt");
        // Written anew for each such row, so damage done in one row cannot hide or cause a failure
        // in the next. The inner scope closes the file, which gets the bytes to disk before send
        // runs.
        if (existed) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("guardado");
        }
        if (!mapTo.isEmpty())
            map(port, m_dir.filePath(mapTo));
        if (port.startsWith(QLatin1Char('@')))
            port = path;

        QElapsedTimer clock;
        clock.start();
        const PrintResult result = PrinterPort::send(port, Label, m_options);
        // Failing with the right words is half of the test; the file check at the end is the other
        // half, since a port could report an error and still have touched the file.
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(error), qPrintable(result.error));
        QVERIFY2(clock.elapsed() < 4000, "a missing port fails at once");
        if (existed) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("guardado"));
        } else {
            QVERIFY2(!QFile::exists(path), qPrintable(path));
        }
    }

    void networkPrinterReceivesTheLabel()
    {
        QTcpServer printer;
        QVERIFY(printer.listen(QHostAddress::LocalHost));
        QByteArray received;
        bool closed = false;
        connect(&printer, &QTcpServer::newConnection, this, [&] {
            QTcpSocket *s = printer.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, this, [&, s] { received += s->readAll(); });
            connect(s, &QTcpSocket::disconnected, this, [&] { closed = true; });
        });
        // Uses a PrintJob instead of a plain send: the server lives in this thread and needs its
        // event loop to accept and read, which a blocking call would stop.
        PrintJob *job =
            PrintJob::start(QStringLiteral("tcp://127.0.0.1:%1").arg(printer.serverPort()), Label, m_options);
        QSignalSpy finished(job, &PrintJob::finished);
        // Waiting on the spy runs the event loop, so the lambdas above receive the label in the
        // meantime.
        QVERIFY(finished.wait(5000));
        const auto result = finished.first().first().value<PrintResult>();
        QVERIFY2(result.ok, qPrintable(result.error));
        // The job can be finished before this side has read the last bytes. Once the socket
        // reports the disconnection, received can be compared as a whole.
        QTRY_VERIFY(closed);
        QCOMPARE(received, Label);
    }

    void deadNetworkPrinterFailsInWords_data()
    {
        // Names the state the listening socket is put in, not an input to send.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("error");
        QTest::newRow("nobody listens") << "refused"
                                        << "conexão recusada";
        QTest::newRow("accepts but never reads") << "stuck"
                                                 << "não recebeu a etiqueta";
        QTest::newRow("never answers the connection") << "silent"
                                                      << "não respondeu";
    }

    void deadNetworkPrinterFailsInWords()
    {
        QFETCH(QString, how);
        QFETCH(QString, error);
        // A raw listening socket: with a full queue it answers nothing,
        // and nobody ever reads what it accepted.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // The port in addr is still zero, so the system picks a free one, and getsockname then
        // tells which.
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&addr), len), 0);
        QCOMPARE(::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len), 0);
        const quint16 port = ntohs(addr.sin_port);
        QList<QTcpSocket *> fillers;
        // Closing the bound socket leaves a port number with no listener behind it, so connecting
        // is refused at once.
        if (how == QLatin1String("refused")) {
            ::close(fd);
        } else {
            // The smallest queue, so that a few connections nobody accepts are enough to fill it.
            QCOMPARE(::listen(fd, 0), 0);
            if (how == QLatin1String("silent")) {
                // Three connections fill the queue. Some of them may not get through, so the
                // result of the 200 ms wait is deliberately not checked; what counts is that the
                // printer's connection then gets no answer.
                for (int i = 0; i < 3; ++i) {
                    fillers << new QTcpSocket(this);
                    fillers.last()->connectToHost(QHostAddress::LocalHost, port);
                    fillers.last()->waitForConnected(200);
                }
            }
        }
        // Large enough that the kernel's buffers cannot take it all.
        const QByteArray data = how == QLatin1String("stuck") ? QByteArray(64 << 20, 'x') : Label;
        QElapsedTimer clock;
        clock.start();
        const PrintResult result =
            PrinterPort::send(QStringLiteral("tcp://127.0.0.1:%1").arg(port), data, m_options);
        // Taken before the clean-up, so that closing the sockets does not count towards the limit.
        const qint64 elapsed = clock.elapsed();
        // The sockets are released before the checks, because a failing QVERIFY returns from the
        // function at once and would skip anything after it.
        qDeleteAll(fillers);
        if (how != QLatin1String("refused"))
            ::close(fd);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(error), qPrintable(result.error));
        QVERIFY2(elapsed < 4000, "the time-outs bound the wait");
    }

    // A ZPL printer's answer to "~HS": whole only with its three frames;
    // what keeps it from printing, by its flags.
    void hostStatusRead_data()
    {
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<bool>("completo");
        QTest::addColumn<QStringList>("problemas");
        // The literal is split after \x02 because a hex escape takes in every hex digit that
        // follows; unsplit, the digits of 1234 would become part of the escape.
        const QByteArray tres = "\x02" "1234,0\x03\r\n";
        QTest::newRow("ready") << QByteArray("\x02" "030,0,0,1245,000,0,0,0,000,0,0,0\x03\r\n"
                                             "\x02" "000,0,0,0,0,2,4,0,00000000,1,000\x03\r\n") +
                                      tres
                               << true << QStringList();
        // Differs from the ready row in the second and third fields of the first frame, which go
        // from 0 to 1 and give "sem papel" and "em pausa", in that order.
        QTest::newRow("paper out and paused")
            << QByteArray("\x02" "030,1,1,1245,000,0,0,0,000,0,0,0\x03\r\n"
                          "\x02" "000,0,0,0,0,2,4,0,00000000,1,000\x03\r\n") +
                   tres
            << true << QStringList{"sem papel", "em pausa"};
        // The first frame is that of the ready row. In the second frame the third and fourth
        // fields are 1, giving "cabeça aberta" and "sem ribbon".
        QTest::newRow("head open, ribbon out")
            << QByteArray("\x02" "030,0,0,1245,000,0,0,0,000,0,0,0\x03\r\n"
                          "\x02" "000,0,1,1,0,2,4,0,00000000,1,000\x03\r\n") +
                   tres
            << true << QStringList{"cabeça aberta", "sem ribbon"};
        // The third frame has begun but has no closing \x03 yet, so the answer is not complete.
        QTest::newRow("two frames so far")
            << QByteArray("\x02" "030,0,0,1245,000,0,0,0,000,0,0,0\x03\r\n"
                          "\x02" "000,0,0,0,0,2,4,0,00000000,1,000\x03\r\n\x02" "12")
            << false << QStringList();
        // Three closed frames are not enough by themselves: their contents must also have the form
        // of a status.
        QTest::newRow("not a status") << QByteArray("\x02" "OK\x03\x02" "OK\x03\x02" "OK\x03") << false
                                      << QStringList();
        QTest::newRow("nothing") << QByteArray() << false << QStringList();
    }
    void hostStatusRead()
    {
        QFETCH(QByteArray, resposta);
        QFETCH(bool, completo);
        QFETCH(QStringList, problemas);
        const ZebraStatus s = ZebraStatus::le(resposta);
        // An unfinished answer also has an empty problem list, so an empty list means a ready
        // printer only when completo is true.
        QCOMPARE(s.completo, completo);
        QCOMPARE(s.problemas, problemas);
    }

    // Whoever releases the library learns whether a job's thread still
    // runs: not while a silent printer holds it, yes once its time-out ran.
    void jobsStillRunningAreKnown()
    {
        const SilentPrinter printer;
        QVERIFY(printer.isValid());
        // With a deadline of zero this returns at once, and proves that no job from an earlier
        // test is still running and could blur the answers below.
        QVERIFY(PrintJob::waitForAll(QDeadlineTimer(0)));
        PrintJob *job = PrintJob::start(printer.portName(), Label, m_options);
        QSignalSpy finished(job, &PrintJob::finished);
        // The silent printer still holds the job after 100 ms, so the wait has to give up and say
        // no.
        QVERIFY(!PrintJob::waitForAll(QDeadlineTimer(100)));
        // Twenty seconds is an upper limit and not a delay: the call is expected back as soon as
        // the job's own time-out has ended its thread.
        QVERIFY(PrintJob::waitForAll(QDeadlineTimer(20000)));
        // The spy counts only a signal that arrives during this wait, so finished must reach this
        // thread through its event loop after waitForAll has returned.
        QVERIFY(finished.wait(5000));
        QVERIFY(!finished.first().first().value<PrintResult>().ok);
    }

    // One new file per label; existing files are never touched.
    void captureFolderKeepsEachLabel()
    {
        const QString folder = m_dir.filePath(QStringLiteral("etiquetas"));
        QVERIFY(QDir().mkpath(folder));
        QFile old(QDir(folder).filePath(QStringLiteral("antiga.prn")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("antiga");
        old.close();
        QStringList files;
        // The third label holds a letter outside ASCII, so a text conversion on the way to the
        // file could show up as changed bytes.
        for (const QByteArray &label :
             {QByteArray("um\r\n"), QByteArray("dois\r\n"), QByteArray("três\r\n")}) {
            const PrintResult result =
                PrinterPort::send(QStringLiteral("capture:") + folder, label, m_options);
            QVERIFY2(result.ok, qPrintable(result.error));
            QFile f(result.file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), label);
            files << QFileInfo(result.file).fileName();
        }
        // The old file and three labels make four. Hidden files are counted as well, so a
        // temporary dot file left behind would be noticed.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 4);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("antiga"));
        // The names were collected in printing order; if sorting changes nothing, a folder listing
        // by name shows the labels in that order.
        QStringList sorted = files;
        sorted.sort();
        QCOMPARE(sorted, files); // in the order printed

        // The capture folder given here is an existing regular file, which must be refused in
        // words instead of being replaced by a folder.
        const PrintResult onFile =
            PrinterPort::send(QStringLiteral("capture:") + old.fileName(), Label, m_options);
        QVERIFY(!onFile.ok);
        QVERIFY2(onFile.error.contains(QStringLiteral("não é uma pasta")), qPrintable(onFile.error));
    }

    // Without a spooler to print to, the job a CUPS port makes.
    void cupsJobIsBuilt_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QStringList>("queues"); // "*" marks the default
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("error");
        // Two names contain "Generic", and the default is neither the first nor the last, so
        // choosing a queue by its position alone would fail a row.
        const QStringList plant{QStringLiteral("Escritorio"), QStringLiteral("*Zebra_Desossa"),
                                QStringLiteral("Generic_Text"), QStringLiteral("Zebra_Generic")};
        QTest::newRow("PRN: default, raw") << "PRN" << plant << "Zebra_Desossa"
                                           << "application/vnd.cups-raw"
                                           << "";
        QTest::newRow("TSPRN: default, text") << "tsprn" << plant << "Zebra_Desossa"
                                              << "text/plain"
                                              << "";
        QTest::newRow("GENERIC: last holding the name") << "GENERIC" << plant << "Zebra_Generic"
                                                        << "application/vnd.cups-raw"
                                                        << "";
        // An exact match wins over the later Zebra_Generic, which the rule of the last name
        // holding the word would have chosen.
        QTest::newRow("GENERIC: the queue of that name first")
            << "generic" << QStringList{QStringLiteral("generic"), QStringLiteral("Zebra_Generic")}
            << "generic"
            << "application/vnd.cups-raw"
            << "";
        QTest::newRow("GENERIC: no such queue") << "GENERIC" << QStringList{QStringLiteral("*Zebra")} << ""
                                                << ""
                                                << "\"Generic\" no nome";
        // The same single queue as in the row above but without the "*", so there is no default to
        // fall back on, and the lone queue is not taken in its place.
        QTest::newRow("PRN: no default") << "PRN" << QStringList{QStringLiteral("Zebra")} << ""
                                         << ""
                                         << "Nenhuma impressora padrão";
    }

    // Plans the job from a list of queues made up here, so no spooler is asked. An empty error
    // column means that the job must be valid.
    void cupsJobIsBuilt()
    {
        QFETCH(QString, port);
        QFETCH(QStringList, queues);
        QFETCH(QString, queue);
        QFETCH(QString, format);
        QFETCH(QString, error);
        QList<CupsJob::Queue> list;
        // "*Zebra_Desossa" becomes the name Zebra_Desossa with the default flag set; a name
        // without the mark is kept whole with the flag off.
        for (const QString &q : queues)
            list.append({q.startsWith(QLatin1Char('*')) ? q.mid(1) : q, q.startsWith(QLatin1Char('*'))});
        const CupsJob job =
            CupsJob::plan(PrinterPortTarget::resolve(port, PortNameSettings(portsFile()), QString()), list);
        // Compared in the failing rows too, where the queue must be empty.
        QCOMPARE(job.queue, queue);
        QCOMPARE(job.isValid(), error.isEmpty());
        if (error.isEmpty())
            QCOMPARE(job.format, format);
        else
            QVERIFY2(job.error.contains(error), qPrintable(job.error));
    }
};

// Runs with a QCoreApplication and so without a display; the sockets, signal spies and print jobs
// above need the event loop it provides.
QTEST_GUILESS_MAIN(PrinterPortsTest)
#include "tst_printerports.moc"
