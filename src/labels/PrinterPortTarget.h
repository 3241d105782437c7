#pragma once

#include <QString>

class PortNameSettings;

// Where a printer port name sends a label. The plant names its label
// printers "PRN", "TSPRN", "GENERIC", "LPTn" or "COMn"; here they are also
// reached over the network and captured as files:
//
//   PRN                the default CUPS printer, raw job
//   TSPRN              the default CUPS printer, plain text job
//   GENERIC            raw job to the CUPS queue whose name holds "Generic"
//   LPTn, COMn         the device the station's [Ports] mapping gives
//   /dev/...           a device path (it must exist and be a device)
//   tcp://HOST[:PORT]  a network label printer, raw (9100 when no port);
//                      with "?status" it is asked for its status after each
//                      label (ZPL "~HS"), and the label counts printed only
//                      when it answers and reports nothing wrong
//   CAPTURE            one file per label in the station's capture folder
//   capture:/FOLDER    one file per label in that folder
//
// A name is never a file to create: anything else is refused, so no label
// ever lands in a file named after a port.
class PrinterPortTarget
{
public:
    enum class Kind
    {
        Invalid,
        Device,
        Serial,
        Network,
        CupsDefaultRaw,
        CupsDefaultText,
        CupsQueue,
        Capture,
    };

    static constexpr quint16 DefaultNetworkPort = 9100;

    // captureFolder: the folder "CAPTURE" stands for.
    static PrinterPortTarget resolve(const QString &portName, const PortNameSettings &ports,
                                     const QString &captureFolder);

    Kind kind = Kind::Invalid;
    QString portName; // as the operator chose it
    QString path;     // device path or capture folder
    QString host;
    quint16 port = 0;
    bool askStatus = false; // network printer asked for its status after each label
    QString queue; // the part of a CUPS queue name to look for
    QString error; // why the name is refused (Invalid)
};
