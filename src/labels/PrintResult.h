#pragma once

#include <QString>

// How sending a label to a printer port ended: done, or why not in the
// operator's words.
struct PrintResult
{
    bool ok = false;
    QString error;
    QString file; // the file a captured label was written to

    static PrintResult success(const QString &file = QString()) { return {true, QString(), file}; }
    static PrintResult failure(const QString &error) { return {false, error, QString()}; }
};
