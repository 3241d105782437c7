/*
 * Records a second copy of a box's label, queues the label for printing and takes the record back
 * when the copy cannot be composed or printed. The reason code passes codigoValido both when its
 * description is looked up and again when the copy is recorded. imprime commits the record first,
 * and the id the server returns is what desfaz needs to undo it later. The printer's answer comes
 * after imprime has returned, so a watcher on the queue carries that id until the job ends and
 * then reports through printed or failed.
 */
#include "SecondCopy.h"

#include "LabelQueue.h"
#include "ReturnLabel.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "db/Transaction.h"

#include <QPointer>
#include <QRegularExpression>
#include <exception>

namespace {

// Undoes one recorded copy in a transaction of its own; the commit is reached only when the server
// call did not throw. The callers are already handling a failure, so they catch its DbError and
// add the text to the first error instead of replacing it.
void desfaz(db::Database &db, qint64 idSegundaVia)
{
    db::Transaction transacao(db);
    db::SqlQuery q(db);
    q.setSql(
        QStringLiteral("SELECT PKG_RETORNO_DESOSSA.DESFAZ_SEGUNDA_VIA(CAST(:ID_SEGUNDA_VIA AS bigint))"));
    q.bind(QStringLiteral("ID_SEGUNDA_VIA"), idSegundaVia);
    q.open();
    transacao.commit();
}

} // namespace

SecondCopy::SecondCopy(db::Database &db, LabelQueue *queue, LabelComposer composer, QObject *parent)
    : QObject(parent), m_db(&db), m_queue(queue), m_composer(std::move(composer))
{
}

bool SecondCopy::codigoValido(const QString &texto)
{
    // Eighteen digits fit a qint64, whose largest value has nineteen, so toLongLong cannot
    // overflow here. " 007 " is trimmed and passes; "000" matches the pattern but fails the test
    // for 0.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,18}$"));
    const QString t = texto.trimmed();
    return digitos.match(t).hasMatch() && t.toLongLong() != 0;
}

QString SecondCopy::descricaoMotivo(const QString &codigo) const
{
    if (!codigoValido(codigo))
        return QString();
    db::SqlQuery q(*m_db);
    q.setSql(
        QStringLiteral("SELECT DESCRICAO FROM ZELTA_PCP.MOTIVO_SEGUNDA_VIA WHERE ID_MOTIVO_SEGUNDA_VIA = "
                       "CAST(:ID_MOTIVO_SEGUNDA_VIA AS bigint)"));
    // Trimmed as in codigoValido and bound as a number, so "007" finds reason 7.
    q.bind(QStringLiteral("ID_MOTIVO_SEGUNDA_VIA"), codigo.trimmed().toLongLong());
    q.open();
    // A row with an empty description gives the same result as no row, and the dialog reports both
    // as not found.
    return q.isEmpty() ? QString() : q.value(0).toString();
}

QString SecondCopy::pesquisaMotivos()
{
    return QStringLiteral("SELECT M.ID_MOTIVO_SEGUNDA_VIA \"Código\", M.DESCRICAO \"Descrição\" "
                          "FROM ZELTA_PCP.MOTIVO_SEGUNDA_VIA M");
}

// Only reads. The stock conditions are part of the WHERE, so an unknown id, a shipped box and one
// with ID_ITEM_PEDIDO_LOTE set all come back as no row and share one message. mensagem may be
// null.
std::optional<SecondCopy::Etiqueta> SecondCopy::etiqueta(qint64 idLoteEntrada, QString *mensagem) const
{
    db::SqlQuery q(*m_db);
    // The product is an inner join, so a box without one counts as not found; the lot is a left
    // join, so a box without it still comes back, with an empty numeroLote.
    q.setSql(QStringList{
        QStringLiteral("SELECT L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, L.QUANTIDADE, L.PESO,"),
        QStringLiteral(
            "       COALESCE(L.TARA_TOTAL, 0) TARA_TOTAL, L.USUARIO, L.DATA_PRODUCAO, L.SEGUNDA_VIA,"),
        QStringLiteral(
            "       LPAD(P.CODIGO_PRODUTO::varchar, 5, '0') || ' - ' || P.DESCRICAO DESCRICAO_PRODUTO,"),
        QStringLiteral("       PL.NUMERO_LOTE"),
        QStringLiteral("  FROM ZELTA_PCP.LOTE_ENTRADA L"),
        QStringLiteral("  JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  LEFT JOIN ZELTA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE"),
        QStringLiteral(" WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA"),
        QStringLiteral("   AND L.EXPEDIDO = 0"),
        QStringLiteral("   AND L.ID_ITEM_PEDIDO_LOTE IS NULL"),
    });
    q.bind(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada);
    q.open();
    if (q.isEmpty()) {
        if (mensagem)
            *mensagem = tr("Número de Etiqueta inexistente ou já expedida!") + QLatin1Char('\r') +
                        tr("Caso a etiqueta for expedida, utilize a reimpressão.");
        return std::nullopt;
    }
    Etiqueta e;
    e.idLoteEntrada = idLoteEntrada;
    e.numeroCaixa = q.value(QStringLiteral("NUMERO_CAIXA")).toString().trimmed();
    e.descricaoProduto = q.value(QStringLiteral("DESCRICAO_PRODUTO")).toString();
    e.numeroLote = q.value(QStringLiteral("NUMERO_LOTE")).toString();
    e.quantidade = q.value(QStringLiteral("QUANTIDADE")).toDouble();
    e.pesoLiquido = q.value(QStringLiteral("PESO")).toDouble();
    e.tara = q.value(QStringLiteral("TARA_TOTAL")).toDouble();
    // The gross weight is derived, not read: PESO 20.5 with TARA_TOTAL 1.25 gives 21.75, and a
    // null tare, read as 0, leaves gross equal to net.
    e.pesoBruto = e.pesoLiquido + e.tara;
    e.usuarioCriacao = q.value(QStringLiteral("USUARIO")).toString();
    e.dataProducao = q.value(QStringLiteral("DATA_PRODUCAO")).toDateTime();
    e.segundaVia = q.value(QStringLiteral("SEGUNDA_VIA")).toInt() == 1;
    return e;
}

// ok means only that the label was queued; whether it printed is told later by printed or failed.
// A refusal returns with ok false, the text in mensagem and idSegundaVia 0.
SecondCopy::Resultado SecondCopy::imprime(qint64 idLoteEntrada, const QString &motivo, const QString &estacao,
                                          const QString &porta)
{
    Resultado r;
    if (!codigoValido(motivo)) {
        r.mensagem = tr("É obrigatório informar o motivo da 2ª Via da Etiqueta!");
        return r;
    }
    // Tested before anything is recorded, so a stopped queue leaves no copy to undo.
    if (!m_queue || m_queue->isStopped()) {
        r.mensagem = tr("Fila de etiquetas não disponível.");
        return r;
    }
    const ReturnLabel label = ReturnLabel::read(*m_db, idLoteEntrada);
    if (!label.found) {
        r.mensagem = tr("Número de Etiqueta inexistente ou já expedida!") + QLatin1Char('\r') +
                     tr("Caso a etiqueta for expedida, utilize a reimpressão.");
        return r;
    }

    // One short transaction: the server checks the box, the reason and this
    // session's release under the box's lock, uses the release and marks
    // the box.
    try {
        db::Transaction transacao(*m_db);
        db::SqlQuery q(*m_db);
        q.setSql(
            QStringLiteral("SELECT PKG_RETORNO_DESOSSA.GRAVA_SEGUNDA_VIA(CAST(:ID_LOTE_ENTRADA AS bigint), "
                           "CAST(:ID_MOTIVO_SEGUNDA_VIA AS bigint), CAST(:ESTACAO AS varchar))"));
        q.bind(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada);
        q.bind(QStringLiteral("ID_MOTIVO_SEGUNDA_VIA"), motivo.trimmed().toLongLong());
        q.bind(QStringLiteral("ESTACAO"), estacao);
        q.open();
        // Kept for the undo: both failure paths below pass this id to desfaz.
        r.idSegundaVia = q.value(0).toLongLong();
        transacao.commit();
    } catch (const db::DbError &e) {
        // Only a plant refusal becomes a message for the operator; other database errors go on to
        // the caller, with the commit not reached.
        if (!e.isPlantRefusal())
            throw;
        r.mensagem = e.message();
        return r;
    }

    // Composed once the box is marked, so a layout that prints the mark
    // prints it on this copy; a label that cannot be composed is a copy not
    // printed, undone as one the printer refused.
    QByteArray bytes;
    try {
        bytes = label.compose(m_composer);
    } catch (const std::exception &e) {
        const auto *dbErro = dynamic_cast<const db::DbError *>(&e);
        r.mensagem = dbErro ? dbErro->message() : QString::fromUtf8(e.what());
        try {
            desfaz(*m_db, r.idSegundaVia);
        } catch (const db::DbError &erro) {
            r.mensagem += QLatin1Char('\n') + erro.message();
        }
        // Cleared so that the result does not name a copy that was never queued.
        r.idSegundaVia = 0;
        return r;
    }

    r.job = m_queue->enqueue(porta.trimmed(), bytes);
    // The end of the job is watched from the queue's side: the undo runs on
    // the GUI thread even when this object is gone by then.
    auto *watcher = new QObject(m_queue);
    // Turns null when this object is destroyed, so it is tested before each signal. The undo uses
    // only the captured database pointer and id, which means the database object must outlive the
    // job.
    QPointer<SecondCopy> self(this);
    db::Database *database = m_db;
    const qint64 idSegundaVia = r.idSegundaVia;
    const int job = r.job;
    connect(m_queue, &LabelQueue::finished, watcher,
            [watcher, self, database, idSegundaVia, idLoteEntrada, job](int fim, const PrintResult &result) {
                // finished reports other jobs of the queue too: while job 7 is awaited, the end of
                // job 6 is ignored and the watcher stays.
                if (fim != job)
                    return;
                // Ends the connection together with the watcher, once its own job is over.
                watcher->deleteLater();
                if (result.ok) {
                    if (self)
                        Q_EMIT self->printed(idLoteEntrada);
                    return;
                }
                QString erro = result.error;
                try {
                    desfaz(*database, idSegundaVia);
                } catch (const db::DbError &e) {
                    erro += QLatin1Char('\n') + e.message();
                }
                // Sent even when the undo threw; erro then holds the printer's text and, on the
                // next line, the database's.
                if (self)
                    Q_EMIT self->failed(idLoteEntrada, erro);
            });
    r.ok = true;
    return r;
}
