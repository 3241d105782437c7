#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The frames the scale simulator sends, one per format the station reads.
// W is the weight's digits with the implied decimals, six wide (zero-padded;
// 999999 at most); STX is code 2, ETX 3, CR 13, LF 10.
//
//   generic   STX, 'S' stable or 'M' moving, W, CR
//             (stability character at 2, weight from 3, length 6)
//   repeat    STX, W, CR                     (weight from 2; stability from repeats)
//   bracket   '[', 'U' when moving, the weight with a point and the
//             decimals, ']', CR, LF           ("[12.345]", "[U12.345]")
//   sequence  STX, the weighing number (4 digits), ' ', W, CR
//             (number from 2; sent only while a settled load is on)
//   toledo    STX, '0', '0' stable or '2' moving, '0', W, six tare digits, CR
//   lider     STX, W, 'E' stable or 'I' moving, ETX, CR, LF
//   digitron  'S' stable or 'M' moving, ' ', W, " kg", CR   (no start character)
class ScaleFrames
{
public:
    enum class Format
    {
        Generic,
        Repeat,
        Bracket,
        Sequence,
        Toledo,
        Lider,
        Digitron,
    };

    static QStringList formatNames();
    static bool formatFromName(const QString &name, Format *format);
    // The frame for a reading; empty when the format sends nothing for it.
    static QByteArray frame(Format format, double weight, bool stable, int decimals, int sequence);
};
