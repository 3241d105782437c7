/*
 * Splits one rack weighing into one record per label read. Each piece starts as a copy of the
 * rack's record and then takes its share of weight and tare and its label's data, so fields not
 * overwritten in the loop stay common to all pieces.
 */
#include "RackPieces.h"

#include "DivisaoPecas.h"

QList<WeighingRecorder::Pedido> RackPieces::pedidos(const WeighingRecorder::Pedido &rack,
                                                    const QList<LabelsRead::Etiqueta> &etiquetas,
                                                    double taraGancheira)
{
    QList<WeighingRecorder::Pedido> lista;
    const int n = int(etiquetas.size());
    // Without labels there is nothing to divide, and the division is not asked for 0 parts.
    if (n == 0)
        return lista;
    const QList<qint64> pesos = DivisaoPecasGramas(gramas(rack.pesoGravar), n);
    const QList<qint64> taras = DivisaoPecasGramas(gramas(taraGancheira), n);
    for (int i = 0; i < n; ++i) {
        const LabelsRead::Etiqueta &e = etiquetas.at(i);
        WeighingRecorder::Pedido p = rack;
        // The station's id goes to the first piece; the others draw theirs.
        if (i > 0)
            p.idPesagemDesossa = QVariant();
        // The shares are whole grams, turned back here: 45250 becomes 45.25.
        p.pesoGravar = double(pesos.at(i)) / 1000.0;
        p.pecas = 1;
        p.taraGancheira = double(taras.at(i)) / 1000.0;
        p.etiquetaRastreabilidade = e.codBarra;
        p.idRegistroAbate = e.idRegistroAbate;
        p.banda = e.banda;
        p.tipoPeca = e.tipoPeca;
        // Each piece is its own quarter's box, or quartered by its own row.
        p.idLoteEntrada = QVariant();
        // These three fields keep the rack's value when the label has none, while the cattle
        // fields below are overwritten even by a null.
        if (!e.idEnderecoAlmoxarifado.isNull())
            p.idEnderecoAlmoxarifado = e.idEnderecoAlmoxarifado;
        if (!e.idOrdemProducao.isNull())
            p.idOrdemProducao = e.idOrdemProducao;
        if (!e.sequencialProduto.isNull())
            p.sequencialProduto = e.sequencialProduto;
        p.idEspecieGado = e.idEspecie;
        p.idTipificacaoGado = e.idTipificacao;
        p.idQualidadeCarcaca = e.idQualidade;
        lista << p;
    }
    return lista;
}
