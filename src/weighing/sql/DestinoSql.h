#pragma once

#include <QStringList>

// SQL of the destination-market requirements of a carcass and of the origin
// check of raw material, one entry per line with named binds cast to their
// type in the text. "The order's destinations" are those of
// zelta_pec.destinos_ordem_producao: its sales orders', and the domestic
// ones when its table has items without a sales order.
//
// Statement                    Binds
// ---------------------------  ----------------------------------------------
// quarteioCaixa()              :NUMERO_CAIXA
//   the quarter of a box
// registroAbate()              :ID_CARCACA_PESAGEM, :ID_LOTE_ENTRADA (or
//   Q_RegistroAbate            null), :BANDA ('A', 'B'; null reads as 'A')
// loteDesclassificadoDestino() :ID_LOTE_ABATE, :ID_ORDEM_PRODUCAO
// procedencias()               :ID_DESTINO_PROCEDENCIA, :ID_ORDEM_PRODUCAO
//   the order's destinations' rules for an origin
// classificacaoChile()         :ID_DESTINO_PROCEDENCIA, :ID_DESTINO_ABATE,
//   Q_ClassificacaoChile       :CLASSIFICACAO
// verificaPH()                 :ID_REGISTRO_ABATE
//   Q_VerificaPH
// verificaDesclassificacao()   :ID_REGISTRO_ABATE, :ID_ORDEM_PRODUCAO, :BANDA
//   Q_VerificaDesclassificacao
// destinoInterno()             none
//   the first domestic destination
// ativarValidacaoProcedencia() :ID_LINHA_PRODUCAO
// procedenciasOrdem()          :ID_ORDEM_PRODUCAO
//   the origins a production order takes
// siglaDestino()               :ID_DESTINO_ABATE
namespace DestinoSql {
QStringList quarteioCaixa();
QStringList registroAbate();
QStringList loteDesclassificadoDestino();
QStringList procedencias();
QStringList classificacaoChile();
QStringList verificaPH();
QStringList verificaDesclassificacao();
QStringList destinoInterno();
QStringList ativarValidacaoProcedencia();
QStringList procedenciasOrdem();
QStringList siglaDestino();
} // namespace DestinoSql
