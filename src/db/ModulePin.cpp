#include "ModulePin.h"

#include <QFile>

#include <dlfcn.h>

namespace db {

QString ModulePin::pinContaining(const void *address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname || !info.dli_fname[0])
        return {};
    // RTLD_NOLOAD only raises the flags of an object already loaded;
    // RTLD_NODELETE keeps it mapped through every later dlclose.
    void *handle = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    if (!handle)
        return {};
    // The handle's own reference is not needed: the object stays anyway.
    dlclose(handle);
    return QFile::decodeName(info.dli_fname);
}

} // namespace db
