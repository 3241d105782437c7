#include "TBalanca.h"

#include <QVarLengthArray>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

using Buffer = QVarLengthArray<QChar, 128>;

// The characters of a text from a 1-based position, as the plant's text
// routines take them: a position below 1 reads from the first character, a
// position past the end or a count below 1 gives nothing.
QStringView copy(QStringView text, int position, int count)
{
    if (count <= 0)
        return {};
    const qsizetype start = position < 1 ? 0 : qsizetype(position) - 1;
    if (start >= text.size())
        return {};
    return text.mid(start, qMin<qsizetype>(count, text.size() - start));
}

void withoutCrLf(QStringView frame, Buffer &out)
{
    out.clear();
    for (const QChar c : frame) {
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            out.append(c);
    }
}

QStringView view(const Buffer &buffer)
{
    return QStringView(buffer.constData(), buffer.size());
}

// Removes the first occurrence of a character; false when absent.
bool removeFirst(Buffer &text, QChar c)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == c) {
            text.remove(i);
            return true;
        }
    }
    return false;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A weight or weighing-number field: spaces around, digits, at most one
// decimal mark ("," or "."), which is dropped (the field's decimals are
// implied). Anything else (a sign, a letter, an exponent, an inner space, a
// second mark, no digit at all) is no number: a corrupted field must never
// read as some other weight.
bool numeroDoCampo(QStringView field, double *value)
{
    qsizetype begin = 0;
    qsizetype end = field.size();
    while (begin < end && field[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && field[end - 1] == QLatin1Char(' '))
        --end;
    QVarLengthArray<char, 32> digits;
    int marks = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = field[i];
        if (isDigit(c))
            digits.append(char(c.unicode()));
        else if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && marks++ == 0)
            continue;
        else
            return false;
    }
    if (digits.isEmpty())
        return false;
    double result = 0;
    const auto [ptr, ec] = std::from_chars(digits.constData(), digits.constData() + digits.size(), result);
    if (ec != std::errc() || ptr != digits.constData() + digits.size() || !std::isfinite(result))
        return false;
    *value = result;
    return true;
}

void increment(qint32 &counter)
{
    // Saturates: a scale left untouched for years must not wrap the count.
    if (counter < std::numeric_limits<qint32>::max())
        ++counter;
}

} // namespace

TBalanca::TBalanca() = default;

void TBalanca::setCasasDecimaisPeso(qint16 value)
{
    FCasasDecimaisPeso = value;
    m_divisor = double(float(std::pow(10.0, double(value))));
}

void TBalanca::reset()
{
    FPeso = 0;
    FPesoEstavel = false;
    FStringProcessada = false;
    FPesoAnterior = 0;
    FPesoAnteriorChecagem = 0;
    FPesoEstavelAnterior = false;
    FStringSerial.clear();
    QuantidadeVezesPesoVerificado = 0;
    QuantidadeChecagemPeso = 0;
    vSeqPesagemAnterior = 0;
}

// A frame that gives no weight: Peso keeps the last weight read (for
// display), but nothing about it is stable or new, and the repeat counts
// start over (no weight compares equal to "none before"), so a corrupted
// frame can neither be taken as a weight nor help one settle.
void TBalanca::rejeita()
{
    constexpr double Nenhum = std::numeric_limits<double>::quiet_NaN();
    FPesoAnterior = Nenhum;
    FPesoAnteriorChecagem = Nenhum;
    FPesoEstavel = false;
    FPesoEstavelAnterior = false;
    FStringProcessada = false;
    QuantidadeVezesPesoVerificado = 0;
    QuantidadeChecagemPeso = 0;
}

qsizetype TBalanca::TamanhoMaximoQuadro() const
{
    if (FTamanhoBuffer > 0)
        return FTamanhoBuffer;
    // The furthest field the settings place, plus room for what scales send
    // after the weight (tare, unit, checksum, line ends).
    constexpr qsizetype Trailer = 64;
    const auto positive = [](qint16 value) { return qsizetype(qMax<qint16>(value, 0)); };
    return Trailer + positive(FPosicaoInicioPeso) + positive(FTamanhoPeso) +
           positive(FPosicaoCaracterEstabilizacao) + positive(FPosicaoInicioIndicadorPesagem);
}

void TBalanca::processarString(QStringView frame)
{
    try {
        processar(frame);
    } catch (...) {
        // Only memory exhaustion can land here; the frame is then ignored.
        rejeita();
    }
}

void TBalanca::processar(QStringView frame)
{
    FStringProcessada = false;

    if (frame.size() > TamanhoMaximoQuadro() || (FTamanhoBuffer > 0 && frame.size() != FTamanhoBuffer)) {
        rejeita();
        return;
    }

    if (FFormaEnvioPeso == 1) {
        double indicador = 0;
        if (!ExtraiIndicadorPesagem(frame, &indicador)) {
            rejeita();
            return;
        }
        if (indicador != vSeqPesagemAnterior) {
            // A new weighing starts: report it once as zero, stable.
            FPesoAnterior = FPeso;
            FPesoEstavel = true;
            FPeso = 0;
            QuantidadeVezesPesoVerificado = 0;
            FStringProcessada = true;
            vSeqPesagemAnterior = indicador;
            return;
        }
    }

    const bool colchetes = FProtocoloCapturaPeso == 2;
    if (colchetes) {
        if (!precheckColchetes(frame)) {
            rejeita();
            return;
        }
        double peso = 0;
        if (!ExtraiPesoColchetes(frame, &peso)) {
            rejeita();
            return;
        }
        FPeso = peso;
    } else {
        double peso = 0;
        if (!ExtraiPeso(frame, &peso)) {
            rejeita();
            return;
        }
        FPeso = peso;
        if (FPeso == FPesoAnterior)
            increment(QuantidadeVezesPesoVerificado);
        else
            QuantidadeVezesPesoVerificado = 0;

        if (FFormaEnvioPeso == 1)
            FPesoEstavel = true;
        else if (FUtilizaEstabilizacaoBalanca == 1 && CaracterEstabilizacao(frame) == FCaracterPesoEstavel)
            FPesoEstavel = true;
        else if (FUtilizaEstabilizacaoBalanca == 0)
            FPesoEstavel = QuantidadeVezesPesoVerificado >= FQuantidadeVerificacoesPeso;
        else
            FPesoEstavel = false;

        if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
            FPesoEstavel = false;
        if (FUtilizaProtocoloPrt1)
            FPesoEstavel = true;
        FPesoAnterior = FPeso;
        FPesoEstavelAnterior = FPesoEstavel;
    }

    if (colchetes) {
        // A bracketed weight counts once it arrived three times in a row;
        // until then the frame gives no reading.
        if (FPeso == FPesoAnteriorChecagem)
            increment(QuantidadeChecagemPeso);
        else
            QuantidadeChecagemPeso = 0;
        FPesoAnteriorChecagem = FPeso;
        if (QuantidadeChecagemPeso >= 2) {
            FStringProcessada = true;
        } else {
            FPeso = FPesoAnterior;
            FPesoEstavel = false;
            FPesoEstavelAnterior = false;
            FStringProcessada = false;
        }
    } else {
        FStringProcessada = true;
    }
}

// The bracket frame's shape, judged on a copy: one "[" and one "]" at most,
// one point at most, and an "U" only as the first character of what is left.
bool TBalanca::precheckColchetes(QStringView frame) const
{
    qsizetype firstOpen = -1, firstClose = -1, firstPoint = -1, firstU = -1;
    int opens = 0, closes = 0, points = 0, us = 0;
    for (qsizetype i = 0; i < frame.size(); ++i) {
        const QChar c = frame[i];
        if (c == QLatin1Char('[')) {
            if (opens++ == 0)
                firstOpen = i;
        } else if (c == QLatin1Char(']')) {
            if (closes++ == 0)
                firstClose = i;
        } else if (c == QLatin1Char('.')) {
            if (points++ == 0)
                firstPoint = i;
        } else if (c == QLatin1Char('U')) {
            if (us++ == 0)
                firstU = i;
        }
    }
    if (opens > 1 || closes > 1 || points > 1)
        return false;
    if (firstU >= 0) {
        // 1-based position of the first "U" once "[", "]" and "." are removed.
        qsizetype position = firstU + 1;
        for (const qsizetype removed : {firstOpen, firstClose, firstPoint}) {
            if (removed >= 0 && removed < firstU)
                --position;
        }
        if (position >= 2)
            return false;
    }
    return us <= 1;
}

QString TBalanca::CaracterEstabilizacao(QStringView frame) const
{
    return copy(frame, FPosicaoCaracterEstabilizacao, 1).toString();
}

bool TBalanca::ExtraiPeso(QStringView frame, double *peso) const
{
    Buffer text;
    withoutCrLf(frame, text);
    double numero = 0;
    if (!numeroDoCampo(copy(view(text), FPosicaoInicioPeso, FTamanhoPeso), &numero))
        return false;
    const double divisor = DivisorDecimais();
    if (!(divisor > 0) || !std::isfinite(divisor) || !std::isfinite(numero / divisor))
        return false;
    *peso = numero / divisor;
    return true;
}

bool TBalanca::ExtraiIndicadorPesagem(QStringView frame, double *indicador)
{
    Buffer text;
    withoutCrLf(frame, text);
    const QStringView tail =
        copy(view(text), FPosicaoInicioIndicadorPesagem, std::numeric_limits<int>::max());
    const qsizetype space = tail.indexOf(QLatin1Char(' '));
    // The number runs up to its space; the weight starts right after it.
    FTamanhoIndicadorPesagem = qint16(space < 0 ? 0 : space + 1);
    FPosicaoInicioPeso = qint16(FPosicaoInicioIndicadorPesagem + FTamanhoIndicadorPesagem);
    return numeroDoCampo(copy(view(text), FPosicaoInicioIndicadorPesagem, FTamanhoIndicadorPesagem),
                         indicador);
}

// "[12.5]", "[U 12.5]", "[-0.5]": an optional "U" (moving), an optional
// sign, digits with at most one point. Anything else gives no weight.
bool TBalanca::ExtraiPesoColchetes(QStringView frame, double *peso)
{
    Buffer text;
    withoutCrLf(frame, text);
    removeFirst(text, QLatin1Char('['));
    removeFirst(text, QLatin1Char(']'));
    const bool estavel = !text.isEmpty() && (text[0] == QLatin1Char('-') || isDigit(text[0]));
    if (!text.isEmpty() && text[0] == QLatin1Char('U'))
        text.remove(0);

    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    QVarLengthArray<char, 32> ascii;
    if (i < text.size() && text[i] == QLatin1Char('-')) {
        ascii.append('-');
        ++i;
    }
    int digits = 0;
    int points = 0;
    for (; i < text.size() && text[i] != QLatin1Char(' '); ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            ascii.append(char(c.unicode()));
            ++digits;
        } else if (c == QLatin1Char('.') && points++ == 0) {
            ascii.append('.');
        } else {
            return false;
        }
    }
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    if (digits == 0 || i != text.size())
        return false;
    double numero = 0;
    const auto [ptr, ec] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), numero);
    if (ec != std::errc() || ptr != ascii.constData() + ascii.size() || !std::isfinite(numero))
        return false;

    FPesoEstavel = estavel;
    if (numero == FPesoAnterior)
        increment(QuantidadeVezesPesoVerificado);
    else
        QuantidadeVezesPesoVerificado = 0;
    if (FUtilizaEstabilizacaoBalanca == 0 && QuantidadeVezesPesoVerificado < FQuantidadeVerificacoesPeso)
        FPesoEstavel = false;
    if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
        FPesoEstavel = false;
    FPesoAnterior = FPeso;
    *peso = numero;
    return true;
}

QString TBalanca::geraStringLeitura(QStringView chunk)
{
    try {
        return montaLeitura(chunk);
    } catch (...) {
        FStringSerial.clear();
        return QString();
    }
}

QString TBalanca::montaLeitura(QStringView chunk)
{
    constexpr qsizetype MaxBuffer = 200;
    const qsizetype n = FTamanhoBuffer != 0 ? FTamanhoBuffer : 25;
    FStringSerial.append(chunk);
    if (FStringSerial.size() < n)
        return QString();

    const qsizetype start = (FCaracterInicioString >= 0 && FCaracterInicioString <= 0xFFFF)
                                ? FStringSerial.indexOf(QChar(char16_t(FCaracterInicioString)))
                                : -1;
    QString frame;
    if (start < 0) {
        // Nothing here can become a frame; keep the buffer bounded all the same.
    } else if (FStringSerial.size() - start - 1 < n) {
        FStringSerial.remove(0, start);
    } else {
        if (n > 0)
            frame = FStringSerial.mid(start + 1, n);
        FStringSerial.remove(0, start + 1 + qMax<qsizetype>(n, 0));
    }
    if (FStringSerial.size() > MaxBuffer)
        FStringSerial.remove(0, FStringSerial.size() - MaxBuffer);
    return frame;
}
