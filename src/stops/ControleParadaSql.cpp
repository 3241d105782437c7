// SQL of the production stop control. Binds per statement:
//
//   controleParadaProducao          ESTACAO_TRABALHO
//   insereControleParada            the new stop's columns but OPERADOR
//   modificaControleParada          DATA_HORA_FINAL, ID_CATEGORIA_PARADA_MOTIVO,
//                                   OLD_ID_CONTROLE_PARADA_PRODUCAO, OLD_ESTACAO_TRABALHO
//   categoriaParada                 none
//   categoriaParadaMotivo           ID_CATEGORIA_PARADA
//   parametros                      CODIGO_EMPRESA
//   pesquisaOPAtivaEntradaProducao  NOME_TERMINAL, ID_LINHA_PRODUCAO, ID_TABELA_PCP
//   pesquisaOPAtivaSaidaProducao    NOME_TERMINAL, ID_LINHA_PRODUCAO, ID_TABELA_PCP
//   aliasEstacao                    ESTACAO, CODIGO_EMPRESA
//
// See ControleParadaSql.h for what each bind means.
#include "ControleParadaSql.h"

namespace ControleParadaSql {

// Q_ControleParadaProducao: the station's open stops, with the line's
// description and the station's display name in the line's company.
QStringList controleParadaProducao()
{
    return {
        QStringLiteral("SELECT CPP.ID_CONTROLE_PARADA_PRODUCAO,"),
        QStringLiteral("       CPP.ID_LINHA_PRODUCAO,"),
        QStringLiteral("       CPP.ID_TABELA_PCP,"),
        QStringLiteral("       CPP.ESTACAO_TRABALHO,"),
        QStringLiteral("       CPP.DATA_HORA_INICIO,"),
        QStringLiteral("       CPP.OPERADOR,"),
        QStringLiteral("       CPP.ORIGEM_PARADA,"),
        QStringLiteral("       CPP.DATA_HORA_FINAL,"),
        QStringLiteral("       CPP.ID_CATEGORIA_PARADA_MOTIVO,"),
        QStringLiteral("       LP.DESCRICAO DESCRICAO_LINHA_PRODUCAO,"),
        QStringLiteral("       (SELECT MAX(PB.NOME_ALIAS)"),
        QStringLiteral("          FROM ZELTA_PCP.PARAMETRO_BALANCA PB"),
        QStringLiteral("         WHERE PB.ESTACAO = CAST(:ESTACAO_TRABALHO AS varchar)"),
        QStringLiteral("           AND PB.CODIGO_EMPRESA = LP.CODIGO_EMPRESA) DESCRICAO_ESTACAO_TRABALHO"),
        QStringLiteral("  FROM ZELTA_PCP.CONTROLE_PARADA_PRODUCAO CPP"),
        QStringLiteral(
            "  LEFT JOIN ZELTA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = CPP.ID_LINHA_PRODUCAO"),
        QStringLiteral(" WHERE CPP.ESTACAO_TRABALHO = CAST(:ESTACAO_TRABALHO AS varchar)"),
        QStringLiteral("   AND CPP.DATA_HORA_FINAL IS NULL"),
        QStringLiteral(" ORDER BY CPP.DATA_HORA_INICIO, CPP.ID_CONTROLE_PARADA_PRODUCAO"),
    };
}

// UPD_ControleParadaProducao, insert: a new stop, opened by the server
// under the session's user.
QStringList insereControleParada()
{
    return {
        QStringLiteral("SELECT PKG_CONTROLE_PARADA_PRODUCAO.INICIA_PARADA("),
        QStringLiteral(
            "           CAST(:ID_CONTROLE_PARADA_PRODUCAO AS bigint), CAST(:ID_LINHA_PRODUCAO AS bigint),"),
        QStringLiteral("           CAST(:ID_TABELA_PCP AS bigint), CAST(:ESTACAO_TRABALHO AS varchar),"),
        QStringLiteral("           CAST(:DATA_HORA_INICIO AS timestamp), CAST(:ORIGEM_PARADA AS numeric))"),
    };
}

// UPD_ControleParadaProducao, modify: the open stop of this station passes
// to the session's user and, with an end, is closed with its reason.
QStringList modificaControleParada()
{
    return {
        QStringLiteral("SELECT PKG_CONTROLE_PARADA_PRODUCAO.ATUALIZA_PARADA("),
        QStringLiteral("           CAST(:OLD_ID_CONTROLE_PARADA_PRODUCAO AS bigint),"),
        QStringLiteral("           CAST(:OLD_ESTACAO_TRABALHO AS varchar),"),
        QStringLiteral("           CAST(:DATA_HORA_FINAL AS timestamp),"),
        QStringLiteral("           CAST(:ID_CATEGORIA_PARADA_MOTIVO AS bigint))"),
    };
}

QStringList categoriaParada()
{
    return {
        QStringLiteral("SELECT ID_CATEGORIA_PARADA, DESCRICAO"),
        QStringLiteral("  FROM ZELTA_PCP.CATEGORIA_PARADA"),
        QStringLiteral(" ORDER BY DESCRICAO"),
    };
}

QStringList categoriaParadaMotivo()
{
    return {
        QStringLiteral("SELECT 0 SELECIONADO, ID_CATEGORIA_PARADA_MOTIVO, DESCRICAO"),
        QStringLiteral("  FROM ZELTA_PCP.CATEGORIA_PARADA_MOTIVO"),
        QStringLiteral(" WHERE ID_CATEGORIA_PARADA = CAST(:ID_CATEGORIA_PARADA AS bigint)"),
        QStringLiteral(" ORDER BY DESCRICAO"),
    };
}

QStringList parametros()
{
    return {
        QStringLiteral("SELECT TEMPO_OCIOSO_CTRL_PARADAS"),
        QStringLiteral("  FROM ZELTA_PCP.PARAMETROS"),
        QStringLiteral(" WHERE CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"),
    };
}

// Q_PesquisaOPAtivaEntradaProducao: the open production table the station
// works on for production entry, from its own weighings on the line: with
// :ID_TABELA_PCP 0 the table of today's newest weighing, else that table when
// the station weighed on it. Only the first row is used.
QStringList pesquisaOPAtivaEntradaProducao()
{
    return {
        QStringLiteral("SELECT LP.CODIGO_EMPRESA,"),
        QStringLiteral("       LP.ID_LINHA_PRODUCAO,"),
        QStringLiteral("       T.ID_TABELA_PCP,"),
        QStringLiteral("       LP.DESCRICAO DESCRICAO_LINHA_PRODUCAO"),
        QStringLiteral("  FROM ZELTA_PEC.PESAGEM_DESOSSA PD"),
        QStringLiteral("  JOIN ZELTA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO"),
        QStringLiteral("  JOIN ZELTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP"),
        QStringLiteral("  JOIN ZELTA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO"),
        QStringLiteral(" WHERE PD.NOME_TERMINAL = CAST(:NOME_TERMINAL AS varchar)"),
        QStringLiteral("   AND LP.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS bigint)"),
        QStringLiteral("   AND T.DATA_ENCERRAMENTO IS NULL"),
        QStringLiteral("   AND ((CAST(:ID_TABELA_PCP AS bigint) = 0"),
        QStringLiteral(
            "         AND PD.DATA_MOVIMENTO >= CURRENT_DATE AND PD.DATA_MOVIMENTO < CURRENT_DATE + 1)"),
        QStringLiteral("     OR (CAST(:ID_TABELA_PCP AS bigint) > 0 AND T.ID_TABELA_PCP = "
                       "CAST(:ID_TABELA_PCP AS bigint)))"),
        QStringLiteral(" ORDER BY PD.DATA_MOVIMENTO DESC"),
        QStringLiteral(" LIMIT 1"),
    };
}

// Q_PesquisaOPAtivaSaidaProducao: the same for production exit, from the
// boxes produced at the station today (or on the given table).
QStringList pesquisaOPAtivaSaidaProducao()
{
    return {
        QStringLiteral("SELECT LP.CODIGO_EMPRESA,"),
        QStringLiteral("       LP.ID_LINHA_PRODUCAO,"),
        QStringLiteral("       T.ID_TABELA_PCP,"),
        QStringLiteral("       LP.DESCRICAO DESCRICAO_LINHA_PRODUCAO"),
        QStringLiteral("  FROM ZELTA_PCP.LOTE_ENTRADA LE"),
        QStringLiteral("  JOIN ZELTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = LE.ID_TABELA_PCP"),
        QStringLiteral("  JOIN ZELTA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = LE.ID_LINHA_PRODUCAO"),
        QStringLiteral(" WHERE LE.NOME_TERMINAL = CAST(:NOME_TERMINAL AS varchar)"),
        QStringLiteral("   AND LE.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS bigint)"),
        QStringLiteral("   AND T.DATA_ENCERRAMENTO IS NULL"),
        QStringLiteral("   AND ((CAST(:ID_TABELA_PCP AS bigint) = 0 AND LE.DATA_PRODUCAO = CURRENT_DATE)"),
        QStringLiteral("     OR (CAST(:ID_TABELA_PCP AS bigint) > 0 AND T.ID_TABELA_PCP = "
                       "CAST(:ID_TABELA_PCP AS bigint)))"),
        QStringLiteral(" ORDER BY LE.DATA_PRODUCAO DESC"),
        QStringLiteral(" LIMIT 1"),
    };
}

QStringList aliasEstacao()
{
    return {
        QStringLiteral("SELECT NOME_ALIAS"),
        QStringLiteral("  FROM ZELTA_PCP.PARAMETRO_BALANCA"),
        QStringLiteral(" WHERE ESTACAO = CAST(:ESTACAO AS varchar)"),
        QStringLiteral("   AND CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"),
    };
}

} // namespace ControleParadaSql
