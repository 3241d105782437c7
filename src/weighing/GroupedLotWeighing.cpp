/*
 * Weighs a set of stock boxes together under one grouped label, in two steps. The first reads the
 * label, finds its boxes, checks each one and leaves the list on the station with capture switched
 * on. The second takes the weight, picks the boxes that cover it, checks those again and hands a
 * single weighing to the group recording. The station's palletListado carries the boxes and their
 * requests from one step to the other, so the second has nothing to record unless the first
 * succeeded.
 */
#include "GroupedLotWeighing.h"

#include "GroupRecording.h"
#include "GroupBoxCheck.h"
#include "StationReading.h"
#include "WeighingStation.h"
#include "db/SqlQuery.h"

#include <QScopeGuard>

#include <cmath>

using Forma = LabelRefusal::Forma;

namespace {

qint64 gramas(double kg)
{
    return qint64(std::llround(kg * 1000.0));
}

// Accepts ASCII digits only, and at least one. A number conversion alone would also let through a
// sign or surrounding spaces.
bool digitos(QStringView s)
{
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !s.isEmpty();
}

} // namespace

GroupedLotWeighing::GroupedLotWeighing(WeighingStation &station, StationReading &leitura)
    : m_s(station), m_leitura(leitura)
{
}

// The label is two letters, nine digits of key and eight digits of product, 19 characters in all.
// "OP00001234500000678" gives type OP, key 12345 and product 678. Lower-case letters are accepted;
// a zero key or product is not.
std::optional<GroupedLotWeighing::Etiqueta> GroupedLotWeighing::etiqueta(const QString &codBarra)
{
    const QString cod = codBarra.trimmed();
    if (cod.size() != 19)
        return std::nullopt;
    Etiqueta e;
    e.tipo = cod.left(2).toUpper();
    if (e.tipo != QLatin1String("OP") && e.tipo != QLatin1String("RP"))
        return std::nullopt;
    const QStringView chave = QStringView(cod).mid(2, 9);
    const QStringView produto = QStringView(cod).mid(11, 8);
    if (!digitos(chave) || !digitos(produto))
        return std::nullopt;
    e.chave = chave.toLongLong();
    e.codigoProduto = produto.toLongLong();
    if (e.chave == 0 || e.codigoProduto == 0)
        return std::nullopt;
    return e;
}

// Returns positions in the given list, not box ids. With boxes of 10, 12.5 and 8 kg, a weight of
// 12.5 takes only the second, 15 takes the first two (22.5 covers it), and 40 takes none because
// the total is 30.5.
QList<int> GroupedLotWeighing::caixasTomadas(double peso, const QList<double> &pesosEtiqueta)
{
    const qint64 alvo = gramas(peso);
    qint64 total = 0;
    for (double p : pesosEtiqueta)
        total += gramas(p);
    if (alvo <= 0 || alvo > total)
        return {};
    // A single box of exactly this weight wins over earlier boxes that would add up to it.
    for (int i = 0; i < pesosEtiqueta.size(); ++i) {
        if (gramas(pesosEtiqueta.at(i)) == alvo)
            return {i};
    }
    // The total was found to be enough above, so this loop always reaches the target. The last box
    // taken may carry the sum past it.
    QList<int> tomadas;
    qint64 soma = 0;
    for (int i = 0; i < pesosEtiqueta.size() && soma < alvo; ++i) {
        soma += gramas(pesosEtiqueta.at(i));
        tomadas << i;
    }
    return tomadas;
}

void GroupedLotWeighing::recusa(const QString &mensagem, int fonte)
{
    m_s.v_erro = true;
    m_leitura.recusa(LabelRefusal::de(mensagem, fonte, Forma::RecusaLeitor));
}

bool GroupedLotWeighing::lista()
{
    WeighingStation &s = m_s;
    // Cleared before anything can fail, so a refused label never leaves an earlier label's boxes
    // waiting for a weight.
    s.palletListado = {};
    const std::optional<Etiqueta> e = etiqueta(s.CodBarra);
    if (!e) {
        recusa(tr("Etiqueta inválida!"));
        return false;
    }
    // The boxes of the product in stock and not weighed, of the production
    // table or of the receiving's items; of the order's traced origin when
    // it has one.
    db::SqlQuery q(s.database());
    // The sort order matters beyond display: boxes are later taken from the front of this list, so
    // those produced first go first. A null or zero traced origin turns that filter off.
    q.setSql(QStringLiteral(
        "SELECT LE.NUMERO_CAIXA, LE.PESO, PR.CODIGO_PRODUTO FROM ZELTA_PCP.LOTE_ENTRADA LE JOIN "
        "ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO WHERE PR.CODIGO_PRODUTO = "
        ":CODIGO_PRODUTO AND LE.EXPEDIDO = 0 AND LE.CANCELADO = 0 AND ((:TIPO = 'OP' AND LE.ID_TABELA_PCP = "
        ":ID_CHAVE) OR (:TIPO = 'RP' AND LE.ID_ITEM_RECEPCAO_PRODUTO IN (SELECT IRP.ID_ITEM_RECEPCAO_PRODUTO "
        "FROM ZELTA_VEN.ITEM_RECEPCAO_PRODUTO IRP WHERE IRP.ID_RECEPCAO_PRODUTO = :ID_CHAVE))) AND "
        "(COALESCE(CAST(:ID_RASTREIO_ORIGEM AS bigint), 0) = 0 OR LE.ID_RASTREIO_ORIGEM = "
        "CAST(:ID_RASTREIO_ORIGEM AS bigint)) AND NOT EXISTS (SELECT 1 FROM ZELTA_PEC.PESAGEM_DESOSSA PD "
        "WHERE PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA) ORDER BY LE.DATA_PRODUCAO, LE.ID_PALLET, "
        "LE.ID_LOTE_ENTRADA"));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), e->codigoProduto);
    q.bind(QStringLiteral("TIPO"), e->tipo);
    q.bind(QStringLiteral("ID_CHAVE"), e->chave);
    q.bind(QStringLiteral("ID_RASTREIO_ORIGEM"), s.ordem(QStringLiteral("ID_RECEPCAO_ITEM_RASTREADO")));
    q.open();
    PalletReading::Leitura l;
    l.agrupadaPorLote = e->tipo;
    double total = 0;
    for (q.first(); !q.eof(); q.next()) {
        l.caixas << q.value(0).toString();
        total += q.value(1).toDouble();
    }
    if (l.caixas.isEmpty()) {
        recusa(tr("Pallet não Encontrado!"));
        return false;
    }
    if (gramas(total) <= 0) {
        recusa(tr("Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta O.P. Por favor verifique!"));
        return false;
    }
    // The first box's product, on the order of the label's table that takes
    // it when the station has one; a label refused from here on leaves the
    // operator's choice as it was.
    const PalletReading::Selecao antes = PalletReading::selecaoAtual(s);
    // Runs on every return below, and on an exception, until it is dismissed once all the boxes
    // are accepted.
    auto restaura = qScopeGuard([&] { PalletReading::restaura(s, antes); });
    q.first();
    const QString produto = q.value(2).toString();
    if (e->tipo == QLatin1String("OP"))
        selecionaOrdem(e->chave, produto);
    s.codigoProduto = produto;
    // Reset first so that the flag tested after aplicaProduto tells of that call alone, not of an
    // earlier error.
    s.v_erro = false;
    s.aplicaProduto();
    if (s.v_erro)
        return false;
    if (s.modo() != WeighingStation::LeitorBalanca) {
        recusa(tr("É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos "
                  "Agrupados por Lote! "));
        return false;
    }
    // Every box checked before the weight is taken.
    GroupBoxCheck caixa(s, m_leitura, GroupBoxCheck::Grupo::Pallet);
    // Each accepted box adds one request, so caixas and pedidos stay in step and one index serves
    // both when the weight arrives.
    for (const QString &numero : std::as_const(l.caixas)) {
        WeighingRecorder::Pedido p;
        if (const LabelRefusal x = caixa.verifica(numero, p); x.recusada()) {
            m_leitura.recusa(x);
            s.v_erro = true;
            return false;
        }
        // Replaces the 'L' that the box check sets for a plain label reading.
        p.formaEntrada = QLatin1Char('A');
        l.pedidos << p;
    }
    // Accepted: the boxes are weighed without trolley or hook rack.
    s.tares().NumEdit1Exit(0);
    s.tares().edtTaraGancheiraExit(0);
    restaura.dismiss();
    s.palletListado = l;
    s.materiaPrima.codBarra = l.caixas.first();
    s.captura.Pesando = true;
    return true;
}

// Selects the first order row matching both table and product. Without a match, or when either
// column is absent, the station's current order stays selected.
void GroupedLotWeighing::selecionaOrdem(qint64 idTabelaPcp, const QString &codigoProduto)
{
    WeighingStation &s = m_s;
    const db::SqlQuery &ordens = s.Q_OrdemProducao;
    const int cTabela = ordens.fieldIndex(QStringLiteral("ID_TABELA_PCP"));
    const int cProduto = ordens.fieldIndex(QStringLiteral("CODIGO_PRODUTO"));
    for (int row = 0; cTabela >= 0 && cProduto >= 0 && row < ordens.recordCount(); ++row) {
        if (ordens.value(row, cTabela).toLongLong() == idTabelaPcp &&
            ordens.value(row, cProduto).toString() == codigoProduto) {
            // The row already current is not selected again.
            if (row != ordens.recNo())
                s.selecionaOrdem(row);
            return;
        }
    }
}

bool GroupedLotWeighing::grava(double peso)
{
    WeighingStation &s = m_s;
    // The list is copied and cleared before the weight is examined, so one reading serves one
    // attempt: after a refusal the label must be read again.
    const PalletReading::Leitura l = s.palletListado;
    s.palletListado = {};
    s.captura.Pesando = false;
    if (gramas(peso) <= 0) {
        recusa(tr("O Peso deve ser maior que zero!"));
        return false;
    }
    QList<double> pesos;
    for (const WeighingRecorder::Pedido &p : l.pedidos)
        pesos << p.pesoGravar;
    const QList<int> tomadas = caixasTomadas(peso, pesos);
    // Also catches a call with no list waiting: the total is then 0, so no weight can be covered
    // and the first() below never meets an empty list.
    if (tomadas.isEmpty()) {
        recusa(tr("O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!"));
        return false;
    }
    // The boxes taken checked again, reading only: another station may have
    // taken one since they were listed.
    GroupBoxCheck caixa(s, m_leitura, GroupBoxCheck::Grupo::Pallet);
    QList<qint64> ids;
    for (int i : tomadas) {
        WeighingRecorder::Pedido p;
        if (const LabelRefusal x = caixa.verifica(l.caixas.at(i), p); x.recusada()) {
            m_leitura.recusa(x);
            s.v_erro = true;
            return false;
        }
        ids << p.idLoteEntrada.toLongLong();
    }

    // The request made at listing is the one recorded, taken from the first box chosen; the second
    // check supplies only the box ids. The scale's weight, rounded to the gram (12.3456 becomes
    // 12.346), replaces the label's.
    WeighingRecorder::Pedido pedido = l.pedidos.at(tomadas.first());
    pedido.pesoGravar = double(gramas(peso)) / 1000.0;
    pedido.pecas = 1;
    // The server merges the boxes taken into the box of this weight and
    // records its weighing (box and label the new box's) in one call.
    WeighingRecorder::Grupo grupo;
    grupo.tipo = WeighingRecorder::Grupo::Tipo::Agrupamento;
    grupo.idsCaixas = ids;
    grupo.peso = pedido.pesoGravar;
    return GroupRecording(s, m_leitura).grava({pedido}, grupo);
}
