// The weighing station's database work on a full order, without a window:
//   - station open: the station's logic opened on the order, every query of
//     its opening run, as the station stands (its grid query reading every
//     weighing) and with that query reading the grid's first page only;
//   - the grid's first page, and the grid query reading every weighing of the
//     order (what opening costs without paging);
//   - Q_Total alone;
//   - refresh after a weighing: a weighing recorded (not timed), then the
//     grid's new row read and the totals reopened.
// Each as p50, p99 and max in milliseconds. The weighings it records are
// removed at the end.
//
//   bench-weighing OPERATOR_CONNINFO [RUNS] [ORDER]     (default 200 runs, order 2001)

#include "BenchSupport.h"
#include "PseudoTerminal.h"
#include "StationPorts.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "devices/PortNameSettings.h"
#include "weighing/sql/PesagemDesossaDetalheSql.h"
#include "weighing/ProductionEntryList.h"
#include "weighing/StationContext.h"
#include "weighing/StationDialogs.h"
#include "weighing/WeighingGridModel.h"
#include "weighing/WeighingStation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

using BenchSupport::percentile;

namespace {

// Opening asks nothing; any dialog is refused.
class StationDialogsAnswerNo : public StationDialogs
{
public:
    Liberacao liberacaoSupervisor() override { return {}; }
    bool mensagemPesagem(const QString &, int) override { return false; }
};

void report(const char *what, const std::vector<double> &ms)
{
    std::printf("%-34s p50 %7.2f  p99 %7.2f  max %7.2f ms  (%zu runs)\n", what, percentile(ms, 0.5),
                percentile(ms, 0.99), *std::max_element(ms.begin(), ms.end()), ms.size());
    std::fflush(stdout);
}

// Runs f `runs` times after two untimed runs (statements prepared, caches warm).
std::vector<double> timed(int runs, const std::function<void()> &f, const std::function<void()> &before = {})
{
    std::vector<double> ms;
    for (int i = -2; i < runs; ++i) {
        if (before)
            before();
        QElapsedTimer t;
        t.start();
        f();
        if (i >= 0)
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return ms;
}

QVariant scalar(db::Database &db, const QString &sql, const QVariant &order)
{
    db::SqlQuery q(db);
    q.setSql(sql);
    q.bind(QStringLiteral("ORDEM"), order);
    q.open();
    return q.isEmpty() ? QVariant() : q.value(0);
}

bool selectOrder(ProductionEntryList &list, qint64 idOrdem)
{
    db::SqlQuery where(list.database());
    where.setSql(QStringLiteral("SELECT T.ID_LINHA_PRODUCAO FROM ZELTA_PCP.ORDEM_PRODUCAO OP JOIN "
                                "ZELTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP "
                                "WHERE OP.ID_ORDEM_PRODUCAO = :ORDEM"));
    where.bind(QStringLiteral("ORDEM"), idOrdem);
    where.open();
    if (where.isEmpty())
        return false;
    return BenchSupport::selectOrder(list, where.value(0).toLongLong(), idOrdem);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench-weighing OPERATOR_CONNINFO [RUNS] [ORDER] [ADMIN_CONNINFO]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 200;
    const qint64 order = argc > 3 ? atoll(argv[3]) : 2001;
    // Operators write nothing directly: the weighings the refresh shows are
    // written untimed on an administrator's connection (by default the same
    // conninfo as the plant's administrator).
    const QString adminConninfo = BenchSupport::adminConninfo(
        QString::fromLocal8Bit(argv[1]), argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString());

    // The station's scale and reader ports exist, as at a real station.
    StationPorts ports;
    if (!ports.open())
        return 1;

    try {
        db::Database db;
        db.open(QString::fromLocal8Bit(argv[1]));
        {
            db::SqlQuery q(db);
            q.setSql(QStringLiteral("select pkg_zelta.set_empresa(1)"));
            q.open();
        }
        const qint64 weighings =
            scalar(db,
                   QStringLiteral(
                       "SELECT COUNT(*) FROM ZELTA_PEC.PESAGEM_DESOSSA WHERE ID_ORDEM_PRODUCAO = :ORDEM"),
                   order)
                .toLongLong();
        const qint64 history = scalar(db,
                                      QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.PESAGEM_DESOSSA WHERE "
                                                     "ID_ORDEM_PRODUCAO <> :ORDEM"),
                                      order)
                                   .toLongLong();
        std::printf("order %lld: %lld weighings; %lld weighings of other orders\n", order, weighings,
                    history);

        ProductionEntryList list(db);
        if (!selectOrder(list, order)) {
            std::fprintf(stderr, "order %lld is not listed today (demo plant with its started orders?)\n",
                         order);
            return 1;
        }

        StationDialogsAnswerNo dialogs;
        const StationContext context = StationContext::fromList(list);
        auto open = [&] {
            WeighingStation station(db, context, dialogs);
            station.FormCreate();
            station.FormShow();
        };
        {
            // Once, on a connection that has prepared nothing of the station yet.
            QElapsedTimer t;
            t.start();
            open();
            std::printf("%-34s %7.2f ms\n", "station open, cold", double(t.nsecsElapsed()) / 1e6);
        }
        report("station open", timed(std::max(1, runs / 10), open));

        WeighingGridModel grid(db);
        report("grid, first page", timed(runs, [&] { grid.open(order); }));
        report("grid query, every weighing", timed(std::max(1, runs / 10), [&] {
                   db::SqlQuery q(db);
                   q.setSql(PesagemDesossaDetalheSql::principal());
                   q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), order);
                   q.bind(QStringLiteral("ID_LOCAL_PRODUCAO"), 0);
                   q.open();
               }));

        // Q_Total with the station's binds for the order.
        db::SqlQuery binds(db);
        binds.setSql(
            QStringLiteral("SELECT OP.ID_TABELA_PCP, COALESCE(PR.CODIGO_PRODUTO, 0) CODIGO_PRODUTO, "
                           "T.ORIGEM FROM ZELTA_PCP.ORDEM_PRODUCAO OP "
                           "JOIN ZELTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP "
                           "LEFT JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO "
                           "WHERE OP.ID_ORDEM_PRODUCAO = :ORDEM"));
        binds.bind(QStringLiteral("ORDEM"), order);
        binds.open();
        db::SqlQuery total(db);
        total.setSql(PesagemDesossaDetalheSql::total());
        total.bind(QStringLiteral("ID_TABELA_PCP"), binds.value(QStringLiteral("ID_TABELA_PCP")));
        total.bind(QStringLiteral("CODIGO_PRODUTO"), binds.value(QStringLiteral("CODIGO_PRODUTO")));
        total.bind(QStringLiteral("TIPO_LINHA"), binds.value(QStringLiteral("ORIGEM")));
        total.bind(QStringLiteral("DATA_PRODUCAO"), QDate::currentDate());
        report("Q_Total", timed(runs, [&] { total.open(); }));

        // A weighing recorded, then what the station shows afterwards.
        db::Database admin;
        admin.open(adminConninfo);
        db::SqlQuery record(admin);
        record.setSql(QStringLiteral(
            "INSERT INTO ZELTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, NUMERO, PESO, "
            "USUARIO, "
            "NOME_TERMINAL, FORMA_ENTRADA) SELECT nextval('zelta_pec.sq_pesagem_desossa'), :ORDEM, "
            "COALESCE(MAX(NUMERO), 0) + 1, 21.5, 'BENCH', 'BENCH', 'B' FROM ZELTA_PEC.PESAGEM_DESOSSA "
            "WHERE ID_ORDEM_PRODUCAO = :ORDEM RETURNING ID_PESAGEM_DESOSSA"));
        record.bind(QStringLiteral("ORDEM"), order);
        qint64 recorded = 0;
        grid.open(order);
        report("refresh after a weighing", timed(
                                               runs,
                                               [&] {
                                                   grid.prependWeighing(recorded);
                                                   total.open();
                                               },
                                               [&] {
                                                   record.open();
                                                   recorded = record.value(0).toLongLong();
                                               }));
        report("refresh, grid reopened", timed(runs, [&] {
                   grid.open(order);
                   total.open();
               }));

        db::SqlQuery cleanup(admin);
        cleanup.setSql(
            QStringLiteral("DELETE FROM ZELTA_PEC.PESAGEM_DESOSSA WHERE ID_ORDEM_PRODUCAO = :ORDEM AND "
                           "USUARIO = 'BENCH' AND NOME_TERMINAL = 'BENCH'"));
        cleanup.bind(QStringLiteral("ORDEM"), order);
        cleanup.execSql();
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "database: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
