#pragma once

#include "LabelRefusal.h"
#include "StationContext.h"
#include "TraceabilityLabel.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVariant>

class DestinationRequirements;
namespace db {
class Database;
}

// The checks of a carcass piece read by its traceability label, weighed as
// a carcass of its own: the label's form, not read before (the slaughter
// record's piece flags, also those of the pieces the product is composed
// of, a weighing of the order, the labels already read for the rack), the
// slaughter record and its carcass weighing (a piece received traced from
// another plant counts as weighed), the production
// entry's slaughter date, the origin the line allows and what the order's
// destination markets demand. Reads only: the recording locks the slaughter
// record, and a unique index keeps one weighing per label and order.
class CarcassValidation
{
    Q_DECLARE_TR_FUNCTIONS(CarcassValidation)

public:
    struct Leitura
    {
        QString codBarra;          // as read
        QVariant idOrdemProducao;  // the current order item
        QString codigoProduto;     // the product field
        QString formaMovimentacao; // vFormaMovimentacao
        QStringList lidas;         // labels already read for the rack (normal form)
        bool lendoGancheira = false;
    };

    struct Resultado
    {
        LabelRefusal recusa;
        TraceabilityLabel etiqueta;
        double idCarcacaPesagem = 0;
        QVariant idEnderecoAlmoxarifado;
        QVariant idEspecie, idTipificacao, idQualidade;
        double minimoMesesCronologia = 0, maximoMesesCronologia = 0;
        QVariant dataAbate;
        // The refusal shows as an information box and leaves the label field
        // for the product (no product typed).
        bool semProduto = false;

        bool aceita() const { return !recusa.recusada(); }
    };

    CarcassValidation(db::Database &db, const StationContext &ctx, DestinationRequirements &destino);

    Resultado valida(const Leitura &leitura);

private:
    db::Database *m_db;
    StationContext m_ctx;
    DestinationRequirements *m_destino;
};
