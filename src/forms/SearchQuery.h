#pragma once

#include "db/SqlQuery.h"

#include <QStringList>
#include <QVariantMap>
#include <memory>

// The statement behind the search dialog (TF_PesquisaGlobal5): the caller's
// SELECT wrapped so that a filter and an order can be added, one item per
// line:
//   SELECT * FROM (
//   <the caller's statement>
//   ) PESQUISA
//   /* Clausula WHERE */
//   [WHERE <column expression> <predicate>]
//   /* Clausula ORDER BY */
//   [ORDER BY "<column>"]
// A filter names one of the query's own columns, quoted; the typed value
// is always a bound parameter, never part of the statement's text.
class SearchQuery
{
public:
    // The operators of the list, in its order.
    enum Operator
    {
        Iniciado,
        Finalizado,
        Contendo,
        Igual,
        Menor,
        MenorIgual,
        Maior,
        MaiorIgual,
        Diferente,
        OperatorCount
    };
    enum class CaseOption
    {
        Upper,     // "&Maiúsculas"
        Lower,     // "Mi&núsculas"
        Identical, // "&Idêntico"
    };

    // The bind that carries the typed value.
    static const QString ValueBind; // "PESQUISA_VALOR"

    // The comparison of a filter: its text and the value bound to ValueBind.
    struct Predicate
    {
        QString sql;
        QString value;
    };
    // "Iniciado": LIKE value%; "Finalizado": LIKE %value; "Contendo":
    // LIKE %value%; the others compare with the value. The value is trimmed.
    static Predicate Predicado(int operatorIndex, const QString &value);
    // The quoted column, in Upper()/Lower() by the case option; as text
    // where the comparison is a LIKE or a case change.
    static QString columnExpression(const QString &column, int operatorIndex, CaseOption caseOption);
    // The value as compared: in the case of the option.
    static QString caseValue(const QString &value, CaseOption caseOption);
    // The wrapped statement for a caller's SELECT, ordered by orderField when given.
    static QStringList wrappedSql(const QString &sql, const QString &orderField);
    // lines with the filter between the markers replaced by filterLine.
    static QStringList filteredSql(const QStringList &lines, const QString &filterLine);
    // Columns named ROWID (any case) are never shown nor offered.
    static bool isRowId(const QString &name);

    explicit SearchQuery(db::Database &database);

    // Opens the caller's statement with its binds. Errors propagate.
    void open(const QString &sql, const QVariantMap &params, const QString &orderField);
    void close();
    bool isActive() const { return m_query->isActive(); }
    const db::SqlQuery &query() const { return *m_query; }
    QStringList columnNames() const;

    // Filters by one of the query's columns; returns the number of rows.
    // When the statement fails, the rows shown before stay.
    int search(const QString &column, int operatorIndex, CaseOption caseOption, const QString &value);
    // Orders by one of the query's columns, keeping the filter.
    void sort(const QString &column);

private:
    void reopen(const QStringList &lines, const QVariantMap &binds);

    db::Database *m_db;
    std::unique_ptr<db::SqlQuery> m_query;
    QVariantMap m_params; // the caller's binds
    QVariantMap m_binds;  // the caller's binds and the filter's value
};
