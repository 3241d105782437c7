/*
 * Builds the query texts about a box in stock, its barcode, its blocks and links, and the
 * production order it is checked against. loteEntrada turns a box number into a row whose
 * ID_LOTE_ENTRADA serves historicoBloqueio, verificaPesagem and tipoRecepcao. The queries that
 * take the number directly filter neither by company nor by stock state, so they can also find
 * boxes that loteEntrada leaves out. The lines must be joined with a space or line break before
 * they are run.
 */
#include "EstoqueSql.h"

namespace EstoqueSql {

// Q_LoteEntrada: the box of a number among the boxes of the company's
// warehouses that are still in stock, newest first.
QStringList loteEntrada()
{
    // A blocked or expired box is still returned, with BLOQUEADO or VENCIDA set, so the caller can
    // tell it from one that was not found. The expiry day itself still counts as good: with
    // validity on the 10th, VENCIDA is 0 on the 10th and 1 on the 11th, and a null validity gives
    // 0. QUANTIDADE is 1 unless the product is set to count its quantity. The joins to receiving,
    // quarter and pallet are LEFT, so a box without them is kept.
    return {
        QStringLiteral(
            "SELECT L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, L.DATA_PRODUCAO, L.SEQUENCIAL_PRODUTO, L.PESO,"),
        QStringLiteral("       L.TIPO_MOVIMENTO, L.ESPECIE_MOVIMENTO, L.DATA_VALIDADE, L.TIPO_EMBALAGEM,"),
        QStringLiteral("       L.TARA_TOTAL, L.TARA_EMBALAGEM, L.TARA_CAIXA, L.ESTORNO, L.SEGUNDA_VIA,"),
        QStringLiteral(
            "       L.REPROCESSAMENTO, L.REIMPRESSAO, L.PRODUCAO, L.LIBERADO, L.CODIGO_ALMOXARIFADO,"),
        QStringLiteral(
            "       L.ID_ENDERECO_ALMOXARIFADO, L.ID_PARAMETRO_LOTE, L.ID_TABELA_PCP, L.ID_ITEM_TABELA_PCP,"),
        QStringLiteral("       L.ID_PALLET, L.ID_ITEM_RECEPCAO_PRODUTO, L.CANCELADO, COALESCE(L.BLOQUEADO, "
                       "0) BLOQUEADO,"),
        QStringLiteral("       L.DATA_ABATE, L.DATA_CONGELAMENTO, L.SEXO, L.CODIGO_SIF, L.DOCUMENTO,"),
        QStringLiteral("       L.ID_LOCAL_PRODUCAO, L.ID_LINHA_PRODUCAO, L.QUARTEIO, L.DESOSSA, L.EXPEDIDO,"),
        QStringLiteral(
            "       L.ID_MOTIVO_ESTORNO, L.ID_ORDEM_VENDA, L.ID_ITEM_DEVOLUCAO, L.ID_RASTREIO_ORIGEM,"),
        QStringLiteral("       L.SOBRA_PRODUCAO,"),
        QStringLiteral(
            "       CASE WHEN CAST(LOCALTIMESTAMP AS date) > L.DATA_VALIDADE THEN 1 ELSE 0 END VENCIDA,"),
        QStringLiteral(
            "       CASE WHEN P.APURACAO_QUANTIDADE_EXPEDIDA = 1 THEN L.QUANTIDADE ELSE 1 END QUANTIDADE,"),
        QStringLiteral("       P.APURACAO_QUANTIDADE_EXPEDIDA, P.TIPO_CLASSIFICACAO, P.CODIGO_PRODUTO,"),
        QStringLiteral("       P.DESCRICAO DESC_PRODUTO, P.FORMA_MOVIMENTACAO, P.MOVIMENTACAO_PRODUCAO,"),
        QStringLiteral(
            "       CASE WHEN IRP.SEQUENCIAL_PRODUTO_ORIGEM IS NULL THEN 0 ELSE 1 END PRODUTO_COMPOSTO,"),
        QStringLiteral("       Q.ID_QUARTEIO, COALESCE(PA.DESMONTAR_AUTOMATICO, 0) DESMONTAR_AUTOMATICO,"),
        QStringLiteral("       IRP.ID_RECEPCAO_PRODUTO"),
        QStringLiteral("  FROM ZELTA_PCP.LOTE_ENTRADA L"),
        QStringLiteral("  JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  JOIN ZELTA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO"),
        QStringLiteral("  LEFT JOIN ZELTA_VEN.ITEM_RECEPCAO_PRODUTO IRP"),
        QStringLiteral("         ON IRP.ID_ITEM_RECEPCAO_PRODUTO = L.ID_ITEM_RECEPCAO_PRODUTO"),
        QStringLiteral("  LEFT JOIN ZELTA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA"),
        QStringLiteral("  LEFT JOIN ZELTA_PCP.PALLET PA ON PA.ID_PALLET = L.ID_PALLET"),
        QStringLiteral(" WHERE A.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"),
        QStringLiteral("   AND L.NUMERO_CAIXA = CAST(:NUMERO_CAIXA AS varchar)"),
        QStringLiteral("   AND L.CANCELADO = 0"),
        QStringLiteral("   AND L.EXPEDIDO = 0"),
        QStringLiteral("   AND L.ID_ITEM_PEDIDO_LOTE IS NULL"),
        QStringLiteral(" ORDER BY L.EXPEDIDO, L.ID_LOTE_ENTRADA DESC"),
    };
}

// Q_ParametoCodigoBarras: where a datum lies in barcodes of one length.
QStringList parametroCodigoBarras()
{
    // A null COLUNA_RELACIONADA makes the column compare with itself, so the data of the whole
    // layout come back instead of one. Several layouts may share a key; sorting by layout first
    // keeps the entries of each together, in order of position.
    return {
        QStringLiteral("SELECT I.COLUNA_RELACIONADA, I.POSICAO, I.QTD_DIGITOS"),
        QStringLiteral("  FROM ZELTA_PCP.PARAMETRO_CODIGO_BARRAS P"),
        QStringLiteral("  JOIN ZELTA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS I"),
        QStringLiteral("    ON I.ID_PARAMETRO_CODIGO_BARRAS = P.ID_PARAMETRO_CODIGO_BARRAS"),
        QStringLiteral(" WHERE P.CAMPO_CHAVE = CAST(:CAMPO_CHAVE AS integer)"),
        QStringLiteral(
            "   AND I.COLUNA_RELACIONADA = COALESCE(NULLIF(CAST(:COLUNA_RELACIONADA AS varchar), ''),"),
        QStringLiteral("                                       I.COLUNA_RELACIONADA)"),
        QStringLiteral(" ORDER BY P.ID_PARAMETRO_CODIGO_BARRAS, I.POSICAO"),
    };
}

// A company without a parameter row gives an empty result, which is not the same as a row with the
// setting off.
QStringList imprimeEmpresa()
{
    return {
        QStringLiteral("select /*PRG #7843*/ imprime_empresa from zelta_pcp.parametro_numero_etiqueta "),
        QStringLiteral(" where codigo_empresa = CAST(:CODIGO_EMPRESA AS integer) "),
    };
}

// The most recent block comes first and older ones follow, so the first row is the one to show for
// a box blocked now.
QStringList historicoBloqueio()
{
    return {
        QStringLiteral("SELECT CODIGO_SETOR, DESCRICAO_SETOR_INDUSTRIA, CODIGO_MOTIVO_BLOQUEIO,"),
        QStringLiteral("       DESCRICAO_MOTIVO_BLOQUEIO, MENSAGEM_ERRO, MENSAGEM_ERRO_PALLET"),
        QStringLiteral("  FROM ZELTA_PCP.V_HIST_BLOQUEIO_LOTE_ENTRADA"),
        QStringLiteral(" WHERE ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)"),
        QStringLiteral(" ORDER BY DATA_BLOQUEIO DESC"),
    };
}

// A row means that a box with this number is tied to a hook rack. Cancelled and shipped boxes
// count too, and with several matches the order is not fixed.
QStringList verificaEtqGancheira()
{
    return {
        QStringLiteral("SELECT ID_GANCHEIRA FROM ZELTA_PCP.LOTE_ENTRADA"),
        QStringLiteral(" WHERE NUMERO_CAIXA = CAST(:NUMERO_CAIXA AS varchar) AND ID_GANCHEIRA IS NOT NULL"),
    };
}

// Meant as a test of presence: without a sort, which weighing LIMIT 1 returns is not defined.
QStringList verificaPesagem()
{
    return {
        QStringLiteral("SELECT ID_PESAGEM_DESOSSA FROM ZELTA_PEC.PESAGEM_DESOSSA"),
        QStringLiteral(" WHERE ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)"),
        QStringLiteral(" LIMIT 1"),
    };
}

// The inspection number (SIF) the production order belongs to.
QStringList sifOrdem()
{
    // Here lmp is the order and op the table, while ordemProducaoItem uses OP for the order. Both
    // ids must belong together: an order bound with another table's id gives no row.
    return {
        QStringLiteral("SELECT /*PRG #5107*/ lmp.sif codigo_sif"),
        QStringLiteral("  FROM zelta_pcp.ordem_producao lmp, zelta_pcp.tabela_pcp op"),
        QStringLiteral(" WHERE op.id_tabela_pcp = lmp.id_tabela_pcp"),
        QStringLiteral("   AND lmp.id_ordem_producao = CAST(:ID_ORDEM_PRODUCAO AS bigint)"),
        QStringLiteral("   AND op.id_tabela_pcp = CAST(:ID_TABELA_PCP AS bigint)"),
    };
}

// The carcass a box came from (its quarter) and whether its lot is of
// production leftovers.
QStringList carcacaDaCaixa()
{
    // The LEFT JOINs keep a box that has no quarter: it comes back with carcass 0 and a null band,
    // so 0 reads as "no carcass". Cancelled boxes are not filtered out; the newest box of the
    // number is the first row.
    return {
        QStringLiteral(
            "SELECT /*PRG#7794*/ L.id_lote_entrada, COALESCE(Q.id_carcaca_pesagem, 0) id_carcaca_pesagem,"),
        QStringLiteral("       q.banda, COALESCE(P.sobra_producao, 0) sobra_producao"),
        QStringLiteral("  FROM zelta_pcp.Lote_Entrada L"),
        QStringLiteral("  LEFT JOIN zelta_pcp.Quarteio Q ON Q.id_lote_entrada = L.id_lote_entrada"),
        QStringLiteral("  LEFT JOIN zelta_pcp.parametro_lote P ON P.id_parametro_lote = L.id_parametro_lote"),
        QStringLiteral(" WHERE L.numero_caixa = CAST(:NUMERO_CAIXA AS varchar)"),
        QStringLiteral(" ORDER BY L.id_lote_entrada DESC"),
    };
}

// The kind of receiving a box came in with ('R': traced carcasses).
QStringList tipoRecepcao()
{
    // The path from box to receiving runs through the traced item, so a box that was never
    // received, or came in untraced, gives no row at all.
    return {
        QStringLiteral("SELECT re.tipo_recepcao"),
        QStringLiteral("  FROM zelta_pcp.recepcao_item_rastreado r"),
        QStringLiteral("  JOIN zelta_ven.item_recepcao_produto i"),
        QStringLiteral("    ON i.id_recepcao_item_rastreado = r.id_recepcao_item_rastreado"),
        QStringLiteral(
            "  JOIN zelta_ven.recepcao_produto re ON re.id_recepcao_produto = i.id_recepcao_produto"),
        QStringLiteral(
            "  JOIN zelta_pcp.lote_entrada e ON e.id_item_recepcao_produto = i.id_item_recepcao_produto"),
        QStringLiteral(" WHERE e.id_lote_entrada = CAST(:ID_LOTE_ENTRADA AS bigint)"),
    };
}

// The current order item's own settings the checks read.
QStringList ordemProducaoItem()
{
    // A 0 in either receiving id means that the order is not tied to one. Both the order and its
    // table have a SITUACAO, so the table's is renamed to keep them apart. The expired-material
    // setting comes from the production line, and an order whose table has no line gives no row.
    return {
        QStringLiteral("SELECT OP.ID_ORDEM_PRODUCAO, OP.ID_TABELA_PCP, OP.SITUACAO, OP.SOBRA, OP.SIF,"),
        QStringLiteral("       OP.IGNORA_LEITURA_ETIQUETA, OP.IGNORA_PESAGEM_CONFERENCIA,"),
        QStringLiteral("       COALESCE(OP.ID_RECEPCAO_PRODUTO, 0) ID_RECEPCAO_PRODUTO,"),
        QStringLiteral("       COALESCE(OP.ID_RECEPCAO_ITEM_RASTREADO, 0) ID_RECEPCAO_ITEM_RASTREADO,"),
        QStringLiteral("       T.SITUACAO SITUACAO_TABELA, L.BLOQUEIA_MATERIA_PRIMA_VENCIDA"),
        QStringLiteral("  FROM ZELTA_PCP.ORDEM_PRODUCAO OP"),
        QStringLiteral("  JOIN ZELTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP"),
        QStringLiteral("  JOIN ZELTA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO"),
        QStringLiteral(" WHERE OP.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)"),
    };
}

// Only the presence of a row matters. An unknown box number and a quarter without a slaughter
// record both give an empty result, so the two cannot be told apart here.
QStringList quarteioComRegistro()
{
    return {
        QStringLiteral("SELECT 1"),
        QStringLiteral("  FROM ZELTA_PCP.QUARTEIO Q"),
        QStringLiteral("  JOIN ZELTA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA"),
        QStringLiteral(" WHERE L.NUMERO_CAIXA = CAST(:NUMERO_CAIXA AS varchar)"),
        QStringLiteral("   AND Q.ID_REGISTRO_ABATE IS NOT NULL"),
        QStringLiteral(" LIMIT 1"),
    };
}

} // namespace EstoqueSql
