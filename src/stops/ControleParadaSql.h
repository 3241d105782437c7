#pragma once

#include <QStringList>

// SQL of the production stop control (TF_ControleParadaProducao), one entry
// per line, with named binds (":NAME"; a name used twice shares one value).
// Every bind is cast to its type in the text. Column names come back in
// lower case; look them up case-insensitively.
//
// Statement                        Binds
// -------------------------------  ------------------------------------------------
// controleParadaProducao()         :ESTACAO_TRABALHO (the station name)
//   Q_ControleParadaProducao       the station's open stops, oldest first
// insereControleParada()           the cached updates of Q_ControleParadaProducao
// modificaControleParada()         (UPD_ControleParadaProducao), through the
//                                  server's pkg_controle_parada_producao: the
//                                  new stop's columns (the operator is the
//                                  session's user); DATA_HORA_FINAL and
//                                  ID_CATEGORIA_PARADA_MOTIVO of the stop whose
//                                  id is :OLD_ID_CONTROLE_PARADA_PRODUCAO, of
//                                  the station :OLD_ESTACAO_TRABALHO
// categoriaParada()                none
//   Q_CategoriaParada
// categoriaParadaMotivo()          :ID_CATEGORIA_PARADA
//   Q_CategoriaParadaMotivo
// parametros()                     :CODIGO_EMPRESA (the current company)
//   Q_Parametros                   one column, TEMPO_OCIOSO_CTRL_PARADAS
// pesquisaOPAtivaEntradaProducao() :NOME_TERMINAL, :ID_LINHA_PRODUCAO,
//   Q_PesquisaOPAtivaEntradaProducao :ID_TABELA_PCP (0: the table of today's
//                                  newest weighing of the station on the line)
// pesquisaOPAtivaSaidaProducao()   the same over the boxes produced at the
//   Q_PesquisaOPAtivaSaidaProducao station (production exit)
// aliasEstacao()                   :ESTACAO, :CODIGO_EMPRESA; one column,
//                                  NOME_ALIAS of the station's scale parameters
namespace ControleParadaSql {

QStringList controleParadaProducao();
QStringList insereControleParada();
QStringList modificaControleParada();
QStringList categoriaParada();
QStringList categoriaParadaMotivo();
QStringList parametros();
QStringList pesquisaOPAtivaEntradaProducao();
QStringList pesquisaOPAtivaSaidaProducao();
QStringList aliasEstacao();

} // namespace ControleParadaSql
