#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QProcess;

// One run of the scripted station (pesagem-station) as a test drives it: the
// script on its standard input, its settings and temporary files in a
// folder of the test's own, its output split into lines.
struct StationToolRun
{
    int exitCode = -1;
    QStringList lines;
    QString errors;

    // Everything it printed, for a failure's message.
    QString all() const { return errors + lines.join(QLatin1Char('\n')); }
    // The weighing rows it listed ("ROW ...").
    QStringList rows() const;

    // Starts the tool at `path` as `conninfo` on `script`; `during` runs
    // while it works. Gives up on it after a minute.
    static StationToolRun run(const QString &path, const QString &conninfo, const QString &dir,
                              const QString &script, const std::function<void(QProcess &)> &during = {});
};
