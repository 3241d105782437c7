// pesagem-station: the weighing station without its window, driven by a
// script of steps (see --steps) read from a file or standard input. For
// commissioning, training and support: every message the station gives the
// operator and everything it does is printed one line each.
//
//   pesagem-station [--company N] [--station NAME] [--language N] [--script FILE]
//                   [--scale-format NAME] [CONNINFO]

#include "StationScript.h"
#include "core/Translations.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

// Bad options, an unreadable script and a failed connection all end with status 2 before a single
// step runs. After that the exit code is the status of the first step that fails, or 0 once the
// script is read to its end. Errors go to standard error, apart from the station's own lines on
// standard output.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pesagem-station"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The weighing station driven by a script of steps, one a line."));
    parser.addHelpOption();
    const QCommandLineOption companyOption(QStringLiteral("company"), QStringLiteral("Company (default 1)."),
                                           QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption stationOption(QStringLiteral("station"),
                                           QStringLiteral("Station name (default: this computer's)."),
                                           QStringLiteral("NAME"));
    const QCommandLineOption scriptOption(QStringLiteral("script"),
                                          QStringLiteral("Steps from FILE (default: standard input)."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption stepsOption(QStringLiteral("steps"), QStringLiteral("List the steps and exit."));
    const QCommandLineOption scaleFormatOption(
        QStringLiteral("scale-format"),
        QStringLiteral("Frames of \"weigh\" and \"lift\" (default toledo, the demo's scale)."),
        QStringLiteral("NAME"));
    const QCommandLineOption languageOption(
        QStringLiteral("language"),
        QStringLiteral("Language of the texts: 1 Portuguese, 2 Spanish, 3 English."), QStringLiteral("N"),
        QStringLiteral("1"));
    parser.addOptions(
        {companyOption, stationOption, scriptOption, stepsOption, scaleFormatOption, languageOption});
    parser.addPositionalArgument(QStringLiteral("conninfo"),
                                 QStringLiteral("libpq connection (default: the PG* environment)."));
    parser.process(app);
    // Answered before the language, the script and the database are touched, so the list can be
    // printed without a server to connect to.
    if (parser.isSet(stepsOption)) {
        out << StationScript::help();
        return 0;
    }
    // toInt() gives 0 for text that is not a number, so a word is refused by the same range test
    // as 0 or 4.
    const int language = parser.value(languageOption).toInt();
    if (language < 1 || language > 3) {
        err << "--language 1, 2 or 3" << Qt::endl;
        return 2;
    }
    Translations::apply(language);
    // Set before the database is opened and the station built, so code that reads CLIENTNAME in
    // either finds the given name. Without --station the inherited environment stays as it is.
    if (parser.isSet(stationOption))
        qputenv("CLIENTNAME", parser.value(stationOption).toUtf8());

    // A named file and standard input end up in the same QFile, so the loop below reads both in
    // one way.
    QFile script;
    if (parser.isSet(scriptOption)) {
        script.setFileName(parser.value(scriptOption));
        if (!script.open(QIODevice::ReadOnly | QIODevice::Text)) {
            err << "cannot read " << script.fileName() << ": " << script.errorString() << Qt::endl;
            return 2;
        }
    } else if (!script.open(stdin, QIODevice::ReadOnly | QIODevice::Text)) {
        err << "cannot read standard input" << Qt::endl;
        return 2;
    }

    // Declared before the station, which is given a reference to it, and so destroyed after it.
    db::Database database;
    try {
        database.open(parser.positionalArguments().value(0));
        db::SqlQuery company(database);
        company.setSql(QStringLiteral("SELECT pkg_zelta.set_empresa(CAST(:EMPRESA AS integer))"));
        company.bind(QStringLiteral("EMPRESA"), parser.value(companyOption).toInt());
        // The result row is not read: opening the query is what runs set_empresa. It must succeed
        // on this connection before the station is built, and a DbError here ends the program just
        // as one from open() does.
        company.open();
    } catch (const db::DbError &e) {
        err << "cannot connect: " << e.message() << Qt::endl;
        return 2;
    }

    StationScript station(database, out);
    ScaleFrames::Format formato = ScaleFrames::Format::Toledo;
    // The name is looked up only when the option is given; otherwise formato keeps Toledo.
    if (parser.isSet(scaleFormatOption) &&
        !ScaleFrames::formatFromName(parser.value(scaleFormatOption), &formato)) {
        err << "unknown scale format: " << parser.value(scaleFormatOption) << " (one of "
            << ScaleFrames::formatNames().join(QStringLiteral(", ")) << ")" << Qt::endl;
        return 2;
    }
    station.setFormatoBalanca(formato);
    // Counts every line read, blank lines and '#' comments too, so the number in the message
    // matches the line in the script file.
    int lineNumber = 0;
    while (!script.atEnd()) {
        const QString line = QString::fromUtf8(script.readLine());
        ++lineNumber;
        if (!station.run(line)) {
            err << "line " << lineNumber << ": " << station.error() << Qt::endl;
            return station.status();
        }
    }
    return 0;
}
