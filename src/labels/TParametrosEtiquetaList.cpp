/*
 * Keeps a statement's parameters in the order they were added and converts each value to the type
 * it is bound as. Names are not checked for duplicates; a lookup scans from the start, so the
 * first of two equal names wins. Numbers in text are read with the C locale, so the result does
 * not depend on the machine's settings.
 */
#include "TParametrosEtiquetaList.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

// Returns the new entry's index, as Get takes it.
int TParametrosEtiquetaList::Add(const TParametrosEtiqueta &entry)
{
    m_entries.append(entry);
    return int(m_entries.size()) - 1;
}

int TParametrosEtiquetaList::Add(const QString &nome, const QVariant &valor, db::FieldType tipoDados)
{
    return Add(TParametrosEtiqueta{nome, valor, tipoDados});
}

// The pointer leads into the list itself, so a later Add may invalidate it.
const TParametrosEtiqueta *TParametrosEtiquetaList::GetParam(const QString &nome) const
{
    const QString wanted = nome.toUpper();
    for (const TParametrosEtiqueta &entry : m_entries)
        if (entry.nome.toUpper() == wanted)
            return &entry;
    return nullptr;
}

bool TParametrosEtiquetaList::valorParaBind(const TParametrosEtiqueta &entry, QVariant *bound)
{
    const QVariant &v = entry.valor;
    // Null fits each type and is bound without one; empty text is not null and fails as a number
    // or date.
    if (v.isNull()) {
        *bound = QVariant();
        return true;
    }
    bool ok = true;
    switch (entry.tipoDados) {
    case db::FieldType::Integer: {
        // Ids run past 32 bits: always bound as 64-bit integers.
        qlonglong n = 0;
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            const double d = v.toDouble();
            // Only whole numbers pass: 12.0 gives 12, while 12.5 becomes 12, differs from the
            // original and returns false.
            ok = d == double(qlonglong(d));
            n = qlonglong(d);
        } else {
            n = QLocale::c().toLongLong(v.toString().trimmed(), &ok);
        }
        *bound = QVariant(n);
        // The output is written even on failure, so callers must look at the result first.
        return ok;
    }
    case db::FieldType::Numeric: {
        const double d = v.typeId() == QMetaType::QString ? QLocale::c().toDouble(v.toString().trimmed(), &ok)
                                                          : v.toDouble(&ok);
        *bound = QVariant(d);
        return ok;
    }
    case db::FieldType::Date:
    case db::FieldType::DateTime: {
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
            *bound = v;
            return true;
        }
        const QString text = v.toString().trimmed();
        // The whole text must match a pattern. A day without a time fails the first, matches the
        // second and is bound as midnight of that day.
        for (const QString &format : {QStringLiteral("dd/MM/yyyy HH:mm:ss"), QStringLiteral("dd/MM/yyyy"),
                                      QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                                      QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd")}) {
            const QDateTime dt = QDateTime::fromString(text, format);
            if (dt.isValid()) {
                *bound = dt;
                return true;
            }
        }
        return false;
    }
    case db::FieldType::Text:
        *bound = v.toString();
        return true;
    case db::FieldType::Boolean:
        *bound = v.toBool();
        return true;
    default:
        *bound = v;
        return true;
    }
}
