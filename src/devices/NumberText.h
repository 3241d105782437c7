#pragma once

#include <QChar>
#include <QStringView>

// Reading numbers written by scales and typed in settings, the strict way the
// plant's conversion does it: optional spaces around, an optional sign,
// digits with at most one decimal separator, an optional exponent ("E" and
// digits). Anything else (an inner space, a thousands separator, a second
// separator, an empty text) is not a number.
class NumberText
{
public:
    // False when the text is not a number or does not fit a double.
    static bool toDouble(QStringView text, QChar decimalSeparator, double *value);
};
