#pragma once

#include "db/FieldType.h"

#include <QString>
#include <QVariant>
#include <QVector>

// One named parameter a caller prepares for a label layout's statement.
struct TParametrosEtiqueta
{
    QString nome;
    QVariant valor;
    // How the value is bound: Integer as a 64-bit integer, Numeric as a
    // number, Date/DateTime as a date, Text as text; Unknown lets the server
    // take the type from where the statement uses the parameter.
    db::FieldType tipoDados = db::FieldType::Unknown;
};

// The named parameters of a label layout's statement.
class TParametrosEtiquetaList
{
public:
    int Add(const TParametrosEtiqueta &entry);
    int Add(const QString &nome, const QVariant &valor, db::FieldType tipoDados = db::FieldType::Unknown);
    const TParametrosEtiqueta &Get(int index) const { return m_entries.at(index); }
    // The first entry of that name, ignoring case; nullptr when none.
    const TParametrosEtiqueta *GetParam(const QString &nome) const;
    int count() const { return int(m_entries.size()); }

    // The value as it is bound; false when it does not fit the type.
    static bool valorParaBind(const TParametrosEtiqueta &entry, QVariant *bound);

private:
    QVector<TParametrosEtiqueta> m_entries;
};
