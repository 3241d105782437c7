#pragma once

#include <QString>
#include <stdexcept>

// A template label that cannot be composed or printed, in the operator's
// words. Nothing was sent unless the text says a port failed.
class ZplLabelError : public std::runtime_error
{
public:
    explicit ZplLabelError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};
