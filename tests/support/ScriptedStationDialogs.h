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
    const QStringList &chamadas() const { return m_chamadas; }

    Liberacao liberacaoSupervisor() override
    {
        m_chamadas << QStringLiteral("liberacaoSupervisor");
        return m_liberacoes.isEmpty() ? Liberacao{} : m_liberacoes.dequeue();
    }

private:
    QQueue<Liberacao> m_liberacoes;
    QStringList m_chamadas;
};
