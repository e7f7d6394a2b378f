// The data layer in one include: connections, recordsets, parameters, the schema
// description and whole-file operations, over an encrypted SQLite file.
//
//   db::Connection cn;
//   cn.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/path/tolvane.mdb;"
//           "Jet OLEDB:Database Password=secret");
//   cn.beginTrans();
//   cn.execute("update settings set sn=sn+1");
//   cn.execute("insert into [general] (transactionid, amount, ddate) values (?, ?, ?)",
//              {db::Param::lng(7), db::Param::currency(core::Currency::fromInt(90)),
//               db::Param::date(core::today())});
//   cn.commitTrans();
//
//   db::Recordset rs;
//   rs.open("select * from members where valid=true order by name", &cn,
//           db::adOpenStatic, db::adLockOptimistic);
//   rs.events().willChangeRecord = [](int reason, int, int& status) { /* audit */ };
//   for (; !rs.eof(); rs.moveNext())
//       qDebug() << rs.field("name").value().asString();
//   rs.addNew();
//   rs.field("name") = QString("Ali");
//   rs.update();
//   rs.close();
#pragma once
#include "data/connection.h"
#include "data/database.h"
#include "data/field.h"
#include "data/param.h"
#include "data/recordset.h"
#include "data/schema.h"
