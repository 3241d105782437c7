#pragma once

#include "DeviceState.h"
#include "PacketSplitter.h"

#include <QObject>
#include <QPointer>

class ComPort;
class NetworkScale;
class TBalanca;

// Joins a scale device to whoever reads its frames: a serial port or a
// network scale, cut into frames between the start and end characters of
// the scale's parameters (kept in the frames), or, without them, one frame
// per read as received. It reports the device's state; when the device is
// lost, the frame in progress and the history of the attached parser are
// dropped, so no weight read before the loss is reported after it.
class ScaleConnection : public QObject
{
    Q_OBJECT

public:
    explicit ScaleConnection(QObject *parent = nullptr);

    // The device to read (one at a time; not owned).
    void attach(ComPort *port);
    void attach(NetworkScale *scale);
    void detach();
    // Frame characters by code (CaracterInicio, CaracterFim), 0 = none.
    void setFrameCharacters(int startCode, int endCode);
    // The parser whose history goes with a lost connection (not owned).
    void setParser(TBalanca *parser) { m_parser = parser; }

    DeviceState state() const { return m_state; }
    PacketSplitter &splitter() { return m_splitter; }

Q_SIGNALS:
    void frameReceived(const QString &frame);
    void stateChanged(DeviceState state);

private:
    void deviceStateChanged(DeviceState state);

    PacketSplitter m_splitter;
    QPointer<QObject> m_device;
    TBalanca *m_parser = nullptr;
    DeviceState m_state = DeviceState::Closed;
};
