#pragma once

#include "PortDevice.h"
#include "ReconnectBackoff.h"

#include <QTcpSocket>
#include <QTimer>

// A scale reached over TCP. open() starts connecting without waiting; the
// received text comes out of dataReceived().
//
// A connection that cannot be made, that the scale closes, that errs, that
// hangs while connecting (connectTimeout) or that stays silent while
// connected (silenceTimeout, when set) is reported (state Lost) and made
// again by itself with growing delays (a bounded back-off) until it
// succeeds or close() is called. Bytes of a dropped connection are
// discarded, never delivered after the reconnection.
class NetworkScale : public PortDevice
{
    Q_OBJECT

public:
    explicit NetworkScale(const QString &name, QObject *parent = nullptr);
    ~NetworkScale() override;

    QString host() const { return m_host; }
    void setHost(const QString &host) { m_host = host; }
    int port() const { return m_port; }
    void setPort(int port) { m_port = port; }

    Kind kind() const override { return Kind::Network; }
    // Starts connecting (true); the connection is reported by stateChanged().
    bool open() override;
    void close() override;
    // Connected now.
    bool isActive() const { return m_state == DeviceState::Connected; }
    // Connected, connecting or reconnecting.
    bool isOpen() const override { return m_state != DeviceState::Closed; }
    DeviceState state() const override { return m_state; }
    QString errorString() const override { return m_error; }
    qint64 write(const QByteArray &data) override;
    QString location() const override { return m_host + QLatin1Char(':') + QString::number(m_port); }

    void setReconnectDelays(int initialMs, int maxMs) { m_backoff.setLimits(initialMs, maxMs); }
    void setConnectTimeout(int msec) { m_connectTimeout = msec; }
    // 0 (the default) never counts silence as a drop: some scales only
    // answer a read command.
    void setSilenceTimeout(int msec) { m_silenceTimeout = msec; }

private:
    void setState(DeviceState state);
    void attempt();
    void connected();
    void failed(const QString &reason);
    void readAvailable();

    QString m_host;
    int m_port = 0;
    QTcpSocket m_socket;
    DeviceState m_state = DeviceState::Closed;
    QString m_error;
    bool m_wanted = false;
    int m_connectTimeout = 3000;
    int m_silenceTimeout = 0;
    QTimer m_retryTimer;
    QTimer m_connectTimer;
    QTimer m_silenceTimer;
    ReconnectBackoff m_backoff;
};
