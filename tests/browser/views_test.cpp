// The date-range view and the archive list: whole days by the table's date column,
// Cancel giving back the rows held before, a reload that forgets the view, and an
// archive shown with its base table's columns from a list that only offers its entries.
#include "browser_fixture.h"
#include "browser/browser_texts.h"
#include "forms/simulate.h"
#include "core/format.h"
#include "common/frm_select_dates.h"
#include "startup/engine_state.h"

namespace browser_test {
namespace {

using namespace forms;

const QString kHint = QString::fromUtf8(browser::text::DateViewHintEn) + "\r\n" +
                      QString::fromUtf8(browser::text::DateViewHintAr);

class ViewsTest : public BrowserTest {
protected:
    void chooseRange(const core::DateTime& from, const core::DateTime& to)
    {
        ui.expectModal("frmSelectDates", [=](Form& form) {
            auto& d = static_cast<frmSelectDates&>(form);
            sim::pickDate(d.DateFromx, from);
            sim::pickDate(d.DateTox, to);
            sim::click(d.cmdOK);
        });
        ui.expectMsgBox(kHint, vbOK);
        form->btnDateSelect_Click();
    }
    void cancelRange()
    {
        ui.expectModal("frmSelectDates", [](Form& form) { sim::click(static_cast<frmSelectDates&>(form).cmdCancel); });
        form->btnDateSelect_Click();
    }
};

TEST_F(ViewsTest, ARangeShowsWholeDaysAndCancelGivesBackTheRowsHeld)
{
    seed();
    auto& f = open("ledger");
    chooseRange(core::DateTime::fromParts(2024, 3, 5), core::DateTime::fromParts(2024, 3, 31));
    EXPECT_TRUE(f.DatesChosen);
    // 14:30 on the From day and 23:00 on the To day are both inside; every column of the table.
    EXPECT_EQ(transactions(), (QStringList{"2", "2", "3"}));
    EXPECT_EQ(f.Label1.caption(), "Totals : 3");
    EXPECT_EQ(colOf("gtype") > colOf("paymentmethod"), true);
    EXPECT_EQ(f.DateFromx.caption(), core::shortDate(core::DateTime::fromParts(2024, 3, 5)));

    // Cancel shows the rows as held when the range was applied, not as stored now.
    exec("delete from ledger where transactionid = 4");
    cancelRange();
    EXPECT_FALSE(f.DatesChosen);
    EXPECT_EQ(transactions(), (QStringList{"1", "1", "2", "2", "3", "4"}));
    EXPECT_EQ(f.DateFromx.caption(), "-");
    cancelRange();   // no view shown: nothing changes
    EXPECT_EQ(transactions().size(), 6);

    // An empty range still tells how to get back.
    chooseRange(core::DateTime::fromParts(2020, 1, 1), core::DateTime::fromParts(2020, 1, 2));
    EXPECT_EQ(f.Label1.caption(), "Totals : 0");
}

TEST_F(ViewsTest, AuditTablesAreRangedByTheTimeOfTheChange)
{
    seed();
    addAuditMember(core::DateTime::fromParts(2023, 6, 1, 9, 0, 0));
    addAuditMember(core::DateTime::fromParts(2024, 6, 1, 9, 0, 0));
    open("audit_members");
    chooseRange(core::DateTime::fromParts(2024, 1, 1), core::DateTime::fromParts(2024, 12, 31));
    EXPECT_EQ(column("updatedon"), QStringList{"2024/06/01 09:00:00"});
}

TEST_F(ViewsTest, ARefreshOfADateViewLeavesItUnfilteredLikeTheViewItself)
{
    seed();
    auto& f = open("ledger");
    f.mnuRevenues_Click();
    chooseRange(core::DateTime::fromParts(2024, 3, 5), core::DateTime::fromParts(2024, 3, 31));
    EXPECT_EQ(transactions(), (QStringList{"2", "2", "3"}));
    f.cmdRefresh_Click();
    EXPECT_EQ(transactions(), (QStringList{"2", "2", "3"}));
    // The next choice applies the clauses kept.
    f.mnuBothCreditOrDebit_Click();
    EXPECT_EQ(transactions(), (QStringList{"2", "2"}));
}

TEST_F(ViewsTest, AReloadForgetsTheDateView)
{
    seed();
    auto& f = open("ledger");
    chooseRange(core::DateTime::fromParts(2024, 3, 5), core::DateTime::fromParts(2024, 3, 5));
    f.cmdClose_Click();
    f.show();
    EXPECT_FALSE(f.DatesChosen);
    cancelRange();
    EXPECT_EQ(transactions().size(), 6);
}

TEST_F(ViewsTest, AnArchiveChosenFromTheListShowsWithTheBaseColumns)
{
    seed();
    archiveLedgerOne();
    auto& f = open("ledger");
    EXPECT_EQ(f.ArchivesList.style(), vbComboDropdownList);
    EXPECT_TRUE(f.ArchivesList.visible());
    ASSERT_EQ(f.ArchivesList.listCount(), 2);
    const QString entry = "ledger1 : 2024/03/31 - 2024/03/01";
    EXPECT_EQ(f.ArchivesList.list(1), entry);

    chooseRange(core::DateTime::fromParts(2024, 3, 5), core::DateTime::fromParts(2024, 3, 5));
    ui.expectMsgBox(QString::fromUtf8(browser::text::LoadArchiveQuestion), vbYes);
    f.ArchivesList.setListIndex(1);
    EXPECT_EQ(f.ShownTable, "ledger1");
    EXPECT_EQ(f.caption(), "ledger " + entry);
    EXPECT_EQ(transactions(), (QStringList{"1", "1"}));
    EXPECT_EQ(headings().value(2), "name");
    EXPECT_EQ(column("amount"), (QStringList{"617.25", "617.25"}));
    EXPECT_FALSE(f.DatesChosen);
    EXPECT_EQ(f.DateFromx.caption(), "");
    cancelRange();   // the date view ended with the switch
    EXPECT_EQ(transactions().size(), 2);
    // A date view of the archive ranges the archive's rows.
    chooseRange(core::DateTime::fromParts(2024, 3, 1), core::DateTime::fromParts(2024, 3, 1));
    EXPECT_EQ(transactions(), (QStringList{"1", "1"}));
    cancelRange();

    // No keeps the table shown, and the list goes back to its entry.
    ui.expectMsgBox(QString::fromUtf8(browser::text::LoadArchiveQuestion), vbNo);
    f.ArchivesList.setListIndex(0);
    EXPECT_EQ(f.ShownTable, "ledger1");
    EXPECT_EQ(f.ArchivesList.listIndex(), 1);

    ui.expectMsgBox(QString::fromUtf8(browser::text::LoadArchiveQuestion), vbYes);
    f.ArchivesList.setListIndex(0);
    EXPECT_EQ(f.ShownTable, "ledger");
    EXPECT_EQ(f.caption(), "ledger ledger");
    EXPECT_EQ(transactions().size(), 4);
}

TEST_F(ViewsTest, AnArchiveOfAnotherTableIsNeverOpened)
{
    seed();
    archiveLedgerOne();
    auto& f = open("general");
    EXPECT_FALSE(f.ArchivesList.visible());
    // Even an entry put into the list by code names only what belongs to the base table.
    f.ArchivesList.addItem("audit_general");
    ui.expectMsgBox(QString::fromUtf8(browser::text::LoadArchiveQuestion), vbYes);
    ui.expectMsgBox(QString::fromUtf8(browser::text::PickFromListEn) + "\r\n" +
                    QString::fromUtf8(browser::text::PickFromListAr), vbOK);
    f.ArchivesList.setListIndex(f.ArchivesList.listCount() - 1);
    EXPECT_EQ(f.ShownTable, "general");
}

}  // namespace
}  // namespace browser_test

namespace browser_test {
namespace {

TEST_F(ViewsTest, AnArchiveThatCannotBeOpenedLeavesTheRowsShown)
{
    seed();
    archiveLedgerOne();
    auto& f = open("ledger");
    exec("drop table ledger1");
    ui.expectMsgBox(QString::fromUtf8(browser::text::LoadArchiveQuestion), vbYes);
    ui.expectMsgBox(vbOK);
    f.ArchivesList.setListIndex(1);
    EXPECT_TRUE(ui.last().prompt.startsWith(QString::fromUtf8(browser::text::ArchivesListFailed)));
    EXPECT_EQ(f.ShownTable, "ledger");
    EXPECT_EQ(f.ArchivesList.listIndex(), 0);
    EXPECT_EQ(transactions().size(), 4);
}

}  // namespace
}  // namespace browser_test
