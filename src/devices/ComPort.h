#pragma once

#include "PortDevice.h"
#include "ReconnectBackoff.h"

#include <QSerialPort>
#include <QTimer>

// A serial port of the station (a scale or a barcode reader), named by the
// plant's port name: "COMn" goes through the station's port mapping
// (PortNameSettings), any other name is a device path. Its object name is
// the section its settings take in an INI file ("ComPortBalanca").
//
// Received bytes come out of dataReceived(). When the device vanishes while
// open (a USB adapter unplugged, a cable server gone) the port says so
// (state Lost) and reopens the same device by itself, with growing delays,
// until it answers again or close() is called; what was buffered before the
// loss is discarded. Nothing here throws.
class ComPort : public PortDevice
{
    Q_OBJECT

public:
    enum class StopBits
    {
        One,
        OneAndHalf,
        Two,
    };

    explicit ComPort(const QString &name, QObject *parent = nullptr);
    ~ComPort() override;

    QString port() const { return m_port; }
    void setPort(const QString &name) { m_port = name; }
    // The device path the port name stands for.
    QString devicePath() const;

    qint32 baudRate() const { return m_baudRate; }
    void setBaudRate(qint32 value) { m_baudRate = value; }
    int dataBits() const { return m_dataBits; }
    void setDataBits(int value) { m_dataBits = value; }
    StopBits stopBits() const { return m_stopBits; }
    void setStopBits(StopBits value) { m_stopBits = value; }
    QSerialPort::Parity parity() const { return m_parity; }
    void setParity(QSerialPort::Parity value) { m_parity = value; }
    QSerialPort::FlowControl flowControl() const { return m_flowControl; }
    void setFlowControl(QSerialPort::FlowControl value) { m_flowControl = value; }

    Kind kind() const override { return Kind::Serial; }
    // Opens the device with the settings above; false (see errorString())
    // when it cannot be opened.
    bool open() override;
    void close() override;
    bool isOpen() const override { return m_serial.isOpen(); }
    DeviceState state() const override { return m_state; }
    QString errorString() const override { return m_error; }
    QString location() const override { return m_port; }

    // Drops what is waiting in both directions.
    void clearBuffers();
    qint64 write(const QByteArray &data) override;
    // Waits up to msec for bytes and returns at most maxBytes of them,
    // bypassing dataReceived() (used to probe a port).
    QByteArray readDirect(qint64 maxBytes, int msec);

    // Settings in an INI file, section objectName(): Port, BaudRate
    // (CustomBaudRate for a rate outside the usual list), StopBits,
    // DataBits, Parity, FlowControl. Loading keeps what a key does not
    // hold validly. False when the file cannot be written or read.
    bool storeSettings(const QString &iniFile) const;
    bool loadSettings(const QString &iniFile);

    // Delays between reopening attempts after the device vanished.
    void setReconnectDelays(int initialMs, int maxMs) { m_backoff.setLimits(initialMs, maxMs); }
    // A reopening attempt is due: the device vanished while in use. Never
    // after close(), which ends the port's use for good.
    bool reopenPending() const { return m_reopenTimer.isActive(); }

    // The usual rates, written as they are in the INI file.
    static bool isStandardBaudRate(qint32 rate);

private:
    void setState(DeviceState state);
    bool openDevice();
    void readAvailable();
    void handleError(QSerialPort::SerialPortError error);
    void handleLoss();
    void tryReopen();

    QString m_port;
    qint32 m_baudRate = 9600;
    int m_dataBits = 8;
    StopBits m_stopBits = StopBits::One;
    QSerialPort::Parity m_parity = QSerialPort::NoParity;
    QSerialPort::FlowControl m_flowControl = QSerialPort::NoFlowControl;

    QSerialPort m_serial;
    DeviceState m_state = DeviceState::Closed;
    QString m_error;
    bool m_direct = false; // readDirect() is reading
    QTimer m_reopenTimer;
    ReconnectBackoff m_backoff;
};
