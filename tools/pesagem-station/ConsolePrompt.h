#pragma once

#include "core/OperatorPrompt.h"
#include "weighing/StationDialogs.h"

#include <QQueue>
#include <QTextStream>

// What the station says to the operator, one line each on the output
// ("<kind>: <text>", kind info, warning, error or question; line breaks
// shown as " | "), answered from the
// answers the script queued beforehand: questions get Yes/Ok and input boxes
// are cancelled when none is queued. A supervisor's release is refused unless
// the script queued one.
class ConsolePrompt : public OperatorPrompt, public StationDialogs
{
public:
    explicit ConsolePrompt(QTextStream &out);
    ~ConsolePrompt() override;

    void queueAnswer(Answer answer) { m_answers.enqueue(answer); }
    void queueInput(const std::optional<QString> &text) { m_inputs.enqueue(text); }
    void queueRelease(const Liberacao &release) { m_releases.enqueue(release); }
    // The label the next reversal dialog reads before OK.
    void queueReversal(const QString &label) { m_reversals.enqueue(label); }
    int messages() const { return m_count; }
    QString lastMessage() const { return m_last; }

    void largeMessage(const QString &text, int fontSize) override;
    void standardMessage(const QString &text, int fontSize, bool sound) override;
    Answer messageBox(Icon icon, const QString &caption, const QString &text, Buttons buttons) override;
    std::optional<QString> inputBox(const QString &caption, const QString &prompt,
                                    const QString &defaultValue) override;
    Liberacao liberacaoSupervisor() override;
    // The refused weight's window: shown, then "Cancela&r" (logged).
    bool mensagemPesagem(const QString &texto, int fonte) override;
    // The reversal dialog: shown, the queued label looked up as the dialog
    // looks it up, then OK when it was found (Cancel when none is queued).
    std::optional<WeighingReversal::Alvo> etiquetaEstorno(WeighingReversal &estorno, const QVariant &ordem,
                                                          PacketSplitter *leitor) override;

private:
    void print(const QString &kind, const QString &text);

    QTextStream &m_out;
    QQueue<Answer> m_answers;
    QQueue<std::optional<QString>> m_inputs;
    QQueue<Liberacao> m_releases;
    QQueue<QString> m_reversals;
    int m_count = 0;
    QString m_last;
};
