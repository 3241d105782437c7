/*
 * Rewrites :NAME binds into PostgreSQL's $1, $2 form, runs the statement through the Database and
 * keeps the fetched rows as an editable cache. open() fills m_rows; edit() and append() work on a
 * copy in m_editBuffer, which post() stores and cancel() drops. Posted changes stay in memory,
 * marked by status and numbered by changeOrder, until applyUpdates() sends them in that order.
 * Sending does not clear the marks: commitUpdates() does so once the work is committed, while
 * cancelUpdates() goes back to the values last read or committed.
 */
#include "SqlQuery.h"

#include <QRegularExpression>
#include <algorithm>

namespace db {

namespace {

// A null QChar is no word character, so the start of the text counts as a word boundary in
// toPositional().
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Index just past a quoted text starting at `start` (a doubled quote stays
// inside; with backslash escapes, as in E'...', a backslash hides the next
// character).
qsizetype skipQuoted(const QString &sql, qsizetype start, QChar quote, bool backslashEscapes)
{
    qsizetype i = start + 1;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        if (backslashEscapes && c == QLatin1Char('\\')) {
            // May step past the end after a final backslash; the loop then stops and the text's
            // size is returned.
            i += 2;
        } else if (c == quote) {
            if (i + 1 < sql.size() && sql.at(i + 1) == quote)
                i += 2;
            else
                return i + 1;
        } else {
            ++i;
        }
    }
    // An unclosed quote takes the rest of the text, so no bind is looked for in it.
    return sql.size();
}

// Index just past a block comment starting at `start`; PostgreSQL's nest.
qsizetype skipBlockComment(const QString &sql, qsizetype start)
{
    int depth = 0;
    qsizetype i = start;
    while (i < sql.size()) {
        if (QStringView(sql).mid(i, 2) == QLatin1String("/*")) {
            ++depth;
            i += 2;
        } else if (QStringView(sql).mid(i, 2) == QLatin1String("*/")) {
            i += 2;
            if (--depth == 0)
                return i;
        } else {
            ++i;
        }
    }
    return sql.size();
}

// The opening "$tag$" of a dollar-quoted text at `start`, or empty.
QString dollarTag(const QString &sql, qsizetype start)
{
    // A tag may be empty ("$$") but cannot begin with a digit, so "$1" gives an empty result and
    // is copied as plain text.
    qsizetype i = start + 1;
    if (i < sql.size() && (sql.at(i).isLetter() || sql.at(i) == QLatin1Char('_'))) {
        while (i < sql.size() && isWordChar(sql.at(i)))
            ++i;
    }
    if (i < sql.size() && sql.at(i) == QLatin1Char('$'))
        return sql.mid(start, i - start + 1);
    return {};
}

// Two nulls match whatever their types; a null and a value never do.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

} // namespace

// Walks the text once, copying quoted texts, comments and casts unchanged so that a colon inside
// them is not taken for a bind. A name used again keeps its number, whatever its case: "a = :id OR
// b = :x OR c = :ID" becomes "a = $1 OR b = $2 OR c = $1", with the names ID and X.
PositionalSql toPositional(const QString &sql)
{
    PositionalSql out;
    out.sql.reserve(sql.size());
    const qsizetype size = sql.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < size ? sql.at(i + 1) : QChar();
        const QChar previous = i > 0 ? sql.at(i - 1) : QChar();
        qsizetype end = i + 1; // the text up to `end` is copied unchanged

        if (c == QLatin1Char('\'')) {
            // The E counts as an escape prefix only when it stands alone; as the last letter of a
            // longer word it does not.
            const bool escapeString = (previous == QLatin1Char('E') || previous == QLatin1Char('e')) &&
                                      (i < 2 || !isWordChar(sql.at(i - 2)));
            end = skipQuoted(sql, i, c, escapeString);
        } else if (c == QLatin1Char('"')) {
            end = skipQuoted(sql, i, c, false);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            end = sql.indexOf(QLatin1Char('\n'), i);
            if (end < 0)
                end = size;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            end = skipBlockComment(sql, i);
        } else if (c == QLatin1Char('$') && !isWordChar(previous)) {
            const QString tag = dollarTag(sql, i);
            if (!tag.isEmpty()) {
                // The search starts after the opening tag, or it would find that tag itself. Other
                // tags inside the text do not end it.
                const qsizetype close = sql.indexOf(tag, i + tag.size());
                end = close < 0 ? size : close + tag.size();
            }
        } else if (c == QLatin1Char(':') && next == QLatin1Char(':')) {
            end = i + 2; // a cast; its second colon must not start a bind
        } else if (c == QLatin1Char(':') && !isWordChar(previous) && previous != QLatin1Char(']')) {
            // A colon after a word character or ']' never gets here, which leaves array slices
            // such as a[lo:hi] alone.
            qsizetype nameEnd = i + 1;
            while (nameEnd < size && isWordChar(sql.at(nameEnd)))
                ++nameEnd;
            // A colon with no name after it, as in ":=", falls through and is copied.
            if (nameEnd > i + 1) {
                const QString name = sql.mid(i + 1, nameEnd - i - 1).toUpper();
                qsizetype index = out.names.indexOf(name);
                if (index < 0) {
                    out.names.append(name);
                    index = out.names.size() - 1;
                }
                // PostgreSQL numbers parameters from 1, the list from 0.
                out.sql += QLatin1Char('$') + QString::number(index + 1);
                i = nameEnd;
                continue;
            }
        }
        out.sql += QStringView(sql).mid(i, end - i);
        i = end;
    }
    return out;
}

SqlQuery::SqlQuery(Database &database) : m_db(&database) {}

// Closes the query first, since the fetched rows belong to the old text. Values already bound are
// kept.
void SqlQuery::setSql(const QStringList &lines)
{
    close();
    m_sql = lines;
}

void SqlQuery::setSql(const QString &text)
{
    // "\r\n" has to come first, or each such line end would split twice and add an empty line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    setSql(text.isEmpty() ? QStringList() : text.split(lineBreak));
}

void SqlQuery::addLine(const QString &line)
{
    close();
    m_sql.append(line);
}

QStringList SqlQuery::paramNames() const
{
    return toPositional(text()).names;
}

// Stored in upper case, as toPositional() reports the names, so run() finds them by exact key.
void SqlQuery::bind(const QString &name, const QVariant &value)
{
    m_binds.insert(name.toUpper(), value);
}

QVariant SqlQuery::param(const QString &name) const
{
    return m_binds.value(name.toUpper());
}

// Shared by open(), execSql() and applyUpdates(). The lines are joined with line breaks so that a
// "--" comment ends with its own line, and the values follow the order of the names, which makes
// the first one $1.
Result SqlQuery::run(const QStringList &lines, const QHash<QString, QVariant> &binds)
{
    const PositionalSql statement = toPositional(lines.join(QLatin1Char('\n')));
    QVector<QVariant> values;
    values.reserve(statement.names.size());
    for (const QString &name : statement.names) {
        const auto it = binds.constFind(name);
        // A bind never given a value is an error, not a silent null.
        if (it == binds.constEnd())
            throw DbError(QStringLiteral("Parameter '%1' has no value").arg(name));
        if ((it->typeId() == QMetaType::QString || it->typeId() == QMetaType::QChar) &&
            it->toString().contains(QChar(0)))
            throw DbError(
                QStringLiteral("Parameter '%1' holds a NUL character, which a text value cannot carry")
                    .arg(name));
        values.append(*it);
    }
    return m_db->execute(statement.sql, values);
}

void SqlQuery::open()
{
    // Closed before running: when the statement fails, the query stays inactive with no stale
    // rows.
    close();
    Result result = run(m_sql, m_binds);
    m_rows.reserve(result.rows.size());
    // Values and originals start out equal; the index remembers the place for cancelUpdates().
    for (int i = 0; i < result.rows.size(); ++i)
        m_rows.append({result.rows.at(i), result.rows.at(i), RowStatus::Unmodified, i, 0});
    // From here on m_rows holds the data, and m_result serves for the columns.
    result.rows.clear();
    m_result = std::move(result);
    m_state = State::Browse;
    m_row = m_rows.isEmpty() ? -1 : 0;
    m_eof = m_rows.isEmpty();
}

// Leaves the state and any fetched rows as they are.
qint64 SqlQuery::execSql()
{
    return run(m_sql, m_binds).rowsAffected;
}

// Drops unposted and unapplied changes without a word. The change counter runs on, as only the
// order of its numbers matters.
void SqlQuery::close()
{
    m_result = Result();
    m_rows.clear();
    m_deleted.clear();
    m_editBuffer.reset();
    m_row = -1;
    m_eof = true;
    m_state = State::Inactive;
}

// Posts an open edit, then clamps: with 3 rows, 7 goes to row 2 and -5 to row 0.
void SqlQuery::setRecNo(int row)
{
    checkBrowseMode();
    m_row = m_rows.isEmpty() ? -1 : std::clamp(row, 0, int(m_rows.size()) - 1);
    m_eof = m_rows.isEmpty();
}

// On the last row m_row stays put and only m_eof is set, so a loop must test for the end and not
// the row number.
void SqlQuery::next()
{
    checkBrowseMode();
    if (m_row + 1 < m_rows.size())
        ++m_row;
    else
        m_eof = true;
}

// The edit buffer comes first, so reads see values not yet posted. The pointer holds only until
// the buffer or m_rows changes.
const SqlQuery::CachedRow *SqlQuery::currentRow() const
{
    if (m_editBuffer)
        return &*m_editBuffer;
    if (m_row >= 0 && m_row < m_rows.size())
        return &m_rows.at(m_row);
    return nullptr;
}

int SqlQuery::columnOrThrow(const QString &name) const
{
    const int column = fieldIndex(name);
    if (column < 0)
        throw DbError(QStringLiteral("Field '%1' not found").arg(name));
    return column;
}

QVariant SqlQuery::value(const QString &name) const
{
    return value(columnOrThrow(name));
}

QVariant SqlQuery::value(int column) const
{
    const CachedRow *row = currentRow();
    return row ? row->values.value(column) : QVariant();
}

// A record being inserted has no row number until post(), so it cannot be read here.
QVariant SqlQuery::value(int row, int column) const
{
    if (m_state == State::Edit && row == m_row)
        return m_editBuffer->values.value(column);
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows.at(row).values.value(column);
}

QVariant SqlQuery::oldValue(const QString &name) const
{
    const int column = columnOrThrow(name);
    const CachedRow *row = currentRow();
    return row ? row->original.value(column) : QVariant();
}

void SqlQuery::requireActive() const
{
    if (m_state == State::Inactive)
        throw DbError(QStringLiteral("The query is not open"));
}

// Moving, appending and applying thus store an open edit instead of refusing or losing it.
void SqlQuery::checkBrowseMode()
{
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}

// m_row is left alone, so cancel() returns to the row that was current before.
void SqlQuery::append()
{
    requireActive();
    checkBrowseMode();
    CachedRow row;
    row.values.resize(fieldCount());
    row.original.resize(fieldCount());
    row.status = RowStatus::Inserted;
    m_editBuffer = row;
    m_state = State::Insert;
}

void SqlQuery::edit()
{
    requireActive();
    // A second call keeps the buffer and what was typed into it.
    if (m_state != State::Browse)
        return;
    if (isEmpty())
        throw DbError(QStringLiteral("Cannot edit: the query has no records"));
    m_editBuffer = m_rows.at(m_row);
    m_state = State::Edit;
}

void SqlQuery::setValue(const QString &name, const QVariant &value)
{
    const int column = columnOrThrow(name);
    if (m_state != State::Edit && m_state != State::Insert)
        throw DbError(
            QStringLiteral("Cannot set field '%1': the query is not in edit or insert state").arg(name));
    m_editBuffer->values[column] = value;
}

void SqlQuery::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    CachedRow row = *m_editBuffer;
    if (m_state == State::Insert) {
        // The new record goes to the end of the rows and becomes the current one.
        row.changeOrder = ++m_changeCount;
        m_rows.append(row);
        m_row = int(m_rows.size()) - 1;
    } else {
        // The number moves on only when this edit changed something, so a row edited twice is sent
        // at its latest place.
        if (row.values != m_rows.at(m_row).values)
            row.changeOrder = ++m_changeCount;
        // A record not yet in the database stays Inserted, so one insert carries its final values.
        if (row.status != RowStatus::Inserted) {
            // Compared with the originals, not the last post: a field taken from 5 to 7 and back
            // to 5 needs no statement.
            const bool changed = !std::equal(row.values.begin(), row.values.end(), row.original.begin(),
                                             row.original.end(), sameValue);
            row.status = changed ? RowStatus::Modified : RowStatus::Unmodified;
        }
        m_rows[m_row] = row;
    }
    m_editBuffer.reset();
    m_state = State::Browse;
    m_eof = false;
}

void SqlQuery::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    m_editBuffer.reset();
    m_state = State::Browse;
}

void SqlQuery::deleteRecord()
{
    requireActive();
    // Deleting a record being inserted only drops it.
    const bool inserting = m_state == State::Insert;
    // An open edit is dropped, not posted, before the row goes.
    cancel();
    if (inserting)
        return;
    if (isEmpty())
        throw DbError(QStringLiteral("Cannot delete: the query has no records"));
    CachedRow row = m_rows.takeAt(m_row);
    if (row.status != RowStatus::Inserted) { // an insert never applied needs no statement
        row.status = RowStatus::Deleted;
        row.changeOrder = ++m_changeCount;
        m_deleted.append(row);
    }
    // The next row has moved into m_row; after the last row was deleted this steps back one, to -1
    // when none is left.
    if (m_row >= m_rows.size())
        m_row = int(m_rows.size()) - 1;
    m_eof = m_rows.isEmpty();
}

// Stays true after applyUpdates() until commitUpdates() or cancelUpdates(); an edit still in the
// buffer does not count.
bool SqlQuery::updatesPending() const
{
    if (!m_deleted.isEmpty())
        return true;
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [](const CachedRow &row) { return row.status != RowStatus::Unmodified; });
}

// A QTY changed from 5 to 7 gives QTY = 7 and OLD_QTY = 5, so a WHERE clause can find the row by
// what was read. The query's own binds are not included.
QHash<QString, QVariant> SqlQuery::bindsForRow(const CachedRow &row) const
{
    QHash<QString, QVariant> binds;
    for (int c = 0; c < fieldCount(); ++c) {
        const QString name = fieldName(c).toUpper();
        binds.insert(name, row.values.value(c));
        binds.insert(QStringLiteral("OLD_") + name, row.original.value(c));
    }
    return binds;
}

void SqlQuery::applyUpdates()
{
    requireActive();
    checkBrowseMode();

    // Points into m_rows and m_deleted, which must not change until the loop below is done.
    QVector<const CachedRow *> pending;
    for (const CachedRow &row : m_rows) {
        if (row.status != RowStatus::Unmodified)
            pending.append(&row);
    }
    for (const CachedRow &row : m_deleted)
        pending.append(&row);
    // Replays the changes as they were made: deleting a key and then inserting it again would
    // collide the other way round.
    std::sort(pending.begin(), pending.end(),
              [](const CachedRow *a, const CachedRow *b) { return a->changeOrder < b->changeOrder; });

    // No status changes here, so when a statement throws, every change is still pending for
    // another try.
    for (const CachedRow *row : pending) {
        const QStringList *lines = nullptr;
        QString kind;
        switch (row->status) {
        case RowStatus::Inserted:
            lines = &m_updateSql.insertSql;
            kind = QStringLiteral("insert");
            break;
        case RowStatus::Modified:
            lines = &m_updateSql.modifySql;
            kind = QStringLiteral("modify");
            break;
        case RowStatus::Deleted:
            lines = &m_updateSql.deleteSql;
            kind = QStringLiteral("delete");
            break;
        case RowStatus::Unmodified:
            continue;
        }
        if (lines->join(QString()).trimmed().isEmpty())
            throw DbError(QStringLiteral("No SQL to %1 a record").arg(kind));
        const Result result = run(*lines, bindsForRow(*row));
        // A statement that writes no row lost the change: the record was
        // changed or deleted by someone else since it was read.
        const bool writes = result.command == QLatin1String("INSERT") ||
                            result.command == QLatin1String("UPDATE") ||
                            result.command == QLatin1String("DELETE");
        // Other commands, such as a SELECT calling a server routine, are not held to a row count.
        if (writes && result.rowsAffected != 1)
            throw DbError(QStringLiteral("Update failed: the %1 statement changed %2 rows instead of one")
                              .arg(kind)
                              .arg(result.rowsAffected));
    }
}

// Sends nothing itself: call it once the applied changes are committed. Rows are renumbered as
// they now stand, the order a later cancelUpdates() restores.
void SqlQuery::commitUpdates()
{
    m_deleted.clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        CachedRow &row = m_rows[i];
        row.original = row.values;
        row.status = RowStatus::Unmodified;
        row.readIndex = i;
    }
    // A record being edited now compares with what was committed.
    if (m_state == State::Edit) {
        m_editBuffer->original = m_rows.at(m_row).original;
        // A buffer still marked Inserted would make post() mark the row for a second insert.
        m_editBuffer->status = RowStatus::Unmodified;
        m_editBuffer->readIndex = m_row;
    }
}

// With A, B, C read, B deleted and D added, D is skipped, B comes back from m_deleted, and the
// sort by readIndex gives A, B, C again.
void SqlQuery::cancelUpdates()
{
    cancel();
    QVector<CachedRow> restored;
    for (const QVector<CachedRow> *rows : {&m_rows, &m_deleted}) {
        for (CachedRow row : *rows) {
            if (row.status == RowStatus::Inserted)
                continue;
            row.values = row.original;
            row.status = RowStatus::Unmodified;
            restored.append(row);
        }
    }
    std::sort(restored.begin(), restored.end(),
              [](const CachedRow &a, const CachedRow &b) { return a.readIndex < b.readIndex; });
    m_rows = restored;
    m_deleted.clear();
    if (m_state == State::Inactive)
        return;
    // Dropped inserts may have left m_row past the end.
    m_row = m_rows.isEmpty() ? -1 : std::clamp(m_row, 0, int(m_rows.size()) - 1);
    m_eof = m_rows.isEmpty();
}

// Looks only at the open buffer: a new record counts once a field is not null, an edited one when
// it differs from its originals.
bool SqlQuery::recordModified() const
{
    if (m_state == State::Insert) {
        return std::any_of(m_editBuffer->values.begin(), m_editBuffer->values.end(),
                           [](const QVariant &v) { return !v.isNull(); });
    }
    if (m_state != State::Edit)
        return false;
    for (int c = 0; c < fieldCount(); ++c) {
        const QVariant &now = m_editBuffer->values.at(c);
        const QVariant &before = m_editBuffer->original.at(c);
        // Blobs compare by content; other fields as the text they show.
        const bool changed =
            fieldType(c) == FieldType::Blob ? !sameValue(now, before) : now.toString() != before.toString();
        if (changed)
            return true;
    }
    return false;
}

} // namespace db
