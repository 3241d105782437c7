#include "StationReversal.h"

#include "AutomaticQuartering.h"
#include "StationDialogs.h"
#include "core/OperatorPrompt.h"

#include <QScopeGuard>

StationReversal::StationReversal(WeighingStation &station)
    : m_s(station), m_estorno(std::make_unique<WeighingReversal>(station.database(), station.contexto()))
{
}

StationReversal::~StationReversal() = default;

void StationReversal::SpeedButton11Click()
{
    if (!m_s.tela.f10Habilitado || !m_s.teclasAtivas())
        return;
    m_ultimo = {};
    // The scale stops and the session closes, as F1 closes it.
    m_s.desligaChave();
    m_s.fechaSessao();

    const QVariant ordem = m_s.ordem(QStringLiteral("ID_ORDEM_PRODUCAO"));
    // The weighing is found before the question so that the question can
    // name it: the order's last weighing may be another station's.
    const WeighingReversal::Alvo alvo = m_estorno->ultimaPesagem(ordem, m_s.contexto().localProducao);
    if (!alvo.valido()) {
        atualiza();
        return;
    }
    if (!prompt().confirm(WeighingReversal::perguntaUltima(alvo)))
        return;
    if (alvo.idGancheira != 0 && !prompt().confirm(WeighingReversal::perguntaGancheira(alvo.idGancheira)))
        return;
    estorna(alvo, ordem);
}

void StationReversal::btnEstornarEtiquetasClick()
{
    if (!m_s.teclasAtivas())
        return;
    m_ultimo = {};
    const QVariant ordem = m_s.ordem(QStringLiteral("ID_ORDEM_PRODUCAO"));
    StationScales &leitor = m_s.balancas();
    // The dialog reads the station's serial reader itself; the station's
    // own reading waits until it closes, also when it fails.
    const bool serial = leitor.parametroPeriferico.TipoLeitor == QLatin1String("S") &&
                        leitor.ComPortLeitor.isOpen() && !leitor.leitorSerialSuspenso();
    if (serial)
        leitor.SuspendeLeitorSerial();
    std::optional<WeighingReversal::Alvo> alvo;
    {
        const auto retoma = qScopeGuard([&] {
            if (serial)
                leitor.RetomaLeitorSerial();
        });
        alvo = m_s.dialogs().etiquetaEstorno(*m_estorno, ordem, serial ? &leitor.DataPacketLeitor : nullptr);
    }
    if (alvo && alvo->valido())
        estorna(*alvo, ordem);
}

void StationReversal::estorna(const WeighingReversal::Alvo &alvo, const QVariant &ordem)
{
    m_ultimo = m_estorno->estorna(alvo, ordem);
    if (!m_ultimo.estornado) {
        prompt().largeMessage(m_ultimo.recusa, 27);
    } else if (!alvo.codigoProduto.isEmpty() && AutomaticQuartering(m_s.database(), m_s.contexto().codigoEmpresa)
                                                    .produtoQuarteioAutomatico(alvo.codigoProduto)) {
        // The piece goes back on the scale as the product it was quartered
        // from: that product is selected again.
        m_s.codigoProduto = alvo.codigoProduto;
        m_s.aplicaProduto();
    }
    atualiza();
}

void StationReversal::atualiza()
{
    m_s.AtualizaGrids();
    m_s.AtualizaNumeroCarcaca();
    m_s.numero = m_s.numero_carcaca;
    Q_EMIT m_s.telaAlterada();
}
