#pragma once

#include <QStringList>

// SQL the confirmation of a weighing reads before it records.
//
// Statement        Binds
// ---------------  -----------------------------------------------------
// produto()        :CODIGO_PRODUTO (the typed product, as a number)
namespace ConfirmacaoSql {
QStringList produto();
} // namespace ConfirmacaoSql
