/*
 * Looks for the port on which a scale answers, in two stages sharing one timer. start() listens on
 * the given port if it is open; when nothing fitting arrives, sweep() opens the remaining
 * candidates with the same line settings and listens to them all at once. sweepListened() picks a
 * winner, closes the probes and moves the caller's port there. Every run that isn't cancelled ends
 * in finish(), with an empty name when nothing answered.
 */
#include "ScalePortDetector.h"

#include "ComPort.h"
#include "PortNameSettings.h"

ScalePortDetector::ScalePortDetector(QObject *parent) : QObject(parent), m_candidates(numberedPorts())
{
    m_timer.setSingleShot(true);
}

ScalePortDetector::~ScalePortDetector()
{
    disconnect(m_ownData);
    closeProbes();
}

QStringList ScalePortDetector::numberedPorts()
{
    QStringList names;
    for (int n = 1; n <= 20; ++n)
        names << QStringLiteral("COM%1").arg(n);
    return names;
}

int ScalePortDetector::listenTime() const
{
    // A period of 400 ms gives 800 + 200 = 1000 ms; one of 40 ms gives 80 + 50 = 130 ms. The
    // result is capped at MaxListenMs.
    if (m_framePeriod <= 0)
        return DefaultListenMs;
    // Two periods and a margin for a frame cut at the window's start.
    const qint64 wanted = qint64(m_framePeriod) * 2 + qMax(50, m_framePeriod / 2);
    return int(qBound(qint64(1), wanted, qint64(MaxListenMs)));
}

bool ScalePortDetector::holdsFrame(const QByteArray &data) const
{
    // Without a character that fits in one byte, any data at all counts as an answer.
    if (m_frameCharacter <= 0 || m_frameCharacter > 0xFF)
        return !data.isEmpty();
    return data.contains(char(m_frameCharacter));
}

void ScalePortDetector::start(ComPort *port)
{
    cancel();
    m_port = port;
    m_startPort = port ? port->port() : QString();
    m_running = true;
    m_ownAnswered = false;
    if (!port || !port->isOpen()) {
        // Posted, so finished() never comes before start() returned.
        QMetaObject::invokeMethod(this, &ScalePortDetector::sweep, Qt::QueuedConnection);
        return;
    }
    m_ownData = connect(port, &ComPort::dataReceived, this, [this](const QByteArray &data) {
        if (!m_ownAnswered && holdsFrame(data)) {
            m_ownAnswered = true;
            m_timer.stop();
            // Reported from the event loop, after the port's own handlers.
            QMetaObject::invokeMethod(this, &ScalePortDetector::ownPortListened, Qt::QueuedConnection);
        }
    });
    // Both stages use this timer, so the slot of an earlier stage must be disconnected or it would
    // fire as well.
    disconnect(&m_timer, nullptr, this, nullptr);
    connect(&m_timer, &QTimer::timeout, this, &ScalePortDetector::ownPortListened);
    m_timer.start(listenTime());
}

void ScalePortDetector::ownPortListened()
{
    // A call already queued still arrives after cancel() and must do nothing while no search runs.
    if (!m_running)
        return;
    m_timer.stop();
    disconnect(m_ownData);
    if (m_ownAnswered)
        finish(m_startPort);
    else
        sweep();
}

void ScalePortDetector::sweep()
{
    if (!m_running)
        return;
    if (!m_port) {
        finish(QString());
        return;
    }
    const auto same = [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    const PortNameSettings names;
    const QString ownPath = names.devicePath(m_startPort);
    for (const QString &name : std::as_const(m_candidates)) {
        // Paths are compared too, since two names may be mapped to the same device.
        if (same(name, m_startPort) || names.devicePath(name) == ownPath)
            continue;
        if (std::any_of(m_excluded.cbegin(), m_excluded.cend(),
                        [&](const QString &other) { return same(name, other); }))
            continue;
        auto *probe = new ComPort(QStringLiteral("ComPortSonda"), this);
        probe->setPort(name);
        probe->setBaudRate(m_port->baudRate());
        probe->setDataBits(m_port->dataBits());
        probe->setStopBits(m_port->stopBits());
        probe->setParity(m_port->parity());
        probe->setFlowControl(m_port->flowControl());
        // A missing port, or one another program or device holds, does not open.
        if (!probe->open()) {
            delete probe;
            continue;
        }
        probe->clearBuffers();
        const qsizetype index = m_probes.size();
        m_probes.append(Probe{name, probe, false});
        // The index is captured instead of a pointer, because appending further probes may move
        // the list's elements.
        connect(probe, &ComPort::dataReceived, this, [this, index](const QByteArray &data) {
            // Answering only sets a flag. The choice waits for the timer, so the first candidate
            // in list order wins, not the quickest.
            if (index < m_probes.size() && holdsFrame(data))
                m_probes[index].answered = true;
        });
    }
    if (m_probes.isEmpty()) {
        finish(QString());
        return;
    }
    disconnect(&m_timer, nullptr, this, nullptr);
    connect(&m_timer, &QTimer::timeout, this, &ScalePortDetector::sweepListened);
    m_timer.start(listenTime());
}

void ScalePortDetector::sweepListened()
{
    QString found;
    for (const Probe &probe : std::as_const(m_probes)) {
        if (probe.answered) {
            found = probe.name;
            break;
        }
    }
    // The probe holds the found port exclusively, so it must be closed before the caller's port
    // can open it.
    closeProbes();
    if (m_port && !found.isEmpty()) {
        m_port->close();
        m_port->setPort(found);
        if (m_port->open())
            m_port->clearBuffers();
    }
    finish(found);
}

void ScalePortDetector::closeProbes()
{
    for (Probe &probe : m_probes) {
        probe.port->close();
        delete probe.port;
    }
    m_probes.clear();
}

void ScalePortDetector::finish(const QString &found)
{
    // Cleared before the signal, so a handler already sees the search as ended.
    m_running = false;
    m_timer.stop();
    disconnect(m_ownData);
    Q_EMIT finished(found);
}

// Stops without emitting finished(), so whoever waits for that signal hears nothing.
void ScalePortDetector::cancel()
{
    m_timer.stop();
    disconnect(m_ownData);
    closeProbes();
    m_running = false;
}
