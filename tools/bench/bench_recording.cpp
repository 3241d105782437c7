// Recording a confirmed weighing (WeighingRecorder::grava: one transaction,
// the server's recording function) as the operator records it:
//   - a manual weighing of one piece, no box;
//   - a manual weighing of three pieces, no box;
//   - a weighing consuming a box (boxes inserted first, untimed, on the
//     administrator's connection);
// and the whole station, every check of a confirmation included:
//   - scale mode: a load settling on the scale (its frames through the
//     station's frame handling, automatic weighing) until it is recorded;
//   - reader mode: a box label read until its weighing is recorded.
// Each as p50, p99 and max in milliseconds. The weighings and boxes it makes
// are deleted at the end.
//
//   bench-recording OPERATOR_CONNINFO [RUNS] [ORDER] [ADMIN_CONNINFO]   (default 1000 runs, order 2001)

#include "BenchSupport.h"
#include "PseudoTerminal.h"
#include "ScaleFrames.h"
#include "StationPorts.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Result.h"
#include "db/SqlQuery.h"
#include "devices/PortNameSettings.h"
#include "weighing/ProductionEntryList.h"
#include "weighing/StationConfirmation.h"
#include "weighing/StationContext.h"
#include "weighing/StationDialogs.h"
#include "weighing/WeighingRecorder.h"
#include "weighing/WeighingStation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

using BenchSupport::percentile;

namespace {

// Statements sent by the timed runs, each a round trip to the server: on a
// busy machine every one of them waits to be scheduled again.
long long g_statements = 0;

// Needs at least one time, because it divides by their number and dereferences the maximum. The
// times may come in any order: percentile sorts its own copy.
void report(const char *what, const std::vector<double> &ms, long long statements)
{
    std::printf("%-34s p50 %7.2f  p99 %7.2f  max %7.2f ms  %5.1f statements  (%zu runs)\n", what,
                percentile(ms, 0.5), percentile(ms, 0.99), *std::max_element(ms.begin(), ms.end()),
                double(statements) / double(ms.size()), ms.size());
    // Shows each line as soon as it is ready, also when the output goes to a pipe or a file.
    std::fflush(stdout);
}

// Writes the ids as a PostgreSQL array literal: 7 and 9 give {7,9}. No ids give {}, which matches
// no row, so the deletes at the end also work when nothing was made.
QString idArray(const std::vector<qint64> &ids)
{
    QStringList texts;
    for (qint64 id : ids)
        texts << QString::number(id);
    return QLatin1Char('{') + texts.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Nothing is asked mid-flow in these runs; a weight outside the limits
// would stop the run.
class NoDialogs : public StationDialogs
{
public:
    Liberacao liberacaoSupervisor() override { return {}; }
    bool mensagemPesagem(const QString &texto, int) override
    {
        // Thrown as a DbError so that main's handler ends the run and goes on to the clean-up.
        throw db::DbError(QStringLiteral("refused: ") + texto);
    }
};

} // namespace

// Works on two connections: the operator's carries the timed recordings, the administrator's
// inserts the boxes, looks up the order and deletes what was made. Each scenario adds its ids to
// two lists, and a DbError in the first try block still leads to the deletes in the second one as
// long as the administrator is connected.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench-recording OPERATOR_CONNINFO [RUNS] [ORDER] [ADMIN_CONNINFO]\n");
        return 2;
    }
    // At least one run, so that a report has a time to work with; text that is not a number also
    // gives 1.
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 1000;
    const qint64 order = argc > 3 ? atoll(argv[3]) : 2001;
    // Boxes are inserted, and everything is removed, as the administrator.
    const QString adminConninfo = BenchSupport::adminConninfo(
        QString::fromLocal8Bit(argv[1]), argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString());

    // The station's scale and reader ports exist, as at a real station.
    StationPorts ports;
    if (!ports.open())
        return 1;

    // These lists and the administrator's connection live outside the try block because the
    // clean-up after it needs them, whether the runs ended well or not.
    std::vector<qint64> weighings;
    std::vector<qint64> boxes;
    bool failed = false;
    db::Database admin;
    try {
        // The variable has the same name as the namespace. Before a :: the compiler looks only for
        // namespaces and types, so db::Result below still means the namespace.
        db::Database db;
        db.open(QString::fromLocal8Bit(argv[1]));
        bool counting = false;
        // BENCH_TRACE=1: each statement counted, on standard error (its
        // first 100 characters), to see what a recording sends.
        const bool trace = qEnvironmentVariableIntValue("BENCH_TRACE") == 1;
        // The hook sees the statements of the operator's connection only. It reads the counting
        // flag by reference, so the scenarios switch it on just around their timed part and set-up
        // work stays out of the figures.
        db.beforeStatement = [&counting, trace](const QString &sql) {
            if (!counting)
                return;
            ++g_statements;
            if (trace)
                std::fprintf(stderr, "SQL %s\n", qPrintable(sql.simplified().left(100)));
        };
        db.execute(QStringLiteral("SELECT pkg_zelta.set_empresa(1)"));
        admin.open(adminConninfo);

        const db::Result about = admin.execute(QStringLiteral(R"(
            SELECT o.sequencial_produto, o.id_parametro_lote,
                   (SELECT min(a.codigo_almoxarifado) FROM zelta_mat.almoxarifado a
                     WHERE a.codigo_empresa = o.codigo_empresa),
                   (SELECT count(*) FROM zelta_pec.pesagem_desossa p WHERE p.id_ordem_producao = o.id_ordem_producao),
                   (SELECT count(*) FROM zelta_pec.pesagem_desossa),
                   (SELECT pr.codigo_produto FROM zelta_ven.produto pr WHERE pr.sequencial_produto = o.sequencial_produto)
              FROM zelta_pcp.ordem_producao o WHERE o.id_ordem_producao = $1)"),
                                               {order});
        if (about.rows.isEmpty()) {
            std::fprintf(stderr, "order %lld does not exist\n", order);
            return 1;
        }
        // The columns are used by position from here on: 0 the product's sequence, 1 the lot
        // parameter, 2 the company's lowest warehouse code, 3 and 4 the weighing counts, 5 the
        // product code. A new column belongs at the end of the select.
        const QVector<QVariant> &o = about.rows.first();
        std::printf("order %lld: %lld weighings; %lld weighings in all\n", order, o.at(3).toLongLong(),
                    o.at(4).toLongLong());

        WeighingRecorder recorder(db);
        // Builds one complete request with an id of its own. It runs before the timer starts, so
        // fetching the id is not part of the measured time.
        auto pedido = [&](double peso, int pecas) {
            WeighingRecorder::Pedido p;
            p.idOrdemProducao = order;
            p.idPesagemDesossa = recorder.proximoIdPesagem();
            p.pesoGravar = peso;
            p.pecas = pecas;
            p.sequencialProduto = o.at(0);
            p.formaEntrada = QLatin1Char('M');
            p.idParametroLote = o.at(1);
            p.taraCarretilha = 4.5;
            p.nomeTerminal = QStringLiteral("BENCH");
            return p;
        };
        // Two untimed recordings first (statements prepared, caches warm).
        auto timed = [&](const std::function<WeighingRecorder::Pedido(int)> &make) {
            std::vector<double> ms;
            // The indexes -2 and -1 are the untimed recordings. The maker gets i + 2, so it is
            // called with 0 to runs + 1 and must be able to serve runs + 2 requests.
            for (int i = -2; i < runs; ++i) {
                const WeighingRecorder::Pedido p = make(i + 2);
                counting = i >= 0;
                QElapsedTimer t;
                t.start();
                const WeighingRecorder::Resultado r = recorder.grava(p);
                const double elapsed = double(t.nsecsElapsed()) / 1e6;
                counting = false;
                // A refusal ends the whole run, since its time would not be that of a recording.
                if (!r.gravado)
                    throw db::DbError(QStringLiteral("refused: ") + r.recusa);
                // The ids of the untimed recordings are kept too, because those rows are in the
                // database like the others and have to be deleted.
                for (const WeighingRecorder::Linha &linha : r.linhas)
                    weighings.push_back(linha.idPesagemDesossa);
                if (i >= 0)
                    ms.push_back(elapsed);
            }
            return ms;
        };

        // The statements counted since the last report.
        const auto counted = [] { return std::exchange(g_statements, 0); };
        {
            // The weight varies in steps of 0.125 from 20 to 26.125 and starts again at 20 when i
            // reaches 50.
            const auto ms = timed([&](int i) { return pedido(20.0 + (i % 50) * 0.125, 1); });
            report("manual, 1 piece", ms, counted());
        }
        {
            const auto ms = timed([&](int i) { return pedido(30.0 + (i % 50) * 0.125, 3); });
            report("manual, 3 pieces", ms, counted());
        }

        // Makes runs + 2 boxes, one for each call of the maker below, the two untimed ones
        // included. They have the order's own product and the weight of 25 that the requests ask
        // for.
        const db::Result made = admin.execute(QStringLiteral(R"(
            INSERT INTO zelta_pcp.lote_entrada (numero_caixa, sequencial_produto, peso, codigo_almoxarifado,
                                                data_validade, nome_terminal)
            SELECT 'BENCH' || g, $1, 25, $2, CURRENT_DATE + 30, 'BENCH' FROM generate_series(1, $3) AS g
            RETURNING id_lote_entrada)"),
                                              {o.at(0), o.at(2), runs + 2});
        for (const auto &row : made.rows)
            boxes.push_back(row.value(0).toLongLong());
        // RETURNING promises no order, so the ids are sorted. At this point the list holds only
        // these boxes, which lets the maker use its index directly; the boxes added further down
        // come after them.
        std::sort(boxes.begin(), boxes.end());
        {
            const auto ms = timed([&](int i) {
                WeighingRecorder::Pedido p = pedido(25.0, 1);
                p.idLoteEntrada = boxes.at(size_t(i));
                return p;
            });
            report("consuming a box", ms, counted());
        }

        // The station as the operator works it, on the order's line.
        const db::Result linha = admin.execute(
            QStringLiteral(
                "SELECT t.id_linha_producao FROM zelta_pcp.ordem_producao o JOIN zelta_pcp.tabela_pcp t "
                "ON t.id_tabela_pcp = o.id_tabela_pcp WHERE o.id_ordem_producao = $1"),
            {order});
        ProductionEntryList list(db);
        if (!BenchSupport::selectOrder(list, linha.rows.first().value(0).toLongLong(), order)) {
            std::fprintf(stderr, "order %lld is not on its line's list of today\n", order);
            return 1;
        }
        NoDialogs dialogs;
        WeighingStation station(db, StationContext::fromList(list), dialogs);
        station.FormCreate();
        station.FormShow();
        // Call it after each confirmation and before the next, as it reads the station's last
        // outcome and last ids. It throws when nothing was recorded, so a time without a recording
        // is never reported.
        auto gravou = [&] {
            if (station.confirmacao().ultimoDesfecho() != StationConfirmation::Desfecho::Gravada)
                throw db::DbError(QStringLiteral("not recorded"));
            for (qint64 id : station.confirmacao().ultimasPesagens())
                weighings.push_back(id);
        };
        auto frame = [&](double bruto, bool estavel) {
            station.frameBalanca(
                QString::fromLatin1(ScaleFrames::frame(ScaleFrames::Format::Toledo, bruto, estavel, 3, 0)));
        };

        station.escolheModo(WeighingStation::Balanca);
        // The product code has to be in place before aplicaProduto, which takes no argument and
        // works from the station's state.
        station.codigoProduto = QString::number(o.at(5).toLongLong());
        station.aplicaProduto();
        station.CheckBox1Click(true);
        station.tela.f1Habilitado = true;
        station.SpeedButton10Click();
        {
            std::vector<double> ms;
            for (int i = -2; i < runs; ++i) {
                // Empties the scale between two loads, first moving at 0.5 and then stable at
                // zero, so that the next load counts as a new one. This part is not timed.
                frame(0.5, false);
                frame(0, true);
                // The measured loads run from 55 to 64.75 in steps of 0.25. The remainder keeps
                // the sign of i, so the two untimed loads are 54.5 and 54.75.
                const double bruto = 55.0 + (i % 40) * 0.25;
                frame(bruto, false);
                counting = i >= 0;
                QElapsedTimer t;
                t.start();
                // The timer covers two equal stable frames, and the recording must be complete
                // when the second call returns. The moving frame before them is left out.
                frame(bruto, true);
                frame(bruto, true);
                const double elapsed = double(t.nsecsElapsed()) / 1e6;
                counting = false;
                gravou();
                if (i >= 0)
                    ms.push_back(elapsed);
            }
            report("station, scale: load to recorded", ms, counted());
        }

        // The label is a 9 followed by nine digits, so the first box is 9000000001.
        const db::Result caixas = admin.execute(QStringLiteral(R"(
            INSERT INTO zelta_pcp.lote_entrada (numero_caixa, sequencial_produto, peso, codigo_almoxarifado,
                                                data_validade, nome_terminal)
            SELECT '9' || lpad(g::text, 9, '0'), $1, 58, $2, CURRENT_DATE + 30, 'BENCH'
              FROM generate_series(1, $3) AS g
            RETURNING id_lote_entrada, numero_caixa)"),
                                                {o.at(0), o.at(2), runs + 2});
        QStringList numeros;
        for (const auto &row : caixas.rows) {
            boxes.push_back(row.value(0).toLongLong());
            numeros << row.value(1).toString();
        }
        // All labels have ten digits, so sorting them as text also sorts them by number. Each is
        // read once, the first two untimed.
        numeros.sort();
        station.escolheModo(WeighingStation::Leitor);
        {
            std::vector<double> ms;
            for (int i = -2; i < runs; ++i) {
                counting = i >= 0;
                QElapsedTimer t;
                t.start();
                // The label goes straight to the station's packet handler, so the time does not
                // include the serial port. The recording is complete on return, which is what the
                // check after it relies on.
                station.DataPacketLeitorPacket(numeros.at(i + 2));
                const double elapsed = double(t.nsecsElapsed()) / 1e6;
                counting = false;
                gravou();
                if (i >= 0)
                    ms.push_back(elapsed);
            }
            report("station, reader: label to recorded", ms, counted());
        }
        station.FormClose();
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "database: %s\n", qPrintable(e.message()));
        failed = true;
        // Without this connection the deletes below cannot run. It is opened before the first
        // recording, so a failure to connect leaves nothing behind.
        if (!admin.isConnected())
            return 1;
    }

    try {
        // Weighings are deleted before the boxes, since some of them consumed one.
        admin.execute(
            QStringLiteral(
                "DELETE FROM zelta_pec.pesagem_desossa WHERE id_pesagem_desossa = ANY ($1::bigint[])"),
            {idArray(weighings)});
        admin.execute(
            QStringLiteral("DELETE FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = ANY ($1::bigint[])"),
            {idArray(boxes)});
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "clean-up: %s\n", qPrintable(e.message()));
        return 1;
    }
    // A run that failed still gives exit code 1, even when its clean-up succeeded.
    return failed ? 1 : 0;
}
