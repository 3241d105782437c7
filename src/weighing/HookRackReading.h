#pragma once

#include "WeighingRecorder.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class StationReading;
class WeighingStation;

// A hook rack of boxes read by its own label ('G', reader mode): every box
// of the rack is checked first, reading only; then all of them are recorded,
// one weighing each, and the rack dismantled, in one short transaction that
// locks the rack and its boxes. The rack is taken whole or not at all: a box
// refused by the checks, or found no longer in stock when it is locked,
// leaves every box and the rack as they were.
class HookRackReading
{
    Q_DECLARE_TR_FUNCTIONS(HookRackReading)

public:
    HookRackReading(WeighingStation &station, StationReading &leitura);

    // A rack checked and ready to record: its boxes and their weighings.
    struct Leitura
    {
        qint64 idGancheira = 0;
        QStringList caixas;
        QList<WeighingRecorder::Pedido> pedidos;
    };

    // Reads the rack whose label is in CodBarra: checks, then records. True
    // when it was recorded.
    bool leGancheira();
    // The checks alone (reading only); false when refused (shown).
    bool valida(Leitura &leitura);
    // Records a checked rack whole, or nothing when the server refuses one
    // of its boxes or the rack (shown). True when recorded.
    bool grava(const Leitura &leitura);

    // The rack id of a 'G' label (characters 2 to 16, trimmed); 0 when they
    // are not a number.
    static qint64 idGancheira(const QString &codBarra);

private:
    WeighingStation &m_s;
    StationReading &m_leitura;
};
