// Moving about the rows: the search by transaction number, the column sort of heading
// double clicks, the marked cell and the keys it allows, the column drag, the popup
// menu and Refresh.
#include "browser_fixture.h"
#include "browser/browser_texts.h"
#include "entry/frm_revenue.h"
#include "forms/simulate.h"
#include "startup/engine_state.h"
#include <QApplication>

namespace browser_test {
namespace {

using namespace forms;

class BrowseTest : public BrowserTest {
protected:
    // A ledger of many transactions, so that a found row can scroll to the top.
    void manyShares(int n)
    {
        addMember("Amina");
        for (int t = 1; t <= n; ++t)
            addShare({t, "Amina", t % 2 == 0, t % 3 == 0 ? "1234.5" : "99", true, core::DateTime::fromParts(2024, 1, 1 + t % 28)});
    }
};

TEST_F(BrowseTest, SearchFindsTheTransactionAndScrollsItToTheTopEachTime)
{
    manyShares(60);
    auto& f = open("ledger");
    f.txtNumber.setText("40");
    f.btnSearch_Click();
    EXPECT_EQ(f.datPrimaryRS.absolutePosition(), 40);
    EXPECT_EQ(f.FGrid.topRow(), 40);
    f.btnSearch_Click();
    EXPECT_EQ(f.datPrimaryRS.absolutePosition(), 40);
    EXPECT_FALSE(f.CellSelected);
}

TEST_F(BrowseTest, SearchTextsThatNameNoTransaction)
{
    manyShares(5);
    auto& f = open("ledger");
    const struct { const char* typed; const char* message; } cases[] = {
        {"abc", browser::text::UseNumbers},
        {"1' or '1'='1", browser::text::UseNumbers},
        {"1.5", browser::text::NotFound},
        {"99999999999", browser::text::NotFound},
        {"77", browser::text::NotFound},
    };
    f.datPrimaryRS.setAbsolutePosition(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        f.txtNumber.setText(c.typed);
        ui.expectMsgBox(QString::fromUtf8(c.message), vbOK);
        f.btnSearch_Click();
        EXPECT_EQ(f.datPrimaryRS.absolutePosition(), 3);
    }
}

TEST_F(BrowseTest, HeadingDoubleClicksSortAscendingDescendingAscending)
{
    seed();
    auto& f = open("ledger");
    const int amount = colOf("amount");
    doubleClickHeading(amount);
    EXPECT_EQ(column("amount"), (QStringList{"80.00", "150.00", "150.00", "617.25", "617.25", "1,000.00"}));
    doubleClickHeading(amount);
    EXPECT_EQ(column("amount").first(), "1,000.00");
    EXPECT_EQ(f.SortOrder, 2);
    doubleClickHeading(amount);
    EXPECT_EQ(column("amount").first(), "80.00");
    // Another heading starts ascending again; dates sort in date order.
    doubleClickHeading(colOf("ddate"));
    EXPECT_EQ(f.SortOrder, 1);
    EXPECT_EQ(column("ddate").last(), "2024/04/01");
    // A double click on a data row leaves the order.
    const QStringList before = transactions();
    doubleClickCell(2, colOf("name"));
    EXPECT_EQ(transactions(), before);

    // The search still finds a row of the sorted grid and brings that row to the top.
    f.txtNumber.setText("4");
    f.btnSearch_Click();
    const int found = f.FGrid.gridRowOf(int(f.datPrimaryRS.absolutePosition()) - 1);
    EXPECT_EQ(f.FGrid.textMatrix(found, colOf("transactionid")), "4");
}

TEST_F(BrowseTest, TheMarkedCellAndTheKeysItAllows)
{
    seed();
    auto& f = open("general");
    // Before any click every key is refused.
    ui.expectMsgBox(QString::fromUtf8(browser::text::CannotChangeColumn), vbOK);
    sim::key(f.FGrid, vbKeyDown);

    clickCell(2, colOf("amount"));
    EXPECT_TRUE(f.CellSelected);
    EXPECT_EQ(f.SelectedRow, 2);
    EXPECT_EQ(f.ClickedCellText, "300.00");
    f.FGrid.setRow(2);
    f.FGrid.setCol(colOf("amount"));
    EXPECT_EQ(f.FGrid.cellBackColor(), f.FGrid.backColorSel());
    ui.expectMsgBox(QString::fromUtf8(browser::text::CannotChangeColumn), vbOK);
    sim::key(f.FGrid, vbKeyLeft);

    clickCell(3, colOf("ddate"));
    EXPECT_TRUE(f.RowChanged);
    f.FGrid.setRow(2);
    f.FGrid.setCol(colOf("amount"));
    EXPECT_EQ(f.FGrid.cellBackColor(), f.GridBackColor);
    sim::key(f.FGrid, vbKeyLeft);   // ddate may be edited: nothing shown
    clickCell(3, colOf("valid"));
    EXPECT_FALSE(f.RowChanged);
}

TEST_F(BrowseTest, AHeadingDragMovesTheColumnOnlyAfterFiftyTwips)
{
    seed();
    auto& f = open("ledger");
    const int name = colOf("name");
    pressHeading(name);
    ASSERT_TRUE(f.HeaderPressed);
    f.FGrid_MouseMove(vbLeftButton, 0, f.PressX + 49, f.PressY);
    EXPECT_EQ(f.DragColumn, -1);
    f.FGrid_MouseMove(vbLeftButton, 0, f.PressX + 30, f.PressY + 20);
    EXPECT_EQ(f.DragColumn, name);

    // A drop on a heading moves the column there, with its field and texts.
    pressHeading(1);
    f.DragColumn = int16_t(name);
    f.FGrid_DragDrop(f.FGrid, 0, 0);
    EXPECT_EQ(f.FGrid.fieldName(1), "name");
    EXPECT_EQ(column("name").first(), "Amina");
}

TEST_F(BrowseTest, ThePopupIsRefusedOnAuditTables)
{
    seed();
    auto& f = open("general");
    ui.expectPopup("mnuPopup");
    f.FGrid_MouseDown(vbRightButton, 0, 100, 100);
    form->unload();
    auto& audit = open("audit_general");
    audit.FGrid_MouseDown(vbRightButton, 0, 100, 100);   // no popup expected
}

TEST_F(BrowseTest, RefreshShowsWhatTheLoadShowedUnderTheFilterChoicesMade)
{
    seed();
    auto& f = open("ledger");
    EXPECT_EQ(f.Label1.caption(), "Totals : 6");
    addShare({5, "Amina", false, "10", true, core::DateTime::fromParts(2024, 5, 1)});
    addShare({6, "Omar", true, "20", false, core::DateTime::fromParts(2024, 5, 2)});
    f.cmdRefresh_Click();
    // No choice made yet: the invalid rows stay, old and new, though "Valid" carries its tick.
    EXPECT_EQ(transactions(), (QStringList{"1", "1", "2", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(f.Label1.caption(), "Totals : 8");
    EXPECT_EQ(column("amount").last(), "20.00");
    EXPECT_EQ(column("valid").last(), "NO");
    // A choice holds through a refresh, the validity clause it took with it included.
    f.mnuRevenues_Click();
    addShare({7, "Amina", true, "30", true, core::DateTime::fromParts(2024, 5, 3)});
    f.cmdRefresh_Click();
    EXPECT_EQ(transactions(), (QStringList{"1", "1", "4", "7"}));
    EXPECT_EQ(f.Label1.caption(), "Totals : 4");
    form->unload();
    open("ledger", true).cmdRefresh_Click();
    EXPECT_EQ(form->Label1.caption(), QStringLiteral(" المجموع 9"));
    // A read that fails says why and leaves the rows held, formatted as before.
    exec("alter table ledger rename to ledger_gone");
    ui.expectMsgBox(vbOK);
    form->cmdRefresh_Click();
    EXPECT_EQ(column("amount").last(), "30.00");
    EXPECT_EQ(headings().value(colOf("valid")), QStringLiteral("ساري"));
}

}  // namespace
}  // namespace browser_test

namespace browser_test {
namespace {

TEST_F(BrowseTest, FontChoiceIsKeptInMemoryForFormsLoadedLater)
{
    seed();
    auto& f = open("general");
    const double before = f.font().size;
    FontChoice choice;
    choice.name = "DejaVu Serif";
    choice.size = 13.5;
    choice.bold = true;
    choice.colour = 255;
    ui.expectFontDialog(choice);
    sim::choose(f.mnuFont);
    EXPECT_EQ(engine::UserFontName, "DejaVu Serif");
    EXPECT_EQ(engine::UserFontSize, 14);
    EXPECT_TRUE(engine::UserFontBold);
    EXPECT_EQ(engine::UserFontColor, 255);
    EXPECT_EQ(f.font().size, before);
    ui.expectFontDialog(std::nullopt);
    sim::choose(f.mnuFont);   // Cancel: silent, nothing changes
    EXPECT_EQ(engine::UserFontSize, 14);
}

TEST_F(BrowseTest, AddOpensTheSharedRevenueFormOnTheTransactionTableOnly)
{
    seed();
    open("ledger").cmdAdd_Click();
    EXPECT_FALSE(sharedExists<frmRevenue>());
    form->unload();
    auto& f = open("general");
    sim::click(f.cmdAdd);
    ASSERT_TRUE(sharedExists<frmRevenue>());
    EXPECT_TRUE(shared<frmRevenue>().isVisible());
    EXPECT_FALSE(shared<frmRevenue>().isShownModally());
    shared<frmRevenue>().unload();
}

TEST_F(BrowseTest, EnterInTheNumberBoxSearches)
{
    manyShares(5);
    auto& f = open("ledger");
    f.txtNumber.setText("4");
    sim::key(f.txtNumber, vbKeyReturn);
    EXPECT_EQ(f.datPrimaryRS.absolutePosition(), 4);
}

}  // namespace
}  // namespace browser_test
