#pragma once

#include "PrintResult.h"
#include "PrinterPort.h"

#include <QByteArray>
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

Q_SIGNALS:
    void finished(const PrintResult &result);

private:
    explicit PrintJob(QObject *parent) : QObject(parent) {}
};
