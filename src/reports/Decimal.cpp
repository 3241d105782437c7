/*
 * Keeps amounts as whole thousandths in a 64-bit integer, so adding them brings no binary fraction
 * errors. Values enter from query variants, can be divided, and leave as text. Rounding works on
 * the magnitude with halves going away from zero, and the sign is put back afterwards.
 */
#include "Decimal.h"

#include <cmath>

namespace reports {

Decimal Decimal::fromVariant(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return fromInteger(value.toLongLong());
    case QMetaType::QString: {
        // Exact from the text: digits after the third decimal are rounded.
        const QString text = value.toString().trimmed();
        // The sign is kept apart because the whole part of "-0.5" is 0 and would lose it.
        const bool negative = text.startsWith(QLatin1Char('-'));
        const QString digits = negative ? text.mid(1) : text;
        const qsizetype point = digits.indexOf(QLatin1Char('.'));
        const qint64 whole = digits.left(point < 0 ? digits.size() : point).toLongLong();
        QString fraction = point < 0 ? QString() : digits.mid(point + 1);
        // The fourth decimal alone decides: "12.3456" gives 12000 + 345 + 1 = 12346 thousandths.
        const bool roundUp = fraction.size() > 3 && fraction.at(3) >= QLatin1Char('5');
        fraction = QString(fraction + QStringLiteral("000")).left(3);
        const qint64 units = whole * 1000 + fraction.toLongLong() + (roundUp ? 1 : 0);
        return fromThousandths(negative ? -units : units);
    }
    default:
        // A numeric(…,3) read as a double comes back exactly when rounded to thousandths.
        return fromThousandths(std::llround(value.toDouble() * 1000.0));
    }
}

Decimal Decimal::dividedBy(qint64 divisor) const
{
    if (divisor == 0)
        return {};
    // Doubling both sides adds half a divisor without losing it when odd: 5 / 2 is (10 + 2) / 4 =
    // 3.
    const qint64 magnitude = (std::abs(m_thousandths) * 2 + std::abs(divisor)) / (2 * std::abs(divisor));
    return fromThousandths((m_thousandths < 0) != (divisor < 0) ? -magnitude : magnitude);
}

QString Decimal::format(int decimals, bool groupThousands) const
{
    decimals = qBound(0, decimals, 3);
    qint64 scale = 1;
    for (int i = decimals; i < 3; ++i)
        scale *= 10;
    // For two decimals scale is 10, so 12345 thousandths become 1235 and print as 12.35.
    const qint64 magnitude = (std::abs(m_thousandths) * 2 + scale) / (2 * scale); // in 10^-decimals
    qint64 unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    QString whole = QString::number(magnitude / unit);
    if (groupThousands) {
        // Working from the right keeps the remaining positions valid: 1234567, 1234,567,
        // 1,234,567.
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    }
    // No minus on a value that rounds to zero: -0.004 prints as 0.00.
    QString text = (m_thousandths < 0 && magnitude != 0) ? QStringLiteral("-") + whole : whole;
    if (decimals > 0)
        text +=
            QLatin1Char('.') + QString::number(magnitude % unit).rightJustified(decimals, QLatin1Char('0'));
    return text;
}

} // namespace reports
