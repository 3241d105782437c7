/*
 * Reads a weight and its stability mark out of one frame from a scale with a fixed layout. The
 * read() taking the parameter record hands its fields to the longer one, which finds the start and
 * end characters, cuts the two fields by model, checks the weight field's shape and only then
 * converts and scales it. Positions are 1-based throughout, with 0 for "not found". A frame that
 * fails a check comes back with used false.
 */
#include "ModelFrameReader.h"

#include "NumberText.h"
#include "TParametrizacaoPeriferico.h"
#include "core/Formats.h"

#include <cmath>

namespace {

// 1-based copy with the plant's rules (see TBalanca).
QString copy(QStringView text, qsizetype position, qsizetype count)
{
    if (count <= 0)
        return QString();
    // A position below 1 counts as 1, and a count past the end is cut short; the DIGITRON branch
    // relies on this when the start character is missing.
    const qsizetype start = position < 1 ? 0 : position - 1;
    if (start >= text.size())
        return QString();
    return text.mid(start, qMin(count, text.size() - start)).toString();
}

// 1-based position of a character, 0 when absent (or when no code is set).
qsizetype position(QStringView text, int code)
{
    if (code < 0 || code > 0xFFFF)
        return 0;
    // indexOf gives -1 for an absent character, so adding 1 yields both the 1-based position and
    // the 0 for absent.
    return text.indexOf(QChar(char16_t(code))) + 1;
}

// Digits with spaces around them, an optional leading minus and at most one
// decimal mark ("." or ","): nothing else a scale writes in a weight field.
bool plainNumber(QStringView text, bool sign, bool mark)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    if (sign && i < t.size() && t[i] == QLatin1Char('-'))
        ++i;
    int digits = 0;
    int marks = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else if (mark && (c == QLatin1Char('.') || c == QLatin1Char(',')) && marks++ == 0)
            continue;
        else
            return false;
    }
    // Requires a digit, so an empty field, a lone "-" or a lone "." is refused. With marks
    // allowed, "12.5" passes and "1.2,5" fails at the second mark.
    return digits > 0;
}

QString characterText(int code)
{
    if (code < 0 || code > 0xFFFF)
        return QString();
    return QString(QChar(char16_t(code)));
}

QString digitsOf(QStringView text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

} // namespace

bool ModelFrameReader::TestaReal(const QString &text)
{
    double value = 0;
    return NumberText::toDouble(text, Formats::decimalSeparator(), &value);
}

// Walks the text pair by pair, keeping the latest content. With "<" and ">", "1><2><3>" first
// loses the stray "1>", then yields "2", then "3", which is returned. Each pass that goes on
// removes at least the end text, so the loop finishes; equal delimiters are found at the same
// place and give an empty result.
QString ModelFrameReader::ExtraiEntreDelimitadores(const QString &start, const QString &end,
                                                   const QString &text)
{
    QString s = text;
    QString result;
    if (start.isEmpty() || end.isEmpty())
        return result;
    for (;;) {
        const qsizetype b = s.indexOf(start);
        const qsizetype a = s.indexOf(end);
        if (b >= 0 && a > b) {
            result = s.mid(b + start.size(), a - b - start.size());
            s.remove(0, a + end.size());
        } else if (a >= 0 && b >= 0 && a < b) {
            s.remove(0, a + end.size());
        } else {
            return result;
        }
    }
}

ModelFrameReader::Reading ModelFrameReader::read(QStringView frame, const QString &model, int startCode,
                                                 int endCode, int stabilityPosition, int weightPosition,
                                                 int weightLength, int decimals,
                                                 const QString &stableCharacter)
{
    Reading reading;
    if (frame.size() > MaxFrameLength || decimals < 0 || decimals > MaxDecimals)
        return reading;
    const qsizetype pIni = position(frame, startCode);
    const qsizetype pFim = position(frame, endCode);
    // Compares the first start with the first end in the frame, so an end character ahead of the
    // start makes no pair.
    const bool pair = pIni > 0 && pIni < pFim;
    const QString modelo = model.toUpper();
    if (!pair && !(modelo == QStringLiteral("DIGITRON") && pFim > 0 && pIni == 0))
        return reading;

    // What each model writes in its weight field.
    bool fieldOk = false;
    if (modelo == QStringLiteral("TOLEDO")) {
        // With the start at position 1, stability is read from position 3 and the weight from
        // positions 5 to 10.
        reading.stabilityText = copy(frame, pIni + 2, 1);
        const QString linha = copy(frame, pIni + 4, pFim - pIni - 2);
        reading.weightText = linha.left(6);
        fieldOk = plainNumber(reading.weightText, false, false);
    } else if (modelo == QStringLiteral("LIDER")) {
        const QString linha =
            ExtraiEntreDelimitadores(characterText(startCode), characterText(endCode), frame.toString());
        reading.stabilityText = linha.right(1);
        // The weight stops at the first occurrence of the stability character, so a repeated one
        // is cut off too: "0012,5EE" gives "0012,5", then "0012.5".
        const qsizetype at = reading.stabilityText.isEmpty() ? -1 : linha.indexOf(reading.stabilityText);
        reading.weightText = at < 0 ? QString() : linha.left(at);
        reading.weightText.replace(QLatin1Char(','), QLatin1Char('.'));
        reading.weightText = reading.weightText.trimmed();
        fieldOk = plainNumber(reading.weightText, true, true);
    } else if (modelo == QStringLiteral("DIGITRON")) {
        // The stability position counts from the beginning of the frame, but the weight position
        // below counts from the start character, or from the frame's beginning when there is none.
        reading.stabilityText = copy(frame, stabilityPosition, 1);
        const QString linha = copy(frame, pIni, pFim - 1);
        const QString field = copy(linha, weightPosition, weightLength).trimmed();
        // The decimals are implied: a mark in the field is dropped, a sign
        // or any other character makes it no weight.
        fieldOk = plainNumber(field, false, true);
        reading.weightText = digitsOf(field);
    } else {
        return reading;
    }
    // A refused field still leaves its texts in the reading, so callers must look at used before
    // weight.
    if (!fieldOk)
        return reading;

    double number = 0;
    if (!NumberText::toDouble(reading.weightText.trimmed(), Formats::decimalSeparator(), &number))
        return reading;
    // "001234" with 2 decimals gives 1234 / 100 = 12.34. A decimal point already in a LIDER field
    // does not prevent this division.
    const double weight = number / std::pow(10.0, decimals);
    if (!std::isfinite(weight))
        return reading;
    reading.used = true;
    reading.weight = weight;
    // An exact, case-sensitive comparison; the stability text has at most one character, so a
    // longer setting cannot match.
    reading.stable = reading.stabilityText == stableCharacter;
    return reading;
}

// Six neighbouring arguments are numbers, so swapping two of them would still compile; keep them
// in the other overload's order.
ModelFrameReader::Reading ModelFrameReader::read(QStringView frame, const TParametrizacaoPeriferico &params)
{
    return read(frame, params.Balanca, params.CaracterInicio, params.CaracterFim, params.PosicoesInicioEstab,
                params.PosicoesInicioPeso, params.TamanhoString, params.NumeroDecimais, params.CaracterEstab);
}
