/*
 * Reads one stock box by its number and copies the row into a StockBox, which the label checks
 * then use without going back to the database. When no row is found the box carries only the
 * number asked for, with encontrada false and the defaults of the struct.
 */
#include "StockBox.h"

#include "weighing/sql/EstoqueSql.h"
#include "db/SqlQuery.h"

StockBox StockBox::busca(db::Database &database, int codigoEmpresa, const QString &numeroCaixa)
{
    db::SqlQuery q(database);
    q.setSql(EstoqueSql::loteEntrada());
    q.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.bind(QStringLiteral("NUMERO_CAIXA"), numeroCaixa);
    q.open();
    StockBox b;
    b.numeroCaixa = numeroCaixa;
    // With the defaults the box is not blocked, not expired and counts as released, so callers
    // must look at encontrada before trusting the rest.
    if (q.isEmpty())
        return b;
    auto v = [&q](const char *name) { return q.value(QLatin1String(name)); };
    b.encontrada = true;
    b.idLoteEntrada = v("ID_LOTE_ENTRADA").toLongLong();
    b.sequencialProduto = v("SEQUENCIAL_PRODUTO").toLongLong();
    b.codigoProduto = v("CODIGO_PRODUTO").toLongLong();
    b.descricaoProduto = v("DESC_PRODUTO").toString();
    b.formaMovimentacao = v("FORMA_MOVIMENTACAO").toString();
    b.movimentacaoProducao = v("MOVIMENTACAO_PRODUCAO").toString();
    b.peso = v("PESO").toDouble();
    b.quantidade = v("QUANTIDADE").toInt();
    b.especieMovimento = v("ESPECIE_MOVIMENTO").toString();
    b.dataValidade = v("DATA_VALIDADE");
    // Most flags are set only by exactly 1, so null reads as false.
    b.vencida = v("VENCIDA").toInt() == 1;
    // Here the test is reversed: any value but 0 releases the box, and null, read as 0, does not.
    b.liberado = v("LIBERADO").toInt() != 0;
    b.bloqueado = v("BLOQUEADO").toInt() == 1;
    b.codigoAlmoxarifado = v("CODIGO_ALMOXARIFADO").toInt();
    // Optional ids stay as QVariant, so a null in the database can still be told from 0.
    b.idEnderecoAlmoxarifado = v("ID_ENDERECO_ALMOXARIFADO");
    b.idItemTabelaPcp = v("ID_ITEM_TABELA_PCP");
    b.idItemRecepcaoProduto = v("ID_ITEM_RECEPCAO_PRODUTO");
    b.idRecepcaoProduto = v("ID_RECEPCAO_PRODUTO");
    b.idPallet = v("ID_PALLET");
    b.desmontarAutomatico = v("DESMONTAR_AUTOMATICO").toInt() == 1;
    b.idQuarteio = v("ID_QUARTEIO");
    b.idRastreioOrigem = v("ID_RASTREIO_ORIGEM");
    b.codigoSif = v("CODIGO_SIF").toString();
    b.produtoComposto = v("PRODUTO_COMPOSTO").toInt() == 1;
    b.apuracaoQuantidadeExpedida = v("APURACAO_QUANTIDADE_EXPEDIDA").toInt();
    b.tipoClassificacao = v("TIPO_CLASSIFICACAO").toString();
    b.idParametroLote = v("ID_PARAMETRO_LOTE");
    b.dataAbate = v("DATA_ABATE");
    return b;
}
