#pragma once

#include "PrintResult.h"
#include "PrinterPort.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>

// Sends one label on a thread of its own, so a window keeps painting and
// answering while a slow or dead printer runs out its time-outs.
// finished() comes on the thread that started the job, once; the job then
// deletes itself.
class PrintJob : public QObject
{
    Q_OBJECT

public:
    static PrintJob *start(const QString &portName, const QByteArray &data,
                           const PrinterPort::Options &options, QObject *parent = nullptr);

    // Waits until the thread of every job started so far has ended, or the
    // deadline passed (false: a printer is still running out its
    // time-outs, and the thread runs this library's code). GUI thread only.
    static bool waitForAll(QDeadlineTimer deadline);

Q_SIGNALS:
    void finished(const PrintResult &result);

private:
    explicit PrintJob(QObject *parent) : QObject(parent) {}
};
