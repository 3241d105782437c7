// Re-sorting a list query by a clicked column title.

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "forms/QuerySort.h"

#include <QGuiApplication>
#include <QTest>

// Checks how a clicked column title becomes the sort of a list query. Most tests pass lines of SQL
// to sortedSql and compare the returned lines, with no database involved. The last one goes
// through sortByField, which changes the query's own text and then opens it.
class QuerySortTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sortedSql_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("expected");

        const QString select = QStringLiteral("SELECT id \"Código\", descricao \"Descrição\"");
        const QString from = QStringLiteral("FROM zelta_pcp.motivo_parada");
        const QString where = QStringLiteral("/* Clausula WHERE */");
        // This marker decides where the old sort begins: from the line holding its last
        // occurrence, everything is replaced.
        const QString order = QStringLiteral("/* Clausula ORDER BY */");

        QTest::newRow("no markers: the three lines are appended")
            << QStringList{select, from} << QStringLiteral("Código")
            << QStringList{select, from, where, order, QStringLiteral("ORDER BY \"Código\"")};
        // The WHERE line and its parameter stand before the marker and must survive the new sort.
        QTest::newRow("second click replaces only from the marker on")
            << QStringList{select, from,
                           where,  QStringLiteral("WHERE situacao = :SITUACAO"),
                           order,  QStringLiteral("ORDER BY \"Código\"")}
            << QStringLiteral("Descrição")
            << QStringList{select, from,
                           where,  QStringLiteral("WHERE situacao = :SITUACAO"),
                           order,  QStringLiteral("ORDER BY \"Descrição\"")};
        // Only the ORDER BY marker is searched for. When it is missing, both markers are appended,
        // even if that repeats the WHERE one.
        QTest::newRow("a WHERE marker alone still gets another before the sort")
            << QStringList{select, from, where} << QStringLiteral("Código")
            << QStringList{select, from, where, where, order, QStringLiteral("ORDER BY \"Código\"")};
        // A match in the first line would leave no statement in front of it, so it is treated like
        // a missing marker and the three lines are appended.
        QTest::newRow("a marker on line 0 counts as none")
            << QStringList{order + QStringLiteral(" SELECT 1 \"Um\"")} << QStringLiteral("Um")
            << QStringList{order + QStringLiteral(" SELECT 1 \"Um\""), where, order,
                           QStringLiteral("ORDER BY \"Um\"")};
        QTest::newRow("the last marker is the one replaced")
            << QStringList{select, order, QStringLiteral("ORDER BY \"Código\""),
                           from,   order, QStringLiteral("ORDER BY \"Descrição\"")}
            << QStringLiteral("Código") << QStringList{select, order, QStringLiteral("ORDER BY \"Código\""),
                                                       from,   order, QStringLiteral("ORDER BY \"Código\"")};
        // The whole line goes, including its indent and the old ORDER BY 1, and the bare marker
        // takes its place.
        QTest::newRow("a marker inside a longer line counts")
            << QStringList{select, from, QStringLiteral("  ") + order + QStringLiteral(" ORDER BY 1")}
            << QStringLiteral("Código")
            << QStringList{select, from, order, QStringLiteral("ORDER BY \"Código\"")};
        // Doubling is how SQL writes a quote inside a quoted name; left single, it would end the
        // name after Peso.
        QTest::newRow("double quotes in the name are doubled")
            << QStringList{select, from} << QStringLiteral("Peso \"Líquido\"")
            << QStringList{select, from, where, order, QStringLiteral("ORDER BY \"Peso \"\"Líquido\"\"\"")};
    }

    void sortedSql()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, field);
        QFETCH(QStringList, expected);
        QCOMPARE(QuerySort::sortedSql(lines, field), expected);
    }

    void twoClicksKeepOneSortSection()
    {
        const QStringList statement{QStringLiteral("SELECT a \"A\", b \"B\""), QStringLiteral("FROM t")};
        const QStringList once = QuerySort::sortedSql(statement, QStringLiteral("A"));
        const QStringList twice = QuerySort::sortedSql(once, QStringLiteral("B"));
        QCOMPARE(twice.size(), once.size());
        QCOMPARE(twice.mid(0, 4), once.mid(0, 4));
        QCOMPARE(twice.last(), QStringLiteral("ORDER BY \"B\""));
    }

    void waitCursorIsRestoredWhenOpeningFails()
    {
        // Never connected, so opening the query is certain to throw.
        db::Database unconnected;
        db::SqlQuery query(unconnected);
        query.setSql(QStringLiteral("SELECT 1 \"Um\""));
        QVERIFY_THROWS_EXCEPTION(db::DbError, QuerySort::sortByField(query, QStringLiteral("Um")));
        // Qt keeps override cursors on a stack and returns null when it is empty, so the wait
        // cursor must be removed on the exception path too.
        QVERIFY(!QGuiApplication::overrideCursor());
        // The SQL is rewritten before the query is opened, so the new sort stays in place after
        // the failure.
        QCOMPARE(query.sql().last(), QStringLiteral("ORDER BY \"Um\""));
    }
};

// The generated main creates the application object before any slot runs, which the cursor check
// relies on.
QTEST_MAIN(QuerySortTest)
#include "tst_querysort.moc"
