#pragma once

#include <QAbstractTableModel>
#include <QVector>

namespace db {
class SqlQuery;
}

// A read-only grid over the rows of an open query: the columns given, or
// every column of the query titled by its name.
class QueryTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        QString field;
        QString title;
    };

    explicit QueryTableModel(QObject *parent = nullptr);

    // Shows query's rows (not owned; null shows nothing). Call reload()
    // whenever the query is opened again.
    void setQuery(const db::SqlQuery *query, const QVector<Column> &columns = {});
    void reload();

    // The query's column behind a grid column; -1 when absent.
    int fieldIndex(int column) const;
    QString fieldName(int column) const;

    // A value as the grids show it: dates "dd/mm/yyyy" (with the time when
    // it is not midnight), numbers with the process decimal separator.
    static QString displayText(const QVariant &value);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const db::SqlQuery *m_query = nullptr;
    QVector<Column> m_columns;
    QVector<int> m_fieldIndexes;
};
