#pragma once

#include <QCoreApplication>
#include <QString>

namespace db {
class Database;
}

// Products quartered at the station: a carcass piece of such a product
// without a quarter becomes a quarter and its box when it is weighed, under
// the active carcass-rail (tendal) order of the company. Reads only; the
// recording creates the quarter and consumes its box in one transaction.
class AutomaticQuartering
{
    Q_DECLARE_TR_FUNCTIONS(AutomaticQuartering)

public:
    AutomaticQuartering(db::Database &db, int codigoEmpresa);

    // Whether the product (by its code) is quartered automatically here.
    bool produtoQuarteioAutomatico(const QString &codigoProduto);
    // The active carcass-rail production table of the company, or 0.
    qint64 LocalizaOPTendal();
    // The refusal when there is none.
    QString mensagemSemTendal() const;

private:
    db::Database *m_db;
    int m_codigoEmpresa;
};
