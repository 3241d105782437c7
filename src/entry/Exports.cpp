#include "Exports.h"

#include "ModuleRuntime.h"
#include "core/ExceptionHandler.h"

#include <QDebug>

// Each entry point hands any exception to the station's error handler: the
// host is a C program and must never see one.

void DBSync(void *, struct pg_conn *handle, void *)
{
    ExceptionHandler::guard([&] { ModuleRuntime::dbSync(handle); });
}

void Ex_F_PesagemDesossa(void *, unsigned char modal)
{
    ExceptionHandler::guard([&] { ModuleRuntime::showProductionEntry(modal != 0); });
}

int LibExit(void)
{
    return ExceptionHandler::guard([] { ModuleRuntime::release(); }) ? 0 : 1;
}
