#pragma once

#include <QStringList>

// SQL of the weighing station window (TF_PesagemDesossaDetalhe), one entry
// per line with named binds cast to their type in the text.
//
// Statement              Binds
// ---------------------  ----------------------------------------------------
// ordemProducao()        :ID_LINHA_PRODUCAO, :DATA, :TERMINAL,
//   Q_OrdemProducao      :CONTROLA_PRODUCAO_TERMINAL, :ID_PROCESSO (0 = all)
// balanca()              :CODIGO_EMPRESA, :ESTACAO
//   qryBalanca
// funcionario()          none (the session's user)
//   Q_Funcionario
// parametros()           :CODIGO_EMPRESA
//   Q_Parametros
// principal()            :ID_ORDEM_PRODUCAO, :ID_LOCAL_PRODUCAO (0 = all)
//   Q_Principal
// principalPaginaDepoisDeNumero()    the same, and :NUMERO_ANTES, :ID_ANTES,
//   a page of Q_Principal after a row      :LIMITE
//   with number
// principalPaginaDepoisDeSemNumero() the same, and :ID_ANTES, :LIMITE
//   a page after a row without number (the first page: after every id)
// principalPesagem()     the same as principal(), and :ID_PESAGEM_DESOSSA
//   one row of Q_Principal
// total()                :ID_TABELA_PCP, :CODIGO_PRODUTO (0 = all),
//   Q_Total              :TIPO_LINHA, :DATA_PRODUCAO
// numeroCarcaca()        :ID_ORDEM_PRODUCAO
// recipienteIndustrial() none
// produtoTaras()         :CODIGO_PRODUTO
// sugereRecipiente()     :ID_LINHA_PRODUCAO, :CODIGO_PRODUTO
// especie()              :UTILIZA_RENDIMENTO, :ORIGEM, :CODIGO_EMPRESA, :USUARIO, :ID_FAMILIA
// siglaTipificacao(), qualidadeCarcaca(), enderecamento()
//                        enderecamento: :CODIGO_ALMOXARIFADO
// parametrosVendas()     :CODIGO_EMPRESA
//   Q_ParametrosVendas
// parametroNumeroEtiqueta() :CODIGO_EMPRESA
//   Q_ParametroNumeroEtiqueta
// verificaDestino()      :ID_ORDEM_PRODUCAO
//   Q_VerificaDestino
// etiquetasMaterial()    :ID_ORDEM_PRODUCAO
//   Q_EtiquetasMaterial
// grf()                  the layouts in IN-list key 33
//   Q_Grf
// habilitadoUe()         :CODIGO_EMPRESA
namespace PesagemDesossaDetalheSql {
QStringList ordemProducao();
QStringList balanca();
QStringList funcionario();
QStringList parametros();
QStringList principal();
QStringList principalPaginaDepoisDeNumero();
QStringList principalPaginaDepoisDeSemNumero();
QStringList principalPesagem();
QStringList total();
QStringList numeroCarcaca();
QStringList recipienteIndustrial();
QStringList produtoTaras();
QStringList sugereRecipiente();
QStringList especie();
QStringList siglaTipificacao();
QStringList qualidadeCarcaca();
QStringList enderecamento();
QStringList parametrosVendas();
QStringList parametroNumeroEtiqueta();
QStringList verificaDestino();
QStringList etiquetasMaterial();
QStringList grf();
QStringList habilitadoUe();
} // namespace PesagemDesossaDetalheSql
