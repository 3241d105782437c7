#pragma once

#include <QString>
#include <exception>
#include <functional>

// Where exceptions that no window handles itself end: the station shows them
// to the operator instead of letting them unwind through Qt's event loop.
//
// Event handlers of the station's windows run their work through guard(),
// and the module's own application object routes anything that still
// escapes an event to the installed handler.
namespace ExceptionHandler {

using Handler = std::function<void(const std::exception &)>;

// Replaces the handler; an empty one restores the default, which shows the
// error's text in an error box.
void install(Handler handler);
// Shows the exception through the installed handler. Never throws.
void handle(const std::exception &error);
void handleUnknown();

// Runs work and hands any exception to handle(). Returns false when one was raised.
bool guard(const std::function<void()> &work);

// The text of an exception as the operator sees it when nothing translates it.
QString textOf(const std::exception &error);

} // namespace ExceptionHandler
