/*
 * Rewrites a list query's statement so that it is ordered by one chosen column, then runs it
 * again. Only the part from the sort marker on is cut and rebuilt, so the filter lines above it
 * survive a change of order.
 */
#include "QuerySort.h"

#include "db/SqlQuery.h"

#include <QCursor>
#include <QGuiApplication>

const QString QuerySort::WhereMarker = QStringLiteral("/* Clausula WHERE */");
const QString QuerySort::OrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

namespace {

// Shows the wait cursor for its lifetime, so every way out restores it.
class WaitCursor
{
public:
    WaitCursor() : m_shown(qGuiApp != nullptr)
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_shown;
};

} // namespace

QStringList QuerySort::sortedSql(const QStringList &lines, const QString &fieldName)
{
    QStringList result = lines;

    int marker = -1;
    // Searching from the end finds the last marker, so the same text higher up, for instance
    // inside a nested statement, is left alone.
    for (int i = result.size() - 1; i >= 0; --i) {
        if (result.at(i).contains(OrderByMarker)) {
            marker = i;
            break;
        }
    }

    // The statement itself starts on line 0, so a marker there is not a sort section.
    if (marker > 0)
        result.erase(result.begin() + marker, result.end());
    else
        result.append(WhereMarker);

    result.append(OrderByMarker);
    result.append(QStringLiteral("ORDER BY ") + quotedName(fieldName));
    return result;
}

QString QuerySort::quotedName(const QString &fieldName)
{
    QString inner = fieldName;
    // Doubling keeps a quote inside the name from ending the identifier early: a"b becomes "a""b".
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

void QuerySort::sortByField(db::SqlQuery &query, const QString &fieldName)
{
    WaitCursor wait;
    query.setSql(sortedSql(query.sql(), fieldName)); // closes the query
    query.open();
}
