#pragma once

#include <QStringList>

// SQL of the production-entry list window (TF_PesagemDesossa), one entry per
// line, with named binds (":NAME"; a name used twice shares one value). Every
// bind is cast to its type in the text, so a value may be bound as a number,
// a text or a date alike. Column names come back in lower case; look them up
// case-insensitively.
//
// Statement                    Binds
// ---------------------------  -------------------------------------------------
// linha()                      :USUARIO (the trimmed database user, upper case)
//   Q_Linha                    :VERSAO_CONTROLE_ESTOQUE (zelta.config_zelta; 2
//                              hides lines whose default entry mode is 'M')
// linhaPadrao()                :CODIGO_EMPRESA (the current company)
//   Q_LinhaPadrao              :USUARIO
//                              one row, ID_LINHA_PRODUCAO (null when none)
// parametros()                 :CODIGO_EMPRESA (the line's company)
//   Q_Parametros
// processo()                   :ID_LINHA_PRODUCAO
//   Q_Processo
// parametroBalanca()           :CODIGO_EMPRESA (the line's company)
//   Q_Parametro_Balanca        :ESTACAO (the station name)
// pesagemDesossa()             :ID_LINHA_PRODUCAO
//   Q_PesagemDesossa           :DATA (production date; the time is ignored)
//                              :ID_LOCAL_PRODUCAO (the user's location, 0 when
//                                 production is not by location)
//                              :TERMINAL (the station name)
//                              :CONTROLA_PRODUCAO_TERMINAL (1 = only orders
//                                 tied to this station)
//                              :ID_PROCESSO (0 = every process)
//                              :FILTRA_SITUACAO (1 = filter by SITUACAO_OP)
//                              :PROGRAMADA, :ATIVA, :DESATIVADA (the situation
//                                 names wanted, "X" for one not wanted)
// producaoPorLocal()           :CODIGO_EMPRESA; one column, PRODUCAO_POR_LOCAL
// localProducaoUsuario()       :CODIGO_EMPRESA; one column, ID_LOCAL_PRODUCAO of
//                              the session's user
// situacaoTabelaPcp()          :ID_TABELA_PCP; first column SITUACAO_TABELA_PCP
//   (VerificaSituacaoOP)       computed as in the list
// encerraOrdemManual()         :ID_ORDEM_PRODUCAO; needs a supervisor's release
//                              of the session (pkg_liberacao.libera_sessao)
// desativaEntradaProducao()    :P_ID_TABELA_PCP, :P_MOTIVO_PARADA; the caller
//   (DesativaEntradaProducao)  commits
//
// pesagemDesossa() is sortable: it ends with "/* Clausula WHERE */" (inside
// the WHERE of the outer select, so a filter adds "AND ..." lines there),
// "/* Clausula ORDER BY */" and the ORDER BY line; its columns can be named
// by their aliases in both.
namespace PesagemDesossaSql {

QStringList linha();
QStringList linhaPadrao();
QStringList parametros();
QStringList processo();
QStringList parametroBalanca();
QStringList pesagemDesossa();
QStringList producaoPorLocal();
QStringList localProducaoUsuario();
QStringList situacaoTabelaPcp();
QStringList encerraOrdemManual();
QStringList desativaEntradaProducao();

} // namespace PesagemDesossaSql
