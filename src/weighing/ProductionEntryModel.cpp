/*
 * Presents the order query of ProductionEntryList as a Qt table, optionally with heading rows
 * between groups. reload builds a map from grid rows to query rows and from columns to field
 * positions; data, total and the row conversions work through these maps. Cell values are not
 * copied but read from the query on demand, so reload must follow whenever the query is opened
 * again or sorted, or the maps no longer fit its rows.
 */
#include "ProductionEntryModel.h"

#include "ProductionEntryList.h"
#include "core/Formats.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHash>

namespace {

// The order must follow the Column enum, since the column number is the index here. The assertion
// below checks the count, not the order, so two swapped names would go unnoticed.
const char *const FieldNames[] = {
    "ID_TABELA_PCP",
    "DESCRICAO_TABELA_PCP",
    "DESCRICAO_LOCAL",
    "CODIGO_PRODUTO",
    "DESCRICAO_PRODUTO",
    "QUANTIDADE",
    "PESADAS",
    "CODIGO_UNIDADE_MEDIDA",
    "PLACA",
    "SITUACAO_TABELA_PCP",
    "SITUACAO_OP",
    "SITUACAO",
    "DATA_ABATE",
    "DESC_QUEBRA",
};
static_assert(std::size(FieldNames) == ProductionEntryModel::ColumnCount);

} // namespace

ProductionEntryModel::ProductionEntryModel(ProductionEntryList &list, QObject *parent)
    : QAbstractTableModel(parent), m_list(list)
{
}

QString ProductionEntryModel::fieldName(int column)
{
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(FieldNames[column]) : QString();
}

// The row and field maps change between beginResetModel and endResetModel, so views drop their old
// indexes. A closed query leaves both maps empty, which gives a grid without rows.
void ProductionEntryModel::reload()
{
    beginResetModel();
    const db::SqlQuery &query = m_list.Q_PesagemDesossa;
    m_rows.clear();
    m_fieldIndex.clear();
    m_grouped = m_list.groupedByOrder();
    const int count = query.isActive() ? query.recordCount() : 0;
    if (query.isActive()) {
        for (int c = 0; c < ColumnCount; ++c)
            m_fieldIndex << query.fieldIndex(fieldName(c));
    }
    if (!m_grouped) {
        for (int r = 0; r < count; ++r)
            m_rows.append({r, QString()});
    } else {
        // Groups in order of first appearance, whatever the sort order.
        const int quebra = m_fieldIndex.value(ColDescQuebra, -1);
        // captions keeps the order of first appearance, which QHash does not. For query rows 0, 1,
        // 2 with captions 10, 20, 10 the grid becomes heading 10, rows 0 and 2, heading 20, row 1.
        QStringList captions;
        QHash<QString, QVector<int>> members;
        for (int r = 0; r < count; ++r) {
            const QString caption = quebra >= 0 ? query.value(r, quebra).toString() : QString();
            if (!members.contains(caption))
                captions << caption;
            members[caption].append(r);
        }
        for (const QString &caption : captions) {
            m_rows.append({-1, caption});
            for (int r : members.value(caption))
                m_rows.append({r, QString()});
        }
    }
    endResetModel();
}

// Grid and query rows differ once headings are present, so a grid selection must pass through here
// before it is used as a record number. A row out of range gives -1, as a heading does.
int ProductionEntryModel::queryRow(int gridRow) const
{
    return gridRow >= 0 && gridRow < m_rows.size() ? m_rows[gridRow].queryRow : -1;
}

// Headings store -1, so the argument must be a real query row. The result is -1 when the row is
// not in the grid.
int ProductionEntryModel::gridRow(int queryRow) const
{
    for (int g = 0; g < m_rows.size(); ++g) {
        if (m_rows[g].queryRow == queryRow)
            return g;
    }
    return -1;
}

// Sums the query rows, not the grid rows, so headings add nothing. A NULL counts as 0, and a
// column whose field is not in the query totals 0.
double ProductionEntryModel::total(int column) const
{
    double sum = 0;
    const int field = m_fieldIndex.value(column, -1);
    if (field < 0)
        return 0;
    const db::SqlQuery &query = m_list.Q_PesagemDesossa;
    for (int r = 0; r < query.recordCount(); ++r)
        sum += query.value(r, field).toDouble();
    return sum;
}

// The table is flat: a valid parent is a cell, and cells have no children.
int ProductionEntryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ProductionEntryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(ColumnCount);
}

// A column whose field is absent from the query yields a null value, shown as an empty cell.
QVariant ProductionEntryModel::cell(int row, int column) const
{
    const int field = m_fieldIndex.value(column, -1);
    return field < 0 ? QVariant() : m_list.Q_PesagemDesossa.value(row, field);
}

QVariant ProductionEntryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int row = queryRow(index.row());
    if (row < 0) {
        // A group heading shows the order it gathers; the view spans it.
        if (role == Qt::DisplayRole && index.column() == 0)
            return m_rows[index.row()].heading;
        if (role == Qt::FontRole) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return QVariant();
    }
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant value = cell(row, column);
        // Tested before the formatting, so a NULL quantity appears blank and not as a formatted
        // zero.
        if (value.isNull())
            return QString();
        if (column == ColQuantidade || column == ColPesadas)
            return Formats::quantity(value.toDouble());
        if (column == ColDataAbate)
            return value.toDate().toString(Formats::shortDate());
        return value.toString();
    }
    case Qt::TextAlignmentRole:
        if (column == ColQuantidade || column == ColPesadas)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    case Qt::ForegroundRole:
        // The colour depends on the order's situation codes and the list's configuration, so it is
        // the same across the row.
        switch (m_list.rowTextColour(row)) {
        case ProductionEntryList::TextColour::Gray:
            return QBrush(Qt::gray);
        case ProductionEntryList::TextColour::Black:
            return QBrush(Qt::black);
        case ProductionEntryList::TextColour::Green:
            return QBrush(QColor(0, 128, 0));
        case ProductionEntryList::TextColour::Default:
            return QVariant();
        }
        return QVariant();
    default:
        return QVariant();
    }
}

// Some captions are shared: three situation columns have the same title, and the group column
// repeats that of the order id.
QVariant ProductionEntryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case ColIdTabelaPcp:
    case ColDescQuebra:
        return tr("O. P.");
    case ColDescricaoTabelaPcp:
        return tr("Descrição OP");
    case ColDescricaoLocal:
        return tr("Procedência");
    case ColCodigoProduto:
        return tr("Produto");
    case ColDescricaoProduto:
        return tr("Descrição");
    case ColQuantidade:
        return tr("Programada");
    case ColPesadas:
        return tr("Realizada");
    case ColUnidade:
        return tr("Und.");
    case ColPlaca:
        return tr("Placa");
    case ColSituacaoTabelaPcp:
    case ColSituacaoOp:
    case ColSituacao:
        return tr("Situação");
    case ColDataAbate:
        return tr("Data Abate");
    default:
        return QVariant();
    }
}
