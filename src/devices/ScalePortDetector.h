#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class ComPort;

// Finds the serial port a scale answers on without holding up the station:
// it listens on the scale's own port first and, when nothing of the scale
// came, on the candidate ports (COM1..COM20) all at once, each with the
// scale's line settings, and reports the first candidate, in order, that
// delivered the scale's data (finished(), empty when none did). The scale's
// port object is left open on the port found, or on its own port.
//
// Each port is listened to for two frame periods and a margin when the
// period is known, otherwise for DefaultListenMs; never past MaxListenMs.
// Data counts as the scale's only when it holds the frame character given
// (none given: any data). Ports of the station's other devices are never
// opened.
class ScalePortDetector : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultListenMs = 600;
    static constexpr int MaxListenMs = 5000;

    explicit ScalePortDetector(QObject *parent = nullptr);
    ~ScalePortDetector() override;

    // The scale's time between frames (ms), 0 when unknown.
    void setFramePeriod(int msec) { m_framePeriod = msec; }
    int listenTime() const;
    // The character code the scale's frames carry (its end or start
    // character), 0 for any data.
    void setFrameCharacter(int code) { m_frameCharacter = code; }
    void setExcludedPorts(const QStringList &names) { m_excluded = names; }
    void setCandidates(const QStringList &names) { m_candidates = names; }
    // COM1..COM20.
    static QStringList numberedPorts();

    // Starts with the scale's port object (open on its configured port, or
    // not open when that port is missing). Returns at once.
    void start(ComPort *port);
    void cancel();
    bool isRunning() const { return m_running; }
    QString startPort() const { return m_startPort; }

Q_SIGNALS:
    void finished(const QString &port);

private:
    struct Probe
    {
        QString name;
        ComPort *port = nullptr;
        bool answered = false;
    };

    bool holdsFrame(const QByteArray &data) const;
    void ownPortListened();
    void sweep();
    void sweepListened();
    void finish(const QString &found);
    void closeProbes();

    QPointer<ComPort> m_port;
    QString m_startPort;
    QStringList m_candidates;
    QStringList m_excluded;
    int m_framePeriod = 0;
    int m_frameCharacter = 0;
    bool m_running = false;
    bool m_ownAnswered = false;
    QTimer m_timer;
    QMetaObject::Connection m_ownData;
    QList<Probe> m_probes;
};
