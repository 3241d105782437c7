#include "GroupRecording.h"

#include "StationReading.h"
#include "WeighingStation.h"
#include "core/OperatorPrompt.h"
#include "db/DbError.h"
#include "db/Transaction.h"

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
