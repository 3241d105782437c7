#pragma once

#include "LabelComposer.h"

namespace db {
class Database;
}

// The composer return labels are printed with: the box's layout filled with
// the box's values and the station's (its scale setting as MAQUINA, the
// connected company). A template (ZPL) layout is composed at the resolution
// of the label printer of the station the connection works for (company and
// station read when the label is composed, so a station changed in the
// meantime counts), its values bound with the type they were read with; a
// register layout is composed as the station's own labels are, in the
// printers' code page. Every row the layout's statement returns is one
// label. Register layouts read in a transaction of their own: compose after
// the commit.
class ReturnLabelComposer
{
public:
    // The composer keeps a reference to the database: it must outlive it.
    static LabelComposer forStation(db::Database &database);
};
