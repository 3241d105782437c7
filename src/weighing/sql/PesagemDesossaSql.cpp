// SQL of the production-entry list window. Binds per statement:
//
//   linha                    USUARIO, VERSAO_CONTROLE_ESTOQUE
//   linhaPadrao              CODIGO_EMPRESA, USUARIO
//   parametros               CODIGO_EMPRESA
//   processo                 ID_LINHA_PRODUCAO
//   parametroBalanca         CODIGO_EMPRESA, ESTACAO
//   pesagemDesossa           ID_LINHA_PRODUCAO, DATA, ID_LOCAL_PRODUCAO, TERMINAL,
//                            CONTROLA_PRODUCAO_TERMINAL, ID_PROCESSO, FILTRA_SITUACAO,
//                            PROGRAMADA, ATIVA, DESATIVADA
//   producaoPorLocal         CODIGO_EMPRESA
//   localProducaoUsuario     CODIGO_EMPRESA
//   situacaoTabelaPcp        ID_TABELA_PCP
//   encerraOrdemManual       ID_ORDEM_PRODUCAO
//   desativaEntradaProducao  P_ID_TABELA_PCP, P_MOTIVO_PARADA
//
// See PesagemDesossaSql.h for what each bind means.
#include "PesagemDesossaSql.h"

namespace PesagemDesossaSql {

// Q_Linha: the active production lines the user may work on, of the
// companies visible to the user, with the line's return movement type and
// entry label layout. With stock-control version 2, lines whose default
// entry is manual are left out.
QStringList linha()
{
    return {
        QStringLiteral("SELECT L.ID_LINHA_PRODUCAO,"),
        QStringLiteral("       L.CODIGO_EMPRESA,"),
        QStringLiteral("       L.DESCRICAO,"),
        QStringLiteral("       L.CODIGO_ALMOXARIFADO_PRODUCAO,"),
        QStringLiteral("       L.ID_ENDERECO_ALMOXARIFADO,"),
        QStringLiteral("       L.FORMA_ENTRADA_PADRAO,"),
        QStringLiteral("       L.CODIGO_FABRICA,"),
        QStringLiteral("       L.UTILIZA_RETORNO_MATERIA_PRIMA,"),
        QStringLiteral("       L.TP_MOV_ENTRADA_RETORNO_DES,"),
        QStringLiteral("       TM.DESCRICAO DESC_TP_MOV_ENTRADA_RETORNO_DES,"),
        QStringLiteral("       L.ESPECIE_RELACIONADA,"),
        QStringLiteral("       L.POSSUI_ETAPAS_PRODUCAO,"),
        QStringLiteral("       L.LOCALIZA_OP_SAID_PROD_CODBARRA,"),
        QStringLiteral("       L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA,"),
        QStringLiteral("       LE.DESCRICAO_ETIQUETA,"),
        QStringLiteral("       LE.ETIQUETA_ATIVA,"),
        QStringLiteral("       L.GERA_MATERIA_PRIMA_PRODUTO,"),
        QStringLiteral("       L.EXIBIR_QNTD_PROG_ENT_PROD,"),
        QStringLiteral("       L.PERMITIR_SUBST_MP_ENT_PROD,"),
        QStringLiteral("       L.TIPO_PROCESSO,"),
        QStringLiteral("       L.BLOQUEIA_MATERIA_PRIMA_VENCIDA,"),
        QStringLiteral("       E.RAZAO_SOCIAL"),
        QStringLiteral("  FROM ZELTA_PCP.LINHA_PRODUCAO L"),
        QStringLiteral("  JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = L.CODIGO_EMPRESA"),
        QStringLiteral(
            "  JOIN ZELTA_PCP.USUARIO_LINHA_PRODUCAO ULP ON ULP.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO"),
        QStringLiteral("  LEFT JOIN ZELTA_MAT.TIPO_MOVIMENTACAO TM ON TM.CODIGO_TIPO_MOVIMENTACAO = "
                       "L.TP_MOV_ENTRADA_RETORNO_DES"),
        QStringLiteral(
            "  LEFT JOIN ZELTA_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA"),
        QStringLiteral(" WHERE ULP.USUARIO = TRIM(CAST(:USUARIO AS varchar))"),
        QStringLiteral("   AND ZELTA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1"),
        QStringLiteral("   AND L.ATIVA = 1"),
        QStringLiteral("   AND L.TIPO_PROCESSO IN ('D', 'T', 'I', 'M')"),
        QStringLiteral("   AND (COALESCE(CAST(:VERSAO_CONTROLE_ESTOQUE AS integer), 1) <> 2"),
        QStringLiteral("        OR COALESCE(L.FORMA_ENTRADA_PADRAO, ' ') <> 'M')"),
        QStringLiteral(" ORDER BY L.DESCRICAO, L.ID_LINHA_PRODUCAO"),
    };
}

// Q_LinhaPadrao: the default line, the first active deboning line ('D') of
// the current company among the user's lines, when the company is visible to
// the user. Always one row; ID_LINHA_PRODUCAO is null when there is none.
QStringList linhaPadrao()
{
    return {
        QStringLiteral("SELECT MIN(L.ID_LINHA_PRODUCAO) ID_LINHA_PRODUCAO"),
        QStringLiteral("  FROM ZELTA_PCP.LINHA_PRODUCAO L"),
        QStringLiteral(" WHERE L.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"),
        QStringLiteral("   AND L.TIPO_PROCESSO = 'D'"),
        QStringLiteral("   AND L.ATIVA = 1"),
        QStringLiteral("   AND ZELTA.PERMISSAO_EMPRESA(L.CODIGO_EMPRESA) = 1"),
        QStringLiteral("   AND EXISTS (SELECT 1"),
        QStringLiteral("                 FROM ZELTA_PCP.USUARIO_LINHA_PRODUCAO ULP"),
        QStringLiteral("                WHERE ULP.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO"),
        QStringLiteral("                  AND ULP.USUARIO = TRIM(CAST(:USUARIO AS varchar)))"),
    };
}

// Q_Parametros: the production parameters of the line's company (0 when a
// flag is null).
QStringList parametros()
{
    return {
        QStringLiteral("SELECT COALESCE(P.CONTROLA_PRODUCAO_TERMINAL, 0) CONTROLA_PRODUCAO_TERMINAL,"),
        QStringLiteral("       COALESCE(P.RECLAS_PRODUTOS_ENTR_DESOSSA, 0) RECLAS_PRODUTOS_ENTR_DESOSSA,"),
        QStringLiteral(
            "       COALESCE(P.LOCALIZA_MATERIA_PRIMA_DESOSSA, 0) LOCALIZA_MATERIA_PRIMA_DESOSSA,"),
        QStringLiteral("       COALESCE(P.UTILIZA_CONTROLE_PARADAS, 0) UTILIZA_CONTROLE_PARADAS"),
        QStringLiteral("  FROM ZELTA_PCP.PARAMETROS P"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"),
    };
}

// Q_Processo: the production steps of the line, in sequence. PESAGEM_ENTRADA
// and PESAGEM_SAIDA are the texts shown ("Automática"/"Manual"); the codes
// are in TIPO_PESAGEM_ENTRADA and TIPO_PESAGEM_SAIDA.
QStringList processo()
{
    return {
        QStringLiteral("SELECT P.ID_PROCESSO,"),
        QStringLiteral("       P.DESCRICAO,"),
        QStringLiteral("       LPP.SEQUENCIA,"),
        QStringLiteral("       CASE WHEN LPP.PESAGEM_ENTRADA = 'A' THEN 'Automática' ELSE 'Manual' END "
                       "PESAGEM_ENTRADA,"),
        QStringLiteral(
            "       CASE WHEN LPP.PESAGEM_SAIDA = 'A' THEN 'Automática' ELSE 'Manual' END PESAGEM_SAIDA,"),
        QStringLiteral("       LPP.AGRUPAR,"),
        QStringLiteral("       LPP.IMPRIMIR_ETIQUETA,"),
        QStringLiteral("       LPP.PESAGEM_ENTRADA TIPO_PESAGEM_ENTRADA,"),
        QStringLiteral("       LPP.PESAGEM_SAIDA TIPO_PESAGEM_SAIDA"),
        QStringLiteral("  FROM ZELTA_PCP.LINHA_PRODUCAO_PROCESSO LPP"),
        QStringLiteral("  JOIN ZELTA_PCP.PROCESSO P ON P.ID_PROCESSO = LPP.ID_PROCESSO"),
        QStringLiteral(" WHERE LPP.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS bigint)"),
        QStringLiteral(" ORDER BY LPP.SEQUENCIA, P.ID_PROCESSO"),
    };
}

// Q_Parametro_Balanca: the station's scale parameters for the company, with
// its default scale item (PADRAO = 1, or the station alone when it has no
// item) and that scale's model; ROTINA is 'F' when the model names none.
QStringList parametroBalanca()
{
    return {
        QStringLiteral("SELECT P.ID_PARAMETRO_BALANCA,"),
        QStringLiteral("       P.CODIGO_EMPRESA,"),
        QStringLiteral("       P.ESTACAO,"),
        QStringLiteral("       P.NOME_ALIAS,"),
        QStringLiteral("       COALESCE(PBI.NUMERO_DECIMAIS, P.NUMERO_DECIMAIS) NUMERO_DECIMAIS,"),
        QStringLiteral("       PBI.ID_PARAMETRO_BALANCA_ITEM,"),
        QStringLiteral("       PBI.DESCRICAO_BALANCA,"),
        QStringLiteral("       PBI.ID_BALANCA,"),
        QStringLiteral("       COALESCE(B.NOME_MODELO_BALANCA, P.BALANCA) NOME_MODELO_BALANCA,"),
        QStringLiteral("       COALESCE(B.ROTINA, 'F') ROTINA"),
        QStringLiteral("  FROM ZELTA_PCP.PARAMETRO_BALANCA P"),
        QStringLiteral("  LEFT JOIN ZELTA_PCP.PARAMETRO_BALANCA_ITEM PBI ON PBI.ID_PARAMETRO_BALANCA = "
                       "P.ID_PARAMETRO_BALANCA"),
        QStringLiteral("  LEFT JOIN ZELTA_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"),
        QStringLiteral("   AND P.ESTACAO = CAST(:ESTACAO AS varchar)"),
        QStringLiteral("   AND COALESCE(PBI.PADRAO, 1) = 1"),
        QStringLiteral(" ORDER BY PBI.ID_PARAMETRO_BALANCA_ITEM"),
    };
}

// Q_PesagemDesossa: one row per production order of the line's production
// tables programmed for the date, with what has been weighed (kilograms for
// an order in 'KG', otherwise the number of weighings; weighings of other
// production locations left out) and the situations of its table:
//   D_SITUACAO_TABELA_PCP  the table's situation ('Programada', 'Iniciada', 'Encerrada')
//   SITUACAO_HISTORICO     first letter of the history situation ('A', 'E', 'S', 'D')
//   SITUACAO_TABELA_PCP    'Programada' when the table is 'Iniciada' but its
//                          production entry is not active (history not 'A'/'E'),
//                          otherwise the table's situation
//   SITUACAO_OP            'Programada' (table programada, no active history),
//                          'Ativa' (history 'A' or 'E'), else 'Desativada'
QStringList pesagemDesossa()
{
    return {
        QStringLiteral("SELECT X.*"),
        QStringLiteral("  FROM (SELECT S.*,"),
        QStringLiteral("               CASE"),
        QStringLiteral("                 WHEN S.D_SITUACAO_TABELA_PCP = 'Iniciada'"),
        QStringLiteral(
            "                  AND COALESCE(S.SITUACAO_HISTORICO, ' ') NOT IN ('A', 'E') THEN 'Programada'"),
        QStringLiteral("                 ELSE S.D_SITUACAO_TABELA_PCP"),
        QStringLiteral("               END SITUACAO_TABELA_PCP,"),
        QStringLiteral("               CASE"),
        QStringLiteral("                 WHEN S.D_SITUACAO_TABELA_PCP = 'Programada'"),
        QStringLiteral("                  AND COALESCE(S.SITUACAO_HISTORICO, ' ') NOT IN ('A', 'E', 'S') "
                       "THEN 'Programada'"),
        QStringLiteral("                 WHEN S.SITUACAO_HISTORICO IN ('A', 'E') THEN 'Ativa'"),
        QStringLiteral("                 ELSE 'Desativada'"),
        QStringLiteral("               END SITUACAO_OP"),
        QStringLiteral("          FROM (SELECT OP.ID_ORDEM_PRODUCAO,"),
        QStringLiteral("                       OP.ID_PROCEDENCIA,"),
        QStringLiteral("                       OP.CODIGO_EMPRESA,"),
        QStringLiteral("                       OP.DATA,"),
        QStringLiteral("                       OP.DATA_ABATE,"),
        QStringLiteral("                       OP.QUANTIDADE,"),
        QStringLiteral("                       OP.SITUACAO,"),
        QStringLiteral("                       OP.PLACA,"),
        QStringLiteral(
            "                       COALESCE(OP.CODIGO_UNIDADE_MEDIDA, 'UN') CODIGO_UNIDADE_MEDIDA,"),
        QStringLiteral("                       OP.OBSERVACAO_ORDEM_PRODUCAO,"),
        QStringLiteral("                       OP.SEQUENCIAL_PRODUTO,"),
        QStringLiteral("                       OP.ID_PROCESSO,"),
        QStringLiteral("                       T.ID_TABELA_PCP,"),
        QStringLiteral("                       T.ID_LINHA_PRODUCAO,"),
        QStringLiteral("                       T.ID_FAMILIA,"),
        QStringLiteral("                       F.DESCRICAO DESC_FAMILIA,"),
        QStringLiteral("                       T.DESCRICAO DESCRICAO_TABELA_PCP,"),
        QStringLiteral("                       T.OPERACAO,"),
        QStringLiteral("                       T.ORIGEM,"),
        QStringLiteral("                       T.PRIORIDADE,"),
        QStringLiteral("                       T.LOTE_ABATE_ETIQUETA,"),
        QStringLiteral("                       PR.CODIGO_PRODUTO,"),
        QStringLiteral("                       PR.DESCRICAO DESCRICAO_PRODUTO,"),
        QStringLiteral("                       PR.FORMA_MOVIMENTACAO,"),
        QStringLiteral("                       PL.NUMERO_LOTE,"),
        QStringLiteral("                       PL.DESCRICAO DESCRICAO_LOTE,"),
        QStringLiteral("                       OP.ID_PARAMETRO_LOTE,"),
        QStringLiteral("                       (SELECT COUNT(*)"),
        QStringLiteral("                          FROM ZELTA_PCP.ITEM_TABELA_PCP ITP"),
        QStringLiteral("                         WHERE ITP.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("                           AND ITP.ID_ORDEM_VENDA IS NOT NULL) OP_EXPORTACAO,"),
        QStringLiteral(
            "                       CAST(T.ID_TABELA_PCP AS varchar) || ' - ' || T.DESCRICAO DESC_QUEBRA,"),
        QStringLiteral("                       CASE"),
        QStringLiteral("                         WHEN COALESCE(PAR.PRODUCAO_POR_LOCAL, 0) = 1"),
        QStringLiteral("                         THEN CAST(CAST(:ID_LOCAL_PRODUCAO AS bigint) AS varchar) || "
                       "' - ' || COALESCE(LP.DESCRICAO, '')"),
        QStringLiteral("                         ELSE PROC.DESCRICAO"),
        QStringLiteral("                       END DESCRICAO_LOCAL,"),
        QStringLiteral("                       (SELECT CASE"),
        QStringLiteral("                                 WHEN COALESCE(OP.CODIGO_UNIDADE_MEDIDA, 'UN') = "
                       "'KG' THEN COALESCE(SUM(PESD.PESO), 0)"),
        QStringLiteral("                                 ELSE COUNT(*)"),
        QStringLiteral("                               END"),
        QStringLiteral("                          FROM ZELTA_PEC.PESAGEM_DESOSSA PESD"),
        QStringLiteral("                         WHERE PESD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO"),
        QStringLiteral("                           AND COALESCE(PESD.ID_LOCAL_PRODUCAO, "
                       "CAST(:ID_LOCAL_PRODUCAO AS bigint))"),
        QStringLiteral("                               = CAST(:ID_LOCAL_PRODUCAO AS bigint)) PESADAS,"),
        QStringLiteral(
            "                       PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) "
            "D_SITUACAO_TABELA_PCP,"),
        QStringLiteral("                       "
                       "SUBSTR(PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP), 1, 1) "
                       "SITUACAO_HISTORICO"),
        QStringLiteral("                  FROM ZELTA_PCP.TABELA_PCP T"),
        QStringLiteral(
            "                  JOIN ZELTA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO"),
        QStringLiteral(
            "                  JOIN ZELTA_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("                  LEFT JOIN ZELTA_PCP.FAMILIA F ON F.ID_FAMILIA = T.ID_FAMILIA"),
        QStringLiteral("                  LEFT JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = "
                       "OP.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                  LEFT JOIN ZELTA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = "
                       "OP.ID_PARAMETRO_LOTE"),
        QStringLiteral("                  LEFT JOIN ZELTA_PEC.PROCEDENCIA PROC ON PROC.ID_PROCEDENCIA = "
                       "OP.ID_PROCEDENCIA"),
        QStringLiteral(
            "                  LEFT JOIN ZELTA_PCP.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = L.CODIGO_EMPRESA"),
        QStringLiteral("                  LEFT JOIN ZELTA_PCP.LOCAL_PRODUCAO LP ON LP.ID_LOCAL_PRODUCAO = "
                       "CAST(:ID_LOCAL_PRODUCAO AS bigint)"),
        QStringLiteral("                 WHERE T.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS bigint)"),
        QStringLiteral("                   AND T.DATA_PROGRAMACAO >= CAST(:DATA AS date)"),
        QStringLiteral("                   AND T.DATA_PROGRAMACAO < CAST(:DATA AS date) + 1"),
        QStringLiteral("                   AND (L.TIPO_PROCESSO NOT IN ('T', 'M')"),
        QStringLiteral("                        OR (L.TIPO_PROCESSO = 'T' AND T.OPERACAO = 'R')"),
        QStringLiteral("                        OR (L.TIPO_PROCESSO = 'M' AND T.OPERACAO IN ('R', 'C')))"),
        QStringLiteral("                   AND (COALESCE(CAST(:ID_PROCESSO AS bigint), 0) = 0"),
        QStringLiteral("                        OR OP.ID_PROCESSO = CAST(:ID_PROCESSO AS bigint))"),
        QStringLiteral("                   AND COALESCE(PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO(T.ID_TABELA_PCP, "
                       "T.ID_LINHA_PRODUCAO, 'M'), 1) <> 0"),
        QStringLiteral(
            "                   AND (COALESCE(CAST(:CONTROLA_PRODUCAO_TERMINAL AS integer), 0) <> 1"),
        QStringLiteral("                        OR EXISTS (SELECT 1"),
        QStringLiteral("                                     FROM ZELTA_PCP.ORDEM_PRODUCAO_TERMINAL OPT"),
        QStringLiteral("                                     JOIN ZELTA_PCP.PARAMETRO_BALANCA PB"),
        QStringLiteral(
            "                                       ON PB.ID_PARAMETRO_BALANCA = OPT.ID_PARAMETRO_BALANCA"),
        QStringLiteral(
            "                                    WHERE OPT.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO"),
        QStringLiteral(
            "                                      AND PB.ESTACAO = CAST(:TERMINAL AS varchar)))) S) X"),
        QStringLiteral(" WHERE (COALESCE(CAST(:FILTRA_SITUACAO AS integer), 0) <> 1"),
        QStringLiteral("        OR X.SITUACAO_OP IN (CAST(:PROGRAMADA AS varchar), CAST(:ATIVA AS varchar), "
                       "CAST(:DESATIVADA AS varchar)))"),
        QStringLiteral("/* Clausula WHERE */"),
        QStringLiteral("/* Clausula ORDER BY */"),
        QStringLiteral("ORDER BY X.PRIORIDADE, X.ID_TABELA_PCP, X.CODIGO_PRODUTO"),
    };
}

// Whether the line's company records production per production location
// (0 when the company has no parameters row).
QStringList producaoPorLocal()
{
    return {
        QStringLiteral("SELECT COALESCE(P.PRODUCAO_POR_LOCAL, 0) PRODUCAO_POR_LOCAL"),
        QStringLiteral("  FROM ZELTA_PCP.PARAMETROS P"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"),
    };
}

// The session user's production location in the line's company.
QStringList localProducaoUsuario()
{
    return {
        QStringLiteral("SELECT T.ID_LOCAL_PRODUCAO"),
        QStringLiteral("  FROM ZELTA_PCP.LOCAL_PRODUCAO_USUARIO T"),
        QStringLiteral("  JOIN ZELTA_PCP.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"),
        QStringLiteral("   AND UPPER(T.USUARIO) = UPPER(TRIM(CAST(SESSION_USER AS varchar)))"),
    };
}

// VerificaSituacaoOP: the situation of one production table now, by the same
// rule as SITUACAO_TABELA_PCP of the list (first column).
QStringList situacaoTabelaPcp()
{
    return {
        QStringLiteral("SELECT CASE"),
        QStringLiteral("         WHEN S.D_SITUACAO_TABELA_PCP = 'Iniciada'"),
        QStringLiteral(
            "          AND COALESCE(S.SITUACAO_HISTORICO, ' ') NOT IN ('A', 'E') THEN 'Programada'"),
        QStringLiteral("         ELSE S.D_SITUACAO_TABELA_PCP"),
        QStringLiteral("       END SITUACAO_TABELA_PCP,"),
        QStringLiteral("       S.D_SITUACAO_TABELA_PCP,"),
        QStringLiteral("       S.SITUACAO_HISTORICO"),
        QStringLiteral(
            "  FROM (SELECT PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(CAST(:ID_TABELA_PCP AS "
            "bigint)) D_SITUACAO_TABELA_PCP,"),
        QStringLiteral(
            "               SUBSTR(PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(CAST(:ID_TABELA_PCP AS "
            "bigint)), 1, 1) SITUACAO_HISTORICO) S"),
    };
}

// Closing an order by hand, after a supervisor's release of this session:
// the server writes the log row (the session's user, the situation the order
// had) and the order's situation 'A' together, or refuses.
QStringList encerraOrdemManual()
{
    return {
        QStringLiteral("SELECT PKG_ORDEM_PRODUCAO.ENCERRA_ORDEM_MANUAL(CAST(:ID_ORDEM_PRODUCAO AS bigint))"),
    };
}

// DesativaEntradaProducao: switches off the production entry of a production
// table ("Finalizar"); the caller commits.
QStringList desativaEntradaProducao()
{
    return {
        QStringLiteral(" SELECT /*PRG# 7994*/"),
        QStringLiteral("   PKG_HISTORICO_HORAS_TABELA_PCP.ATIVA_DESATIVA(CAST(:P_ID_TABELA_PCP AS bigint),"),
        QStringLiteral(
            "                                                 CAST(:P_MOTIVO_PARADA AS varchar), 'E') "),
    };
}

} // namespace PesagemDesossaSql
