// The error dialog: the database's translation of errors, the technical
// information, the accounting inconsistencies and the handler's installation.

#include "ModalDriver.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"

#include "core/ExceptionHandler.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "db/Transaction.h"
#include "entry/ModuleRuntime.h"
#include "forms/GuardedConnect.h"
#include "forms/TF_Erro.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "reports/TF_ProcessarContabilizacaoInconsistencia.h"
#include "forms/WidgetPrompt.h"

#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <libpq-fe.h>
#include <optional>

using db::Database;
using db::DbError;
using db::SqlQuery;

namespace {

// Turns the throw into a value so a test can inspect the error after the statement has failed. The
// result is empty when the statement succeeds, so callers check it before dereferencing;
// exceptions other than DbError pass through.
std::optional<DbError> errorOf(Database &database, const QString &sql)
{
    try {
        database.execute(sql);
    } catch (const DbError &error) {
        return error;
    }
    return std::nullopt;
}

// Records every inconsistency window that is shown, and closes it.
class InconsistencyWindowWatcher : public QObject
{
public:
    // A filter on the application object sees the events of every widget, so the watcher needs no
    // pointer to a window that may or may not be created.
    InconsistencyWindowWatcher() { qApp->installEventFilter(this); }
    ~InconsistencyWindowWatcher() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *window = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(watched)) {
                ++shown;
                // Queued because the filter runs while the Show event is still being delivered: a
                // modal exec() has not entered its loop yet, and a direct reject() could not end
                // it. With the window as context, the call is dropped if the window is destroyed
                // first.
                QMetaObject::invokeMethod(
                    window, [window] { window->reject(); }, Qt::QueuedConnection);
            }
        }
        // Nothing is filtered out, so the window still receives its Show event and behaves as
        // usual.
        return false;
    }
};

const QString LostConnection =
    QStringLiteral("A conexão com o banco de dados foi perdida. Feche a janela e entre novamente.");

} // namespace

class ErrorDialogTest : public QObject
{
    Q_OBJECT

private:
    // Declared before the connections: members are destroyed in reverse order, so both sessions
    // are gone before the test database is.
    TestDatabase m_test;
    // The operator's session, logged in as operador. It provokes most of the errors and is the one
    // most dialogs translate on.
    Database m_db;
    // A second session with the test database's own login. It creates the tables, holds the lock
    // as the other station and terminates backends.
    Database m_admin;
    ScriptedPrompt m_prompt;

    int inconsistencyRows()
    {
        return int(
            m_db.execute(QStringLiteral("select count(*) from zelta_fis.inconsistencia_contabilizacao"))
                .rows.at(0)
                .at(0)
                .toLongLong());
    }

    // The accounting raises its inconsistencies the way the server's routines do.
    DbError accountingError(int count)
    {
        QStringList calls;
        for (int i = 1; i <= count; ++i) {
            // arg() replaces all three %1 at once: i = 2 gives '2026-03-02 10:00', 'CHAVE2' and
            // 'DOC2'. The day has a fixed leading zero, so count must stay between 1 and 9. The
            // 300-character description is longer than the window shows, which lets a test check
            // the cut.
            calls << QStringLiteral(
                         "pkg_inconsistencia_contabil.adiciona_inconsistencia(1, "
                         "timestamp '2026-03-0%1 10:00', 'CHAVE%1', 'NF', 'DOC%1', repeat('x', 300))")
                         .arg(i);
        }
        // Goes last in the select list, after the rows it has to find have been added. All the
        // calls form one statement, so the error it raises also undoes those rows.
        calls << QStringLiteral("pkg_inconsistencia_contabil.verifica_inconsistencias()");
        const auto error = errorOf(m_db, QStringLiteral("select ") + calls.join(QStringLiteral(", ")));
        // QVERIFY cannot be used here: on failure it returns without a value, and this function
        // must return a DbError.
        if (!error)
            qFatal("the accounting raised nothing");
        return *error;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // As the module does when it starts.
        TF_ProcessarContabilizacaoInconsistencia::instala();
        m_db.open(m_test.conninfoAs(QStringLiteral("operador")));
        m_admin.open(m_test.conninfo());
        // The single row pai 1 makes inserting 1 again a duplicate and leaves filho 2 without a
        // parent. The grants let the operator's statements get as far as the key checks; without
        // them they would fail with permission denied. The update right is also what PostgreSQL
        // asks for "select ... for update".
        m_admin.execute(QStringLiteral("create table pai (id integer primary key); "
                                       "create table filho (id integer references pai); "
                                       "insert into pai values (1); "
                                       "grant select, insert, update on pai, filho to zelta_user"));
    }

    // Qt Test runs this before each test function and each data row, so a message count of 1
    // refers to that row alone.
    void init() { m_prompt.clear(); }

    void translatesErrorsForTheOperator_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("technicalStart");
        QTest::newRow("unique key") << "insert into pai values (1)"
                                    << "Registro já cadastrado (chave duplicada: pai_pkey)."
                                    << "ERROR:  23505: duplicate key value";
        // pai holds only 1, so the reference to 2 fails. The operator reads the table's name here,
        // not the constraint's as for the unique key.
        QTest::newRow("foreign key") << "insert into filho values (2)"
                                     << "Registro relacionado não encontrado (filho)."
                                     << "ERROR:  23503: insert or update on table";
        QTest::newRow("permission denied") << "update zelta.config_zelta set utiliza_rendimento = 0"
                                           << "Usuário sem permissão para esta operação."
                                           << "ERROR:  42501: permission denied";
        // The error carries its own code, ZP001, and its text reaches the operator word for word.
        QTest::newRow("plant refusal")
            << "do $$ begin raise exception 'Lote bloqueado para a espécie.' using errcode = 'ZP001'; end $$"
            << "Lote bloqueado para a espécie."
            << "ERROR:  ZP001: Lote bloqueado para a espécie.";
        // Without a wording of its own, the code itself is put into a general message, here 42P01,
        // so that support has something to go on.
        QTest::newRow("unknown code")
            << "select * from tabela_que_nao_existe"
            << "Não foi possível concluir a operação no banco de dados (erro 42P01). "
               "Use \"Copiar informações técnicas\" e informe o suporte."
            << "ERROR:  42P01: relation \"tabela_que_nao_existe\" does not exist";
    }

    void translatesErrorsForTheOperator()
    {
        QFETCH(QString, sql);
        QFETCH(QString, shown);
        QFETCH(QString, technicalStart);
        const auto error = errorOf(m_db, sql);
        QVERIFY(error);
        TF_Erro dialog(m_db);
        dialog.Translate(*error);
        // Only the start is compared: severity, two spaces, the SQLSTATE and the beginning of the
        // server's message.
        QVERIFY(dialog.sMensagemTecnica.startsWith(technicalStart));
        QCOMPARE(dialog.Memo1->toPlainText(), shown);
        // Under the scripted prompt the message arrives as an error box.
        QCOMPARE(m_prompt.messages().size(), 1);
        QCOMPARE(m_prompt.messages().first().kind, QStringLiteral("error"));
        QCOMPARE(m_prompt.messages().first().caption, QStringLiteral("Mensagem"));
        QCOMPARE(m_prompt.lastText(), shown);
    }

    // A row another station holds, asked for at once or waited for in the
    // station's transaction until its lock time-out: the operator reads the
    // station's own words.
    void aLockHeldByAnotherStationIsExplained_data()
    {
        QTest::addColumn<QString>("lock");
        // The clause is appended to the same select. With nowait the server refuses at once;
        // without it the statement waits until the lock time-out expires. Both end in 55P03, so
        // the operator reads the same text.
        QTest::newRow("taken at once") << QStringLiteral("for update nowait");
        QTest::newRow("waited for until the lock time-out") << QStringLiteral("for update");
    }

    void aLockHeldByAnotherStationIsExplained()
    {
        QFETCH(QString, lock);
        // The row lock lasts as long as this transaction, so it stays open until the operator's
        // attempt has failed.
        m_admin.startTransaction();
        m_admin.execute(QStringLiteral("select * from pai where id = 1 for update"));
        // Shortened from the 5000 set again below, so that the waiting case ends quickly.
        m_db.setLockTimeout(200);
        std::optional<DbError> error;
        {
            // The block ends the transaction object before the time-out is changed again:
            // PostgreSQL refuses further commands in a transaction in which a statement has
            // failed.
            db::Transaction transaction(m_db);
            error = errorOf(m_db, QStringLiteral("select * from pai where id = 1 ") + lock);
        }
        // The time-out is restored and the lock released before the first check, because a failing
        // QVERIFY leaves the function at once and later tests would inherit both.
        m_db.setLockTimeout(5000);
        m_admin.rollback();
        QVERIFY(error);
        QCOMPARE(error->sqlState(), QStringLiteral("55P03"));
        TF_Erro dialog(m_db);
        dialog.Translate(*error);
        QCOMPARE(m_prompt.lastText(),
                 QStringLiteral(
                     "A ordem de produção (ou a caixa) está sendo gravada por outra estação neste momento "
                     "e a operação não foi concluída. Aguarde alguns segundos e tente novamente."));
    }

    void theStationsOwnTextsPassUnchanged()
    {
        TF_Erro dialog(m_db);
        // A plain exception has no SQLSTATE, so the technical information is the bare text,
        // without the "ERROR:" prefix.
        dialog.Translate(std::runtime_error("Tipo de dado inválido!"));
        QCOMPARE(dialog.sMensagemTecnica, QStringLiteral("Tipo de dado inválido!"));
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Tipo de dado inválido!"));
        // The exception to the rule: this DbError has no SQLSTATE either, yet the operator reads
        // the lost-connection wording instead of the English text.
        dialog.Translate(DbError(QStringLiteral("Not connected to the database")));
        QCOMPARE(m_prompt.lastText(), LostConnection);
    }

    void aFailingTranslationStillShowsTheError()
    {
        // A connection of its own, since its backend is about to be terminated and the other tests
        // still need m_db.
        Database station;
        station.open(m_test.conninfoAs(QStringLiteral("operador")));
        // Lost inside a transaction, the connection is not reset under it.
        station.startTransaction();
        const QVariant pid = station.execute(QStringLiteral("select pg_backend_pid()")).rows.at(0).at(0);
        // The second argument makes the server wait up to 10000 ms for the backend to end. Without
        // the wait, the next statement could still be answered by the old session.
        m_admin.execute(QStringLiteral("select pg_terminate_backend($1, 10000)"), {pid});
        const auto error = errorOf(station, QStringLiteral("select 1"));
        QVERIFY(error);
        QVERIFY(!station.isConnected());

        TF_Erro dialog(station); // the translation runs on the dead connection
        dialog.Translate(*error);
        QCOMPARE(m_prompt.messages().size(), 1);
        // With no translation to be had, the operator reads the error's own message, in a single
        // box, and the failed translation adds no second one.
        QCOMPARE(m_prompt.lastText(), error->message());
        QVERIFY(dialog.sMensagemTecnica.contains(error->message()));
    }

    // Lost outside a transaction, the translation runs on a new session,
    // whose server text would tell the operator to close the window; the
    // station's own words say it reconnects.
    void aLostConnectionSaysTheStationReconnects()
    {
        Database station;
        station.open(m_test.conninfoAs(QStringLiteral("operador")));
        // No transaction is open on this station, which is the only difference in the set-up from
        // the test above.
        const QVariant pid = station.execute(QStringLiteral("select pg_backend_pid()")).rows.at(0).at(0);
        m_admin.execute(QStringLiteral("select pg_terminate_backend($1, 10000)"), {pid});
        const auto error = errorOf(station, QStringLiteral("select 1"));
        QVERIFY(error);
        QVERIFY(error->isConnectionLost());

        TF_Erro dialog(station);
        dialog.Translate(*error);
        QCOMPARE(m_prompt.lastText(), error->message());
        QVERIFY2(m_prompt.lastText().contains(QStringLiteral("a estação se reconecta")),
                 qPrintable(m_prompt.lastText()));
        // Class 08 is the SQLSTATE class for connection exceptions; the last three characters are
        // left open.
        QVERIFY(dialog.sMensagemTecnica.startsWith(QStringLiteral("ERROR:  08")));

        // The server's own text for the class, as other clients get it.
        for (const char *technical : {"ERROR:  08006: server closed the connection unexpectedly",
                                      "ERROR:  57P01: terminating connection due to administrator command",
                                      "server closed the connection unexpectedly"}) {
            // Asks the server's translation directly over the healthy m_db, with two coded texts
            // and one that has no SQLSTATE, so the wording has to be recognised from the text
            // alone. contains() is case-sensitive: the server's sentence begins with a capital A,
            // unlike the station's own above.
            const QString text = m_db.execute(QStringLiteral("select pkg_erro.mensagem_erro($1)"),
                                              {QString::fromLatin1(technical)})
                                     .rows.at(0)
                                     .at(0)
                                     .toString();
            QVERIFY2(text.contains(QStringLiteral("A estação se reconecta")) &&
                         !text.contains(QStringLiteral("Feche a janela")),
                     qPrintable(text));
        }
    }

    void theDialogShowsTheMessageAndCopiesTheTechnicalInformation()
    {
        const auto error = errorOf(m_db, QStringLiteral("insert into pai values (1)"));
        QVERIFY(error);
        WidgetPrompt windows;
        // Real windows replace the scripted prompt, so the dialog opens modally and m_prompt must
        // stay empty.
        OperatorPrompt::install(&windows);
        TF_Erro dialog(m_db);
        bool seen = false;
        // Arranged before Translate(), which does not return while the dialog is open. A failed
        // check inside the lambda leaves only the lambda, so the seen flag proves afterwards that
        // it ran.
        onNextModal([&](QWidget *modal) {
            QCOMPARE(modal, &dialog);
            seen = true;
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Mensagem"));
            QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
            QCOMPARE(dialog.Memo1->toPlainText(),
                     QStringLiteral("Registro já cadastrado (chave duplicada: pai_pkey)."));
            QVERIFY(dialog.Memo1->isReadOnly());
            QCOMPARE(dialog.B_OK->text(), QStringLiteral("&OK"));
            QCOMPARE(dialog.CopiarInformacoesTecnicas1->text(),
                     QStringLiteral("Copiar informações técnicas"));
            QCOMPARE(dialog.Fechar1->text(), QStringLiteral("Fechar"));
            // Copied while the dialog is still open; the clipboard is read after it has closed.
            dialog.CopiarInformacoesTecnicas1->trigger();
            QTest::keyClick(dialog.Memo1, Qt::Key_Return); // "Fechar"
            QVERIFY(!dialog.isVisible());
        });
        dialog.Translate(*error);
        // Put back before any check can leave the function, because windows is a local object and
        // must not remain installed once it is gone.
        OperatorPrompt::install(&m_prompt);
        QVERIFY(seen);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(m_prompt.messages().isEmpty());
        // Five lines are expected: a heading, the text shown, an empty line, a second heading and
        // the technical text.
        const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(copied.size(), 5);
        QCOMPARE(copied.at(0), QStringLiteral("****** Mensagem Exibida ******"));
        QCOMPARE(copied.at(1), QStringLiteral("Registro já cadastrado (chave duplicada: pai_pkey)."));
        QCOMPARE(copied.at(2), QString());
        QCOMPARE(copied.at(3), QStringLiteral("****** Mensagem Técnica ******"));
        QCOMPARE(copied.at(4), QStringLiteral("ERROR:  23505: ") + error->message());
    }

    void accountingInconsistenciesAreListedNotShownAsAnError()
    {
        const DbError error = accountingError(2);
        QVERIFY(error.message().contains(QLatin1String("CTB_ONLINE")));
        QCOMPARE(inconsistencyRows(), 0); // the raise undid the accounting

        TF_Erro dialog(m_db);
        int rows = -1;
        QString total;
        QString description;
        QStringList titles;
        // The values are copied into locals while the window is open and compared after
        // Translate() has returned, so the checks do not depend on how long the window lives.
        onNextModal([&](QWidget *modal) {
            auto *window = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(modal);
            QVERIFY(window);
            QCOMPARE(window->windowTitle(), QStringLiteral("Inconsistências Contábeis"));
            QAbstractItemModel *model = window->cxGrid1->model();
            rows = model->rowCount();
            for (int c = 0; c < model->columnCount(); ++c)
                titles << model->headerData(c, Qt::Horizontal).toString();
            description = model->index(0, 5).data().toString();
            total = window->lblTotal->text();
            QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("CHAVE1"));
            // Row 1 is the second inconsistency, i = 2: '2026-03-02 10:00' is shown day first and
            // with seconds.
            QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("02/03/2026 10:00:00"));
            QVERIFY(!window->sEmpresaContabil.isEmpty());
            QVERIFY(window->sPeriodoContabil.contains(QLatin1String(" a ")));
            // Closes the modal window, which lets Translate() return.
            window->B_Sair->click();
        });
        dialog.Translate(error);
        QCOMPARE(rows, 2);
        // The extra parentheses keep the commas inside the braces from being taken as macro
        // arguments.
        QCOMPARE(titles, (QStringList{QStringLiteral("Empresa"), QStringLiteral("Data"),
                                      QStringLiteral("Chave"), QStringLiteral("Espécie"),
                                      QStringLiteral("Documento"), QStringLiteral("Descrição")}));
        // 300 characters were recorded and the window's model holds 250 of them.
        QCOMPARE(description.size(), 250);
        QCOMPARE(total, QStringLiteral("Total: 2"));
        QVERIFY(m_prompt.messages().isEmpty()); // never the error dialog
        QVERIFY(!dialog.isVisible());
        QCOMPARE(inconsistencyRows(), 0); // cleared afterwards
    }

    void anEmptyInconsistencyListShowsNothing()
    {
        // Raises the accounting's marker alone, with no inconsistency recorded beforehand.
        const auto error = errorOf(m_db, QStringLiteral("do $$ begin raise exception 'CTB_ONLINE'; end $$"));
        QVERIFY(error);
        // No window is expected, so a watcher counts instead of a handler waiting for one. Should
        // a window appear after all, the watcher closes it and the test fails on the count rather
        // than hanging.
        InconsistencyWindowWatcher watcher;
        TF_Erro dialog(m_db);
        dialog.Translate(*error);
        QCOMPARE(watcher.shown, 0);
        QVERIFY(m_prompt.messages().isEmpty());
        QCOMPARE(inconsistencyRows(), 0);
    }

    // The test's own application object stands for a host's: guarded
    // connections still bring a handler's exception to the error dialog.
    void guardedHandlersReachTheErrorDialog()
    {
        TF_Erro dialog(m_db);
        ExceptionHandler::install([&](const std::exception &e) { dialog.Translate(e); });
        QPushButton button;
        int clicks = 0;
        // An exception must not escape from a slot into Qt's event delivery; the guarded
        // connection passes it to the installed handler instead.
        connectGuarded(&button, &QPushButton::clicked, &button, [&] {
            // Counted before the insert throws, so one click shows that the handler ran and the
            // message shows where its exception went.
            ++clicks;
            m_db.execute(QStringLiteral("insert into pai values (1)"));
        });
        QTest::mouseClick(&button, Qt::LeftButton);
        // The installed handler refers to the local dialog, so it is removed before the dialog
        // goes out of scope.
        ExceptionHandler::install({});
        QCOMPARE(clicks, 1);
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Registro já cadastrado (chave duplicada: pai_pkey)."));
    }

    void theModuleInstallsTheDialogsAndRemovesThemOnRelease()
    {
        // Opened with libpq directly, as a host application would hold it. The test owns this
        // connection and closes it itself, after the module has been released.
        PGconn *host = PQconnectdb(m_test.conninfoAs(QStringLiteral("operador")).toUtf8().constData());
        QCOMPARE(PQstatus(host), CONNECTION_OK);
        const DbError refusal(QStringLiteral("Ordem encerrada."), QStringLiteral("ZP001"));
        ModuleRuntime::dbSync(host);
        QVERIFY(TF_PesquisaGlobal5::instance()); // the shared search dialog lives as long
        // No dialog is created here: the refusal reaches the prompt through the handler that is in
        // place after dbSync().
        ExceptionHandler::handle(refusal);
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Ordem encerrada."));
        ModuleRuntime::release();
        QVERIFY(!TF_PesquisaGlobal5::instance());
        // After the release the raw English text arrives, which shows that the module's handler is
        // no longer in place.
        ExceptionHandler::handle(DbError(QStringLiteral("division by zero"), QStringLiteral("22012")));
        QCOMPARE(m_prompt.lastText(), QStringLiteral("division by zero")); // untranslated again
        PQfinish(host);
    }
};

// Supplies main() with the application object that the widgets, the clipboard and the event filter
// need. The moc file is included below because the Q_OBJECT class is declared in this source file
// and not in a header.
QTEST_MAIN(ErrorDialogTest)
#include "tst_errordialog.moc"
