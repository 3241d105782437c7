#pragma once

#include "devices/TParametrizacaoPeriferico.h"

class ComPort;
class PortDevice;
class WeighingStation;

// The weighing station's scale and serial reader lent to the return window,
// which reads the same ports while it is open: made, it stops the station
// reading them (nothing read meanwhile reaches the station, or arrives
// later) without closing them; destroyed, the station reads them again,
// bound to the scale it was bound to. The station stays their only holder:
// no port is closed and opened again by another object.
class StationDevicesRelease
{
public:
    explicit StationDevicesRelease(WeighingStation &station);
    ~StationDevicesRelease();
    StationDevicesRelease(const StationDevicesRelease &) = delete;
    StationDevicesRelease &operator=(const StationDevicesRelease &) = delete;

    // The station's parameters of the chosen scale and its reader.
    const TParametrizacaoPeriferico &parametros() const { return m_parametros; }
    // The chosen scale's device and the serial reader, for the window to
    // read (null when the station has none).
    PortDevice *balanca() const { return m_balanca; }
    ComPort *leitor() const { return m_leitor; }

private:
    WeighingStation *m_station;
    TParametrizacaoPeriferico m_parametros;
    PortDevice *m_balanca = nullptr;
    ComPort *m_leitor = nullptr;
    bool m_balancaLigada = false; // the station was bound to a scale
    bool m_leitorAberto = false;
};
