// The main window's "Change Password": the one shared password form, shown modelessly,
// which a second choice brings forward with what was typed.
#include "shell_fixture.h"
#include "access/frm_change_password.h"
#include "forms/simulate.h"

using namespace shell_test;

TEST_F(ShellTest, ChangePasswordShowsTheSharedPasswordForm)
{
    frmMain& main = openMain(false);
    forms::sim::choose(main.mnuChangePassword);
    auto& f = forms::shared<frmChangePassword>();
    ASSERT_TRUE(f.isVisible());
    EXPECT_FALSE(f.isShownModally());
    f.txtPassword.setText("typed");
    forms::sim::click(f.cmdCancel);
    EXPECT_FALSE(f.isVisible());
    forms::sim::choose(main.mnuChangePassword);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(&forms::shared<frmChangePassword>(), &f);
    EXPECT_EQ(f.txtPassword.text(), QStringLiteral("typed"));
}
