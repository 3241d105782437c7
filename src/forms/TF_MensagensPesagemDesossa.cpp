/*
 * Asks the operator to continue or cancel after a message, and records how the dialog ended in two
 * flags. The flags are reset at each showing and hold the answer once it closes, so they must be
 * read before the next showing. Call setMensagem before showing it.
 */
#include "TF_MensagensPesagemDesossa.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_MensagensPesagemDesossa::TF_MensagensPesagemDesossa(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TF_MensagensPesagemDesossa"));
    setModal(true);
    setMinimumWidth(560);
    auto *layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: rgb(191, 0, 0); font-weight: bold;"));
    layout->addWidget(Label1, 1);
    auto *botoes = new QHBoxLayout;
    BtnContinuar = new QPushButton(this);
    BtnContinuar->setObjectName(QStringLiteral("BtnContinuar"));
    BtnCancelar = new QPushButton(this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    botoes->addStretch();
    botoes->addWidget(BtnContinuar);
    botoes->addWidget(BtnCancelar);
    botoes->addStretch();
    layout->addLayout(botoes);
    connect(BtnContinuar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancelar, &QPushButton::clicked, this, [this] {
        // Set before reject(), which runs done() and closes the dialog, so both flags agree when
        // the caller regains control.
        CanceladoPeloBotao = true;
        reject();
    });
    // Enter cancels unless the focus has moved to BtnContinuar.
    BtnCancelar->setDefault(true);
    retranslateUi();
}

void TF_MensagensPesagemDesossa::setMensagem(const QString &texto, int fonte)
{
    Label1->setText(texto);
    QFont f = Label1->font();
    f.setPointSize(fonte);
    f.setBold(true);
    Label1->setFont(f);
}

void TF_MensagensPesagemDesossa::showEvent(QShowEvent *event)
{
    // The same object can be shown again, so the previous answer must not linger.
    Cancelou = false;
    CanceladoPeloBotao = false;
    QDialog::showEvent(event);
    m_somErro.play();
}

void TF_MensagensPesagemDesossa::done(int result)
{
    // accept(), reject(), Esc and the window's close button all pass through here. Esc therefore
    // gives Cancelou true with CanceladoPeloBotao still false.
    Cancelou = result != QDialog::Accepted;
    QDialog::done(result);
}

void TF_MensagensPesagemDesossa::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TF_MensagensPesagemDesossa::retranslateUi()
{
    setWindowTitle(tr("Mensagem"));
    BtnContinuar->setText(tr("&Continuar"));
    BtnContinuar->setToolTip(tr("Liberação para Aceitar o Peso"));
    BtnCancelar->setText(tr("Cancela&r"));
    BtnCancelar->setToolTip(tr("Fecha a Janela"));
}
