#include "TF_Mensagem.h"

#include <QGuiApplication>
#include <QScreen>

#include "CaptionPanel.h"
#include "FormUtils.h"
#include "MessageText.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

const QColor TF_Mensagem::DarkRed(191, 0, 0);

namespace {

QToolButton *speedButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumSize(110, 32);
    return button;
}

void useDarkRedBold(QWidget *w)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, TF_Mensagem::DarkRed);
    w->setPalette(palette);
    QFont font = w->font();
    font.setBold(true);
    w->setFont(font);
}

} // namespace

TF_Mensagem::TF_Mensagem(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("F_Mensagem"));
    setFixedSize(760, 222);

    Panel1 = new CaptionPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    useDarkRedBold(Panel1);
    QFont captionFont = Panel1->font();
    captionFont.setPixelSize(27);
    Panel1->setFont(captionFont);
    SpeedButton2 = speedButton(Panel1, "SpeedButton2", QString());
    SpeedButton1 = speedButton(Panel1, "SpeedButton1", QString());
    SpeedButton3 = speedButton(Panel1, "SpeedButton3", QString());
    // The buttons keep an ordinary font whatever size the caption takes.
    for (QToolButton *button : {SpeedButton2, SpeedButton1, SpeedButton3})
        button->setFont(QFont());
    Panel1->bottomRow()->addStretch(1);
    Panel1->bottomRow()->addWidget(SpeedButton2);
    Panel1->bottomRow()->addWidget(SpeedButton1);
    Panel1->bottomRow()->addWidget(SpeedButton3);
    Panel1->bottomRow()->addStretch(1);
    connect(SpeedButton1, &QToolButton::clicked, this, &TF_Mensagem::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TF_Mensagem::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TF_Mensagem::SpeedButton3Click);

    pnlMsgLinhas = new QFrame(this);
    pnlMsgLinhas->setObjectName(QStringLiteral("pnlMsgLinhas"));
    pnlMsgLinhas->setFrameShape(QFrame::Panel);
    pnlMsgLinhas->setFrameShadow(QFrame::Sunken);
    lblPnlMsg = new QLabel(pnlMsgLinhas);
    lblPnlMsg->setObjectName(QStringLiteral("lblPnlMsg"));
    lblPnlMsg->setTextFormat(Qt::PlainText);
    lblPnlMsg->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblPnlMsg->setWordWrap(true);
    useDarkRedBold(lblPnlMsg);
    btnOkMsg = new QPushButton(pnlMsgLinhas);
    btnOkMsg->setObjectName(QStringLiteral("btnOkMsg"));
    connect(btnOkMsg, &QPushButton::clicked, this, &TF_Mensagem::btnOkMsgClick);
    auto *lines = new QVBoxLayout(pnlMsgLinhas);
    lines->addWidget(lblPnlMsg, 1);
    lines->addWidget(btnOkMsg, 0, Qt::AlignHCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1, 1);
    layout->addWidget(pnlMsgLinhas, 1);
    retranslateUi();
}

void TF_Mensagem::retranslateUi()
{
    SpeedButton2->setText(tr("&Sim"));
    SpeedButton1->setText(tr("&Ok <F5>"));
    SpeedButton3->setText(tr("&Não"));
    btnOkMsg->setText(tr("&Ok <F5>"));
}

void TF_Mensagem::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TF_Mensagem::SpeedButton1Click()
{
    accept();
}

void TF_Mensagem::SpeedButton2Click()
{
    FormUtils::clearActiveControl(this);
    accept();
}

void TF_Mensagem::SpeedButton3Click()
{
    FormUtils::clearActiveControl(this);
    reject();
}

void TF_Mensagem::btnOkMsgClick()
{
    accept();
}

void TF_Mensagem::showEvent(QShowEvent *event)
{
    FormUtils::centerOnScreen(this);
    QDialog::showEvent(event);
    if (!Panel1->text().trimmed().isEmpty())
        pnlMsgLinhas->hide();
    m_somErro.play();
}

void TF_Mensagem::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F5:
        SpeedButton1->click();
        break;
    case Qt::Key_Escape:
        break; // the operator must answer; Esc does not close the message
    default:
        QDialog::keyPressEvent(event);
    }
}

void ExibeMensagem(const QString &text, int size)
{
    TF_Mensagem message;
    message.Panel1->setText(QString());
    message.Panel1->hide();
    message.pnlMsgLinhas->show();
    message.lblPnlMsg->setText(MessageText::forDisplay(text));
    QFont font = message.lblPnlMsg->font();
    font.setPointSize(size);
    message.lblPnlMsg->setFont(font);
    // A long text is never cut: the window grows to hold it, up to the
    // screen's height, and beyond that the type gets smaller.
    const QMargins margens = message.pnlMsgLinhas->layout()->contentsMargins();
    const int moldura = 2 * message.pnlMsgLinhas->frameWidth();
    const int largura = 760 - margens.left() - margens.right() - moldura;
    const int extra = margens.top() + margens.bottom() + moldura + message.pnlMsgLinhas->layout()->spacing() +
                      message.btnOkMsg->sizeHint().height();
    const QScreen *tela = message.screen() ? message.screen() : QGuiApplication::primaryScreen();
    const int maxima = tela ? tela->availableGeometry().height() - 40 : 700;
    while (true) {
        const int altura = message.lblPnlMsg->heightForWidth(largura) + extra;
        if (altura <= 222) {
            break;
        }
        if (altura <= maxima || font.pointSize() <= 10) {
            message.setFixedSize(760, qMin(altura, maxima));
            break;
        }
        font.setPointSize(font.pointSize() - 1);
        message.lblPnlMsg->setFont(font);
    }
    // Repaint what is pending before the message takes over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    message.exec();
}
