// The login dialog, the first window of every run. It names the program user, loads
// that user's rank, language and font into the shared state and stamps the login in
// the users table. On a database without any valid user it first offers the creation
// of the first user and then lets whoever presses OK in.
#pragma once
#include "forms/commandbutton.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/textbox.h"

class frmLogin : public forms::Form {
public:
    frmLogin();

    forms::Label lblUser{this, "lblUser"};
    forms::TextBox txtUsername{this, "txtUsername"};
    forms::Label lblPassword{this, "lblPassword"};
    forms::TextBox txtPassword{this, "txtPassword"};
    forms::CommandButton cmdOK{this, "cmdOK"};
    forms::CommandButton cmdCancel{this, "cmdCancel"};

    // Read by start-up after the modal show: true once somebody was let in.
    bool OK = false;

    void Form_Load() override;

protected:
    void design() override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    bool findNoValidUser();
    bool NoUsersYet = false;
};

namespace useraccess {

// What start-up calls to ask for a login: creates the dialog, shows it modally, reads
// its OK and unloads it. False means the program is to end.
bool RunLoginDialog();

}  // namespace useraccess
