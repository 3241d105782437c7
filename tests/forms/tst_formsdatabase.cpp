// The record-editing window and the column sort against the plant database.

#include "ModalDriver.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "forms/TF_Consult_Form5.h"
#include "forms/TF_DetailGrid5.h"
#include "forms/ToolBarBand.h"

#include <QAction>
#include <QFormLayout>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using db::Database;
using db::DbError;
using db::SqlQuery;

namespace {

// The tests compare this with prompt.texts(), so it must match the question of the editing window
// character for character.
const QString DadosAlterados = QStringLiteral("Dados alterados. Deseja gravar o registro?");

// A maintenance window of cuts: code, description and weight fields that
// write to MainTable when the operator leaves them, and a grid of its own.
class CutWindow : public TF_DetailGrid5
{
public:
    CutWindow()
    {
        auto *layout = new QFormLayout(clientArea());
        edtCodigo = new QLineEdit(clientArea());
        edtDescricao = new QLineEdit(clientArea());
        edtPeso = new QLineEdit(clientArea());
        grid = new QTableView(clientArea());
        layout->addRow(QStringLiteral("Código"), edtCodigo);
        layout->addRow(QStringLiteral("Descrição"), edtDescricao);
        layout->addRow(QStringLiteral("Peso"), edtPeso);
        layout->addRow(grid);
        model.setRowCount(1);
        model.setColumnCount(2);
        grid->setModel(&model);
        // Differs from the default triggers of a table view, so the test of the locked window can
        // tell a restored value from a reset one.
        grid->setEditTriggers(QAbstractItemView::DoubleClicked);
        B_Extra =
            Panel_ToolBar->addButton(QStringLiteral("B_Extra"), QStringLiteral("&Extra"), QString(), B_Sair);
        // Disabled from the start, so that a lock-down which later enables every button, instead
        // of restoring the earlier state, is noticed.
        B_Extra->setEnabled(false);
        FirstTabField = edtDescricao;

        bindField(edtCodigo, QStringLiteral("id"));
        bindField(edtDescricao, QStringLiteral("descricao"));
        bindField(edtPeso, QStringLiteral("peso"));
    }

    // Loads the fields from the current record of MainTable, which must be set before the window
    // is shown. The count lets a test see whether a later opening ran this handler again.
    void FormShow() override
    {
        TF_DetailGrid5::FormShow();
        ++shows;
        edtCodigo->setText(MainTable->value(QStringLiteral("id")).toString());
        edtDescricao->setText(MainTable->value(QStringLiteral("descricao")).toString());
        edtPeso->setText(MainTable->value(QStringLiteral("peso")).toString());
    }

    // Replaces the text of a field as an operator would. Moving the focus here also makes the
    // field left behind run its exit handler, so typing a code and then a description writes the
    // code to the record.
    void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    QLineEdit *edtCodigo;
    QLineEdit *edtDescricao;
    QLineEdit *edtPeso;
    QTableView *grid;
    QToolButton *B_Extra;
    QStandardItemModel model;
    int shows = 0;

private:
    // Ties a field to a column of MainTable through its exit handler. The value reaches the record
    // only when the field is left, and only while the record is being edited. An empty field is
    // stored as null, so clearing the weight does not send an empty string to a numeric column.
    void bindField(QLineEdit *field, const QString &column)
    {
        setOnExit(field, [this, field, column](QWidget *) {
            if (isEditing())
                MainTable->setValue(column, field->text().isEmpty() ? QVariant() : QVariant(field->text()));
        });
    }
};

} // namespace

// Runs an editing window and a list window against a real database, and compares three places
// after each action: the controls, the cached record in the query and the row on the server.
// init() restores the same three cuts before each case, and all statements share the connection
// m_db. ScriptedPrompt holds the answers that the windows receive, in the order they are queued.
// The windows opened through AlteraRegistro() and NovoRegistro() are modal, so their steps run in
// a callback registered before the call.
class FormsDatabaseTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    // Declared after m_test, so it is destroyed first and the connection ends before the test
    // database object does.
    Database m_db;

    // Returns the first column of the first row, or an invalid QVariant when there is no row,
    // which reads as 0 or as an empty string. It uses the same connection as the windows, so it
    // also sees changes of a transaction that is still open.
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

    // Writes the flag for the user of this connection, inserting the row the first time and
    // updating it later. The single bind of V serves both places in the statement.
    void setNoUpdate(int value)
    {
        SqlQuery query(m_db);
        query.setSql(QStringLiteral("INSERT INTO zelta.usuario_permissao (usuario, no_update) "
                                    "VALUES (zelta.usuario_conectado(), :V) "
                                    "ON CONFLICT (usuario) DO UPDATE SET no_update = :V"));
        query.bind(QStringLiteral("V"), value);
        query.execSql();
    }

    // The cuts as the maintenance windows edit them, with cached updates.
    void openCuts(SqlQuery &query)
    {
        // The statements below are given in the order insert, update, delete. The update does not
        // write id, so the code of an existing cut cannot be changed through this query.
        query.setSql(QStringLiteral("SELECT id, descricao, peso FROM forms_corte ORDER BY id"));
        query.setUpdateSql(
            {{QStringLiteral(
                 "INSERT INTO forms_corte (id, descricao, peso) VALUES (:ID, :DESCRICAO, :PESO)")},
             {QStringLiteral(
                 "UPDATE forms_corte SET descricao = :DESCRICAO, peso = :PESO WHERE id = :OLD_ID")},
             {QStringLiteral("DELETE FROM forms_corte WHERE id = :OLD_ID")}});
        query.open();
    }

    // Gives the ids in the order of the rows held by the query, not of the table. This shows both
    // a new sort order and a row that a refused delete has put back.
    QList<int> ids(const SqlQuery &query)
    {
        QList<int> result;
        for (int row = 0; row < query.recordCount(); ++row)
            result << query.value(row, 0).toInt();
        return result;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db.open(m_test.conninfo());
        // The two constraints supply the server errors used below: UNIQUE refuses a repeated
        // description, and the reference in forms_corte_uso refuses the deletion of a cut in use.
        exec(QStringLiteral("CREATE TABLE forms_corte (id integer PRIMARY KEY, "
                            "descricao varchar(40) NOT NULL UNIQUE, peso numeric(9,3))"));
        exec(QStringLiteral(
            "CREATE TABLE forms_corte_uso (id_corte integer NOT NULL REFERENCES forms_corte)"));
    }

    void init()
    {
        // The references go first, since a cut that is still in use cannot be deleted.
        exec(QStringLiteral("DELETE FROM forms_corte_uso"));
        exec(QStringLiteral("DELETE FROM forms_corte"));
        // Names and weights are chosen so that id, description and weight each give a different
        // order.
        exec(QStringLiteral("INSERT INTO forms_corte VALUES (1, 'Dianteiro', 60), (2, 'Traseiro', 40), "
                            "(3, 'Costela', 80)"));
        exec(QStringLiteral("INSERT INTO forms_corte_uso VALUES (2)"));
        setNoUpdate(0);
    }

    void titleClickReordersRows()
    {
        TF_Consult_Form5 list;
        SqlQuery query(m_db);
        query.setSql(
            QStringList{QStringLiteral("SELECT id \"Código\", descricao \"Descrição\", peso \"Peso\""),
                        QStringLiteral("  FROM forms_corte")});
        query.open();

        // The column is named by its alias in the SELECT, the title shown to the operator, and not
        // by the database column descricao.
        list.CliqueTitulo(query, QStringLiteral("Descrição"));
        // Costela, Dianteiro, Traseiro: cuts 3, 1 and 2. By weight the order becomes 40, 60, 80,
        // that is 2, 1 and 3.
        QCOMPARE(ids(query), (QList<int>{3, 1, 2}));
        list.CliqueTitulo(query, QStringLiteral("Peso"));
        QCOMPARE(ids(query), (QList<int>{2, 1, 3}));
        // After two sorts each marker is there once, so the second click replaced the clause of
        // the first instead of adding another.
        QCOMPARE(query.sql().count(QStringLiteral("/* Clausula ORDER BY */")), 1);
        QCOMPARE(query.sql().count(QStringLiteral("/* Clausula WHERE */")), 1);
    }

    void closingWithChangesAndCancelKeepsTheWindow()
    {
        ScriptedPrompt prompt;
        // The answers are used in order: Cancel for the Esc key, then No for the click on the exit
        // button.
        prompt.answer(OperatorPrompt::Answer::Cancel);
        prompt.answer(OperatorPrompt::Answer::No);
        SqlQuery query(m_db);
        openCuts(query);
        CutWindow window;

        bool checked = false;
        onNextModal([&](QWidget *) {
            QCOMPARE(window.edtDescricao->text(), QStringLiteral("Dianteiro"));
            window.type(window.edtDescricao, QStringLiteral("Dianteiro especial"));
            QTest::keyClick(window.edtDescricao, Qt::Key_Escape);

            QVERIFY(window.isVisible());
            QCOMPARE(prompt.texts(), QStringList{DadosAlterados});
            QCOMPARE(window.edtDescricao->text(), QStringLiteral("Dianteiro especial"));
            // Cancel stops only the closing. The exit handler of the field has already written the
            // text to the record, which stays in edit with that value.
            QCOMPARE(query.state(), SqlQuery::State::Edit);
            QCOMPARE(query.value(QStringLiteral("descricao")).toString(),
                     QStringLiteral("Dianteiro especial"));
            // A failed check inside the callback returns only from the callback. The flag is set
            // after the checks, so the test function can tell that all of them were reached.
            checked = true;

            QTest::mouseClick(window.B_Sair, Qt::LeftButton); // No: cancel the changes and close
            QVERIFY(!window.isVisible());
        });
        window.AlteraRegistro(query);

        QVERIFY(checked);
        QCOMPARE(prompt.texts(), (QStringList{DadosAlterados, DadosAlterados}));
        QCOMPARE(query.state(), SqlQuery::State::Browse);
        // After No the cached change is gone as well, so a later save of this query cannot write
        // it.
        QVERIFY(!query.updatesPending());
        QCOMPARE(scalar(QStringLiteral("SELECT descricao FROM forms_corte WHERE id = 1")).toString(),
                 QStringLiteral("Dianteiro"));
    }

    void saveFailingOnCloseKeepsTheWindow()
    {
        ScriptedPrompt prompt;
        // Yes makes the window try to save, which the server refuses. No then answers the question
        // of the second attempt to close.
        prompt.answer(OperatorPrompt::Answer::Yes);
        prompt.answer(OperatorPrompt::Answer::No);
        SqlQuery query(m_db);
        openCuts(query);
        CutWindow window;

        bool checked = false;
        onNextModal([&](QWidget *) {
            window.type(window.edtDescricao, QStringLiteral("Traseiro")); // already used by cut 2
            QTest::keyClick(window.edtDescricao, Qt::Key_Escape);

            QVERIFY(window.isVisible());
            // The question comes first and the error second, so the refusal is reported to the
            // operator through the prompt and does not escape from the key press.
            QCOMPARE(prompt.messages().size(), 2);
            QCOMPARE(prompt.messages().at(1).kind, QStringLiteral("error"));
            QCOMPARE(query.state(), SqlQuery::State::Edit);
            QCOMPARE(query.value(QStringLiteral("descricao")).toString(), QStringLiteral("Traseiro"));
            // The failed save must end its own transaction, or the next statements on this shared
            // connection would run inside it.
            QVERIFY(!m_db.inTransaction());
            checked = true;
            QTest::mouseClick(window.B_Sair, Qt::LeftButton); // No: give up the change
        });
        window.AlteraRegistro(query);

        QVERIFY(checked);
        QCOMPARE(scalar(QStringLiteral("SELECT descricao FROM forms_corte WHERE id = 1")).toString(),
                 QStringLiteral("Dianteiro"));
    }

    void noUpdateLocksTheWindowAndNeverAsks()
    {
        ScriptedPrompt prompt;
        // Set before the window opens and with no answer queued in the prompt, as a locked window
        // is expected to ask nothing.
        setNoUpdate(1);
        SqlQuery query(m_db);
        openCuts(query);
        CutWindow window;

        bool locked = false;
        onNextModal([&](QWidget *) {
            QVERIFY(window.NO_Update);
            for (QToolButton *button : {window.B_Novo, window.B_Grava, window.B_Extra})
                QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
            QVERIFY(window.B_Sair->isEnabled());
            for (QAction *item :
                 {window.Novo1, window.Grava1, window.Adiciona1, window.Modifica1, window.Exclui1})
                QVERIFY2(!item->isEnabled(), qPrintable(item->objectName()));
            QVERIFY(window.Sair1->isEnabled());
            QCOMPARE(window.grid->editTriggers(),
                     QAbstractItemView::EditTriggers(QAbstractItemView::NoEditTriggers));
            // The show handler is taken away during the lock-down. The second opening below checks
            // that it returns, through the count in shows.
            QVERIFY(!window.OnShow);
            locked = true;

            // The typed text must not reach the record: Esc closes without a question, the query
            // is back in Browse and the server still has "Dianteiro".
            window.type(window.edtDescricao, QStringLiteral("Mudou"));
            QTest::keyClick(window.edtDescricao, Qt::Key_Escape);
            QVERIFY(!window.isVisible());
        });
        window.AlteraRegistro(query);
        QVERIFY(locked);
        QVERIFY(prompt.messages().isEmpty());
        QCOMPARE(query.state(), SqlQuery::State::Browse);
        QCOMPARE(scalar(QStringLiteral("SELECT descricao FROM forms_corte WHERE id = 1")).toString(),
                 QStringLiteral("Dianteiro"));

        // The next new record on the same window gives every control its earlier state.
        setNoUpdate(0);
        // Read after the locked opening, so the later check counts only the next one. The same
        // window object is used again on purpose, since a new one would have nothing to restore.
        const int showsBefore = window.shows;
        bool restored = false;
        onNextModal([&](QWidget *) {
            QVERIFY(!window.NO_Update);
            // A count of 0 shows that no saved state is left over once the controls have been
            // restored.
            QCOMPARE(window.SavedObjectsCount, 0);
            QVERIFY(window.B_Novo->isEnabled());
            QVERIFY(window.B_Grava->isEnabled());
            QVERIFY(!window.B_Extra->isEnabled()); // it was disabled before the lock-down
            QVERIFY(window.Novo1->isEnabled());
            QVERIFY(window.Exclui1->isEnabled());
            QCOMPARE(window.grid->editTriggers(),
                     QAbstractItemView::EditTriggers(QAbstractItemView::DoubleClicked));
            QCOMPARE(window.shows, showsBefore + 1); // the show handler is back
            restored = true;
            QTest::keyClick(&window, Qt::Key_Escape);
        });
        window.NovoRegistro(query);
        QVERIFY(restored);
        QVERIFY(prompt.messages().isEmpty()); // an untouched new record closes without asking
        // The new record that was opened and left untouched is dropped, so the query still holds
        // the three cuts of init().
        QCOMPARE(query.recordCount(), 3);
    }

    void failedSaveKeepsTheTypedRecord_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("failInOnCommit");
        // "Traseiro" belongs to cut 2, so the insert itself is refused. "Paleta" is free, so in
        // the second row the insert succeeds and the error comes from OnCommit, when the row has
        // to be rolled back.
        QTest::newRow("unique violation") << QStringLiteral("Traseiro") << false;
        QTest::newRow("OnCommit fails after the row was written") << QStringLiteral("Paleta") << true;
    }

    // Enters a new cut, makes its save fail, and then saves the same record after a correction
    // without opening the window again. It proves that a failure loses neither the typed values
    // nor the place of the operator.
    void failedSaveKeepsTheTypedRecord()
    {
        QFETCH(QString, description);
        QFETCH(bool, failInOnCommit);
        ScriptedPrompt prompt;
        SqlQuery query(m_db);
        openCuts(query);
        CutWindow window;
        if (failInOnCommit)
            window.OnCommit = [](bool) {
                throw DbError(QStringLiteral("saldo negativo"), QStringLiteral("ZP001"));
            };

        bool failed = false;
        onNextModal([&](QWidget *) {
            window.type(window.edtCodigo, QStringLiteral("10"));
            window.type(window.edtDescricao, description);
            window.type(window.edtPeso, QStringLiteral("12.5"));
            // The handler is called directly and not through a click, because an exception must
            // not travel through Qt's event handling.
            QVERIFY_THROWS_EXCEPTION(DbError, window.B_GravaClick());
            failed = true;

            QVERIFY(window.isVisible());
            QVERIFY(!m_db.inTransaction());
            // The record is still open for editing after the failure, so the operator can correct
            // it and does not have to type a new one.
            QCOMPARE(query.state(), SqlQuery::State::Edit);
            QCOMPARE(query.value(QStringLiteral("descricao")).toString(), description);
            QCOMPARE(window.edtDescricao->text(), description);
            // The weight was the last field typed. Saving commits it, but the focus has to be
            // there again after the error.
            QCOMPARE(window.focusWidget(), static_cast<QWidget *>(window.edtPeso));
            QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM forms_corte WHERE id = 10")).toInt(), 0);

            // Corrected, the same record saves and the window closes.
            window.OnCommit = [](bool) {};
            // In the first case this replaces the repeated "Traseiro"; in the second the text was
            // already "Paleta", and only the new OnCommit lets the save through.
            window.type(window.edtDescricao, QStringLiteral("Paleta"));
            window.B_GravaClick();
            QVERIFY(!window.isVisible());
        });
        window.NovoRegistro(query);

        QVERIFY(failed);
        QCOMPARE(scalar(QStringLiteral("SELECT descricao FROM forms_corte WHERE id = 10")).toString(),
                 QStringLiteral("Paleta"));
        QVERIFY(prompt.messages().isEmpty());
    }

    // Goes through four deletions: refused by the server, failed in OnCommit, declined by the
    // operator, and successful. After each of the first three, the query must still list cuts 1, 2
    // and 3.
    void failedDeleteLeavesTheRecord()
    {
        ScriptedPrompt prompt;
        SqlQuery query(m_db);
        openCuts(query);
        CutWindow window;
        QList<bool> commits;
        // Records each call, so the list tells which deletions got as far as OnCommit and with
        // which argument.
        window.OnCommit = [&](bool deleted) { commits << deleted; };

        // Cut 2 is in use: the server refuses to delete it.
        query.setRecNo(1);
        // setRecNo() counts from 0 here, so record 1 is cut 2, the one that forms_corte_uso refers
        // to.
        prompt.answer(OperatorPrompt::Answer::Yes);
        QVERIFY_THROWS_EXCEPTION(DbError, window.ExcluiRegistro(query, true, 0));
        QCOMPARE(prompt.texts(), QStringList{QStringLiteral("Deseja excluir registro?")});
        QVERIFY(!m_db.inTransaction());
        // The refused row is back in the query, and the next line checks that no deletion stays
        // pending, which would be sent again with a later save.
        QCOMPARE(ids(query), (QList<int>{1, 2, 3}));
        QVERIFY(!query.updatesPending());
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM forms_corte WHERE id = 2")).toInt(), 1);
        // The server refused the row before OnCommit had its turn.
        QVERIFY(commits.isEmpty());

        // A failure after the row was deleted on the server rolls the delete back.
        query.setRecNo(2);
        window.OnCommit = [](bool) {
            throw DbError(QStringLiteral("estoque fechado"), QStringLiteral("ZP001"));
        };
        // With false nothing is asked and the last argument takes the place of the answer, so no
        // answer is queued for this call.
        QVERIFY_THROWS_EXCEPTION(DbError, window.ExcluiRegistro(query, false, DetailRecord::mrYes));
        QVERIFY(!m_db.inTransaction());
        QCOMPARE(ids(query), (QList<int>{1, 2, 3}));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM forms_corte WHERE id = 3")).toInt(), 1);
        // The recording handler replaces the one that throws, or the final deletion would fail
        // too.
        window.OnCommit = [&](bool deleted) { commits << deleted; };

        // Answered No: nothing happens.
        query.setRecNo(2);
        prompt.answer(OperatorPrompt::Answer::No);
        window.ExcluiRegistro(query, true, 0);
        QCOMPARE(ids(query), (QList<int>{1, 2, 3}));

        // Without asking, Retorno 6 deletes.
        window.ExcluiRegistro(query, false, DetailRecord::mrYes);
        QCOMPARE(ids(query), (QList<int>{1, 2}));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM forms_corte WHERE id = 3")).toInt(), 0);
        // A single entry: of the calls made with a recording handler, only the last one completed
        // a deletion.
        QCOMPARE(commits, QList<bool>{true});
    }

    // Checks that Grava() joins a transaction the caller has already started. It neither commits
    // nor rolls back that work, and a failure inside it undoes only what the save itself did.
    void saveInsideAnOpenTransactionLeavesItToTheCaller()
    {
        ScriptedPrompt prompt;
        SqlQuery query(m_db);
        openCuts(query);
        CutWindow window;
        // No modal window is opened here, so the test sets the table and starts the edit itself,
        // which AlteraRegistro() takes care of in the other tests.
        window.MainTable = &query;
        window.Altera();
        query.setValue(QStringLiteral("descricao"), QStringLiteral("Dianteiro 2"));

        m_db.startTransaction();
        exec(QStringLiteral("INSERT INTO forms_corte VALUES (20, 'Pescoço', 5)"));
        window.Grava();
        // The save is part of the caller's work: still open, and undone with it.
        QVERIFY(m_db.inTransaction());
        // Both rows are visible because the query runs on the connection that holds the open
        // transaction: cut 1 with its new description and cut 20.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM forms_corte WHERE id IN (1, 20) "
                                       "AND descricao IN ('Dianteiro 2', 'Pescoço')"))
                     .toInt(),
                 2);
        m_db.rollback();
        // The rollback takes back the saved description together with the inserted cut, which
        // shows that Grava() had not committed it.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM forms_corte WHERE id = 20 "
                                       "OR descricao = 'Dianteiro 2'"))
                     .toInt(),
                 0);

        // A failed save inside the caller's work undoes only itself.
        m_db.startTransaction();
        // This row takes the description that the next save tries to give to cut 1, so the
        // conflict arises inside the caller's own transaction.
        exec(QStringLiteral("INSERT INTO forms_corte VALUES (21, 'Cupim', 3)"));
        window.Altera();
        query.setValue(QStringLiteral("descricao"), QStringLiteral("Cupim"));
        bool refused = false;
        try {
            window.Grava(); // the description is unique
        } catch (const db::DbError &) {
            refused = true;
        }
        QVERIFY(refused);
        // PostgreSQL refuses further statements in a transaction after an error unless it is
        // rolled back to an earlier point. This insert therefore works only if the failed save
        // cleaned up after itself.
        exec(QStringLiteral("INSERT INTO forms_corte VALUES (22, 'Acém', 4)"));
        m_db.commit();
        // Cut 21 was inserted before the failure and cut 22 after it. Both are there after the
        // commit, so the caller lost nothing.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM forms_corte WHERE id IN (21, 22)")).toInt(), 2);
    }
};

QTEST_MAIN(FormsDatabaseTest)
#include "tst_formsdatabase.moc"
