#pragma once

#include <QString>
#include <QStringView>

struct TParametrizacaoPeriferico;

// The fixed frames of the scale models with a reading of their own
// ("TOLEDO", "LIDER", "DIGITRON"; any other routine than "G"): where the
// stability character and the weight digits lie in a frame, found from the
// frame's start and end characters.
//
//   TOLEDO    stability two after the start character, six weight digits
//             from four after it
//   LIDER     between the last complete start/end pair: the weight, then
//             the stability character last
//   DIGITRON  stability at POSICOES_ESTAB, TAMANHO_STRING weight digits from
//             POSICOES_PESO (the start character may be missing)
//
// The weight digits are divided by 10 to the number of decimals. A weight
// field holds only what its model writes there (TOLEDO digits; LIDER digits
// with a sign and a decimal point; DIGITRON digits and a dropped mark): an
// exponent, a stray sign or letter gives no reading, as do a frame longer
// than any model sends and decimals outside 0..MaxDecimals.
class ModelFrameReader
{
public:
    struct Reading
    {
        bool used = false;   // the frame held a weight of the model
        double weight = 0;   // meaningful when used
        bool stable = false; // the stability character is the stable one
        QString stabilityText;
        QString weightText;
    };

    static constexpr qsizetype MaxFrameLength = 64;
    static constexpr int MaxDecimals = 9;

    // Model and settings as the station's parameters give them.
    static Reading read(QStringView frame, const QString &model, int startCode, int endCode,
                        int stabilityPosition, int weightPosition, int weightLength, int decimals,
                        const QString &stableCharacter);
    static Reading read(QStringView frame, const TParametrizacaoPeriferico &params);

    // The content of the last complete start...end pair of a text.
    static QString ExtraiEntreDelimitadores(const QString &start, const QString &end, const QString &text);
    // Whether a text reads as a number.
    static bool TestaReal(const QString &text);
};
