// A share table of a million rows for the benchmarks: a thousand shares over ten years
// (one in seven invalid) among fifty members, doubled by copying until it is large
// enough, and, when asked for, the fifty members themselves.
#pragma once
#include "core/datetime.h"
#include "data/param.h"
#include "startup/engine_state.h"
#include <QString>

namespace bench {

// Returns the number of share rows written (at least atLeast). The members are added
// only when asked for: a benchmark may have its own.
inline long seedLedger(long atLeast, bool withMembers = true)
{
    engine::DbConnection.beginTrans();
    for (int i = 0; i < 1000; ++i)
        engine::DbConnection.execute(
            "insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, enteredon, "
            "enteredby, transactiondetail, paymentdetail, paymentmethod, gtype) values (?,?,?,?,?,?,?,?,?,?,?,?,?)",
            {db::Param::text(QString("Member %1").arg(i % 50)), db::Param::lng(i), db::Param::boolean(i % 2 == 0),
             db::Param::currency(12.5 + i), db::Param::currency(100.25 + i), db::Param::boolean(i % 7 != 0),
             db::Param::date(core::Variant(core::DateTime::fromParts(2015 + i % 10, 1 + i % 12, 1 + i % 28))),
             db::Param::date(core::Variant(core::DateTime::fromParts(2020, 1, 1, 10, 0, 0))), db::Param::text("bench"),
             db::Param::text("rent"), db::Param::text("cash"), db::Param::text("cash"), db::Param::lng(11 + i % 9)});
    long rows = 1000;
    for (; rows < atLeast; rows *= 2)
        engine::DbConnection.execute(
            "insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, enteredon, "
            "enteredby, transactiondetail, paymentdetail, paymentmethod, gtype) select name, transactionid, "
            "creditordebit, amount, totalamount, valid, ddate, enteredon, enteredby, transactiondetail, paymentdetail, "
            "paymentmethod, gtype from ledger");
    for (int m = 0; withMembers && m < 50; ++m)
        engine::DbConnection.execute("insert into members (name, sex, relation, dob, [group], valid) values (?, 1, 2, ?, 1, true)",
                                     {db::Param::text(QString("Member %1").arg(m)),
                                      db::Param::date(core::Variant(core::DateTime::fromParts(1980, 1, 1)))});
    engine::DbConnection.commitTrans();
    return rows;
}

}  // namespace bench
