#pragma once

#include "core/OperatorPrompt.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// Records what the station says to the operator and answers from a script.
// Installed for its lifetime; with the script empty, questions get the
// default answer (Yes / Ok) and input boxes are cancelled.
class ScriptedPrompt : public OperatorPrompt
{
public:
    struct Message
    {
        QString kind; // "large", "standard", "information", "warning", "error", "question", "input"
        QString caption;
        QString text;
        int fontSize = 0;
        bool sound = false;
    };

    ScriptedPrompt();
    ~ScriptedPrompt() override;

    void answer(Answer next) { m_answers.enqueue(next); }
    void answerInput(const std::optional<QString> &next) { m_inputs.enqueue(next); }

    const QList<Message> &messages() const { return m_messages; }
    QStringList texts() const;
    QString lastText() const { return m_messages.isEmpty() ? QString() : m_messages.last().text; }
    void clear() { m_messages.clear(); }

    void largeMessage(const QString &text, int fontSize) override;
    void standardMessage(const QString &text, int fontSize, bool sound) override;
    Answer messageBox(Icon icon, const QString &caption, const QString &text, Buttons buttons) override;
    std::optional<QString> inputBox(const QString &caption, const QString &prompt,
                                    const QString &defaultValue) override;

private:
    QList<Message> m_messages;
    QQueue<Answer> m_answers;
    QQueue<std::optional<QString>> m_inputs;
};
