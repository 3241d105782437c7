#pragma once

#include "WeighingStation.h"

#include <QString>

// The station's showing: the order, the plant's settings, the operator's
// permissions, the initial mode and the scales read and applied once, and the
// reading of labels set up with them. A part of the station's own
// implementation (it sets the station's private state), kept in its own
// file by concern.
class WeighingStation::Abertura
{
public:
    explicit Abertura(WeighingStation &station);

    void abre();

    // The mode the station opens in: the line's default form ('B', 'M',
    // 'L', 'A'; empty is 'B'), reader for an entry with a slaughter date,
    // and scale instead of a manual mode the operator may not use.
    static int modoInicial(const QString &formaPadrao, bool temAbate, bool manualHabilitado);

private:
    void abreLeitura();
    // Stock-control version 2 hides the mode selector and fixes the lot.
    void aplicaVersaoControleEstoque();

    WeighingStation &m_s;
};
