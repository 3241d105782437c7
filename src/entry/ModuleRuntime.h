#pragma once

#include <QObject>

class QApplication;
struct pg_conn;

// The module's process-wide objects and their order of creation and release.
class ModuleRuntime
{
public:
    // Creates the application object when the host has none, the data module,
    // the operator prompt and the error handler. Safe to call more than once.
    static void ensureStarted();
    static bool isStarted();

    static void dbSync(pg_conn *handle);
    static void showProductionEntry(bool modal);
    // Destroys the global objects (in the reverse order of creation).
    static void release();
};
