// The rewriter from the program's SQL dialect to SQLite's: what it changes, what it
// must leave alone (inside literals and brackets), what it learns about a SELECT, and
// how dates meeting numbers count on a file of twelve rows.
#include "fixture.h"
#include "data/ddl.h"
#include "data/jetsql.h"
#include "data/sqltokens.h"
#include "core/error.h"
#include <gtest/gtest.h>

using db::sql::rewrite;

namespace {

struct RewriteCase {
    const char* in;
    const char* out;
};

TEST(Dialect, RewritesOnlyOutsideLiteralsAndBrackets)
{
    const RewriteCase cases[] = {
        {"select distinct group from members where valid=true order by [group]",
         "select distinct [group] from members where valid=1 order by [group]"},
        {"select name,sex,title,relation,dob,group,valid,lastupdate from members Order by dob",
         "select name,sex,title,relation,dob,[group],valid,lastupdate from members Order by dob"},
        {"select relation,count(*) as x from members where valid=true group by relation order by relation",
         "select relation,count(*) as x from members where valid=1 group by relation order by relation"},
        {"update [t] set valid=false where transactionid=?", "update [t] set valid=0 where transactionid=?"},
        {"select * from details where credit=True", "select * from details where credit=1"},
        {"select (year(ddate) & format(month(ddate),'0#')) as ddate from ledger",
         "select CAST((jet_concat(year(ddate) , format(month(ddate),'0#'))) AS TEXT) as ddate from ledger"},
        {"select * from members where name='true & group' and [true]=1", "select * from members where name='true & group' and [true]=1"},
        {"select * from members where name='O''Brien -- true'", "select * from members where name='O''Brien -- true'"},
        {"select iif(valid=false,'ملغي','') as valid from expenses", "select iif(valid=0,'ملغي','') as valid from expenses"},
        {"select * from [ledger] -- true\n where valid = true", "select * from [ledger] -- true\n where valid = 1"},
        {"select * from members where name='a /* true */ b' and valid=false", "select * from members where name='a /* true */ b' and valid=0"},
        {"select [group by true], [a & b] from [my table] where x='[true]'", "select [group by true], [a & b] from [my table] where x='[true]'"},
        {"select 'x'&'y''s & true'&name as t from members", "select CAST(jet_concat('x','y''s & true',name) AS TEXT) as t from members"},
        {"select truename, istrue, group_id from t where falsely=true", "select truename, istrue, group_id from t where falsely=1"},
        {"select * from members where ( name='O''Brien'  or  name='ali' ) and valid=true",
         "select * from members where ( name='O''Brien'  or  name='ali' ) and valid=1"},
        {"select * from t where name='?' and id=?", "select * from t where name='?' and id=?"},
    };
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(rewrite(c.in).sql, QString(c.out));
    }
}

TEST(Dialect, SplitsSelectIntoIntoItsTargetAndAPlainSelect)
{
    const auto st = rewrite("select * into [ledger3] from [ledger] where ddate between ? and ?");
    EXPECT_EQ(st.intoTable, "ledger3");
    EXPECT_EQ(st.baseTable, "ledger");
    EXPECT_TRUE(st.selectStar);
    EXPECT_EQ(st.sql.simplified(), "select * from [ledger] where ddate between ? and ?");
}

TEST(Dialect, KnowsTheTableAndTheWrittenNamesOfASelect)
{
    auto st = rewrite("select IDkey,id,userid, sn as maxid, rank*2 , t.Name from [audit_users] t");
    EXPECT_EQ(st.baseTable, "audit_users");
    EXPECT_EQ(st.writtenNames, QStringList({"IDkey", "id", "userid", "maxid", "", "Name"}));
    EXPECT_FALSE(st.sqlWithRowid.isEmpty());

    // Rows of these cannot be told apart by a rowid: nothing to write back.
    for (const char* sql : {"select distinct name from members where valid=true ",
                            "select creditordebit,sum(amount) as tot from [ledger] group by creditordebit",
                            "select a.x from a, b", "select * from a join b on a.id = b.id"}) {
        SCOPED_TRACE(sql);
        EXPECT_TRUE(rewrite(sql).sqlWithRowid.isEmpty());
    }
    // A condition appended to a built text keeps its table.
    st = rewrite("select id,name,transactionid,creditordebit,amount,(select detailen from details where gtype=details.id) as gtype,"
                 "totalamount from [ledger] where transactionid=5");
    EXPECT_EQ(st.baseTable, "ledger");
    EXPECT_EQ(st.writtenNames.last(), "totalamount");
}

TEST(Dialect, RefusesUnterminatedText)
{
    EXPECT_THROW(rewrite("select * from members where name='abc"), core::Error);
    EXPECT_THROW(rewrite("select * from [members"), core::Error);
}

TEST(Dialect, RecognisesATableNameAsASource)
{
    EXPECT_EQ(db::sql::tableNameSource("ledger"), "ledger");
    EXPECT_EQ(db::sql::tableNameSource(" [general] "), "general");
    EXPECT_EQ(db::sql::tableNameSource("select * from ledger"), "");
}

template <size_t N>
void expectRewrites(const RewriteCase (&cases)[N], const db::sql::Catalog* catalog = nullptr)
{
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(rewrite(c.in, catalog).sql, QString(c.out));
    }
}

db::sql::Catalog ledgerCatalog()
{
    db::sql::Catalog c;
    c.booleans = {"valid", "creditordebit"};
    c.texts = {"name", "userid", "title"};
    return c;
}

TEST(Dialect, JoinsWithAmpersand)
{
    const RewriteCase cases[] = {
        // Arithmetic binds before the join, comparisons and the logical words after it.
        // A select-list item that is a join is shown as text, as the old engine typed it.
        {"select name & ' ' & title as t from members", "select CAST(jet_concat(name , ' ' , title) AS TEXT) as t from members"},
        {"select id from t where a & b = 'xy' and c", "select id from t where jet_concat(a , b) = jet_key('xy') and c"},
        {"select a + 1 & b * 2 from t", "select CAST(jet_concat(a + 1 , b * 2) AS TEXT) from t"},
        {"select iif(x, a & b, c) from t", "select iif(x, jet_concat(a , b), c) from t"},
        // A bound of a comparison with a join, a parameter or a string, is read as the join is.
        {"select * from ledger where (year(ddate) & format(month(ddate),'0#')) between ? and ?",
         "select * from ledger where (jet_concat(year(ddate) , format(month(ddate),'0#'))) between jet_key(?) and jet_key(?)"},
        {"select * from ledger where ? <= a & b", "select * from ledger where jet_key(?) <= jet_concat(a , b)"},
        {"select * from ledger where (a & b) between 202401 and 202412",
         "select * from ledger where (jet_concat(a , b)) between 202401 and 202412"},
    };
    expectRewrites(cases);
}

TEST(Dialect, ReadsTheOldEngineLiterals)
{
    const RewriteCase cases[] = {
        {"select * from members where name = \"Ali\"", "select * from members where name = 'Ali'"},
        {"select * from members where name = \"O'Brien \"\"Jr\"\"\"", "select * from members where name = 'O''Brien \"Jr\"'"},
        {"select * from t where d >= #2024-01-31# and d < #1/31/2024 10:30 PM#",
         "select * from t where d >= '2024-01-31 00:00:00' and d < '2024-01-31 22:30:00'"},
        {"select * from t where d = #2024/2/3 7:05:09#", "select * from t where d = '2024-02-03 07:05:09'"},
        {"select '#1/1/2024#' from t", "select '#1/1/2024#' from t"},
        // In definitions a quoted name stays a name.
        {"create table \"t\" (\"a\" TEXT)", "create table \"t\" (\"a\" TEXT)"},
    };
    expectRewrites(cases);
    for (const char* bad : {"select * from t where d = #2024-02-30#", "select * from t where d = #tomorrow#",
                            "select * from t where d = #2024-01-01"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(rewrite(bad), core::Error);
    }
}

TEST(Dialect, TopAndDistinctRow)
{
    const db::sql::Catalog c = ledgerCatalog();
    const RewriteCase cases[] = {
        {"select top 1 * from ledger order by id desc", "select   * from ledger order by id desc LIMIT 1"},
        {"select distinct top 2 name from ledger", "select distinct   name from ledger LIMIT 2"},
        {"select id, (select top 1 name from members order by name) as n from ledger where valid = -1",
         "select id, (select   name from members order by name COLLATE ARABIC_NOCASE LIMIT 1) as n from ledger where valid = 1"},
        {"select distinctrow name from ledger", "select  name from ledger"},
    };
    expectRewrites(cases, &c);
    EXPECT_THROW(rewrite("select top 10 percent * from ledger"), core::Error);
    // DISTINCTROW over one table leaves each row its own, so rows can still be written back.
    EXPECT_FALSE(rewrite("select distinctrow * from ledger").sqlWithRowid.isEmpty());
}

TEST(Dialect, SortsTextInArabicOrderAndReadsTrueAsMinusOne)
{
    const db::sql::Catalog c = ledgerCatalog();
    const RewriteCase cases[] = {
        {"select * from members order by name", "select * from members order by name COLLATE ARABIC_NOCASE"},
        {"select * from users Order by [userid] desc, id", "select * from users Order by [userid] COLLATE ARABIC_NOCASE desc, id"},
        {"select * from ledger order by l.name, ddate", "select * from ledger order by l.name COLLATE ARABIC_NOCASE, ddate"},
        // Only a plain text column: expressions, numbers and dates sort by their values.
        {"select * from ledger order by ddate, upper(name), amount", "select * from ledger order by ddate, upper(name), amount"},
        {"select * from ledger where valid = -1 and -1 <> creditordebit and amount = -1",
         "select * from ledger where valid = 1 and 1 <> creditordebit and amount = -1"},
        {"select iif(valid=-1,-1*amount,amount) from ledger", "select iif(valid=1,-1*amount,amount) from ledger"},
    };
    expectRewrites(cases, &c);
}

TEST(Dialect, ReadsAWholeDayNumberAsItsDateWhereAColumnMeetsIt)
{
    db::sql::Catalog c;
    c.dates = {"ddate"};
    const RewriteCase cases[] = {
        // The column stays bare, so its index still serves.
        {"select id from t where ddate > 45658", "select id from t where ddate > '2025-01-01 00:00:00'"},
        {"select id from t where ddate > 45658.5", "select id from t where jet_serial(ddate) > 45658.5"},
        {"select id from t where ddate < #2025-01-31# + 1", "select id from t where ddate < jet_add('2025-01-31 00:00:00' , 1)"},
        {"update t set ddate = 45658, note = 'x' where ddate = 45658",
         "update t set ddate = cdate(45658), note = 'x' where ddate = '2025-01-01 00:00:00'"},
        // Bound values, names in brackets and texts are not read.
        {"select id from t where ddate >= ? and ddate < ?", "select id from t where ddate >= ? and ddate < ?"},
        {"select [ddate + 1], 'ddate + 1' from t where amount > 45658", "select [ddate + 1], 'ddate + 1' from t where amount > 45658"},
    };
    expectRewrites(cases, &c);
}

// Twelve rows around January 2025 (day 45658 is 2025-01-01), with times at the edges.
class DatesAndNumbers : public fixture::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        const db::Table days = {"days", {db::lng("id"), db::date("ddate"), db::text("note", 10)}, {{"ddate", "ddate", false}}};
        cn.execute(db::createTableSql(days));
        for (const QString& ix : db::createIndexSql(days)) cn.execute(ix);
        const int rows[][6] = {{2024, 6, 1, 0, 0, 0},    {2024, 12, 31, 23, 59, 59}, {2025, 1, 1, 0, 0, 0},
                               {2025, 1, 15, 10, 30, 0}, {2025, 1, 31, 18, 30, 0},   {2025, 2, 1, 0, 0, 0},
                               {2025, 2, 28, 23, 59, 59}, {2025, 3, 1, 0, 0, 0},     {2025, 6, 15, 12, 0, 0},
                               {2025, 12, 31, 0, 0, 0},  {2026, 1, 1, 0, 0, 0},      {2026, 3, 15, 6, 0, 0}};
        int id = 0;
        for (const auto& r : rows)
            cn.execute("insert into days (id, ddate, note) values (?, ?, 'x')",
                       {db::Param::lng(++id), db::Param::date(core::Variant(core::DateTime::fromParts(r[0], r[1], r[2], r[3], r[4], r[5])))});
    }

    std::string ids(const QString& where)
    {
        return column("select id from days where " + where + " order by id", "id").join(' ').toStdString();
    }
};

TEST_F(DatesAndNumbers, CountAsTheOldEngineDid)
{
    const struct {
        const char* where;
        const char* ids;
    } cases[] = {
        // The day of a date, against dates and day numbers.
        {"int(ddate) >= #2025-01-01# and int(ddate) <= #2025-01-31#", "3 4 5"},
        {"int(ddate) = #2025-01-31#", "5"},
        {"fix(ddate) = #1/31/2025#", "5"},
        {"int(ddate) between 45658 and 45688", "3 4 5"},
        {"int(ddate) in (45688, 45658)", "3 5"},
        // A date against a number, in either order; a fraction is the time of day.
        {"ddate > 45658", "4 5 6 7 8 9 10 11 12"},
        {"45658 < ddate", "4 5 6 7 8 9 10 11 12"},
        {"ddate = 45658", "3"},
        {"ddate <> 45658", "1 2 4 5 6 7 8 9 10 11 12"},
        {"ddate >= 45672.4375", "4 5 6 7 8 9 10 11 12"},
        {"ddate > 45672.4375", "5 6 7 8 9 10 11 12"},
        {"ddate > -1", "1 2 3 4 5 6 7 8 9 10 11 12"},
        {"(ddate) <= (45658)", "1 2 3"},
        {"ddate between 45658 and 45688", "3 4"},
        {"ddate not between 45658 and 45688", "1 2 5 6 7 8 9 10 11 12"},
        {"ddate in (45658, #2025-03-01#)", "3 8"},
        {"cdate(45658) = ddate", "3"},
        // A date moved by days, on either side.
        {"ddate < #2025-01-31# + 1", "1 2 3 4 5"},
        {"#2025-01-31# + 1 > ddate", "1 2 3 4 5"},
        {"1 + #2025-01-31# > ddate", "1 2 3 4 5"},
        {"ddate >= #2025-01-01# + 0", "3 4 5 6 7 8 9 10 11 12"},
        {"ddate between #2025-01-01# and #2025-01-31# + 1", "3 4 5 6"},
        {"ddate - 1 >= #2025-02-28#", "8 9 10 11 12"},
        {"ddate + 0.5 >= #2025-02-01#", "5 6 7 8 9 10 11 12"},
        {"year(ddate + 1) = 2025", "2 3 4 5 6 7 8 9"},
        // Two dates apart, in days with the time as the fraction.
        {"ddate - #2025-01-01# < 31", "1 2 3 4 5"},
        {"(ddate - #2025-01-15#) * 24 >= 10.5", "4 5 6 7 8 9 10 11 12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        try {
            EXPECT_EQ(ids(c.where), c.ids);
        } catch (const core::Error& e) {
            ADD_FAILURE() << e.description().toStdString();
        }
    }
}

TEST_F(DatesAndNumbers, GiveDatesAndDaysInTheSelectListAndInUpdates)
{
    const struct {
        const char* select;
        int id;
        const char* value;
    } cases[] = {
        {"ddate + 1", 5, "2025/02/01 18:30:00"},
        {"ddate - 0.25", 5, "2025/01/31 12:30:00"},
        {"int(ddate)", 5, "2025/01/31 00:00:00"},
        {"#2025-01-31# + 1", 1, "2025/02/01 00:00:00"},
        {"ddate - #2025-01-01#", 4, "14.4375"},
        {"ddate - #2025-01-01#", 6, "31"},
        {"-ddate", 3, "-45658"},
        {"iif(ddate > 45658, 'after', 'not after')", 3, "not after"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.select);
        EXPECT_EQ(column(QString("select %1 as v from days where id = %2").arg(c.select).arg(c.id), "v"), QStringList({c.value}));
    }
    EXPECT_EQ(column("select count(*) as v from days where ddate > 45658", "v"), QStringList({"9"}));

    cn.execute("update days set ddate = 45658 where id = 12");
    cn.execute("update days set ddate = ddate + 1, note = 'y' where id = 11");
    EXPECT_EQ(column("select ddate from days where id >= 11 order by id", "ddate"),
              QStringList({"2026/01/02 00:00:00", "2025/01/01 00:00:00"}));
}

TEST_F(DatesAndNumbers, RefuseWhatHasNoMeaning)
{
    // Dates added together, a date taken from a number, and a date moved by a text.
    for (const char* where : {"ddate + ddate > 0", "45658 - ddate > 0", "ddate + note > ddate"}) {
        SCOPED_TRACE(where);
        QString why;
        EXPECT_NE(fixture::errorOf([&] { ids(where); }, &why), 0);
        EXPECT_TRUE(why.contains("Data type mismatch")) << why.toStdString();
    }
}

}  // namespace
