#pragma once

#include "PalletReading.h"

#include <QCoreApplication>
#include <QList>

class StationReading;
class WeighingStation;

// A carcass-rail pallet ('P' label, reader-and-scale mode): a pallet whose
// boxes not yet weighed are all cut on the carcass rail is listed when its
// label is read and weighed whole on the scale; the confirmed weight is
// shared over its boxes in proportion to their label weights and recorded
// as one weighing per box, with the pallet dismantled, in one transaction
// (PalletReading::grava). Boxes are checked when listed and again, reading
// only, before the transaction; the server checks them a third time under
// the pallet's lock.
class PalletWeighing
{
    Q_DECLARE_TR_FUNCTIONS(PalletWeighing)

public:
    PalletWeighing(WeighingStation &station, StationReading &leitura);

    enum class Lista
    {
        NaoTendal, // not a carcass-rail pallet: nothing shown, the caller decides
        Recusado,  // refused (shown)
        Listado,   // listed; the scale's weight is awaited
    };
    // Lists the pallet whose label is in CodBarra for weighing.
    Lista listaTendal();
    // Records the listed pallet with the weighed weight, each box's share
    // within its product's weight limits; the list is emptied whatever the
    // outcome. True when recorded.
    bool gravaTendal(double peso);

    // The weight shared over boxes of the given label weights: each share
    // is the weight times the box's part of the total, rounded to grams
    // (half to even); the last box takes what is left, so the shares add up
    // to the weight exactly. Empty when there is no box or no total.
    static QList<double> partilha(double peso, const QList<double> &pesosEtiqueta);

private:
    // The weight-limit rule on each box's share, with its own product's
    // limits; false when one is refused (the operator told).
    bool sharesDentroDosLimites(const QList<WeighingRecorder::Pedido> &pedidos);

    WeighingStation &m_s;
    StationReading &m_leitura;
};
