// The production-entry list's statements against the demo plant, as the
// operator's own login runs them, and the server routines the list calls.
//
// Functions that change demo rows the list reads put them back, so each
// function also runs alone.

#include "SchemaProbe.h"
#include "TestDatabase.h"
#include "TestRole.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "weighing/sql/PesagemDesossaDetalheSql.h"
#include "weighing/sql/PesagemDesossaSql.h"

#include <QScopeGuard>
#include <QTest>
#include <map>
#include <memory>

using db::Database;
using db::DbError;
using db::SqlQuery;
using namespace schemaprobe;

// Runs the list's SQL in real logins against the demo plant and compares the rows, in the order
// they come, with results written down here. initTestCase opens the administrator's connection and
// reads the server's date, which orderSearch binds in the search, so it has to run before the
// rest. listStatements, ordersOf and weighedOf share one cached session per user, while functions
// that turn on a session's identity log in anew. m_admin prepares and inspects tables directly,
// and scope guards undo what weighedQuantities and aShiftNotRunningHidesItsTable change.
class ListStatementsTest : public QObject
{
    Q_OBJECT

private:
    // Declared first and so destroyed last: members go in reverse order, which ends m_admin and
    // the sessions in m_listSessions before the database object they were opened from.
    TestDatabase m_test;
    Database m_admin; // the clone, as the cluster's administrator
    // Read from the server, so the search is not thrown off when the machine running the test has
    // another date or time zone. Invalid until initTestCase has run.
    QDate m_today;    // the server's date
    // Owns the sessions that listSession hands out by reference. The map holds pointers, so a
    // Database does not move when another user's entry is added.
    std::map<QString, std::unique_ptr<Database>> m_listSessions;

    // A login of its own: a new server session.
    std::unique_ptr<Database> connect(const QString &user) { return login(m_test, user); }

    // One session per user for the list's statements, which only read.
    Database &listSession(const QString &user)
    {
        // operator[] adds a null pointer for a user not seen before, and taking it by reference
        // lets the login below be stored in that same entry. Nothing removes entries, so the
        // reference returned stays good as long as the test object.
        auto &session = m_listSessions[user];
        if (!session)
            session = connect(user);
        return *session;
    }

    // The binds of the production-entry list's search on a line, today, as the
    // demo station with no filter; changes override them.
    Binds orderSearch(int line, const Binds &changes = {}) const
    {
        // With CONTROLA_PRODUCAO_TERMINAL, ID_PROCESSO and FILTRA_SITUACAO at 0 those conditions
        // are off. The three situation names matter once FILTRA_SITUACAO is 1; a test row then
        // leaves a situation out by overriding its name with 'X'.
        Binds binds{
            {QStringLiteral("ID_LINHA_PRODUCAO"), line},
            {QStringLiteral("DATA"), m_today},
            {QStringLiteral("ID_LOCAL_PRODUCAO"), 0},
            {QStringLiteral("TERMINAL"), QStringLiteral("DEMO")},
            {QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"), 0},
            {QStringLiteral("ID_PROCESSO"), 0},
            {QStringLiteral("FILTRA_SITUACAO"), 0},
            {QStringLiteral("PROGRAMADA"), QStringLiteral("Programada")},
            {QStringLiteral("ATIVA"), QStringLiteral("Ativa")},
            {QStringLiteral("DESATIVADA"), QStringLiteral("Desativada")},
        };
        // insert() replaces the value of a key already present, so an override wins: passing DATA
        // alone changes the date and keeps the other nine binds. A key that is not among the
        // defaults is added as one more bind, so a misspelt name would not replace anything.
        for (auto it = changes.begin(); it != changes.end(); ++it)
            binds.insert(it.key(), it.value());
        return binds;
    }

    // The ids stay in the order the statement returns them, since nothing sorts them here. The
    // session is the shared one, so a caller that first changes rows through m_admin relies on
    // this older session seeing the change.
    QStringList ordersOf(int line, const Binds &changes = {})
    {
        return rows(listSession(Operador), PesagemDesossaSql::pesagemDesossa(), orderSearch(line, changes),
                    {QStringLiteral("ID_ORDEM_PRODUCAO")});
    }

    // "PESADAS|DESCRICAO_LOCAL" of one order of line 1 as the list shows it.
    QString weighedOf(int order, int location)
    {
        SqlQuery query(listSession(Operador));
        // A server error is turned into the returned text. The caller's QCOMPARE then fails and
        // shows it, where an exception would leave the test function without a comparison.
        try {
            open(query, PesagemDesossaSql::pesagemDesossa(),
                 orderSearch(1, {{QStringLiteral("ID_LOCAL_PRODUCAO"), location}}));
        } catch (const DbError &error) {
            return errorRow(error);
        }
        // The order id must stay first: the loop below matches on field 0 and returns what follows
        // it.
        const QStringList columns{QStringLiteral("ID_ORDEM_PRODUCAO"), QStringLiteral("PESADAS"),
                                  QStringLiteral("DESCRICAO_LOCAL")};
        // The search returns the whole line, so the wanted order is picked out here. For order
        // 1004 a row "1004|6|FAZENDA SANTA LUZIA" matches on its first field and gives "6|FAZENDA
        // SANTA LUZIA". The whole field is compared, so one id cannot match as the beginning of
        // another.
        for (const QString &row : rowsOf(query, columns)) {
            if (row.section(QLatin1Char('|'), 0, 0) == QString::number(order))
                return row.section(QLatin1Char('|'), 1);
        }
        // Equals none of the expected texts, so an order missing from the list fails the
        // comparison and names itself.
        return QStringLiteral("(order %1 not listed)").arg(order);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Test calls this slot before the test functions and their data functions, so m_today
        // is already set when listStatements_data builds its binds.
        m_admin.open(m_test.conninfo());
        // value(0) on an empty result gives a default value instead of failing, which ends here as
        // an invalid date and is caught by the check below. A failure in initTestCase keeps Qt
        // Test from running the other functions.
        m_today = m_admin.execute(QStringLiteral("SELECT CURRENT_DATE")).rows.value(0).value(0).toDate();
        QVERIFY(m_today.isValid());
    }

    // Each row is a user, a statement, its binds, the columns to read and the rows expected. An
    // empty column list skips the check for field names and compares the row as it comes, as in
    // "1|1|0|1" for the parameters. Expected rows are in the statement's own order, so its sorting
    // is tested as well.
    void listStatements_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("statement");
        QTest::addColumn<Binds>("binds");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("expected");

        const QString usuario = QStringLiteral("USUARIO");
        const QString versao = QStringLiteral("VERSAO_CONTROLE_ESTOQUE");
        const QString empresa = QStringLiteral("CODIGO_EMPRESA");
        const QStringList linhaId{QStringLiteral("ID_LINHA_PRODUCAO")};
        const QStringList orderId{QStringLiteral("ID_ORDEM_PRODUCAO")};

        // The order 1, 2, 6, 3, 7, 4 is not by id; sorting this list to tidy it would break the
        // test.
        QTest::newRow("lines of operador")
            << Operador << PesagemDesossaSql::linha() << Binds{{usuario, "OPERADOR"}, {versao, 1}} << linhaId
            << QStringList{"1", "2", "6", "3", "7", "4"};
        QTest::newRow("lines of operador2")
            << Operador2 << PesagemDesossaSql::linha() << Binds{{usuario, "OPERADOR2"}, {versao, 1}}
            << linhaId << QStringList{"1", "3"};
        QTest::newRow("stock control 2 hides manual-entry lines")
            << Operador << PesagemDesossaSql::linha() << Binds{{usuario, "OPERADOR"}, {versao, 2}} << linhaId
            << QStringList{"1", "2", "6", "7", "4"};
        QTest::newRow("default line of company 2")
            << Operador << PesagemDesossaSql::linhaPadrao() << Binds{{usuario, "OPERADOR"}, {empresa, 2}}
            << linhaId << QStringList{"6"};
        // One row, its line null.
        QTest::newRow("no default line in a hidden company")
            << Operador2 << PesagemDesossaSql::linhaPadrao() << Binds{{usuario, "OPERADOR2"}, {empresa, 2}}
            << linhaId << QStringList{""};
        QTest::newRow("parameters of company 2")
            << Operador << PesagemDesossaSql::parametros() << Binds{{empresa, 2}} << QStringList()
            << QStringList{"1|1|0|1"};
        QTest::newRow("processes of line 2")
            << Operador << PesagemDesossaSql::processo() << Binds{{QStringLiteral("ID_LINHA_PRODUCAO"), 2}}
            << QStringList{"ID_PROCESSO", "PESAGEM_ENTRADA", "PESAGEM_SAIDA"}
            << QStringList{"1|Automática|Manual", "2|Manual|Manual", "3|Manual|Automática"};
        QTest::newRow("station DEMO of company 1: default scale, model without routine")
            << Operador << PesagemDesossaSql::parametroBalanca()
            << Binds{{empresa, 1}, {QStringLiteral("ESTACAO"), "DEMO"}}
            << QStringList{"NOME_ALIAS", "NUMERO_DECIMAIS", "NOME_MODELO_BALANCA", "ROTINA"}
            << QStringList{"ESTAÇÃO DEMONSTRAÇÃO|3|LIDER|F"};
        // A null shows as an empty field, hence the two bars side by side between the alias and F.
        QTest::newRow("station DEMO of company 2: no item, no decimals")
            << Operador << PesagemDesossaSql::parametroBalanca()
            << Binds{{empresa, 2}, {QStringLiteral("ESTACAO"), "DEMO"}}
            << QStringList{"NOME_ALIAS", "NUMERO_DECIMAIS", "ROTINA"}
            << QStringList{"ESTAÇÃO DEMONSTRAÇÃO SERRA AZUL||F"};
        QTest::newRow("the user's production location")
            << Operador << PesagemDesossaSql::localProducaoUsuario() << Binds{{empresa, 1}} << QStringList()
            << QStringList{"1"};

        const QStringList search = PesagemDesossaSql::pesagemDesossa();
        // 1007 is missing between 1006 and 1008 because it belongs to yesterday; the next row
        // finds it there by changing DATA alone.
        QTest::newRow("orders of line 1 today")
            << Operador << search << orderSearch(1) << orderId
            << QStringList{"1001", "1002", "1003", "1004", "1005", "1006", "1008"};
        QTest::newRow("orders of line 1 yesterday")
            << Operador << search << orderSearch(1, {{QStringLiteral("DATA"), m_today.addDays(-1)}})
            << orderId << QStringList{"1007"};
        QTest::newRow("line of type T: only reprocessing tables")
            << Operador << search << orderSearch(4) << orderId << QStringList{"4001"};
        QTest::newRow("process filter")
            << Operador << search << orderSearch(2, {{QStringLiteral("ID_PROCESSO"), 1}}) << orderId
            << QStringList{"2001", "2004"};
        // The station is DEMO from the defaults. The row after this one keeps the flag and changes
        // only TERMINAL to OUTRA, and the same line then lists nothing.
        QTest::newRow("orders tied to the station")
            << Operador << search << orderSearch(6, {{QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"), 1}})
            << orderId << QStringList{"6001", "6003"};
        QTest::newRow("orders tied to another station")
            << Operador << search
            << orderSearch(6, {{QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"), 1},
                               {QStringLiteral("TERMINAL"), QStringLiteral("OUTRA")}})
            << orderId << QStringList();
        // 'X' names no situation, so only PROGRAMADA can still match. The filter goes by the
        // order's situation and not by its table's: 3004 and 3006 have a table that is Programada
        // but are themselves Desativada, so 3003 alone is left.
        QTest::newRow("situation filter: only Programada")
            << Operador << search
            << orderSearch(3, {{QStringLiteral("FILTRA_SITUACAO"), 1},
                               {QStringLiteral("ATIVA"), QStringLiteral("X")},
                               {QStringLiteral("DESATIVADA"), QStringLiteral("X")}})
            << orderId << QStringList{"3003"};
        // With all three names replaced the list must be empty. Nothing checked does not mean no
        // filter; that is FILTRA_SITUACAO at 0.
        QTest::newRow("situation filter: nothing checked")
            << Operador << search
            << orderSearch(3, {{QStringLiteral("FILTRA_SITUACAO"), 1},
                               {QStringLiteral("PROGRAMADA"), QStringLiteral("X")},
                               {QStringLiteral("ATIVA"), QStringLiteral("X")},
                               {QStringLiteral("DESATIVADA"), QStringLiteral("X")}})
            << orderId << QStringList();
        // No filter here, so all six orders of the line come back with both situations side by
        // side. These pairs explain the result of the two filter rows above.
        QTest::newRow("situations of line 3")
            << Operador << search << orderSearch(3)
            << QStringList{"ID_ORDEM_PRODUCAO", "SITUACAO_TABELA_PCP", "SITUACAO_OP"}
            << QStringList{"3001|Iniciada|Ativa",        "3002|Iniciada|Ativa", "3003|Programada|Programada",
                           "3004|Programada|Desativada", "3005|Iniciada|Ativa", "3006|Programada|Desativada"};
    }

    // Opens the row's statement in its user's shared session. An error fails the row with the
    // server's text, then the columns are looked up by name, and the rows are compared last.
    void listStatements()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, statement);
        QFETCH(Binds, binds);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, expected);
        SqlQuery query(listSession(user));
        try {
            open(query, statement, binds);
        } catch (const DbError &error) {
            QFAIL(qPrintable(errorRow(error)));
        }
        // Checked before the values so that a renamed or dropped column is reported by its name
        // and not as a difference in the rows.
        for (const QString &column : columns)
            QVERIFY2(query.hasField(column), qPrintable(column));
        QCOMPARE(rowsOf(query, columns), expected);
    }

    // An operator's permissions and lots belong to his login alone: a login
    // holding "_" (any one character in a pattern) must not borrow the
    // rights of an employee whose name differs in that place.
    void operatorRowsMatchTheLoginExactly()
    {
        // The test rests on the role's name holding a "_". Without one, login and lookalike would
        // be the same name and the first count would find the row it must not find.
        TestRole role(m_test, TestRole::Release::None);
        const QString login = role.name().toUpper();
        // For a login A_B this gives AXB, which the pattern A_B matches under LIKE while an exact
        // comparison does not.
        const QString lookalike = QString(login).replace(QLatin1Char('_'), QLatin1Char('X'));
        // The name is put into the text with arg() because two statements are sent together, and
        // PostgreSQL takes $1 parameters with a single statement only.
        m_admin.execute(
            QStringLiteral("INSERT INTO zelta_rh.funcionario (codigo_empresa, nome, username,"
                           " permite_pesagem_desossa_manual, pesagem_desossa_manual)"
                           " VALUES (1, 'Outro', '%1', 1, 1);"
                           "INSERT INTO zelta_pcp.parametro_lote_usuario (id_parametro_lote, usuario)"
                           " VALUES (1, '%1')")
                .arg(lookalike));
        Database session;
        session.open(m_test.conninfoAs(role.name()) + QStringLiteral(" password=") + role.password());
        const Binds especie{{QStringLiteral("UTILIZA_RENDIMENTO"), 1},
                            {QStringLiteral("ORIGEM"), QStringLiteral("D")},
                            {QStringLiteral("CODIGO_EMPRESA"), 1},
                            {QStringLiteral("USUARIO"), login},
                            {QStringLiteral("ID_FAMILIA"), 1}};
        // Counts the rows a statement gives this login. funcionario gets no binds, so the server
        // itself must know who is asking, while especie is told through USUARIO; both ways are
        // tested.
        const auto count = [&](const QStringList &statement, const Binds &binds) {
            SqlQuery query(session);
            open(query, statement, binds);
            return query.recordCount();
        };
        QCOMPARE(count(PesagemDesossaDetalheSql::funcionario(), {}), 0);
        QCOMPARE(count(PesagemDesossaDetalheSql::especie(), especie), 0);

        // The login's own rows are found.
        m_admin.execute(
            QStringLiteral("INSERT INTO zelta_rh.funcionario (codigo_empresa, nome, username)"
                           " VALUES (1, 'Teste', '%1');"
                           "INSERT INTO zelta_pcp.parametro_lote_usuario (id_parametro_lote, usuario)"
                           " VALUES (1, '%1')")
                .arg(login));
        // The lookalike's row is still there, so exactly 1 shows that the login finds its own row
        // and still not the other.
        QCOMPARE(count(PesagemDesossaDetalheSql::funcionario(), {}), 1);
        // The number of species depends on the demo data, so only their presence is checked.
        QVERIFY(count(PesagemDesossaDetalheSql::especie(), especie) > 0);
    }

    void weighedQuantities()
    {
        auto op = connect(Operador);
        // Kept as the server's text and compared as text below, so no conversion through a double
        // can change its digits. A sum over no rows is null and would fail the check on the next
        // lines as 0.
        const QString kilograms =
            rows(*op, QStringLiteral(
                          "SELECT sum(peso) FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = 1001"))
                .value(0);
        QVERIFY(kilograms.toDouble() > 0);
        QCOMPARE(weighedOf(1001, 0),
                 QString(kilograms + QStringLiteral("|FAZENDA SANTA LUZIA"))); // order in KG
        QCOMPARE(weighedOf(1004, 0), QStringLiteral("6|FAZENDA SANTA LUZIA")); // order in UN

        // Production by location: a weighing of location 2 on order 1003.
        const QString byLocation =
            rows(m_admin, QStringLiteral("SELECT producao_por_local FROM zelta_pcp.parametros "
                                         "WHERE codigo_empresa = 1"))
                .value(0);
        // The id comes from RETURNING, so the INSERT has to stay the last statement in the text.
        const qlonglong weighing =
            m_admin
                .execute(QStringLiteral(
                    "UPDATE zelta_pcp.parametros SET producao_por_local = 1 WHERE codigo_empresa = 1; "
                    "INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, peso, "
                    "id_local_producao) VALUES (nextval('zelta_pec.sq_pesagem_desossa'), 1003, 40, 2) "
                    "RETURNING id_pesagem_desossa"))
                .rows.value(0)
                .value(0)
                .toLongLong();
        // Set up before the first check after the change, because a failing QCOMPARE or QVERIFY
        // returns from the function at once and would leave the changed rows behind.
        const auto restore = qScopeGuard([&] {
            m_admin.execute(
                QStringLiteral("DELETE FROM zelta_pec.pesagem_desossa WHERE id_pesagem_desossa = $1"),
                {weighing});
            // An empty text stands for a null that was there before, and is put back as null and
            // not as 0.
            m_admin.execute(
                QStringLiteral(
                    "UPDATE zelta_pcp.parametros SET producao_por_local = $1 WHERE codigo_empresa = 1"),
                {byLocation.isEmpty() ? QVariant() : QVariant(byLocation.toLongLong())});
        });
        QVERIFY(weighing > 0);
        QCOMPARE(weighedOf(1003, 1), QStringLiteral("0|1 - SALA DE DESOSSA 1"));  // other locations' left out
        QCOMPARE(weighedOf(1003, 2), QStringLiteral("40|2 - SALA DE DESOSSA 2")); // the location's own
        QCOMPARE(rows(listSession(Operador), PesagemDesossaSql::producaoPorLocal(),
                      {{QStringLiteral("CODIGO_EMPRESA"), 1}}),
                 QStringList{"1"});
    }

    void closingAnOrderNeedsARelease()
    {
        const QStringList encerra = PesagemDesossaSql::encerraOrdemManual();
        const QString order = QStringLiteral("ID_ORDEM_PRODUCAO");
        const QString noRelease = QStringLiteral("Operação sem liberação do supervisor.");
        // The session is kept for the whole function: a release is given to a session id, so the
        // id, the refusals and the closing must all come from this same login.
        auto b = connect(Operador);
        const QString session = rows(*b, QStringLiteral("SELECT zelta.id_sessao()")).value(0);
        QVERIFY(!session.isEmpty());

        QCOMPARE(refusalOf(*b, encerra, {{order, 1001}}), noRelease);
        // The supervisor's own login releases this session.
        rows(*connect(Supervisor), QStringLiteral("SELECT pkg_liberacao.libera_sessao(:SESSAO)"),
             {{QStringLiteral("SESSAO"), session}});
        // One row with an empty value is what a successful call returns here; no rows at all would
        // not compare equal.
        QCOMPARE(rows(*b, encerra, {{order, 1001}}), QStringList{""});
        // Inner joins, so a log entry without its order or its release gives no row and fails. The
        // log names OPERADOR as the one who closed and the joined release names SUPERVISOR, and
        // the order has gone from P to A.
        QCOMPARE(rows(m_admin, QStringLiteral(R"(
            SELECT l.username, l.descricao, l.id_pesagem_desossa, l.liberacao, o.situacao, r.usuario_liberacao
              FROM zelta_pec.pesagem_desossa_log l JOIN zelta_pcp.ordem_producao o USING (id_ordem_producao)
              JOIN zelta_pec.liberacao_pesagem_desossa r USING (id_liberacao_pesagem_desossa)
             WHERE l.id_ordem_producao = 1001)")),
                 QStringList{"OPERADOR|ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P |0|0|A|SUPERVISOR"});
        // A release is used once.
        QCOMPARE(refusalOf(*b, encerra, {{order, 1002}}), noRelease);
    }

    void finishingAProductionEntry()
    {
        const QStringList situacao = PesagemDesossaSql::situacaoTabelaPcp();
        const QString table = QStringLiteral("ID_TABELA_PCP");
        // Each call logs in anew, and the session ends with the statement. Only the table and the
        // reason are passed, so the OPERADOR found in the history comes from the login.
        auto desativa = [this](int id) {
            rows(*connect(Operador), PesagemDesossaSql::desativaEntradaProducao(),
                 {{QStringLiteral("P_ID_TABELA_PCP"), id},
                  {QStringLiteral("P_MOTIVO_PARADA"), "Produção Finalizada"}});
        };
        auto op = connect(Operador);

        QCOMPARE(rows(*op, situacao, {{table, 101}}), QStringList{"Iniciada|Iniciada|A"});
        desativa(101);
        // The first field goes from Iniciada to Programada and the last from A to S, while the
        // middle one stays Iniciada.
        QCOMPARE(rows(*op, situacao, {{table, 101}}), QStringList{"Programada|Iniciada|S"});
        // The history records who and why.
        QCOMPARE(
            rows(*op, QStringLiteral("SELECT situacao, acao, motivo, usuario FROM "
                                     "zelta_pcp.historico_horas_tabela_pcp WHERE id_tabela_pcp = 101 AND "
                                     "data_fim IS NULL")),
            QStringList{"S|E|Produção Finalizada|OPERADOR"});
        // Deactivating the entry of an 'E' table leaves it deactivated.
        desativa(103);
        QCOMPARE(rows(*op, situacao, {{table, 103}}), QStringList{"Programada|Iniciada|D"});
        // A closed table is refused with the plant's SQLSTATE.
        QCOMPARE(stateOf(*op, QStringLiteral(
                                  "SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(104, 'x', 'E')")),
                 QString::fromLatin1(DbError::PlantRefusalState));
    }

    void aShiftNotRunningHidesItsTable()
    {
        // Kept as a QVariant, so whatever is stored, null included, goes back unchanged in the
        // guard.
        const QVariant shift = m_admin
                                   .execute(QStringLiteral(
                                       "SELECT id_turno FROM zelta_pcp.tabela_pcp WHERE id_tabela_pcp = 201"))
                                   .rows.value(0)
                                   .value(0);
        // The shift runs from one to two hours from now, so it does not cover the present: at
        // 10:00 it is 11:00 to 12:00. PostgreSQL wraps a time past midnight, so at 23:30 it is
        // 00:30 to 01:30, which still leaves the present out.
        m_admin.execute(QStringLiteral(R"(
            INSERT INTO zelta_pcp.turno (codigo_empresa, descricao, hora_inicio, hora_fim)
            VALUES (1, 'FORA', LOCALTIME(0) + INTERVAL '1 hour', LOCALTIME(0) + INTERVAL '2 hours');
            UPDATE zelta_pcp.tabela_pcp SET id_turno = (SELECT id_turno FROM zelta_pcp.turno WHERE descricao = 'FORA')
             WHERE id_tabela_pcp = 201)"));
        // The table gets its old shift back first, so nothing refers to the shift FORA when it is
        // deleted.
        const auto restore = qScopeGuard([&] {
            m_admin.execute(
                QStringLiteral("UPDATE zelta_pcp.tabela_pcp SET id_turno = $1 WHERE id_tabela_pcp = 201"),
                {shift});
            m_admin.execute(QStringLiteral("DELETE FROM zelta_pcp.turno WHERE descricao = 'FORA'"));
        });
        QCOMPARE(rows(*connect(Operador),
                      QStringLiteral("SELECT pkg_linha_producao.visualizaopturno(201, 2, 'M')")),
                 QStringList{"0"});
        // So line 2 lists only the whole-day shift's table.
        QCOMPARE(ordersOf(2), QStringList{"2004"});
    }
};

// Makes a main() with a QCoreApplication, so no display is needed. The .moc file has to be
// included after it because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(ListStatementsTest)
#include "tst_liststatements.moc"
