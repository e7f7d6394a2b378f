// Browsing the register: the navigation keys and buttons, the modes and their buttons,
// typing refused while browsing, the field editors and leaving the form.
#include "core/clock.h"
#include "register_fixture.h"
#include "forms/simulate.h"

namespace {

using namespace forms;

TEST_F(RegisterTest, KeysMoveAsTheTableSays)
{
    open();
    struct Step { int key; int shift; long position; int beeps; };
    // The steps form one chain: each starts on the row where the one before ended, and beeps is
    // the running total, not the count for that step. The form opens on row 1 of 3, so inserting
    // or removing a step shifts the expectations after it.
    const Step steps[] = {
        {vbKeyDown, 0, 2, 0},
        {vbKeyPageDown, 0, 3, 0},
        {vbKeyUp, 0, 2, 0},
        {vbKeyDown, vbCtrlMask, 3, 0},                    // Ctrl alone: to the last row
        {vbKeyDown, 0, 3, 1},                             // past the last row: a beep, stays
        {vbKeyHome, 0, 1, 1},
        {vbKeyUp, 0, 1, 2},
        {vbKeyDown, vbCtrlMask | vbShiftMask, 2, 2},      // Ctrl with Shift counts as without
        {vbKeyEnd, vbCtrlMask, 3, 2},
        {vbKeyPageUp, vbCtrlMask, 1, 2},
        {vbKeyPageDown, vbCtrlMask | vbAltMask, 2, 2},
    };
    for (const Step& s : steps) {
        sim::key(form->FGrid, s.key, s.shift);
        EXPECT_EQ(position(), s.position) << s.key << " " << s.shift;
        EXPECT_EQ(ui.beeps(), s.beeps) << s.key << " " << s.shift;
        // The status bar follows the position even when the key only beeped and the row stayed the
        // same.
        EXPECT_EQ(status(), "Record: " + QString::number(s.position));
    }
    // The last step ends on row 2. Box 1 shows the name "Male" there, although the table stores a
    // number for the sex.
    EXPECT_EQ(box(0).text(), "Ahmad");
    EXPECT_EQ(box(1).text(), "Male");
}

TEST_F(RegisterTest, EscClosesWhileBrowsingOnlyAndKeysDoNotMoveWhileEditing)
{
    open();
    // While editing, both the Down key and Esc are ignored: the row stays 1 and the form stays
    // loaded. Cancel restores browsing, and the same Esc then closes the form.
    form->cmdEdit_Click();
    sim::key(form->FGrid, vbKeyDown);
    sim::key(form->FGrid, vbKeyEscape);
    EXPECT_TRUE(form->isLoaded());
    EXPECT_EQ(position(), 1);
    form->cmdCancel_Click();
    sim::key(form->FGrid, vbKeyEscape);
    EXPECT_FALSE(form->isLoaded());
}

TEST_F(RegisterTest, TypingWhileBrowsingIsRefusedWithTheHint)
{
    open();
    // Only one message is expected although text is typed twice. The second typing comes after
    // Edit, so it must go through without a hint.
    ui.expectMsgBox("To Add a new record or modify an existing record, you must click on the option in the lower part "
                    "of the page before you start typing!",
                    vbOK);
    sim::typeText(box(2), "x");
    EXPECT_EQ(box(2).text(), "");
    // The English hint has no icon or other flag, unlike the Arabic one in the next test.
    EXPECT_EQ(ui.last().flags, 0);
    form->cmdEdit_Click();
    sim::typeText(box(2), "x");
    EXPECT_EQ(box(2).text(), "x");
    EXPECT_TRUE(ui.verifyAllUsed());
}

TEST_F(RegisterTest, TheArabicHintAsksWithTheQuestionIcon)
{
    open(true);
    // No text is given with the expectation; the prompt is read from ui.last() afterwards and
    // compared there.
    ui.expectMsgBox(vbOK);
    sim::typeText(box(0), "x");
    EXPECT_EQ(ui.last().prompt, "لكي تقوم بالإضافه أو التعديل يجب أن تقوم بضغط الخيار في أسفل الصفحه قبل البدأ في الطباعه");
    EXPECT_EQ(ui.last().flags, vbQuestion + vbMsgBoxRight);
    EXPECT_EQ(box(0).text(), "Fatima");
}

TEST_F(RegisterTest, ModesSwitchTheButtons)
{
    open();
    // Checks both groups of buttons at once. The command buttons swap by visibility, while the
    // four navigation buttons stay on show and are only disabled.
    auto browsing = [&](bool b) {
        for (CommandButton* c : {&form->cmdAdd, &form->cmdEdit, &form->cmdDelete, &form->cmdClose, &form->cmdRefresh})
            EXPECT_EQ(c->visible(), b) << c->name().toStdString();
        EXPECT_EQ(form->cmdUpdate.visible(), !b);
        EXPECT_EQ(form->cmdCancel.visible(), !b);
        for (CommandButton* c : {&form->cmdFirst, &form->cmdPrevious, &form->cmdNext, &form->cmdLast})
            EXPECT_EQ(c->enabled(), b) << c->name().toStdString();
    };
    browsing(true);
    form->cmdEdit_Click();
    EXPECT_EQ(status(), "Edit record");
    EXPECT_EQ(form->ChangeMode, "edit");
    browsing(false);
    form->cmdCancel_Click();
    browsing(true);
    EXPECT_EQ(position(), 1);                     // no Add yet: the first row

    // The Add is begun from the last row on purpose, so that going back to it can be told from the
    // fallback to row 1 checked above.
    form->cmdLast_Click();
    form->cmdAdd_Click();
    EXPECT_EQ(status(), "Add record");
    EXPECT_TRUE(form->IsAdding);
    browsing(false);
    form->cmdCancel_Click();
    EXPECT_EQ(box(0).text(), "Sara");             // back where the Add began
    // The cancelled row never reached the table. The table holds four members while the register
    // browses three, so this count is not the last position.
    EXPECT_EQ(count("select count(*) from members"), 4);

    // The filter matches nobody, which leaves Edit without a current row. The mode must not
    // change, or Update and Cancel would appear over nothing.
    form->adoPrimaryRS.setFilter("name='nobody'");
    form->cmdEdit_Click();                        // nothing to edit
    EXPECT_FALSE(form->IsEditing);
    browsing(true);
}

TEST_F(RegisterTest, FirstAndLastOnNoRowsShowTheDatabaseErrorAndNextDoesNothing)
{
    open();
    form->adoPrimaryRS.setFilter("name='nobody'");
    // The expectation is queued before the click, because the message box is shown and answered
    // inside the handler.
    ui.expectMsgBox(vbOK);
    form->cmdFirst_Click();
    ui.expectMsgBox(vbOK);
    form->cmdLast_Click();
    // Next and Previous neither beep nor show a message on an empty set, so the count of shown
    // boxes stays at the two from First and Last.
    form->cmdNext_Click();
    form->cmdPrevious_Click();
    EXPECT_EQ(ui.beeps(), 0);
    EXPECT_TRUE(ui.verifyAllUsed());
    EXPECT_EQ(ui.shown().size(), 2u);
}

TEST_F(RegisterTest, AddingOpensTheSexEditorWithTheNamesInIdOrderAndStoresTheId)
{
    open();
    form->cmdAdd_Click();
    // Giving the box the focus is enough to open the editor in this mode; the later steps open it
    // by a click.
    sim::focus(box(1));
    EXPECT_TRUE(form->Combo1.visible());
    ASSERT_EQ(form->Combo1.listCount(), 2);
    EXPECT_EQ(form->Combo1.list(0), "Male");
    EXPECT_EQ(form->Combo1.list(1), "Female");
    EXPECT_EQ(form->Combo1.text(), "Male");
    EXPECT_EQ(form->Combo1.left(), box(1).left());
    // The combo already displays "Male", but that is only its starting text. The field stays null
    // until an item is picked.
    EXPECT_TRUE(form->adoPrimaryRS.value("sex").isNull());   // nothing chosen yet
    sim::pickItem(form->Combo1, 1);
    // The list index and the stored id differ: picking index 1, "Female", stores id 2.
    EXPECT_EQ(core::CLng(form->adoPrimaryRS.value("sex")), 2);
    EXPECT_EQ(box(1).text(), "Female");
    EXPECT_FALSE(form->Combo1.visible());
    // An index of -1 says that no box is being edited once the choice has closed the combo.
    EXPECT_EQ(form->EditedBoxIndex, -1);

    // Another run of the opening on the relation box, then on the sex box: the combo
    // moves, refills with the sex names and flips to hidden.
    form->txtFields_Click(3);
    EXPECT_TRUE(form->Combo1.visible());
    // The sex list has only two entries, so a third one proves that the shared combo was refilled
    // with the relations.
    EXPECT_EQ(form->Combo1.list(2), "Daughter");
    form->txtFields_Click(1);
    EXPECT_FALSE(form->Combo1.visible());
    EXPECT_EQ(form->Combo1.list(1), "Female");
    // The text is "Female" because the sex field already holds id 2 from the earlier pick.
    EXPECT_EQ(form->Combo1.text(), "Female");

    form->txtFields_Click(4);
    EXPECT_TRUE(form->DTPicker1.visible());
    // The field is still empty in a new row, so the picker starts on today's date.
    EXPECT_TRUE(form->DTPicker1.value() == core::today());
    sim::pickDate(form->DTPicker1, core::DateTime::fromParts(2010, 6, 15));
    // The chosen date is written day first, with leading zeros: 15 June 2010 becomes "15/06/2010".
    EXPECT_EQ(box(4).text(), "15/06/2010");
    EXPECT_FALSE(form->DTPicker1.visible());
    EXPECT_TRUE(core::IsDate(core::Variant(box(4).text())));

    // Both editors are opened first, so that the click on the title box has two of them to hide.
    form->txtFields_Click(3);
    form->txtFields_Click(4);
    form->txtFields_Click(2);                      // the title hides both editors
    EXPECT_FALSE(form->Combo1.visible());
    EXPECT_FALSE(form->DTPicker1.visible());
}

TEST_F(RegisterTest, WhileBrowsingNoEditorOpensAndNumbersWithoutANameAreReported)
{
    open();
    sim::focus(box(1));
    form->txtFields_Click(1);
    EXPECT_FALSE(form->Combo1.visible());
    // No sex has the number 7, so finding its name fails. The error is reported in a message and
    // the box keeps the bare number.
    ui.expectMsgBox("9 txtFields 1 -> Subscript out of range", vbOK);
    box(1).setText("7");
    EXPECT_EQ(box(1).text(), "7");
    EXPECT_TRUE(ui.verifyAllUsed());
}

TEST_F(RegisterTest, EditingShowsTheMembersRelationInTheCombo)
{
    open();
    form->cmdNext_Click();                        // Ahmad, a son
    form->cmdEdit_Click();
    form->txtFields_Click(3);
    EXPECT_TRUE(form->Combo1.visible());
    EXPECT_EQ(form->Combo1.text(), "Son");
    // The boxes show names while the table stores ids. This call puts the ids back into the lookup
    // boxes: "Son" becomes 2 in box 3 and the sex becomes 1 in box 1.
    form->RestoreLookupIds();
    EXPECT_EQ(box(3).text(), "2");
    EXPECT_EQ(box(1).text(), "1");
}

TEST_F(RegisterTest, AChangeMadeWhileBrowsingIsUndoneAtTheNextMoveWithTheWarning)
{
    open();
    // Writing straight to the recordset goes round the check on typing, which is how a change can
    // exist without Edit having been pressed.
    form->adoPrimaryRS.setValue("title", core::Variant("Mrs"));
    EXPECT_TRUE(form->UneditedChange);
    ui.expectMsgBox("Do NOT make any changes of the information without hitting Edit first!", vbOK);
    // The move still takes place after the warning. The change is dropped first, and the form then
    // goes on to Ahmad.
    form->cmdNext_Click();
    EXPECT_EQ(ui.last().flags, vbCritical);
    EXPECT_FALSE(form->UneditedChange);
    EXPECT_EQ(box(0).text(), "Ahmad");
    // An unset title may be stored as null or as an empty string, and both count as unchanged.
    EXPECT_TRUE(scalar("select title from members where name='Fatima'").isNull() ||
                scalar("select title from members where name='Fatima'").asString().isEmpty());
    EXPECT_TRUE(ui.verifyAllUsed());

    // At Exit alike.
    form->adoPrimaryRS.setValue("title", core::Variant("Mrs"));
    ui.expectMsgBox("Do NOT make any changes of the information without hitting Edit first!", vbOK);
    // Exit gives the warning in place of the question about saving. The change is dropped and the
    // form closes.
    form->mnuExit_Click();
    EXPECT_TRUE(ui.verifyAllUsed());
    EXPECT_FALSE(form->isLoaded());
    EXPECT_EQ(count("select count(*) from members where title='Mrs'"), 0);
}

TEST_F(RegisterTest, CancelRunsEveryStepThenShowsTheFirstFailureAndAnEmptySetIsNoFailure)
{
    open();
    form->cmdLast_Click();
    form->cmdAdd_Click();
    // The bookmark is overwritten after the Add has begun, so that Cancel is the one to meet the
    // bad value.
    form->SavedBookmark = core::Variant::lng(9999);   // names no row
    ui.expectMsgBox("The bookmark names no row of the recordset as it is filtered.", vbOK);
    form->cmdCancel_Click();
    EXPECT_TRUE(ui.verifyAllUsed());
    // The failed move must not leave the form half in Add mode: the flags, the mode text and the
    // buttons are all back to browsing although a message was shown.
    EXPECT_FALSE(form->IsAdding);
    EXPECT_TRUE(form->ChangeMode.isEmpty());
    EXPECT_TRUE(form->cmdAdd.visible());
    EXPECT_EQ(count("select count(*) from members"), 4);

    form->SavedBookmark = core::Variant();
    form->adoPrimaryRS.setFilter("name='nobody'");
    form->cmdAdd_Click();
    form->cmdCancel_Click();                          // no first row to go back to
    // The one box counted here is the bookmark message from before. Cancelling over an empty set
    // added none.
    EXPECT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(form->cmdAdd.visible());
}

// A save reads the rows again, which gives each of them a new bookmark: the row that
// Cancel goes back to is still the one the Add began on.
TEST_F(RegisterTest, CancelAfterASaveGoesBackToTheRowOfTheLastAdd)
{
    struct Case { const char* what; bool arabic; bool addAgain; int position; const char* name; };
    const Case cases[] = {
        {"edit after a saved add", false, false, 3, "Ahmad"},
        {"edit after a saved add, Arabic", true, false, 3, "Ahmad"},
        {"add after a saved add", false, true, 4, "Sara"},
        {"add after a saved add, Arabic", true, true, 4, "Sara"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database and each saves Nour, so the row of the previous case is
        // removed before the form opens.
        exec("delete from members where name='Nour'");
        open(c.arabic);
        form->cmdNext_Click();                    // Ahmad
        form->cmdAdd_Click();
        fillNour();
        // The prompt is left out because its wording depends on the language of the case.
        ui.expectMsgBox(vbYes);
        form->cmdUpdate_Click();
        ASSERT_TRUE(ui.verifyAllUsed());
        ASSERT_FALSE(form->IsAdding);
        ASSERT_EQ(position(), 4);                 // a save of an add ends on the last row

        // Only an Add renews the remembered row. After the save the form stands on Sara at 4: a
        // new Add remembers her, while an Edit leaves Ahmad remembered. He has moved from row 2 to
        // row 3 because the new row sorts ahead of him.
        c.addAgain ? form->cmdAdd_Click() : form->cmdEdit_Click();
        form->cmdCancel_Click();
        EXPECT_EQ(ui.shown().size(), 1u);         // the save's question, nothing since
        EXPECT_EQ(position(), c.position);
        EXPECT_EQ(box(0).text(), c.name);
        EXPECT_EQ(status(), "Record: " + QString::number(c.position));
        EXPECT_TRUE(form->cmdAdd.visible());
        // The count of shown boxes has to start from zero in the next case, and the old form is
        // destroyed before another one is opened.
        ui.clear();
        form.reset();
    }
}

TEST_F(RegisterTest, TheRowOfTheLastAddIsFoundAgainUnderTheNameASaveGaveIt)
{
    open();
    form->cmdNext_Click();                        // Ahmad
    form->cmdAdd_Click();
    // The cancelled Add changes no data; it serves to make Ahmad the remembered row and comes back
    // to him, so the Edit that follows is on his record.
    form->cmdCancel_Click();
    form->cmdEdit_Click();
    sim::focus(box(0));
    box(0).setText("Ahmed");
    ui.expectMsgBox("Are you sure? ", vbYes);
    form->cmdUpdate_Click();
    ASSERT_FALSE(form->IsEditing);
    // Moving to row 1 first makes the return visible, because Cancel then has to travel to row 2
    // to find the renamed member.
    form->cmdFirst_Click();
    form->cmdEdit_Click();
    form->cmdCancel_Click();
    EXPECT_EQ(box(0).text(), "Ahmed");
    EXPECT_EQ(position(), 2);
    EXPECT_TRUE(ui.verifyAllUsed());
    EXPECT_EQ(ui.shown().size(), 1u);
}

TEST_F(RegisterTest, CancelLeavesTheGridAsItWasAndTheFilterMenusWaitForTheMode)
{
    open(true);
    form->cmdNext_Click();                        // Ahmad, male
    form->cmdEdit_Click();
    form->txtFields_Click(1);
    sim::pickItem(form->Combo1, 1);
    // The filter menu is refused with a beep while an edit is open, and the grid keeps its three
    // rows.
    form->mnuBoth_Click();                        // would store the edit behind the user's back
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(gridColumn(1).size(), 3);
    form->cmdCancel_Click();
    EXPECT_EQ(headings()[2], "الجنس");
    // The second entry is Ahmad's and still says male, so the sex picked during the edit has left
    // no trace in the grid.
    EXPECT_EQ(gridColumn(2), QStringList({"أنثى", "ذكر", "أنثى"}));
    EXPECT_EQ(gridColumn(7), QStringList({"نعم", "نعم", "نعم"}));
    // The colour is read from the current cell, so the row and column have to be set before it is
    // asked for.
    form->FGrid.setRow(2);
    form->FGrid.setCol(1);
    EXPECT_EQ(form->FGrid.cellBackColor(), 0xC0C0C0u);
    EXPECT_EQ(count("select count(*) from members where sex=1 and name='Ahmad'"), 1);
    EXPECT_EQ(ui.shown().size(), 0u);
}

TEST_F(RegisterTest, ExitAsksAboutAnEditAndStaysOpenWhenTheSaveIsRefused)
{
    open();
    form->cmdNext_Click();
    form->cmdEdit_Click();
    sim::focus(box(0));
    // The table holds "Sara", and the lower-case spelling is refused as a duplicate, so names are
    // compared without regard to case.
    box(0).setText("sara");                        // another member's name
    ui.expectMsgBox("Do you want to save changes!!?", vbYes);
    // The boxes are expected in the order they come up: whether to save, the confirmation of the
    // save, then the refusal.
    ui.expectMsgBox("Are you sure? ", vbYes);
    ui.expectMsgBox(vbOK);                         // the file refuses the name
    form->mnuExit_Click();
    // A refused save cancels the exit. The form stays in Edit mode with the typed name, so it can
    // be corrected, and no audit row is written.
    EXPECT_TRUE(form->isLoaded());
    EXPECT_TRUE(form->IsEditing);
    EXPECT_EQ(box(0).text(), "sara");
    EXPECT_EQ(count("select count(*) from audit_members"), 0);

    ui.expectMsgBox("Do you want to save changes!!?", vbNo);
    form->cmdClose_Click();
    EXPECT_FALSE(form->isLoaded());
    EXPECT_EQ(count("select count(*) from members where name='Ahmad'"), 1);
    // The member's name is also stored in both ledger tables, so these two are checked for a
    // rename left behind by the refused save.
    EXPECT_EQ(count("select count(*) from ledger where name='Ahmad'"), 1);
    EXPECT_EQ(count("select count(*) from ledger1 where name='Ahmad'"), 1);
    EXPECT_TRUE(ui.verifyAllUsed());
}

TEST_F(RegisterTest, ExitAsksAboutARowBeingAdded)
{
    open();
    form->cmdAdd_Click();
    box(0).setText("Nour");
    ui.expectMsgBox("Do you want to save changes!!?", vbYes);
    // Only the name is filled in, so the input check fails before "Are you sure? " is asked. That
    // is why no confirmation is expected here.
    ui.expectMsgBox("There is an error in your input, please correct it", vbOK);
    form->mnuExit_Click();
    EXPECT_TRUE(form->isLoaded());
    EXPECT_TRUE(form->IsAdding);
    EXPECT_EQ(box(0).text(), "Nour");
    // Answering No drops the unfinished row and lets the form close, with the table still at four
    // members.
    ui.expectMsgBox("Do you want to save changes!!?", vbNo);
    form->mnuExit_Click();
    EXPECT_FALSE(form->isLoaded());
    EXPECT_EQ(count("select count(*) from members"), 4);
    EXPECT_TRUE(ui.verifyAllUsed());
}

TEST_F(RegisterTest, ExitSavesARowBeingAddedOnYes)
{
    open();
    form->cmdAdd_Click();
    fillNour();
    // Yes leads on to the save's own confirmation, so a successful exit takes two answers. The
    // form closes only after the row and its audit entry are stored.
    ui.expectMsgBox("Do you want to save changes!!?", vbYes);
    ui.expectMsgBox("Are you sure? ", vbYes);
    form->mnuExit_Click();
    EXPECT_TRUE(ui.verifyAllUsed());
    EXPECT_FALSE(form->isLoaded());
    EXPECT_EQ(count("select count(*) from members where name='Nour' and valid=true"), 1);
    EXPECT_EQ(count("select count(*) from audit_members where name='Nour' and updatetype='add'"), 1);
}

TEST_F(RegisterTest, TheCloseBoxAsksAsExitDoes)
{
    open();
    form->cmdEdit_Click();
    sim::focus(box(2));
    box(2).setText("Mrs");
    // Moving the focus to another box ends the typing in box 2 before the window's close box is
    // used.
    sim::focus(box(0));
    ui.expectMsgBox("Do you want to save changes!!?", vbNo);
    sim::closeBox(*form);
    EXPECT_FALSE(form->isLoaded());
    EXPECT_TRUE(ui.verifyAllUsed());
    EXPECT_EQ(count("select count(*) from members where title='Mrs'"), 0);
}

TEST_F(RegisterTest, ExitWithoutChangesClosesWithoutAQuestion)
{
    open();
    // Being in Edit mode is not enough to bring up the question; something must have been changed.
    form->cmdEdit_Click();
    form->mnuExit_Click();
    EXPECT_FALSE(form->isLoaded());
    EXPECT_EQ(ui.shown().size(), 0u);
}

}  // namespace
