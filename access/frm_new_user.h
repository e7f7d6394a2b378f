// The new-user form: creates program users, the first one from the login dialog and
// every later one from the users list, both through the one shared instance. It checks
// the name, the user id, the rank against the highest rank held and the creator's own,
// and the password, and adds the users row with the default language and font.
#pragma once
#include "forms/combobox.h"
#include "forms/commandbutton.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/menu.h"
#include "forms/textbox.h"

class frmNewUser : public forms::Form {
public:
    frmNewUser();

    forms::Label lblName{this, "lblName"};
    forms::TextBox txtUsername{this, "txtUsername"};
    forms::Label lblUserid{this, "lblUserid"};
    forms::TextBox txtUserid{this, "txtUserid"};
    forms::Label lblPassword1{this, "lblPassword1"};
    forms::TextBox txtPassword1{this, "txtPassword1"};
    forms::Label lblPassword2{this, "lblPassword2"};
    forms::TextBox txtPassword2{this, "txtPassword2"};
    forms::Label lblRank{this, "lblRank"};
    forms::ComboBox ComboRank{this, "ComboRank"};
    forms::Label rights{this, "rights"};
    forms::CommandButton cmdOK{this, "cmdOK"};
    forms::CommandButton cmdCancel{this, "cmdCancel"};
    forms::Menu mnuExit{this, "mnuExit"};

    // False at each press of OK, true once that press added its row.
    bool OK = false;

    void Form_Load() override;

protected:
    void design() override;

private:
    void ComboRank_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void mnuExit_Click();
};
