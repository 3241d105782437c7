#include "TF_Erro.h"

#include "FormUtils.h"
#include "WidgetPrompt.h"

#include "core/ExceptionHandler.h"
#include "core/OperatorPrompt.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TF_Erro::TF_Erro(db::Database &database, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_db(&database), m_translator(database)
{
    setObjectName(QStringLiteral("F_Erro"));
    resize(480, 200);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignTop);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Text, QColor(0, 0, 128)); // navy
    memoPalette.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memoPalette);

    B_OK = new QPushButton(this);
    B_OK->setObjectName(QStringLiteral("B_OK"));
    connect(B_OK, &QPushButton::clicked, this, &TF_Erro::B_OKClick);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    CopiarInformacoesTecnicas1 = PopupMenu1->addAction(QString());
    CopiarInformacoesTecnicas1->setObjectName(QStringLiteral("CopiarInformacoesTecnicas1"));
    connect(CopiarInformacoesTecnicas1, &QAction::triggered, this, &TF_Erro::CopiarInformacoesTecnicas1Click);
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));
    connect(Fechar1, &QAction::triggered, this, &TF_Erro::B_OKClick);
    addAction(Fechar1); // Enter closes from anywhere in the dialog
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(Memo1->mapToGlobal(pos)); });

    auto *body = new QHBoxLayout;
    body->addWidget(Image1);
    body->addWidget(Memo1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(B_OK);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    retranslateUi();
}

void TF_Erro::retranslateUi()
{
    setWindowTitle(tr("Mensagem"));
    B_OK->setText(tr("&OK"));
    CopiarInformacoesTecnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

void TF_Erro::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TF_Erro::Translate(const std::exception &E)
{
    const QString technical = ErrorTranslator::technicalText(E);
    if (ErrorTranslator::isAccountingInconsistency(technical) && janelaInconsistencias()) {
        processaInconsistencias(technical);
        return;
    }
    // Another error while this one is on screen gets a dialog of its own.
    if (isVisible()) {
        TF_Erro another(*m_db, parentWidget());
        another.Translate(E);
        return;
    }

    sMensagemTecnica = technical;
    QString message;
    try {
        message = m_translator.mensagemErro(technical);
    } catch (const std::exception &second) {
        // Typically the connection is gone: the operator still sees the error.
        qWarning().noquote() << "error translation failed:" << ExceptionHandler::textOf(second);
    }
    if (message.trimmed().isEmpty())
        message = ExceptionHandler::textOf(E);
    Memo1->setPlainText(message);
    mostra();
}

void TF_Erro::mostra()
{
    // The dialog is the windows' form of the error box. Under another
    // operator prompt (a scripted one, a tool's) the message goes to that
    // prompt, so nothing waits on a window nobody sees.
    if (!dynamic_cast<WidgetPrompt *>(&OperatorPrompt::instance())) {
        prompt().messageBox(OperatorPrompt::Icon::Error, windowTitle(), Memo1->toPlainText());
        return;
    }
    exec();
}

void TF_Erro::processaInconsistencias(const QString &technical)
{
    m_translator.gravaInconsistencia(technical);
    try {
        mostraInconsistencias();
    } catch (...) {
        // The session's table is emptied whatever happened to the window.
        try {
            m_translator.zeraInconsistencia();
        } catch (const std::exception &second) {
            qWarning().noquote() << "clearing the accounting inconsistencies failed:"
                                 << ExceptionHandler::textOf(second);
        }
        throw;
    }
    m_translator.zeraInconsistencia();
}

void TF_Erro::mostraInconsistencias()
{
    janelaInconsistencias()(*m_db, QApplication::activeWindow());
}

TF_Erro::JanelaInconsistencias &TF_Erro::janelaInconsistencias()
{
    static JanelaInconsistencias janela;
    return janela;
}

void TF_Erro::setJanelaInconsistencias(JanelaInconsistencias janela)
{
    janelaInconsistencias() = std::move(janela);
}

void TF_Erro::B_OKClick()
{
    accept();
}

void TF_Erro::CopiarInformacoesTecnicas1Click()
{
    QGuiApplication::clipboard()->setText(
        ErrorTranslator::technicalInformation(Memo1->toPlainText(), sMensagemTecnica));
}

void TF_Erro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormUtils::centerOnScreen(this);
    B_OK->setFocus();
}
