#pragma once

#include "db/SqlQuery.h"

#include <QList>
#include <QVariant>

// What the station needs to print its labels, read when it opens: the
// label layout of the order's destination, the layouts the station prints
// (IN-list key 33: the destination's, those of the materials the order
// produced, the line's) and the printer graphics packages they need, the
// label numbering, the returns warehouse and whether the company exports to
// the European Union.
class StationLabels
{
public:
    explicit StationLabels(db::Database &database);

    void abre(int empresa, const QVariant &idOrdemProducao, const QVariant &layoutLinha);
    // The layouts the station prints, read now: the destination's, those of
    // the materials the order has produced so far, the line's.
    QList<qlonglong> layouts(const QVariant &idOrdemProducao, const QVariant &layoutLinha);

    QVariant FpLayout; // label layout of the order's destination (null: none)
    bool habilitadoUE = false;

    db::SqlQuery Q_ParametrosVendas;
    db::SqlQuery Q_ParametroNumeroEtiqueta;
    db::SqlQuery Q_VerificaDestino;
    db::SqlQuery Q_EtiquetasMaterial;
    db::SqlQuery Q_Grf;

private:
    db::Database *m_db;
};
