/*
 * Runs the station tool as a child process, hands it the whole script at once and collects exit
 * code, output and errors at the end.
 */
#include "StationToolRun.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

QStringList StationToolRun::rows() const
{
    return lines.filter(QRegularExpression(QStringLiteral("^ROW ")));
}

StationToolRun StationToolRun::run(const QString &path, const QString &conninfo, const QString &dir,
                                   const QString &script, const std::function<void(QProcess &)> &during)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PESAGEM_CONFIG"), QDir(dir).filePath(QStringLiteral("station.ini")));
    env.insert(QStringLiteral("TMPDIR"), dir);
    // Removed so that a value inherited from the session running the tests does not reach the
    // tool.
    env.remove(QStringLiteral("CLIENTNAME"));
    process.setProcessEnvironment(env);
    process.start(path, {conninfo});
    // A tool that cannot be started gives the default result, with exitCode -1 and no lines.
    if (!process.waitForStarted())
        return {};
    process.write(script.toUtf8());
    // Signals end of input once the script is written; a tool reading to the end would otherwise
    // keep waiting.
    process.closeWriteChannel();
    if (during)
        during(process);
    // The minute counts from the return of `during`, not from the start.
    if (!process.waitForFinished(60000))
        process.kill();
    StationToolRun r;
    r.exitCode = process.exitCode();
    r.lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.errors = QString::fromUtf8(process.readAllStandardError());
    return r;
}
