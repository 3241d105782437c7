#pragma once

#include <QString>

// What a raw-material barcode is, told from its first characters: a
// carcass quarter's traceability label ('R', but not "RP"), a hook rack
// ('G'), a pallet ('P'), a set of boxes of one lot ("OP" production boxes,
// "RP" received items), or else a stock box. Decided on the trimmed text.
enum class LabelKind
{
    Vazia,
    Rastreabilidade,
    Gancheira,
    Pallet,
    AgrupadaPorLote,
    Estoque,
};

LabelKind classificaEtiqueta(const QString &codBarra);
