#include "Formats.h"

#include <QRegularExpression>
#include <cmath>

namespace {
QChar s_decimal = QLatin1Char(',');
QChar s_thousands = QLatin1Char('.');
} // namespace

namespace Formats {

QChar decimalSeparator()
{
    return s_decimal;
}

QChar thousandSeparator()
{
    return s_thousands;
}

void setSeparators(QChar decimal, QChar thousands)
{
    s_decimal = decimal;
    s_thousands = thousands;
}

QString number(double value, int decimals, bool groupThousands)
{
    QString digits = QString::number(std::fabs(value), 'f', decimals);
    const bool negative = value < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString whole = digits.section(QLatin1Char('.'), 0, 0);
    const QString fraction = digits.section(QLatin1Char('.'), 1, 1);
    if (groupThousands) {
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, s_thousands);
    }
    QString result = negative ? QStringLiteral("-") + whole : whole;
    if (decimals > 0)
        result += s_decimal + fraction;
    return result;
}

} // namespace Formats
