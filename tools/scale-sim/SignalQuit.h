#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the event loop on SIGINT, SIGTERM and SIGHUP, so a simulator removes
// its link and closes its ports on the way out.
class SignalQuit : public QObject
{
    Q_OBJECT

public:
    explicit SignalQuit(QObject *parent = nullptr);

private:
    static void handle(int signal);
    static int s_pipe[2];
    QSocketNotifier *m_notifier = nullptr;
};
