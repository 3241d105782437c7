/*
 * A linear search that ignores case; of two equal names the first wins.
 */
#include "Result.h"

namespace db {

int Result::columnIndex(const QString &name) const
{
    for (int i = 0; i < columnNames.size(); ++i) {
        if (columnNames.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace db
