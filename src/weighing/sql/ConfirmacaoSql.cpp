#include "ConfirmacaoSql.h"

namespace ConfirmacaoSql {

// The typed product: what the weighing records and its gross weight, which
// the weight limits are a share of.
QStringList produto()
{
    return {
        QStringLiteral("SELECT SEQUENCIAL_PRODUTO, DESCRICAO, COALESCE(PESO_BRUTO, 0) PESO_BRUTO"),
        QStringLiteral("  FROM ZELTA_VEN.PRODUTO"),
        QStringLiteral(" WHERE CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS bigint)"),
    };
}

} // namespace ConfirmacaoSql
