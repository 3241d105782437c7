#include "TBalanca.h"

#include "NumberText.h"
#include "core/Formats.h"

#include <QVarLengthArray>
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

// A weight or weighing-number field: the first comma and the first point are
// dropped; what is left must be digits and spaces with at most one more
// point (the digits-only text of SomenteDigitos compared with the field
// without that point and its spaces), and convert as a number.
bool numeroDoCampo(QStringView field, double *value)
{
    Buffer text(field.begin(), field.end());
    removeFirst(text, QLatin1Char(','));
    removeFirst(text, QLatin1Char('.'));
    int points = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('.'))
            ++points;
        else if (!isDigit(c) && c != QLatin1Char(' '))
            return false;
    }
    if (points > 1)
        return false;
    return NumberText::toDouble(view(text), Formats::decimalSeparator(), value);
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

void TBalanca::restaura()
{
    FPeso = FPesoAnterior;
    FPesoEstavel = FPesoEstavelAnterior;
}

void TBalanca::processarString(QStringView frame)
{
    try {
        processar(frame);
    } catch (...) {
        // Only memory exhaustion can land here; the frame is then ignored.
        FStringProcessada = false;
        restaura();
    }
}

void TBalanca::processar(QStringView frame)
{
    FStringProcessada = false;

    if (FTamanhoBuffer > 0 && frame.size() != FTamanhoBuffer) {
        restaura();
        return;
    }

    if (FFormaEnvioPeso == 1) {
        const double indicador = ExtraiIndicadorPesagem(frame);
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
            restaura();
            return;
        }
        FStringProcessada = true;
        FPeso = ExtraiPesoColchetes(frame);
    } else {
        const double peso = ExtraiPeso(frame);
        if (!std::isfinite(peso)) {
            restaura();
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
        // A bracketed weight counts once it arrived three times in a row.
        if (FPeso == FPesoAnteriorChecagem)
            increment(QuantidadeChecagemPeso);
        else
            QuantidadeChecagemPeso = 0;
        FPesoAnteriorChecagem = FPeso;
        if (QuantidadeChecagemPeso >= 2) {
            FStringProcessada = true;
        } else {
            FPeso = FPesoAnterior;
            FPesoEstavelAnterior = FPesoEstavel;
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

double TBalanca::ExtraiPeso(QStringView frame)
{
    Buffer text;
    withoutCrLf(frame, text);
    double numero = 0;
    if (!numeroDoCampo(copy(view(text), FPosicaoInicioPeso, FTamanhoPeso), &numero))
        return FPesoAnterior;
    return numero / DivisorDecimais();
}

double TBalanca::ExtraiIndicadorPesagem(QStringView frame)
{
    Buffer text;
    withoutCrLf(frame, text);
    const QStringView tail =
        copy(view(text), FPosicaoInicioIndicadorPesagem, std::numeric_limits<int>::max());
    const qsizetype space = tail.indexOf(QLatin1Char(' '));
    // The number runs up to its space; the weight starts right after it.
    FTamanhoIndicadorPesagem = qint16(space < 0 ? 0 : space + 1);
    FPosicaoInicioPeso = qint16(FPosicaoInicioIndicadorPesagem + FTamanhoIndicadorPesagem);
    double numero = 0;
    if (!numeroDoCampo(copy(view(text), FPosicaoInicioIndicadorPesagem, FTamanhoIndicadorPesagem), &numero))
        return vSeqPesagemAnterior;
    return numero;
}

double TBalanca::ExtraiPesoColchetes(QStringView frame)
{
    const QChar separator = Formats::decimalSeparator();
    Buffer text;
    withoutCrLf(frame, text);
    removeFirst(text, QLatin1Char('['));
    removeFirst(text, QLatin1Char(']'));
    for (QChar &c : text) {
        if (c == QLatin1Char('.'))
            c = separator;
    }
    FPesoEstavel = !text.isEmpty() && (text[0] == QLatin1Char('-') || isDigit(text[0]));
    if (!text.isEmpty() && text[0] == QLatin1Char('U'))
        text.remove(0);

    double numero = 0;
    if (!NumberText::toDouble(view(text), separator, &numero))
        return FPesoAnterior;
    if (numero == FPesoAnterior)
        increment(QuantidadeVezesPesoVerificado);
    else
        QuantidadeVezesPesoVerificado = 0;
    if (FUtilizaEstabilizacaoBalanca == 0 && QuantidadeVezesPesoVerificado < FQuantidadeVerificacoesPeso)
        FPesoEstavel = false;
    if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
        FPesoEstavel = false;
    FPesoAnterior = FPeso;
    return numero;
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
