#pragma once

#include <QDateTime>

// The station's local clock. Tests replace it to place the local time
// relative to the server's. Read from the GUI thread only.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }

    static const Clock &instance();
    static void install(const Clock *clock); // not owned; nullptr restores the system clock
};

inline QDateTime localNow()
{
    return Clock::instance().now();
}
