// Declared field types: a query whose columns are expressions (a formatted date, a sum,
// a sub-select) carries its own list of logical types, because SQLite reports none for
// them and the first value read is no guide when a column is empty or mixed. Held values
// are converted once, as they are read, so every reader sees the declared kind.
#include "recordset_p.h"
#include "core/convert.h"
#include "core/error.h"

namespace db {

namespace {

core::Variant asDeclared(const core::Variant& v, int type)
{
    if (v.isNull() || v.isEmpty()) return v;
    switch (type) {
    case adBoolean: return v.type() == core::VarType::Boolean ? v : core::Variant(core::CBool(v));
    case adCurrency: return v.type() == core::VarType::Currency ? v : core::Variant(core::CCur(v));
    case adInteger: return v.type() == core::VarType::Long ? v : core::Variant::lng(core::CLng(v));
    case adDate: return v.type() == core::VarType::Date ? v : core::Variant(core::CDate(v));
    case adVarWChar: return v.type() == core::VarType::String ? v : core::Variant(core::CStr(v));
    default: return v;
    }
}

}  // namespace

namespace rs {

void applyDeclaredTypes(RecordsetImpl& d)
{
    for (size_t c = 0; c < d.cols.size(); ++c) {
        const int t = d.cols[c].declaredType;
        if (!t) continue;
        for (auto& r : d.rows) r->values[c] = asDeclared(r->values[c], t);
        if (d.streamHasRow) d.streamRow.values[c] = asDeclared(d.streamRow.values[c], t);
    }
}

}  // namespace rs

void Recordset::declareFieldTypes(const std::vector<int>& adoTypes)
{
    d->requireOpen();
    if (adoTypes.size() != d->cols.size())
        throw core::Error(3001, QStringLiteral("Arguments are of the wrong type, are out of acceptable range, "
                                               "or are in conflict with one another."));
    for (size_t c = 0; c < adoTypes.size(); ++c) d->cols[c].declaredType = adoTypes[c];
    rs::applyDeclaredTypes(*d);
    rs::notifyRows(*d);
}

}  // namespace db
