// The statements the program writes, run through the layer on a small family: each
// query returns the expected rows and each statement changes what it should.
#include "fixture.h"
#include "data/ddl.h"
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

        // The lookup, audit and archive tables that only these texts read.
        const std::vector<Table> more = {
            {"archives", {text("table", 30), text("archive", 30), text("interval", 30)}, {{"archive", "archive", true}}},
            {"relations", {lng("id", true), text("relationar", 20), text("relationen", 20)}, {{"id", "id", true}}},
            {"sexes", {lng("id", true), text("sexar", 20), text("sexen", 20)}, {{"id", "id", true}}},
            {"audit_members",
             {lng("idkey", true), text("name", 50), byte("sex"), text("title", 10, true), byte("relation"), date("dob"),
              byte("group"), boolean("valid"), date("lastupdate"), date("updatedon"), text("updatedby", 20), text("updatetype", 10)},
             {{"idkey", "idkey", true}, {"name", "name", false}}},
            {"audit_general",
             {lng("idkey", true), lng("id"), lng("transactionid"), boolean("valid"), boolean("creditordebit"), currency("amount"),
              date("ddate"), date("enteredon"), text("enteredby", 20), text("transactiondetail", 100, true),
              text("paymentdetail", 100, true), text("paymentmethod", 15), lng("gtype"), date("lastupdate"),
              date("updatedon"), text("updatedby", 20), text("updatetype", 10)},
             {{"idkey", "idkey", true}, {"id", "id", false}, {"transactionid", "transactionid", false}}},
        };
        for (const Table& t : more) {
            cn.execute(createTableSql(t));
            for (const QString& ix : createIndexSql(t)) cn.execute(ix);
        }
        for (auto r : {std::pair{"زوجه", "Wife"}, {"ولد", "Son"}, {"بنت", "Daughter"}})
            cn.execute("insert into relations (relationar, relationen) values (?, ?)", {Param::text(r.first), Param::text(r.second)});
        for (auto r : {std::pair{"ذكر", "Male"}, {"أنثى", "Female"}})
            cn.execute("insert into sexes (sexar, sexen) values (?, ?)", {Param::text(r.first), Param::text(r.second)});
        cn.execute("insert into audit_members (name, sex, title, relation, [group], valid, updatetype) values ('Omar', 1, '', 2, 2, true, 'edit')");
        cn.execute("insert into audit_members (name, sex, relation, [group], valid, updatetype) values ('Zaid', 1, 9, 1, false, 'edit')");
        cn.execute("insert into audit_general (id, transactionid, valid, creditordebit, amount, ddate, paymentmethod, gtype) "
                   "select id, transactionid, valid, creditordebit, amount, ddate, paymentmethod, gtype from [general] order by id desc");
        cn.execute("insert into archives ([table], archive, [interval]) values (?, ?, ?)",
                   {Param::text("ledger"), Param::text("ledger1"), Param::text("31/12/2024 - 01/01/2024")});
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
        {"select sexen from sexes order by id", {}, "sexen", {"Male", "Female"}},
        {"select relationar from relations order by id", {}, "relationar", {"زوجه", "ولد", "بنت"}},
        {"select * from members where valid=true order by relation ", {}, "name", {"Huda", "Omar", "Sara"}},
        {"select id from details where credit=False", {}, "id", {"1", "2", "3"}},
        {"select detailar from details", {}, "detailar", {"تلفون", "كهرباء", "أخرى", "راتب", "أخرى"}},
        {"select * from [ledger] where transactionid=1", {}, "name", {"Huda", "Omar", "Sara"}},
        {"select creditordebit,sum(amount) as tot from [ledger] where valid = true group by creditordebit", {}, "tot", {"90", "399.9999"}},
        {"select idkey,name,sex,title,(select relationen from relations where relation=id) as relation,dob,group,lastupdate,"
         "updatedon,updatedby,updatetype from [audit_members] Order by idkey", {}, "relation", {"Son", "<null>"}},
        {"select idkey,name,sex,title,(select relationar from relations where relation=id) as relation,dob,group,lastupdate,"
         "updatedon,updatedby,updatetype from [audit_members] Order by idkey", {}, "group", {"2", "1"}},
        {"select idkey,id,transactionid,amount,ddate,creditordebit,(select detailen from details where gtype=details.id) as gtype,"
         "valid,enteredon,enteredby,transactiondetail,paymentdetail,paymentmethod,lastupdate from [audit_general]  Order by ddate",
         {}, "gtype", {"Salary", "Phone", "<null>", "Other"}},
        {"select * from archives where [table]=?", {Param::text("LEDGER")}, "interval", {"31/12/2024 - 01/01/2024"}},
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
    const QByteArray before = fixture::fileBytes(path);
    cn.beginTrans();
    cn.execute("update settings set sn=sn+1");
    cn.execute("select * into [ledger3] from [ledger]");
    EXPECT_THROW(cn.execute("select * into [ledger3] from [ledger]"), core::Error);
    EXPECT_THROW(cn.execute("insert into members (name) values ('HUDA')"), core::Error);
    EXPECT_THROW(cn.execute("update [general] set amount=amount+1; delete from ledger"), core::Error);

    // Writes through recordsets of the same connection fail the same way and leave it usable.
    Recordset rs;
    rs.open("ledger", &cn, adOpenKeyset, adLockOptimistic, adCmdTable);
    rs.addNew();
    rs.field("name") = QString("Huda");
    rs.field("paymentmethod") = QString("");
    EXPECT_THROW(rs.update(), core::Error);
    rs.cancelUpdate();
    rs.close();
    Recordset batch;
    batch.open("select * from members order by name", &cn, adOpenKeyset, adLockBatchOptimistic);
    batch.field("title") = QString("Mrs");
    batch.moveNext();
    batch.field("name") = QString("sara");
    EXPECT_THROW(batch.updateBatch(), core::Error);
    batch.cancelBatch();
    batch.close();

    cn.execute("insert into members (name) values ('Zaid')");
    EXPECT_EQ(cn.transactionLevel(), 1);
    EXPECT_EQ(count("members"), 5);
    cn.rollbackTrans();
    EXPECT_EQ(column("select sn from settings", "sn"), QStringList({"4"}));
    EXPECT_EQ(column("select title from members order by name", "title"), QStringList({"", "", "", ""}));
    EXPECT_EQ(count("ledger"), 10);
    for (const TableInfo& t : cn.tables()) EXPECT_NE(t.name, "ledger3");
    EXPECT_EQ(fixture::fileBytes(path), before);
}

}  // namespace
