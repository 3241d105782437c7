/*
 * Lets the operator pick one return of a production order and reverse it. Both ways of picking,
 * the last return or a box label, end in ReturnReversal::localiza, and mostra then displays the
 * outcome and enables OK only when a return was found. The label field carries the choice between
 * the steps: the lookups leave the box label in it, and SpeedButton2Click reverses what it holds.
 * The entry mode decides whether labels come from the serial reader or the keyboard.
 */
#include "TF_PesagemDesossaRetornoEstorno.h"

#include "ReturnDevices.h"
#include "core/Formats.h"
#include "core/OperatorPrompt.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

// Builds the widgets, wires them, writes the texts and then starts in a mode. Starting a mode
// already looks up the last return, so the large message can appear before the dialog itself is
// shown.
TF_PesagemDesossaRetornoEstorno::TF_PesagemDesossaRetornoEstorno(db::Database &database,
                                                                 qint64 idOrdemProducao, int codigoEmpresa,
                                                                 ReturnDevices *dispositivos, Completa completa,
                                                                 QWidget *parent)
    : TFilter5(parent), m_estorno(database, idOrdemProducao, codigoEmpresa), m_dispositivos(dispositivos),
      m_completa(std::move(completa))
{
    setObjectName(QStringLiteral("TF_PesagemDesossaRetornoEstorno"));
    auto *layout = new QVBoxLayout(clientArea());
    grpFormaEntrada = new QGroupBox(clientArea());
    rdbEntradaLeitor = new QRadioButton(grpFormaEntrada);
    rdbEntradaManual = new QRadioButton(grpFormaEntrada);
    auto *linhaForma = new QHBoxLayout(grpFormaEntrada);
    linhaForma->addWidget(rdbEntradaLeitor);
    linhaForma->addWidget(rdbEntradaManual);
    layout->addWidget(grpFormaEntrada);
    rdbUltimaPesagem = new QRadioButton(clientArea());
    rdbEtiqueta = new QRadioButton(clientArea());
    edtEtiqueta = new QLineEdit(clientArea());
    btnPesquisar = new QToolButton(clientArea());
    layout->addWidget(rdbUltimaPesagem);
    layout->addWidget(rdbEtiqueta);
    // One choice at a time, also while disabled in reader mode.
    auto *escolha = new QButtonGroup(this);
    escolha->addButton(rdbUltimaPesagem);
    escolha->addButton(rdbEtiqueta);
    // A second group keeps the entry mode apart from the choice of return, so each pair has its
    // own checked button.
    auto *forma = new QButtonGroup(this);
    forma->addButton(rdbEntradaLeitor);
    forma->addButton(rdbEntradaManual);
    auto *linha = new QHBoxLayout;
    linha->addWidget(edtEtiqueta);
    linha->addWidget(btnPesquisar);
    layout->addLayout(linha);
    lblProduto = new QLabel(clientArea());
    lblDataProducao = new QLabel(clientArea());
    lblDataValidade = new QLabel(clientArea());
    lblPecas = new QLabel(clientArea());
    lblPeso = new QLabel(clientArea());
    for (QLabel *l : {lblProduto, lblDataProducao, lblDataValidade, lblPecas, lblPeso})
        layout->addWidget(l);

    connect(rdbEntradaLeitor, &QRadioButton::clicked, this,
            &TF_PesagemDesossaRetornoEstorno::rdbEntradaLeitorClick);
    connect(rdbEntradaManual, &QRadioButton::clicked, this,
            &TF_PesagemDesossaRetornoEstorno::rdbEntradaManualClick);
    connect(rdbUltimaPesagem, &QRadioButton::clicked, this,
            &TF_PesagemDesossaRetornoEstorno::rdbUltimaPesagemClick);
    connect(rdbEtiqueta, &QRadioButton::clicked, this, &TF_PesagemDesossaRetornoEstorno::rdbEtiquetaClick);
    connect(edtEtiqueta, &QLineEdit::editingFinished, this,
            &TF_PesagemDesossaRetornoEstorno::edtEtiquetaExit);
    // The button repeats the lookup that leaving the field performs.
    connect(btnPesquisar, &QToolButton::clicked, this, &TF_PesagemDesossaRetornoEstorno::edtEtiquetaExit);
    // While the dialog is open the reader's labels are its own.
    if (m_dispositivos)
        connect(m_dispositivos, &ReturnDevices::codigoLido, this,
                &TF_PesagemDesossaRetornoEstorno::ComDataPacketLeitorPacket);
    // Has to come after all the widgets exist, because it writes to them and finishes in mostra,
    // which fills the labels.
    retranslateUi();

    // The null test comes first so that the other two are skipped without devices. If any of the
    // three fails, "Leitor" is disabled and the dialog stays in manual entry.
    const bool leitorSerial = m_dispositivos && m_dispositivos->leitorAberto() &&
                              m_dispositivos->parametros().TipoLeitor != QLatin1String("L");
    rdbEntradaLeitor->setEnabled(leitorSerial);
    if (leitorSerial) {
        // setChecked does not emit clicked, so the handler is called by hand here and wherever
        // else the code checks a button.
        rdbEntradaLeitor->setChecked(true);
        rdbEntradaLeitorClick();
    } else {
        rdbEntradaManual->setChecked(true);
        rdbEntradaManualClick();
    }
}

void TF_PesagemDesossaRetornoEstorno::retranslateUi()
{
    TFilter5::retranslateUi();
    setWindowTitle(tr("Estorno Pesagem"));
    grpFormaEntrada->setTitle(tr("Forma de Entrada"));
    rdbEntradaLeitor->setText(tr("&Leitor"));
    rdbEntradaManual->setText(tr("&Manual"));
    SpeedButton2->setText(tr("<F5> &OK"));
    SpeedButton1->setText(tr("<F4> &Cancel"));
    rdbUltimaPesagem->setText(tr("<F2> Última Pesagem"));
    rdbEtiqueta->setText(tr("<F3> Etiqueta"));
    btnPesquisar->setText(tr("..."));
    // Rebuilds the label lines from the stored return, so a language change keeps what is
    // displayed.
    mostra(m_atual);
}

void TF_PesagemDesossaRetornoEstorno::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        // In reader mode both choices are disabled, so F2 and F3 do nothing there, yet the keys
        // are still consumed.
        if (rdbUltimaPesagem->isEnabled()) {
            rdbUltimaPesagem->setChecked(true);
            rdbUltimaPesagemClick();
        }
        return;
    case Qt::Key_F3:
        if (rdbEtiqueta->isEnabled()) {
            rdbEtiqueta->setChecked(true);
            rdbEtiquetaClick();
        }
        return;
    case Qt::Key_F5:
        SpeedButton2Click();
        return;
    case Qt::Key_F4:
        SpeedButton1Click();
        return;
    default:
        TFilter5::keyPressEvent(event);
    }
}

void TF_PesagemDesossaRetornoEstorno::mostra(const std::optional<ReturnReversal::Retorno> &r)
{
    // Kept for retranslateUi, which passes m_atual itself; r is then the same object and the
    // assignment changes nothing.
    m_atual = r;
    SpeedButton2->setEnabled(r.has_value());
    lblProduto->setText(tr("Produto:") + QLatin1Char(' ') + (r ? r->descricaoProduto : QString()));
    lblDataProducao->setText(tr("Data Produção:") + QLatin1Char(' ') +
                             (r ? Formats::date(r->dataProducao.date()) : QString()));
    lblDataValidade->setText(tr("Data Validade:") + QLatin1Char(' ') +
                             (r ? Formats::date(r->dataValidade.date()) : QString()));
    lblPecas->setText(tr("Peças Etiqueta:") + QLatin1Char(' ') +
                      (r ? Formats::quantity(r->pecas) : QString()));
    lblPeso->setText(tr("Peso Etiqueta:") + QLatin1Char(' ') +
                     (r ? Formats::number(r->peso, 3, true) : QString()));
}

bool TF_PesagemDesossaRetornoEstorno::modoLeitor() const
{
    return rdbEntradaLeitor->isChecked();
}

// Fixes the choice on the last return and locks it. That return is loaded at once, and a label
// read later replaces it through ComDataPacketLeitorPacket.
void TF_PesagemDesossaRetornoEstorno::rdbEntradaLeitorClick()
{
    edtEtiqueta->clear();
    edtEtiqueta->setReadOnly(true);
    SpeedButton2->setEnabled(false);
    rdbUltimaPesagem->setEnabled(false);
    rdbEtiqueta->setEnabled(false);
    rdbUltimaPesagem->setChecked(true);
    rdbUltimaPesagemClick();
}

// Unlocks both choices and starts on the last return, whose handler makes the field read-only
// again; typing begins with rdbEtiquetaClick.
void TF_PesagemDesossaRetornoEstorno::rdbEntradaManualClick()
{
    edtEtiqueta->setReadOnly(false);
    SpeedButton2->setEnabled(false);
    rdbUltimaPesagem->setEnabled(true);
    rdbEtiqueta->setEnabled(true);
    rdbUltimaPesagem->setChecked(true);
    rdbUltimaPesagemClick();
}

void TF_PesagemDesossaRetornoEstorno::ComDataPacketLeitorPacket(const QString &codigo)
{
    const QString texto = codigo.trimmed();
    // In manual mode a code from the reader is dropped, so it cannot replace what the operator
    // chose.
    if (texto.isEmpty() || !modoLeitor())
        return;
    // The lookup may stop at a message, so the reader is suspended before it and resumed only once
    // edtEtiquetaExit has returned.
    m_dispositivos->suspendeLeitor();
    edtEtiqueta->setText(texto);
    edtEtiquetaExit();
    m_dispositivos->retomaLeitor();
}

void TF_PesagemDesossaRetornoEstorno::rdbUltimaPesagemClick()
{
    edtEtiqueta->setReadOnly(true);
    btnPesquisar->setEnabled(false);
    QString mensagem;
    const auto r = m_estorno.localiza(QString(), &mensagem);
    if (!r)
        prompt().largeMessage(mensagem, 20);
    // The box number found goes into the field for SpeedButton2Click; with no return the field is
    // emptied and mostra disables OK.
    edtEtiqueta->setText(r ? r->numeroCaixa : QString());
    mostra(r);
}

void TF_PesagemDesossaRetornoEstorno::rdbEtiquetaClick()
{
    edtEtiqueta->clear();
    edtEtiqueta->setReadOnly(modoLeitor());
    btnPesquisar->setEnabled(!modoLeitor());
    // Forgets the previous return, so OK stays disabled until a label has been found.
    mostra(std::nullopt);
    edtEtiqueta->setFocus();
}

void TF_PesagemDesossaRetornoEstorno::edtEtiquetaExit()
{
    QString texto = edtEtiqueta->text().trimmed();
    // An empty field leaves the displayed return as it was and gives no message.
    if (texto.isEmpty())
        return;
    // Only typed labels are completed; a code from the reader is looked up as it came, apart from
    // trimming. The completed text is written back so that the reversal uses the same label as the
    // lookup.
    if (!modoLeitor() && m_completa) {
        texto = m_completa(texto);
        edtEtiqueta->setText(texto);
    }
    QString mensagem;
    const auto r = m_estorno.localiza(texto, &mensagem);
    if (!r)
        prompt().largeMessage(mensagem, 20);
    mostra(r);
}

void TF_PesagemDesossaRetornoEstorno::SpeedButton2Click()
{
    // Works from the field's text, not from m_atual, so code that changes one must keep the other
    // in step.
    const ReturnReversal::Resultado r = m_estorno.estorna(edtEtiqueta->text());
    prompt().largeMessage(r.mensagem, 20);
    // Runs whatever the outcome was: a refused reversal also closes the dialog once its message
    // has been displayed.
    accept();
}
