// scale-sim: an industrial scale on a pseudo-terminal or a TCP port, for
// training, commissioning and tests. See --help and the README.

#include "LoadScript.h"
#include "PseudoTerminal.h"
#include "ScaleFrames.h"
#include "SignalQuit.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

// The stream is created on first use and shared by later calls, so the text goes through one
// buffer.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

} // namespace

// Checks the arguments, opens the terminal or the TCP server, then runs the event loop until a
// quit step or a signal. Returns 2 for bad arguments and 1 when the port or terminal cannot be
// opened. The lambdas capture locals of this function by reference, which holds because exec()
// runs inside it.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("scale-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Simulated industrial scale. Sends frames at a rate, following a script of loads\n"
                       "(put KG [MS], remove [MS], hold MS, noise KG, loop, quit) given as arguments\n"
                       "or, line by line, on standard input; answers the read command at once.\n"
                       "Formats: ") +
        ScaleFrames::formatNames().join(QStringLiteral(", ")));
    parser.addHelpOption();
    const QCommandLineOption ptyOption(QStringLiteral("pty"),
                                       QStringLiteral("Serve on a pseudo-terminal linked at PATH."),
                                       QStringLiteral("PATH"));
    const QCommandLineOption tcpOption(QStringLiteral("tcp"),
                                       QStringLiteral("Serve on 127.0.0.1:PORT (0 picks a free port)."),
                                       QStringLiteral("PORT"));
    const QCommandLineOption formatOption(QStringLiteral("format"),
                                          QStringLiteral("Frame format (default generic)."),
                                          QStringLiteral("NAME"), QStringLiteral("generic"));
    const QCommandLineOption rateOption(
        QStringLiteral("rate"),
        QStringLiteral("Frames per second (default 10; 0: only on the read command)."), QStringLiteral("HZ"),
        QStringLiteral("10"));
    const QCommandLineOption decimalsOption(
        QStringLiteral("decimals"), QStringLiteral("Implied decimals of the weight digits (default 3)."),
        QStringLiteral("N"), QStringLiteral("3"));
    const QCommandLineOption noiseOption(QStringLiteral("noise"),
                                         QStringLiteral("Noise while settling, in kg (default 0.005)."),
                                         QStringLiteral("KG"), QStringLiteral("0.005"));
    const QCommandLineOption commandOption(QStringLiteral("command"),
                                           QStringLiteral("Code of the read command character (default 5)."),
                                           QStringLiteral("CODE"), QStringLiteral("5"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the noise."),
                                        QStringLiteral("N"));
    const QCommandLineOption stdinOption(QStringLiteral("stdin"),
                                         QStringLiteral("Also read steps from standard input (the default "
                                                        "when no steps are given)."));
    parser.addOptions({ptyOption, tcpOption, formatOption, rateOption, decimalsOption, noiseOption,
                       commandOption, seedOption, stdinOption});
    parser.addPositionalArgument(QStringLiteral("steps"), QStringLiteral("Script of loads."),
                                 QStringLiteral("[STEP ...]"));
    // Prints the help or an error and exits the process itself on --help or an unknown option, so
    // the code below sees only options declared above.
    parser.process(app);

    ScaleFrames::Format format{};
    if (!ScaleFrames::formatFromName(parser.value(formatOption), &format)) {
        err() << "scale-sim: unknown format " << parser.value(formatOption) << Qt::endl;
        return 2;
    }
    // Equal values mean that both or neither were given; past this check, a missing --pty implies
    // --tcp.
    if (parser.isSet(ptyOption) == parser.isSet(tcpOption)) {
        err() << "scale-sim: give either --pty PATH or --tcp PORT" << Qt::endl;
        return 2;
    }
    bool ok = false;
    const double rate = parser.value(rateOption).toDouble(&ok);
    const int decimals = parser.value(decimalsOption).toInt();
    const int command = parser.value(commandOption).toInt();
    // ok still belongs to the rate here. Zero is valid and means that no ticker is started.
    if (!ok || rate < 0 || rate > 10000) {
        err() << "scale-sim: bad --rate" << Qt::endl;
        return 2;
    }

    LoadScript script;
    script.setNoise(parser.value(noiseOption).toDouble());
    QList<LoadScript::Step> steps;
    QString error;
    if (!LoadScript::parse(parser.positionalArguments(), &steps, &error)) {
        err() << "scale-sim: " << error << Qt::endl;
        return 2;
    }
    script.append(steps);
    // A given seed repeats the same sequence of random numbers; without one, each run draws a
    // fresh seed.
    QRandomGenerator random(parser.isSet(seedOption) ? parser.value(seedOption).toUInt()
                                                     : QRandomGenerator::global()->generate());

    // Set up before the terminal is opened, so a signal that comes after the link is made still
    // leads through exec() to the close() at the end.
    SignalQuit signalQuit;
    PseudoTerminal terminal;
    QTcpServer server;
    QList<QPointer<QTcpSocket>> clients;
    QElapsedTimer clock;
    clock.start();

    // Sends a frame to the terminal or to every connected client. An empty frame means the format
    // has nothing to say for this reading, such as a moving load in the sequence format.
    const auto send = [&](const QByteArray &frame) {
        if (frame.isEmpty())
            return;
        if (parser.isSet(ptyOption)) {
            terminal.write(frame);
            return;
        }
        // A pointer turns null once its socket is deleted, and a socket can be disconnected but
        // not yet deleted, so both are checked.
        for (const QPointer<QTcpSocket> &client : clients) {
            if (client && client->state() == QAbstractSocket::ConnectedState)
                client->write(frame);
        }
    };
    // Both the ticker and the read command come through here, so they share one clock and one
    // script. A quit reading ends the loop without sending a frame.
    const auto sendReading = [&] {
        const LoadScript::Reading reading = script.at(clock.elapsed(), random);
        if (reading.quit) {
            QCoreApplication::quit();
            return;
        }
        send(ScaleFrames::frame(format, reading.weight, reading.stable, decimals, reading.sequence));
    };
    // One command character anywhere in the chunk triggers one reading, however many the chunk
    // holds. A code outside 1 to 255 turns the command off. Over TCP the answer goes to all
    // clients, not just the one that asked.
    const auto received = [&](const QByteArray &data) {
        if (command > 0 && command <= 0xFF && data.contains(char(command)))
            sendReading();
    };

    if (parser.isSet(ptyOption)) {
        if (!terminal.open(parser.value(ptyOption), &error)) {
            err() << "scale-sim: " << error << Qt::endl;
            return 1;
        }
        QObject::connect(&terminal, &PseudoTerminal::dataReceived, &app, received);
        out() << "scale-sim: " << terminal.linkPath() << " -> " << terminal.slavePath() << Qt::endl;
    } else {
        const int port = parser.value(tcpOption).toInt(&ok);
        if (!ok || port < 0 || port > 65535 || !server.listen(QHostAddress::LocalHost, quint16(port))) {
            err() << "scale-sim: cannot listen on 127.0.0.1:" << parser.value(tcpOption) << Qt::endl;
            return 1;
        }
        // Drops entries of deleted sockets before adding new ones, so the list does not grow with
        // each reconnect.
        QObject::connect(&server, &QTcpServer::newConnection, &app, [&] {
            clients.removeIf([](const QPointer<QTcpSocket> &gone) { return gone.isNull(); });
            // One signal may stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket *client = server.nextPendingConnection()) {
                clients.append(client);
                QObject::connect(client, &QTcpSocket::readyRead, &app,
                                 [client, &received] { received(client->readAll()); });
                // Deletion waits for the event loop because the socket is still emitting this
                // signal; afterwards its entry in clients reads as null.
                QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            }
        });
        // Prints the server's actual port, which differs from the argument when 0 was given.
        // Qt::endl flushes, so a program waiting for this line gets it at once.
        out() << "scale-sim: listening on 127.0.0.1:" << server.serverPort() << Qt::endl;
    }

    // Steps typed on standard input join the script as they come.
    QSocketNotifier *input = nullptr;
    // Without steps as arguments, standard input is the only source of loads.
    if (parser.isSet(stdinOption) || steps.isEmpty()) {
        input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
        QObject::connect(input, &QSocketNotifier::activated, &app, [&] {
            char buffer[4096];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer - 1);
            // At end of input the descriptor stays readable, so the notifier would fire without
            // pause if left enabled. The simulator keeps running with the steps it has.
            if (n <= 0) {
                input->setEnabled(false);
                return;
            }
            const QString text = QString::fromLocal8Bit(buffer, int(n));
            QList<LoadScript::Step> more;
            QString problem;
            // Line breaks count as any other white space, so one line may hold several steps. A
            // parse error leaves out everything from this read, while the script keeps its earlier
            // steps.
            if (!LoadScript::parse(text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts),
                                   &more, &problem))
                err() << "scale-sim: " << problem << Qt::endl;
            else
                script.append(more);
        });
    }

    QTimer ticker;
    // With a rate of 0 the script is looked at only when a read command arrives, so a quit step
    // also takes effect only then.
    if (rate > 0) {
        QObject::connect(&ticker, &QTimer::timeout, &app, sendReading);
        ticker.setTimerType(Qt::PreciseTimer);
        // A rate of 10 gives 100 ms. Rates above 1000 would truncate to 0, which makes a timer
        // fire on every pass of the loop, so 1 ms is the shortest interval.
        ticker.start(qMax(1, int(1000.0 / rate)));
    }
    const int result = QCoreApplication::exec();
    terminal.close();
    return result;
}
