/*
 * Joins the elements with commas inside braces, so an empty list gives "{}", an array without
 * elements.
 */
#include "ArrayText.h"

namespace db {

QString ArrayText::of(const QStringList &values)
{
    QStringList quoted;
    quoted.reserve(values.size());
    for (QString v : values) {
        // Backslashes are doubled first; in the other order, those added before the quotes would
        // be doubled too.
        v.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        quoted << QLatin1Char('"') + v + QLatin1Char('"');
    }
    return QLatin1Char('{') + quoted.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString ArrayText::of(const QList<qint64> &values)
{
    QStringList texts;
    texts.reserve(values.size());
    for (qint64 v : values)
        texts << QString::number(v);
    return QLatin1Char('{') + texts.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace db
