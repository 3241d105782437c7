/*
 * Gives each connection state the Portuguese text the operator reads, passed through Qt's
 * translation lookup.
 */
#include "DeviceState.h"

#include <QCoreApplication>

QString deviceStateText(DeviceState state)
{
    switch (state) {
    case DeviceState::Closed:
        return QCoreApplication::translate("DeviceState", "Desconectado");
    case DeviceState::Connecting:
        return QCoreApplication::translate("DeviceState", "Conectando...");
    case DeviceState::Connected:
        return QCoreApplication::translate("DeviceState", "Conectado");
    case DeviceState::Lost:
        return QCoreApplication::translate("DeviceState", "Sem comunicação. Reconectando...");
    case DeviceState::Silent:
        return QCoreApplication::translate("DeviceState", "Balança sem leituras. Verifique a balança.");
    }
    // The switch has no default, so a compiler that checks enum switches can report a new state
    // without a text.
    return QString();
}
