// The register queries of the division, run on the connection the caller gives.
#include "entry/family.h"
#include "core/convert.h"
#include "core/error.h"
#include "data/recordset.h"

namespace entry {

FamilyCount RecountFamily(db::Connection& cn)
{
    FamilyCount family;
    db::Recordset rs;
    rs.open("select relation,count(*) as x from members where valid=true group by relation order by relation",
            &cn, db::adOpenStatic, db::adLockReadOnly);
    for (; !rs.eof(); rs.moveNext()) {
        const int64_t count = core::CLng(rs.value("x"));
        // Grouping yields at most one row per relation, so each count is assigned rather than
        // added. A group with any other relation, Null among them, becomes 0 and is left out of
        // the family.
        switch (RelationId(rs.value("relation"))) {
        case RelationWife: family.WifeCount = count; break;
        case RelationSon: family.SonCount = count; break;
        case RelationDaughter: family.DaughterCount = count; break;
        default: break;
        }
    }
    rs.close();
    return family;
}

core::Variant RelationOfMember(db::Connection& cn, const QString& name)
{
    db::Recordset rs;
    // The name is bound as a parameter, so a quote inside it cannot break the statement. When
    // several members carry the name, the first row returned decides.
    rs.open("select relation from members where name = ?", &cn, db::adOpenStatic, db::adLockReadOnly,
            db::adCmdText, {db::Param::text(name)});
    if (rs.eof())
        throw core::Error(core::err::BofOrEof,
                          QStringLiteral("No member is named \"%1\".").arg(name));
    const core::Variant relation = rs.value("relation");
    rs.close();
    return relation;
}

int RelationId(const core::Variant& relation)
{
    if (!relation.isNumeric())
        return 0;
    // Compared as a double before the cast, so 2.5 gives 0 instead of being cut down to a son's 2.
    const double d = core::CDbl(relation);
    if (d == RelationWife || d == RelationSon || d == RelationDaughter)
        return int(d);
    return 0;
}

}  // namespace entry
