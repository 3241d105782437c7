#pragma once

#include "WeighingReversal.h"
#include "WeighingStation.h"

#include <QCoreApplication>
#include <QVariant>

#include <memory>

// The station's reversal keys: F10 ("F10-&Ultima") reverses the order's
// last weighing, or the whole hook rack its box hangs on; Alt+F10
// ("Alt+F10-Et&iq.") reverses what a label read or typed in the reversal
// dialog points to. The operator is asked first, with no transaction open;
// then one short transaction reverses it (WeighingReversal), and the grids,
// the totals and the next piece number are read again.
class StationReversal
{
    Q_DECLARE_TR_FUNCTIONS(StationReversal)

public:
    explicit StationReversal(WeighingStation &station);
    ~StationReversal();

    // F10: ignored while the grid of the order's weighings is empty.
    void SpeedButton11Click();
    // Alt+F10.
    void btnEstornarEtiquetasClick();

    WeighingReversal &estorno() { return *m_estorno; }
    // What the last key did, for the scripted station and tests: nothing
    // asked or answered No (not estornado, no refusal), reversed, or refused.
    const WeighingReversal::Resultado &ultimoResultado() const { return m_ultimo; }

private:
    void estorna(const WeighingReversal::Alvo &alvo, const QVariant &ordem);
    void atualiza();

    WeighingStation &m_s;
    std::unique_ptr<WeighingReversal> m_estorno;
    WeighingReversal::Resultado m_ultimo;
};
