/*
 * Takes the place of a label printer: it receives print jobs on a local TCP port or a
 * pseudo-terminal and keeps each one as a file or on stdout. A TCP job ends when its client
 * disconnects, while a pseudo-terminal job ends when the data pauses. Both kinds pass through the
 * same keeping step, which numbers them in one sequence and signals when the wanted count is
 * reached.
 */
#include "LabelSink.h"

#include "PseudoTerminal.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdio>

namespace {

constexpr char StatusQuery[] = "~HS";

// The three frames of a ZPL printer's host status: paper out is the second
// flag of the first.
QByteArray hostStatus(bool paperOut)
{
    // The literals are split after \x02 because a hex escape takes in every hex digit that
    // follows, so the 030 would become part of it.
    return QByteArray("\x02" "030,") + (paperOut ? "1" : "0") +
           ",0,1245,000,0,0,0,000,0,0,0\x03\r\n"
           "\x02" "000,0,0,0,0,2,4,0,00000000,1,000\x03\r\n"
           "\x02" "1234,0\x03\r\n";
}

} // namespace

LabelSink::LabelSink(QObject *parent) : QObject(parent)
{
    // Each chunk from the pseudo-terminal restarts this timer, so 300 ms of silence closes the
    // job.
    m_idle.setSingleShot(true);
    m_idle.setInterval(300);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        keep(m_ptyJob, QStringLiteral("pty %1").arg(m_pty->linkPath()));
        m_ptyJob.clear();
    });
}

// Port 0 lets the system choose a free one, so the port actually in use is returned; 0 means
// failure, with the reason in error.
quint16 LabelSink::listenTcp(quint16 port, QString *error)
{
    m_server = new QTcpServer(this);
    if (!m_server->listen(QHostAddress::LocalHost, port)) {
        *error = m_server->errorString();
        return 0;
    }
    connect(m_server, &QTcpServer::newConnection, this, &LabelSink::accept);
    return m_server->serverPort();
}

bool LabelSink::openPty(const QString &link, QString *error)
{
    m_pty = new PseudoTerminal(this);
    if (!m_pty->open(link, error))
        return false;
    connect(m_pty, &PseudoTerminal::dataReceived, this, [this](const QByteArray &data) {
        m_ptyJob += data;
        m_idle.start();
    });
    return true;
}

void LabelSink::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // Read now because the peer's address is no longer available once the socket has
        // disconnected.
        const QString from =
            QStringLiteral("tcp %1:%2").arg(socket->peerAddress().toString()).arg(socket->peerPort());
        m_pending.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // Bytes gather per socket, so simultaneous clients do not mix, and a query split over
            // two reads is still found. Answered queries are cut out and do not count as label
            // data.
            QByteArray &job = m_pending[socket];
            job += socket->readAll();
            // Each status query is answered as a ZPL printer answers it.
            for (qsizetype at = job.indexOf(StatusQuery); at >= 0; at = job.indexOf(StatusQuery)) {
                job.remove(at, qsizetype(sizeof StatusQuery) - 1);
                socket->write(hostStatus(m_paperOut));
            }
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, from] {
            const QByteArray job = m_pending.take(socket) + socket->readAll();
            // The socket is still emitting its signal here, so it must not be deleted at once.
            socket->deleteLater();
            keep(job, from);
        });
    }
}

void LabelSink::keep(const QByteArray &job, const QString &from)
{
    if (job.isEmpty())
        return;
    ++m_jobs;
    if (m_folder.isEmpty()) {
        std::printf("--- job %d (%s, %lld bytes)\n", m_jobs, qPrintable(from), qint64(job.size()));
        std::fwrite(job.constData(), 1, size_t(job.size()), stdout);
        std::printf("%s--- end of job %d\n", job.endsWith('\n') ? "" : "\n", m_jobs);
        std::fflush(stdout);
    } else {
        const QString name =
            QDir(m_folder).filePath(QStringLiteral("job-%1.prn").arg(m_jobs, 4, 10, QLatin1Char('0')));
        // Written under a .part name and renamed when complete, so a reader of the folder finds no
        // half-written .prn file. The old file goes first because QFile::rename does not
        // overwrite.
        QFile file(name + QStringLiteral(".part"));
        if (!file.open(QIODevice::WriteOnly) || file.write(job) != job.size() || !file.flush()) {
            std::fprintf(stderr, "label-sink: cannot write %s: %s\n", qPrintable(name),
                         qPrintable(file.errorString()));
        } else {
            file.close();
            QFile::remove(name);
            file.rename(name);
        }
        std::fprintf(stderr, "label-sink: job %d from %s, %lld bytes: %s\n", m_jobs, qPrintable(from),
                     qint64(job.size()), qPrintable(name));
    }
    if (m_maxJobs > 0 && m_jobs >= m_maxJobs)
        Q_EMIT done();
}
