// frmChanges: the maintenance menu. Buttons to the users list, the members register and
// the table browser on each of five tables (one kept browser per button), and a new
// password window from its menu each time. The object keeps its browsers when its window closes, so
// that a later press of the same button reaches the same browser.
#pragma once
#include "browser/frm_universal_grid.h"
#include "forms/forms.h"
#include <memory>
#include <vector>

class frmChangePassword;

namespace browser {

class frmChanges : public forms::Form {
public:
    frmChanges();
    ~frmChanges() override;

    forms::CommandButton Command1;
    forms::CommandButton Command2;
    forms::CommandButton Command3;
    forms::Frame Frame1;
    forms::CommandButton Command7;
    forms::CommandButton Command6;
    forms::CommandButton Command5;
    forms::CommandButton Command9;
    forms::CommandButton Command10;

    forms::Menu mnuExit;
    forms::ControlArray<forms::Menu> mnuPasschange;
    forms::Menu mnuInverse;
    forms::Menu mnuHideFrame;

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();
    void Command10_Click();
    void Command3_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command9_Click();
    void mnuExit_Click();
    void mnuPasschange_Click(int Index);
    void mnuInverse_Click();
    void mnuHideFrame_Click();

    // One browser per table button, created on its first press.
    std::unique_ptr<frmUniversalGrid> LedgerBrowser;
    std::unique_ptr<frmUniversalGrid> GeneralBrowser;
    std::unique_ptr<frmUniversalGrid> AuditUsersBrowser;
    std::unique_ptr<frmUniversalGrid> AuditMembersBrowser;
    std::unique_ptr<frmUniversalGrid> AuditGeneralBrowser;
    // The last password window opened from the menu.
    frmChangePassword* PasswordForm = nullptr;

protected:
    void design() override;

private:
    void openBrowser(std::unique_ptr<frmUniversalGrid>& browser, const QString& table);
    std::vector<std::unique_ptr<frmChangePassword>> passwordForms_;
};

}  // namespace browser
