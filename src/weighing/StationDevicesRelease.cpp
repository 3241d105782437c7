#include "StationDevicesRelease.h"

#include "WeighingStation.h"
#include "devices/ComPort.h"

StationDevicesRelease::StationDevicesRelease(WeighingStation &station) : m_station(&station)
{
    StationScales &scales = station.balancas();
    m_parametros = scales.parametroPeriferico;
    m_balanca = scales.balancaEscolhida();
    m_balancaLigada = scales.balancaAtual() != nullptr;
    scales.desconecta();
    m_leitorAberto = scales.ComPortLeitor.isOpen();
    if (!scales.semPortaSerial() && m_parametros.TipoLeitor == QLatin1String("S"))
        m_leitor = &scales.ComPortLeitor;
    // The station's reader reads nothing while lent.
    scales.SuspendeLeitorSerial();
    scales.DataPacketLeitor.bind(nullptr);
}

StationDevicesRelease::~StationDevicesRelease()
{
    StationScales &scales = m_station->balancas();
    // What was weighed for the return may still lie on the scale: the
    // station takes a weight again only after the scale has read unstable
    // or near zero, never that load as a new weighing.
    m_station->captura.Nova_Pesagem = false;
    if (m_balancaLigada)
        m_station->ConectaBalanca(m_balanca && m_balanca->isOpen());
    if (m_leitorAberto && scales.ComPortLeitor.isOpen()) {
        scales.DataPacketLeitor.bind(&scales.ComPortLeitor);
        scales.RetomaLeitorSerial();
    }
}
