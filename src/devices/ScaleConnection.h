#pragma once

#include "DeviceState.h"
#include "PacketSplitter.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

class PortDevice;
class TBalanca;

// Joins a scale device to whoever reads its frames: a serial port or a
// network scale, cut into frames between the start and end characters of
// the scale's parameters (kept in the frames), or, without them, one frame
// per read as received.
//
// It reports the device's state, and one of its own: Silent, when the
// device is connected but no frame came for several frame periods (the
// period is measured from the frames; the wait is five periods, at least
// minimumSilence and at most maximumSilence, and defaultSilence while no
// period is known). The next frame reports Connected again. When the device
// is lost or falls silent, the frame in progress and the history of the
// attached parser are dropped, so no weight read before is reported after.
class ScaleConnection : public QObject
{
    Q_OBJECT

public:
    static constexpr int SilencePeriods = 5;

    explicit ScaleConnection(QObject *parent = nullptr);

    // The device to read (one at a time; not owned).
    void attach(PortDevice *device);
    void detach();
    PortDevice *device() const { return m_device; }
    // Frame characters by code (CaracterInicio, CaracterFim), 0 = none.
    void setFrameCharacters(int startCode, int endCode);
    // The parser whose history goes with a lost or silent scale (not owned).
    void setParser(TBalanca *parser) { m_parser = parser; }

    // Silence watch: on by default. A scale that only answers a read command
    // is silent between readings; its owner may turn the watch off.
    void setSilenceWatch(bool on);
    bool silenceWatch() const { return m_silenceWatch; }
    void setSilenceLimits(int minimumMs, int defaultMs, int maximumMs);
    // The measured time between frames (ms), 0 while unknown.
    int framePeriod() const;
    // How long a connected scale may stay without a frame before it is Silent.
    int silenceTimeout() const;

    DeviceState state() const { return m_state; }
    PacketSplitter &splitter() { return m_splitter; }

Q_SIGNALS:
    void frameReceived(const QString &frame);
    void stateChanged(DeviceState state);

private:
    void deviceStateChanged(DeviceState state);
    void packet(const QString &frame);
    void silenceElapsed();
    void setState(DeviceState state);
    void forgetHistory();
    void armSilenceTimer();

    PacketSplitter m_splitter;
    QPointer<PortDevice> m_device;
    TBalanca *m_parser = nullptr;
    DeviceState m_state = DeviceState::Closed;

    bool m_silenceWatch = true;
    int m_minimumSilence = 1000;
    int m_defaultSilence = 3000;
    int m_maximumSilence = 10000;
    QTimer m_silenceTimer;
    QElapsedTimer m_lastFrame; // invalid until a frame came in the current run
    qint64 m_intervals[8] = {};
    int m_intervalCount = 0;
    int m_nextInterval = 0;
};
