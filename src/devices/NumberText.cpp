/*
 * Checks a number's text character by character while copying it into an ASCII buffer, then lets
 * std::from_chars convert the copy, which makes the result independent of the locale. With "," as
 * separator, " -12,5 " is copied as "-12.5". *value is written only on success.
 */
#include "NumberText.h"

#include <QVarLengthArray>
#include <charconv>
#include <cmath>

namespace {

bool isDigit(QChar c)
{
    // QChar::isDigit would also accept digits of other scripts, which cannot be narrowed to char.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

bool NumberText::toDouble(QStringView text, QChar decimalSeparator, double *value)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;

    // Copied to plain characters with '.' as separator for std::from_chars.
    QVarLengthArray<char, 64> ascii;
    qsizetype i = begin;
    if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        // A leading plus is skipped without being copied, since std::from_chars does not accept
        // one.
        if (text[i] == QLatin1Char('-'))
            ascii.append('-');
        ++i;
    }
    int mantissaDigits = 0;
    bool separatorSeen = false;
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            ascii.append(char(c.unicode()));
            ++mantissaDigits;
        } else if (c == decimalSeparator && !separatorSeen) {
            ascii.append('.');
            separatorSeen = true;
        } else {
            break;
        }
    }
    // Digits may stand on either side of the separator: "5," and ",5" pass, a lone "," does not.
    if (mantissaDigits == 0)
        return false;
    if (i < end && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ascii.append('e');
        ++i;
        if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            ascii.append(char(text[i].unicode()));
            ++i;
        }
        int exponentDigits = 0;
        for (; i < end && isDigit(text[i]); ++i) {
            ascii.append(char(text[i].unicode()));
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    if (i != end)
        return false;

    double result = 0;
    const auto [ptr, ec] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), result);
    // "1e999" has a valid form but is out of range, and is refused here.
    if (ec != std::errc() || ptr != ascii.constData() + ascii.size() || !std::isfinite(result))
        return false;
    *value = result;
    return true;
}
