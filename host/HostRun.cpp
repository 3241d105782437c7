/*
 * Runs one host session from connection to unload and turns it into an exit status. HostSession
 * prepares the database session and writes the two hand-over rows before the module is loaded,
 * since DBSync is given that same connection. The module's entry points are then called in a fixed
 * order: DBSync, the window, LibExit. A std::exception on the way ends in the one catch block,
 * which logs it and returns 1.
 */
#include "HostRun.h"

#include "HostSession.h"

#include <QApplication>
#include <QDebug>
#include <dlfcn.h>
#include <stdexcept>

namespace {

using DBSyncFn = void (*)(void *, PGconn *, void *);
using ExFn = void (*)(void *, unsigned char);
using LibExitFn = int (*)();

template <typename Fn> Fn symbol(void *library, const char *name)
{
    void *address = dlsym(library, name);
    if (!address)
        throw std::runtime_error(std::string("the module does not export ") + name);
    return reinterpret_cast<Fn>(address);
}

} // namespace

int runHost(const HostOptions &options, const std::function<void()> &whileShown)
{
    try {
        // Declared before the library is loaded, so the connection is closed only after dlclose,
        // when the module no longer uses it.
        HostSession session;
        session.connect(options.conninfo);
        session.prepare(options.company);
        session.writeHandOver(QStringLiteral("LANGUAGE"), QString::number(options.language), 1);
        session.writeHandOver(QStringLiteral("DEFAULT COMPANY"), QString::number(options.company), 2);

        // RTLD_NOW resolves the module's undefined functions here, so a missing one fails the load
        // instead of a later call. RTLD_LOCAL keeps its symbols out of libraries loaded
        // afterwards.
        void *library = dlopen(options.modulePath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (!library)
            throw std::runtime_error(dlerror());
        auto dbSync = symbol<DBSyncFn>(library, "DBSync");
        auto show = symbol<ExFn>(library, "Ex_F_PesagemDesossa");
        auto libExit = symbol<LibExitFn>(library, "LibExit");

        dbSync(nullptr, session.handle(), nullptr);
        // In the modal case the callback runs before the window call, and no event loop is started
        // here afterwards.
        if (whileShown && options.modal)
            whileShown();
        show(nullptr, options.modal ? 1 : 0);
        int result = 0;
        // Without a top-level widget there is no window whose closing could end the event loop, so
        // the loop is skipped.
        if (!options.modal && !QApplication::topLevelWidgets().isEmpty()) {
            if (whileShown)
                whileShown();
            result = QApplication::exec();
        }
        // A non-zero status of the event loop wins: 3 stays 3 when LibExit fails, while 0 becomes
        // 1.
        if (libExit() != 0)
            result = result ? result : 1;
        if (dlclose(library) != 0)
            throw std::runtime_error(dlerror());
        return result;
    } catch (const std::exception &error) {
        qCritical().noquote() << "pesagem-host:" << error.what();
        return 1;
    }
}
