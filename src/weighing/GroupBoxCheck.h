#pragma once

#include "LabelRefusal.h"
#include "WeighingRecorder.h"

#include <QCoreApplication>
#include <QHash>
#include <QPair>
#include <QString>

class StationReading;
class WeighingStation;

// One box of a group (a hook rack, a stock or carcass-rail pallet, boxes
// grouped by lot) checked as a box read alone is: the stock label's
// validation, the line's origins and the order's markets, then the
// confirmation's rules (ConfirmationRules: the product against the order's
// receivings and the entry's family, the pieces left, the lot) on the order
// the box goes to. Reading only, and nothing shown: the outcome is the
// caller's to show. The recording checks again under its
// locks. One object per pass over a group: the pieces of its boxes add up
// against what the order has left.
class GroupBoxCheck
{
    Q_DECLARE_TR_FUNCTIONS(GroupBoxCheck)

public:
    enum class Grupo
    {
        Gancheira,
        Pallet, // any pallet, and boxes grouped by lot
    };

    GroupBoxCheck(WeighingStation &station, StationReading &leitura, Grupo grupo);

    // The box checked and turned into its weighing with its label's weight,
    // or the refusal (not shown: the caller shows it and ends the group).
    LabelRefusal verifica(const QString &numero, WeighingRecorder::Pedido &pedido);

private:
    // The product's pieces and kilograms the order's table has left.
    QPair<double, double> restantes(const QVariant &tabela, qint64 codigoProduto) const;

    WeighingStation &m_s;
    StationReading &m_leitura;
    Grupo m_grupo;
    // By order and product, for the boxes checked so far: their pieces, and
    // what the product rules and the order's plan said (read once a pass).
    QHash<QString, int> m_pecas;
    QHash<QString, LabelRefusal> m_produtos;
    QHash<QString, QPair<double, double>> m_restantes;
};
