// A form that uses every kind of control once, for the screenshots and the tests of
// the whole layer: menus with a menu array, a button bar, a control array loaded at
// run time, a frame of option buttons, a gradient background, a message box and a
// small modal dialog, all in English or Arabic (then mirrored).
#pragma once
#include "forms/forms.h"

class frmDemoDates : public forms::Form {
public:
    frmDemoDates();
    forms::Label lblFrom{this, "lblFrom"};
    forms::DTPicker dtpFrom{this, "dtpFrom"};
    forms::CommandButton cmdOK{this, "cmdOK"};
    forms::CommandButton cmdCancel{this, "cmdCancel"};
    bool OK = false;
    core::DateTime DateFrom;

protected:
    void design() override;
};

class frmDemo : public forms::Form {
public:
    explicit frmDemo(bool arabic);
    bool Arabic;

    forms::Menu mnuFile{this, "mnuFile"};
    forms::Menu mnuDates{mnuFile, "mnuDates"};
    forms::Menu mnuSep1{mnuFile, "mnuSep1"};
    forms::Menu mnuExit{mnuFile, "mnuExit"};
    forms::Menu mnuOptions{this, "mnuOptions"};
    forms::Menu mnuTutorial{mnuOptions, "mnuTutorial"};
    forms::Menu mnuNames{mnuOptions, "mnuNames"};
    forms::ControlArray<forms::Menu> mnuName{mnuNames, "mnuName"};
    forms::PictureBox picBar{this, "picBar"};
    forms::CommandButton cmdFirst{picBar, "cmdFirst"};
    forms::CommandButton cmdPrevious{picBar, "cmdPrevious"};
    forms::CommandButton cmdNext{picBar, "cmdNext"};
    forms::CommandButton cmdLast{picBar, "cmdLast"};
    forms::Label lblTitle{picBar, "lblTitle"};
    forms::Label lblName{this, "lblName"};
    forms::TextBox txtName{this, "txtName"};
    forms::Label lblAmount{this, "lblAmount"};
    forms::TextBox txtAmount{this, "txtAmount"};
    forms::Label lblDate{this, "lblDate"};
    forms::DTPicker DTPicker1{this, "DTPicker1"};
    forms::Label lblKind{this, "lblKind"};
    forms::ComboBox Combo1{this, "Combo1"};
    forms::Frame fraPayment{this, "fraPayment"};
    forms::ControlArray<forms::OptionButton> Option1{fraPayment, "Option1", 3};
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1"};
    forms::Image Image1{this, "Image1"};
    forms::Line Line1{this, "Line1"};
    forms::Line Line2{this, "Line2"};
    forms::Label lblNote{this, "lblNote"};
    forms::TextBox txtPassword{this, "txtPassword"};
    forms::CommandButton cmdSave{this, "cmdSave"};
    forms::CommandButton cmdClose{this, "cmdClose"};
    forms::StatusBar StatusBar1{this, "StatusBar1"};

    int saves = 0;
    QString text(const char* english) const;

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

protected:
    void design() override;

private:
    void cmdSave_Click();
    void mnuDates_Click();
    void paintGradient();
    void mirror();
};
