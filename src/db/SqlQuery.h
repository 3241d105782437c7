#pragma once

#include "Database.h"
#include "Result.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace db {

// Statements that write back a query's cached edits. Each statement names
// columns with binds: ":COLUMN" is the edited (new) value, ":OLD_COLUMN" the
// value as read from the server.
struct UpdateSql
{
    QStringList insertSql;
    QStringList modifySql;
    QStringList deleteSql;
};

// A statement kept as lines, with named binds (":NAME", case-insensitive; a
// name used twice shares one value), run on the station's connection.
//
// A query that returns rows is opened (open()) and then walked like a data
// set: current record, first()/next()/eof(), values by column name. Such a
// data set can be edited with cached updates: append()/edit()/setValue()/
// post()/deleteRecord() change only the local copy; applyUpdates() runs the
// UpdateSql statements for every pending change (inside the caller's
// transaction), commitUpdates() forgets the applied changes and
// cancelUpdates() undoes them.
class SqlQuery
{
public:
    enum class State
    {
        Inactive,
        Browse,
        Edit,
        Insert,
    };

    explicit SqlQuery(Database &database);

    Database &database() const { return *m_db; }

    // The statement text, one entry per line. Changing it closes the query.
    const QStringList &sql() const { return m_sql; }
    void setSql(const QStringList &lines);
    void setSql(const QString &text); // split at line breaks
    void addLine(const QString &line);
    // The statement as sent, lines joined by '\n'.
    QString text() const { return m_sql.join(QLatin1Char('\n')); }

    // Bind names found in the statement, upper-cased, in order of first use.
    QStringList paramNames() const;
    void bind(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    void clearBinds() { m_binds.clear(); }

    // Runs a statement that returns rows and keeps them; the first row is current.
    void open();
    // Runs a statement without keeping rows; returns the affected row count.
    qint64 execSql();
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    // Columns.
    int fieldCount() const { return m_result.columnNames.size(); }
    QString fieldName(int column) const { return m_result.columnNames.value(column); }
    FieldType fieldType(int column) const { return m_result.columnTypes.value(column); }
    int fieldIndex(const QString &name) const { return m_result.columnIndex(name); }
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }

    // Navigation over the fetched rows.
    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return recordCount() == 0; }
    int recNo() const { return m_row; } // 0-based; -1 when empty
    void setRecNo(int row);
    void first() { setRecNo(0); }
    void next();
    bool eof() const { return m_eof; }

    // Values of the current record (throws DbError for an unknown column);
    // while editing or inserting, the values being edited. Null without a
    // current record.
    QVariant value(const QString &name) const;
    QVariant value(int column) const;
    QVariant value(int row, int column) const;
    // Value as read from the server (before local edits) of the current record.
    QVariant oldValue(const QString &name) const;
    bool isNull(const QString &name) const { return value(name).isNull(); }

    // Cached editing. Moving to another record, append() and applyUpdates()
    // post a pending edit or insert first.
    void setUpdateSql(const UpdateSql &updateSql) { m_updateSql = updateSql; }
    void append();
    void edit();
    void setValue(const QString &name, const QVariant &value);
    void post();
    void cancel();
    void deleteRecord();
    // Posted changes not yet committed (the record being edited does not count).
    bool updatesPending() const;
    // Runs the UpdateSql statement of every pending change, in the order the
    // records were last changed. An INSERT, UPDATE or DELETE that does not
    // change exactly one row fails ("the record was changed by someone
    // else"). On failure the cache is kept as it was, so it can be retried.
    void applyUpdates();
    void commitUpdates();
    void cancelUpdates();
    // True when the current record differs from what was read (edit state) or
    // holds any value (insert state).
    bool recordModified() const;

private:
    enum class RowStatus
    {
        Unmodified,
        Modified,
        Inserted,
        Deleted,
    };
    struct CachedRow
    {
        QVector<QVariant> values;
        QVector<QVariant> original;
        RowStatus status = RowStatus::Unmodified;
        int readIndex = -1;      // position as read (or last committed); -1 when inserted
        quint64 changeOrder = 0; // when it was last changed, for applyUpdates
    };

    int columnOrThrow(const QString &name) const;
    void requireActive() const;
    void checkBrowseMode(); // posts a pending edit or insert
    const CachedRow *currentRow() const;
    Result run(const QStringList &lines, const QHash<QString, QVariant> &binds);
    QHash<QString, QVariant> bindsForRow(const CachedRow &row) const;

    Database *m_db;
    QStringList m_sql;
    QHash<QString, QVariant> m_binds;      // keys upper-cased
    Result m_result;                       // columns of the open data set; its rows live in m_rows
    QVector<CachedRow> m_rows;             // records as posted, in display order
    QVector<CachedRow> m_deleted;          // deleted records not yet committed
    std::optional<CachedRow> m_editBuffer; // the record being edited or inserted
    int m_row = -1;
    bool m_eof = true;
    State m_state = State::Inactive;
    UpdateSql m_updateSql;
    quint64 m_changeCount = 0;
};

// Translates a statement with named binds into PostgreSQL's positional form.
// ":NAME" (letters, digits, underscore) outside quotes, quoted identifiers,
// dollar quotes and comments becomes "$n" (one n per distinct name,
// case-insensitive); "::" casts, ":=" and array slices ("a[1:2]", a colon
// right after a word) are left alone.
struct PositionalSql
{
    QString sql;
    QStringList names; // upper-cased, index n-1 for "$n"
};
PositionalSql toPositional(const QString &sql);

} // namespace db
