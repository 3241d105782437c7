#include "ModuleWindows.h"

#include <QApplication>
#include <QMetaObject>
#include <QPointer>
#include <QPrintDialog>
#include <QSerialPort>
#include <QSoundEffect>
#include <QTcpSocket>
#include <QWidget>
#include <dlfcn.h>

namespace {

// The base address of the shared object (or program) that holds address.
const void *imageOf(const void *address)
{
    Dl_info info;
    if (dladdr(address, &info) == 0)
        return nullptr;
    return info.dli_fbase;
}

const void *moduleImage()
{
    static const void *image = imageOf(reinterpret_cast<const void *>(&ModuleWindows::isModuleObject));
    return image;
}

} // namespace

namespace ModuleWindows {

bool isModuleObject(const QObject *object)
{
    const void *module = moduleImage();
    if (!object || !module)
        return false;
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        if (imageOf(meta) == module)
            return true;
    }
    return false;
}

QList<QWidget *> all()
{
    QList<QWidget *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (isModuleObject(widget))
            windows.append(widget);
    }
    return windows;
}

int destroyAll()
{
    int count = 0;
    // Deleting a window deletes the windows it owns: guard each pointer.
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : all())
        windows.append(widget);
    for (const QPointer<QWidget> &window : std::as_const(windows)) {
        if (window) {
            delete window.data();
            ++count;
        }
    }
    // Objects of the module waiting for deleteLater() go now, while their
    // code is still loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return count;
}

void keepQtLibrariesLoaded()
{
    const void *inLibraries[] = {
        &QTcpSocket::staticMetaObject,
        &QSerialPort::staticMetaObject,
        &QPrintDialog::staticMetaObject,
        &QSoundEffect::staticMetaObject,
    };
    for (const void *address : inLibraries) {
        Dl_info info;
        if (dladdr(address, &info) == 0 || !info.dli_fname)
            continue;
        // Already loaded: this only raises its count and marks it permanent.
        dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

void keepModuleLoaded()
{
    Dl_info info;
    if (dladdr(reinterpret_cast<const void *>(&keepModuleLoaded), &info) == 0 || !info.dli_fname)
        return;
    dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace ModuleWindows
