/*
 * Composes labels from layouts stored in the database and prints them. compose loads the layout,
 * picks the template for the printer's resolution, binds the caller's parameters, runs the
 * statement read only and fills the template once per row. print then sends the finished labels
 * one by one and registers the layout's use. Because all labels are composed before the first is
 * sent, a missing parameter or an empty result throws with nothing printed.
 */
#include "ZplLabelLayout.h"

#include "ZplLabelComposer.h"
#include "ZplLabelError.h"
#include "core/SqlHelpers.h"
#include "db/Database.h"
#include "db/Result.h"
#include "db/SqlQuery.h"

#include <QCoreApplication>
#include <QDebug>
#include <QScopeGuard>

namespace {

// The context name is fixed text, so translations must be filed under ZplLabelLayout.
QString tr(const char *text)
{
    return QCoreApplication::translate("ZplLabelLayout", text);
}

// Used for messages after compose has accepted the code, so the fallback then stands for code 1.
QString resolucaoNome(const QString &codigo)
{
    if (codigo == QLatin1String("2"))
        return QStringLiteral("300 dpi");
    if (codigo == QLatin1String("3"))
        return QStringLiteral("600 dpi");
    return QStringLiteral("203 dpi");
}

// Runs the layout's statement read only. The extended protocol takes one
// statement only, so a stored statement cannot carry a second one (a
// COMMIT ending the read-only work, then a write): an extra typed
// parameter that the statement does not use keeps it on that protocol even
// when it has no binds of its own.
db::Result runReadOnly(db::Database &database, const QString &sql, const QVector<QVariant> &params)
{
    QVector<QVariant> values = params;
    // Added last, so the positions of the statement's own values do not shift.
    values.append(QVariant(qlonglong(0)));
    const bool nested = database.inTransaction();
    // A transaction cannot be started inside another, so within the caller's a savepoint bounds
    // the read-only part.
    if (nested) {
        database.execute(QStringLiteral("SAVEPOINT etiqueta_zpl_leitura"));
        auto undo = qScopeGuard([&] {
            try {
                // Going back to the savepoint also undoes the read-only setting made after it;
                // otherwise the caller's later writes would be refused. The release then removes
                // the savepoint itself, which a rollback to it leaves in place.
                database.execute(QStringLiteral("ROLLBACK TO SAVEPOINT etiqueta_zpl_leitura"));
                database.execute(QStringLiteral("RELEASE SAVEPOINT etiqueta_zpl_leitura"));
            } catch (const db::DbError &) {
                // The caller's transaction failed with the statement; it ends it.
            }
        });
        database.execute(QStringLiteral("SET TRANSACTION READ ONLY"));
        return database.execute(sql, values);
    }
    database.execute(QStringLiteral("START TRANSACTION READ ONLY"));
    // Runs on a normal return and on an exception alike, so the connection is not left inside this
    // transaction. Rolling back loses nothing, as the work only read.
    auto end = qScopeGuard([&] {
        try {
            database.execute(QStringLiteral("ROLLBACK"));
        } catch (const db::DbError &) {
            // A lost connection has ended the transaction already.
        }
    });
    return database.execute(sql, values);
}

} // namespace

ZplLabelLayout::ZplLabelLayout(db::Database &database) : m_db(database) {}

// Returns the station's resolution code without surrounding blanks. A station with no row, or with
// an empty field, gets "1", which compose maps to LAYOUT_ETIQUETA.
QString ZplLabelLayout::resolucaoEstacao(int codigoEmpresa, const QString &estacao)
{
    db::SqlQuery q(m_db);
    q.setSql(QStringList{QStringLiteral("SELECT RESOLUCAO_IMPRESSORA_ZEBRA"),
                         QStringLiteral("  FROM ZELTA_PCP.PARAMETRO_BALANCA"),
                         QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                         QStringLiteral("   AND ESTACAO = :ESTACAO")});
    q.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.bind(QStringLiteral("ESTACAO"), estacao);
    q.open();
    const QString codigo =
        q.isEmpty() ? QString() : q.value(QStringLiteral("RESOLUCAO_IMPRESSORA_ZEBRA")).toString().trimmed();
    return codigo.isEmpty() ? QStringLiteral("1") : codigo;
}

// Works with or without an open transaction and sends nothing to a printer. Each problem with the
// layout, its parameters or the result ends in a ZplLabelError; a database failure passes through
// as it is.
ZplLabelLayout::Composition ZplLabelLayout::compose(qint64 idLayout,
                                                    const TParametrosEtiquetaList &parametros,
                                                    const QString &resolucao, const QString &sqlOverride)
{
    const QString id = QString::number(idLayout);
    db::SqlQuery layout(m_db);
    layout.setSql(QStringList{
        QStringLiteral("SELECT L.SQL, L.LAYOUT_ETIQUETA, L.LAYOUT_ETIQUETA_300dpi, L.LAYOUT_ETIQUETA_600dpi"),
        QStringLiteral("  FROM ZELTA_VEN.LAYOUT_EXP L"),
        QStringLiteral(" WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP"),
        QStringLiteral("   AND L.NOVO_LAYOUT = 1")});
    layout.bind(QStringLiteral("ID_LAYOUT_EXP"), QVariant(qlonglong(idLayout)));
    layout.open();
    // A layout that exists without NOVO_LAYOUT = 1 is reported as not found as well.
    if (layout.isEmpty())
        throw ZplLabelError(tr("Layout Etiqueta (%1) não localizado. Por favor verifique.").arg(id));
    // Checked even when sqlOverride will replace the statement, so a layout must have one of its
    // own.
    if (layout.value(QStringLiteral("SQL")).toString().trimmed().isEmpty())
        throw ZplLabelError(
            tr("O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.").arg(id));

    // An empty or unknown code throws instead of falling back to 203 dpi, since a template drawn
    // for another resolution would print at the wrong size.
    const QString codigo = resolucao.trimmed();
    QString column;
    if (codigo == QLatin1String("1"))
        column = QStringLiteral("LAYOUT_ETIQUETA");
    else if (codigo == QLatin1String("2"))
        column = QStringLiteral("LAYOUT_ETIQUETA_300DPI");
    else if (codigo == QLatin1String("3"))
        column = QStringLiteral("LAYOUT_ETIQUETA_600DPI");
    else
        throw ZplLabelError(
            tr("A resolução (%1) da impressora da estação não tem Código ZPL no Layout Etiqueta (%2). "
               "Por favor verifique.")
                .arg(codigo, id));
    const QString templ = layout.value(column).toString();
    if (templ.trimmed().isEmpty())
        throw ZplLabelError(
            tr("O campo Código ZPL %1 do Layout Etiqueta (%2) está vazio. Por favor verifique.")
                .arg(resolucaoNome(codigo), id));

    // An override of blanks alone counts as none.
    const QString sql =
        sqlOverride.trimmed().isEmpty() ? layout.value(QStringLiteral("SQL")).toString() : sqlOverride;
    const db::PositionalSql positional = db::toPositional(sql);
    QVector<const TParametrosEtiqueta *> entries;
    // All names are looked up before a value is converted, so a missing parameter is reported
    // ahead of one that does not fit. The pointers stay valid because the list is not changed
    // here.
    for (const QString &name : positional.names) {
        const TParametrosEtiqueta *entry = parametros.GetParam(name);
        if (!entry)
            throw ZplLabelError(tr("Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto "
                                   "na Rotina de Impressão")
                                    .arg(name, id));
        entries << entry;
    }
    QVector<QVariant> values;
    for (const TParametrosEtiqueta *entry : entries) {
        QVariant bound;
        // Must be checked before the value is used, because a failed conversion may leave a
        // partial result in it.
        if (!TParametrosEtiquetaList::valorParaBind(*entry, &bound))
            throw ZplLabelError(tr("Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3")
                                    .arg(entry->nome, entry->valor.toString())
                                    .arg(int(entry->tipoDados)));
        values << bound;
    }

    const db::Result rows = runReadOnly(m_db, positional.sql, values);
    // No rows is an error and not an empty print run, so the operator learns why no label came
    // out.
    if (rows.rows.isEmpty())
        throw ZplLabelError(
            tr("O Comando SQL do Layout Etiqueta (%1) não retornou dados: nenhuma etiqueta a imprimir.")
                .arg(id));

    Composition composition;
    composition.idLayout = idLayout;
    composition.resolucao = codigo;
    // Same order as the values in each row, which the composer matches by index.
    const QStringList columns(rows.columnNames.cbegin(), rows.columnNames.cend());
    for (const QVector<QVariant> &row : rows.rows) {
        ZplLabelComposer::Label label = ZplLabelComposer::compose(templ, columns, row);
        // A warning does not hold the label back. It goes to the log and to the caller, naming
        // layout and column but not the value.
        for (const QString &c : label.warnings) {
            const QString warning =
                QStringLiteral(
                    "layout %1, column %2: printer command or control characters replaced in the value")
                    .arg(id, c);
            qWarning().noquote() << "ZPL label:" << warning;
            composition.warnings << warning;
        }
        composition.labels << label.bytes;
    }
    return composition;
}

QStringList ZplLabelLayout::print(const Composition &composition, const QString &porta,
                                  const PrinterPort::Options &options)
{
    // Paper cannot be rolled back: labels sent before the commit could show data that is never
    // saved.
    if (m_db.inTransaction())
        throw ZplLabelError(tr("As etiquetas são impressas depois de gravar: há uma transação aberta."));
    QStringList files;
    int sent = 0;
    QString failure;
    for (const QByteArray &label : composition.labels) {
        // A label of blanks alone is neither sent nor counted as printed.
        if (label.trimmed().isEmpty())
            continue;
        const PrintResult result = PrinterPort::send(porta, label + "\r\n", options);
        // The first failure stops the run, so the labels after it are not sent.
        if (!result.ok) {
            failure = result.error;
            break;
        }
        ++sent;
        if (!result.file.isEmpty())
            files << result.file;
    }
    // Registered before the failure is thrown, because labels already printed count as use. With
    // three labels and a failure on the second, one was sent: the use is recorded, then the error
    // goes to the caller.
    if (sent > 0)
        RegistraUsoLayout(m_db, composition.idLayout);
    if (!failure.isEmpty())
        throw ZplLabelError(failure); // in the operator's words, naming the port
    return files;
}

// Composes and prints in one call. A blank resolution is looked up for the current company and
// station. The result is true whenever the call returns; failures come as exceptions, so callers
// must catch those and not test for false.
bool ZplLabelLayout::ImprimeEtiquetaZPL(const TParametrosEtiquetaList &parametros, const QString &porta,
                                        const QString &sqlOverride, const QString &resolucao, qint64 idLayout,
                                        const PrinterPort::Options &options)
{
    const QString codigo =
        resolucao.trimmed().isEmpty() ? resolucaoEstacao(EmpresaAtual(m_db), NomeEstacao()) : resolucao;
    print(compose(idLayout, parametros, codigo, sqlOverride), porta, options);
    return true;
}
