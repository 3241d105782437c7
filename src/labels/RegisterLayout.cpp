/*
 * Reads a layout from the database and runs its data statement to produce the finished label
 * bytes. The work goes in a fixed order within one read-only transaction: the layout's SQL, its
 * fields, a run without rows to learn the column types, then the composed statement whose rows
 * become labels. The composer writes the SQL and the text; this code only supplies fields, columns
 * and bound values. Problems are thrown as database errors, so a caller gets the whole list of
 * labels or none.
 */
#include "RegisterLayout.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "db/Transaction.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("RegisterLayout", text);
}

} // namespace

RegisterLayout::RegisterLayout(db::Database &database) : m_db(database) {}

// The sort matters to the composer, which starts a new line whenever the register number changes
// from one field to the next; unsorted fields would break one register over several lines.
QList<RegisterLayoutComposer::Field> RegisterLayout::fields(qint64 id)
{
    db::SqlQuery campos(m_db);
    campos.setSql(QStringList{
        QStringLiteral(
            "SELECT l.id_layout_exp_campo, l.ordem, l.tipo, l.formato, l.tamanho, l.conteudo, l.nome,"),
        QStringLiteral("       r.ordem AS ordem_registro, r.fixo"),
        QStringLiteral("  FROM zelta_ven.layout_exp_campo l"),
        QStringLiteral(
            "  JOIN zelta_ven.layout_exp_registro r ON r.id_layout_exp_registro = l.id_layout_exp_registro"),
        QStringLiteral(" WHERE r.id_layout_exp = CAST(:ID_LAYOUT_EXP AS bigint)"),
        QStringLiteral(" ORDER BY r.ordem, l.ordem"),
    });
    campos.bind(QStringLiteral("ID_LAYOUT_EXP"), id);
    campos.open();
    QList<RegisterLayoutComposer::Field> out;
    for (campos.first(); !campos.eof(); campos.next()) {
        RegisterLayoutComposer::Field f;
        // From here on a register is known by its order, not its id.
        f.registro = campos.value(QStringLiteral("ORDEM_REGISTRO")).toInt();
        f.fixo = campos.value(QStringLiteral("FIXO")).toInt() == 1;
        f.valor = campos.value(QStringLiteral("TIPO")).toString() == QLatin1String("V");
        f.formato = campos.value(QStringLiteral("FORMATO")).toString();
        f.tamanho = campos.value(QStringLiteral("TAMANHO")).toInt();
        f.conteudo = campos.value(QStringLiteral("CONTEUDO")).toString();
        out << f;
    }
    return out;
}

QList<QByteArray> RegisterLayout::labels(qint64 id, const QHash<QString, QVariant> &values)
{
    // Read-only needs a transaction of its own; inside someone else's it
    // would only be a savepoint, and the labels would go out before that
    // work is committed.
    if (m_db.inTransaction())
        throw db::DbError(tr("As etiquetas só são impressas depois de gravada a pesagem."));
    db::Transaction leitura(m_db);
    // SET LOCAL ends with the transaction, so the time-out does not stay on the shared connection;
    // a bare number is read as milliseconds.
    m_db.execute(
        QStringLiteral("SET TRANSACTION READ ONLY; SET LOCAL statement_timeout = %1").arg(m_timeoutMs));

    db::SqlQuery layout(m_db);
    layout.setSql(
        QStringLiteral("SELECT sql FROM zelta_ven.layout_exp WHERE id_layout_exp = CAST(:ID AS bigint)"));
    layout.bind(QStringLiteral("ID"), id);
    layout.open();
    if (layout.isEmpty())
        throw db::DbError(tr("O Layout (%1) não está cadastrado.").arg(id));
    const QString dataSql = layout.value(QStringLiteral("SQL")).toString().trimmed();
    if (dataSql.isEmpty())
        throw db::DbError(tr("O Layout (%1) não tem SQL.").arg(id));

    const QList<RegisterLayoutComposer::Field> campos = fields(id);

    // The data statement once, only for its columns and their types.
    db::SqlQuery dados(m_db);
    // The line break before the closing bracket keeps a trailing "--" comment in the layout's SQL
    // from swallowing it. LIMIT 0 returns no rows but still describes the columns.
    dados.setSql(QStringLiteral("SELECT * FROM (\n") + dataSql + QStringLiteral("\n) AS dados LIMIT 0"));
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        dados.bind(it.key(), it.value());
    dados.open();
    QList<RegisterLayoutComposer::Column> columns;
    for (int c = 0; c < dados.fieldCount(); ++c)
        columns << RegisterLayoutComposer::Column{dados.fieldName(c), dados.fieldType(c)};

    QString error;
    const RegisterLayoutComposer::Statement statement =
        RegisterLayoutComposer::compose(campos, columns, dataSql, &error);
    if (!error.isEmpty())
        throw db::DbError(error);

    db::SqlQuery etiquetas(m_db);
    etiquetas.setSql(statement.sql);
    // The composed statement contains the data statement again, so it needs the same values bound
    // a second time.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        etiquetas.bind(it.key(), it.value());
    etiquetas.open();
    QList<QByteArray> out;
    for (int r = 0; r < etiquetas.recordCount(); ++r) {
        QVector<QVariant> row;
        for (int c = 0; c < etiquetas.fieldCount(); ++c)
            row << etiquetas.value(r, c);
        out << RegisterLayoutComposer::label(statement.registros, row);
    }
    // Nothing was written, so there is nothing to commit; the rows are already in out as bytes.
    leitura.rollback();
    return out;
}
