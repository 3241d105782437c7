/*
 * Supplies the SQL text for a station that weighs pieces against production orders: choosing the
 * order and scale, listing and totalling weighings, and looking up tares, lists and label rules.
 * Each function returns a new list of lines in PostgreSQL's dialect; nothing here runs a statement
 * or fills a bind. Most statements stand alone, but the listings of weighings are put together
 * from shared fragments in the unnamed namespace, so they agree on columns, filter and order.
 * Those fragments hold one clause each and must be appended in SQL order: select and from, joins,
 * where, order by. They also share table aliases, so renaming an alias in one fragment breaks the
 * others.
 */
#include "PesagemDesossaDetalheSql.h"

namespace PesagemDesossaDetalheSql {

// Q_OrdemProducao: the orders of the line and production date whose table
// production control has started (history 'A' or 'E'), optionally of one
// process and, when the company ties orders to stations, of this station;
// hanging lines ('T') admit only reprocessing.
QStringList ordemProducao()
{
    // The day is a half-open range, so a DATA of the 10th takes schedules from midnight of the
    // 10th up to, but not including, midnight of the 11th, whatever time of day they carry.
    // ID_PROCESSO turns its filter off when null or 0, and the station check applies only when
    // CONTROLA_PRODUCAO_TERMINAL is 1. The product is left-joined because an order may have none;
    // its label then falls back to the table's description. The station check is an EXISTS, so an
    // order tied twice to the same station still appears once.
    return {
        QStringLiteral("SELECT /*PRG #5107*/ SUBSTR(CASE"),
        QStringLiteral("         WHEN OP.SEQUENCIAL_PRODUTO IS NULL"),
        QStringLiteral("         THEN 'OP: ' || T.ID_TABELA_PCP || ' - ' || T.DESCRICAO"),
        QStringLiteral("         ELSE 'OP: ' || T.ID_TABELA_PCP || ' Produto: ' || PR.CODIGO_PRODUTO || ' - "
                       "' || PR.DESCRICAO"),
        QStringLiteral("       END, 1, 200) DESCRICAO_OP,"),
        QStringLiteral("       T.DESCRICAO DESCRICAO_TABELA_PCP,"),
        QStringLiteral("       PR.DESCRICAO DESCRICAO_PRODUTO,"),
        QStringLiteral("       T.ID_TABELA_PCP,"),
        QStringLiteral("       OP.SEQUENCIAL_PRODUTO,"),
        QStringLiteral("       OP.ID_ORDEM_PRODUCAO,"),
        QStringLiteral("       PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) "
                       "SITUACAO_TABELA_PCP,"),
        QStringLiteral("       PR.CODIGO_PRODUTO,"),
        QStringLiteral("       OP.ID_RECEPCAO_PRODUTO,"),
        QStringLiteral("       COALESCE(OP.CODIGO_UNIDADE_MEDIDA, 'UN') CODIGO_UNIDADE_MEDIDA,"),
        QStringLiteral("       PR.FORMA_MOVIMENTACAO,"),
        QStringLiteral("       OP.IGNORA_LEITURA_ETIQUETA,"),
        QStringLiteral("       OP.ID_RECEPCAO_ITEM_RASTREADO"),
        QStringLiteral("  FROM ZELTA_PCP.TABELA_PCP T"),
        QStringLiteral("  JOIN ZELTA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO"),
        QStringLiteral("  JOIN ZELTA_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("  LEFT JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO"),
        QStringLiteral(" WHERE T.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS bigint)"),
        QStringLiteral("   AND T.DATA_PROGRAMACAO >= CAST(:DATA AS date)"),
        QStringLiteral("   AND T.DATA_PROGRAMACAO < CAST(:DATA AS date) + 1"),
        QStringLiteral(
            "   AND PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) = 'Iniciada'"),
        QStringLiteral("   AND SUBSTR(PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP), 1, "
                       "1) IN ('A', 'E')"),
        QStringLiteral("   AND (L.TIPO_PROCESSO <> 'T' OR T.OPERACAO = 'R')"),
        QStringLiteral("   AND (COALESCE(CAST(:ID_PROCESSO AS bigint), 0) = 0 OR OP.ID_PROCESSO = "
                       "CAST(:ID_PROCESSO AS bigint))"),
        QStringLiteral("   AND (COALESCE(CAST(:CONTROLA_PRODUCAO_TERMINAL AS integer), 0) <> 1"),
        QStringLiteral("        OR EXISTS (SELECT 1"),
        QStringLiteral("                     FROM ZELTA_PCP.ORDEM_PRODUCAO_TERMINAL OPT"),
        QStringLiteral("                     JOIN ZELTA_PCP.PARAMETRO_BALANCA PB ON PB.ID_PARAMETRO_BALANCA "
                       "= OPT.ID_PARAMETRO_BALANCA"),
        QStringLiteral("                    WHERE OPT.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO"),
        QStringLiteral("                      AND PB.ESTACAO = CAST(:TERMINAL AS varchar)))"),
        QStringLiteral(" ORDER BY OP.ID_ORDEM_PRODUCAO"),
    };
}

// qryBalanca: the station's scale items, default first. INDICE is the
// 0-based position of the item's port (serial) or address ("IP:PORT",
// network) among the station's distinct ports, in port order.
QStringList balanca()
{
    // DENSE_RANK gives items on the same port the same INDICE without leaving gaps: ports COM1,
    // COM1 and COM3 get 0, 0 and 1. The ranking compares text, so COM10 comes before COM2, and
    // code that opens ports by INDICE has to number them in this same order. Serial and network
    // items share one ranking. A serial item without its own port takes the station's, then an
    // empty text, so PORTA is not null. INDICE does not follow the row order, which is by PADRAO
    // first.
    return {
        QStringLiteral("WITH ITENS AS ("),
        QStringLiteral(
            "  SELECT PBI.ID_PARAMETRO_BALANCA_ITEM, PBI.ID_BALANCA, PBI.PADRAO, PBI.COMUNICACAO,"),
        QStringLiteral("         COALESCE(PBI.DESCRICAO_BALANCA, B.NOME_MODELO_BALANCA) DESCRICAO_BALANCA,"),
        QStringLiteral("         CASE WHEN PBI.COMUNICACAO = 'I' THEN COALESCE(PBI.IP, '') || ':' || "
                       "COALESCE(CAST(PBI.IP_PORTA AS varchar), '')"),
        QStringLiteral("              ELSE COALESCE(PBI.PORTA, P.PORTA, '') END PORTA,"),
        QStringLiteral("         P.ID_PARAMETRO_BALANCA"),
        QStringLiteral("    FROM ZELTA_PCP.PARAMETRO_BALANCA P"),
        QStringLiteral("    JOIN ZELTA_PCP.PARAMETRO_BALANCA_ITEM PBI ON PBI.ID_PARAMETRO_BALANCA = "
                       "P.ID_PARAMETRO_BALANCA"),
        QStringLiteral("    LEFT JOIN ZELTA_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA"),
        QStringLiteral("   WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"),
        QStringLiteral("     AND P.ESTACAO = CAST(:ESTACAO AS varchar))"),
        QStringLiteral("SELECT I.DESCRICAO_BALANCA, I.ID_BALANCA, I.ID_PARAMETRO_BALANCA_ITEM, I.PORTA,"),
        QStringLiteral("       I.ID_PARAMETRO_BALANCA, I.COMUNICACAO, I.PADRAO,"),
        QStringLiteral("       DENSE_RANK() OVER (ORDER BY I.PORTA) - 1 INDICE"),
        QStringLiteral("  FROM ITENS I"),
        QStringLiteral(" ORDER BY I.PADRAO DESC, I.ID_PARAMETRO_BALANCA_ITEM"),
    };
}

// Q_Funcionario: the operator's weighing permissions (0 when unset).
QStringList funcionario()
{
    // The operator is the database login, not a bind, so the connection must be opened as that
    // user. The login is upper-cased but the stored USERNAME is not, so only names stored in upper
    // case match. The zeros cover unset columns only: a login with no employee gives no row at
    // all, which the caller has to handle separately.
    return {
        QStringLiteral(
            "SELECT COALESCE(F.PERMITE_PESAGEM_DESOSSA_MANUAL, 0) PERMITE_PESAGEM_DESOSSA_MANUAL,"),
        QStringLiteral("       COALESCE(F.PERMITIR_PESAGEM_DESOSSA_AUT, 0) PERMITIR_PESAGEM_DESOSSA_AUT,"),
        QStringLiteral("       COALESCE(F.PESAGEM_DESOSSA_MANUAL, 0) PESAGEM_DESOSSA_MANUAL,"),
        QStringLiteral("       COALESCE(F.PESAGEM_DESOSSA_LEITOR, 0) PESAGEM_DESOSSA_LEITOR"),
        QStringLiteral("  FROM ZELTA_RH.FUNCIONARIO F"),
        QStringLiteral(" WHERE F.USERNAME = TRIM(UPPER(SESSION_USER))"),
    };
}

// Q_Parametros: the station's production parameters of the line's company.
QStringList parametros()
{
    // HORA_ATUAL comes from the database, so it can be compared with HORA_INICIO_DIA without
    // relying on the station's clock. LOCALTIMESTAMP is fixed at the start of the transaction, so
    // running this again inside one open transaction returns the same time. PECAS_MAXIMA_GANCHEIRA
    // defaults to 1 where the other defaults are 0, while HORA_INICIO_DIA and
    // TIPO_MOV_QUARTEIO_ENTRADA can arrive null. A company without parameters gives no row.
    return {
        QStringLiteral("SELECT P.HORA_INICIO_DIA,"),
        QStringLiteral("       TO_CHAR(LOCALTIMESTAMP, 'HH24:MI') HORA_ATUAL,"),
        QStringLiteral("       COALESCE(P.LIMITE_PESO_MINIMO, 0) LIMITE_PESO_MINIMO,"),
        QStringLiteral("       COALESCE(P.LIMITE_PESO_MAXIMO, 0) LIMITE_PESO_MAXIMO,"),
        QStringLiteral("       COALESCE(P.PECAS_MAXIMA_GANCHEIRA, 1) PECAS_MAXIMA_GANCHEIRA,"),
        QStringLiteral("       P.TIPO_MOV_QUARTEIO_ENTRADA,"),
        QStringLiteral("       COALESCE(P.UTILIZA_QUEBRA_FRIO_DESOSSA, 0) UTILIZA_QUEBRA_FRIO_DESOSSA,"),
        QStringLiteral("       COALESCE(P.DATA_ABATE_MERCADO_DESTINO, 0) DATA_ABATE_MERCADO_DESTINO,"),
        QStringLiteral(
            "       COALESCE(P.EXIGE_PRODUTO_MATERIA_PRIMA_OP, 0) EXIGE_PRODUTO_MATERIA_PRIMA_OP,"),
        QStringLiteral("       COALESCE(P.TARA_FIXA_DESOSSA, 0) TARA_FIXA_DESOSSA,"),
        QStringLiteral("       COALESCE(P.TARA_CARRETILHA, 0) TARA_CARRETILHA,"),
        QStringLiteral("       COALESCE(P.TARA_GANCHEIRA, 0) TARA_GANCHEIRA,"),
        QStringLiteral("       COALESCE(P.RECLAS_PRODUTOS_ENTR_DESOSSA, 0) RECLAS_PRODUTOS_ENTR_DESOSSA"),
        QStringLiteral("  FROM ZELTA_PCP.PARAMETROS P"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"),
    };
}

namespace {

// Q_Principal's columns, over the weighings PD.
QStringList principalColunas()
{
    // The fragment ends at the FROM, so joins can follow directly. It already selects from EG, TG,
    // QC, PR and PL, which only principalDescricoes() brings in; a statement that uses one without
    // the other does not parse. A weighing with no FORMA_ENTRADA is reported as 'B'.
    return {
        QStringLiteral("SELECT EG.DESCRICAO ESPECIE,"),
        QStringLiteral("       PD.NUMERO,"),
        QStringLiteral("       PD.PESO,"),
        QStringLiteral("       TG.SIGLA,"),
        QStringLiteral("       TG.DESCRICAO TIPIFICACAO,"),
        QStringLiteral("       QC.DESCRICAO QUALIDADE,"),
        QStringLiteral("       PD.ID_PESAGEM_DESOSSA,"),
        QStringLiteral("       PD.USUARIO,"),
        QStringLiteral("       PR.CODIGO_PRODUTO,"),
        QStringLiteral("       PR.DESCRICAO DESCRICAO_PRODUTO,"),
        QStringLiteral("       PL.NUMERO_LOTE,"),
        QStringLiteral("       PL.DESCRICAO DESCRICAO_LOTE,"),
        QStringLiteral("       PD.DATA_MOVIMENTO,"),
        QStringLiteral("       COALESCE(PD.FORMA_ENTRADA, 'B') FORMA_ENTRADA,"),
        QStringLiteral("       PD.ETIQUETA_RASTREABILIDADE,"),
        QStringLiteral("       PD.ID_RECIPIENTE_INDUSTRIAL,"),
        QStringLiteral("       PD.PESO_RECIPIENTE,"),
        QStringLiteral("       PD.QTDE_VARA,"),
        QStringLiteral("       PD.TARA_TOTAL_VARA,"),
        QStringLiteral("       PD.TARA_BALANCIM"),
        QStringLiteral("  FROM ZELTA_PEC.PESAGEM_DESOSSA PD"),
    };
}

// The joins behind the descriptions, kept apart from the columns so that a page can put its own
// join between the two.
QStringList principalDescricoes()
{
    // These are left joins because a weighing may lack a species, lot, product, classification or
    // quality. With inner joins such a weighing would vanish from the grid, and a page would come
    // back shorter than the ids picked for it.
    return {
        QStringLiteral("  LEFT JOIN ZELTA_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = PD.ID_ESPECIE_GADO"),
        QStringLiteral(
            "  LEFT JOIN ZELTA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = PD.ID_PARAMETRO_LOTE"),
        QStringLiteral("  LEFT JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO"),
        QStringLiteral(
            "  LEFT JOIN ZELTA_PEC.TIPIFICACAO_GADO TG ON TG.ID_TIPIFICACAO_GADO = PD.ID_TIPIFICACAO_GADO"),
        QStringLiteral("  LEFT JOIN ZELTA_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = "
                       "PD.ID_QUALIDADE_CARCACA"),
    };
}

// The weighings of the order and location.
QStringList principalFiltro()
{
    // Opens the WHERE, so whatever is appended after it must start with AND. A null or 0 location
    // means all locations. The parentheses around the OR are needed: without them a later AND
    // would bind to the second half only, and the location test could let in weighings of other
    // orders.
    return {
        QStringLiteral(" WHERE PD.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)"),
        QStringLiteral("   AND (COALESCE(CAST(:ID_LOCAL_PRODUCAO AS bigint), 0) = 0"),
        QStringLiteral("        OR PD.ID_LOCAL_PRODUCAO = CAST(:ID_LOCAL_PRODUCAO AS bigint))"),
    };
}

// In PostgreSQL a descending sort puts nulls first, which is what places unnumbered weighings at
// the top. The id breaks ties between equal numbers and makes the order total. The page conditions
// below rely on exactly this order: changing it here without changing them would make pages repeat
// or skip rows.
const QString PrincipalOrdem = QStringLiteral(" ORDER BY PD.NUMERO DESC, PD.ID_PESAGEM_DESOSSA DESC");

// A page: the ids are picked first from the order's page index alone (in
// the grid's order, without reading a weighing), then their rows are read.
// Kept apart, the pick stays on the index whatever plan the server keeps
// for the statement and however many weighings the order has.
QStringList principalPagina(const QString &depois)
{
    // MATERIALIZED makes the server work out the pick by itself instead of merging it into the
    // outer query. The parameter is an extra condition on PD that starts with AND and keeps only
    // the rows after the last one already shown.
    QStringList lines{QStringLiteral("WITH PAGINA AS MATERIALIZED ("),
                      QStringLiteral("SELECT PD.ID_PESAGEM_DESOSSA"),
                      QStringLiteral("  FROM ZELTA_PEC.PESAGEM_DESOSSA PD")};
    // The order must come before the limit, otherwise the page would hold arbitrary rows instead
    // of the next ones. The last parenthesis closes the one opened with PAGINA. A null LIMITE
    // means no limit in PostgreSQL, so it would pick all the remaining rows.
    lines << principalFiltro() << depois << PrincipalOrdem
          << QStringLiteral(" LIMIT CAST(:LIMITE AS integer))");
    // From here on it is the outer query. PD is a separate use of the table from the PD inside
    // PAGINA, although the alias is the same.
    lines << principalColunas();
    // The inner join cuts the listing down to the picked ids, so the order and location filter is
    // not needed a second time.
    lines << QStringLiteral("  JOIN PAGINA PG ON PG.ID_PESAGEM_DESOSSA = PD.ID_PESAGEM_DESOSSA");
    // The order is repeated because a join does not keep the order of the rows it reads from
    // PAGINA; without it a page could arrive shuffled.
    lines << principalDescricoes() << PrincipalOrdem;
    return lines;
}

} // namespace

// Q_Principal: the weighings of the order, newest number first (a weighing
// without number before all).
QStringList principal()
{
    // The whole listing with no limit, so its cost grows with the order's weighings. The filter
    // comes after the joins because SQL wants WHERE after every JOIN, and the order comes last.
    return principalColunas() + principalDescricoes() + principalFiltro() + QStringList{PrincipalOrdem};
}

// The page that follows a row with a number; NUMERO_ANTES and ID_ANTES are that row's number and
// id.
QStringList principalPaginaDepoisDeNumero()
{
    // The pair is compared number first, then id, just as the rows are sorted. After number 57
    // with id 900 come 57 with id 899 and 56 with whatever id, but not 57 with id 901, which was
    // shown earlier. Unnumbered weighings compare as null and drop out, which is right because
    // they sort before all numbers. For the same reason a null NUMERO_ANTES returns nothing, so a
    // page that ended on an unnumbered row needs principalPaginaDepoisDeSemNumero().
    return principalPagina(QStringLiteral("   AND (PD.NUMERO, PD.ID_PESAGEM_DESOSSA) < (CAST(:NUMERO_ANTES "
                                          "AS numeric), CAST(:ID_ANTES AS bigint))"));
}

// The page that follows a row without a number, where only ID_ANTES marks the position.
QStringList principalPaginaDepoisDeSemNumero()
{
    // AND binds tighter than OR, so this reads as unnumbered with a smaller id, or numbered. One
    // page can cross the boundary: with a LIMITE of 50 and 3 unnumbered weighings left, it returns
    // those 3 and then the first 47 numbered ones. An ID_ANTES above all ids gives the listing
    // from its very top.
    return principalPagina(
        QStringLiteral("   AND (PD.NUMERO IS NULL AND PD.ID_PESAGEM_DESOSSA < CAST(:ID_ANTES AS "
                       "bigint) OR PD.NUMERO IS NOT NULL)"));
}

// One weighing in the same shape as a grid row, so it can be read by the same code as the
// listings.
QStringList principalPesagem()
{
    // The order and location still apply, so a weighing of another order, or outside the chosen
    // location, gives no row even when its id exists.
    return principalColunas() + principalDescricoes() + principalFiltro() +
           QStringList{QStringLiteral("   AND PD.ID_PESAGEM_DESOSSA = CAST(:ID_PESAGEM_DESOSSA AS bigint)")};
}

// Q_Total: weighings, kilograms, planned kilograms and pieces, and what
// remains, per order (the PCP table), per product of the table and per day
// (every planned table of the date; not for industrial lines). Planned
// kilograms of an order in another unit are its quantity times the piece's
// gross weight; planned pieces of an order in KG its quantity divided by it.
//
// Reads the table itself and the planned tables of the date through their
// indexes, and each order's running totals instead of its weighings, so the
// cost depends on the orders of the day, not on their weighings or on
// history. Each order's membership of the three parts is decided once.
QStringList total()
{
    // UNION, not UNION ALL, keeps the open table from counting twice when it is also planned for
    // the date. That table is read whatever its date, so NO_DIA tests date and origin again. For a
    // gross weight of 2.5, an order of 500 KG plans 500 kg and 200 pieces, and one of 200 UN plans
    // the same. NULLIF turns a zero weight into null pieces, which SUM skips, instead of a
    // division error. Without GROUP BY there is always one row, zeros included. The remainders go
    // negative once weighings pass the plan.
    return {
        QStringLiteral("WITH TABELAS AS ("),
        QStringLiteral("  SELECT T.ID_TABELA_PCP, T.ORIGEM, T.DATA_PROGRAMACAO"),
        QStringLiteral("    FROM ZELTA_PCP.TABELA_PCP T"),
        QStringLiteral("   WHERE T.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)"),
        QStringLiteral("  UNION"),
        QStringLiteral("  SELECT T.ID_TABELA_PCP, T.ORIGEM, T.DATA_PROGRAMACAO"),
        QStringLiteral("    FROM ZELTA_PCP.TABELA_PCP T"),
        QStringLiteral("   WHERE CAST(:TIPO_LINHA AS varchar) <> 'I' AND T.ORIGEM = 'P'"),
        QStringLiteral("     AND T.DATA_PROGRAMACAO >= CAST(:DATA_PRODUCAO AS date)"),
        QStringLiteral("     AND T.DATA_PROGRAMACAO < CAST(:DATA_PRODUCAO AS date) + 1),"),
        QStringLiteral("ORDENS AS ("),
        QStringLiteral("  SELECT COALESCE(TOT.PESAGENS, 0) PESAGENS, COALESCE(TOT.PESO, 0) PESO,"),
        QStringLiteral(
            "         CASE WHEN COALESCE(OP.CODIGO_UNIDADE_MEDIDA, 'UN') = 'KG' THEN OP.QUANTIDADE"),
        QStringLiteral("              ELSE OP.QUANTIDADE * COALESCE(PR.PESO_BRUTO, 0) END PREVISTO_KG,"),
        QStringLiteral("         ROUND(CASE WHEN COALESCE(OP.CODIGO_UNIDADE_MEDIDA, 'UN') = 'KG'"),
        QStringLiteral("                    THEN OP.QUANTIDADE / NULLIF(PR.PESO_BRUTO, 0)"),
        QStringLiteral("                    ELSE OP.QUANTIDADE END, 3) PREVISTO_PC,"),
        QStringLiteral(
            "         T.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint) AND T.ORIGEM <> 'I' NA_OP,"),
        QStringLiteral("         T.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)"),
        QStringLiteral("           AND (COALESCE(CAST(:CODIGO_PRODUTO AS bigint), 0) = 0"),
        QStringLiteral("                OR PR.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS bigint)) NO_PRODUTO,"),
        QStringLiteral("         T.ORIGEM = 'P' AND CAST(:TIPO_LINHA AS varchar) <> 'I'"),
        QStringLiteral("           AND T.DATA_PROGRAMACAO >= CAST(:DATA_PRODUCAO AS date)"),
        QStringLiteral("           AND T.DATA_PROGRAMACAO < CAST(:DATA_PRODUCAO AS date) + 1 NO_DIA"),
        QStringLiteral("    FROM TABELAS T"),
        QStringLiteral("    JOIN ZELTA_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("    LEFT JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO"),
        QStringLiteral("    LEFT JOIN ZELTA_PEC.PESAGEM_DESOSSA_TOTAL TOT ON TOT.ID_ORDEM_PRODUCAO = "
                       "OP.ID_ORDEM_PRODUCAO)"),
        QStringLiteral("SELECT X.*,"),
        QStringLiteral("       X.PREVISTO_KG_OP - X.PESO_OP RESTANTE_KG_OP, X.PREVISTO_PC_OP - X.PESAGENS_OP "
                       "RESTANTE_PC_OP,"),
        QStringLiteral("       X.PREVISTO_KG_PRODUTO - X.PESO_PRODUTO RESTANTE_KG_PRODUTO,"),
        QStringLiteral("       X.PREVISTO_PC_PRODUTO - X.PESAGENS_PRODUTO RESTANTE_PC_PRODUTO,"),
        QStringLiteral("       X.PREVISTO_KG_DIA - X.PESO_DIA RESTANTE_KG_DIA, X.PREVISTO_PC_DIA - "
                       "X.PESAGENS_DIA RESTANTE_PC_DIA"),
        QStringLiteral("  FROM (SELECT COALESCE(SUM(PESAGENS) FILTER (WHERE NA_OP), 0) PESAGENS_OP,"),
        QStringLiteral("               COALESCE(SUM(PESO) FILTER (WHERE NA_OP), 0) PESO_OP,"),
        QStringLiteral("               COALESCE(SUM(PREVISTO_KG) FILTER (WHERE NA_OP), 0) PREVISTO_KG_OP,"),
        QStringLiteral("               COALESCE(SUM(PREVISTO_PC) FILTER (WHERE NA_OP), 0) PREVISTO_PC_OP,"),
        QStringLiteral(
            "               COALESCE(SUM(PESAGENS) FILTER (WHERE NO_PRODUTO), 0) PESAGENS_PRODUTO,"),
        QStringLiteral("               COALESCE(SUM(PESO) FILTER (WHERE NO_PRODUTO), 0) PESO_PRODUTO,"),
        QStringLiteral(
            "               COALESCE(SUM(PREVISTO_KG) FILTER (WHERE NO_PRODUTO), 0) PREVISTO_KG_PRODUTO,"),
        QStringLiteral(
            "               COALESCE(SUM(PREVISTO_PC) FILTER (WHERE NO_PRODUTO), 0) PREVISTO_PC_PRODUTO,"),
        QStringLiteral("               COALESCE(SUM(PESAGENS) FILTER (WHERE NO_DIA), 0) PESAGENS_DIA,"),
        QStringLiteral("               COALESCE(SUM(PESO) FILTER (WHERE NO_DIA), 0) PESO_DIA,"),
        QStringLiteral("               COALESCE(SUM(PREVISTO_KG) FILTER (WHERE NO_DIA), 0) PREVISTO_KG_DIA,"),
        QStringLiteral("               COALESCE(SUM(PREVISTO_PC) FILTER (WHERE NO_DIA), 0) PREVISTO_PC_DIA"),
        QStringLiteral("          FROM ORDENS) X"),
    };
}

// The highest piece number of the order (null when it has no weighing).
QStringList numeroCarcaca()
{
    // An aggregate without GROUP BY always returns one row, so test the value for null and not
    // whether a row came back. Unnumbered weighings are ignored, so an order that has only those
    // also gives null. The maximum spans all locations of the order, unlike the listings, which
    // can be narrowed to one.
    return {
        QStringLiteral("SELECT MAX(PD.NUMERO) NUMERO"),
        QStringLiteral("  FROM ZELTA_PEC.PESAGEM_DESOSSA PD"),
        QStringLiteral(" WHERE PD.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)"),
    };
}

// Q_RecipienteIndustrial
QStringList recipienteIndustrial()
{
    // Only containers marked active are offered. A weighing keeps just the container's id, so a
    // container switched off later can still be referenced by listed weighings without being found
    // in this list.
    return {
        QStringLiteral("SELECT RI.CODIGO, RI.DESCRICAO, RI.PESO, RI.ID_RECIPIENTE_INDUSTRIAL"),
        QStringLiteral("  FROM ZELTA_PCP.RECIPIENTE_INDUSTRIAL RI"),
        QStringLiteral(" WHERE RI.ATIVO = 1"),
        QStringLiteral(" ORDER BY RI.CODIGO"),
    };
}

// The tares of a product (no row for an unknown code).
QStringList produtoTaras()
{
    // The filter is the product's code, not the SEQUENCIAL_PRODUTO by which orders and weighings
    // refer to it; passing one for the other would pick a wrong product or none. Unset tares read
    // as 0, so the caller cannot tell unset from zero. parametros() also returns TARA_CARRETILHA
    // and TARA_GANCHEIRA for the company, and neither statement decides which of the two applies.
    return {
        QStringLiteral("SELECT COALESCE(PR.UTILIZA_RECIPIENTE_INDUSTRIAL, 0) UTILIZA_RECIPIENTE_INDUSTRIAL,"),
        QStringLiteral("       COALESCE(PR.TARA_VARA, 0) TARA_VARA,"),
        QStringLiteral("       COALESCE(PR.TARA_CARRETILHA, 0) TARA_CARRETILHA,"),
        QStringLiteral("       COALESCE(PR.TARA_GANCHEIRA, 0) TARA_GANCHEIRA,"),
        QStringLiteral("       COALESCE(PR.TARA_BALANCIM, 0) TARA_BALANCIM"),
        QStringLiteral("  FROM ZELTA_VEN.PRODUTO PR"),
        QStringLiteral(" WHERE PR.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS bigint)"),
    };
}

// The container and rods of the latest weighing of the product on the line
// today.
QStringList sugereRecipiente()
{
    // Latest means the highest id, not the latest time. The line is reached through the order's
    // table, so a weighing under another order of the same line also counts. Today is the
    // database's date. Before the first such weighing there is no row and so nothing to suggest,
    // and either column of a found row may be null.
    return {
        QStringLiteral("SELECT PD.ID_RECIPIENTE_INDUSTRIAL, PD.QTDE_VARA"),
        QStringLiteral("  FROM ZELTA_PEC.PESAGEM_DESOSSA PD"),
        QStringLiteral("  JOIN ZELTA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO"),
        QStringLiteral("  JOIN ZELTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP"),
        QStringLiteral("  JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO"),
        QStringLiteral(" WHERE T.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS bigint)"),
        QStringLiteral("   AND PR.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS bigint)"),
        QStringLiteral("   AND PD.DATA_MOVIMENTO >= CURRENT_DATE"),
        QStringLiteral(" ORDER BY PD.ID_PESAGEM_DESOSSA DESC"),
        QStringLiteral(" LIMIT 1"),
    };
}

// The active species the operator may choose, either all of them or only those a lot parameter
// grants.
QStringList especie()
{
    // All active species are listed when UTILIZA_RENDIMENTO is not 1 or ORIGEM is 'T'. Otherwise
    // one and the same lot parameter must belong to the company, hold the species, be assigned to
    // the user and cover the family. EXISTS lists a species once even if several lots grant it; a
    // plain join would repeat it. A null UTILIZA_RENDIMENTO does not lift the restriction, because
    // comparing null with 1 is not true, so bind 0 to get the full list.
    return {
        QStringLiteral("SELECT EG.ID_ESPECIE_GADO, EG.DESCRICAO FROM ZELTA_PEC.ESPECIE_GADO EG"),
        QStringLiteral(" WHERE EG.ATIVO = 1"),
        QStringLiteral("   AND (CAST(:UTILIZA_RENDIMENTO AS integer) <> 1 OR CAST(:ORIGEM AS varchar) = 'T'"),
        QStringLiteral("        OR EXISTS (SELECT 1"),
        QStringLiteral("                     FROM ZELTA_PCP.PARAMETRO_LOTE PL"),
        QStringLiteral("                     JOIN ZELTA_PCP.PARAMETRO_LOTE_ESPECIE PLE"),
        QStringLiteral("                       ON PLE.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE"),
        QStringLiteral("                     JOIN ZELTA_PCP.PARAMETRO_LOTE_USUARIO PLU"),
        QStringLiteral("                       ON PLU.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE"),
        QStringLiteral("                     JOIN ZELTA_PCP.FAMILIA_LOTE FL ON FL.ID_PARAMETRO_LOTE = "
                       "PL.ID_PARAMETRO_LOTE"),
        QStringLiteral("                    WHERE PLE.ID_ESPECIE_GADO = EG.ID_ESPECIE_GADO"),
        QStringLiteral("                      AND PL.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"),
        QStringLiteral("                      AND PLU.USUARIO = CAST(:USUARIO AS varchar)"),
        QStringLiteral("                      AND FL.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint)))"),
        QStringLiteral(" ORDER BY EG.DESCRICAO"),
    };
}

// All classifications, with no binds and no active filter.
QStringList siglaTipificacao()
{
    // Sorted by the short code, while species and qualities are sorted by description.
    return {
        QStringLiteral(
            "SELECT TG.ID_TIPIFICACAO_GADO, TG.SIGLA, TG.DESCRICAO FROM ZELTA_PEC.TIPIFICACAO_GADO TG"),
        QStringLiteral(" ORDER BY TG.SIGLA"),
    };
}

// All carcass qualities, also without binds or an active filter.
QStringList qualidadeCarcaca()
{
    return {
        QStringLiteral("SELECT QC.ID_QUALIDADE_CARCACA, QC.DESCRICAO FROM ZELTA_PEC.QUALIDADE_CARCACA QC"),
        QStringLiteral(" ORDER BY QC.DESCRICAO"),
    };
}

// The storage addresses of one warehouse.
QStringList enderecamento()
{
    // The id is the second sort key so that addresses with equal BUSCA keep the same order on each
    // run. An unknown or null warehouse gives an empty list.
    return {
        QStringLiteral("SELECT EA.ID_ENDERECO_ALMOXARIFADO, EA.DESCRICAO, EA.BUSCA"),
        QStringLiteral("  FROM ZELTA_MAT.ENDERECO_ALMOXARIFADO EA"),
        QStringLiteral(" WHERE EA.CODIGO_ALMOXARIFADO = CAST(:CODIGO_ALMOXARIFADO AS integer)"),
        QStringLiteral(" ORDER BY EA.BUSCA, EA.ID_ENDERECO_ALMOXARIFADO"),
    };
}

// Q_ParametrosVendas: the warehouse returns go to.
QStringList parametrosVendas()
{
    // The left join keeps the company's row when no return warehouse is set, so a returned row
    // does not prove there is one: check ALMOXARIFADO_DEVOLUCAO for null.
    return {
        QStringLiteral("SELECT T.ALMOXARIFADO_DEVOLUCAO, AL.DESCRICAO DESCRICAO, AL.DEVOLUCAO"),
        QStringLiteral("  FROM ZELTA_VEN.PARAMETROS T"),
        QStringLiteral(
            "  LEFT JOIN ZELTA_MAT.ALMOXARIFADO AL ON AL.CODIGO_ALMOXARIFADO = T.ALMOXARIFADO_DEVOLUCAO"),
        QStringLiteral(" WHERE T.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"),
    };
}

// Q_ParametroNumeroEtiqueta: the company's label numbering with its SIF number.
QStringList parametroNumeroEtiqueta()
{
    // Returns only the settings of the numbering, prefix, range and digit count; the next label
    // number is not worked out here. A company without numbering gives no row.
    return {
        QStringLiteral(
            "SELECT P.CODIGO_EMPRESA, P.PREFIXO, P.NUMERO_INICIAL, P.NUMERO_FINAL, P.QTDE_DIGITOS,"),
        QStringLiteral("       E.NUMERO_SIF"),
        QStringLiteral("  FROM ZELTA_PCP.PARAMETRO_NUMERO_ETIQUETA P"),
        QStringLiteral("  JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"),
    };
}

// Q_VerificaDestino: one row over every destination of the order's sales
// orders, the strictest value of each requirement: the highest lower bound
// and the lowest upper bound of the destinations that demand a range (age,
// pH). Without any destination, no demand and the widest ranges.
QStringList verificaDestino()
{
    // Age ranges of 0 to 30 and 12 to 24 months merge into 12 to 24. A destination with no demand
    // adds 0 and 99, which cannot narrow the result. Ranges that do not overlap give a minimum
    // above the maximum: 0 to 20 with 24 to 30 yields 24 and 20, which nothing satisfies. The
    // traceability letters become ranks so that MAX picks S over B over N. ORDEM_EXPORTACAO counts
    // the joined item rows, not distinct destinations. When it is 0 the other columns hold
    // defaults, DATA_ABATE_OP included, even if the order has a date.
    return {
        QStringLiteral("SELECT COALESCE(MAX(D.DATA_ABATE), 0) DATA_ABATE,"),
        QStringLiteral("       COALESCE(MAX(D.PH), 0) PH,"),
        QStringLiteral("       COALESCE(MAX(D.TEMPO_MATURACAO), 0) TEMPO_MATURACAO,"),
        QStringLiteral("       COALESCE(MAX(D.CLASSIFICADO_ABATE), 0) CLASSIFICADO_ABATE,"),
        QStringLiteral("       COALESCE(MAX(D.IMPRIME_ETIQUETA), 0) IMPRIME_ETIQUETA,"),
        QStringLiteral("       MAX(D.LAYOUT_ETIQUETA) LAYOUT,"),
        QStringLiteral("       COALESCE(MAX(L.ETIQUETA_ATIVA), 0) ATIVO,"),
        QStringLiteral("       COALESCE(MAX(O.DATA_ABATE), DATE '1900-01-01') DATA_ABATE_OP,"),
        QStringLiteral("       COALESCE(MAX(D.QUANTIDADE_TEMPO), 0) QTDE_TEMPO_MATURACAO,"),
        QStringLiteral("       COALESCE(MAX(CASE D.MODELO_RASTREABILIDADE WHEN 'S' THEN 3 WHEN 'B' THEN 2 "
                       "WHEN 'N' THEN 1 END), 0)"),
        QStringLiteral("           MODELO_RASTREABILIDADE,"),
        QStringLiteral("       COALESCE(MAX(D.EXIGENCIA_CRONOLOGIA), 0) EXIGENCIA_CRONOLOGIA,"),
        QStringLiteral("       COALESCE(MAX(CASE WHEN D.EXIGENCIA_CRONOLOGIA = 1"),
        QStringLiteral("                         THEN COALESCE(D.MES_MININO_CRONOLOGIA, 0) ELSE 0 END), 0)"),
        QStringLiteral("           MES_MININO_CRONOLOGIA,"),
        QStringLiteral("       COALESCE(MIN(CASE WHEN D.EXIGENCIA_CRONOLOGIA = 1"),
        QStringLiteral(
            "                         THEN COALESCE(D.MES_MAXIMO_CRONOLOGIA, 99) ELSE 99 END), 99)"),
        QStringLiteral("           MES_MAXIMO_CRONOLOGIA,"),
        QStringLiteral("       COALESCE(MAX(CASE WHEN D.PH = 1 THEN COALESCE(D.MINIMO_PH, 0) ELSE 0 END), 0) "
                       "MINIMO_PH,"),
        QStringLiteral(
            "       COALESCE(MIN(CASE WHEN D.PH = 1 THEN COALESCE(D.LIMITE_PH, 99) ELSE 99 END), 99) "
            "MAXIMO_PH,"),
        QStringLiteral("       COALESCE(MAX(CASE WHEN D.PH = 1 THEN COALESCE(D.MINIMO_PH_MATURADO, 0) ELSE 0 "
                       "END), 0) MINIMO_PH_MATURADO,"),
        QStringLiteral(
            "       COALESCE(MIN(CASE WHEN D.PH = 1 THEN COALESCE(D.LIMITE_PH_MATURADO, 99) ELSE 99 "
            "END), 99) MAXIMO_PH_MATURADO,"),
        QStringLiteral("       COUNT(1) ORDEM_EXPORTACAO"),
        QStringLiteral("  FROM ZELTA_PCP.ORDEM_PRODUCAO O"),
        QStringLiteral("  JOIN ZELTA_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = O.ID_TABELA_PCP"),
        QStringLiteral("  JOIN ZELTA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA"),
        QStringLiteral("  JOIN ZELTA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE"),
        QStringLiteral("  LEFT JOIN ZELTA_VEN.LAYOUT_EXP L ON L.ID_LAYOUT_EXP = D.LAYOUT_ETIQUETA"),
        QStringLiteral(" WHERE O.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)"),
    };
}

// Q_EtiquetasMaterial: the layouts of the materials the order already
// produced. Each material asks whether the order weighed its product (one
// probe of the order's product index), so a full order costs no more.
QStringList etiquetasMaterial()
{
    // DISTINCT is needed because several materials can share a layout. Weighings of all the
    // order's locations count, and an order without weighings gives no rows.
    return {
        QStringLiteral("SELECT DISTINCT M.ID_LAYOUT_EXP"),
        QStringLiteral("  FROM ZELTA_MAT.MATERIAL M"),
        QStringLiteral(" WHERE M.ID_LAYOUT_EXP IS NOT NULL"),
        QStringLiteral("   AND EXISTS (SELECT 1 FROM ZELTA_PEC.PESAGEM_DESOSSA PD"),
        QStringLiteral("                WHERE PD.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)"),
        QStringLiteral("                  AND PD.SEQUENCIAL_PRODUTO = M.SEQUENCIAL_PRODUTO)"),
        QStringLiteral(" ORDER BY M.ID_LAYOUT_EXP"),
    };
}

// Q_Grf: the printer graphics packages the station's layouts (IN-list key
// 33) need.
QStringList grf()
{
    // The layout ids must already be in CLAUSULA_IN under key 33 when this runs; with none there
    // the result is empty rather than an error. IN returns a package once even if several layouts
    // need it. SELECIONADO is a constant 0, so each package starts out unselected.
    return {
        QStringLiteral("SELECT 0 SELECIONADO, P.ID_PACOTE_GRF, P.DESCRICAO"),
        QStringLiteral("  FROM ZELTA_PCP.PACOTE_GRF P"),
        QStringLiteral(" WHERE P.ID_PACOTE_GRF IN (SELECT EXG.ID_PACOTE_GRF"),
        QStringLiteral("                             FROM ZELTA_VEN.LAYOUT_EXP_GRF EXG"),
        QStringLiteral(
            "                             JOIN ZELTA.CLAUSULA_IN C ON C.NUMERO = EXG.ID_LAYOUT_EXP"),
        QStringLiteral("                            WHERE C.CHAVE = 33)"),
        QStringLiteral(" ORDER BY P.ID_PACOTE_GRF"),
    };
}

// verifica_habilitado_ue: whether the company's plant is enabled for the
// European Union.
QStringList habilitadoUe()
{
    // MAX without GROUP BY always gives one row, so a company with no parameters reads as 0, not
    // enabled, whereas parametros() returns no row in that case.
    return {
        QStringLiteral("SELECT COALESCE(MAX(P.HABILITADO_UE), 0) HABILITADO_UE"),
        QStringLiteral("  FROM ZELTA_PEC.PARAMETROS P"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"),
    };
}

} // namespace PesagemDesossaDetalheSql
