/*
 * Translates COM and LPT port names into Linux device paths. devicePath() takes the path saved in
 * the INI file when there is one and otherwise derives a default from the port number;
 * portNumber() decides for all methods what counts as a port name, with 0 meaning it is not one.
 */
#include "PortNameSettings.h"

#include "core/StationSettings.h"

#include <QFileInfo>
#include <QSettings>

namespace {
const QString Group = QStringLiteral("Ports/");
} // namespace

PortNameSettings::PortNameSettings() : m_file(StationSettings::filePath()) {}

PortNameSettings::PortNameSettings(const QString &iniFile) : m_file(iniFile) {}

int PortNameSettings::portNumber(const QString &portName, const QString &prefix)
{
    const QString name = portName.trimmed();
    if (name.size() <= prefix.size() || !name.startsWith(prefix, Qt::CaseInsensitive))
        return 0;
    const QStringView digits = QStringView(name).mid(prefix.size());
    // toInt() alone would accept a sign or spaces, as in "COM+1".
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    bool ok = false;
    const int number = digits.toInt(&ok);
    // A number too large for an int gives 0, like "COM0".
    return ok ? number : 0;
}

QString PortNameSettings::mapping(const QString &portName) const
{
    if (portNumber(portName, QStringLiteral("COM")) == 0 && portNumber(portName, QStringLiteral("LPT")) == 0)
        return QString();
    QSettings settings(m_file, QSettings::IniFormat);
    // " com1 " is looked up as "COM1", the form setMapping() writes. Leading zeros stay, so
    // "COM01" has an entry of its own.
    return settings.value(Group + portName.trimmed().toUpper()).toString().trimmed();
}

void PortNameSettings::setMapping(const QString &portName, const QString &devicePath)
{
    if (portNumber(portName, QStringLiteral("COM")) == 0 && portNumber(portName, QStringLiteral("LPT")) == 0)
        return;
    QSettings settings(m_file, QSettings::IniFormat);
    const QString key = Group + portName.trimmed().toUpper();
    // An empty path deletes the entry, which brings the default back.
    if (devicePath.isEmpty())
        settings.remove(key);
    else
        settings.setValue(key, devicePath);
    settings.sync();
}

QString PortNameSettings::devicePath(const QString &portName) const
{
    const int com = portNumber(portName, QStringLiteral("COM"));
    const int lpt = portNumber(portName, QStringLiteral("LPT"));
    // Other names, such as a full device path, are returned exactly as given.
    if (com == 0 && lpt == 0)
        return portName;
    const QString mapped = mapping(portName);
    if (!mapped.isEmpty())
        return mapped;
    // Linux counts from 0, so COM1 becomes /dev/ttyS0.
    if (com > 0)
        return QStringLiteral("/dev/ttyS%1").arg(com - 1);
    const QString usb = QStringLiteral("/dev/usb/lp%1").arg(lpt - 1);
    // Checked on each call, so the answer for LPT1 can change between /dev/usb/lp0 and /dev/lp0 as
    // a USB printer comes and goes.
    return QFileInfo::exists(usb) ? usb : QStringLiteral("/dev/lp%1").arg(lpt - 1);
}
