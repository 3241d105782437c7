#pragma once

#include "core/ExceptionHandler.h"

#include <QObject>
#include <type_traits>
#include <utility>

// Connects a signal to work that runs under ExceptionHandler::guard.
//
// Qt lets no exception cross its event loop, and only the module's own
// application object catches what escapes an event; inside a host that
// created the application itself nothing would. Every handler a window
// connects therefore goes through here, so its exceptions reach the error
// dialog whoever owns the application. The work may take the signal's
// arguments or none.
template <typename Sender, typename SignalOwner, typename... Args, typename Work>
QMetaObject::Connection connectGuarded(Sender *sender, void (SignalOwner::*signal)(Args...),
                                       const QObject *context, Work work)
{
    return QObject::connect(sender, signal, context, [work = std::move(work)](Args... args) mutable {
        ExceptionHandler::guard([&] {
            if constexpr (std::is_invocable_v<Work &, Args...>)
                work(std::forward<Args>(args)...);
            else
                work();
        });
    });
}
