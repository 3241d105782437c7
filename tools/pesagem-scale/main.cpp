// pesagem-scale: diagnostics of the station's scales for technicians.
//
//   pesagem-scale watch [--station NAME --company N [--item ID] [--conninfo C]]
//                       [--count N] [--timeout MS] [--poll MS] [FIELD=VALUE ...]
//   pesagem-scale parse [PROPERTY=VALUE ...] < frames
//   pesagem-scale parse Modelo=TOLEDO|LIDER|DIGITRON [FIELD=VALUE ...] < frames
//   pesagem-scale map [COMn=PATH ...]

#include "ParserSettings.h"
#include "ScaleWatch.h"
#include "SignalQuit.h"
#include "core/Formats.h"
#include "core/SqlHelpers.h"
#include "core/StationSettings.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "devices/FrameEscapes.h"
#include "devices/ModelFrameReader.h"
#include "devices/PortNameSettings.h"
#include "devices/TBalanca.h"
#include "devices/TParametrizacaoPeriferico.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

namespace {

// Built on first use and kept for the whole run, so every command writes errors through the same
// buffer. Callers end each message with Qt::endl, which flushes it at once.
QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// The model a "Modelo=" argument names (upper-cased), or empty when none.
QString modelOf(const QStringList &assignments)
{
    // The first match wins and the key is case-sensitive: "Modelo= toledo" gives "TOLEDO", while
    // "modelo=TOLEDO" is not seen as a model. A bare "Modelo=" also gives an empty string, which
    // parse() treats like no model at all.
    for (const QString &assignment : assignments) {
        if (assignment.startsWith(QStringLiteral("Modelo=")))
            return assignment.mid(7).trimmed().toUpper();
    }
    return QString();
}

// One output line per input line: the frame after processarString on one
// parser instance, or, with Modelo=, the model's own fixed-frame reading
// (the station's LeituraFixa) with the model's frame settings given as
// device parameters (CaracterInicio, CaracterFim, PosicoesInicioEstab,
// PosicoesInicioPeso, TamanhoString, NumeroDecimais, CaracterEstab).
int parse(const QStringList &assignments)
{
    // Just one of these two receives the settings: params when a model is named, parser otherwise.
    TBalanca parser;
    TParametrizacaoPeriferico params;
    const QString model = modelOf(assignments);
    const bool fixed = !model.isEmpty();
    if (fixed && model != QStringLiteral("TOLEDO") && model != QStringLiteral("LIDER") &&
        model != QStringLiteral("DIGITRON")) {
        err() << "pesagem-scale parse: Modelo is TOLEDO, LIDER or DIGITRON, got \"" << model << '"'
              << Qt::endl;
        return 2;
    }
    if (fixed) {
        // The frames of the station's demo scales: STX ... CR.
        params.Balanca = model;
        // Set before the assignments are applied, so a CaracterInicio= or CaracterFim= on the
        // command line replaces these values.
        params.CaracterInicio = 2;
        params.CaracterFim = 13;
    }
    QString error;
    // All assignments are applied before any input is read; the first one rejected ends the
    // command with status 2 and no frame printed.
    for (const QString &assignment : assignments) {
        if (assignment.startsWith(QStringLiteral("Modelo=")))
            continue;
        const bool ok = fixed ? ParserSettings::apply(params, assignment, &error)
                              : ParserSettings::apply(parser, assignment, &error);
        if (!ok) {
            err() << "pesagem-scale parse: " << error << Qt::endl;
            return 2;
        }
    }
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        err() << "pesagem-scale parse: cannot read standard input" << Qt::endl;
        return 1;
    }
    QTextStream out(stdout);
    int lineNumber = 0;
    for (;;) {
        // readLine() keeps the line break, so a blank line arrives as "\n" and is still processed
        // as an empty frame. An empty array therefore means that the input has ended, and output
        // lines stay matched to input lines.
        QByteArray line = input.readLine();
        if (line.isEmpty())
            break;
        ++lineNumber;
        // The line feed has to go first, or the carriage return of a "\r\n" ending would not be
        // last and would stay in the frame. One of each is removed, so a frame that really ends in
        // CR must carry it as the escape \r.
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        QString frame;
        // fromLatin1() maps each byte to the character of the same value, so bytes above 127 reach
        // the frame unchanged.
        if (!FrameEscapes::unescape(QString::fromLatin1(line), &frame, &error)) {
            // The readings already made are written out before the message, so they are not lost
            // behind it and appear ahead of it on a terminal.
            out.flush();
            err() << "pesagem-scale parse: line " << lineNumber << ": " << error << Qt::endl;
            return 3;
        }
        if (fixed) {
            const ModelFrameReader::Reading reading = ModelFrameReader::read(frame, params);
            // An unused reading prints as "0.000000 0 0": the columns stay in place and the third
            // one tells it from a real zero weight.
            out << QString::number(reading.used ? reading.weight : 0.0, 'f', 6) << ' '
                << int(reading.used && reading.stable) << ' ' << int(reading.used) << '\n';
            continue;
        }
        // The same parser takes every line, so what one frame leaves in it is still there for the
        // next. The order of the input lines can matter, and the values are read back right after
        // each call.
        parser.processarString(frame);
        out << QString::number(parser.Peso(), 'f', 6) << ' ' << int(parser.PesoEstavel()) << ' '
            << int(parser.StringProcessada()) << '\n';
    }
    out.flush();
    return 0;
}

// Shows or sets the station's port mapping (COMn and LPTn to device paths).
int map(const QStringList &assignments)
{
    // Without assignments nothing is set and the loop below just lists the mapping.
    PortNameSettings names;
    for (const QString &assignment : assignments) {
        // Split at the first "=", so the path may contain others: "COM1=/dev/ttyUSB0" has it at 4,
        // which gives the name "COM1" and the path from position 5. A missing "=" (-1) or an empty
        // name (0) is rejected before the name is examined.
        const qsizetype equals = assignment.indexOf(QLatin1Char('='));
        const QString name = assignment.left(equals);
        if (equals <= 0 || (PortNameSettings::portNumber(name, QStringLiteral("COM")) == 0 &&
                            PortNameSettings::portNumber(name, QStringLiteral("LPT")) == 0)) {
            err() << "pesagem-scale map: expected COMn=PATH or LPTn=PATH, got \"" << assignment << '"'
                  << Qt::endl;
            return 2;
        }
        // Each pair is handed over as soon as it has been checked, so pairs ahead of a rejected
        // one have already been passed to setMapping() when the command ends with 2.
        names.setMapping(name, assignment.mid(equals + 1));
    }
    QTextStream out(stdout);
    out << "# " << StationSettings::filePath() << '\n';
    for (int n = 1; n <= 20; ++n) {
        for (const QString &prefix : {QStringLiteral("COM"), QStringLiteral("LPT")}) {
            const QString name = prefix + QString::number(n);
            // The mapping decides whether a port is listed, but the path printed is the one
            // devicePath() gives for it.
            if (!names.mapping(name).isEmpty())
                out << name << '=' << names.devicePath(name) << '\n';
        }
    }
    return 0;
}

// Builds the parameters in two layers, a base (the station's row or a plain serial setup) and the
// FIELD=VALUE pairs over it, then runs ScaleWatch in the event loop. Returns 2 for a rejected
// pair, 1 when the parameters or the scale cannot be had, and otherwise the code the loop was
// ended with.
int watch(QCoreApplication &app, const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Opens a scale and prints every frame: WEIGHT STABLE PROCESSED FRAME.\n"
        "Parameters come from the station's row (--station, --company) and/or FIELD=VALUE pairs."));
    parser.addHelpOption();
    const QCommandLineOption stationOption(QStringLiteral("station"), QStringLiteral("Station name."),
                                           QStringLiteral("NAME"));
    const QCommandLineOption companyOption(QStringLiteral("company"), QStringLiteral("Company code."),
                                           QStringLiteral("N"));
    const QCommandLineOption itemOption(QStringLiteral("item"),
                                        QStringLiteral("Scale item (default: the default scale)."),
                                        QStringLiteral("ID"), QStringLiteral("0"));
    const QCommandLineOption conninfoOption(
        QStringLiteral("conninfo"),
        QStringLiteral("libpq conninfo (default: the station settings, then "
                       "the PG* environment)."),
        QStringLiteral("CONNINFO"));
    const QCommandLineOption countOption(QStringLiteral("count"), QStringLiteral("End after N frames."),
                                         QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption timeoutOption(
        QStringLiteral("timeout"),
        QStringLiteral("Give up after MS milliseconds (status 1 when --count "
                       "was not reached)."),
        QStringLiteral("MS"), QStringLiteral("0"));
    const QCommandLineOption pollOption(
        QStringLiteral("poll"), QStringLiteral("Send the read command (ComandoLeituraPrix) every MS."),
        QStringLiteral("MS"), QStringLiteral("0"));
    parser.addOptions(
        {stationOption, companyOption, itemOption, conninfoOption, countOption, timeoutOption, pollOption});
    parser.addPositionalArgument(QStringLiteral("FIELD=VALUE"),
                                 QStringLiteral("Device parameters: ") + ParserSettings::parameterNames());
    // process() expects the program name as the first element. It handles --help and unknown
    // options itself by ending the program, so the code below sees only accepted options.
    parser.process(arguments);

    TParametrizacaoPeriferico params;
    // Either option selects the station's row: a missing name falls back to NomeEstacao() and a
    // missing company becomes 0. --item and --conninfo are read only in this branch.
    if (parser.isSet(stationOption) || parser.isSet(companyOption)) {
        try {
            // The database object belongs to this block, so it is gone before the scale is opened;
            // just the parameters are carried out.
            db::Database database;
            QString conninfo = parser.value(conninfoOption);
            if (conninfo.isEmpty())
                conninfo = StationSettings().conninfo();
            database.open(conninfo);
            const QString station =
                parser.isSet(stationOption) ? parser.value(stationOption).toUpper() : NomeEstacao();
            params = CarregaParametrizacaoPeriferico(database, parser.value(companyOption).toInt(), station,
                                                     parser.value(itemOption).toInt());
        } catch (const db::DbError &e) {
            err() << "pesagem-scale watch: " << e.message() << Qt::endl;
            return 1;
        }
        if (!params.Parametrizado) {
            err() << "pesagem-scale watch: the station has no device parameters" << Qt::endl;
            return 1;
        }
    } else {
        // Explicit parameters only: a configured generic serial scale.
        params.Parametrizado = true;
        params.TipoRotinaBalanca = QStringLiteral("G");
        params.balancaComunicacao = QStringLiteral("S");
        // These are starting values: "BitsSegundos=4800" alone changes the speed and leaves 8 data
        // bits and 1 stop bit.
        params.BitsSegundos = 9600;
        params.BitsDados = 8;
        params.BitsParada = 1;
    }
    QString error;
    // Applied after the base, so an explicit pair overrides the same field of the station's row.
    for (const QString &assignment : parser.positionalArguments()) {
        if (!ParserSettings::apply(params, assignment, &error)) {
            err() << "pesagem-scale watch: " << error << Qt::endl;
            return 2;
        }
    }

    // ScaleWatch keeps a reference to this stream, so the stream is declared first and thereby
    // destroyed last.
    QTextStream out(stdout);
    ScaleWatch scaleWatch(params, out);
    scaleWatch.setCount(parser.value(countOption).toInt());
    scaleWatch.setPollInterval(parser.value(pollOption).toInt());
    int status = 0;
    QObject::connect(&scaleWatch, &ScaleWatch::finished, &app, [] { QCoreApplication::exit(0); });
    const int timeout = parser.value(timeoutOption).toInt();
    if (timeout > 0) {
        // The references to parser and countOption stay valid because the event loop runs inside
        // this function. With "--count 5 --timeout 2000" the timer gives status 1 if it comes
        // before the fifth frame; without a count, reaching the timeout is a normal end and gives
        // 0.
        QTimer::singleShot(timeout, &app, [&parser, &countOption] {
            QCoreApplication::exit(parser.value(countOption).toInt() > 0 ? 1 : 0);
        });
    }
    if (!scaleWatch.start())
        return 1;
    // Blocks until something calls exit(); the code given there becomes the status.
    status = QCoreApplication::exec();
    out.flush();
    return status;
}

} // namespace

// Exit status over the commands: 0 done, 1 input, database or scale not available (or a count not
// reached in time), 2 wrong arguments, 3 a frame line that cannot be unescaped.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pesagem-scale"));
    // Numbers as the weighing window reads them.
    Formats::setSeparators(QLatin1Char('.'), QLatin1Char(','));
    SignalQuit signalQuit;

    const QStringList arguments = QCoreApplication::arguments();
    // value(1) is empty when no command was given, so a bare call falls through to the usage text.
    const QString command = arguments.value(1);
    if (command == QStringLiteral("parse")) {
        // parse() takes plain assignments and has no option parser, so help is answered here,
        // before "--help" could be taken for a setting.
        if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
            QTextStream(stdout)
                << "pesagem-scale parse [PROPERTY=VALUE ...] < frames\n"
                   "pesagem-scale parse Modelo=TOLEDO|LIDER|DIGITRON [FIELD=VALUE ...] < frames\n"
                   "One frame per line (escapes \\xHH, \\r, \\n, \\\\); prints WEIGHT STABLE "
                   "PROCESSED per frame.\nProperties: "
                << ParserSettings::parserNames()
                << "\nWith Modelo= (the model's fixed frame; start 2 and end 13 unless given): "
                << ParserSettings::parameterNames() << '\n';
            return 0;
        }
        return parse(arguments.mid(2));
    }
    if (command == QStringLiteral("watch")) {
        // Drops the command but keeps the program name in front, as process() needs:
        // "pesagem-scale watch --count 5" becomes "pesagem-scale --count 5".
        QStringList rest = arguments;
        rest.removeAt(1);
        return watch(app, rest);
    }
    if (command == QStringLiteral("map"))
        return map(arguments.mid(2));
    err() << "usage: pesagem-scale watch [options] [FIELD=VALUE ...]\n"
             "       pesagem-scale parse [PROPERTY=VALUE ...] < frames\n"
             "       pesagem-scale parse Modelo=TOLEDO|LIDER|DIGITRON [FIELD=VALUE ...] < frames\n"
             "       pesagem-scale map [COMn=PATH ...]\n"
             "       pesagem-scale watch --help"
          << Qt::endl;
    return 2;
}
