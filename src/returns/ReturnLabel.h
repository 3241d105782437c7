#pragma once

#include "LabelComposer.h"
#include "db/Database.h"

#include <QCoreApplication>
#include <QString>
#include <QVariantMap>

// The label of a box booked by a return, read from the box as it is stored:
// its layout (the layout of the product's material), the values the layout
// may name (every field of a label job, those a return box has none for
// empty; the station's own, MAQUINA and EMPRESA_CONECTADA, are the
// composer's), and whether the product's labels are printed at all. A second
// copy reads the same box the same way.
class ReturnLabel
{
    Q_DECLARE_TR_FUNCTIONS(ReturnLabel)

public:
    bool found = false;
    bool imprime = false; // the product's production labels are printed
    qint64 idLayout = 0;  // 0: the product has no layout
    QString numeroCaixa;
    QVariantMap params;

    static ReturnLabel read(db::Database &db, qint64 idLoteEntrada);

    // The label's bytes; throws std::exception with the operator's text when
    // the layout is missing or cannot be composed.
    QByteArray compose(const LabelComposer &composer) const;

    // The composer the module's windows print return labels with, set by
    // the module at start-up; unset, composing refuses in words.
    static void setModuleComposer(LabelComposer composer);
    static const LabelComposer &moduleComposer();
};
