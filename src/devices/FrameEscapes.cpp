/*
 * Converts frames between raw characters and a one-line escaped text, with escape() and unescape()
 * as inverses. Whatever escape() writes, unescape() reads back to the same frame, so a change to
 * one needs the matching change in the other.
 */
#include "FrameEscapes.h"

#include <QCoreApplication>

namespace {

int hexValue(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

} // namespace

QString FrameEscapes::escape(QStringView frame)
{
    QString text;
    text.reserve(frame.size() + 8);
    for (const QChar c : frame) {
        const char16_t code = c.unicode();
        // Tested before the printable range, which also holds the backslash; left bare, it would
        // read back as the start of an escape. Codes 0x7F to 0xFF become hex escapes, while higher
        // ones pass unchanged because two digits cannot hold them.
        if (code == '\\')
            text += QLatin1String("\\\\");
        else if (code == '\r')
            text += QLatin1String("\\r");
        else if (code == '\n')
            text += QLatin1String("\\n");
        else if (code >= 0x20 && code < 0x7F)
            text += c;
        else if (code <= 0xFF)
            text += QLatin1String("\\x") +
                    QString::number(code, 16).rightJustified(2, QLatin1Char('0')).toUpper();
        else
            text += c;
    }
    return text;
}

// On failure *frame keeps its old value, as the result is built apart; frame must not be null,
// error may be.
bool FrameEscapes::unescape(QStringView line, QString *frame, QString *error)
{
    QString result;
    result.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c != QLatin1Char('\\')) {
            result += c;
            continue;
        }
        if (i + 1 >= line.size()) {
            if (error)
                *error = QCoreApplication::translate("FrameEscapes", "barra invertida no fim da linha");
            return false;
        }
        const QChar kind = line[++i];
        if (kind == QLatin1Char('\\')) {
            result += QLatin1Char('\\');
        } else if (kind == QLatin1Char('r')) {
            result += QLatin1Char('\r');
        } else if (kind == QLatin1Char('n')) {
            result += QLatin1Char('\n');
        } else if (kind == QLatin1Char('x') && i + 2 < line.size() && hexValue(line[i + 1]) >= 0 &&
                   hexValue(line[i + 2]) >= 0) {
            // For "\x1B" this gives 1 * 16 + 11 = 27. Here i stands on the "x", so the step of 2
            // leaves it on the last digit and the loop moves past.
            result += QChar(char16_t(hexValue(line[i + 1]) * 16 + hexValue(line[i + 2])));
            i += 2;
        } else {
            if (error)
                *error = QCoreApplication::translate("FrameEscapes", "escape inválido na posição %1").arg(i);
            return false;
        }
    }
    *frame = result;
    return true;
}
