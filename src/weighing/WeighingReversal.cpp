/*
 * Turns the last weighing of an order, or a label read or typed, into one target and reverses that
 * target through the server. The lookups share one row reader, so the three lookup queries return
 * the same column names, with typed nulls where a rack has no value. The rack id found on the way
 * decides the rest: a box or carcass label on a rack is refused in favour of the rack's own label,
 * while a last weighing keeps the rack id and is then reversed as the whole rack. The caller looks
 * up first, asks the operator with the question texts, and passes the target on for reversal.
 */
#include "WeighingReversal.h"

#include "TraceabilityLabel.h"

#include "StockLabelValidation.h"
#include "core/Formats.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "db/Transaction.h"

using db::SqlQuery;

namespace {

// The displayed fields of a weighing found by Q_UltimoPeso or Q_Etiqueta.
void preenche(WeighingReversal::Alvo &a, const SqlQuery &q)
{
    // A null column reads as 0 here. The rack query returns a null weighing id and a weighing
    // without a box has a null rack id, so the 0 is what valido() and estorna() test for "none".
    a.idPesagemDesossa = q.value(QStringLiteral("ID_PESAGEM_DESOSSA")).toLongLong();
    a.idGancheira = q.value(QStringLiteral("ID_GANCHEIRA")).toLongLong();
    a.numero = q.value(QStringLiteral("NUMERO")).toDouble();
    a.nomeTerminal = q.value(QStringLiteral("NOME_TERMINAL")).toString();
    a.etiqueta = q.value(QStringLiteral("ETIQUETA_RASTREABILIDADE")).toString();
    a.numeroCaixa = q.value(QStringLiteral("NUMERO_CAIXA")).toString();
    a.codigoProduto = q.value(QStringLiteral("CODIGO_PRODUTO")).toString();
    a.descricaoProduto = q.value(QStringLiteral("DESCRICAO_PRODUTO")).toString();
    a.numeroLote = q.value(QStringLiteral("NUMERO_LOTE")).toString();
    a.dataProducao = q.value(QStringLiteral("DATA_PRODUCAO"));
    a.quantidade = q.value(QStringLiteral("QUANTIDADE")).toDouble();
    a.pesoBruto = q.value(QStringLiteral("PESO_BRUTO")).toDouble();
    a.tara = q.value(QStringLiteral("TARA_TOTAL")).toDouble();
    a.pesoLiquido = q.value(QStringLiteral("PESO_LIQUIDO")).toDouble();
}

} // namespace

// Only the pointer to the database is kept, so the database must outlive this object. The station
// context is copied.
WeighingReversal::WeighingReversal(db::Database &database, const StationContext &contexto)
    : m_db(&database), m_ctx(contexto), m_layout(std::make_unique<StockLabelValidation>(database, contexto))
{
}

// Defined here, where StockLabelValidation is a complete type; the header only declares it, and
// the unique_ptr could not delete it there.
WeighingReversal::~WeighingReversal() = default;

// Q_UltimoPeso: the order's weighing with the highest piece number at the
// location, with its box (by the weighing's box id) and that box's rack.
QString WeighingReversal::sqlUltimoPeso()
{
    // The joins are outer ones, so a weighing without a box is still the last one and counts as
    // tare 0. The gross is rebuilt from net plus tare: 25.4 net with 1.2 tare shows 26.6. NULLS
    // LAST matters because PostgreSQL puts nulls first in a descending sort, and a weighing
    // without a number would win.
    return QStringLiteral(
        "SELECT /*estorno*/ p.id_pesagem_desossa, p.numero, p.nome_terminal, p.etiqueta_rastreabilidade,\n"
        "       l.numero_caixa, l.id_gancheira, pr.codigo_produto, pr.descricao AS descricao_produto,\n"
        "       pl.numero_lote, COALESCE(l.data_producao, p.data_movimento) AS data_producao,\n"
        "       p.quantidade, p.peso + COALESCE(l.tara_total, 0) AS peso_bruto,\n"
        "       COALESCE(l.tara_total, 0) AS tara_total, p.peso AS peso_liquido\n"
        "  FROM zelta_pec.pesagem_desossa p\n"
        "  LEFT JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = p.id_lote_entrada\n"
        "  LEFT JOIN zelta_ven.produto pr ON pr.sequencial_produto = p.sequencial_produto\n"
        "  LEFT JOIN zelta_pcp.parametro_lote pl ON pl.id_parametro_lote = p.id_parametro_lote\n"
        " WHERE p.id_ordem_producao = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
        "   AND COALESCE(p.id_local_producao, 0) = CAST(:ID_LOCAL_PRODUCAO AS bigint)\n"
        " ORDER BY p.numero DESC NULLS LAST, p.id_pesagem_desossa DESC\n"
        " LIMIT 1");
}

// Q_Etiqueta: the weighing of a label within the order: by its carcass
// label ('R') or by its box number; boxes still in the plant only. A
// carcass weighed without a box is found too.
QString WeighingReversal::sqlEtiqueta()
{
    // The box's present product, weight and quantity come before those of the weighing, which fill
    // in when there is no box. Both tests on the box must also hold for a missing one: the
    // COALESCE on expedido and the IS NULL on the order item let such a row through. Several
    // weighings can match one label, and the sort puts the highest piece number first.
    return QStringLiteral(
        "SELECT /*estorno*/ pd.id_pesagem_desossa, pd.numero, pd.nome_terminal, "
        "pd.etiqueta_rastreabilidade,\n"
        "       l.numero_caixa, l.id_gancheira, p.codigo_produto, p.descricao AS descricao_produto,\n"
        "       pl.numero_lote, COALESCE(l.data_producao, pd.data_movimento) AS data_producao,\n"
        "       COALESCE(l.quantidade, pd.quantidade) AS quantidade,\n"
        "       COALESCE(l.peso, pd.peso) + COALESCE(l.tara_total, 0) AS peso_bruto,\n"
        "       COALESCE(l.tara_total, 0) AS tara_total, COALESCE(l.peso, pd.peso) AS peso_liquido\n"
        "  FROM zelta_pec.pesagem_desossa pd\n"
        "  LEFT JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = pd.id_lote_entrada\n"
        "  JOIN zelta_ven.produto p ON p.sequencial_produto = COALESCE(l.sequencial_produto, "
        "pd.sequencial_produto)\n"
        "  LEFT JOIN zelta_pcp.parametro_lote pl\n"
        "         ON pl.id_parametro_lote = COALESCE(l.id_parametro_lote, pd.id_parametro_lote)\n"
        " WHERE pd.id_ordem_producao = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
        "   AND CASE WHEN CAST(:TIPO_ETIQUETA AS varchar) = 'R'\n"
        "            THEN pd.etiqueta_rastreabilidade IN (CAST(:ETIQUETA AS varchar), CAST(:ETIQUETA_BANDA AS varchar))\n"
        "            ELSE l.numero_caixa = CAST(:ETIQUETA AS varchar) END\n"
        "   AND COALESCE(l.expedido, 0) = 0\n"
        "   AND l.id_item_pedido_lote IS NULL\n"
        " ORDER BY pd.numero DESC NULLS LAST, pd.id_pesagem_desossa DESC");
}

// Q_EtiquetaGancheira: a hook rack with the totals of its boxes still in
// the plant.
QString WeighingReversal::sqlEtiquetaGancheira()
{
    // The conditions on the boxes stand in the join, not in the WHERE: a rack whose boxes have all
    // left still returns its row, with totals of 0. Moving them would make such a rack "not
    // found". The casts to null keep the column names preenche() reads, and min() reduces the
    // product columns to one value per rack.
    return QStringLiteral(
        "SELECT /*estorno*/ g.id_gancheira, CAST(NULL AS bigint) AS id_pesagem_desossa,\n"
        "       CAST(NULL AS numeric) AS numero, CAST(NULL AS varchar) AS nome_terminal,\n"
        "       CAST(NULL AS varchar) AS etiqueta_rastreabilidade, CAST(NULL AS varchar) AS numero_caixa,\n"
        "       CAST(NULL AS varchar) AS numero_lote, min(p.codigo_produto) AS codigo_produto,\n"
        "       min(p.descricao) AS descricao_produto, g.data_montagem AS data_producao,\n"
        "       sum(COALESCE(l.quantidade, 0)) AS quantidade,\n"
        "       COALESCE(sum(l.peso) + sum(COALESCE(l.tara_total, 0)), 0) AS peso_bruto,\n"
        "       COALESCE(sum(l.tara_total), 0) AS tara_total, COALESCE(sum(l.peso), 0) AS peso_liquido\n"
        "  FROM zelta_pcp.gancheira g\n"
        "  LEFT JOIN zelta_pcp.lote_entrada l\n"
        "         ON l.id_gancheira = g.id_gancheira AND l.expedido = 0 AND l.id_item_pedido_lote IS NULL\n"
        "  LEFT JOIN zelta_ven.produto p ON p.sequencial_produto = l.sequencial_produto\n"
        " WHERE g.id_gancheira = CAST(:ID_GANCHEIRA AS bigint)\n"
        " GROUP BY g.id_gancheira, g.data_montagem");
}

QString WeighingReversal::sqlEstorna()
{
    // Takes either the weighing or the rack, the other being null; estorna() makes that choice.
    // The function returns one row per weighing reversed.
    return QStringLiteral("SELECT ID_PESAGEM_DESOSSA, NUMERO FROM PKG_PESAGEM_DESOSSA.ESTORNA_PESAGEM(\n"
                          "       CAST(:ID_ORDEM_PRODUCAO AS bigint), CAST(:ID_PESAGEM_DESOSSA AS bigint),\n"
                          "       CAST(:ID_GANCHEIRA AS bigint))");
}

QString WeighingReversal::perguntaUltima(const Alvo &alvo)
{
    // The piece number is held as a double and shown whole, 12.0 as "12". Both texts go into one
    // arg() call, so a percent sign in a terminal name is not taken for a placeholder.
    return tr("Deseja estornar a ultima pesagem?") + QLatin1Char('\r') +
           tr("Peça %1, pesada na estação %2.")
               .arg(QString::number(qint64(alvo.numero)),
                    alvo.nomeTerminal.isEmpty() ? QStringLiteral("-") : alvo.nomeTerminal);
}

QString WeighingReversal::perguntaGancheira(qint64 idGancheira)
{
    return tr("Esta etiqueta está na gancheira ") + QString::number(idGancheira) +
           tr(". Serão estornadas todas as etiquetas desta gancheira.") + QLatin1Char('\r') +
           tr("Deseja continuar?");
}

QString WeighingReversal::mensagemCaixaNaGancheira(qint64 idGancheira)
{
    return tr("A Etiqueta lida pertence à Gancheira ") + QString::number(idGancheira) + QLatin1Char('.') +
           QLatin1Char('\r') + tr("Para estornar informe a etiqueta da Gancheira!");
}

WeighingReversal::Alvo WeighingReversal::ultimaPesagem(const QVariant &idOrdemProducao, int localProducao)
{
    // Without a row the target is returned untouched, with both ids 0, which valido() reports as
    // invalid.
    Alvo a;
    SqlQuery q(*m_db);
    q.setSql(sqlUltimoPeso());
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    q.bind(QStringLiteral("ID_LOCAL_PRODUCAO"), localProducao);
    q.open();
    if (q.isEmpty())
        return a;
    preenche(a, q);
    // The type stays 'U' even when the box hangs on a rack. The caller has to look at idGancheira
    // to know that the whole rack will be reversed, and ask perguntaGancheira() for it.
    a.tipo = QLatin1Char('U');
    return a;
}

WeighingReversal::Leitura WeighingReversal::recusa(const QString &mensagem) const
{
    Leitura l;
    // The outcome must be set explicitly, since a fresh Leitura stands for an ignored label and
    // its message would go unnoticed.
    l.desfecho = Leitura::Desfecho::Recusada;
    l.mensagem = mensagem;
    return l;
}

qint64 WeighingReversal::gancheiraDaCaixa(const QString &numeroCaixa)
{
    // The search is not limited to the order, so a box on a rack gets the rack message even when
    // its weighing belongs elsewhere. When several stock rows carry the number, the newest one on
    // a rack counts. 0 means no rack.
    SqlQuery q(*m_db);
    q.setSql(
        QStringLiteral("SELECT /*estorno*/ id_gancheira FROM zelta_pcp.lote_entrada\n"
                       " WHERE numero_caixa = CAST(:NUMERO_CAIXA AS varchar) AND id_gancheira IS NOT NULL\n"
                       " ORDER BY id_lote_entrada DESC LIMIT 1"));
    q.bind(QStringLiteral("NUMERO_CAIXA"), numeroCaixa);
    q.open();
    return q.isEmpty() ? 0 : q.value(0).toLongLong();
}

WeighingReversal::Leitura WeighingReversal::localiza(const QString &texto, const QVariant &idOrdemProducao)
{
    const QString dados = texto.trimmed();
    // An empty reading returns the default outcome, ignored, with no message.
    if (dados.isEmpty())
        return {};
    // Only the first character is raised to upper case, to choose the kind of label; the text
    // itself goes on as read.
    const QChar primeiro = dados.at(0).toUpper();

    if (primeiro == QLatin1Char('G')) {
        bool ok = false;
        // At most 15 characters after the letter are read as the rack id: "G000123" gives 123. A
        // lone "G", letters among the digits, or 0 are refused as not found before the database is
        // asked.
        const qint64 id = dados.mid(1, 15).trimmed().toLongLong(&ok);
        if (!ok || id <= 0)
            return recusa(tr("Etiqueta não Encontrada !"));
        SqlQuery q(*m_db);
        q.setSql(sqlEtiquetaGancheira());
        q.bind(QStringLiteral("ID_GANCHEIRA"), id);
        q.open();
        if (q.isEmpty())
            return recusa(tr("Etiqueta não Encontrada !"));
        Leitura l;
        l.desfecho = Leitura::Desfecho::Encontrada;
        preenche(l.alvo, q);
        l.alvo.tipo = QLatin1Char('G');
        l.alvo.idGancheira = id;
        l.alvo.quantidade = 0; // a rack shows "0000" pieces
        // The rack query has no label column value, so the text read is shown in its place.
        l.alvo.etiqueta = dados;
        return l;
    }

    QString tipo;
    QString etiqueta;
    // A carcass piece is recorded with its band as a digit; its label may
    // print the band as a letter: either form finds it.
    QString etiquetaBanda;
    if (primeiro == QLatin1Char('R')) {
        tipo = QStringLiteral("R");
        const TraceabilityLabel e = TraceabilityLabel::le(dados);
        // A label that cannot be parsed is searched for exactly as read, in both forms, instead of
        // being dropped.
        etiqueta = e.valida() ? e.normalizada : dados;
        etiquetaBanda = e.valida() ? e.comLetra() : dados;
    } else {
        // A box label: its number where the barcode layout of its length
        // says; a length the plant has no layout for is not a label.
        tipo = QStringLiteral("C");
        // An unknown length or a number that fails the check ends as ignored, not refused: the
        // caller gets no text to show.
        etiqueta = m_layout->numeroCaixa(dados);
        if (etiqueta.isEmpty())
            return {};
        if (!m_layout->numeroCaixaValido(dados, etiqueta))
            return {};
        // Asked before the order's weighings, because the rack message tells the operator which
        // label to read, where the query below might only say "not found".
        if (const qint64 gancheira = gancheiraDaCaixa(etiqueta))
            return recusa(mensagemCaixaNaGancheira(gancheira));
    }

    SqlQuery q(*m_db);
    q.setSql(sqlEtiqueta());
    q.bind(QStringLiteral("TIPO_ETIQUETA"), tipo);
    q.bind(QStringLiteral("ETIQUETA"), etiqueta.trimmed());
    // A box label has no banded form, so the parameter repeats the number; the box branch of the
    // query does not use it.
    q.bind(QStringLiteral("ETIQUETA_BANDA"), etiquetaBanda.isEmpty() ? etiqueta.trimmed() : etiquetaBanda);
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    q.open();
    if (q.isEmpty())
        return recusa(tr("Etiqueta não Encontrada !"));
    Leitura l;
    l.desfecho = Leitura::Desfecho::Encontrada;
    preenche(l.alvo, q);
    l.alvo.tipo = tipo.at(0);
    // Box labels were already tested by number above. For a carcass label this is the first rack
    // test, made on the box its weighing points to.
    if (l.alvo.idGancheira != 0)
        return recusa(mensagemCaixaNaGancheira(l.alvo.idGancheira));
    return l;
}

WeighingReversal::Resultado WeighingReversal::estorna(const Alvo &alvo, const QVariant &idOrdemProducao)
{
    Resultado r;
    // An invalid target gives a result with neither estornado nor a refusal text, and the server
    // is not called.
    if (!alvo.valido())
        return r;
    try {
        // Leaving this block by an exception before commit() undoes the work, so nothing may be
        // reported as done earlier.
        db::Transaction transacao(*m_db);
        SqlQuery q(*m_db);
        q.setSql(sqlEstorna());
        // Exactly one of the two ids below is bound with a value. A target with weighing 501 and
        // rack 7 sends null and 7, which reverses the rack.
        q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
        // A rack is reversed by the rack; a weighing of a box on a rack too,
        // once the operator agreed to reverse the whole rack.
        q.bind(QStringLiteral("ID_PESAGEM_DESOSSA"),
               alvo.idGancheira != 0 ? QVariant() : QVariant(alvo.idPesagemDesossa));
        q.bind(QStringLiteral("ID_GANCHEIRA"),
               alvo.idGancheira != 0 ? QVariant(alvo.idGancheira) : QVariant());
        q.open();
        // The ids are collected before the commit, but estornado is set only after it, so a failed
        // commit is never reported as a reversal.
        for (q.first(); !q.eof(); q.next())
            r.ids.append(q.value(0).toLongLong());
        transacao.commit();
        r.estornado = true;
    } catch (const db::DbError &e) {
        // The guard has undone the work before we get here.
        if (!e.isPlantRefusal())
            throw;
        // The list may already be filled when the refusal arrives with the commit; it is emptied
        // so that a refusal names no reversed weighing.
        r.ids.clear();
        r.recusa = e.message();
    }
    return r;
}
