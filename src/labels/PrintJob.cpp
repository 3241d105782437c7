#include "PrintJob.h"

#include <QThread>

#include <memory>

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
    thread->start();
    return job;
}
