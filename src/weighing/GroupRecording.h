#pragma once

#include "WeighingRecorder.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

class StationReading;
class WeighingStation;

// The weighings of a group taken as one (a hook rack, a pallet, boxes
// grouped by lot) recorded by one call of the server's routine for the
// group, which locks the orders first (in the order every recording locks,
// the order before its box), then the rack or pallet and its boxes, checks
// every weighing as one of its own and dismantles or merges the group only
// with them. Committed whole or rolled back whole, then shown on the
// station: the grid, totals and next number after a recording (and the
// labels, which follow pesagemGravada after the commit), the refusal or the
// error otherwise.
class GroupRecording
{
    Q_DECLARE_TR_FUNCTIONS(GroupRecording)

public:
    GroupRecording(WeighingStation &station, StationReading &leitura);

    // True when every weighing was recorded. Otherwise nothing was (or, when
    // the COMMIT's answer was lost, it is not known), v_erro is set and the
    // operator was told why.
    bool grava(const QList<WeighingRecorder::Pedido> &pedidos, const WeighingRecorder::Grupo &grupo);

private:
    WeighingStation &m_s;
    StationReading &m_leitura;
};
