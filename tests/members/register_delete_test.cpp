// Deleting a member (refused while share rows exist, live or archived) and changing
// the deceased's name.
#include "register_fixture.h"

namespace {

using namespace forms;

// Deletes members through the register and changes the deceased's name, checking the tables after
// each success, refusal or failure. A delete removes no row: it sets valid to false and writes a
// matching audit row, and it is refused with the text below while the member has rows in the live
// or an archived share table. Tests that need a delete to go through therefore use a member
// without share rows or empty both tables first. The failure tests check that the member, the
// audit table and the transaction level end as they began.
const QString Refusal =
    "You CANNOT delete a member with an outstanding revenue or expense transactions.  You must delete pending "
    "transactions first";

TEST_F(RegisterTest, AMemberWithShareRowsCannotBeDeleted)
{
    open();
    // Fatima's only share row is cancelled; Ahmad's are in the live table and the archive.
    ui.expectMsgBox(Refusal, vbOK);
    // The form opens on Fatima. Her one share row has valid false and still blocks the delete.
    form->cmdDelete_Click();
    // Takes away Ahmad's live row, leaving only transaction 2 in ledger1, so the second refusal
    // can come from the archive alone.
    exec("delete from ledger where name='Ahmad'");
    form->cmdNext_Click();
    ui.expectMsgBox(Refusal, vbOK);
    form->cmdDelete_Click();
    EXPECT_TRUE(ui.verifyAllUsed());
    EXPECT_EQ(count("select count(*) from members where valid=true"), 3);
    EXPECT_EQ(count("select count(*) from audit_members"), 0);
    // The name is found whatever its letter case, and the apostrophe in the next name must not
    // break the query.
    EXPECT_TRUE(form->HasLedgerEntries("ahmad"));
    EXPECT_FALSE(form->HasLedgerEntries("Nobody's name"));
}

TEST_F(RegisterTest, ADeleteMarksTheMemberInvalidWithItsAuditRow)
{
    addZaid();
    // Zaid starts with sex 5 and relation 4, ids that have no name. He gets ids that do before the
    // form loads, and he has no share rows to block the delete.
    exec("update members set sex=1, relation=2 where name='Zaid'");
    open();
    form->cmdLast_Click();
    ASSERT_EQ(box(0).text(), "Zaid");
    form->cmdDelete_Click();
    // A delete that is allowed goes ahead without asking for confirmation.
    EXPECT_EQ(ui.shown().size(), 0u);
    EXPECT_EQ(count("select count(*) from members where name='Zaid' and valid=false and lastupdate is not null"), 1);
    EXPECT_EQ(count("select count(*) from audit_members where name='Zaid' and valid=false and updatetype='delete' "
                    "and updatedby='tester' and lastupdate is not null"),
              1);
    // The audit row is the member as marked, every column.
    EXPECT_EQ(count("select count(*) from audit_members a, members m where m.name='Zaid' and a.name=m.name "
                    "and a.sex=m.sex and a.relation=m.relation and a.title is null and m.title is null "
                    "and a.dob=m.dob and a.[group]=m.[group] and a.valid=m.valid and a.lastupdate=m.lastupdate"),
              1);
    // The list is loaded again without Zaid and starts at its first row.
    EXPECT_EQ(gridColumn(1), QStringList({"Fatima", "Ahmad", "Sara"}));
    EXPECT_EQ(box(0).text(), "Fatima");
    EXPECT_EQ(position(), 1);

    // Under "InValid" the member can be deleted again: another audit row.
    form->mnuInValid_Click();
    form->cmdLast_Click();
    ASSERT_EQ(box(0).text(), "Zaid");
    form->cmdDelete_Click();
    EXPECT_EQ(count("select count(*) from audit_members where name='Zaid'"), 2);
    // Zaid is still listed here, since deleting him again only marks him once more.
    EXPECT_EQ(gridColumn(1), QStringList({"Old", "Zaid"}));
}

TEST_F(RegisterTest, TheArabicDeleteNamesItselfInArabicAndAnEmptyViewRefusesQuietly)
{
    exec("delete from ledger");
    exec("delete from ledger1");
    open(true);
    form->cmdDelete_Click();
    // The kind of change is stored in the interface language, here the Arabic word for delete.
    EXPECT_EQ(count("select count(*) from audit_members where name='Fatima' and updatetype=?", {db::Param::text("حذف")}), 1);
    form->adoPrimaryRS.setFilter("name='nobody'");
    ui.expectMsgBox(vbOK);                          // no current row: the database's error
    form->cmdDelete_Click();
    EXPECT_TRUE(ui.verifyAllUsed());
    EXPECT_EQ(count("select count(*) from audit_members"), 1);
}

TEST_F(RegisterTest, AnAuditRowTheFileRefusesLeavesTheMemberAsItWas)
{
    exec("delete from ledger");
    exec("delete from ledger1");
    // Without its table the audit insert must fail, so the member's new valid flag has to be taken
    // back with it.
    exec("drop table audit_members");
    open();
    ui.expectMsgBox(vbOK);
    form->cmdDelete_Click();
    EXPECT_TRUE(ui.verifyAllUsed());
    EXPECT_EQ(count("select count(*) from members where valid=true"), 3);
    EXPECT_EQ(box(0).text(), "Fatima");
    EXPECT_FALSE(form->UneditedChange);
    // Level 0 means the failed delete has left no transaction open on the shared connection.
    EXPECT_EQ(engine::DbConnection.transactionLevel(), 0);

    // A save alike: neither the member nor its share rows change.
    share(5, "Fatima", true);
    form->cmdEdit_Click();
    box(0).setText("Fatma");
    // Yes confirms the save; the second box is the database error that follows.
    ui.expectMsgBox(vbYes);
    ui.expectMsgBox(vbOK);
    form->cmdUpdate_Click();
    EXPECT_TRUE(ui.verifyAllUsed());
    EXPECT_TRUE(form->IsEditing);
    EXPECT_EQ(count("select count(*) from members where name='Fatima'"), 1);
    EXPECT_EQ(count("select count(*) from ledger where name='Fatima'"), 1);
    EXPECT_EQ(engine::DbConnection.transactionLevel(), 0);
}

TEST_F(RegisterTest, TheDeceasedsNameIsWrittenOnlyForANewNameWithYes)
{
    open();
    struct Case { QString typed; int answer; QString stored; };
    // The cases run in order on one form, each starting from the name the one before left. The
    // confirmation is asked even when the input is empty or unchanged, and the name with an
    // apostrophe must be stored whole.
    const Case cases[] = {
        {"", vbYes, "unknown"},                     // the input box cancelled
        {"unknown", vbYes, "unknown"},
        {"Abdullah", vbNo, "unknown"},
        {"Abdullah", vbYes, "Abdullah"},
        {"ABDULLAH", vbYes, "ABDULLAH"},            // letter case makes a new name
        {"O'Brien", vbYes, "O'Brien"},
    };
    for (const Case& c : cases) {
        const QString before = engine::DeceasedName.asString();
        ui.expectInputBox(c.typed);
        ui.expectMsgBox("Are you sure? ", c.answer);
        form->mnuDesceased_Click();
        EXPECT_EQ(scalar("select desceased from settings").asString(), c.stored) << c.typed.toStdString();
        EXPECT_EQ(engine::DeceasedName.asString(), c.stored);
        // The confirmation is the last box shown, so the input box is the one before it; it offers
        // the current name as its default.
        EXPECT_EQ(ui.shown()[ui.shown().size() - 2].defaultText, before);
    }
    EXPECT_TRUE(ui.verifyAllUsed());
}

TEST_F(RegisterTest, ANameTooLongForTheSettingsRowIsReportedAndChangesNothing)
{
    open();
    ui.expectInputBox(QString(51, 'x'));
    ui.expectMsgBox("Are you sure? ", vbYes);
    ui.expectMsgBox(vbOK);
    form->mnuDesceased_Click();
    EXPECT_TRUE(ui.verifyAllUsed());
    EXPECT_EQ(ui.last().flags, 0);
    // The name in memory must not run ahead of the file: when the write fails, both keep
    // "unknown".
    EXPECT_EQ(engine::DeceasedName.asString(), "unknown");
    EXPECT_EQ(scalar("select desceased from settings").asString(), "unknown");
    EXPECT_TRUE(form->isLoaded());
}

}  // namespace
