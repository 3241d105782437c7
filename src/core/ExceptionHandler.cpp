/*
 * Gives every caught exception one way to the operator. guard() catches what the work throws and
 * passes it to handle(), which calls the installed handler or, if there is none, the default error
 * box. If showing the error fails as well, the text goes to the log.
 */
#include "ExceptionHandler.h"

#include "OperatorPrompt.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QDebug>

namespace {
ExceptionHandler::Handler s_handler;

void defaultHandler(const std::exception &error)
{
    prompt().error(ExceptionHandler::textOf(error),
                   QCoreApplication::translate("ExceptionHandler", "Mensagem"));
}
} // namespace

namespace ExceptionHandler {

void install(Handler handler)
{
    s_handler = std::move(handler);
}

QString textOf(const std::exception &error)
{
    // A DbError gives its message(); other exceptions give what(), read as UTF-8.
    if (const auto *dbError = dynamic_cast<const db::DbError *>(&error))
        return dbError->message();
    return QString::fromUtf8(error.what());
}

void handle(const std::exception &error)
{
    try {
        if (s_handler)
            s_handler(error);
        else
            defaultHandler(error);
    } catch (const std::exception &second) {
        // The handler itself failed (for example the connection is gone):
        // the operator still sees the first error.
        qWarning().noquote() << "error handler failed:" << second.what();
        // The second attempt skips the installed handler and has its own catch, so a failing error
        // box cannot throw out of handle().
        try {
            defaultHandler(error);
        } catch (...) {
            qCritical().noquote() << textOf(error);
        }
    } catch (...) {
        qCritical().noquote() << textOf(error);
    }
}

void handleUnknown()
{
    // Something thrown that is not a std::exception carries no readable text, so a fixed message
    // stands in for it.
    handle(std::runtime_error("Erro desconhecido."));
}

bool guard(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const std::exception &error) {
        handle(error);
    } catch (...) {
        handleUnknown();
    }
    // Reached only after an exception was handled.
    return false;
}

} // namespace ExceptionHandler
