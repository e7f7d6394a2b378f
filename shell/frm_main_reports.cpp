// The main window's Reports button: the one shared reports menu, shown modelessly, so
// the main window stays usable beside it and a second press brings it forward.
#include "shell/frm_main.h"
#include "statements/frm_reports.h"
#include "forms/constants.h"

void frmMain::Command5_Click()
{
    forms::shared<frmReports>().show(forms::vbModeless);
}
