// The password change: the logged-in user types his current password once and the new
// one twice; the current one is verified against the stored hash (or a legacy clear
// value), the two new ones must agree, an empty one is asked about, and the new
// password is stored as a fresh hash in the main database, also during the tutorial.
#pragma once
#include "forms/commandbutton.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/menu.h"
#include "forms/textbox.h"

class frmChangePassword : public forms::Form {
public:
    frmChangePassword();

    forms::Label lblPassword{this, "lblPassword"};
    forms::TextBox txtPassword{this, "txtPassword"};
    forms::Label lblPassword1{this, "lblPassword1"};
    forms::TextBox txtPassword1{this, "txtPassword1"};
    forms::Label lblPassword2{this, "lblPassword2"};
    forms::TextBox txtPassword2{this, "txtPassword2"};
    forms::CommandButton cmdOK{this, "cmdOK"};
    forms::CommandButton cmdCancel{this, "cmdCancel"};
    forms::Menu mnuExit{this, "mnuExit"};

    // Set to false by Cancel; nothing reads it.
    bool LoginSucceeded = false;

    void Form_Load() override;

    void cmdOK_Click();
    void cmdCancel_Click();
    void mnuExit_Click();

protected:
    void design() override;
};
