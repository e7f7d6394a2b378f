// Editing in place: the mode switch, which cells open which editor, the save prompt on
// leaving a changed row, and the save itself: one audit row, the transaction's row and
// every share row changed together, or nothing at all.
#include "change_fixture.h"
#include "browser/change_fault.h"
#include "browser/change_texts.h"
#include "core/app.h"
#include "core/clock.h"
#include "core/convert.h"
#include "core/error.h"
#include "core/format.h"
#include "forms/screenshot.h"
#include "forms/simulate.h"
#include "startup/engine_state.h"
#include <QApplication>

namespace browser_test {
namespace {

using namespace forms;
using browser::text::UpdateError;

// The English wording of the cancel message. Tests that open the Arabic interface pass
// UpdateCancelledAr themselves.
const QString kCancelled = QString::fromUtf8(browser::text::UpdateCancelledEn);
// One text serves both languages: the Arabic failure tests expect this same second box.
const QString kError = QString::fromUtf8(UpdateError);

// Adds to the change fixture what the editing tests share. expectFormatted reads whichever grid is
// open at the time, so it must follow an open or openForEditing.
class EditTest : public ChangeTest {
protected:
    // Types a new text into the open text editor.
    void type(const QString& text) { form->Text1.setText(text); }
    // Gives a date as a bound parameter for the ? marks in the queries, so no check depends on how
    // a date is written as text.
    db::Param day(int y, int m, int d) { return db::Param::date(core::Variant(core::DateTime::fromParts(y, m, d))); }
    // Transaction 1's row and the headings as the formatted grid shows them.
    void expectFormatted(bool arabic)
    {
        // first() is transaction 1 only while the grid is in load order, so this check does not
        // suit a sorted grid.
        EXPECT_EQ(column("amount").first(), "1,234.50");
        EXPECT_EQ(column("ddate").first(), "2024/03/01");
        EXPECT_EQ(column("valid").first(), arabic ? QStringLiteral("نعم") : QStringLiteral("YES"));
        // In English this heading is the raw field name; only Arabic has a caption of its own for
        // it.
        EXPECT_EQ(headings().value(colOf("creditordebit")),
                  arabic ? QStringLiteral("له أو عليه") : QStringLiteral("creditordebit"));
    }
};

// Each click flips the check mark and shows one box, so two clicks bring the grid back to sorting.
// Both languages run through the same pair of clicks.
TEST_F(EditTest, ModifySwitchesBetweenSortingAndEditingWithItsMessages)
{
    seed();
    for (bool arabic : {false, true}) {
        auto& f = open("general", arabic);
        // The answer is queued before the click, because the box comes up and is answered inside
        // mnuModify_Click.
        ui.expectMsgBox(QString::fromUtf8(arabic ? browser::text::ChangesNowAr : browser::text::ChangesNowEn), vbOK);
        f.mnuModify_Click();
        EXPECT_TRUE(f.mnuModify.checked());
        ui.expectMsgBox(QString::fromUtf8(arabic ? browser::text::SortingNowAr : browser::text::SortingNowEn), vbOK);
        f.mnuModify_Click();
        EXPECT_FALSE(f.mnuModify.checked());
    }
}

// Works through the columns in three groups: those with an editor, those refused with a message,
// and the cases where no editor opens whatever the column. Later steps depend on the dirty state
// being cleared by hand in between.
TEST_F(EditTest, DoubleClicksOpenTheEditorOfTheColumnAndRefuseTheOthers)
{
    seed();
    auto& f = openForEditing();
    // Three text columns share Text1, while the kind and the date have editors of their own. All
    // five cells belong to transaction 1, so the row is not left during the loop and no save
    // prompt comes up.
    const struct { const char* field; Control* editor; } editable[] = {
        {"transactiondetail", &f.Text1}, {"paymentdetail", &f.Text1}, {"paymentmethod", &f.Text1},
        {"gtype", &f.Combo1}, {"ddate", &f.dtpDate},
    };
    for (const auto& c : editable) {
        SCOPED_TRACE(c.field);
        editCell(1, c.field);
        EXPECT_TRUE(c.editor->visible());
        EXPECT_TRUE(c.editor->hasFocus());
        // The editor stands over the cell.
        EXPECT_GE(c.editor->left(), f.FGrid.left());
        EXPECT_LE(c.editor->left() + c.editor->width(), f.FGrid.left() + f.FGrid.width());
        EXPECT_GT(c.editor->top(), f.FGrid.top());
        // Taking the focus away closes the editor and puts its value back into the cell, which is
        // what decides whether the field counts as edited.
        sim::focus(f.FGrid);
        EXPECT_FALSE(c.editor->visible());
    }
    // Left unchanged, the editors leave nothing to save, but for the kind list, which
    // opens on the first kind ("Phone") and so changes transaction 1's "Property Rentals".
    EXPECT_EQ(f.EditedFields, std::set<QString>{"gtype"});
    // Opening and closing the list was enough to replace "Property Rentals", as no item was
    // picked.
    EXPECT_EQ(f.FGrid.textMatrix(rowOf(1), colOf("gtype")), "Phone");
    EXPECT_TRUE(f.RowDirty);
    // The picker holds a day: a date with a time of day comes back changed.
    f.EditedFields.clear();
    // The set and the flag are cleared together, so that going on to transaction 2 does not bring
    // up the save prompt.
    f.RowDirty = false;
    editCell(2, "ddate");
    // The picker shows plain midnight of 5 March. The cell's time of day is lost, so closing the
    // picker untouched still marks ddate as edited.
    EXPECT_EQ(f.dtpDate.value(), core::DateTime::fromParts(2024, 3, 5));
    sim::focus(f.FGrid);
    EXPECT_EQ(f.EditedFields, std::set<QString>{"ddate"});
    f.EditedFields.clear();
    f.RowDirty = false;
    for (const char* field : {"amount", "transactionid", "valid", "creditordebit", "enteredby", "lastupdate"}) {
        SCOPED_TRACE(field);
        // One box is queued for each refused column, so a column that opened an editor instead
        // would leave its answer unused.
        ui.expectMsgBox(QString::fromUtf8(browser::text::CannotChangeThisColumn), vbOK);
        editCell(2, field);
    }
    // Only the transaction table takes changes; sort mode never edits.
    f.mnuModify.setChecked(false);
    // No box is queued here: in sort mode the double click is not answered with a refusal, it
    // simply opens no editor.
    editCell(2, "paymentmethod");
    EXPECT_FALSE(f.Text1.visible());
    // From here the grid is reached through form, since f was bound to the grid opened before.
    open("ledger");
    form->mnuModify.setChecked(true);
    ui.expectMsgBox(QString::fromUtf8(browser::text::CannotChangeHere), vbOK);
    // This 1 is a grid row, unlike the 1 given to editCell, which is a transaction number.
    showCell(1, colOf("paymentmethod"));
    doubleClickCell(1, colOf("paymentmethod"));
}

// Checks the list's contents and its opening position, then that a pick reaches the stored number
// in the transaction and its shares.
TEST_F(EditTest, TheKindListOffersEveryKindAndOpensOnTheFirst)
{
    seed();
    auto& f = openForEditing();
    editCell(2, "gtype");
    EXPECT_EQ(f.Combo1.style(), vbComboDropdownList);
    // An assertion that stops the test, as the next line reads an item by its index.
    ASSERT_EQ(f.Combo1.listCount(), 19);
    // List positions count from 0 and stored kinds from 1: item 10 is kind 11, the number
    // transaction 1 is stored with.
    EXPECT_EQ(f.Combo1.list(10), "Property Rentals");
    EXPECT_EQ(f.Combo1.text(), "Phone");
    // Transaction 2 is a "Phone" expense: leaving at once changes nothing.
    sim::focus(f.FGrid);
    // The list writes back "Phone" over "Phone", so the same opening that dirties transaction 1
    // leaves this row unchanged.
    EXPECT_FALSE(f.RowDirty);
    editCell(1, "gtype");
    // Item 12 is stored as 13, which is what both queries below look for.
    sim::pickItem(f.Combo1, 12);   // Salary
    leaveRowTo(2, vbYes);
    EXPECT_EQ(value("select gtype from [general] where transactionid = 1"), "13");
    EXPECT_EQ(value("select count(*) from ledger where transactionid = 1 and gtype = 13"), "2");
}

// Follows one save of two changed cells through the audit table, the transaction table, the ledger
// and its archive, then makes two more saves to see that each is compared with the stored row.
TEST_F(EditTest, YesSavesTheChangedCellsWithOneAuditRowInEveryTable)
{
    seed();
    archiveLedgerOne();   // the two shares of transaction 1 go to ledger1; a third stays in ledger
    // With this share transaction 1 has rows in both ledger and ledger1, so the save has to find
    // shares in two tables.
    exec("insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, enteredon, "
         "enteredby, paymentmethod, gtype) values ('Ali & Sons', 1, true, 0, 1234.5, true, ?, ?, 'tester', 'cash', 11)",
         {day(2024, 3, 1), day(2024, 3, 1)});
    // The whole row is kept before the edit, to be compared with the audit row field by field.
    const std::map<QString, QString> asItWas = fields("select * from [general] where transactionid = 1");
    // An empty map would let the comparison loop below pass without checking anything.
    ASSERT_FALSE(asItWas.empty());
    // The clock is fixed so that lastupdate can be compared to the second. It is set back right
    // after the save, so that the later saves and tests do not run on it.
    core::setClock([] { return core::DateTime::fromParts(2024, 6, 2, 9, 30, 15); });
    auto& f = openForEditing();
    editCell(1, "transactiondetail");
    type("rent of March");
    // Moving to another cell of the same row does not leave the row, so both changes wait for a
    // single prompt and a single save.
    editCell(1, "ddate");
    sim::pickDate(f.dtpDate, core::DateTime::fromParts(2024, 3, 2));
    leaveRowTo(2, vbYes);
    core::setClock({});
    EXPECT_EQ(f.FGrid.textMatrix(rowOf(1), colOf("ddate")), "2024/03/02");

    // Two cells changed but one row was saved, hence one audit row and not two.
    EXPECT_EQ(value("select count(*) from audit_general"), "1");
    EXPECT_EQ(value("select updatetype from audit_general"), "Modified");
    EXPECT_EQ(value("select updatedby from audit_general"), "tester");
    EXPECT_EQ(value("select transactiondetail from audit_general"), "") << "the row as it was";
    EXPECT_EQ(value("select count(*) from audit_general where ddate = ?", {day(2024, 3, 1)}), "1");
    const std::map<QString, QString> audit = fields("select * from audit_general");
    // The loop goes over the transaction's own fields, so the audit table may have more, such as
    // updatetype. A field it lacks shows as "<no field>" and fails under its name.
    for (const auto& [name, before] : asItWas)
        EXPECT_EQ(audit.count(name) ? audit.at(name) : "<no field>", before) << name.toStdString();
    for (const char* table : {"general", "ledger", "ledger1"}) {
        SCOPED_TRACE(table);
        // Expected are one row in general, the one share added to ledger, and the two archived
        // shares in ledger1.
        EXPECT_EQ(value(QString("select count(*) from [%1] where transactionid = 1 and transactiondetail = "
                                "'rent of March' and ddate = ?").arg(table), {day(2024, 3, 2)}),
                  QString(table == QString("ledger1") ? "2" : "1"));
    }
    EXPECT_EQ(value("select lastupdate from [general] where transactionid = 1"),
              core::CStr(core::Variant(core::DateTime::fromParts(2024, 6, 2, 9, 30, 15))));
    // Nothing else changed: the other transactions and the untouched columns.
    EXPECT_EQ(value("select count(*) from ledger where transactiondetail is not null"), "1");
    EXPECT_EQ(value("select paymentmethod from [general] where transactionid = 1"), "cash");
    EXPECT_FALSE(f.RowDirty);

    // A second change back compares with what is stored now, not with the rows read at load.
    editCell(1, "paymentmethod");
    type("cheque");
    leaveRowTo(2, vbYes);
    editCell(1, "paymentmethod");
    type("cash");
    leaveRowTo(2, vbYes);
    EXPECT_EQ(value("select paymentmethod from ledger1 where name = 'Omar'"), "cash");
    // One audit row from the first save and one from each of the two payment changes.
    EXPECT_EQ(value("select count(*) from audit_general"), "3");
}

// The row is left step by step here, with both boxes queued in the order the save shows them: the
// question, then the success message.
TEST_F(EditTest, TheAuditWordFollowsTheInterfaceLanguage)
{
    seed();
    auto& f = openForEditing(true);
    editCell(2, "paymentmethod");
    type("cheque");
    ui.expectMsgBox(engine::SavePrompt, vbYes);
    ui.expectMsgBox(QString::fromUtf8(browser::text::UpdateSuccessful), vbOK);
    showCell(rowOf(1), colOf("amount"));
    // Clicking in another row is what leaves transaction 2 and starts the prompt.
    clickCell(rowOf(1), colOf("amount"));
    EXPECT_EQ(value("select updatetype from audit_general"), QString::fromUtf8(browser::text::ModifiedAr));
    EXPECT_EQ(value("select paymentmethod from ledger where transactionid = 2 and name = 'Amina'"), "cheque");
    // A completed save also empties the list of edited fields, so they are not written again with
    // the next change.
    EXPECT_EQ(f.EditedFields.size(), 0u);
}

// Each case puts one unacceptable value into transaction 2, answers Yes and expects the two
// failure boxes, an unchanged database and a row no longer dirty.
TEST_F(EditTest, BadValuesGiveBothFailureMessagesAndChangeNothing)
{
    seed();
    const struct { const char* field; QString text; } cases[] = {
        {"transactiondetail", QString(101, 'x')},
        {"paymentdetail", ""},
        {"paymentmethod", "cash by the sixteen"},
        {"ddate", "2024/02/31"},
    };
    // Gives the detail a stored text, so that the empty text in the second case is a real change.
    exec("update [general] set paymentdetail = 'bank' where transactionid = 2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Taken anew for each case, so a difference is reported under the case that caused it.
        const QStringList before = snapshot();
        auto& f = openForEditing();
        // The date picker writes only dates: a bad date can reach the cell only from code.
        showCell(rowOf(2), colOf(c.field));
        clickCell(rowOf(2), colOf(c.field));
        // Writing to the cell skips the editors, so the two lines after it record the edit as an
        // editor would: the field's name and the dirty flag.
        f.FGrid.setTextMatrix(rowOf(2), colOf(c.field), c.text);
        f.EditedFields.insert(c.field);
        f.RowDirty = true;
        leaveRowTo(1, vbYes, {kCancelled, kError});
        EXPECT_EQ(snapshot(), before);
        EXPECT_FALSE(f.RowDirty);
    }
    // A 100-character note fits.
    openForEditing();
    editCell(2, "transactiondetail");
    // 100 characters is the longest accepted note; the 101 in the first case is one too many.
    type(QString(100, 'y'));
    leaveRowTo(1, vbYes);
    EXPECT_EQ(value("select transactiondetail from [general] where transactionid = 2"), QString(100, 'y'));
}

// The save is made to fail once at each stage given by failingAtEachStage, and then by a missing
// audit table. Only the first box differs between stages.
TEST_F(EditTest, AFailureAtAnyStepOfTheSaveLeavesTheDatabaseAsItWas)
{
    seed();
    archiveLedgerOne();
    failingAtEachStage([&](const char* stage) {
        openForEditing();
        editCell(1, "paymentmethod");
        type("cheque");
        // A share table's failure is told by its description, the others by the save's message.
        leaveRowTo(2, vbYes, {QString(stage) == "ledger" ? QString("The disk is full.") : kCancelled, kError});
    });
    // An audit row that cannot be written stops the save too.
    browser::changeFault() = {};
    exec("drop table audit_general");
    // Taken after the drop, so that the missing table does not itself count as a difference.
    const QStringList before = snapshot();
    openForEditing();
    editCell(1, "paymentmethod");
    type("cheque");
    leaveRowTo(2, vbYes, {kCancelled, kError});
    EXPECT_EQ(snapshot(), before);
}

TEST_F(EditTest, NoReloadsTheRowsAndTheEditIsGoneTheFormatsStay)
{
    seed();
    // One snapshot serves both languages, as neither pass may write anything.
    const QStringList before = snapshot();
    for (bool arabic : {false, true}) {
        SCOPED_TRACE(arabic);
        auto& f = openForEditing(arabic);
        editCell(1, "paymentmethod");
        type("cheque");
        leaveRowTo(2, vbNo);
        EXPECT_EQ(column("paymentmethod").first(), "cash");
        expectFormatted(arabic);
        EXPECT_FALSE(f.RowDirty);
    }
    EXPECT_EQ(snapshot(), before);
}

// A failed save differs from a No: the typed text stays in the grid, and the stored one comes back
// only with cmdRefresh_Click.
TEST_F(EditTest, AFailedSaveKeepsTheEditedTextsTheRowsAndTheFormatsUntilARefresh)
{
    seed();
    exec("update [general] set paymentdetail = 'Fixed roof' where transactionid = 1");
    for (bool arabic : {false, true}) {
        SCOPED_TRACE(arabic);
        auto& f = openForEditing(arabic);
        // Valid is already ticked after loading, and choosing a ticked item does nothing. Going
        // through "both" first makes the next click really set the filter.
        f.mnuBothValid_Click();
        f.mnuValid_Click();
        editCell(1, "paymentdetail");
        type("");
        leaveRowTo(2, vbYes,
                   {QString::fromUtf8(arabic ? browser::text::UpdateCancelledAr : browser::text::UpdateCancelledEn),
                    kError});
        EXPECT_EQ(column("paymentdetail").first(), "");
        // Transaction 3 is the cancelled one. Its absence shows that the filter outlived the
        // failed save.
        EXPECT_EQ(transactions(), (QStringList{"1", "2", "4"}));
        expectFormatted(arabic);
        f.cmdRefresh_Click();
        EXPECT_EQ(column("paymentdetail").first(), "Fixed roof");
        expectFormatted(arabic);
    }
}

TEST_F(EditTest, AnUnchangedEditAfterAChangeInTheSameRowKeepsItDirty)
{
    seed();
    auto& f = openForEditing();
    editCell(1, "paymentmethod");
    type("cheque");
    editCell(1, "paymentdetail");   // left as it was
    sim::focus(f.FGrid);
    // The flag belongs to the row, not to the last cell: an unchanged detail must not drop the
    // payment method still waiting to be saved.
    EXPECT_TRUE(f.RowDirty);
    // Retyping a text unchanged, alone, asks nothing.
    leaveRowTo(2, vbYes);
    EXPECT_EQ(value("select paymentmethod from [general] where transactionid = 1"), "cheque");
    editCell(2, "paymentmethod");
    sim::focus(f.FGrid);
    EXPECT_FALSE(f.RowDirty);
    showCell(rowOf(1), colOf("amount"));
    // No box is queued for this click, so a save prompt for the untouched text would fail the
    // test.
    clickCell(rowOf(1), colOf("amount"));
}

// After sorting, a row's position no longer matches the load order, so the save must take the
// transaction number from the row shown.
TEST_F(EditTest, EditingAfterASortSavesTheTransactionOfTheRowShown)
{
    seed();
    auto& f = open("general");
    // The first double click sorts ascending, the second turns the order round.
    doubleClickHeading(colOf("amount"));
    doubleClickHeading(colOf("amount"));   // descending: 1234.50, 1000, 300, 80
    EXPECT_EQ(transactions(), (QStringList{"1", "4", "2", "3"}));
    ui.expectMsgBox(vbOK);
    f.mnuModify_Click();
    // Transaction 4 was fourth at load and now stands second, so a save that used the old position
    // would change another transaction.
    editCell(4, "paymentmethod");
    type("cheque");
    leaveRowTo(2, vbYes);
    EXPECT_EQ(value("select transactionid from [general] where paymentmethod = 'cheque'"), "4");
    EXPECT_EQ(value("select count(*) from ledger where paymentmethod = 'cheque' and transactionid = 4"), "1");
    EXPECT_EQ(value("select transactionid from audit_general"), "4");
}

// Enter closes the editor and moves down a row. On the last row there is nowhere to go, so the
// typed text is kept and the row stays dirty without a prompt.
TEST_F(EditTest, EnterMovesOneRowDownExceptOnTheLastRow)
{
    seed();
    auto& f = openForEditing();
    editCell(2, "paymentmethod");
    sim::key(f.Text1, vbKeyReturn);
    EXPECT_FALSE(f.Text1.visible());
    EXPECT_EQ(f.FGrid.row(), rowOf(2) + 1);
    // rows() counts the heading row too, so the last index is one less than the count.
    const int last = f.FGrid.rows() - 1;
    showCell(last, colOf("paymentmethod"));
    doubleClickCell(last, colOf("paymentmethod"));
    type("card");
    sim::key(f.Text1, vbKeyReturn);
    EXPECT_EQ(f.FGrid.row(), last);
    EXPECT_EQ(f.FGrid.textMatrix(last, colOf("paymentmethod")), "card");
    EXPECT_TRUE(f.RowDirty);
    // Closing is what finally leaves the dirty last row, so the question comes up here.
    ui.expectMsgBox(engine::SavePrompt, vbNo);
    f.cmdClose_Click();
}

// Transaction 1 and its shares are moved to the archive tables first, so the save must write to
// general1 and ledger1, while the audit row still goes to audit_general.
TEST_F(EditTest, AnArchivedTransactionIsSavedInTheArchiveWithItsAuditRow)
{
    seed();
    archiveGeneralOne();
    archiveLedgerOne();
    auto& f = openForEditing();
    ui.expectMsgBox(vbYes);   // load the archive
    // Choosing the entry loads the archive at once, which is why the answer to its question is
    // queued before.
    f.ArchivesList.setListIndex(1);
    ASSERT_EQ(f.ShownTable, "general1");
    editCell(1, "paymentmethod");
    type("cheque");
    ui.expectMsgBox(engine::SavePrompt, vbYes);
    ui.expectMsgBox(QString::fromUtf8(browser::text::UpdateSuccessful), vbOK);
    // The editor must lose the focus first, so that its text is in the cell when the save is asked
    // for. ConfirmSaveChanges then stands in for leaving the row.
    sim::focus(f.FGrid);
    f.ConfirmSaveChanges();
    EXPECT_EQ(value("select paymentmethod from general1"), "cheque");
    EXPECT_EQ(value("select count(*) from ledger1 where paymentmethod = 'cheque'"), "2");
    EXPECT_EQ(value("select paymentmethod from audit_general where transactionid = 1"), "cash");
}

TEST_F(EditTest, ScreenshotsOfAnEditorOverItsCell)
{
    seed();
    const QString dir = QStringLiteral(BROWSER_SCREENSHOT_DIR);
    for (bool arabic : {false, true}) {
        auto& f = openForEditing(arabic);
        editCell(1, "paymentmethod");
        type("cheque no. 42");
        // Taken while the editor still has the focus, since losing it hides the editor.
        EXPECT_TRUE(saveScreenshot(f, dir + "/edit_text_" + QString(arabic ? "ar" : "en") + ".png"));
        sim::focus(f.FGrid);
        editCell(1, "gtype");
        EXPECT_TRUE(saveScreenshot(f, dir + "/edit_kind_" + QString(arabic ? "ar" : "en") + ".png"));
        sim::focus(f.FGrid);
        // Both the typed text and the reopened kind list have changed the row, so closing asks. No
        // keeps the database the same for the Arabic pass.
        ui.expectMsgBox(engine::SavePrompt, vbNo);
        f.cmdClose_Click();
    }
}

TEST_F(EditTest, ScreenshotsOfTheGridAfterNoAfterAFailedSaveAndAfterADelete)
{
    seed();
    const QString dir = QStringLiteral(BROWSER_SCREENSHOT_DIR);
    for (bool arabic : {false, true}) {
        const QString lang = arabic ? "ar" : "en";
        auto& f = openForEditing(arabic);
        editCell(1, "paymentdetail");
        type("zzz");
        leaveRowTo(2, vbNo);
        EXPECT_TRUE(saveScreenshot(f, dir + "/after_no_" + lang + ".png"));
        editCell(1, "paymentdetail");
        // One character over the limit makes the save fail, leaving the long text in the grid for
        // the picture.
        type(QString(101, 'x'));
        leaveRowTo(2, vbYes,
                   {QString::fromUtf8(arabic ? browser::text::UpdateCancelledAr : browser::text::UpdateCancelledEn),
                    kError});
        EXPECT_TRUE(saveScreenshot(f, dir + "/after_failed_save_" + lang + ".png"));
        // A cancelled transaction stays in sight, marked invalid, through the refresh that follows.
        ui.expectMsgBox(QString::fromUtf8(browser::text::DeleteQuestion) + engine::ConfirmPrompt, vbYes);
        // leaveRowTo has made transaction 2 the current row, so that is the one cancelled.
        f.mnuDelete_Click();
        EXPECT_TRUE(saveScreenshot(f, dir + "/after_delete_" + lang + ".png"));
        // Makes transaction 2 valid again and empties the audit table, so the Arabic pass starts
        // from the same rows.
        exec("update [general] set valid = true where transactionid = 2");
        exec("delete from audit_general");
        form->unload();
    }
}

}  // namespace
}  // namespace browser_test
