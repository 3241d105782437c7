#pragma once

#include <QStringList>

namespace db {
class SqlQuery;
}

// Re-sorting a list query by the column whose title the operator clicked.
//
// A sortable list query ends, by convention, with an optional
// "/* Clausula WHERE */" line (where filters add their conditions) and a
// "/* Clausula ORDER BY */" section that a title click replaces.
class QuerySort
{
public:
    static const QString WhereMarker;   // "/* Clausula WHERE */"
    static const QString OrderByMarker; // "/* Clausula ORDER BY */"

    // The statement's lines ordered by fieldName: everything from the last
    // ORDER BY marker on is replaced (a marker on line 0 does not count; with
    // none, the WHERE marker is appended first), then the marker and
    // "ORDER BY" plus the quoted field name are appended.
    static QStringList sortedSql(const QStringList &lines, const QString &fieldName);

    // fieldName in double quotes, inner double quotes doubled.
    static QString quotedName(const QString &fieldName);

    // Rewrites the query's statement with sortedSql() and opens it again,
    // showing the wait cursor meanwhile (restored also when opening fails).
    static void sortByField(db::SqlQuery &query, const QString &fieldName);
};
