/*
 * Reads the weighings of one production order from the database and turns them into grouped bands
 * ready to lay out, paint or write as PDF. abre() closes both queries, binds the parameters, opens
 * the one chosen by tipo and copies the order's heading into members. While that query stays open,
 * linhas() converts its records into rows of key columns and exact amounts, and relatorio()
 * supplies the callbacks that draw headers, details and totals. Both depend on tipo and on the
 * query's sort order, so the parameters must not change between abre() and the layout.
 */
#include "ProductionEntryReport.h"

#include "core/Formats.h"

#include <QCoreApplication>
#include <QFontMetricsF>

using reports::BandReport;
using reports::Decimal;
using reports::ReportBand;
using reports::ReportRow;
using reports::ReportTotals;

namespace {

// Stands in for QObject::tr, which this class lacks because it is not a QObject. The context
// string has to stay equal to the one in the translation files, otherwise the source text is
// shown.
QString tr(const char *text)
{
    return QCoreApplication::translate("ProductionEntryReport", text);
}

// The columns both queries share, ahead of their own.
const char *const Cabecalho =
    "SELECT /*PRG #9101*/ ORDP.ID_ORDEM_PRODUCAO, ORDP.CODIGO_EMPRESA, ORDP.QUANTIDADE,\n"
    "       ORDP.PLACA, ORDP.NUMERO_CERTIFICADO, PROC.DESCRICAO DESCRICAO_PROCEDENCIA,\n"
    "       CAST(:DATA_DESOSSA AS date) DATA,\n"
    "       PESD.ID_ESPECIE_GADO, ESP.DESCRICAO DESCRICAO_ESPECIE_GADO,\n"
    "       PROD.CODIGO_PRODUTO, PROD.DESCRICAO DESCRICAO_PRODUTO,\n"
    "       CASE WHEN P.QUEBRA = 1 THEN PESD.ID_QUALIDADE_CARCACA END ID_QUALIDADE_CARCACA,\n"
    "       CASE WHEN P.QUEBRA = 1 THEN QUAL.DESCRICAO END DESCRICAO_QUALIDADE_CARCACA";

// Weighings with no species, product or quality are kept (outer joins), and
// the order's date matches the whole day.
QString origem(const char *produto)
{
    // The argument replaces %1 as raw SQL, so it must be a column name written in the code, never
    // a value. The one-row subquery P brings the quality flag in once, and both CASE columns of
    // the select list read it from there.
    return QStringLiteral(
               "  FROM ZELTA_PEC.PESAGEM_DESOSSA PESD\n"
               "  JOIN ZELTA_PCP.ORDEM_PRODUCAO ORDP ON ORDP.ID_ORDEM_PRODUCAO = PESD.ID_ORDEM_PRODUCAO\n"
               " CROSS JOIN (SELECT CAST(:QUEBRA_QUALIDADE AS integer) QUEBRA) P\n"
               "  LEFT JOIN ZELTA_VEN.PRODUTO PROD ON PROD.SEQUENCIAL_PRODUTO = %1\n"
               "  LEFT JOIN ZELTA_PEC.PROCEDENCIA PROC ON PROC.ID_PROCEDENCIA = ORDP.ID_PROCEDENCIA\n"
               "  LEFT JOIN ZELTA_PEC.ESPECIE_GADO ESP ON ESP.ID_ESPECIE_GADO = PESD.ID_ESPECIE_GADO\n"
               "  LEFT JOIN ZELTA_PEC.QUALIDADE_CARCACA QUAL ON QUAL.ID_QUALIDADE_CARCACA = "
               "PESD.ID_QUALIDADE_CARCACA\n"
               " WHERE ORDP.ID_ORDEM_PRODUCAO = :ORDEM_PRODUCAO\n"
               "   AND ORDP.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
               "   AND ORDP.DATA >= CAST(:DATA_DESOSSA AS date)\n"
               "   AND ORDP.DATA < CAST(:DATA_DESOSSA AS date) + 1\n")
        .arg(QLatin1String(produto));
}

// linhas() compares neighbouring records only, so equal species, product and quality must arrive
// together. Both queries end in this order; the analytic one appends the weighing's number and id,
// which fixes the sequence of weights inside a group.
const char *const Ordem = " ORDER BY PESD.ID_ESPECIE_GADO NULLS LAST, PROD.CODIGO_PRODUTO NULLS LAST,\n"
                          "          ID_QUALIDADE_CARCACA NULLS LAST";

// Gives "12 - Name" for code 12, and an empty string when the outer join found no product, so no
// stray dash is printed.
QString textoProduto(const ReportRow &row)
{
    const QVariant codigo = row.values.value(ProductionEntryReport::CodigoProduto);
    return codigo.isNull() ? QString()
                           : codigo.toString() + QStringLiteral(" - ") +
                                 row.values.value(ProductionEntryReport::DescricaoProduto).toString();
}

// A label and its value, right-aligned in columns of the band.
void total(ReportBand &band, double x, double width, const QString &value, const QString &unit,
           const QFont &font, double y = 2)
{
    // With x 190 and width 80, the value ends at 270 and its unit starts at 274. Values of
    // different lengths therefore line up on their right edge above one another.
    band.text(QRectF(x, y, width, 14), value, font, Qt::AlignRight | Qt::AlignVCenter);
    band.text(QRectF(x + width + 4, y, 30, 14), unit, font);
}

} // namespace

// Both SQL texts are put together once here; later runs change only the bound values. The analytic
// query takes the product from the weighing, the summary query from the order.
ProductionEntryReport::ProductionEntryReport(db::Database &database)
    : Q_Relatorio(database), Q_RelatorioSintetico(database)
{
    // Each tare part has its own COALESCE because in SQL a null added to a number gives null, and
    // one missing part would wipe out the other two.
    Q_Relatorio.setSql(
        QString::fromLatin1(Cabecalho) +
        QStringLiteral(",\n       PESD.PESO,\n"
                       "       COALESCE(PESD.TARA_GANCHEIRA, 0) + COALESCE(PESD.TARA_CARRETILHA, 0) +\n"
                       "       COALESCE(PESD.TARA_BALANCIM, 0) TARA\n") +
        origem("PESD.SEQUENCIAL_PRODUTO") + QString::fromLatin1(Ordem) +
        QStringLiteral(", PESD.NUMERO, PESD.ID_PESAGEM_DESOSSA"));
    // The 12 and 13 in GROUP BY are positions in the select list: the two quality CASE columns
    // that close Cabecalho. A column added or removed before them there means renumbering here.
    // With the quality break off both are null, so the counts and sums fall into one record per
    // species and product.
    Q_RelatorioSintetico.setSql(
        QString::fromLatin1(Cabecalho) +
        QStringLiteral(",\n       COUNT(PESD.PESO) TOTAL_PECAS, SUM(PESD.PESO) TOTAL_PESO\n") +
        origem("ORDP.SEQUENCIAL_PRODUTO") +
        QStringLiteral(" GROUP BY ORDP.ID_ORDEM_PRODUCAO, ORDP.CODIGO_EMPRESA, ORDP.QUANTIDADE, ORDP.PLACA,\n"
                       "          ORDP.NUMERO_CERTIFICADO, PROC.DESCRICAO, PESD.ID_ESPECIE_GADO, "
                       "ESP.DESCRICAO, PROD.CODIGO_PRODUTO,\n"
                       "          PROD.DESCRICAO, 12, 13\n") +
        QString::fromLatin1(Ordem));
}

// Works for either query because both use the same four parameter names. DATA_DESOSSA occurs
// several times in the SQL but is bound once by name.
void ProductionEntryReport::bindParams(db::SqlQuery &query) const
{
    query.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    query.bind(QStringLiteral("DATA_DESOSSA"), dataDesossa);
    query.bind(QStringLiteral("ORDEM_PRODUCAO"), ordemProducao);
    // Sent as 1 or 0 because the SQL casts it to integer and compares it with 1.
    query.bind(QStringLiteral("QUEBRA_QUALIDADE"), quebraQualidade ? 1 : 0);
}

// Must run before linhas(), layout() or exportaPdf(). When no record is found it returns false
// before the heading is read and leaves the query open, so the caller still has to call fecha().
bool ProductionEntryReport::abre()
{
    // Closes both queries, not just the current one, since tipo may have changed since the last
    // run.
    fecha();
    db::SqlQuery &query = consulta();
    bindParams(query);
    query.open();
    if (query.isEmpty())
        return false;
    query.first();
    // The heading columns come from the order and are the same in every record, so the first is
    // enough. Copying them lets cabecalho() draw pages after fecha().
    m_ordem = query.value(QStringLiteral("ID_ORDEM_PRODUCAO"));
    m_procedencia = query.value(QStringLiteral("DESCRICAO_PROCEDENCIA"));
    m_data = query.value(QStringLiteral("DATA"));
    m_placa = query.value(QStringLiteral("PLACA"));
    m_quantidade = query.value(QStringLiteral("QUANTIDADE"));
    m_certificado = query.value(QStringLiteral("NUMERO_CERTIFICADO"));
    return true;
}

void ProductionEntryReport::fecha()
{
    Q_Relatorio.close();
    Q_RelatorioSintetico.close();
}

// Counts database records, not printed lines: 25 weighings count as 25 even when they fit on three
// lines. A closed query gives 0.
int ProductionEntryReport::linhasLidas() const
{
    return consulta().isActive() ? consulta().recordCount() : 0;
}

QString ProductionEntryReport::titulo() const
{
    return tipo == Tipo::Sintetico ? tr("Resumo de Pesagem para Desossa - Sintético")
                                   : tr("Resumo de Pesagem para Desossa - Analítico");
}

// Summary records map one to one to rows. Analytic records are packed, several weights to a row,
// with their sums kept in the row's amounts so that group totals come out the same as from single
// records. A closed query gives no rows.
QVector<ReportRow> ProductionEntryReport::linhas() const
{
    QVector<ReportRow> rows;
    const db::SqlQuery &query = consulta();
    if (!query.isActive())
        return rows;
    // The order here must follow the enum Coluna, since each value's position in the row is the
    // column number that the groups and bands use.
    const int keys[] = {query.fieldIndex(QStringLiteral("ID_ESPECIE_GADO")),
                        query.fieldIndex(QStringLiteral("DESCRICAO_ESPECIE_GADO")),
                        query.fieldIndex(QStringLiteral("CODIGO_PRODUTO")),
                        query.fieldIndex(QStringLiteral("DESCRICAO_PRODUTO")),
                        query.fieldIndex(QStringLiteral("ID_QUALIDADE_CARCACA")),
                        query.fieldIndex(QStringLiteral("DESCRICAO_QUALIDADE_CARCACA"))};
    auto valores = [&](int r) {
        QVector<QVariant> values;
        values.reserve(Texto + 1);
        for (int k : keys)
            values.append(query.value(r, k));
        // Reserves the Texto slot, which the analytic branch fills with weights and the summary
        // leaves empty.
        values.append(QString());
        return values;
    };
    if (tipo == Tipo::Sintetico) {
        const int pecas = query.fieldIndex(QStringLiteral("TOTAL_PECAS"));
        const int peso = query.fieldIndex(QStringLiteral("TOTAL_PESO"));
        // The amounts are listed in the order of Quantia: weight, pieces, tare. The summary query
        // reads no tare, hence the zero.
        for (int r = 0; r < query.recordCount(); ++r)
            rows.append(ReportRow{valores(r),
                                  {Decimal::fromVariant(query.value(r, peso)),
                                   Decimal::fromVariant(query.value(r, pecas)), Decimal()}});
        return rows;
    }
    // The weights of one species, product and quality, as many to a line as fit.
    const QFont font = BandReport::font(8, true);
    // Measures one weight in the form it is appended below, with leading space and trailing dash.
    // The font must match the one used by the detail band in relatorio(), or the lines would be
    // cut or left short.
    const double cell = QFontMetricsF(font).horizontalAdvance(QStringLiteral(" 0,000.000 -"));
    // If the page were 700 wide and a cell 60, 11 weights would fit. The minimum of 1 matters
    // because a limit of 0 would never equal naLinha, and a group would run on in a single line.
    const int porLinha = std::max(1, int(BandReport::contentWidth() / cell));
    const int peso = query.fieldIndex(QStringLiteral("PESO"));
    const int tara = query.fieldIndex(QStringLiteral("TARA"));
    // Compares the ids of species and quality and the product code, not the descriptions. Two
    // nulls count as equal, so weighings without a species or product form a group of their own.
    // With the quality break off that key is null everywhere and splits nothing.
    auto mesmoGrupo = [&](int a, int b) {
        for (int k : {keys[0], keys[2], keys[4]}) {
            const QVariant x = query.value(a, k), y = query.value(b, k);
            if (x.isNull() != y.isNull() || (!x.isNull() && x != y))
                return false;
        }
        return true;
    };
    ReportRow linha;
    int naLinha = 0;
    // A line is closed when it is full or when the record starts another group. With 11 to a line,
    // a group of 25 weighings gives lines of 11, 11 and 3. The naLinha > 0 test also keeps r - 1
    // from being read at the first record.
    for (int r = 0; r < query.recordCount(); ++r) {
        if (naLinha > 0 && (naLinha == porLinha || !mesmoGrupo(r - 1, r))) {
            rows.append(linha);
            naLinha = 0;
        }
        // A new line takes its keys from its first record; the others on it have the same keys by
        // the test above.
        if (naLinha == 0)
            linha = ReportRow{valores(r), {Decimal(), Decimal(), Decimal()}};
        const Decimal p = Decimal::fromVariant(query.value(r, peso));
        // Weights 95.125 and 102.375 give " 95.125 - 102.375 -".
        linha.values[Texto] =
            QString(linha.values[Texto].toString() + QLatin1Char(' ') + p.format(3) + QStringLiteral(" -"));
        linha.amounts[Peso] += p;
        // One weighing is one piece, held as 1000 thousandths like any other Decimal.
        linha.amounts[Pecas] += Decimal::fromInteger(1);
        linha.amounts[Tara] += Decimal::fromVariant(query.value(r, tara));
        ++naLinha;
    }
    // The loop stores a line only when the next record forces it, so the last one is still pending
    // here. An empty result leaves naLinha at 0 and adds nothing.
    if (naLinha > 0)
        rows.append(linha);
    return rows;
}

// The page numbers are ignored: the heading is the same on each page and is drawn from the members
// filled by abre().
ReportBand ProductionEntryReport::cabecalho(int, int) const
{
    const double w = BandReport::contentWidth();
    ReportBand band;
    if (!logotipo.isNull()) {
        reports::ReportItem logo;
        logo.rect = QRectF(0, 0, 90, 40);
        logo.image = logotipo;
        band.items.append(logo);
        band.height = 40;
    }
    const QFont titleFont = BandReport::font(14, true);
    const QFont normal = BandReport::font(9);
    const QFont bold = BandReport::font(9, true);
    const QFont big = BandReport::font(14, true);
    band.text(QRectF(100, 0, w - 100, 22), titulo(), titleFont, Qt::AlignCenter);
    // Places a value 4 units after its label. In the left column a label of 110 puts the value at
    // 114 to 274, clear of the right column, which starts at 290.
    auto campo = [&](double x, double y, double labelWidth, const QString &label, const QString &value,
                     const QFont &valueFont) {
        band.text(QRectF(x, y, labelWidth, 18), label, bold);
        band.text(QRectF(x + labelWidth + 4, y, 160, 18), value, valueFont);
    };
    campo(0, 46, 110, tr("Ordem de Produção:"), m_ordem.toString(), normal);
    campo(290, 46, 90, tr("Placa:"), m_placa.toString(), big);
    campo(0, 64, 110, tr("Procedência:"), m_procedencia.toString(), normal);
    campo(290, 64, 90, tr("Total Estimado:"), Formats::quantity(m_quantidade.toDouble()), big);
    campo(0, 82, 110, tr("Data:"), Formats::date(m_data.toDate()), normal);
    campo(290, 82, 90, tr("N. Certificado:"), m_certificado.toString(), normal);
    band.rule(104, 0, w);
    // Sets the height outright, with or without a logo: the last fields end at 100, the rule is at
    // 104, and 4 units remain below it.
    band.height = 108;
    return band;
}

// Three boxes of a third of the width each hold the left, centred and right texts. emissao is read
// when the band is built, so it must be set by then.
ReportBand ProductionEntryReport::rodape(int page, int pageCount) const
{
    const double w = BandReport::contentWidth();
    const QFont font = BandReport::font(8);
    ReportBand band;
    band.rule(0, 0, w);
    band.text(QRectF(0, 3, w / 3, 12), tr("Zelta - Sistemas Corporativos"), font);
    band.text(QRectF(w / 3, 3, w / 3, 12), Formats::dateTime(emissao), font, Qt::AlignCenter);
    band.text(QRectF(2 * w / 3, 3, w / 3, 12), tr("Página %1 de %2").arg(page).arg(pageCount), font,
              Qt::AlignRight | Qt::AlignVCenter);
    return band;
}

// The returned report holds callbacks, not finished bands. They run later, during layout or
// painting, which is why fonts and widths are captured by value.
BandReport ProductionEntryReport::relatorio() const
{
    BandReport report;
    // These two capture this, so the object must outlive any use of the returned report that calls
    // them.
    report.pageHeader = [this](int page, int count) { return cabecalho(page, count); };
    report.pageFooter = [this](int page, int count) { return rodape(page, count); };
    const QFont groupFont = BandReport::font(12, true);
    const QFont bold = BandReport::font(9, true);
    const QFont normal = BandReport::font(9);
    const double w = BandReport::contentWidth();
    const bool quebra = quebraQualidade;

    BandReport::Group especie;
    especie.keyColumn = IdEspecie;
    especie.header = [=](const ReportRow &row) {
        ReportBand band;
        band.text(QRectF(0, 4, w, 18),
                  tr("Espécie:") + QLatin1Char(' ') + row.values[DescricaoEspecie].toString(), groupFont);
        return band;
    };
    BandReport::Group produto;
    produto.keyColumn = CodigoProduto;
    produto.header = [=](const ReportRow &row) {
        ReportBand band;
        band.text(QRectF(10, 2, w - 10, 18), tr("Produto:") + QLatin1Char(' ') + textoProduto(row),
                  groupFont);
        return band;
    };

    if (tipo == Tipo::Analitico) {
        especie.footer = [=](const ReportRow &, const ReportTotals &t) {
            ReportBand band;
            band.text(QRectF(0, 2, 190, 14), tr("Total da Espécie: "), bold);
            total(band, 190, 80, t.amounts[Pecas].format(2), tr("Peças"), bold);
            // Rounds to two decimals, half away from zero: 1234.565 prints as 1,234.57.
            total(band, 300, 80, t.amounts[Peso].format(2), tr("Kg"), bold);
            band.height += 6;
            return band;
        };
        produto.footer = [=](const ReportRow &, const ReportTotals &t) {
            ReportBand band;
            band.text(QRectF(10, 2, 180, 14), tr("Total do Produto: "), bold);
            total(band, 190, 80, t.amounts[Pecas].format(2), tr("Peças"), bold);
            total(band, 300, 80, t.amounts[Peso].format(2), tr("Kg"), bold);
            // Turns the count back into a plain integer, 25000 thousandths into 25. A tare sum of
            // 61.725 over 25 pieces then prints as 2.469, and zero pieces give a zero average.
            const qint64 pecas = t.amounts[Pecas].thousandths() / 1000;
            band.text(QRectF(414, 2, 56, 14), tr("Tara Média"), normal);
            total(band, 470, 36, t.amounts[Tara].dividedBy(pecas).format(3), tr("Kg"), bold);
            return band;
        };
        BandReport::Group qualidade;
        qualidade.keyColumn = IdQualidade;
        // Without the break the quality group stays in the list but has no footer, so no subtotal
        // is printed.
        if (quebra) {
            qualidade.footer = [=](const ReportRow &row, const ReportTotals &t) {
                ReportBand band;
                band.text(QRectF(20, 2, 60, 14), tr("Subtotal"), bold);
                band.text(QRectF(70, 2, 120, 14),
                          tr("Qualidade:") + QLatin1Char(' ') + row.values[DescricaoQualidade].toString(),
                          normal);
                total(band, 190, 80, t.amounts[Pecas].format(2), tr("Peças"), bold);
                total(band, 300, 80, t.amounts[Peso].format(3), tr("Kg"), bold);
                return band;
            };
        }
        // Listed from outermost to innermost, matching the sort order of the query.
        report.groups = {especie, produto, qualidade};
        const QFont weights = BandReport::font(8, true);
        report.detail = [=](const ReportRow &row) {
            ReportBand band;
            band.text(QRectF(0, 0, w, 11), row.values[Texto].toString(), weights);
            return band;
        };
        report.summary = [=](const ReportTotals &t) {
            ReportBand band;
            band.rule(4, 0, w);
            band.text(QRectF(0, 8, 200, 16), tr("Total Geral"), groupFont);
            // A y of 9 centres the 14-high totals on the 16-high title that starts at 8; both have
            // their middle at 16.
            total(band, 190, 80, t.amounts[Pecas].format(2), tr("Peças"), bold, 9);
            total(band, 300, 80, t.amounts[Peso].format(3), tr("Kg"), bold, 9);
            return band;
        };
        return report;
    }

    // Summary: counts and weights only; each species and product kept on one page.
    especie.keepTogether = true;
    produto.keepTogether = true;
    especie.footer = [=](const ReportRow &, const ReportTotals &t) {
        ReportBand band;
        band.text(QRectF(0, 2, 200, 14), tr("Total Espécie:"), bold);
        total(band, 190, 80, t.amounts[Pecas].format(0), tr("Peças"), bold);
        total(band, 300, 80, t.amounts[Peso].format(3), tr("Kg"), bold);
        band.height += 6;
        return band;
    };
    produto.footer = [=](const ReportRow &, const ReportTotals &t) {
        ReportBand band;
        band.text(QRectF(10, 2, 180, 14), tr("Total Produto:"), bold);
        total(band, 190, 80, t.amounts[Pecas].format(0), tr("Peças"), bold);
        total(band, 300, 80, t.amounts[Peso].format(3), tr("Kg"), bold);
        return band;
    };
    // Quality is no group here, because the query has already summed it into one row, printed by
    // the detail band.
    report.groups = {especie, produto};
    // With the break off no detail band is set, and the rows serve only the totals of product,
    // species and report.
    if (quebra) {
        report.detail = [=](const ReportRow &row) {
            ReportBand band;
            band.text(QRectF(20, 0, 170, 14),
                      tr("Qualidade:") + QLatin1Char(' ') + row.values[DescricaoQualidade].toString(), bold);
            // Takes the row's own amounts, not running totals, as the row is already the sum for
            // its quality.
            total(band, 190, 80, row.amounts[Pecas].format(0), tr("Peças"), normal);
            total(band, 300, 80, row.amounts[Peso].format(3), tr("Kg"), normal);
            return band;
        };
    }
    report.summary = [=](const ReportTotals &t) {
        ReportBand band;
        band.rule(4, 0, w);
        band.text(QRectF(0, 8, 200, 16), tr("Total Geral:"), groupFont);
        total(band, 190, 80, t.amounts[Pecas].format(0), tr("Peças"), bold, 9);
        total(band, 300, 80, t.amounts[Peso].format(3), tr("Kg"), bold, 9);
        return band;
    };
    return report;
}

// Needs the query still open; after fecha() linhas() returns nothing and the layout would have no
// rows.
BandReport::Layout ProductionEntryReport::layout() const
{
    return relatorio().layout(linhas());
}

// Uses one report object for both layout and writing, so the pages are drawn by the same bands
// that were measured. Like layout(), it needs the rows of an open query.
bool ProductionEntryReport::exportaPdf(const QString &path) const
{
    const BandReport report = relatorio();
    return report.writePdf(path, report.layout(linhas()), titulo());
}
