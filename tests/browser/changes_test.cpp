// The maintenance menu: one kept browser per table button, brought forward unchanged
// while loaded and loaded afresh after its Close, browsers that outlive the menu, and
// the layout that stays unmirrored in Arabic.
#include "browser_fixture.h"
#include "forms/simulate.h"
#include "access/frm_change_password.h"
#include "access/frm_users.h"
#include "members/frm_members.h"
#include "startup/engine_state.h"

namespace browser_test {
namespace {

using namespace forms;

TEST_F(BrowserTest, EachButtonKeepsItsOwnBrowser)
{
    seed();
    engine::DeceasedName = core::Variant("Hassan");
    auto& menu = shared<browser::frmChanges>();
    menu.show();
    sim::click(menu.Command10);
    sim::click(menu.Command3);
    ASSERT_TRUE(menu.LedgerBrowser && menu.GeneralBrowser);
    EXPECT_EQ(menu.LedgerBrowser->BaseTable, "ledger");
    EXPECT_EQ(menu.GeneralBrowser->BaseTable, "general");
    EXPECT_TRUE(menu.LedgerBrowser->isVisible() && menu.GeneralBrowser->isVisible());

    const struct { CommandButton* button; std::unique_ptr<browser::frmUniversalGrid>* kept; const char* table; } audit[] = {
        {&menu.Command5, &menu.AuditUsersBrowser, "audit_users"},
        {&menu.Command6, &menu.AuditMembersBrowser, "audit_members"},
        {&menu.Command7, &menu.AuditGeneralBrowser, "audit_general"},
    };
    for (const auto& a : audit) {
        sim::click(*a.button);
        ASSERT_TRUE(*a.kept) << a.table;
        EXPECT_EQ((*a.kept)->BaseTable, a.table);
    }

    // A second press, and a press after "Exit", show the same browser as it was.
    browser::frmUniversalGrid* ledger = menu.LedgerBrowser.get();
    ledger->mnuRevenues_Click();
    engine::GridTable = "general";
    sim::click(menu.Command10);
    EXPECT_EQ(menu.LedgerBrowser.get(), ledger);
    EXPECT_EQ(ledger->Label1.caption(), "Totals : 3");
    sim::choose(ledger->mnuExit);
    EXPECT_FALSE(ledger->isVisible());
    EXPECT_TRUE(ledger->isLoaded());
    sim::click(menu.Command10);
    EXPECT_TRUE(ledger->isVisible());
    EXPECT_TRUE(ledger->mnuRevenues.checked());
    EXPECT_EQ(ledger->Label1.caption(), "Totals : 3");

    // After Close the same button loads the table afresh.
    sim::click(ledger->cmdClose);
    EXPECT_FALSE(ledger->isLoaded());
    sim::click(menu.Command10);
    EXPECT_EQ(menu.LedgerBrowser.get(), ledger);
    EXPECT_TRUE(ledger->mnuBothCreditOrDebit.checked());
    EXPECT_EQ(ledger->Label1.caption(), "Totals : 6");

    // The browsers and the register stay when the menu closes, and the menu finds them again.
    sim::click(menu.Command2);
    sim::click(menu.Command9);
    EXPECT_FALSE(menu.isLoaded());
    EXPECT_TRUE(ledger->isVisible());
    EXPECT_TRUE(shared<members::frmMembers>().isVisible());
    menu.show();
    sim::click(menu.Command10);
    EXPECT_EQ(menu.LedgerBrowser.get(), ledger);
}

TEST_F(BrowserTest, TheMenuIsTranslatedButNotMirroredInArabic)
{
    engine::ArabicMode = true;
    auto& menu = shared<browser::frmChanges>();
    menu.show();
    EXPECT_EQ(menu.caption(), QStringLiteral("تعديلات"));
    EXPECT_EQ(menu.Frame1.caption(), QStringLiteral("مراجعة التحديثات"));
    EXPECT_EQ(menu.Command10.left(), 5760);
    EXPECT_EQ(menu.Frame1.left(), 480);
    EXPECT_EQ(menu.Command5.left(), 360);
    EXPECT_FALSE(menu.mnuInverse.visible());
    EXPECT_FALSE(menu.mnuHideFrame.visible());
    EXPECT_EQ(menu.mnuPasschange.lbound(), 1);
    menu.unload();
}

}  // namespace
}  // namespace browser_test

namespace browser_test {
namespace {

TEST_F(BrowserTest, TheUsersListAndNewPasswordWindowsOpenFromTheMenu)
{
    auto& menu = shared<browser::frmChanges>();
    menu.show();
    sim::click(menu.Command1);
    ASSERT_TRUE(sharedExists<frmUsers>());
    EXPECT_TRUE(shared<frmUsers>().isVisible());
    EXPECT_FALSE(shared<frmUsers>().isShownModally());

    sim::choose(menu.mnuPasschange[1]);
    frmChangePassword* first = menu.PasswordForm;
    sim::choose(menu.mnuPasschange[1]);
    ASSERT_TRUE(first && menu.PasswordForm);
    EXPECT_NE(menu.PasswordForm, first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(menu.PasswordForm->isVisible());
    EXPECT_FALSE(menu.PasswordForm->isShownModally());

    // They stay open when the menu closes.
    sim::click(menu.Command9);
    EXPECT_TRUE(shared<frmUsers>().isVisible());
    EXPECT_TRUE(first->isVisible());
}

}  // namespace
}  // namespace browser_test
