/*
 * Builds and runs the filtered and sorted form of a caller's SELECT. open() wraps the statement
 * and adds the marker lines; search() and sort() take the lines of the current query, replace
 * their own section and pass the result to reopen(). That method runs it on a new query object,
 * which takes the old one's place only after it has opened. m_binds holds the values of the
 * statement now open, so a sort can repeat the filter's value.
 */
#include "SearchQuery.h"

#include "QuerySort.h"

#include <stdexcept>

const QString SearchQuery::ValueBind = QStringLiteral("PESQUISA_VALOR");

SearchQuery::Predicate SearchQuery::Predicado(int operatorIndex, const QString &value)
{
    static const char *const comparisons[] = {"=", "<", "<=", ">", ">=", "<>"};
    const QString trimmed = value.trimmed();
    const QString bind = QLatin1Char(':') + ValueBind;
    switch (operatorIndex) {
    case Iniciado:
        return {QStringLiteral("LIKE ") + bind, trimmed + QLatin1Char('%')};
    case Finalizado:
        return {QStringLiteral("LIKE ") + bind, QLatin1Char('%') + trimmed};
    case Contendo:
        return {QStringLiteral("LIKE ") + bind, QLatin1Char('%') + trimmed + QLatin1Char('%')};
    default:
        // The table starts at Igual, so MenorIgual (5) less Igual (3) picks entry 2, "<=". The
        // check comes first because a negative index or one from OperatorCount up would read
        // outside the table.
        if (operatorIndex < Igual || operatorIndex >= OperatorCount)
            throw std::invalid_argument("unknown search operator");
        return {QString::fromLatin1(comparisons[operatorIndex - Igual]) + QLatin1Char(' ') + bind, trimmed};
    }
}

QString SearchQuery::columnExpression(const QString &column, int operatorIndex, CaseOption caseOption)
{
    const QString quoted = QuerySort::quotedName(column);
    // The three LIKE operators come first in the enum, so one comparison tells them from the rest;
    // reordering the enum would break this.
    const bool like = operatorIndex <= Contendo;
    // LIKE, Upper() and Lower() work on text; a number or a date is
    // compared by its text, as the plant's server does.
    const QString text = QStringLiteral("CAST(") + quoted + QStringLiteral(" AS varchar)");
    switch (caseOption) {
    case CaseOption::Upper:
        return QStringLiteral("Upper(") + text + QLatin1Char(')');
    case CaseOption::Lower:
        return QStringLiteral("Lower(") + text + QLatin1Char(')');
    case CaseOption::Identical:
        break;
    }
    return like ? text : quoted;
}

QString SearchQuery::caseValue(const QString &value, CaseOption caseOption)
{
    // Takes the same option as columnExpression(), so that both sides are folded alike: with
    // Upper, "abc" is bound as "ABC" and compared with Upper(...).
    switch (caseOption) {
    case CaseOption::Upper:
        return value.toUpper();
    case CaseOption::Lower:
        return value.toLower();
    case CaseOption::Identical:
        break;
    }
    return value;
}

QStringList SearchQuery::wrappedSql(const QString &sql, const QString &orderField)
{
    // The wrapper lets a filter name the result columns, aliases included, and keeps its WHERE
    // apart from the clauses of the caller's statement.
    QStringList lines{QStringLiteral("SELECT * FROM (")};
    lines << sql.split(QLatin1Char('\n'));
    // PostgreSQL needs a name for a sub-select.
    lines << QStringLiteral(") PESQUISA") << QuerySort::WhereMarker << QuerySort::OrderByMarker;
    if (!orderField.isEmpty())
        lines << QStringLiteral("ORDER BY ") + QuerySort::quotedName(orderField);
    return lines;
}

QStringList SearchQuery::filteredSql(const QStringList &lines, const QString &filterLine)
{
    QStringList result = lines;
    qsizetype where = -1;
    qsizetype orderBy = -1;
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (result.at(i).contains(QuerySort::WhereMarker))
            where = i;
        if (result.at(i).contains(QuerySort::OrderByMarker))
            orderBy = i;
    }
    if (where < 0)
        where = orderBy >= 0 ? orderBy : result.size();
    else if (orderBy > where)
        result.erase(result.begin() + where, result.begin() + orderBy);
    else
        result.removeAt(where);
    // Both inserts use the same position, so the marker, put in second, ends up above the filter.
    result.insert(where, filterLine);
    result.insert(where, QuerySort::WhereMarker);
    return result;
}

bool SearchQuery::isRowId(const QString &name)
{
    return name.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0;
}

SearchQuery::SearchQuery(db::Database &database)
    : m_db(&database), m_query(std::make_unique<db::SqlQuery>(database))
{
}

void SearchQuery::open(const QString &sql, const QVariantMap &params, const QString &orderField)
{
    // Unlike search() and sort(), a failed open() does not keep the former rows, since they are
    // closed first.
    close();
    m_params = params;
    m_binds = params;
    reopen(wrappedSql(sql, orderField), m_binds);
}

void SearchQuery::close()
{
    m_query->close();
}

QStringList SearchQuery::columnNames() const
{
    QStringList names;
    for (int c = 0; c < m_query->fieldCount(); ++c)
        names << m_query->fieldName(c);
    return names;
}

int SearchQuery::search(const QString &column, int operatorIndex, CaseOption caseOption, const QString &value)
{
    // Only the statement's own columns reach its text.
    if (!columnNames().contains(column) || isRowId(column))
        throw std::invalid_argument("the search names a column the query does not have");
    const Predicate predicate = Predicado(operatorIndex, caseValue(value, caseOption));
    const QString filter = QStringLiteral("WHERE ") + columnExpression(column, operatorIndex, caseOption) +
                           QLatin1Char(' ') + predicate.sql;
    QVariantMap binds = m_params;
    binds.insert(ValueBind, predicate.value);
    reopen(filteredSql(m_query->sql(), filter), binds);
    return m_query->recordCount();
}

void SearchQuery::sort(const QString &column)
{
    if (!columnNames().contains(column))
        throw std::invalid_argument("the sort names a column the query does not have");
    reopen(QuerySort::sortedSql(m_query->sql(), column), m_binds);
}

void SearchQuery::reopen(const QStringList &lines, const QVariantMap &binds)
{
    auto next = std::make_unique<db::SqlQuery>(*m_db);
    next->setSql(lines);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        next->bind(it.key(), it.value());
    next->open(); // on failure the current rows stay
    // This destroys the former query object, so a pointer or reference taken from query() has to
    // be fetched again after each successful search or sort.
    m_query = std::move(next);
    m_binds = binds;
}
