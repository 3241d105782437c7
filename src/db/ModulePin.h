#pragma once

#include <QString>

namespace db {

// Keeps a loaded shared object in memory for the rest of the process. The
// module starts threads that may outlive its release (a cancel request
// still connecting over a dead link): once one has started, unloading the
// module would leave that thread returning into unmapped code. Pinning the
// module makes the host's dlclose leave it mapped; loading it again then
// finds it already there.
class ModulePin
{
public:
    // Pins the shared object that holds `address`. Returns its path, or an
    // empty string when the address is not in a shared object that can be
    // pinned (the main program, for one).
    static QString pinContaining(const void *address);
};

} // namespace db
