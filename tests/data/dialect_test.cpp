// The rewriter from the program's SQL dialect to SQLite's: what it changes, what it
// must leave alone (inside literals and brackets), and what it learns about a SELECT.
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
         "select (jet_concat(year(ddate) , format(month(ddate),'0#'))) as ddate from ledger"},
        {"select * from members where name='true & group' and [true]=1", "select * from members where name='true & group' and [true]=1"},
        {"select * from members where name='O''Brien -- true'", "select * from members where name='O''Brien -- true'"},
        {"select iif(valid=false,'ملغي','') as valid from expenses", "select iif(valid=0,'ملغي','') as valid from expenses"},
        {"select * from [ledger] -- true\n where valid = true", "select * from [ledger] -- true\n where valid = 1"},
        {"select * from members where name='a /* true */ b' and valid=false", "select * from members where name='a /* true */ b' and valid=0"},
        {"select [group by true], [a & b] from [my table] where x='[true]'", "select [group by true], [a & b] from [my table] where x='[true]'"},
        {"select 'x'&'y''s & true'&name as t from members", "select jet_concat('x','y''s & true',name) as t from members"},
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

}  // namespace
