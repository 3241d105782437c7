#pragma once

#include <QString>
#include <QStringList>

// SQL of the raw-material product and the production-order item
// (ProductSelection), one entry per line with named binds cast to their
// type in the text.
//
// Statement                 Binds
// ------------------------  -------------------------------------------------
// entrada()                 :ID_ORDEM_PRODUCAO
//   the production entry's table, date and family
// parametros()              :CODIGO_EMPRESA
//   the company's production parameters the product choice reads
// pesoBruto()               :PRODUTO
//   Q_PesoBruto
// produtoPesquisado()       :CODIGO_PRODUTO, :POR_FAMILIA, :ID_FAMILIA
//   the product chosen in the search
// localizaOpMateriaPrima()  :ID_LINHA_PRODUCAO, :DATA_DESOSSA, :SEQUENCIAL_PRODUTO
// formaEntradaMateriaPrima() :ID_TABELA_PCP, :CODIGO_PRODUTO
// lote()                    :CODIGO_EMPRESA, :NUMERO_LOTE, :POR_FAMILIA, :ID_FAMILIA
// lotesUsuario()            :CODIGO_EMPRESA, :USUARIO, :ID_ESPECIE_GADO,
//   Q_Lote                  :ID_PARAMETRO_LOTE (0 = any), :UTILIZA_RENDIMENTO, :ID_FAMILIA
// classificacaoPesagem()    :ID_ESPECIE_GADO
// recepcoesOrdem()          :ID_ORDEM_PRODUCAO, :ID_TABELA_PCP
// produtoRecepcionado()     :RECEPCOES (array of ids), :CODIGO_PRODUTO
// familiaProduto()          :ID_FAMILIA, :CODIGO_PRODUTO
// materiaPrimaEmOpAtiva()   :ID_LINHA_PRODUCAO, :DATA, :CODIGO_PRODUTO
// materiaPrimaSobra()       :ID_TABELA_PCP, :CODIGO_PRODUTO
//
// The allowed products (sqlBuscaProduto) are the one statement without
// binds: the search dialog takes it as text. Its parts take the table T,
// the item's product S and the family F as numeric literals ("NULL" for
// none), never as anything typed.
namespace ProdutoSql {
QStringList entrada();
QStringList parametros();
QStringList pesoBruto();
QStringList produtoPesquisado();
QStringList localizaOpMateriaPrima();
QStringList formaEntradaMateriaPrima();
QStringList lote();
QStringList lotesUsuario();
QStringList classificacaoPesagem();
QStringList recepcoesOrdem();
QStringList produtoRecepcionado();
QStringList familiaProduto();
QStringList materiaPrimaEmOpAtiva();
QStringList materiaPrimaSobra();

// The select lists of the allowed products: for the search dialog, and for
// the product check.
QString colunasPesquisa();
QString colunasProduto();
// The parts of the allowed products, each a SELECT of product rows; the
// arguments are numeric literals.
QString produtosDaTabela(const QString &t); // raw materials of the items of T
QString compostos(const QString &t);        // composed of one raw material of T
QString familia(const QString &f);          // the family's raw materials
QString familiaProdutoDaOrdem(const QString &f, const QString &t, const QString &s);
QString produtoDaOrdem(const QString &t, const QString &s); // S, when an item of T
QString substitutos(const QString &t, const QString &s);
QString substitutosDaFamilia(const QString &t, const QString &s, const QString &f);
// SELECT DISTINCT columns FROM(part UNION part ...) TMP
QString buscaProduto(const QString &colunas, const QStringList &partes);
} // namespace ProdutoSql
