#pragma once

#include "BandReport.h"

#include <QDateTime>

namespace db {
class SqlQuery;
}

// "Relação Inconsistências Contabilização": the accounting inconsistencies of
// the session, one line each, under the company and the period.
class AccountingInconsistencyReport
{
public:
    QString empresa;
    QString periodo;
    QDateTime emissao;

    reports::BandReport relatorio() const;
    // One row per inconsistency of the open query, in its order.
    static QVector<reports::ReportRow> linhas(const db::SqlQuery &query);
};
