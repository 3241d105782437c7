// label-print on the demo plant: a layout's labels for a record written to a
// folder and sent to a label printer (the label-sink), and its refusals.

#include "TestDatabase.h"
#include "db/Database.h"
#include "db/SqlQuery.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestLabelPrint : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    QTemporaryDir m_dir;
    // Number of the last folder handed out. It only grows, which keeps the paths distinct across
    // test functions and data rows.
    int m_run = 0;

    // The default exit code of -1 marks a run without a normal end, so a test that expects 0 or 1
    // fails on it.
    struct Run
    {
        int exitCode = -1;
        QString out;
        QString err;
    };

    // The connection string goes in front as the first argument, so callers pass options only. A
    // program that doesn't start or takes over a minute gives back the default Run, and a crash
    // also counts as -1, which keeps it apart from a refusal with exit code 1.
    Run labelPrint(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral(LABEL_PRINT),
                QStringList{m_test.conninfoAs(QStringLiteral("operador"))} + args);
        Run run;
        if (!p.waitForFinished(60000))
            return run;
        run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        run.out = QString::fromUtf8(p.readAllStandardOutput());
        run.err = QString::fromUtf8(p.readAllStandardError());
        return run;
    }

    // Builds a path without creating the folder; that is left to the program that writes there.
    QString newFolder() { return m_dir.filePath(QStringLiteral("out%1").arg(++m_run)); }

    // Returns the contents sorted by file name, so the index of a label follows the names. A
    // folder that doesn't exist gives an empty list, and a file that can't be opened is left out,
    // which callers notice by the count. Files are read without text mode to keep the \r\n at the
    // end of a label.
    static QByteArrayList files(const QString &folder)
    {
        QByteArrayList contents;
        for (const QString &name :
             QDir(folder).entryList({QStringLiteral("*.prn")}, QDir::Files, QDir::Name)) {
            QFile f(QDir(folder).filePath(name));
            if (f.open(QIODevice::ReadOnly))
                contents << f.readAll();
        }
        return contents;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Every stock box of a product, one label each, in box-number order.
    void labelsOfEveryRowToAFolder()
    {
        // The expected boxes are read straight from the database, so the test follows the demo
        // data instead of a fixed list. The ordering in the query is what lets label i be compared
        // with box i.
        db::Database database;
        database.open(m_test.conninfo());
        db::SqlQuery boxes(database);
        boxes.setSql(
            QStringLiteral("SELECT numero_caixa FROM zelta_pcp.lote_entrada WHERE sequencial_produto = 1 "
                           "AND cancelado = 0 ORDER BY numero_caixa"));
        boxes.open();
        // With fewer than three boxes the check of the order would prove little.
        QVERIFY(boxes.recordCount() >= 3);

        const QString out = newFolder();
        const Run run =
            labelPrint({QStringLiteral("--layout"), QStringLiteral("12"), QStringLiteral("--param"),
                        QStringLiteral("SEQUENCIAL_PRODUTO=1"), QStringLiteral("--out"), out,
                        QStringLiteral("--resolution"), QStringLiteral("1")});
        QCOMPARE(run.exitCode, 0);
        const QByteArrayList labels = files(out);
        QCOMPARE(labels.size(), boxes.recordCount());
        for (int i = 0; i < labels.size(); ++i) {
            // Box i in the query belongs to the i-th file by name, so a label missing or out of
            // order shows up as a wrong box number.
            const QByteArray box = boxes.value(i, 0).toString().toUtf8();
            QVERIFY2(labels.at(i).startsWith("^XA^CI28^PW812^LL203"), labels.at(i).constData());
            // The number is searched for with ^FD before it and the separator after it, so a
            // longer number that merely contains it doesn't match.
            QVERIFY2(labels.at(i).contains(QByteArray("^FD" + box + " - ")), labels.at(i).constData());
            QVERIFY(labels.at(i).endsWith("^XZ\r\n"));
        }
        // The program names each file it writes once on standard output.
        QCOMPARE(run.out.count(QStringLiteral(".prn")), labels.size());
    }

    // The resolution comes from the station's row unless given.
    void stationResolution_data()
    {
        // The same layout is 812 by 406 dots at resolution 1 in toThePrinter. Company 1 gives 1.5
        // times that, 1218 by 609, and company 2 three times, 2436 by 1218, so the size in ^PW and
        // ^LL tells which resolution was chosen.
        QTest::addColumn<QString>("company");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("DEMO, company 1: 300 dpi")
            << QStringLiteral("1") << QByteArray("^XA^CI28^PW1218^LL609");
        QTest::newRow("DEMO, company 2: 600 dpi")
            << QStringLiteral("2") << QByteArray("^XA^CI28^PW2436^LL1218");
    }

    void stationResolution()
    {
        QFETCH(QString, company);
        QFETCH(QByteArray, start);
        const QString out = newFolder();
        // No --resolution here: the value has to come from the station and company given, and the
        // two data rows differ in the company alone.
        const Run run = labelPrint({QStringLiteral("--layout"), QStringLiteral("11"),
                                    QStringLiteral("--param"), QStringLiteral("ID_LOTE_ENTRADA=100001"),
                                    QStringLiteral("--out"), out, QStringLiteral("--station"),
                                    QStringLiteral("DEMO"), QStringLiteral("--company"), company});
        QCOMPARE(run.exitCode, 0);
        const QByteArrayList labels = files(out);
        QCOMPARE(labels.size(), 1);
        QVERIFY2(labels.first().startsWith(start), labels.first().constData());
    }

    // To a network label printer: the one label as one job.
    void toThePrinter()
    {
        const QString jobs = newFolder();
        QProcess sink;
        // Port 0 lets the system pick a free port, so the test can't collide with another service.
        // With --count 1 the sink ends by itself after one job.
        sink.start(QStringLiteral(LABEL_SINK),
                   {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--out"), jobs,
                    QStringLiteral("--count"), QStringLiteral("1")});
        QVERIFY(sink.waitForStarted());
        // waitForReadyRead watches the current read channel only, and the sink announces its port
        // on standard error. Without this line the loop would wait on standard output.
        sink.setReadChannel(QProcess::StandardError);
        QByteArray ready;
        // Output may arrive in pieces, so it is gathered until the announcement appears. After
        // five seconds of silence the loop ends, and the check of the match then fails showing
        // what was received.
        while (!ready.contains("tcp ") && sink.waitForReadyRead(5000))
            ready += sink.readAllStandardError();
        const auto match =
            QRegularExpression(QStringLiteral("tcp 127.0.0.1:(\\d+)")).match(QString::fromUtf8(ready));
        QVERIFY2(match.hasMatch(), ready.constData());

        // The sink must already be listening, since the port is known only from its announcement.
        // The parameter is given with a type this time, as ID_LOTE_ENTRADA:int.
        const Run run =
            labelPrint({QStringLiteral("--layout"), QStringLiteral("11"), QStringLiteral("--param"),
                        QStringLiteral("ID_LOTE_ENTRADA:int=100001"), QStringLiteral("--port"),
                        QStringLiteral("tcp://127.0.0.1:") + match.captured(1),
                        QStringLiteral("--resolution"), QStringLiteral("1")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(sink.waitForFinished(10000)); // --count 1: the job ends it
        const QByteArrayList received = files(jobs);
        QCOMPARE(received.size(), 1);
        QVERIFY(received.first().startsWith("^XA^CI28^PW812^LL406"));
        QVERIFY(received.first().contains("^FDPeso: 61.25 kg^FS"));
        QVERIFY(received.first().endsWith("^XZ\r\n"));
    }

    // Errors: in words, with an exit code, and nothing written.
    void refusals_data()
    {
        // Each row gives the arguments and a part of the message that must appear: a parameter the
        // layout's SQL needs, a query that finds nothing, and a layout whose ZPL for resolution 3,
        // 600 dpi, is empty.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        QTest::newRow("parameter not given")
            << QStringList{QStringLiteral("--layout"), QStringLiteral("11")}
            << QStringLiteral(
                   "Parâmetro (ID_LOTE_ENTRADA) informado no SQL do Layout de Etiqueta (11) não previsto "
                   "na Rotina de Impressão");
        QTest::newRow("no row") << QStringList{QStringLiteral("--layout"), QStringLiteral("11"),
                                               QStringLiteral("--param"), QStringLiteral("ID_LOTE_ENTRADA=1")}
                                << QStringLiteral("não retornou dados");
        QTest::newRow("no template at 600 dpi")
            << QStringList{QStringLiteral("--layout"),     QStringLiteral("13"),
                           QStringLiteral("--param"),      QStringLiteral("SEQUENCIAL_PRODUTO=1"),
                           QStringLiteral("--resolution"), QStringLiteral("3")}
            << QStringLiteral("O campo Código ZPL 600 dpi do Layout Etiqueta (13) está vazio.");
    }

    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        const QString out = newFolder();
        // A folder is given even though nothing should be written, so that a label printed by
        // mistake would be found there.
        const Run run = labelPrint(args + QStringList{QStringLiteral("--out"), out});
        // Exactly 1, not merely other than 0: a crash or a timeout gives -1 and must not pass as a
        // refusal.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(error), qPrintable(run.err));
        QVERIFY(files(out).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLabelPrint)
#include "tst_labelprint.moc"
