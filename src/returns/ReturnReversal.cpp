/*
 * Lists the returns of one order, picks one by its label and has the database function
 * ESTORNA_RETORNO undo it. estorna goes through localiza, which goes through retornos, so an
 * attempt works on rows read afresh and no list is kept between calls. Refusals come back as text
 * in Resultado, while database errors that are not plant refusals reach the caller as exceptions.
 */
#include "ReturnReversal.h"

#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "db/Transaction.h"

ReturnReversal::ReturnReversal(db::Database &db, qint64 idOrdemProducao, int codigoEmpresa)
    : m_db(&db), m_ordem(idOrdemProducao), m_empresa(codigoEmpresa)
{
}

// Both joins are inner, so a return whose box or product row is not found is left out of the list,
// and localiza cannot find it either.
QList<ReturnReversal::Retorno> ReturnReversal::retornos() const
{
    db::SqlQuery q(*m_db);
    q.setSql(QStringList{
        QStringLiteral("SELECT E.ID_ENTRADA_DESOSSA_RETORNO, E.PESO_RETORNO, E.QTDE_PECAS_RETORNO,"),
        QStringLiteral("       E.ID_LOTE_ENTRADA_RETORNO,"),
        QStringLiteral("       SUBSTR(P.CODIGO_PRODUTO || ' - ' || P.DESCRICAO, 1, 250) DESCRICAO_PRODUTO,"),
        QStringLiteral(
            "       LE.NUMERO_CAIXA, LE.DATA_PRODUCAO, LE.DATA_VALIDADE, LE.EXPEDIDO, LE.CANCELADO"),
        QStringLiteral("  FROM ZELTA_PEC.ENTRADA_DESOSSA_RETORNO E"),
        QStringLiteral("  JOIN ZELTA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = E.ID_LOTE_ENTRADA_RETORNO"),
        QStringLiteral("  JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO"),
        QStringLiteral(" WHERE E.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"),
        QStringLiteral(" ORDER BY E.ID_ENTRADA_DESOSSA_RETORNO DESC"),
    });
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), m_ordem);
    q.open();
    QList<Retorno> lista;
    for (q.first(); !q.eof(); q.next()) {
        Retorno r;
        r.idRetorno = q.value(QStringLiteral("ID_ENTRADA_DESOSSA_RETORNO")).toLongLong();
        r.idLoteEntradaRetorno = q.value(QStringLiteral("ID_LOTE_ENTRADA_RETORNO")).toLongLong();
        // Trimmed because localiza compares it for equality with a trimmed label; padding would
        // make the box look unknown.
        r.numeroCaixa = q.value(QStringLiteral("NUMERO_CAIXA")).toString().trimmed();
        r.descricaoProduto = q.value(QStringLiteral("DESCRICAO_PRODUTO")).toString();
        r.peso = q.value(QStringLiteral("PESO_RETORNO")).toDouble();
        r.pecas = q.value(QStringLiteral("QTDE_PECAS_RETORNO")).toInt();
        r.dataProducao = q.value(QStringLiteral("DATA_PRODUCAO")).toDateTime();
        r.dataValidade = q.value(QStringLiteral("DATA_VALIDADE")).toDateTime();
        // A NULL flag converts to 0 and reads as false; just the value 1 sets it.
        r.expedido = q.value(QStringLiteral("EXPEDIDO")).toInt() == 1;
        r.cancelado = q.value(QStringLiteral("CANCELADO")).toInt() == 1;
        lista.append(r);
    }
    return lista;
}

std::optional<ReturnReversal::Retorno> ReturnReversal::localiza(const QString &etiqueta,
                                                                QString *mensagem) const
{
    const QString inexistente =
        tr("Número de Etiqueta inexistente ou não foi lida na Conferência de Abate !");
    const QList<Retorno> lista = retornos();
    const QString rotulo = etiqueta.trimmed();
    // The list is newest first, so an empty label matches on the first pass, and of two boxes with
    // one number the later return wins.
    for (const Retorno &r : lista) {
        if (rotulo.isEmpty() || r.numeroCaixa == rotulo)
            return r;
    }
    if (mensagem)
        *mensagem = inexistente;
    return std::nullopt;
}

ReturnReversal::Resultado ReturnReversal::estorna(const QString &etiqueta)
{
    Resultado resultado;
    // localiza takes an empty label as the newest return, so without this check a blank field
    // would reverse the last one.
    if (etiqueta.trimmed().isEmpty()) {
        resultado.mensagem = tr("Operação não permitida! Etiqueta não informada!");
        return resultado;
    }
    const std::optional<Retorno> r = localiza(etiqueta, &resultado.mensagem);
    if (!r)
        return resultado;
    // These flags were read outside the transaction: they give a specific text early, and the
    // function called below has the last word. A box both shipped and cancelled gets the shipped
    // text.
    if (r->expedido) {
        resultado.mensagem = tr("Operação não permitida! Esta Etiqueta já foi baixada no estoque!");
        return resultado;
    }
    if (r->cancelado) {
        resultado.mensagem =
            tr("Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada na Entada Desossa!");
        return resultado;
    }
    try {
        db::Transaction transacao(*m_db);
        db::SqlQuery q(*m_db);
        // The function is run by a SELECT, so open() does the reversal and the result is not read.
        // It gets the return's id, not the label.
        q.setSql(
            QStringLiteral("SELECT PKG_RETORNO_DESOSSA.ESTORNA_RETORNO(CAST(:ID_ORDEM_PRODUCAO AS bigint), "
                           "CAST(:ID_ENTRADA_DESOSSA_RETORNO AS bigint), CAST(:CODIGO_EMPRESA AS integer))"));
        q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), m_ordem);
        q.bind(QStringLiteral("ID_ENTRADA_DESOSSA_RETORNO"), r->idRetorno);
        q.bind(QStringLiteral("CODIGO_EMPRESA"), m_empresa);
        q.open();
        transacao.commit();
    } catch (const db::DbError &e) {
        // Shipped or consumed meanwhile, or taken by another station: the
        // server's words; nothing was deleted.
        if (!e.isPlantRefusal())
            throw;
        resultado.mensagem = e.message();
        return resultado;
    }
    resultado.estornado = true;
    resultado.mensagem = tr("Estorno realizado com sucesso!");
    return resultado;
}
