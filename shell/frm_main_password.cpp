// The main window's "Change Password": the program's one shared password form, shown
// modelessly; opening it again brings it forward with what was typed.
#include "shell/frm_main.h"
#include "access/frm_change_password.h"

void frmMain::mnuChangePassword_Click()
{
    forms::shared<frmChangePassword>().show();
}
