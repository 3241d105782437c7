/*
 * Shows one box's details and takes the reason for printing its label again, accepting only a code
 * the database knows. The box is read once, in the constructor; when that fails, the refusal text
 * is kept and exec shows it instead of the dialog. Typed codes and codes picked in the search both
 * go through edtMotivoExit, whose answer decides whether SpeedButton2Click may accept. The caller
 * reads motivo() after the dialog has been accepted.
 */
#include "TF_Impressao2Via.h"

#include "core/Formats.h"
#include "core/OperatorPrompt.h"
#include "forms/TF_PesquisaGlobal5.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

// Keeps only a pointer to copia, which must therefore outlive the dialog.
TF_Impressao2Via::TF_Impressao2Via(SecondCopy &copia, qint64 idLoteEntrada, QWidget *parent)
    : TFilter5(parent), m_copia(&copia)
{
    setObjectName(QStringLiteral("TF_Impressao2Via"));
    m_etiqueta = copia.etiqueta(idLoteEntrada, &m_recusa);
    auto *layout = new QVBoxLayout(clientArea());
    auto *linha = new QHBoxLayout;
    m_lblMotivo = new QLabel(clientArea());
    edtMotivo = new QLineEdit(clientArea());
    // Digits only: the reason is a code, never text for a statement.
    edtMotivo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtMotivo));
    btnMotivo = new QToolButton(clientArea());
    btnMotivo->setObjectName(QStringLiteral("btnMotivo"));
    txtMotivo = new QLabel(QStringLiteral("-"), clientArea());
    linha->addWidget(m_lblMotivo);
    linha->addWidget(edtMotivo);
    linha->addWidget(btnMotivo);
    linha->addWidget(txtMotivo, 1);
    layout->addLayout(linha);
    lblDetalhes = new QLabel(clientArea());
    layout->addWidget(lblDetalhes);
    // The event filter consumes Enter before the line edit can emit this signal for it, so here
    // the signal stands for leaving the field.
    connect(edtMotivo, &QLineEdit::editingFinished, this, [this] { edtMotivoExit(); });
    connect(btnMotivo, &QToolButton::clicked, this, &TF_Impressao2Via::btnMotivoClick);
    // F3 searches and Enter checks the code, in the reason field, before
    // the dialog's keys see them.
    edtMotivo->installEventFilter(this);
    // Comes last because it writes to the widgets created above.
    retranslateUi();
}

QString TF_Impressao2Via::motivo() const
{
    return edtMotivo->text().trimmed();
}

void TF_Impressao2Via::retranslateUi()
{
    TFilter5::retranslateUi();
    setWindowTitle(tr("Impressão Segunda Via "));
    m_lblMotivo->setText(tr("Motivo"));
    btnMotivo->setText(QStringLiteral("..."));
    btnMotivo->setToolTip(tr("<F3> Pesquisa"));
    if (!m_etiqueta)
        return;
    const SecondCopy::Etiqueta &e = *m_etiqueta;
    // One arg call with all nine strings replaces the markers in a single pass, so a "%2" inside a
    // product description stays as text.
    lblDetalhes->setText(
        tr("Produto: %1\nLote: %2\nQuantidade: %3\nPeso Bruto: %4\nTara: %5\nPeso Líquido: %6\nUsuário: %7\n"
           "Data de Produção: %8\nNúmero de Série: %9")
            .arg(e.descricaoProduto, e.numeroLote, Formats::quantity(e.quantidade),
                 Formats::number(e.pesoBruto, 3, true), Formats::number(e.tara, 3, true),
                 Formats::number(e.pesoLiquido, 3, true), e.usuarioCriacao, Formats::date(e.dataProducao.date()),
                 e.numeroCaixa));
}

int TF_Impressao2Via::exec()
{
    // The caller sees the same result as a cancel and need not show anything, since the refusal
    // has been told here.
    if (!m_etiqueta) {
        prompt().largeMessage(m_recusa, 20);
        return QDialog::Rejected;
    }
    return TFilter5::exec();
}

bool TF_Impressao2Via::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtMotivo && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_F3) {
            btnMotivoClick();
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            edtMotivoExit();
            return true;
        }
    }
    return TFilter5::eventFilter(watched, event);
}

void TF_Impressao2Via::btnMotivoClick()
{
    edtMotivo->setFocus();
    TF_PesquisaGlobal5 *pesquisa = TF_PesquisaGlobal5::instance();
    if (!pesquisa)
        return;
    const QVariant codigo =
        pesquisa->Open(SecondCopy::pesquisaMotivos(), 1, 2, 3, TF_PesquisaGlobal5::pgWordSearch);
    // Nothing was chosen: the reason already in the field stays.
    if (codigo.isNull())
        return;
    // setText does not emit editingFinished, so the check is called by hand.
    edtMotivo->setText(codigo.toString().trimmed());
    edtMotivoExit();
}

bool TF_Impressao2Via::edtMotivoExit()
{
    const QString codigo = motivo();
    // The validator lets an empty field and 0 through, and both end here. They are cleared without
    // a message, because merely leaving the field is not yet an error.
    if (!SecondCopy::codigoValido(codigo)) {
        edtMotivo->clear();
        txtMotivo->clear();
        return false;
    }
    // Looked up again on each call, so the reason is also checked against the database at the
    // moment of accepting.
    const QString descricao = m_copia->descricaoMotivo(codigo);
    txtMotivo->setText(descricao);
    if (descricao.isEmpty()) {
        prompt().largeMessage(tr("Motivo Impressão 2ª Via não Localizado!"), 20);
        edtMotivo->setFocus();
        return false;
    }
    return true;
}

void TF_Impressao2Via::SpeedButton2Click()
{
    if (!edtMotivoExit()) {
        // Tells the two failures apart. An invalid code was cleared by edtMotivoExit, so motivo()
        // is empty now and the message is due; an unknown code such as 99 is still in the field
        // and its message was already shown.
        if (!SecondCopy::codigoValido(motivo()))
            prompt().largeMessage(tr("É obrigatório informar o motivo da 2ª Via da Etiqueta!"), 20);
        return;
    }
    accept();
}
