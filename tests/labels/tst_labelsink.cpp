// label-sink: what the printer-port layer sends over TCP and over a
// pseudo-terminal comes out as one file per job, byte for byte.

#include "devices/PortNameSettings.h"
#include "labels/PrinterPort.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

// Runs the LABEL_SINK program as a child process and judges it from outside, by its exit code, the
// files it leaves and the result PrinterPort::send reports. The two printing tests start it on TCP
// port 0 and read from its standard error which port it really got, so nothing can be sent before
// that line has come. The sink ends by itself after the number of jobs given with --count, and its
// exit is awaited before file contents are read. The silent-printer test replaces the sink with a
// bare QTcpServer.
class LabelSinkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void jobsFromTcpAndPtyBecomeFiles()
    {
        // Declared before the process so that it is destroyed after it: QProcess's destructor
        // kills a sink that still runs, and then the folder goes.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString out = dir.filePath(QStringLiteral("jobs"));
        const QString link = dir.filePath(QStringLiteral("lpt1"));
        QProcess sink;
        sink.start(QStringLiteral(LABEL_SINK),
                   {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--pty"), link,
                    QStringLiteral("--out"), out, QStringLiteral("--idle"), QStringLiteral("200"),
                    QStringLiteral("--count"), QStringLiteral("3")});
        QVERIFY(sink.waitForStarted());
        // waitForReadyRead watches the current read channel, which is standard output by default;
        // without this line the loop below would not wake for the sink's messages.
        sink.setReadChannel(QProcess::StandardError);
        QByteArray ready;
        // The messages may come in pieces, so they are gathered until "pty " shows up. Five
        // seconds of silence or the end of the process also leaves the loop, and the match below
        // then fails the test with what was read. The tcp line must have arrived by the time "pty
        // " does.
        while (!ready.contains("pty ") && sink.waitForReadyRead(5000))
            ready += sink.readAllStandardError();
        const auto match =
            QRegularExpression(QStringLiteral("tcp 127.0.0.1:(\\d+)")).match(QString::fromUtf8(ready));
        QVERIFY2(match.hasMatch(), ready.constData());

        PrinterPort::Options options;
        options.portsFile = dir.filePath(QStringLiteral("station.ini"));
        // The mapping goes to the very file named in the options, which is how send later finds
        // the sink's link behind LPT1.
        PortNameSettings(options.portsFile).setMapping(QStringLiteral("LPT1"), link);
        const QString tcp = QStringLiteral("tcp://127.0.0.1:") + match.captured(1);
        const QByteArray first("^XA^FDum^FS^XZ\r\n");
        // 18 bytes of text and 200000 more, 200018 in all, which makes a job arriving in many
        // pieces that must still end up in one file.
        const QByteArray second(QByteArray("LINHA 1\r\nLINHA 2\r\n") + QByteArray(200000, 'z'));
        const QByteArray third("pela serial\r\n");
        for (const auto &[port, data] : {std::pair{tcp, first}, std::pair{tcp, second}}) {
            const PrintResult result = PrinterPort::send(port, data, options);
            QVERIFY2(result.ok, qPrintable(result.error));
            // One job at a time, so the files' order is the sending order.
            const int expected = data == first ? 1 : 2;
            // A successful send does not mean the sink has finished its file, so the count is
            // polled: 1 after the first job, 2 after the second.
            QTRY_COMPARE(QDir(out).entryList({QStringLiteral("*.prn")}).size(), expected);
        }
        const PrintResult result = PrinterPort::send(QStringLiteral("LPT1"), third, options);
        QVERIFY2(result.ok, qPrintable(result.error));
        QVERIFY(sink.waitForFinished(5000)); // --count 3: the third job ends it
        QCOMPARE(sink.exitCode(), 0);

        // Sorting by name puts the zero-padded numbers in sending order, so index i below means
        // the same job in both lists.
        const QStringList files = QDir(out).entryList({QStringLiteral("*.prn")}, QDir::Files, QDir::Name);
        QCOMPARE(files, QStringList({QStringLiteral("job-0001.prn"), QStringLiteral("job-0002.prn"),
                                     QStringLiteral("job-0003.prn")}));
        const QByteArrayList expected{first, second, third};
        for (int i = 0; i < files.size(); ++i) {
            QFile f(QDir(out).filePath(files.at(i)));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), expected.at(i));
        }
    }

    // A port asked for the printer's status: the label counts printed only
    // when the printer answers with nothing wrong; out of paper it is not
    // printed (in words), and the query never lands in the job.
    void statusAskedAfterTheLabel_data()
    {
        QTest::addColumn<bool>("semPapel");
        QTest::newRow("ready") << false;
        QTest::newRow("out of paper") << true;
    }
    // Only TCP is used here, so "tcp " is the text that ends the wait for the sink. The "?status"
    // suffix on the port name is what makes send ask the printer.
    void statusAskedAfterTheLabel()
    {
        QFETCH(bool, semPapel);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString out = dir.filePath(QStringLiteral("jobs"));
        QStringList args{QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--out"), out,
                         QStringLiteral("--count"), QStringLiteral("1")};
        if (semPapel)
            args << QStringLiteral("--paper-out");
        QProcess sink;
        sink.start(QStringLiteral(LABEL_SINK), args);
        QVERIFY(sink.waitForStarted());
        sink.setReadChannel(QProcess::StandardError);
        QByteArray ready;
        while (!ready.contains("tcp ") && sink.waitForReadyRead(5000))
            ready += sink.readAllStandardError();
        const auto match =
            QRegularExpression(QStringLiteral("tcp 127.0.0.1:(\\d+)")).match(QString::fromUtf8(ready));
        QVERIFY2(match.hasMatch(), ready.constData());

        const QByteArray label("^XA^FDum^FS^XZ\r\n");
        const PrintResult result = PrinterPort::send(
            QStringLiteral("tcp://127.0.0.1:%1?status").arg(match.captured(1)), label, PrinterPort::Options());
        QVERIFY(sink.waitForFinished(5000));
        QCOMPARE(result.ok, !semPapel);
        // False in both rows: the printer did answer, so even a refused label is a known outcome
        // and not a doubtful one.
        QVERIFY(!result.unconfirmed);
        if (semPapel)
            QVERIFY2(result.error.contains(QStringLiteral("sem papel")), qPrintable(result.error));
        // Checked in the out-of-paper row too: the whole label reached the printer although send
        // reports a failure.
        QFile f(QDir(out).filePath(QStringLiteral("job-0001.prn")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), label);
    }

    // A printer that takes the connection and never answers: the label is
    // sent, not confirmed, within the port's time-outs.
    void silentPrinterLeavesTheLabelUnconfirmed()
    {
        // The test never accepts the connection, and send blocks this thread. Connecting works all
        // the same, because the system completes connections for a listening socket by itself.
        QTcpServer printer;
        QVERIFY(printer.listen(QHostAddress::LocalHost));
        PrinterPort::Options options;
        options.writeTimeoutMs = 500;
        const PrintResult result = PrinterPort::send(
            QStringLiteral("tcp://127.0.0.1:%1?status").arg(printer.serverPort()), "^XA^XZ", options);
        QVERIFY(!result.ok);
        // Failure and unconfirmed together form a third outcome, apart from printed and from
        // refused with a known cause.
        QVERIFY(result.unconfirmed);
        QVERIFY2(result.error.contains(QStringLiteral("não confirmada")), qPrintable(result.error));
    }

    // Gives an output folder but neither --tcp nor --pty, and expects the sink to end by itself
    // with exit code 2 instead of waiting for jobs.
    void refusesToRunWithoutAPort()
    {
        QProcess sink;
        sink.start(QStringLiteral(LABEL_SINK), {QStringLiteral("--out"), QDir::tempPath()});
        QVERIFY(sink.waitForFinished(5000));
        QCOMPARE(sink.exitCode(), 2);
    }
};

QTEST_GUILESS_MAIN(LabelSinkTest)
#include "tst_labelsink.moc"
