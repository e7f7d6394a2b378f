// The new database and its seeded members.
#include "fresh_file.h"
#include "names.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "core/app.h"
#include "core/convert.h"
#include "data/connection.h"
#include "data/recordset.h"
#include <QDir>

namespace crashloop {

// Sets the application path before CreateDb, which is given no folder, and then opens DbFileName
// under that same folder. The seeded members go in over one connection, and the first sn in
// settings becomes the baseline, or 0 when that table has no row.
bool MakeFreshFile(const QString& folder, const QString& password, Baseline& base)
{
    core::App::setPath(folder);
    if (!engine::CreateDb("tolvane", password))
        return false;
    db::Connection cn;
    cn.open(engine::ConnectionStringFor(QDir(folder).filePath(DbFileName), password));
    // Only name, sex and relation vary; the group, validity and birth date are the same for all.
    for (const SeedMember& m : SeedMembers)
        cn.execute("insert into members (name, sex, relation, [group], valid, dob) values (?, ?, ?, 1, true, ?)",
                   {db::Param::text(core::Variant(QString::fromLatin1(m.name))), db::Param::integer(m.sex),
                    db::Param::integer(m.relation),
                    db::Param::date(core::Variant(core::DateTime::fromParts(1980, 1, 1)))});
    db::Recordset rs;
    rs.open("select sn from settings", &cn, db::adOpenStatic, db::adLockReadOnly);
    base.sn = rs.eof() ? 0 : core::CLng(rs.field(0).value());
    rs.close();
    cn.close();
    return true;
}

}  // namespace crashloop
