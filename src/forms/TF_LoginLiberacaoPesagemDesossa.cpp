#include "TF_LoginLiberacaoPesagemDesossa.h"

#include "CaseLineEdit.h"

#include "core/ExceptionHandler.h"
#include "core/LoginCheck.h"
#include "core/OperatorPrompt.h"
#include "core/SqlHelpers.h"
#include "db/DbError.h"

#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

TF_LoginLiberacaoPesagemDesossa::TF_LoginLiberacaoPesagemDesossa(db::Database &database, QWidget *parent,
                                                                 LoginCheck::Purpose purpose)
    : TFilter5(parent), m_db(&database), m_purpose(purpose)
{
    setObjectName(QStringLiteral("TF_LoginLiberacaoPesagemDesossa"));

    Label1 = new QLabel(clientArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(clientArea());
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(clientArea());
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);

    auto *fields = new QFormLayout;
    m_usuarioLabel = new QLabel(clientArea());
    m_senhaLabel = new QLabel(clientArea());
    fields->addRow(m_usuarioLabel, Edit1);
    fields->addRow(m_senhaLabel, Edit2);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(Label1);
    layout->addLayout(fields);

    // Key preview: installed after the base's Enter-as-Tab, so it sees the keys first.
    qApp->installEventFilter(this);
    TF_LoginLiberacaoPesagemDesossa::retranslateUi();
}

void TF_LoginLiberacaoPesagemDesossa::retranslateUi()
{
    TFilter5::retranslateUi();
    setWindowTitle(tr("Login para Liberação"));
    Label1->setText(tr("Digite o nome e a Senha do Usuário"));
    m_usuarioLabel->setText(tr("Usuário"));
    m_senhaLabel->setText(tr("Senha"));
}

void TF_LoginLiberacaoPesagemDesossa::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        ExceptionHandler::guard([this] { FormActivate(); });
    }
}

void TF_LoginLiberacaoPesagemDesossa::FormActivate()
{
    Edit1->setText(UsuarioBanco(*m_db));
    Edit2->setFocus();
}

bool TF_LoginLiberacaoPesagemDesossa::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !isVisible())
        return TFilter5::eventFilter(watched, event);
    // Only the first delivery of a key to this dialog.
    QWidget *active = focusWidget();
    if (watched != (active ? static_cast<QObject *>(active) : this))
        return TFilter5::eventFilter(watched, event);
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ExceptionHandler::guard([this] { B_OkClick(); });
        return true;
    case Qt::Key_Escape:
        ExceptionHandler::guard([this] { B_CancelClick(); });
        return true;
    default:
        return TFilter5::eventFilter(watched, event);
    }
}

void TF_LoginLiberacaoPesagemDesossa::B_OkClick()
{
    Conected = false;
    Username.clear();
    UserCode = 0;
    if (const int wait = LoginCheck::secondsToWait(); wait > 0) {
        prompt().error(
            tr("Senha incorreta três vezes seguidas. Aguarde %1 segundos e tente novamente.").arg(wait));
        Edit2->setFocus();
        return;
    }
    LoginCheck::Release release = LoginCheck::Release::Refused;
    try {
        release = LoginCheck::release(*m_db, Edit1->text(), Edit2->text(), m_purpose);
    } catch (const db::DbError &) {
        // The server did not answer in time: the attempt is over, and the
        // station's error box says why. Not a wrong password.
        done(Rejected);
        throw;
    }
    LoginCheck::recordTry(release != LoginCheck::Release::Refused);
    if (release == LoginCheck::Release::Granted) {
        Conected = true;
        Username = Edit1->text().trimmed().toUpper();
        UserCode = LoginCheck::userCode(*m_db, Username);
    } else if (release == LoginCheck::Release::NotAllowed && m_purpose == LoginCheck::Purpose::SecondCopy) {
        prompt().standardMessage(tr("Usuário sem permissão para emitir segunda via de etiqueta! Verifique as "
                                    "permissões no cadastro de funcionário!"),
                                 27, true);
    } else if (release == LoginCheck::Release::NotAllowed) {
        prompt().largeMessage(tr("Usuário sem permissão para liberação! Verifique as permissões no "
                                 "cadastro de funcionário!"),
                              27);
    }
    done(Conected ? Accepted : Rejected);
}

void TF_LoginLiberacaoPesagemDesossa::B_CancelClick()
{
    Conected = false;
    done(Rejected);
}

void TF_LoginLiberacaoPesagemDesossa::done(int result)
{
    Edit2->setText(QString()); // the password does not outlive the dialog
    TFilter5::done(result);
}
