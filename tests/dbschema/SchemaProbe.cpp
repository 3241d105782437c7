/*
 * Runs a statement through SqlQuery and reduces its outcome to plain text that a test can compare
 * directly. rows(), stateOf() and refusalOf() share open(), which sets the text before binding
 * because the parameter names are asked of the query; they differ in what they make of a DbError.
 */
#include "SchemaProbe.h"

#include "TestDatabase.h"

#include <QDate>

using db::Database;
using db::DbError;
using db::SqlQuery;

namespace schemaprobe {

QString textOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("t") : QStringLiteral("f");
    case QMetaType::Double:
        // Fifteen significant digits hide binary rounding: 0.30000000000000004 prints as 0.3.
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    default:
        return value.toString();
    }
}

void bindNamed(SqlQuery &query, const Binds &binds)
{
    const QStringList names = query.paramNames();
    for (auto it = binds.begin(); it != binds.end(); ++it) {
        // The key is looked up in upper case, so a bind written as "pid" also finds PID.
        if (names.contains(it.key().toUpper()))
            query.bind(it.key(), it.value());
    }
}

QStringList rowsOf(const SqlQuery &query, const QStringList &columns)
{
    QList<int> indexes;
    for (const QString &column : columns)
        indexes << query.fieldIndex(column);
    // Without named columns, every field is taken in the order of the query.
    if (columns.isEmpty()) {
        for (int c = 0; c < query.fieldCount(); ++c)
            indexes << c;
    }
    QStringList rows;
    for (int r = 0; r < query.recordCount(); ++r) {
        QStringList fields;
        for (int c : indexes)
            fields << textOf(query.value(r, c));
        // A null becomes an empty field but keeps its separator, so 7 and null read "7|".
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

void open(SqlQuery &query, const QStringList &sql, const Binds &binds)
{
    query.setSql(sql);
    bindNamed(query, binds);
    query.open();
}

QString errorRow(const DbError &error)
{
    return QStringLiteral("error %1: %2").arg(error.sqlState(), error.message());
}

QStringList rows(Database &db, const QStringList &sql, const Binds &binds, const QStringList &columns)
{
    SqlQuery query(db);
    try {
        open(query, sql, binds);
    } catch (const DbError &error) {
        return {errorRow(error)};
    }
    return rowsOf(query, columns);
}

QStringList rows(Database &db, const QString &sql, const Binds &binds)
{
    return rows(db, QStringList{sql}, binds);
}

QString stateOf(Database &db, const QStringList &sql, const Binds &binds)
{
    SqlQuery query(db);
    try {
        open(query, sql, binds);
    } catch (const DbError &error) {
        // An error without an SQLSTATE shows its message instead, so the caller does not receive
        // an empty state.
        return error.sqlState().isEmpty() ? error.message() : error.sqlState();
    }
    return QStringLiteral("ok");
}

QString stateOf(Database &db, const QString &sql, const Binds &binds)
{
    return stateOf(db, QStringList{sql}, binds);
}

QString refusalOf(Database &db, const QStringList &sql, const Binds &binds)
{
    SqlQuery query(db);
    try {
        open(query, sql, binds);
    } catch (const DbError &error) {
        return error.message();
    }
    return {};
}

std::unique_ptr<Database> login(const TestDatabase &test, const QString &user)
{
    // The caller owns the login; destroying it ends the session.
    auto db = std::make_unique<Database>();
    db->open(test.conninfoAs(user));
    return db;
}

} // namespace schemaprobe
