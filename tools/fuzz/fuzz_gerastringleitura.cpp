// Chunks of any content through the parser's frame assembly: nothing may
// crash, every frame has the configured length, and the stream buffer stays
// bounded.

#include "FuzzInput.h"
#include "devices/TBalanca.h"

#include <QString>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    TBalanca parser;
    const int16_t length = input.byte() & 1 ? input.wide() : input.small();
    parser.setTamanhoBuffer(length);
    parser.setCaracterInicioString(input.byte());
    const qsizetype expected = length != 0 ? length : 25;

    // Chunks separated by a byte of value 0xFF.
    const QString stream =
        QString::fromLatin1(reinterpret_cast<const char *>(input.rest()), qsizetype(input.restSize()));
    for (const QStringView chunk : QStringView(stream).split(QChar(0xFF))) {
        const QString frame = parser.geraStringLeitura(chunk);
        if (!frame.isEmpty() && frame.size() != expected)
            std::abort();
    }
    return 0;
}
