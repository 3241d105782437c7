#pragma once

#include <QString>
#include <optional>

// Every message and question the station puts to the operator goes through
// this interface. The windows install WidgetPrompt, which shows the plant's
// message windows; tests install a scripted prompt that records each message
// and answers as told, so nothing ever blocks on a modal dialog.
// Called from the GUI thread only, and never while the station holds a
// database transaction open: ask first, then record.
class OperatorPrompt
{
public:
    enum class Answer
    {
        Ok,
        Cancel,
        Yes,
        No,
    };
    enum class Buttons
    {
        Ok,
        OkCancel,
        YesNo,
        YesNoCancel,
    };
    enum class Icon
    {
        Information,
        Warning,
        Error,
        Question,
    };

    virtual ~OperatorPrompt() = default;

    // The large red message with the error sound (ExibeMensagem).
    virtual void largeMessage(const QString &text, int fontSize) = 0;
    // The standard message window with an "Ok" button (MostraMensagemPadrao).
    virtual void standardMessage(const QString &text, int fontSize, bool sound) = 0;
    // A plain message box: information, warning or error, with a caption.
    virtual Answer messageBox(Icon icon, const QString &caption, const QString &text,
                              Buttons buttons = Buttons::Ok) = 0;
    // A text input; nullopt when cancelled.
    virtual std::optional<QString> inputBox(const QString &caption, const QString &prompt,
                                            const QString &defaultValue) = 0;

    // Convenience forms of messageBox.
    void information(const QString &text, const QString &caption = QString());
    void warning(const QString &text, const QString &caption = QString());
    void error(const QString &text, const QString &caption = QString());
    bool confirm(const QString &text, const QString &caption = QString());

    // The process-wide prompt. Never null: until one is installed, a prompt
    // that writes to the log and answers No/Cancel is used.
    static OperatorPrompt &instance();
    static void install(OperatorPrompt *prompt); // not owned; nullptr restores the default
    static bool isInstalled();
};

// Shorthand used by the station's code.
inline OperatorPrompt &prompt()
{
    return OperatorPrompt::instance();
}
