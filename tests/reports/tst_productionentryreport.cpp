// The production-entry report of demo orders, read back from its PDF:
// subtotals and totals against the server's SUM and COUNT, weighings without
// species or quality kept, page numbers on every page, and the empty case.
#include "PdfText.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "reports/ProductionEntryReport.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using db::Database;
using db::SqlQuery;
using Tipo = ProductionEntryReport::Tipo;

namespace {
// Order 1001 of the demo plant: twelve weighings today, company 1.
constexpr int Ordem = 1001;
} // namespace

// Writes the production-entry report to a PDF, extracts its text and compares that text with
// figures the database server computes and formats itself. A test asks for pages of a given type,
// quality break and order, then looks for strings built from SQL sums and counts. All tests share
// one connection and one test database, whose order 1001 is prepared once before the first test.
// Qt Test runs the slots in declaration order, and that matters here: the last one adds two
// thousand weighings to the order that earlier ones expect to hold twelve.
class tst_ProductionEntryReport : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the connection declared after the test database
    // goes before it does.
    TestDatabase m_test;
    Database m_db;
    QTemporaryDir m_dir;

    // Runs a statement for its effect only. What it changes stays visible to the slots that
    // follow, since they share the connection.
    void exec(const QString &sql)
    {
        SqlQuery query(m_db);
        query.setSql(sql);
        query.execSql();
    }

    // Returns each cell as text. Callers let the server format numbers with to_char, so a cell can
    // be searched for in the page text without formatting it again here.
    QList<QStringList> rows(const QString &sql)
    {
        SqlQuery query(m_db);
        query.setSql(sql);
        query.open();
        QList<QStringList> result;
        for (int r = 0; r < query.recordCount(); ++r) {
            QStringList values;
            for (int c = 0; c < query.fieldCount(); ++c)
                values << query.value(r, c).toString();
            result << values;
        }
        return result;
    }

    // Takes the day from the server, not from this machine's clock, because the order is dated
    // with CURRENT_DATE; around midnight or across time zones the two could differ and the report
    // would find nothing.
    QDate today()
    {
        return QDate::fromString(rows(QStringLiteral("SELECT CURRENT_DATE::text")).at(0).at(0), Qt::ISODate);
    }

    // The report's pages, each line with its runs of spaces made one.
    QStringList pages(Tipo tipo, bool quebra, int ordem = Ordem)
    {
        ProductionEntryReport report(m_db);
        report.codigoEmpresa = 1;
        report.dataDesossa = today();
        report.ordemProducao = ordem;
        report.quebraQualidade = quebra;
        report.tipo = tipo;
        report.emissao = QDateTime(today(), QTime(10, 0));
        // An empty list means the report had nothing to open, which checkPageNumbers() turns into
        // a failure.
        if (!report.abre())
            return {};
        // The name depends on the order alone, so another call for the same order uses the same
        // path; the text is read out before this method returns.
        const QString path = m_dir.filePath(QStringLiteral("r%1.pdf").arg(ordem));
        // One fake page instead of an empty list keeps a failed export distinct from an empty
        // report, and it still fails the page-number check.
        if (!report.exportaPdf(path))
            return {QStringLiteral("no pdf")};
        QStringList result;
        for (const QString &page : pdfPages(path)) {
            QStringList lines;
            for (const QString &line : page.split(QLatin1Char('\n')))
                lines << line.simplified();
            result << lines.join(QLatin1Char('\n'));
        }
        return result;
    }

    // With three pages, the first must contain "Página 1 de 3" and the last "Página 3 de 3". A
    // failed QVERIFY returns from this helper only, so the calling test runs on; that is why
    // callers read the first page with value(0), which tolerates an empty list.
    static void checkPageNumbers(const QStringList &printed)
    {
        QVERIFY(!printed.isEmpty());
        for (int p = 0; p < printed.size(); ++p)
            QVERIFY2(printed[p].contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(printed.size())),
                     qPrintable(QStringLiteral("page %1 of %2").arg(p + 1).arg(printed.size())));
    }

private slots:
    // The CASE expressions have no ELSE, so numbers outside their ranges become NULL: 7 and 8 lose
    // their quality, 9 to 12 lose both species and quality. The counts expected by the later tests
    // rest on this split.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_db.open(m_test.conninfo());
        // Species and quality on part of order 1001: numbers 1-4 quality 1,
        // 5-6 quality 2, 7-8 bovine without quality, 9-12 without species.
        exec(QStringLiteral(
            "UPDATE zelta_pec.pesagem_desossa SET id_especie_gado = CASE WHEN numero <= 8 THEN 1 END,"
            " id_qualidade_carcaca = CASE WHEN numero <= 4 THEN 1 WHEN numero <= 6 THEN 2 END"
            " WHERE id_ordem_producao = 1001"));
        // The order's date carries a time: it still matches the list's day.
        exec(QStringLiteral("UPDATE zelta_pcp.ordem_producao SET data = CURRENT_DATE + TIME '10:30'"
                            " WHERE id_ordem_producao = 1001"));
    }

    void analyticSubtotalsMatchTheServer()
    {
        const QStringList printed = pages(Tipo::Analitico, true);
        checkPageNumbers(printed);
        // Pages are joined so that a text is found whichever page it landed on.
        const QString all = printed.join(QLatin1Char('\n'));
        QVERIFY(all.contains(QStringLiteral("Resumo de Pesagem para Desossa - Analítico")));
        QVERIFY2(all.contains(QStringLiteral("Ordem de Produção: 1001")),
                 qPrintable(printed.value(0).left(900)));
        // The PDF's text may come back with the "fi" ligature: compare normalised.
        QVERIFY2(all.normalized(QString::NormalizationForm_KC)
                     .contains(QStringLiteral("N. Certificado: GTA 0451-22/26")),
                 qPrintable(printed.value(0).left(900)));
        QVERIFY(all.contains(QStringLiteral("Espécie: BOVINO")));
        // One subtotal per species, product and quality, the weighings
        // without quality among them.
        const auto groups = rows(QStringLiteral(
            "SELECT COALESCE(q.descricao, ''), to_char(count(*), 'FM9,990.00'), to_char(sum(p.peso), "
            "'FM9,999,990.000')"
            "  FROM zelta_pec.pesagem_desossa p LEFT JOIN zelta_pec.qualidade_carcaca q USING "
            "(id_qualidade_carcaca)"
            " WHERE p.id_ordem_producao = 1001"
            " GROUP BY p.id_especie_gado, p.sequencial_produto, p.id_qualidade_carcaca, q.descricao"));
        // GROUP BY puts NULLs together, which gives bovine quality 1 (four weighings), bovine
        // quality 2 (two), bovine without quality (two) and no species at all (four).
        QCOMPARE(groups.size(), 4);
        for (const QStringList &g : groups) {
            const QString expected =
                QStringLiteral("Subtotal Qualidade: %1 %2 Peças %3 Kg").arg(g[0], g[1], g[2]);
            // Without a quality, g[0] is empty and leaves two spaces after "Qualidade:". The page
            // text had its runs of spaces collapsed, so the expected text needs the same treatment
            // to match.
            QVERIFY2(all.contains(expected.simplified()), qPrintable(expected));
        }
        // The loop shows that the four expected subtotals are there; this count shows that there
        // is no fifth.
        QCOMPARE(all.count(QStringLiteral("Subtotal")), 4);
        // Every weight printed once, with three decimals.
        const auto weights = rows(QStringLiteral("SELECT to_char(peso, 'FM9,999,990.000') FROM "
                                                 "zelta_pec.pesagem_desossa WHERE id_ordem_producao = 1001"));
        QCOMPARE(weights.size(), 12);
        const QString printedWeights = all;
        // The weight must start a line or follow a space, and be followed by " -", so 40.000 is
        // not found inside 140.000. Escaping keeps the decimal point literal, and the multiline
        // option lets ^ match at each line of the joined pages.
        for (const QStringList &w : weights)
            QVERIFY2(printedWeights.contains(QRegularExpression(
                         QStringLiteral("(^|\\s)") + QRegularExpression::escape(w[0]) + QStringLiteral(" -"),
                         QRegularExpression::MultilineOption)),
                     qPrintable(w[0]));
        // Species totals and the grand total against SUM and COUNT.
        const auto species = rows(QStringLiteral(
            "SELECT to_char(count(*), 'FM9,990.00'), to_char(sum(peso), 'FM9,999,990.00')"
            "  FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = 1001 AND id_especie_gado = 1"));
        // The species total shows its weight with two decimals, while subtotals and the grand
        // total use three, hence the different to_char mask.
        QVERIFY2(all.contains(
                     QStringLiteral("Total da Espécie: %1 Peças %2 Kg").arg(species[0][0], species[0][1])),
                 qPrintable(species[0].join(QLatin1Char(' '))));
        // The tare is summed per weighing before averaging. A NULL tara_balancim counts as zero;
        // without COALESCE the whole sum would be NULL and avg would skip that weighing.
        const auto total = rows(
            QStringLiteral("SELECT to_char(count(*), 'FM9,990.00'), to_char(sum(peso), 'FM9,999,990.000'),"
                           "       to_char(round(avg(tara_gancheira + tara_carretilha + "
                           "COALESCE(tara_balancim, 0)), 3), 'FM990.000')"
                           "  FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = 1001"));
        // This total covers all twelve weighings, including the four without species, so a report
        // that dropped them would fail here.
        QVERIFY2(all.contains(QStringLiteral("Total Geral %1 Peças %2 Kg").arg(total[0][0], total[0][1])),
                 qPrintable(total[0].join(QLatin1Char(' '))));
        QVERIFY(all.contains(QStringLiteral("Tara Média %1 Kg").arg(total[0][2])));
    }

    void analyticWithoutBreakHasNoSubtotals()
    {
        const QString all = pages(Tipo::Analitico, false).join(QLatin1Char('\n'));
        // Checked before the absences below, which an empty report would also satisfy.
        QVERIFY(all.contains(QStringLiteral("Total Geral 12.00 Peças")));
        QVERIFY(!all.contains(QStringLiteral("Subtotal")));
        QVERIFY(!all.contains(QStringLiteral("Qualidade:")));
    }

    void summaryMatchesTheServer_data()
    {
        QTest::addColumn<bool>("quebra");
        QTest::newRow("by quality") << true;
        QTest::newRow("without quality") << false;
    }

    void summaryMatchesTheServer()
    {
        QFETCH(bool, quebra);
        const QStringList printed = pages(Tipo::Sintetico, quebra);
        checkPageNumbers(printed);
        const QString all = printed.join(QLatin1Char('\n'));
        QVERIFY(all.contains(QStringLiteral("Resumo de Pesagem para Desossa - Sintético")));
        QVERIFY(all.normalized(QString::NormalizationForm_KC)
                    .contains(QStringLiteral("N. Certificado: GTA 0451-22/26")));
        // The summary prints piece counts without decimals, "12" where the analytic report has
        // "12.00", so the mask differs.
        const auto total =
            rows(QStringLiteral("SELECT to_char(count(*), 'FM9,990'), to_char(sum(peso), 'FM9,999,990.000')"
                                "  FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = 1001"));
        QVERIFY2(all.contains(QStringLiteral("Total Geral: %1 Peças %2 Kg").arg(total[0][0], total[0][1])),
                 qPrintable(all));
        // Both species groups (bovine and none) closed with their own totals.
        QCOMPARE(all.count(QStringLiteral("Total Espécie:")), 2);
        // Selects numbers 7 and 8, the bovine weighings without quality; their line has nothing
        // between "Qualidade:" and the count.
        const auto withoutQuality = rows(QStringLiteral(
            "SELECT to_char(count(*), 'FM9,990'), to_char(sum(peso), 'FM9,999,990.000')"
            "  FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = 1001 AND id_especie_gado = 1"
            "   AND id_qualidade_carcaca IS NULL"));
        const QString line =
            QStringLiteral("Qualidade: %1 Peças %2 Kg").arg(withoutQuality[0][0], withoutQuality[0][1]);
        // Comparing with quebra covers both rows: the line must be present with the quality break
        // and absent without it.
        QCOMPARE(all.contains(line), quebra);
        QCOMPARE(all.contains(QStringLiteral("Qualidade: PADRÃO 4 Peças")), quebra);
    }

    // Each row breaks one condition. The second keeps order 1001, which does have weighings, and
    // moves only the date, to yesterday.
    void nothingToPrint_data()
    {
        QTest::addColumn<int>("ordem");
        QTest::addColumn<int>("dias");
        QTest::newRow("order without weighings") << 1003 << 0;
        QTest::newRow("another day") << Ordem << -1;
        QTest::newRow("order of another company") << 6001 << 0;
    }

    void nothingToPrint()
    {
        QFETCH(int, ordem);
        QFETCH(int, dias);
        for (Tipo tipo : {Tipo::Analitico, Tipo::Sintetico}) {
            ProductionEntryReport report(m_db);
            report.codigoEmpresa = 1;
            report.dataDesossa = today().addDays(dias);
            report.ordemProducao = ordem;
            report.tipo = tipo;
            QVERIFY(!report.abre());
            // After a refused abre() the layout must hold no pages, for either report type.
            QCOMPARE(report.layout().pageCount, 0);
        }
    }

    // Must stay the last test, because the added rows are not removed and earlier tests count
    // twelve weighings. The remainder of i by 4 sets the quality, with 0 turned into NULL, and its
    // parity sets the species, so the new rows fall into four species and quality pairs of 500
    // each: i = 1 gives species 2 and quality 1, i = 4 gives species 1 and no quality.
    void largeOrderNumbersEveryPage()
    {
        // Two thousand more weighings on order 1001 across three qualities.
        exec(QStringLiteral(
            "INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, "
            "quantidade,"
            "  sequencial_produto, id_parametro_lote, usuario, forma_entrada, id_especie_gado, "
            "id_qualidade_carcaca)"
            " SELECT nextval('zelta_pec.sq_pesagem_desossa'), 1001, 100 + i, 40 + (i % 997) * 0.037, 1, 1, 1,"
            "        'OPERADOR', 'M', 1 + i % 2, NULLIF(i % 4, 0)"
            "   FROM generate_series(1, 2000) i"));
        const QStringList printed = pages(Tipo::Analitico, true);
        // Makes sure the report really spans several pages, so that the numbering check means
        // something.
        QVERIFY(printed.size() >= 5);
        checkPageNumbers(printed);
        const QString all = printed.join(QLatin1Char('\n'));
        const auto total = rows(
            QStringLiteral("SELECT to_char(count(*), 'FM9,990.00'), to_char(sum(peso), 'FM9,999,990.000')"
                           "  FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = 1001"));
        QVERIFY2(all.contains(QStringLiteral("Total Geral %1 Peças %2 Kg").arg(total[0][0], total[0][1])),
                 qPrintable(total[0].join(QLatin1Char(' '))));
        const auto groups = rows(
            QStringLiteral("SELECT to_char(count(*), 'FM9,990.00'), to_char(sum(peso), 'FM9,999,990.000')"
                           "  FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = 1001"
                           " GROUP BY id_especie_gado, sequencial_produto, id_qualidade_carcaca"));
        // One subtotal per group, even where a group runs over several pages.
        QCOMPARE(all.count(QStringLiteral("Subtotal")), groups.size());
        for (const QStringList &g : groups)
            QVERIFY2(all.contains(QStringLiteral("%1 Peças %2 Kg").arg(g[0], g[1])), qPrintable(g.join(' ')));
    }
};

// The class with Q_OBJECT is defined in this source file, so moc's output has to be included after
// it.
QTEST_MAIN(tst_ProductionEntryReport)
#include "tst_productionentryreport.moc"
