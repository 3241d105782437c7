#include "TF_PesagemDesossaRetornoEstorno.h"

#include "core/Formats.h"
#include "core/OperatorPrompt.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TF_PesagemDesossaRetornoEstorno::TF_PesagemDesossaRetornoEstorno(db::Database &database,
                                                                 qint64 idOrdemProducao, int codigoEmpresa,
                                                                 QWidget *parent)
    : TFilter5(parent), m_estorno(database, idOrdemProducao, codigoEmpresa)
{
    setObjectName(QStringLiteral("TF_PesagemDesossaRetornoEstorno"));
    auto *layout = new QVBoxLayout(clientArea());
    rdbUltimaPesagem = new QRadioButton(clientArea());
    rdbEtiqueta = new QRadioButton(clientArea());
    edtEtiqueta = new QLineEdit(clientArea());
    btnPesquisar = new QToolButton(clientArea());
    layout->addWidget(rdbUltimaPesagem);
    layout->addWidget(rdbEtiqueta);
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

    connect(rdbUltimaPesagem, &QRadioButton::clicked, this,
            &TF_PesagemDesossaRetornoEstorno::rdbUltimaPesagemClick);
    connect(rdbEtiqueta, &QRadioButton::clicked, this, &TF_PesagemDesossaRetornoEstorno::rdbEtiquetaClick);
    connect(edtEtiqueta, &QLineEdit::editingFinished, this,
            &TF_PesagemDesossaRetornoEstorno::edtEtiquetaExit);
    connect(btnPesquisar, &QToolButton::clicked, this, &TF_PesagemDesossaRetornoEstorno::edtEtiquetaExit);
    retranslateUi();
    rdbUltimaPesagem->setChecked(true);
    rdbUltimaPesagemClick();
}

void TF_PesagemDesossaRetornoEstorno::retranslateUi()
{
    TFilter5::retranslateUi();
    setWindowTitle(tr("Estorno Pesagem"));
    SpeedButton2->setText(tr("<F5> &OK"));
    SpeedButton1->setText(tr("<F4> &Cancel"));
    rdbUltimaPesagem->setText(tr("<F2> Última Pesagem"));
    rdbEtiqueta->setText(tr("<F3> Etiqueta"));
    btnPesquisar->setText(tr("..."));
    mostra(m_atual);
}

void TF_PesagemDesossaRetornoEstorno::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        rdbUltimaPesagem->setChecked(true);
        rdbUltimaPesagemClick();
        return;
    case Qt::Key_F3:
        rdbEtiqueta->setChecked(true);
        rdbEtiquetaClick();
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

void TF_PesagemDesossaRetornoEstorno::rdbUltimaPesagemClick()
{
    edtEtiqueta->setReadOnly(true);
    btnPesquisar->setEnabled(false);
    QString mensagem;
    const auto r = m_estorno.localiza(QString(), &mensagem);
    if (!r)
        prompt().largeMessage(mensagem, 20);
    edtEtiqueta->setText(r ? r->numeroCaixa : QString());
    mostra(r);
}

void TF_PesagemDesossaRetornoEstorno::rdbEtiquetaClick()
{
    edtEtiqueta->clear();
    edtEtiqueta->setReadOnly(false);
    btnPesquisar->setEnabled(true);
    mostra(std::nullopt);
    edtEtiqueta->setFocus();
}

void TF_PesagemDesossaRetornoEstorno::edtEtiquetaExit()
{
    const QString texto = edtEtiqueta->text().trimmed();
    if (texto.isEmpty())
        return;
    QString mensagem;
    const auto r = m_estorno.localiza(texto, &mensagem);
    if (!r)
        prompt().largeMessage(mensagem, 20);
    mostra(r);
}

void TF_PesagemDesossaRetornoEstorno::SpeedButton2Click()
{
    const ReturnReversal::Resultado r = m_estorno.estorna(edtEtiqueta->text());
    prompt().largeMessage(r.mensagem, 20);
    accept();
}
