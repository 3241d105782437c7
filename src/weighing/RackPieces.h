#pragma once

#include "LabelsRead.h"
#include "WeighingRecorder.h"

#include <QList>

// The weighings of a hook rack of carcass pieces read label by label: one
// per label, each with its own label, slaughter record, band, carcass and
// species, its share of the rack's weight (the shares add up exactly to
// it) and its share of the rack's tare. A piece already quartered is
// recorded as its quarter's box; a piece of a product quartered
// automatically gets its own quarter. Everything else comes from the rack's
// weighing as confirmed.
class RackPieces
{
public:
    static QList<WeighingRecorder::Pedido> pedidos(const WeighingRecorder::Pedido &rack,
                                                   const QList<LabelsRead::Etiqueta> &etiquetas,
                                                   double taraGancheira);
};
