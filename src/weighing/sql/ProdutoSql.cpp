/*
 * Supplies the SQL text used to find a raw material product for a production entry and to check it
 * against the entry's table, family, lots and receivings. The first group returns fixed statements
 * as lists of lines, with named binds cast to their types in the text. The second group composes a
 * search: private helpers write subqueries, produtos() wraps a condition into a full product
 * select, and buscaProduto() joins the chosen selects with UNION. Nothing is run or kept here. In
 * the composed group the arguments go into the text as they are, so each must already be a
 * complete SQL expression, such as a bind name or a number.
 */
#include "ProdutoSql.h"

namespace ProdutoSql {

// The production entry (an order of the list) with its table, its date and
// its table's family.
QStringList entrada()
{
    // The family is left joined, so an entry whose table has no family still returns its row, with
    // a null DESC_FAMILIA. An unknown order gives no row.
    return {
        QStringLiteral("SELECT OP.ID_TABELA_PCP, OP.DATA, T.ID_FAMILIA, F.DESCRICAO DESC_FAMILIA"),
        QStringLiteral("  FROM ZELTA_PCP.ORDEM_PRODUCAO OP"),
        QStringLiteral("  JOIN ZELTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP"),
        QStringLiteral("  LEFT JOIN ZELTA_PCP.FAMILIA F ON F.ID_FAMILIA = T.ID_FAMILIA"),
        QStringLiteral(" WHERE OP.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)"),
    };
}

// A null parameter is read as 0. COALESCE only helps when the company has a parameters row:
// without one there is no row at all, and the caller has to supply its own defaults.
QStringList parametros()
{
    return {
        QStringLiteral("SELECT COALESCE(P.LIMITE_PESO_MINIMO, 0) LIMITE_PESO_MINIMO,"),
        QStringLiteral("       COALESCE(P.TARA_CARRETILHA, 0) TARA_CARRETILHA,"),
        QStringLiteral("       COALESCE(P.TARA_GANCHEIRA, 0) TARA_GANCHEIRA,"),
        QStringLiteral("       COALESCE(P.LOCALIZA_MATERIA_PRIMA_DESOSSA, 0) LOCALIZA_MATERIA_PRIMA_DESOSSA"),
        QStringLiteral("  FROM ZELTA_PCP.PARAMETROS P"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"),
    };
}

// Q_PesoBruto: the gross weight of one piece of the product.
QStringList pesoBruto()
{
    // A product without a recorded weight comes back with 0, while an unknown code returns no row,
    // so the two cases can be told apart.
    return {
        QStringLiteral("SELECT /*PRG #5107*/ PR.SEQUENCIAL_PRODUTO, COALESCE(PR.PESO_BRUTO, 0) PESO_BRUTO"),
        QStringLiteral("  FROM ZELTA_VEN.PRODUTO PR"),
        QStringLiteral(" WHERE PR.CODIGO_PRODUTO = CAST(:PRODUTO AS bigint)"),
    };
}

// A product by its code; with :POR_FAMILIA = 1 only a raw material of the
// family.
QStringList produtoPesquisado()
{
    // With :POR_FAMILIA = 0 the test 0 <> 1 is true and :ID_FAMILIA is not considered; with 1 a
    // familia_produto row must link the product to the family. A null :POR_FAMILIA makes the
    // comparison unknown, so the family is then required just as with 1.
    return {
        QStringLiteral("Select /*PRG #5107*/ p.sequencial_produto, p.descricao, p.codigo_produto, "
                       "p.apuracao_quantidade_expedida from zelta_ven.produto p"),
        QStringLiteral(" Where p.codigo_produto = CAST(:CODIGO_PRODUTO AS bigint)"),
        QStringLiteral("   and (CAST(:POR_FAMILIA AS integer) <> 1"),
        QStringLiteral("        or exists (select 1 from zelta_pcp.familia_produto fp"),
        QStringLiteral("                    where fp.sequencial_produto = p.sequencial_produto"),
        QStringLiteral("                      and fp.id_familia = CAST(:ID_FAMILIA AS bigint)))"),
    };
}

// The items of the line's tables of the production date that take the raw
// material and whose table has started with its production entry active
// (the station's list of orders); the operator's text is composed from the
// columns.
QStringList localizaOpMateriaPrima()
{
    // The date is matched as a half-open day: a :DATA_DESOSSA of 10 March takes tables programmed
    // from 10 March 00:00 up to, but not including, 11 March 00:00, whatever time either value
    // carries. A table with no history situation drops out, since null is not in ('A', 'E'). There
    // is one row per order, so a table that lists the product twice appears twice.
    return {
        QStringLiteral("SELECT OP.ID_ORDEM_PRODUCAO, T.ID_TABELA_PCP, T.DESCRICAO DESCRICAO_TABELA_PCP,"),
        QStringLiteral("       PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO"),
        QStringLiteral("  FROM ZELTA_PCP.TABELA_PCP T"),
        QStringLiteral("  JOIN ZELTA_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("  JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO"),
        QStringLiteral(" WHERE T.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS bigint)"),
        QStringLiteral("   AND T.DATA_PROGRAMACAO >= CAST(:DATA_DESOSSA AS date)"),
        QStringLiteral("   AND T.DATA_PROGRAMACAO < CAST(:DATA_DESOSSA AS date) + 1"),
        QStringLiteral("   AND OP.SEQUENCIAL_PRODUTO = CAST(:SEQUENCIAL_PRODUTO AS bigint)"),
        QStringLiteral(
            "   AND PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) = 'Iniciada'"),
        QStringLiteral("   AND SUBSTR(PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP), 1, "
                       "1) IN ('A', 'E')"),
        QStringLiteral(" ORDER BY OP.ID_ORDEM_PRODUCAO"),
    };
}

// The flags of the table's item for the product: whether its label is read
// and whether it is weighed again on the scale.
QStringList formaEntradaMateriaPrima()
{
    // Both flags are negative: 1 means skip the step, and null counts as 0, so the label reading
    // or weighing stays required. When the table has several orders for the product, the ORDER BY
    // with LIMIT 1 lets the one with the lowest id decide. No row means the table has no order for
    // the product.
    return {
        QStringLiteral("SELECT COALESCE(OP.IGNORA_PESAGEM_CONFERENCIA, 0) IGNORA_PESAGEM_CONFERENCIA,"),
        QStringLiteral("       COALESCE(OP.IGNORA_LEITURA_ETIQUETA, 0) IGNORA_LEITURA_ETIQUETA"),
        QStringLiteral("  FROM ZELTA_PCP.ORDEM_PRODUCAO OP"),
        QStringLiteral("  JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO"),
        QStringLiteral(" WHERE OP.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)"),
        QStringLiteral("   AND P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS bigint)"),
        QStringLiteral(" ORDER BY OP.ID_ORDEM_PRODUCAO"),
        QStringLiteral(" LIMIT 1"),
    };
}

// A lot of the company by its number; with :POR_FAMILIA = 1 only a lot of
// the family.
QStringList lote()
{
    // The lot number is compared as text, so '007' does not find a lot numbered '7'. :POR_FAMILIA
    // works as in produtoPesquisado(), a null included.
    return {
        QStringLiteral("SELECT P.ID_PARAMETRO_LOTE, P.DESCRICAO"),
        QStringLiteral("  FROM ZELTA_PCP.PARAMETRO_LOTE P"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"),
        QStringLiteral("   AND P.NUMERO_LOTE = CAST(:NUMERO_LOTE AS varchar)"),
        QStringLiteral("   AND (CAST(:POR_FAMILIA AS integer) <> 1"),
        QStringLiteral("        OR EXISTS (SELECT 1 FROM ZELTA_PCP.FAMILIA_LOTE FL"),
        QStringLiteral("                    WHERE FL.ID_PARAMETRO_LOTE = P.ID_PARAMETRO_LOTE"),
        QStringLiteral("                      AND FL.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint)))"),
    };
}

// Q_Lote: the company's lots the user may book under for the species, one
// lot or any (0), and with yield control only the family's. The user is
// compared whole: a user name is never a pattern.
QStringList lotesUsuario()
{
    // The user, species and family links are tested with EXISTS instead of joins, so a lot linked
    // through several rows is still listed once. A null :ID_PARAMETRO_LOTE counts as 0, any lot,
    // and a null :UTILIZA_RENDIMENTO leaves the family out of the test; only the value 1 turns it
    // on. User names match regardless of case.
    return {
        QStringLiteral("SELECT PL.ID_PARAMETRO_LOTE, PL.NUMERO_LOTE, PL.DESCRICAO"),
        QStringLiteral("  FROM ZELTA_PCP.PARAMETRO_LOTE PL"),
        QStringLiteral(" WHERE PL.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"),
        QStringLiteral("   AND EXISTS (SELECT 1 FROM ZELTA_PCP.PARAMETRO_LOTE_USUARIO PLU"),
        QStringLiteral("                WHERE PLU.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE"),
        QStringLiteral("                  AND UPPER(PLU.USUARIO) = UPPER(CAST(:USUARIO AS varchar)))"),
        QStringLiteral("   AND EXISTS (SELECT 1 FROM ZELTA_PCP.PARAMETRO_LOTE_ESPECIE PLE"),
        QStringLiteral("                WHERE PLE.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE"),
        QStringLiteral("                  AND PLE.ID_ESPECIE_GADO = CAST(:ID_ESPECIE_GADO AS bigint))"),
        QStringLiteral("   AND (COALESCE(CAST(:ID_PARAMETRO_LOTE AS bigint), 0) = 0"),
        QStringLiteral("        OR PL.ID_PARAMETRO_LOTE = CAST(:ID_PARAMETRO_LOTE AS bigint))"),
        QStringLiteral("   AND (COALESCE(CAST(:UTILIZA_RENDIMENTO AS integer), 0) <> 1"),
        QStringLiteral("        OR EXISTS (SELECT 1 FROM ZELTA_PCP.FAMILIA_LOTE FL"),
        QStringLiteral("                    WHERE FL.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE"),
        QStringLiteral("                      AND FL.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint)))"),
        QStringLiteral(" ORDER BY PL.NUMERO_LOTE, PL.ID_PARAMETRO_LOTE"),
    };
}

// Returns at most one classification id for the species; no row means the species has none.
// Without an ORDER BY, the database picks the row when there are several.
QStringList classificacaoPesagem()
{
    return {
        QStringLiteral("SELECT CP.ID_CLASSIFICACAO_PESAGEM"),
        QStringLiteral("  FROM ZELTA_PEC.CLASSIFICACAO_PESAGEM CP"),
        QStringLiteral(" WHERE CP.ID_ESPECIE_GADO = CAST(:ID_ESPECIE_GADO AS bigint)"),
        QStringLiteral(" LIMIT 1"),
    };
}

// The receivings the order's raw material must come from.
QStringList recepcoesOrdem()
{
    // Order and table must belong together: an order id paired with another table's id returns
    // nothing. The ids found are the kind of list produtoRecepcionado() takes in :RECEPCOES. An
    // order that names no receiving gives an empty list, which matches no product there, so the
    // caller must tell that case apart before checking.
    return {
        QStringLiteral("SELECT DISTINCT OP.ID_RECEPCAO_PRODUTO"),
        QStringLiteral("  FROM ZELTA_PCP.ORDEM_PRODUCAO OP"),
        QStringLiteral("  JOIN ZELTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP"),
        QStringLiteral(" WHERE OP.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)"),
        QStringLiteral("   AND T.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)"),
        QStringLiteral("   AND OP.ID_RECEPCAO_PRODUTO IS NOT NULL"),
        QStringLiteral(" ORDER BY OP.ID_RECEPCAO_PRODUTO"),
    };
}

// Whether the product was received by one of the receivings, as a product
// or as its material.
QStringList produtoRecepcionado()
{
    // :RECEPCOES is a single array bind used in both branches, so one statement serves however
    // many receivings there are: '{12,15}' accepts items of receiving 12 or 15. The second branch
    // reaches the product through the material's own SEQUENCIAL_PRODUTO, because material items
    // carry a material code and not a product. A row means yes and no row means no.
    return {
        QStringLiteral("SELECT PR.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  FROM ZELTA_VEN.PRODUTO PR"),
        QStringLiteral(" WHERE PR.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS bigint)"),
        QStringLiteral("   AND (EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_RECEPCAO_PRODUTO IRP"),
        QStringLiteral("                 WHERE IRP.ID_RECEPCAO_PRODUTO = ANY (CAST(:RECEPCOES AS bigint[]))"),
        QStringLiteral("                   AND IRP.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO)"),
        QStringLiteral("        OR EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_RECEPCAO_MATERIAL IRM"),
        QStringLiteral(
            "                     JOIN ZELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IRM.CODIGO_MATERIAL"),
        QStringLiteral(
            "                    WHERE IRM.ID_RECEPCAO_PRODUTO = ANY (CAST(:RECEPCOES AS bigint[]))"),
        QStringLiteral("                      AND M.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO))"),
    };
}

// Whether the product is a raw material of the family.
QStringList familiaProduto()
{
    // The answer is whether a row comes back. It uses the same FAMILIA_PRODUTO link as
    // produtoPesquisado() with :POR_FAMILIA = 1, so a change to what counts as belonging to a
    // family has to be made in both, and in produtosDaFamilia().
    return {
        QStringLiteral("SELECT PR.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  FROM ZELTA_VEN.PRODUTO PR"),
        QStringLiteral(
            "  JOIN ZELTA_PCP.FAMILIA_PRODUTO FP ON FP.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO"),
        QStringLiteral(" WHERE PR.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS bigint)"),
        QStringLiteral("   AND FP.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint)"),
    };
}

// Whether an active table of the line for the entry's date takes the
// product; when the company controls production, only a table started with
// its production entry active.
QStringList materiaPrimaEmOpAtiva()
{
    // OP.DATA is compared for equality as a timestamp, time included, unlike the day range in
    // localizaOpMateriaPrima(); the DATA returned by entrada() is in the matching form. A company
    // with no parameters row, or a null UTILIZA_CONTROLE_PRODUCAO, counts as not controlling
    // production, and an active table is then enough. With 1, the table must also be 'Iniciada'
    // with history 'A' or 'E'. LIMIT 1 suffices because only the existence of a row matters.
    return {
        QStringLiteral("SELECT OP.ID_ORDEM_PRODUCAO"),
        QStringLiteral("  FROM ZELTA_PCP.TABELA_PCP T"),
        QStringLiteral("  JOIN ZELTA_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("  JOIN ZELTA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO"),
        QStringLiteral("  JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  LEFT JOIN ZELTA_PCP.PARAMETROS P ON P.CODIGO_EMPRESA = LP.CODIGO_EMPRESA"),
        QStringLiteral(" WHERE T.SITUACAO = 'A'"),
        QStringLiteral("   AND T.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS bigint)"),
        QStringLiteral("   AND OP.DATA = CAST(:DATA AS timestamp)"),
        QStringLiteral("   AND PR.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS bigint)"),
        QStringLiteral("   AND (COALESCE(P.UTILIZA_CONTROLE_PRODUCAO, 0) = 0"),
        QStringLiteral("        OR (P.UTILIZA_CONTROLE_PRODUCAO = 1"),
        QStringLiteral(
            "            AND PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) = "
            "'Iniciada'"),
        QStringLiteral(
            "            AND SUBSTR(PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP), "
            "1, 1) IN ('A', 'E')))"),
        QStringLiteral(" LIMIT 1"),
    };
}

// Whether the table's item for the product asks for production leftovers.
QStringList materiaPrimaSobra()
{
    // One order with SOBRA = 1 is enough, even if another order of the table for the same product
    // has 0. A null SOBRA counts as not asking for leftovers.
    return {
        QStringLiteral("SELECT OP.ID_ORDEM_PRODUCAO"),
        QStringLiteral("  FROM ZELTA_PCP.ORDEM_PRODUCAO OP"),
        QStringLiteral("  JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO"),
        QStringLiteral(" WHERE OP.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)"),
        QStringLiteral("   AND PR.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS bigint)"),
        QStringLiteral("   AND OP.SOBRA = 1"),
        QStringLiteral(" LIMIT 1"),
    };
}

// ------------------------------------------------------------ allowed products

QString colunasPesquisa()
{
    // Column list for buscaProduto() when the result is shown to the user. The quoted aliases keep
    // their capitals and accents as column titles.
    return QStringLiteral("CODIGO_PRODUTO \"Código\", DESCRICAO \"Descrição\" ");
}

// The other column list for buscaProduto(), naming all the columns produtos() selects. A name
// added here must also be added there, or the outer select will not find it.
QString colunasProduto()
{
    return QStringLiteral(
        "forma_movimentacao, sequencial_produto, descricao,  codigo_produto, tara_carretilha, "
        "tara_gancheira, apuracao_quantidade_expedida, tara_balancim ");
}

namespace {

// Every part of the search is built here, which gives all of them the same columns in the same
// order, as UNION requires. The condition is appended without parentheses and must not be empty.
// Keep its top level to AND terms, because substitutosDaFamilia() adds another AND to the finished
// text.
QString produtos(const QString &condicao)
{
    return QStringLiteral(
               "SELECT PR.FORMA_MOVIMENTACAO, PR.SEQUENCIAL_PRODUTO, PR.DESCRICAO, PR.CODIGO_PRODUTO,\n"
               "       PR.TARA_CARRETILHA, PR.TARA_GANCHEIRA, PR.APURACAO_QUANTIDADE_EXPEDIDA, "
               "PR.TARA_BALANCIM\n"
               "  FROM ZELTA_VEN.PRODUTO PR\n"
               " WHERE ") +
           condicao;
}

// Products ordered in table t, without parentheses: the caller places the text inside IN (...).
// Repeated products do no harm there.
QString itensDaTabela(const QString &t)
{
    return QStringLiteral(
               "SELECT OP.SEQUENCIAL_PRODUTO FROM ZELTA_PCP.ORDEM_PRODUCAO OP WHERE OP.ID_TABELA_PCP = ") +
           t;
}

// S is the product of an item of T.
QString ordemDaTabela(const QString &t, const QString &s)
{
    // Both markers are filled by one two-argument arg() call, so a percent marker inside t or s
    // would not be replaced again. With fixed values for t and s the test does not depend on the
    // product row: it holds for the whole select or empties it.
    return QStringLiteral("EXISTS (SELECT 1 FROM ZELTA_PCP.ORDEM_PRODUCAO OP WHERE OP.ID_TABELA_PCP = %1 AND "
                          "OP.SEQUENCIAL_PRODUTO = %2)")
        .arg(t, s);
}

// Subquery of the family's raw materials, meant for IN (...) like itensDaTabela().
QString produtosDaFamilia(const QString &f)
{
    return QStringLiteral(
               "SELECT FP.SEQUENCIAL_PRODUTO FROM ZELTA_PCP.FAMILIA_PRODUTO FP WHERE FP.ID_FAMILIA = ") +
           f;
}

// The products whose material may replace, at a product T makes, a
// technical-sheet item whose material is S's.
QString materiaisSubstitutos(const QString &t, const QString &s)
{
    // The path runs from a product T makes to its technical sheet, to a sheet item whose material
    // MI belongs to product S, and through that item's substitutes to the material MS. For
    // example, if T makes 500, its sheet uses the material of product 10, and product 11's
    // material is registered as substitute, then S = 10 yields 11. Only sheet items with
    // ALTERACAO_PRODUCAO = 1 take part. S itself is not in the result unless it is registered as a
    // substitute.
    return QStringLiteral(
               "SELECT MS.SEQUENCIAL_PRODUTO\n"
               "   FROM ZELTA_PCP.ITEM_TABELA_PCP ITP\n"
               "   JOIN ZELTA_PCP.FICHA_TECNICA FT ON FT.SEQUENCIAL_PRODUTO = ITP.SEQUENCIAL_PRODUTO\n"
               "   JOIN ZELTA_PCP.FICHA_TECNICA_ITEM FTI ON FTI.ID_FICHA_TECNICA = FT.ID_FICHA_TECNICA\n"
               "   JOIN ZELTA_MAT.MATERIAL MI ON MI.CODIGO_MATERIAL = FTI.CODIGO_MATERIAL\n"
               "   JOIN ZELTA_PCP.FICHA_TECNICA_ITEM_SUB FTS ON FTS.ID_FICHA_TECNICA_ITEM = "
               "FTI.ID_FICHA_TECNICA_ITEM\n"
               "   JOIN ZELTA_MAT.MATERIAL MS ON MS.CODIGO_MATERIAL = FTS.CODIGO_MATERIAL\n"
               "  WHERE ITP.ID_TABELA_PCP = %1\n"
               "    AND FTI.ALTERACAO_PRODUCAO = 1\n"
               "    AND MI.SEQUENCIAL_PRODUTO = %2")
        .arg(t, s);
}

} // namespace

// The raw materials ordered in T, each once however many orders repeat it, since the orders are
// only consulted through IN.
QString produtosDaTabela(const QString &t)
{
    return produtos(QStringLiteral("PR.SEQUENCIAL_PRODUTO IN (%1)").arg(itensDaTabela(t)));
}

// A composed product of a single part, not listed by its parts, whose part
// is a raw material of T: the same meat under another code.
QString compostos(const QString &t)
{
    // The count covers all the composition rows of the product, not just those matching T. If T
    // takes product 10, a product 20 whose only part is 10 is returned, while a product 21 made of
    // 10 and 11 counts 2 and is left out. A null ROMANEIO_COMPOSICAO also leaves the product out.
    return produtos(QStringLiteral("PR.SEQUENCIAL_PRODUTO IN (SELECT C.SEQUENCIAL_PRODUTO\n"
                                   "   FROM ZELTA_VEN.COMPOSICAO C\n"
                                   "  WHERE C.ROMANEIO_COMPOSICAO = 0\n"
                                   "    AND C.SEQUENCIAL_PRODUTO_FILHO IN (%1)\n"
                                   "    AND (SELECT COUNT(*) FROM ZELTA_VEN.COMPOSICAO C2\n"
                                   "          WHERE C2.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO) = 1)")
                        .arg(itensDaTabela(t)));
}

// Accepts every raw material of the family, whether or not a table has an order for it.
QString familia(const QString &f)
{
    return produtos(QStringLiteral("PR.SEQUENCIAL_PRODUTO IN (%1)").arg(produtosDaFamilia(f)));
}

// Narrows the search to the single product S, and only when S is both a raw material of the family
// and ordered in T; if either fails the select is empty.
QString familiaProdutoDaOrdem(const QString &f, const QString &t, const QString &s)
{
    return produtos(
        QStringLiteral("PR.SEQUENCIAL_PRODUTO IN (%1)\n   AND PR.SEQUENCIAL_PRODUTO = %2\n   AND %3")
            .arg(produtosDaFamilia(f), s, ordemDaTabela(t, s)));
}

// The same as familiaProdutoDaOrdem() without the family condition.
QString produtoDaOrdem(const QString &t, const QString &s)
{
    return produtos(QStringLiteral("PR.SEQUENCIAL_PRODUTO = %1\n   AND %2").arg(s, ordemDaTabela(t, s)));
}

// The substitutes are offered only while S itself is ordered in T; otherwise the select is empty.
// To offer S alongside its substitutes, join this part with produtoDaOrdem() in buscaProduto().
QString substitutos(const QString &t, const QString &s)
{
    return produtos(QStringLiteral("PR.SEQUENCIAL_PRODUTO IN (%1)\n   AND %2")
                        .arg(materiaisSubstitutos(t, s), ordemDaTabela(t, s)));
}

// Extends the finished select of substitutos() with one more AND, which works because that text
// ends inside its WHERE clause. The family is required of the substitute, not of S.
QString substitutosDaFamilia(const QString &t, const QString &s, const QString &f)
{
    return substitutos(t, s) +
           QStringLiteral("\n   AND PR.SEQUENCIAL_PRODUTO IN (%1)").arg(produtosDaFamilia(f));
}

// Needs at least one part, since an empty list would leave nothing between the parentheses and the
// SQL would be invalid. UNION drops a product found by more than one part. DISTINCT then acts on
// the chosen columns only, so with colunasPesquisa() rows equal in code and description merge even
// if their other columns differ. No order is set on the result.
QString buscaProduto(const QString &colunas, const QStringList &partes)
{
    return QStringLiteral("SELECT DISTINCT ") + colunas + QStringLiteral(" FROM(\n") +
           partes.join(QStringLiteral("\nUNION\n")) + QStringLiteral("\n) TMP");
}

} // namespace ProdutoSql
