/*
 * Takes one box number through a chain of checks and, when all pass, fills the weighing request
 * from it. The label's validation comes first because the later steps work on the box it returns:
 * origin, destination markets, product rules, pieces left, then lot. The first refusal is returned
 * at once and the caller's request stays untouched. Piece counts, product outcomes and remaining
 * quantities live in hashes keyed by order and product, so a box's outcome depends on the boxes
 * checked before it on the same object.
 */
#include "GroupBoxCheck.h"

#include "ConfirmationRules.h"
#include "DestinationRequirements.h"
#include "weighing/sql/PesagemDesossaDetalheSql.h"
#include "StationConfirmation.h"
#include "StationReading.h"
#include "WeighingStation.h"
#include "db/SqlQuery.h"

using Forma = LabelRefusal::Forma;

GroupBoxCheck::GroupBoxCheck(WeighingStation &station, StationReading &leitura, Grupo grupo)
    : m_s(station), m_leitura(leitura), m_grupo(grupo)
{
}

// Looks up the plan's row for this table and product, narrowed to the station's line type and
// production date. Without a row the result is 0 pieces and 0 kg, so the piece rule gets zeros.
QPair<double, double> GroupBoxCheck::restantes(const QVariant &tabela, qint64 codigoProduto) const
{
    const WeighingStation &s = m_s;
    db::SqlQuery q(s.database());
    q.setSql(PesagemDesossaDetalheSql::total());
    q.bind(QStringLiteral("ID_TABELA_PCP"), tabela);
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    q.bind(QStringLiteral("TIPO_LINHA"), s.contexto().origem);
    q.bind(QStringLiteral("DATA_PRODUCAO"), s.contexto().data);
    q.open();
    if (q.isEmpty())
        return {0, 0};
    return {q.value(QStringLiteral("RESTANTE_PC_PRODUTO")).toDouble(),
            q.value(QStringLiteral("RESTANTE_KG_PRODUTO")).toDouble()};
}

LabelRefusal GroupBoxCheck::verifica(const QString &numero, WeighingRecorder::Pedido &p)
{
    WeighingStation &s = m_s;
    const bool gancheira = m_grupo == Grupo::Gancheira;
    StockLabelValidation::Leitura l;
    l.codBarra = numero;
    // The mode is fixed to the reader whatever the station's own mode is: a group may be read
    // while the station works with reader and scale, yet each box is validated as a plain label
    // reading.
    l.modo = WeighingStation::Leitor;
    l.lendoGancheira = gancheira;
    l.lendoPallet = !gancheira;
    l.codigoProduto = s.codigoProduto;
    l.idOrdemProducao = s.ordem(QStringLiteral("ID_ORDEM_PRODUCAO"));
    l.formaMovimentacao = s.vFormaMovimentacao;
    const StockLabelValidation::Resultado r = m_leitura.validacao().ValidaEtiquetaEstoque(l);
    if (!r.aceita()) {
        return r.recusa;
    }
    // Every box passes the line's origin check and the order's markets.
    if (const QString origem = s.destino().ProcedenciaRecusadaNaOP(0, r.caixa.idLoteEntrada);
        !origem.isEmpty()) {
        LabelRefusal x = LabelRefusal::de(origem, 20, Forma::RecusaEtiqueta);
        x.janela = LabelRefusal::Janela::Erro;
        return x;
    }
    DestinationRequirements::Carcaca c;
    c.idOrdemProducao = l.idOrdemProducao;
    c.idLoteEntrada = r.caixa.idLoteEntrada;
    c.numeroCaixa = r.caixa.numeroCaixa;
    c.caixaDeItem = !r.caixa.idItemTabelaPcp.isNull() || !r.caixa.idItemRecepcaoProduto.isNull();
    c.temQuarteio = !r.caixa.idQuarteio.isNull();
    c.idRegistroAbate = r.idRegistroAbate;
    c.idCarcacaPesagem = r.idCarcacaPesagem;
    c.minimoMesesCronologia = r.minimoMesesCronologia;
    c.maximoMesesCronologia = r.maximoMesesCronologia;
    c.formaMovimentacao = s.vFormaMovimentacao;
    c.lendoGancheira = gancheira;
    const DestinationRequirements::Resultado d =
        s.destino().ValidaMercadoDestinoCarcaca(c, r.banda.toString());
    if (!d.aceito) {
        return LabelRefusal::de(d.mensagem, d.fonte, Forma::RecusaEtiqueta);
    }

    // The confirmation's rules, on the box's own product and its order.
    const ConfirmationRules regras = s.confirmacao().regras();
    const QString produto = QString::number(r.caixa.codigoProduto);
    const QVariant tabela = s.ordem(QStringLiteral("ID_TABELA_PCP"));
    // The separator keeps keys apart: order 1 with product 23 gives "1/23", order 12 with product
    // 3 gives "12/3".
    const QString chave = l.idOrdemProducao.toString() + QLatin1Char('/') + produto;
    // An accepted outcome is stored as well as a refusal, so the product rules run once per key
    // however many boxes share it.
    if (!m_produtos.contains(chave))
        m_produtos.insert(chave, regras.produto(produto, l.idOrdemProducao, tabela));
    if (const LabelRefusal &x = m_produtos.value(chave); x.recusada()) {
        return x;
    }
    const int pecas = qMax(1, r.pecas);
    if (regras.contaPecas()) {
        // A new key starts at 0, and the box's own pieces are added before the rule is asked.
        // Three boxes of 2 pieces are tested as 2, 4 and 6 against the same remaining quantity.
        int &doGrupo = m_pecas[chave];
        doGrupo += pecas;
        if (!m_restantes.contains(chave))
            m_restantes.insert(chave, restantes(tabela, r.caixa.codigoProduto));
        const QPair<double, double> resta = m_restantes.value(chave);
        if (LabelRefusal x = regras.pecas(resta.first, resta.second, doGrupo); x.recusada()) {
            return x;
        }
    }
    // Species, typification and quality: the box's own, else the station's
    // choice where it shows them, as for a box read alone.
    const auto escolha = [&s](const db::SqlQuery &q, const char *coluna) {
        // A null QVariant comes back when the station hides these fields or the query has no rows,
        // so the request then carries no value.
        return s.tela.dadosEspecieVisivel && !q.isEmpty() ? q.value(QLatin1String(coluna)) : QVariant();
    };
    const QVariant especie = r.idEspecie.isNull() ? escolha(s.Q_Especie, "ID_ESPECIE_GADO") : r.idEspecie;
    if (LabelRefusal x = regras.lote(s.numeroLote, s.id_parametro_lote, especie); x.recusada()) {
        return x;
    }

    // Filled only after the last check.
    p.idOrdemProducao = l.idOrdemProducao;
    p.pesoGravar = r.caixa.peso;
    p.pecas = pecas;
    p.sequencialProduto = r.caixa.sequencialProduto;
    p.formaEntrada = QLatin1Char('L');
    p.idLoteEntrada = r.caixa.idLoteEntrada;
    p.idEnderecoAlmoxarifado =
        r.idEnderecoAlmoxarifado.isNull() ? s.id_endereco_almoxarifado : r.idEnderecoAlmoxarifado;
    p.idParametroLote = s.id_parametro_lote;
    // A production place of 0 or less is stored as null, not as a number.
    p.idLocalProducao = s.contexto().localProducao > 0 ? QVariant(s.contexto().localProducao) : QVariant();
    p.idEspecieGado = especie;
    p.idTipificacaoGado =
        r.idTipificacao.isNull() ? escolha(s.Q_SiglaTipificacao, "ID_TIPIFICACAO_GADO") : r.idTipificacao;
    p.idQualidadeCarcaca =
        r.idQualidade.isNull() ? escolha(s.Q_QualidadeCarcaca, "ID_QUALIDADE_CARCACA") : r.idQualidade;
    // Taken from the market check's result, not the label's, because that check may have found the
    // record through the box's quarter. Zero becomes null.
    p.idRegistroAbate = d.idRegistroAbate != 0 ? QVariant(qint64(d.idRegistroAbate)) : QVariant();
    p.etiquetaRastreabilidade = numero;
    // The band may come as a digit or a letter; with any other text the request keeps the band it
    // came with.
    const QString banda = r.banda.toString();
    if (banda == QLatin1String("1") || banda == QLatin1String("A"))
        p.banda = 1;
    else if (banda == QLatin1String("2") || banda == QLatin1String("B"))
        p.banda = 2;
    p.nomeTerminal = s.nomeTerminal;
    return {};
}
