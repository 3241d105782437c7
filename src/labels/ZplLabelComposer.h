#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// Fills a ZPL template with the values of one data row.
//
// The template is trusted printer code; the values are data and never reach
// the printer as commands. "<<NAME>>" becomes the text of the column NAME,
// "<<UNICODE NAME>>" the column read as hexadecimal UTF-16 little-endian
// text (names compared ignoring case); a placeholder naming no column stays
// as written. The template is read once, left to right: a placeholder that
// arrives inside a value is part of the value and is never expanded.
//
// In a value, the command characters in force at that point of the template
// (caret "^" and tilde "~" unless the template changed them with ^CC/~CC and
// ^CT/~CT) could end the label or run a command. Inside a field marked ^FH
// they, and the field's escape character itself, are written as hex escapes
// (the printer prints them as characters); anywhere else they are replaced
// by a space and a warning names the column. Control characters are
// dropped. The label is UTF-8.
class ZplLabelComposer
{
public:
    struct Label
    {
        QByteArray bytes;
        QStringList warnings; // one per column whose value lost characters
    };

    // columns[i] is the name of values[i].
    static Label compose(const QString &templ, const QStringList &columns, const QVector<QVariant> &values);

    // A value as the label shows it, in formats that do not depend on the
    // process's locale: integers as digits, other numbers with '.' and the
    // shortest exact decimals, no grouping; dates "dd/MM/yyyy", date and
    // time "dd/MM/yyyy HH:mm:ss" (the date alone at midnight), times
    // "HH:mm:ss", booleans 1/0, null empty.
    static QString valueText(const QVariant &value);
};
