#pragma once

#include <QList>

// How one weighed weight is shared among the pieces it covers (a hook rack
// of several pieces, a manual weighing of a quantity): every piece but the
// last gets Round(total / pieces * 1000) / 1000, rounded half to even at the
// gram; the last gets what is left, so the pieces add up exactly to the
// total. Pieces <= 0 count as 1. Worked in whole grams, so no rounding error
// accumulates.
QList<double> DivisaoPecas(double total, int pecas);

// The same in grams (thousandths of a kilogram); the total is in grams too.
QList<qint64> DivisaoPecasGramas(qint64 totalGramas, int pecas);

// A weight in kilograms as whole grams (to the nearest gram).
qint64 gramas(double quilos);
