/*
 * Builds a label's bytes in a single pass over the template. Commands are copied as they stand
 * while readCommand tracks what they change in ParserState; placeholders are swapped for the
 * column's text, which appendValue filters by the state in force at that point. Values go straight
 * to the output and never through readCommand, so only the template can alter the state.
 */
#include "ZplLabelComposer.h"

#include "core/SqlHelpers.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace {

// The state of the printer's parser at a point of the template.
struct ParserState
{
    QChar caret = QLatin1Char('^');
    QChar tilde = QLatin1Char('~');
    bool hexField = false; // inside a field marked ^FH
    QChar hexIndicator = QLatin1Char('_');
};

bool isCommandChar(const ParserState &state, QChar c)
{
    return c == state.caret || c == state.tilde;
}

// Reads the command at templ[pos] (a command character) and updates the
// state. Returns how many characters of the template it covers.
qsizetype readCommand(const QString &templ, qsizetype pos, ParserState &state)
{
    // The command's name is the two characters after the command character. For "^CC+" the name is
    // CC and the next character is "+", which becomes the new caret; returning 4 keeps that "+"
    // from being read as a command itself.
    const QString name = templ.mid(pos + 1, 2).toUpper();
    const QChar next = pos + 3 < templ.size() ? templ.at(pos + 3) : QChar();
    if (name == QLatin1String("CC") && !next.isNull()) {
        state.caret = next;
        return 4;
    }
    if (name == QLatin1String("CT") && !next.isNull()) {
        state.tilde = next;
        return 4;
    }
    if (templ.at(pos) == state.caret && name == QLatin1String("FH")) {
        state.hexField = true;
        // The escape character is optional. In "^FH^FD" the next character starts a command, so
        // "_" applies and 3 characters are covered; in "^FH#^FD" it is "#" and 4 are covered.
        if (!next.isNull() && !isCommandChar(state, next) && next.unicode() > 0x20) {
            state.hexIndicator = next;
            return 4;
        }
        state.hexIndicator = QLatin1Char('_');
        return 3;
    }
    // The end of the field or of the label ends hex escaping, so a later field needs its own ^FH.
    if (templ.at(pos) == state.caret && (name == QLatin1String("FS") || name == QLatin1String("XZ")))
        state.hexField = false;
    // Covers just the command character. The rest of the command is copied as ordinary text, which
    // lets the placeholder in "^FD<<NAME>>" be found.
    return 1;
}

// Appends a value as field data; returns false when characters had to be
// replaced or dropped.
bool appendValue(QString &out, const QString &value, const ParserState &state)
{
    bool clean = true;
    for (const QChar c : value) {
        // Line breaks and tabs fall in this category too, so they are dropped and reported.
        if (c.category() == QChar::Other_Control) {
            clean = false;
            continue;
        }
        const bool command = isCommandChar(state, c);
        if (state.hexField && (command || c == state.hexIndicator)) {
            // Escapes go byte by byte in UTF-8: "^" becomes "_5E", and a character outside ASCII
            // gives one escape for each of its bytes. Nothing is lost, so this does not count as a
            // change.
            for (const char byte : QString(c).toUtf8())
                out += state.hexIndicator +
                       QStringLiteral("%1").arg(uint(uchar(byte)), 2, 16, QLatin1Char('0')).toUpper();
            continue;
        }
        // Outside a ^FH field an escape would print literally, so a space takes the character's
        // place.
        if (command) {
            out += QLatin1Char(' ');
            clean = false;
            continue;
        }
        out += c;
    }
    return clean;
}

} // namespace

ZplLabelComposer::Label ZplLabelComposer::compose(const QString &templ, const QStringList &columns,
                                                  const QVector<QVariant> &values)
{
    static const QString unicodePrefix = QStringLiteral("UNICODE ");
    Label label;
    QString out;
    out.reserve(templ.size() * 2);
    ParserState state;
    qsizetype pos = 0;
    while (pos < templ.size()) {
        const QChar c = templ.at(pos);
        if (isCommandChar(state, c)) {
            const qsizetype length = readCommand(templ, pos, state);
            out += QStringView(templ).mid(pos, length);
            pos += length;
            continue;
        }
        if (c == QLatin1Char('<') && QStringView(templ).mid(pos, 2) == QLatin1String("<<")) {
            const qsizetype end = templ.indexOf(QLatin1String(">>"), pos + 2);
            // Without a closing ">>" the "<" is copied like any other character.
            if (end > pos) {
                QString name = templ.mid(pos + 2, end - pos - 2);
                const bool unicode = name.startsWith(unicodePrefix, Qt::CaseInsensitive);
                if (unicode)
                    name = name.mid(unicodePrefix.size());
                qsizetype column = -1;
                // The first column of that name wins when the row has two.
                for (qsizetype i = 0; i < columns.size() && column < 0; ++i)
                    if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
                        column = i;
                // For an unknown name only the first "<" is copied and the scan goes on from the
                // next character, so the placeholder comes out unchanged.
                if (column >= 0) {
                    // A row shorter than the column list yields a null value here, hence empty
                    // text.
                    const QString text = valueText(values.value(column));
                    // A column used in several placeholders is named only once in the warnings.
                    if (!appendValue(out, unicode ? HexParaTexto(text) : text, state) &&
                        !label.warnings.contains(columns.at(column)))
                        label.warnings << columns.at(column);
                    pos = end + 2;
                    continue;
                }
            }
        }
        out += c;
        ++pos;
    }
    label.bytes = out.toUtf8();
    return label;
}

QString ZplLabelComposer::valueText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::OmitGroupSeparator);
        // The 'f' format keeps large and small numbers out of exponent notation, and the shortest
        // precision adds no zeros: 12.50 gives "12.5".
        const QString text = c.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
        // A negative zero would otherwise show its sign on the label.
        return text == QLatin1String("-0") ? QStringLiteral("0") : text;
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}
