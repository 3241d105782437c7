#pragma once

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

private:
    QQueue<bool> m_fechaMensagens;
    QStringList m_mensagensPesagem;
    QQueue<Liberacao> m_liberacoes;
    QStringList m_chamadas;
};
