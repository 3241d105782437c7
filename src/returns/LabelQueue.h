#pragma once

#include "labels/PrintResult.h"
#include "labels/PrinterPort.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>

class QThread;

// The module's label queue: labels composed on the GUI thread are sent here
// as bytes, each to its printer port. Every port has a worker thread of its
// own that only writes bytes through the printer-port layer (with its
// time-outs): labels to one port go out in order, and a printer that is
// off or unplugged holds up only its own port. The end of every job comes
// back on the queue's thread through finished(); the queue never touches
// the database or a window.
//
// The module owns one queue for its lifetime (instance()); windows connect
// to finished() with themselves as context, so a window closed mid-job just
// misses its report. stop() ends the queue at module exit: it lets the
// labels waiting go out for a while, then drops the rest and waits only for
// the label being written (bounded by the port's time-outs).
class LabelQueue : public QObject
{
    Q_OBJECT

public:
    explicit LabelQueue(const PrinterPort::Options &options, QObject *parent = nullptr);
    ~LabelQueue() override;

    // The module's queue; null outside the module's lifetime.
    static LabelQueue *instance();
    static void setInstance(LabelQueue *queue);

    // Queues one label for a port; returns its job number (> 0), or 0 once
    // the queue is stopped (nothing is sent then).
    int enqueue(const QString &portName, const QByteArray &bytes);
    // Jobs queued whose end has not been reported yet.
    int pending() const { return m_pending; }

    // Sends what is waiting for at most drainMs, then drops the rest and
    // waits for the label being written. Reports of the jobs that ended are
    // delivered before it returns; nothing is reported afterwards.
    void stop(int drainMs);
    bool isStopped() const { return m_stopped; }

    const PrinterPort::Options &options() const { return m_options; }

Q_SIGNALS:
    // One job ended: printed (result.ok), failed (result.error in the
    // operator's words) or dropped at stop (not ok, error says so).
    void finished(int job, const PrintResult &result);

private:
    struct Port;
    Port &port(const QString &portName);
    void report(int job, const PrintResult &result);

    PrinterPort::Options m_options;
    QHash<QString, std::shared_ptr<Port>> m_ports;
    int m_nextJob = 0;
    int m_pending = 0;
    bool m_stopped = false;
};
