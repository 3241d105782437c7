#include "LabelQueue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <atomic>

namespace {
LabelQueue *s_instance = nullptr;
}

// One printer port: its thread and the object that lives there to run the
// jobs posted to it, in order.
struct LabelQueue::Port
{
    QThread *thread = nullptr;
    QObject *worker = nullptr;
    // Set at stop once the time to drain is over: jobs still waiting are
    // dropped instead of sent.
    std::shared_ptr<std::atomic_bool> abandon = std::make_shared<std::atomic_bool>(false);
};

LabelQueue::LabelQueue(const PrinterPort::Options &options, QObject *parent)
    : QObject(parent), m_options(options)
{
}

LabelQueue::~LabelQueue()
{
    stop(0);
    if (s_instance == this)
        s_instance = nullptr;
}

LabelQueue *LabelQueue::instance()
{
    return s_instance;
}

void LabelQueue::setInstance(LabelQueue *queue)
{
    s_instance = queue;
}

LabelQueue::Port &LabelQueue::port(const QString &portName)
{
    std::shared_ptr<Port> &p = m_ports[portName];
    if (!p) {
        p = std::make_shared<Port>();
        p->thread = new QThread;
        p->thread->setObjectName(QStringLiteral("label port %1").arg(portName));
        p->worker = new QObject;
        p->worker->moveToThread(p->thread);
        p->thread->start();
    }
    return *p;
}

int LabelQueue::enqueue(const QString &portName, const QByteArray &bytes)
{
    if (m_stopped)
        return 0;
    const int job = ++m_nextJob;
    ++m_pending;
    Port &p = port(portName);
    const PrinterPort::Options options = m_options;
    const auto abandon = p.abandon;
    // Runs on the port's thread; the report is posted back to the queue's
    // thread and dropped if the queue is gone by then.
    QMetaObject::invokeMethod(
        p.worker,
        [job, portName, bytes, options, abandon, self = this] {
            const PrintResult result =
                abandon->load() ? PrintResult::failure(QCoreApplication::translate(
                                      "LabelQueue", "Impressão cancelada: o módulo foi encerrado."))
                                : PrinterPort::send(portName, bytes, options);
            QMetaObject::invokeMethod(
                self, [self, job, result] { self->report(job, result); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return job;
}

void LabelQueue::report(int job, const PrintResult &result)
{
    --m_pending;
    // Reports that arrive after stop() has delivered the last ones are
    // dropped: whoever waited for them may be gone.
    if (m_stopped && m_ports.isEmpty())
        return;
    Q_EMIT finished(job, result);
}

void LabelQueue::stop(int drainMs)
{
    if (m_stopped)
        return;
    m_stopped = true;
    // Each port ends after the jobs already posted to it.
    for (const auto &p : std::as_const(m_ports)) {
        QThread *thread = p->thread;
        QMetaObject::invokeMethod(
            p->worker, [thread] { thread->quit(); }, Qt::QueuedConnection);
    }
    QDeadlineTimer deadline(drainMs);
    for (const auto &p : std::as_const(m_ports)) {
        if (!p->thread->wait(deadline)) {
            p->abandon->store(true);
        }
    }
    for (const auto &p : std::as_const(m_ports)) {
        p->abandon->store(true);
        p->thread->wait();
        delete p->worker;
        delete p->thread;
    }
    // The reports of the jobs that ended, while whoever waits for them is
    // still there; none comes later.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    m_ports.clear();
}
