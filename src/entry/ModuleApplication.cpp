/*
 * Wraps Qt's event delivery so that an exception thrown by a handler goes to ExceptionHandler and
 * the event is reported as unhandled.
 */
#include "ModuleApplication.h"

#include "core/ExceptionHandler.h"

ModuleApplication::ModuleApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool ModuleApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ExceptionHandler::handle(error);
    } catch (...) {
        ExceptionHandler::handleUnknown();
    }
    return false;
}
