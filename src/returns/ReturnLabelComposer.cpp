#include "ReturnLabelComposer.h"

#include "core/SqlHelpers.h"
#include "db/Database.h"
#include "labels/TParametrosEtiquetaList.h"
#include "labels/ZplLabelLayout.h"

namespace {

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

} // namespace

LabelComposer ReturnLabelComposer::forStation(db::Database &database)
{
    return [&database](qint64 idLayout, const QVariantMap &params) {
        TParametrosEtiquetaList parametros;
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            parametros.Add(it.key(), it.value(), tipoDoValor(it.value()));
        ZplLabelLayout layout(database);
        const QString resolucao = layout.resolucaoEstacao(EmpresaAtual(database), NomeEstacao());
        const ZplLabelLayout::Composition composicao = layout.compose(idLayout, parametros, resolucao);
        QByteArray bytes;
        for (const QByteArray &etiqueta : composicao.labels) {
            if (etiqueta.trimmed().isEmpty())
                continue;
            bytes += etiqueta;
            bytes += "\r\n";
        }
        return bytes;
    };
}
