#pragma once

#include <QString>

namespace db {

// Kind of a result column, as the callers compose SQL from it (quoting of
// dates, numeric comparisons, text matching).
enum class FieldType
{
    Unknown,
    Boolean,
    Integer,
    Numeric, // numeric, float, double
    Text,
    Date,
    DateTime,
    Time,
    Blob,
};

FieldType fieldTypeFromOid(unsigned int oid);
QString fieldTypeName(FieldType type);

} // namespace db
