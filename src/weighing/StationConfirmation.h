#pragma once

#include "LabelRefusal.h"
#include "WeighingStation.h"
#include "WeightLimits.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

class ConfirmationRules;
class WeighingRecorder;

// The confirmation of a weighing ("F5 - &Confirma") and its recording.
// Every way a weighing is confirmed (the key, an automatic weighing, the
// manual weight or quantity, a push-protocol packet, an accepted label in
// reader mode) ends here. The checks run first, in their order, read-only,
// and the operator is asked what must be asked; only then is the weighing
// recorded, in one short transaction (WeighingRecorder) that locks the
// order and the box and checks them again. Labels are printed after the
// commit, never inside it.
class StationConfirmation
{
    Q_DECLARE_TR_FUNCTIONS(StationConfirmation)

public:
    explicit StationConfirmation(WeighingStation &station);
    ~StationConfirmation();

    // The request: where it came from and the weight, pieces and order it
    // was made with (taken when the operator or the scale asked).
    void confirma(const WeighingStation::ConfirmacaoPedido &pedido);

    // What the last confirmation did, for the scripted station and tests.
    enum class Desfecho
    {
        Nenhum,
        Recusada,
        Descartada,
        Gravada,
    };
    Desfecho ultimoDesfecho() const { return m_desfecho; }
    const QList<qint64> &ultimasPesagens() const { return m_ultimas; }

    // The rules every weighing passes, for a box of a group as for this one.
    ConfirmationRules regras() const;

    // A product's weight limits for one piece, by its gross weight and the
    // plant's percentages.
    WeightLimits limitesProduto(double pesoBruto) const;
    // The weight-limit rule for one piece: true when it passes; otherwise
    // the operator is told (cancelling the message logs the refused weight)
    // and v_erro is set.
    bool dentroDosLimites(const WeightLimits &limites, double pecaPeso, const QVariant &idPesagem);

private:
    bool verifica(const WeighingStation::ConfirmacaoPedido &pedido);
    bool verificaDestino();
    void grava(double pesoGravar, int pecas);
    // A listed carcass-rail pallet or boxes grouped by lot recorded with the
    // weight taken.
    bool gravaPalletListado(const WeighingStation::ConfirmacaoPedido &pedido);
    void descarta(const QString &motivo);
    void recusa(const LabelRefusal &r);
    void recusa(const QString &mensagem, int fonte = 27, bool flags = true);
    void encerra();
    void rearma();

    WeighingStation &m_s;
    WeighingRecorder *m_recorder;
    Desfecho m_desfecho = Desfecho::Nenhum;
    QList<qint64> m_ultimas;
    bool m_confirmando = false;
    struct
    {
        QVariant idPesagem;
        QVariant sequencialProduto;
        QString descricao;
    } m_pendente;
    bool m_atualizouOrdem = false;
};
