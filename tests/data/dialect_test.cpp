// The rewriter from the program's SQL dialect to SQLite's: what it changes, what it
// must leave alone (inside literals and brackets), what it learns about a SELECT, and
// how dates meeting numbers count on a file of twelve rows.
#include "fixture.h"
#include "days_table.h"
#include "data/jetsql.h"
#include "data/sqltokens.h"
#include "core/error.h"
#include <gtest/gtest.h>
#include <algorithm>

using db::sql::rewrite;

namespace {

// Feeds statements to the rewriter and compares the resulting text exactly, spaces included, with
// no database open. Most tests are tables of input and expected output run in a loop; the others
// look at what the rewriter reports besides the text, such as the source table, the column names
// and whether rows can be written back. Some rules depend on column types, which the rewriter
// learns only from a catalog passed in, so tests without one show what it does from the text
// alone.
struct RewriteCase {
    const char* in;
    const char* out;
};

// Outside literals, brackets and comments, true becomes 1 and false 0, and the bare word group
// gets brackets unless it begins GROUP BY. Whole words count: truename and group_id stay as they
// are.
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
        // Names the statement in a failure message, since the cases share one line of checks.
        SCOPED_TRACE(c.in);
        EXPECT_EQ(rewrite(c.in).sql, QString(c.out));
    }
}

TEST(Dialect, SplitsSelectIntoIntoItsTargetAndAPlainSelect)
{
    // The target is taken out of the text and reported apart, so what remains is a SELECT that can
    // run by itself. Both parameters stay in place and in order.
    const auto st = rewrite("select * into [ledger3] from [ledger] where ddate between ? and ?");
    EXPECT_EQ(st.intoTable, "ledger3");
    EXPECT_EQ(st.baseTable, "ledger");
    EXPECT_TRUE(st.selectStar);
    // Taking out the INTO part may leave extra spaces, which do not matter here.
    EXPECT_EQ(st.sql.simplified(), "select * from [ledger] where ddate between ? and ?");
}

TEST(Dialect, KnowsTheTableAndTheWrittenNamesOfASelect)
{
    auto st = rewrite("select IDkey,id,userid, sn as maxid, rank*2 , t.Name from [audit_users] t");
    EXPECT_EQ(st.baseTable, "audit_users");
    // An alias wins over the column, a qualified name loses its prefix, and an expression without
    // an alias gives an empty entry. The list thus keeps one place per column: rank*2 is the
    // fifth.
    EXPECT_EQ(st.writtenNames, QStringList({"IDkey", "id", "userid", "maxid", "", "Name"}));
    // A statement over one table gets a second form that also reads the rowid, by which a changed
    // row can be found again.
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
    // The subquery's "from details" comes first in the text, but the table that counts is the one
    // of the outer SELECT.
    EXPECT_EQ(st.baseTable, "ledger");
    EXPECT_EQ(st.writtenNames.last(), "totalamount");
}

TEST(Dialect, RefusesUnterminatedText)
{
    // A missing closing quote or bracket is an error, not a literal that runs to the end of the
    // text.
    EXPECT_THROW(rewrite("select * from members where name='abc"), core::Error);
    EXPECT_THROW(rewrite("select * from [members"), core::Error);
}

// Statements far deeper than any the program writes are refused, not followed down.
TEST(Dialect, RefusesWhatNestsTooDeep)
{
    const QString deep[] = {"select " + QString(50000, '(') + "1" + QString(50000, ')'),
                            "select * from t where " + QString("abs(").repeated(20000) + "ddate" + QString(20000, ')') + " > 1",
                            "select * from t where " + QString("not ").repeated(20000) + "valid",
                            "select * from t where ddate > " + QStringList(20000, "1").join('+')};
    for (const QString& sql : deep) {
        QString why;
        EXPECT_NE(fixture::errorOf([&] { rewrite(sql); }, &why), 0);
        EXPECT_TRUE(why.contains("Syntax error")) << why.left(80).toStdString();
    }
}

TEST(Dialect, RecognisesATableNameAsASource)
{
    // A bare name is accepted with or without brackets and outer spaces, and comes back without
    // them. A whole statement gives an empty string, which tells the two kinds of source apart.
    EXPECT_EQ(db::sql::tableNameSource("ledger"), "ledger");
    EXPECT_EQ(db::sql::tableNameSource(" [general] "), "general");
    EXPECT_EQ(db::sql::tableNameSource("select * from ledger"), "");
}

template <size_t N>
void expectRewrites(const RewriteCase (&cases)[N], const db::sql::Catalog* catalog = nullptr)
{
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(rewrite(c.in, catalog).sql.toStdString(), c.out);
    }
}

// The column types that two of the rules need. Columns not listed, such as amount and ddate, get
// neither treatment.
db::sql::Catalog ledgerCatalog()
{
    db::sql::Catalog c;
    // A comparison of one of these with -1 is turned into one with 1, the value true is written
    // as.
    c.booleans = {"valid", "creditordebit"};
    // A sort on one of these gets the Arabic collation.
    c.texts = {"name", "userid", "title"};
    return c;
}

// A chain of joins becomes one call with all its parts: name & ' ' & title gives three arguments,
// not two nested calls. The cast to text is added only where the join is itself an item of the
// select list, not in a condition or inside iif.
TEST(Dialect, JoinsWithAmpersand)
{
    // In a comparison with a join, string literals and parameters on the other side are wrapped in
    // jet_key, whichever side they stand on. Plain numbers such as 202401 are left bare.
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
    db::sql::Catalog c;
    c.dates = {"d"};
    expectRewrites(cases, &c);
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
        {"select distinct top 2 name from ledger", "select distinct   name from ledger LIMIT 2"},
        {"select distinctrow name from ledger", "select  name from ledger"},
        // With an order, the rows tied with the n-th are counted in, by the same order and
        // its collation; an alias or a place in the order reads as its expression.
        {"select top 1 * from ledger order by id desc",
         "select   * from ledger order by id desc LIMIT 1 + (SELECT count(*) FROM (SELECT  id AS __tie0 from ledger ORDER BY id desc"
         " LIMIT -1 OFFSET 1) WHERE __tie0 IS (SELECT  id from ledger ORDER BY id desc LIMIT 1 OFFSET 0))"},
        {"select id, (select top 1 name from members where title = ? order by name) as n from ledger where id > ?",
         "select id, (select   name from members where title = ?1 order by name COLLATE ARABIC_NOCASE LIMIT 1 + (SELECT count(*)"
         " FROM (SELECT  name COLLATE ARABIC_NOCASE AS __tie0 from members where title = ?1 ORDER BY name COLLATE ARABIC_NOCASE"
         " LIMIT -1 OFFSET 1) WHERE __tie0 IS (SELECT  name COLLATE ARABIC_NOCASE from members where title = ?1 ORDER BY"
         " name COLLATE ARABIC_NOCASE LIMIT 1 OFFSET 0))) as n from ledger where id > ?2"},
        {"select top 2 year(ddate) as y, name from ledger order by y, 2 desc",
         "select   year(ddate) as y, name from ledger order by y, 2 desc LIMIT 2 + (SELECT count(*) FROM (SELECT  year ( ddate )"
         " AS __tie0, name AS __tie1 from ledger ORDER BY year ( ddate ), name desc LIMIT -1 OFFSET 2) WHERE __tie0 IS (SELECT "
         " year ( ddate ) from ledger ORDER BY year ( ddate ), name desc LIMIT 1 OFFSET 1) AND __tie1 IS (SELECT  name from"
         " ledger ORDER BY year ( ddate ), name desc LIMIT 1 OFFSET 1))"},
    };
    expectRewrites(cases, &c);
    for (const char* refused : {"select top 10 percent * from ledger", "select top 2.5 * from ledger",
                                "select distinct top 2 name from ledger order by name",
                                "select top 2 name from ledger union select name from members order by name",
                                "select top 2 * from ledger order by 1"}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(rewrite(refused), core::Error);
    }
    // DISTINCTROW over one table leaves each row its own, so rows can still be written back.
    EXPECT_FALSE(rewrite("select distinctrow * from ledger").sqlWithRowid.isEmpty());
}

// Both rules look up the column in the catalog, and a table prefix or brackets do not hide it:
// l.name and [userid] are found as name and userid.
TEST(Dialect, SortsTextInArabicOrderAndReadsTrueAsMinusOne)
{
    const db::sql::Catalog c = ledgerCatalog();
    // The collation goes directly after the column and before desc. The -1 is changed on either
    // side of a comparison, but only against a yes/no column: amount = -1 keeps it, and so does
    // the product -1*amount within the iif whose condition is changed.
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
    c.numbers = {"amount"};
    const RewriteCase cases[] = {
        // The column stays bare, so its index still serves: a written day number reads as
        // the text it sorts with, a bound value or a text likewise when the statement runs.
        {"select id from t where ddate > 45658", "select id from t where ddate > '2025-01-01 00:00:00'"},
        {"select id from t where ddate > 45658.5", "select id from t where ddate > '2025-01-01 12:00:00'"},
        {"select id from t where ddate > 45657.99999", "select id from t where ddate > '2024-12-31 23:59:59.5'"},
        {"select id from t where ddate >= ? and ddate < ?", "select id from t where ddate >= jet_datebound(?) and ddate < jet_datebound(?)"},
        {"select id from t where ddate > '1/3/2025'", "select id from t where ddate > jet_datebound('1/3/2025')"},
        // Otherwise by day numbers, exactly.
        {"select id from t where ddate > -1", "select id from t where jet_serial(ddate) > -1"},
        {"select id from t where ddate < #2025-01-31# + 1", "select id from t where jet_serial(ddate) < jet_serial('2025-01-31 00:00:00') + 1"},
        {"select ddate + 1 from t where ddate - amount < 0", "select cdate(jet_serial(ddate) + 1) from t where jet_serial(ddate) - amount < 0"},
        {"update t set ddate = 45658, note = 'x' where ddate = 45658",
         "update t set ddate = cdate(45658), note = 'x' where ddate = '2025-01-01 00:00:00'"},
        // Names in brackets and texts are not read.
        {"select [ddate + 1], 'ddate + 1' from t where amount > 45658", "select [ddate + 1], 'ddate + 1' from t where amount > 45658"},
    };
    expectRewrites(cases, &c);
}

// The twelve rows of days_table.h.
class DatesAndNumbers : public fixture::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        fixture::createDays(cn, "days", false);
    }

    std::string ids(const QString& where, const db::Params& params = {})
    {
        return column("select id from days where " + where + " order by id", "id", params).join(' ').toStdString();
    }

    // The ids a query gives, in order of id, or the description of its error.
    std::string idsOf(const QString& sql, const db::Params& params = {})
    {
        try {
            QStringList got = column(sql, "id", params);
            std::sort(got.begin(), got.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
            return got.join(' ').toStdString();
        } catch (const core::Error& e) {
            return "error: " + e.description().toStdString();
        }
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
        // Day numbers beyond the dates a file can hold lie before or after every date.
        {"ddate < 3000000", "1 2 3 4 5 6 7 8 9 10 11 12"},
        {"ddate > 3000000", ""},
        {"ddate > -700000", "1 2 3 4 5 6 7 8 9 10 11 12"},
        {"ddate < -700000", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(idsOf(QStringLiteral("select id from days where ") + c.where), c.ids);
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
    cn.execute("update days set ddate = ? where id = 10", {db::Param::lng(45717)});
    cn.execute("update days set ddate = '1/3/2025 12:00' where id = 9");
    EXPECT_EQ(column("select ddate from days where id >= 9 order by id", "ddate"),
              QStringList({"2025/03/01 12:00:00", "2025/03/01 00:00:00", "2026/01/02 00:00:00", "2025/01/01 00:00:00"}));
    // True assigned as the old engine's -1 is stored as True.
    cn.execute("update days set paid = -1 where id = 1");
    EXPECT_EQ(column("select id from days where paid = true and id < 4 order by id", "id"), QStringList({"1", "2"}));
}

// A date meets numbers of every kind, texts and booleans, and each answers as in the old
// engine: a date is its day number with the time as the fraction, a text compared with a
// date is read as a date by the regional settings (day first here), True is -1.
TEST_F(DatesAndNumbers, MeetNumbersTextsAndBooleansOfEveryKind)
{
    using db::Param;
    const core::Variant march1(core::DateTime::fromParts(2025, 3, 1));
    const std::string after2025 = "4 5 6 7 8 9 10 11 12", all = "1 2 3 4 5 6 7 8 9 10 11 12", even = "2 4 6 8 10 12";
    const struct {
        const char* where;
        db::Params params;
        std::string ids;
    } cases[] = {
        // Computed, read from a column, bound, a function's result, a subquery.
        {"ddate > id + 45657", {}, after2025},
        {"ddate > daynum", {}, after2025},
        {"daynum < ddate", {}, after2025},
        {"ddate = daynum", {}, "3"},
        {"int(ddate) = daynum", {}, "3"},
        {"ddate > ?", {Param::lng(45658)}, after2025},
        {"? < ddate", {Param(core::Variant::lng(45658))}, after2025},
        {"ddate > ?", {Param(db::ParamType::Double, 45672.4375)}, "5 6 7 8 9 10 11 12"},
        {"ddate >= ?", {Param(db::ParamType::Double, 45672.4375)}, after2025},
        {"ddate between ? and ?", {Param::lng(45658), Param::lng(45689)}, "3 4 5 6"},
        {"ddate in (?, ?)", {Param::lng(45658), Param::date(march1)}, "3 8"},
        {"ddate > ?", {Param::date(core::Variant(core::DateTime::fromParts(2025, 1, 1)))}, after2025},
        {"abs(ddate) > 45658", {}, after2025},
        {"cdbl(ddate) > 45658", {}, after2025},
        {"ddate > cdbl(daynum)", {}, after2025},
        {"ddate > abs(-45658)", {}, after2025},
        {"year(daynum) = 2025", {}, all},
        {"ddate > (select daynum from days where id = 1)", {}, after2025},
        {"ddate in (select daynum from days)", {}, "3"},
        // A day number between two seconds, and a result between -1 and 0.
        {"ddate > 45657.99999", {}, "3 4 5 6 7 8 9 10 11 12"},
        {"ddate <= 45657.99999", {}, "1 2"},
        {"ddate - 45658 < 0", {}, "1 2"},
        {"ddate - daynum < 0", {}, "1 2"},
        {"ddate + 0.000001 > ddate", {}, all},
        // Texts, written and bound, are read as dates.
        {"ddate > '2025-03-01'", {}, "9 10 11 12"},
        {"ddate >= '2025-03-01'", {}, "8 9 10 11 12"},
        {"'2025-03-01' < ddate", {}, "9 10 11 12"},
        {"ddate > '1/3/2025'", {}, "9 10 11 12"},
        {"ddate = '2025/01/15 10:30:00'", {}, "4"},
        {"ddate between '1/1/2025' and '31/1/2025'", {}, "3 4"},
        {"ddate > ?", {Param::text("1/3/2025")}, "9 10 11 12"},
        {"ddate + 1 > '1/3/2025'", {}, "7 8 9 10 11 12"},
        // True is -1, in comparisons and in arithmetic.
        {"true = -1", {}, all},
        {"false = 0", {}, all},
        {"(id > 3) = -1", {}, after2025},
        {"(id > 3) = true", {}, after2025},
        {"(id > 3 and id < 6) = -1", {}, "4 5"},
        {"(ddate > 45658) = -1", {}, after2025},
        {"paid = -1", {}, even},
        {"-1 = paid", {}, even},
        {"paid = true", {}, even},
        {"paid < 0", {}, even},
        {"paid + 1 = 0", {}, even},
        {"paid * 2 = -2", {}, even},
        {"iif(paid, 1, 0) = 1", {}, even},
        // A date matched with a pattern is its text as shown.
        {"ddate like '15/01/2025*'", {}, "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(idsOf(QStringLiteral("select id from days where ") + c.where, c.params), c.ids);
    }
}

// TOP n keeps every row tied with the n-th in the order, as the old engine did.
TEST_F(DatesAndNumbers, TopKeepsTheRowsTiedWithTheLast)
{
    // By month: January 3 4 5 11, February 6 7, March 8 12, June 1 9, December 2 10.
    const struct {
        const char* sql;
        db::Params params;
        std::string ids;
    } cases[] = {
        {"select top 2 id from days order by month(ddate)", {}, "3 4 5 11"},
        {"select top 5 id from days order by month(ddate)", {}, "3 4 5 6 7 11"},
        {"select top 2 id from days order by month(ddate) desc", {}, "2 10"},
        {"select top 3 id from days order by month(ddate) desc, year(ddate)", {}, "1 2 10"},
        {"select top 3 id from days order by month(ddate) desc", {}, "1 2 9 10"},
        {"select top 1 id from days order by id desc", {}, "12"},
        {"select top 2 month(ddate) as m, id from days order by m", {}, "3 4 5 11"},
        {"select top 2 month(ddate), id from days order by 1", {}, "3 4 5 11"},
        {"select top 1 id from days where id > ? order by year(ddate)", {db::Param::lng(2)}, "3 4 5 6 7 8 9 10"},
        {"select top 1 id from days where ddate > ? and id <> ? order by int(ddate)", {db::Param::lng(45717), db::Param::lng(9)}, "10"},
        {"select id from days where id in (select top 2 id from days order by month(ddate)) and id > ?", {db::Param::lng(3)}, "4 5 11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(idsOf(c.sql, c.params), c.ids);
    }
    // Without an order, TOP n is the first n rows.
    EXPECT_EQ(column("select top 3 id from days", "id").size(), 3);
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
    // What has an answer only in some cases is refused with a word on why, never answered
    // wrong: a text that is no date, a bound day number before the first day the stored
    // dates can be compared with, a date less a value whose kind only its binding tells,
    // ties of DISTINCT rows.
    const struct {
        const char* sql;
        db::Params params;
        const char* why;
    } refused[] = {
        {"select id from days where ddate > 'soon'", {}, "'soon' is not a date"},
        {"select id from days where ddate > ?", {db::Param::lng(-5)}, "-5"},
        {"select id from days where ddate > ?", {db::Param::text("soon")}, "Data type mismatch"},
        {"select ddate - ? as v from days", {db::Param::lng(1)}, "known only as the statement runs"},
        {"select distinct top 2 month(ddate) as m from days order by m", {}, "DISTINCT"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.sql);
        QString why;
        EXPECT_NE(fixture::errorOf([&] { column(r.sql, "id", r.params); }, &why), 0);
        EXPECT_TRUE(why.contains(r.why)) << why.toStdString();
    }
}

}  // namespace
