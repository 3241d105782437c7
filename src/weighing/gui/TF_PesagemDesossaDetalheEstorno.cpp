/*
 * Lets the operator pick one label by reading or typing it, and shows its details before
 * confirming. Text from the serial reader and text typed in the field both go through
 * ComDataPacket1Packet, which asks WeighingReversal to locate the label within the given
 * production order. A label that is found becomes m_alvo and enables the OK button; a refused one
 * clears the field and shows the message. The window reverses nothing itself: OK only accepts the
 * dialog with m_alvo set, and Cancel empties it first.
 */
#include "TF_PesagemDesossaDetalheEstorno.h"

#include "core/ExceptionHandler.h"
#include "core/Formats.h"
#include "core/OperatorPrompt.h"
#include "core/SqlHelpers.h"
#include "devices/PacketSplitter.h"
#include "forms/ToolBarBand.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes one value label, owned by its parent. Its text can be selected with the mouse, so the
// operator can copy a value.
QLabel *valor(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

// The database and estorno are kept as pointers, so both must outlive the window. leitor may be
// null, and the window does not take ownership of it.
TF_PesagemDesossaDetalheEstorno::TF_PesagemDesossaDetalheEstorno(db::Database &database,
                                                                 WeighingReversal &estorno,
                                                                 const QVariant &idOrdemProducao,
                                                                 PacketSplitter *leitor, QWidget *parent)
    : TFilter5(parent), m_db(&database), m_estorno(&estorno), m_ordem(idOrdemProducao)
{
    setObjectName(QStringLiteral("TF_PesagemDesossaDetalheEstorno"));

    chkLeitor = new QRadioButton(clientArea());
    chkLeitor->setObjectName(QStringLiteral("chkLeitor"));
    chkManual = new QRadioButton(clientArea());
    chkManual->setObjectName(QStringLiteral("chkManual"));
    edtEtiqueta = new QLineEdit(clientArea());
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    grpDetalhes = new QGroupBox(clientArea());
    grpDetalhes->setObjectName(QStringLiteral("grpDetalhes"));

    lblProduto = valor(grpDetalhes, "lblProduto");
    lblDataProducao = valor(grpDetalhes, "lblDataProducao");
    lblQuantidade = valor(grpDetalhes, "lblQuantidade");
    lblNumeroSerie = valor(grpDetalhes, "lblNumeroSerie");
    lblPesoBruto = valor(grpDetalhes, "lblPesoBruto");
    lblTara = valor(grpDetalhes, "lblTara");
    lblPesoLiquido = valor(grpDetalhes, "lblPesoLiquido");
    lblLote = valor(grpDetalhes, "lblLote");
    lblUsuario = valor(grpDetalhes, "lblUsuario");
    lblEtiqueta = valor(grpDetalhes, "lblEtiqueta");

    auto *detalhes = new QFormLayout(grpDetalhes);
    // The order of this list fixes the order of m_titulos, and retranslateUi gives out the
    // captions by that index. A new row must go in the same position in both places.
    for (QLabel *v : {lblProduto, lblDataProducao, lblQuantidade, lblNumeroSerie, lblPesoBruto, lblTara,
                      lblPesoLiquido, lblLote, lblUsuario, lblEtiqueta}) {
        auto *titulo = new QLabel(grpDetalhes);
        m_titulos << titulo;
        detalhes->addRow(titulo, v);
    }

    auto *modo = new QHBoxLayout;
    modo->addWidget(chkLeitor);
    modo->addWidget(chkManual);
    modo->addStretch();
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(modo);
    layout->addWidget(edtEtiqueta);
    layout->addWidget(grpDetalhes);

    // clicked fires only on a user action, not on setChecked, so the initial mode set further down
    // does not run these handlers and has to set the field's read-only state itself.
    connect(chkLeitor, &QRadioButton::clicked, this, [this] { chkLeitorClick(); });
    connect(chkManual, &QRadioButton::clicked, this, [this] { chkManualClick(); });
    // editingFinished comes on Enter and again when the field loses focus, so one typed label can
    // arrive twice; edtEtiquetaExit filters out the repeat.
    connect(edtEtiqueta, &QLineEdit::editingFinished, this,
            [this] { ExceptionHandler::guard([this] { edtEtiquetaExit(); }); });
    if (leitor)
        connect(leitor, &PacketSplitter::packet, this, [this](const QString &packet) {
            // Qt does not support exceptions leaving a slot, so the lookup runs inside the guard.
            ExceptionHandler::guard([&] { ComDataPacket1Packet(packet); });
        });

    // Read once, because the user shown beside a label comes from here and not from the located
    // record.
    m_usuario = UsuarioBanco(database);
    limpaDetalhes();
    // Without a serial reader the label is typed (a keyboard reader types it too).
    chkLeitor->setEnabled(leitor != nullptr);
    if (leitor) {
        chkLeitor->setChecked(true);
        edtEtiqueta->setReadOnly(true);
    } else {
        chkManual->setChecked(true);
        edtEtiqueta->setReadOnly(false);
    }
    edtEtiqueta->setFocus();
    SpeedButton2->setEnabled(false);
    // The captions are empty until this call. The qualified name makes it plain that no override
    // of a derived class runs from the constructor.
    TF_PesagemDesossaDetalheEstorno::retranslateUi();
}

void TF_PesagemDesossaDetalheEstorno::retranslateUi()
{
    TFilter5::retranslateUi();
    setWindowTitle(tr("Informe o Número da Etiqueta...."));
    ToolBarBand::setCaption(SpeedButton2, tr("<F5> &OK"), QString());
    ToolBarBand::setCaption(SpeedButton1, tr("<F4> &Cancel"), QString());
    chkLeitor->setText(tr("Leitor"));
    chkManual->setText(tr("Manual"));
    grpDetalhes->setTitle(tr("Detalhes da Etiqueta"));
    const QStringList titulos = {
        tr("Produto"), tr("Data de Produção"), tr("Quantidade"), tr("Número de Série"), tr("Peso Bruto"),
        tr("Tara"),    tr("Peso Líquido"),     tr("Lote"),       tr("Usuário"),         tr("Etiqueta")};
    // Index 4, for example, pairs "Peso Bruto" with lblPesoBruto. value() gives an empty text
    // instead of failing if there are more rows than captions.
    for (int i = 0; i < m_titulos.size(); ++i)
        m_titulos.at(i)->setText(titulos.value(i));
}

// Empties the display and the target together, so that m_alvo never outlives the details shown for
// it.
void TF_PesagemDesossaDetalheEstorno::limpaDetalhes()
{
    for (QLabel *v :
         {lblProduto, lblDataProducao, lblQuantidade, lblNumeroSerie, lblLote, lblUsuario, lblEtiqueta})
        v->clear();
    for (QLabel *v : {lblPesoBruto, lblTara, lblPesoLiquido})
        v->setText(QStringLiteral("0.0"));
    m_alvo = {};
}

void TF_PesagemDesossaDetalheEstorno::mostra(const WeighingReversal::Alvo &a)
{
    lblProduto->setText(a.codigoProduto + QStringLiteral(" - ") + a.descricaoProduto);
    lblLote->setText(a.numeroLote);
    lblDataProducao->setText(a.dataProducao.isNull() ? QString()
                                                     : Formats::date(a.dataProducao.toDateTime().date()));
    // Pads to at least four digits and drops any fraction: 12 shows as 0012, while 12345 stays
    // whole.
    lblQuantidade->setText(QStringLiteral("%1").arg(qint64(a.quantidade), 4, 10, QLatin1Char('0')));
    lblNumeroSerie->setText(a.numeroCaixa);
    lblPesoBruto->setText(Formats::weight(a.pesoBruto));
    lblTara->setText(Formats::weight(a.tara));
    lblPesoLiquido->setText(Formats::weight(a.pesoLiquido));
    lblUsuario->setText(m_usuario);
    lblEtiqueta->setText(a.etiqueta);
}

void TF_PesagemDesossaDetalheEstorno::ComDataPacket1Packet(const QString &packet)
{
    // The earlier target goes before the lookup, so a lookup that fails cannot leave the previous
    // label selected.
    limpaDetalhes();
    const QString dados = packet.trimmed();
    // Remembered before the lookup, so that leaving the field with the same text does not look it
    // up again.
    m_lido = dados;
    const WeighingReversal::Leitura l = m_estorno->localiza(dados, m_ordem);
    switch (l.desfecho) {
    case WeighingReversal::Leitura::Desfecho::Ignorada:
        return;
    case WeighingReversal::Leitura::Desfecho::Recusada:
        SpeedButton2->setEnabled(false);
        // The field and m_lido are emptied before the message: if the message takes the focus,
        // edtEtiquetaExit finds an empty text and returns. The same label can then be tried again.
        edtEtiqueta->clear();
        m_lido.clear();
        prompt().largeMessage(l.mensagem, 27);
        return;
    case WeighingReversal::Leitura::Desfecho::Encontrada:
        break;
    }
    m_alvo = l.alvo;
    // When the record brings no label text, the text read stands in for it. This must come before
    // mostra, which displays the field.
    if (m_alvo.etiqueta.isEmpty())
        m_alvo.etiqueta = dados;
    if (edtEtiqueta->text().trimmed() != dados)
        edtEtiqueta->setText(dados);
    mostra(m_alvo);
    SpeedButton2->setEnabled(true);
}

void TF_PesagemDesossaDetalheEstorno::edtEtiquetaExit()
{
    const QString texto = edtEtiqueta->text().trimmed();
    // Only typed text that is new gets through. Typing 123 and pressing Enter looks it up; moving
    // on with Tab then finds 123 equal to m_lido and stops.
    if (!chkManual->isChecked() || texto.isEmpty() || texto == m_lido)
        return;
    ComDataPacket1Packet(texto);
}

void TF_PesagemDesossaDetalheEstorno::chkLeitorClick()
{
    edtEtiqueta->setReadOnly(true);
    edtEtiqueta->clear();
    // Forgetting the last text lets the same label be entered again after a change of mode.
    m_lido.clear();
    limpaDetalhes();
    SpeedButton2->setEnabled(false);
}

void TF_PesagemDesossaDetalheEstorno::chkManualClick()
{
    edtEtiqueta->setReadOnly(false);
    edtEtiqueta->clear();
    m_lido.clear();
    limpaDetalhes();
    SpeedButton2->setEnabled(false);
    edtEtiqueta->setFocus();
}

void TF_PesagemDesossaDetalheEstorno::SpeedButton2Click()
{
    // Checked here as well as in keyPressEvent, so the dialog is accepted only with a valid
    // target, whichever way the call comes.
    if (!SpeedButton2->isEnabled() || !m_alvo.valido())
        return;
    accept();
}

void TF_PesagemDesossaDetalheEstorno::SpeedButton1Click()
{
    m_alvo = {};
    reject();
}

void TF_PesagemDesossaDetalheEstorno::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F5:
        if (SpeedButton2->isEnabled())
            ExceptionHandler::guard([this] { SpeedButton2Click(); });
        // F5 is consumed even while OK is disabled and does not reach the base class.
        return;
    case Qt::Key_F4:
        ExceptionHandler::guard([this] { SpeedButton1Click(); });
        return;
    default:
        TFilter5::keyPressEvent(event);
    }
}
