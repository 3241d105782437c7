// The host program: opens the plant database, hands the connection to the
// production-entry module and shows its window, as the plant's ERP does.

#include "HostSession.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDebug>
#include <dlfcn.h>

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

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pesagem-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Opens the production-entry weighing station."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("conninfo"),
                                 QStringLiteral("libpq connection string (default: the PG* environment)"));
    QCommandLineOption modal(QStringLiteral("modal"), QStringLiteral("Show the window modally."));
    QCommandLineOption language(QStringLiteral("language"),
                                QStringLiteral("Interface language: 1 Portuguese, 2 Spanish, 3 English."),
                                QStringLiteral("number"), QStringLiteral("1"));
    QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Current company code."),
                               QStringLiteral("code"), QStringLiteral("1"));
    QCommandLineOption module(QStringLiteral("module"), QStringLiteral("Path of the module library."),
                              QStringLiteral("path"), QStringLiteral(PESAGEM_MODULE_PATH));
    parser.addOptions({modal, language, company, module});
    parser.process(app);

    try {
        HostSession session;
        const QStringList args = parser.positionalArguments();
        session.connect(args.isEmpty() ? QString() : args.first());
        session.prepare(parser.value(company).toInt());
        session.writeHandOver(QStringLiteral("LANGUAGE"), parser.value(language), 1);
        session.writeHandOver(QStringLiteral("DEFAULT COMPANY"), parser.value(company), 2);

        void *library = dlopen(parser.value(module).toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (!library)
            throw std::runtime_error(dlerror());
        auto dbSync = symbol<DBSyncFn>(library, "DBSync");
        auto show = symbol<ExFn>(library, "Ex_F_PesagemDesossa");
        auto libExit = symbol<LibExitFn>(library, "LibExit");

        dbSync(nullptr, session.handle(), nullptr);
        show(nullptr, parser.isSet(modal) ? 1 : 0);
        int result = 0;
        if (!parser.isSet(modal) && !QApplication::topLevelWidgets().isEmpty())
            result = QApplication::exec();
        libExit();
        dlclose(library);
        return result;
    } catch (const std::exception &error) {
        qCritical().noquote() << "pesagem-host:" << error.what();
        return 1;
    }
}
