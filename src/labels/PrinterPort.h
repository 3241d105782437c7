#pragma once

#include "PrintResult.h"
#include "PrinterPortTarget.h"

#include <QByteArray>
#include <QString>

class QTcpSocket;

// The one way labels reach a printer: every printing routine hands its
// bytes and the station's printer port name (PrinterPortTarget) here, never
// opening a device, socket or spooler itself.
//
// send() returns within the time-outs whatever the printer does: a dead or
// unplugged printer, a full device, a refused connection or a missing CUPS
// queue come back as an error in the operator's words. It blocks the
// calling thread for at most about connect + write time-out; windows use
// PrintJob, which runs it on a thread of its own.
class PrinterPort
{
public:
    struct Options
    {
        int connectTimeoutMs = 3000;
        int writeTimeoutMs = 5000;
        // The folder "CAPTURE" stands for.
        QString captureFolder;
        // The COMn/LPTn mapping ([Ports]); empty: the station settings file.
        QString portsFile;
        // Line settings of a serial printer (INI section ComPortImpressora);
        // empty: PORT.INI of the module's temporary folder.
        QString serialSettingsFile;
    };

    // The options of this station: the capture folder from the station
    // settings file ([Labels] CaptureFolder, default the temporary folder's
    // "etiquetas"), the usual time-outs.
    static Options stationOptions();

    static PrintResult send(const QString &portName, const QByteArray &data, const Options &options);
    static PrintResult send(const PrinterPortTarget &target, const QByteArray &data, const Options &options);

    // The serial settings section a printer on COMn takes.
    static QString serialSection() { return QStringLiteral("ComPortImpressora"); }

private:
    static PrintResult sendDevice(const PrinterPortTarget &target, const QByteArray &data,
                                  const Options &options);
    static PrintResult sendNetwork(const PrinterPortTarget &target, const QByteArray &data,
                                   const Options &options);
    static PrintResult sendCapture(const PrinterPortTarget &target, const QByteArray &data);
    static PrintResult askStatus(QTcpSocket &socket, const PrinterPortTarget &target, const Options &options);
};
