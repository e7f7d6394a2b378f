// The rewriter from the program's SQL dialect to SQLite's: what it changes, what it
// must leave alone (inside literals and brackets), and what it learns about a SELECT.
#include "data/jetsql.h"
#include "data/sqltokens.h"
#include "core/error.h"
#include <gtest/gtest.h>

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

TEST(Dialect, RecognisesATableNameAsASource)
{
    // A bare name is accepted with or without brackets and outer spaces, and comes back without
    // them. A whole statement gives an empty string, which tells the two kinds of source apart.
    EXPECT_EQ(db::sql::tableNameSource("ledger"), "ledger");
    EXPECT_EQ(db::sql::tableNameSource(" [general] "), "general");
    EXPECT_EQ(db::sql::tableNameSource("select * from ledger"), "");
}

// Runs a table of cases, its length taken from the array itself. Leaving out the catalog means the
// rewriter knows no column types.
template <size_t N>
void expectRewrites(const RewriteCase (&cases)[N], const db::sql::Catalog* catalog = nullptr)
{
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(rewrite(c.in, catalog).sql, QString(c.out));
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

// Double-quoted text becomes a single-quoted literal: the doubled inner quotes become single ones,
// and an apostrophe is doubled in turn. Dates between # signs become quoted text in one fixed
// form, so that comparing them as text follows time.
TEST(Dialect, ReadsTheOldEngineLiterals)
{
    // Worked through: #1/31/2024 10:30 PM# becomes '2024-01-31 22:30:00', a date without a time
    // gets 00:00:00, and single digits are padded, so 2024/2/3 gives 2024-02-03.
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
    // A day that does not exist, a word that is no date and a missing closing sign are each
    // refused, not passed on to SQLite as they stand.
    for (const char* bad : {"select * from t where d = #2024-02-30#", "select * from t where d = #tomorrow#",
                            "select * from t where d = #2024-01-01"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(rewrite(bad), core::Error);
    }
}

// TOP n is cut from the front and put as LIMIT n at the end of the same SELECT. For a subquery
// that end lies inside its parentheses, after its ORDER BY, so the outer statement is not limited.
TEST(Dialect, TopAndDistinctRow)
{
    const db::sql::Catalog c = ledgerCatalog();
    // The gaps in the expected text are the spaces that stood around the removed words; they are
    // part of the exact comparison.
    const RewriteCase cases[] = {
        {"select top 1 * from ledger order by id desc", "select   * from ledger order by id desc LIMIT 1"},
        {"select distinct top 2 name from ledger", "select distinct   name from ledger LIMIT 2"},
        {"select id, (select top 1 name from members order by name) as n from ledger where valid = -1",
         "select id, (select   name from members order by name COLLATE ARABIC_NOCASE LIMIT 1) as n from ledger where valid = 1"},
        {"select distinctrow name from ledger", "select  name from ledger"},
    };
    // The catalog is needed for the case with the subquery, where a text column is sorted and a
    // yes/no column is compared with -1.
    expectRewrites(cases, &c);
    // A share of the rows cannot be written as a fixed LIMIT, so it is refused rather than read as
    // ten rows.
    EXPECT_THROW(rewrite("select top 10 percent * from ledger"), core::Error);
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

}  // namespace
