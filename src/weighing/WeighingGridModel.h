#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QVector>

namespace db {
class Database;
}

// The grid of an order's weighings (Q_Principal), read a page at a time.
//
// open() reads the newest page only; the view asks for more as it scrolls
// (canFetchMore()/fetchMore()), each page continuing below the last row read
// (keyset pagination), so opening costs the same whatever the order's size,
// and every weighing of the order can still be reached. A weighing recorded
// here is added at the top with prependWeighing(), which reads that row
// alone instead of reopening the grid.
class WeighingGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        QString field; // a column of Q_Principal
        QString title;
    };

    static constexpr int DefaultPageSize = 200;

    explicit WeighingGridModel(db::Database &database, QObject *parent = nullptr);

    // The columns of the station's grid, the label column titled as given.
    static QVector<Column> stationColumns(const QString &labelTitle);
    void setColumns(const QVector<Column> &columns);

    int pageSize() const { return m_pageSize; }
    void setPageSize(int rows);

    // Shows the weighings of the order (location 0 = every location),
    // reading the newest page.
    void open(qint64 idOrdemProducao, qint64 idLocalProducao = 0);
    void clear();
    bool isOpen() const { return m_open; }

    // Reads the weighing and shows it first. False when it is not a weighing
    // of the order and location, or is already shown.
    bool prependWeighing(qint64 idPesagemDesossa);
    // Takes a reversed weighing out of the grid; false when it is not shown.
    bool removeWeighing(qint64 idPesagemDesossa);

    // Rows read so far.
    bool isEmpty() const { return m_rows.isEmpty(); }
    bool hasField(const QString &field) const { return fieldIndex(field) >= 0; }
    // A field of Q_Principal of a row read (null when unknown).
    QVariant value(int row, const QString &field) const;
    qint64 idAt(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex &parent = QModelIndex()) override;

    // A value as the grid shows it in a column of that field: "Peso" as
    // "##,###,##0.000", NUMERO as "0000", dates "dd/mm/yyyy" (with the time
    // when it is not midnight).
    static QString displayText(const QString &field, const QVariant &value);

private:
    struct Page
    {
        QVector<QVector<QVariant>> rows;
        QVector<QString> fields;
        bool more = false; // rows follow this page
    };

    Page readPage(const QVariant &numeroAntes, qint64 idAntes);
    void adoptFields(const QVector<QString> &fields);
    void resolveColumns();
    int fieldIndex(const QString &field) const;

    db::Database *m_db;
    QVector<Column> m_columns;
    QVector<int> m_columnFields;  // index into a row per grid column, -1 when absent
    QHash<QString, int> m_fields; // upper-cased field name -> index in a row
    QVector<QVector<QVariant>> m_rows;
    QSet<qint64> m_ids;
    int m_pageSize = DefaultPageSize;
    qint64 m_ordem = 0;
    qint64 m_local = 0;
    bool m_open = false;
    bool m_atEnd = true;
    // Where the next page starts: the number (null when it has none) and id
    // of the last row read by page.
    QVariant m_cursorNumero;
    qint64 m_cursorId = 0;
};
