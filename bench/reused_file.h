// The large files of the benchmarks are kept between runs: filling a million rows takes
// longer than measuring them. A file is used again only when it opens and holds exactly
// the rows the benchmark fills.
#pragma once
#include "core/error.h"
#include "data/connection.h"
#include "data/recordset.h"
#include <QFileInfo>
#include <QString>

namespace bench {

inline bool ledgerFileReady(const QString& path, const QString& connString, long rows)
{
    if (!QFileInfo::exists(path))
        return false;
    try {
        db::Connection cn;
        cn.open(connString);
        db::Recordset rs;
        rs.open("select count(*) as n from ledger", &cn, db::adOpenStatic, db::adLockReadOnly);
        return rs.field("n").value().asInt() == rows;
    } catch (const core::Error&) {
        return false;
    }
}

}  // namespace bench
