#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {

// A list bound as one array parameter, in the text form the server reads
// ('{"a","b"}' cast to varchar[] or bigint[] in the statement): every
// element quoted, so a comma, brace, quote or backslash inside one stays
// inside it.
class ArrayText
{
public:
    static QString of(const QStringList &values);
    static QString of(const QList<qint64> &values);
};

} // namespace db
