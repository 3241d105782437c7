#pragma once

#include "Decimal.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace reports {

// One thing printed in a band, in points (1/72 inch) from the band's top left.
struct ReportItem
{
    QRectF rect;
    QString text;
    QFont font;
    int flags = Qt::AlignLeft | Qt::AlignVCenter;
    QImage image;      // drawn scaled into rect, keeping its proportions, when not null
    bool line = false; // a horizontal rule along the rect's top
};

// A horizontal strip of the page.
struct ReportBand
{
    double height = 0;
    QVector<ReportItem> items;

    // Adds a text; with Qt::TextWordWrap in flags the band grows to hold it.
    ReportItem &text(const QRectF &rect, const QString &text, const QFont &font,
                     int flags = Qt::AlignLeft | Qt::AlignVCenter);
    ReportItem &rule(double y, double x, double width);
};

// What the report walks: values the groups break on and the bands print,
// and amounts the groups and the summary add up.
struct ReportRow
{
    QVector<QVariant> values;
    QVector<Decimal> amounts;
};

struct ReportTotals
{
    qint64 rows = 0;
    QVector<Decimal> amounts;
    void add(const ReportRow &row);
};

// A small banded report: a layout pass turns ordered rows into pages (page
// header, group headers and footers, detail, summary, page footer), then a
// paint pass draws those pages onto any paged device (PDF writer, printer,
// print preview). Rows must come ordered by the groups' keys, outer first;
// the layout walks them once.
class BandReport
{
public:
    struct Group
    {
        int keyColumn = 0; // breaks when this value changes; null equals null
        std::function<ReportBand(const ReportRow &first)> header;
        std::function<ReportBand(const ReportRow &last, const ReportTotals &totals)> footer;
        // Starts the group on a new page when it would not fit in what is left
        // of this one but fits on a page of its own.
        bool keepTogether = false;
    };

    struct Placed
    {
        int page = 0; // 0-based
        double y = 0; // top, in points from the top of the page
        ReportBand band;
    };

    struct Layout
    {
        QVector<Placed> bands; // by page, then top to bottom
        int pageCount = 0;
        ReportTotals totals;
    };

    // A4 portrait, in points.
    static constexpr double PageWidth = 595.28;
    static constexpr double PageHeight = 841.89;
    static constexpr double Margin = 28.35; // 1 cm

    static double contentWidth() { return PageWidth - 2 * Margin; }
    // A font of that many points as the layout and the painting measure it.
    static QFont font(int points, bool bold = false);

    std::function<ReportBand(int page, int pageCount)> pageHeader; // page is 1-based
    std::function<ReportBand(int page, int pageCount)> pageFooter;
    QVector<Group> groups; // outer first
    std::function<ReportBand(const ReportRow &row)> detail;
    std::function<ReportBand(const ReportTotals &totals)> summary;

    // The layout pass. The page header and footer heights are taken from
    // page 1's bands; they must not change from page to page.
    Layout layout(const QVector<ReportRow> &rows) const;

    // The paint pass: pages fromPage..toPage (1-based; 0 = all) onto the
    // device, which is set to A4 with no margins. True when painting started.
    bool paint(QPagedPaintDevice &device, const Layout &layout, int fromPage = 0, int toPage = 0) const;
    static void paintBand(QPainter &painter, const ReportBand &band, double top);
    // Writes the report to a PDF file; false when the file cannot be written.
    bool writePdf(const QString &path, const Layout &layout, const QString &title = QString()) const;
};

} // namespace reports
