// "Encerrar Ordem" in the production-entry list: a supervisor's release,
// typed into the login dialog, closes the selected order.

#include "../forms/ModalDriver.h"
#include "TestRole.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "forms/CaseLineEdit.h"
#include "forms/TF_LoginLiberacaoPesagemDesossa.h"
#include "weighing/ProductionEntryModel.h"
#include "weighing/gui/TF_PesagemDesossa.h"

#include <QTableView>
#include <QTest>
#include <QToolButton>

using db::Database;

// Drives the real window against a test database and checks each attempt twice: by the messages
// the prompt recorded and by the order's status and log count read back through SQL. The window
// tests select a row, answer the login dialog and compare before and after, while one test calls
// the server functions directly over connections of its own. All of them share one database that
// is not reset between tests, so closed orders stay closed; Qt Test runs the slots in declaration
// order, and the refusals on order 1003 must come before the test that closes it.
class EncerraOrdemTest : public QObject
{
    Q_OBJECT

private:
    // Declared first and so destroyed last, after the connection and the roles that are set up
    // from it.
    TestDatabase m_test;
    Database m_db;
    ScriptedPrompt m_prompt;
    std::unique_ptr<TestRole> m_supervisor;
    std::unique_ptr<TestRole> m_clerk;

    // A null status reads as empty text, so it counts as not "A". The order must exist, because
    // the first row is taken without a check.
    QString situacao(int order)
    {
        return m_db
            .execute(QStringLiteral("select coalesce(situacao, '') from zelta_pcp.ordem_producao "
                                    "where id_ordem_producao = $1"),
                     {order})
            .rows.at(0)
            .at(0)
            .toString();
    }

    // An aggregate without grouping yields one row even when nothing matches, so an order with no
    // log gives 0 and not a missing row.
    qint64 logs(int order)
    {
        return m_db
            .execute(QStringLiteral(
                         "select count(*) from zelta_pec.pesagem_desossa_log where id_ordem_producao = $1"),
                     {order})
            .rows.at(0)
            .at(0)
            .toLongLong();
    }

    // Selects the order's row in the grid, as a click would.
    static bool selectOrder(TF_PesagemDesossa &window, int order)
    {
        db::SqlQuery &list = window.lista().Q_PesagemDesossa;
        const int column = list.fieldIndex(QStringLiteral("ID_ORDEM_PRODUCAO"));
        for (int r = 0; r < list.recordCount(); ++r) {
            if (list.value(r, column).toInt() == order) {
                // The record index and the grid row are different numberings, so the model
                // translates one to the other before the row is selected.
                window.cxGrid1DBBandedTableView1->selectRow(window.model()->gridRow(r));
                // Succeeds only if the grid selection also moved the dataset's current record to
                // this row.
                return list.recNo() == r;
            }
        }
        return false;
    }

    // Clicks "Encerrar Ordem" and types the user and password into the release dialog.
    static bool closeWithRelease(TF_PesagemDesossa &window, const QString &user, const QString &password)
    {
        bool asked = false;
        // The handler is registered before the click because the dialog opens during it. A modal
        // of another type leaves the result false.
        onNextModal([&](QWidget *modal) {
            auto *login = qobject_cast<TF_LoginLiberacaoPesagemDesossa *>(modal);
            if (!login)
                return;
            asked = true;
            login->Edit1->setFocus();
            // Selecting everything first makes the typed user replace any name already in the
            // field.
            login->Edit1->selectAll();
            QTest::keyClicks(login->Edit1, user);
            login->Edit2->setFocus();
            QTest::keyClicks(login->Edit2, password);
            QTest::keyClick(login->Edit2, Qt::Key_Return);
        });
        QTest::mouseClick(window.B_Encerra, Qt::LeftButton);
        return asked;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_supervisor = std::make_unique<TestRole>(m_test, TestRole::Release::Allowed);
        m_clerk = std::make_unique<TestRole>(m_test, TestRole::Release::Denied);
        // The windows and the two query helpers all use this operator connection, so the
        // supervisor's rights come only from the release typed into the dialog.
        m_db.open(m_test.conninfoAs(QStringLiteral("operador")));
        m_db.execute(QStringLiteral("select pkg_zelta.set_empresa(1)"));
    }

    void cleanupTestCase()
    {
        m_db.close();
        m_supervisor.reset();
        m_clerk.reset();
    }

    // Runs before every test function and every data row, so the recorded texts belong to the
    // current case alone.
    void init() { m_prompt.clear(); }

    void refusedReleasesWriteNothing_data()
    {
        QTest::addColumn<bool>("permitted");
        QTest::addColumn<bool>("rightPassword");
        QTest::addColumn<QStringList>("messages");
        // Each row breaks one condition only: here the role may release but the password is wrong,
        // in the next the password is right but the role may not. Only the second expects a
        // recorded message.
        QTest::newRow("wrong password") << true << false << QStringList();
        QTest::newRow("employee without release")
            << false << true
            << QStringList{QStringLiteral("Usuário sem permissão para liberação! Verifique as permissões no "
                                          "cadastro de funcionário!")};
    }

    void refusedReleasesWriteNothing()
    {
        QFETCH(bool, permitted);
        QFETCH(bool, rightPassword);
        QFETCH(QStringList, messages);
        const TestRole &role = permitted ? *m_supervisor : *m_clerk;
        TF_PesagemDesossa window(m_db);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(selectOrder(window, 1003));
        const QString before = situacao(1003);
        const qint64 logsBefore = logs(1003);
        QVERIFY(window.B_Encerra->isVisible() && window.B_Encerra->isEnabled());
        // Requiring the dialog to have appeared keeps the unchanged status and log count below
        // from passing merely because the click did nothing.
        QVERIFY(closeWithRelease(window, role.name(),
                                 rightPassword ? role.password() : QStringLiteral("errada")));
        QCOMPARE(situacao(1003), before);
        QCOMPARE(logs(1003), logsBefore);
        QCOMPARE(m_prompt.texts(), messages);
    }

    void aSupervisorClosesTwoOrdersOneAfterTheOther()
    {
        TF_PesagemDesossa window(m_db);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Both orders go through the same window, and the helper demands a login dialog on each
        // pass, so the release for 1002 must not carry over to 1003.
        for (int order : {1002, 1003}) {
            QVERIFY(situacao(order) != QLatin1String("A"));
            const qint64 logsBefore = logs(order);
            QVERIFY(selectOrder(window, order));
            QVERIFY(closeWithRelease(window, m_supervisor->name(), m_supervisor->password()));
            QCOMPARE(situacao(order), QStringLiteral("A"));
            QCOMPARE(logs(order), logsBefore + 1);
        }
        QVERIFY(m_prompt.messages().isEmpty());
    }

    void anOrderAlreadyClosedWritesNothing()
    {
        TF_PesagemDesossa window(m_db);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(selectOrder(window, 1005));
        const qint64 logsBefore = logs(1005);
        // The login dialog is still expected for this order; the message and the unchanged log
        // count are what show the refusal.
        QVERIFY(closeWithRelease(window, m_supervisor->name(), m_supervisor->password()));
        QCOMPARE(m_prompt.texts(),
                 QStringList{QStringLiteral("Ordem Já Encerrada ou Finalizada Automaticamente!")});
        QCOMPARE(logs(1005), logsBefore);
    }

    // The server closes an order only with a release of this session by a
    // supervisor, used once; the operator's own login cannot close it.
    void closingWithoutAReleaseIsRefused()
    {
        // A session of its own: no release given to another one counts.
        Database station;
        station.open(m_test.conninfoAs(QStringLiteral("operador")));
        // Turns both outcomes into text, "ok" or the SQLSTATE, so that success and refusal can be
        // compared in the same way.
        const auto close = [&](int order) {
            try {
                station.execute(QStringLiteral("select pkg_ordem_producao.encerra_ordem_manual($1)"),
                                {order});
            } catch (const db::DbError &error) {
                return error.sqlState();
            }
            return QStringLiteral("ok");
        };
        QCOMPARE(close(1001), QStringLiteral("ZP001"));
        QCOMPARE(logs(1001), 0);
        QCOMPARE(situacao(1001), QStringLiteral("P"));
        // The operator cannot give himself a release.
        try {
            station.execute(QStringLiteral("select pkg_liberacao.libera_sessao(zelta.id_sessao())"));
            QFAIL("an operator released his own session");
        } catch (const db::DbError &error) {
            QCOMPARE(error.sqlState(), QStringLiteral("ZP001"));
        }
        // A supervisor's release closes one order, not a second one.
        Database supervisor;
        supervisor.open(m_test.conninfoAs(QStringLiteral("supervisor")));
        // The session id is read on the station's connection and passed to the supervisor's, so
        // the release goes to the station and not to the supervisor's own session.
        supervisor.execute(QStringLiteral("select pkg_liberacao.libera_sessao($1)"),
                           {station.execute(QStringLiteral("select zelta.id_sessao()")).rows.at(0).at(0)});
        QCOMPARE(close(1001), QStringLiteral("ok"));
        QCOMPARE(situacao(1001), QStringLiteral("A"));
        QCOMPARE(logs(1001), 1);
        // The release was used up by order 1001, which went from "P" to "A" with one log row, so
        // the same session gets ZP001 for 2001.
        QCOMPARE(close(2001), QStringLiteral("ZP001"));
        QVERIFY(situacao(2001) != QLatin1String("A"));
    }

    // A closing the server refuses leaves no log row claiming it happened.
    void aRefusedClosingLeavesNoLog()
    {
        // The trigger raises an error on any update of order 1004 and lets other orders through.
        // It is not dropped afterwards, so a later test could not close 1004.
        TestRole::run(
            m_test.conninfo(),
            QStringLiteral(
                "create function public.recusa_encerramento() returns trigger language plpgsql as "
                "$$ begin raise exception 'Ordem em uso.' using errcode = 'ZP001'; end $$; "
                "create trigger recusa before update on zelta_pcp.ordem_producao for each row "
                "when (new.id_ordem_producao = 1004) execute function public.recusa_encerramento()"));
        TF_PesagemDesossa window(m_db);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(selectOrder(window, 1004));
        const QString before = situacao(1004);
        const qint64 logsBefore = logs(1004);
        QVERIFY(closeWithRelease(window, m_supervisor->name(), m_supervisor->password()));
        QCOMPARE(m_prompt.texts(), QStringList{QStringLiteral("Ordem em uso.")});
        QCOMPARE(situacao(1004), before);
        QCOMPARE(logs(1004), logsBefore);
        // A failed statement inside an open PostgreSQL transaction blocks further commands until
        // rollback, so the window must leave the shared connection outside one.
        QVERIFY(!m_db.inTransaction());
    }
};

QTEST_MAIN(EncerraOrdemTest)
#include "tst_encerraordem.moc"
