// The main window's two small tools: the date converter and the About box, each the one
// shared instance of its form, shown modelessly and brought forward when already open.
#include "shell/frm_main.h"
#include "forms/constants.h"
#include "shell/frm_about.h"
#include "shell/frm_date_conversion.h"

void frmMain::mnuDateConversion_Click()
{
    forms::shared<frmDateConversion>().show(forms::vbModeless);
}

void frmMain::mnuAbout_Click()
{
    forms::shared<frmAbout>().show(forms::vbModeless);
}
