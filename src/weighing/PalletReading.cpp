/*
 * Reads a pallet's boxes from the database, checks each one and records them as one group through
 * GroupRecording. lePallet saves the operator's selection, runs valida and then grava, and puts
 * the selection back when either fails, because valida may switch the station to another product.
 * valida and grava can also be called one after the other by code that changes the requests in
 * between; such a caller sets lendo_pallet itself. The current label, product, mode and v_erro are
 * shared through the station.
 */
#include "PalletReading.h"

#include "GroupRecording.h"
#include "GroupBoxCheck.h"
#include "ProductSelection.h"
#include "StationProduct.h"
#include "StationReading.h"
#include "WeighingStation.h"
#include "db/SqlQuery.h"

#include <QScopeGuard>

using Forma = LabelRefusal::Forma;

PalletReading::PalletReading(WeighingStation &station, StationReading &leitura)
    : m_s(station), m_leitura(leitura)
{
}

qint64 PalletReading::idPallet(const QString &codBarra)
{
    const QString id = codBarra.trimmed().mid(1).trimmed();
    // At most 18 digits are taken, so the number fits a qint64, whose largest value has 19.
    if (id.isEmpty() || id.size() > 18)
        return 0;
    for (const QChar c : id) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    bool ok = false;
    const qint64 v = id.toLongLong(&ok);
    return ok ? v : 0;
}

void PalletReading::naoEncontrado(const QString &id)
{
    // Set before the refusal is shown, so the station already counts as in error at that moment.
    m_s.v_erro = true;
    m_leitura.recusa(
        LabelRefusal::de(tr("Não foi encontrado o Pallet %1, verifique se o mesmo foi desmontado!").arg(id),
                         16, Forma::RecusaLeitor));
}

// Takes the values out of the station without changing it; restaura must put back the same set, so
// a field added to one belongs in the other.
PalletReading::Selecao PalletReading::selecaoAtual(const WeighingStation &s)
{
    Selecao x;
    x.linhaOrdem = s.Q_OrdemProducao.recNo();
    x.codigoProduto = s.codigoProduto;
    x.descricaoProduto = s.descricaoProduto;
    x.modo = s.modo();
    x.formaMovimentacao = s.vFormaMovimentacao;
    x.pesoMinimoBalanca = s.captura.PesoMinimoBalanca;
    x.taras = s.tares().taras;
    x.numeroLote = s.numeroLote;
    x.descricaoLote = s.descricaoLote;
    x.idParametroLote = s.id_parametro_lote;
    return x;
}

void PalletReading::restaura(WeighingStation &s, const Selecao &antes)
{
    // Both comparisons are made before the fields are overwritten; afterwards the product would
    // look unchanged and its totals would not be refreshed.
    const bool outroProduto = s.codigoProduto != antes.codigoProduto;
    const bool outraOrdem = s.Q_OrdemProducao.recNo() != antes.linhaOrdem;
    // The mode is chosen again only when it differs, and ahead of the saved fields, so that these
    // are written last and win over anything the mode change sets.
    if (s.modo() != antes.modo)
        s.escolheModo(antes.modo);
    s.codigoProduto = antes.codigoProduto;
    s.descricaoProduto = antes.descricaoProduto;
    s.vFormaMovimentacao = antes.formaMovimentacao;
    s.captura.PesoMinimoBalanca = antes.pesoMinimoBalanca;
    s.numeroLote = antes.numeroLote;
    s.descricaoLote = antes.descricaoLote;
    s.id_parametro_lote = antes.idParametroLote;
    // The tare panels follow the product; the tares are the operator's.
    s.tarasDoProduto();
    // Assigned after the product's tares are applied, so the operator's values are the ones that
    // remain.
    s.tares().taras = antes.taras;
    s.exibeTara(false);
    // The order brings its grid and the totals of the product put back.
    if (outraOrdem)
        s.selecionaOrdem(antes.linhaOrdem);
    else if (outroProduto)
        s.AtualizaTotais();
    Q_EMIT s.telaAlterada();
    Q_EMIT s.gradesAtualizadas();
}

bool PalletReading::lePallet()
{
    WeighingStation &s = m_s;
    s.lendo_pallet = true;
    // The pallet's flag never outlives its reading, whatever ends it.
    const auto fim = qScopeGuard([&s] { s.lendo_pallet = false; });
    // Each product of the pallet selects its own order while its boxes are
    // checked; a pallet refused leaves the operator's choice as it was.
    const Selecao antes = selecaoAtual(s);
    Leitura l;
    // Recording is tried only after a full check, and both failures lead to the same restore
    // below.
    if (valida(l, true) && grava(l))
        return true;
    restaura(s, antes);
    return false;
}

bool PalletReading::valida(Leitura &leitura, bool porProduto)
{
    WeighingStation &s = m_s;
    leitura = {};
    const qint64 id = idPallet(s.CodBarra);
    // With no usable number the message shows the raw text after the first character, which is
    // what the operator can compare with the label.
    if (id == 0) {
        naoEncontrado(s.CodBarra.trimmed().mid(1).trimmed());
        return false;
    }
    // The boxes not yet weighed of a pallet still assembled, by product,
    // each with whether its product belongs to the entry's family where
    // the plant controls yield.
    db::SqlQuery caixas(s.database());
    caixas.setSql(QStringLiteral(
        "SELECT LE.NUMERO_CAIXA, PR.CODIGO_PRODUTO, CASE WHEN CAST(:UTILIZA_RENDIMENTO AS integer) <> 1 "
        "OR EXISTS (SELECT 1 FROM ZELTA_MAT.MATERIAL M JOIN ZELTA_PCP.FAMILIA_MATERIA_PRIMA FM ON "
        "FM.CODIGO_MATERIAL = M.CODIGO_MATERIAL WHERE M.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO AND "
        "FM.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint)) THEN 1 ELSE 0 END EXISTE_PRODUTO_RENDIMENTO "
        "FROM ZELTA_PCP.LOTE_ENTRADA LE "
        "JOIN ZELTA_PCP.PALLET PA ON PA.ID_PALLET = LE.ID_PALLET AND PA.DATA_DESMONTAGEM IS NULL "
        "JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO "
        "WHERE LE.ID_PALLET = :ID_PALLET AND NOT EXISTS (SELECT 1 FROM ZELTA_PEC.PESAGEM_DESOSSA PD "
        "WHERE PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA) ORDER BY PR.CODIGO_PRODUTO, LE.ID_LOTE_ENTRADA"));
    caixas.bind(QStringLiteral("ID_PALLET"), id);
    caixas.bind(QStringLiteral("UTILIZA_RENDIMENTO"), s.utiliza_rendimento);
    caixas.bind(QStringLiteral("ID_FAMILIA"), s.contexto().idFamilia);
    caixas.open();
    leitura.idPallet = id;
    // Runs parallel to leitura.caixas: the product at position i is that of the box at i.
    // foraDaFamilia instead holds each product once, for the message.
    QStringList produtos;
    QStringList foraDaFamilia;
    for (caixas.first(); !caixas.eof(); caixas.next()) {
        leitura.caixas << caixas.value(0).toString();
        const QString produto = caixas.value(1).toString();
        produtos << produto;
        if (caixas.value(2).toInt() != 1 && !foraDaFamilia.contains(produto))
            foraDaFamilia << produto;
    }
    // An unknown pallet, a dismantled one and one whose boxes are all weighed give no rows alike,
    // and so get the same refusal.
    if (leitura.caixas.isEmpty()) {
        naoEncontrado(QString::number(id));
        return false;
    }
    // Decided for the whole pallet before the first product is applied, so this refusal has not
    // yet touched the station's selection and can name every product concerned.
    if (porProduto && !foraDaFamilia.isEmpty()) {
        s.v_erro = true;
        const QString familia = s.produto().aberta() ? s.produto().selecao().descFamilia() : QString();
        m_leitura.recusa(LabelRefusal::de(tr("O(s) Produto(s) %1 não pertence à Família %2")
                                              .arg(foraDaFamilia.join(QStringLiteral(", ")), familia),
                                          27, Forma::RecusaLeitor));
        return false;
    }

    // Every box checked before anything is written.
    GroupBoxCheck caixa(s, m_leitura, GroupBoxCheck::Grupo::Pallet);
    for (qsizetype i = 0; i < leitura.caixas.size(); ++i) {
        // The query sorts by product, so the boxes of one product come together. On a pallet of A,
        // A, B read with A current, the product is applied again only at the third box.
        if (porProduto && produtos.at(i) != s.codigoProduto.trimmed()) {
            // The box's product and, with it, the order that takes it.
            s.codigoProduto = produtos.at(i);
            // Cleared so that the test after aplicaProduto sees only the outcome of this call, not
            // an earlier error.
            s.v_erro = false;
            s.aplicaProduto();
            if (s.v_erro)
                return false;
            // Tested after the product is applied, because the mode in force is the one that goes
            // with that product.
            if (s.modo() != WeighingStation::Leitor && s.versaoControleEstoque == 2) {
                s.v_erro = true;
                m_leitura.recusa(LabelRefusal::de(tr("É Necessário Informar Ignorar Pesagem na "
                                                     "Matéria-Prima da O.P, para a leitura de Pallet! "),
                                                  20, Forma::RecusaLeitor));
                return false;
            }
        }
        WeighingRecorder::Pedido p;
        // Stops at the first refused box; the requests gathered so far stay in leitura, but are
        // fewer than its boxes.
        if (const LabelRefusal x = caixa.verifica(leitura.caixas.at(i), p); x.recusada()) {
            m_leitura.recusa(x);
            s.v_erro = true;
            return false;
        }
        leitura.pedidos << p;
    }
    return true;
}

// Compares the counts again because leitura comes from the caller: a partly checked pallet, say 2
// requests for 3 boxes, is turned down without a message.
bool PalletReading::grava(const Leitura &leitura)
{
    // As many weighings as boxes read, or none.
    if (leitura.pedidos.size() != leitura.caixas.size() || leitura.caixas.isEmpty())
        return false;
    WeighingRecorder::Grupo grupo;
    grupo.tipo = WeighingRecorder::Grupo::Tipo::Pallet;
    grupo.id = leitura.idPallet;
    grupo.caixas = leitura.caixas;
    return GroupRecording(m_s, m_leitura).grava(leitura.pedidos, grupo);
}
