/*
 * Checks how SQL with named binds is rewritten to the server's $n form, how SqlQuery splits its
 * text and keeps its binds, and how Database behaves before it is connected. The rewriting is
 * driven by a table: each row gives a statement, the expected text and the expected bind names,
 * and one short function compares them. The remaining cases build their own Database and never
 * open it, so no state passes from one case to another.
 */
#include "DbErrorCapture.h"
#include "db/Database.h"
#include "db/SqlQuery.h"

#include <QTest>

using namespace db;

// The parts of the access layer that need no server.
class PositionalSqlTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with translates() by the _data suffix and runs translates() once per row.
    void translates_data();
    void translates();
    void statementLinesAndBinds();
    void connectionParams();
    void notConnected();
};

void PositionalSqlTest::translates_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("plain") << "SELECT * FROM t WHERE a = :A"
                           << "SELECT * FROM t WHERE a = $1" << QStringList{"A"};
    // Numbers follow the place of first appearance, not the alphabet: :B comes first and gets $1.
    QTest::newRow("order of first use") << "VALUES (:B, :A, :C)"
                                        << "VALUES ($1, $2, $3)" << QStringList{"B", "A", "C"};
    QTest::newRow("repeated name shares one") << "WHERE a = :X OR b = :X OR c = :Y"
                                              << "WHERE a = $1 OR b = $1 OR c = $2" << QStringList{"X", "Y"};
    // Three spellings fold into one upper-case name, so a single value serves all three places.
    QTest::newRow("case-insensitive") << "WHERE a = :Id_Ordem AND b = :ID_ORDEM AND c = :id_ordem"
                                      << "WHERE a = $1 AND b = $1 AND c = $1" << QStringList{"ID_ORDEM"};
    // A name made of digits does not choose the number: :12 is read whole and becomes $2.
    QTest::newRow("digit name") << "SELECT x FROM t WHERE k = :1 AND j = :12"
                                << "SELECT x FROM t WHERE k = $1 AND j = $2" << QStringList{"1", "12"};
    QTest::newRow("no space around") << "WHERE a=:A,(:B)||:C"
                                     << "WHERE a=$1,($2)||$3" << QStringList{"A", "B", "C"};
    // The doubled quote does not end the literal, so :B is still inside it and only :C is a bind.
    QTest::newRow("single quotes") << "SELECT ':A', 'it''s :B', :C"
                                   << "SELECT ':A', 'it''s :B', $1" << QStringList{"C"};
    QTest::newRow("time format in quotes")
        << "SELECT to_char(d, 'HH24:MI:SS') FROM t WHERE d > :D"
        << "SELECT to_char(d, 'HH24:MI:SS') FROM t WHERE d > $1" << QStringList{"D"};
    QTest::newRow("escape string") << "SELECT E'a\\' :A', e'\\\\', :B"
                                   << "SELECT E'a\\' :A', e'\\\\', $1" << QStringList{"B"};
    QTest::newRow("quoted identifier")
        << "SELECT \"a:b\", \"x\"\":y\" FROM t WHERE c = :C"
        << "SELECT \"a:b\", \"x\"\":y\" FROM t WHERE c = $1" << QStringList{"C"};
    QTest::newRow("line comment") << "SELECT 1 -- :A here\n, :B"
                                  << "SELECT 1 -- :A here\n, $1" << QStringList{"B"};
    QTest::newRow("tracing comment") << "SELECT /*PRG #5107*/ x FROM t WHERE a = :A"
                                     << "SELECT /*PRG #5107*/ x FROM t WHERE a = $1" << QStringList{"A"};
    QTest::newRow("nested block comment") << "SELECT /* :A /* :B */ :C */ :D"
                                          << "SELECT /* :A /* :B */ :C */ $1" << QStringList{"D"};
    // Only the same tag closes the body; $x$ and the lone quote are plain content.
    QTest::newRow("dollar quotes") << "SELECT $$ :A $$, $tag$ :B $x$ ' $tag$, :C"
                                   << "SELECT $$ :A $$, $tag$ :B $x$ ' $tag$, $1" << QStringList{"C"};
    QTest::newRow("casts") << "SELECT :A::text, x::int, :B :: date"
                           << "SELECT $1::text, x::int, $2 :: date" << QStringList{"A", "B"};
    QTest::newRow("assignment") << "BEGIN x := :A; y:=1; END"
                                << "BEGIN x := $1; y:=1; END" << QStringList{"A"};
    // Inside brackets a colon separates slice bounds, even before a name as in lo:hi.
    QTest::newRow("array slices") << "SELECT a[1:2], a[lo:hi], a[1][2:3]"
                                  << "SELECT a[1:2], a[lo:hi], a[1][2:3]" << QStringList{};
    QTest::newRow("lone colon") << "SELECT ':' || x, : y"
                                << "SELECT ':' || x, : y" << QStringList{};
    // An unclosed quote runs to the end of the text, which comes back unchanged.
    QTest::newRow("unterminated quote") << "SELECT ':A"
                                        << "SELECT ':A" << QStringList{};
    QTest::newRow("across lines") << "SELECT x\nFROM t\nWHERE a = :A\n  AND b = :a"
                                  << "SELECT x\nFROM t\nWHERE a = $1\n  AND b = $1" << QStringList{"A"};
}

void PositionalSqlTest::translates()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QFETCH(QStringList, names);

    const PositionalSql result = toPositional(sql);
    QCOMPARE(result.sql, expected);
    QCOMPARE(result.names, names);
}

void PositionalSqlTest::statementLinesAndBinds()
{
    Database database;
    SqlQuery query(database);
    // Both \r\n and \n end a line here, and text() joins the lines again with \n alone.
    query.setSql(QStringLiteral("SELECT :Code\r\nFROM t\nWHERE x = :code OR y = :Other"));
    QCOMPARE(query.sql(), (QStringList{"SELECT :Code", "FROM t", "WHERE x = :code OR y = :Other"}));
    QCOMPARE(query.text(), QStringLiteral("SELECT :Code\nFROM t\nWHERE x = :code OR y = :Other"));
    QCOMPARE(query.paramNames(), (QStringList{"CODE", "OTHER"}));

    query.bind(QStringLiteral("code"), 7);
    QCOMPARE(query.param(QStringLiteral("CODE")), QVariant(7));
    query.bind(QStringLiteral("CoDe"), 8); // the same bind, replaced
    QCOMPARE(query.param(QStringLiteral("code")), QVariant(8));
    // A bind that stands in the statement but was given no value reads as null.
    QVERIFY(query.param(QStringLiteral("other")).isNull());
}

void PositionalSqlTest::connectionParams()
{
    Database database;
    // An entry splits at its first equals sign, so URL keeps a=b. Names match whole but in any
    // case: DEFAULT does not find DEFAULT COMPANY.
    database.setParams(
        {QStringLiteral("LANGUAGE=2"), QStringLiteral("DEFAULT COMPANY=3"), QStringLiteral("URL=a=b")});
    QCOMPARE(database.param(QStringLiteral("default company")), QStringLiteral("3"));
    QCOMPARE(database.param(QStringLiteral("Language")), QStringLiteral("2"));
    QCOMPARE(database.param(QStringLiteral("URL")), QStringLiteral("a=b"));
    QVERIFY(database.param(QStringLiteral("DEFAULT")).isEmpty());
}

void PositionalSqlTest::notConnected()
{
    Database database;
    QVERIFY(!database.isConnected());
    QVERIFY(!database.inTransaction());
    const auto error = dbErrorOf([&] { database.execute(QStringLiteral("SELECT 1")); });
    // Must hold before error is dereferenced on the next line.
    QVERIFY(error);
    QCOMPARE(error->message(), QStringLiteral("Not connected to the database"));
    QVERIFY(dbErrorOf([&] { database.adopt(nullptr); }));
}

QTEST_GUILESS_MAIN(PositionalSqlTest)
#include "PositionalSqlTest.moc"
