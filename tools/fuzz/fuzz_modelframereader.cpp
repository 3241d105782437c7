// Frames of any content through the readings of the scale models (TOLEDO,
// LIDER, DIGITRON), with settings drawn from the input: nothing may crash; a
// frame read as a weight is no longer than a model sends, its weight is a
// finite number, and models without a sign never read a negative one.

#include "FuzzInput.h"
#include "core/Formats.h"
#include "devices/ModelFrameReader.h"

#include <QString>
#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    static const char *const models[] = {"TOLEDO", "LIDER", "DIGITRON", "OUTRA"};
    const uint8_t mode = input.byte();
    const QString model = QString::fromLatin1(models[mode % 4]);
    const int startCode = mode & 0x10 ? 0 : input.byte();
    const int endCode = input.byte();
    const int stabilityPosition = input.small();
    const int weightPosition = input.small();
    const int weightLength = input.small();
    const int decimals = mode & 0x20 ? input.wide() : input.small();
    const QString stable(QChar(char16_t(input.byte())));
    Formats::setSeparators(mode & 0x40 ? QLatin1Char(',') : QLatin1Char('.'), QLatin1Char(','));

    const QString frame =
        QString::fromLatin1(reinterpret_cast<const char *>(input.rest()), qsizetype(input.restSize()));
    const ModelFrameReader::Reading reading = ModelFrameReader::read(
        frame, model, startCode, endCode, stabilityPosition, weightPosition, weightLength, decimals, stable);
    if (!reading.used)
        return 0;
    if (frame.size() > ModelFrameReader::MaxFrameLength || !std::isfinite(reading.weight))
        std::abort();
    if (model != QLatin1String("LIDER") && reading.weight < 0)
        std::abort();
    return 0;
}
