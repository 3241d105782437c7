/*
 * Builds the byte frames for the simulated scale formats and maps format names to the enum.
 * frame() first turns the weight into a six-digit field through digits(), then wraps it in the
 * chosen format's markers.
 */
#include "ScaleFrames.h"

#include <QtGlobal>
#include <cmath>

namespace {

// Must keep the order of ScaleFrames::Format, because formatFromName casts the index found here to
// that enum.
const char *const Names[] = {"generic", "repeat", "bracket", "sequence", "toledo", "lider", "digitron"};

QByteArray digits(double weight, int decimals)
{
    // 12.345 with 3 decimals scales to 12345 and becomes "012345"; a negative weight gives
    // "000000".
    const double scaled = std::round(qMax(0.0, weight) * std::pow(10.0, decimals));
    const qint64 value = qint64(qMin(scaled, 999999.0));
    return QByteArray::number(value).rightJustified(6, '0');
}

} // namespace

QStringList ScaleFrames::formatNames()
{
    QStringList names;
    for (const char *name : Names)
        names << QString::fromLatin1(name);
    return names;
}

bool ScaleFrames::formatFromName(const QString &name, Format *format)
{
    const int index = formatNames().indexOf(name.toLower());
    if (index < 0)
        return false;
    *format = Format(index);
    return true;
}

QByteArray ScaleFrames::frame(Format format, double weight, bool stable, int decimals, int sequence)
{
    const QByteArray w = digits(weight, decimals);
    switch (format) {
    case Format::Generic:
        return '\x02' + QByteArray(stable ? "S" : "M") + w + '\r';
    case Format::Repeat:
        return '\x02' + w + '\r';
    case Format::Bracket:
        // This format carries a real decimal point, so it bypasses digits() and its 999999 cap.
        return '[' + QByteArray(stable ? "" : "U") + QByteArray::number(qMax(0.0, weight), 'f', decimals) +
               "]\r\n";
    case Format::Sequence:
        if (!stable || weight <= 0)
            return QByteArray();
        // The number wraps to stay four wide: 10000 is sent as "0000".
        return '\x02' + QByteArray::number(sequence % 10000).rightJustified(4, '0') + ' ' + w + '\r';
    case Format::Toledo:
        return '\x02' + QByteArray(stable ? "000" : "020") + w + "000000\r";
    case Format::Lider:
        return '\x02' + w + QByteArray(stable ? "E" : "I") + "\x03\r\n";
    case Format::Digitron:
        return QByteArray(stable ? "S " : "M ") + w + " kg\r";
    }
    return QByteArray();
}
