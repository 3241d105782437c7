#pragma once

#include "PrintResult.h"
#include "PrinterPortTarget.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A print job for the CUPS spooler: which queue takes it and in which
// document format. "PRN" and "GENERIC" send the label's bytes untouched
// (raw), as a port would; "TSPRN" prints them as plain text through the
// printer's driver. A missing queue or a refused job is an error, never a
// silently lost label.
class CupsJob
{
public:
    struct Queue
    {
        QString name;
        bool isDefault = false;
    };

    static const char *const RawFormat;
    static const char *const TextFormat;

    // The job a target makes given the spooler's queues: the default queue,
    // or for GENERIC the queue of that name (any case), else the last whose
    // name holds it.
    static CupsJob plan(const PrinterPortTarget &target, const QList<Queue> &queues);

    // Asks the spooler ($CUPS_SERVER, or the system's) for its queues and
    // sends the data as one job, within the time-outs.
    static PrintResult send(const PrinterPortTarget &target, const QByteArray &data, int connectTimeoutMs,
                            int ioTimeoutMs);

    bool isValid() const { return error.isEmpty() && !queue.isEmpty(); }

    QString queue;
    QString format;
    QString title;
    QString error;
};
