#pragma once

#include <QString>

// Message texts as the plant's callers write them.
class MessageText
{
public:
    // Line breaks as Qt shows them: a CR (alone or before LF) becomes LF, so a
    // text that starts with CR starts on the second line.
    static QString forDisplay(const QString &text);
    // The text without leading and trailing blanks and control characters.
    static QString trimmed(const QString &text);
};
