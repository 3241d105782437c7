/*
 * Builds the query texts that tell whether a carcass or box suits the destination markets of a
 * production order; nothing is executed here. A box number leads through quarteioCaixa to a
 * slaughter record and a carcass weighing, and registroAbate adds the lot and the origin. That
 * origin feeds procedencias, whose rows give the destination for classificacaoChile, while the
 * record feeds the pH and disqualification queries. The lines carry no separators of their own, so
 * they must be joined with a space or line break, or words such as UNION and SELECT would run
 * together.
 */
#include "DestinoSql.h"

namespace DestinoSql {

// The slaughter record and carcass weighing of the quarter in a box; live
// boxes first.
QStringList quarteioCaixa()
{
    // The inner joins leave out a box without a quarter and a quarter without a slaughter record.
    // Several boxes can carry one number and there is no LIMIT, so the first row is the one to
    // take: with box 10 live, 11 live and 12 cancelled, the order is 11, 10, 12.
    return {
        QStringLiteral("SELECT Q.ID_REGISTRO_ABATE, R.ID_CARCACA_PESAGEM"),
        QStringLiteral("  FROM ZELTA_PCP.LOTE_ENTRADA L"),
        QStringLiteral("  JOIN ZELTA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA"),
        QStringLiteral("  JOIN ZELTA_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE"),
        QStringLiteral(" WHERE L.NUMERO_CAIXA = CAST(:NUMERO_CAIXA AS varchar)"),
        QStringLiteral(" ORDER BY L.CANCELADO, L.ID_LOTE_ENTRADA DESC"),
    };
}

// Q_RegistroAbate: the slaughter record of the quarter in the box, then the
// record of the carcass weighing, each with its slaughter lot, its age range
// and its origin. The origin is the box's own when it has one, else the
// record's final origin of the band, else the lot's destination; a record
// reached through a box of a traced receiving falls back to the
// receiving's destination last.
QStringList registroAbate()
{
    // UNION ALL matches columns by position, so a column added to one branch must be added to the
    // other. RAMO puts the box's record first, and the same record may come back from both
    // branches. With a null ID_LOTE_ENTRADA the first branch is empty and the second falls back to
    // the record's own origin. The traced-receiving test sits in the ON clause: in the WHERE it
    // would drop boxes that were not received. Example: no box origin, band 'B',
    // PROCEDENCIA_FINAL_B null and lot destination 7 give 7. Sequence 42 prints as '0042', and a
    // missing age gives 0 to 0.
    return {
        QStringLiteral("SELECT /*PRG #7794*/ V.*,"),
        QStringLiteral("       TO_CHAR(V.SEQUENCIA_ABATE, 'FM0000') LOTE_ETIQUETA,"),
        QStringLiteral("       CASE WHEN V.ID_DIA IS NULL THEN V.NUMERO_BRINCO ELSE CAST(D.NUMERO_DIA AS "
                       "varchar) END DIA,"),
        QStringLiteral("       COALESCE(I.MESES_INICIO, 0) IDADE_MINIMA,"),
        QStringLiteral("       COALESCE(I.MESES_FIM, 0) IDADE_MAXIMA"),
        QStringLiteral("  FROM (SELECT 1 RAMO, R.*, L.NUMERO_LOTE, L.SEQUENCIA,"),
        QStringLiteral("               COALESCE(LE.PROCEDENCIA,"),
        QStringLiteral("                        CASE WHEN COALESCE(CAST(:BANDA AS varchar), 'A') = 'B'"),
        QStringLiteral(
            "                             THEN R.PROCEDENCIA_FINAL_B ELSE R.PROCEDENCIA_FINAL END,"),
        QStringLiteral(
            "                        L.ID_DESTINO_ABATE, RP.ID_DESTINO_ABATE) ID_DESTINO_PROCEDENCIA"),
        QStringLiteral("          FROM ZELTA_PCP.LOTE_ENTRADA LE"),
        QStringLiteral("          JOIN ZELTA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA"),
        QStringLiteral(
            "          JOIN ZELTA_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE"),
        QStringLiteral("          LEFT JOIN ZELTA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE"),
        QStringLiteral("          LEFT JOIN ZELTA_VEN.ITEM_RECEPCAO_PRODUTO IRP"),
        QStringLiteral("            ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO"),
        QStringLiteral("           AND IRP.ID_RECEPCAO_ITEM_RASTREADO IS NOT NULL"),
        QStringLiteral("          LEFT JOIN ZELTA_VEN.RECEPCAO_PRODUTO RP ON RP.ID_RECEPCAO_PRODUTO = "
                       "IRP.ID_RECEPCAO_PRODUTO"),
        QStringLiteral("         WHERE LE.ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT 2 RAMO, R.*, L.NUMERO_LOTE, L.SEQUENCIA,"),
        QStringLiteral("               COALESCE((SELECT LE.PROCEDENCIA FROM ZELTA_PCP.LOTE_ENTRADA LE"),
        QStringLiteral(
            "                          WHERE LE.ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)),"),
        QStringLiteral("                        CASE WHEN COALESCE(CAST(:BANDA AS varchar), 'A') = 'B'"),
        QStringLiteral(
            "                             THEN R.PROCEDENCIA_FINAL_B ELSE R.PROCEDENCIA_FINAL END,"),
        QStringLiteral("                        L.ID_DESTINO_ABATE) ID_DESTINO_PROCEDENCIA"),
        QStringLiteral("          FROM ZELTA_PEC.REGISTRO_ABATE R"),
        QStringLiteral("          LEFT JOIN ZELTA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE"),
        QStringLiteral("         WHERE R.ID_CARCACA_PESAGEM = CAST(:ID_CARCACA_PESAGEM AS bigint)) V"),
        QStringLiteral("  LEFT JOIN ZELTA_PEC.IDADE I ON I.ID_IDADE = V.ID_IDADE"),
        QStringLiteral("  LEFT JOIN ZELTA_PEC.DIA D ON D.ID_DIA = V.ID_DIA"),
        QStringLiteral(" ORDER BY V.RAMO, V.ID_REGISTRO_ABATE"),
    };
}

// LoteDesclassificadoDestino: the order's destination the slaughter lot is
// disqualified for (null: none).
QStringList loteDesclassificadoDestino()
{
    // With no FROM clause, "not disqualified" arrives as a row holding null, not as an empty
    // result, so test the value and not the presence of a row.
    return {
        QStringLiteral("SELECT ZELTA_PEC.DESCLASSIFICA_DESTINO_ABATE(CAST(:ID_LOTE_ABATE AS bigint),"),
        QStringLiteral("           CAST(:ID_ORDEM_PRODUCAO AS bigint)) DESCLASSIFICA_LOTE"),
    };
}

// What each of the order's destinations says of carcasses of one origin.
QStringList procedencias()
{
    // DESTINO_ABATE is joined twice: D_P is the origin, D_D the destination the rule is about. A
    // destination of the order with no rule for this origin gives no row, so its absence is not an
    // answer in PERMITIR. A null origin matches nothing. The two ids in the row are the ones
    // classificacaoChile binds.
    return {
        QStringLiteral("SELECT D_P.SIGLA SIGLA_PROCEDENCIA, D_D.SIGLA SIGLA_DESTINO, DP.PERMITIR,"),
        QStringLiteral("       D_D.DESCRICAO DESCRICAO_DESTINO, D_P.DESCRICAO DESCRICAO_PROCEDENCIA,"),
        QStringLiteral(
            "       DP.EXIGE_CLASSIFICACAO_CHILE, DP.ID_DESTINO_PROCEDENCIA, D_D.ID_DESTINO_ABATE"),
        QStringLiteral("  FROM ZELTA_PEC.DESTINO_ABATE_PROCEDENCIA DP"),
        QStringLiteral(
            "  JOIN ZELTA_PEC.DESTINO_ABATE D_P ON D_P.ID_DESTINO_ABATE = DP.ID_DESTINO_PROCEDENCIA"),
        QStringLiteral("  JOIN ZELTA_PEC.DESTINO_ABATE D_D ON D_D.ID_DESTINO_ABATE = DP.ID_DESTINO_ABATE"),
        QStringLiteral(" WHERE DP.ID_DESTINO_PROCEDENCIA = CAST(:ID_DESTINO_PROCEDENCIA AS bigint)"),
        QStringLiteral("   AND DP.ID_DESTINO_ABATE IN"),
        QStringLiteral(
            "       (SELECT ZELTA_PEC.DESTINOS_ORDEM_PRODUCAO(CAST(:ID_ORDEM_PRODUCAO AS bigint)))"),
        QStringLiteral(" ORDER BY D_D.ID_DESTINO_ABATE"),
    };
}

// Q_ClassificacaoChile: a row when the classification is one of those the
// destination allows for the origin (a list separated by ';').
QStringList classificacaoChile()
{
    // REGEXP_MATCHES with 'g' yields one row per part, as an array whose first element is the
    // text. A list 'A; B ;C' gives 'A', 'B' and 'C' after trimming, so 'B' matches but 'AB' does
    // not. The bind is not trimmed, so it must come without padding. A part listed twice gives two
    // rows: check for presence, not for a count. A null list allows nothing.
    return {
        QStringLiteral("SELECT 1 PERMITIDA"),
        QStringLiteral("  FROM ZELTA_PEC.DESTINO_ABATE_PROCEDENCIA DP"),
        QStringLiteral(
            "  CROSS JOIN LATERAL REGEXP_MATCHES(DP.CLASSIFICACOES_PERMITIDAS, '[^;]+', 'g') C (PARTE)"),
        QStringLiteral(" WHERE DP.ID_DESTINO_PROCEDENCIA = CAST(:ID_DESTINO_PROCEDENCIA AS bigint)"),
        QStringLiteral("   AND DP.ID_DESTINO_ABATE = CAST(:ID_DESTINO_ABATE AS bigint)"),
        QStringLiteral("   AND DP.CLASSIFICACOES_PERMITIDAS IS NOT NULL"),
        QStringLiteral("   AND TRIM(C.PARTE[1]) = CAST(:CLASSIFICACAO AS varchar)"),
    };
}

// Q_VerificaPH: the pH of the carcass in each cold room it matured in,
// latest room first, with the whole hours from the room's closing to its
// opening; then what a traced receiving brought of it (its sanitary
// maturation hours, matured when it has them).
QStringList verificaPH()
{
    // The second branch fills the first one's columns by position: MATURACAO_SANITARIA lands in
    // HORAS and the 0 or 1 of the CASE in MATURACAO, while closing, opening and room are null.
    // UNION without ALL removes identical rows, which the receiving joins can produce when several
    // boxes lead to the same item. TRUNC cuts and does not round, so 23.9 hours count as 23. NULLS
    // LAST is needed because PostgreSQL puts nulls first in a descending sort, which would place a
    // room without a closing date ahead of the latest closed one.
    return {
        QStringLiteral("SELECT 1 ORIGEM, I.ID_HISTORICO_ABERTURA_CAMARA_ITEM ID_ITEM,"),
        QStringLiteral("       H.DATA_FECHAMENTO_CAMARA, H.DATA_ABERTURA_CAMARA,"),
        QStringLiteral("       C.NUMERO || ' - ' || C.DESCRICAO CAMARA,"),
        QStringLiteral("       R.DATA_ABATE, I.RESULTADO_CLASSIFICACAO,"),
        QStringLiteral("       TRUNC(ZELTA.HORAS(ZELTA.DIFERENCA_DATA_HORA(H.DATA_FECHAMENTO_CAMARA,"),
        QStringLiteral("                                                   H.DATA_ABERTURA_CAMARA))) HORAS,"),
        QStringLiteral("       H.MATURACAO, I.VALOR_PH"),
        QStringLiteral("  FROM ZELTA_PEC.HISTORICO_ABERTURA_CAMARA H"),
        QStringLiteral("  JOIN ZELTA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I"),
        QStringLiteral("    ON I.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA"),
        QStringLiteral("  JOIN ZELTA_MAT.CAMARA C ON C.ID_CAMARA = H.ID_CAMARA"),
        QStringLiteral("  JOIN ZELTA_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = I.ID_REGISTRO_ABATE"),
        QStringLiteral(" WHERE I.ID_REGISTRO_ABATE = CAST(:ID_REGISTRO_ABATE AS bigint)"),
        QStringLiteral("UNION"),
        QStringLiteral("SELECT 2 ORIGEM, RI.ID_RECEPCAO_ITEM_RASTREADO ID_ITEM,"),
        QStringLiteral("       NULL, NULL, NULL,"),
        QStringLiteral("       RI.DATA_ABATE, RA.RESULTADO_CLASSIFICACAO,"),
        QStringLiteral("       RI.MATURACAO_SANITARIA,"),
        QStringLiteral("       CASE WHEN RI.MATURACAO_SANITARIA IS NOT NULL THEN 1 ELSE 0 END, RI.VALOR_PH"),
        QStringLiteral("  FROM ZELTA_PCP.RECEPCAO_ITEM_RASTREADO RI"),
        QStringLiteral("  JOIN ZELTA_VEN.ITEM_RECEPCAO_PRODUTO IRP"),
        QStringLiteral("    ON IRP.ID_RECEPCAO_ITEM_RASTREADO = RI.ID_RECEPCAO_ITEM_RASTREADO"),
        QStringLiteral(
            "  JOIN ZELTA_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_RECEPCAO_PRODUTO = IRP.ID_ITEM_RECEPCAO_PRODUTO"),
        QStringLiteral("  JOIN ZELTA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA"),
        QStringLiteral("  JOIN ZELTA_PEC.REGISTRO_ABATE RA ON RA.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE"),
        QStringLiteral(" WHERE RA.ID_REGISTRO_ABATE = CAST(:ID_REGISTRO_ABATE AS bigint)"),
        QStringLiteral(" ORDER BY ORIGEM, DATA_FECHAMENTO_CAMARA DESC NULLS LAST, ID_ITEM DESC"),
    };
}

// Q_VerificaDesclassificacao: the reasons found on the carcass (on the
// band, or on the whole carcass 'AB') that disqualify it for one of the
// order's destinations.
QStringList verificaDesclassificacao()
{
    // EXISTS keeps one row per destination and reason, however often the reason was recorded on
    // the carcass; a join would repeat it. Band 'A' matches entries for 'A' and 'AB' but not 'B'.
    // Unlike registroAbate, a null band is not read as 'A' here: it matches the 'AB' entries
    // alone. An empty result means that no disqualifying reason was found.
    return {
        QStringLiteral("SELECT D.MOTIVO_DESCLASSIFICACAO, DA.SIGLA SIGLA_MERCADO"),
        QStringLiteral("  FROM ZELTA_PEC.DESTINO_ABATE DA"),
        QStringLiteral("  JOIN ZELTA_PEC.DESTINO_ABATE_MOTIVO D ON D.ID_DESTINO_ABATE = DA.ID_DESTINO_ABATE"),
        QStringLiteral(" WHERE D.DESCLASSIFICA = 1"),
        QStringLiteral("   AND DA.ID_DESTINO_ABATE IN"),
        QStringLiteral(
            "       (SELECT ZELTA_PEC.DESTINOS_ORDEM_PRODUCAO(CAST(:ID_ORDEM_PRODUCAO AS bigint)))"),
        QStringLiteral("   AND EXISTS (SELECT 1"),
        QStringLiteral("                 FROM ZELTA_PEC.HISTORICO_ANOMALIA H"),
        QStringLiteral("                WHERE H.ID_REGISTRO_ABATE = CAST(:ID_REGISTRO_ABATE AS bigint)"),
        QStringLiteral("                  AND H.ID_MOTIVO_ANOMALIA = D.ID_MOTIVO_ANOMALIA"),
        QStringLiteral("                  AND (H.BANDA = 'AB' OR H.BANDA = CAST(:BANDA AS varchar)))"),
        QStringLiteral(" ORDER BY DA.ID_DESTINO_ABATE, D.ID_DESTINO_ABATE_MOTIVO"),
    };
}

// Several destinations may qualify, so the sort by id makes LIMIT 1 pick the same one on each run:
// the lowest id. The result carries just that destination's DATA_ABATE, and is empty when none
// qualifies.
QStringList destinoInterno()
{
    return {
        QStringLiteral("SELECT D.DATA_ABATE"),          QStringLiteral("  FROM ZELTA_PEC.DESTINO_ABATE D"),
        QStringLiteral(" WHERE D.MERCADO_INTERNO = 1"), QStringLiteral("   AND D.TIPO_DESTINO = 'D'"),
        QStringLiteral(" ORDER BY D.ID_DESTINO_ABATE"), QStringLiteral(" LIMIT 1"),
    };
}

// The column is returned as stored, without a default, so the reader has to deal with a null as
// well as with no row for an unknown line.
QStringList ativarValidacaoProcedencia()
{
    return {
        QStringLiteral("SELECT ATIVAR_VALIDACAO_PROCEDENCIA FROM ZELTA_PCP.LINHA_PRODUCAO"),
        QStringLiteral(" WHERE ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS bigint)"),
    };
}

// These ids are keys of DESTINO_ABATE, as is the ID_DESTINO_PROCEDENCIA that registroAbate works
// out, so the two can be compared directly. An order with no origins listed gives an empty result.
QStringList procedenciasOrdem()
{
    return {
        QStringLiteral("SELECT OPP.ID_DESTINO_ABATE, TRIM(D.SIGLA) SIGLA"),
        QStringLiteral("  FROM ZELTA_PCP.ORDEM_PRODUCAO_PROCEDENCIA OPP"),
        QStringLiteral("  JOIN ZELTA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OPP.ID_DESTINO_ABATE"),
        QStringLiteral(" WHERE OPP.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)"),
        QStringLiteral(" ORDER BY OPP.ID_DESTINO_ABATE"),
    };
}

// Trimmed in the same way as in procedenciasOrdem, so a sigla read here equals the one read there
// even if the column is padded. An unknown id gives no row.
QStringList siglaDestino()
{
    return {
        QStringLiteral("SELECT TRIM(D.SIGLA) SIGLA FROM ZELTA_PEC.DESTINO_ABATE D"),
        QStringLiteral(" WHERE D.ID_DESTINO_ABATE = CAST(:ID_DESTINO_ABATE AS bigint)"),
    };
}

} // namespace DestinoSql
