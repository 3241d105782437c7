#include "GroupRecording.h"

#include "StationReading.h"
#include "WeighingStation.h"
#include "core/OperatorPrompt.h"
#include "db/ArrayText.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "db/Transaction.h"

#include <algorithm>

using Forma = LabelRefusal::Forma;

GroupRecording::GroupRecording(WeighingStation &station, StationReading &leitura)
    : m_s(station), m_leitura(leitura)
{
}

bool GroupRecording::grava(QList<WeighingRecorder::Pedido> pedidos, const Preparo &preparo)
{
    WeighingStation &s = m_s;
    if (pedidos.isEmpty())
        return false;
    WeighingRecorder recorder(s.database());
    QList<qint64> ids;
    QString recusa;
    try {
        db::Transaction transacao(s.database());
        // The orders first, as every recording takes them before its box: a
        // box of the group read alone elsewhere then waits behind the group.
        QList<qint64> ordens;
        for (const WeighingRecorder::Pedido &p : std::as_const(pedidos))
            if (!p.idOrdemProducao.isNull() && !ordens.contains(p.idOrdemProducao.toLongLong()))
                ordens << p.idOrdemProducao.toLongLong();
        std::sort(ordens.begin(), ordens.end());
        db::SqlQuery trava(s.database());
        trava.setSql(QStringLiteral("SELECT PKG_PESAGEM_DESOSSA.TRAVA_ORDENS(CAST(:ORDENS AS bigint[]))"));
        trava.bind(QStringLiteral("ORDENS"), db::ArrayText::of(ordens));
        trava.open();
        recusa = preparo ? preparo(pedidos) : QString();
        if (recusa.isEmpty()) {
            const WeighingRecorder::Resultado r = recorder.gravaTodos(pedidos);
            recusa = r.gravado ? QString() : r.recusa;
            for (const WeighingRecorder::Linha &linha : r.linhas)
                ids << linha.idPesagemDesossa;
        }
        // One outcome: committed whole, or rolled back when the transaction
        // goes out of scope.
        if (recusa.isEmpty())
            transacao.commit();
    } catch (const db::DbError &e) {
        if (!e.isPlantRefusal()) {
            prompt().messageBox(OperatorPrompt::Icon::Error, QStringLiteral(".:: Erro ::."),
                                e.message() + QLatin1Char('\n') +
                                    tr("Problemas ao confirmar processo. Processo cancelado!"));
            s.v_erro = true;
            s.limpaMateriaPrima();
            return false;
        }
        recusa = e.message();
    }
    if (!recusa.isEmpty()) {
        s.v_erro = true;
        m_leitura.recusa(LabelRefusal::de(recusa, 20, Forma::RecusaLeitor));
        s.AtualizaGrids();
        s.LimpaDados();
        return false;
    }
    Q_EMIT s.pesagemGravada(ids);
    for (qint64 i : std::as_const(ids))
        s.Q_Principal.prependWeighing(i);
    s.AtualizaTotais();
    s.LimpaDados();
    s.AtualizaNumeroCarcaca();
    s.numero = s.numero_carcaca;
    return true;
}
