/*
 * Fills the translated order captions with values and cuts the result to MaxCaption characters.
 */
#include "DataTexts.h"

#include <QCoreApplication>

namespace DataTexts {

QString descricaoOp(qint64 idTabelaPcp, const QString &descricaoTabela)
{
    // One arg() call replaces both places at once, so a "%1" inside the description stays as text.
    return QCoreApplication::translate("DataTexts", "OP: %1 - %2")
        .arg(QString::number(idTabelaPcp), descricaoTabela)
        .left(MaxCaption);
}

QString descricaoOp(qint64 idTabelaPcp, const QString &codigoProduto, const QString &descricaoProduto)
{
    return QCoreApplication::translate("DataTexts", "OP: %1 Produto: %2 - %3")
        .arg(QString::number(idTabelaPcp), codigoProduto, descricaoProduto)
        .left(MaxCaption);
}

} // namespace DataTexts
