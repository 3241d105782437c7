/*
 * Formats numbers, dates and database values as text for display. number() does the work for
 * weight, total and quantity, which differ only in decimals and grouping; cell() chooses a format
 * by the variant's type. The two separators kept as variables here do not enter into any of these
 * results.
 */
#include "Formats.h"

#include <QRegularExpression>
#include <cmath>

namespace {
// Only the scale parser reads numbers with these.
QChar s_readDecimal = Formats::DecimalPoint;
QChar s_readThousands = Formats::ThousandsSeparator;
} // namespace

namespace Formats {

QChar decimalSeparator()
{
    return s_readDecimal;
}

QChar thousandSeparator()
{
    return s_readThousands;
}

void setSeparators(QChar decimal, QChar thousands)
{
    s_readDecimal = decimal;
    s_readThousands = thousands;
}

QString number(double value, int decimals, bool groupThousands)
{
    // Infinity and NaN give an empty text.
    if (!std::isfinite(value))
        return QString();
    QString digits = QString::number(std::fabs(value), 'f', decimals);
    // The sign is kept only if a non-zero digit survives rounding: -0.0004 with three decimals
    // gives "0.000", not "-0.000".
    const bool negative = value < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString whole = digits.section(QLatin1Char('.'), 0, 0);
    const QString fraction = digits.section(QLatin1Char('.'), 1, 1);
    if (groupThousands) {
        // Inserts from the right, so earlier positions stay valid: "1234567" becomes "1234,567" at
        // 4, then "1,234,567" at 1. Stopping above 0 avoids a leading separator for "123".
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, ThousandsSeparator);
    }
    QString result = negative ? QStringLiteral("-") + whole : whole;
    if (decimals > 0)
        result += DecimalPoint + fraction;
    return result;
}

QString weight(double kg)
{
    return number(kg, 3, false);
}

QString total(double value)
{
    return number(value, 2, true);
}

QString quantity(double value)
{
    return number(value, 0, true);
}

QString date(const QDate &value)
{
    return value.isValid() ? value.toString(shortDate()) : QString();
}

QString dateTime(const QDateTime &value)
{
    return value.isValid() ? value.toString(shortDate() + QStringLiteral(" HH:mm:ss")) : QString();
}

QString cell(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        // Midnight is taken to mean a date without a time.
        return moment.time() == QTime(0, 0) ? date(moment.date()) : dateTime(moment);
    }
    case QMetaType::QDate:
        return date(value.toDate());
    case QMetaType::Double: {
        const double n = value.toDouble();
        // Below 1e15 a whole double converts to qint64 exactly, so 2.0 reads "2" and never appears
        // in exponent form.
        if (std::isfinite(n) && n == std::trunc(n) && std::fabs(n) < 1e15)
            return QString::number(qint64(n));
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 reads "0.3".
        return QString::number(n, 'g', 15).replace(QLatin1Char('.'), DecimalPoint);
    }
    default:
        return value.toString();
    }
}

} // namespace Formats
