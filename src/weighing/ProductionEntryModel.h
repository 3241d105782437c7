#pragma once

#include <QAbstractTableModel>
#include <QVector>

class ProductionEntryList;

// The production-entry list's grid: one row per production order of the
// list query, or, for lines of type 'I', grouped by order ("O. P."): each
// group starts with a heading row the view spans over all columns.
class ProductionEntryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        ColIdTabelaPcp,
        ColDescricaoTabelaPcp,
        ColDescricaoLocal,
        ColCodigoProduto,
        ColDescricaoProduto,
        ColQuantidade,
        ColPesadas,
        ColUnidade,
        ColPlaca,
        ColSituacaoTabelaPcp,
        ColSituacaoOp,
        ColSituacao,
        ColDataAbate,
        ColDescQuebra,
        ColumnCount
    };

    explicit ProductionEntryModel(ProductionEntryList &list, QObject *parent = nullptr);

    // Re-reads the list query's rows (after every search or sort).
    void reload();
    bool grouped() const { return m_grouped; }
    // The list query's field behind a column.
    static QString fieldName(int column);
    // The query row behind a grid row; -1 for a group heading.
    int queryRow(int gridRow) const;
    int gridRow(int queryRow) const;
    bool isGroupHeading(int gridRow) const { return queryRow(gridRow) < 0 && gridRow < m_rows.size(); }
    // Footer sums of "Programada" and "Realizada".
    double total(int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct GridRow
    {
        int queryRow; // -1 for a group heading
        QString heading;
    };

    QVariant cell(int queryRow, int column) const;

    ProductionEntryList &m_list;
    bool m_grouped = false;
    QVector<GridRow> m_rows;
    QVector<int> m_fieldIndex;
};
