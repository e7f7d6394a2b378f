// The family of the entry and generator benchmarks: a new database made by the program's
// own creation in a folder of its own, the shared connection open on it, and twelve
// members (two wives, five sons and five daughters) named "member 00" to "member 11".
#pragma once
#include "core/app.h"
#include "core/variant.h"
#include "data/param.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "startup/engine_state.h"
#include <QString>

namespace bench {

// False when the database could not be made.
inline bool openTwelveMemberDatabase(const QString& folder, const QString& name, const QString& password)
{
    core::App::setPath(folder);
    if (!engine::CreateDb(name, password))
        return false;
    db::Connection& cn = engine::DbConnection;
    cn.open(engine::ConnectionStringFor(core::App::join(folder, name + ".mdb"), password));
    const int relations[12] = {1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3};
    for (int i = 0; i < 12; ++i)
        cn.execute("insert into members (name, sex, relation, [group], valid) values (?, ?, ?, ?, ?)",
                   {db::Param::text(QString("member %1").arg(i, 2, 10, QChar('0'))),
                    db::Param(core::Variant::byte(relations[i] == 2 ? 1 : 2)),
                    db::Param(core::Variant::byte(uint8_t(relations[i]))),
                    db::Param(core::Variant::byte(uint8_t(1 + i % 4))), db::Param::boolean(true)});
    return true;
}

}  // namespace bench
