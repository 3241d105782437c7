// The page a label preview is drawn on: the label's own width and length
// at the dots per millimetre of the station printer's resolution.

#include "labels/ZplLabelPreview.h"

#include <QTest>

// Feeds label bytes and a resolution code to pageOf and compares the page it returns. The data
// method fills one row per label, and the test body then runs once for each row. QFETCH finds the
// columns by name and type, so both methods have to change together.
class TestZplPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageOf_data()
    {
        QTest::addColumn<QByteArray>("label");
        QTest::addColumn<QString>("resolucao");
        QTest::addColumn<double>("widthMm");
        QTest::addColumn<double>("heightMm");
        QTest::addColumn<int>("dpmm");
        // 812 dots / 8 = 101.5 mm and 406 / 8 = 50.75 mm. The next two rows scale the dots with
        // the resolution, so the page keeps its size.
        QTest::newRow("203 dpi") << QByteArray("^XA^CI28^PW812^LL406^FDx^FS^XZ") << QStringLiteral("1")
                                 << 101.5 << 50.75 << 8;
        QTest::newRow("300 dpi") << QByteArray("^XA^PW1218^LL609^XZ") << QStringLiteral("2") << 101.5 << 50.75
                                 << 12;
        QTest::newRow("600 dpi") << QByteArray("^XA^PW2436^LL1218^XZ") << QStringLiteral("3") << 101.5
                                 << 50.75 << 24;
        QTest::newRow("commands in lower case")
            << QByteArray("^xa^pw400^ll200^xz") << QStringLiteral("1") << 50.0 << 25.0 << 8;
        // Without ^PW and ^LL the page is 4 x 25.4 = 101.6 mm by 6 x 25.4 = 152.4 mm.
        QTest::newRow("no size: 4 by 6 inches")
            << QByteArray("^XA^FDx^FS^XZ") << QStringLiteral("2") << 101.6 << 152.4 << 12;
    }

    void pageOf()
    {
        QFETCH(QByteArray, label);
        QFETCH(QString, resolucao);
        QFETCH(double, widthMm);
        QFETCH(double, heightMm);
        QFETCH(int, dpmm);
        const ZplLabelPreview::Page page = ZplLabelPreview::pageOf(label, resolucao);
        QCOMPARE(page.widthMm, widthMm);
        QCOMPARE(page.heightMm, heightMm);
        QCOMPARE(page.dpmm, dpmm);
    }
};

QTEST_GUILESS_MAIN(TestZplPreview)
#include "tst_zplpreview.moc"
