// The browser's SELECT texts. Their blanks and letter case are part of them: callers append
// " where transactionid=" to the ledger text, and the columns show under the names written
// here ("IDkey" among them).
#include "common/table_sql.h"
#include "forms/uihost.h"
#include "startup/engine_state.h"

namespace engine {

std::optional<QString> tableSelectText(const QString& kind, const QString& table,
                                       const QString& lang)
{
    const QString detail = "(select detail" + lang + " from details where gtype=details.id) as gtype,";
    const QString from = " from [" + table + "]";
    if (kind == "ledger")
        return "select id,name,transactionid,creditordebit,amount," + detail +
               "totalamount,ddate,enteredon,enteredby,valid,transactiondetail,paymentdetail,paymentmethod" +
               from;
    if (kind == "general")
        return "select transactionid,amount,ddate,creditordebit," + detail +
               "valid,enteredon,enteredby,transactiondetail,paymentdetail,paymentmethod,lastupdate" + from +
               "  Order by ddate";
    if (kind == "audit_general")
        return "select idkey,id,transactionid,amount,ddate,creditordebit," + detail +
               "valid,enteredon,enteredby,transactiondetail,paymentdetail,paymentmethod,lastupdate" + from +
               "  Order by ddate";
    if (kind == "audit_users")
        return "select IDkey,id,userid,name,rank,lastlogin,createdon,createdby,updatedon,updatedby,updatetype" +
               from;
    if (kind == "audit_members")
        return "select idkey,name,sex,title,(select relation" + lang +
               " from relations where relation=id) as relation,dob,group,lastupdate,updatedon,updatedby,updatetype" +
               from + " Order by idkey";
    // The expenses browser reads the expense rows of its own table with the general layout's
    // columns, the raw kind number after its caption.
    if (kind == "expenses")
        return "select transactionid,amount,ddate," + detail +
               "valid,enteredon,enteredby,transactiondetail,paymentdetail,paymentmethod,gtype,lastupdate" + from +
               " where creditordebit=false  Order by ddate";
    return std::nullopt;
}

QString GetStrSql(const core::Variant& kind, const QString& table)
{
    const QString kindText = kind.isText() ? kind.asString() : QString();
    if (auto text = tableSelectText(kindText, table, LanguageCode))
        return *text;
    forms::MsgBox(" getstrsql!  unknown table..");
    return "select * from [" + table + "]";
}

}  // namespace engine
