/*
 * Turns termination signals into a normal return from the event loop. The handler writes one byte
 * into a socket pair, and a notifier on the other end calls quit() from the loop.
 */
#include "SignalQuit.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

int SignalQuit::s_pipe[2] = {-1, -1};

SignalQuit::SignalQuit(QObject *parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, s_pipe) != 0)
        return;
    m_notifier = new QSocketNotifier(s_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [] {
        char c = 0;
        const ssize_t n = ::read(s_pipe[1], &c, 1);
        Q_UNUSED(n);
        QCoreApplication::quit();
    });
    struct sigaction action
    {
    };
    action.sa_handler = &SignalQuit::handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
    // Writing to a closed connection then returns an error instead of killing the process.
    std::signal(SIGPIPE, SIG_IGN);
}

void SignalQuit::handle(int)
{
    // Only write() is used here, since few functions may be called inside a signal handler.
    const char c = 1;
    const ssize_t n = ::write(s_pipe[0], &c, 1);
    (void)n;
}
