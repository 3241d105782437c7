#pragma once

#include <QString>

// Texts the station builds from data, such as a production order's caption
// in the station's list of orders: the words are the interface language's,
// the values the data's. Statements return the values in columns of their
// own and the station composes the text here, never in SQL.
namespace DataTexts {

// The longest caption the order lists keep.
constexpr int MaxCaption = 200;

// An order of a PCP table without a product of its own: "OP: 123 - DESCRICAO".
QString descricaoOp(qint64 idTabelaPcp, const QString &descricaoTabela);
// An order of one product: "OP: 123 Produto: 4567 - DESCRICAO DO PRODUTO".
QString descricaoOp(qint64 idTabelaPcp, const QString &codigoProduto, const QString &descricaoProduto);

} // namespace DataTexts
