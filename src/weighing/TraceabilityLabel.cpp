/*
 * Takes a label's text apart from left to right and stops at the first part that fails, leaving in
 * forma which part it was. mensagem and fonte turn that form into what the operator sees, quoting
 * the failing characters from texto, while comLetra builds the lettered variant from the normal
 * form.
 */
#include "TraceabilityLabel.h"

TraceabilityLabel TraceabilityLabel::le(const QString &texto)
{
    TraceabilityLabel l;
    l.texto = texto.trimmed();
    const QString &t = l.texto;
    if (t.size() != 16 || t.at(0) != QLatin1Char('R'))
        return l;
    // Thirteen digits, nothing else: a sign or a blank is not a record, and
    // no record is numbered 0.
    const QString registro = t.mid(1, 13);
    for (const QChar c : registro) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            l.forma = Forma::Registro;
            return l;
        }
    }
    bool ok = false;
    l.idRegistroAbate = registro.toLongLong(&ok);
    // Thirteen digits fit in a qint64, so the case turned away here is a record of thirteen zeros.
    if (!ok || l.idRegistroAbate <= 0) {
        l.idRegistroAbate = 0;
        l.forma = Forma::Registro;
        return l;
    }
    const QChar banda = t.at(14);
    if (banda == QLatin1Char('1') || banda == QLatin1Char('A'))
        l.banda = 1;
    else if (banda == QLatin1Char('2') || banda == QLatin1Char('B'))
        l.banda = 2;
    else {
        l.forma = Forma::Banda;
        return l;
    }
    const QChar peca = t.at(15);
    if (peca < QLatin1Char('1') || peca > QLatin1Char('3')) {
        l.forma = Forma::Peca;
        return l;
    }
    l.tipoPeca = peca.digitValue();
    // "R0000000012345A2" gives record 12345, band 1 and piece type 2, and becomes
    // "R000000001234512".
    l.normalizada = t.left(14) + QString::number(l.banda) + peca;
    l.forma = Forma::Valida;
    return l;
}

QString TraceabilityLabel::letraBanda() const
{
    return banda == 2 ? QStringLiteral("B") : banda == 1 ? QStringLiteral("A") : QString();
}

QString TraceabilityLabel::comLetra() const
{
    // normalizada is filled only at the end of a successful reading, so other forms have nothing
    // to rebuild from.
    if (!valida())
        return QString();
    return normalizada.left(14) + letraBanda() + normalizada.right(1);
}

QString TraceabilityLabel::mensagem() const
{
    switch (forma) {
    case Forma::Valida:
        return QString();
    case Forma::Invalida:
        return tr("Etiqueta inválida!");
    case Forma::Registro:
        return tr("Registro Abate(%1) Inválido!").arg(texto.mid(1, 13));
    case Forma::Banda:
        return tr("Código de Barras com Banda (%1) Inválida!").arg(texto.mid(14, 1));
    case Forma::Peca:
        return tr("Código de Barras com Origem (%1) Inválida!").arg(texto.mid(15, 1));
    }
    return QString();
}

int TraceabilityLabel::fonte() const
{
    switch (forma) {
    case Forma::Invalida:
        return 27;
    case Forma::Registro:
        return 20;
    default:
        return 23;
    }
}
