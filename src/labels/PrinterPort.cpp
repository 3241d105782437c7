/*
 * Delivers a label's bytes to a printer reached as a device file, a TCP socket, a CUPS queue or a
 * folder of capture files, and turns each failure into a PrintResult with a text for the operator.
 * A port name is first resolved to a target, whose kind then picks the route; CUPS kinds go on to
 * CupsJob. For devices and plain sockets success means the bytes were handed over, while a network
 * target with askStatus set is also asked whether it can print. Nothing is kept between calls
 * except the counter that numbers capture files, so calls need no particular order.
 */
#include "PrinterPort.h"

#include "CupsJob.h"
#include "ZebraStatus.h"

#include "core/StationSettings.h"
#include "devices/ComPort.h"
#include "devices/PortNameSettings.h"
#include "devices/Rotinas.h"
#include "devices/SystemErrorText.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTcpSocket>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Looks texts up under the context "PrinterPort": the class is no QObject and so has no tr() of
// its own.
QString tr(const char *text)
{
    return QCoreApplication::translate("PrinterPort", text);
}

// Ends in a line break because callers append the exact reason as a second line.
QString openProblem(const QString &port)
{
    return tr("Problemas ao abrir conexão com a porta %1 da impressora !").arg(port) + QLatin1Char('\n');
}

// For failures after the port was opened, when part of the label may already have left.
QString sendProblem()
{
    return tr("Problemas ao enviar dados para a impressora !") + QLatin1Char('\n');
}

// Takes milliseconds and shows seconds with one decimal: 5000 becomes "5.0".
QString timedOut(const QString &port, int ms)
{
    return sendProblem() + tr("A impressora da porta %1 não recebeu a etiqueta em %2 s.")
                               .arg(port)
                               .arg(ms / 1000.0, 0, 'f', 1);
}

QString systemError(int code)
{
    return SystemErrorText::errno_(code);
}

// termios takes Bxxx constants, not plain numbers, so a rate has to be listed here to be used. One
// that is not, such as 14400, falls back to 9600.
speed_t speedFor(qint32 rate)
{
    switch (rate) {
    case 110:
        return B110;
    case 300:
        return B300;
    case 600:
        return B600;
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    default:
        return B9600;
    }
}

// The printer's line settings, as the serial set-up stores them.
bool configureSerial(int fd, const QString &settingsFile, QString *error)
{
    // Without a settings file the values a new ComPort starts with are used.
    ComPort settings(PrinterPort::serialSection());
    if (QFileInfo::exists(settingsFile))
        settings.loadSettings(settingsFile);
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) {
        *error = systemError(errno);
        return false;
    }
    // Raw mode comes first because it also sets 8 data bits and no parity; run later, it would
    // undo the choices below.
    cfmakeraw(&tio);
    cfsetispeed(&tio, speedFor(settings.baudRate()));
    cfsetospeed(&tio, speedFor(settings.baudRate()));
    // The size is a field of several bits, so it must be cleared before one is OR-ed in: CS7 added
    // to a leftover CS8 would still read as CS8. CLOCAL then makes the line ignore the modem
    // control signals.
    tio.c_cflag &= ~tcflag_t(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
    tio.c_cflag |= CLOCAL | CREAD;
    switch (settings.dataBits()) {
    case 5:
        tio.c_cflag |= CS5;
        break;
    case 6:
        tio.c_cflag |= CS6;
        break;
    case 7:
        tio.c_cflag |= CS7;
        break;
    default:
        tio.c_cflag |= CS8;
        break;
    }
    // 1.5 stop bits also end up as two, since termios only knows CSTOPB on or off.
    if (settings.stopBits() != ComPort::StopBits::One)
        tio.c_cflag |= CSTOPB;
    // CMSPAR makes the parity bit constant, and PARODD then chooses its value: set for mark (1),
    // clear for space (0).
    switch (settings.parity()) {
    case QSerialPort::EvenParity:
        tio.c_cflag |= PARENB;
        break;
    case QSerialPort::OddParity:
        tio.c_cflag |= PARENB | PARODD;
        break;
    case QSerialPort::MarkParity:
        tio.c_cflag |= PARENB | PARODD | CMSPAR;
        break;
    case QSerialPort::SpaceParity:
        tio.c_cflag |= PARENB | CMSPAR;
        break;
    default:
        break;
    }
    // cfmakeraw() leaves IXOFF and IXANY as it found them, so a former user's software flow
    // control could otherwise linger.
    tio.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    if (settings.flowControl() == QSerialPort::HardwareControl)
        tio.c_cflag |= CRTSCTS;
    else if (settings.flowControl() == QSerialPort::SoftwareControl)
        tio.c_iflag |= IXON | IXOFF;
    if (tcsetattr(fd, TCSANOW, &tio) != 0) {
        *error = systemError(errno);
        return false;
    }
    return true;
}

// For terminals that are not set up as serial ports: only output processing is switched off, and
// speed, parity and the rest stay as they are. The comma expression runs only if tcgetattr()
// worked, so errno belongs to the call that failed.
bool rawOutput(int fd, QString *error)
{
    termios tio{};
    if (tcgetattr(fd, &tio) != 0 || (tio.c_oflag &= ~tcflag_t(OPOST), tcsetattr(fd, TCSANOW, &tio) != 0)) {
        *error = systemError(errno);
        return false;
    }
    return true;
}

} // namespace

PrinterPort::Options PrinterPort::stationOptions()
{
    Options options;
    QSettings settings(StationSettings::filePath(), QSettings::IniFormat);
    options.captureFolder = settings.value(QStringLiteral("Labels/CaptureFolder")).toString().trimmed();
    // A blank entry counts as missing. The folder name is appended without a separator, so
    // PastaTemporaria() has to end in one.
    if (options.captureFolder.isEmpty())
        options.captureFolder = PastaTemporaria() + QStringLiteral("etiquetas");
    options.serialSettingsFile = QDir(PastaTemporaria()).filePath(ArquivoConfiguracaoPorta());
    return options;
}

PrintResult PrinterPort::send(const QString &portName, const QByteArray &data, const Options &options)
{
    const PortNameSettings ports =
        options.portsFile.isEmpty() ? PortNameSettings() : PortNameSettings(options.portsFile);
    return send(PrinterPortTarget::resolve(portName, ports, options.captureFolder), data, options);
}

// The switch has no default, so the compiler can warn when a new Kind is left out; the return
// after it only serves a value outside the enum.
PrintResult PrinterPort::send(const PrinterPortTarget &target, const QByteArray &data, const Options &options)
{
    switch (target.kind) {
    case PrinterPortTarget::Kind::Invalid:
        return PrintResult::failure(target.error);
    case PrinterPortTarget::Kind::Device:
    case PrinterPortTarget::Kind::Serial:
        return sendDevice(target, data, options);
    case PrinterPortTarget::Kind::Network:
        return sendNetwork(target, data, options);
    case PrinterPortTarget::Kind::CupsDefaultRaw:
    case PrinterPortTarget::Kind::CupsDefaultText:
    case PrinterPortTarget::Kind::CupsQueue:
        return CupsJob::send(target, data, options.connectTimeoutMs, options.writeTimeoutMs);
    case PrinterPortTarget::Kind::Capture:
        return sendCapture(target, data);
    }
    return PrintResult::failure(target.error);
}

// Writes to a character device or a FIFO without ever blocking in open() or write(); all waiting
// happens in poll(), bounded by the deadline. Empty data opens and closes the device and counts as
// success.
PrintResult PrinterPort::sendDevice(const PrinterPortTarget &target, const QByteArray &data,
                                    const Options &options)
{
    const QString prefix = openProblem(target.portName);
    const QByteArray path = QFile::encodeName(target.path);
    struct stat st
    {
    };
    // Checked before opening, so that an ordinary file or folder behind the name is refused
    // without being touched.
    if (::stat(path.constData(), &st) != 0)
        return PrintResult::failure(prefix + tr("O dispositivo %1 não existe.").arg(target.path));
    if (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode))
        return PrintResult::failure(prefix + tr("%1 não é um dispositivo de impressora.").arg(target.path));

    // Never O_CREAT: a device that vanished is an error, not a new file.
    const int fd = ::open(path.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Copied at once, because the calls that build the message may change errno. ENXIO is what
        // a non-blocking open for writing gives on a FIFO nobody reads, or on a device node with
        // no device behind it.
        const int code = errno;
        if (code == ENXIO)
            return PrintResult::failure(prefix +
                                        tr("Nenhuma impressora está ligada em %1.").arg(target.path));
        return PrintResult::failure(prefix + tr("%1: %2").arg(target.path, systemError(code)));
    }
    // Asked again on the open descriptor, since the path may have come to name something else
    // after stat().
    if (::fstat(fd, &st) != 0 || (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode))) {
        ::close(fd);
        return PrintResult::failure(prefix + tr("%1 não é um dispositivo de impressora.").arg(target.path));
    }
    const bool tty = ::isatty(fd);
    if (tty) {
        // A label's bytes go out as they are: no line-end translation.
        QString error;
        if (!(target.kind == PrinterPortTarget::Kind::Serial
                  ? configureSerial(fd, options.serialSettingsFile, &error)
                  : rawOutput(fd, &error))) {
            ::close(fd);
            return PrintResult::failure(prefix + tr("%1: %2").arg(target.path, error));
        }
    }

    // One deadline for the whole label, not a new one per write.
    QDeadlineTimer deadline(options.writeTimeoutMs);
    qint64 written = 0;
    PrintResult result = PrintResult::success();
    while (written < data.size()) {
        // A write may take only part of the data. If 4096 of 10000 bytes are taken, the next round
        // starts at offset 4096 with 5904 left.
        const ssize_t n = ::write(fd, data.constData() + written, size_t(data.size() - written));
        if (n > 0) {
            written += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN means the device's buffer is full for now, so it goes on to the wait below
        // instead of failing.
        if (n < 0 && errno != EAGAIN) {
            result = PrintResult::failure(sendProblem() + tr("%1: %2").arg(target.path, systemError(errno)));
            break;
        }
        pollfd pfd{fd, POLLOUT, 0};
        // With no time left poll() is skipped and ready stays 0, which is reported as a time-out.
        // A signal during poll() only repeats the round, and the remaining time is worked out
        // anew.
        const qint64 left = deadline.remainingTime();
        const int ready = left > 0 ? ::poll(&pfd, 1, int(left)) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            result = PrintResult::failure(timedOut(target.portName, options.writeTimeoutMs));
            break;
        }
        if (pfd.revents & (POLLERR | POLLHUP)) {
            result = PrintResult::failure(sendProblem() +
                                          tr("A impressora da porta %1 desligou.").arg(target.portName));
            break;
        }
    }
    // What a stuck printer did not take is dropped, so closing never waits on it.
    if (!result.ok && tty)
        ::tcflush(fd, TCOFLUSH);
    ::close(fd);
    return result;
}

// Runs the socket by its blocking waitFor calls, so the calling thread needs no event loop.
PrintResult PrinterPort::sendNetwork(const PrinterPortTarget &target, const QByteArray &data,
                                     const Options &options)
{
    QTcpSocket socket;
    socket.connectToHost(target.host, target.port);
    if (!socket.waitForConnected(options.connectTimeoutMs)) {
        const QString reason =
            socket.error() == QAbstractSocket::SocketTimeoutError
                ? tr("A impressora %1:%2 não respondeu em %3 s.")
                      .arg(target.host)
                      .arg(target.port)
                      .arg(options.connectTimeoutMs / 1000.0, 0, 'f', 1)
                : tr("%1:%2: %3").arg(target.host).arg(target.port).arg(SystemErrorText::socket(socket.error()));
        socket.abort();
        return PrintResult::failure(openProblem(target.portName) + reason);
    }
    // Starts once connected, so connecting does not use up writing time. write() only fills the
    // socket's buffer; the loop is what pushes it out.
    QDeadlineTimer deadline(options.writeTimeoutMs);
    socket.write(data);
    while (socket.bytesToWrite() > 0) {
        const qint64 left = deadline.remainingTime();
        // waitForBytesWritten() may return false although the buffer has just emptied, hence the
        // second look at bytesToWrite().
        if (left <= 0 || (!socket.waitForBytesWritten(int(left)) && socket.bytesToWrite() > 0)) {
            // Tells a dropped connection, reported with the socket's error, from a printer that is
            // still connected but takes no more data.
            const bool lost = socket.state() != QAbstractSocket::ConnectedState;
            const QString reason = lost ? sendProblem() + SystemErrorText::socket(socket.error())
                                        : timedOut(target.portName, options.writeTimeoutMs);
            socket.abort();
            return PrintResult::failure(reason);
        }
    }
    if (target.askStatus) {
        // Sent is not printed: the printer says whether it can print.
        const PrintResult status = askStatus(socket, target, options);
        socket.abort();
        return status;
    }
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState) {
        // Closing shares what is left of the write deadline. Running out here only aborts the
        // socket: the result is still success, as the buffer was already emptied.
        const qint64 left = deadline.remainingTime();
        if (left <= 0 || !socket.waitForDisconnected(int(left)))
            socket.abort();
    }
    return PrintResult::success();
}

// Sends the status query on the label's own connection and reads until ZebraStatus finds the
// answer complete. No answer, or a lost connection, gives notConfirmed rather than a failure,
// because the label has already been sent.
PrintResult PrinterPort::askStatus(QTcpSocket &socket, const PrinterPortTarget &target, const Options &options)
{
    const QString impressora = QStringLiteral("%1:%2").arg(target.host).arg(target.port);
    const auto semConfirmacao = [&] {
        return PrintResult::notConfirmed(
            tr("Etiqueta enviada à impressora %1, impressão não confirmada: a impressora não respondeu.")
                .arg(impressora));
    };
    // A new deadline on top of the one the label had: with the default options, 3 s to connect, 5
    // s to write and 5 s to answer.
    QDeadlineTimer deadline(options.writeTimeoutMs);
    socket.write(ZebraStatus::Query);
    QByteArray resposta;
    while (true) {
        // Each round waits for one thing: for input when nothing is left to send or read, or for
        // output while part of the query is unsent. If bytes have already arrived it goes straight
        // to reading them.
        if (socket.bytesToWrite() == 0 && socket.bytesAvailable() == 0) {
            const qint64 left = deadline.remainingTime();
            if (left <= 0 || !socket.waitForReadyRead(int(left)))
                return semConfirmacao();
        } else if (socket.bytesToWrite() > 0) {
            const qint64 left = deadline.remainingTime();
            if (left <= 0 || (!socket.waitForBytesWritten(int(left)) && socket.bytesToWrite() > 0))
                return semConfirmacao();
        }
        // The answer can come in pieces, so everything received so far is parsed again each time.
        resposta += socket.readAll();
        const ZebraStatus status = ZebraStatus::le(resposta);
        if (status.completo) {
            if (status.problemas.isEmpty())
                return PrintResult::success();
            return PrintResult::failure(tr("A impressora %1 não imprimiu a etiqueta: %2.")
                                            .arg(impressora, status.problemas.join(QStringLiteral(", "))));
        }
    }
}

PrintResult PrinterPort::sendCapture(const PrinterPortTarget &target, const QByteArray &data)
{
    const QString prefix = openProblem(target.portName);
    const QFileInfo folder(target.path);
    if (folder.exists() && !folder.isDir())
        return PrintResult::failure(prefix + tr("%1 não é uma pasta.").arg(target.path));
    if (!QDir().mkpath(target.path))
        return PrintResult::failure(prefix + tr("Não foi possível criar a pasta %1.").arg(target.path));

    // One new file per label, never an existing one; written under a
    // hidden name and renamed whole, so whoever watches the folder never
    // reads half a label.
    static QAtomicInteger<quint32> sequence;
    const QDir dir(target.path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    // Each attempt takes the next sequence number, so a name already in use leads to another one.
    // A folder that refuses new files fails all 100 attempts and ends in the message after the
    // loop.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The process id keeps programs sharing the folder apart, and the atomic counter does so
        // for threads of one program, even within the same millisecond.
        const QString name = QStringLiteral("etiqueta-%1-%2-%3.prn")
                                 .arg(stamp)
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(sequence.fetchAndAddRelaxed(1), 4, 10, QLatin1Char('0'));
        const QString partial = dir.filePath(QLatin1Char('.') + name + QStringLiteral(".part"));
        QFile file(partial);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            continue;
        // Flushed here so that a full disk shows up before the file gets its final name.
        const bool written = file.write(data) == data.size() && file.flush();
        file.close();
        const QString final = dir.filePath(name);
        if (!written || QFileInfo::exists(final) || !QFile::rename(partial, final)) {
            QFile::remove(partial);
            if (!written)
                return PrintResult::failure(sendProblem() + file.errorString());
            continue;
        }
        // The result carries the path of the finished file.
        return PrintResult::success(final);
    }
    return PrintResult::failure(prefix + tr("Não foi possível criar um arquivo em %1.").arg(target.path));
}
