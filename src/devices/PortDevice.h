#pragma once

#include "DeviceState.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// A device port of the station: a scale, a barcode reader or a label
// printer, reached over a serial line (ComPort) or TCP (NetworkScale). The
// routines that open and close devices, the scale connection and the
// packet splitter take this interface, whatever lies behind it.
//
// open() starts using the device: a serial port is open when it returns
// true; a network device starts connecting and reports Connected later.
// Received bytes come out of dataReceived(), state changes out of
// stateChanged(). Nothing here throws.
class PortDevice : public QObject
{
    Q_OBJECT

public:
    enum class Kind
    {
        Serial,
        Network,
    };

    explicit PortDevice(QObject *parent = nullptr) : QObject(parent) {}

    virtual Kind kind() const = 0;
    virtual bool open() = 0;
    virtual void close() = 0;
    // In use: open, connecting or reconnecting after a loss.
    virtual bool isOpen() const = 0;
    virtual DeviceState state() const = 0;
    virtual QString errorString() const = 0;
    // Bytes written, or -1 when the device cannot take them now.
    virtual qint64 write(const QByteArray &data) = 0;
    // Where the device is, in the operator's words ("COM1", "10.0.0.5:4001").
    virtual QString location() const = 0;

Q_SIGNALS:
    void dataReceived(const QByteArray &data);
    void stateChanged(DeviceState state);
};
