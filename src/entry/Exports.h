#pragma once

// The module's C entry points, called by the host in this order:
// DBSync once, Ex_F_PesagemDesossa one or more times, LibExit last.
// No C++ exception ever leaves them.

struct pg_conn;

extern "C" {
// Adopts the host's open libpq connection. The first and last arguments are ignored.
__attribute__((visibility("default"))) void DBSync(void *reserved1, struct pg_conn *handle, void *reserved2);
// Shows the production-entry list; modal != 0 waits until it closes. The first argument is ignored.
__attribute__((visibility("default"))) void Ex_F_PesagemDesossa(void *reserved, unsigned char modal);
// Releases the module's global objects before the host unloads it.
__attribute__((visibility("default"))) int LibExit(void);
}
