// frmAbout: the About box. The program's title in large shadowed letters, its version,
// OK, and a menu item that shows a brief description. It handles the language itself:
// no user font, no mirrored layout, no background drawing.
#pragma once
#include "forms/commandbutton.h"
#include "forms/controlarray.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/line.h"
#include "forms/menu.h"
#include "forms/picturebox.h"

class frmAbout : public forms::Form {
public:
    frmAbout();

    forms::Menu mnuInformation{this, "mnuInformation"};
    forms::Label Label2{this, "Label2"};
    forms::Label Label1{this, "Label1"};
    forms::Label lblTitle{this, "lblTitle"};
    forms::Label lblVersion{this, "lblVersion"};
    forms::PictureBox picIcon{this, "picIcon"};
    forms::ControlArray<forms::Line> Line1{this, "Line1", 2};
    forms::CommandButton cmdOK{this, "cmdOK"};

    void Form_Load() override;
    void cmdOK_Click();
    void mnuInformation_Click();

protected:
    void design() override;
};
