/*
 * Routes the station's messages to the installed prompt through one process-wide pointer, falling
 * back to a prompt that writes to the log. The convenience forms all end in the virtual
 * messageBox, so an installed prompt sees them as ordinary boxes.
 */
#include "OperatorPrompt.h"

#include <QDebug>

namespace {

// Used while no window prompt is installed (command-line tools, start-up).
class LoggingPrompt : public OperatorPrompt
{
public:
    void largeMessage(const QString &text, int) override { qWarning().noquote() << text; }
    void standardMessage(const QString &text, int, bool) override { qWarning().noquote() << text; }
    Answer messageBox(Icon, const QString &caption, const QString &text, Buttons buttons) override
    {
        qWarning().noquote() << caption << text;
        // An unattended question gets the declining answer: confirm() asks with YesNo, receives No
        // here and returns false.
        return buttons == Buttons::Ok ? Answer::Ok
                                      : (buttons == Buttons::OkCancel ? Answer::Cancel : Answer::No);
    }
    std::optional<QString> inputBox(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
};

LoggingPrompt s_loggingPrompt;
OperatorPrompt *s_installed = nullptr;

} // namespace

OperatorPrompt &OperatorPrompt::instance()
{
    return s_installed ? *s_installed : s_loggingPrompt;
}

bool OperatorPrompt::isInstalled()
{
    return s_installed != nullptr;
}

void OperatorPrompt::install(OperatorPrompt *prompt)
{
    // The previous prompt is neither deleted nor kept. The installer must put nullptr back before
    // destroying its prompt, because instance() dereferences this pointer on every call.
    s_installed = prompt;
}

void OperatorPrompt::information(const QString &text, const QString &caption)
{
    messageBox(Icon::Information, caption, text);
}

void OperatorPrompt::warning(const QString &text, const QString &caption)
{
    messageBox(Icon::Warning, caption, text);
}

void OperatorPrompt::error(const QString &text, const QString &caption)
{
    messageBox(Icon::Error, caption, text);
}

bool OperatorPrompt::confirm(const QString &text, const QString &caption)
{
    return messageBox(Icon::Question, caption, text, Buttons::YesNo) == Answer::Yes;
}
