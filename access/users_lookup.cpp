// Lookups of users on the main database through the shared scratch recordset.
#include "access/users_lookup.h"
#include "core/variant.h"
#include "data/recordset.h"
#include "startup/engine_state.h"

namespace useraccess {

void OpenOnMainDb(const QString& sql, const db::Params& params)
{
    engine::SqlText = sql;
    // Whatever an earlier lookup left in the shared recordset is dropped here, so callers must
    // have finished with its rows.
    engine::SharedRecordset = db::Recordset();
    engine::SharedRecordset.open(engine::SqlText, engine::ConnString, db::adOpenStatic,
                                 db::adLockOptimistic, db::adCmdText, params);
}

void ReleaseSharedRecordset()
{
    if (engine::SharedRecordset.isOpen())
        engine::SharedRecordset.close();
    engine::SharedRecordset = db::Recordset();
}

core::Variant ReadOneValue(const QString& sql, const QString& field, const db::Params& params)
{
    OpenOnMainDb(sql, params);
    // Read before the release below, which replaces the recordset; the eof test comes first
    // because an empty result has no row to read.
    const core::Variant value = engine::SharedRecordset.eof() ? core::Variant::null()
                                                               : engine::SharedRecordset.value(field);
    ReleaseSharedRecordset();
    return value;
}

void LoadMaxUserRank()
{
    // An aggregate without grouping returns one row even from an empty table, so Null then comes
    // from max itself, not from the eof branch.
    engine::MaxUserRank = ReadOneValue(QStringLiteral("select max(rank) as maxrank from users "),
                                       QStringLiteral("maxrank"));
}

bool HoldsHighestRank()
{
    LoadMaxUserRank();
    // Equal ranks pass: with a maximum of 3, rank 3 gives true and rank 2 false.
    return !core::lessThan(engine::CurrentUserRank, engine::MaxUserRank);
}

}  // namespace useraccess
