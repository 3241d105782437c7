#pragma once

#include <QString>
#include <functional>

// What the host does from its connection to the module's release, as the
// plant's ERP does: connect, prepare the session, leave the hand-over rows,
// load the module, call its three entry points and unload it.
struct HostOptions
{
    QString conninfo; // empty: the PG* environment
    QString modulePath;
    bool modal = false;
    int language = 1;
    int company = 1;
};

// Runs the host's session inside the application object that exists.
// whileShown runs once the list window was asked for, before the event loop
// of a modeless window starts (a drive of the windows hooks in there).
// Returns the program's exit status; errors are printed, never thrown.
int runHost(const HostOptions &options, const std::function<void()> &whileShown = {});
