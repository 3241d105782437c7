#pragma once

#include "WeighingRecorder.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>

class StationReading;
class WeighingStation;

// The weighings of a group taken as one (a hook rack, a pallet, boxes
// grouped by lot) recorded in one short transaction: first the orders they
// go to are locked (in the order every recording locks, the order before
// its box), then the group's own statement, which locks the rack or pallet and its boxes, dismantles it or
// makes the box a weight takes, and may refuse; then one weighing per
// request. Committed whole or rolled back whole, then shown on the station:
// the grid, totals and next number after a recording (and the labels, which
// follow pesagemGravada after the commit), the refusal or the error
// otherwise.
class GroupRecording
{
    Q_DECLARE_TR_FUNCTIONS(GroupRecording)

public:
    // Runs inside the transaction before the weighings and may complete
    // them (the box the server just made). Returns the operator's text of
    // a refusal, empty to go on; a database error it throws undoes all.
    using Preparo = std::function<QString(QList<WeighingRecorder::Pedido> &)>;

    GroupRecording(WeighingStation &station, StationReading &leitura);

    // True when every weighing was recorded. Otherwise nothing was, v_erro
    // is set and the operator was told why.
    bool grava(QList<WeighingRecorder::Pedido> pedidos, const Preparo &preparo);

private:
    WeighingStation &m_s;
    StationReading &m_leitura;
};
