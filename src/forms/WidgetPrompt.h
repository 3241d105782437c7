#pragma once

#include "core/OperatorPrompt.h"

#include <QCoreApplication>

// The operator prompt of the windows: the large message is ExibeMensagem,
// the standard message MostraMensagemPadrao, message boxes are QMessageBox
// with the plant's button captions, input boxes QInputDialog. All modal,
// over the window the operator is working in.
class WidgetPrompt : public OperatorPrompt
{
    Q_DECLARE_TR_FUNCTIONS(WidgetPrompt)

public:
    void largeMessage(const QString &text, int fontSize) override;
    void standardMessage(const QString &text, int fontSize, bool sound) override;
    Answer messageBox(Icon icon, const QString &caption, const QString &text,
                      Buttons buttons = Buttons::Ok) override;
    std::optional<QString> inputBox(const QString &caption, const QString &prompt,
                                    const QString &defaultValue) override;
};
