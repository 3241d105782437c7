#include "PrintJob.h"

#include <QList>
#include <QPointer>
#include <QThread>

#include <memory>

namespace {

// The threads of the jobs started; a thread goes once deleted after its end.
QList<QPointer<QThread>> &threads()
{
    static QList<QPointer<QThread>> list;
    return list;
}

} // namespace

PrintJob *PrintJob::start(const QString &portName, const QByteArray &data,
                          const PrinterPort::Options &options, QObject *parent)
{
    auto *job = new PrintJob(parent);
    // The result outlives the job: a window closed meanwhile takes its job
    // with it, and the thread still has somewhere to write.
    auto result = std::make_shared<PrintResult>();
    QThread *thread = QThread::create(
        [result, portName, data, options] { *result = PrinterPort::send(portName, data, options); });
    // The thread's end is delivered to the job's own thread (queued), after
    // the result was written; not at all when the job is gone.
    connect(thread, &QThread::finished, job, [job, result] {
        Q_EMIT job->finished(*result);
        job->deleteLater();
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    threads().removeAll(nullptr);
    threads().append(thread);
    thread->start();
    return job;
}

bool PrintJob::waitForAll(QDeadlineTimer deadline)
{
    threads().removeAll(nullptr);
    for (const QPointer<QThread> &thread : std::as_const(threads())) {
        if (thread && !thread->wait(deadline))
            return false;
    }
    return true;
}
