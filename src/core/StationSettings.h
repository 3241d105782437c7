#pragma once

#include <QSettings>
#include <QString>

// The station's own configuration (an INI file): how the module connects
// when no host hands it a connection, and where its files are.
//
// The file is $PESAGEM_CONFIG when set, else the user's configuration
// folder (PesagemDesossa/station.ini). Passwords never live here: the
// connection's password comes from a libpq password file (passfile).
class StationSettings
{
public:
    StationSettings();

    static QString filePath();

    // libpq conninfo of the plant database (without password).
    QString conninfo() const;
    void setConninfo(const QString &value);
    // Role enabled after connecting (empty: none).
    QString role() const;
    void setRole(const QString &value);
    // Company made current after connecting.
    QString defaultCompany() const;
    void setDefaultCompany(const QString &value);
    // Folder of the station's sounds; empty means the folder shipped with the module.
    QString soundsFolder() const;
    void setSoundsFolder(const QString &value);

    void sync() { m_settings.sync(); }

private:
    mutable QSettings m_settings;
};
