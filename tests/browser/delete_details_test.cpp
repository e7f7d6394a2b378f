// The soft delete (one audit row, the transaction and all its share rows marked
// invalid, or nothing at all) and the share rows of a transaction in the details grid.
#include "change_fixture.h"
#include "browser/change_fault.h"
#include "browser/change_texts.h"
#include "core/error.h"
#include "forms/screenshot.h"
#include "forms/simulate.h"
#include "localisation/translate.h"
#include "startup/engine_state.h"

namespace browser_test {
namespace {

using namespace forms;

class DeleteTest : public ChangeTest {
protected:
    // Put together at each call, so it takes engine::ConfirmPrompt as it stands at that moment.
    QString question() const { return QString::fromUtf8(browser::text::DeleteQuestion) + engine::ConfirmPrompt; }
    // Marks a cell of the transaction's row, as the user does before the popup.
    void select(int transaction)
    {
        // The click works on a visible cell, so the scroll comes first. The transaction must be in
        // the grid, as rowOf gives -1 for one that is not.
        showCell(rowOf(transaction), colOf("amount"));
        clickCell(rowOf(transaction), colOf("amount"));
    }
};

// The second pass runs on the data the first one left, which is why it deletes transaction 4 and
// why the totals after the loop cover both passes.
TEST_F(DeleteTest, ADeleteMarksTheTransactionAndEveryShareInvalidWithOneAuditRow)
{
    seed();
    archiveLedgerOne();
    // Added after the archiving, so transaction 1 has shares in both ledger and ledger1 and the
    // delete must reach both tables.
    addShare({1, "Ali & Sons", true, "0", true, core::DateTime::fromParts(2024, 3, 1)});
    for (bool arabic : {false, true}) {
        SCOPED_TRACE(arabic);
        const int transaction = arabic ? 4 : 1;
        auto& f = open("general", arabic);
        select(transaction);
        ui.expectMsgBox(question(), vbYes);
        f.mnuDelete_Click();
        EXPECT_EQ(value("select updatetype from audit_general where transactionid = ?", {db::Param::lng(transaction)}),
                  QString::fromUtf8(arabic ? browser::text::DeletedAr : browser::text::DeletedEn));
        // The audit row keeps the state before the delete, so it still reads valid while the
        // transaction itself no longer does.
        EXPECT_EQ(value("select valid from audit_general where transactionid = ?", {db::Param::lng(transaction)}),
                  "True") << "the row as it was";
        for (const char* table : {"general", "ledger", "ledger1"})
            EXPECT_EQ(value(QString("select count(*) from [%1] where transactionid = ? and valid = true").arg(table),
                            {db::Param::lng(transaction)}),
                      "0") << table;
        // The two shares moved to the archive, Amina's and Omar's. Transaction 4 has none there,
        // so the count also holds in the second pass.
        EXPECT_EQ(value("select count(*) from ledger1 where valid = false"), "2");
        // The row stays, shown as cancelled, and a second delete is refused.
        EXPECT_EQ(f.GetCellByHeader(rowOf(transaction), "valid"), arabic ? engine::Translate("NO") : QString("NO"));
        select(transaction);
        // The question comes even for a cancelled row; the refusal follows only after the Yes, so
        // the boxes are queued in that order.
        ui.expectMsgBox(question(), vbYes);
        ui.expectMsgBox(QString::fromUtf8(arabic ? browser::text::AlreadyDeletedAr : browser::text::AlreadyDeletedEn), vbOK);
        f.mnuDelete_Click();
    }
    // One row for each of the two transactions: the refused second deletes added none.
    EXPECT_EQ(value("select count(*) from audit_general"), "2");
    // Of the six seeded shares, transaction 1's two went to ledger1, the one of 3 was invalid from
    // the start and the one of 4 is now cancelled, as is the share added above. That leaves 2.
    EXPECT_EQ(value("select count(*) from ledger where valid = true"), "2") << "transaction 2's shares";
}

// Goes through the ways a delete ends without a change, in one browser, and compares the tables
// with their state at the start.
TEST_F(DeleteTest, NothingChangesWithoutASelectionOnNoOrOnACancelledRow)
{
    seed();
    const QStringList before = snapshot();
    auto& f = open("general");
    // Without a marked cell this is the only box: the question is not asked.
    ui.expectMsgBox(QString::fromUtf8(browser::text::SelectFirstEn), vbOK);
    f.mnuDelete_Click();
    select(2);
    ui.expectMsgBox(question(), vbNo);
    f.mnuDelete_Click();
    select(3);   // cancelled already
    ui.expectMsgBox(question(), vbYes);
    ui.expectMsgBox(QString::fromUtf8(browser::text::AlreadyDeletedEn), vbOK);
    f.mnuDelete_Click();
    // A row the file already holds as cancelled, though the grid still shows it valid.
    exec("update [general] set valid = false where transactionid = 2");
    // Taken after the direct update, so the comparison below sees only what the refused delete
    // might have written. The grid was not refreshed, so the refusal has to rest on the stored
    // row.
    const QStringList cancelledElsewhere = snapshot();
    select(2);
    ui.expectMsgBox(question(), vbYes);
    ui.expectMsgBox(QString::fromUtf8(browser::text::AlreadyDeletedEn), vbOK);
    f.mnuDelete_Click();
    EXPECT_EQ(snapshot(), cancelledElsewhere);
    // Takes back the update made by hand, so that the comparison with the first snapshot covers
    // every attempt above.
    exec("update [general] set valid = true where transactionid = 2");
    EXPECT_EQ(snapshot(), before);
    // Only the transaction table offers a delete.
    open("ledger");
    form->mnuDelete_Click();
}

TEST_F(DeleteTest, AFailureMidwayLeavesEveryTableAsItWas)
{
    seed();
    archiveLedgerOne();
    // The stage name is not used, since the user sees the same two boxes whichever stage fails.
    // Each call opens a new browser and marks the row again.
    failingAtEachStage([&](const char*) {
        auto& f = open("general");
        select(1);
        ui.expectMsgBox(question(), vbYes);
        ui.expectMsgBox("The disk is full.", vbOK);
        f.mnuDelete_Click();
    });
}

// With both archives made, no row of transaction 1 is left in general or ledger, so the delete has
// to write to general1 and ledger1.
TEST_F(DeleteTest, ATransactionShownFromAnArchiveIsCancelledThereWithItsAuditRow)
{
    seed();
    archiveGeneralOne();
    archiveLedgerOne();
    auto& f = open("general");
    // Choosing the list entry raises this question, so its answer must be waiting before
    // setListIndex.
    ui.expectMsgBox(vbYes);   // load the archive
    f.ArchivesList.setListIndex(1);
    // Stops here if the archive is not shown, as the rest would then look for transaction 1 in a
    // grid without it.
    ASSERT_EQ(f.ShownTable, "general1");
    select(1);
    ui.expectMsgBox(question(), vbYes);
    f.mnuDelete_Click();
    EXPECT_EQ(value("select count(*) from general1 where valid = false"), "1");
    EXPECT_EQ(value("select count(*) from ledger1 where valid = true"), "0");
    EXPECT_EQ(value("select updatetype from audit_general where transactionid = 1"), "Deleted");
    EXPECT_EQ(value("select count(*) from [general] where valid = false"), "1") << "only transaction 3, as before";
}

// Reads the details grid as displayed text and opens it the way a user does, by marking a row and
// pressing the menu entry.
class DetailsTest : public ChangeTest {
protected:
    QStringList detailColumn(const QString& field)
    {
        QStringList out;
        const int c = form->DGrid.columnOf(field);
        // A field that the grid lacks gives a negative column and so an empty list, which fails
        // the comparison instead of reading a wrong column.
        for (int r = 0; c >= 0 && r < form->DGrid.model().rowCount(); ++r)
            out << form->DGrid.model().displayText(r, c);
        return out;
    }
    // The menu entry is a toggle: a second press on the same row hides the grid, so call this once
    // for each row to be shown.
    void details(int transaction)
    {
        showCell(rowOf(transaction), colOf("amount"));
        clickCell(rowOf(transaction), colOf("amount"));
        form->mnuDetails_Click();
    }
};

TEST_F(DetailsTest, TheSharesOfATransactionWithTheirWordsAndFormats)
{
    seed();
    addShare({1, "Ali & Sons", true, "0", true, core::DateTime::fromParts(2024, 3, 1)});
    // Hour, minute and second have one digit each, so the expected "08:05:09 2024/03/01" also
    // checks the leading zeros and that the time stands before the date.
    exec("update ledger set enteredon = ? where transactionid = 1",
         {db::Param::date(core::Variant(core::DateTime::fromParts(2024, 3, 1, 8, 5, 9)))});
    for (bool arabic : {false, true}) {
        auto& f = open("general", arabic);
        details(1);
        ASSERT_TRUE(f.DGrid.visible());
        EXPECT_FALSE(f.DGrid.allowUpdate());
        EXPECT_EQ(detailColumn("name"), (QStringList{"Amina", "Omar", "Ali & Sons"}));
        // Three copies of the word, one for each share of the transaction.
        EXPECT_EQ(detailColumn("creditordebit"),
                  QStringList(3, arabic ? QString::fromUtf8(browser::text::RevenuesAr) : QString("Revenue")));
        EXPECT_EQ(detailColumn("valid"), QStringList(3, arabic ? QString::fromUtf8(browser::text::ValidAr) : QString("Valid")));
        EXPECT_EQ(detailColumn("ddate").first(), "2024/03/01");
        EXPECT_EQ(detailColumn("enteredon").first(), "08:05:09 2024/03/01");
        EXPECT_EQ(detailColumn("transactiondetail").first(), "");
        EXPECT_EQ(f.DGrid.columnCaption(1), engine::Translate("name"));
        // Under the current row, as wide as its columns and centred, or the form's width less 240.
        EXPECT_EQ(f.DGrid.top(), f.FGrid.cellTop() + f.FGrid.rowHeight(f.FGrid.row()));
        // Allows 8 more for each column. Five columns of 1000 make 5040, so a form narrower than
        // 5160 gives the grid its own width less 240, and a wider one centres it.
        long sum = 0;
        for (int c = 0; c < f.DGrid.columnCount(); ++c)
            sum += f.DGrid.columnWidth(c) + 8;
        if (f.width() < sum + 120)
            EXPECT_EQ(f.DGrid.width(), f.width() - 240);
        else
            EXPECT_EQ(f.DGrid.left(), (f.width() - f.DGrid.width()) / 2);
        EXPECT_TRUE(saveScreenshot(f, QStringLiteral(BROWSER_SCREENSHOT_DIR) + "/details_" + (arabic ? "ar" : "en") + ".png"));
        // The grid takes no typing: the share rows change only through the transaction.
        const QStringList before = snapshot();
        // Tries to type into the amount; the snapshot then shows that nothing reached the share
        // tables.
        grid::sim::editCell(f.DGrid, 0, f.DGrid.columnOf("amount"), "1");
        EXPECT_EQ(snapshot(), before);
        // A second press hides them.
        f.mnuDetails_Click();
        EXPECT_FALSE(f.DGrid.visible());
    }
}

// Uses one browser throughout, so each step starts from the details grid as the step before left
// it.
TEST_F(DetailsTest, ArchivedSharesComeFromTheArchiveAndCancelledOnesReadInvalid)
{
    seed();
    archiveLedgerOne();
    auto& f = open("general");
    details(1);
    EXPECT_TRUE(f.DGrid.visible());
    // The ledger holds no share of transaction 1 any more, so both names can only come from
    // ledger1.
    EXPECT_EQ(detailColumn("name"), (QStringList{"Amina", "Omar"}));
    details(3);   // the first press on another row shows it again
    EXPECT_EQ(detailColumn("valid"), QStringList{"Invalid"});
    EXPECT_TRUE(f.DGrid.visible());
    // Leaving the details grid hides it and lets its rows go.
    f.DGrid_LostFocus();
    EXPECT_FALSE(f.DGrid.visible());
    EXPECT_FALSE(f.DetailsRecordset.isOpen());
    // A transaction without share rows shows nothing.
    exec("delete from ledger where transactionid = 4");
    // The share was deleted while the browser was open, so an empty result means the rows are read
    // at the press.
    details(4);
    EXPECT_FALSE(f.DGrid.visible());
}

}  // namespace
}  // namespace browser_test
