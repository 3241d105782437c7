#pragma once

#include "RegisterLayoutComposer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Database;
}

// A register layout of the plant (zelta_ven.layout_exp with its registers
// and fields) made into labels for one set of values.
//
// The layout's data statement is plant data, not code: it runs in a
// read-only transaction of its own, with a statement time-out, wrapped as a
// sub-query (one statement, never several), with the values bound by name.
// So it must run with no transaction open on the connection: labels are
// printed after a recording has committed, never inside one.
class RegisterLayout
{
public:
    explicit RegisterLayout(db::Database &database);

    // Milliseconds the layout's statements may take.
    void setStatementTimeout(int ms) { m_timeoutMs = ms; }

    // The labels of layout id for the values (bind name, upper case, to
    // value; names the statement does not use are left out), one per row
    // of its data statement. Throws db::DbError in the operator's words: a
    // layout that does not exist or has no statement, a field naming no
    // column of it, a transaction already open, the server's own errors.
    QList<QByteArray> labels(qint64 id, const QHash<QString, QVariant> &values);

    // The fields of layout id in register and field order (Q_Campos).
    QList<RegisterLayoutComposer::Field> fields(qint64 id);

private:
    db::Database &m_db;
    int m_timeoutMs = 5000;
};
