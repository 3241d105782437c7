#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>

// The station's display formats, one per kind of value and fixed for the
// whole process: '.' as decimal and ',' as thousands separator, dates
// "dd/mm/yyyy". Every window and every piece of logic formats through these
// functions, so a value reads the same wherever it is shown, whichever window
// was opened before. Used from the GUI thread only, like the clock and the
// database.
namespace Formats {

// The display separators.
constexpr QChar DecimalPoint = QLatin1Char('.');
constexpr QChar ThousandsSeparator = QLatin1Char(',');

inline QString shortDate()
{
    return QStringLiteral("dd/MM/yyyy");
}

// Formats a number with a fixed number of decimals and, optionally, grouped thousands.
QString number(double value, int decimals, bool groupThousands);

// A weight, "###0.000": 1234.5 is "1234.500".
QString weight(double kg);
// A total (weights and quantities summed), "##,###,##0.00": 1234567.891 is "1,234,567.89".
QString total(double value);
// A whole quantity (pieces, planned and weighed amounts of a list), "#,##0": 2000 is "2,000".
QString quantity(double value);
// "dd/mm/yyyy"; an invalid date is empty.
QString date(const QDate &value);
// "dd/mm/yyyy hh:mm:ss"; an invalid date-time is empty.
QString dateTime(const QDateTime &value);
// A value read from the database as a grid shows it: dates "dd/mm/yyyy" (with
// the time when it is not midnight), whole numbers without decimals, other
// numbers with the decimals they have, anything else as its text.
QString cell(const QVariant &value);

// The decimal separator numbers are read with from scale frames. It is '.'
// (the display's); setSeparators() changes only this reading and never what
// any window shows.
QChar decimalSeparator();
QChar thousandSeparator();
void setSeparators(QChar decimal, QChar thousands);

} // namespace Formats
