// The host program: opens the plant database, hands the connection to the
// production-entry module and shows its window, as the plant's ERP does.

#include "HostRun.h"

#include <QApplication>
#include <QCommandLineParser>

// Turns the command line into a HostOptions and leaves the rest to runHost, whose result is the
// process's exit status.
int main(int argc, char *argv[])
{
    // Must exist before process() reads the arguments from it, and must outlive runHost, which
    // shows widgets and runs the event loop.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pesagem-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Opens the production-entry weighing station."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("conninfo"),
                                 QStringLiteral("libpq connection string (default: the PG* environment)"));
    // Has no value name, so it is a plain switch; the three options after it each take a value and
    // carry a default.
    QCommandLineOption modal(QStringLiteral("modal"), QStringLiteral("Show the window modally."));
    QCommandLineOption language(QStringLiteral("language"),
                                QStringLiteral("Interface language: 1 Portuguese, 2 Spanish, 3 English."),
                                QStringLiteral("number"), QStringLiteral("1"));
    QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Current company code."),
                               QStringLiteral("code"), QStringLiteral("1"));
    QCommandLineOption module(QStringLiteral("module"), QStringLiteral("Path of the module library."),
                              QStringLiteral("path"), QStringLiteral(PESAGEM_MODULE_PATH));
    parser.addOptions({modal, language, company, module});
    // Ends the program itself for --help or an unknown option, so the code below sees only
    // arguments that parsed.
    parser.process(app);

    HostOptions options;
    const QStringList args = parser.positionalArguments();
    // Only the first positional argument is used, so a connection string with spaces has to be
    // quoted in the shell, as in "host=db dbname=plant".
    options.conninfo = args.isEmpty() ? QString() : args.first();
    options.modulePath = parser.value(module);
    options.modal = parser.isSet(modal);
    options.language = parser.value(language).toInt();
    options.company = parser.value(company).toInt();
    return runHost(options);
}
