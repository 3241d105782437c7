// reader-sim: a serial barcode reader on a pseudo-terminal. Sends each
// barcode between the start and stop texts: those given as arguments, one
// every --interval ms, then each line typed on standard input.

#include "PseudoTerminal.h"
#include "SignalQuit.h"
#include "devices/FrameEscapes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <unistd.h>

// Two sources feed the terminal, a timer working through the arguments and a notifier on standard
// input. Both call send from the one event loop, so frames need no locking. The lambdas hold local
// variables by reference, which is valid because they run only inside exec(). Bad options return
// 2, a terminal that cannot be opened returns 1.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("reader-sim"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Simulated serial barcode reader. Texts take the escapes \\r, \\n, \\xHH and \\\\."));
    parser.addHelpOption();
    const QCommandLineOption ptyOption(
        QStringLiteral("pty"), QStringLiteral("Pseudo-terminal linked at PATH."), QStringLiteral("PATH"));
    const QCommandLineOption startOption(QStringLiteral("start"), QStringLiteral("Text before each barcode."),
                                         QStringLiteral("TEXT"), QString());
    const QCommandLineOption stopOption(QStringLiteral("stop"),
                                        QStringLiteral("Text after each barcode (default \\r)."),
                                        QStringLiteral("TEXT"), QStringLiteral("\\r"));
    const QCommandLineOption intervalOption(
        QStringLiteral("interval"),
        QStringLiteral("Milliseconds between the barcodes given as arguments "
                       "(default 1000)."),
        QStringLiteral("MS"), QStringLiteral("1000"));
    const QCommandLineOption delayOption(
        QStringLiteral("delay"), QStringLiteral("Milliseconds before the first barcode (default 500)."),
        QStringLiteral("MS"), QStringLiteral("500"));
    const QCommandLineOption exitOption(QStringLiteral("exit"),
                                        QStringLiteral("End after the barcodes given as arguments."));
    parser.addOptions({ptyOption, startOption, stopOption, intervalOption, delayOption, exitOption});
    parser.addPositionalArgument(QStringLiteral("barcodes"), QStringLiteral("Barcodes to send."),
                                 QStringLiteral("[BARCODE ...]"));
    parser.process(app);

    QString start, stop, error;
    // The start and stop texts are decoded once, before the terminal exists, so a bad escape in
    // them ends the program.
    if (!FrameEscapes::unescape(parser.value(startOption), &start, &error) ||
        !FrameEscapes::unescape(parser.value(stopOption), &stop, &error)) {
        err << "reader-sim: " << error << Qt::endl;
        return 2;
    }
    if (!parser.isSet(ptyOption)) {
        err << "reader-sim: --pty PATH is required" << Qt::endl;
        return 2;
    }

    SignalQuit signalQuit;
    PseudoTerminal terminal;
    if (!terminal.open(parser.value(ptyOption), &error)) {
        err << "reader-sim: " << error << Qt::endl;
        return 1;
    }
    out << "reader-sim: " << terminal.linkPath() << " -> " << terminal.slavePath() << Qt::endl;

    // A bad escape in a barcode, unlike one in the start or stop text, costs only that barcode: it
    // is reported and the simulator goes on.
    const auto send = [&](const QString &barcode) {
        QString text;
        if (!FrameEscapes::unescape(barcode, &text, &error)) {
            err << "reader-sim: " << error << Qt::endl;
            return;
        }
        // Latin-1 gives one byte for each character up to U+00FF, where UTF-8 would give two above
        // U+007F. With the default texts, barcode 123 leaves as four bytes, the digits and a
        // carriage return.
        terminal.write((start + text + stop).toLatin1());
    };

    QStringList pending = parser.positionalArguments();
    QTimer timer;
    // Each shot sends one barcode and arms the next. With two barcodes and the default times they
    // go at 500 and 1500 ms; the shot at 2500 ms finds the list empty and, with --exit, the
    // program ends at about 3000 ms.
    QObject::connect(&timer, &QTimer::timeout, &app, [&] {
        if (pending.isEmpty()) {
            timer.stop();
            // A moment for the last barcode to be read before the terminal goes.
            if (parser.isSet(exitOption))
                QTimer::singleShot(500, &app, &QCoreApplication::quit);
            return;
        }
        send(pending.takeFirst());
        timer.start(parser.value(intervalOption).toInt());
    });
    // Single shot because the first wait (--delay) differs from the later ones (--interval), which
    // the handler starts itself.
    timer.setSingleShot(true);
    timer.start(parser.value(delayOption).toInt());

    // Kept outside the handler because a read can end in the middle of a line; the rest waits here
    // for its newline.
    QByteArray partial;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            // At end of input the descriptor stays readable, so an enabled notifier would fire
            // without pause. The terminal and the timer carry on.
            input.setEnabled(false);
            return;
        }
        partial.append(buffer, int(n));
        qsizetype end;
        // One read may bring several lines: "12\n34\n5" sends 12 and 34 and keeps 5.
        while ((end = partial.indexOf('\n')) >= 0) {
            // Trimming also drops the carriage return of a CRLF line. Escapes are decoded later,
            // in send, so a space written as \x20 survives.
            const QString line = QString::fromLocal8Bit(partial.left(end)).trimmed();
            partial.remove(0, end + 1);
            if (!line.isEmpty())
                send(line);
        }
    });

    const int result = QCoreApplication::exec();
    terminal.close();
    return result;
}
