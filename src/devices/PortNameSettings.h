#pragma once

#include <QString>

// The station's own names for its ports (the [Ports] group of the station
// settings file, StationSettings::filePath()): the plant calls serial ports
// "COM1".."COMn" and printer ports "LPT1".."LPTn"; here each maps to a device
// path. Without a mapping COMn is /dev/ttyS{n-1} and LPTn is
// /dev/usb/lp{n-1} when that exists, else /dev/lp{n-1}. Any other name is a
// device path already and is used as given.
//
//   [Ports]
//   COM1=/dev/ttyUSB0
//   COM3=/run/pesagem/reader
class PortNameSettings
{
public:
    PortNameSettings(); // the station settings file
    explicit PortNameSettings(const QString &iniFile);

    // The device path a port name stands for.
    QString devicePath(const QString &portName) const;
    // The mapping stored for a numbered port (empty when none).
    QString mapping(const QString &portName) const;
    // Stores (or, with an empty path, removes) the mapping of a numbered port.
    void setMapping(const QString &portName, const QString &devicePath);

    // "COM" or "LPT" and a number from 1, in any case; the number or 0.
    static int portNumber(const QString &portName, const QString &prefix);

private:
    QString m_file;
};
