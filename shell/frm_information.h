// frmInformation: a resizable window with the program's longer description, locked
// against editing, in the interface language; its one menu item closes it. No menu,
// button or other window opens it.
#pragma once
#include "forms/form.h"
#include "forms/frame.h"
#include "forms/menu.h"
#include "forms/textbox.h"

class frmInformation : public forms::Form {
public:
    frmInformation();

    forms::Frame Frame1{this, "Frame1"};
    // On the form over the frame, not inside it: both are placed from the window's size.
    forms::TextBox Text1{this, "Text1"};
    forms::Menu mnuExit{this, "mnuExit"};

    void Form_Load() override;
    void Form_Resize() override;
    void mnuExit_Click();

protected:
    void design() override;
};
