#pragma once

#include "db/Database.h"

#include <QString>

class StationSettings;

// The station's data module: the one connection every query runs on, and the
// steps that prepare a session for the station.
class TDataModule_Library
{
public:
    TDataModule_Library();
    ~TDataModule_Library();

    // The process-wide data module (created by the module's start-up).
    static TDataModule_Library *instance();

    // Adopts the host's connection, replaces the parameter list with the
    // hand-over rows the host left in the session, and switches the language.
    // A database error reading the rows propagates; the handle stays adopted
    // with the old parameter list.
    void DBSync(PGconn *handle);

    enum class SyncState
    {
        NotSynchronised, // DBSync was never called
        Synchronised,    // the last DBSync adopted the host's session
        Failed,          // the last DBSync failed: the session is not the host's as handed over
    };
    SyncState syncState() const { return m_syncState; }

    // Opens a connection of the module's own from the station settings
    // (used when no host handed one over); runs Database1AfterConnect.
    void connectFromSettings(const StationSettings &settings);

    // Role, session language settings and current company of a session the
    // module opened itself.
    void Database1AfterConnect();
    void SetEmpresa(qint64 codigoEmpresa);

    db::Database Database1;

private:
    QString m_role;
    SyncState m_syncState = SyncState::NotSynchronised;
};

// The station's connection.
inline db::Database &dataBase()
{
    return TDataModule_Library::instance()->Database1;
}
