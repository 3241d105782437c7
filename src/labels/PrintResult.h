#pragma once

#include <QString>

// How sending a label to a printer port ended: done, or why not in the
// operator's words. A label sent to a printer that was asked for its status
// and did not answer is not counted printed either (unconfirmed).
struct PrintResult
{
    bool ok = false;
    QString error;
    QString file;             // the file a captured label was written to
    bool unconfirmed = false; // sent, but the printer did not confirm it

    static PrintResult success(const QString &file = QString()) { return {true, QString(), file, false}; }
    static PrintResult failure(const QString &error) { return {false, error, QString(), false}; }
    static PrintResult notConfirmed(const QString &error) { return {false, error, QString(), true}; }
};
