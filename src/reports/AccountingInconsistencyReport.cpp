/*
 * Supplies the rows and the band callbacks of a six-column listing that BandReport lays out and
 * paints. The query is first copied into rows in a fixed column order, and the detail callback
 * prints them by position, so the two sides agree only through the column index. There are no
 * groups, amounts or summary.
 */
#include "AccountingInconsistencyReport.h"

#include "core/Formats.h"
#include "db/SqlQuery.h"

#include <QCoreApplication>

using reports::BandReport;
using reports::ReportBand;
using reports::ReportRow;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("AccountingInconsistencyReport", text);
}

// The order here is shared with X, W, the header titles and the index tests in the detail callback
// (1 is the date, 5 the wrapped description); moving a column means changing all of them.
const char *const Colunas[] = {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"};
// Left edge and width of each column, in points.
const double X[] = {0, 44, 108, 198, 258, 338};
// Each column ends 2 points before the next one starts, and the last ends at 338 + 200 = 538, just
// inside the content width of 538.58.
const double W[] = {42, 62, 88, 58, 78, 200};

} // namespace

QVector<ReportRow> AccountingInconsistencyReport::linhas(const db::SqlQuery &query)
{
    QVector<ReportRow> rows;
    int indices[6];
    // Names are resolved once, before the rows. A column the query lacks yields a null value
    // below, so the others keep their positions.
    for (int c = 0; c < 6; ++c)
        indices[c] = query.fieldIndex(QLatin1String(Colunas[c]));
    for (int r = 0; r < query.recordCount(); ++r) {
        ReportRow row;
        for (int c = 0; c < 6; ++c)
            row.values.append(indices[c] >= 0 ? query.value(r, indices[c]) : QVariant());
        rows.append(row);
    }
    return rows;
}

BandReport AccountingInconsistencyReport::relatorio() const
{
    BandReport report;
    const double w = BandReport::contentWidth();
    // Local copies let the callbacks capture values instead of this, so the returned report can
    // outlive this object.
    const QString empresaTexto = empresa;
    const QString periodoTexto = periodo;
    report.pageHeader = [=](int, int) {
        ReportBand band;
        const QFont bold = BandReport::font(9, true);
        const QFont normal = BandReport::font(9);
        band.text(QRectF(0, 0, w, 22), tr("Relação Inconsistências Contabilização"),
                  BandReport::font(14, true), Qt::AlignCenter);
        band.text(QRectF(0, 26, 60, 14), tr("Empresa:"), bold);
        band.text(QRectF(62, 26, w - 62, 14), empresaTexto, normal);
        band.text(QRectF(0, 42, 60, 14), tr("Período:"), bold);
        band.text(QRectF(62, 42, w - 62, 14), periodoTexto, normal);
        const QString titulos[] = {tr("Empresa"), tr("Data"),      tr("Chave"),
                                   tr("Espécie"), tr("Documento"), tr("Descrição")};
        for (int c = 0; c < 6; ++c)
            band.text(QRectF(X[c], 62, W[c], 14), titulos[c], bold);
        band.rule(78, 0, w);
        // The rule lies at 78; the extra 4 points keep the first detail line off it.
        band.height = 82;
        return band;
    };
    const QDateTime quando = emissao;
    report.pageFooter = [=](int page, int) {
        ReportBand band;
        const QFont font = BandReport::font(8);
        band.rule(0, 0, w);
        band.text(QRectF(0, 3, w / 2, 12), tr("Zelta - Sistemas Corporativos - RB"), font);
        band.text(QRectF(w / 2, 3, w / 4, 12),
                  tr("Emissão:") + QLatin1Char(' ') + Formats::date(quando.date()), font);
        band.text(QRectF(3 * w / 4, 3, w / 4, 12), tr("Pag.:") + QLatin1Char(' ') + QString::number(page),
                  font, Qt::AlignRight | Qt::AlignVCenter);
        return band;
    };
    report.detail = [=](const ReportRow &row) {
        ReportBand band;
        const QFont font = BandReport::font(8);
        for (int c = 0; c < 6; ++c) {
            const QVariant &value = row.values.value(c);
            const QString text = c == 1 ? Formats::dateTime(value.toDateTime()) : value.toString();
            // Only the description may wrap and make the band taller. A one-line row ends at 1 +
            // 11 = 12; a description needing 30 points ends at 31.
            band.text(QRectF(X[c], 1, W[c], 11), text, font,
                      Qt::AlignLeft | Qt::AlignTop | (c == 5 ? int(Qt::TextWrapAnywhere) : 0));
        }
        // Adds a gap after the tallest text, so a one-line row takes 14 points.
        band.height += 2;
        return band;
    };
    return report;
}
