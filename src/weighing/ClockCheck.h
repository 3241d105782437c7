#pragma once

#include <QDateTime>

namespace ClockCheck {

// The list is shown modally only when the server's clock is within three
// hours of the local one (exactly three hours is still accepted).
inline bool serverClockAcceptable(const QDateTime &server, const QDateTime &local)
{
    constexpr qint64 limit = 3 * 60 * 60;
    return !(server.addSecs(-limit) > local) && !(server.addSecs(limit) < local);
}

} // namespace ClockCheck
