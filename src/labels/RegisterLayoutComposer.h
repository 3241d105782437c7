#pragma once

#include "db/FieldType.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

// Turns a register layout into text: its fields into one SQL statement over
// the layout's data statement, whose columns are the finished field texts,
// and each row of that statement into one label, one line per register.
//
// Numbers and dates are written by the server's to_char with the field's
// format mask, as the plant writes its masks: the group and decimal markers
// G and D print as '.' and ',' (the plant's numeric characters), while a
// literal ',' or '.' in the mask prints as itself. Constants are SQL string
// literals and column names quoted identifiers: nothing of a layout's data
// reaches the statement as SQL text, except the data statement itself.
//
// Pure: no database, no state.
class RegisterLayoutComposer
{
public:
    struct Field
    {
        int registro = 0; // the register's order: fields of one register print on one line
        bool fixo = false;
        bool valor = false; // a data column's value (TIPO 'V'); otherwise a constant
        QString formato;
        int tamanho = 0;  // width in a fixed register
        QString conteudo; // the constant, or the column's name
    };

    struct Column
    {
        QString name; // as the data statement returns it
        db::FieldType type = db::FieldType::Unknown;
    };

    struct Statement
    {
        QString sql;
        // The register of each column of the statement, in order.
        QVector<int> registros;
    };

    // The statement for the fields (in register and field order) over the
    // data statement whose columns are given. A value field of a column the
    // data statement lacks is an error (error set, empty statement); one of
    // a type that is neither number, date nor text adds nothing. No field at
    // all: one empty line per row.
    static Statement compose(const QList<Field> &fields, const QList<Column> &columns, const QString &dataSql,
                             QString *error);

    // One label from one row of the composed statement: a line per register,
    // trimmed at both ends, each ended by CR LF, in the printer's 8-bit
    // code page (Latin-1; a character outside it prints as '?').
    static QByteArray label(const QVector<int> &registros, const QVector<QVariant> &row);

    // A number mask in the server's to_char form, and whether its output
    // must swap ',' and '.' (the mask used G or D).
    static QString numberMask(const QString &mask, bool *swapSeparators);
    // x as an SQL string literal; an SQL identifier, quoted.
    static QString literal(const QString &text);
    static QString identifier(const QString &name);
};
