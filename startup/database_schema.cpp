// The definitions behind DatabaseSchema and LookupSeeds. Passwords of users are kept
// as salted hash strings, so both password columns are wide enough for one.
#include "startup/database_schema.h"
#include "data/connection.h"
#include "data/ddl.h"
#include "data/recordset.h"
#include "data/sqltokens.h"
#include "core/convert.h"
#include <QSet>

namespace engine {

using namespace db;

namespace {

Index unique(const QString& column) { return {column, column, true}; }
Index plain(const QString& column, const QString& spread = {}) { return {column, column, false, {}, spread}; }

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
         // A member's statement reads one name over a range of dates, so the index of
         // names holds the date too; a second index of names alone would only make every
         // entry write twelve more pages. The spreads tell the planner that a name or a
         // kind leaves far fewer rows than a yes/no column.
         {unique("id"), {"name", "name", false, {"ddate"}, "1000000 100000 3"}, plain("transactionid", "1000000 5"),
          plain("creditordebit", "1000000 500000"), plain("gtype", "1000000 50000")}},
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
         {unique("id"), plain("transactionid", "100000 1"), plain("creditordebit", "100000 50000"),
          plain("gtype", "100000 5000"), plain("ddate", "100000 2")}},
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

namespace {

// Indexes that earlier builds made and a wider index of the description now covers.
const QStringList RetiredIndexes = {QStringLiteral("ledger.name_ddate")};

bool sameColumns(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0) return false;
    return true;
}

QSet<QString> valuesOf(db::Connection& cn, const QString& sql)
{
    db::Recordset rs;
    rs.open(sql, &cn, db::adOpenForwardOnly, db::adLockReadOnly);
    QSet<QString> out;
    for (; !rs.eof(); rs.moveNext()) out.insert(core::CStr(rs.field(0).value()).toLower());
    return out;
}

}  // namespace

void EnsureIndexes(db::Connection& cn)
{
    QSet<QString> tables;
    for (const db::TableInfo& t : cn.tables()) tables.insert(t.name.toLower());
    const QSet<QString> indexes = valuesOf(cn, QStringLiteral("select name from sqlite_master where type = 'index'"));
    const bool statistics = tables.contains(QStringLiteral("sqlite_stat1"));
    const QSet<QString> spreads = statistics
        ? valuesOf(cn, QStringLiteral("select tbl || '|' || idx || '|' || stat from sqlite_stat1")) : QSet<QString>();

    // Only what is missing or different is written: a file that has it all is left byte for byte.
    QStringList changes, spreadSql;
    for (const QString& name : RetiredIndexes)
        if (indexes.contains(name.toLower())) changes << QStringLiteral("DROP INDEX ") + sql::quoteName(name);
    for (const Table& t : DatabaseSchema().tables) {
        if (!tables.contains(t.name.toLower())) continue;
        for (const Index& ix : t.indexes) {
            const QString name = t.name + '.' + ix.name;
            const QString sql = createIndexIfMissingSql(t, ix);
            const bool present = indexes.contains(name.toLower());
            // An index of the same name over other columns is made anew; dropping it drops its spread.
            const bool rebuilt = !sql.isEmpty() && present && !sameColumns(cn.indexColumns(name), ix.columns());
            if (rebuilt)
                changes << QStringLiteral("DROP INDEX ") + sql::quoteName(name);
            if (!sql.isEmpty() && (rebuilt || !present))
                changes << sql;
            if (!ix.typicalSpread.isEmpty()
                && (rebuilt || !spreads.contains((t.name + '|' + name + '|' + ix.typicalSpread).toLower())))
                spreadSql << plannerSpreadSql(Table{t.name, t.columns, {ix}});
        }
    }
    if (changes.isEmpty() && spreadSql.isEmpty()) return;
    cn.beginTrans();
    try {
        for (const QString& sql : changes) cn.execute(sql);
        // The statistics table comes from analysing a table; the one-row settings is cheap.
        if (!spreadSql.isEmpty() && !statistics) cn.execute(QStringLiteral("ANALYZE [settings]"));
        for (const QString& sql : spreadSql) cn.execute(sql);
        cn.commitTrans();
    } catch (...) {
        cn.rollbackAfterError();
        throw;
    }
    cn.execute(QStringLiteral("ANALYZE sqlite_master"));   // the planner rereads the statistics
}

const QList<SeedTable>& LookupSeeds()
{
    static const QList<SeedTable> seeds = buildSeeds();
    return seeds;
}

}  // namespace engine
