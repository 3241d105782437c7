#pragma once

#include <QString>
#include <QVariant>

namespace db {
class Database;
}

// A box of raw material in stock as the station reads it by its number
// (Q_LoteEntrada): only boxes of the company's warehouses that are not
// cancelled, shipped or allocated to a sales order are ever found.
struct StockBox
{
    bool encontrada = false;
    qint64 idLoteEntrada = 0;
    QString numeroCaixa;
    qint64 sequencialProduto = 0;
    qint64 codigoProduto = 0;
    QString descricaoProduto;
    QString formaMovimentacao;    // of the product
    QString movimentacaoProducao; // 'M': the product moves without a label
    double peso = 0;
    int quantidade = 1; // pieces: the box's quantity when the product counts them
    QString especieMovimento;
    QVariant dataValidade;
    bool vencida = false; // the server's date is past the validity date
    bool liberado = true;
    bool bloqueado = false;
    int codigoAlmoxarifado = 0;
    QVariant idEnderecoAlmoxarifado;
    QVariant idItemTabelaPcp;
    QVariant idItemRecepcaoProduto;
    QVariant idRecepcaoProduto;
    QVariant idPallet;
    bool desmontarAutomatico = false;
    QVariant idQuarteio;
    QVariant idRastreioOrigem;
    QString codigoSif;
    bool produtoComposto = false;
    int apuracaoQuantidadeExpedida = 0;
    QString tipoClassificacao;
    QVariant idParametroLote;
    QVariant dataAbate; // slaughter date of its raw material

    // The box of that number in the company's stock; not found when absent.
    static StockBox busca(db::Database &database, int codigoEmpresa, const QString &numeroCaixa);
    bool devolucaoAberta() const { return especieMovimento == QLatin1String("DEV") && !liberado; }
};
