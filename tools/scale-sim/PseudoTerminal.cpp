/*
 * Creates a pseudo-terminal pair, publishes the slave's path under a symbolic link and carries
 * bytes over the master side. write() sends to the program that opened the link, and readMaster()
 * passes on what that program writes as dataReceived. close() also runs at the start of open(),
 * after a failed link and in the destructor, so it has to cope with a terminal that is not open.
 */
#include "PseudoTerminal.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal(QObject *parent) : QObject(parent) {}

PseudoTerminal::~PseudoTerminal()
{
    close();
}

bool PseudoTerminal::open(const QString &linkPath, QString *error)
{
    close();
    const QFileInfo existing(linkPath);
    // exists() follows links, so a dangling link left behind passes and is replaced, while an
    // ordinary file is refused.
    if (existing.exists() && !existing.isSymLink()) {
        *error = QStringLiteral("%1 exists and is not a symbolic link").arg(linkPath);
        return false;
    }
    char name[256] = {};
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Raw bytes both ways: no echo, no line discipline, no CR translation.
    termios raw{};
    tcgetattr(m_slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(m_slave, TCSANOW, &raw);
    // A write with nobody reading must return at once, or it would stall the event loop.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slavePath = QString::fromLocal8Bit(name);

    // Replaced atomically, so a program never finds the name missing.
    const QString temporary = linkPath + QStringLiteral(".new");
    // A leftover temporary link would make QFile::link() fail.
    QFile::remove(temporary);
    if (!QFile::link(m_slavePath, temporary) ||
        ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(linkPath).constData()) != 0) {
        *error = QStringLiteral("cannot create the link %1").arg(linkPath);
        QFile::remove(temporary);
        close();
        return false;
    }
    m_linkPath = linkPath;
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &PseudoTerminal::readMaster);
    return true;
}

void PseudoTerminal::close()
{
    // Goes before the descriptors, so it does not watch a closed one.
    delete m_notifier;
    m_notifier = nullptr;
    // Another process may have pointed the link elsewhere since; only a link to this slave is
    // removed.
    if (!m_linkPath.isEmpty() && QFileInfo(m_linkPath).symLinkTarget() == m_slavePath)
        QFile::remove(m_linkPath);
    m_linkPath.clear();
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = m_slave = -1;
}

void PseudoTerminal::write(const QByteArray &data)
{
    if (m_master < 0)
        return;
    const ssize_t written = ::write(m_master, data.constData(), size_t(data.size()));
    Q_UNUSED(written); // a full terminal drops the frame
}

void PseudoTerminal::readMaster()
{
    char buffer[1024];
    const ssize_t n = ::read(m_master, buffer, sizeof buffer);
    if (n > 0)
        Q_EMIT dataReceived(QByteArray(buffer, int(n)));
}
