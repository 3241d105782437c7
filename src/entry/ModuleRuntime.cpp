#include "ModuleRuntime.h"

#include "ModuleApplication.h"
#include "ModuleWindows.h"
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/ExceptionHandler.h"
#include "core/OperatorPrompt.h"
#include "core/SqlHelpers.h"
#include "core/StationSettings.h"
#include "core/Translations.h"
#include "forms/TF_Erro.h"
#include "reports/TF_ProcessarContabilizacaoInconsistencia.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "forms/WidgetPrompt.h"
#include "labels/PrintJob.h"
#include "labels/PrinterPort.h"
#include "returns/LabelQueue.h"
#include "returns/ReturnLabel.h"
#include "returns/ReturnLabelComposer.h"
#include "weighing/ClockCheck.h"
#include "weighing/gui/TF_PesagemDesossa.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPointer>
#include <memory>

namespace {

struct Globals
{
    std::unique_ptr<ModuleApplication> ownApplication;
    std::unique_ptr<WidgetPrompt> prompt;
    std::unique_ptr<TDataModule_Library> dataModule;
    std::unique_ptr<TF_PesquisaGlobal5> searchDialog;
    std::unique_ptr<TF_Erro> errorDialog;
    std::unique_ptr<LabelQueue> labelQueue;
};

Globals *s_globals = nullptr;

// The production-entry list reference: the list window last opened.
QPointer<TF_PesagemDesossa> s_listWindow;

// A library has no command line; Qt keeps a reference to these.
int s_argc = 1;
char s_arg0[] = "pesagemdesossa";
char *s_argv[] = {s_arg0, nullptr};

} // namespace

void ModuleRuntime::ensureStarted()
{
    if (s_globals)
        return;
    ModuleWindows::keepQtLibrariesLoaded();
    auto globals = std::make_unique<Globals>();
    if (!QApplication::instance())
        globals->ownApplication = std::make_unique<ModuleApplication>(s_argc, s_argv);
    // A prompt installed before (a test's scripted one) stays in place.
    if (!OperatorPrompt::isInstalled()) {
        globals->prompt = std::make_unique<WidgetPrompt>();
        OperatorPrompt::install(globals->prompt.get());
    }
    globals->dataModule = std::make_unique<TDataModule_Library>();
    // The dialogs work on the data module's connection, so they come after it.
    globals->searchDialog = std::make_unique<TF_PesquisaGlobal5>(globals->dataModule->Database1);
    globals->errorDialog = std::make_unique<TF_Erro>(globals->dataModule->Database1);
    TF_ProcessarContabilizacaoInconsistencia::instala();
    globals->labelQueue = std::make_unique<LabelQueue>(PrinterPort::stationOptions());
    LabelQueue::setInstance(globals->labelQueue.get());
    // Return labels are the box's template layout at the station printer's resolution.
    ReturnLabel::setModuleComposer(ReturnLabelComposer::forStation(globals->dataModule->Database1));
    s_globals = globals.release();
}

bool ModuleRuntime::isStarted()
{
    return s_globals != nullptr;
}

void ModuleRuntime::dbSync(pg_conn *handle)
{
    ensureStarted();
    // From here on every exception that escapes an event ends in the error dialog.
    ExceptionHandler::install([](const std::exception &error) {
        if (s_globals && s_globals->errorDialog)
            s_globals->errorDialog->Translate(error);
    });
    TDataModule_Library::instance()->DBSync(handle);
}

void ModuleRuntime::showProductionEntry(bool modal)
{
    ensureStarted();
    TDataModule_Library *dataModule = TDataModule_Library::instance();
    switch (dataModule->syncState()) {
    case TDataModule_Library::SyncState::Failed:
        // The host handed over a session that could not be taken: the
        // station never works under another identity or company instead.
        prompt().error(QCoreApplication::translate(
            "ModuleRuntime",
            "A conexão com o banco de dados recebida do sistema não pôde ser usada. A Entrada "
            "Produção não será aberta: feche e abra o sistema novamente."));
        return;
    case TDataModule_Library::SyncState::NotSynchronised:
        // Run without a host: connect from the station's own settings.
        if (!dataModule->Database1.isConnected())
            dataModule->connectFromSettings(StationSettings());
        break;
    case TDataModule_Library::SyncState::Synchronised:
        break;
    }

    auto *window = new TF_PesagemDesossa(dataModule->Database1);
    s_listWindow = window;
    const QDateTime server = DataHoraServidor(dataModule->Database1);
    const QDateTime local = localNow();
    if (!modal) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return;
    }
    std::unique_ptr<TF_PesagemDesossa> owner(window);
    if (!ClockCheck::serverClockAcceptable(server, local)) {
        prompt().messageBox(
            OperatorPrompt::Icon::Warning, QString(),
            QCoreApplication::translate("ModuleRuntime",
                                        "Data/hora do servidor é muito diferente do computador local."));
        return;
    }
    window->exec();
}

void ModuleRuntime::release()
{
    if (!s_globals)
        return;
    std::unique_ptr<Globals> globals(s_globals);
    s_globals = nullptr;
    ExceptionHandler::install({});
    // Every window the module made, shown or hidden, modeless lists included:
    // the host may unload the module right after this returns.
    s_listWindow.clear();
    // Labels still waiting get a few seconds; their reports (and the undo of
    // a second copy that did not print) run while the connection is here.
    // A station label or a graphics file still on its way after that keeps
    // the module loaded: its thread runs the module's code.
    const QDeadlineTimer prazo(5000);
    globals->labelQueue->stop(5000);
    if (!PrintJob::waitForAll(prazo))
        ModuleWindows::keepModuleLoaded();
    globals->searchDialog.reset();
    globals->errorDialog.reset();
    ModuleWindows::destroyAll();
    // The composer refers to the data module's connection.
    ReturnLabel::setModuleComposer({});
    globals->dataModule.reset();
    globals->labelQueue.reset();
    if (globals->prompt) {
        OperatorPrompt::install(nullptr);
        globals->prompt.reset();
    }
    // The host's application goes back to its own texts.
    Translations::remove();
    globals->ownApplication.reset();
}
