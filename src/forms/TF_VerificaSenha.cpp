/*
 * Asks for a user and password and ends with Accepted only after LoginCheck has connected with
 * them. Each showing starts in FormShow with Conectou false; the OK button and Enter in Senha both
 * run SpeedButton2Click, which makes the try. Every closing passes through done, which clears the
 * password and, unless accepted, Conectou.
 */
#include "TF_VerificaSenha.h"

#include "CaseLineEdit.h"

#include "core/ExceptionHandler.h"
#include "core/LoginCheck.h"
#include "core/OperatorPrompt.h"
#include "core/SqlHelpers.h"

#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

TF_VerificaSenha::TF_VerificaSenha(db::Database &database, QWidget *parent)
    : TFilter5(parent), Query1(database), m_db(&database)
{
    setObjectName(QStringLiteral("TF_VerificaSenha"));
    Query1.setSql(QStringLiteral("SELECT /*PRG #4760*/ 1 UM"));

    Label1 = new QLabel(clientArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    Usuario = new CaseLineEdit(CaseLineEdit::Case::Upper, clientArea());
    Usuario->setObjectName(QStringLiteral("Usuario"));
    Senha = new QLineEdit(clientArea());
    Senha->setObjectName(QStringLiteral("Senha"));
    Senha->setEchoMode(QLineEdit::Password);

    auto *fields = new QFormLayout;
    m_usuarioLabel = new QLabel(clientArea());
    m_senhaLabel = new QLabel(clientArea());
    fields->addRow(m_usuarioLabel, Usuario);
    fields->addRow(m_senhaLabel, Senha);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(Label1);
    layout->addLayout(fields);

    // UsuarioExit.
    connect(Usuario, &QLineEdit::editingFinished, this,
            [this] { Usuario->setText(Usuario->text().toUpper()); });
    // Enter in Senha runs OK; installed after the base's Enter-as-Tab, so it sees the key first.
    qApp->installEventFilter(this);
    TF_VerificaSenha::retranslateUi();
}

void TF_VerificaSenha::retranslateUi()
{
    TFilter5::retranslateUi();
    setWindowTitle(tr("Login"));
    Label1->setText(tr("Digite o nome do usuário e a senha"));
    m_usuarioLabel->setText(tr("Usuário"));
    m_senhaLabel->setText(tr("Senha"));
}

void TF_VerificaSenha::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    // Reading the user name may fail, and the guard keeps that inside the event handler.
    ExceptionHandler::guard([this] { FormShow(); });
}

void TF_VerificaSenha::FormShow()
{
    // An acceptance from an earlier showing must not count for this one.
    Conectou = false;
    Usuario->setText(UsuarioBanco(*m_db));
    Senha->setFocus();
}

bool TF_VerificaSenha::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on the whole application, so everything except Enter in Senha has to be
    // passed on to the base.
    if (watched == Senha && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ExceptionHandler::guard([this] { SpeedButton2Click(); });
            // Stops the key here; otherwise it would go on to be treated as Tab as well.
            return true;
        }
    }
    return TFilter5::eventFilter(watched, event);
}

void TF_VerificaSenha::SpeedButton2Click()
{
    // Checked first, so pressing OK during the wait neither tries a login nor records one.
    if (const int wait = LoginCheck::secondsToWait(); wait > 0) {
        prompt().error(
            tr("Senha incorreta três vezes seguidas. Aguarde %1 segundos e tente novamente.").arg(wait));
        Senha->setFocus();
        return;
    }
    // If this throws, the lines below are skipped, so a lost connection is not recorded as a wrong
    // password.
    Query1.open();
    Query1.close();
    Conectou = LoginCheck::connects(*m_db, Usuario->text(), Senha->text());
    LoginCheck::recordTry(Conectou);
    if (Conectou) {
        // Closes through done with Accepted, which leaves Conectou true for the caller.
        TFilter5::SpeedButton2Click();
        return;
    }
    prompt().error(tr("Senha e usuário não combinam !"));
    Senha->setFocus();
    Senha->selectAll();
}

void TF_VerificaSenha::SpeedButton1Click()
{
    Conectou = false;
    TFilter5::SpeedButton1Click();
}

void TF_VerificaSenha::done(int result)
{
    // Esc gets here without passing through SpeedButton1Click, so the flag is cleared here too.
    if (result != Accepted)
        Conectou = false;
    Senha->setText(QString()); // the password does not outlive the dialog
    TFilter5::done(result);
}
