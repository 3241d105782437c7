/*
 * Builds the SQL that lets the server format a layout's fields, and joins each resulting row into
 * label text. The two halves meet in the list of register numbers: compose records one for each
 * column it selects, and label uses them to decide where a line ends. Fields must therefore arrive
 * sorted by register, and rows must keep the statement's column order. The helpers before them
 * find columns, quote text and names, and adapt number masks.
 */
#include "RegisterLayoutComposer.h"

#include "PrinterCodePage.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("RegisterLayoutComposer", text);
}

enum class Kind
{
    Number,
    Date,
    Text,
    Other,
};

Kind kindOf(db::FieldType type)
{
    switch (type) {
    case db::FieldType::Integer:
    case db::FieldType::Numeric:
        return Kind::Number;
    case db::FieldType::Date:
    case db::FieldType::DateTime:
        return Kind::Date;
    case db::FieldType::Text:
        return Kind::Text;
    default:
        return Kind::Other;
    }
}

// The column a value field names: the one spelt exactly so, else the one
// spelt so in any case (the plant writes its names in capitals, the server
// folds unquoted names to small letters). -1 when none.
int columnOf(const QList<RegisterLayoutComposer::Column> &columns, const QString &name)
{
    const QString wanted = name.trimmed();
    // The first match that ignores case is only remembered, because an exact match further on must
    // still win: with columns "peso" and "PESO", the name "PESO" gives 1, not 0.
    int found = -1;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).name == wanted)
            return i;
        if (found < 0 && columns.at(i).name.compare(wanted, Qt::CaseInsensitive) == 0)
            found = i;
    }
    return found;
}

// A format mask as an argument of to_char: an empty mask is no mask at all,
// and to_char then gives nothing, as the plant's server does.
QString maskArgument(const QString &mask)
{
    return mask.isEmpty() ? QStringLiteral("CAST(NULL AS text)") : RegisterLayoutComposer::literal(mask);
}

// Control characters count as blank along with the space, but a no-break space does not, which
// QString::trimmed would also remove.
bool blank(QChar c)
{
    return c.unicode() <= ' ';
}

QString trimmed(const QString &line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && blank(line.at(begin)))
        ++begin;
    while (end > begin && blank(line.at(end - 1)))
        --end;
    return line.mid(begin, end - begin);
}

} // namespace

QString RegisterLayoutComposer::literal(const QString &text)
{
    // Doubling the quote keeps it inside the literal: D'AGUA becomes 'D''AGUA'.
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString RegisterLayoutComposer::identifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// In to_char, G and D follow the server's locale while ',' and '.' are fixed, so the mask is
// rewritten to the fixed signs and the caller exchanges them afterwards. "9G990D00" becomes
// "9,990.00"; 1234.5 then prints as " 1,234.50" and, once exchanged, as " 1.234,50". A mask
// without G or D leaves the flag false.
QString RegisterLayoutComposer::numberMask(const QString &mask, bool *swapSeparators)
{
    QString out;
    out.reserve(mask.size());
    bool swap = false;
    bool quoted = false;
    for (const QChar c : mask) {
        // Text between double quotes is literal to to_char, so a G or D there must stay a letter.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        const QChar upper = c.toUpper();
        if (!quoted && upper == QLatin1Char('G')) {
            out += QLatin1Char(',');
            swap = true;
        } else if (!quoted && upper == QLatin1Char('D')) {
            out += QLatin1Char('.');
            swap = true;
        } else {
            out += c;
        }
    }
    if (swapSeparators)
        *swapSeparators = swap;
    return out;
}

RegisterLayoutComposer::Statement RegisterLayoutComposer::compose(const QList<Field> &fields,
                                                                  const QList<Column> &columns,
                                                                  const QString &dataSql, QString *error)
{
    Statement statement;
    QStringList select;
    for (const Field &field : fields) {
        QString expression;
        if (!field.valor) {
            expression = literal(field.conteudo);
        } else {
            const int column = columnOf(columns, field.conteudo);
            if (column < 0) {
                if (error)
                    *error =
                        tr("O campo %1 do layout não é uma coluna do SQL do layout.").arg(field.conteudo);
                // The empty statement drops whatever was composed so far; the caller has to look
                // at error before using the result.
                return {};
            }
            const QString name = identifier(columns.at(column).name);
            switch (kindOf(columns.at(column).type)) {
            case Kind::Number: {
                bool swap = false;
                const QString mask = numberMask(field.formato, &swap);
                expression = QStringLiteral("to_char(%1, %2)").arg(name, maskArgument(mask));
                if (swap)
                    expression = QStringLiteral("translate(%1, ',.', '.,')").arg(expression);
                // to_char puts blanks in front of a number, which would use up the register's
                // width. Trimmed, " 1.234,50" has 8 characters, and the rpad below fills it to a
                // width of 10 on the right; rpad also cuts a value longer than the width.
                if (field.fixo)
                    expression = QStringLiteral("trim(%1)").arg(expression);
                break;
            }
            case Kind::Date:
                expression = QStringLiteral("to_char(%1, %2)").arg(name, maskArgument(field.formato));
                break;
            case Kind::Text:
                expression = QStringLiteral("CAST(%1 AS text)").arg(name);
                break;
            case Kind::Other:
                // Leaves before both lists are extended, so registers and selected columns stay in
                // step.
                continue;
            }
        }
        // A fixed register keeps its columns where they belong: a value
        // missing in a row still takes its width.
        if (field.fixo)
            expression =
                QStringLiteral("rpad(COALESCE(%1, ''), %2)").arg(expression).arg(qMax(0, field.tamanho));
        // The register goes in first, so the list's size is the column's number counted from 1:
        // registers 1, 1, 2 give c1, c2, c3.
        statement.registros << field.registro;
        select << QStringLiteral("%1 AS c%2").arg(expression).arg(statement.registros.size());
    }
    // Also reached when the fields were all of skipped types. The NULL column keeps one result row
    // per data row, so the number of labels is unchanged.
    if (select.isEmpty()) {
        select << QStringLiteral("NULL AS linha");
        statement.registros << 0;
    }
    statement.sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(",\n       ")) +
                    QStringLiteral("\n  FROM (\n") + dataSql + QStringLiteral("\n) AS dados");
    return statement;
}

// Registers 1, 1, 2 with the row "A", "B", NULL give "AB", CR LF and then an empty line with its
// CR LF: a null adds no text but its register still prints. Trimming happens before CR LF is
// added, since it would strip those too, and it also cuts the padding of a fixed register's last
// field.
QByteArray RegisterLayoutComposer::label(const QVector<int> &registros, const QVector<QVariant> &row)
{
    QString text;
    QString line;
    int registro = registros.value(0);
    for (int c = 0; c < registros.size() && c < row.size(); ++c) {
        const QVariant &value = row.at(c);
        const QString piece = value.isNull() ? QString() : value.toString();
        if (registros.at(c) != registro) {
            text += trimmed(line) + QLatin1String("\r\n");
            line = piece;
            registro = registros.at(c);
        } else {
            line += piece;
        }
    }
    // A line is written when the next register begins, so the last one has to be written after the
    // loop.
    text += trimmed(line) + QLatin1String("\r\n");
    return PrinterCodePage::encode(text);
}
