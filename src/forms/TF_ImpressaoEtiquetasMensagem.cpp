#include "TF_ImpressaoEtiquetasMensagem.h"

#include "CaptionPanel.h"
#include "FormUtils.h"
#include "TF_Mensagem.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace {

QToolButton *speedButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumSize(100, 28);
    button->setFont(QFont());
    return button;
}

void useDarkRedBold(QWidget *w, int pixelSize)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, TF_Mensagem::DarkRed);
    w->setPalette(palette);
    QFont font = w->font();
    font.setBold(true);
    font.setPixelSize(pixelSize);
    w->setFont(font);
}

} // namespace

TF_ImpressaoEtiquetasMensagem::TF_ImpressaoEtiquetasMensagem(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasMensagem"));
    setFixedSize(896, 130);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    QFont labelFont = Label1->font();
    labelFont.setPixelSize(24);
    Label1->setFont(labelFont);

    Panel1 = new CaptionPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    useDarkRedBold(Panel1, 21);
    SpeedButton2 = speedButton(Panel1, "SpeedButton2", QString());
    SpeedButton3 = speedButton(Panel1, "SpeedButton3", QString());
    SpeedButton1 = speedButton(Panel1, "SpeedButton1", QString());
    Panel1->bottomRow()->addStretch(1);
    Panel1->bottomRow()->addWidget(SpeedButton2);
    Panel1->bottomRow()->addWidget(SpeedButton3);
    Panel1->bottomRow()->addWidget(SpeedButton1);
    Panel1->bottomRow()->addStretch(1);
    connect(SpeedButton2, &QToolButton::clicked, this, &TF_ImpressaoEtiquetasMensagem::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TF_ImpressaoEtiquetasMensagem::SpeedButton3Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TF_ImpressaoEtiquetasMensagem::BitBtn1Click);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Label1);
    layout->addWidget(Panel1, 1);
    retranslateUi();
}

void TF_ImpressaoEtiquetasMensagem::retranslateUi()
{
    SpeedButton2->setText(tr("&Sim"));
    SpeedButton3->setText(tr("&Não"));
    SpeedButton1->setText(tr("&OK"));
}

void TF_ImpressaoEtiquetasMensagem::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton2Click()
{
    FormUtils::clearActiveControl(this);
    resultado = 6;
    accept();
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton3Click()
{
    FormUtils::clearActiveControl(this);
    resultado = 7;
    reject();
}

void TF_ImpressaoEtiquetasMensagem::BitBtn1Click()
{
    resultado = 1;
    accept();
}

void TF_ImpressaoEtiquetasMensagem::showEvent(QShowEvent *event)
{
    FormUtils::centerOnScreen(this);
    QDialog::showEvent(event);
    m_somErro.play();
}

void TF_ImpressaoEtiquetasMensagem::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        SpeedButton3->click(); // Esc answers "&Não"
        return;
    }
    QDialog::keyPressEvent(event);
}
