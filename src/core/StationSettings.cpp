/*
 * Reads and writes the station's text values through one QSettings object on an INI file. No
 * copies are kept here: getters ask QSettings and setters store into it at once. The path is
 * settled when the object is built, so a later change of PESAGEM_CONFIG does not move it.
 */
#include "StationSettings.h"

#include <QDir>
#include <QStandardPaths>

namespace {
const QString KeyConninfo = QStringLiteral("Database/Conninfo");
const QString KeyRole = QStringLiteral("Database/Role");
const QString KeyDefaultCompany = QStringLiteral("Database/DefaultCompany");
const QString KeySoundsFolder = QStringLiteral("Station/SoundsFolder");
} // namespace

StationSettings::StationSettings() : m_settings(filePath(), QSettings::IniFormat) {}

QString StationSettings::filePath()
{
    const QString explicitPath = qEnvironmentVariable("PESAGEM_CONFIG");
    if (!explicitPath.isEmpty())
        return explicitPath;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/PesagemDesossa/station.ini");
}

QString StationSettings::conninfo() const
{
    return m_settings.value(KeyConninfo).toString();
}

void StationSettings::setConninfo(const QString &value)
{
    m_settings.setValue(KeyConninfo, value);
}

QString StationSettings::role() const
{
    // A missing key yields zelta_user, whereas a key present with an empty value yields an empty
    // text. That difference lets a station ask for no role.
    return m_settings.value(KeyRole, QStringLiteral("zelta_user")).toString();
}

void StationSettings::setRole(const QString &value)
{
    m_settings.setValue(KeyRole, value);
}

QString StationSettings::defaultCompany() const
{
    return m_settings.value(KeyDefaultCompany).toString();
}

void StationSettings::setDefaultCompany(const QString &value)
{
    m_settings.setValue(KeyDefaultCompany, value);
}

QString StationSettings::soundsFolder() const
{
    return m_settings.value(KeySoundsFolder).toString();
}

void StationSettings::setSoundsFolder(const QString &value)
{
    m_settings.setValue(KeySoundsFolder, value);
}
