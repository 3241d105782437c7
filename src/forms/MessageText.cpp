/*
 * Normalises line breaks and trims message texts, leaving the caller's string unchanged.
 */
#include "MessageText.h"

QString MessageText::forDisplay(const QString &text)
{
    QString result = text;
    // Pairs go first; otherwise each CR LF would end up as two line breaks.
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

QString MessageText::trimmed(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size() - 1;
    while (first <= last && text.at(first).unicode() <= ' ')
        ++first;
    while (last >= first && text.at(last).unicode() <= ' ')
        --last;
    // For two blanks first is 2 and last is 1, giving length 0.
    return text.mid(first, last - first + 1);
}
