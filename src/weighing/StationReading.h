#pragma once

#include "LabelKind.h"
#include "LabelRefusal.h"
#include "StockLabelValidation.h"
#include "TraceabilityReading.h"

#include <QCoreApplication>
#include <QQueue>
#include <QString>
#include <optional>

class WeighingStation;

// The station's reading of raw-material labels: every barcode, from the
// serial reader, a keyboard reader or typed, enters DataPacketLeitorPacket
// one at a time. The barcode's kind decides its path; a stock box is looked
// up, its product and order item chosen, checked (StockLabelValidation) and
// linked to the weighing, which is then confirmed at once (reader mode) or
// opened for the scale (reader and scale).
//
// Every refusal sets the station's error flag and clears the link to the
// previous raw material, so a later confirmation can never consume a box
// that was not accepted. A barcode that arrives while another is being
// handled (a message on screen runs the event loop) waits its turn.
class StationReading
{
    Q_DECLARE_TR_FUNCTIONS(StationReading)

public:
    explicit StationReading(WeighingStation &station);

    void DataPacketLeitorPacket(const QString &packet);
    bool ocupada() const { return m_ocupada; }

    StockLabelValidation &validacao() { return m_validacao; }
    TraceabilityReading &rastreio() { return m_rastreio; }

    // Shows a refusal and applies its form to the station.
    void recusa(const LabelRefusal &r);

    // True while the weighing of a label is being confirmed in the same step
    // as its full validation accepted it, read as `l`: nothing was shown or
    // waited for since, so its checks need not run again before recording
    // (the recording still locks and checks the box).
    bool confirmandoValidada(const StockLabelValidation::Leitura &l) const;
    // The order item's table situation the full validation read in this
    // same step, while its label is being confirmed on that order; nullopt
    // otherwise (the confirmation reads it itself).
    std::optional<QString> situacaoTabelaValidada() const;

private:
    void processaPacote(const QString &packet);
    void ProcessaEtiquetaLida();
    bool produtoDaCaixaLida();
    bool recusaOutroProduto(const StockBox &caixa);
    void desmontaPalletAutomatico(const QVariant &idLoteEntrada);
    StockLabelValidation::Leitura leitura() const;
    void etiquetaEstoque();
    // caixa: the box of CodBarra just read in this step, not read again.
    void ValidaEtiquetaEstoque(const std::optional<StockBox> &caixa = std::nullopt);
    void aplica(const StockLabelValidation::Resultado &r);

    WeighingStation &m_s;
    StockLabelValidation m_validacao;
    TraceabilityReading m_rastreio;
    bool m_ocupada = false;
    QQueue<QString> m_pendentes;
    // The box read for the product of the label being processed, reused by
    // the label's own checks that follow at once.
    std::optional<StockBox> m_caixaDoProduto;
    // The reading accepted and being confirmed at once (reader mode).
    std::optional<StockLabelValidation::Leitura> m_confirmando;
    QString m_situacaoConfirmando;
};
