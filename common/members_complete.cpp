// The walk stops at the first fault; the count is read only to require two members, since
// one heir alone leaves nothing to divide.
#include "common/members_complete.h"
#include "data/recordset.h"
#include "startup/engine_state.h"

namespace engine {

namespace {

bool isOneOf(const core::Variant& v, std::initializer_list<int> allowed)
{
    for (int n : allowed)
        if (core::equals(v, core::Variant(n)))
            return true;
    return false;
}

bool columnAtFault(const QString& column, const core::Variant& v)
{
    if (column == "name")
        return v.isNull() || core::equals(v, core::Variant(""));
    if (column == "relation")
        return !isOneOf(v, {1, 2, 3});
    if (column == "sex")
        return !isOneOf(v, {1, 2});
    if (column == "group")
        return v.isNull();
    return false;
}

}  // namespace

bool MembersComplete()
{
    SqlText = "select * from members where valid=true";
    db::Recordset rs;
    rs.open(SqlText, &DbConnection, db::adOpenStatic, db::adLockOptimistic);
    bool fault = false;
    for (; !fault && !rs.eof(); rs.moveNext()) {
        for (int i = 0; !fault && i < rs.fieldCount(); ++i) {
            db::Field& f = rs.field(i);
            fault = columnAtFault(f.name(), f.value());
        }
    }
    const bool complete = !fault && rs.recordCount() > 1;
    rs.close();
    return complete;
}

}  // namespace engine
