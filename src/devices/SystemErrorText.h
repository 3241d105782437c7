#pragma once

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QSerialPort>
#include <QString>

// What the system says went wrong with a device, a connection or a serial
// line, in the operator's language: the C library and Qt give these texts
// in English ("Connection refused", "Host is down"). A cause without a text
// of its own is named with its number.
class SystemErrorText
{
    Q_DECLARE_TR_FUNCTIONS(SystemErrorText)

public:
    static QString errno_(int code);
    static QString socket(QAbstractSocket::SocketError error);
    static QString serial(QSerialPort::SerialPortError error);
};
