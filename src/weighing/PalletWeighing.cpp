/*
 * Weighs a whole pallet on the scale and shares the weight among its boxes in proportion to their
 * label weights. It takes two calls: listaTendal checks the pallet and leaves it in the station's
 * palletListado, and gravaTendal later takes it from there with the weight. In between the boxes
 * may change, so gravaTendal checks them again, replaces each request's weight with its share,
 * tests the limits and records through PalletReading.
 */
#include "PalletWeighing.h"

#include "StationConfirmation.h"
#include "StationReading.h"
#include "WeighingStation.h"
#include "db/SqlQuery.h"

#include <cmath>

using Forma = LabelRefusal::Forma;

PalletWeighing::PalletWeighing(WeighingStation &station, StationReading &leitura)
    : m_s(station), m_leitura(leitura)
{
}

// Works in whole grams so that the parts add up to the weight exactly. For 10 kg over three labels
// of 3 kg, the first two get 10000 * 3000 / 9000 = 3333 g and the last gets the remaining 3334 g.
QList<double> PalletWeighing::partilha(double peso, const QList<double> &pesosEtiqueta)
{
    const auto gramas = [](double kg) { return qint64(std::llround(kg * 1000.0)); };
    qint64 total = 0;
    for (double p : pesosEtiqueta)
        total += gramas(p);
    // Keeps the division below from a zero total; the caller notices that the number of parts
    // differs from the number of boxes.
    if (pesosEtiqueta.isEmpty() || total <= 0)
        return {};
    const qint64 pesoG = gramas(peso);
    QList<double> partes;
    qint64 soma = 0;
    for (int i = 0; i < pesosEtiqueta.size(); ++i) {
        qint64 parte = 0;
        // The last box is not rounded but takes what is left, absorbing the rounding of the
        // others.
        if (i == pesosEtiqueta.size() - 1) {
            parte = pesoG - soma;
        } else {
            const qint64 num = pesoG * gramas(pesosEtiqueta.at(i));
            parte = num / total;
            const qint64 resto = num % total;
            // Rounds to the nearest gram, an exact half going to the even one: 5 g over two equal
            // labels gives 2 and 3, while 7 g gives 4 and 3.
            if (2 * resto > total || (2 * resto == total && (parte % 2) != 0))
                ++parte;
        }
        soma += parte;
        partes << double(parte) / 1000.0;
    }
    return partes;
}

PalletWeighing::Lista PalletWeighing::listaTendal()
{
    WeighingStation &s = m_s;
    // Emptied first, so a label not listed leaves no earlier pallet waiting for a weight.
    s.palletListado = {};
    const qint64 id = PalletReading::idPallet(s.CodBarra);
    if (id == 0)
        return Lista::NaoTendal;
    // Every box not yet weighed cut on the carcass rail.
    db::SqlQuery q(s.database());
    q.setSql(QStringLiteral(
        "SELECT COUNT(1) QTDE, COUNT(CASE WHEN LI.ORIGEM = 'T' THEN 1 END) QTDE_TENDAL "
        "FROM ZELTA_PCP.LOTE_ENTRADA LE JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = "
        "LE.SEQUENCIAL_PRODUTO LEFT JOIN ZELTA_VEN.LINHA LI ON LI.SEQUENCIAL_LINHA = PR.SEQUENCIAL_LINHA "
        "WHERE LE.ID_PALLET = :ID_PALLET AND NOT EXISTS (SELECT 1 FROM ZELTA_PEC.PESAGEM_DESOSSA PD "
        "WHERE PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)"));
    q.bind(QStringLiteral("ID_PALLET"), id);
    q.open();
    const int qtde = q.value(QStringLiteral("QTDE")).toInt();
    // One box of another origin is enough: with 9 of 10 marked 'T' the answer is NaoTendal, and no
    // message is shown here.
    if (qtde == 0 || q.value(QStringLiteral("QTDE_TENDAL")).toInt() != qtde)
        return Lista::NaoTendal;

    // Called without porProduto, so every box is checked on the current order and the product
    // selection is left alone by valida.
    PalletReading::Leitura l;
    if (!PalletReading(s, m_leitura).valida(l))
        return Lista::Recusado;
    s.palletListado = l;
    // There is a first box, since valida refuses an empty pallet.
    s.materiaPrima.codBarra = l.caixas.first();
    s.captura.Pesando = true;
    return Lista::Listado;
}

bool PalletWeighing::gravaTendal(double peso)
{
    WeighingStation &s = m_s;
    // Copied and cleared before any test, so a listing serves for one weight only; after a failure
    // the label has to be read again.
    const PalletReading::Leitura listado = s.palletListado;
    s.palletListado = {};
    s.captura.Pesando = false;
    if (peso <= 0) {
        s.v_erro = true;
        m_leitura.recusa(LabelRefusal::de(tr("O Peso deve ser maior que zero!"), 20, Forma::Mensagem));
        return false;
    }
    // The boxes checked again, reading only, now that the weight is known:
    // another station may have taken one since the pallet was listed.
    const QString codBarra = s.CodBarra;
    // valida takes the id from CodBarra, so the listed pallet's label is put there for the call
    // and the previous text is put back whatever the result.
    s.CodBarra = QLatin1Char('P') + QString::number(listado.idPallet);
    PalletReading leitura(s, m_leitura);
    PalletReading::Leitura l;
    const bool valido = leitura.valida(l);
    s.CodBarra = codBarra;
    if (!valido)
        return false;
    // Both lists come from the same sorted query, so a box added, removed or replaced since the
    // listing shows up as a difference.
    if (l.caixas != listado.caixas) {
        s.v_erro = true;
        m_leitura.recusa(LabelRefusal::de(
            tr("As caixas do Pallet %1 foram alteradas durante a leitura! Leia a etiqueta novamente.")
                .arg(l.idPallet),
            20, Forma::RecusaLeitor));
        return false;
    }
    QList<double> pesos;
    for (const WeighingRecorder::Pedido &p : std::as_const(l.pedidos))
        pesos << p.pesoGravar;
    const QList<double> partes = partilha(peso, pesos);
    if (partes.size() != l.pedidos.size())
        return false;
    for (int i = 0; i < partes.size(); ++i) {
        l.pedidos[i].pesoGravar = partes.at(i);
        l.pedidos[i].formaEntrada = QLatin1Char('A');
    }
    // The limits are tested on the shares, not on the label weights, and for all boxes before the
    // first is recorded.
    if (!sharesDentroDosLimites(l.pedidos))
        return false;
    s.lendo_pallet = true;
    const bool gravado = leitura.grava(l);
    s.lendo_pallet = false;
    return gravado;
}

// Looks up each box's product for its limits. A share inside them passes at once; for one outside,
// dentroDosLimites decides, and the first no stops the whole pallet.
bool PalletWeighing::sharesDentroDosLimites(const QList<WeighingRecorder::Pedido> &pedidos)
{
    WeighingStation &s = m_s;
    // A hook rack counted in pieces weighs no single piece.
    if (s.tares().taras.gancheira && s.tares().taras.SpinGancheira != 1)
        return true;
    db::SqlQuery produto(s.database());
    produto.setSql(
        QStringLiteral("SELECT COALESCE(PESO_BRUTO, 0) FROM ZELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = "
                       "CAST(:SEQUENCIAL_PRODUTO AS bigint)"));
    StationConfirmation &confirmacao = s.confirmacao();
    for (const WeighingRecorder::Pedido &p : pedidos) {
        produto.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), p.sequencialProduto);
        produto.open();
        // A product not found counts as weight 0 when the limits are worked out.
        const WeightLimits limites =
            confirmacao.limitesProduto(produto.isEmpty() ? 0 : produto.value(0).toDouble());
        if (limites.verifica(p.pesoGravar) == WeightLimits::Veredito::Dentro)
            continue;
        // An id is drawn only for a share outside the limits, to go with that decision.
        const QVariant idPesagem = WeighingRecorder(s.database()).proximoIdPesagem();
        if (!confirmacao.dentroDosLimites(limites, p.pesoGravar, idPesagem))
            return false;
    }
    return true;
}
