#pragma once

#include <QList>

class QObject;
class QWidget;

// The module's own windows among the application's, and what keeps the Qt
// libraries the module brought into the host loaded.
namespace ModuleWindows {

// Whether the object's class (or one of its bases) is one of this module's.
bool isModuleObject(const QObject *object);
// Every top-level window whose class is one of the module's, shown or not.
QList<QWidget *> all();
// Deletes every window of the module without asking anything (no close
// events), then the objects they left for later deletion. Returns how many
// windows were deleted.
int destroyAll();

// Marks the Qt libraries the module uses (network, serial ports, printing,
// multimedia) as never to be unloaded: they hook into the host's
// application object on first use, and a host that unloads the module keeps
// running that application object.
void keepQtLibrariesLoaded();

// Marks the module itself as never to be unloaded: a thread still running
// its code (a print waiting on a dead printer) outlives the release.
void keepModuleLoaded();

} // namespace ModuleWindows
