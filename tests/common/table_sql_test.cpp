// The browser's SELECT texts, character for character in both interface languages, each
// opened on a fresh file, and the fallback for a kind the builder does not know.
#include "common/table_sql.h"
#include "core/convert.h"
#include "forms/constants.h"
#include "forms/scriptedui.h"
#include "seeded_database.h"
#include <gtest/gtest.h>

namespace {

using engine::tableSelectText;

TEST(GetStrSql, KnownKindsGiveTheirExactTextInBothLanguages)
{
    // %1 stands where the interface's language code goes.
    struct Case { const char* kind; const char* table; const char* text; };
    // The kind chooses the column list and the table is the name read from, so general with
    // general5 keeps the general columns and selects from [general5]. Blanks count as well,
    // including the double one before some Order by clauses.
    const Case cases[] = {
        {"ledger", "ledger",
         "select id,name,transactionid,creditordebit,amount,(select detail%1 from details where gtype=details.id) "
         "as gtype,totalamount,ddate,enteredon,enteredby,valid,transactiondetail,paymentdetail,paymentmethod from "
         "[ledger]"},
        {"general", "general5",
         "select transactionid,amount,ddate,creditordebit,(select detail%1 from details where gtype=details.id) as "
         "gtype,valid,enteredon,enteredby,transactiondetail,paymentdetail,paymentmethod,lastupdate from [general5]  "
         "Order by ddate"},
        {"audit_general", "audit_general",
         "select idkey,id,transactionid,amount,ddate,creditordebit,(select detail%1 from details where "
         "gtype=details.id) as gtype,valid,enteredon,enteredby,transactiondetail,paymentdetail,paymentmethod,"
         "lastupdate from [audit_general]  Order by ddate"},
        {"audit_users", "audit_users2",
         "select IDkey,id,userid,name,rank,lastlogin,createdon,createdby,updatedon,updatedby,updatetype from "
         "[audit_users2]"},
        {"audit_members", "audit_members",
         "select idkey,name,sex,title,(select relation%1 from relations where relation=id) as relation,dob,group,"
         "lastupdate,updatedon,updatedby,updatetype from [audit_members] Order by idkey"},
        {"expenses", "expenses",
         "select transactionid,amount,ddate,(select detail%1 from details where gtype=details.id) as gtype,valid,"
         "enteredon,enteredby,transactiondetail,paymentdetail,paymentmethod,gtype,lastupdate from [expenses] "
         "where creditordebit=false  Order by ddate"},
    };
    for (const char* lang : {"en", "ar"}) {
        engine::LanguageCode = lang;
        // The language code fills the placeholder in the expected text, giving detailen or
        // detailar; audit_users has no placeholder and is the same in both languages.
        for (const Case& c : cases)
            EXPECT_EQ(engine::GetStrSql(core::Variant(c.kind), c.table), QString(c.text).arg(lang))
                << c.kind << " " << lang;
    }
    // This test has no fixture that resets shared state, so it clears the language itself.
    engine::LanguageCode.clear();
}

TEST(TableSelectText, KindIsComparedWithLetterCase)
{
    // Besides other letter case, the list tries the start of a known kind, an empty text and a
    // trailing blank. None is trimmed or completed; each gives no text, and the caller has to
    // supply the fallback.
    for (const char* kind : {"Ledger", "GENERAL", "audit", "", "ledger "})
        EXPECT_FALSE(tableSelectText(kind, "ledger", "en").has_value()) << kind;
}

class TableSqlOnFile : public SeededDatabase {};

TEST_F(TableSqlOnFile, EveryTextOpensInBothLanguages)
{
    // The new kind has a different caption in each language, so the value read back shows which
    // column the sub-select used.
    exec("insert into details (id, detailar, detailen, credit) values (?, ?, ?, ?)",
         {db::Param::lng(99), db::Param::text("تجربة"), db::Param::text("Trial"), db::Param::boolean(false)});
    // The row points at kind 99 and carries transaction number 5, by which it is found again
    // below.
    exec("insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, enteredon, "
         "enteredby, transactiondetail, paymentdetail, paymentmethod, gtype) "
         "values ('Amina', 5, false, 10, 20, true, ?, ?, 'TEST', '', '', 'cash', 99)",
         {db::Param::date(core::DateTime::fromParts(2024, 3, 7)), db::Param::date(core::DateTime::fromParts(2024, 3, 7))});
    for (const char* lang : {"en", "ar"}) {
        engine::LanguageCode = lang;
        // The expenses kind is left out of this loop because its table is created further down.
        for (const char* kind : {"ledger", "general", "audit_general", "audit_users", "audit_members"}) {
            // A fresh recordset for each text keeps one result from affecting the next.
            db::Recordset rs;
            EXPECT_NO_THROW(rs.open(engine::GetStrSql(kind, kind), &engine::DbConnection)) << kind << " " << lang;
        }
        db::Recordset rs;
        // A condition can be added at the end only because the ledger text has no Order by; the
        // general text, for example, would not allow it.
        rs.open(engine::GetStrSql("ledger", "ledger") + " where transactionid=5", &engine::DbConnection);
        ASSERT_EQ(rs.recordCount(), 1);
        // The sub-select must come back under its alias and in its place: id, name, transactionid,
        // creditordebit and amount fill positions 0 to 4.
        EXPECT_EQ(rs.field(5).name(), "gtype");
        // Wrapping lang in a QByteArray compares the characters; two plain pointers would compare
        // addresses.
        EXPECT_EQ(core::CStr(rs.value("gtype")), QString::fromUtf8(QByteArray(lang) == "ar" ? "تجربة" : "Trial"));
    }
    // The expenses browser's table has the transaction table's columns.
    exec("select * into [expenses] from [general]");
    db::Recordset expenses;
    // This text names gtype twice, once as the looked-up caption and once as the stored number,
    // and filters on creditordebit. Opening it shows that the file accepts both.
    EXPECT_NO_THROW(expenses.open(engine::GetStrSql("expenses", "expenses"), &engine::DbConnection));

    db::Recordset users;
    users.open(engine::GetStrSql("audit_users", "audit_users"), &engine::DbConnection);
    // The field name comes back with the letter case written in the select text.
    EXPECT_EQ(users.field(0).name(), "IDkey");
}

TEST_F(TableSqlOnFile, AuditMembersShowsTheRelationByNameAndTheGroup)
{
    // The sub-select's bare "relation" is the audit row's own column, "id" the relation's.
    exec("insert into audit_members (name, sex, relation, [group], valid, updatetype) values (?, ?, ?, ?, ?, ?)",
         {db::Param::text("Amina"), db::Param::lng(2), db::Param::lng(3), db::Param::lng(4),
          db::Param::boolean(true), db::Param::text("add")});
    // Relation 3 has a caption in each language, so the same row must read Daughter in English and
    // its Arabic counterpart in the second round.
    for (const auto& [lang, caption] : {std::pair("en", "Daughter"), std::pair("ar", "بنت")}) {
        engine::LanguageCode = lang;
        db::Recordset rs;
        rs.open(engine::GetStrSql("audit_members", "audit_members"), &engine::DbConnection);
        ASSERT_EQ(rs.recordCount(), 1) << lang;
        // The looked-up caption takes the name of the column it replaces, at position 4 after
        // idkey, name, sex and title.
        EXPECT_EQ(rs.field(4).name(), "relation");
        EXPECT_EQ(core::CStr(rs.value("relation")), QString::fromUtf8(caption)) << lang;
        EXPECT_EQ(core::CInt(rs.value("group")), 4);
        EXPECT_EQ(core::CInt(rs.value("sex")), 2);             // the sex stays a number
    }
}

TEST_F(TableSqlOnFile, UnknownKindIsReportedAndReadsEveryColumn)
{
    forms::ScriptedUiHost ui;
    forms::ScopedUiHost use(ui);
    ui.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    // The message is raised inside GetStrSql, so it must be expected before the call. Its text is
    // matched exactly, with the leading blank.
    ui.expectMsgBox(" getstrsql!  unknown table..", forms::vbOK);
    // The capital letter alone makes the kind unknown, although the table it goes with exists.
    const QString sql = engine::GetStrSql("Ledger", "ledger");
    EXPECT_EQ(sql, "select * from [ledger]");
    EXPECT_EQ(ui.last().flags, forms::vbOKOnly);
    db::Recordset rs;
    // The fallback has to be a usable query: the caller still gets every column of the table after
    // the message.
    EXPECT_NO_THROW(rs.open(sql, &engine::DbConnection));
    EXPECT_TRUE(ui.verifyAllUsed());
}

}  // namespace
