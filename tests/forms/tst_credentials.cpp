// The credential dialogs against the real server: roles with known
// passwords, typed like an operator.

#include "ModalDriver.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "TestRole.h"

#include "core/LoginCheck.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "forms/CaseLineEdit.h"
#include "forms/TF_LoginLiberacaoPesagemDesossa.h"
#include "forms/TF_VerificaSenha.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

using db::Database;

namespace {

void retype(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

const QString SenhaNaoCombina = QStringLiteral("Senha e usuário não combinam !");
const QString SemPermissao = QStringLiteral(
    "Usuário sem permissão para liberação! Verifique as permissões no cadastro de funcionário!");

} // namespace

class CredentialsTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    Database m_db; // the station's connection, as the operator
    ScriptedPrompt m_prompt;
    std::unique_ptr<TestRole> m_supervisor; // may release
    std::unique_ptr<TestRole> m_clerk;      // may not

    qint64 roleOid(const QString &name)
    {
        db::SqlQuery query(m_db);
        query.setSql(QStringLiteral("select oid::bigint from pg_roles where rolname = :NAME"));
        query.bind(QStringLiteral("NAME"), name);
        query.open();
        return query.value(0).toLongLong();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_supervisor = std::make_unique<TestRole>(m_test, TestRole::Release::Allowed);
        m_clerk = std::make_unique<TestRole>(m_test, TestRole::Release::Denied);
        m_db.open(m_test.conninfoAs(QStringLiteral("operador")));
    }

    void cleanupTestCase()
    {
        m_db.close();
        m_supervisor.reset();
        m_clerk.reset();
    }

    void init() { m_prompt.clear(); }

    // A trust, peer or ident rule would let anyone in whatever the password.
    void theClusterAsksEveryConnectionForAPassword()
    {
        Database admin;
        admin.open(TestDatabase::adminConninfo());
        const db::Result rules = admin.execute(QStringLiteral(
            "select count(*) filter (where auth_method not in ('scram-sha-256', 'reject')), count(*) "
            "from pg_hba_file_rules where error is null"));
        QCOMPARE(rules.rows.at(0).at(0).toLongLong(), 0);
        QVERIFY(rules.rows.at(0).at(1).toLongLong() > 0);
    }

    void onlyTheRightPasswordProvesTheUser_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        const QString name = m_supervisor->name();
        const QString password = m_supervisor->password();
        QTest::newRow("right password") << name << password << true;
        QTest::newRow("user typed in upper case") << name.toUpper() << password << true;
        QTest::newRow("user with spaces around")
            << QStringLiteral("  ") + name + QStringLiteral(" ") << password << true;
        QTest::newRow("wrong password") << name << QStringLiteral("0123abcd") << false;
        QTest::newRow("password in upper case") << name << password.toUpper() << false;
        QTest::newRow("empty password") << name << QString() << false;
        QTest::newRow("unknown user") << QStringLiteral("ninguem_aqui") << password << false;
        QTest::newRow("conninfo in the user name")
            << name + QStringLiteral(" password=") + password << password << false;
        // operador's password is in the cluster's passfile: it must not count.
        QTest::newRow("passfile not used") << QStringLiteral("operador") << QStringLiteral("errada") << false;
    }

    void onlyTheRightPasswordProvesTheUser()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        QCOMPARE(LoginCheck::connects(m_db, user, password), accepted);
    }

    void anEmptyPasswordIsNeverTakenFromTheEnvironment()
    {
        qputenv("PGPASSWORD", m_supervisor->password().toUtf8());
        const bool accepted = LoginCheck::connects(m_db, m_supervisor->name(), QString());
        qunsetenv("PGPASSWORD");
        QVERIFY(!accepted);
        QVERIFY(LoginCheck::connects(m_db, m_supervisor->name(), m_supervisor->password()));
    }

    void noConnectionNoLogin()
    {
        Database closed;
        QVERIFY(!LoginCheck::connects(closed, m_supervisor->name(), m_supervisor->password()));
    }

    void verificaSenhaKeepsAskingUntilThePasswordMatches()
    {
        TF_VerificaSenha dialog(m_db);
        QStringList seen;
        onNextModal([&](QWidget *) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Login"));
            QCOMPARE(dialog.Label1->text(), QStringLiteral("Digite o nome do usuário e a senha"));
            QCOMPARE(dialog.Usuario->text(), QStringLiteral("OPERADOR"));
            QVERIFY(dialog.Senha->hasFocus());
            QCOMPARE(dialog.Senha->echoMode(), QLineEdit::Password);
            retype(dialog.Usuario, m_supervisor->name());
            QCOMPARE(dialog.Usuario->text(), m_supervisor->name().toUpper());
            // A wrong password: the message, and the dialog stays.
            retype(dialog.Senha, QStringLiteral("ERRADA"));
            QCOMPARE(dialog.Senha->text(), QStringLiteral("errada"));
            QTest::keyClick(dialog.Senha, Qt::Key_Return);
            seen = m_prompt.texts();
            QVERIFY(dialog.isVisible());
            QVERIFY(!dialog.Conectou);
            QVERIFY(dialog.Senha->hasFocus());
            // The right one, typed in capitals: the edit makes it lower case.
            retype(dialog.Senha, m_supervisor->password().toUpper());
            QTest::keyClick(dialog.Senha, Qt::Key_Return);
            QVERIFY(!dialog.isVisible());
        });
        const int result = dialog.exec();
        QCOMPARE(seen, QStringList{SenhaNaoCombina});
        QCOMPARE(m_prompt.messages().first().kind, QStringLiteral("error"));
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(dialog.Conectou);
        QCOMPARE(dialog.Usuario->text(), m_supervisor->name().toUpper());
        QVERIFY(dialog.Senha->text().isEmpty());
    }

    void verificaSenhaCancelledIsNotConnected()
    {
        TF_VerificaSenha dialog(m_db);
        onNextModal([&](QWidget *) {
            retype(dialog.Senha, QStringLiteral("errada"));
            QTest::keyClick(dialog.Senha, Qt::Key_Return);
            QTest::mouseClick(dialog.SpeedButton1, Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(!dialog.Conectou);
        QCOMPARE(m_prompt.texts(), QStringList{SenhaNaoCombina});
        QVERIFY(dialog.Senha->text().isEmpty());
    }

    void liberacao_data()
    {
        QTest::addColumn<bool>("supervisor");
        QTest::addColumn<bool>("rightPassword");
        QTest::addColumn<bool>("conected");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("supervisor, right password") << true << true << true << QStringList();
        QTest::newRow("supervisor, wrong password closes silently")
            << true << false << false << QStringList();
        QTest::newRow("without permission") << false << true << false << QStringList{SemPermissao};
    }

    void liberacao()
    {
        QFETCH(bool, supervisor);
        QFETCH(bool, rightPassword);
        QFETCH(bool, conected);
        QFETCH(QStringList, messages);
        const TestRole &role = supervisor ? *m_supervisor : *m_clerk;
        TF_LoginLiberacaoPesagemDesossa dialog(m_db);
        bool closedByEnter = false;
        onNextModal([&](QWidget *) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Login para Liberação"));
            QCOMPARE(dialog.Label1->text(), QStringLiteral("Digite o nome e a Senha do Usuário"));
            QCOMPARE(dialog.Edit1->text(), QStringLiteral("OPERADOR"));
            QVERIFY(dialog.Edit2->hasFocus());
            QVERIFY(dialog.Edit2->text().isEmpty());
            QCOMPARE(dialog.Edit2->echoMode(), QLineEdit::Password);
            retype(dialog.Edit1, role.name());
            retype(dialog.Edit2, rightPassword ? role.password() : QStringLiteral("errada"));
            // Enter from the user field runs OK at once.
            dialog.Edit1->setFocus();
            QTest::keyClick(dialog.Edit1, Qt::Key_Return);
            closedByEnter = !dialog.isVisible();
        });
        const int result = dialog.exec();
        QVERIFY(closedByEnter);
        QCOMPARE(result, int(conected ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(dialog.Conected, conected);
        QCOMPARE(m_prompt.texts(), messages);
        QCOMPARE(dialog.Username, conected ? role.name().toUpper() : QString());
        QCOMPARE(dialog.UserCode, conected ? roleOid(role.name()) : 0);
        QVERIFY(dialog.Edit2->text().isEmpty());
    }

    void liberacaoEscapeCancels()
    {
        TF_LoginLiberacaoPesagemDesossa dialog(m_db);
        onNextModal([&](QWidget *) {
            retype(dialog.Edit2, m_supervisor->password());
            QTest::keyClick(dialog.Edit2, Qt::Key_Escape);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(!dialog.Conected);
        QVERIFY(dialog.Edit2->text().isEmpty());
    }
};

QTEST_MAIN(CredentialsTest)
#include "tst_credentials.moc"
