#include "StationDevicesRelease.h"

#include "devices/ComPort.h"
#include "devices/Rotinas.h"
#include "WeighingStation.h"

StationDevicesRelease::StationDevicesRelease(WeighingStation &station) : m_station(&station)
{
    StationScales &scales = station.balancas();
    m_parametros = scales.parametroPeriferico;
    m_leitorAberto = scales.ComPortLeitor.isOpen();
    scales.SuspendeLeitorSerial();
    scales.FechaLeitorSerial();
    PortDevice *balanca = scales.balancaAtual();
    m_balancaLigada = balanca != nullptr;
    m_balancaAberta = balanca && balanca->isOpen();
    if (auto *porta = qobject_cast<ComPort *>(balanca))
        m_portaBalanca = porta->port();
    scales.desconecta();
    if (m_balancaAberta)
        FechaDispositivo(balanca);
}

StationDevicesRelease::~StationDevicesRelease()
{
    StationScales &scales = m_station->balancas();
    // What was weighed for the return may still lie on the scale: the
    // station takes a weight again only after the scale has read unstable
    // or near zero, never that load as a new weighing.
    m_station->captura.Nova_Pesagem = false;
    if (m_balancaLigada)
        m_station->ConectaBalanca(m_balancaAberta);
    if (m_leitorAberto) {
        scales.AbreLeitorSerial();
        scales.RetomaLeitorSerial();
    }
}
