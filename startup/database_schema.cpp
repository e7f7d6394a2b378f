// The definitions behind DatabaseSchema and LookupSeeds. Passwords of users are kept
// as salted hash strings, so both password columns are wide enough for one.
#include "startup/database_schema.h"
#include "data/connection.h"
#include "data/ddl.h"
#include <QSet>

namespace engine {

using namespace db;

namespace {

Index unique(const QString& column) { return {column, column, true}; }
Index plain(const QString& column) { return {column, column, false}; }

constexpr int PasswordHashWidth = 128;

Schema buildSchema()
{
    Schema s;
    s.tables = {
        {"archives",
         {text("table", 30), text("archive", 30), text("interval", 30)},
         {unique("archive")}},
        {"settings",
         {lng("id"), text("desceased", 50), date("lastcompacted"), lng("sn")},
         {unique("id")}},
        {"ledger",
         {lng("id", true), text("name", 50), lng("transactionid"), boolean("creditordebit"),
          currency("amount"), currency("totalamount"), boolean("valid"), date("ddate"),
          date("enteredon"), text("enteredby", 20), text("transactiondetail", 100, true),
          text("paymentdetail", 100, true), text("paymentmethod", 15), lng("gtype")},
         // A member's statement reads one name over a range of dates.
         {unique("id"), plain("name"), plain("transactionid"), plain("creditordebit"), plain("gtype"),
          {"name_ddate", "name", false, {"ddate"}}}},
        {"members",
         {text("name", 50), byte("sex"), text("title", 10, true), byte("relation"), date("dob"),
          byte("group"), boolean("valid", true), date("lastupdate")},
         {unique("name")}},
        {"audit_members",
         {lng("idkey", true), text("name", 50), byte("sex"), text("title", 10, true),
          byte("relation"), date("dob"), byte("group"), boolean("valid"), date("lastupdate"),
          date("updatedon"), text("updatedby", 20), text("updatetype", 10)},
         {unique("idkey"), plain("name")}},
        {"relations",
         {lng("id", true), text("relationar", 20), text("relationen", 20)},
         {unique("id")}},
        {"sexes",
         {lng("id", true), text("sexar", 20), text("sexen", 20)},
         {unique("id")}},
        {"details",
         {lng("id", true), text("detailar", 20), text("detailen", 20), boolean("credit")},
         {unique("id")}},
        {"users",
         {lng("id", true), text("userid", 20), text("password", PasswordHashWidth, true),
          text("name", 50), byte("rank"), date("lastlogin"), date("createdon"),
          text("createdby", 20), boolean("valid"), date("lastupdate"), text("language", 10),
          text("fontname", 50), text("fontsize", 50), text("fontbold", 50), text("fontcolor", 50)},
         {unique("id"), plain("userid")}},
        // Unlike users.password, the audit copy refuses the empty text.
        {"audit_users",
         {lng("idkey", true), lng("id"), text("userid", 20), text("password", PasswordHashWidth),
          text("name", 50), byte("rank"), date("lastlogin"), date("createdon"),
          text("createdby", 20), boolean("valid"), date("lastupdate"), text("language", 10),
          text("fontname", 50), text("fontsize", 50), text("fontbold", 50), text("fontcolor", 50),
          date("updatedon"), text("updatedby", 20), text("updatetype", 10)},
         {unique("idkey"), plain("id"), plain("userid")}},
        {"general",
         {lng("id", true), lng("transactionid"), boolean("valid"), boolean("creditordebit"),
          currency("amount"), date("ddate"), date("enteredon"), text("enteredby", 20),
          text("transactiondetail", 100, true), text("paymentdetail", 100, true),
          text("paymentmethod", 15), lng("gtype"), date("lastupdate")},
         {unique("id"), plain("transactionid"), plain("creditordebit"), plain("gtype"), plain("ddate")}},
        {"audit_general",
         {lng("idkey", true), lng("id"), lng("transactionid"), boolean("valid"),
          boolean("creditordebit"), currency("amount"), date("ddate"), date("enteredon"),
          text("enteredby", 20), text("transactiondetail", 100, true),
          text("paymentdetail", 100, true), text("paymentmethod", 15), lng("gtype"),
          date("lastupdate"), date("updatedon"), text("updatedby", 20), text("updatetype", 10)},
         {unique("idkey"), plain("id"), plain("transactionid")}},
    };
    return s;
}

QList<SeedTable> buildSeeds()
{
    using V = core::Variant;
    QList<QList<V>> details = {
        {"تلفون", "Phone", false},
        {"كهرباء", "Electricity", false},
        {"دراسه", "Education", false},
        {"تذاكر", "Travel", V()},           // credit left unset: the column's false applies
        {"أقساط", "Fees", false},
        {"مواصلات", "Transportation", false},
        {"معيشه", "Food", false},
        {"مصروف", "Allowance", false},
        {"أرباح", "Earnings", false},
        {"أخرى", "Other", false},
        {"إيجارات عقارات", "Property Rentals", true},
        {"بيع عقارات", "Property Sale", true},
        {"راتب", "Salary", true},
        {"تقاعد", "Pension", true},
        {"مكافأه", "Reward", true},
        {"بيع سياره", "Car Sale", true},
        {"إستثمار", "Investment", true},
        {"أسهم", "Stocks and bonds", true},
        {"أخرى", "Other", true},
    };
    return {
        {"relations", {"relationar", "relationen"},
         {{"زوجه", "Wife"}, {"ولد", "Son"}, {"بنت", "Daughter"}}},
        {"sexes", {"sexar", "sexen"},
         {{"ذكر", "Male"}, {"أنثى", "Female"}}},
        {"details", {"detailar", "detailen", "credit"}, details},
    };
}

}  // namespace

const Schema& DatabaseSchema()
{
    static const Schema schema = buildSchema();
    return schema;
}

void EnsureIndexes(db::Connection& cn)
{
    QSet<QString> present;
    for (const db::TableInfo& t : cn.tables()) present.insert(t.name.toLower());
    for (const Table& t : DatabaseSchema().tables) {
        if (!present.contains(t.name.toLower())) continue;
        for (const QString& sql : createIndexSql(t, true)) cn.execute(sql);
    }
}

const QList<SeedTable>& LookupSeeds()
{
    static const QList<SeedTable> seeds = buildSeeds();
    return seeds;
}

}  // namespace engine
