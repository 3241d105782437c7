// The band engine without a database: exact sums, group breaks (null keys
// included), keep-together, page breaks and the PDF it writes.
#include "PdfText.h"
#include "reports/BandReport.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace reports;

namespace {

// Lays out small made-up reports and checks where each band lands, what the group footers add up
// to and what text the PDF holds. The helpers build single-text bands, rows and a report with one
// group; each test passes its rows to layout and reads the placed bands back by height or by first
// text. The heights therefore matter: headers, footers and the summary are 20, the page footer is
// 12 and the detail height is chosen by the test. Only the last test goes on from the layout to
// writePdf.
ReportBand plain(double height, const QString &text)
{
    ReportBand band;
    band.text(QRectF(0, 0, 300, height), text, BandReport::font(9));
    return band;
}

// Column 0 is the group key and column 1 the weight as text; the same weight as a Decimal is the
// only amount, which the footers read as amounts 0.
ReportRow row(const QVariant &group, const QString &weight)
{
    return ReportRow{{group, weight}, {Decimal::fromVariant(weight)}};
}

// One group on column 0; footers print "sum <key> <rows> <weight>".
BandReport grouped(double detailHeight, bool keepTogether, QStringList *footers)
{
    // The callbacks run later, inside layout or writePdf, so they capture their settings by value.
    // The footers pointer is copied too, and its list has to outlive those calls.
    BandReport report;
    report.pageFooter = [](int page, int count) {
        return plain(12, QStringLiteral("Página %1 de %2").arg(page).arg(count));
    };
    BandReport::Group group;
    group.keyColumn = 0;
    group.keepTogether = keepTogether;
    // A null key would turn into an empty string; "none" keeps it visible and distinct from the
    // key 0.
    group.header = [](const ReportRow &r) {
        return plain(20, QStringLiteral("group ") +
                             (r.values[0].isNull() ? QStringLiteral("none") : r.values[0].toString()));
    };
    // The key is taken from the last row of the group, and the totals cover that group alone. Each
    // call also appends its text to the list, so a footer built twice would show up there as a
    // duplicate.
    group.footer = [footers](const ReportRow &last, const ReportTotals &t) {
        const QString text =
            QStringLiteral("sum %1 %2 %3")
                .arg(last.values[0].isNull() ? QStringLiteral("none") : last.values[0].toString())
                .arg(t.rows)
                .arg(t.amounts.value(0).format(3));
        if (footers)
            footers->append(text);
        return plain(20, text);
    };
    report.groups = {group};
    report.detail = [detailHeight](const ReportRow &r) {
        return plain(detailHeight, r.values[1].toString());
    };
    report.summary = [](const ReportTotals &t) {
        return plain(20, QStringLiteral("total %1 %2").arg(t.rows).arg(t.amounts.value(0).format(3)));
    };
    return report;
}

} // namespace

class tst_BandReport : public QObject
{
    Q_OBJECT

private slots:
    void decimal_data();
    void decimal();
    void sumsAreExactAndNullKeysGroupTogether();
    void pagesKeepBandsInsideTheBody();
    void keepTogetherStartsAGroupOnANewPage();
    void headerIsNeverLeftAloneAtTheBottom();
    void emptyRowsGiveNoPages();
    void pdfCarriesEveryPageNumber();
};

void tst_BandReport::decimal_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("weight") << QVariant(1234.5) << 3 << QStringLiteral("1,234.500");
    // Passed as text, so the tie at the third decimal reaches the conversion exactly, with no
    // binary double in between.
    QTest::newRow("two decimals rounds half up")
        << QVariant(QStringLiteral("0.125")) << 2 << QStringLiteral("0.13");
    QTest::newRow("negative rounds away from zero")
        << QVariant(QStringLiteral("-2.345")) << 2 << QStringLiteral("-2.35");
    QTest::newRow("millions") << QVariant(QStringLiteral("1234567.891")) << 2
                              << QStringLiteral("1,234,567.89");
    QTest::newRow("integer") << QVariant(qlonglong(2000)) << 0 << QStringLiteral("2,000");
    QTest::newRow("null is zero") << QVariant() << 3 << QStringLiteral("0.000");
    // The fourth decimal is rounded, not cut: 10.0005 becomes 10.001.
    QTest::newRow("text past thousandths")
        << QVariant(QStringLiteral("10.0005")) << 3 << QStringLiteral("10.001");
    // -0.001 rounds to zero at two decimals, and the sign has to go with it: "0.00", not "-0.00".
    QTest::newRow("tiny negative is zero")
        << QVariant(QStringLiteral("-0.001")) << 2 << QStringLiteral("0.00");
}

void tst_BandReport::decimal()
{
    QFETCH(QVariant, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(Decimal::fromVariant(value).format(decimals), text);
}

void tst_BandReport::sumsAreExactAndNullKeysGroupTogether()
{
    // 0.1 added ten thousand times as a double is not 1000.
    QVector<ReportRow> rows;
    for (int i = 0; i < 10000; ++i)
        rows.append(row(1, QStringLiteral("0.1")));
    // Two null rows in a row have to form one group. The row after them has key 0, which a null
    // also gives when read as a number, so comparing keys as integers would merge all three.
    rows.append(row(QVariant(), QStringLiteral("2.5")));
    rows.append(row(QVariant(), QStringLiteral("1.25")));
    rows.append(row(0, QStringLiteral("7")));
    QStringList footers;
    const BandReport::Layout layout = grouped(1, false, &footers).layout(rows);
    // The groups come out in the order of the rows, 1, none, 0: a break is a change of key, and
    // nothing is sorted.
    QCOMPARE(footers, (QStringList{QStringLiteral("sum 1 10000 1,000.000"),
                                   QStringLiteral("sum none 2 3.750"), QStringLiteral("sum 0 1 7.000")}));
    QCOMPARE(layout.totals.rows, qint64(10003));
    // 1000 + 3.75 + 7 = 1010.75 over 10000 + 2 + 1 rows.
    QCOMPARE(layout.totals.amounts[0].format(3), QStringLiteral("1,010.750"));
    // Division rounds to the nearest thousandth: 10 / 3 = 3.33 gives 3, and 20 / 3 = 6.67 gives 7.
    QCOMPARE(Decimal::fromThousandths(10).dividedBy(3).thousandths(), qint64(3));
    QCOMPARE(Decimal::fromThousandths(20).dividedBy(3).thousandths(), qint64(7));
}

void tst_BandReport::pagesKeepBandsInsideTheBody()
{
    QVector<ReportRow> rows;
    // 500 rows in steps of 37 make 13 full groups and a last one of 19 rows, so breaks fall at
    // varying heights on the pages.
    for (int i = 0; i < 500; ++i)
        rows.append(row(i / 37, QString::number(i)));
    const BandReport report = grouped(14, false, nullptr);
    const BandReport::Layout layout = report.layout(rows);
    QVERIFY(layout.pageCount > 5);
    // The body ends above the bottom margin and the 12 points of the page footer.
    const double bottom = BandReport::PageHeight - BandReport::Margin - 12;
    double previousEnd = 0;
    int previousPage = 0;
    int details = 0;
    for (const BandReport::Placed &placed : layout.bands) {
        QVERIFY(placed.page >= previousPage && placed.page < layout.pageCount);
        // Positions start again on each page, so the end of the last band counts only within its
        // own page.
        if (placed.page != previousPage)
            previousEnd = 0;
        // The 1e-9 allows for rounding in the summed heights.
        QVERIFY2(placed.y >= std::max(previousEnd, BandReport::Margin) - 1e-9, "bands overlap");
        QVERIFY2(placed.y + placed.band.height <= bottom + 1e-9, "band runs into the footer");
        previousEnd = placed.y + placed.band.height;
        previousPage = placed.page;
        // Only details are 14 high, so this counts them; a row lost or repeated at a page break
        // changes the 500.
        details += placed.band.height == 14 ? 1 : 0;
    }
    QCOMPARE(details, 500);
    QCOMPARE(layout.bands.last().page, layout.pageCount - 1);
}

void tst_BandReport::keepTogetherStartsAGroupOnANewPage()
{
    // Two groups of 20 rows of 20 points: the body holds about 39 rows, so
    // the second group fits a page of its own but not the rest of the first.
    QVector<ReportRow> rows;
    for (int i = 0; i < 40; ++i)
        rows.append(row(i / 20, QString::number(i)));
    // Returns -1 when the header is missing, which matches neither expected page.
    auto pageOfSecondHeader = [&](bool keep) {
        const BandReport::Layout layout = grouped(20, keep, nullptr).layout(rows);
        for (const BandReport::Placed &placed : layout.bands) {
            if (placed.band.items.value(0).text == QStringLiteral("group 1"))
                return placed.page;
        }
        return -1;
    };
    const BandReport::Layout kept = grouped(20, true, nullptr).layout(rows);
    QCOMPARE(pageOfSecondHeader(false), 0);
    QCOMPARE(pageOfSecondHeader(true), 1);
    // Everything of the second group on that page.
    for (const BandReport::Placed &placed : kept.bands) {
        bool number = false;
        // Details carry a bare number as text, 20 to 39 for the second group. Headers and footers
        // do not parse, and toInt gives 0 for them.
        if (placed.band.items.value(0).text.toInt(&number) >= 20 && number)
            QCOMPARE(placed.page, 1);
    }
    // A group taller than a page is not pushed: it starts where it is.
    QVector<ReportRow> tall;
    tall.append(row(0, QStringLiteral("a")));
    for (int i = 0; i < 60; ++i)
        tall.append(row(1, QString::number(i)));
    const BandReport::Layout tallLayout = grouped(20, true, nullptr).layout(tall);
    // The first group takes bands 0 to 2 (header, one detail, footer), so band 3 is the second
    // header. That group needs 20 + 60 x 20 + 20 = 1240 points, more than a page body.
    QCOMPARE(tallLayout.bands.at(3).band.items.value(0).text, QStringLiteral("group 1"));
    QCOMPARE(tallLayout.bands.at(3).page, 0);
}

void tst_BandReport::headerIsNeverLeftAloneAtTheBottom()
{
    // Fill the first page so that after its footer the next header (20)
    // fits but not the header and its first detail (30).
    const double body = BandReport::PageHeight - 2 * BandReport::Margin - 12;
    // The 40 is the first group's header and footer, the 30 the next header and its detail.
    // Rounding up leaves more than 20 and at most 30 points: a body of 781 would give 711 / 10, so
    // 72 rows, and 781 - 40 - 720 = 21 left. The check below also rules out exactly 30, where both
    // bands would fit.
    const int firstRows = int(std::ceil((body - 40 - 30) / 10));
    const double left = body - 40 - 10 * firstRows;
    QVERIFY(left > 20 && left < 30);
    QVector<ReportRow> rows;
    for (int i = 0; i < firstRows; ++i)
        rows.append(row(0, QString::number(i)));
    rows.append(row(1, QStringLiteral("x")));
    const BandReport::Layout layout = grouped(10, false, nullptr).layout(rows);
    // Different start values, so that two missing bands do not compare as equal.
    int headerPage = -1, detailPage = -2;
    for (const BandReport::Placed &placed : layout.bands) {
        if (placed.band.items.value(0).text == QStringLiteral("group 1"))
            headerPage = placed.page;
        if (placed.band.items.value(0).text == QStringLiteral("x"))
            detailPage = placed.page;
    }
    QCOMPARE(headerPage, detailPage);
    QCOMPARE(headerPage, 1);
}

void tst_BandReport::emptyRowsGiveNoPages()
{
    const BandReport::Layout layout = grouped(10, true, nullptr).layout({});
    // No rows means no summary band either, not a page with a zero total.
    QCOMPARE(layout.pageCount, 0);
    QVERIFY(layout.bands.isEmpty());
}

void tst_BandReport::pdfCarriesEveryPageNumber()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVector<ReportRow> rows;
    // Three groups of 100 rows. The weights are words here, so the checks below look at row counts
    // and not at sums.
    for (int i = 0; i < 300; ++i)
        rows.append(row(i / 100, QStringLiteral("peso %1").arg(i)));
    const BandReport report = grouped(14, false, nullptr);
    const BandReport::Layout layout = report.layout(rows);
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    QVERIFY(report.writePdf(path, layout));
    const QStringList pages = pdfPages(path);
    // pdfPages gives an empty list when pdftotext fails; this check stops the test before the loop
    // is skipped and last() is called on nothing.
    QCOMPARE(pages.size(), layout.pageCount);
    for (int p = 0; p < pages.size(); ++p)
        QVERIFY2(pages[p].contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(layout.pageCount)),
                 qPrintable(QStringLiteral("page %1").arg(p + 1)));
    const QString all = pages.join(QLatin1Char('\n'));
    // The first and the last row, so nothing is lost at either end.
    QVERIFY(all.contains(QStringLiteral("peso 0")));
    QVERIFY(all.contains(QStringLiteral("peso 299")));
    QVERIFY(all.contains(QStringLiteral("sum 2 100 ")));
    QVERIFY(pages.last().contains(QStringLiteral("total 300")));
}

QTEST_MAIN(tst_BandReport)
#include "tst_bandreport.moc"
