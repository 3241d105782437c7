/*
 * Presents the rows of a query it does not own as a table for Qt views. reload() turns the column
 * list into a map from grid column to query field, and data() goes through that map. Cell values
 * are not cached but read from the query at each request, so the query object must outlive its use
 * here.
 */
#include "QueryTableModel.h"

#include "core/Formats.h"
#include "db/SqlQuery.h"

#include <QDateTime>

QueryTableModel::QueryTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void QueryTableModel::setQuery(const db::SqlQuery *query, const QVector<Column> &columns)
{
    m_query = query;
    m_columns = columns;
    reload();
}

void QueryTableModel::reload()
{
    // The reset makes attached views ask for the counts again. A null or inactive query leaves the
    // map empty, which gives a grid without rows or columns.
    beginResetModel();
    m_fieldIndexes.clear();
    if (m_query && m_query->isActive()) {
        if (m_columns.isEmpty()) {
            for (int c = 0; c < m_query->fieldCount(); ++c)
                m_fieldIndexes.append(c);
        } else {
            for (const Column &column : std::as_const(m_columns))
                m_fieldIndexes.append(m_query->fieldIndex(column.field));
        }
    }
    endResetModel();
}

int QueryTableModel::fieldIndex(int column) const
{
    // The default covers a column outside the map, so callers need no range check of their own.
    return m_fieldIndexes.value(column, -1);
}

QString QueryTableModel::fieldName(int column) const
{
    const int field = fieldIndex(column);
    return field >= 0 && m_query ? m_query->fieldName(field) : QString();
}

QString QueryTableModel::displayText(const QVariant &value)
{
    return Formats::cell(value);
}

int QueryTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_query || !m_query->isActive() || m_fieldIndexes.isEmpty())
        return 0;
    return m_query->recordCount();
}

int QueryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fieldIndexes.size());
}

QVariant QueryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_query)
        return {};
    const int field = fieldIndex(index.column());
    if (field < 0)
        return {};
    const QVariant value = m_query->value(index.row(), field);
    switch (role) {
    case Qt::DisplayRole:
        return displayText(value);
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole: {
        // Only doubles and 64-bit integers go to the right; a 32-bit int is aligned left like
        // text.
        const bool number = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong;
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < m_columns.size())
        return m_columns.at(section).title;
    return fieldName(section);
}
