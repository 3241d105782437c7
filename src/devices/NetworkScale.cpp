/*
 * Keeps a TCP connection to a scale alive, driven by socket signals and three one-shot timers.
 * open() makes the first attempt, connected() starts delivery, and every kind of loss ends in
 * failed(), which schedules the next attempt(). m_wanted records whether the caller still wants
 * the connection, and late events are ignored once close() clears it. The socket is aborted with
 * its signals blocked, because the resulting disconnect would otherwise count as a new failure.
 */
#include "NetworkScale.h"

#include "SystemErrorText.h"

#include <QSignalBlocker>

NetworkScale::NetworkScale(const QString &name, QObject *parent) : PortDevice(parent)
{
    setObjectName(name);
    for (QTimer *timer : {&m_retryTimer, &m_connectTimer, &m_silenceTimer})
        timer->setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &NetworkScale::attempt);
    connect(&m_connectTimer, &QTimer::timeout, this, [this] { failed(tr("Tempo de conexão esgotado.")); });
    connect(&m_silenceTimer, &QTimer::timeout, this,
            [this] { failed(tr("A balança parou de enviar dados.")); });
    connect(&m_socket, &QTcpSocket::connected, this, &NetworkScale::connected);
    connect(&m_socket, &QTcpSocket::readyRead, this, &NetworkScale::readAvailable);
    connect(&m_socket, &QTcpSocket::disconnected, this,
            [this] { failed(tr("Conexão encerrada pela balança.")); });
    connect(&m_socket, &QTcpSocket::errorOccurred, this,
            [this] { failed(SystemErrorText::socket(m_socket.error())); });
}

NetworkScale::~NetworkScale()
{
    // Done before the members go, so that no socket signal reaches a handler during destruction.
    m_wanted = false;
    const QSignalBlocker blocker(&m_socket);
    m_socket.abort();
}

void NetworkScale::setState(DeviceState state)
{
    if (m_state == state)
        return;
    // Stored before the signal, so a slot that asks state() gets the new value.
    m_state = state;
    Q_EMIT stateChanged(state);
}

bool NetworkScale::open()
{
    m_wanted = true;
    m_backoff.reset();
    // A retry left over from an earlier loss would otherwise abort the attempt started here.
    m_retryTimer.stop();
    setState(DeviceState::Connecting);
    attempt();
    return true;
}

void NetworkScale::close()
{
    m_wanted = false;
    m_retryTimer.stop();
    m_connectTimer.stop();
    m_silenceTimer.stop();
    {
        const QSignalBlocker blocker(&m_socket);
        m_socket.abort();
    }
    setState(DeviceState::Closed);
}

void NetworkScale::attempt()
{
    // A slot may call close() while failed() reports the loss, and the retry timer then still
    // starts; this check makes that retry harmless.
    if (!m_wanted)
        return;
    {
        const QSignalBlocker blocker(&m_socket);
        m_socket.abort();
    }
    // Bad settings go through failed() as well, so a host or port corrected later is picked up by
    // the next retry.
    if (m_host.trimmed().isEmpty() || m_port <= 0 || m_port > 65535) {
        failed(tr("Endereço ou porta da balança inválidos."));
        return;
    }
    // Started before connecting, so that a failure reported at once finds the timer running and
    // stops it.
    m_connectTimer.start(m_connectTimeout);
    m_socket.connectToHost(m_host, quint16(m_port));
}

void NetworkScale::connected()
{
    m_connectTimer.stop();
    m_socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_backoff.reset();
    m_error.clear();
    // Counts from the connection itself, so a scale that sends nothing at all is caught too.
    if (m_silenceTimeout > 0)
        m_silenceTimer.start(m_silenceTimeout);
    setState(DeviceState::Connected);
}

void NetworkScale::failed(const QString &reason)
{
    if (!m_wanted)
        return;
    m_error = reason;
    m_connectTimer.stop();
    m_silenceTimer.stop();
    {
        // Drops whatever the lost connection still had buffered.
        const QSignalBlocker blocker(&m_socket);
        m_socket.abort();
    }
    setState(DeviceState::Lost);
    // One loss can be reported by both an error and a disconnect; the second report must not take
    // another back-off step.
    if (!m_retryTimer.isActive())
        m_retryTimer.start(m_backoff.nextDelay());
}

void NetworkScale::readAvailable()
{
    // Read before the state check, so bytes that arrive outside a connection are thrown away.
    const QByteArray data = m_socket.readAll();
    if (m_state != DeviceState::Connected || data.isEmpty())
        return;
    if (m_silenceTimeout > 0)
        m_silenceTimer.start(m_silenceTimeout);
    Q_EMIT dataReceived(data);
}

qint64 NetworkScale::write(const QByteArray &data)
{
    // Refusing here keeps commands from queueing up for a later connection.
    if (m_state != DeviceState::Connected)
        return -1;
    return m_socket.write(data);
}
