// The statements the program writes, run through the layer on a small family: each
// query returns the expected rows and each statement changes what it should.
#include "fixture.h"
#include "data/ddl.h"
#include "core/clock.h"
#include "core/convert.h"
#include "core/error.h"

using namespace db;
using fixture::DataTest;

namespace {

// Builds a date value, at midnight unless a time is given. Used as an upper bound with "<",
// day(2025, 3, 1) therefore takes in all of 28 February.
core::Variant day(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return core::Variant(core::DateTime::fromParts(y, m, d, h, mi, s));
}

// One query and the values expected in one of its columns.
struct QueryCase {
    QString sql;
    // Bound to the question marks in the order they appear in the text.
    Params params;
    const char* field;
    // Values as text, in row order. "<null>" stands for Null, and an empty list means that no row
    // may come back.
    QStringList expected;
};

// Fixture with a small family whose amounts, dates and kinds are chosen values that the expected
// results below are worked out from.
class SqlTexts : public DataTest {
protected:
    // Runs each case and compares the column it names, row by row.
    void run(const std::vector<QueryCase>& cases)
    {
        for (const QueryCase& c : cases) {
            SCOPED_TRACE(c.sql.toStdString());
            // An error in one statement is recorded as a failure of that case, and the remaining
            // cases still run.
            try {
                EXPECT_EQ(column(c.sql, c.field, c.params), c.expected);
            } catch (const core::Error& e) {
                ADD_FAILURE() << e.description().toStdString();
            }
        }
    }
    void SetUp() override
    {
        // The base setup provides the connection and the main tables. The rest is ordered too:
        // shares are copied from transactions, so those must exist first.
        DataTest::SetUp();
        // The rows get ids 1 to 5 in this order. "Other" exists twice, as id 3 for expenses and id
        // 5 for credits, so a search by name alone finds two rows and needs the credit flag to
        // find one.
        const char* details[][3] = {{"تلفون", "Phone", "0"}, {"كهرباء", "Electricity", "0"}, {"أخرى", "Other", "0"},
                                    {"راتب", "Salary", "1"}, {"أخرى", "Other", "1"}};
        for (auto& d : details)
            cn.execute("insert into details (detailar, detailen, credit) values (?, ?, ?)",
                       {Param::text(d[0]), Param::text(d[1]), Param::boolean(QString(d[2]) == "1")});
        struct M { const char* name; int sex, relation, group; core::Variant dob; bool valid; };
        // Sorted by dob the order is Huda, O'Brien, Omar, Sara, which gives the groups 1, 3, 2, 2.
        // O'Brien is the only invalid member and also brings a quote into the names.
        const M members[] = {{"Huda", 2, 1, 1, day(1970, 5, 1), true}, {"Omar", 1, 2, 2, day(1995, 2, 3), true},
                             {"Sara", 2, 3, 2, day(1998, 7, 9), true}, {"O'Brien", 1, 2, 3, day(1990, 1, 1), false}};
        for (const M& m : members)
            cn.execute("insert into members (name, sex, title, relation, dob, [group], valid) values (?, ?, '', ?, ?, ?, ?)",
                       {Param::text(m.name), Param::integer(m.sex), Param::integer(m.relation), Param::date(m.dob),
                        Param::integer(m.group), Param::boolean(m.valid)});
        // The number 4 equals the highest transaction number inserted below.
        cn.execute("insert into settings (desceased, lastcompacted, sn) values ('unknown', ?, 4)", {Param::date(day(2026, 12, 1))});
        struct G { int tid; bool valid, credit; const char* amount; core::Variant ddate; int gtype; };
        // Transaction 3 is invalid and its kind 99 has no row in details, so looking up its name
        // gives Null. Transaction 4 falls in the last second of 28 February, which shows whether a
        // date range takes in whole days.
        const G general[] = {{1, true, true, "300", day(2025, 1, 15, 10, 30), 4}, {2, true, false, "90", day(2025, 1, 20), 1},
                             {3, false, false, "45", day(2025, 2, 2), 99}, {4, true, true, "100", day(2025, 2, 28, 23, 59, 59), 5}};
        for (const G& g : general)
            cn.execute("insert into [general] (transactionid, valid, creditordebit, amount, ddate, paymentmethod, gtype, transactiondetail) "
                       "values (?, ?, ?, ?, ?, 'نقداً', ?, '')",
                       {Param::lng(g.tid), Param::boolean(g.valid), Param::boolean(g.credit), Param::currency(g.amount),
                        Param::date(g.ddate), Param::lng(g.gtype)});
        struct L { const char* name; int tid; const char* amount; };
        // The shares add up to their transaction: 37.5 + 175 + 87.5 = 300. The exception is
        // transaction 4, where three times 33.3333 gives 99.9999 for an amount of 100, so ledger
        // totals differ from those in general by 0.0001.
        const L shares[] = {{"Huda", 1, "37.5"}, {"Omar", 1, "175"}, {"Sara", 1, "87.5"}, {"Huda", 2, "30"}, {"Omar", 2, "30"},
                            {"Sara", 2, "30"}, {"Omar", 3, "45"}, {"Omar", 4, "33.3333"}, {"Sara", 4, "33.3333"}, {"Huda", 4, "33.3333"}};
        cn.beginTrans();
        // Each share takes its date, kind, validity and total from the transaction in general;
        // only name and amount are its own. A share whose transaction did not exist would insert
        // no row and raise no error. The ids run from 1 to 10 in this order.
        for (const L& l : shares)
            cn.execute("insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, paymentmethod, gtype, transactiondetail) "
                       "select ?, transactionid, creditordebit, ?, amount, valid, ddate, paymentmethod, gtype, '' from [general] where transactionid = ?",
                       {Param::text(l.name), Param::currency(l.amount), Param::lng(l.tid)});
        cn.commitTrans();
        cn.execute("insert into users (userid, name, rank, valid) values ('admin', 'Admin', 3, true)");
        cn.execute("insert into users (userid, name, rank, valid) values ('Bob', 'Bob', 1, true)");
        // An invalid user with id 3. Its rank of 2 lies below the admin's 3, so it does not affect
        // the highest rank.
        cn.execute("insert into users (userid, name, rank, valid) values ('old', 'Old', 2, false)");
        // The id here is the number of the user the audit row belongs to, 2 for Bob. The row's own
        // key is IDkey.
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
        // The table has to exist before its indexes, so each table is created in full before the
        // next one.
        for (const Table& t : more) {
            cn.execute(createTableSql(t));
            for (const QString& ix : createIndexSql(t)) cn.execute(ix);
        }
        // Ids follow the order, so the members' relation numbers 1, 2 and 3 mean Wife, Son and
        // Daughter.
        for (auto r : {std::pair{"زوجه", "Wife"}, {"ولد", "Son"}, {"بنت", "Daughter"}})
            cn.execute("insert into relations (relationar, relationen) values (?, ?)", {Param::text(r.first), Param::text(r.second)});
        for (auto r : {std::pair{"ذكر", "Male"}, {"أنثى", "Female"}})
            cn.execute("insert into sexes (sexar, sexen) values (?, ?)", {Param::text(r.first), Param::text(r.second)});
        // Relation 2 has a row in relations and is shown as "Son".
        cn.execute("insert into audit_members (name, sex, title, relation, [group], valid, updatetype) values ('Omar', 1, '', 2, 2, true, 'edit')");
        // Relation 9 has no row in relations, so its name must come back as Null while the audit
        // row itself is still listed.
        cn.execute("insert into audit_members (name, sex, relation, [group], valid, updatetype) values ('Zaid', 1, 9, 1, false, 'edit')");
        // The transactions are copied in reverse, so the audit keys run against the dates. A query
        // ordered by ddate passes only if it really sorts.
        cn.execute("insert into audit_general (id, transactionid, valid, creditordebit, amount, ddate, paymentmethod, gtype) "
                   "select id, transactionid, valid, creditordebit, amount, ddate, paymentmethod, gtype from [general] order by id desc");
        // The table name is stored in lower case; a query below looks it up as LEDGER.
        cn.execute("insert into archives ([table], archive, [interval]) values (?, ?, ?)",
                   {Param::text("ledger"), Param::text("ledger1"), Param::text("31/12/2024 - 01/01/2024")});
    }
};

// Runs the program's read statements on the family and compares one column of each.
TEST_F(SqlTexts, QueriesReturnTheExpectedRows)
{
    // The inner select turns the kind number into its name. Since details has no gtype column,
    // gtype inside it refers to the outer ledger row, and the result then takes that same name.
    const QString ledgerText = "select id,name,transactionid,creditordebit,amount,(select detailen from details where gtype=details.id) as gtype,"
                               "totalamount,ddate,enteredon,enteredby,valid,transactiondetail,paymentdetail,paymentmethod from [ledger]";
    const QString generalText = "select transactionid,amount,ddate,creditordebit,(select detailar from details where gtype=details.id) as gtype,"
                                "valid,enteredon,enteredby,transactiondetail,paymentdetail,paymentmethod,lastupdate from [general]  Order by ddate";
    // Joins the year and a month of two digits into a text key: January 2025 becomes "202501".
    // With a fixed width the keys sort by time.
    const QString monthKey = "(year(ddate) & format(month(ddate),'0#'))";
    // Sums leave out the invalid transaction 3: expenses are 90, and credits 300 + 99.9999 =
    // 399.9999. For Omar, January gives -30 and 175 and February 33.3333. The month key is text,
    // so the case with Long bounds casts it to a number first. The range from 20 January to before
    // 3 February finds transactions 2 and 3, the second marked as cancelled.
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
    run(cases);
}

// Checks the types of computed columns, which have no declared column of their own to take a type
// from.
TEST_F(SqlTexts, ExpressionColumnsTakeTheirTypeFromTheirValues)
{
    Recordset rs;
    // The alias ddate has the name of a stored date column but holds formatted text, so its type
    // must come from the expression and not from the name. The same date under the alias stored
    // has to remain a date.
    rs.open("select format(ddate,'yyyy/mm/dd') as ddate, ddate as stored, iif(creditordebit=true,amount,-1*amount) as amount, "
            "(select detailen from details where gtype=details.id) as gtype, count(*) as x from ledger",
            &cn, adOpenStatic, adLockReadOnly);
    EXPECT_EQ(rs.field("ddate").type(), adVarWChar);
    EXPECT_EQ(rs.field("stored").type(), adDate);
    EXPECT_EQ(rs.field("stored").definedSize(), 8);
    EXPECT_EQ(rs.field("stored").attributes(), 122);
    // Both branches of the iif are amounts, one of them multiplied by -1, and the result is still
    // currency.
    EXPECT_EQ(rs.field("amount").type(), adCurrency);
    EXPECT_EQ(rs.field("gtype").type(), adVarWChar);
    // The kind's name comes from an inner select, yet it reports a text size of 20 and does not
    // have the attributes of a date.
    EXPECT_EQ(rs.field("gtype").definedSize(), 20);
    EXPECT_NE(rs.field("gtype").attributes(), 122);
    EXPECT_EQ(rs.field("x").type(), adInteger);
}

// Checks both the number of rows each write reports and the values it leaves behind.
TEST_F(SqlTexts, StatementsChangeWhatTheyShould)
{
    // execute returns the number of rows changed, here the single settings row.
    EXPECT_EQ(cn.execute("update settings set sn=sn+1"), 1);
    EXPECT_EQ(column("select sn from settings", "sn"), QStringList({"5"}));

    // A rename reaches rows stored in another letter case.
    cn.execute("update ledger set name='OMAR' where transactionid=2 and name='Omar'");
    // Omar has one share in each of the four transactions. One of them is now spelled OMAR and the
    // parameter is lower case, so a count of 4 shows that the comparison ignores letter case.
    EXPECT_EQ(cn.execute("update [ledger] set name=? where name=?", {Param::text("Omer"), Param::text("omar")}), 4);
    EXPECT_EQ(column("select distinct name from ledger order by name", "name"), QStringList({"Huda", "Omer", "Sara"}));

    EXPECT_EQ(cn.execute("update [general] set valid=false where transactionid=?", {Param::lng(1)}), 1);
    // Transaction 3 was invalid from the start and 1 has just become so, which leaves 2 and 4.
    EXPECT_EQ(column("select transactionid from [general] where valid=true", "transactionid"), QStringList({"2", "4"}));

    // The date is given as text with the day first. It must be stored as a date, so the value read
    // back starts with the year.
    cn.execute("update settings set lastcompacted=?", {Param::date("19/12/2026")});
    EXPECT_EQ(column("select lastcompacted from settings", "lastcompacted"), QStringList({"2026/12/19 00:00:00"}));
}

// Moves January's shares to a new table and back, and checks that types and ids survive both ways.
TEST_F(SqlTexts, ArchivingCopiesColumnsWithoutIndexesAndRestoresIds)
{
    // between includes both ends, so the upper bound carries the last second of the day. At
    // midnight it would leave out rows later on 31 January.
    const Params january = {Param::date(day(2025, 1, 1)), Param::date(day(2025, 1, 31, 23, 59, 59))};
    // Copy and delete are one transaction; a failure between them would otherwise leave the rows
    // in both tables.
    cn.beginTrans();
    EXPECT_EQ(cn.execute("select * into [ledger3] from [ledger] where ddate between ? and ?", january), 6);
    // The same bounds serve both statements, so the rows deleted are the rows copied: three shares
    // each of transactions 1 and 2.
    EXPECT_EQ(cn.execute("delete from [ledger] where ddate between ? and ?", january), 6);
    cn.commitTrans();

    Recordset rs;
    rs.open("select * from [ledger3] order by id", &cn, adOpenStatic, adLockReadOnly);
    EXPECT_EQ(rs.recordCount(), 6);
    // The copied table is created from the query, yet amount, date and text size match those of
    // ledger.
    EXPECT_EQ(rs.field("amount").type(), adCurrency);
    EXPECT_EQ(rs.field("ddate").type(), adDate);
    EXPECT_EQ(rs.field("name").definedSize(), 50);
    rs.close();
    // The copy refuses what its base refuses, but has no unique index.
    EXPECT_THROW(cn.execute("insert into [ledger3] (paymentmethod) values ('')"), core::Error);
    // Id 1 is already in the copy, so this insert works only because the copy has no unique index
    // on it.
    cn.execute("insert into [ledger3] (id) values (1)");
    // The row with the repeated id has no name, so this removes it alone. If it stayed, bringing
    // the rows back would meet id 1 twice.
    cn.execute("delete from [ledger3] where name is null");

    // Rows added meanwhile take numbers the archived rows never had.
    cn.execute("insert into ledger (name, valid) values ('Huda', true)");
    cn.beginTrans();
    // The ids come back with the rows instead of being given anew. The copy has the columns of
    // ledger in the same order, which "select *" relies on.
    EXPECT_EQ(cn.execute("insert into [ledger] select * from [ledger3]"), 6);
    cn.execute("drop table [ledger3]");
    cn.commitTrans();
    QStringList ids;
    // Six restored rows, four that stayed and the one added meanwhile make 11, numbered without
    // gaps or repeats.
    for (int i = 1; i <= 11; ++i) ids << QString::number(i);
    EXPECT_EQ(column("select id from ledger order by id", "id"), ids);
    for (const TableInfo& t : cn.tables()) EXPECT_NE(t.name, "ledger3");
}

// Lets statements and recordset writes fail inside a transaction, then checks that it is still
// open and that one rollback undoes all of it.
TEST_F(SqlTexts, AFailedStatementLeavesTheTransactionToRollBack)
{
    // Taken before the transaction starts, so the last comparison covers the whole file and not
    // just the tables queried.
    const QByteArray before = fixture::fileBytes(path);
    cn.beginTrans();
    cn.execute("update settings set sn=sn+1");
    cn.execute("select * into [ledger3] from [ledger]");
    // The table was created by the statement before, so making it again fails. That failure must
    // not undo the first creation or end the transaction.
    EXPECT_THROW(cn.execute("select * into [ledger3] from [ledger]"), core::Error);
    // Huda exists already, and the unique name ignores letter case.
    EXPECT_THROW(cn.execute("insert into members (name) values ('HUDA')"), core::Error);
    // Two statements in one text are refused.
    EXPECT_THROW(cn.execute("update [general] set amount=amount+1; delete from ledger"), core::Error);

    // Writes through recordsets of the same connection fail the same way and leave it usable.
    Recordset rs;
    rs.open("ledger", &cn, adOpenKeyset, adLockOptimistic, adCmdTable);
    rs.addNew();
    rs.field("name") = QString("Huda");
    rs.field("paymentmethod") = QString("");
    // The table does not accept an empty payment method, so the new row is refused.
    EXPECT_THROW(rs.update(), core::Error);
    // The row is still being added after the refusal and has to be dropped before the recordset is
    // closed.
    rs.cancelUpdate();
    rs.close();
    Recordset batch;
    batch.open("select * from members order by name", &cn, adOpenKeyset, adLockBatchOptimistic);
    batch.field("title") = QString("Mrs");
    batch.moveNext();
    // The second row by name is O'Brien, and "sara" collides with Sara. The batch fails as a
    // whole, so Huda's new title is not written either.
    batch.field("name") = QString("sara");
    EXPECT_THROW(batch.updateBatch(), core::Error);
    batch.cancelBatch();
    batch.close();

    cn.execute("insert into members (name) values ('Zaid')");
    // The insert above still succeeds and the level is still 1: none of the five failures closed
    // or nested the transaction.
    EXPECT_EQ(cn.transactionLevel(), 1);
    // The four members of the family and Zaid, counted inside the transaction before it is undone.
    EXPECT_EQ(count("members"), 5);
    // Undoes the statements that succeeded as well: the raised number, the copied table and Zaid.
    cn.rollbackTrans();
    EXPECT_EQ(column("select sn from settings", "sn"), QStringList({"4"}));
    EXPECT_EQ(column("select title from members order by name", "title"), QStringList({"", "", "", ""}));
    EXPECT_EQ(count("ledger"), 10);
    for (const TableInfo& t : cn.tables()) EXPECT_NE(t.name, "ledger3");
    // The file must match byte for byte, which also covers changes that no query would show.
    EXPECT_EQ(fixture::fileBytes(path), before);
}

// The queries of the statements, the browser, the users list and the tools, on the
// family above with one more month: an expense of Omar's in December 2024.
class ProgramQueries : public SqlTexts {
protected:
    void SetUp() override
    {
        // The family must be in place first; this setup only adds to it.
        SqlTexts::SetUp();
        // Transaction 5 has the highest number but the earliest date, so sorting by date and by id
        // give different orders.
        cn.execute("insert into [general] (transactionid, valid, creditordebit, amount, ddate, paymentmethod, gtype, transactiondetail) "
                   "values (5, true, false, 60, ?, 'نقداً', 2, 'power')", {Param::date(day(2024, 12, 10))});
        // Omar carries the whole 60, so this expense has a single share. It gets id 11, after the
        // ten shares of the family.
        cn.execute("insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, paymentmethod, gtype) "
                   "select 'Omar', transactionid, creditordebit, amount, amount, valid, ddate, paymentmethod, gtype from [general] "
                   "where transactionid = 5");
        // Ali's title is Null while the other members have an empty text, so the two can be told
        // apart in joins and in nz.
        cn.execute("insert into members (name, sex, relation, [group], valid) values ('Ali', 1, 2, 1, true)");   // no title
    }
};

// Text key of year and two-digit month, such as "202412". The statements below repeat it in the
// select list, the range and the grouping.
const QString monthKey = "(year(ddate) & format(month(ddate),'0#'))";
// Gives the English name of the kind in place of its number, or Null when details has no such id.
// It belongs in a select list on a table with a gtype column.
const QString kindEn = "(select detailen from details where gtype=details.id) as gtype";
// The same lookup with the Arabic name.
const QString kindAr = "(select detailar from details where gtype=details.id) as gtype";

// Runs expressions of the old engine's dialect through the layer: joins with &, its wildcards, #
// dates, top, and True as -1.
TEST_F(ProgramQueries, OldEngineConstructs)
{
    // %1 and %2 take the bounds as literals or question marks. Only order by uses the alias ddate;
    // the range and the grouping spell out the key, as ddate is also the stored column.
    const QString monthly = "select name," + monthKey + " as ddate,sum(amount) as amount from [ledger] where valid=true and name='Omar' and "
                            + monthKey + " between %1 and %2 group by name," + monthKey + " order by ddate";
    // For Omar, December gives 60 and January 175 + 30 = 205, whether the bounds are numbers or
    // text. The date #3/1/2025# is read month first, as 1 March: read as 3 January the range would
    // be empty, but it finds transactions 3 and 4. The pattern '*a*a*' needs two letters a and
    // finds only Sara.
    run({
        // The month-key range with literal, Long and text bounds.
        {monthly.arg("202412", "202501"), {}, "amount", {"60", "205"}},
        {monthly.arg("?", "?"), {Param::lng(202501), Param::lng(202502)}, "ddate", {"202501", "202502"}},
        {monthly.arg("?", "?"), {Param::text("202412"), Param::text("202412")}, "ddate", {"202412"}},
        {monthly.arg("'202502'", "'202512'"), {}, "amount", {"33.3333"}},
        // Null joins as "", and only Null with Null is Null.
        {"select name & ' ' & title as t from members where name in ('Ali', 'Huda') order by name", {}, "t", {"Ali ", "Huda "}},
        {"select title & title as t from members where name = 'Ali'", {}, "t", {"<null>"}},
        {"select sn & '' as t from settings where sn & '' = ?", {Param::text("4")}, "t", {"4"}},
        // The old engine's wildcards, in any letter case; the standard ones still hold.
        {"select name from members where name like 'o*' order by name", {}, "name", {"O'Brien", "Omar"}},
        {"select name from members where name like 'S?ra' or name like 'h%'", {}, "name", {"Huda", "Sara"}},
        {"select name from members where name like '[a-h]*' order by name", {}, "name", {"Ali", "Huda"}},
        {"select name from members where name like ?", {Param::text("*a*a*")}, "name", {"Sara"}},
        // A double-quoted text is a string, not a column.
        {"select id from details where detailen = \"Other\"", {}, "id", {"3", "5"}},
        {"select name from members where name = \"omar\"", {}, "name", {"Omar"}},
        // True is the old engine's -1 in comparisons; the file keeps 1.
        {"select name from members where valid = -1 order by name", {}, "name", {"Ali", "Huda", "Omar", "Sara"}},
        {"select name from members where valid = true order by name", {}, "name", {"Ali", "Huda", "Omar", "Sara"}},
        {"select name from members where valid <> 0 order by name", {}, "name", {"Ali", "Huda", "Omar", "Sara"}},
        {"select transactionid from [general] where creditordebit <> -1 order by transactionid", {}, "transactionid", {"2", "3", "5"}},
        {"select typeof(valid) || ':' || valid as v from members where name = 'Ali'", {}, "v", {"integer:1"}},
        // Dates between #, TOP and DISTINCTROW.
        {"select transactionid from [general] where ddate >= #2025-02-01# and ddate < #3/1/2025#", {}, "transactionid", {"3", "4"}},
        {"select transactionid from [general] where ddate = #2025-01-15 10:30:00#", {}, "transactionid", {"1"}},
        {"select top 2 transactionid from [general] order by amount desc", {}, "transactionid", {"1", "4"}},
        {"select distinctrow name from [ledger] where transactionid = 1 order by name", {}, "name", {"Huda", "Omar", "Sara"}},
        // Text sorts in the Arabic order without letter case.
        {"select relationar from relations order by relationar", {}, "relationar", {"بنت", "زوجه", "ولد"}},
        {"select userid from users order by userid desc", {}, "userid", {"old", "Bob", "admin"}},
    });

    // A join in the select list is text, as the old engine typed it; a sum is currency.
    Recordset keys;
    // A range of one month gives a single row, whose field types and value are checked next.
    keys.open(monthly.arg("202501", "202501"), &cn, adOpenStatic, adLockReadOnly);
    EXPECT_EQ(keys.field("ddate").type(), adVarWChar);
    // The key looks like a number, so this checks that the value is really text.
    EXPECT_TRUE(keys.field("ddate").value().sameAs(core::Variant(QString("202501"))));
    EXPECT_EQ(keys.field("amount").type(), adCurrency);
    keys.close();

    // A filter reads the wildcards with the same matcher as SQL.
    for (const char* pattern : {"o*", "S?ra", "[a-h]*", "*a*a*", "%u%"}) {
        // The last pattern uses the standard wildcards; the others use those of the old engine.
        SCOPED_TRACE(pattern);
        // The same pattern goes into the statement and the filter. Percent signs in it are kept,
        // as arg is called only once on this text.
        const QString sql = QString("select name from members where name like '%1' order by name").arg(pattern);
        Recordset rs;
        // Opened again for each pattern without a condition, so the filter alone decides which
        // names remain.
        rs.open("select name from members order by name", &cn, adOpenStatic, adLockOptimistic);
        rs.setFilter(QString("name like '%1'").arg(pattern));
        QStringList filtered;
        // Setting the filter has already placed the recordset on the first passing row, so the
        // loop starts without moveFirst.
        for (; !rs.eof(); rs.moveNext()) filtered << core::CStr(rs.field("name").value());
        EXPECT_EQ(filtered, column(sql, "name"));
        // Without this, a pattern that matched nothing on either side would count as agreement.
        EXPECT_FALSE(filtered.isEmpty());
    }
}

// Checks the functions of the old engine one by one, on values small enough to work out by hand.
TEST_F(ProgramQueries, OldEngineFunctions)
{
    // Fixes the time, so that now() and date() have results that can be written down.
    core::setClock([] { return core::DateTime::fromParts(2026, 12, 19, 14, 30, 5); });
    // Positions count from 1: mid('Huda', 2, 2) is "ud". clng rounds 37.5 to 38, while int goes
    // down to the next whole number, so -33.3333 becomes -34. The earliest transaction lies 739
    // days before the fixed date, so all five fall within 1000 days.
    run({
        {"select mid(name,2,2) as t from members where name='Huda'", {}, "t", {"ud"}},
        {"select mid(name,3) as t from members where name='Huda'", {}, "t", {"da"}},
        {"select len(name) as t from members where name='Huda'", {}, "t", {"4"}},
        {"select len(relationar) as t from relations where id=1", {}, "t", {"4"}},   // characters, not bytes
        {"select ucase(name) & lcase(name) as t from members where name='Huda'", {}, "t", {"HUDAhuda"}},
        {"select left(name,1) & right(name,2) as t from members where name='Huda'", {}, "t", {"Hda"}},
        {"select cstr(sex) as t from members where name='Huda'", {}, "t", {"2"}},
        {"select nz(title,'-') as t from members where name in ('Ali', 'Huda') order by name", {}, "t", {"-", ""}},
        {"select nz(title) as t from members where name='Ali'", {}, "t", {""}},
        {"select clng(amount) as t from [ledger] where id=1", {}, "t", {"38"}},   // 37.5, half to even
        {"select cint(amount) as t from [ledger] where id=8", {}, "t", {"33"}},
        {"select int(-1*amount) as t from [ledger] where id=8", {}, "t", {"-34"}},
        {"select day(ddate) & '/' & hour(ddate) & ':' & minute(ddate) & ':' & second(ddate) as t from [general] where transactionid=4",
         {}, "t", {"28/23:59:59"}},
        {"select now() as t from settings", {}, "t", {"2026/12/19 14:30:05"}},
        {"select date() as t from settings", {}, "t", {"2026/12/19 00:00:00"}},
        {"select count(*) as t from [general] where ddate < date() and ddate > date() - 1000", {}, "t", {"5"}},
    });
    // The clock is shared by the whole program, so the fixed time has to be removed or it would
    // reach the tests that run after this one.
    core::setClock({});
}

// Builds the statements of the screens from templates, as they vary by kind, range and amount, and
// checks the rows of each variant.
TEST_F(ProgramQueries, TheStatementsBrowserAndToolsReadTheirRows)
{
    // The name is the first question mark in the member statements, so range or month parameters
    // are appended after it.
    const Params omar = {Param::text("Omar")};
    // %1 takes the kind as true or false, and %2 an optional date range that adds two question
    // marks after the name.
    const QString memberDetail = "select id,transactionid,amount,format(ddate,'yyyy/mm/dd') as ddate,transactiondetail,creditordebit,"
                                 + kindEn + ",paymentmethod from [ledger] where valid=true and creditordebit=%1 and name=?%2 order by ddate";
    // Both kinds together, told apart by sign, with %1 for an optional range.
    const QString memberBoth = "select id,transactionid,ddate,iif(creditordebit=true,amount,-1*amount) as amount,transactiondetail,"
                               "creditordebit," + kindAr + ",paymentmethod from [ledger] where valid=true and name=?%1 order by ddate";
    // %1 takes the sum expression and %2 an optional extra condition. The two month bounds are
    // parameters and come after the name.
    const QString memberMonthly = "select name,creditordebit," + monthKey + " as ddate,%1 as amount from [ledger] where valid=true and name=?%2 and "
                                  + monthKey + " between ? and ? group by name," + monthKey + ",creditordebit order by ddate, creditordebit";
    // The upper bound is exclusive, so callers pass the day after the last one wanted. With 28
    // February as the bound, transaction 4 at 23:59:59 that day is left out; with 1 March it is
    // found.
    const QString range = " and ddate >= ? and ddate < ?";
    // Reads general, so a transaction appears once with its full amount and not once for each
    // share.
    const QString familyDetail = "select transactionid,format(ddate,'yyyy/mm/dd') as ddate,amount,transactiondetail,paymentmethod,"
                                 "paymentdetail,enteredon,enteredby," + kindEn + " from [general] where valid=true and creditordebit=%1%2 order by ddate";
    // %1 and %2 are the labels for credits and expenses, %3 the amount to sum, and %4 and %5 the
    // month bounds. All five are filled in one call, so the filled-in text is not searched for
    // placeholders again.
    const QString familyMonthly = "select " + monthKey + " as ddate,iif(creditordebit=true,'%1','%2') as creditordebit,sum(%3) as amount "
                                  "from [general] where valid=true and " + monthKey + " between %4 and %5 group by " + monthKey +
                                  ",creditordebit order by ddate, creditordebit";
    const QString ledgerLoad = "select id,name,transactionid,creditordebit,amount," + kindEn + ",totalamount,ddate,enteredon,enteredby,valid,"
                               "transactiondetail,paymentdetail,paymentmethod from [ledger]";
    // Expenses count as negative. Summed by month and kind, this gives signed totals for each.
    const QString signedAmount = "iif(creditordebit=true,amount,-1*amount)";
    // Omar's rows in date order are -60, 175, -30 and 33.3333. For the family, December and
    // January give -60, then -90 and 300. Valid expenses in ledger now total 90 + 60 = 150. The
    // expenses view sorts by id, so the cancelled transaction 3 stands between 2 and 5, although 5
    // has the earliest date.
    run({
        // Login, new user, users list.
        {"select * from users where valid=true", {}, "userid", {"admin", "Bob"}},
        {"select max(rank) as maxrank from users ", {}, "maxrank", {"3"}},
        {"select id,userid,name,rank,lastlogin,createdon,createdby from users where valid=true Order by userid", {}, "id", {"1", "2"}},
        // Member statement: names, title, detail rows of one kind (whole days), both kinds, months.
        {"select name from members where valid=true", {}, "name", {"Huda", "Omar", "Sara", "Ali"}},
        {"select * from members where name=?", {Param::text("huda")}, "title", {""}},
        {"select * from members where name=?", {Param::text("Nobody")}, "title", {}},
        {memberDetail.arg("false", ""), omar, "ddate", {"2024/12/10", "2025/01/20"}},
        {memberDetail.arg("true", range), omar + Params{Param::date(day(2025, 2, 1)), Param::date(day(2025, 3, 1))}, "amount", {"33.3333"}},
        {memberDetail.arg("true", range), omar + Params{Param::date(day(2025, 1, 16)), Param::date(day(2025, 2, 28))}, "amount", {}},
        {memberBoth.arg(""), omar, "amount", {"-60", "175", "-30", "33.3333"}},
        {memberBoth.arg(range), omar + Params{Param::date(day(2025, 1, 15)), Param::date(day(2025, 1, 16))}, "gtype", {"راتب"}},
        {memberMonthly.arg("sum(amount)", " and creditordebit=false"), omar + Params{Param::text("202412"), Param::text("202502")},
         "amount", {"60", "30"}},
        {memberMonthly.arg("sum(" + signedAmount + ")", ""), omar + Params{Param::lng(202412), Param::lng(202502)},
         "amount", {"-60", "-30", "175", "33.3333"}},
        {memberMonthly.arg("sum(" + signedAmount + ")", ""), omar + Params{Param::text("202501"), Param::text("202501")},
         "ddate", {"202501", "202501"}},
        // Family statement.
        {familyDetail.arg("false", range), {Param::date(day(2024, 12, 1)), Param::date(day(2025, 2, 1))}, "ddate",
         {"2024/12/10", "2025/01/20"}},
        {familyDetail.arg("true", ""), {}, "gtype", {"Salary", "Other"}},
        {"select transactionid,ddate," + signedAmount + " as amount,transactiondetail,paymentmethod,paymentdetail,enteredon,enteredby,"
             + kindAr + " from [general] where valid=true order by ddate", {}, "amount", {"-60", "300", "-90", "100"}},
        {familyMonthly.arg("Revenues", "Expenses", "amount", "?", "?"), {Param::text("202501"), Param::text("202502")},
         "creditordebit", {"Expenses", "Revenues", "Revenues"}},
        {familyMonthly.arg("لكم", "عليكم", signedAmount, "202412", "202501"), {}, "amount", {"-60", "-90", "300"}},
        {familyMonthly.arg("لكم", "عليكم", "amount", "202412", "202501"), {}, "creditordebit", {"عليكم", "عليكم", "لكم"}},
        // Browser: the loads, the names menu, the totals, the details of a transaction, the date view.
        {"select distinct name from members where valid=true ", {}, "name", {"Ali", "Huda", "Omar", "Sara"}},
        {ledgerLoad + " where transactionid=2", {}, "name", {"Huda", "Omar", "Sara"}},
        {"select creditordebit,sum(amount) as tot from [ledger] where valid = true group by creditordebit", {}, "tot", {"150", "399.9999"}},
        {"select * from [ledger] where ddate >= ? and ddate < ?", {Param::date(day(2025, 2, 28)), Param::date(day(2025, 3, 1))},
         "name", {"Omar", "Sara", "Huda"}},
        {"select detailar from details", {}, "detailar", {"تلفون", "كهرباء", "أخرى", "راتب", "أخرى"}},
        // Expenses browser: its load and its range view.
        {"select transactionid,amount,ddate," + kindEn + ",valid,enteredon,enteredby,transactiondetail,paymentdetail,paymentmethod,"
         "lastupdate from [general] where creditordebit=false Order by ddate", {}, "gtype", {"Electricity", "Phone", "<null>"}},
        {"select id,amount,format(ddate,'yyyy/mm/dd') as ddate,iif(valid=false,'ملغي','') as valid,enteredon from [general] "
         "where creditordebit=false and ddate >= ? and ddate < ? order by id", {Param::date(day(2024, 12, 10)), Param::date(day(2025, 2, 3))},
         "valid", {"", "ملغي", ""}},
        // Tutorial and sample-data generator.
        {"select * from members where valid=true order by relation ", {}, "relation", {"1", "2", "2", "3"}},
        {"select sn as maxid from settings", {}, "maxid", {"4"}},
        {"select id from details where credit=True", {}, "id", {"4", "5"}},
        {"select id from details where credit=False", {}, "id", {"1", "2", "3"}},
    });
}

// Runs the program's writes in sequence on one database. The order matters, since later statements
// use rows that earlier ones created or changed.
TEST_F(ProgramQueries, TheWritesOfTheUsersBrowserAndToolsChangeWhatTheyShould)
{
    // One write with its parameters and the number of rows it must report.
    struct Write {
        QString sql;
        Params params;
        int changed;
    };
    // A fixed time, so the stamps written below can be compared as text afterwards.
    const core::Variant now = day(2026, 12, 19, 9, 15);
    // The audit copy of transaction 2 is taken before its details change, so it must still show
    // the old empty text. Transaction 5 is marked invalid before December is archived, so its
    // share goes into the archive as an invalid row. The new share of transaction 6 is dated March
    // and stays in ledger.
    const std::vector<Write> writes = {
        // Login stamp, new user, the users audit row, the password change.
        {"update users set lastlogin=? where userid=?", {Param::date(now), Param::text("BOB")}, 1},
        {"insert into users (userid,password,name,rank,createdon,createdby,valid,language,fontname,fontsize,fontbold,fontcolor) "
         "values (?,?,?,?,?,?,true,'en','Tahoma','10','False','0')",
         {Param::text("Zaid"), Param::text("hash"), Param::text("Zaid Ali"), Param::integer(2), Param::date(now), Param::text("admin")}, 1},
        {"insert into audit_users (id,userid,password,name,rank,lastlogin,createdon,createdby,valid,lastupdate,language,fontname,fontsize,"
         "fontbold,fontcolor,updatedon,updatedby,updatetype) select id,userid,'x',name,rank,lastlogin,createdon,createdby,valid,lastupdate,"
         "language,fontname,fontsize,fontbold,fontcolor,?,?,? from users where id=?",
         {Param::date(now), Param::text("admin"), Param::text("Modified"), Param::lng(2)}, 1},
        {"update users set password=? where userid=?", {Param::text("hash2"), Param::text("zaid")}, 1},
        // An edited transaction: the audit copy, its stamp, the shown table and the share rows.
        {"insert into audit_general (id,transactionid,valid,creditordebit,amount,ddate,enteredon,enteredby,transactiondetail,paymentdetail,"
         "paymentmethod,gtype,lastupdate,updatedon,updatedby,updatetype) select id,transactionid,valid,creditordebit,amount,ddate,enteredon,"
         "enteredby,transactiondetail,paymentdetail,paymentmethod,gtype,lastupdate,?,?,? from [general] where transactionid=?",
         {Param::date(now), Param::text("admin"), Param::text("Modified"), Param::lng(2)}, 1},
        {"update [general] set lastupdate=? where transactionid=?", {Param::date(now), Param::lng(2)}, 1},
        {"update [general] set transactiondetail=?,ddate=?,gtype=?,paymentmethod=? where transactionid=?",
         {Param::text("phone bill"), Param::date(day(2025, 1, 21)), Param::lng(2), Param::text("شيك"), Param::lng(2)}, 1},
        {"update [ledger] set transactiondetail=?,ddate=?,gtype=?,paymentmethod=? where transactionid=?",
         {Param::text("phone bill"), Param::date(day(2025, 1, 21)), Param::lng(2), Param::text("شيك"), Param::lng(2)}, 3},
        // A soft delete of a transaction and its shares; an expense's stamp.
        {"update [general] set valid=false where transactionid=?", {Param::lng(5)}, 1},
        {"update [ledger] set valid=false where transactionid=?", {Param::lng(5)}, 1},
        {"update [general] set lastupdate=? where id=?", {Param::date(now), Param::lng(5)}, 1},
        // Compaction's date; the generator's rows and number.
        {"update settings set lastcompacted=?", {Param::date(day(2026, 12, 19))}, 1},
        {"insert into [general] (transactionid,valid,creditordebit,amount,ddate,enteredon,enteredby,transactiondetail,paymentdetail,"
         "paymentmethod,gtype,lastupdate) values (?,true,true,?,?,?,?,'','','Cash',?,?)",
         {Param::lng(6), Param::currency("1000"), Param::date(day(2025, 3, 1)), Param::date(now), Param::text("admin"), Param::lng(4),
          Param::date(now)}, 1},
        {"insert into ledger (name,transactionid,creditordebit,amount,totalamount,valid,ddate,enteredon,enteredby,transactiondetail,"
         "paymentdetail,paymentmethod,gtype) values (?,?,true,?,?,true,?,?,?,'','','Cash',?)",
         {Param::text("Omar"), Param::lng(6), Param::currency("500"), Param::currency("1000"), Param::date(day(2025, 3, 1)),
          Param::date(now), Param::text("admin"), Param::lng(4)}, 1},
        {"update settings set sn=?", {Param::lng(6)}, 1},
        // Archiving one month of shares, and bringing it back.
        {"select * into [ledger2] from [ledger] where ddate between ? and ?", {Param::date(day(2024, 12, 1)), Param::date(day(2024, 12, 31))}, 1},
        {"delete from [ledger] where ddate between ? and ?", {Param::date(day(2024, 12, 1)), Param::date(day(2024, 12, 31))}, 1},
        {"insert into archives ([table], archive, [interval]) values (?, ?, ?)",
         {Param::text("ledger"), Param::text("ledger2"), Param::text("31/12/2024 - 01/12/2024")}, 1},
    };
    // A failing write is recorded and the loop goes on, so the statements that depend on it may
    // fail as well. The first failure reported is the one to look at.
    for (const Write& w : writes) {
        SCOPED_TRACE(w.sql.toStdString());
        try {
            EXPECT_EQ(cn.execute(w.sql, w.params), w.changed);
        } catch (const core::Error& e) {
            ADD_FAILURE() << e.description().toStdString();
        }
    }
    // The archive holds only the invalid share of 60, so its valid total has no row while its full
    // total is 60. In ledger, credits are 399.9999 + 500 = 899.9999, and one invalid share
    // remains, that of transaction 3.
    run({
        {"select lastlogin from users where userid='Bob'", {}, "lastlogin", {"2026/12/19 09:15:00"}},
        {"select password from users where userid='Zaid'", {}, "password", {"hash2"}},
        {"select updatetype from audit_users where id=2", {}, "updatetype", {"update", "Modified"}},
        {"select ddate from [ledger] where transactionid=2 and paymentmethod='شيك'", {}, "ddate",
         {"2025/01/21 00:00:00", "2025/01/21 00:00:00", "2025/01/21 00:00:00"}},
        {"select transactiondetail from audit_general where updatetype='Modified'", {}, "transactiondetail", {""}},
        {"select count(*) as n from [ledger] where valid=false", {}, "n", {"1"}},
        {"select sn from settings", {}, "sn", {"6"}},
        {"select creditordebit,sum(amount) as tot from [ledger2] where valid = true group by creditordebit", {}, "tot", {}},
        {"select creditordebit,sum(amount) as tot from [ledger2] group by creditordebit", {}, "tot", {"60"}},
        {"select creditordebit,sum(amount) as tot from [ledger] where valid = true group by creditordebit", {}, "tot", {"90", "899.9999"}},
        {"select * from archives where [table]=? order by archive", {Param::text("ledger")}, "archive", {"ledger1", "ledger2"}},
    });
    // De-archiving: the rows back with their numbers, the archive and its record gone.
    cn.beginTrans();
    // Brings back the single archived share. It must be copied before the archive is dropped in
    // the next line.
    EXPECT_EQ(cn.execute("insert into [ledger] select * from [ledger2]"), 1);
    cn.execute("drop table [ledger2]");
    // Removes the record of this archive only; the one for ledger1 from the setup stays.
    EXPECT_EQ(cn.execute("delete from archives where archive=?", {Param::text("ledger2")}), 1);
    cn.commitTrans();
    // The share has its old id 11 again, although another share was added to ledger while it was
    // away.
    EXPECT_EQ(column("select id from [ledger] where transactionid=5", "id"), QStringList({"11"}));
}

// Checks that sums of currency are exact to four decimals up to the largest value, and that going
// beyond it is an error.
TEST_F(ProgramQueries, TotalsAreExact)
{
    cn.beginTrans();
    // Two transactions of 60000000000 each, with the number 9 that no other row uses.
    for (int i = 0; i < 2; ++i)
        cn.execute("insert into [general] (transactionid, valid, creditordebit, amount, paymentmethod) values (9, true, true, ?, 'x')",
                   {Param::currency("60000000000")});
    cn.commitTrans();
    // Over all valid transactions, the credits of 300 and 100 come on top: 120000000400. The
    // expenses are 90 + 60 = 150.
    run({
        {"select sum(amount) as tot from [general] where transactionid=9", {}, "tot", {"120000000000"}},
        {"select creditordebit,sum(amount) as tot from [general] where valid = true group by creditordebit", {}, "tot",
         {"150", "120000000400"}},
    });

    // Up to the last ten-thousandth of the currency range, and an error one beyond it.
    cn.execute("delete from ledger");
    // One transaction around more than nine thousand inserts, so they are committed once and not
    // one by one.
    cn.beginTrans();
    // 9223 times 100000000000 makes 922300000000000. With the 37203685477.5807 added next, the
    // total is 922337203685477.5807, the largest currency value: the highest signed 64-bit number,
    // counted in ten-thousandths.
    for (int i = 0; i < 9223; ++i)
        cn.execute("insert into ledger (name, amount, valid) values ('Omar', 100000000000, true)");
    cn.execute("insert into ledger (name, amount, valid) values ('Omar', ?, true)", {Param::currency("37203685477.5807")});
    cn.execute("insert into ledger (name, amount, valid) values ('Huda', 99999999999.9999, true)");
    cn.execute("insert into ledger (name, amount, valid) values ('Huda', 99999999999.9999, true)");
    cn.execute("insert into ledger (name, amount, valid) values ('Huda', 99999999999.9999, true)");
    cn.commitTrans();
    Recordset rs;
    rs.open("select name, sum(amount) as tot from ledger group by name order by name", &cn, adOpenStatic, adLockReadOnly);
    EXPECT_EQ(rs.field("tot").type(), adCurrency);
    // Huda comes first by name. Three times 99999999999.9999 is 299999999999.9997, which is exact
    // only if the last decimal is carried.
    EXPECT_EQ(fixture::show(rs.field("tot").value()), "299999999999.9997");
    rs.moveNext();
    // The value has 19 digits, more than a double can hold, so a sum in floating point would not
    // give this text.
    EXPECT_EQ(fixture::show(rs.field("tot").value()), "922337203685477.5807");
    rs.close();
    // The smallest amount above zero. The insert itself succeeds; only the total no longer fits.
    cn.execute("insert into ledger (name, amount, valid) values ('Omar', 0.0001, true)");
    // The overflow must appear as an error when the sum is read, not as a wrapped or rounded
    // total.
    EXPECT_THROW(column("select sum(amount) as tot from ledger where name='Omar'", "tot"), core::Error);
}

}  // namespace
