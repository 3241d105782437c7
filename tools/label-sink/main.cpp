// label-sink: a label printer on a TCP port of 127.0.0.1 and/or a
// pseudo-terminal that keeps every job it receives.

#include "LabelSink.h"
#include "SignalQuit.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>

// Checks the options and opens the endpoints before the event loop starts. Any failure handled
// here prints a line on standard error and returns 2, so a caller can tell a bad start from a
// normal end. The settings go into the sink before either endpoint opens, so the first job already
// meets them.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A label printer that keeps what it receives: each job to a new file of --out (job-0001.prn, ...) "
        "or\n"
        "to standard output. A TCP connection is one job; on the pseudo-terminal a job ends after --idle "
        "ms.\n"
        "Answers the status query ~HS on a connection as a ZPL printer does.\n"
        "Prints 'label-sink: tcp 127.0.0.1:PORT' and 'label-sink: pty LINK' on standard error when ready."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("tcp"), QStringLiteral("Listen on 127.0.0.1:PORT (0: a free port)."),
                      QStringLiteral("PORT")});
    parser.addOption({QStringLiteral("pty"), QStringLiteral("A pseudo-terminal behind the link LINK."),
                      QStringLiteral("LINK")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("Folder for the jobs (created when missing)."),
                      QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("idle"),
                      QStringLiteral("Pause that ends a pseudo-terminal job (default 300)."),
                      QStringLiteral("MS"), QStringLiteral("300")});
    parser.addOption({QStringLiteral("count"), QStringLiteral("Exit after N jobs."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("paper-out"),
                      QStringLiteral("Answer the status query (~HS) as a printer out of paper.")});
    parser.process(app);

    if (!parser.isSet(QStringLiteral("tcp")) && !parser.isSet(QStringLiteral("pty"))) {
        std::fprintf(stderr, "label-sink: give --tcp PORT and/or --pty LINK\n");
        return 2;
    }
    // Shared by the conversions below; each one sets it afresh, so it must be read right after its
    // own call.
    bool ok = true;
    LabelSink sink;
    const int idle = parser.value(QStringLiteral("idle")).toInt(&ok);
    // Both tests are needed: "abc" fails the conversion, while "0" and "-5" convert well and are
    // refused by the range.
    if (!ok || idle <= 0) {
        std::fprintf(stderr, "label-sink: --idle needs a positive number of milliseconds\n");
        return 2;
    }
    sink.setIdleMs(idle);
    sink.setPaperOut(parser.isSet(QStringLiteral("paper-out")));
    // Without --count the sink keeps its default limit of 0. An explicit 0 is refused, so it can't
    // be given as a limit.
    if (parser.isSet(QStringLiteral("count"))) {
        const int count = parser.value(QStringLiteral("count")).toInt(&ok);
        if (!ok || count <= 0) {
            std::fprintf(stderr, "label-sink: --count needs a positive number\n");
            return 2;
        }
        sink.setMaxJobs(count);
    }
    if (parser.isSet(QStringLiteral("out"))) {
        const QString folder = parser.value(QStringLiteral("out"));
        // mkpath also creates missing parent folders and succeeds when the folder already exists,
        // so a folder can be used again.
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "label-sink: cannot create %s\n", qPrintable(folder));
            return 2;
        }
        sink.setOutputFolder(folder);
    }
    SignalQuit quit;
    QString error;
    if (parser.isSet(QStringLiteral("tcp"))) {
        const uint wanted = parser.value(QStringLiteral("tcp")).toUInt(&ok);
        // The range is tested before the cast: 65536 fits a uint but would wrap to 0 as a quint16,
        // and 0 asks for any free port. A result of 0 stands for every failure here.
        const quint16 port = ok && wanted <= 65535 ? sink.listenTcp(quint16(wanted), &error) : 0;
        if (port == 0) {
            std::fprintf(stderr, "label-sink: cannot listen on %s: %s\n",
                         qPrintable(parser.value(QStringLiteral("tcp"))), qPrintable(error));
            return 2;
        }
        // Prints the port returned by the sink, not the one asked for, because with --tcp 0 only
        // this line tells the sender where to connect.
        std::fprintf(stderr, "label-sink: tcp 127.0.0.1:%u\n", unsigned(port));
    }
    // Independent of --tcp, so both endpoints can feed the same sink.
    if (parser.isSet(QStringLiteral("pty"))) {
        if (!sink.openPty(parser.value(QStringLiteral("pty")), &error)) {
            std::fprintf(stderr, "label-sink: %s\n", qPrintable(error));
            return 2;
        }
        std::fprintf(stderr, "label-sink: pty %s\n", qPrintable(parser.value(QStringLiteral("pty"))));
    }
    // quit() ends exec() with status 0, so a run that reaches its end through done counts as a
    // success.
    QObject::connect(&sink, &LabelSink::done, &app, &QCoreApplication::quit);
    return app.exec();
}
