/*
 * Turns what the station would show in windows into lines on a text stream and settles each
 * question at once, without waiting for a person. Messages and questions pass through print(),
 * which also counts them and keeps the last text. Answers come from queues filled beforehand,
 * first in, first out, one per question; an empty queue leads to a fixed fallback.
 */
#include "ConsolePrompt.h"

ConsolePrompt::ConsolePrompt(QTextStream &out) : m_out(out)
{
    OperatorPrompt::install(this);
}

ConsolePrompt::~ConsolePrompt()
{
    // Installs null and not an earlier prompt, so two of these objects must not overlap in time.
    OperatorPrompt::install(nullptr);
}

void ConsolePrompt::print(const QString &kind, const QString &text)
{
    ++m_count;
    m_last = text;
    QString line = text;
    // The pair goes first: otherwise "a\r\nb" would give two separators in place of "a | b".
    line.replace(QLatin1String("\r\n"), QLatin1String(" | "))
        .replace(QLatin1Char('\n'), QLatin1String(" | "))
        .replace(QLatin1Char('\r'), QLatin1String(" | "));
    m_out << kind << ": " << line << Qt::endl;
}

// The large red message comes with the error sound: it is an error to the
// operator.
void ConsolePrompt::largeMessage(const QString &text, int)
{
    print(QStringLiteral("error"), text);
}

void ConsolePrompt::standardMessage(const QString &text, int, bool sound)
{
    print(sound ? QStringLiteral("error") : QStringLiteral("info"), text);
}

OperatorPrompt::Answer ConsolePrompt::messageBox(Icon icon, const QString &, const QString &text,
                                                 Buttons buttons)
{
    // Indexed by the value of Icon, so the order must follow that enumeration.
    static const char *const kinds[] = {"info", "warning", "error", "question"};
    print(QString::fromLatin1(kinds[int(icon)]), text);
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    return (buttons == Buttons::Ok || buttons == Buttons::OkCancel) ? Answer::Ok : Answer::Yes;
}

std::optional<QString> ConsolePrompt::inputBox(const QString &, const QString &prompt, const QString &)
{
    print(QStringLiteral("question"), prompt);
    return m_inputs.isEmpty() ? std::nullopt : m_inputs.dequeue();
}

StationDialogs::Liberacao ConsolePrompt::liberacaoSupervisor()
{
    print(QStringLiteral("question"), QStringLiteral("Login para Liberação"));
    return m_releases.isEmpty() ? Liberacao{} : m_releases.dequeue();
}

bool ConsolePrompt::mensagemPesagem(const QString &texto, int)
{
    print(QStringLiteral("error"), texto);
    return true;
}

std::optional<WeighingReversal::Alvo> ConsolePrompt::etiquetaEstorno(WeighingReversal &estorno,
                                                                     const QVariant &ordem, PacketSplitter *)
{
    print(QStringLiteral("question"), QStringLiteral("Informe o Número da Etiqueta...."));
    if (m_reversals.isEmpty())
        return std::nullopt;
    const WeighingReversal::Leitura l = estorno.localiza(m_reversals.dequeue(), ordem);
    // A refusal prints its message as a second line; any other outcome but Encontrada cancels
    // silently.
    if (l.desfecho == WeighingReversal::Leitura::Desfecho::Recusada)
        largeMessage(l.mensagem, 27);
    if (l.desfecho != WeighingReversal::Leitura::Desfecho::Encontrada)
        return std::nullopt;
    return l.alvo;
}
