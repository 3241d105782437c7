#pragma once

#include "core/OperatorPrompt.h"
#include "weighing/StationDialogs.h"

#include <QQueue>
#include <QStringList>

// The station's dialogs answered from a script; each call is recorded by
// name. With the script empty a release is refused.
class ScriptedStationDialogs : public StationDialogs
{
public:
    void liberar(const QString &usuario) { m_liberacoes.enqueue({true, usuario, 0}); }
    void recusar() { m_liberacoes.enqueue({}); }
    // The next weight message is closed without "Cancela&r" (not logged).
    void fecharMensagemPesagem() { m_fechaMensagens.enqueue(true); }
    const QStringList &mensagensPesagem() const { return m_mensagensPesagem; }
    // The next reversal dialog: the label read, then OK (or Cancel).
    void estornar(const QString &etiqueta, bool ok = true) { m_estornos.enqueue({etiqueta, ok}); }
    const QStringList &chamadas() const { return m_chamadas; }

    Liberacao liberacaoSupervisor() override
    {
        m_chamadas << QStringLiteral("liberacaoSupervisor");
        return m_liberacoes.isEmpty() ? Liberacao{} : m_liberacoes.dequeue();
    }

    // Answered with "Cancela&r" unless told otherwise.
    bool mensagemPesagem(const QString &texto, int) override
    {
        m_chamadas << QStringLiteral("mensagemPesagem");
        m_mensagensPesagem << texto;
        return m_fechaMensagens.isEmpty() ? true : !m_fechaMensagens.dequeue();
    }

    // Looks the label up as the dialog does, shows its refusal as the dialog
    // shows it; without a label queued the dialog is cancelled.
    std::optional<WeighingReversal::Alvo> etiquetaEstorno(WeighingReversal &estorno, const QVariant &ordem,
                                                          PacketSplitter *) override
    {
        m_chamadas << QStringLiteral("etiquetaEstorno");
        if (m_estornos.isEmpty())
            return std::nullopt;
        const auto [etiqueta, ok] = m_estornos.dequeue();
        const WeighingReversal::Leitura l = estorno.localiza(etiqueta, ordem);
        if (l.desfecho == WeighingReversal::Leitura::Desfecho::Recusada)
            prompt().largeMessage(l.mensagem, 27);
        if (l.desfecho != WeighingReversal::Leitura::Desfecho::Encontrada || !ok)
            return std::nullopt;
        return l.alvo;
    }

private:
    QQueue<QPair<QString, bool>> m_estornos;
    QQueue<bool> m_fechaMensagens;
    QStringList m_mensagensPesagem;
    QQueue<Liberacao> m_liberacoes;
    QStringList m_chamadas;
};
