#pragma once

#include "LabelsRead.h"

#include <QCoreApplication>
#include <QString>
#include <memory>

class StationReading;
class WeighingStation;

// The station's side of a carcass traceability label: translated to its
// quarter's box where the plant prints quarter labels (the caller reads the
// box as a stock label), or checked as a carcass (CarcassValidation) and
// linked to the weighing; pieces of a hook rack are gathered in the
// labels-read list until the rack is complete.
class TraceabilityReading
{
    Q_DECLARE_TR_FUNCTIONS(TraceabilityReading)

public:
    TraceabilityReading(WeighingStation &station, StationReading &leitura);
    ~TraceabilityReading();

    // Reads CodBarra. Returns the quarter box's number to read as a stock
    // label, or empty when the label was handled here (accepted or refused).
    QString ValidaEtiquetaRastreabilidade();

    // The labels read for the current rack (null when no rack is read or
    // its reading was cancelled).
    LabelsRead *etiquetasLidas() const;
    // The rack's list discarded (recorded, or the station reset).
    void descartaLidas();
    // Whether the hook-rack box may change: not while a rack's labels are
    // read (false, with the operator's message).
    bool alteraGancheira();
    // The hook-rack counter changed while labels are read: false (and the
    // operator's message) when it would go below the labels already read;
    // else the list expects that many pieces.
    bool alteraPecas(int pecas);

private:
    QString quarteio(const QString &normalizada, qint64 registro, int banda, int peca);

    WeighingStation &m_s;
    StationReading &m_leitura;
    std::unique_ptr<LabelsRead> m_lidas;
};
