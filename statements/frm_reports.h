// frmReports: the small menu through which the user reaches the two statements. Each
// button shows the one shared statement window modelessly (a second press brings the
// same window forward with its choices); closing the menu leaves the statements open.
#pragma once
#include "forms/commandbutton.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/menu.h"

class frmReports : public forms::Form {
public:
    frmReports();

    forms::Label Label1{this, "Label1"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};
    forms::CommandButton Command3{this, "Command3"};
    forms::Menu mnuExit{this, "mnuExit"};

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void mnuExit_Click();

protected:
    void design() override;
};
