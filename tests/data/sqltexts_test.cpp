// The statements the program writes, run through the layer on a small family: each
// query returns the expected rows and each statement changes what it should.
#include "fixture.h"
#include "core/convert.h"
#include "core/error.h"

using namespace db;
using fixture::DataTest;

namespace {

core::Variant day(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return core::Variant(core::DateTime::fromParts(y, m, d, h, mi, s));
}

class SqlTexts : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        const char* details[][3] = {{"تلفون", "Phone", "0"}, {"كهرباء", "Electricity", "0"}, {"أخرى", "Other", "0"},
                                    {"راتب", "Salary", "1"}, {"أخرى", "Other", "1"}};
        for (auto& d : details)
            cn.execute("insert into details (detailar, detailen, credit) values (?, ?, ?)",
                       {Param::text(d[0]), Param::text(d[1]), Param::boolean(QString(d[2]) == "1")});
        struct M { const char* name; int sex, relation, group; core::Variant dob; bool valid; };
        const M members[] = {{"Huda", 2, 1, 1, day(1970, 5, 1), true}, {"Omar", 1, 2, 2, day(1995, 2, 3), true},
                             {"Sara", 2, 3, 2, day(1998, 7, 9), true}, {"O'Brien", 1, 2, 3, day(1990, 1, 1), false}};
        for (const M& m : members)
            cn.execute("insert into members (name, sex, title, relation, dob, [group], valid) values (?, ?, '', ?, ?, ?, ?)",
                       {Param::text(m.name), Param::integer(m.sex), Param::integer(m.relation), Param::date(m.dob),
                        Param::integer(m.group), Param::boolean(m.valid)});
        cn.execute("insert into settings (desceased, lastcompacted, sn) values ('unknown', ?, 4)", {Param::date(day(2026, 12, 1))});
        struct G { int tid; bool valid, credit; const char* amount; core::Variant ddate; int gtype; };
        const G general[] = {{1, true, true, "300", day(2025, 1, 15, 10, 30), 4}, {2, true, false, "90", day(2025, 1, 20), 1},
                             {3, false, false, "45", day(2025, 2, 2), 99}, {4, true, true, "100", day(2025, 2, 28, 23, 59, 59), 5}};
        for (const G& g : general)
            cn.execute("insert into [general] (transactionid, valid, creditordebit, amount, ddate, paymentmethod, gtype, transactiondetail) "
                       "values (?, ?, ?, ?, ?, 'نقداً', ?, '')",
                       {Param::lng(g.tid), Param::boolean(g.valid), Param::boolean(g.credit), Param::currency(g.amount),
                        Param::date(g.ddate), Param::lng(g.gtype)});
        struct L { const char* name; int tid; const char* amount; };
        const L shares[] = {{"Huda", 1, "37.5"}, {"Omar", 1, "175"}, {"Sara", 1, "87.5"}, {"Huda", 2, "30"}, {"Omar", 2, "30"},
                            {"Sara", 2, "30"}, {"Omar", 3, "45"}, {"Omar", 4, "33.3333"}, {"Sara", 4, "33.3333"}, {"Huda", 4, "33.3333"}};
        cn.beginTrans();
        for (const L& l : shares)
            cn.execute("insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, paymentmethod, gtype, transactiondetail) "
                       "select ?, transactionid, creditordebit, ?, amount, valid, ddate, paymentmethod, gtype, '' from [general] where transactionid = ?",
                       {Param::text(l.name), Param::currency(l.amount), Param::lng(l.tid)});
        cn.commitTrans();
        cn.execute("insert into users (userid, name, rank, valid) values ('admin', 'Admin', 3, true)");
        cn.execute("insert into users (userid, name, rank, valid) values ('Bob', 'Bob', 1, true)");
        cn.execute("insert into users (userid, name, rank, valid) values ('old', 'Old', 2, false)");
        cn.execute("insert into audit_users (id, userid, password, rank, updatetype) values (2, 'Bob', 'x', 1, 'update')");
    }
};

struct QueryCase {
    QString sql;
    Params params;
    const char* field;
    QStringList expected;
};

TEST_F(SqlTexts, QueriesReturnTheExpectedRows)
{
    const QString ledgerText = "select id,name,transactionid,creditordebit,amount,(select detailen from details where gtype=details.id) as gtype,"
                               "totalamount,ddate,enteredon,enteredby,valid,transactiondetail,paymentdetail,paymentmethod from [ledger]";
    const QString generalText = "select transactionid,amount,ddate,creditordebit,(select detailar from details where gtype=details.id) as gtype,"
                                "valid,enteredon,enteredby,transactiondetail,paymentdetail,paymentmethod,lastupdate from [general]  Order by ddate";
    const QString monthKey = "(year(ddate) & format(month(ddate),'0#'))";
    const std::vector<QueryCase> cases = {
        {"select * from settings", {}, "sn", {"4"}},
        {"select sn as maxid from settings", {}, "maxid", {"4"}},
        {"select * from members where valid=true", {}, "name", {"Huda", "Omar", "Sara"}},
        {"select * from members where valid=true order by name", {}, "name", {"Huda", "Omar", "Sara"}},
        {"select name,sex,title,relation,dob,group,valid,lastupdate from members Order by dob", {}, "group", {"1", "3", "2", "2"}},
        {"select relation,count(*) as x from members where valid=true group by relation order by relation", {}, "x", {"1", "1", "1"}},
        {"select * from details where credit=true", {}, "id", {"4", "5"}},
        {"select * from details where credit=false", {}, "detailen", {"Phone", "Electricity", "Other"}},
        {"select id from details where credit=True and detailen=?", {Param::text("other")}, "id", {"5"}},
        {"select * from details where detailen=?", {Param::text("Other")}, "id", {"3", "5"}},
        {"select distinct group from members where valid=true order by [group]", {}, "group", {"1", "2"}},
        {"select distinct name from members where valid=true ", {}, "name", {"Huda", "Omar", "Sara"}},
        {"select * from members where name=?", {Param::text("o'brien")}, "name", {"O'Brien"}},
        {"select max(rank) as maxrank from users ", {}, "maxrank", {"3"}},
        {"select id,userid,name,rank,lastlogin,createdon,createdby from users where valid=true Order by userid", {}, "userid", {"admin", "Bob"}},
        {"select * from users where valid=true", {}, "id", {"1", "2"}},
        {"select IDkey,id,userid,name,rank,lastlogin,createdon,createdby,updatedon,updatedby,updatetype from [audit_users]", {}, "IDkey", {"1"}},
        {ledgerText + " where transactionid=3", {}, "gtype", {"<null>"}},
        {ledgerText + " where transactionid=1", {}, "gtype", {"Salary", "Salary", "Salary"}},
        {generalText, {}, "gtype", {"راتب", "تلفون", "<null>", "أخرى"}},
        {"select creditordebit,sum(amount) as tot from [ledger] where valid=true group by creditordebit", {}, "tot", {"90", "399.9999"}},
        // Member statement, detail rows of one kind over whole days.
        {"select id,transactionid,amount,format(ddate,'yyyy/mm/dd') as ddate,transactiondetail,creditordebit,"
         "(select detailen from details where gtype=details.id) as gtype,paymentmethod from ledger "
         "where valid=true and creditordebit=true and name=? and ddate >= ? and ddate < ? order by ddate",
         {Param::text("Omar"), Param::date(day(2025, 1, 15)), Param::date(day(2025, 3, 1))}, "ddate", {"2025/01/15", "2025/02/28"}},
        // Both kinds, signed.
        {"select id,transactionid,ddate,iif(creditordebit=true,amount,-1*amount) as amount,transactiondetail,creditordebit,"
         "(select detailen from details where gtype=details.id) as gtype,paymentmethod from ledger where valid=true and name=? order by ddate",
         {Param::text("Omar")}, "amount", {"175", "-30", "33.3333"}},
        // Monthly sums, both kinds, between two month keys.
        {"select name,creditordebit," + monthKey + " as ddate,sum(iif(creditordebit=true,amount,-1*amount)) as amount from ledger "
         "where valid=true and name=? and CAST(" + monthKey + " AS INTEGER) between ? and ? group by name," + monthKey +
         ",creditordebit order by ddate, creditordebit",
         {Param::text("Omar"), Param::lng(202501), Param::lng(202502)}, "amount", {"-30", "175", "33.3333"}},
        {"select " + monthKey + " as ddate,iif(creditordebit=true,'Revenues','Expenses') as creditordebit,sum(amount) as amount "
         "from [general] where valid=true group by " + monthKey + ",creditordebit order by ddate",
         {}, "creditordebit", {"Expenses", "Revenues", "Revenues"}},
        {"select " + monthKey + " as ddate,iif(creditordebit=true,'لكم','عليكم') as creditordebit from [general] where valid=true order by ddate",
         {}, "ddate", {"202501", "202501", "202502"}},
        // The expenses browser's range view.
        {"select id,amount,format(ddate,'yyyy/mm/dd') as ddate,iif(valid=false,'ملغي','') as valid,enteredon from [general] "
         "where ddate >= ? and ddate < ? order by id", {Param::date(day(2025, 1, 20)), Param::date(day(2025, 2, 3))}, "valid", {"", "ملغي"}},
        {"select * from [general] where ddate between ? and ?", {Param::date(day(2025, 1, 1)), Param::date(day(2025, 2, 2))},
         "transactionid", {"1", "2", "3"}},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        try {
            EXPECT_EQ(column(c.sql, c.field, c.params), c.expected);
        } catch (const core::Error& e) {
            ADD_FAILURE() << e.description().toStdString();
        }
    }
}

TEST_F(SqlTexts, ExpressionColumnsTakeTheirTypeFromTheirValues)
{
    Recordset rs;
    rs.open("select format(ddate,'yyyy/mm/dd') as ddate, ddate as stored, iif(creditordebit=true,amount,-1*amount) as amount, "
            "(select detailen from details where gtype=details.id) as gtype, count(*) as x from ledger",
            &cn, adOpenStatic, adLockReadOnly);
    EXPECT_EQ(rs.field("ddate").type(), adVarWChar);
    EXPECT_EQ(rs.field("stored").type(), adDate);
    EXPECT_EQ(rs.field("stored").definedSize(), 8);
    EXPECT_EQ(rs.field("stored").attributes(), 122);
    EXPECT_EQ(rs.field("amount").type(), adCurrency);
    EXPECT_EQ(rs.field("gtype").type(), adVarWChar);
    EXPECT_EQ(rs.field("gtype").definedSize(), 20);
    EXPECT_NE(rs.field("gtype").attributes(), 122);
    EXPECT_EQ(rs.field("x").type(), adInteger);
}

TEST_F(SqlTexts, StatementsChangeWhatTheyShould)
{
    EXPECT_EQ(cn.execute("update settings set sn=sn+1"), 1);
    EXPECT_EQ(column("select sn from settings", "sn"), QStringList({"5"}));

    // A rename reaches rows stored in another letter case.
    cn.execute("update ledger set name='OMAR' where transactionid=2 and name='Omar'");
    EXPECT_EQ(cn.execute("update [ledger] set name=? where name=?", {Param::text("Omer"), Param::text("omar")}), 4);
    EXPECT_EQ(column("select distinct name from ledger order by name", "name"), QStringList({"Huda", "Omer", "Sara"}));

    EXPECT_EQ(cn.execute("update [general] set valid=false where transactionid=?", {Param::lng(1)}), 1);
    EXPECT_EQ(column("select transactionid from [general] where valid=true", "transactionid"), QStringList({"2", "4"}));

    cn.execute("update settings set lastcompacted=?", {Param::date("19/12/2026")});
    EXPECT_EQ(column("select lastcompacted from settings", "lastcompacted"), QStringList({"2026/12/19 00:00:00"}));
}

TEST_F(SqlTexts, ArchivingCopiesColumnsWithoutIndexesAndRestoresIds)
{
    const Params january = {Param::date(day(2025, 1, 1)), Param::date(day(2025, 1, 31, 23, 59, 59))};
    cn.beginTrans();
    EXPECT_EQ(cn.execute("select * into [ledger3] from [ledger] where ddate between ? and ?", january), 6);
    EXPECT_EQ(cn.execute("delete from [ledger] where ddate between ? and ?", january), 6);
    cn.commitTrans();

    Recordset rs;
    rs.open("select * from [ledger3] order by id", &cn, adOpenStatic, adLockReadOnly);
    EXPECT_EQ(rs.recordCount(), 6);
    EXPECT_EQ(rs.field("amount").type(), adCurrency);
    EXPECT_EQ(rs.field("ddate").type(), adDate);
    EXPECT_EQ(rs.field("name").definedSize(), 50);
    rs.close();
    // The copy refuses what its base refuses, but has no unique index.
    EXPECT_THROW(cn.execute("insert into [ledger3] (paymentmethod) values ('')"), core::Error);
    cn.execute("insert into [ledger3] (id) values (1)");
    cn.execute("delete from [ledger3] where name is null");

    // Rows added meanwhile take numbers the archived rows never had.
    cn.execute("insert into ledger (name, valid) values ('Huda', true)");
    cn.beginTrans();
    EXPECT_EQ(cn.execute("insert into [ledger] select * from [ledger3]"), 6);
    cn.execute("drop table [ledger3]");
    cn.commitTrans();
    QStringList ids;
    for (int i = 1; i <= 11; ++i) ids << QString::number(i);
    EXPECT_EQ(column("select id from ledger order by id", "id"), ids);
    for (const TableInfo& t : cn.tables()) EXPECT_NE(t.name, "ledger3");
}

TEST_F(SqlTexts, AFailedStatementLeavesTheTransactionToRollBack)
{
    cn.beginTrans();
    cn.execute("update settings set sn=sn+1");
    cn.execute("select * into [ledger3] from [ledger]");
    EXPECT_THROW(cn.execute("select * into [ledger3] from [ledger]"), core::Error);
    EXPECT_THROW(cn.execute("insert into members (name) values ('HUDA')"), core::Error);
    EXPECT_EQ(cn.transactionLevel(), 1);
    cn.rollbackTrans();
    EXPECT_EQ(column("select sn from settings", "sn"), QStringList({"4"}));
    for (const TableInfo& t : cn.tables()) EXPECT_NE(t.name, "ledger3");
}

}  // namespace
