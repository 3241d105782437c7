/*
 * Brings a WeighingStation from its context snapshot to a screen ready for weighing. abre works
 * straight on the station's members: it loads orders, settings, scales and user permissions,
 * derives the initial mode from them, then settles the lot, the current order and the labels.
 * abreLeitura follows once the labels are loaded, because the reading rules take values from them.
 * Only then are the mode applied, the scale connected and the focus and screen signals emitted.
 * Later steps read fields set by earlier ones, so the sequence is part of the logic.
 */
#include "StationOpening.h"

#include "DestinationRequirements.h"
#include "StationProduct.h"
#include "WeighingStation.h"

#include "core/SqlHelpers.h"
#include "devices/Rotinas.h"

using db::SqlQuery;

namespace {

// Turns a null setting into an empty string.
QString texto(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// Strict flag test: 1 or 1.0 passes, while null, 0 and 2 do not.
bool isOne(const QVariant &value)
{
    return !value.isNull() && value.toDouble() == 1;
}

// Yields null for a query that is closed, has no rows or lacks the column, so a missing settings
// row reads as 0 or off in the callers instead of failing.
QVariant valorAtual(const SqlQuery &q, const QString &column)
{
    if (!q.isActive() || q.isEmpty() || !q.hasField(column))
        return QVariant();
    return q.value(column);
}

} // namespace

WeighingStation::Abertura::Abertura(WeighingStation &station) : m_s(station) {}

// Works from its arguments alone. Examples: 'M' without a slaughter date gives Manual, or Balanca
// when manual is not allowed; 'M' with a slaughter date gives Leitor; an empty default without one
// gives Balanca. An unknown letter starts as Balanca.
int WeighingStation::Abertura::modoInicial(const QString &padrao, bool temAbate, bool manualHabilitado)
{
    int modo = WeighingStation::Balanca;
    if (padrao.isEmpty() || padrao == QLatin1String("B"))
        modo = temAbate ? WeighingStation::Leitor : WeighingStation::Balanca;
    else if (padrao == QLatin1String("M"))
        modo = temAbate ? WeighingStation::Leitor : WeighingStation::Manual;
    else if (padrao == QLatin1String("L"))
        modo = WeighingStation::Leitor;
    else if (padrao == QLatin1String("A"))
        modo = WeighingStation::LeitorBalanca;
    // Compares the modes' numbers, so it relies on the order of the mode constants: renumbering
    // them would change which modes a slaughter date overrides.
    if (temAbate && modo < WeighingStation::Leitor)
        modo = WeighingStation::Leitor;
    // Comes last so that the permission has the final word over the line's default.
    if (modo == WeighingStation::Manual && !manualHabilitado)
        modo = WeighingStation::Balanca;
    return modo;
}

void WeighingStation::Abertura::abre()
{
    WeighingStation &s = m_s;
    const int empresa = s.m_ctx.codigoEmpresa;
    s.tela.btnOpVisivel = false;

    // The orders of the line and date.
    const QVariant controla = s.m_ctx.controlaProducaoTerminal;
    // The query is closed before binding so that the open below runs it again with this context's
    // values.
    s.Q_OrdemProducao.close();
    s.Q_OrdemProducao.bind(QStringLiteral("ID_LINHA_PRODUCAO"), s.m_ctx.idLinhaProducao);
    s.Q_OrdemProducao.bind(QStringLiteral("DATA"), s.m_ctx.data);
    s.Q_OrdemProducao.bind(QStringLiteral("TERMINAL"), s.m_ctx.terminal);
    // A null control setting is bound as 0, in line with the terminal field below, which null and
    // 0 both leave hidden.
    s.Q_OrdemProducao.bind(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"),
                           controla.isNull() ? QVariant(0) : controla);
    s.Q_OrdemProducao.bind(QStringLiteral("ID_PROCESSO"), s.m_ctx.processoOrdens());
    s.Q_OrdemProducao.open();
    s.tela.terminalVisivel = !controla.isNull() && controla.toInt() != 0;

    s.tela.pesoConfirmadoVisivel = false;
    s.tela.painelEtiquetaVisivel = false;

    // Null settings become 0 here, which means neither version 2 nor yield control.
    s.versaoControleEstoque = ValorConfig(*s.m_db, QStringLiteral("versao_controle_estoque")).toInt();
    s.utiliza_rendimento = ValorConfig(*s.m_db, QStringLiteral("COALESCE(utiliza_rendimento, 0)")).toInt();
    s.v_tipo_classificacao = QStringLiteral("CSO");

    // The station's scales: the default first.
    s.m_scales.abre();
    // Asked only after the scales are opened; the automatic-weighing option further down depends
    // on the same answer.
    s.captura.protocoloPrix = s.m_scales.protocoloPrix();
    s.m_scales.AbreLeitorSerial();
    s.m_scales.CriaListaBalancas();

    s.Q_Parametros.close();
    s.Q_Parametros.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    s.Q_Parametros.open();
    s.exigeMateriaPrimaOP =
        valorAtual(s.Q_Parametros, QStringLiteral("EXIGE_PRODUTO_MATERIA_PRIMA_OP")).toInt();
    {
        const QVariant controle = BuscaValor(*s.m_db, QStringLiteral("zelta_pcp.parametros"),
                                             QStringLiteral("utiliza_controle_producao"),
                                             QStringLiteral("codigo_empresa"), empresa);
        s.utiliza_controle_producao = controle.isNull() ? QVariant(0) : controle;
    }
    // Defaults to on, unlike the other flags read here: a null setting prints, and only an
    // explicit 0 turns it off.
    const QVariant etq = ValorConfig(*s.m_db, QStringLiteral("imprimir_etq_quarteio"));
    s.ProcessoEtiqueta = etq.isNull() || etq.toInt() != 0;
    s.Q_Enderecamento.close();
    s.Q_Enderecamento.bind(QStringLiteral("CODIGO_ALMOXARIFADO"), s.m_ctx.codigoAlmoxarifadoProducao);
    s.Q_Enderecamento.open();
    s.Q_Funcionario.close();
    s.Q_Funcionario.open();
    // These four permissions come from the current Q_Funcionario row; without a row all of them
    // are off. Manual entry needs the first two together.
    s.m_permiteManual = isOne(valorAtual(s.Q_Funcionario, QStringLiteral("PERMITE_PESAGEM_DESOSSA_MANUAL")));
    s.m_pesagemManual = isOne(valorAtual(s.Q_Funcionario, QStringLiteral("PESAGEM_DESOSSA_MANUAL")));
    s.m_pesagemAutomatica =
        isOne(valorAtual(s.Q_Funcionario, QStringLiteral("PERMITIR_PESAGEM_DESOSSA_AUT")));
    s.m_leitor = isOne(valorAtual(s.Q_Funcionario, QStringLiteral("PESAGEM_DESOSSA_LEITOR")));
    s.indexFormaEntradaAntigo = -1;

    // The initial mode: the line's default, reader for an entry with a
    // slaughter date, and scale instead of a manual mode not allowed.
    s.tela.itemManualHabilitado = s.m_permiteManual && s.m_pesagemManual;
    const int modo =
        modoInicial(s.m_ctx.formaEntradaPadrao, !s.m_ctx.dataAbate.isNull(), s.tela.itemManualHabilitado);
    // The mode is only stored at this point; escolheModo applies it near the end, when the data
    // and the labels have been loaded.
    s.m_modo = modo;

    // Offered only to a permitted user on a scale without the Prix protocol, and ticked whenever
    // it is offered. aplicaVersaoControleEstoque may untick it afterwards, so this has to come
    // first.
    s.tela.pesagemAutomaticaVisivel = s.m_pesagemAutomatica && !s.m_scales.protocoloPrix();
    s.tela.pesagemAutomaticaMarcada = s.tela.pesagemAutomaticaVisivel;

    // Never below 1: a missing, zero or negative parameter gives 1, while 4 stays 4.
    s.pecasMaximaGancheira =
        qMax(1, valorAtual(s.Q_Parametros, QStringLiteral("PECAS_MAXIMA_GANCHEIRA")).toInt());
    s.id_endereco_almoxarifado = s.m_ctx.idEnderecoAlmoxarifado;
    // Must be set before the species query below, which binds it as USUARIO.
    s.Usuario_conectado = UsuarioBanco(*s.m_db);
    s.tela.f1Habilitado = false;

    // The tare parameters are handed over before inicia, so that it runs with this company's
    // values.
    s.m_tares.setParametros(valorAtual(s.Q_Parametros, QStringLiteral("TARA_FIXA_DESOSSA")),
                            valorAtual(s.Q_Parametros, QStringLiteral("TARA_CARRETILHA")),
                            valorAtual(s.Q_Parametros, QStringLiteral("TARA_GANCHEIRA")));
    s.m_tares.inicia();
    s.bruto = 0;

    s.armaConfirmacao(false);
    s.arquivo_balanca = texto(ValorConfig(*s.m_db, QStringLiteral("arquivo_balanca_desossa")));

    // Species: with yield control only those of a lot the operator may use
    // for the entry's family (any species for reprocessing lines 'T').
    s.Q_Especie.close();
    s.Q_Especie.bind(QStringLiteral("UTILIZA_RENDIMENTO"), s.utiliza_rendimento);
    s.Q_Especie.bind(QStringLiteral("ORIGEM"), s.m_ctx.origem);
    s.Q_Especie.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    s.Q_Especie.bind(QStringLiteral("USUARIO"), s.Usuario_conectado);
    s.Q_Especie.bind(QStringLiteral("ID_FAMILIA"), s.m_ctx.idFamilia);
    s.Q_Especie.open();
    s.Q_SiglaTipificacao.close();
    s.Q_SiglaTipificacao.open();
    s.Q_QualidadeCarcaca.close();
    s.Q_QualidadeCarcaca.open();
    s.Q_Especie.first();
    s.Q_SiglaTipificacao.first();
    s.Q_QualidadeCarcaca.first();

    // With yield control the lot is chosen first, otherwise the product.
    s.tela.loteHabilitado = s.utiliza_rendimento == 1;
    // Lot number 0 counts as no lot: the lot id is then left untouched, though the number and
    // description are still copied for display.
    if (!s.m_ctx.numeroLote.isNull() && s.m_ctx.numeroLote.toDouble() > 0)
        s.id_parametro_lote = s.m_ctx.idParametroLote;
    s.numeroLote = s.m_ctx.numeroLote.toString();
    s.descricaoLote = s.m_ctx.descricaoLote;
    // Runs after loteHabilitado was set from yield control, because version 2 overrides that
    // value.
    aplicaVersaoControleEstoque();

    // The entry's order.
    int linhaOrdem = s.Q_OrdemProducao.isEmpty() ? -1 : 0;
    // Looks for the entry's order and otherwise keeps the first row. With orders 501, 502 and 503,
    // entry 502 selects row 1 and entry 900 falls back to row 0. An empty list leaves -1, and no
    // row is selected.
    const int cOrdem = s.Q_OrdemProducao.fieldIndex(QStringLiteral("ID_ORDEM_PRODUCAO"));
    for (int r = 0; r < s.Q_OrdemProducao.recordCount(); ++r) {
        if (s.Q_OrdemProducao.value(r, cOrdem) == s.m_ctx.idOrdemProducao) {
            linhaOrdem = r;
            break;
        }
    }
    if (linhaOrdem >= 0)
        s.Q_OrdemProducao.setRecNo(linhaOrdem);
    s.nomeTerminal = NomeEstacao();
    s.AtualizaNumeroCarcaca();
    // Starts from the carcass number just refreshed.
    s.numero = s.numero_carcaca;

    s.tela.tituloEtiqueta = s.tituloEtiqueta();
    s.tela.retornarVisivel = s.m_ctx.utilizaRetornoMateriaPrima;
    s.tela.painelParadaVisivel = s.m_ctx.utilizaControleParadas;
    // Line type 'I' is the one that hides the species data.
    s.tela.dadosEspecieVisivel = s.m_ctx.origem != QLatin1String("I");

    s.AtualizaGrids();
    // Needs the current order selected above, since its id decides the destination and the
    // materials. It must also precede abreLeitura, which reads the export flag and the sales
    // parameters loaded here.
    s.m_etiquetas.abre(empresa, s.ordem(QStringLiteral("ID_ORDEM_PRODUCAO")),
                       s.m_ctx.idLayoutEtqEntradaDesossa);
    abreLeitura();
    s.escolheModo(s.m_modo);
    // The selected scale: opened where the mode weighs on it.
    if (s.comBalanca())
        s.ConectaBalanca(!s.m_scales.semPortaSerial() || s.m_scales.rede());
    // The lot first where yield is controlled; in a reader mode with the
    // label field open (a keyboard reader) the first scan goes to the label
    // field, never into the product; otherwise the product.
    const bool modoLeitor = s.m_modo == Leitor || s.m_modo == LeitorBalanca;
    // Under stock-control version 2 the lot field was switched off earlier, even with yield
    // control, so the choice then falls between label and product.
    Q_EMIT s.focoSolicitado(s.tela.loteHabilitado                        ? QStringLiteral("Edit4")
                            : modoLeitor && s.tela.etiquetaHabilitada ? QStringLiteral("Edit6")
                                                                       : QStringLiteral("Edit3"));
    // Emitted last, when the screen state has been filled in.
    Q_EMIT s.telaAlterada();
}

// What the reading of labels needs of the plant's settings.
void WeighingStation::Abertura::abreLeitura()
{
    WeighingStation &s = m_s;
    // A missing line or a null flag reads as 0, so expired raw material is not blocked by default.
    s.m_bloqueiaVencida = BuscaValor(*s.m_db, QStringLiteral("zelta_pcp.linha_producao"),
                                     QStringLiteral("bloqueia_materia_prima_vencida"),
                                     QStringLiteral("id_linha_producao"), s.m_ctx.idLinhaProducao)
                              .toInt() == 1;
    // The station owns this object, while the validation below holds a plain pointer to it.
    // Replacing it here therefore requires v.destino to be set again, as happens further down.
    s.m_destino = std::make_unique<DestinationRequirements>(*s.m_db, s.m_ctx, s.m_etiquetas.habilitadoUE);
    ProductSelection::Configuracao produto;
    produto.versaoControleEstoque = s.versaoControleEstoque;
    produto.utiliza_rendimento = s.utiliza_rendimento;
    produto.exigeMateriaPrimaOP = s.exigeMateriaPrimaOP;
    produto.tara_fixa = valorAtual(s.Q_Parametros, QStringLiteral("TARA_FIXA_DESOSSA")).toInt() == 1;
    // The product selection gets its configuration before the validation is given a pointer to it.
    s.m_produto->abre(produto);
    StockLabelValidation &v = s.m_leitura.validacao();
    v.destino = s.m_destino.get();
    v.produto = &s.m_produto->selecao();
    v.versaoControleEstoque = s.versaoControleEstoque;
    v.pecasMaximaGancheira = s.pecasMaximaGancheira;
    v.utilizaQuebraFrio =
        valorAtual(s.Q_Parametros, QStringLiteral("UTILIZA_QUEBRA_FRIO_DESOSSA")).toInt() == 1;
    // Without a sales-parameter row the returns warehouse becomes 0, unmarked and without a
    // description.
    const db::SqlQuery &vendas = s.m_etiquetas.Q_ParametrosVendas;
    v.almoxarifadoDevolucao = valorAtual(vendas, QStringLiteral("ALMOXARIFADO_DEVOLUCAO")).toInt();
    v.almoxarifadoDevolucaoMarcado = valorAtual(vendas, QStringLiteral("DEVOLUCAO")).toInt() == 1;
    v.descricaoAlmoxarifadoDevolucao = valorAtual(vendas, QStringLiteral("DESCRICAO")).toString();
}

// Stock-control version 2: the mode selector is hidden, the lot comes with
// the raw material, and the product too unless the entry reprocesses, the
// product moves specially or the plant reclassifies products at entry.
void WeighingStation::Abertura::aplicaVersaoControleEstoque()
{
    WeighingStation &s = m_s;
    // Any one of the three conditions frees the product; it matters only under version 2, as other
    // versions leave it editable.
    const bool produtoLivre = s.m_ctx.operacao == QLatin1String("R") ||
                              s.m_ctx.formaMovimentacao == QLatin1String("S") ||
                              s.m_ctx.reclasProdutosEntrDesossa;
    s.tela.seletorModoVisivel = s.versaoControleEstoque != 2;
    // Other versions stop here, keeping the lot field as yield control set it and the automatic
    // option as abre left it.
    if (s.versaoControleEstoque != 2) {
        s.tela.produtoEditavel = true;
        return;
    }
    s.tela.loteHabilitado = false;
    s.tela.produtoEditavel = produtoLivre;
    // With a free product the operator may still tick automatic weighing, but it starts unticked.
    // With a fixed product the tick set in abre remains.
    if (produtoLivre && s.tela.pesagemAutomaticaVisivel) {
        s.tela.pesagemAutomaticaHabilitada = true;
        s.tela.pesagemAutomaticaMarcada = false;
    }
}
