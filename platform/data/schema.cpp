// Look-ups in the schema description.
#include "data/schema.h"

namespace db {

// Scans in declared order, so the first of two names differing only in case wins; the pointer is
// good only while the list stays unchanged.
const Column* Table::column(const QString& n) const
{
    for (const Column& c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const Table* Schema::table(const QString& n) const
{
    for (const Table& t : tables)
        if (t.name.compare(n, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

}  // namespace db
