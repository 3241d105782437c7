// The order, product and day totals of the weighing station against the
// plant database: the statement in use gives the same figures as the plain
// one it replaced (every weighing summed per order), on every order of the
// demo plant, for both kinds of line, and after weighings change.

#include "TestDatabase.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "weighing/sql/PesagemDesossaDetalheSql.h"

#include <QTest>
#include <cmath>

using db::Database;
using db::SqlQuery;

namespace {

// The totals as first written: every order of the table or the day, its
// weighings counted and summed one by one.
QStringList plainTotal()
{
    // ORDENS takes every order of the table and, unless the line is 'I', every order of the
    // planned ('P') tables of that day. An order in both groups is one row there and counts in
    // both parts through the FILTER clauses. An order of 100 'UN' at 2.5 kg is expected to give
    // 250 kg and 100 pieces, and one of 250 'KG' gives the same through 250 / 2.5. A product
    // weight of zero makes the pieces null, which SUM skips. With no GROUP BY there is one row
    // even when no order matches, and COALESCE turns its sums into 0.
    return {
        QStringLiteral("WITH ORDENS AS ("),
        QStringLiteral("  SELECT OP.ID_ORDEM_PRODUCAO, OP.ID_TABELA_PCP, T.ORIGEM, T.DATA_PROGRAMACAO, "
                       "PR.CODIGO_PRODUTO,"),
        QStringLiteral(
            "         CASE WHEN COALESCE(OP.CODIGO_UNIDADE_MEDIDA, 'UN') = 'KG' THEN OP.QUANTIDADE"),
        QStringLiteral("              ELSE OP.QUANTIDADE * COALESCE(PR.PESO_BRUTO, 0) END PREVISTO_KG,"),
        QStringLiteral("         ROUND(CASE WHEN COALESCE(OP.CODIGO_UNIDADE_MEDIDA, 'UN') = 'KG'"),
        QStringLiteral("                    THEN OP.QUANTIDADE / NULLIF(PR.PESO_BRUTO, 0)"),
        QStringLiteral("                    ELSE OP.QUANTIDADE END, 3) PREVISTO_PC,"),
        QStringLiteral("         (SELECT COUNT(*) FROM ZELTA_PEC.PESAGEM_DESOSSA PD WHERE "
                       "PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO) PESAGENS,"),
        QStringLiteral("         (SELECT COALESCE(SUM(PD.PESO), 0) FROM ZELTA_PEC.PESAGEM_DESOSSA PD"),
        QStringLiteral("           WHERE PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO) PESO"),
        QStringLiteral("    FROM ZELTA_PCP.ORDEM_PRODUCAO OP"),
        QStringLiteral("    JOIN ZELTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP"),
        QStringLiteral("    LEFT JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO"),
        QStringLiteral("   WHERE OP.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)"),
        QStringLiteral("      OR (CAST(:TIPO_LINHA AS varchar) <> 'I' AND T.ORIGEM = 'P'"),
        QStringLiteral("          AND T.DATA_PROGRAMACAO >= CAST(:DATA_PRODUCAO AS date)"),
        QStringLiteral("          AND T.DATA_PROGRAMACAO < CAST(:DATA_PRODUCAO AS date) + 1))"),
        QStringLiteral("SELECT X.*,"),
        QStringLiteral("       X.PREVISTO_KG_OP - X.PESO_OP RESTANTE_KG_OP, X.PREVISTO_PC_OP - X.PESAGENS_OP "
                       "RESTANTE_PC_OP,"),
        QStringLiteral("       X.PREVISTO_KG_PRODUTO - X.PESO_PRODUTO RESTANTE_KG_PRODUTO,"),
        QStringLiteral("       X.PREVISTO_PC_PRODUTO - X.PESAGENS_PRODUTO RESTANTE_PC_PRODUTO,"),
        QStringLiteral("       X.PREVISTO_KG_DIA - X.PESO_DIA RESTANTE_KG_DIA, X.PREVISTO_PC_DIA - "
                       "X.PESAGENS_DIA RESTANTE_PC_DIA"),
        QStringLiteral("  FROM (SELECT"),
        QStringLiteral("  COALESCE(SUM(PESAGENS) FILTER (WHERE ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS "
                       "bigint) AND ORIGEM <> 'I'), 0) PESAGENS_OP,"),
        QStringLiteral("  COALESCE(SUM(PESO) FILTER (WHERE ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint) "
                       "AND ORIGEM <> 'I'), 0) PESO_OP,"),
        QStringLiteral("  COALESCE(SUM(PREVISTO_KG) FILTER (WHERE ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS "
                       "bigint) AND ORIGEM <> 'I'), 0) PREVISTO_KG_OP,"),
        QStringLiteral("  COALESCE(SUM(PREVISTO_PC) FILTER (WHERE ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS "
                       "bigint) AND ORIGEM <> 'I'), 0) PREVISTO_PC_OP,"),
        QStringLiteral(
            "  COALESCE(SUM(PESAGENS) FILTER (WHERE ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)"),
        QStringLiteral("      AND (COALESCE(CAST(:CODIGO_PRODUTO AS bigint), 0) = 0 OR CODIGO_PRODUTO = "
                       "CAST(:CODIGO_PRODUTO AS bigint))), 0) PESAGENS_PRODUTO,"),
        QStringLiteral("  COALESCE(SUM(PESO) FILTER (WHERE ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)"),
        QStringLiteral("      AND (COALESCE(CAST(:CODIGO_PRODUTO AS bigint), 0) = 0 OR CODIGO_PRODUTO = "
                       "CAST(:CODIGO_PRODUTO AS bigint))), 0) PESO_PRODUTO,"),
        QStringLiteral(
            "  COALESCE(SUM(PREVISTO_KG) FILTER (WHERE ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)"),
        QStringLiteral("      AND (COALESCE(CAST(:CODIGO_PRODUTO AS bigint), 0) = 0 OR CODIGO_PRODUTO = "
                       "CAST(:CODIGO_PRODUTO AS bigint))), 0) PREVISTO_KG_PRODUTO,"),
        QStringLiteral(
            "  COALESCE(SUM(PREVISTO_PC) FILTER (WHERE ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)"),
        QStringLiteral("      AND (COALESCE(CAST(:CODIGO_PRODUTO AS bigint), 0) = 0 OR CODIGO_PRODUTO = "
                       "CAST(:CODIGO_PRODUTO AS bigint))), 0) PREVISTO_PC_PRODUTO,"),
        QStringLiteral(
            "  COALESCE(SUM(PESAGENS) FILTER (WHERE ORIGEM = 'P' AND CAST(:TIPO_LINHA AS varchar) <> 'I'"),
        QStringLiteral("      AND DATA_PROGRAMACAO >= CAST(:DATA_PRODUCAO AS date) AND DATA_PROGRAMACAO < "
                       "CAST(:DATA_PRODUCAO AS date) + 1), 0) PESAGENS_DIA,"),
        QStringLiteral(
            "  COALESCE(SUM(PESO) FILTER (WHERE ORIGEM = 'P' AND CAST(:TIPO_LINHA AS varchar) <> 'I'"),
        QStringLiteral("      AND DATA_PROGRAMACAO >= CAST(:DATA_PRODUCAO AS date) AND DATA_PROGRAMACAO < "
                       "CAST(:DATA_PRODUCAO AS date) + 1), 0) PESO_DIA,"),
        QStringLiteral(
            "  COALESCE(SUM(PREVISTO_KG) FILTER (WHERE ORIGEM = 'P' AND CAST(:TIPO_LINHA AS varchar) <> 'I'"),
        QStringLiteral("      AND DATA_PROGRAMACAO >= CAST(:DATA_PRODUCAO AS date) AND DATA_PROGRAMACAO < "
                       "CAST(:DATA_PRODUCAO AS date) + 1), 0) PREVISTO_KG_DIA,"),
        QStringLiteral(
            "  COALESCE(SUM(PREVISTO_PC) FILTER (WHERE ORIGEM = 'P' AND CAST(:TIPO_LINHA AS varchar) <> 'I'"),
        QStringLiteral("      AND DATA_PROGRAMACAO >= CAST(:DATA_PRODUCAO AS date) AND DATA_PROGRAMACAO < "
                       "CAST(:DATA_PRODUCAO AS date) + 1), 0) PREVISTO_PC_DIA"),
        QStringLiteral("  FROM ORDENS) X"),

    };
}

// One set of values for the four named parameters. The same object goes to both statements, so a
// difference in the figures can come only from the SQL.
struct Binds
{
    qlonglong tabela;
    // 0 stands for all products: the product part then sums the whole table's orders.
    qlonglong produto;
    // The plain statement only asks whether this is 'I'. 'I' leaves the day's part at 0, while 'P'
    // and 'D' both let it in.
    QString tipoLinha;
    // The day runs from its midnight up to, but not including, the next one, so a table scheduled
    // for 23:30 still belongs to it.
    QDate data;
};

} // namespace

class TotalQueryTest : public QObject
{
    Q_OBJECT

private:
    // Declared before m_db and so destroyed after it: the connection goes first, while the object
    // that gave its connection string still exists.
    TestDatabase m_test;
    Database m_db;

    // Runs one statement and copies names, types and values into a result of its own, because the
    // query ends with this function and two results have to be held side by side for the
    // comparison.
    db::Result run(const QStringList &sql, const Binds &b)
    {
        SqlQuery query(m_db);
        query.setSql(sql);
        // Each parameter is bound once by name, without the colon, although the statement uses it
        // in several places. All four must be set before open().
        query.bind(QStringLiteral("ID_TABELA_PCP"), b.tabela);
        query.bind(QStringLiteral("CODIGO_PRODUTO"), b.produto);
        query.bind(QStringLiteral("TIPO_LINHA"), b.tipoLinha);
        query.bind(QStringLiteral("DATA_PRODUCAO"), b.data);
        query.open();
        db::Result result;
        // Names and types are taken apart from the rows, so they can be compared even when a
        // statement returns no row.
        for (int c = 0; c < query.fieldCount(); ++c) {
            result.columnNames.append(query.fieldName(c));
            result.columnTypes.append(query.fieldType(c));
        }
        for (int r = 0; r < query.recordCount(); ++r) {
            QVector<QVariant> row;
            for (int c = 0; c < query.fieldCount(); ++c)
                row.append(query.value(r, c));
            result.rows.append(row);
        }
        return result;
    }

    // Every order of the demo plant with the binds the station would give it:
    // its own product, all products, another product; both kinds of line; its
    // table's date and another day. Returns how many cases were compared.
    int compareEveryOrder()
    {
        // An order whose product is not found gets product 0 and is then compared as "all
        // products". The cast to date drops the time of day, so DIA can be bound again as a plain
        // day. This query stays open across the loops while run() opens others on the same
        // connection.
        SqlQuery orders(m_db);
        orders.setSql(
            QStringLiteral("SELECT T.ID_TABELA_PCP, COALESCE(PR.CODIGO_PRODUTO, 0) PRODUTO, "
                           "CAST(T.DATA_PROGRAMACAO AS date) DIA"
                           "  FROM ZELTA_PCP.ORDEM_PRODUCAO OP JOIN ZELTA_PCP.TABELA_PCP T ON "
                           "T.ID_TABELA_PCP = OP.ID_TABELA_PCP"
                           "  LEFT JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO"
                           " ORDER BY OP.ID_ORDEM_PRODUCAO"));
        orders.open();
        // The highest product code serves as the foreign product. For an order of that very
        // product the third case merely repeats the first.
        const qlonglong anotherProduct =
            scalar(QStringLiteral("SELECT MAX(CODIGO_PRODUTO) FROM ZELTA_VEN.PRODUTO")).toLongLong();
        int cases = 0;
        // Each order gives 3 products x 3 kinds of line x 2 days = 18 cases, so two orders make
        // 36. Orders of the same table are not merged, since their products may differ.
        for (orders.first(); !orders.eof(); orders.next()) {
            const qlonglong tabela = orders.value(QStringLiteral("ID_TABELA_PCP")).toLongLong();
            const QDate dia = orders.value(QStringLiteral("DIA")).toDate();
            for (qlonglong produto :
                 {orders.value(QStringLiteral("PRODUTO")).toLongLong(), qlonglong(0), anotherProduct}) {
                for (const QString &tipo : {QStringLiteral("I"), QStringLiteral("P"), QStringLiteral("D")}) {
                    // With the day before, the table's orders still come in by their table id
                    // while the day's part sums other tables. This tells apart a statement that
                    // mixes up the two ways an order is chosen.
                    for (const QDate &data : {dia, dia.addDays(-1)}) {
                        const Binds b{tabela, produto, tipo, data};
                        const QString where = QStringLiteral("table %1, product %2, line %3, day %4")
                                                  .arg(tabela)
                                                  .arg(produto)
                                                  .arg(tipo, data.toString(Qt::ISODate));
                        // The plain statement gives the expected side and the one in use the
                        // actual side; the warning text relies on that order. The first difference
                        // ends everything with -1, which fails the callers' "greater than 0" check
                        // just as an empty plant does.
                        if (!sameFigures(run(plainTotal(), b), run(PesagemDesossaDetalheSql::total(), b),
                                         where))
                            return -1;
                        ++cases;
                    }
                }
            }
        }
        return cases;
    }

    // Column names and types must agree in the same order, and each side must have exactly one
    // row. The loop below depends on this, as it reads both rows by position. A difference is only
    // logged and returned; it is the calling test that fails.
    bool sameFigures(const db::Result &expected, const db::Result &actual, const QString &where)
    {
        if (expected.columnNames != actual.columnNames || expected.columnTypes != actual.columnTypes ||
            actual.rows.size() != 1 || expected.rows.size() != 1) {
            qWarning("%s: columns or rows differ", qPrintable(where));
            return false;
        }
        for (int c = 0; c < expected.columnNames.size(); ++c) {
            const QVariant e = expected.rows.at(0).at(c);
            const QVariant a = actual.rows.at(0).at(c);
            // Nulls are compared separately because a null also converts to 0.0 and would pass for
            // a real zero. The figures are compared as doubles with a margin of 1e-9, far below a
            // gram when the unit is kg: 250 against 250.001 is a difference.
            const bool same = e.isNull() == a.isNull() && std::abs(e.toDouble() - a.toDouble()) < 1e-9;
            if (!same) {
                qWarning("%s: %s is %s, expected %s", qPrintable(where),
                         qPrintable(expected.columnNames.at(c)), qPrintable(a.toString()),
                         qPrintable(e.toString()));
                return false;
            }
        }
        return true;
    }

    // First column of the result, or an invalid QVariant when there is no row. Callers then see 0
    // from toInt() and an empty text from toString().
    QVariant scalar(const QString &sql)
    {
        SqlQuery query(m_db);
        query.setSql(sql);
        query.open();
        return query.isEmpty() ? QVariant() : query.value(0);
    }

    void exec(const QString &sql)
    {
        SqlQuery query(m_db);
        query.setSql(sql);
        // A database error is caught here so that its message is logged as a test failure instead
        // of leaving the test as an exception.
        try {
            query.execSql();
        } catch (const db::DbError &error) {
            QFAIL(qPrintable(error.message()));
        }
    }

private Q_SLOTS:
    // Qt Test calls this once before the tests, which all share this connection.
    void initTestCase() { m_db.open(m_test.conninfo()); }

    void sameFiguresOnEveryOrder()
    {
        // The demo plant must have weighings for the comparison to mean anything.
        QVERIFY(
            scalar(QStringLiteral("SELECT COUNT(DISTINCT ID_ORDEM_PRODUCAO) FROM ZELTA_PEC.PESAGEM_DESOSSA"))
                .toInt() >= 2);
        // A positive count means that every case was compared and agreed; -1 is a difference and 0
        // a plant without orders.
        const int cases = compareEveryOrder();
        QVERIFY(cases > 0);
    }

    void sameFiguresAfterWeighingsChange()
    {
        // Weighings added one by one and in bulk, reweighed, moved to another
        // order, removed: the running totals follow every change.
        m_db.startTransaction();
        // The lowest order that has weighings and also exists in ORDEM_PRODUCAO. Without the
        // second condition a weighing with an unknown order id could be picked, and
        // compareEveryOrder() would never look at it.
        const QString order =
            scalar(QStringLiteral("SELECT MIN(ID_ORDEM_PRODUCAO) FROM ZELTA_PEC.PESAGEM_DESOSSA "
                                  "WHERE ID_ORDEM_PRODUCAO IN (SELECT ID_ORDEM_PRODUCAO FROM "
                                  "ZELTA_PCP.ORDEM_PRODUCAO)"))
                .toString();
        const QString other =
            scalar(QStringLiteral("SELECT MAX(ID_ORDEM_PRODUCAO) FROM ZELTA_PCP.ORDEM_PRODUCAO")).toString();
        // Adds %2 weighings to order %1, numbered from 9001 and weighing 10.125 kg, 20.25 kg and
        // so on. The high numbers let the later statements pick them out by NUMERO.
        const QString insert = QStringLiteral(
            "INSERT INTO ZELTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, NUMERO, PESO) "
            "SELECT nextval('zelta_pec.sq_pesagem_desossa'), %1, 9000 + g, 10.125 * g FROM "
            "generate_series(1, %2) g");
        exec(insert.arg(order).arg(1));
        // Forty rows in a single statement, numbers 9001 to 9040, where the line above adds just
        // one. The totals have to follow both.
        exec(insert.arg(other).arg(40));
        // Touches all weighings of the order, the demo's own included: the count stays and the
        // weight grows by 1.5 kg for each.
        exec(QStringLiteral(
                 "UPDATE ZELTA_PEC.PESAGEM_DESOSSA SET PESO = PESO + 1.5 WHERE ID_ORDEM_PRODUCAO = %1")
                 .arg(order));
        // Moves numbers 9031 to 9040, ten of the forty, from the second order to the first. One
        // total has to lose what the other gains.
        exec(QStringLiteral("UPDATE ZELTA_PEC.PESAGEM_DESOSSA SET ID_ORDEM_PRODUCAO = %1 "
                            "WHERE ID_ORDEM_PRODUCAO = %2 AND NUMERO > 9030")
                 .arg(order, other));
        // Of the added weighings this removes 9001 to 9004, leaving 9005 to 9030 on the order. Its
        // earlier weighings with lower numbers go as well.
        exec(QStringLiteral(
                 "DELETE FROM ZELTA_PEC.PESAGEM_DESOSSA WHERE ID_ORDEM_PRODUCAO = %1 AND NUMERO < 9005")
                 .arg(other));
        // A table of industrial origin (left out of the order's part) with
        // weighings, next to planned ones of the same day.
        exec(QStringLiteral("UPDATE ZELTA_PCP.TABELA_PCP SET ORIGEM = 'I' WHERE ID_TABELA_PCP = (SELECT "
                            "ID_TABELA_PCP FROM ZELTA_PCP.ORDEM_PRODUCAO WHERE ID_ORDEM_PRODUCAO = %1)")
                 .arg(order));
        // The orders are read again here, so the table turned to 'I' is compared too: its own part
        // must be 0, while its product part still counts.
        QVERIFY(compareEveryOrder() > 0);
        // Every order's running total is its weighings, also for orders
        // left without any.
        QCOMPARE(
            scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PCP.ORDEM_PRODUCAO OP"
                                  " LEFT JOIN ZELTA_PEC.PESAGEM_DESOSSA_TOTAL T ON T.ID_ORDEM_PRODUCAO = "
                                  "OP.ID_ORDEM_PRODUCAO"
                                  " CROSS JOIN LATERAL (SELECT COUNT(*) N, COALESCE(SUM(PD.PESO), 0) KG"
                                  "   FROM ZELTA_PEC.PESAGEM_DESOSSA PD WHERE PD.ID_ORDEM_PRODUCAO = "
                                  "OP.ID_ORDEM_PRODUCAO) R"
                                  " WHERE COALESCE(T.PESAGENS, 0) <> R.N OR COALESCE(T.PESO, 0) <> R.KG"))
                .toInt(),
            0);
        // Takes back the weighings and the changed origin, so the demo plant keeps its rows. The
        // sequence does not go back, which leaves only a gap in the ids.
        m_db.rollback();
    }
};

// Runs with a QCoreApplication and needs no display. The moc file is included below because the
// Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TotalQueryTest)
#include "tst_totalquery.moc"
