#pragma once

#include <QString>

// A label or confirmation check that said no: the operator's text, the
// size it is shown at, and what the station undoes with it. The checks
// return it; the station shows it and applies its form.
struct LabelRefusal
{
    enum class Forma
    {
        // Only the message (with the error sound).
        Mensagem,
        // The label entry starts again: label field and barcode cleared, the
        // weighing data cleared, a product that came from the label cleared.
        ReinicioEntrada,
        // The reader's refusal: label field cleared and enabled for the next
        // scan, the barcode cleared.
        RecusaLeitor,
        // A refused label: the keyboard reader kept in manual entry, a hook
        // rack's reading marked as failed, the label field cleared when typed.
        RecusaEtiqueta,
    };
    enum class Janela
    {
        Grande,     // the large red message
        Informacao, // an information box
        Aviso,      // a warning box
        Erro,       // an error box
    };

    QString mensagem;
    int fonte = 20;
    Forma forma = Forma::Mensagem;
    Janela janela = Janela::Grande;
    // Whether the refusal counts as an error of the label (v_erro): a few
    // refusals only warn.
    bool erro = true;

    bool recusada() const { return !mensagem.isEmpty(); }

    static LabelRefusal de(const QString &mensagem, int fonte, Forma forma, bool erro = true)
    {
        LabelRefusal r;
        r.mensagem = mensagem;
        r.fonte = fonte;
        r.forma = forma;
        r.erro = erro;
        return r;
    }
};
