#pragma once

#include "devices/TParametrizacaoPeriferico.h"

#include <QString>

class WeighingStation;

// The weighing station's scale and serial reader, released while the return
// window uses the same ports and taken back when it is done: made, it closes
// the station's reader and its chosen scale (nothing the station reads
// meanwhile arrives later); destroyed, it opens again what was open and
// binds the scale the station was bound to.
class StationDevicesRelease
{
public:
    explicit StationDevicesRelease(WeighingStation &station);
    ~StationDevicesRelease();
    StationDevicesRelease(const StationDevicesRelease &) = delete;
    StationDevicesRelease &operator=(const StationDevicesRelease &) = delete;

    // The station's parameters of the chosen scale and its reader.
    const TParametrizacaoPeriferico &parametros() const { return m_parametros; }
    // The serial port the station read its scale on (it may have been found
    // on another port than the parameters name); empty for a network scale.
    const QString &portaBalanca() const { return m_portaBalanca; }

private:
    WeighingStation *m_station;
    TParametrizacaoPeriferico m_parametros;
    QString m_portaBalanca;
    bool m_balancaLigada = false; // the station was bound to a scale
    bool m_balancaAberta = false;
    bool m_leitorAberto = false;
};
