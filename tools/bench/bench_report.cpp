// The analytic production-entry report of an order with 10,000 weighings,
// from its query to a PDF file: p50 and max over the runs. The weighings are
// added inside a transaction that is rolled back at the end.
//
//   bench-report ADMIN_CONNINFO [RUNS] [ORDER]   (default 5 runs, order 1001)

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "reports/ProductionEntryReport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

// Fills one order up to 10,000 weighings inside an open transaction, builds its report to PDF
// several times and rolls the rows back. The inserts, the order query and the reports share one
// connection, because uncommitted rows are visible only there. Each run starts from a new report
// object, and its time covers the query, the page layout and the writing of the file. An exception
// skips the rollback, but nothing is ever committed, so the server drops the rows when the
// connection ends.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: bench-report ADMIN_CONNINFO [RUNS] [ORDER]\n";
        return 2;
    }
    const int runs = args.size() > 2 ? std::max(1, args[2].toInt()) : 5;
    const qint64 ordem = args.size() > 3 ? args[3].toLongLong() : 1001;
    QTextStream out(stdout);
    try {
        db::Database database;
        database.open(args[1]);
        auto exec = [&](const QString &sql) {
            db::SqlQuery q(database);
            q.setSql(sql);
            q.bind(QStringLiteral("ORDEM"), ordem);
            q.execSql();
        };
        exec(QStringLiteral("BEGIN"));
        // Adds only what is missing: an order with 300 weighings gets 9,700 more, and one that
        // already has 10,000 or more gets none. The weights run from 40 to 76.852, and the quality
        // goes through 1, 2, 3 and null, so the report has several groups to break on. Sequence
        // numbers taken here are not given back by the rollback.
        exec(QStringLiteral(
            "INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, "
            "quantidade,"
            "  sequencial_produto, id_parametro_lote, usuario, forma_entrada, id_especie_gado, "
            "id_qualidade_carcaca,"
            "  tara_gancheira, tara_carretilha)"
            " SELECT nextval('zelta_pec.sq_pesagem_desossa'), op.id_ordem_producao, 100000 + i,"
            "        40 + (i % 997) * 0.037, 1, op.sequencial_produto, op.id_parametro_lote, 'OPERADOR', 'B',"
            "        1 + i % 2, NULLIF(i % 4, 0), 1.2, 4.5"
            "   FROM zelta_pcp.ordem_producao op CROSS JOIN generate_series(1, 10000 - ("
            "        SELECT count(*) FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = :ORDEM)) i"
            "  WHERE op.id_ordem_producao = :ORDEM"));
        // Read after the insert, so n includes the added weighings. The row stays open and is
        // printed after the rollback with the count the report worked on.
        db::SqlQuery order(database);
        order.setSql(QStringLiteral("SELECT codigo_empresa, CAST(data AS date) data,"
                                    " (SELECT count(*) FROM zelta_pec.pesagem_desossa p"
                                    "   WHERE p.id_ordem_producao = o.id_ordem_producao) n"
                                    " FROM zelta_pcp.ordem_producao o WHERE id_ordem_producao = :ORDEM"));
        order.bind(QStringLiteral("ORDEM"), ordem);
        order.open();
        QTemporaryDir dir;
        std::vector<double> times;
        int pages = 0;
        qint64 bytes = 0;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer timer;
            timer.start();
            ProductionEntryReport report(database);
            report.codigoEmpresa = order.value(QStringLiteral("codigo_empresa"));
            report.dataDesossa = order.value(QStringLiteral("data")).toDate();
            report.ordemProducao = ordem;
            report.quebraQualidade = true;
            report.abre();
            // The same file is written over in each run, and the temporary folder removes it at
            // the end.
            const QString path = dir.filePath(QStringLiteral("report.pdf"));
            const reports::BandReport bands = report.relatorio();
            const reports::BandReport::Layout layout = bands.layout(report.linhas());
            bands.writePdf(path, layout, report.titulo());
            times.push_back(timer.nsecsElapsed() / 1e6);
            // Taken after the clock was read. The last run's values are the ones printed.
            pages = layout.pageCount;
            bytes = QFileInfo(path).size();
        }
        exec(QStringLiteral("ROLLBACK"));
        std::sort(times.begin(), times.end());
        // The middle index of 5 sorted runs is 2; an even number takes the upper of the two middle
        // values.
        out << "weighings on order " << ordem << ": " << order.value(QStringLiteral("n")).toLongLong()
            << ", pages: " << pages << ", PDF bytes: " << bytes << "\n"
            << QStringLiteral("analytic report to PDF ms: p50 %1, max %2 (%3 runs)\n")
                   .arg(times[times.size() / 2], 0, 'f', 1)
                   .arg(times.back(), 0, 'f', 1)
                   .arg(runs);
    } catch (const std::exception &e) {
        QTextStream(stderr) << e.what() << "\n";
        return 1;
    }
    return 0;
}
