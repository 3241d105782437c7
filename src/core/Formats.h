#pragma once

#include <QChar>
#include <QString>

// Process-wide display formats. Dates are "dd/mm/yyyy" from the module's
// start; the weighing window switches numbers to '.' decimals and ','
// thousands.
namespace Formats {

inline QString shortDate()
{
    return QStringLiteral("dd/MM/yyyy");
}

QChar decimalSeparator();
QChar thousandSeparator();
void setSeparators(QChar decimal, QChar thousands);

// Formats a number with a fixed number of decimals and, optionally, grouped thousands.
QString number(double value, int decimals, bool groupThousands);

} // namespace Formats
