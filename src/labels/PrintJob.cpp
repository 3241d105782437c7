#include "PrintJob.h"

#include <QThread>

PrintJob *PrintJob::start(const QString &portName, const QByteArray &data,
                          const PrinterPort::Options &options, QObject *parent)
{
    auto *job = new PrintJob(parent);
    QThread *thread = QThread::create(
        [job, portName, data, options] { job->m_result = PrinterPort::send(portName, data, options); });
    // The thread's end is delivered to the job's own thread (queued), after
    // the result was written.
    connect(thread, &QThread::finished, job, [job] {
        Q_EMIT job->finished(job->m_result);
        job->deleteLater();
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return job;
}
