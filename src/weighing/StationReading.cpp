#include "StationReading.h"

#include "DestinationRequirements.h"
#include "weighing/sql/EstoqueSql.h"
#include "GroupedLotWeighing.h"
#include "HookRackReading.h"
#include "PalletReading.h"
#include "PalletWeighing.h"
#include "StationProduct.h"
#include "WeighingStation.h"
#include "core/OperatorPrompt.h"
#include "db/SqlQuery.h"
#include "db/Transaction.h"

#include <QScopeGuard>
#include <utility>

using Forma = LabelRefusal::Forma;

namespace {

LabelRefusal mensagem(const QString &texto, int fonte, Forma forma)
{
    return LabelRefusal::de(texto, fonte, forma);
}

} // namespace

StationReading::StationReading(WeighingStation &station)
    : m_s(station), m_validacao(station.database(), station.contexto()), m_rastreio(station, *this)
{
}

void StationReading::DataPacketLeitorPacket(const QString &packet)
{
    // One barcode at a time: a message on screen runs the event loop, and
    // the reader may send the next label meanwhile.
    if (m_ocupada) {
        m_pendentes.enqueue(packet);
        return;
    }
    m_ocupada = true;
    // A database error leaving the reading (a lost connection) must not
    // leave the station deaf to every label after it; the labels queued
    // behind the failed one are read again by the operator, who was told.
    const auto livre = qScopeGuard([this] {
        m_ocupada = false;
        m_pendentes.clear();
    });
    processaPacote(packet);
    while (!m_pendentes.isEmpty())
        processaPacote(m_pendentes.dequeue());
}

void StationReading::processaPacote(const QString &packet)
{
    WeighingStation &s = m_s;
    s.CodBarra = packet.trimmed();
    m_caixaDoProduto.reset();
    const auto esquece = qScopeGuard([this] { m_caixaDoProduto.reset(); });
    if (!s.CodBarra.isEmpty()) {
        Q_EMIT s.codigoBarraLido(s.CodBarra);
        s.balancas().SuspendeLeitorSerial();
        {
            const auto retoma = qScopeGuard([&s] { s.balancas().RetomaLeitorSerial(); });
            if (classificaEtiqueta(s.CodBarra) != LabelKind::Estoque || produtoDaCaixaLida())
                ProcessaEtiquetaLida();
        }
        if (!s.tela.f12ManualMarcado && s.modo() == WeighingStation::Leitor)
            Q_EMIT s.campoLimpo(QStringLiteral("Edit6"));
        s.CodBarra.clear();
    }
    // A successful read in reader mode ends manual label entry.
    if (s.tela.f12ManualMarcado && s.modo() == WeighingStation::Leitor && s.tela.f12ManualVisivel &&
        !s.erroUSB)
        s.entradaManualEtiqueta(false);
    Q_EMIT s.telaAlterada();
}

void StationReading::recusa(const LabelRefusal &r)
{
    WeighingStation &s = m_s;
    switch (r.janela) {
    case LabelRefusal::Janela::Grande:
        prompt().largeMessage(r.mensagem, r.fonte);
        break;
    case LabelRefusal::Janela::Informacao:
        prompt().information(r.mensagem);
        break;
    case LabelRefusal::Janela::Aviso:
        prompt().warning(r.mensagem);
        break;
    case LabelRefusal::Janela::Erro:
        prompt().error(r.mensagem);
        break;
    }
    const bool leitorTeclado = s.balancas().parametroPeriferico.TipoLeitor == QLatin1String("L");
    const bool modoLeitor = s.modo() == WeighingStation::Leitor || s.modo() == WeighingStation::LeitorBalanca;
    switch (r.forma) {
    case Forma::Mensagem:
        break;
    case Forma::ReinicioEntrada:
        s.CodBarra.clear();
        Q_EMIT s.campoLimpo(QStringLiteral("Edit6"));
        s.tela.etiquetaHabilitada = true;
        s.LimpaDados();
        if (!s.tela.produtoEditavel) {
            s.codigoProduto.clear();
            s.descricaoProduto.clear();
        }
        break;
    case Forma::RecusaLeitor:
        s.tela.etiquetaHabilitada = true;
        Q_EMIT s.campoLimpo(QStringLiteral("Edit6"));
        s.CodBarra.clear();
        Q_EMIT s.focoSolicitado(QStringLiteral("Edit6"));
        break;
    case Forma::RecusaEtiqueta:
        if (s.tela.f12ManualMarcado && modoLeitor && leitorTeclado)
            s.erroUSB = true;
        if (s.lendo_gancheira)
            s.erroEtqGancheira = true;
        if (s.tela.f12ManualMarcado) {
            s.tela.etiquetaHabilitada = true;
            Q_EMIT s.campoLimpo(QStringLiteral("Edit6"));
            s.CodBarra.clear();
            Q_EMIT s.focoSolicitado(QStringLiteral("Edit6"));
        }
        break;
    }
    // Every refusal stops the label: nothing of it stays linked to the next
    // confirmation.
    s.v_erro = true;
    s.limpaMateriaPrima();
}

// The label after the barcode's own checks: its kind decides the path.
void StationReading::ProcessaEtiquetaLida()
{
    WeighingStation &s = m_s;
    if (s.CodBarra.isEmpty())
        return;
    if (s.ordem(QStringLiteral("IGNORA_LEITURA_ETIQUETA")).toInt() == 1) {
        recusa(
            mensagem(tr("Leitura de Etiqueta desativada na Ordem de Produção (%1) para esta Matéria-Prima!")
                         .arg(s.ordem(QStringLiteral("ID_TABELA_PCP")).toString()),
                     14, Forma::Mensagem));
        Q_EMIT s.focoSolicitado(QStringLiteral("edtTaraGancheira"));
        return;
    }
    s.v_erro = false;
    s.lendo_pallet = false;
    if (s.utiliza_rendimento != 1 && s.contexto().entradaEncerrada()) {
        LabelRefusal r = mensagem(tr("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "),
                                  20, Forma::Mensagem);
        r.janela = LabelRefusal::Janela::Aviso;
        recusa(r);
        s.tela.controlesDesabilitados = true;
        return;
    }
    // A new label starts with no raw material linked.
    s.limpaMateriaPrima();

    const bool modoLeitor = s.modo() == WeighingStation::Leitor || s.modo() == WeighingStation::LeitorBalanca;
    switch (classificaEtiqueta(s.CodBarra)) {
    case LabelKind::Vazia:
        return;
    case LabelKind::Rastreabilidade:
        // A carcass, or the box of its quarter read as a stock label.
        if (const QString caixa = m_rastreio.ValidaEtiquetaRastreabilidade(); !caixa.isEmpty()) {
            s.CodBarra = caixa;
            ValidaEtiquetaEstoque();
        }
        return;
    case LabelKind::Gancheira:
        if (s.modo() != WeighingStation::Leitor) {
            recusa(
                mensagem(tr("É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de "
                            "Gancheira! "),
                         20, Forma::RecusaLeitor));
            return;
        }
        HookRackReading(s, *this).leGancheira();
        return;
    case LabelKind::Pallet:
        if (s.modo() == WeighingStation::LeitorBalanca) {
            if (PalletWeighing(s, *this).listaTendal() != PalletWeighing::Lista::NaoTendal)
                return;
        }
        if (s.modo() != WeighingStation::Leitor && s.versaoControleEstoque == 1) {
            recusa(mensagem(tr("É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! "),
                            20, Forma::RecusaLeitor));
            return;
        }
        PalletReading(s, *this).lePallet();
        return;
    case LabelKind::AgrupadaPorLote:
        if (s.modo() != WeighingStation::LeitorBalanca) {
            recusa(mensagem(tr("É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de "
                               "Produtos Agrupados por Lote! "),
                            20, Forma::RecusaLeitor));
            return;
        }
        GroupedLotWeighing(s, *this).lista();
        return;
    case LabelKind::Estoque:
        break;
    }
    Q_UNUSED(modoLeitor);
    etiquetaEstoque();
}

// Before the label is processed: a box read while the product can be typed
// brings its product (and, where the plant wants it, its order item). False
// when that already refused the label.
bool StationReading::produtoDaCaixaLida()
{
    WeighingStation &s = m_s;
    if (!s.tela.produtoEditavel)
        return true;
    const StockBox caixa = StockBox::busca(s.database(), s.contexto().codigoEmpresa, s.CodBarra);
    m_caixaDoProduto = caixa;
    if (caixa.encontrada && caixa.formaMovimentacao == QLatin1String("S") &&
        caixa.movimentacaoProducao == QLatin1String("M")) {
        s.codigoProduto = QString::number(caixa.codigoProduto);
        s.aplicaProduto();
        recusa(mensagem(
            tr("Operação não permitida! Produto não configurado para utilizar movimentação da produção "
               "com Etiqueta!"),
            20, Forma::ReinicioEntrada));
        return false;
    }
    if (!caixa.encontrada)
        return true;
    // The order item whose raw material the box holds, where the plant
    // wants the station to find it.
    if (!s.produto().LocalizaOPMateriaPrima(caixa.sequencialProduto))
        return false;
    // A line that validates origins takes only what its order lists.
    if (const QString recusada = s.destino().ProcedenciaRecusadaNaOP(0, caixa.idLoteEntrada);
        !recusada.isEmpty()) {
        prompt().error(recusada);
        Q_EMIT s.campoLimpo(QStringLiteral("Edit6"));
        s.tela.etiquetaHabilitada = true;
        s.v_erro = true;
        s.limpaMateriaPrima();
        return false;
    }
    s.codigoProduto = QString::number(caixa.codigoProduto);
    s.descricaoProduto = caixa.descricaoProduto;
    // Leaving the product starts it afresh: an earlier label's error does
    // not count against this one.
    s.v_erro = false;
    s.aplicaProduto();
    return !s.v_erro;
}

// The stock path: the box by the barcode's layout, the checks that stop a
// label before its validation, then the validation.
void StationReading::etiquetaEstoque()
{
    WeighingStation &s = m_s;
    const bool modoLeitor = s.modo() == WeighingStation::Leitor || s.modo() == WeighingStation::LeitorBalanca;
    // The box just read for the product, when the label names the same one.
    const QString numero = m_validacao.numeroCaixa(s.CodBarra);
    const StockBox caixa = m_caixaDoProduto && m_caixaDoProduto->numeroCaixa == numero
                               ? *std::exchange(m_caixaDoProduto, std::nullopt)
                               : StockBox::busca(s.database(), s.contexto().codigoEmpresa, numero);
    if (!caixa.encontrada && modoLeitor) {
        recusa(mensagem(tr("Etiqueta não localizada no estoque!"), 27, Forma::RecusaLeitor));
        return;
    }
    if (caixa.encontrada) {
        LabelRefusal r = m_validacao.vencimento(caixa, s.lendo_pallet, s.bloqueiaVencida());
        if (!r.recusada())
            r = m_validacao.bloqueio(caixa, s.lendo_pallet);
        if (!r.recusada())
            r = m_validacao.emAlmoxarifadoDevolucao(caixa);
        if (r.recusada()) {
            recusa(r);
            return;
        }
        // A box read alone has left its pallet: a pallet the plant marks for
        // it is dismantled now.
        if (caixa.desmontarAutomatico && !caixa.idPallet.isNull())
            desmontaPalletAutomatico(caixa.idLoteEntrada);
    }
    if (s.versaoControleEstoque == 1) {
        if (recusaOutroProduto(caixa))
            return;
        ValidaEtiquetaEstoque(caixa);
        return;
    }
    if (caixa.encontrada) {
        if (!(s.contexto().reclasProdutosEntrDesossa && !s.codigoProduto.trimmed().isEmpty())) {
            s.codigoProduto = QString::number(caixa.codigoProduto);
            s.descricaoProduto = caixa.descricaoProduto;
        }
        s.aplicaProduto();
        if (s.v_erro)
            return;
    }
    ValidaEtiquetaEstoque(caixa);
    if (!s.v_erro)
        recusaOutroProduto(caixa);
}

// A box of another product than the one chosen, where the plant does not
// reclassify products at entry.
bool StationReading::recusaOutroProduto(const StockBox &caixa)
{
    WeighingStation &s = m_s;
    if (!caixa.encontrada || QString::number(caixa.codigoProduto) == s.codigoProduto.trimmed() ||
        s.contexto().reclasProdutosEntrDesossa)
        return false;
    recusa(mensagem(tr("Etiqueta não pertence ao produto selecionado! Etiqueta do produto %1 - %2")
                        .arg(caixa.codigoProduto)
                        .arg(caixa.descricaoProduto),
                    18, Forma::RecusaLeitor));
    s.captura.Pesando = false;
    return true;
}

StockLabelValidation::Leitura StationReading::leitura() const
{
    StockLabelValidation::Leitura l;
    l.codBarra = m_s.CodBarra;
    l.modo = m_s.modo();
    l.lendoGancheira = m_s.lendo_gancheira;
    l.lendoPallet = m_s.lendo_pallet;
    l.codigoProduto = m_s.codigoProduto;
    l.idOrdemProducao = m_s.ordem(QStringLiteral("ID_ORDEM_PRODUCAO"));
    l.formaMovimentacao = m_s.vFormaMovimentacao;
    return l;
}

void StationReading::ValidaEtiquetaEstoque(const std::optional<StockBox> &caixa)
{
    WeighingStation &s = m_s;
    StockLabelValidation::Leitura lida = leitura();
    lida.caixa = caixa;
    const StockLabelValidation::Resultado r = m_validacao.ValidaEtiquetaEstoque(lida);
    lida.caixa.reset();
    if (!r.aceita()) {
        recusa(r.recusa);
    } else {
        aplica(r);
        // The hand-over: reader and scale opens the weighing for the scale;
        // every other mode confirms at once with the label's weight.
        if (s.modo() == WeighingStation::LeitorBalanca) {
            s.aplicaProduto();
            s.tela.f1Habilitado = true;
        } else {
            m_confirmando = lida;
            m_situacaoConfirmando = r.situacaoTabela;
            const auto fim = qScopeGuard([this] { m_confirmando.reset(); });
            s.confirma(WeighingStation::ConfirmacaoPedido::Origem::Etiqueta);
        }
    }
    // Reader and scale: the session is open for the scale's weight whatever
    // ended the label, unless it was refused.
    if (!s.tela.pesagemManualMarcada && s.modo() == WeighingStation::LeitorBalanca && !s.v_erro) {
        s.tela.f1Habilitado = true;
        s.abreSessao();
    }
}

std::optional<QString> StationReading::situacaoTabelaValidada() const
{
    if (!m_confirmando || m_confirmando->idOrdemProducao != m_s.ordem(QStringLiteral("ID_ORDEM_PRODUCAO")))
        return std::nullopt;
    return m_situacaoConfirmando;
}

bool StationReading::confirmandoValidada(const StockLabelValidation::Leitura &l) const
{
    if (!m_confirmando)
        return false;
    const StockLabelValidation::Leitura &v = *m_confirmando;
    return v.codBarra == l.codBarra && v.modo == l.modo && v.lendoGancheira == l.lendoGancheira &&
           v.lendoPallet == l.lendoPallet && v.codigoProduto == l.codigoProduto &&
           v.idOrdemProducao == l.idOrdemProducao && v.formaMovimentacao == l.formaMovimentacao;
}

// The accepted box linked to the weighing and shown.
void StationReading::aplica(const StockLabelValidation::Resultado &r)
{
    WeighingStation &s = m_s;
    // Version 2: the mode the order item asks for (a change of mode clears
    // the link, so it comes first).
    if (r.ajustaFormaEntrada && s.produto().aberta()) {
        const ProductSelection::FormaEntrada f = s.produto().selecao().AjustaFormaEntradaMateriaPrima(
            s.ordem(QStringLiteral("ID_TABELA_PCP")), r.codigoProduto, s.vFormaMovimentacao,
            s.tela.pesagemAutomaticaVisivel, s.captura.protocoloPrix);
        if (f.modo != s.modo())
            s.escolheModo(f.modo);
    }
    WeighingStation::MateriaPrima &m = s.materiaPrima;
    m.id_lote_entrada = r.idLoteEntrada;
    m.id_endereco_almoxarifado = r.idEnderecoAlmoxarifado;
    m.id_carcaca_pesagem = r.idCarcacaPesagem;
    m.banda = r.banda;
    m.tipo_peca = r.tipoPeca;
    m.sobraProducao = r.sobraProducao;
    m.LeuProdutoCompostoBalanca = r.leuProdutoComposto;
    m.codBarra = s.CodBarra;
    m.numeroCaixa = r.caixa.numeroCaixa;
    m.caixaDeItem = !r.caixa.idItemTabelaPcp.isNull() || !r.caixa.idItemRecepcaoProduto.isNull();
    m.temQuarteio = !r.caixa.idQuarteio.isNull();
    m.dataAbate = r.caixa.dataAbate;
    m.id_registro_abate = r.idRegistroAbate;
    m.minimoMesesCronologia = r.minimoMesesCronologia;
    m.maximoMesesCronologia = r.maximoMesesCronologia;
    s.selecionaLookups(r.idEspecie, r.idTipificacao, r.idQualidade);
    if (!r.codigoProduto.isEmpty()) {
        s.codigoProduto = r.codigoProduto;
        if (!r.descricaoProduto.isEmpty())
            s.descricaoProduto = r.descricaoProduto;
    }
    if (!r.peso.isNull())
        s.peso = r.peso.toDouble();
    if (r.gancheira != s.tares().taras.gancheira)
        s.tares().marcaGancheira(r.gancheira);
    s.tares().setSpinGancheira(r.pecas);
    m.pecasDaEtiqueta = r.gancheira;
    s.v_apuracao_quantidade_expedida = r.apuracaoQuantidadeExpedida;
    s.v_tipo_classificacao = r.tipoClassificacao;
    Q_EMIT s.telaAlterada();
}

void StationReading::desmontaPalletAutomatico(const QVariant &idLoteEntrada)
{
    WeighingStation &s = m_s;
    db::Transaction transacao(s.database());
    db::SqlQuery d(s.database());
    d.setSql(QStringLiteral(
        "SELECT PKG_PESAGEM_DESOSSA.DESMONTA_PALLET_AUTOMATICO(CAST(:ID_LOTE_ENTRADA AS bigint))"));
    d.bind(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada);
    d.open();
    transacao.commit();
}
