#pragma once

#include <QString>

class QTcpSocket;

// A network printer that never answers a connection: a listening socket on
// 127.0.0.1 whose queue is full, so a new connection waits for its
// time-out. Closed when destroyed.
class SilentPrinter
{
public:
    SilentPrinter();
    ~SilentPrinter();
    SilentPrinter(const SilentPrinter &) = delete;
    SilentPrinter &operator=(const SilentPrinter &) = delete;

    bool isValid() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    // "tcp://127.0.0.1:PORT", plus the option given ("?status").
    QString portName(const QString &option = QString()) const;

private:
    int m_fd = -1;
    quint16 m_port = 0;
    QTcpSocket *m_fillers[3] = {};
};
