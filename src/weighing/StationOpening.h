#pragma once

class WeighingStation;

// The station's showing: the order, the plant's settings, the operator's
// permissions, the initial mode and the scales read and applied once, and the
// reading of labels set up with them.
class StationOpening
{
public:
    explicit StationOpening(WeighingStation &station);

    void abre();

private:
    void abreLeitura();
    // Stock-control version 2 hides the mode selector and fixes the lot.
    void aplicaVersaoControleEstoque();

    WeighingStation &m_s;
};
