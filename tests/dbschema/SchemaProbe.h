#pragma once

// Reading the plant database the way psql shows it, for the schema tests:
// rows as text, the SQLSTATE a statement ends with, the server's refusal.

#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class TestDatabase;

namespace schemaprobe {

using Binds = QVariantMap;

inline const QString Operador = QStringLiteral("operador");
inline const QString Operador2 = QStringLiteral("operador2");
inline const QString Supervisor = QStringLiteral("supervisor");

// A value as psql prints it: null as nothing, booleans as t/f, dates in ISO
// form. Numeric values arrive as doubles, so "40.000" reads "40".
QString textOf(const QVariant &value);
// Binds the values the statement names; the others are left out, so one map
// can serve statements that use only some of them.
void bindNamed(db::SqlQuery &query, const Binds &binds);
// The rows of an open query, the given columns (all when none) joined by "|".
QStringList rowsOf(const db::SqlQuery &query, const QStringList &columns = {});
void open(db::SqlQuery &query, const QStringList &sql, const Binds &binds);
// A statement that fails shows as one row with its error, so the check
// comparing it fails and the next ones still run.
QString errorRow(const db::DbError &error);
QStringList rows(db::Database &db, const QStringList &sql, const Binds &binds = {},
                 const QStringList &columns = {});
// Rows of a statement (or of the last of several, as psql shows it).
QStringList rows(db::Database &db, const QString &sql, const Binds &binds = {});
// The SQLSTATE a statement ends with, "ok" when it succeeds.
QString stateOf(db::Database &db, const QStringList &sql, const Binds &binds = {});
QString stateOf(db::Database &db, const QString &sql, const Binds &binds = {});
// The server's message when a statement is refused; empty when it succeeds.
QString refusalOf(db::Database &db, const QStringList &sql, const Binds &binds = {});

// A login of its own on the test database: a new server session.
std::unique_ptr<db::Database> login(const TestDatabase &test, const QString &user);

} // namespace schemaprobe
