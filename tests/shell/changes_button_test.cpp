// The main window's "Changes" button: one maintenance menu however often it is pressed,
// beside a main window that stays usable, also with an incomplete members register; its
// browsers are closed with the main window.
#include "shell_fixture.h"
#include "browser/frm_changes.h"
#include "forms/simulate.h"
#include "startup/engine_state.h"
#include <algorithm>

using namespace shell_test;
using namespace forms;

namespace {

TEST_F(ShellTest, ChangesOpensOneMaintenanceMenuModelessly)
{
    frmMain& main = openMain();
    sim::click(main.Command3);
    sim::click(main.Command3);
    ASSERT_TRUE(sharedExists<browser::frmChanges>());
    auto& menu = shared<browser::frmChanges>();
    EXPECT_TRUE(menu.isVisible());
    EXPECT_FALSE(menu.isShownModally());
    EXPECT_EQ(std::count_if(loadedForms().begin(), loadedForms().end(),
                            [](const Form* f) { return f->name() == "frmChanges"; }),
              1);

    sim::click(menu.Command10);
    ASSERT_TRUE(menu.LedgerBrowser);
    EXPECT_TRUE(menu.LedgerBrowser->isVisible());
    sim::click(main.Command4);
    EXPECT_FALSE(menu.LedgerBrowser->isLoaded());
    EXPECT_FALSE(menu.isLoaded());
}

}  // namespace
