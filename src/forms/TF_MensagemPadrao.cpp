/*
 * Builds a fixed-size message box whose three buttons close it with distinct result codes, and a
 * function that runs it once with only btnOk showing. The constructor leaves the three buttons
 * visible, so whoever runs the box hides the ones it does not want before exec. The text, font and
 * DisparaSomErro must also be set by then, since showEvent reads the flag.
 */
#include "TF_MensagemPadrao.h"

#include "FormUtils.h"
#include "MessageText.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

TF_MensagemPadrao::TF_MensagemPadrao(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("F_MensagemPadrao"));
    setFixedSize(710, 295);

    pnlMsg = new QFrame(this);
    pnlMsg->setObjectName(QStringLiteral("pnlMsg"));
    pnlMsg->setFrameShape(QFrame::Panel);
    pnlMsg->setFrameShadow(QFrame::Sunken);
    lblMsg = new QLabel(pnlMsg);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setTextFormat(Qt::PlainText);
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    QPalette palette = lblMsg->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    lblMsg->setPalette(palette);
    QFont font = lblMsg->font();
    font.setBold(true);
    font.setPixelSize(19);
    lblMsg->setFont(font);
    auto *panelLayout = new QVBoxLayout(pnlMsg);
    panelLayout->addWidget(lblMsg);

    btnOk = new QPushButton(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnSim = new QPushButton(this);
    btnSim->setObjectName(QStringLiteral("btnSim"));
    btnNao = new QPushButton(this);
    btnNao->setObjectName(QStringLiteral("btnNao"));
    // exec() returns the code given to done(). ResultOk equals QDialog::Accepted, while 6 and 7 do
    // not, so a caller that offers btnSim must compare with ResultYes.
    connect(btnOk, &QPushButton::clicked, this, [this] { done(ResultOk); });
    connect(btnSim, &QPushButton::clicked, this, [this] { done(ResultYes); });
    connect(btnNao, &QPushButton::clicked, this, [this] { done(ResultNo); });

    // Hidden buttons take no room in the layout, so the two stretches keep whichever remain
    // centred.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSim);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnNao);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlMsg, 1);
    layout->addLayout(buttons);
    retranslateUi();
}

void TF_MensagemPadrao::retranslateUi()
{
    setWindowTitle(tr("Mensagem"));
    btnOk->setText(tr("Ok"));
    btnSim->setText(tr("&Sim"));
    btnNao->setText(tr("&Não"));
}

void TF_MensagemPadrao::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TF_MensagemPadrao::showEvent(QShowEvent *event)
{
    FormUtils::centerOnScreen(this);
    QDialog::showEvent(event);
    if (DisparaSomErro)
        m_somErro.play();
}

void MostraMensagemPadrao(const QString &text, int size, bool sound)
{
    TF_MensagemPadrao message;
    QFont font = message.lblMsg->font();
    // QFont holds either a pixel or a point size, so this replaces the constructor's 19 pixels;
    // bold stays.
    font.setPointSize(size);
    message.lblMsg->setFont(font);
    message.lblMsg->setText(MessageText::forDisplay(MessageText::trimmed(text)));
    message.DisparaSomErro = sound;
    message.btnSim->hide();
    message.btnNao->hide();
    message.btnOk->show();
    // Blocks until the box closes, so the local object outlives its use.
    message.exec();
}
