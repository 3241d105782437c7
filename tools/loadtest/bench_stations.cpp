// Many stations on one server. Starts N simulated stations, each a process
// of its own with its own connection and StationContext on the order (one
// in three weighs loads on its scale, the others read box labels), confirms
// a weighing at each station at the given rate, then checks the database
// against what the stations were told (LoadCheck) and prints the
// confirmations' latency, the throughput and the counts of lost, duplicated
// and half-written records. Exit status 0 only when every count is 0 and no
// confirmation failed.
//
// Reader stations work in groups of three on one shelf of boxes: on most
// turns each takes its own box, on every fourth turn the whole group reads
// the same box at the same moment, so one records it and the others are
// refused. A fifth of the boxes have two pieces and a fifth three. The
// stations' turns are spread over the period (a group's alike).
//
// Some turns (--pallets, a fraction of them) read a stock pallet of three
// to six boxes of one piece instead: on half of them the whole group reads
// the same pallet at the same moment (one records it, the others are
// refused), on the other half one station reads the pallet while another
// reads one of its boxes alone (the box is consumed once, by one of them).
//
//   bench-stations OPERATOR_CONNINFO [--stations N] [--rate PER_S] [--seconds S]
//                  [--order ID] [--pallets FRACTION] [--admin CONNINFO] [--record FILE] [--keep]
//   bench-stations --check FILE --admin CONNINFO      (the checks again, on a kept run)

#include "BenchSupport.h"
#include "LoadCheck.h"
#include "LoadStation.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Result.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

QString idArray(const QList<qint64> &ids)
{
    QStringList texts;
    for (qint64 id : ids)
        texts << QString::number(id);
    return QLatin1Char('{') + texts.join(QLatin1Char(',')) + QLatin1Char('}');
}

void printTimes(const char *what, const std::vector<double> &ms)
{
    if (ms.empty()) {
        std::printf("%-22s (none)\n", what);
        return;
    }
    std::printf("%-22s p50 %7.2f  p99 %7.2f  max %7.2f ms  (%zu)\n", what, BenchSupport::percentile(ms, 0.5),
                BenchSupport::percentile(ms, 0.99), *std::max_element(ms.begin(), ms.end()), ms.size());
}

// The run as kept for --check: its scope and every station's lines.
void writeRecord(const QString &path, const LoadCheck::Scope &scope, const QList<QStringList> &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw db::DbError(QStringLiteral("cannot write %1").arg(path));
    QTextStream out(&file);
    out << "since " << scope.since << '\n';
    for (qint64 o : scope.orders)
        out << "order " << o << '\n';
    for (qint64 b : scope.boxes)
        out << "box " << b << '\n';
    for (const LoadCheck::Pallet &p : scope.pallets) {
        out << "pallet " << p.id;
        for (qint64 b : p.boxes)
            out << ' ' << b;
        out << '\n';
    }
    for (qsizetype s = 0; s < lines.size(); ++s)
        for (const QString &line : lines.at(s))
            out << "station " << s << ' ' << line << '\n';
}

bool readRecord(const QString &path, LoadCheck::Scope *scope, QList<LoadCheck::Confirmation> *done)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QString key = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.section(QLatin1Char(' '), 1);
        if (key == QLatin1String("since"))
            scope->since = rest.toLongLong();
        else if (key == QLatin1String("order"))
            scope->orders << rest.toLongLong();
        else if (key == QLatin1String("box"))
            scope->boxes << rest.toLongLong();
        else if (key == QLatin1String("pallet")) {
            const QStringList ids = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            LoadCheck::Pallet p;
            p.id = ids.value(0).toLongLong();
            for (qsizetype i = 1; i < ids.size(); ++i)
                p.boxes << ids.at(i).toLongLong();
            scope->pallets << p;
        } else if (key == QLatin1String("station")) {
            LoadCheck::Confirmation c;
            if (LoadCheck::parse(rest.section(QLatin1Char(' '), 0, 0).toInt(),
                                 rest.section(QLatin1Char(' '), 1), &c))
                done->append(c);
        }
    }
    return true;
}

int report(const LoadCheck::Counts &n, int failed)
{
    for (const QString &d : n.details)
        std::printf("  %s\n", qPrintable(d));
    std::printf("lost %d  duplicated %d  half-written %d  failed %d\n", n.lost, n.duplicated, n.halfWritten,
                failed);
    std::fflush(stdout);
    return n.clean() && failed == 0 ? 0 : 1;
}

int runStation(const QCommandLineParser &args)
{
    LoadStation::Options o;
    o.conninfo = args.positionalArguments().value(0);
    o.ordem = args.value(QStringLiteral("order")).toLongLong();
    o.linha = args.value(QStringLiteral("line")).toLongLong();
    o.codigoProduto = args.value(QStringLiteral("product"));
    o.rate = args.value(QStringLiteral("rate")).toDouble();
    o.phase = args.value(QStringLiteral("phase")).toDouble();
    o.ticks = args.value(QStringLiteral("ticks")).toInt();
    o.seed = args.value(QStringLiteral("station")).toInt() + 1;
    if (args.isSet(QStringLiteral("labels"))) {
        o.leitor = true;
        QFile file(args.value(QStringLiteral("labels")));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return 2;
        o.caixas = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
    }
    return LoadStation::run(o, stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser args;
    args.addPositionalArgument(QStringLiteral("conninfo"), QStringLiteral("the operator's libpq conninfo"));
    args.addOptions({
        {QStringLiteral("stations"), QStringLiteral("stations (10)"), QStringLiteral("N"),
         QStringLiteral("10")},
        {QStringLiteral("rate"), QStringLiteral("confirmations per second per station (1)"),
         QStringLiteral("R"), QStringLiteral("1")},
        {QStringLiteral("seconds"), QStringLiteral("duration (60)"), QStringLiteral("S"),
         QStringLiteral("60")},
        {QStringLiteral("order"), QStringLiteral("the order (2001)"), QStringLiteral("ID"),
         QStringLiteral("2001")},
        {QStringLiteral("pallets"), QStringLiteral("fraction of the reader turns that read a pallet (0.1)"),
         QStringLiteral("FRACTION"), QStringLiteral("0.1")},
        {QStringLiteral("admin"), QStringLiteral("the administrator's conninfo"), QStringLiteral("CONNINFO")},
        {QStringLiteral("record"), QStringLiteral("keep the run's lines in FILE"), QStringLiteral("FILE")},
        {QStringLiteral("keep"), QStringLiteral("leave the weighings and boxes in the database")},
        {QStringLiteral("check"), QStringLiteral("only check a recorded run"), QStringLiteral("FILE")},
        // One station's process.
        {QStringLiteral("station"), QStringLiteral("internal"), QStringLiteral("K")},
        {QStringLiteral("line"), QStringLiteral("internal"), QStringLiteral("ID")},
        {QStringLiteral("product"), QStringLiteral("internal"), QStringLiteral("CODE")},
        {QStringLiteral("ticks"), QStringLiteral("internal"), QStringLiteral("N")},
        {QStringLiteral("labels"), QStringLiteral("internal"), QStringLiteral("FILE")},
        {QStringLiteral("phase"), QStringLiteral("internal"), QStringLiteral("MS")},
    });
    args.addHelpOption();
    args.process(app);
    if (args.isSet(QStringLiteral("station")))
        return runStation(args);

    const QString operatorConninfo = args.positionalArguments().value(0);
    const QString adminConninfo =
        BenchSupport::adminConninfo(operatorConninfo, args.value(QStringLiteral("admin")));
    db::Database admin;
    try {
        admin.open(adminConninfo);
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "administrator: %s\n", qPrintable(e.message()));
        return 2;
    }

    if (args.isSet(QStringLiteral("check"))) {
        LoadCheck::Scope scope;
        QList<LoadCheck::Confirmation> done;
        if (!readRecord(args.value(QStringLiteral("check")), &scope, &done)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(args.value(QStringLiteral("check"))));
            return 2;
        }
        try {
            return report(LoadCheck::check(admin, scope, done), 0);
        } catch (const db::DbError &e) {
            std::fprintf(stderr, "database: %s\n", qPrintable(e.message()));
            return 2;
        }
    }
    if (operatorConninfo.isEmpty()) {
        args.showHelp(2);
    }

    const int stations = std::max(1, args.value(QStringLiteral("stations")).toInt());
    const double rate = std::max(0.01, args.value(QStringLiteral("rate")).toDouble());
    const int ticks = std::max(1, int(rate * args.value(QStringLiteral("seconds")).toDouble() + 0.5));
    const qint64 order = args.value(QStringLiteral("order")).toLongLong();
    const double palletFraction = std::clamp(args.value(QStringLiteral("pallets")).toDouble(), 0.0, 1.0);

    LoadCheck::Scope scope;
    scope.orders << order;
    QList<QStringList> lines(stations);
    int failed = 0;
    int exitStatus = 0;
    QTemporaryDir dir;
    try {
        const db::Result about = admin.execute(QStringLiteral(R"(
            SELECT t.id_linha_producao, pr.codigo_produto, o.sequencial_produto,
                   (SELECT last_value FROM zelta_pec.sq_pesagem_desossa)
              FROM zelta_pcp.ordem_producao o
              JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
              JOIN zelta_ven.produto pr ON pr.sequencial_produto = o.sequencial_produto
             WHERE o.id_ordem_producao = $1)"),
                                               {order});
        if (about.rows.isEmpty()) {
            std::fprintf(stderr, "order %lld does not exist\n", order);
            return 2;
        }
        const qint64 linha = about.rows.first().at(0).toLongLong();
        const QString produto = about.rows.first().at(1).toString();
        scope.since = about.rows.first().at(3).toLongLong();

        // Reader stations in groups of three: a shelf of boxes per group.
        QList<int> readers;
        for (int k = 0; k < stations; ++k)
            if (k % 3 != 0)
                readers << k;
        const int boxCount = int(readers.size()) * ticks;
        QStringList labels;
        if (boxCount > 0) {
            // Boxes like the demo plant's valid ones, of the order's product.
            const db::Result made = admin.execute(QStringLiteral(R"(
                WITH novos AS (SELECT g, nextval('zelta_pcp.sq_lote_entrada') AS id
                                 FROM generate_series(0, $2 - 1) AS g)
                INSERT INTO zelta_pcp.lote_entrada
                       (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, quantidade,
                        tipo_movimento, especie_movimento, data_validade, codigo_almoxarifado,
                        id_endereco_almoxarifado, id_parametro_lote, id_linha_producao, liberado, bloqueado,
                        codigo_sif, usuario)
                SELECT n.id, '7' || lpad(n.id::text, 9, '0'), CURRENT_DATE - 2, $1,
                       (CASE n.g % 5 WHEN 3 THEN 2 WHEN 4 THEN 3 ELSE 1 END) * (50 + (n.g * 37 % 20000) / 1000.0),
                       CASE n.g % 5 WHEN 3 THEN 2 WHEN 4 THEN 3 ELSE 1 END, 1, 'PRD', CURRENT_DATE + 5, 10, 2, 1, 1,
                       1, 0, '1234', 'SUPERVISOR'
                  FROM novos n
                 ORDER BY n.g
                RETURNING id_lote_entrada, numero_caixa)"),
                                                  {about.rows.first().at(2), boxCount});
            for (const auto &row : made.rows) {
                scope.boxes << row.at(0).toLongLong();
                labels << row.at(1).toString();
            }
            labels.sort();
        }

        // The pallet turns: spread over the run, never on a shared box's
        // turn; each group reads a pallet of its own on each.
        QList<int> eligible;
        for (int t = 0; t < ticks; ++t)
            if (t % 4 != 1)
                eligible << t;
        const int palletTurns =
            readers.isEmpty() ? 0 : std::min(int(eligible.size()), int(std::lround(palletFraction * ticks)));
        QHash<int, int> palletTurn; // tick: which of the group's pallets
        for (int i = 0; i < palletTurns; ++i)
            palletTurn.insert(eligible.at(qsizetype((2 * i + 1) * eligible.size() / (2 * palletTurns))), i);
        const int groups = int((readers.size() + 2) / 3);
        QList<QStringList> palletBoxes; // the box labels of each pallet
        if (palletTurns > 0) {
            // Pallets as the plant assembles them (company 1, dismantled only
            // when fed), of three to six boxes of one piece of the order's product.
            QList<int> sizes;
            for (int i = 0; i < groups * palletTurns; ++i)
                sizes << 3 + i % 4;
            QStringList sizeTexts;
            for (int n : std::as_const(sizes))
                sizeTexts << QString::number(n);
            const db::Result pallets = admin.execute(QStringLiteral(R"(
                INSERT INTO zelta_pcp.pallet (codigo_empresa, desmontar_automatico)
                SELECT 1, 0 FROM generate_series(1, $1)
                RETURNING id_pallet)"),
                                                     {qint64(sizes.size())});
            QList<qint64> palletIds;
            for (const auto &row : pallets.rows)
                palletIds << row.at(0).toLongLong();
            std::sort(palletIds.begin(), palletIds.end());
            const db::Result made = admin.execute(
                QStringLiteral(R"(
                WITH caixas AS (SELECT p.id_pallet, g, nextval('zelta_pcp.sq_lote_entrada') AS id
                                  FROM unnest($2::bigint[], $3::int[]) AS p (id_pallet, n),
                                       generate_series(1, p.n) AS g)
                INSERT INTO zelta_pcp.lote_entrada
                       (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, quantidade,
                        tipo_movimento, especie_movimento, data_validade, codigo_almoxarifado,
                        id_endereco_almoxarifado, id_parametro_lote, id_linha_producao, liberado, bloqueado,
                        codigo_sif, usuario, id_pallet)
                SELECT c.id, '7' || lpad(c.id::text, 9, '0'), CURRENT_DATE - 2, $1,
                       50 + (c.id * 37 % 20000) / 1000.0, 1, 1, 'PRD', CURRENT_DATE + 5, 10, 2, 1, 1, 1, 0,
                       '1234', 'SUPERVISOR', c.id_pallet
                  FROM caixas c
                 ORDER BY c.id
                RETURNING id_pallet, id_lote_entrada, numero_caixa)"),
                {about.rows.first().at(2), idArray(palletIds),
                 QString(QLatin1Char('{') + sizeTexts.join(QLatin1Char(',')) + QLatin1Char('}'))});
            QHash<qint64, qsizetype> index;
            for (qsizetype i = 0; i < palletIds.size(); ++i) {
                index.insert(palletIds.at(i), i);
                scope.pallets << LoadCheck::Pallet{palletIds.at(i), {}};
            }
            palletBoxes.resize(palletIds.size());
            for (const auto &row : made.rows) {
                const qsizetype i = index.value(row.at(0).toLongLong());
                scope.boxes << row.at(1).toLongLong();
                scope.pallets[i].boxes << row.at(1).toLongLong();
                palletBoxes[i] << row.at(2).toString();
            }
            for (QStringList &boxes : palletBoxes)
                boxes.sort();
        }

        // Each reader station's label per turn.
        for (qsizetype r = 0; r < readers.size(); ++r) {
            const qsizetype group = r / 3;
            const qsizetype first = group * 3;
            const qsizetype size = std::min<qsizetype>(3, readers.size() - first);
            const qsizetype j = r - first;
            QStringList mine;
            for (int t = 0; t < ticks; ++t) {
                const qsizetype slot = first * ticks + qsizetype(t) * size + (t % 4 == 1 ? 0 : j);
                if (const auto turn = palletTurn.constFind(t); turn != palletTurn.cend()) {
                    const qsizetype p = group * palletTurns + *turn;
                    const QString pallet = QLatin1Char('P') + QString::number(scope.pallets.at(p).id);
                    // Every other pallet turn: the pallet against one of its boxes read alone.
                    if (*turn % 2 == 0 || size < 2 || j == 0)
                        mine << pallet;
                    else if (j == 1)
                        mine << palletBoxes.at(p).at(palletBoxes.at(p).size() / 2);
                    else
                        mine << labels.at(slot);
                    continue;
                }
                mine << labels.at(slot);
            }
            QFile file(dir.filePath(QStringLiteral("labels-%1").arg(readers.at(r))));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
                throw db::DbError(QStringLiteral("cannot write the labels"));
            file.write(mine.join(QLatin1Char('\n')).toLatin1());
        }

        std::vector<std::unique_ptr<QProcess>> children;
        for (int k = 0; k < stations; ++k) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            QStringList a{operatorConninfo,          QStringLiteral("--station"), QString::number(k),
                          QStringLiteral("--order"), QString::number(order),      QStringLiteral("--line"),
                          QString::number(linha),    QStringLiteral("--product"), produto,
                          QStringLiteral("--rate"),  QString::number(rate),       QStringLiteral("--ticks"),
                          QString::number(ticks)};
            // Turns spread over the period, as stations work unaligned; the
            // stations of a group alike, so they read their shared box together.
            const double period = 1000.0 / rate;
            const qsizetype r = readers.indexOf(k);
            const double phase = r >= 0 ? period * double(r / 3) / double((readers.size() + 2) / 3)
                                        : period * std::fmod(0.618034 * k, 1.0);
            a << QStringLiteral("--phase") << QString::number(phase, 'f', 1);
            if (r >= 0)
                a << QStringLiteral("--labels") << dir.filePath(QStringLiteral("labels-%1").arg(k));
            p->start(QCoreApplication::applicationFilePath(), a);
            children.push_back(std::move(p));
        }
        // Every station opened, then all start on the same clock.
        for (int k = 0; k < stations; ++k) {
            QProcess &p = *children.at(size_t(k));
            while (!p.canReadLine() && p.state() != QProcess::NotRunning)
                p.waitForReadyRead(1000);
            if (p.readLine().trimmed() != "ready") {
                std::fprintf(stderr, "station %d did not open\n", k);
                exitStatus = 2;
            }
        }
        const qint64 start = QDateTime::currentMSecsSinceEpoch() + 200;
        // Written out now: without an event loop a process's input is sent
        // only while that process is waited for.
        for (auto &p : children) {
            p->write(QByteArrayLiteral("go ") + QByteArray::number(start) + '\n');
            p->waitForBytesWritten(5000);
            p->closeWriteChannel();
        }
        for (int k = 0; k < stations; ++k) {
            QProcess &p = *children.at(size_t(k));
            p.waitForFinished(-1);
            if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
                std::fprintf(stderr, "station %d ended with status %d\n", k, p.exitCode());
                exitStatus = 2;
            }
            for (const QByteArray &line : p.readAllStandardOutput().split('\n'))
                if (!line.trimmed().isEmpty())
                    lines[k] << QString::fromUtf8(line.trimmed());
        }
        const double elapsed = double(QDateTime::currentMSecsSinceEpoch() - start) / 1000.0;

        QList<LoadCheck::Confirmation> done;
        std::vector<double> all;
        std::vector<double> recorded;
        int refused = 0;
        // Pallets apart: one records several weighings.
        std::vector<double> palletAll;
        int palletRecorded = 0;
        int palletRefused = 0;
        for (int k = 0; k < stations; ++k)
            for (const QString &line : std::as_const(lines[k])) {
                LoadCheck::Confirmation c;
                if (!LoadCheck::parse(k, line, &c))
                    continue;
                done << c;
                const bool pallet = c.kind == QLatin1String("pallet");
                (pallet ? palletAll : all).push_back(c.ms);
                if (c.outcome == QLatin1String("ok")) {
                    if (pallet)
                        ++palletRecorded;
                    else
                        recorded.push_back(c.ms);
                } else if (c.outcome == QLatin1String("refused")) {
                    ++refused;
                    palletRefused += pallet ? 1 : 0;
                } else {
                    ++failed;
                    std::printf("  station %d failed: %s\n", k, qPrintable(c.text));
                }
            }
        std::printf(
            "%d stations x %g/s for %.1f s on order %lld: %lld confirmations, %zu recorded, %d refused, "
            "%d failed\n",
            stations, rate, elapsed, order, qlonglong(done.size()), recorded.size() + size_t(palletRecorded),
            refused, failed);
        printTimes("confirmation", all);
        printTimes("recorded", recorded);
        std::printf("pallets %lld made, %zu confirmations, %d recorded, %d refused\n",
                    qlonglong(scope.pallets.size()), palletAll.size(), palletRecorded, palletRefused);
        printTimes("pallet confirmation", palletAll);
        std::printf("throughput %.1f confirmations/s, %.1f recorded/s\n", double(done.size()) / elapsed,
                    double(recorded.size()) / elapsed);
        // What the stations were asked for against what they did, over the
        // time the run really took.
        const double alvo = stations * rate;
        std::printf("achieved rate %.1f/s of %.1f/s target (%.1f%%)\n", double(done.size()) / elapsed, alvo,
                    alvo > 0 ? 100.0 * double(done.size()) / elapsed / alvo : 0.0);
        const LoadCheck::Counts n = LoadCheck::check(admin, scope, done);
        if (args.isSet(QStringLiteral("record")))
            writeRecord(args.value(QStringLiteral("record")), scope, lines);
        const int status = report(n, failed);
        if (status != 0 && exitStatus == 0)
            exitStatus = status;
        if (!args.isSet(QStringLiteral("keep"))) {
            admin.execute(QStringLiteral(R"(
                DELETE FROM zelta_pec.pesagem_desossa
                 WHERE id_lote_entrada = ANY ($1::bigint[])
                    OR (id_ordem_producao = $2 AND id_pesagem_desossa > $3))"),
                          {idArray(scope.boxes), order, scope.since});
            admin.execute(
                QStringLiteral(
                    "DELETE FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = ANY ($1::bigint[])"),
                {idArray(scope.boxes)});
            QList<qint64> pallets;
            for (const LoadCheck::Pallet &p : std::as_const(scope.pallets))
                pallets << p.id;
            admin.execute(QStringLiteral("DELETE FROM zelta_pcp.pallet WHERE id_pallet = ANY ($1::bigint[])"),
                          {idArray(pallets)});
        }
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "database: %s\n", qPrintable(e.message()));
        return 2;
    }
    return exitStatus;
}
