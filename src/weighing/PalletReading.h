#pragma once

#include "TaraCalculo.h"
#include "WeighingRecorder.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class StationReading;
class WeighingStation;

// A stock pallet read by its own label ('P', reader mode): every box of the
// pallet not yet weighed is checked first, reading only, with no transaction
// open; then all of them are recorded with their label weights, one weighing
// each, and the pallet dismantled, in one short transaction that locks the
// pallet and its boxes and checks them again. The pallet is fed whole or not
// at all: a box refused, or taken by another station meanwhile, leaves every
// box and the pallet as they were.
class PalletReading
{
    Q_DECLARE_TR_FUNCTIONS(PalletReading)

public:
    PalletReading(WeighingStation &station, StationReading &leitura);

    // A pallet checked and ready to record: its boxes and their weighings.
    struct Leitura
    {
        qint64 idPallet = 0;
        QString agrupadaPorLote; // "OP" or "RP" for boxes grouped by lot, not a pallet
        QStringList caixas;
        QList<WeighingRecorder::Pedido> pedidos;
    };

    // Reads the pallet whose label is in CodBarra: checks, then records.
    // True when it was recorded.
    bool lePallet();
    // The checks alone (reading only); false when refused (shown). With
    // porProduto (a stock pallet) the products must belong to the entry's
    // family where the plant controls yield, and each product's boxes are
    // checked on the order its product selects; otherwise every box on the
    // current order.
    bool valida(Leitura &leitura, bool porProduto = false);
    // Records a checked pallet whole, or nothing when the server refuses one
    // of its boxes or the pallet (shown). True when recorded.
    bool grava(const Leitura &leitura);

    // The operator's choice that reading a pallet's or a lot's boxes may
    // change (each box's product selects its own order, limits, tares and
    // movement form), and putting all of it back after a refusal.
    struct Selecao
    {
        int linhaOrdem = -1;
        QString codigoProduto;
        QString descricaoProduto;
        int modo = 0;
        QString formaMovimentacao;
        double pesoMinimoBalanca = 0;
        TaraCalculo taras;
        QString numeroLote;
        QString descricaoLote;
        QVariant idParametroLote;
    };
    static Selecao selecaoAtual(const WeighingStation &s);
    static void restaura(WeighingStation &s, const Selecao &antes);

    // The pallet id of a 'P' label (the characters after the 'P', trimmed);
    // 0 when they are not a number.
    static qint64 idPallet(const QString &codBarra);

private:
    void naoEncontrado(const QString &id);

    WeighingStation &m_s;
    StationReading &m_leitura;
};
