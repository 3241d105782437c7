/*
 * Composes the labels wanted after a recording and feeds them to the printer one by one. The
 * station's pesagemGravada signal starts imprime, which reads from the database which labels are
 * wanted; the destination and line paths both end in imprimeLayout, where the composed bytes join
 * m_fila. From there enviaProxima and terminou drive the queue: a job in m_job holds back the next
 * one, and its end either starts the next label or announces the empty queue.
 */
#include "StationLabelPrinter.h"

#include "weighing/sql/PesagemDesossaDetalheSql.h"
#include "WeighingStation.h"
#include "core/OperatorPrompt.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "labels/PrintJob.h"
#include "labels/RegisterLayout.h"

#include <QEventLoop>

// The printer options are read once here and stay in force until setOpcoes replaces them.
StationLabelPrinter::StationLabelPrinter(WeighingStation &station, QObject *parent)
    : QObject(parent), m_station(station), m_opcoes(PrinterPort::stationOptions())
{
    connect(&station, &WeighingStation::pesagemGravada, this, &StationLabelPrinter::imprime);
}

StationLabelPrinter::~StationLabelPrinter() = default;

void StationLabelPrinter::imprime(const QList<qint64> &ids)
{
    // Qt does not support exceptions leaving a slot, so a database failure ends here as a message.
    // Labels queued before the failure still go out.
    try {
        // The destination's label settings and the line's flag in one
        // statement: this runs after every recording.
        QStringList sql{QStringLiteral("SELECT V.IMPRIME_ETIQUETA, V.LAYOUT, V.ATIVO,"),
                        QStringLiteral("       (SELECT LP.LOCALIZA_OP_SAID_PROD_CODBARRA"),
                        QStringLiteral("          FROM ZELTA_PCP.LINHA_PRODUCAO LP"),
                        QStringLiteral("         WHERE LP.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS "
                                       "bigint)) LOCALIZA_OP_SAID_PROD_CODBARRA"),
                        QStringLiteral("  FROM (")};
        sql += PesagemDesossaDetalheSql::verificaDestino();
        sql += QStringLiteral("       ) V");
        db::SqlQuery q(m_station.database());
        q.setSql(sql);
        q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), m_station.ordem(QStringLiteral("ID_ORDEM_PRODUCAO")));
        q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), m_station.contexto().idLinhaProducao);
        q.open();
        // The line's flag comes as a column of the destination's row, so without that row neither
        // label is printed.
        if (q.isEmpty())
            return;
        // Taken from the row before the destination label is composed. That label's result is
        // ignored below, so a missing or inactive destination layout does not hold back the line
        // label.
        const bool linha = q.value(QStringLiteral("LOCALIZA_OP_SAID_PROD_CODBARRA")).toInt() == 1;
        if (q.value(QStringLiteral("IMPRIME_ETIQUETA")).toInt() == 1)
            imprimeDestino(ids, q.value(QStringLiteral("LAYOUT")), q.value(QStringLiteral("ATIVO")).toInt());
        if (linha)
            ImprimeEtiquetaLinha();
    } catch (const db::DbError &e) {
        erro(e.message());
    }
}

// A layout the operator cannot print: the message, and the station's error
// flags as for a refused weighing (the keyboard reader back in manual entry).
static void layoutAusente(WeighingStation &s, const QString &mensagem)
{
    prompt().largeMessage(mensagem, 15);
    s.v_erro = true;
    // erroUSB is raised only when a reader mode meets reader type 'L'; in other cases it keeps its
    // value, while v_erro is set regardless.
    const bool modoLeitor = s.modo() == WeighingStation::Leitor || s.modo() == WeighingStation::LeitorBalanca;
    if (modoLeitor && s.balancas().parametroPeriferico.TipoLeitor == QLatin1String("L"))
        s.erroUSB = true;
}

// Does not ask IMPRIME_ETIQUETA, which imprime checks for itself, so calling this directly
// composes the label even for a destination that does not request it. An order without a
// destination row passes a null layout on and gets the missing-layout message.
bool StationLabelPrinter::ImprimeEtiquetaDestino(const QList<qint64> &ids)
{
    db::Database &database = m_station.database();
    db::SqlQuery destino(database);
    destino.setSql(PesagemDesossaDetalheSql::verificaDestino());
    destino.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), m_station.ordem(QStringLiteral("ID_ORDEM_PRODUCAO")));
    destino.open();
    if (destino.isEmpty())
        return imprimeDestino(ids, QVariant(), 0);
    return imprimeDestino(ids, destino.value(QStringLiteral("LAYOUT")),
                          destino.value(QStringLiteral("ATIVO")).toInt());
}

bool StationLabelPrinter::imprimeDestino(const QList<qint64> &ids, const QVariant &layout, int ativo)
{
    db::Database &database = m_station.database();
    // Null is tested before the state because the second message quotes the layout number.
    if (layout.isNull()) {
        layoutAusente(m_station,
                      tr("É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!"));
        return false;
    }
    if (ativo == 0) {
        layoutAusente(
            m_station,
            tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ").arg(layout.toLongLong()));
        return false;
    }

    // The slaughter record of the raw material weighed: its sequence as the
    // label's lot, its day (or the ear tag of an animal without one).
    QVariant registro;
    // Only the first row's slaughter record is looked up, so a recording of several rows gets its
    // lot and day from that one.
    if (!ids.isEmpty()) {
        db::SqlQuery pesagem(database);
        pesagem.setSql(QStringLiteral("SELECT id_registro_abate FROM zelta_pec.pesagem_desossa "
                                      "WHERE id_pesagem_desossa = CAST(:ID AS bigint)"));
        pesagem.bind(QStringLiteral("ID"), ids.first());
        pesagem.open();
        if (!pesagem.isEmpty())
            registro = pesagem.value(QStringLiteral("ID_REGISTRO_ABATE"));
    }
    // When the recorded row names no slaughter record, the raw material still held by the station
    // supplies it; an id of 0 counts as none, and the lot and day then stay null.
    if (registro.isNull() && m_station.materiaPrima.id_registro_abate > 0)
        registro = qint64(m_station.materiaPrima.id_registro_abate);
    QVariant lote;
    QVariant dia;
    if (!registro.isNull()) {
        db::SqlQuery abate(database);
        abate.setSql(QStringList{
            QStringLiteral("SELECT r.sequencia_abate, d.numero_dia, r.numero_brinco"),
            QStringLiteral("  FROM zelta_pec.registro_abate r"),
            QStringLiteral("  LEFT JOIN zelta_pec.dia d ON d.id_dia = r.id_dia"),
            QStringLiteral(" WHERE r.id_registro_abate = CAST(:ID AS bigint)"),
        });
        abate.bind(QStringLiteral("ID"), registro);
        abate.open();
        if (!abate.isEmpty()) {
            // Padded to four digits: sequence 37 prints as 0037, while 12345 keeps its five
            // digits, since the padding does not truncate.
            lote = QString::number(abate.value(QStringLiteral("SEQUENCIA_ABATE")).toLongLong())
                       .rightJustified(4, QLatin1Char('0'));
            const QVariant numeroDia = abate.value(QStringLiteral("NUMERO_DIA"));
            dia = numeroDia.isNull() ? abate.value(QStringLiteral("NUMERO_BRINCO"))
                                     : QVariant(QString::number(numeroDia.toLongLong()));
        }
    }
    const StationContext &ctx = m_station.contexto();
    // The context may hold the slaughter date with a time part; the layout gets the day alone. A
    // null or plain date passes unchanged.
    QVariant dataAbate = ctx.dataAbate;
    if (dataAbate.typeId() == QMetaType::QDateTime)
        dataAbate = dataAbate.toDateTime().date();
    return imprimeLayout(layout.toLongLong(), {
                                                  {QStringLiteral("LOTE"), lote},
                                                  {QStringLiteral("DATA_PRODUCAO"), ctx.data},
                                                  {QStringLiteral("DATA_ABATE"), dataAbate},
                                                  {QStringLiteral("DIA"), dia},
                                              });
}

// Prints without looking at the line's flag, which imprime tests before calling.
bool StationLabelPrinter::ImprimeEtiquetaLinha()
{
    db::SqlQuery linha(m_station.database());
    linha.setSql(QStringList{
        QStringLiteral("SELECT l.id_layout_etq_entrada_desossa, e.etiqueta_ativa, e.descricao_etiqueta"),
        QStringLiteral("  FROM zelta_pcp.linha_producao l"),
        QStringLiteral(
            "  LEFT JOIN zelta_ven.layout_exp e ON e.id_layout_exp = l.id_layout_etq_entrada_desossa"),
        QStringLiteral(" WHERE l.id_linha_producao = CAST(:ID AS bigint)"),
    });
    linha.bind(QStringLiteral("ID"), m_station.contexto().idLinhaProducao);
    linha.open();
    const QVariant layout =
        linha.isEmpty() ? QVariant() : linha.value(QStringLiteral("ID_LAYOUT_ETQ_ENTRADA_DESOSSA"));
    if (layout.isNull()) {
        layoutAusente(m_station,
                      tr("É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!"));
        return false;
    }
    // The LEFT JOIN leaves this column null when the line points to a layout that does not exist.
    // Null reads as 0, so that case is reported as inactive too, with an empty description.
    if (linha.value(QStringLiteral("ETIQUETA_ATIVA")).toInt() <= 0) {
        layoutAusente(m_station, tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ")
                                     .arg(linha.value(QStringLiteral("DESCRICAO_ETIQUETA")).toString()));
        return false;
    }
    // A missing order stays null for the layout instead of turning into order number 0.
    const QVariant ordem = m_station.ordem(QStringLiteral("ID_ORDEM_PRODUCAO"));
    return imprimeLayout(layout.toLongLong(), {{QStringLiteral("ID_ORDEM_PRODUCAO"),
                                                ordem.isNull() ? QVariant() : ordem.toLongLong()}});
}

// True means that at least one label was queued, not that it was printed; the outcome arrives
// later in terminou. Composition finishes before the first enqueue, so a failure there leaves no
// partial set in the queue.
bool StationLabelPrinter::imprimeLayout(qint64 layout, const QHash<QString, QVariant> &valores)
{
    const QList<QByteArray> etiquetas = RegisterLayout(m_station.database()).labels(layout, valores);
    for (const QByteArray &etiqueta : etiquetas)
        m_fila.enqueue(etiqueta);
    enviaProxima();
    return !etiquetas.isEmpty();
}

void StationLabelPrinter::erro(const QString &texto)
{
    prompt().messageBox(OperatorPrompt::Icon::Error, QStringLiteral(".:: Erro ::."), texto);
}

void StationLabelPrinter::enviaProxima()
{
    // Called both after queueing and after each finished job. The test on m_job keeps one label on
    // the port at a time and so preserves the order of the queue.
    if (m_job || m_fila.isEmpty())
        return;
    // Kept as a member because terminou needs the bytes again for etiquetaEnviada.
    m_enviando = m_fila.dequeue();
    m_job = PrintJob::start(m_porta, m_enviando, m_opcoes, this);
    connect(m_job, &PrintJob::finished, this, &StationLabelPrinter::terminou);
}

void StationLabelPrinter::terminou(const PrintResult &resultado)
{
    // Must be cleared first: while it is set, enviaProxima refuses to start the next label.
    m_job.clear();
    if (!resultado.ok) {
        // Each label is a box's: one lost is told, and the ones behind it
        // still get their turn (the printer may be back by then).
        erro(resultado.error);
    } else {
        Q_EMIT etiquetaEnviada(m_enviando, resultado);
    }
    if (m_fila.isEmpty())
        Q_EMIT filaVazia();
    else
        enviaProxima();
}

void StationLabelPrinter::aguarda()
{
    // With nothing pending no filaVazia would come to end the loop below, and the wait would not
    // return.
    if (!ocupada())
        return;
    // Events keep running meanwhile, so labels queued during the wait prolong it until the queue
    // runs empty.
    QEventLoop loop;
    connect(this, &StationLabelPrinter::filaVazia, &loop, &QEventLoop::quit);
    loop.exec();
}
