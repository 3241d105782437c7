// Times the production-entry list's search (the list query with all its
// parameters) on a database, e.g. one filled by tools/datagen.
//
//   bench-list-query CONNINFO [RUNS]

#include "core/SqlHelpers.h"
#include "db/Database.h"
#include "weighing/ProductionEntryList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>

// Repeats the list's search on each production line in turn and prints the median, the 95th
// percentile and the maximum over all lines together. The list is opened once and dated by the
// database, then selecting a line sets up the searches that follow it. Only Localizar is inside
// the timer. The first search of a line is timed like the others, so a cold cache shows up in the
// maximum.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: bench-list-query CONNINFO [RUNS]\n";
        return 2;
    }
    const int runs = args.size() > 2 ? args[2].toInt() : 50;
    QTextStream out(stdout);
    try {
        db::Database database;
        database.open(args[1]);
        ProductionEntryList list(database);
        list.FormShow();
        list.data = DataHoraServidor(database).date();
        QList<double> times;
        int rows = 0;
        for (int line = 0; line < list.Q_Linha.recordCount(); ++line) {
            list.selectLine(line);
            for (int i = 0; i < runs; ++i) {
                QElapsedTimer timer;
                timer.start();
                list.Localizar();
                times << timer.nsecsElapsed() / 1e6;
            }
            // Added once per line, after its last search, so the sum is the orders of one pass
            // over the lines and does not grow with the runs.
            rows += list.Q_PesagemDesossa.recordCount();
        }
        std::sort(times.begin(), times.end());
        // Needs sorted times. With 100 searches the median is index 50 and p95 is index 95; the
        // min guards the upper end.
        const auto at = [&](double q) {
            return times.at(std::min<qsizetype>(times.size() - 1, qsizetype(q * times.size())));
        };
        const QVariant weighings = [&] {
            db::SqlQuery q(database);
            q.setSql(QStringLiteral("select count(*) from zelta_pec.pesagem_desossa"));
            q.open();
            return q.value(0);
        }();
        out << "weighings in the database: " << weighings.toLongLong() << "\n"
            << "lines: " << list.Q_Linha.recordCount() << ", searches: " << times.size()
            << ", orders listed per round: " << rows << "\n"
            << QStringLiteral("search time ms: median %1, p95 %2, max %3\n")
                   .arg(at(0.5), 0, 'f', 2)
                   .arg(at(0.95), 0, 'f', 2)
                   .arg(times.last(), 0, 'f', 2);
    } catch (const std::exception &e) {
        QTextStream(stderr) << "bench-list-query: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
