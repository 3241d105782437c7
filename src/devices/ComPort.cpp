/*
 * Drives one serial line and brings it back after the device disappears. Settings are plain
 * members that take effect when openDevice() copies them to the serial port, on open() and on each
 * reopening attempt. Incoming bytes go from readyRead through readAvailable() to dataReceived(),
 * except while readDirect() holds them back. A fatal error runs through handleError() and a queued
 * handleLoss() to the state Lost, after which a timer calls tryReopen() until it succeeds or
 * close() stops it. The settings can also be stored in and loaded from an INI section.
 */
#include "ComPort.h"

#include "PortNameSettings.h"
#include "SystemErrorText.h"

#include <QFileInfo>
#include <QSettings>

namespace {

// Decides how a rate is stored: 9600 goes out as BaudRate=9600, while 250000 is not listed and
// becomes BaudRate=Custom with CustomBaudRate=250000.
const qint32 StandardRates[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                19200, 38400, 56000, 57600, 115200, 128000, 256000};

// loadSettings() compares the stored text with these same words, so changing one makes files
// already written lose that setting on loading.
QString parityText(QSerialPort::Parity parity)
{
    switch (parity) {
    case QSerialPort::EvenParity:
        return QStringLiteral("Even");
    case QSerialPort::OddParity:
        return QStringLiteral("Odd");
    case QSerialPort::MarkParity:
        return QStringLiteral("Mark");
    case QSerialPort::SpaceParity:
        return QStringLiteral("Space");
    default:
        return QStringLiteral("None");
    }
}

QString flowText(QSerialPort::FlowControl flow)
{
    switch (flow) {
    case QSerialPort::HardwareControl:
        return QStringLiteral("Hardware");
    case QSerialPort::SoftwareControl:
        return QStringLiteral("Software");
    default:
        return QStringLiteral("None");
    }
}

// loadSettings() spells out the same three texts itself; both places must change together.
QString stopBitsText(ComPort::StopBits bits)
{
    switch (bits) {
    case ComPort::StopBits::OneAndHalf:
        return QStringLiteral("1.5");
    case ComPort::StopBits::Two:
        return QStringLiteral("2");
    default:
        return QStringLiteral("1");
    }
}

} // namespace

ComPort::ComPort(const QString &name, QObject *parent) : PortDevice(parent)
{
    setObjectName(name);
    // Single shot, because each failed attempt starts the timer again with its own delay.
    m_reopenTimer.setSingleShot(true);
    connect(&m_reopenTimer, &QTimer::timeout, this, &ComPort::tryReopen);
    connect(&m_serial, &QSerialPort::readyRead, this, &ComPort::readAvailable);
    connect(&m_serial, &QSerialPort::errorOccurred, this, &ComPort::handleError);
}

// Closes without setState(), so no stateChanged() goes out during destruction.
ComPort::~ComPort()
{
    m_reopenTimer.stop();
    if (m_serial.isOpen())
        m_serial.close();
}

bool ComPort::isStandardBaudRate(qint32 rate)
{
    for (const qint32 standard : StandardRates) {
        if (rate == standard)
            return true;
    }
    return false;
}

QString ComPort::devicePath() const
{
    return PortNameSettings().devicePath(m_port);
}

// The member changes before the signal, so a listener that asks state() sees the new value.
// Setting the same state again is silent.
void ComPort::setState(DeviceState state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

bool ComPort::openDevice()
{
    if (m_port.trimmed().isEmpty()) {
        m_error = tr("Porta não informada.");
        return false;
    }
    m_serial.setPortName(devicePath());
    m_serial.setBaudRate(m_baudRate);
    m_serial.setDataBits(QSerialPort::DataBits(m_dataBits));
    // POSIX lines know one or two stop bits; two is what a UART sends as one
    // and a half with five data bits.
    m_serial.setStopBits(m_stopBits == StopBits::One ? QSerialPort::OneStop : QSerialPort::TwoStop);
    m_serial.setParity(m_parity);
    m_serial.setFlowControl(m_flowControl);
    if (!m_serial.open(QIODevice::ReadWrite)) {
        m_error = SystemErrorText::serial(m_serial.error());
        // clearError() emits errorOccurred(NoError), which handleError() ignores; the text just
        // saved in m_error therefore survives.
        m_serial.clearError();
        return false;
    }
    m_error.clear();
    return true;
}

// An open port is closed first, so calling this again applies changed settings. A failure here
// ends in Closed and starts no reopening attempts.
bool ComPort::open()
{
    m_reopenTimer.stop();
    if (m_serial.isOpen())
        m_serial.close();
    if (!openDevice()) {
        setState(DeviceState::Closed);
        return false;
    }
    m_backoff.reset();
    setState(DeviceState::Connected);
    return true;
}

void ComPort::close()
{
    m_reopenTimer.stop();
    if (m_serial.isOpen())
        m_serial.close();
    setState(DeviceState::Closed);
}

void ComPort::clearBuffers()
{
    if (m_serial.isOpen())
        m_serial.clear(QSerialPort::AllDirections);
}

// Returns the number of bytes the port accepted, or -1 when it is closed. flush() starts sending
// at once instead of waiting for the event loop.
qint64 ComPort::write(const QByteArray &data)
{
    if (!m_serial.isOpen())
        return -1;
    const qint64 written = m_serial.write(data);
    m_serial.flush();
    return written;
}

QByteArray ComPort::readDirect(qint64 maxBytes, int msec)
{
    if (!m_serial.isOpen())
        return QByteArray();
    // waitForReadyRead() emits readyRead while it waits; without this flag readAvailable() would
    // take the bytes before read() gets them.
    m_direct = true;
    // Bytes already buffered are returned without waiting. On a timeout the read below yields an
    // empty array.
    if (m_serial.bytesAvailable() == 0)
        m_serial.waitForReadyRead(msec);
    const QByteArray data = m_serial.read(maxBytes);
    m_direct = false;
    return data;
}

void ComPort::readAvailable()
{
    if (m_direct)
        return;
    const QByteArray data = m_serial.readAll();
    if (!data.isEmpty())
        Q_EMIT dataReceived(data);
}

void ComPort::handleError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError)
        return;
    // Every real error leaves its text here, even one that does not close the port, such as a
    // timeout in readDirect().
    m_error = SystemErrorText::serial(error);
    // Only a device that went away while open is reopened (a failed open is
    // reported by open() itself). A line that hung up (a pulled adapter, a
    // cable server gone) reads as end of file, which the port reports as a
    // read error, again and again until it is closed.
    const bool gone = error == QSerialPort::ResourceError || error == QSerialPort::ReadError;
    if (!gone || !m_serial.isOpen())
        return;
    // Closed after the serial port's own handling of the error has finished.
    QMetaObject::invokeMethod(this, &ComPort::handleLoss, Qt::QueuedConnection);
}

// Repeated read errors can queue several calls. The first one closes the port, and the rest then
// find it closed and return.
void ComPort::handleLoss()
{
    if (!m_serial.isOpen() || m_state != DeviceState::Connected)
        return;
    m_serial.close();
    m_serial.clearError();
    setState(DeviceState::Lost);
    m_reopenTimer.start(m_backoff.nextDelay());
}

// A failed attempt leaves the state at Lost, so listeners hear nothing until the device is back,
// and the next delay is taken from the backoff.
void ComPort::tryReopen()
{
    if (m_state != DeviceState::Lost)
        return;
    if (!openDevice()) {
        m_reopenTimer.start(m_backoff.nextDelay());
        return;
    }
    // Whatever the device had queued belongs to before the loss.
    m_serial.clear(QSerialPort::AllDirections);
    // The next loss starts again from the initial delay.
    m_backoff.reset();
    setState(DeviceState::Connected);
}

bool ComPort::storeSettings(const QString &iniFile) const
{
    QSettings settings(iniFile, QSettings::IniFormat);
    settings.beginGroup(objectName());
    settings.setValue(QStringLiteral("Port"), m_port);
    if (isStandardBaudRate(m_baudRate)) {
        settings.setValue(QStringLiteral("BaudRate"), QString::number(m_baudRate));
        // Removes a custom rate left by an earlier save, so the section holds one rate.
        settings.remove(QStringLiteral("CustomBaudRate"));
    } else {
        settings.setValue(QStringLiteral("BaudRate"), QStringLiteral("Custom"));
        settings.setValue(QStringLiteral("CustomBaudRate"), QString::number(m_baudRate));
    }
    settings.setValue(QStringLiteral("StopBits"), stopBitsText(m_stopBits));
    settings.setValue(QStringLiteral("DataBits"), QString::number(m_dataBits));
    settings.setValue(QStringLiteral("Parity"), parityText(m_parity));
    settings.setValue(QStringLiteral("FlowControl"), flowText(m_flowControl));
    settings.endGroup();
    // Writes the file now, so that status() can report a failed write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

// Changes members only; an open port keeps its current settings until it is next opened. A missing
// section still returns true and leaves everything as it was.
bool ComPort::loadSettings(const QString &iniFile)
{
    if (!QFileInfo::exists(iniFile))
        return false;
    QSettings settings(iniFile, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return false;
    settings.beginGroup(objectName());
    const auto text = [&settings](const char *key) { return settings.value(QLatin1String(key)).toString(); };
    // A key that is present but empty does replace the port name, and openDevice() then refuses
    // it.
    if (settings.contains(QStringLiteral("Port")))
        m_port = text("Port");
    bool ok = false;
    const QString baud = text("BaudRate");
    const qint32 rate =
        baud == QStringLiteral("Custom") ? text("CustomBaudRate").toInt(&ok) : baud.toInt(&ok);
    // A missing or unreadable number leaves ok false, so the present rate stays. A plain number
    // outside the usual list is accepted too.
    if (ok && rate > 0)
        m_baudRate = rate;
    const int bits = text("DataBits").toInt(&ok);
    if (ok && bits >= 5 && bits <= 8)
        m_dataBits = bits;
    const QString stop = text("StopBits");
    if (stop == QStringLiteral("1"))
        m_stopBits = StopBits::One;
    else if (stop == QStringLiteral("1.5"))
        m_stopBits = StopBits::OneAndHalf;
    else if (stop == QStringLiteral("2"))
        m_stopBits = StopBits::Two;
    // A missing or unknown text matches none of the candidates, so the present parity stays; flow
    // control below works the same way.
    for (const QSerialPort::Parity parity :
         {QSerialPort::NoParity, QSerialPort::EvenParity, QSerialPort::OddParity, QSerialPort::MarkParity,
          QSerialPort::SpaceParity}) {
        if (text("Parity") == parityText(parity))
            m_parity = parity;
    }
    for (const QSerialPort::FlowControl flow :
         {QSerialPort::NoFlowControl, QSerialPort::HardwareControl, QSerialPort::SoftwareControl}) {
        if (text("FlowControl") == flowText(flow))
            m_flowControl = flow;
    }
    settings.endGroup();
    return true;
}
