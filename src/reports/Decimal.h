#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace reports {

// A weight or count kept in exact thousandths, so a sum over thousands of
// weighings is the server's SUM to the last gram, never a float's drift.
class Decimal
{
public:
    constexpr Decimal() = default;
    static constexpr Decimal fromThousandths(qint64 thousandths)
    {
        Decimal d;
        d.m_thousandths = thousandths;
        return d;
    }
    static Decimal fromInteger(qint64 value) { return fromThousandths(value * 1000); }
    // A value read from the database (numeric, integer or text); null is zero.
    static Decimal fromVariant(const QVariant &value);

    qint64 thousandths() const { return m_thousandths; }
    double toDouble() const { return double(m_thousandths) / 1000.0; }

    Decimal &operator+=(Decimal other)
    {
        m_thousandths += other.m_thousandths;
        return *this;
    }
    friend Decimal operator+(Decimal a, Decimal b) { return a += b; }
    friend bool operator==(Decimal a, Decimal b) { return a.m_thousandths == b.m_thousandths; }

    // The quotient rounded half away from zero to thousandths; zero for a zero divisor.
    Decimal dividedBy(qint64 divisor) const;
    // '.' decimal point, ',' between thousands when asked; rounded half away
    // from zero to at most three decimals.
    QString format(int decimals, bool groupThousands = true) const;

private:
    qint64 m_thousandths = 0;
};

} // namespace reports
