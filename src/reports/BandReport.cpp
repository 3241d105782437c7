/*
 * Lays ordered rows out as pages of bands, then paints those pages on a device. The layout pass
 * unfolds the rows into one flat run of bands, adding group headers and footers where keys change,
 * and then gives each band a page and a position. The paint pass walks that placed list without
 * changing it, so one layout can serve several devices or page ranges. Page headers and footers
 * are not in the list: layout only measures them, and paint builds them again for each page.
 */
#include "BandReport.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace reports {

namespace {

// Nulls are settled before the comparison, so a null key and a zero are different groups.
bool sameKey(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

// One band of the flat sequence the rows unfold into, before pages.
struct Unfolded
{
    ReportBand band;
    int groupStart = -1; // a group header: the level it opens
    int groupEnd = -1;   // index of the band that closes that group (its footer or last band)
};

} // namespace

QFont BandReport::font(int points, bool bold)
{
    // Pixel sizes: the painter's unit is the point, so a pixel here is a point on paper.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(points);
    f.setBold(bold);
    return f;
}

// The reference returned points into items and stays valid only until another item is added to the
// band.
ReportItem &ReportBand::text(const QRectF &rect, const QString &value, const QFont &font, int flags)
{
    ReportItem item;
    item.rect = rect;
    item.text = value;
    item.font = font;
    item.flags = flags;
    if (flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere)) {
        // Measures at the fixed width with practically unlimited height. The result can only
        // enlarge the rect: 11 points asked and 24 needed gives 24, while 8 needed keeps 11.
        const QRectF needed =
            QFontMetricsF(font).boundingRect(QRectF(rect.x(), rect.y(), rect.width(), 1e6), flags, value);
        item.rect.setHeight(std::max(rect.height(), needed.height()));
    }
    height = std::max(height, item.rect.bottom());
    items.append(item);
    return items.last();
}

ReportItem &ReportBand::rule(double y, double x, double width)
{
    ReportItem item;
    item.rect = QRectF(x, y, width, 0);
    item.line = true;
    height = std::max(height, y);
    items.append(item);
    return items.last();
}

void ReportTotals::add(const ReportRow &row)
{
    ++rows;
    // Rows may carry different numbers of amounts; the totals widen to the longest seen, and a
    // shorter row leaves the remaining sums alone.
    if (amounts.size() < row.amounts.size())
        amounts.resize(row.amounts.size());
    for (qsizetype i = 0; i < row.amounts.size(); ++i)
        amounts[i] += row.amounts[i];
}

BandReport::Layout BandReport::layout(const QVector<ReportRow> &rows) const
{
    Layout result;
    // Unfold the rows into bands, one pass, keeping each group's totals.
    QVector<Unfolded> flat;
    const int levels = int(groups.size());
    QVector<ReportTotals> totals(levels);
    // Holds positions in flat rather than pointers, because flat may reallocate as it grows; -1
    // means no open group at that level.
    QVector<int> openHeader(levels, -1);
    auto append = [&](ReportBand band) {
        Unfolded u;
        u.band = std::move(band);
        flat.append(std::move(u));
    };
    // Closes the innermost group first so that footers nest. Each footer sees its totals before
    // they are reset, and the group's last band is recorded in its header for the keep-together
    // test.
    auto closeFrom = [&](int level, const ReportRow &last) {
        for (int g = levels - 1; g >= level; --g) {
            if (groups[g].footer)
                append(groups[g].footer(last, totals[g]));
            if (openHeader[g] >= 0)
                flat[openHeader[g]].groupEnd = int(flat.size()) - 1;
            openHeader[g] = -1;
            totals[g] = ReportTotals();
        }
    };
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const ReportRow &row = rows[r];
        // The outermost changed key decides, and every level inside it breaks too. With three
        // levels and a change at level 1, footers 2 and 1 are added, then headers 1 and 2. The
        // value levels means no break, and both closing and opening then do nothing.
        int breakLevel = r == 0 ? 0 : levels;
        if (r > 0) {
            for (int g = 0; g < levels; ++g) {
                const int k = groups[g].keyColumn;
                if (!sameKey(rows[r - 1].values.value(k), row.values.value(k))) {
                    breakLevel = g;
                    break;
                }
            }
            // Must run before the new row is added to the totals; the footers get the previous
            // row, the last one of the groups being closed.
            closeFrom(breakLevel, rows[r - 1]);
        }
        for (int g = breakLevel; g < levels; ++g) {
            // A group without a header still gets an empty band, so that there is an entry to hold
            // its start and end.
            append(groups[g].header ? groups[g].header(row) : ReportBand());
            flat.last().groupStart = g;
            openHeader[g] = int(flat.size()) - 1;
        }
        if (detail)
            append(detail(row));
        // Every level adds the row itself, so an outer total doesn't depend on the inner footers.
        for (int g = 0; g < levels; ++g)
            totals[g].add(row);
        result.totals.add(row);
    }
    if (!rows.isEmpty())
        closeFrom(0, rows.last());
    if (summary && !rows.isEmpty())
        append(summary(result.totals));

    // Pages.
    const double headerHeight = pageHeader ? pageHeader(1, 1).height : 0;
    const double footerHeight = pageFooter ? pageFooter(1, 1).height : 0;
    const double top = Margin + headerHeight;
    // With an 82 point header and a 15 point footer, top is 110.35 and bottom 798.54, which leaves
    // 688.19 points of room.
    const double bottom = PageHeight - Margin - footerHeight;
    const double room = bottom - top;
    int page = 0;
    double y = top;
    auto spanHeight = [&](int from, int to) {
        double h = 0;
        for (int i = from; i <= to && i < flat.size(); ++i)
            h += flat[i].band.height;
        return h;
    };
    for (int i = 0; i < flat.size(); ++i) {
        const Unfolded &u = flat[i];
        const double h = u.band.height;
        if (h <= 0)
            continue;
        // The test on y keeps a band taller than the page from asking for new pages: at the top of
        // a page it is placed anyway.
        bool newPage = y + h > bottom && y > top;
        if (!newPage && u.groupStart >= 0 && y > top) {
            if (groups[u.groupStart].keepTogether && u.groupEnd >= 0) {
                const double whole = spanHeight(i, u.groupEnd);
                // With bottom at 798 and room of 688, a 250 point group at y 600 moves to the next
                // page; a 900 point group fits on no page, so it starts where it is.
                newPage = y + whole > bottom && whole <= room;
            }
            // A header never stays alone at the bottom of a page.
            if (!newPage) {
                int next = i + 1;
                while (next < flat.size() && flat[next].band.height <= 0)
                    ++next;
                if (next < flat.size() && y + h + flat[next].band.height > bottom)
                    newPage = true;
            }
        }
        if (newPage) {
            ++page;
            y = top;
        }
        result.bands.append(Placed{page, y, u.band});
        y += h;
    }
    // page is the 0-based index of the last page used; with no band placed the count is 0 rather
    // than 1.
    result.pageCount = flat.isEmpty() || result.bands.isEmpty() ? 0 : page + 1;
    return result;
}

void BandReport::paintBand(QPainter &painter, const ReportBand &band, double top)
{
    for (const ReportItem &item : band.items) {
        const QRectF rect = item.rect.translated(0, top);
        // An item is drawn as one kind only: a rule first, else an image, else text.
        if (item.line) {
            painter.drawLine(QLineF(rect.topLeft(), rect.topRight()));
        } else if (!item.image.isNull()) {
            // The image keeps its proportions and sits at the top left: 200 by 100 in a 50 by 50
            // rect is drawn 50 by 25.
            const QSizeF size = QSizeF(item.image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(rect.topLeft(), size), item.image);
        } else if (!item.text.isEmpty()) {
            painter.setFont(item.font);
            painter.drawText(rect, item.flags, item.text);
        }
    }
}

bool BandReport::paint(QPagedPaintDevice &device, const Layout &layout, int fromPage, int toPage) const
{
    // Set before painting begins, so the first page already has this size. Zero margins make the
    // device width the full paper width, on which the scale below relies.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Point));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // One unit is one point, whatever the device's resolution.
    const double scale = double(device.width()) / PageWidth;
    // At 300 dpi an A4 page is about 2480 dots wide, a factor of about 4.17 dots per point.
    painter.scale(scale, scale);
    const int first = fromPage > 0 ? fromPage : 1;
    const int last = toPage > 0 ? std::min(toPage, layout.pageCount) : layout.pageCount;
    qsizetype next = 0;
    for (int page = first; page <= last; ++page) {
        // The device already stands on its first page when painting begins, so a new page is asked
        // for only between pages.
        if (page > first)
            device.newPage();
        if (pageHeader)
            paintBand(painter, pageHeader(page, layout.pageCount), Margin);
        // Skips bands of pages before fromPage. next only moves forward, which relies on the bands
        // being ordered by page; their page is 0-based, the loop's 1-based.
        while (next < layout.bands.size() && layout.bands[next].page < page - 1)
            ++next;
        for (; next < layout.bands.size() && layout.bands[next].page == page - 1; ++next)
            paintBand(painter, layout.bands[next].band, layout.bands[next].y);
        if (pageFooter) {
            const ReportBand footer = pageFooter(page, layout.pageCount);
            // The footer hangs from the bottom margin by its own height, so it must be as tall as
            // the one the layout measured.
            paintBand(painter, footer, PageHeight - Margin - footer.height);
        }
    }
    return painter.end();
}

bool BandReport::writePdf(const QString &path, const Layout &layout, const QString &title) const
{
    QPdfWriter writer(path);
    // Affects only the fineness of the output; positions are in points and paint scales them.
    writer.setResolution(300);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Zelta - Sistemas Corporativos"));
    return paint(writer, layout);
}

} // namespace reports
