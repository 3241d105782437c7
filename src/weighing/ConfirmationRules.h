#pragma once

#include "LabelRefusal.h"

#include <QCoreApplication>
#include <QString>
#include <QVariant>

class ProductSelection;

// The confirmation's rules on what a weighing brings to an order, kept in
// one place: the confirmation of a weighing of its own and every box of a
// group (a hook rack, a stock or carcass-rail pallet, boxes grouped by lot)
// run the same ones. Each returns the refusal (empty when the rule lets the
// weighing through) and changes nothing.
class ConfirmationRules
{
    Q_DECLARE_TR_FUNCTIONS(ConfirmationRules)

public:
    // The plant's settings the rules depend on.
    struct Planta
    {
        int exigeMateriaPrimaOP = 0;
        int versaoControleEstoque = 1;
        int utilizaRendimento = 0;
        QString origem; // the entry's line: 'I' industrial, 'T' carcass rail, ...
        QString usuario;
    };

    // Without a product selection (a station not yet opened on an entry)
    // the product and lot rules have nothing to check.
    ConfirmationRules(const ProductSelection *selecao, Planta planta);

    // The product against the order's receivings, then against the entry's
    // family. A receiving refusal is only a message (Forma::Mensagem); a
    // family refusal is the label's.
    LabelRefusal produto(const QString &codigo, const QVariant &ordem, const QVariant &tabela) const;

    // Whether the plant counts pieces against the order's plan.
    bool contaPecas() const;
    // Pieces exhausted, where the plant counts them: the product's
    // remaining pieces below those weighed now (kilograms left, on an
    // industrial line).
    LabelRefusal pecas(double restantesPc, double restantesKg, int pecas) const;

    // With yield control (not on a carcass-rail line): a lot is given and the
    // operator may use it for the species.
    bool exigeLote() const;
    LabelRefusal lote(const QString &numeroLote, const QVariant &idParametroLote, const QVariant &especie) const;

private:
    const ProductSelection *m_selecao;
    Planta m_planta;
};
