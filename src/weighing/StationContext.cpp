/*
 * Builds the station's settings from the entry list by reading the current rows of its line, entry
 * and parameter queries, then adding the list's own terminal values. Database columns pass through
 * one tolerant reader, so a closed or empty query or an absent column yields null, which the typed
 * fields turn into 0, false or empty text.
 */
#include "StationContext.h"

#include "ProductionEntryList.h"

namespace {

QVariant current(const db::SqlQuery &q, const QString &column)
{
    if (!q.isActive() || q.isEmpty() || !q.hasField(column))
        return QVariant();
    return q.value(column);
}

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

// Only a numeric 1 counts as set: null, 0, 2 and text such as "S", which converts to 0, all give
// false.
bool isOne(const QVariant &value)
{
    return !value.isNull() && value.toDouble() == 1;
}

} // namespace

QVariant StationContext::processoOrdens() const
{
    // Without production stages, or with a null process, the result is 0 and not null.
    return possuiEtapasProducao && !idProcesso.isNull() ? idProcesso : QVariant(0);
}

StationContext StationContext::fromList(const ProductionEntryList &list)
{
    StationContext c;
    auto linha = [&](const char *column) { return current(list.Q_Linha, QLatin1String(column)); };
    auto entrada = [&](const char *column) { return current(list.Q_PesagemDesossa, QLatin1String(column)); };
    auto parametro = [&](const char *column) { return current(list.Q_Parametros, QLatin1String(column)); };

    c.idLinhaProducao = linha("ID_LINHA_PRODUCAO").toLongLong();
    c.codigoEmpresa = linha("CODIGO_EMPRESA").toInt();
    c.possuiEtapasProducao = isOne(linha("POSSUI_ETAPAS_PRODUCAO"));
    c.formaEntradaPadrao = text(linha("FORMA_ENTRADA_PADRAO"));
    c.idEnderecoAlmoxarifado = linha("ID_ENDERECO_ALMOXARIFADO");
    c.codigoAlmoxarifadoProducao = linha("CODIGO_ALMOXARIFADO_PRODUCAO");
    c.idLayoutEtqEntradaDesossa = linha("ID_LAYOUT_ETQ_ENTRADA_DESOSSA");
    c.utilizaRetornoMateriaPrima = isOne(linha("UTILIZA_RETORNO_MATERIA_PRIMA"));
    c.permitirSubstMpEntProd = isOne(linha("PERMITIR_SUBST_MP_ENT_PROD"));

    c.idOrdemProducao = entrada("ID_ORDEM_PRODUCAO");
    // Kept as a variant so that a missing date stays null; the confirmation compares slaughter
    // dates only when this one is valid.
    c.dataAbate = entrada("DATA_ABATE");
    c.numeroLote = entrada("NUMERO_LOTE");
    c.idParametroLote = entrada("ID_PARAMETRO_LOTE");
    c.descricaoLote = text(entrada("DESCRICAO_LOTE"));
    c.idFamilia = entrada("ID_FAMILIA");
    c.operacao = text(entrada("OPERACAO"));
    c.origem = text(entrada("ORIGEM"));
    c.situacao = text(entrada("SITUACAO"));
    c.formaMovimentacao = text(entrada("FORMA_MOVIMENTACAO"));

    c.data = list.data;
    c.terminal = list.NomeTerminal;
    c.aliasTerminal = list.AliasTerminal;
    // A negative location becomes 0, which the confirmation records as null.
    c.localProducao = qMax(0, list.LocalProducao);
    c.idProcesso = list.idProcesso;
    c.controlaProducaoTerminal = parametro("CONTROLA_PRODUCAO_TERMINAL");
    c.utilizaControleParadas = isOne(parametro("UTILIZA_CONTROLE_PARADAS"));
    c.reclasProdutosEntrDesossa = isOne(parametro("RECLAS_PRODUTOS_ENTR_DESOSSA"));
    return c;
}
