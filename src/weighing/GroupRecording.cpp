#include "GroupRecording.h"

#include "StationReading.h"
#include "WeighingStation.h"
#include "core/OperatorPrompt.h"
#include "db/DbError.h"

#include <QScopeGuard>

using Forma = LabelRefusal::Forma;

GroupRecording::GroupRecording(WeighingStation &station, StationReading &leitura)
    : m_s(station), m_leitura(leitura)
{
}

bool GroupRecording::grava(const QList<WeighingRecorder::Pedido> &pedidos,
                           const WeighingRecorder::Grupo &grupo)
{
    WeighingStation &s = m_s;
    if (pedidos.isEmpty())
        return false;
    // A group is the operator at work, from its checks to its end: the stop
    // control's idle time starts again on both sides of the recording.
    Q_EMIT s.atividadeOperador();
    const auto fim = qScopeGuard([&s] { Q_EMIT s.atividadeOperador(); });
    WeighingRecorder recorder(s.database());
    WeighingRecorder::Resultado r;
    try {
        r = recorder.gravaGrupo(grupo, pedidos);
    } catch (const db::DbError &e) {
        // Rolled back, or, when the COMMIT's answer never came, perhaps
        // recorded: never sent again here; the grid is read again once the
        // server answers, for the operator to check.
        const bool incerta = e.isOutcomeUnknown();
        prompt().messageBox(OperatorPrompt::Icon::Error, QStringLiteral(".:: Erro ::."),
                            incerta ? e.message()
                                    : e.message() + QLatin1Char('\n') +
                                          tr("Problemas ao confirmar processo. Processo cancelado!"));
        s.v_erro = true;
        s.limpaMateriaPrima();
        if (incerta) {
            try {
                s.AtualizaGrids();
            } catch (const db::DbError &) {
                // Still unreachable: the message has said to check the grid.
            }
        }
        return false;
    }
    if (!r.gravado) {
        s.v_erro = true;
        m_leitura.recusa(LabelRefusal::de(r.recusa, 20, Forma::RecusaLeitor));
        s.AtualizaGrids();
        s.LimpaDados();
        return false;
    }
    QList<qint64> ids;
    for (const WeighingRecorder::Linha &linha : std::as_const(r.linhas))
        ids << linha.idPesagemDesossa;
    Q_EMIT s.pesagemGravada(ids);
    for (qint64 i : std::as_const(ids))
        s.Q_Principal.prependWeighing(i);
    s.AtualizaTotais();
    s.LimpaDados();
    s.AtualizaNumeroCarcaca();
    s.numero = s.numero_carcaca;
    return true;
}
