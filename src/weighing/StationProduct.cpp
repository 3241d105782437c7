/*
 * Copies the station's current state into a request for ProductSelection, then writes the answer
 * back to the station step by step. The product, box and lot operations share one selection
 * object, which abre has to create first. Until then, leaving the product only refreshes tares and
 * grids, the box lookup accepts, and leaving the lot does nothing. Product and box refusals go
 * through the reading's recusa, which also raises v_erro and unlinks the raw material.
 */
#include "StationProduct.h"

#include "WeighingStation.h"
#include "core/OperatorPrompt.h"

StationProduct::StationProduct(WeighingStation &station) : m_s(station) {}

StationProduct::~StationProduct() = default;

void StationProduct::abre(const ProductSelection::Configuracao &configuracao)
{
    m_selecao = std::make_unique<ProductSelection>(m_s.database(), m_s.contexto(), configuracao);
}

void StationProduct::aplicaProduto()
{
    WeighingStation &s = m_s;
    s.desligaChave();
    s.tarasDoProduto();
    if (!m_selecao) {
        s.AtualizaGrids();
        return;
    }
    ProductSelection::Produto p;
    // Scalars are copied here, after tarasDoProduto has run, while ordens points at the station's
    // live query.
    p.codigo = s.codigoProduto.trimmed();
    p.item = ProductSelection::Item::of(s.Q_OrdemProducao);
    p.ordens = &s.Q_OrdemProducao;
    p.modo = s.modo();
    p.erroUSB = s.erroUSB;
    p.idParametroLote = s.id_parametro_lote;
    p.f1Encerrar = s.tela.f1Encerrar;
    p.painelRecipienteVisivel = s.tares().paineis().painelRecipienteVisivel;
    p.taraGancheiraVisivel = s.tares().taras.gancheira;
    p.checkBox1Visivel = s.tela.pesagemAutomaticaVisivel;
    p.protocoloPrix = s.captura.protocoloPrix;
    const ProductSelection::Resultado r = m_selecao->Edit3Exit(p);

    if (!r.vazio) {
        // Overwrites any earlier error, so callers can test v_erro right after this call. An empty
        // answer skips this and leaves the old flag standing.
        s.v_erro = r.v_erro;
        if (r.recarregaLote) {
            s.numeroLote = r.numeroLote;
            s.descricaoLote = r.descricaoLote;
        }
        // A negative row means there is no order item to move to.
        if (r.linhaOrdem >= 0 && r.linhaOrdem != s.Q_OrdemProducao.recNo())
            s.Q_OrdemProducao.setRecNo(r.linhaOrdem);
        if (r.descricao)
            s.descricaoProduto = *r.descricao;
        if (r.formaMovimentacao)
            s.vFormaMovimentacao = *r.formaMovimentacao;
        // A refused product keeps the previous minimum weight, tares and entry mode.
        if (r.aceito) {
            s.captura.PesoMinimoBalanca = r.PesoMinimo;
            if (r.taras) {
                TaraCalculo &t = s.tares().taras;
                if (r.taraCarretilha)
                    t.taraCarretilha = *r.taraCarretilha;
                // Copied even when the answer brought no new tare: with 2.5 in place and none
                // returned, vTaraCarretilha becomes 2.5.
                t.vTaraCarretilha = t.taraCarretilha;
                if (r.taraGancheira)
                    t.taraGancheira = *r.taraGancheira;
                t.vTaraBalancim = r.vTaraBalancim;
                s.tares().chkBalancimClick(t.balancim, s.codigoProduto);
                s.exibeTara(false);
            }
            // Choosing a mode clears the raw-material link, so the mode already active is not
            // chosen again.
            if (r.formaEntrada && r.formaEntrada->modo != s.modo())
                s.escolheModo(r.formaEntrada->modo);
            if (r.formaEntrada) {
                if (r.formaEntrada->checkBox1Marcado)
                    s.tela.pesagemAutomaticaMarcada = *r.formaEntrada->checkBox1Marcado;
                if (r.formaEntrada->checkBox1Habilitado)
                    s.tela.pesagemAutomaticaHabilitada = *r.formaEntrada->checkBox1Habilitado;
            }
        }
        if (r.f1Habilitado)
            s.tela.f1Habilitado = *r.f1Habilitado;
        // Tested after f1Habilitado is updated, so a product that enables F1 can open the session
        // in this same call.
        if (r.abreSessao && !s.tela.f1Encerrar && s.tela.f1Habilitado)
            s.abreSessao();
        if (!r.mensagem.isEmpty()) {
            LabelRefusal x;
            x.mensagem = r.mensagem.texto;
            x.fonte = r.mensagem.fonte;
            // ReinicioEntrada also clears the barcode and the entered data; Mensagem only shows
            // the text before the common error handling.
            x.forma = r.recusa == ProductSelection::Resultado::Recusa::ReiniciaEntrada
                          ? LabelRefusal::Forma::ReinicioEntrada
                          : LabelRefusal::Forma::Mensagem;
            s.leitura().recusa(x);
            if (r.recusa == ProductSelection::Resultado::Recusa::FocoProduto)
                Q_EMIT s.focoSolicitado(QStringLiteral("Edit3"));
        }
        if (r.novaPesagem)
            s.captura.solicitaNovaPesagem();
    }
    // Always: the product's own tares kept and the totals follow the product.
    s.tares().taras.tara_carretilha_produto = s.tares().taras.taraCarretilha;
    s.tares().taras.tara_gancheira_produto = s.tares().taras.taraGancheira;
    s.AtualizaGrids();
}

bool StationProduct::LocalizaOPMateriaPrima(qint64 sequencialProduto)
{
    WeighingStation &s = m_s;
    if (!m_selecao)
        return true;
    const ProductSelection::Localizacao l =
        m_selecao->LocalizaOPMateriaPrima(sequencialProduto, s.codigoProduto, false, s.erroUSB);
    if (!l.mensagem.isEmpty()) {
        LabelRefusal x;
        x.mensagem = l.mensagem.texto;
        x.fonte = l.mensagem.fonte;
        x.forma = LabelRefusal::Forma::ReinicioEntrada;
        s.leitura().recusa(x);
        return false;
    }
    if (l.tornaAtual) {
        const int c = s.Q_OrdemProducao.fieldIndex(QStringLiteral("ID_ORDEM_PRODUCAO"));
        // A negative column index skips the search. The first matching row wins, and with no match
        // the current order stays selected.
        for (int row = 0; c >= 0 && row < s.Q_OrdemProducao.recordCount(); ++row) {
            if (s.Q_OrdemProducao.value(row, c) == l.idOrdemProducao) {
                if (row != s.Q_OrdemProducao.recNo())
                    s.selecionaOrdem(row);
                break;
            }
        }
    }
    if (l.defineProduto)
        s.codigoProduto = l.codigoProduto;
    return true;
}

void StationProduct::Edit4Exit(const QString &numeroLote)
{
    WeighingStation &s = m_s;
    if (!m_selecao)
        return;
    const ProductSelection::Lote l = m_selecao->Edit4Exit(numeroLote, s.modo());
    if (!l.aplicado)
        return;
    // Id 0 means no lot parameter and is stored as a null QVariant; 57 is stored as 57.
    s.id_parametro_lote = l.idParametroLote == 0 ? QVariant() : QVariant(l.idParametroLote);
    s.numeroLote = numeroLote;
    s.descricaoLote = l.descricao;
    if (l.f1Habilitado)
        s.tela.f1Habilitado = *l.f1Habilitado;
    // The lot is already applied at this point: the error is shown, but nothing is rolled back and
    // v_erro is not raised.
    if (!l.erro.isEmpty())
        prompt().error(l.erro);
    Q_EMIT s.telaAlterada();
}
