/*
 * Opens a loopback listener that never accepts, then stuffs its queue with client sockets that
 * stay open until destruction.
 */
#include "SilentPrinter.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

SilentPrinter::SilentPrinter()
{
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // Binding to port 0 lets the system pick a free one, which getsockname reads back; if a step
    // fails, m_port stays 0 and isValid() is false.
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&addr), len) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&addr), &len) != 0 || ::listen(m_fd, 0) != 0)
        return;
    m_port = ntohs(addr.sin_port);
    // Connections nobody accepts fill the queue.
    for (QTcpSocket *&filler : m_fillers) {
        filler = new QTcpSocket;
        filler->connectToHost(QHostAddress::LocalHost, m_port);
        // Bounded, since a filler that finds the queue full never connects: at most 600 ms for the
        // three.
        filler->waitForConnected(200);
    }
}

SilentPrinter::~SilentPrinter()
{
    for (QTcpSocket *filler : m_fillers)
        delete filler;
    if (m_fd >= 0)
        ::close(m_fd);
}

QString SilentPrinter::portName(const QString &option) const
{
    return QStringLiteral("tcp://127.0.0.1:%1").arg(m_port) + option;
}
