// Bytes of any content through the packet splitter, cut into reads drawn
// from the input: nothing may crash, the packets do not depend on how the
// bytes were cut into reads, and with the texts kept every packet starts and
// ends with them.

#include "FuzzInput.h"
#include "devices/PacketSplitter.h"

#include <QByteArray>
#include <QStringList>
#include <cstdlib>

namespace {

QStringList packets(PacketSplitter &splitter, const QByteArray &bytes, FuzzInput *cuts)
{
    QStringList result;
    const auto connection = QObject::connect(&splitter, &PacketSplitter::packet,
                                             [&result](const QString &packet) { result << packet; });
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype length = cuts ? 1 + cuts->byte() % 16 : bytes.size();
        splitter.feed(bytes.mid(at, length));
        at += length;
    }
    QObject::disconnect(connection);
    splitter.reset();
    return result;
}

QString text(FuzzInput &input)
{
    // Start and stop texts of 0 to 3 characters from a small alphabet, so
    // they also occur in the data.
    const int length = input.byte() % 4;
    QString result;
    for (int i = 0; i < length; ++i)
        result += QLatin1Char(char('A' + input.byte() % 4));
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    PacketSplitter splitter;
    splitter.setStartString(text(input));
    splitter.setStopString(text(input));
    const bool include = input.byte() & 1;
    splitter.setIncludeStrings(include);

    const size_t dataSize = input.restSize() / 2;
    QByteArray bytes(reinterpret_cast<const char *>(input.rest()), qsizetype(dataSize));
    for (char &c : bytes)
        c = char('A' + uint8_t(c) % 6); // mostly text characters
    FuzzInput cuts(input.rest() + dataSize, input.restSize() - dataSize);

    const QStringList whole = packets(splitter, bytes, nullptr);
    // Below the packet size limit the cut into reads must not matter.
    const bool hasTexts = !splitter.startString().isEmpty() || !splitter.stopString().isEmpty();
    if (hasTexts && bytes.size() < splitter.maxSize()) {
        if (packets(splitter, bytes, &cuts) != whole)
            std::abort();
    }
    if (include) {
        for (const QString &packet : whole) {
            if (!packet.startsWith(splitter.startString()) || !packet.endsWith(splitter.stopString()))
                std::abort();
        }
    }
    return 0;
}
