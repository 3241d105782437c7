// The shared SQL helpers against the plant database.

#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "core/SqlHelpers.h"
#include "db/Database.h"
#include "db/SqlQuery.h"

#include <QTest>
#include <algorithm>

using db::Database;
using db::DbError;
using db::SqlQuery;

// All tests share the one connection in m_db, and Qt Test runs the slots in the order they are
// declared. Session state therefore carries over: the current company, the hand-over rows and the
// clausula_in rows. A test has to set or clear what it relies on; the ones that change the company
// put it back to 1.
class SqlHelpersTest : public QObject
{
    Q_OBJECT

private:
    // Declared before m_db, so that it is destroyed after it: the connection closes before the
    // test database object goes away.
    TestDatabase m_test;
    Database m_db;

    // First column of the first row, or an invalid QVariant when the query returns no row. Also
    // used for its side effect, to call functions such as set_empresa through a select.
    QVariant scalar(const QString &sql)
    {
        SqlQuery query(m_db);
        query.setSql(sql);
        query.open();
        return query.isEmpty() ? QVariant() : query.value(0);
    }

private Q_SLOTS:
    // Qt Test runs this once, before the other slots, which all need m_db open.
    void initTestCase() { m_db.open(m_test.conninfoAs(QStringLiteral("operador"))); }

    void handOverRowsAreReadInOrderAndConsumed()
    {
        SqlQuery insert(m_db);
        insert.setSql(
            QStringLiteral("INSERT INTO zelta.zelta_session (name, c_value, n_value) VALUES (:N, :V, :O)"));
        // Inserted out of order on purpose. Sorted by n_value the list must be DEFAULT COMPANY
        // (1), LANGUAGE=3 (2), LANGUAGE=2 (3): a repeated name stays as two entries. OTHER has the
        // lowest position, 0, but lacks the *BDE* prefix and is left out.
        const QList<std::tuple<QString, QString, int>> rows = {{"*BDE*LANGUAGE", "3", 2},
                                                               {"*BDE*DEFAULT COMPANY", "1", 1},
                                                               {"OTHER", "x", 0},
                                                               {"*BDE*LANGUAGE", "2", 3}};
        // One prepared query object serves all rows; each pass replaces the three binds before
        // executing again.
        for (const auto &[name, value, order] : rows) {
            insert.bind(QStringLiteral("N"), name);
            insert.bind(QStringLiteral("V"), value);
            insert.bind(QStringLiteral("O"), order);
            insert.execSql();
        }
        QCOMPARE(LeParametrosSessaoBDE(m_db), QStringList({"DEFAULT COMPANY=1", "LANGUAGE=3", "LANGUAGE=2"}));
        // Consumed: a second read finds none; rows of other names stay.
        QCOMPARE(LeParametrosSessaoBDE(m_db), QStringList());
        QCOMPARE(
            scalar(QStringLiteral("select count(*) from zelta.zelta_session where name = 'OTHER'")).toInt(),
            1);
    }

    // Both connections log in as the same user, so the separation is by session and not by login.
    // The other session reads first: its consuming read must neither see the row nor remove it for
    // m_db.
    void sessionRowsArePrivateToTheSession()
    {
        SqlQuery insert(m_db);
        insert.setSql(QStringLiteral("INSERT INTO zelta.zelta_session (name, c_value, n_value) "
                                     "VALUES ('*BDE*LANGUAGE', '3', 1)"));
        insert.execSql();
        Database other;
        other.open(m_test.conninfoAs(QStringLiteral("operador")));
        QCOMPARE(LeParametrosSessaoBDE(other), QStringList());
        QCOMPARE(LeParametrosSessaoBDE(m_db), QStringList({"LANGUAGE=3"}));
    }

    // The session tables through their views: equal rows stay distinct rows,
    // an update changes as many rows as it matched, a delete counts each.
    void sessionTablesKeepEveryRow()
    {
        // A session of its own starts with empty session tables. The statements below that touch a
        // whole table could not give exact counts on m_db, where earlier tests may have left rows.
        Database fresh;
        fresh.open(m_test.conninfoAs(QStringLiteral("operador")));
        // Returns the number of affected rows as execSql reports it, which is what most of the
        // checks below compare.
        auto run = [&](const QString &sql) {
            SqlQuery query(fresh);
            query.setSql(sql);
            return query.execSql();
        };
        auto rows = [&](const QString &sql) {
            SqlQuery query(fresh);
            query.setSql(sql);
            query.open();
            QStringList out;
            for (query.first(); !query.eof(); query.next())
                out << query.value(0).toString();
            return out;
        };
        // Written first inside a transaction that is rolled back: nothing
        // stays, and the session's next write works.
        fresh.startTransaction();
        QCOMPARE(run(QStringLiteral("INSERT INTO zelta.clausula_in (chave, numero) VALUES (5, 1)")), 1);
        fresh.rollback();
        QCOMPARE(rows(QStringLiteral("SELECT numero FROM zelta.clausula_in")), QStringList());
        QCOMPARE(
            run(QStringLiteral("INSERT INTO zelta.clausula_in (chave, numero) VALUES (5, 1), (5, 1), (5, 2), "
                               "(6, 1)")),
            4);
        // Of (5,1), (5,1), (5,2) and (6,1), only the two equal rows match, and both become (5,11).
        // A view that told rows apart by their values alone could not count them as two.
        QCOMPARE(run(QStringLiteral(
                     "UPDATE zelta.clausula_in SET numero = numero + 10 WHERE chave = 5 AND numero = "
                     "1")),
                 2);
        // The sort is on the joined text, so "5:11" comes before "5:2".
        QCOMPARE(rows(QStringLiteral("SELECT chave || ':' || numero FROM zelta.clausula_in ORDER BY 1")),
                 QStringList({"5:11", "5:11", "5:2", "6:1"}));
        // Three rows: the two equal (5,11) and the (5,2).
        QCOMPARE(run(QStringLiteral("DELETE FROM zelta.clausula_in WHERE chave = 5")), 3);
        QCOMPARE(rows(QStringLiteral("SELECT chave || ':' || numero FROM zelta.clausula_in")),
                 QStringList({"6:1"}));
        QCOMPARE(run(QStringLiteral(
                     "INSERT INTO zelta.zelta_session (name, c_value) VALUES ('A', 'x'), ('A', 'x')")),
                 2);
        QCOMPARE(run(QStringLiteral("UPDATE zelta.zelta_session SET c_value = 'y' WHERE name = 'A'")), 2);
        QCOMPARE(rows(QStringLiteral("SELECT c_value FROM zelta.zelta_session")), QStringList({"y", "y"}));
        QCOMPARE(run(QStringLiteral("DELETE FROM zelta.zelta_session")), 2);
        QCOMPARE(rows(QStringLiteral("SELECT c_value FROM zelta.zelta_session")), QStringList());
    }

    void serverTimeUserAndCompany()
    {
        const QDateTime server = DataHoraServidor(m_db);
        // Client and server clocks may differ, so up to two minutes either way is accepted.
        QVERIFY(qAbs(server.secsTo(QDateTime::currentDateTime())) < 120);
        QCOMPARE(UsuarioBanco(m_db), QStringLiteral("OPERADOR"));
        // The company is changed twice in the same session, so a value remembered from the first
        // call would fail the second check. It ends at 1, as later tests expect.
        scalar(QStringLiteral("select pkg_zelta.set_empresa(2)"));
        QCOMPARE(EmpresaAtual(m_db), 2);
        scalar(QStringLiteral("select pkg_zelta.set_empresa(1)"));
        QCOMPARE(EmpresaAtual(m_db), 1);
    }

    void nomeEmpresa()
    {
        // Read from the table instead of written here, so the test does not depend on the demo
        // company's actual name.
        const QString razao =
            scalar(QStringLiteral("select razao_social from zelta_fis.empresa where codigo_empresa = 1"))
                .toString();
        QVERIFY(!razao.isEmpty());
        QCOMPARE(NomeEmpresa(m_db, 1), razao.toUpper());
        // Zero and negative codes mean all companies and give a fixed label, while a positive code
        // without a row gives an empty name. QCOMPARE treats a null and an empty QString as equal,
        // so the last check does not tell them apart.
        QCOMPARE(NomeEmpresa(m_db, 0), QStringLiteral("<Todas>"));
        QCOMPARE(NomeEmpresa(m_db, -1), QStringLiteral("<Todas>"));
        QCOMPARE(NomeEmpresa(m_db, 999999), QString());
    }

    void logotipo()
    {
        // The demo's first company has a logo; a company without one gives none.
        scalar(QStringLiteral("select pkg_zelta.set_empresa(1)"));
        // The function takes no company argument; it follows the session's current company, which
        // is why set_empresa comes before each call.
        const auto logo = LogotipoEmpresa(m_db);
        // The expectation is taken from the data, so the check holds whether or not company 1 has
        // a logo stored.
        const bool hasLogo =
            !scalar(QStringLiteral("select logotipo from zelta_fis.empresa where codigo_empresa = 1"))
                 .isNull();
        QCOMPARE(logo.has_value(), hasLogo);
        scalar(QStringLiteral("select pkg_zelta.set_empresa(999999)"));
        QVERIFY(!LogotipoEmpresa(m_db).has_value());
        // Restores the company for the tests that follow on the same connection.
        scalar(QStringLiteral("select pkg_zelta.set_empresa(1)"));
    }

    void buscaValor()
    {
        const QString table = QStringLiteral("zelta_fis.empresa");
        // Arguments are the table, the column to return, the key column and the key value; an
        // optional last one adds a filter. A key without a row gives a null QVariant.
        const QVariant name =
            BuscaValor(m_db, table, QStringLiteral("razao_social"), QStringLiteral("codigo_empresa"), 1);
        QVERIFY(!name.toString().isEmpty());
        QVERIFY(
            BuscaValor(m_db, table, QStringLiteral("razao_social"), QStringLiteral("codigo_empresa"), 999999)
                .isNull());
        // The filter is added in parentheses and restricts the row.
        QVERIFY(BuscaValor(m_db, table, QStringLiteral("razao_social"), QStringLiteral("codigo_empresa"), 1,
                           QStringLiteral("1 = 0 OR 1 = 0"))
                    .isNull());
        // The key is bound as text: a text that is not a company code matches nothing and breaks nothing.
        QVERIFY(BuscaValor(m_db, table, QStringLiteral("razao_social"),
                           QStringLiteral("codigo_empresa::text"), QStringLiteral("1' OR '1'='1"))
                    .isNull());
    }

    void valorConfig()
    {
        // The argument is placed as a select expression, not only as a bare column name, so the
        // same coalesce can be read directly for comparison.
        const QVariant expected =
            scalar(QStringLiteral("select coalesce(utiliza_rendimento,0) from zelta.config_zelta"));
        QCOMPARE(ValorConfig(m_db, QStringLiteral("coalesce(utiliza_rendimento,0)")), expected);
        QVERIFY(!ValorConfig(m_db, QStringLiteral("versao_controle_estoque")).isNull());
    }

    void sequences()
    {
        // The name has spaces around it that must be trimmed. The next call uses the plain name
        // and must get the following number, which shows that both reached the same sequence.
        // Sequence numbers are not given back by a rollback.
        const qint64 first =
            ProximoValorSequencia(m_db, QStringLiteral(" zelta_pec.sq_pesagem_desossa_log "));
        QCOMPARE(ProximoValorSequencia(m_db, QStringLiteral("zelta_pec.sq_pesagem_desossa_log")), first + 1);
        // QFAIL is reached only if nothing was thrown. The message must carry the trimmed name,
        // although the call passes it with spaces.
        try {
            ProximoValorSequencia(m_db, QStringLiteral(" zelta.nao_existe "));
            QFAIL("a missing sequence must raise");
        } catch (const DbError &e) {
            QCOMPARE(e.message(), QStringLiteral("Sequence zelta.nao_existe não existe!"));
        }
        // The connection is still usable afterwards.
        QCOMPARE(scalar(QStringLiteral("select 1")).toInt(), 1);
    }

    void clausulaIn()
    {
        // Clears the key first, because the rows live as long as the shared session.
        LimpaClausulaIn(m_db, 33);
        // The type of the value picks the column: numbers go to numero, text to caracter, a date
        // and time to data. The sum below is 12 + 1.5 = 13.5, since sum skips the nulls of the
        // other two rows.
        InsereClausulaIn(m_db, 33, 12);
        InsereClausulaIn(m_db, 33, 1.5);
        InsereClausulaIn(m_db, 33, QStringLiteral("abc"));
        InsereClausulaIn(m_db, 33, QDateTime(QDate(2026, 5, 4), QTime(10, 30)));
        QCOMPARE(scalar(QStringLiteral("select count(*) from zelta.clausula_in where chave = 33")).toInt(),
                 4);
        QCOMPARE(
            scalar(QStringLiteral("select sum(numero) from zelta.clausula_in where chave = 33")).toDouble(),
            13.5);
        QCOMPARE(
            scalar(QStringLiteral(
                       "select caracter from zelta.clausula_in where chave = 33 and caracter is not null"))
                .toString(),
            QStringLiteral("abc"));
        QCOMPARE(
            scalar(QStringLiteral("select data from zelta.clausula_in where chave = 33 and data is not null"))
                .toDateTime(),
            QDateTime(QDate(2026, 5, 4), QTime(10, 30)));
        try {
            // A boolean has no column to go to. It must be refused before anything is written, so
            // the count after the error is still 4.
            InsereClausulaIn(m_db, 33, true);
            QFAIL("a boolean must be refused");
        } catch (const DbError &e) {
            QCOMPARE(e.message(), QStringLiteral("Tipo de dado inválido!"));
        }
        QCOMPARE(scalar(QStringLiteral("select count(*) from zelta.clausula_in where chave = 33")).toInt(),
                 4);
        LimpaClausulaIn(m_db, 33);
        QCOMPARE(scalar(QStringLiteral("select count(*) from zelta.clausula_in where chave = 33")).toInt(),
                 0);
    }

    void clausulaInList_data()
    {
        QTest::addColumn<QList<qlonglong>>("values");
        QTest::newRow("empty") << QList<qlonglong>{};
        QTest::newRow("one") << QList<qlonglong>{42};
        QTest::newRow("repeated and negative") << QList<qlonglong>{7, -3, 7, 0};
        // 5000000000 is above 2147483647, the largest signed 32-bit integer. The negative value is
        // -2^53, the end of the range in which a double holds every integer exactly.
        QTest::newRow("beyond 32 bits") << QList<qlonglong>{5000000000LL, -9007199254740992LL};
        QList<qlonglong> many;
        for (qlonglong n = 1; n <= 1000; ++n)
            many << n * 3;
        // Holds 3, 6, 9 and so on up to 3000.
        QTest::newRow("a thousand") << many;
    }

    void clausulaInList()
    {
        QFETCH(QList<qlonglong>, values);
        LimpaClausulaIn(m_db, 33);
        // Key 99 holds one row that neither the list insert nor the clearing of key 33 may touch.
        LimpaClausulaIn(m_db, 99);
        InsereClausulaIn(m_db, 99, QStringLiteral("keep"));
        // The list overload writes one row per element under the key; an empty list must write
        // none and raise nothing.
        InsereClausulaIn(m_db, 33, values);
        SqlQuery query(m_db);
        query.setSql(QStringLiteral("select numero, data, caracter from zelta.clausula_in where chave = 33 "
                                    "order by numero"));
        query.open();
        QList<qlonglong> stored;
        for (query.first(); !query.eof(); query.next()) {
            // A number row fills numero alone; the other two value columns stay null.
            QVERIFY(query.isNull(QStringLiteral("data")) && query.isNull(QStringLiteral("caracter")));
            stored << query.value(QStringLiteral("numero")).toLongLong();
        }
        // Insertion order is not part of the contract, so both sides are compared sorted. Repeats
        // must survive: 7, -3, 7, 0 is expected back as -3, 0, 7, 7.
        QList<qlonglong> expected = values;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(stored, expected);
        // Other keys are left alone.
        QCOMPARE(scalar(QStringLiteral("select caracter from zelta.clausula_in where chave = 99")).toString(),
                 QStringLiteral("keep"));
        LimpaClausulaIn(m_db, 33);
        LimpaClausulaIn(m_db, 99);
    }

    void substituiNasLinhas()
    {
        SqlQuery query(m_db);
        // The query is never opened; only its text is checked. The second line holds :A twice, so
        // every occurrence in a line must change, while the bare alias "a" stays.
        query.setSql(QStringList{QStringLiteral("select :A a"), QStringLiteral("where :A = :A")});
        SubstituiNasLinhas(query, QStringLiteral(":A"), QStringLiteral(":B"));
        QCOMPARE(query.sql(), QStringList({"select :B a", "where :B = :B"}));
    }

    void registraUsoLayout()
    {
        // Any existing layout will do, so the lowest id is taken; the check below stops the test
        // if the table is empty.
        const QVariant id = scalar(QStringLiteral("select min(id_layout_exp) from zelta_ven.layout_exp"));
        QVERIFY(!id.isNull());
        RegistraUsoLayout(m_db, id.toLongLong());
        // The id comes from the database as a number, so it can be joined to the statement text.
        QVERIFY(!scalar(QStringLiteral(
                            "select data_utilizacao from zelta_ven.layout_exp where id_layout_exp = ") +
                        id.toString())
                     .isNull());
    }
};

QTEST_GUILESS_MAIN(SqlHelpersTest)
#include "tst_sqlhelpers.moc"
