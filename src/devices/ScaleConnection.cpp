/*
 * Passes frames from one device to its reader and watches for silence between them. Bytes reach
 * the splitter, each complete frame arrives in packet(), which records the time since the previous
 * one, restarts the silence timer and then emits the frame. Device state changes and the timer
 * both act on m_state, and setState() emits only real changes. The measured intervals set the
 * timer's length, so the watch adapts to the scale's own pace.
 */
#include "ScaleConnection.h"

#include "PortDevice.h"
#include "TBalanca.h"

#include <QVarLengthArray>

#include <algorithm>
#include <limits>

namespace {

// No scale frame is longer: a stream without its end character is dropped
// before it grows.
constexpr qsizetype MaxFrameBuffer = 1024;

} // namespace

ScaleConnection::ScaleConnection(QObject *parent) : QObject(parent)
{
    m_splitter.setIncludeStrings(true);
    m_splitter.setMaxSize(MaxFrameBuffer);
    connect(&m_splitter, &PacketSplitter::packet, this, &ScaleConnection::packet);
    m_silenceTimer.setSingleShot(true);
    connect(&m_silenceTimer, &QTimer::timeout, this, &ScaleConnection::silenceElapsed);
}

void ScaleConnection::detach()
{
    if (m_device)
        disconnect(m_device, nullptr, this, nullptr);
    m_device = nullptr;
    m_splitter.bind(nullptr);
    m_silenceTimer.stop();
    m_lastFrame.invalidate();
}

void ScaleConnection::attach(PortDevice *device)
{
    detach();
    if (!device)
        return;
    m_device = device;
    // Intervals measured on another device say nothing about this one, so the default wait applies
    // until new ones exist.
    m_intervalCount = 0;
    m_nextInterval = 0;
    m_splitter.bind(device);
    connect(device, &PortDevice::stateChanged, this, &ScaleConnection::deviceStateChanged);
    // A device that is already connected won't announce it again, so its present state is taken
    // over by hand.
    deviceStateChanged(device->state());
}

void ScaleConnection::setFrameCharacters(int startCode, int endCode)
{
    m_splitter.setStartString(PacketSplitter::textOfCode(startCode));
    m_splitter.setStopString(PacketSplitter::textOfCode(endCode));
}

void ScaleConnection::setSilenceWatch(bool on)
{
    m_silenceWatch = on;
    if (!on) {
        m_silenceTimer.stop();
        if (m_state == DeviceState::Silent)
            setState(DeviceState::Connected);
    } else if (m_state == DeviceState::Connected) {
        armSilenceTimer();
    }
}

void ScaleConnection::setSilenceLimits(int minimumMs, int defaultMs, int maximumMs)
{
    // Fixed in this order so that minimum <= default <= maximum always holds, as qBound()
    // requires.
    m_minimumSilence = qMax(1, minimumMs);
    m_maximumSilence = qMax(m_minimumSilence, maximumMs);
    m_defaultSilence = qBound(m_minimumSilence, defaultMs, m_maximumSilence);
    if (m_silenceTimer.isActive())
        armSilenceTimer();
}

int ScaleConnection::framePeriod() const
{
    if (m_intervalCount == 0)
        return 0;
    // The median of the last intervals: frames glued in one read or one late
    // frame do not move it much.
    QVarLengthArray<qint64, 8> sorted(m_intervals, m_intervals + m_intervalCount);
    std::sort(sorted.begin(), sorted.end());
    // With an even count this takes the upper middle value: 100, 110, 120, 900 gives 120.
    return int(qMin<qint64>(sorted.at(m_intervalCount / 2), std::numeric_limits<int>::max()));
}

int ScaleConnection::silenceTimeout() const
{
    const int period = framePeriod();
    if (period <= 0)
        return m_defaultSilence;
    // With the initial limits, a period of 100 ms gives 500, raised to 1000; 400 ms gives 2000;
    // 3000 ms gives 15000, cut to 10000.
    const qint64 wait = qint64(period) * SilencePeriods;
    return int(qBound(qint64(m_minimumSilence), wait, qint64(m_maximumSilence)));
}

void ScaleConnection::armSilenceTimer()
{
    if (m_silenceWatch)
        m_silenceTimer.start(silenceTimeout());
}

void ScaleConnection::setState(DeviceState state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

void ScaleConnection::forgetHistory()
{
    m_splitter.reset();
    if (m_parser)
        m_parser->reset();
}

void ScaleConnection::deviceStateChanged(DeviceState state)
{
    if (state != DeviceState::Connected) {
        m_silenceTimer.stop();
        m_lastFrame.invalidate();
        m_splitter.reset();
        // m_state still holds the previous state here, so the parser is reset only when a
        // connection is really lost, not on each step of a reconnection.
        if (m_parser && (m_state == DeviceState::Connected || m_state == DeviceState::Silent))
            m_parser->reset();
        setState(state);
        return;
    }
    // A repeated Connected changes nothing; in particular it doesn't end Silent, which only a
    // frame or switching off the watch does.
    if (m_state != DeviceState::Connected && m_state != DeviceState::Silent) {
        m_lastFrame.invalidate();
        setState(DeviceState::Connected);
        armSilenceTimer();
    }
}

void ScaleConnection::packet(const QString &frame)
{
    if (m_lastFrame.isValid()) {
        m_intervals[m_nextInterval] = m_lastFrame.elapsed();
        // The array is a ring: after slot 7 the oldest interval is overwritten.
        m_nextInterval = (m_nextInterval + 1) % int(std::size(m_intervals));
        m_intervalCount = qMin(m_intervalCount + 1, int(std::size(m_intervals)));
    }
    m_lastFrame.start();
    if (m_state == DeviceState::Silent)
        setState(DeviceState::Connected);
    armSilenceTimer();
    Q_EMIT frameReceived(frame);
}

void ScaleConnection::silenceElapsed()
{
    if (m_state != DeviceState::Connected)
        return;
    // The gap is no frame period: the next frame starts a new measurement.
    m_lastFrame.invalidate();
    forgetHistory();
    setState(DeviceState::Silent);
}
