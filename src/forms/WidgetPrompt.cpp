/*
 * Puts messages and questions to the operator in modal dialogs and returns the answers in the
 * terms of OperatorPrompt. The large and standard messages go straight to their own functions,
 * while messageBox and inputBox build a Qt dialog on the stack over the active window and block in
 * exec() until it closes.
 */
#include "WidgetPrompt.h"

#include "TF_Mensagem.h"
#include "TF_MensagemPadrao.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The switch has no default, so a compiler can warn when an icon is added without a case; the
// return after it serves values outside the enumeration.
QMessageBox::Icon boxIcon(OperatorPrompt::Icon icon)
{
    switch (icon) {
    case OperatorPrompt::Icon::Information:
        return QMessageBox::Information;
    case OperatorPrompt::Icon::Warning:
        return QMessageBox::Warning;
    case OperatorPrompt::Icon::Error:
        return QMessageBox::Critical;
    case OperatorPrompt::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void WidgetPrompt::largeMessage(const QString &text, int fontSize)
{
    ExibeMensagem(text, fontSize);
}

void WidgetPrompt::standardMessage(const QString &text, int fontSize, bool sound)
{
    MostraMensagemPadrao(text, fontSize, sound);
}

OperatorPrompt::Answer WidgetPrompt::messageBox(Icon icon, const QString &caption, const QString &text,
                                                Buttons buttons)
{
    // Without a caption of its own a message is titled as the window it
    // stands over (never with the host program's name).
    QWidget *janela = QApplication::activeWindow();
    // The fixed title is the last resort, for when no window is active or the active one has no
    // title.
    const QString titulo = !caption.isEmpty()                            ? caption
                           : janela && !janela->windowTitle().isEmpty() ? janela->windowTitle()
                                                                          : tr("Entrada Produção");
    QMessageBox box(boxIcon(icon), titulo, text, QMessageBox::NoButton, janela);
    // Without this Qt guesses the format, and a text holding something like markup would be shown
    // as rich text.
    box.setTextFormat(Qt::PlainText);

    // Buttons in the plant's order; the first is the default, the last answers Esc.
    QList<QPair<QPushButton *, Answer>> answers;
    // Ties each button to its answer. The order of the calls matters, because the first and last
    // entries are picked out below.
    auto add = [&](const QString &label, QMessageBox::ButtonRole role, Answer answer) {
        answers.append({box.addButton(label, role), answer});
    };
    switch (buttons) {
    case Buttons::Ok:
        add(tr("OK"), QMessageBox::AcceptRole, Answer::Ok);
        break;
    case Buttons::OkCancel:
        add(tr("OK"), QMessageBox::AcceptRole, Answer::Ok);
        add(tr("Cancelar"), QMessageBox::RejectRole, Answer::Cancel);
        break;
    case Buttons::YesNo:
        add(tr("&Sim"), QMessageBox::YesRole, Answer::Yes);
        add(tr("&Não"), QMessageBox::NoRole, Answer::No);
        break;
    case Buttons::YesNoCancel:
        add(tr("&Sim"), QMessageBox::YesRole, Answer::Yes);
        add(tr("&Não"), QMessageBox::NoRole, Answer::No);
        add(tr("Cancelar"), QMessageBox::RejectRole, Answer::Cancel);
        break;
    }
    box.setDefaultButton(answers.first().first);
    // With a lone OK button the first and last are the same, so Esc answers Ok; with YesNo it
    // answers No, with YesNoCancel it answers Cancel.
    box.setEscapeButton(answers.last().first);
    box.exec();

    for (const auto &[button, answer] : std::as_const(answers)) {
        if (box.clickedButton() == button)
            return answer;
    }
    // Reached when the box closed without one of these buttons being clicked; the caller gets the
    // same answer as for Esc.
    return answers.last().second;
}

std::optional<QString> WidgetPrompt::inputBox(const QString &caption, const QString &prompt,
                                              const QString &defaultValue)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultValue);
    dialog.setOkButtonText(tr("OK"));
    dialog.setCancelButtonText(tr("Cancelar"));
    // No value means cancelled, which keeps it apart from OK on an empty field, returned as an
    // empty string.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}
