// The grid of an order's weighings read a page at a time, against the demo
// plant with an order of a thousand weighings.

#include "TestDatabase.h"
#include "core/Formats.h"
#include "core/Translations.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "weighing/sql/PesagemDesossaDetalheSql.h"
#include "weighing/WeighingGridModel.h"

#include <QSignalSpy>
#include <QTest>

using db::Database;
using db::SqlQuery;

namespace {

// The order that gets the thousand weighings, and the other one of its table.
constexpr qint64 Ordem = 2001;
constexpr qint64 OutraOrdem = 2002;

} // namespace

// The tests share one connection and the thousand weighings that initTestCase() leaves in the
// order. Several of them count on exactly 1000, so a test that adds weighings has to delete them
// again.
class WeighingGridModelTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    Database m_db;

    // Gives an invalid QVariant when no row comes back, which the callers' conversions turn into
    // 0.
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
        query.execSql();
    }

    // The ids Q_Principal itself lists for the order and location, in its order.
    QList<qint64> principalIds(qint64 local)
    {
        // Serves as the reference for the model: the whole list in one read, without pages.
        // Location 0 means all locations, which is why initTestCase() can expect 1000 from
        // weighings spread over two.
        SqlQuery query(m_db);
        query.setSql(PesagemDesossaDetalheSql::principal());
        query.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), Ordem);
        query.bind(QStringLiteral("ID_LOCAL_PRODUCAO"), local);
        query.open();
        QList<qint64> ids;
        for (query.first(); !query.eof(); query.next())
            ids << query.value(QStringLiteral("ID_PESAGEM_DESOSSA")).toLongLong();
        return ids;
    }

    // Lists only the rows read so far; call fetchAll() first to see the whole order.
    static QList<qint64> modelIds(const WeighingGridModel &model)
    {
        QList<qint64> ids;
        for (int r = 0; r < model.rowCount(); ++r)
            ids << model.idAt(r);
        return ids;
    }

    // Fetches until the model has nothing more; the number of fetches.
    static int fetchAll(WeighingGridModel &model)
    {
        int fetches = 0;
        while (model.canFetchMore()) {
            model.fetchMore();
            // A stop for a model that would never report its end. The longest regular run here,
            // one row a page, needs 999 fetches.
            if (++fetches > 100000)
                break;
        }
        return fetches;
    }

    // Draws the id from the sequence first so it can be returned to the caller. The number goes
    // into the statement unquoted and must therefore be a plain numeral. The weighing stays in the
    // database until the caller deletes it.
    qint64 addWeighing(qint64 ordem, const QString &numero)
    {
        const qint64 id =
            scalar(QStringLiteral("SELECT nextval('zelta_pec.sq_pesagem_desossa')")).toLongLong();
        exec(QStringLiteral(
                 "INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, "
                 "peso, id_local_producao) VALUES (%1, %2, %3, 12.5, 1)")
                 .arg(id)
                 .arg(ordem)
                 .arg(numero));
        return id;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The texts expected in gridColumnsAndTexts(), such as 1,234.500, depend on these
        // separators.
        Formats::setSeparators(QLatin1Char('.'), QLatin1Char(','));
        m_db.open(m_test.conninfo());
        // A thousand weighings beside the demo's: some without number (those
        // tie, and go by id), two locations, ids not in number order. Numbers
        // are unique within an order.
        const int before = scalar(QStringLiteral("SELECT count(*) FROM zelta_pec.pesagem_desossa WHERE "
                                                 "id_ordem_producao = %1")
                                      .arg(Ordem))
                               .toInt();
        // Adds only what is missing to 1000. As 1009 is prime and g stays below it, (g * 7919) %
        // 1009 never repeats or gives 0: g = 1 gives number 1056, g = 2 gives 903, and all lie
        // between 201 and 1208. Each 97th weighing has no number. Odd g goes to location 2, even g
        // to location 1. The doubled percent signs become single after the arg() calls have filled
        // in %1 and %2.
        exec(
            QStringLiteral(
                "INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, "
                "id_local_producao, data_movimento)"
                " SELECT nextval('zelta_pec.sq_pesagem_desossa'), %1,"
                "        CASE WHEN g %% 97 = 0 THEN NULL ELSE 200 + (g * 7919) %% 1009 END,"
                "        10 + g / 8.0, 1 + g %% 2, LOCALTIMESTAMP(0) - g * INTERVAL '1 minute'"
                "   FROM generate_series(1, 1000 - %2) g")
                .arg(Ordem)
                .arg(before)
                .replace(QStringLiteral("%%"), QStringLiteral("%")));
        QCOMPARE(principalIds(0).size(), 1000);
    }

    void everyWeighingReachableOnceInOrder_data()
    {
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<qint64>("local");
        QTest::newRow("pages of 200") << 200 << qint64(0);
        // 1000 is not a multiple of 7: 142 full pages hold 994 weighings, and the last page brings
        // the remaining 6.
        QTest::newRow("pages of 7") << 7 << qint64(0);
        // The edge case: a full first page that is also the last. The model must know that nothing
        // follows without an empty read.
        QTest::newRow("one page exactly") << 1000 << qint64(0);
        QTest::newRow("one page with room") << 1001 << qint64(0);
        QTest::newRow("one row a page") << 1 << qint64(0);
        // Location 2 holds the odd half of the added weighings, so the paging is also tried with
        // the filter on.
        QTest::newRow("one location") << 200 << qint64(2);
    }

    void everyWeighingReachableOnceInOrder()
    {
        QFETCH(int, pageSize);
        QFETCH(qint64, local);
        const QList<qint64> expected = principalIds(local);
        // Makes sure that the location case also needs more than one page of 200.
        QVERIFY(expected.size() >= 400);

        WeighingGridModel model(m_db);
        // Must come before open(), which already reads the first page.
        model.setPageSize(pageSize);
        // Listens before open(), yet the count below must equal the fetches alone: opening must
        // not announce its rows as inserted.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.open(Ordem, local);
        // Opening reads one page only.
        QCOMPARE(model.rowCount(), qMin(pageSize, int(expected.size())));
        QCOMPARE(model.canFetchMore(), pageSize < expected.size());
        // Expected are the pages, rounded up, less the one read by open(). For 1000 weighings,
        // pages of 200 give 1199 / 200 = 5, so 4 fetches; pages of 1001 give 2000 / 1001 = 1, so
        // none.
        const int fetches = fetchAll(model);
        // One read per further page, none in vain.
        QCOMPARE(fetches, (int(expected.size()) + pageSize - 1) / pageSize - 1);
        // Comparing the whole lists catches a missing, a repeated and a misplaced weighing at the
        // page borders alike.
        QCOMPARE(modelIds(model), expected);
        QCOMPARE(inserted.size(), fetches);
        QVERIFY(!model.canFetchMore());
    }

    void prependedWeighingAppearsOnce()
    {
        WeighingGridModel model(m_db);
        model.open(Ordem);
        QCOMPARE(model.rowCount(), WeighingGridModel::DefaultPageSize);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        // The newest weighing goes on top; a second call adds nothing.
        const qint64 newest = addWeighing(Ordem, QStringLiteral("5000"));
        QVERIFY(model.prependWeighing(newest));
        QVERIFY(!model.prependWeighing(newest));
        QCOMPARE(model.idAt(0), newest);
        QCOMPARE(model.rowCount(), WeighingGridModel::DefaultPageSize + 1);
        QCOMPARE(inserted.size(), 1);
        // The second argument of rowsInserted is the first new row, so 0 means the top of the
        // grid.
        QCOMPARE(inserted.at(0).at(1).toInt(), 0);
        // A reset would make an attached view drop its selection and current row, so the new
        // weighing has to arrive as an insert.
        QCOMPARE(reset.size(), 0);

        // One recorded with a low number (sorts among pages not read yet)
        // stays on top and is not read again with its page.
        const qint64 low = addWeighing(Ordem, QStringLiteral("101"));
        // 101 lies below all numbers given in initTestCase(), as 5000 lies above them.
        QVERIFY(model.prependWeighing(low));
        // Of another order: not this grid's.
        const qint64 other = addWeighing(OutraOrdem, QStringLiteral("1"));
        QVERIFY(!model.prependWeighing(other));
        QVERIFY(!model.prependWeighing(-1));
        // The two rows on top must not shift the pages still to be read: the total has to be the
        // 1000 weighings plus these two.
        fetchAll(model);

        const QList<qint64> ids = modelIds(model);
        QCOMPARE(ids.size(), 1002);
        QCOMPARE(ids.count(newest), 1);
        QCOMPARE(ids.count(low), 1);
        QCOMPARE(ids.count(other), 0);
        // The last one prepended is on top, whatever its number.
        QCOMPARE(ids.mid(0, 2), (QList<qint64>{low, newest}));
        // Everything else in Q_Principal's order.
        QList<qint64> rest = principalIds(0);
        // A fresh read lists both new weighings at their sorted places. They are taken out because
        // the grid holds them on top instead.
        rest.removeOne(newest);
        rest.removeOne(low);
        QCOMPARE(ids.mid(2), rest);

        // A reversed weighing leaves the grid.
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        // The weighing is still in the database at this point, so the row has to leave by the call
        // itself and not through a new read.
        QVERIFY(model.removeWeighing(newest));
        QVERIFY(!model.removeWeighing(newest));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(modelIds(model).count(newest), 0);
        // Brings the order back to the 1000 weighings the other tests expect.
        exec(QStringLiteral("DELETE FROM zelta_pec.pesagem_desossa WHERE id_pesagem_desossa IN (%1, %2, %3)")
                 .arg(newest)
                 .arg(low)
                 .arg(other));
    }

    void prependBeforeOpenDoesNothing()
    {
        WeighingGridModel model(m_db);
        // Uses the id of an existing weighing, so the refusal can only come from the model not
        // being open.
        QVERIFY(!model.prependWeighing(principalIds(0).first()));
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!model.canFetchMore());
    }

    void emptyOrder()
    {
        WeighingGridModel model(m_db);
        const qint64 empty =
            scalar(QStringLiteral("SELECT min(id_ordem_producao) FROM zelta_pcp.ordem_producao o "
                                  "WHERE NOT EXISTS (SELECT 1 FROM zelta_pec.pesagem_desossa p "
                                  "WHERE p.id_ordem_producao = o.id_ordem_producao)"))
                .toLongLong();
        // min() over no rows is null and becomes 0, so this fails if the plant has no order
        // without weighings.
        QVERIFY(empty > 0);
        model.open(empty);
        // An order without weighings still counts as open, unlike a model on which open() was
        // never called.
        QVERIFY(model.isOpen());
        QVERIFY(model.isEmpty());
        QVERIFY(!model.canFetchMore());
    }

    void gridColumnsAndTexts()
    {
        WeighingGridModel model(m_db);
        model.setColumns(WeighingGridModel::stationColumns(QStringLiteral("Etiqueta Reprocesso")));
        model.open(Ordem);
        QCOMPARE(model.columnCount(), 12);
        // Column 7 takes its title from the text given to stationColumns(); the other titles do
        // not depend on it.
        QCOMPARE(model.headerData(7, Qt::Horizontal).toString(), QStringLiteral("Etiqueta Reprocesso"));
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Peso"));
        // Every shown column is a column of Q_Principal.
        for (const WeighingGridModel::Column &column : WeighingGridModel::stationColumns(QString()))
            QVERIFY2(model.hasField(column.field), qPrintable(column.field));
        QVERIFY(!model.hasField(QStringLiteral("NO_SUCH_FIELD")));

        // The field name decides the format: weights get three decimals, numbers are padded to
        // four digits, and a null value gives an empty text.
        QCOMPARE(WeighingGridModel::displayText(QStringLiteral("PESO"), 1234.5), QStringLiteral("1,234.500"));
        QCOMPARE(WeighingGridModel::displayText(QStringLiteral("NUMERO"), 7.0), QStringLiteral("0007"));
        QCOMPARE(WeighingGridModel::displayText(QStringLiteral("DATA_MOVIMENTO"),
                                                QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))),
                 QStringLiteral("04/03/2026 05:06:07"));
        QCOMPARE(WeighingGridModel::displayText(QStringLiteral("PESO"), QVariant()), QString());
        // The entry mode by its stored code, in the station's language.
        QCOMPARE(WeighingGridModel::displayText(QStringLiteral("FORMA_ENTRADA"), QStringLiteral("A")),
                 QStringLiteral("Leitor/Bal"));
        QCOMPARE(WeighingGridModel::displayText(QStringLiteral("FORMA_ENTRADA"), QStringLiteral("B")),
                 QStringLiteral("Balança"));
        Translations::apply(Translations::English);
        QCOMPARE(WeighingGridModel::displayText(QStringLiteral("FORMA_ENTRADA"), QStringLiteral("L")),
                 QStringLiteral("Reader"));
        // The language is set for the whole program, so it is put back before the remaining checks
        // and tests.
        Translations::apply(Translations::Portuguese);

        // The grid shows the row's own values.
        const int row = 3;
        // EditRole returns the raw value, while the default role returns the formatted text.
        // Column 2 is PESO and column 1 is NUMERO.
        QCOMPARE(model.data(model.index(row, 2), Qt::EditRole), model.value(row, QStringLiteral("PESO")));
        QCOMPARE(
            model.data(model.index(row, 2)).toString(),
            WeighingGridModel::displayText(QStringLiteral("PESO"), model.value(row, QStringLiteral("PESO"))));
        QCOMPARE(model.data(model.index(row, 1)).toString(),
                 WeighingGridModel::displayText(QStringLiteral("NUMERO"),
                                                model.value(row, QStringLiteral("NUMERO"))));
    }
};

QTEST_GUILESS_MAIN(WeighingGridModelTest)
#include "tst_weighinggridmodel.moc"
