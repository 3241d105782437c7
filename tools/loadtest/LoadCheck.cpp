/*
 * Turns the text lines of the stations into confirmations and compares them with the rows found in
 * the database after a run. The check loads the weighings once into a hash by id, then goes over
 * them from several sides: by confirmation, by piece number, by box and by pallet. Later steps
 * lean on what earlier ones collected, such as the reported ids, the pieces grouped by box and the
 * box labels, so their order matters. The database is only read, and each mismatch adds to one of
 * three counters.
 */
#include "LoadCheck.h"

#include "db/Database.h"
#include "db/Result.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace {

// Builds a PostgreSQL array literal for the bigint[] parameters: 41 and 42 give {41,42}. An empty
// list gives {}, for which = ANY matches no row.
QString idArray(const QList<qint64> &ids)
{
    QStringList texts;
    for (qint64 id : ids)
        texts << QString::number(id);
    return QLatin1Char('{') + texts.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Weights are compared as whole grams because sums of doubles are inexact: 0.1 + 0.2 differs from
// 0.3, but 100 + 200 equals 300. Rounding, not truncating, keeps a product just below a whole gram
// from losing one.
qint64 grams(double kg)
{
    return std::llround(kg * 1000);
}

} // namespace

// Needs both the kind and the prefix: "P123" of kind "pallet" gives 123, while a box label gives
// 0, which callers take as no pallet.
qint64 LoadCheck::Confirmation::pallet() const
{
    if (kind != QLatin1String("pallet") || !box.startsWith(QLatin1Char('P')))
        return 0;
    return box.mid(1).toLongLong();
}

// Splits the line at spaces into outcome, kind, milliseconds and label, followed by ids or a
// message. Returns false for other lines, such as a station's "ready", and writes *out only on
// success.
bool LoadCheck::parse(int station, const QString &line, Confirmation *out)
{
    const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (f.size() < 4 ||
        !QStringList{QStringLiteral("ok"), QStringLiteral("refused"), QStringLiteral("error")}.contains(
            f.at(0)))
        return false;
    Confirmation c;
    c.station = station;
    c.outcome = f.at(0);
    c.kind = f.at(1);
    c.ms = f.at(2).toDouble();
    // The placeholder "0" becomes an empty label, which keeps scale weighings out of the test for
    // labels recorded twice.
    c.box = f.at(3) == QLatin1String("0") ? QString() : f.at(3);
    if (c.outcome == QLatin1String("ok")) {
        for (qsizetype i = 4; i < f.size(); ++i)
            c.ids << f.at(i).toLongLong();
        // An "ok" must name at least one weighing; check() takes the first id of a recorded
        // confirmation for its messages.
        if (c.ids.isEmpty())
            return false;
    } else {
        c.text = f.mid(4).join(QLatin1Char(' '));
    }
    *out = c;
    return true;
}

LoadCheck::Counts LoadCheck::check(db::Database &admin, const Scope &scope, const QList<Confirmation> &done)
{
    Counts n;
    // The counter passed in always rises, but only the first 50 texts are kept, so the totals stay
    // exact when a bad run yields thousands of findings.
    auto finding = [&](int &count, const QString &text) {
        ++count;
        if (n.details.size() < 50)
            n.details << text;
    };

    struct Row
    {
        qint64 id = 0;
        qint64 ordem = 0;
        double numero = 0;
        double peso = 0;
        qint64 box = 0;
    };
    QHash<qint64, Row> rows;
    // The first condition finds weighings of the run's boxes under any order; the second finds
    // those without such a box, as from a scale, by order and an id above scope.since. Anything
    // else weighed on these orders meanwhile is loaded too and shows up as a row no station was
    // told of.
    const db::Result r = admin.execute(QStringLiteral(R"(
        SELECT d.id_pesagem_desossa, d.id_ordem_producao, d.numero, d.peso, d.id_lote_entrada
          FROM zelta_pec.pesagem_desossa d
         WHERE d.id_lote_entrada = ANY ($1::bigint[])
            OR (d.id_ordem_producao = ANY ($2::bigint[]) AND d.id_pesagem_desossa > $3))"),
                                       {idArray(scope.boxes), idArray(scope.orders), scope.since});
    for (const auto &row : r.rows)
        rows.insert(row.at(0).toLongLong(),
                    {row.at(0).toLongLong(), row.at(1).toLongLong(), row.at(2).toDouble(),
                     row.at(3).toDouble(), row.at(4).toLongLong()});

    // Every recorded confirmation is there, whole, once.
    QHash<qint64, int> reported;
    QHash<qint64, QString> readAs; // weighing id: the label whose confirmation reported it
    QHash<QString, int> boxRecorded;
    for (const Confirmation &c : done) {
        if (c.outcome != QLatin1String("ok"))
            continue;
        int present = 0;
        for (qint64 id : c.ids) {
            if (reported.contains(id))
                finding(n.duplicated, QStringLiteral("weighing %1 reported by two confirmations").arg(id));
            reported[id] = c.station;
            readAs[id] = c.box;
            if (rows.contains(id))
                ++present;
        }
        // With ids 41, 42 and 43, none present is a lost weighing, one or two present is a
        // half-written one, and all three pass.
        if (present == 0)
            finding(n.lost, QStringLiteral("station %1: weighing %2 recorded, not in the database")
                                .arg(c.station)
                                .arg(c.ids.first()));
        else if (present < c.ids.size())
            finding(n.halfWritten, QStringLiteral("station %1: %2 of the %3 pieces of weighing %4")
                                       .arg(c.station)
                                       .arg(present)
                                       .arg(c.ids.size())
                                       .arg(c.ids.first()));
        // Testing for exactly 2 reports a label once, even if a third confirmation recorded it
        // too.
        if (!c.box.isEmpty() && ++boxRecorded[c.box] == 2)
            finding(n.duplicated, QStringLiteral("label %1 recorded by two confirmations").arg(c.box));
    }
    // Nothing else was written: a refused or failed confirmation left no row.
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        if (!reported.contains(it.key()))
            finding(n.halfWritten,
                    QStringLiteral("weighing %1 in the database, no station was told of it").arg(it.key()));

    // No piece number twice in an order.
    const db::Result twice = admin.execute(QStringLiteral(R"(
        SELECT id_ordem_producao, numero, count(*) FROM zelta_pec.pesagem_desossa
         WHERE id_ordem_producao = ANY ($1::bigint[]) AND numero IS NOT NULL
         GROUP BY 1, 2 HAVING count(*) > 1)"),
                                           {idArray(scope.orders)});
    // This query is not limited by scope.since, so a number repeated before the run counts as
    // well. Each repeated number is one finding, however often it occurs.
    for (const auto &row : twice.rows)
        finding(n.duplicated, QStringLiteral("order %1: piece number %2 %3 times")
                                  .arg(row.at(0).toLongLong())
                                  .arg(row.at(1).toDouble())
                                  .arg(row.at(2).toLongLong()));

    // Each box: weighed whole and written off, or untouched and in stock.
    QHash<qint64, QList<Row>> byBox;
    // Weighings without a box stay out; only boxes have a piece count and weight to compare.
    for (const Row &row : std::as_const(rows))
        if (row.box != 0)
            byBox[row.box] << row;
    const db::Result boxes = admin.execute(QStringLiteral(R"(
        SELECT id_lote_entrada, numero_caixa, peso, quantidade, cancelado FROM zelta_pcp.lote_entrada
         WHERE id_lote_entrada = ANY ($1::bigint[]))"),
                                           {idArray(scope.boxes)});
    QHash<qint64, QString> labels;
    for (const auto &box : boxes.rows) {
        const QList<Row> pieces = byBox.value(box.at(0).toLongLong());
        const QString label = box.at(1).toString();
        labels.insert(box.at(0).toLongLong(), label);
        const bool writtenOff = box.at(4).toLongLong() == 1;
        // A quantity of 0 still means one piece to weigh.
        const qsizetype expected = std::max<qsizetype>(1, box.at(3).toLongLong());
        if (pieces.isEmpty()) {
            if (writtenOff)
                finding(n.halfWritten, QStringLiteral("box %1 written off without its weighing").arg(label));
            continue;
        }
        qint64 sum = 0;
        QStringList readBy;
        for (const Row &p : pieces) {
            sum += grams(p.peso);
            // Collects the distinct labels under which the pieces were reported, so a box consumed
            // alone and with its pallet shows both readings.
            if (const QString l = readAs.value(p.id); !l.isEmpty() && !readBy.contains(l))
                readBy << l;
        }
        // At most one finding per box comes from this chain. For a box of 3 pieces, 4 are a
        // duplicate, 2 are half-written, and 3 whose grams miss the box's weight are half-written;
        // only a complete box is then tested for being written off.
        if (pieces.size() > expected)
            finding(n.duplicated, QStringLiteral("box %1: %2 pieces of %3 (read as %4)")
                                      .arg(label)
                                      .arg(pieces.size())
                                      .arg(expected)
                                      .arg(readBy.join(QStringLiteral(", "))));
        else if (pieces.size() < expected || sum != grams(box.at(2).toDouble()))
            finding(n.halfWritten, QStringLiteral("box %1: %2 pieces of %3, %4 g of %5 g")
                                       .arg(label)
                                       .arg(pieces.size())
                                       .arg(expected)
                                       .arg(sum)
                                       .arg(grams(box.at(2).toDouble())));
        else if (!writtenOff)
            finding(n.halfWritten, QStringLiteral("box %1 weighed and still in stock").arg(label));
    }

    // Each pallet: recorded once and dismantled, every box of it weighed
    // (by the pallet or alone before it); or refused and still assembled.
    if (scope.pallets.isEmpty())
        return n;
    QList<qint64> palletIds;
    for (const Pallet &p : scope.pallets)
        palletIds << p.id;
    // Filled only from rows found, so a missing key means the pallet is gone, while false means it
    // is still assembled.
    QHash<qint64, bool> dismantled;
    const db::Result pallets =
        admin.execute(QStringLiteral("SELECT id_pallet, (data_desmontagem IS NOT NULL)::int FROM zelta_pcp.pallet "
                                     "WHERE id_pallet = ANY ($1::bigint[])"),
                      {idArray(palletIds)});
    for (const auto &row : pallets.rows)
        dismantled.insert(row.at(0).toLongLong(), row.at(1).toInt() == 1);
    // Ids of several confirmations for one pallet are joined in one list.
    QHash<qint64, QList<qint64>> recordedIds; // pallet: the weighings its confirmations reported
    for (const Confirmation &c : done)
        if (c.outcome == QLatin1String("ok") && c.pallet() != 0)
            recordedIds[c.pallet()] += c.ids;
    for (const Pallet &p : scope.pallets) {
        if (!dismantled.contains(p.id)) {
            finding(n.lost, QStringLiteral("pallet P%1 no longer in the database").arg(p.id));
            continue;
        }
        // A pallet nobody recorded must still be assembled. Its boxes are not tested here, since
        // one may rightly have been weighed alone, which made the pallet be refused.
        if (!recordedIds.contains(p.id)) {
            if (dismantled.value(p.id))
                finding(n.halfWritten,
                        QStringLiteral("pallet P%1 dismantled, no station recorded it").arg(p.id));
            continue;
        }
        if (!dismantled.value(p.id))
            finding(n.halfWritten, QStringLiteral("pallet P%1 recorded and not dismantled").arg(p.id));
        const QSet<qint64> own(p.boxes.cbegin(), p.boxes.cend());
        // Ids absent from the loaded rows are passed over, as the confirmation step has already
        // counted them.
        for (qint64 id : recordedIds.value(p.id))
            if (rows.contains(id) && !own.contains(rows.value(id).box))
                finding(n.halfWritten,
                        QStringLiteral("pallet P%1: weighing %2 not of one of its boxes").arg(p.id).arg(id));
        // Any weighing of the box satisfies this, including one made alone before the pallet was
        // read.
        for (qint64 box : p.boxes)
            if (!byBox.contains(box))
                finding(n.halfWritten, QStringLiteral("pallet P%1 dismantled, its box %2 left unweighed")
                                           .arg(p.id)
                                           .arg(labels.value(box, QString::number(box))));
    }
    return n;
}
