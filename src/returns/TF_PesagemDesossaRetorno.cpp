/*
 * Drives the window where returned raw material is weighed: a product is chosen, a box label is
 * scanned or typed, scale readings arrive and a confirmed weighing is saved and listed. The
 * widgets only show and collect values; m_pesagem holds the open or closed state, the box, the
 * tare and the decision whether a weighing may be confirmed. Devices are handed over after
 * construction, and until then m_dispositivos is null. An ordinary scale sends readings by itself,
 * while a push scale (protocoloPrix) is asked for one and its answer confirms. The grid is read
 * again from the database after weighings, reversals and second copies.
 */
#include "TF_PesagemDesossaRetorno.h"

#include "LabelQueue.h"
#include "ReturnDevices.h"
#include "ReturnLabel.h"
#include "ReturnReversal.h"
#include "SecondCopy.h"
#include "TF_Impressao2Via.h"
#include "TF_PesagemDesossaRetornoEstorno.h"
#include "core/Formats.h"
#include "core/OperatorPrompt.h"
#include "forms/CaseLineEdit.h"
#include "forms/TF_LoginLiberacaoPesagemDesossa.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "labels/PrinterPortSettings.h"
#include "labels/TF_QuarteioImpressora.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Builds the window with the weighing closed and no devices. A codigoProduto of 0 or less becomes
// an empty text, so opening the weighing then offers no product.
TF_PesagemDesossaRetorno::TF_PesagemDesossaRetorno(db::Database &database, qint64 idOrdemProducao,
                                                   qint64 codigoProduto, int codigoEmpresa,
                                                   const QString &nomeTerminal,
                                                   const QString &portaImpressora, double taraCarretilha,
                                                   QWidget *parent)
    : TF_Single_Form5(parent), m_db(&database),
      m_pesagem(database, LabelQueue::instance(), ReturnLabel::moduleComposer()), m_empresa(codigoEmpresa),
      m_nomeTerminal(nomeTerminal), m_porta(portaImpressora),
      m_codigoProdutoEntrada(codigoProduto > 0 ? QString::number(codigoProduto) : QString())
{
    setObjectName(QStringLiteral("TF_PesagemDesossaRetorno"));
    // The order has to be set before atualizaGrid at the end, which lists the returns of
    // m_pesagem.ordem().
    m_pesagem.setOrdem(idOrdemProducao);
    m_pesagem.setEstacao(nomeTerminal, portaImpressora);

    QWidget *central = clientArea();
    auto *layout = new QVBoxLayout(central);
    auto *botoes = new QHBoxLayout;
    btnAbrirPesagem = new QPushButton(central);
    btnEstorno = new QPushButton(central);
    btnSegundaViaGarrao = new QPushButton(central);
    botoes->addWidget(btnAbrirPesagem);
    botoes->addWidget(btnEstorno);
    botoes->addWidget(btnSegundaViaGarrao);
    layout->addLayout(botoes);

    auto *grade = new QGridLayout;
    chkManual = new QCheckBox(central);
    edtManualID = new QLineEdit(central);
    edtProduto = new QLineEdit(central);
    btnProduto = new QToolButton(central);
    btnEtiqueta = new QToolButton(central);
    lblDescricaoProduto = new QLabel(central);
    lblDataProducao = new QLabel(central);
    lblDataValidade = new QLabel(central);
    lblPesoEtiqueta = new QLabel(central);
    m_lblEtiqueta = new QLabel(central);
    m_lblProduto = new QLabel(central);
    auto *etiqueta = new QHBoxLayout;
    etiqueta->addWidget(edtManualID);
    etiqueta->addWidget(btnEtiqueta);
    auto *produto = new QHBoxLayout;
    produto->addWidget(edtProduto);
    produto->addWidget(btnProduto);
    grade->addWidget(chkManual, 0, 0);
    grade->addLayout(etiqueta, 0, 1);
    grade->addWidget(m_lblProduto, 1, 0);
    grade->addLayout(produto, 1, 1);
    grade->addWidget(lblDescricaoProduto, 1, 2);
    layout->addLayout(grade);
    auto *caixa = new QHBoxLayout;
    caixa->addWidget(lblDataProducao);
    caixa->addWidget(lblDataValidade);
    caixa->addWidget(lblPesoEtiqueta);
    layout->addLayout(caixa);

    auto *pesos = new QGridLayout;
    txtPesoBruto = new QLabel(central);
    txtTara = new QLabel(central);
    txtPesoLiquido = new QLabel(central);
    lblPesagemDesativada = new QLabel(central);
    m_lblPecas = new QLabel(central);
    m_lblTara = new QLabel(central);
    edtPecas = new QSpinBox(central);
    // At least 1, so confirmaPesagem never passes zero pieces.
    edtPecas->setRange(1, 9999);
    edtPecas->setValue(1);
    edtTara = new QLineEdit(central);
    edtTara->setText(Formats::number(taraCarretilha, 3, false));
    chkPesagemAuto = new QCheckBox(central);
    btnConfirma = new QPushButton(central);
    LedConfirma = new QLabel(central);
    LedConfirma->setFixedSize(16, 16);
    lblAguardandoPesagem = new QLabel(central);
    m_lblPesoBruto = new QLabel(central);
    m_lblTaraPeso = new QLabel(central);
    m_lblLiquido = new QLabel(central);
    // The weights read from across the floor.
    for (QLabel *peso : {txtPesoBruto, txtTara, txtPesoLiquido}) {
        QFont fonte = peso->font();
        fonte.setPointSize(28);
        fonte.setBold(true);
        peso->setFont(fonte);
        peso->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (QLabel *titulo : {m_lblPesoBruto, m_lblTaraPeso, m_lblLiquido})
        titulo->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    pesos->addWidget(m_lblPesoBruto, 0, 0);
    pesos->addWidget(m_lblTaraPeso, 0, 1);
    pesos->addWidget(m_lblLiquido, 0, 2);
    pesos->addWidget(txtPesoBruto, 1, 0);
    pesos->addWidget(txtTara, 1, 1);
    pesos->addWidget(txtPesoLiquido, 1, 2);
    pesos->addWidget(lblPesagemDesativada, 2, 0, 1, 3);
    for (int coluna = 0; coluna < 3; ++coluna)
        pesos->setColumnStretch(coluna, 1);
    layout->addLayout(pesos);
    auto *controles = new QGridLayout;
    controles->addWidget(m_lblPecas, 0, 0);
    controles->addWidget(edtPecas, 0, 1);
    controles->addWidget(m_lblTara, 1, 0);
    controles->addWidget(edtTara, 1, 1);
    controles->addWidget(chkPesagemAuto, 2, 0);
    controles->addWidget(btnConfirma, 2, 1);
    controles->addWidget(LedConfirma, 2, 2);
    controles->addWidget(lblAguardandoPesagem, 3, 0, 1, 3);
    controles->setColumnStretch(3, 1);
    layout->addLayout(controles);

    lblMensagem = new QLabel(central);
    layout->addWidget(lblMensagem);
    grdRetorno = new QTableWidget(central);
    // Six columns, in the order of the headers in retranslateUi and of celulas in atualizaGrid;
    // the three change together.
    grdRetorno->setColumnCount(6);
    grdRetorno->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRetorno->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRetorno->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRetorno->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grdRetorno);

    connect(btnAbrirPesagem, &QPushButton::clicked, this, &TF_PesagemDesossaRetorno::btnAbrirPesagemClick);
    connect(btnConfirma, &QPushButton::clicked, this, &TF_PesagemDesossaRetorno::btnConfirmaClick);
    connect(btnEstorno, &QPushButton::clicked, this, &TF_PesagemDesossaRetorno::btnEstornoClick);
    connect(btnSegundaViaGarrao, &QPushButton::clicked, this,
            &TF_PesagemDesossaRetorno::btnSegundaViaGarraoClick);
    connect(edtManualID, &QLineEdit::editingFinished, this, &TF_PesagemDesossaRetorno::edtManualIDExit);
    connect(edtProduto, &QLineEdit::editingFinished, this, &TF_PesagemDesossaRetorno::edtProdutoExit);
    connect(edtPecas, &QSpinBox::editingFinished, this, &TF_PesagemDesossaRetorno::edtPecasExit);
    connect(btnProduto, &QToolButton::clicked, this, &TF_PesagemDesossaRetorno::btnProdutoClick);
    connect(btnEtiqueta, &QToolButton::clicked, this, &TF_PesagemDesossaRetorno::btnEtiquetaClick);
    connect(chkManual, &QCheckBox::clicked, this, &TF_PesagemDesossaRetorno::chkManualClick);
    connect(&m_pesagem, &ReturnWeighing::labelFailed, this, [](const QString &numero, const QString &erro) {
        prompt().standardMessage(tr("Etiqueta %1 não impressa: %2").arg(numero, erro), 20, true);
    });

    // The window's own printer-port list, released with it.
    F_QuarteioImpressora = new TF_QuarteioImpressora(this);

    retranslateUi();
    // Room for the weights and the grid, within the screen.
    if (const QScreen *tela = screen()) {
        const QRect area = tela->availableGeometry();
        // Nine tenths of the free screen, up to 980 by 740: an area of 1024 by 768 gives 921 by
        // 691, and one of 1920 by 1080 gives the full 980 by 740.
        resize(qMin(980, area.width() * 9 / 10), qMin(740, area.height() * 9 / 10));
    }
    // Starts closed: the tare stays disabled until btnAbrirPesagemClick, and the label field is
    // read-only until typing mode is on in an open weighing.
    m_pesagem.abrePesagem(false);
    edtTara->setEnabled(false);
    edtManualID->setReadOnly(true);
    reiniciaTela();
    mostraPesagem();
    atualizaGrid();
}

// Defined here, where ReturnDevices is a complete type, as the smart pointer holding it needs in
// order to delete it.
TF_PesagemDesossaRetorno::~TF_PesagemDesossaRetorno() = default;

void TF_PesagemDesossaRetorno::usaDispositivos(const TParametrizacaoPeriferico &parametros,
                                               const QString &portaBalanca)
{
    preparaDispositivos(parametros);
    m_dispositivos->abre(portaBalanca);
    // Repeated after the devices are known, because only then is it settled whether Confirm stays
    // enabled and the waiting text shows, as a push scale needs.
    reiniciaTela();
}

// Like usaDispositivos, but the scale and the reader are passed in by the caller instead of being
// opened from a port name.
void TF_PesagemDesossaRetorno::usaDispositivosDaEstacao(const TParametrizacaoPeriferico &parametros,
                                                        PortDevice *balanca, ComPort *leitor)
{
    preparaDispositivos(parametros);
    m_dispositivos->empresta(balanca, leitor);
    reiniciaTela();
}

// Shared first step of both device setups. The signals are connected before the caller opens or
// lends the ports, so the first reading already has a receiver.
void TF_PesagemDesossaRetorno::preparaDispositivos(const TParametrizacaoPeriferico &parametros)
{
    // The old set is closed before the assignment below destroys it, which also drops its
    // connections to this window.
    if (m_dispositivos)
        m_dispositivos->fecha();
    m_dispositivos = std::make_unique<ReturnDevices>(parametros);
    connect(m_dispositivos.get(), &ReturnDevices::leitura, this, &TF_PesagemDesossaRetorno::LeituraGenerica);
    connect(m_dispositivos.get(), &ReturnDevices::codigoLido, this,
            &TF_PesagemDesossaRetorno::ComDataPacketLeitorPacket);
    m_pesagem.setProtocoloPrix(m_dispositivos->prix());
    // With a push scale LeituraGenerica confirms an allowed reading whatever this box says, so it
    // is cleared and locked.
    if (m_pesagem.protocoloPrix())
        chkPesagemAuto->setChecked(false);
    chkPesagemAuto->setEnabled(!m_pesagem.protocoloPrix());
}

void TF_PesagemDesossaRetorno::showEvent(QShowEvent *event)
{
    TF_Single_Form5::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimizing; loading
    // the port again then would overwrite what was chosen meanwhile.
    if (event->spontaneous())
        return;
    QComboBox *lista = F_QuarteioImpressora->cmbPortaImpressora;
    // The object name is the key the port is stored under, here and in closeEvent, so renaming the
    // window would lose the saved choice.
    lista->setEditText(PrinterPortSettings().portaImpressora(objectName(), lista->currentText()));
}

void TF_PesagemDesossaRetorno::closeEvent(QCloseEvent *event)
{
    TF_Single_Form5::closeEvent(event);
    // The base class may refuse to close; the devices then stay open and the weighing goes on.
    if (!event->isAccepted())
        return;
    if (m_dispositivos)
        m_dispositivos->fecha();
    QString erro;
    // A port that cannot be saved only gives a warning; the window closes all the same.
    if (!PrinterPortSettings().gravaPortaImpressora(
            objectName(), F_QuarteioImpressora->cmbPortaImpressora->currentText(), &erro))
        prompt().warning(erro);
}

void TF_PesagemDesossaRetorno::ComDataPacketLeitorPacket(const QString &codigo)
{
    // In typing mode the label is typed: what the reader sends is not read.
    if (codigo.trimmed().isEmpty() || chkManual->isChecked())
        return;
    // edtManualIDExit may stop in message dialogs, so the reader is suspended until this label has
    // been dealt with.
    if (m_dispositivos)
        m_dispositivos->suspendeLeitor();
    edtManualID->setText(codigo.trimmed());
    edtManualIDExit();
    if (m_dispositivos)
        m_dispositivos->retomaLeitor();
    lblMensagem->clear();
}

void TF_PesagemDesossaRetorno::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Pesagem Retorno de Matéria-Prima"));
    // The caption depends on whether the weighing is open, so btnAbrirPesagemClick calls this
    // method again after each change.
    btnAbrirPesagem->setText(m_pesagem.pesagemAberta() ? tr("F1-E&ncerrar Pesagem")
                                                       : tr("F1-&Abrir Pesagem"));
    btnAbrirPesagem->setToolTip(tr("Inicia Leitura de Pesos da Balança"));
    btnEstorno->setText(tr("Ctrl+F2-&Estorno"));
    btnEstorno->setToolTip(tr("Estorna última Pesagem"));
    btnSegundaViaGarrao->setText(tr("F10-2ª Via"));
    btnSegundaViaGarrao->setToolTip(tr("Imprimir Segunda Via Etiqueta Garrão"));
    chkManual->setText(tr("<F6>Etiqueta:"));
    m_lblProduto->setText(tr("Produto"));
    m_lblPecas->setText(tr("Peças"));
    m_lblTara->setText(tr("Tara <F8>:"));
    chkPesagemAuto->setText(tr("Pesagem Automática"));
    btnConfirma->setText(tr("<F5> - &Confirma"));
    btnConfirma->setToolTip(tr("Confirma Pesagem"));
    lblAguardandoPesagem->setText(tr("Aguardando Pesagem..."));
    m_lblPesoBruto->setText(tr("Peso Bruto"));
    m_lblTaraPeso->setText(tr("Tara"));
    m_lblLiquido->setText(tr("Líquido"));
    btnProduto->setText(tr("..."));
    btnEtiqueta->setText(tr("..."));
    lblPesagemDesativada->setText(tr("Pesagem Desativada"));
    grdRetorno->setHorizontalHeaderLabels({tr("Número Caixa"), tr("Produto"), tr("Produção"), tr("Validade"),
                                           tr("Peso Retornado"), tr("Peças")});
    // These labels hold caption and value in one text, so a new caption means writing the value
    // again.
    mostraCaixa();
}

// The keys call the handlers directly, past the buttons, so where a button can be disabled or
// hidden its state is tested here. A key handled here does not reach the base class, even when its
// button is disabled.
void TF_PesagemDesossaRetorno::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_F1:
        if (btnAbrirPesagem->isEnabled())
            btnAbrirPesagemClick();
        return;
    case Qt::Key_F2:
        if (ctrl) {
            if (btnEstorno->isEnabled())
                btnEstornoClick();
        } else {
            chkManual->setFocus();
        }
        return;
    case Qt::Key_F3:
        // The search of the field being typed into.
        if (focusWidget() == edtProduto)
            btnProdutoClick();
        else if (focusWidget() == edtManualID)
            btnEtiquetaClick();
        return;
    case Qt::Key_F5:
        if (btnConfirma->isEnabled())
            btnConfirmaClick();
        return;
    case Qt::Key_F6:
        // toggle() does not emit clicked, the signal the constructor connects, so the handler is
        // called by hand.
        chkManual->toggle();
        chkManualClick();
        return;
    case Qt::Key_F8:
        edtTara->setFocus();
        return;
    case Qt::Key_F10:
        if (btnSegundaViaGarrao->isVisible())
            btnSegundaViaGarraoClick();
        return;
    default:
        TF_Single_Form5::keyPressEvent(event);
    }
}

// Switches between open and closed. m_pesagem changes first, because the steps after it read the
// new state from it.
void TF_PesagemDesossaRetorno::btnAbrirPesagemClick()
{
    m_pesagem.abrePesagem(!m_pesagem.pesagemAberta());
    chkPesagemAuto->setEnabled(!m_pesagem.protocoloPrix());
    edtTara->setEnabled(true);
    edtManualID->clear();
    // Opening puts back the product the window was created with and selects it below; closing
    // empties the field.
    edtProduto->setText(m_pesagem.pesagemAberta() ? m_codigoProdutoEntrada : QString());
    mostraPesagem();
    if (m_pesagem.pesagemAberta())
        edtProdutoExit();
    else
        lblDescricaoProduto->clear();
    // No reading has come since the switch, so Confirm goes off until one is allowed; with a push
    // scale habilitaConfirma keeps it on.
    habilitaConfirma(false);
    // Works out again whether the label field can be typed in, now that the weighing has changed
    // state.
    chkManualClick();
    retranslateUi();
}

// Closed: "Pesagem Desativada", no product and no searches.
void TF_PesagemDesossaRetorno::mostraPesagem()
{
    const bool aberta = m_pesagem.pesagemAberta();
    lblPesagemDesativada->setVisible(!aberta);
    edtPecas->setVisible(aberta);
    m_lblPecas->setVisible(aberta);
    for (QLabel *titulo : {m_lblPesoBruto, m_lblTaraPeso, m_lblLiquido})
        titulo->setVisible(aberta);
    edtProduto->setReadOnly(!aberta);
    btnProduto->setEnabled(aberta);
    btnEtiqueta->setEnabled(aberta);
    // Zeros mean an open weighing waiting for the scale; closed, the fields are blank and
    // LeituraGenerica leaves them so.
    const QString zero = aberta ? Formats::number(0, 3, false) : QString();
    txtPesoBruto->setText(zero);
    txtTara->setText(zero);
    txtPesoLiquido->setText(zero);
}

void TF_PesagemDesossaRetorno::chkManualClick()
{
    const bool digitando = chkManual->isChecked();
    if (digitando)
        edtManualID->clear();
    // Typing needs both the box ticked and an open weighing. Read-only stops only the keyboard:
    // the reader and the search still fill the field through setText.
    edtManualID->setReadOnly(!digitando || !m_pesagem.pesagemAberta());
    edtManualID->setFocus();
    lblMensagem->clear();
}

void TF_PesagemDesossaRetorno::edtPecasExit()
{
    // After the pieces the focus goes back to the label field, ready for the next box.
    if (edtManualID->isVisible() && edtManualID->isEnabled())
        edtManualID->setFocus();
}

void TF_PesagemDesossaRetorno::btnProdutoClick()
{
    TF_PesquisaGlobal5 *pesquisa = TF_PesquisaGlobal5::instance();
    // F3 gets here without the button, so its enabled state, which follows the open weighing, is
    // tested here too.
    if (!btnProduto->isEnabled() || !pesquisa)
        return;
    const ReturnWeighing::Pesquisa p = m_pesagem.pesquisaProduto();
    const QVariant codigo =
        pesquisa->Open(p.sql, 1, 2, 1, TF_PesquisaGlobal5::pgWordSearch, QString(), p.binds);
    if (codigo.isNull())
        return;
    // setText does not emit editingFinished, so a picked product is passed on by hand, along the
    // same path as a typed one.
    edtProduto->setText(codigo.toString().trimmed());
    edtProdutoExit();
}

void TF_PesagemDesossaRetorno::btnEtiquetaClick()
{
    TF_PesquisaGlobal5 *pesquisa = TF_PesquisaGlobal5::instance();
    if (!btnEtiqueta->isEnabled() || !pesquisa)
        return;
    const ReturnWeighing::Pesquisa p = m_pesagem.pesquisaEtiqueta();
    // The search itself can be refused; there is then a message to show and no query to open.
    if (!p.recusa.isEmpty()) {
        prompt().warning(p.recusa);
        return;
    }
    const QVariant serial =
        pesquisa->Open(p.sql, 1, 2, 1, TF_PesquisaGlobal5::pgWordSearch, QString(), p.binds);
    if (serial.isNull())
        return;
    edtManualID->setText(serial.toString().trimmed());
    edtManualIDExit();
}

void TF_PesagemDesossaRetorno::edtProdutoExit()
{
    // toLongLong turns an empty or non-numeric text into 0, and selecionaProduto gets that 0.
    const QString recusa = m_pesagem.selecionaProduto(edtProduto->text().trimmed().toLongLong());
    // Written before the refusal is looked at, so the description shown is the one m_pesagem holds
    // in either case.
    lblDescricaoProduto->setText(m_pesagem.descricaoProduto());
    if (!recusa.isEmpty())
        prompt().warning(recusa);
    atualizaGrid();
}

// Common end of the three ways a label comes in: typed, scanned or picked in the search. m_pesagem
// judges it and this method shows the outcome.
void TF_PesagemDesossaRetorno::edtManualIDExit()
{
    QString texto = edtManualID->text().trimmed();
    // editingFinished also comes when an empty field is merely left, which is not an attempt to
    // read a label.
    if (texto.isEmpty())
        return;
    // Only in typing mode is the text completed, and the full form put back in the field;
    // otherwise it is read just as it came.
    if (chkManual->isChecked()) {
        texto = m_pesagem.completaDigitada(texto);
        edtManualID->setText(texto);
    }
    // May hold several messages, shown one after the other; an empty list means the label was
    // accepted.
    const QStringList recusa = m_pesagem.leEtiqueta(texto);
    for (const QString &m : recusa)
        prompt().largeMessage(m, 20);
    if (!recusa.isEmpty())
        edtManualID->setFocus();
    mostraCaixa();
}

// Shows the box m_pesagem holds; with none, the captions stay and their values are blank.
void TF_PesagemDesossaRetorno::mostraCaixa()
{
    const auto &caixa = m_pesagem.caixa();
    lblDataProducao->setText(tr("Data Produção:") + QLatin1Char(' ') +
                             (caixa ? Formats::date(caixa->dataProducao.date()) : QString()));
    lblDataValidade->setText(tr("Data Validade:") + QLatin1Char(' ') +
                             (caixa ? Formats::date(caixa->dataValidade.date()) : QString()));
    lblPesoEtiqueta->setText(tr("Peso Etiqueta:") + QLatin1Char(' ') +
                             (caixa ? Formats::weight(caixa->pesoDesossa) : QString()));
}

// Runs on each reading from the scale: takes the tare from the field, lets m_pesagem judge the
// reading, shows the weights and confirms by itself where that applies.
void TF_PesagemDesossaRetorno::LeituraGenerica(double bruto, bool estavel)
{
    bool ok = false;
    const double tara = edtTara->text().toDouble(&ok);
    // Set before leituraBalanca, so that m_pesagem holds the tare now in the field when it judges
    // the reading. A text that is not a number counts as 0.
    m_pesagem.tara = ok ? tara : 0;
    const bool pode = m_pesagem.leituraBalanca(bruto, estavel);
    // A closed weighing shows "Pesagem Desativada", not the scale.
    if (m_pesagem.pesagemAberta()) {
        txtPesoBruto->setText(Formats::weight(bruto));
        // The tare is taken off: shown negative, and no tare as "0.000".
        txtTara->setText(Formats::weight(-m_pesagem.tara));
        // A gross of 25.4 with a tare of 1.4 shows 25.4, -1.4 and 24.0.
        txtPesoLiquido->setText(Formats::weight(bruto - m_pesagem.tara));
    }
    // Must come before the confirmation, whose reiniciaTela turns the button off again; in the
    // other order it would light up after the weighing was already done.
    habilitaConfirma(pode);
    // A push scale's answer is the weighing asked for with F5.
    if (pode && (m_pesagem.protocoloPrix() || chkPesagemAuto->isChecked()))
        confirmaPesagem();
}

void TF_PesagemDesossaRetorno::btnConfirmaClick()
{
    // An ordinary scale has already delivered its reading to m_pesagem, so the weighing can be
    // confirmed at once.
    if (!m_pesagem.protocoloPrix()) {
        confirmaPesagem();
        return;
    }
    // A push scale: F5 asks it for its weight; the answer confirms.
    const QString recusa = m_pesagem.solicitaPesoPrix();
    if (!recusa.isEmpty()) {
        prompt().standardMessage(recusa, 27, true);
        return;
    }
    // Nothing is confirmed here: the weight comes back through LeituraGenerica, which calls
    // confirmaPesagem if the reading is allowed.
    if (m_dispositivos)
        m_dispositivos->solicitaLeitura();
}

// Reached from the button and from a reading that confirms by itself. After a refusal as after a
// save, the label field is emptied and the screen made ready again.
void TF_PesagemDesossaRetorno::confirmaPesagem()
{
    // Hidden while a message may be on screen; reiniciaTela brings it back at the end for a push
    // scale.
    lblAguardandoPesagem->setVisible(false);
    m_pesagem.pecas = edtPecas->value();
    const ReturnWeighing::Resultado r = m_pesagem.confirma();
    using D = ReturnWeighing::Resultado::Desfecho;
    if (r.desfecho == D::Recusada)
        prompt().standardMessage(r.mensagem, 24, true);
    if (r.desfecho == D::Gravada) {
        lblMensagem->setText(r.mensagem);
        // The weighing is saved even though its label failed, so this comes on top of the saved
        // message, not in place of it.
        if (!r.falhaEtiqueta.isEmpty())
            prompt().standardMessage(r.falhaEtiqueta, 20, true);
    }
    edtManualID->clear();
    mostraCaixa();
    atualizaGrid();
    reiniciaTela();
}

void TF_PesagemDesossaRetorno::habilitaConfirma(bool pode)
{
    // A push scale has no reading until it is asked, so Confirm must stay available: pressing it
    // is what asks.
    const bool ligado = pode || m_pesagem.protocoloPrix();
    btnConfirma->setEnabled(ligado);
    LedConfirma->setStyleSheet(ligado ? QStringLiteral("background: lime; border-radius: 8px;")
                                      : QStringLiteral("background: darkgreen; border-radius: 8px;"));
}

void TF_PesagemDesossaRetorno::reiniciaTela()
{
    habilitaConfirma(false);
    lblAguardandoPesagem->setVisible(m_pesagem.protocoloPrix());
}

// Reads the whole list again and rewrites the cells. The selection goes by row position, so the
// same row may show another box afterwards.
void TF_PesagemDesossaRetorno::atualizaGrid()
{
    const QList<ReturnReversal::Retorno> lista =
        ReturnReversal(*m_db, m_pesagem.ordem(), m_empresa).retornos();
    grdRetorno->setRowCount(int(lista.size()));
    // Kept row for row with the grid: entry i is the id of the box in row i, which
    // btnSegundaViaGarraoClick uses to find the selected box.
    m_caixasGrid.clear();
    for (int i = 0; i < lista.size(); ++i) {
        const ReturnReversal::Retorno &r = lista.at(i);
        m_caixasGrid << r.idLoteEntradaRetorno;
        const QStringList celulas{r.numeroCaixa,
                                  r.descricaoProduto,
                                  Formats::date(r.dataProducao.date()),
                                  Formats::date(r.dataValidade.date()),
                                  Formats::number(r.peso, 3, true),
                                  Formats::quantity(r.pecas)};
        for (int c = 0; c < celulas.size(); ++c)
            grdRetorno->setItem(i, c, new QTableWidgetItem(celulas.at(c)));
    }
    // Selects the first row only when there is no current one, so a refresh does not take away the
    // operator's choice.
    if (!lista.isEmpty() && grdRetorno->currentRow() < 0)
        grdRetorno->selectRow(0);
}

void TF_PesagemDesossaRetorno::btnEstornoClick()
{
    if (grdRetorno->rowCount() == 0) {
        prompt().standardMessage(tr("ATENÇÃO! Não existe(m) pesagem(s) para esta operação."), 24, true);
        return;
    }
    // Remembered because abrePesagem puts this state back after the dialog.
    const bool aberta = m_pesagem.pesagemAberta();
    // Stays set for as long as the dialog runs. Only the reader is disconnected below; scale
    // readings still reach LeituraGenerica meanwhile.
    m_pesagem.estorno = true;
    // The reader's labels go to the dialog while it is open, not to this
    // window behind it.
    if (m_dispositivos)
        disconnect(m_dispositivos.get(), &ReturnDevices::codigoLido, this,
                   &TF_PesagemDesossaRetorno::ComDataPacketLeitorPacket);
    // The dialog gets a plain pointer to this window's devices, null if there are none, and
    // completes typed labels by the same rule as this window.
    TF_PesagemDesossaRetornoEstorno dialogo(
        *m_db, m_pesagem.ordem(), m_empresa, m_dispositivos.get(),
        [this](const QString &texto) { return m_pesagem.completaDigitada(texto); }, this);
    dialogo.exec();
    // Connected again only because it was cut above; a second connection beside a live one would
    // read each label twice.
    if (m_dispositivos)
        connect(m_dispositivos.get(), &ReturnDevices::codigoLido, this,
                &TF_PesagemDesossaRetorno::ComDataPacketLeitorPacket);
    m_pesagem.estorno = false;
    m_pesagem.abrePesagem(aberta);
    atualizaGrid();
    reiniciaTela();
}

// Prints the selected box's label again in three steps: the release, the reason and the recording
// with its print job. Leaving either dialog without success ends it before anything is recorded
// here.
void TF_PesagemDesossaRetorno::btnSegundaViaGarraoClick()
{
    if (grdRetorno->rowCount() == 0) {
        prompt().standardMessage(tr("ATENÇÃO! Não existe(m) pesagem(s) para esta operação."), 24, true);
        return;
    }
    // With no current row currentRow() is -1, which becomes row 0.
    const int linha = qMax(0, grdRetorno->currentRow());
    // Taken before the dialogs open, so the box stays the same even if the grid is refreshed
    // meanwhile. value() gives 0 instead of failing if the row has no entry.
    const qint64 caixa = m_caixasGrid.value(linha);
    // The supervisor releases the copy on his own login (the server records
    // the release and checks his right to print second copies); the copy is
    // then asked for and recorded with that release. Nothing is open on the
    // station's connection while either dialog is up.
    TF_LoginLiberacaoPesagemDesossa login(*m_db, this, LoginCheck::Purpose::SecondCopy);
    login.exec();
    if (!login.Conected)
        return;
    // Created on the heap with this window as parent, because the printer's answer comes after
    // this method has returned; the dialog below only borrows it.
    auto *copia = new SecondCopy(*m_db, LabelQueue::instance(), ReturnLabel::moduleComposer(), this);
    connect(copia, &SecondCopy::failed, this,
            [](qint64, const QString &erro) { prompt().standardMessage(erro, 20, true); });
    TF_Impressao2Via dialogo(*copia, caixa, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // Told when the printer took it, the window may be doing something else
    // by then: the message line, not a dialog.
    connect(copia, &SecondCopy::printed, this, [this, numero = dialogo.numeroCaixa()](qint64) {
        lblMensagem->setText(tr("2ª Via da Etiqueta %1 impressa.").arg(numero));
    });
    // A good result means the label was queued, so nothing is announced yet: the printed and
    // failed connections above tell the outcome. Only a refusal is shown at once.
    const SecondCopy::Resultado r = copia->imprime(caixa, dialogo.motivo(), m_nomeTerminal, m_porta);
    if (!r.ok)
        prompt().standardMessage(r.mensagem, 20, true);
    atualizaGrid();
}
