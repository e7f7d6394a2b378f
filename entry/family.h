// What the division reads from the register: the valid members counted by relation,
// and one member's relation looked up by name.
#pragma once
#include "entry/division.h"
#include "core/variant.h"
#include <QString>

namespace db { class Connection; }

namespace entry {

// The valid wives, sons and daughters of the register; every call counts from zero.
FamilyCount RecountFamily(db::Connection& cn);

// The relation of the member carrying that name, Null when the row holds none. A name
// no member carries raises an Error, which aborts a recording that asks for it.
core::Variant RelationOfMember(db::Connection& cn, const QString& name);

// The relation as the division reads it: 1, 2 or 3, or 0 for anything else (Null and
// out-of-range values included), which has no share.
int RelationId(const core::Variant& relation);

}  // namespace entry
