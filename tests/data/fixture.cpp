// The fixture database: seven tables with the column definitions of the program's
// members, ledger, general, users, audit_users, details and settings tables.
#include "fixture.h"
#include "core/error.h"
#include "core/convert.h"
#include "core/format.h"
#include "core/regional.h"
#include <QFile>

namespace fixture {

using namespace db;

// Sets up a small database with a password and gives the tests plain ways to look into it.
// DataTest::SetUp creates the file from schema(), then opens cn with the text connectionString()
// builds; column() and count() read through that connection with recordsets of their own, so a
// test's recordset keeps its place. show() turns values into text for comparing, and errorOf()
// turns a raised error into its number.
Schema schema()
{
    Schema s;
    // Each table lists its columns, then its indexes as name, column and flag. Tests address
    // columns by name, so renaming one here breaks the statements that use it.
    s.tables = {
        {"settings", {lng("id"), text("desceased", 50), date("lastcompacted"), lng("sn")}, {{"id", "id", true}}},
        {"ledger",
         {lng("id", true), text("name", 50), lng("transactionid"), boolean("creditordebit"), currency("amount"),
          currency("totalamount"), boolean("valid"), date("ddate"), date("enteredon"), text("enteredby", 20),
          text("transactiondetail", 100, true), text("paymentdetail", 100, true), text("paymentmethod", 15), lng("gtype")},
         {{"id", "id", true}, {"name", "name", false}, {"transactionid", "transactionid", false},
          {"creditordebit", "creditordebit", false}, {"gtype", "gtype", false}}},
        {"members",
         {text("name", 50), byte("sex"), text("title", 10, true), byte("relation"), date("dob"), byte("group"),
          boolean("valid", true), date("lastupdate")},
         {{"name", "name", true}}},
        {"details", {lng("id", true), text("detailar", 20), text("detailen", 20), boolean("credit")}, {{"id", "id", true}}},
        {"users",
         {lng("id", true), text("userid", 20), text("password", 20, true), text("name", 50), byte("rank"), date("lastlogin"),
          date("createdon"), text("createdby", 20), boolean("valid"), date("lastupdate"), text("language", 10),
          text("fontname", 50), text("fontsize", 50), text("fontbold", 50), text("fontcolor", 50)},
         {{"id", "id", true}, {"userid", "userid", false}}},
        {"audit_users",
         {lng("idkey", true), lng("id"), text("userid", 20), text("password", 20), text("name", 50), byte("rank"),
          date("lastlogin"), date("createdon"), text("createdby", 20), boolean("valid"), date("lastupdate"),
          text("language", 10), text("fontname", 50), text("fontsize", 50), text("fontbold", 50), text("fontcolor", 50),
          date("updatedon"), text("updatedby", 20), text("updatetype", 10)},
         {{"idkey", "idkey", true}, {"id", "id", false}, {"userid", "userid", false}}},
        {"general",
         {lng("id", true), lng("transactionid"), boolean("valid"), boolean("creditordebit"), currency("amount"), date("ddate"),
          date("enteredon"), text("enteredby", 20), text("transactiondetail", 100, true), text("paymentdetail", 100, true),
          text("paymentmethod", 15), lng("gtype"), date("lastupdate")},
         {{"id", "id", true}, {"transactionid", "transactionid", false}, {"creditordebit", "creditordebit", false},
          {"gtype", "gtype", false}}},
    };
    return s;
}

QString connectionString(const QString& path, const QString& password)
{
    // The quotes keep a semicolon in the password, as the fixture's own has, from ending the
    // value. A quote inside is doubled: a"b is written as "a""b". The copy is needed because
    // replace() changes the string it is called on.
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";Jet OLEDB:Database Password=\""
           + QString(password).replace('"', "\"\"") + "\"";
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QString show(const core::Variant& v)
{
    // Null and Empty are settled first and get different marks, so neither can pass for a string
    // of no characters.
    if (v.isNull()) return "<null>";
    if (v.isEmpty()) return "<empty>";
    if (v.type() == core::VarType::Currency) return v.asCurrency().toPlainText();
    if (v.type() == core::VarType::Date) return core::Format(v, "yyyy/mm/dd hh:mm:ss");
    return core::CStr(v);
}

void DataTest::SetUp()
{
    // The current settings are shared, so they are set before each test rather than left to
    // whatever ran earlier.
    core::RegionalSettings::setCurrent(core::RegionalSettings::dayFirst());
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath("tolvane.mdb");
    Database::create(path, password, schema());
    connString = connectionString(path, password);
    cn.open(connString);
}

// Some tests close cn themselves, so this may be a second close.
void DataTest::TearDown() { cn.close(); }

QStringList DataTest::column(const QString& sql, const QString& field, const Params& params)
{
    Recordset rs;
    rs.open(sql, &cn, adOpenStatic, adLockReadOnly, adCmdText, params);
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) out << show(rs.field(field).value());
    rs.close();
    return out;
}

long DataTest::count(const QString& table)
{
    Recordset rs;
    rs.open("select count(*) as n from [" + table + "]", &cn, adOpenStatic, adLockReadOnly);
    // count(*) gives one row even for an empty table, so no eof check is needed.
    return core::CLng(rs.field("n").value());
}

// Only core::Error and types derived from it are caught; anything else passes through to the
// caller. When nothing is raised, the description keeps its old value.
long errorOf(const std::function<void()>& f, QString* description)
{
    try {
        f();
    } catch (const core::Error& e) {
        if (description) *description = e.description();
        return e.number();
    }
    return 0;
}

}  // namespace fixture
