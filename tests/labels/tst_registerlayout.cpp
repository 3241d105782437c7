// Register layouts made into labels: the exact bytes a small table of
// layouts and records gives on the real database, and what the layout's
// own statement may not do (write, run long, name a missing column, run
// inside a transaction).

#include "StationFixture.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "db/Transaction.h"
#include "labels/RegisterLayout.h"
#include "labels/RegisterLayoutComposer.h"

#include <QDateTime>
#include <QTest>

using Bytes = QList<QByteArray>;
using Binds = QHash<QString, QVariant>;
// Lets a hash of bind values be a column of a test table: addColumn and QFETCH need the type known
// to Qt's meta-type system.
Q_DECLARE_METATYPE(Binds)

class RegisterLayoutTest : public QObject
{
    Q_OBJECT

private:
    // Declared before the connections, so it is destroyed after them and the database outlives
    // both.
    TestDatabase m_test;
    // Writes the layouts and reads the checks; m_operador composes with an operator's rights.
    // Keeping them apart shows that composing needs no more than those rights.
    db::Database m_admin;
    db::Database m_operador;

    // First column of the first row, or a null QVariant when the query gives no row. It reads over
    // the administrator's connection, so it works even when the connection under test has just had
    // an error.
    QVariant adminValue(const QString &sql)
    {
        db::SqlQuery q(m_admin);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }

    // A layout with its statement and fields, each "register|fixed|type|
    // mask|width|content" (type V a column's value, C a constant).
    qint64 layout(const QString &sql, const QStringList &fields)
    {
        db::SqlQuery ins(m_admin);
        ins.setSql(
            QStringLiteral("INSERT INTO zelta_ven.layout_exp (codigo_empresa, descricao_etiqueta, sql) "
                           "VALUES (1, 'TESTE', :SQL) RETURNING id_layout_exp"));
        // A null QString is stored as SQL NULL, which is how the "no statement" refusal gets a
        // layout without one; an empty string would be stored as text.
        ins.bind(QStringLiteral("SQL"), sql.isNull() ? QVariant() : QVariant(sql));
        ins.open();
        const qint64 id = ins.value(0).toLongLong();
        // Maps a register's number to the id of its row. The row is inserted when the number first
        // appears, so the fixed flag comes from that first field and is ignored on later fields of
        // the same register.
        QHash<int, qint64> registers;
        int order = 0;
        for (const QString &field : fields) {
            const QStringList p = field.split(QLatin1Char('|'));
            const int reg = p.at(0).toInt();
            if (!registers.contains(reg)) {
                db::SqlQuery r(m_admin);
                r.setSql(
                    QStringLiteral("INSERT INTO zelta_ven.layout_exp_registro (id_layout_exp, ordem, fixo) "
                                   "VALUES (CAST(:ID AS bigint), CAST(:ORDEM AS integer), CAST(:FIXO AS "
                                   "numeric)) RETURNING id_layout_exp_registro"));
                r.bind(QStringLiteral("ID"), id);
                r.bind(QStringLiteral("ORDEM"), reg);
                r.bind(QStringLiteral("FIXO"), p.at(1).toInt());
                r.open();
                registers.insert(reg, r.value(0).toLongLong());
            }
            db::SqlQuery c(m_admin);
            c.setSql(QStringLiteral(
                "INSERT INTO zelta_ven.layout_exp_campo (id_layout_exp_registro, ordem, tipo, "
                "formato, tamanho, conteudo) VALUES (CAST(:REG AS bigint), CAST(:ORDEM AS "
                "integer), CAST(:TIPO AS varchar), CAST(:FORMATO AS varchar), CAST(:TAMANHO AS "
                "integer), CAST(:CONTEUDO AS varchar))"));
            c.bind(QStringLiteral("REG"), registers.value(reg));
            // Counts on through the whole layout without starting again per register: with two
            // fields in register 1 and one in register 2 the orders are 1, 2 and 3. They still
            // rise inside each register.
            c.bind(QStringLiteral("ORDEM"), ++order);
            c.bind(QStringLiteral("TIPO"), p.at(2));
            // An empty part becomes NULL, meaning no mask; the width below is treated the same
            // way.
            c.bind(QStringLiteral("FORMATO"), p.at(3).isEmpty() ? QVariant() : QVariant(p.at(3)));
            c.bind(QStringLiteral("TAMANHO"), p.at(4).isEmpty() ? QVariant() : QVariant(p.at(4).toInt()));
            // The content is the last part and may itself hold a bar, so everything from the sixth
            // piece on is joined again: "1|0|C|||a|b" gives the content "a|b".
            c.bind(QStringLiteral("CONTEUDO"), p.mid(5).join(QLatin1Char('|')));
            c.execSql();
        }
        return id;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_admin.open(m_test.conninfo());
        // The operator composes over a second connection, so it sees what layout() inserted only
        // because those rows are committed there and not held in an open transaction.
        StationFixture::connect(m_operador, m_test.conninfoAs(QStringLiteral("operador")), 1);
    }

    void numberMasks_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("swap");
        // G and D are turned into a literal comma and point for the server, and the flag says that
        // the two signs must change places in the result: 1234.5 gives 1,234.50 and then 1.234,50.
        QTest::newRow("group and decimal markers") << "9G999D99"
                                                   << "9,999.99" << true;
        // The markers count in small letters too, and the FM prefix passes through untouched.
        QTest::newRow("small letters, fill mode") << "FM999g990d000"
                                                  << "FM999,990.000" << true;
        // The server mask is the same as in the first row but the flag is off, so the flag alone
        // tells markers from signs meant literally.
        QTest::newRow("literal comma and point") << "9,999.99"
                                                 << "9,999.99" << false;
        QTest::newRow("digits only") << "00000"
                                     << "00000" << false;
    }

    void numberMasks()
    {
        QFETCH(QString, mask);
        QFETCH(QString, server);
        QFETCH(bool, swap);
        // Starts as the opposite of the expected value, so a call that forgets to set the flag
        // fails in both directions.
        bool swapped = !swap;
        QCOMPARE(RegisterLayoutComposer::numberMask(mask, &swapped), server);
        QCOMPARE(swapped, swap);
    }

    // The labels of a layout for a record, byte for byte, as the operator's
    // station composes them.
    void labels_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<Binds>("binds");
        QTest::addColumn<Bytes>("expected");

        // A layout without registers still gives one label per row, each a bare line end.
        QTest::newRow("no fields: one empty line per row")
            << "SELECT g FROM generate_series(1, 2) g" << QStringList{} << Binds{} << Bytes{"\r\n", "\r\n"};
        // ABCD is padded to 6 and 12 to 4, which makes "ABCD  12  "; the blanks at the end of the
        // line are then dropped.
        QTest::newRow("fixed constant of width 6 and text of width 4")
            << "SELECT CAST('12' AS varchar) AS v" << QStringList{"1|1|C||6|ABCD", "1|1|V||4|V"} << Binds{}
            << Bytes{"ABCD  12\r\n"};
        // The server leaves a blank for the sign before a positive number. Here it would open the
        // line, and blanks at the start of a line are dropped.
        QTest::newRow("group and decimal markers")
            << "SELECT 1234.5 AS valor" << QStringList{"1|0|V|9G999D99||VALOR"} << Binds{}
            << Bytes{"1.234,50\r\n"};
        QTest::newRow("literal comma and point print as themselves")
            << "SELECT 1234.5 AS valor" << QStringList{"1|0|V|9,999.99||VALOR"} << Binds{}
            << Bytes{"1,234.50\r\n"};
        // The text is trimmed before it is padded: 1.234,50 has 8 characters and gets 2 blanks to
        // reach 10. Padding the untrimmed text would put the sign's blank in front and leave one
        // blank before KG.
        QTest::newRow("number in a fixed register: trimmed, then padded")
            << "SELECT 1234.5 AS valor" << QStringList{"1|1|V|9G999D99|10|VALOR", "1|1|C||2|KG"} << Binds{}
            << Bytes{"1.234,50  KG\r\n"};
        // In a register that is not fixed the number keeps the full width of its mask, 7 places
        // with the sign: "  -7,25" and "   3,00". Trimming each value would pull the columns
        // together; only the blank before PESO goes, because it starts the line.
        QTest::newRow("number after a constant keeps its sign place")
            << "SELECT -7.25 AS a, 3 AS b"
            << QStringList{"1|0|C||| PESO:", "1|0|V|990D00||A", "1|0|C||| /", "1|0|V|990D00||B"} << Binds{}
            << Bytes{"PESO:  -7,25 /   3,00\r\n"};
        // One entry in the list per row, and within it one line per register in register order.
        QTest::newRow("two rows, two labels, a line per register")
            << "SELECT g AS n, 'L' || g AS t FROM generate_series(1, 2) g"
            << QStringList{"1|0|C||| N=", "1|0|V|FM0||N", "2|0|V|||T"} << Binds{}
            << Bytes{"N=1\r\nL1\r\n", "N=2\r\nL2\r\n"};
        // In the second register LOTE is padded to 5 and 0042 to 6, and the date fills its 8. The
        // value is bound as text and keeps its zeros. DIA is given but not used by the statement,
        // and such extra values must be accepted.
        QTest::newRow("dates and values bound by name")
            << "SELECT CAST(:DATA_ABATE AS timestamp) AS abate, CAST(:LOTE AS varchar) AS lote, "
               "CAST(:DATA_PRODUCAO AS date) AS producao"
            << QStringList{"1|0|V|DD/MM/YYYY HH24:MI||ABATE", "2|1|C||5|LOTE", "2|1|V||6|LOTE",
                           "2|1|V|DD/MM/YY|8|PRODUCAO"}
            << Binds{{"DATA_ABATE", QDateTime(QDate(2026, 3, 4), QTime(5, 6))},
                     {"LOTE", "0042"},
                     {"DATA_PRODUCAO", QDate(2026, 3, 5)},
                     {"DIA", "9"}}
            << Bytes{"04/03/2026 05:06\r\nLOTE 0042  05/03/26\r\n"};
        // The column is really named a"b, so its name has to be quoted wherever it goes into SQL.
        // The constant holds :LOTE, which must print as written, and the bound value must arrive
        // as text.
        QTest::newRow("quotes, binds and SQL in the data stay data")
            << "SELECT CAST(:LOTE AS varchar) AS \"a\"\"b\""
            << QStringList{"1|0|C|||O'Brien \"x\" :LOTE ", "1|0|V|||a\"b"}
            << Binds{{"LOTE", "'); DROP TABLE zelta_ven.layout_exp; --"}}
            << Bytes{"O'Brien \"x\" :LOTE '); DROP TABLE zelta_ven.layout_exp; --\r\n"};
        // The empty text and the empty number take 3 blanks each, so 6 blanks stand between AB and
        // Z. Without them, later fields would move left on the label.
        QTest::newRow("a value missing in a fixed register keeps its width")
            << "SELECT CAST(NULL AS varchar) AS v, CAST(NULL AS numeric) AS n, 'Z' AS z"
            << QStringList{"1|1|C||2|AB", "1|1|V||3|V", "1|1|V|990|3|N", "1|1|V||1|Z"} << Binds{}
            << Bytes{"AB      Z\r\n"};
        // The bytes are those of Windows-1252: the euro sign is 80, the dash 96, the curly quotes
        // 93 and 94. The last two characters have no place in it and become question marks.
        QTest::newRow("the printer's code page")
            << "SELECT 'AÇÃO € – ™ “x” Ł ✓' AS t" << QStringList{"1|0|V|||T"} << Binds{}
            << Bytes{"A\xC7\xC3O \x80 \x96 \x99 \x93x\x94 ? ?\r\n"};
        // A boolean is neither text, number nor date, so it prints nothing and the fields after it
        // go on as usual.
        QTest::newRow("a column of another type adds nothing")
            << "SELECT true AS b, 'X' AS x" << QStringList{"1|0|V|||B", "1|0|V|||X"} << Binds{}
            << Bytes{"X\r\n"};
        // An empty result is an empty list and no error.
        QTest::newRow("no rows, no labels")
            << "SELECT 1 AS a WHERE false" << QStringList{"1|0|V|||A"} << Binds{} << Bytes{};
    }

    void labels()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, fields);
        QFETCH(Binds, binds);
        QFETCH(Bytes, expected);
        const qint64 id = layout(sql, fields);
        // Composed with the operator's rights from rows the administrator wrote.
        const Bytes got = RegisterLayout(m_operador).labels(id, binds);
        QCOMPARE(got, expected);
        // The connection must come back without an open transaction, on which the next row's call
        // would be refused.
        QVERIFY(!m_operador.inTransaction());
    }

    // What the layout's statement cannot do: every case is refused with an
    // error in words, and the database is as it was.
    void refusals_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("message");
        // The message column holds a fragment that the error must contain; here it is the whole
        // sentence with the field's name.
        QTest::newRow("a field naming no column") << "SELECT 1 AS a" << QStringList{"1|0|V|||B"}
                                                  << "O campo B do layout não é uma coluna do SQL do layout.";
        QTest::newRow("no statement") << QString() << QStringList{"1|0|C|||X"} << "não tem SQL";
        // nextval writes although the statement is a SELECT, so looking at the first word would
        // not catch it. The refusal comes from the server's read-only transaction.
        QTest::newRow("a write, even as the administrator")
            << "SELECT nextval('zelta_pec.sq_pesagem_desossa') AS n" << QStringList{"1|0|V|||N"}
            << "read-only transaction";
        // The text must be run as one statement, so that whatever follows the semicolon is an
        // error and the DELETE never starts.
        QTest::newRow("a second statement") << "SELECT 1 AS a; DELETE FROM zelta_ven.layout_exp_campo"
                                            << QStringList{"1|0|V|||A"} << "syntax";
        // The sleep lasts 30 seconds, far beyond the limit that refusals() sets, so the row also
        // shows that the limit is applied.
        QTest::newRow("longer than the time-out")
            << "SELECT pg_sleep(30) AS a" << QStringList{"1|0|V|||A"} << "não respondeu a tempo";
    }

    void refusals()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, fields);
        QFETCH(QString, message);
        const qint64 id = layout(sql, fields);
        // A sequence does not go back on a rollback, so an unchanged last_value shows that nextval
        // never took effect, and not merely that it was undone.
        const QVariant sequencia =
            adminValue(QStringLiteral("SELECT last_value FROM zelta_pec.sq_pesagem_desossa"));
        // Counted after layout() has added this row's own field, so the later count must match
        // exactly.
        const QVariant campos = adminValue(QStringLiteral("SELECT count(*) FROM zelta_ven.layout_exp_campo"));
        // The administrator has the rights to write, so a refusal here cannot come from missing
        // permissions.
        db::Database admin;
        admin.open(m_test.conninfo());
        RegisterLayout layout(admin);
        // Set before labels() runs and on this object only; the labels() test above works with the
        // default limit.
        layout.setStatementTimeout(300);
        try {
            layout.labels(id, {});
            // QFAIL returns from the function and throws nothing, so the handler below cannot
            // swallow it.
            QFAIL("printed");
        } catch (const db::DbError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        // The error path has to end the read-only transaction as well, or the connection would
        // stay stuck in a failed one.
        QVERIFY(!admin.inTransaction());
        QCOMPARE(adminValue(QStringLiteral("SELECT last_value FROM zelta_pec.sq_pesagem_desossa")),
                 sequencia);
        QCOMPARE(adminValue(QStringLiteral("SELECT count(*) FROM zelta_ven.layout_exp_campo")), campos);
    }

    // Labels go out after a recording commits, never from inside one.
    void refusedInsideATransaction()
    {
        // Prepared over the administrator's connection before the operator's transaction starts,
        // so the layout itself is valid and the transaction is the reason for the error.
        const qint64 id = layout(QStringLiteral("SELECT 1 AS a"), {QStringLiteral("1|0|V|||A")});
        db::Transaction gravacao(m_operador);
        QVERIFY_THROWS_EXCEPTION(db::DbError, RegisterLayout(m_operador).labels(id, {}));
        // The refusal must leave the caller's transaction open: ending it would lose or commit a
        // recording that is still under way.
        QVERIFY(m_operador.inTransaction());
    }

    // Operators read layouts and never change them.
    void operatorsReadLayouts_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("the statement") << "UPDATE zelta_ven.layout_exp SET sql = 'SELECT 1'";
        QTest::newRow("a register") << "UPDATE zelta_ven.layout_exp_registro SET fixo = 0";
        // The server checks permissions before it looks at the values, so it does not matter
        // whether register 8601 exists.
        QTest::newRow("a field") << "INSERT INTO zelta_ven.layout_exp_campo (id_layout_exp_registro, ordem, "
                                    "conteudo) VALUES (8601, 99, 'X')";
        QTest::newRow("delete fields") << "DELETE FROM zelta_ven.layout_exp_campo";
    }

    void operatorsReadLayouts()
    {
        QFETCH(QString, sql);
        try {
            m_operador.execute(sql);
            QFAIL("written");
        } catch (const db::DbError &e) {
            // 42501 is PostgreSQL's code for insufficient privilege. Comparing the code keeps
            // another failure, such as a misspelt column, from passing as a refusal.
            QCOMPARE(e.sqlState(), QStringLiteral("42501"));
        }
        // Reading works on the same connection right after the refusal. A count always gives one
        // row, whatever the table holds.
        QVERIFY(m_operador.execute(QStringLiteral("SELECT count(*) FROM zelta_ven.layout_exp_campo"))
                    .rows.size() == 1);
    }
};

QTEST_GUILESS_MAIN(RegisterLayoutTest)
#include "tst_registerlayout.moc"
