#pragma once

#include <QString>
#include <QStringView>

// Frames written as one line of text, for people and files: "\xHH" is the
// character with that code (two hex digits), "\r" and "\n" carriage return
// and line feed, "\\" a backslash; every other character stands for itself.
class FrameEscapes
{
public:
    // Printable ASCII stays; the rest becomes escapes.
    static QString escape(QStringView frame);
    // False (with a reason) for a malformed escape.
    static bool unescape(QStringView line, QString *frame, QString *error = nullptr);
};
