#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

class PseudoTerminal;
class QTcpServer;
class QTcpSocket;

// A label printer that keeps what it is sent: each job goes to a new file
// of a folder (job-0001.prn, ...) or, without a folder, to standard output
// between two marker lines. A TCP connection is one job, ended when the
// sender closes it; on the pseudo-terminal a job ends after a pause. Like a
// ZPL printer it answers the status query "~HS" on the connection (which
// it keeps out of the job), reporting paper out when told to.
class LabelSink : public QObject
{
    Q_OBJECT

public:
    explicit LabelSink(QObject *parent = nullptr);

    void setOutputFolder(const QString &folder) { m_folder = folder; }
    void setIdleMs(int ms) { m_idle.setInterval(ms); }
    void setMaxJobs(int count) { m_maxJobs = count; }
    void setPaperOut(bool out) { m_paperOut = out; }

    // Listens on 127.0.0.1 (port 0: any free port); the port, or 0.
    quint16 listenTcp(quint16 port, QString *error);
    bool openPty(const QString &link, QString *error);

Q_SIGNALS:
    void done();

private:
    void accept();
    void keep(const QByteArray &job, const QString &from);

    QString m_folder;
    int m_maxJobs = 0;
    bool m_paperOut = false;
    int m_jobs = 0;
    QTcpServer *m_server = nullptr;
    PseudoTerminal *m_pty = nullptr;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QByteArray m_ptyJob;
    QTimer m_idle;
};
