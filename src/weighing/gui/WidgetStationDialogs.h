/*
 * Implements the StationDialogs interface with real windows, so code that holds the interface
 * needs no widgets.
 */
#pragma once

#include "weighing/StationDialogs.h"

#include <QPointer>

class QWidget;
namespace db {
class Database;
}

// The station's dialogs as the plant's windows, modal over the station.
class WidgetStationDialogs : public StationDialogs
{
public:
    WidgetStationDialogs(db::Database &database, QWidget *parent);

    Liberacao liberacaoSupervisor() override;
    bool mensagemPesagem(const QString &texto, int fonte) override;
    std::optional<WeighingReversal::Alvo> etiquetaEstorno(WeighingReversal &estorno,
                                                          const QVariant &idOrdemProducao,
                                                          PacketSplitter *leitor) override;

private:
    // A plain pointer: the database must outlive this object.
    db::Database *m_db;
    // Becomes null if the parent is destroyed, so later dialogs open without a parent.
    QPointer<QWidget> m_parent;
};
