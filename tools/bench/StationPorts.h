#pragma once

#include "PseudoTerminal.h"
#include "devices/PortNameSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <utility>

// The demo station's scale (COM1) and barcode reader (COM3) as
// pseudo-terminals in a folder of its own, with the station's settings file
// there too, as at a real station. Lives as long as the bench.
class StationPorts
{
public:
    // False (with the reason on standard error) when a port cannot be made.
    bool open()
    {
        qputenv("PESAGEM_CONFIG", QFile::encodeName(m_dir.filePath(QStringLiteral("station.ini"))));
        qunsetenv("CLIENTNAME");
        for (auto [port, name] :
             {std::pair{&com1, QStringLiteral("COM1")}, std::pair{&com3, QStringLiteral("COM3")}}) {
            QString error;
            if (!port->open(m_dir.filePath(name.toLower()), &error)) {
                std::fprintf(stderr, "pseudo-terminal: %s\n", qPrintable(error));
                return false;
            }
            PortNameSettings().setMapping(name, port->linkPath());
        }
        return true;
    }

    PseudoTerminal com1;
    PseudoTerminal com3;

private:
    QTemporaryDir m_dir;
};
