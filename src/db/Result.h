#pragma once

#include "FieldType.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace db {

// A fully fetched result: column names (as the server reports them, i.e.
// lower case unless quoted) and types, and the rows as typed values.
struct Result
{
    QVector<QString> columnNames;
    QVector<FieldType> columnTypes;
    QVector<QVector<QVariant>> rows;
    qint64 rowsAffected = 0;
    // First word of the server's command tag ("SELECT", "UPDATE", "COMMIT" ...).
    QString command;

    // Case-insensitive lookup; -1 when absent.
    int columnIndex(const QString &name) const;
};

} // namespace db
