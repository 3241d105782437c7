#pragma once

#include <QStringList>

// SQL of the raw material in stock the station reads labels against, one
// entry per line with named binds cast to their type in the text.
//
// Statement                Binds
// -----------------------  --------------------------------------------------
// loteEntrada()            :CODIGO_EMPRESA, :NUMERO_CAIXA
//   Q_LoteEntrada          the box in stock: not cancelled, shipped or allocated
// parametroCodigoBarras()  :CAMPO_CHAVE (barcode length), :COLUNA_RELACIONADA
//   Q_ParametoCodigoBarras (empty: every item of the layout)
// imprimeEmpresa()         :CODIGO_EMPRESA
// historicoBloqueio()      :ID_LOTE_ENTRADA
//   Q_HistoricoBloqueioLoteEntrada
// verificaEtqGancheira()   :NUMERO_CAIXA
// verificaPesagem()        :ID_LOTE_ENTRADA (a weighing consumed the box)
// sifOrdem()               :ID_ORDEM_PRODUCAO, :ID_TABELA_PCP
// carcacaDaCaixa()         :NUMERO_CAIXA
// tipoRecepcao()           :ID_LOTE_ENTRADA
// ordemProducaoItem()      :ID_ORDEM_PRODUCAO (the current item's own flags)
// quarteioComRegistro()    :NUMERO_CAIXA (the box was made by quartering a
//                          slaughtered carcass)
namespace EstoqueSql {
QStringList loteEntrada();
QStringList parametroCodigoBarras();
QStringList imprimeEmpresa();
QStringList historicoBloqueio();
QStringList verificaEtqGancheira();
QStringList verificaPesagem();
QStringList sifOrdem();
QStringList carcacaDaCaixa();
QStringList tipoRecepcao();
QStringList ordemProducaoItem();
QStringList quarteioComRegistro();
} // namespace EstoqueSql
