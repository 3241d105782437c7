/*
 * Answers prompts without an operator: creating the object installs it as the OperatorPrompt, and
 * destroying it removes it. Each call is recorded in order and returns at once, with the next
 * queued answer or a default.
 */
#include "ScriptedPrompt.h"

ScriptedPrompt::ScriptedPrompt()
{
    OperatorPrompt::install(this);
}

ScriptedPrompt::~ScriptedPrompt()
{
    OperatorPrompt::install(nullptr);
}

QStringList ScriptedPrompt::texts() const
{
    QStringList result;
    for (const Message &m : m_messages)
        result << m.text;
    return result;
}

void ScriptedPrompt::largeMessage(const QString &text, int fontSize)
{
    m_messages.append({QStringLiteral("large"), QString(), text, fontSize, true});
}

void ScriptedPrompt::standardMessage(const QString &text, int fontSize, bool sound)
{
    m_messages.append({QStringLiteral("standard"), QString(), text, fontSize, sound});
}

OperatorPrompt::Answer ScriptedPrompt::messageBox(Icon icon, const QString &caption, const QString &text,
                                                  Buttons buttons)
{
    // Indexed by the icon's number, so the order must follow the Icon enumeration.
    static const char *const kinds[] = {"information", "warning", "error", "question"};
    m_messages.append({QString::fromLatin1(kinds[int(icon)]), caption, text, 0, false});
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    // With nothing queued the operator agrees: Ok where the box has that button, otherwise Yes.
    return (buttons == Buttons::Ok || buttons == Buttons::OkCancel) ? Answer::Ok : Answer::Yes;
}

std::optional<QString> ScriptedPrompt::inputBox(const QString &caption, const QString &promptText,
                                                const QString &)
{
    m_messages.append({QStringLiteral("input"), caption, promptText, 0, false});
    if (!m_inputs.isEmpty())
        return m_inputs.dequeue();
    // With no input queued, the box returns no value.
    return std::nullopt;
}
