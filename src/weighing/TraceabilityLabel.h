#pragma once

#include <QCoreApplication>
#include <QString>

// A carcass piece's traceability label: 'R', the slaughter record in 13
// digits, the band ('1' or 'A', '2' or 'B') and the piece type ('1' to '3'),
// 16 characters in all. Read without the database: the label's form, the
// parts it names, and its normal form, in which the band is always a digit,
// so that one piece has one text however its band was printed.
class TraceabilityLabel
{
    Q_DECLARE_TR_FUNCTIONS(TraceabilityLabel)

public:
    enum class Forma
    {
        Valida,
        Invalida, // not 16 characters, or not 'R'
        Registro, // the slaughter record (positions 2-14) is not a number of a record
        Banda,    // band other than 1, 2, A, B
        Peca,     // piece type other than 1..3
    };

    static TraceabilityLabel le(const QString &texto);

    Forma forma = Forma::Invalida;
    QString texto;       // trimmed, as read
    QString normalizada; // band as its digit (only when the form is valid)
    qint64 idRegistroAbate = 0;
    int banda = 0;    // 1 or 2
    int tipoPeca = 0; // 1, 2 or 3

    bool valida() const { return forma == Forma::Valida; }
    // 'A' or 'B'.
    QString letraBanda() const;
    // The same label with the band as its letter (how some printers wrote it).
    QString comLetra() const;
    // The operator's message for a label that is not valid, and its font.
    QString mensagem() const;
    int fonte() const;
};
