// Saving a member: the field check with its red flash, the change check, the audit row
// and the rename carried into every share table, all in one transaction.
#include "register_fixture.h"
#include "forms/simulate.h"
#include <QTimer>

namespace {

using namespace forms;

// Adds a reader for the audit table to the register fixture, so that a test can compare all audit
// rows with one list and notice a surplus row as well as a wrong value.
class SaveTest : public RegisterTest {
protected:
    // The audit rows as "name|sex|title|relation|valid|lastupdate-null|updatetype|updatedby".
    QStringList auditRows()
    {
        db::Recordset rs;
        rs.open("select * from audit_members order by idkey", &engine::DbConnection, db::adOpenStatic, db::adLockReadOnly);
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList parts;
            for (const char* f : {"name", "sex", "title", "relation", "valid"}) {
                const core::Variant v = rs.value(f);
                // A null is spelled out so that it differs from an empty text; a title left blank
                // is expected to be stored as null.
                parts << (v.isNull() ? "<null>" : core::CStr(v));
            }
            // Only whether the time of the previous update is there is returned; the test of the
            // stored values checks the time itself.
            parts << (rs.value("lastupdate").isNull() ? "nolast" : "last");
            parts << core::CStr(rs.value("updatetype")) << core::CStr(rs.value("updatedby"));
            // The time of the change differs on each run, so it is checked for presence here and
            // kept out of the returned text.
            EXPECT_FALSE(rs.value("updatedon").isNull());
            out << parts.join('|');
        }
        return out;
    }
};

TEST_F(SaveTest, AnAddStoresTheNewMemberWithItsAuditRowAndEndsOnTheLastRow)
{
    open();
    form->cmdAdd_Click();
    box(0).setText("Nour");
    // Sex and relation share one list, Combo1. Clicking box 1 or 3 decides which of the two it
    // edits, so the click has to come before the pick.
    form->txtFields_Click(1);
    // Items count from 0 but stored codes from 1: item 1 is Female, stored as 2, and item 2 of the
    // relations is Daughter, stored as 3.
    sim::pickItem(form->Combo1, 1);                // Female
    box(2).setText("Miss");
    form->txtFields_Click(3);
    sim::pickItem(form->Combo1, 2);                // Daughter
    box(4).setText("15/06/1980");
    box(5).setText("2");
    ui.expectMsgBox("Are you sure? ", vbYes);
    form->cmdUpdate_Click();
    EXPECT_TRUE(ui.verifyAllUsed());
    // For an add the audit row holds the new values. It has no last update, though the member row
    // itself gets one.
    EXPECT_EQ(auditRows(), QStringList({"Nour|2|Miss|3|True|nolast|add|tester"}));
    EXPECT_EQ(count("select count(*) from members where name='Nour' and valid=true and lastupdate is not null "
                    "and sex=2 and relation=3 and [group]=2"),
              1);
    EXPECT_FALSE(form->IsAdding);
    EXPECT_EQ(form->ChangeMode, "");
    // The last row in birth order, not necessarily the new member.
    EXPECT_EQ(position(), 4);
    EXPECT_EQ(box(0).text(), "Sara");
    EXPECT_EQ(box(1).text(), "Female");
    // Born in 1980, Nour sorts between Fatima (1960) and Ahmad (1985).
    EXPECT_EQ(gridColumn(1), QStringList({"Fatima", "Nour", "Ahmad", "Sara"}));
}

TEST_F(SaveTest, TheArabicAuditRowNamesTheChangeInArabic)
{
    open(true);
    form->cmdAdd_Click();
    // The grid keeps its headings and words while a row is being added.
    EXPECT_EQ(headings()[1], "الإسم");
    // The empty fourth entry is the row being added, which has no sex yet.
    EXPECT_EQ(gridColumn(2), QStringList({"أنثى", "ذكر", "أنثى", ""}));
    box(0).setText("Nour");
    form->txtFields_Click(1);
    sim::pickItem(form->Combo1, 0);
    form->txtFields_Click(3);
    sim::pickItem(form->Combo1, 1);
    box(4).setText("15/06/1980");
    box(5).setText("1");
    ui.expectMsgBox(vbYes);
    form->cmdUpdate_Click();
    // The kind of change is stored in the interface language, so an audit table can hold both the
    // Arabic and the English word. The title was never filled in and is null.
    EXPECT_EQ(auditRows(), QStringList({"Nour|1|<null>|2|True|nolast|إضافه|tester"}));
    EXPECT_EQ(gridColumn(2)[1], "ذكر");
}

TEST_F(SaveTest, AnEmptyRequiredBoxFlashesRedAndNothingIsWritten)
{
    open();
    form->cmdAdd_Click();
    box(0).setText("Nour");
    form->txtFields_Click(1);
    sim::pickItem(form->Combo1, 1);
    box(4).setText("15/06/1980");
    box(5).setText("2");                           // relation left empty
    uint32_t during = 0;
    // cmdUpdate_Click() does not return until the flash is over, so the colour is sampled by a
    // timer that fires inside the call. Should it not fire, during stays 0 and the check for red
    // fails.
    QTimer::singleShot(300, [&] { during = box(3).backColor(); });
    ui.expectMsgBox("There is an error in your input, please correct it", vbOK);
    form->cmdUpdate_Click();
    // Colours have red in the lowest byte, so 0x0000FF is red.
    EXPECT_EQ(during, 0x0000FFu);
    EXPECT_EQ(box(3).backColor(), 0xFFFFFFu);
    EXPECT_TRUE(box(3).hasFocus());
    EXPECT_TRUE(form->Combo1.visible());          // the focus opened the relation editor
    EXPECT_TRUE(form->IsAdding);
    EXPECT_EQ(count("select count(*) from audit_members"), 0);
    // The four are the seeded members, Old among them; the row being added has not reached the
    // table.
    EXPECT_EQ(count("select count(*) from members"), 4);
    EXPECT_TRUE(ui.verifyAllUsed());
}

TEST_F(SaveTest, TheFieldCheckFindsTheFirstFaultInBoxOrder)
{
    open();
    form->cmdNext_Click();
    form->cmdEdit_Click();
    struct Case { int box; QString text; bool faulty; };
    // Each fault costs the second of its flash, so a few stand for the rest.
    const Case cases[] = {
        {0, "", true}, {4, "31/02/1990", true}, {5, "", true}, {2, "", false}, {4, "10/03/1985", false},
    };
    // Each text is put back after its check, so that a case meets only its own fault. 31/02/1990
    // has the form of a date but is no day of the calendar, whereas an empty title is allowed.
    for (const Case& c : cases) {
        const QString before = box(c.box).text();
        box(c.box).setText(c.text);
        EXPECT_EQ(form->ValidateFields(), !c.faulty) << c.box << " " << c.text.toStdString();
        box(c.box).setText(before);
    }
}

TEST_F(SaveTest, AnEditWritesTheValuesBeforeItAndALetterCaseCounts)
{
    open();
    form->cmdNext_Click();                         // Ahmad, title "Dr"
    form->cmdEdit_Click();
    // Saving with nothing changed gives a notice in place of the question and leaves the edit
    // open.
    ui.expectMsgBox("No change was made!", vbOK);
    form->cmdUpdate_Click();
    EXPECT_TRUE(form->IsEditing);

    box(2).setText("dr");
    // Answering No keeps the edit open with its text, so the next update asks again about the same
    // change.
    ui.expectMsgBox("Are you sure? ", vbNo);
    form->cmdUpdate_Click();
    EXPECT_TRUE(form->IsEditing);
    EXPECT_EQ(count("select count(*) from audit_members"), 0);

    ui.expectMsgBox("Are you sure? ", vbYes);
    form->cmdUpdate_Click();
    EXPECT_TRUE(ui.verifyAllUsed());
    EXPECT_FALSE(form->IsEditing);
    // For an edit the audit row holds the values from before it: Dr, while the member now has dr.
    EXPECT_EQ(auditRows(), QStringList({"Ahmad|1|Dr|2|True|last|edit|tester"}));
    EXPECT_EQ(scalar("select title from members where name='Ahmad'").asString(), "dr");
    EXPECT_EQ(count("select count(*) from ledger where name='Ahmad'"), 1);
    // A save of an edit goes back to the first row, so the box checked next shows Fatima's sex,
    // not Ahmad's.
    EXPECT_EQ(position(), 1);
    EXPECT_EQ(box(1).text(), "Female");           // names shown again after the save
}

TEST_F(SaveTest, TheEditAuditRowHoldsEveryValueAsStoredBeforeTheEdit)
{
    open();
    form->cmdNext_Click();                         // Ahmad: male, born 10/03/1985, group 2
    form->cmdEdit_Click();
    box(4).setText("11/03/1985");
    box(5).setText("3");
    form->txtFields_Click(1);
    sim::pickItem(form->Combo1, 1);
    ui.expectMsgBox(vbYes);
    form->cmdUpdate_Click();
    EXPECT_TRUE(ui.verifyAllUsed());
    // Builds a date parameter; the time defaults to midnight, as the dates of birth need.
    auto date = [](int y, int m, int d, int h = 0, int mi = 0, int sec = 0) {
        return db::Param::date(core::Variant(core::DateTime::fromParts(y, m, d, h, mi, sec)));
    };
    // The audit row must keep the earlier last update, 14:05:09 on 2 January 2024. The member row,
    // checked next, must have moved on from it.
    EXPECT_EQ(count("select count(*) from audit_members where name='Ahmad' and sex=1 and [group]=2 and dob=? "
                    "and lastupdate=?",
                    {date(1985, 3, 10), date(2024, 1, 2, 14, 5, 9)}),
              1);
    EXPECT_EQ(count("select count(*) from members where name='Ahmad' and sex=2 and [group]=3 and dob=? and lastupdate<>?",
                    {date(1985, 3, 11), date(2024, 1, 2, 14, 5, 9)}),
              1);
}

TEST_F(SaveTest, ATextItsFieldCannotTakeIsReportedAndNothingIsWritten)
{
    open();
    form->cmdNext_Click();
    form->cmdEdit_Click();
    struct Case { int box; QString text; };
    // The cases are a group that is no number, a number the group field does not take, and a name
    // of 51 characters.
    for (const Case& c : {Case{5, "abc"}, Case{5, "300"}, Case{0, QString(51, 'n')}}) {
        const QString before = box(c.box).text();
        box(c.box).setText(c.text);
        // Only one box is queued, with no Yes for a question: the text has to be refused before
        // the user is asked to confirm.
        ui.expectMsgBox(vbOK);                     // before any question
        form->cmdUpdate_Click();
        EXPECT_TRUE(ui.verifyAllUsed()) << c.text.toStdString();
        // The message must name the field at fault, and the typed text must stay in its box for
        // correction.
        EXPECT_TRUE(ui.last().prompt.contains(c.box == 5 ? "group" : "name")) << ui.last().prompt.toStdString();
        EXPECT_TRUE(form->IsEditing);
        EXPECT_EQ(box(c.box).text(), c.text);
        box(c.box).setText(before);
    }
    EXPECT_EQ(count("select count(*) from audit_members"), 0);
    EXPECT_EQ(count("select count(*) from members where name='Ahmad' and [group]=2"), 1);
}

TEST_F(SaveTest, ARenameReachesTheShareTableAndItsArchives)
{
    open();
    form->cmdNext_Click();
    form->cmdEdit_Click();
    box(0).setText("Ahmed");
    ui.expectMsgBox(vbYes);
    form->cmdUpdate_Click();
    EXPECT_EQ(count("select count(*) from members where name='Ahmed'"), 1);
    EXPECT_EQ(count("select count(*) from ledger where name='Ahmed'"), 1);
    EXPECT_EQ(count("select count(*) from ledger1 where name='Ahmed'"), 1);
    // The two counts are added so that a row left under the old name in either table fails the
    // check.
    EXPECT_EQ(count("select count(*) from ledger where name='Ahmad'") + count("select count(*) from ledger1 where name='Ahmad'"), 0);
    EXPECT_EQ(auditRows(), QStringList({"Ahmad|1|Dr|2|True|last|edit|tester"}));

    // A change of letter case alone is a new name for the share rows too.
    form->cmdNext_Click();
    // The first save went back to row 1, which is why Next was needed again to reach the renamed
    // member.
    form->cmdEdit_Click();
    box(0).setText("AHMED");
    ui.expectMsgBox(vbYes);
    form->cmdUpdate_Click();
    EXPECT_TRUE(ui.verifyAllUsed());
    // The name is read back and compared as text, which sees letter case.
    EXPECT_EQ(scalar("select name from ledger1").asString(), "AHMED");
    EXPECT_EQ(scalar("select name from ledger where transactionid=4").asString(), "AHMED");
}

TEST_F(SaveTest, ARefusedNameLeavesNoAuditRowAndNoPartialRename)
{
    open();
    form->cmdNext_Click();                         // Ahmad, share rows in ledger and ledger1
    form->cmdEdit_Click();
    box(0).setText("FATIMA");                      // the index ignores letter case
    // Two boxes are expected: the question, answered Yes, and then the refusal. The name is
    // therefore turned down during the write, not by the field check.
    ui.expectMsgBox(vbYes);
    ui.expectMsgBox(vbOK);
    form->cmdUpdate_Click();
    EXPECT_TRUE(ui.verifyAllUsed());
    EXPECT_EQ(ui.last().flags, 0);
    EXPECT_TRUE(form->IsEditing);
    EXPECT_EQ(form->ChangeMode, "edit");
    EXPECT_EQ(box(0).text(), "FATIMA");
    EXPECT_EQ(count("select count(*) from audit_members"), 0);
    // Had part of the rename stayed behind, Ahmad would be missing from one of these share tables.
    EXPECT_EQ(count("select count(*) from ledger where name='Ahmad'"), 1);
    EXPECT_EQ(count("select count(*) from ledger1 where name='Ahmad'"), 1);
    EXPECT_EQ(count("select count(*) from ledger where name='Fatima'"), 1);
    // Level 0 means that the failed save closed its transaction; one left open would take in
    // whatever is written next.
    EXPECT_EQ(engine::DbConnection.transactionLevel(), 0);

    // The refused attempt left no change of its own in the row.
    box(0).setText("Ahmad");
    // With the old name back in its box the form must see no difference, so the refused name must
    // not linger in the record it compares with.
    ui.expectMsgBox("No change was made!", vbOK);
    form->cmdUpdate_Click();
    EXPECT_TRUE(ui.verifyAllUsed());

    // Corrected, the same edit goes through.
    box(0).setText("Ahmed");
    ui.expectMsgBox(vbYes);
    form->cmdUpdate_Click();
    EXPECT_FALSE(form->IsEditing);
    EXPECT_EQ(count("select count(*) from ledger1 where name='Ahmed'"), 1);
    EXPECT_EQ(count("select count(*) from audit_members"), 1);
}

TEST_F(SaveTest, AnAddTheFileRefusesCanBeCorrectedAndIsStoredOnce)
{
    open();
    form->cmdAdd_Click();
    // The clash is with Sara, since the index on names ignores letter case.
    box(0).setText("sara");                        // another member's name
    form->txtFields_Click(1);
    sim::pickItem(form->Combo1, 1);
    form->txtFields_Click(3);
    sim::pickItem(form->Combo1, 2);
    box(4).setText("15/06/1980");
    box(5).setText("2");
    ui.expectMsgBox(vbYes);
    ui.expectMsgBox(vbOK);
    form->cmdUpdate_Click();
    EXPECT_TRUE(ui.verifyAllUsed());
    EXPECT_TRUE(form->IsAdding);
    EXPECT_EQ(count("select count(*) from audit_members"), 0);
    EXPECT_EQ(count("select count(*) from members"), 4);

    // Only the name is typed again. The audit row below still has sex 2 and relation 3, so the
    // other entries outlived the refusal.
    box(0).setText("Nour");
    ui.expectMsgBox(vbYes);
    form->cmdUpdate_Click();
    EXPECT_TRUE(ui.verifyAllUsed());
    EXPECT_FALSE(form->IsAdding);
    // One row in all: the refused attempt left nothing in the audit table.
    EXPECT_EQ(auditRows(), QStringList({"Nour|2|<null>|3|True|nolast|add|tester"}));
    EXPECT_EQ(count("select count(*) from members"), 5);
    EXPECT_EQ(gridColumn(1), QStringList({"Fatima", "Nour", "Ahmad", "Sara"}));
}

}  // namespace
