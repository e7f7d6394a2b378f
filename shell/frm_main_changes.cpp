// frmMain's "Changes" button: the maintenance menu, one shared window, shown modelessly
// so that the main window stays usable beside it.
#include "shell/frm_main.h"
#include "browser/frm_changes.h"
#include "forms/constants.h"

void frmMain::Command3_Click()
{
    forms::shared<browser::frmChanges>().show(forms::vbModeless);
}
