#pragma once

#include "weighing/ProductionEntryList.h"

#include <QDate>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <vector>

// What the benchmarks share: percentiles of timings, today's list with an
// order selected as the operator selects it, and the administrator's
// connection.
namespace BenchSupport {

inline double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const size_t i = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[i];
}

inline bool selectOrder(ProductionEntryList &list, qint64 idLinha, qint64 idOrdem)
{
    list.FormShow();
    list.selecionaLinha(idLinha);
    list.data = QDate::currentDate();
    return list.Localizar() && list.selecionaOrdem(idOrdem);
}

// The plant administrator's conninfo: the one given, or the operator's with
// the administrator's user (same server, same password file).
inline QString adminConninfo(const QString &operatorConninfo, const QString &given = QString())
{
    if (!given.isEmpty())
        return given;
    return QString(operatorConninfo)
        .replace(QRegularExpression(QStringLiteral("user=\\S+")), QStringLiteral("user=pesagem_admin"));
}

} // namespace BenchSupport
