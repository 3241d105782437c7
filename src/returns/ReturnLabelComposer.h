#pragma once

#include "LabelComposer.h"

namespace db {
class Database;
}

// The composer return labels are printed with: the box's template (ZPL)
// layout filled with the box's values, at the resolution of the label
// printer of the station the connection works for (company and station read
// when the label is composed, so a station changed in the meantime counts).
// The label's values are the layout statement's parameters, bound with the
// type they were read with; every row the statement returns is one label.
class ReturnLabelComposer
{
public:
    // The composer keeps a reference to the database: it must outlive it.
    static LabelComposer forStation(db::Database &database);
};
