// The production-entry list's logic against the demo plant.

#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "core/SqlHelpers.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "weighing/ProductionEntryList.h"

#include <QTest>

using db::Database;
using db::SqlQuery;
using Colour = ProductionEntryList::TextColour;

// Checks the rules behind the production-entry list by calling them directly, without a window. A
// test normally opens a line, searches, moves the cursor of the order query to an order and then
// calls an action, because the actions work on the current row. Queries on the same connection,
// and in two tests a supervisor's connection, supply the expected values or play another user.
// Orders closed or finished here stay so for later tests, so the order of the slots matters: 1003
// has to be tried as a programmed order before it is closed.
class ProductionEntryListTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    Database m_db;
    ScriptedPrompt m_prompt;

    // Runs on the list's own connection, so it also serves for calls that concern this session,
    // such as choosing the company. An empty result gives an invalid QVariant.
    QVariant scalar(const QString &sql)
    {
        SqlQuery query(m_db);
        query.setSql(sql);
        query.open();
        return query.isEmpty() ? QVariant() : query.value(0);
    }

    // A list opened on the line with this id, searched for today.
    void openOnLine(ProductionEntryList &list, int idLinha)
    {
        // FormShow() fills Q_Linha, so it has to come before the search for the line. The date
        // must be set before Localizar(), which searches with it.
        list.FormShow();
        const int column = list.Q_Linha.fieldIndex(QStringLiteral("ID_LINHA_PRODUCAO"));
        int row = -1;
        for (int r = 0; r < list.Q_Linha.recordCount(); ++r) {
            if (list.Q_Linha.value(r, column).toInt() == idLinha)
                row = r;
        }
        QVERIFY2(row >= 0, "line not offered to the operator");
        list.selectLine(row);
        // The date is asked through the connection instead of taken from the local clock.
        list.data = DataHoraServidor(m_db).date();
        QVERIFY(list.Localizar());
    }

    // Moves the query's cursor as it searches. On success it stays on the order found, which is
    // the row the list's actions then use; on failure it stays on the last row.
    bool locateOrder(ProductionEntryList &list, int idOrdem)
    {
        SqlQuery &q = list.Q_PesagemDesossa;
        for (int r = 0; r < q.recordCount(); ++r) {
            q.setRecNo(r);
            if (q.value(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt() == idOrdem)
                return true;
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db.open(m_test.conninfoAs(QStringLiteral("operador")));
        // The select is run only for its effect on the connection.
        scalar(QStringLiteral("select pkg_zelta.set_empresa(1)"));
    }
    void init() { m_prompt.clear(); }

    void opensOnTheDefaultLineOfTheCompany()
    {
        ProductionEntryList list(m_db);
        list.FormShow();
        QVERIFY(list.Q_Linha.recordCount() > 0);
        // No row is given, so these values come from the current row, the one on which FormShow()
        // leaves the cursor.
        QCOMPARE(list.Q_Linha.value(QStringLiteral("TIPO_PROCESSO")).toString(), QStringLiteral("D"));
        QCOMPARE(list.Q_Linha.value(QStringLiteral("CODIGO_EMPRESA")).toInt(), 1);
        QCOMPARE(list.NomeTerminal, NomeEstacao().toUpper());
        // Inactive lines are never offered.
        const int active = list.Q_Linha.fieldIndex(QStringLiteral("DESCRICAO"));
        // Such a line is recognised by the word DESATIVADA in its description, whose column index
        // was looked up above.
        for (int r = 0; r < list.Q_Linha.recordCount(); ++r)
            QVERIFY(!list.Q_Linha.value(r, active).toString().contains(QStringLiteral("DESATIVADA")));
    }

    void realizedIsKilogramsOrCountByUnit()
    {
        ProductionEntryList list(m_db);
        openOnLine(list, 1);
        // For an order in KG, PESADAS must equal the sum of the weights, here added up
        // independently from the weighing table.
        QVERIFY(locateOrder(list, 1001)); // unit KG
        QCOMPARE(list.Q_PesagemDesossa.value(QStringLiteral("PESADAS")).toDouble(),
                 scalar(QStringLiteral(
                            "select sum(peso) from zelta_pec.pesagem_desossa where id_ordem_producao = 1001"))
                     .toDouble());
        // For an order in UN the same field holds the number of weighings, so six weighings give 6
        // whatever they weigh.
        QVERIFY(locateOrder(list, 1004)); // unit UN
        QCOMPARE(list.Q_PesagemDesossa.value(QStringLiteral("PESADAS")).toInt(), 6);
    }

    void aFutureDateIsRefused()
    {
        ProductionEntryList list(m_db);
        openOnLine(list, 1);
        // Shown to be enabled first, so that its being off at the end can only come from the
        // refusal.
        QVERIFY(list.iniciarEnabled());
        list.data = list.data.addDays(1);
        // The date is one day past the one just accepted, the smallest step that has to be
        // refused.
        QVERIFY(!list.Localizar());
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Data ordem não pode ser maior que a atual !"));
        // The list stays closed.
        QVERIFY(!list.iniciarEnabled());
    }

    void situationFiltersOfTypeILines()
    {
        ProductionEntryList list(m_db);
        openOnLine(list, 3);
        QVERIFY(list.situationPanelVisible());
        QVERIFY(list.groupedByOrder());
        // There must be rows before filtering, or the count of zero below would say nothing about
        // the filters.
        const int all = list.Q_PesagemDesossa.recordCount();
        QVERIFY(all > 0);
        list.chkProgramada = list.chkIniciado = list.chkEncerrada = false;
        // Finding nothing is still a successful search: Localizar() returns true and the result is
        // empty. Only a refused date returns false in these tests.
        QVERIFY(list.Localizar());
        QCOMPARE(list.Q_PesagemDesossa.recordCount(), 0);
        // With just this box on, every row left must be an active one.
        list.chkIniciado = true;
        QVERIFY(list.Localizar());
        for (int r = 0; r < list.Q_PesagemDesossa.recordCount(); ++r) {
            list.Q_PesagemDesossa.setRecNo(r);
            QCOMPARE(list.Q_PesagemDesossa.value(QStringLiteral("SITUACAO_OP")).toString(),
                     QStringLiteral("Ativa"));
        }
    }

    void rowColours_data()
    {
        // The three inputs are the yield flag, the order's situation and the table's situation.
        // "A" gives gray and an empty situation the default colour, with or without yield. For "P"
        // with yield the table decides, black for "Programada" and green for "Iniciada"; without
        // yield, "P" is black even though the table is started.
        QTest::addColumn<QVariant>("rendimento");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<Colour>("colour");
        QTest::newRow("yield, closed") << QVariant(1) << "A"
                                       << "Iniciada" << Colour::Gray;
        QTest::newRow("yield, in progress, programmed") << QVariant(1) << "P"
                                                        << "Programada" << Colour::Black;
        QTest::newRow("yield, in progress, started") << QVariant(1) << "P"
                                                     << "Iniciada" << Colour::Green;
        QTest::newRow("yield, new") << QVariant(1) << ""
                                    << "Iniciada" << Colour::Default;
        QTest::newRow("no yield, closed") << QVariant(0) << "A"
                                          << "Programada" << Colour::Gray;
        QTest::newRow("no yield, in progress") << QVariant(0) << "P"
                                               << "Iniciada" << Colour::Black;
        QTest::newRow("no yield, new") << QVariant(0) << ""
                                       << "Iniciada" << Colour::Default;
    }
    void rowColours()
    {
        QFETCH(QVariant, rendimento);
        QFETCH(QString, situacao);
        QFETCH(QString, tabela);
        QFETCH(Colour, colour);
        // The rule is a static function of its three arguments, so no list and no query are
        // needed.
        QCOMPARE(ProductionEntryList::rowTextColour(rendimento, situacao, tabela), colour);
    }

    void startingNeedsAStartedOrder()
    {
        ProductionEntryList list(m_db);
        openOnLine(list, 1);
        // The cursor is on an order whose table is only programmed, so podeIniciar() must return
        // false and say why. The space at the end of the message belongs to the expected text.
        QVERIFY(locateOrder(list, 1003)); // table 102: programmed
        QVERIFY(!list.podeIniciar());
        QCOMPARE(m_prompt.lastText(),
                 QStringLiteral("Operação não permitida! Esta Ordem de Produção não foi iniciada "
                                "pelo Controle da Produção. "));
        // The same list, moved to an order of a started table, must allow the start.
        QVERIFY(locateOrder(list, 1001)); // table 101: started
        QVERIFY(list.podeIniciar());
    }

    // What the release dialog does: the supervisor's own login releases one
    // protected action of the station's session.
    void releaseBySupervisor()
    {
        // A connection of its own, because the release has to come from the supervisor's login.
        // The session id is read through scalar(), hence on m_db, so it is the station's session
        // that is released and not the supervisor's.
        Database supervisor;
        supervisor.open(m_test.conninfoAs(QStringLiteral("supervisor")));
        supervisor.execute(QStringLiteral("SELECT pkg_liberacao.libera_sessao($1)"),
                           {scalar(QStringLiteral("select zelta.id_sessao()")).toString()});
    }

    void closingAnOrderByHand()
    {
        ProductionEntryList list(m_db);
        openOnLine(list, 1);
        // Counts anew at each call. The test compares differences, so rows already in the log do
        // not matter.
        const auto logs = [&] {
            return scalar(QStringLiteral("select count(*) from zelta_pec.pesagem_desossa_log")).toInt();
        };
        const int before = logs();
        // Two orders one after the other, the list not refreshed in between.
        for (int order : {1002, 1003}) {
            // Puts the cursor on the order to close; EncerraOrdem() takes no argument and works on
            // the current row.
            QVERIFY(locateOrder(list, order));
            // Has to be read before the order is closed, since the log entry must name the
            // situation it had until then.
            const QString previous = list.Q_PesagemDesossa.value(QStringLiteral("SITUACAO")).toString();
            // Needed in each round, as one release covers one protected action.
            releaseBySupervisor();
            list.EncerraOrdem();
            QCOMPARE(scalar(QStringLiteral(
                                "select situacao from zelta_pcp.ordem_producao where id_ordem_producao = ") +
                            QString::number(order))
                         .toString(),
                     QStringLiteral("A"));
            // Sorted by descending id, so the first row is the entry just written for this order.
            SqlQuery log(m_db);
            log.setSql(QStringLiteral("select descricao, username, liberacao, id_pesagem_desossa "
                                      "from zelta_pec.pesagem_desossa_log where id_ordem_producao = :ID "
                                      "order by id_pesagem_desossa_log desc"));
            log.bind(QStringLiteral("ID"), order);
            log.open();
            // The text ends with the former situation and a space: an order that was "P" gives
            // "ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P ".
            QCOMPARE(log.value(QStringLiteral("descricao")).toString(),
                     QStringLiteral("ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: ") + previous +
                         QLatin1Char(' '));
            QCOMPARE(log.value(QStringLiteral("username")).toString(), QStringLiteral("OPERADOR"));
            // Closing belongs to no single weighing. toInt() turns null into 0, so these two
            // checks accept either.
            QCOMPARE(log.value(QStringLiteral("liberacao")).toInt(), 0);
            QCOMPARE(log.value(QStringLiteral("id_pesagem_desossa")).toInt(), 0);
        }
        // One entry for each of the two orders and nothing more.
        QCOMPARE(logs(), before + 2);
        // An order already closed writes nothing.
        QVERIFY(locateOrder(list, 1005));
        // No release is given this time: the order's own situation already stops the call, and the
        // count stays where it was.
        list.EncerraOrdem();
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Ordem Já Encerrada ou Finalizada Automaticamente!"));
        QCOMPARE(logs(), before + 2);
    }

    void finishingAStaleRowRefreshesTheList()
    {
        ProductionEntryList list(m_db);
        openOnLine(list, 3);
        // The row is read while the table is still started, and the list keeps this copy while the
        // other session changes the table.
        QVERIFY(locateOrder(list, 3001)); // table 301, started
        QCOMPARE(list.Q_PesagemDesossa.value(QStringLiteral("SITUACAO_TABELA_PCP")).toString(),
                 QStringLiteral("Iniciada"));
        // Another station finishes the table meanwhile.
        Database other;
        // A second session makes the change, so nothing tells the open list about it.
        other.open(m_test.conninfoAs(QStringLiteral("supervisor")));
        SqlQuery finish(other);
        finish.setSql(
            QStringLiteral("select pkg_historico_horas_tabela_pcp.ativa_desativa(301, 'Outro', 'E')"));
        finish.open();
        // Asks the database for the present situation, whereas the row under the cursor still says
        // "Iniciada".
        const QString now = list.VerificaSituacaoOP(301);
        // The demo plant's routine finishes the table: a check that could not
        // see the change would prove nothing.
        QVERIFY2(now != QLatin1String("Iniciada"), "finishing table 301 left it started");
        // Has to notice that the row and the database disagree, warn the operator and search
        // again.
        list.Finalizar();
        QVERIFY(m_prompt.lastText().contains(QStringLiteral("pode ter sido alterada por outro programa")));
        // Refreshed: the row now shows the table's new situation.
        QVERIFY(locateOrder(list, 3001));
        QCOMPARE(list.Q_PesagemDesossa.value(QStringLiteral("SITUACAO_TABELA_PCP")).toString(), now);
    }

    void finishingDeactivatesTheEntry()
    {
        ProductionEntryList list(m_db);
        openOnLine(list, 3);
        QVERIFY(locateOrder(list, 3005)); // table 304, started, entry active
        QCOMPARE(list.Q_PesagemDesossa.value(QStringLiteral("SITUACAO_OP")).toString(),
                 QStringLiteral("Ativa"));
        // The queued No answers the first question only. The second call finds nothing queued and
        // gets Yes, so one test covers both outcomes on the same order.
        m_prompt.answer(OperatorPrompt::Answer::No);
        list.Finalizar();
        // After a No the entry must still be active, which shows that the question comes before
        // any change.
        QVERIFY(locateOrder(list, 3005));
        QCOMPARE(list.Q_PesagemDesossa.value(QStringLiteral("SITUACAO_OP")).toString(),
                 QStringLiteral("Ativa"));
        list.Finalizar(); // answered Yes
        // The connection is shared by the whole class, so a transaction left open here would reach
        // into whatever runs on it next.
        QVERIFY(!m_db.inTransaction());
        QVERIFY(locateOrder(list, 3005));
        QCOMPARE(list.Q_PesagemDesossa.value(QStringLiteral("SITUACAO_OP")).toString(),
                 QStringLiteral("Desativada"));
        // Takes the newest history entry of table 304. If two start at the same moment, the lower
        // situacao decides which one is read.
        QCOMPARE(
            scalar(QStringLiteral(
                       "select motivo from zelta_pcp.historico_horas_tabela_pcp where id_tabela_pcp = 304 "
                       "order by data_inicio desc, situacao limit 1"))
                .toString(),
            QStringLiteral("Produção Finalizada"));
    }
};

// The guiless variant creates only a QCoreApplication, which is enough because nothing here builds
// a widget; the prompt is scripted.
QTEST_GUILESS_MAIN(ProductionEntryListTest)
#include "tst_productionentrylist.moc"
