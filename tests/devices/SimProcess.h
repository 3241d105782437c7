#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A simulator run by a test (scale-sim, reader-sim): started, waited on
// until it announces where it serves, and ended with the test.
class SimProcess
{
public:
    SimProcess() = default;
    ~SimProcess();
    SimProcess(const SimProcess &) = delete;
    SimProcess &operator=(const SimProcess &) = delete;

    // Starts the program and returns its first line ("scale-sim: PATH ->
    // /dev/pts/N", "scale-sim: listening on 127.0.0.1:PORT"); empty when it
    // said nothing within five seconds.
    QString start(const QString &program, const QStringList &arguments);
    // The TCP port of a "listening on" line; 0 when none.
    static int portOf(const QString &line);
    // Ends it as a pulled plug would: at once, leaving its link behind.
    void kill();
    // Ends it politely (it removes its link).
    void stop();
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
};
