// label-print: the labels of a template (ZPL) layout for a record, without
// weighing anything: sent to a printer port or written to a folder, one file
// per label.
//
//   label-print [CONNINFO] --layout N --param NAME=VALUE ... [--port PORT | --out DIR] [--png DIR]
//               [--resolution 1|2|3] [--company N] [--station NAME]
//
// --png draws each label to a PNG file (the renderer is installed the first
// time, see scripts/label-preview-setup.sh); alone, nothing is printed.

#include "core/SqlHelpers.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "labels/PrinterPort.h"
#include "labels/ZplLabelError.h"
#include "labels/ZplLabelLayout.h"
#include "labels/ZplLabelPreview.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace {

// NAME=VALUE, or NAME:TYPE=VALUE with TYPE int, num, date or text. Without a
// type the server takes it from where the statement uses the parameter.
bool parseParam(const QString &arg, TParametrosEtiqueta *entry)
{
    // Only the first equals sign splits the argument, so a value may contain more of them.
    // ID:int=42 gives eq 6, the name part ID:int and the value 42; OBS=a=b gives the name OBS and
    // the value a=b.
    const qsizetype eq = arg.indexOf(QLatin1Char('='));
    // -1 means there is no equals sign and 0 means nothing stands before it; both are refused.
    if (eq <= 0)
        return false;
    QString name = arg.left(eq).trimmed();
    // The value is kept exactly as typed, spaces included, and is not checked against its type
    // here: ID:int=abc gets through this function.
    entry->valor = arg.mid(eq + 1);
    entry->tipoDados = db::FieldType::Unknown;
    // The colon is looked for in the name part alone, so a value such as 10:30 keeps its own. For
    // ID:int it is found at 2, leaving the type int and the name ID.
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        const QString type = name.mid(colon + 1).toLower();
        name = name.left(colon);
        if (type == QLatin1String("int"))
            entry->tipoDados = db::FieldType::Integer;
        else if (type == QLatin1String("num"))
            entry->tipoDados = db::FieldType::Numeric;
        else if (type == QLatin1String("date"))
            entry->tipoDados = db::FieldType::DateTime;
        else if (type == QLatin1String("text"))
            entry->tipoDados = db::FieldType::Text;
        else
            return false;
    }
    // An argument like :int=5 passes the first check, since eq is 4, but leaves an empty name,
    // which is refused here.
    entry->nome = name;
    return !name.isEmpty();
}

} // namespace

// Checks the arguments before it connects, composes the labels once, then prints them, draws them
// or both from that one composition. Returns 2 when the arguments are unusable or the connection
// fails, and 1 when composing, printing or drawing fails.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("label-print"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prints the labels of a template layout for a record: one label per row of the layout's statement,\n"
        "at the station printer's resolution. --out writes each label to a file of DIR instead."));
    parser.addHelpOption();
    const QCommandLineOption layoutOption(QStringLiteral("layout"), QStringLiteral("The layout's id."),
                                          QStringLiteral("N"));
    const QCommandLineOption paramOption(
        QStringLiteral("param"),
        QStringLiteral("A parameter of the layout's statement (repeat for each); NAME:int=VALUE binds a "
                       "64-bit integer, :num a number, :date a date, :text a text."),
        QStringLiteral("NAME=VALUE"));
    const QCommandLineOption portOption(
        QStringLiteral("port"), QStringLiteral("Printer port (PRN, LPT1, /dev/..., tcp://HOST:PORT ...)."),
        QStringLiteral("PORT"));
    const QCommandLineOption outOption(
        QStringLiteral("out"), QStringLiteral("Write the labels to files of DIR."), QStringLiteral("DIR"));
    const QCommandLineOption resolutionOption(
        QStringLiteral("resolution"),
        QStringLiteral("1 (203 dpi), 2 (300 dpi) or 3 (600 dpi); default: the station's."),
        QStringLiteral("CODE"));
    const QCommandLineOption companyOption(QStringLiteral("company"), QStringLiteral("Company (default 1)."),
                                           QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption stationOption(
        QStringLiteral("station"),
        QStringLiteral("Station whose printer resolution counts (default: this "
                       "computer's)."),
        QStringLiteral("NAME"));
    const QCommandLineOption pngOption(
        QStringLiteral("png"),
        QStringLiteral("Draw each label to a PNG file of DIR (a preview; nothing is printed "
                       "unless --port or --out is given too)."),
        QStringLiteral("DIR"));
    parser.addOptions({layoutOption, paramOption, portOption, outOption, pngOption, resolutionOption,
                       companyOption, stationOption});
    parser.addPositionalArgument(QStringLiteral("conninfo"),
                                 QStringLiteral("libpq connection (default: the PG* environment)."));
    // Ends the program by itself on --help or an unknown option, so the code below sees only
    // options declared above.
    parser.process(app);

    bool ok = false;
    // A missing --layout yields an empty text, which fails the conversion, so one check covers
    // missing, non-numeric and non-positive ids.
    const qint64 layout = parser.value(layoutOption).toLongLong(&ok);
    if (!ok || layout <= 0) {
        err << "label-print: --layout N is required" << Qt::endl;
        return 2;
    }
    // Both options end up in the same port variable, so only one of them can take effect. --png is
    // separate and may go with either.
    if (parser.isSet(portOption) && parser.isSet(outOption)) {
        err << "label-print: give either --port PORT or --out DIR" << Qt::endl;
        return 2;
    }
    if (!parser.isSet(portOption) && !parser.isSet(outOption) && !parser.isSet(pngOption)) {
        err << "label-print: give --port PORT, --out DIR or --png DIR" << Qt::endl;
        return 2;
    }
    TParametrosEtiquetaList params;
    for (const QString &arg : parser.values(paramOption)) {
        TParametrosEtiqueta entry;
        if (!parseParam(arg, &entry)) {
            err << "label-print: bad --param " << arg << " (NAME=VALUE or NAME:int|num|date|text=VALUE)"
                << Qt::endl;
            return 2;
        }
        params.Add(entry);
    }
    // Without the option the declared default 1 is converted, so this fails only on a value that
    // was given and is not an integer.
    const int company = parser.value(companyOption).toInt(&ok);
    if (!ok) {
        err << "label-print: --company N" << Qt::endl;
        return 2;
    }
    // Stays empty when only --png is given, and that is what skips the printing below. With --out
    // the folder becomes a capture: port with an absolute path, so both ways of output go through
    // the same print call.
    QString port = parser.value(portOption);
    if (parser.isSet(outOption))
        port = QStringLiteral("capture:") + QDir(parser.value(outOption)).absolutePath();

    // Declared outside both try blocks because the layout, the station's resolution and the
    // preview's graphics all still need the connection. The first block covers connecting alone,
    // which gives a failed connection its own message and exit code.
    db::Database database;
    try {
        database.open(parser.positionalArguments().value(0));
    } catch (const db::DbError &e) {
        err << "label-print: cannot connect: " << e.message() << Qt::endl;
        return 2;
    }

    try {
        ZplLabelLayout labels(database);
        // A given --resolution wins and the station is not looked up, so --company and --station
        // matter only without it. Otherwise the named station is used, or this computer's name
        // when none was named.
        const QString resolution =
            parser.isSet(resolutionOption)
                ? parser.value(resolutionOption)
                : labels.resolucaoEstacao(company, parser.isSet(stationOption) ? parser.value(stationOption)
                                                                               : NomeEstacao());
        // Everything below works on this one result, so the printed labels and the PNG files come
        // from the same rows and the same resolution. Warnings go to stderr and do not stop the
        // run.
        const ZplLabelLayout::Composition composition = labels.compose(layout, params, resolution);
        for (const QString &warning : composition.warnings)
            err << "label-print: warning: " << warning << Qt::endl;
        if (!port.isEmpty()) {
            const QStringList files = labels.print(composition, port, PrinterPort::stationOptions());
            for (const QString &file : files)
                out << file << Qt::endl;
            out << "label-print: " << composition.labels.size() << " label(s) of layout " << layout
                << " at resolution " << composition.resolucao << " sent to " << port << Qt::endl;
        }
        // Drawing comes after printing. If it fails, the program returns 1 although the labels
        // have already gone to the port.
        if (parser.isSet(pngOption)) {
            ZplLabelPreview::Options preview;
            // The environment variable overrides the folder built into the program.
            // LABEL_PREVIEW_DIR and LABEL_PREVIEW_SETUP must be defined as string literals by the
            // build, because QStringLiteral accepts nothing else.
            preview.rendererFolder =
                qEnvironmentVariable("PESAGEM_LABEL_PREVIEW_DIR", QStringLiteral(LABEL_PREVIEW_DIR));
            preview.setupScript = QStringLiteral(LABEL_PREVIEW_SETUP);
            const QStringList pngs = ZplLabelPreview::render(
                composition.labels, composition.resolucao, ZplLabelPreview::graficosLayout(database, layout),
                QDir(parser.value(pngOption)).absolutePath(), preview);
            for (const QString &png : pngs)
                out << png << Qt::endl;
        }
    } catch (const ZplLabelError &e) {
        err << "label-print: " << e.message() << Qt::endl;
        return 1;
    } catch (const db::DbError &e) {
        err << "label-print: " << e.message() << Qt::endl;
        return 1;
    }
    return 0;
}
