// The return steps of the scripted station on the demo plant: the F3
// searches (the typed text bound, a single row taken as the window takes it)
// and a scale on the push protocol, which weighs only when asked.

#include "StationToolRun.h"
#include "TestDatabase.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

// Runs the station tool on one script against the test database and checks the lines it prints.
// The script's order is the test itself: steps given too early must be refused, the searches come
// next, and the weighings follow once product and label are chosen. A local TCP listener stands in
// for the label printer.
class ReturnScriptTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    QTemporaryDir m_dir;

    // Starts the tool with the operator's login and the temporary folder, and gives back its exit
    // code and output lines.
    StationToolRun run(const QString &script)
    {
        return StationToolRun::run(QStringLiteral(PESAGEM_STATION_PATH),
                                   m_test.conninfoAs(QStringLiteral("operador")), m_dir.path(), script);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Set before the tool is started, so that its settings come from the temporary folder and
        // not from those of the machine running the test.
        qputenv("PESAGEM_CONFIG", QFile::encodeName(m_dir.filePath(QStringLiteral("station.ini"))));
    }

    void searchesAndPushScale()
    {
        // Listening without a port number lets the system pick a free one, which the script
        // receives in its return-open step. What is sent there is not examined.
        QTcpServer impressora;
        QVERIFY(impressora.listen(QHostAddress::LocalHost));
        // The first return-confirm comes before return-f1 and is refused because no weighing is
        // open; the label search after it is warned about the missing product. Of the three
        // weights, the first comes unasked, while each of the others follows a return-confirm that
        // asks for it.
        const StationToolRun r = run(QStringLiteral("date today-2\n"
                                                    "line 1\n"
                                                    "open 1091\n"
                                                    "return-open tcp://127.0.0.1:%1\n"
                                                    "return-prix on\n"
                                                    "return-confirm\n"
                                                    "return-f1\n"
                                                    "return-f3 label\n"
                                                    "return-f3 product 1003' OR ''='\n"
                                                    "return-f3 product 1003\n"
                                                    "return-f3 label 0000910001\n"
                                                    "return-weigh 3\n"
                                                    "return-confirm\n"
                                                    "return-weigh 3\n"
                                                    "return-wait-labels 20\n"
                                                    "return-confirm\n"
                                                    "return-weigh 3\n"
                                                    "return-close\n")
                                         .arg(impressora.serverPort()));
        // Refused steps print an error or warning but do not fail the tool, so the exit code stays
        // 0.
        QVERIFY2(r.exitCode == 0, qPrintable(r.all()));
        const QStringList &l = r.lines;
        QVERIFY2(l.contains(QStringLiteral("error: É Necessário abrir a pesagem! ")), qPrintable(r.all()));
        QVERIFY2(l.contains(QStringLiteral("warning: É Necessário Informar o Produto!")),
                 qPrintable(r.all()));
        // The quoted text found nothing; the plain code found the product.
        QCOMPARE(l.filter(QStringLiteral("RETURN-SEARCH rows ")),
                 QStringList({QStringLiteral("RETURN-SEARCH rows 0"), QStringLiteral("RETURN-SEARCH rows 1"),
                              QStringLiteral("RETURN-SEARCH rows 1")}));
        QVERIFY(l.contains(QStringLiteral("RETURN-SEARCH Código=1003 Descrição=PONTA DE AGULHA BOVINA")));
        QVERIFY2(l.contains(QStringLiteral("RETURN product PONTA DE AGULHA BOVINA order=1091")),
                 qPrintable(r.all()));
        // Read before anything is recorded, hence 25 kg weighed and nothing returned yet.
        QVERIFY2(l.contains(QStringLiteral("RETURN box 0000910001 weighed=25.000 returned=0.000")),
                 qPrintable(r.all()));
        // Unasked, the weight is ignored; asked, it is recorded; asked again
        // without a new label, refused.
        QCOMPARE(l.filter(QStringLiteral("RETURN scale gross=3.000")),
                 QStringList({QStringLiteral("RETURN scale gross=3.000 not asked: ignored"),
                              QStringLiteral("RETURN scale gross=3.000 answered"),
                              QStringLiteral("RETURN scale gross=3.000 answered")}));
        // Two requests for three confirmations: the one made before the weighing was open did not
        // reach the scale.
        QCOMPARE(l.filter(QStringLiteral("RETURN scale asked for its weight")).size(), 2);
        QCOMPARE(l.filter(QStringLiteral("RETURN recorded")).size(), 1);
        QVERIFY(l.contains(
            QStringLiteral("info: Etiqueta : 0000910001. Peso Liquido: 3.00, Gravada com Sucesso")));
        // Recording a return uses up its label, so the second answered weight finds none and the
        // count above stays at one.
        QVERIFY(l.contains(QStringLiteral("error: É necessário informar o Código de Barras!")));
    }
};

QTEST_MAIN(ReturnScriptTest)
#include "tst_returnscript.moc"
