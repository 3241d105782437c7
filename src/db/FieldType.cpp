/*
 * Sorts PostgreSQL's type OIDs into the few kinds of column the callers tell apart, and gives each
 * kind a fixed name.
 */
#include "FieldType.h"

#include "PgTypes.h"

namespace db {

FieldType fieldTypeFromOid(unsigned int oid)
{
    // Related types share one kind, so width and time zone are lost here: int2 and int8 both give
    // Integer.
    switch (oid) {
    case pgtype::Bool:
        return FieldType::Boolean;
    case pgtype::Int2:
    case pgtype::Int4:
    case pgtype::Int8:
        return FieldType::Integer;
    case pgtype::Numeric:
    case pgtype::Float4:
    case pgtype::Float8:
        return FieldType::Numeric;
    case pgtype::Text:
    case pgtype::Varchar:
    case pgtype::Bpchar:
    case pgtype::Name:
    case pgtype::Char:
        return FieldType::Text;
    case pgtype::Date:
        return FieldType::Date;
    case pgtype::Timestamp:
    case pgtype::TimestampTz:
        return FieldType::DateTime;
    case pgtype::Time:
        return FieldType::Time;
    case pgtype::Bytea:
        return FieldType::Blob;
    // A type not listed above, such as uuid or an array, is no error.
    default:
        return FieldType::Unknown;
    }
}

QString fieldTypeName(FieldType type)
{
    switch (type) {
    // With no default label a compiler can warn of a kind left out; Unknown and out-of-range
    // values reach the last return.
    case FieldType::Unknown:
        break;
    case FieldType::Boolean:
        return QStringLiteral("Boolean");
    case FieldType::Integer:
        return QStringLiteral("Integer");
    case FieldType::Numeric:
        return QStringLiteral("Numeric");
    case FieldType::Text:
        return QStringLiteral("Text");
    case FieldType::Date:
        return QStringLiteral("Date");
    case FieldType::DateTime:
        return QStringLiteral("DateTime");
    case FieldType::Time:
        return QStringLiteral("Time");
    case FieldType::Blob:
        return QStringLiteral("Blob");
    }
    return QStringLiteral("Unknown");
}

} // namespace db
