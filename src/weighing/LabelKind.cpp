/*
 * Sorts a barcode by its leading letters.
 */
#include "LabelKind.h"

LabelKind classificaEtiqueta(const QString &codBarra)
{
    if (codBarra.isEmpty())
        return LabelKind::Vazia;
    // Tested before the switch, which would take "RP" for 'R' and "OP" for a stock box.
    if (codBarra.startsWith(QLatin1String("OP")) || codBarra.startsWith(QLatin1String("RP")))
        return LabelKind::AgrupadaPorLote;
    switch (codBarra.at(0).unicode()) {
    case 'R':
        return LabelKind::Rastreabilidade;
    case 'G':
        return LabelKind::Gancheira;
    case 'P':
        return LabelKind::Pallet;
    default:
        return LabelKind::Estoque;
    }
}
