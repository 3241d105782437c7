/*
 * Runs a child program for a test, blocking until it has started, printed its first line or
 * exited, with each wait capped at five seconds. The child is killed on destruction, so a test
 * that returns early leaves none running.
 */
#include "SimProcess.h"

#include <QDeadlineTimer>

SimProcess::~SimProcess()
{
    kill();
}

QString SimProcess::start(const QString &program, const QStringList &arguments)
{
    m_process.setProgram(program);
    m_process.setArguments(arguments);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
    if (!m_process.waitForStarted(5000))
        return QString();
    // One deadline covers all the reads, so output arriving in pieces cannot stretch the wait.
    const QDeadlineTimer deadline(5000);
    while (!m_process.canReadLine() && !deadline.hasExpired() && m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    return QString::fromLocal8Bit(m_process.readLine()).trimmed();
}

int SimProcess::portOf(const QString &line)
{
    const qsizetype colon = line.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? 0 : line.mid(colon + 1).toInt();
}

void SimProcess::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(5000);
}

void SimProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        kill();
}
