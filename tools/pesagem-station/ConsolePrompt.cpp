#include "ConsolePrompt.h"

ConsolePrompt::ConsolePrompt(QTextStream &out) : m_out(out)
{
    OperatorPrompt::install(this);
}

ConsolePrompt::~ConsolePrompt()
{
    OperatorPrompt::install(nullptr);
}

void ConsolePrompt::print(const QString &kind, const QString &text)
{
    ++m_count;
    m_last = text;
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" | "))
        .replace(QLatin1Char('\n'), QLatin1String(" | "));
    m_out << "MESSAGE " << kind << ": " << line << Qt::endl;
}

void ConsolePrompt::largeMessage(const QString &text, int)
{
    print(QStringLiteral("large"), text);
}

void ConsolePrompt::standardMessage(const QString &text, int, bool)
{
    print(QStringLiteral("standard"), text);
}

OperatorPrompt::Answer ConsolePrompt::messageBox(Icon icon, const QString &, const QString &text,
                                                 Buttons buttons)
{
    static const char *const kinds[] = {"information", "warning", "error", "question"};
    print(QString::fromLatin1(kinds[int(icon)]), text);
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    return (buttons == Buttons::Ok || buttons == Buttons::OkCancel) ? Answer::Ok : Answer::Yes;
}

std::optional<QString> ConsolePrompt::inputBox(const QString &, const QString &prompt, const QString &)
{
    print(QStringLiteral("input"), prompt);
    return m_inputs.isEmpty() ? std::nullopt : m_inputs.dequeue();
}

StationDialogs::Liberacao ConsolePrompt::liberacaoSupervisor()
{
    print(QStringLiteral("release"), QStringLiteral("Login para Liberação"));
    return m_releases.isEmpty() ? Liberacao{} : m_releases.dequeue();
}
