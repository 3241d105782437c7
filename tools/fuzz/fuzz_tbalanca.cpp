// Frames of any content through the scale parser, with settings drawn from
// the input: nothing may crash, the weight stays a finite number, and a
// frame that gave no reading is never stable.

#include "FuzzInput.h"
#include "core/Formats.h"
#include "devices/TBalanca.h"

#include <QString>
#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    TBalanca parser;
    const uint8_t mode = input.byte();
    parser.setPosicaoCaracterEstabilizacao(input.small());
    parser.setCaracterPesoEstavel(QString(QChar(char16_t(input.byte()))));
    parser.setPosicaoInicioPeso(input.small());
    parser.setTamanhoPeso(mode & 0x80 ? input.wide() : input.small());
    parser.setCasasDecimaisPeso(mode & 0x40 ? input.wide() : input.small());
    parser.setUtilizaEstabilizacaoBalanca(int16_t(input.byte() % 3));
    parser.setQuantidadeVerificacoesPeso(input.small());
    parser.setUtilizaProtocoloPrt1(mode & 0x01);
    parser.setProtocoloCapturaPeso(mode & 0x02 ? 2 : 0);
    parser.setFormaEnvioPeso(mode & 0x04 ? 1 : 0);
    parser.setPosicaoInicioIndicadorPesagem(input.small());
    parser.setTamanhoBuffer(mode & 0x08 ? input.small() : 0);
    Formats::setSeparators(mode & 0x10 ? QLatin1Char(',') : QLatin1Char('.'), QLatin1Char(','));

    // The rest is a stream of frames separated by a byte of value 0xFF.
    const QString stream =
        QString::fromLatin1(reinterpret_cast<const char *>(input.rest()), qsizetype(input.restSize()));
    for (const QStringView frame : QStringView(stream).split(QChar(0xFF))) {
        parser.processarString(frame);
        if (!std::isfinite(parser.Peso()))
            std::abort();
        if (parser.PesoEstavel() && !parser.StringProcessada())
            std::abort();
    }
    return 0;
}
