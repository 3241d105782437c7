#include "DivisaoPecas.h"

#include <cmath>

qint64 gramas(double quilos)
{
    return std::llround(quilos * 1000.0);
}

QList<qint64> DivisaoPecasGramas(qint64 totalGramas, int pecas)
{
    if (pecas <= 0)
        pecas = 1;
    // total / pecas rounded half to even, on the magnitude so that a
    // negative total splits as its positive counterpart does.
    const qint64 magnitude = totalGramas < 0 ? -totalGramas : totalGramas;
    qint64 peca = magnitude / pecas;
    const qint64 resto = magnitude % pecas;
    if (2 * resto > pecas || (2 * resto == pecas && peca % 2 != 0))
        ++peca;
    if (totalGramas < 0)
        peca = -peca;

    QList<qint64> pesos(pecas, peca);
    pesos.last() = totalGramas - peca * (pecas - 1);
    return pesos;
}

QList<double> DivisaoPecas(double total, int pecas)
{
    QList<double> pesos;
    for (qint64 g : DivisaoPecasGramas(gramas(total), pecas))
        pesos.append(double(g) / 1000.0);
    return pesos;
}
