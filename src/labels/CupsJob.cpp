/*
 * Hands label data to a CUPS queue as a single-document job. plan() decides queue, format and
 * title from a list of queues without touching the network; send() connects, fetches that list,
 * calls plan() and then creates the job, opens the document, writes the bytes and finishes it, all
 * on one connection. Failures come back as a PrintResult with a text for the operator.
 */
#include "CupsJob.h"

#include <QCoreApplication>

#include <cups/cups.h>

#include <cmath>

const char *const CupsJob::RawFormat = CUPS_FORMAT_RAW;
const char *const CupsJob::TextFormat = CUPS_FORMAT_TEXT;

namespace {

// CupsJob is not a QObject and has no tr() of its own; this one supplies the translation context.
QString tr(const char *text)
{
    return QCoreApplication::translate("CupsJob", text);
}

// libcups keeps just the last error, so this has to be read before another call to the library
// replaces it.
QString cupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// Ends a blocked exchange with the spooler: returning 0 from the time-out
// callback makes libcups give up instead of waiting again.
int giveUp(http_t *, void *)
{
    return 0;
}

} // namespace

CupsJob CupsJob::plan(const PrinterPortTarget &target, const QList<Queue> &queues)
{
    CupsJob job;
    job.title = QStringLiteral("Etiqueta %1").arg(target.portName);
    switch (target.kind) {
    case PrinterPortTarget::Kind::CupsDefaultRaw:
    case PrinterPortTarget::Kind::CupsDefaultText:
        job.format =
            QLatin1String(target.kind == PrinterPortTarget::Kind::CupsDefaultRaw ? RawFormat : TextFormat);
        for (const Queue &q : queues) {
            if (q.isDefault)
                job.queue = q.name;
        }
        if (job.queue.isEmpty())
            job.error = tr("Nenhuma impressora padrão configurada no servidor de impressão (CUPS).");
        break;
    case PrinterPortTarget::Kind::CupsQueue:
        job.format = QLatin1String(RawFormat);
        // An exact name ends the search and overrides a partial match found earlier. For the
        // target "label", the queues Label-A, LABEL, Label-B give LABEL; without LABEL in the
        // list, the later partial match, Label-B, wins.
        for (const Queue &q : queues) {
            if (q.name.compare(target.queue, Qt::CaseInsensitive) == 0) {
                job.queue = q.name;
                break;
            }
            if (q.name.contains(target.queue, Qt::CaseInsensitive))
                job.queue = q.name;
        }
        if (job.queue.isEmpty())
            job.error =
                tr("Nenhuma fila do servidor de impressão (CUPS) tem \"%1\" no nome.").arg(target.queue);
        break;
    default:
        job.error = tr("A porta %1 não é uma fila do servidor de impressão.").arg(target.portName);
        break;
    }
    return job;
}

PrintResult CupsJob::send(const PrinterPortTarget &target, const QByteArray &data, int connectTimeoutMs,
                          int ioTimeoutMs)
{
    const QString prefix =
        tr("Problemas ao abrir conexão com a porta %1 da impressora !").arg(target.portName) +
        QLatin1Char('\n');
    http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                connectTimeoutMs, nullptr);
    if (!http)
        return PrintResult::failure(prefix +
                                    tr("Servidor de impressão (CUPS) indisponível: %1").arg(cupsError()));
    // libcups takes seconds, so milliseconds are rounded up to whole seconds with a minimum of
    // one: 1500 becomes 2 and 200 becomes 1.
    httpSetTimeout(http, std::max(1.0, std::ceil(ioTimeoutMs / 1000.0)), giveUp, nullptr);

    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(http, &dests);
    QList<Queue> queues;
    for (int i = 0; i < count; ++i)
        queues.append({QString::fromUtf8(dests[i].name), dests[i].is_default != 0});
    // The names were copied into QStrings above, so the list can be released before planning.
    cupsFreeDests(count, dests);

    const CupsJob job = plan(target, queues);
    // Holds the planning error from the start; it is the result returned when the job is not valid
    // and nothing is sent.
    PrintResult result = PrintResult::failure(prefix + job.error);
    if (job.isValid()) {
        // Named variables keep the UTF-8 bytes alive while the calls below use pointers into them.
        const QByteArray queue = job.queue.toUtf8();
        const QByteArray title = job.title.toUtf8();
        const QByteArray format = job.format.toLatin1();
        const int id = cupsCreateJob(http, queue.constData(), title.constData(), 0, nullptr);
        if (id <= 0) {
            result = PrintResult::failure(prefix +
                                          tr("A fila %1 recusou o trabalho: %2").arg(job.queue, cupsError()));
        } else if (cupsStartDocument(http, queue.constData(), id, title.constData(), format.constData(), 1) !=
                       HTTP_STATUS_CONTINUE ||
                   cupsWriteRequestData(http, data.constData(), size_t(data.size())) !=
                       HTTP_STATUS_CONTINUE ||
                   cupsFinishDocument(http, queue.constData()) != IPP_STATUS_OK) {
            result = PrintResult::failure(tr("Problemas ao enviar dados para a impressora !") +
                                          QLatin1Char('\n') + tr("Fila %1: %2").arg(job.queue, cupsError()));
            // The job already exists in the queue, so a half-sent one is cancelled. The error text
            // was taken first, since this call may change it.
            cupsCancelJob2(http, queue.constData(), id, 0);
        } else {
            result = PrintResult::success();
        }
    }
    httpClose(http);
    return result;
}
