/*
 * Feeds a Qt table view with an order's weighings, read from the database in pages and kept in
 * memory as raw rows. Opening sets the order, the location and a cursor, the number and id of the
 * last row read by page; later fetches continue from that cursor and skip ids already shown. The
 * set of ids runs beside the rows, so an insert or a removal has to change both. Cells are found
 * by field name through a map taken from the page query, which keeps the grid's columns
 * independent of the SQL's column order. Fetching and prepending need a successful open first.
 */
#include "WeighingGridModel.h"

#include "weighing/sql/PesagemDesossaDetalheSql.h"
#include "core/Formats.h"
#include "db/SqlQuery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <limits>

namespace Sql = PesagemDesossaDetalheSql;

namespace {

const QString IdField = QStringLiteral("ID_PESAGEM_DESOSSA");
const QString NumeroField = QStringLiteral("NUMERO");

} // namespace

WeighingGridModel::WeighingGridModel(db::Database &database, QObject *parent)
    : QAbstractTableModel(parent), m_db(&database),
      m_columns(stationColumns(QCoreApplication::translate("WeighingGridModel", "Etiqueta Rastreabilidade")))
{
}

QVector<WeighingGridModel::Column> WeighingGridModel::stationColumns(const QString &labelTitle)
{
    auto tr = [](const char *text) { return QCoreApplication::translate("WeighingGridModel", text); };
    return {{QStringLiteral("ESPECIE"), tr("Espécie")},
            {QStringLiteral("NUMERO"), tr("Número")},
            {QStringLiteral("PESO"), tr("Peso")},
            {QStringLiteral("SIGLA"), tr("Sigla")},
            {QStringLiteral("TIPIFICACAO"), tr("Tipificação")},
            {QStringLiteral("QUALIDADE"), tr("Qualidade")},
            {QStringLiteral("FORMA_ENTRADA"), tr("Forma Entrada")},
            {QStringLiteral("ETIQUETA_RASTREABILIDADE"), labelTitle},
            {QStringLiteral("CODIGO_PRODUTO"), tr("Produto")},
            {QStringLiteral("DESCRICAO_PRODUTO"), tr("Descrição")},
            {QStringLiteral("USUARIO"), tr("Usuário")},
            {QStringLiteral("DATA_MOVIMENTO"), tr("Data")}};
}

// The fields are resolved again against the last result read. Before the first open() they resolve
// to -1, and adoptFields() settles them when a page arrives.
void WeighingGridModel::setColumns(const QVector<Column> &columns)
{
    beginResetModel();
    m_columns = columns;
    resolveColumns();
    endResetModel();
}

void WeighingGridModel::setPageSize(int rows)
{
    // At least 1: with 0 a page would keep no row yet still report that more follow, and the
    // cursor would never advance. A new size counts from the next read; rows already shown stay.
    m_pageSize = qMax(1, rows);
}

// The field map, order and location stay behind, so hasField() still answers from the last result.
// The false m_open is what stops fetchMore() and prependWeighing() from reading for the old order.
void WeighingGridModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_ids.clear();
    m_open = false;
    m_atEnd = true;
    endResetModel();
}

void WeighingGridModel::open(qint64 idOrdemProducao, qint64 idLocalProducao)
{
    beginResetModel();
    m_rows.clear();
    m_ids.clear();
    m_ordem = idOrdemProducao;
    m_local = qMax<qint64>(0, idLocalProducao);
    // Closed until the page has arrived: if the read throws, the grid stays empty with nothing
    // more to fetch.
    m_open = false;
    m_atEnd = true;
    // After a row without number and above every id: the page starts at
    // the newest weighing.
    m_cursorNumero = QVariant();
    m_cursorId = std::numeric_limits<qint64>::max();
    try {
        const Page page = readPage(m_cursorNumero, m_cursorId);
        // Must come before the fieldIndex() calls below, which use this map. The names are adopted
        // even when no row came, so an order without weighings still gets its columns resolved.
        adoptFields(page.fields);
        for (const QVector<QVariant> &row : page.rows) {
            m_rows.append(row);
            m_ids.insert(row.at(fieldIndex(IdField)).toLongLong());
        }
        m_open = true;
        m_atEnd = !page.more;
        if (!page.rows.isEmpty()) {
            const QVector<QVariant> &last = page.rows.last();
            m_cursorNumero = last.at(fieldIndex(NumeroField));
            m_cursorId = last.at(fieldIndex(IdField)).toLongLong();
        }
    } catch (...) {
        // A reset once begun has to be ended before the error leaves, or attached views would wait
        // for it forever.
        endResetModel();
        throw;
    }
    endResetModel();
}

WeighingGridModel::Page WeighingGridModel::readPage(const QVariant &numeroAntes, qint64 idAntes)
{
    db::SqlQuery query(*m_db);
    // The cursor's number decides the statement: in SQL a comparison with null is never true, so
    // continuing among rows without number needs a condition of its own.
    if (numeroAntes.isNull()) {
        query.setSql(Sql::principalPaginaDepoisDeSemNumero());
    } else {
        query.setSql(Sql::principalPaginaDepoisDeNumero());
        query.bind(QStringLiteral("NUMERO_ANTES"), numeroAntes);
    }
    query.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), m_ordem);
    query.bind(QStringLiteral("ID_LOCAL_PRODUCAO"), m_local);
    query.bind(QStringLiteral("ID_ANTES"), idAntes);
    // One row more than a page tells whether anything follows.
    query.bind(QStringLiteral("LIMITE"), m_pageSize + 1);
    query.open();
    Page page;
    // With a page size of 200 the query asks for 201 rows: 201 back means more follow and the last
    // is dropped here, to be read again by the next page; 200 back means the end.
    page.more = query.recordCount() > m_pageSize;
    for (int c = 0; c < query.fieldCount(); ++c)
        page.fields.append(query.fieldName(c));
    const int rows = qMin(query.recordCount(), m_pageSize);
    page.rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QVector<QVariant> row;
        row.reserve(query.fieldCount());
        for (int c = 0; c < query.fieldCount(); ++c)
            row.append(query.value(r, c));
        page.rows.append(row);
    }
    return page;
}

void WeighingGridModel::adoptFields(const QVector<QString> &fields)
{
    m_fields.clear();
    for (int i = 0; i < fields.size(); ++i)
        m_fields.insert(fields.at(i).toUpper(), i);
    resolveColumns();
}

void WeighingGridModel::resolveColumns()
{
    m_columnFields.clear();
    for (const Column &column : m_columns)
        m_columnFields.append(fieldIndex(column.field));
}

int WeighingGridModel::fieldIndex(const QString &field) const
{
    return m_fields.value(field.toUpper(), -1);
}

bool WeighingGridModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_open && !m_atEnd;
}

void WeighingGridModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // If this read throws, the cursor and the end mark are unchanged, so the same page can be
    // asked for again.
    const Page page = readPage(m_cursorNumero, m_cursorId);
    m_atEnd = !page.more;
    if (page.rows.isEmpty())
        return;
    const int idColumn = fieldIndex(IdField);
    const QVector<QVariant> &last = page.rows.last();
    // The cursor follows the page as read, before rows already shown are dropped. Otherwise a page
    // with nothing new would leave it in place and be read again and again.
    m_cursorNumero = last.at(fieldIndex(NumeroField));
    m_cursorId = last.at(idColumn).toLongLong();
    // A weighing added at the top may sort further down: it stays where it is.
    QVector<QVector<QVariant>> fresh;
    for (const QVector<QVariant> &row : page.rows) {
        if (!m_ids.contains(row.at(idColumn).toLongLong()))
            fresh.append(row);
    }
    if (fresh.isEmpty())
        return;
    beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + fresh.size() - 1));
    for (const QVector<QVariant> &row : fresh) {
        m_rows.append(row);
        m_ids.insert(row.at(idColumn).toLongLong());
    }
    endInsertRows();
}

bool WeighingGridModel::prependWeighing(qint64 idPesagemDesossa)
{
    if (!m_open || m_ids.contains(idPesagemDesossa))
        return false;
    db::SqlQuery query(*m_db);
    query.setSql(Sql::principalPesagem());
    query.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), m_ordem);
    query.bind(QStringLiteral("ID_LOCAL_PRODUCAO"), m_local);
    query.bind(IdField, idPesagemDesossa);
    query.open();
    if (query.isEmpty())
        return false;
    // Rows are read by position through the page query's map, so this statement must return its
    // fields in the same order as the page statements.
    QVector<QVariant> row;
    for (int c = 0; c < query.fieldCount(); ++c)
        row.append(query.value(0, c));
    // The cursor is not moved: paging still continues below the last row read by page.
    beginInsertRows(QModelIndex(), 0, 0);
    m_rows.prepend(row);
    m_ids.insert(idPesagemDesossa);
    endInsertRows();
    return true;
}

// The cursor holds its own copy of number and id, so taking out even the last row read does not
// disturb the next page.
bool WeighingGridModel::removeWeighing(qint64 idPesagemDesossa)
{
    if (!m_ids.contains(idPesagemDesossa))
        return false;
    const int idColumn = fieldIndex(IdField);
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows.at(r).at(idColumn).toLongLong() == idPesagemDesossa) {
            beginRemoveRows(QModelIndex(), r, r);
            m_rows.removeAt(r);
            m_ids.remove(idPesagemDesossa);
            endRemoveRows();
            return true;
        }
    }
    return false;
}

QVariant WeighingGridModel::value(int row, const QString &field) const
{
    const int column = fieldIndex(field);
    if (row < 0 || row >= m_rows.size() || column < 0)
        return {};
    return m_rows.at(row).at(column);
}

// Gives 0 for a row out of range, because an empty QVariant converts to 0.
qint64 WeighingGridModel::idAt(int row) const
{
    return value(row, IdField).toLongLong();
}

int WeighingGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int WeighingGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString WeighingGridModel::displayText(const QString &field, const QVariant &value)
{
    if (value.isNull())
        return {};
    if (field.compare(QLatin1String("PESO"), Qt::CaseInsensitive) == 0)
        return Formats::number(value.toDouble(), 3, true);
    // 7 shows as 0007; 12345 is wider than the four digits and shows whole.
    if (field.compare(NumeroField, Qt::CaseInsensitive) == 0)
        return QStringLiteral("%1").arg(value.toLongLong(), 4, 10, QLatin1Char('0'));
    // The mode is stored as its code and named in the station's language.
    if (field.compare(QLatin1String("FORMA_ENTRADA"), Qt::CaseInsensitive) == 0) {
        // A code other than these three, blank included, is shown as Balança; a null never gets
        // here and stays blank.
        const QString codigo = value.toString().trimmed();
        if (codigo == QLatin1String("M"))
            return tr("Manual");
        if (codigo == QLatin1String("L"))
            return tr("Leitor");
        if (codigo == QLatin1String("A"))
            return tr("Leitor/Bal");
        return tr("Balança");
    }
    return Formats::cell(value);
}

QVariant WeighingGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    // A grid column whose field is not in the result gives blank cells instead of an error.
    const int field = m_columnFields.value(index.column(), -1);
    const QVariant value = field < 0 ? QVariant() : m_rows.at(index.row()).at(field);
    switch (role) {
    case Qt::DisplayRole:
        return displayText(m_columns.at(index.column()).field, value);
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole: {
        // Goes by the type the value arrived in, not by the column, so digits held as text are
        // aligned left.
        const bool number = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong;
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant WeighingGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_columns.size())
        return {};
    return m_columns.at(section).title;
}
