#include "ModelFrameReader.h"

#include "NumberText.h"
#include "Rotinas.h"
#include "TParametrizacaoPeriferico.h"
#include "core/Formats.h"

#include <cmath>

namespace {

// 1-based copy with the plant's rules (see TBalanca).
QString copy(QStringView text, qsizetype position, qsizetype count)
{
    if (count <= 0)
        return QString();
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
    return text.indexOf(QChar(char16_t(code))) + 1;
}

QString characterText(int code)
{
    if (code < 0 || code > 0xFFFF)
        return QString();
    return QString(QChar(char16_t(code)));
}

} // namespace

bool ModelFrameReader::TestaReal(const QString &text)
{
    double value = 0;
    return NumberText::toDouble(text, Formats::decimalSeparator(), &value);
}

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
    const qsizetype pIni = position(frame, startCode);
    const qsizetype pFim = position(frame, endCode);
    const bool pair = pIni > 0 && pIni < pFim;
    const QString modelo = model.toUpper();
    if (!pair && !(modelo == QStringLiteral("DIGITRON") && pFim > 0 && pIni == 0))
        return reading;

    if (modelo == QStringLiteral("TOLEDO")) {
        reading.stabilityText = copy(frame, pIni + 2, 1);
        const QString linha = copy(frame, pIni + 4, pFim - pIni - 2);
        reading.weightText = linha.left(6);
    } else if (modelo == QStringLiteral("LIDER")) {
        const QString linha =
            ExtraiEntreDelimitadores(characterText(startCode), characterText(endCode), frame.toString());
        reading.stabilityText = linha.right(1);
        const qsizetype at = reading.stabilityText.isEmpty() ? -1 : linha.indexOf(reading.stabilityText);
        reading.weightText = at < 0 ? QString() : linha.left(at);
        reading.weightText.replace(QLatin1Char(','), QLatin1Char('.'));
        reading.weightText = reading.weightText.trimmed();
    } else if (modelo == QStringLiteral("DIGITRON")) {
        reading.stabilityText = copy(frame, stabilityPosition, 1);
        const QString linha = copy(frame, pIni, pFim - 1);
        reading.weightText = SomenteDigitos(copy(linha, weightPosition, weightLength).trimmed());
    } else {
        return reading;
    }

    double number = 0;
    if (!NumberText::toDouble(reading.weightText.trimmed(), Formats::decimalSeparator(), &number))
        return reading;
    reading.used = true;
    reading.weight = number / std::pow(10.0, decimals);
    reading.stable = reading.stabilityText == stableCharacter;
    return reading;
}

ModelFrameReader::Reading ModelFrameReader::read(QStringView frame, const TParametrizacaoPeriferico &params)
{
    return read(frame, params.Balanca, params.CaracterInicio, params.CaracterFim, params.PosicoesInicioEstab,
                params.PosicoesInicioPeso, params.TamanhoString, params.NumeroDecimais, params.CaracterEstab);
}
