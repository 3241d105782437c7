/*
 * Supplies a composer that turns a box's values and a layout number into printer bytes for this
 * station. Each call looks up the layout, adds the station's own values to a copy of the box's,
 * and then takes one of two paths: ZplLabelLayout when NOVO_LAYOUT is 1, RegisterLayout otherwise.
 * Both may give several labels, which are joined into one byte array. A layout that is not found,
 * or is inactive on the RegisterLayout path, ends in an exception with the operator's text.
 */
#include "ReturnLabelComposer.h"

#include "core/SqlHelpers.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "labels/RegisterLayout.h"
#include "labels/TParametrosEtiquetaList.h"
#include "labels/ZplLabelLayout.h"

#include <QCoreApplication>

#include <stdexcept>

namespace {

// Goes by the type the variant holds, not by its content: the text "123" is Text, while a qint64
// 123 is Integer. The empty QVariant() that ReturnLabel stores for fields without a value falls to
// the default.
db::FieldType tipoDoValor(const QVariant &valor)
{
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return db::FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return db::FieldType::Numeric;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return db::FieldType::DateTime;
    case QMetaType::QString:
        return db::FieldType::Text;
    default:
        // Nulls and anything else: the server types it from where it is used.
        return db::FieldType::Unknown;
    }
}

// The station's scale setting (MAQUINA): the one of the station's name.
QVariant maquina(db::Database &database, const QString &estacao)
{
    db::SqlQuery q(database);
    // MIN returns a row even when no station matches, so an unknown station gives a null value,
    // and of several matches the lowest number is taken. Upper and lower case are treated alike:
    // "pc01" finds "PC01".
    q.setSql(QStringLiteral("SELECT MIN(ID_PARAMETRO_BALANCA) FROM ZELTA_PCP.PARAMETRO_BALANCA "
                            "WHERE UPPER(ESTACAO) = UPPER(CAST(:ESTACAO AS varchar))"));
    q.bind(QStringLiteral("ESTACAO"), estacao);
    q.open();
    return q.isEmpty() ? QVariant() : q.value(0);
}

} // namespace

LabelComposer ReturnLabelComposer::forStation(db::Database &database)
{
    // The database is captured by reference, so it must outlive the returned composer and its
    // copies.
    return [&database](qint64 idLayout, const QVariantMap &valoresCaixa) {
        db::SqlQuery tipo(database);
        tipo.setSql(QStringLiteral("SELECT NOVO_LAYOUT, ETIQUETA_ATIVA FROM ZELTA_VEN.LAYOUT_EXP "
                                   "WHERE ID_LAYOUT_EXP = CAST(:ID AS bigint)"));
        tipo.bind(QStringLiteral("ID"), idLayout);
        tipo.open();
        if (tipo.isEmpty())
            throw std::runtime_error(
                QCoreApplication::translate("ReturnLabelComposer", "Verifique a existência do Layout Informado(%1)!")
                    .arg(idLayout)
                    .toStdString());
        const bool template_ = tipo.value(QStringLiteral("NOVO_LAYOUT")).toInt() == 1;

        QVariantMap params = valoresCaixa;
        const int empresaConectada = EmpresaAtual(database);
        // insert replaces an existing key, so the station's values win over any that the caller
        // supplied under these names.
        params.insert(QStringLiteral("EMPRESA_CONECTADA"), empresaConectada);
        params.insert(QStringLiteral("MAQUINA"), maquina(database, NomeEstacao()));
        // A box without a production line has no company. The connected one then stands in under
        // both names, so with company 3 connected CODIGO_EMPRESA and EMPRESA are both 3.
        if (params.value(QStringLiteral("CODIGO_EMPRESA")).isNull()) {
            params.insert(QStringLiteral("CODIGO_EMPRESA"), empresaConectada);
            params.insert(QStringLiteral("EMPRESA"), empresaConectada);
        }

        QByteArray bytes;
        if (!template_) {
            // Tested on this path only. A null ETIQUETA_ATIVA converts to 0 and counts as
            // inactive.
            if (tipo.value(QStringLiteral("ETIQUETA_ATIVA")).toInt() == 0)
                throw std::runtime_error(QCoreApplication::translate(
                                             "ReturnLabelComposer",
                                             "O Layout Informado(%1) encontra-se inativo! Por favor, verifique!")
                                             .arg(idLayout)
                                             .toStdString());
            QHash<QString, QVariant> valores;
            for (auto it = params.cbegin(); it != params.cend(); ++it)
                valores.insert(it.key(), it.value());
            for (const QByteArray &etiqueta : RegisterLayout(database).labels(idLayout, valores))
                bytes += etiqueta;
            return bytes;
        }

        TParametrosEtiquetaList parametros;
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            parametros.Add(it.key(), it.value(), tipoDoValor(it.value()));
        ZplLabelLayout layout(database);
        // Looked up by the connected company and this station, not by the box's company, which may
        // differ.
        const QString resolucao = layout.resolucaoEstacao(empresaConectada, NomeEstacao());
        const ZplLabelLayout::Composition composicao = layout.compose(idLayout, parametros, resolucao);
        for (const QByteArray &etiqueta : composicao.labels) {
            // Skipping blank labels avoids sending a line break on its own: "A", an empty label
            // and "B" become "A\r\nB\r\n".
            if (etiqueta.trimmed().isEmpty())
                continue;
            bytes += etiqueta;
            bytes += "\r\n";
        }
        return bytes;
    };
}
