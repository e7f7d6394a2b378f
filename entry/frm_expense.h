// frmExpense: the window in which one expense paid for some of the family is entered,
// divided equally among the ticked members and recorded as one transaction. Shown
// modally, as a new instance from the main window or as the shared instance,
// forms::shared<frmExpense>(), from the expenses browser.
#pragma once
#include "forms/forms.h"
#include <QString>
#include <cstdint>

class frmExpense : public forms::Form {
public:
    frmExpense();

    forms::Label Label1{this, "Label1"};
    forms::TextBox Text1{this, "Text1"};
    forms::Label Label2{this, "Label2"};
    forms::TextBox Text2{this, "Text2"};
    forms::Label Label7{this, "Label7"};
    forms::DTPicker DTPicker1{this, "DTPicker1"};
    forms::ComboBox ComboGType{this, "ComboGType"};
    forms::Frame Frame1{this, "Frame1"};
    forms::ControlArray<forms::OptionButton> Option1{Frame1, "Option1", 3};
    forms::TextBox Text3{this, "Text3"};
    forms::CommandButton cmdDivide{this, "cmdDivide"};
    forms::CommandButton cmdEntry{this, "cmdEntry"};
    forms::CommandButton cmdAll{this, "cmdAll"};
    forms::CommandButton cmdClear{this, "cmdClear"};
    forms::ControlArray<forms::CommandButton> Command4{this, "Command4"};
    forms::CommandButton cmdReDivide{this, "cmdReDivide"};
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1"};
    forms::ControlArray<forms::Label> LBLName{this, "LBLName"};
    forms::ControlArray<forms::Label> LBLShare{this, "LBLShare"};
    forms::StatusBar StatusBar1{this, "StatusBar1"};
    forms::Menu mnuExit{this, "mnuExit"};

    QString PaymentMethodWord;
    int32_t TransactionId = 0;

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Text1_KeyPress(int& KeyAscii);
    void cmdDivide_Click();
    void cmdReDivide_Click();
    void cmdAll_Click();
    void cmdClear_Click();
    void Command4_Click(int Index);
    void Option1_Click(int Index);
    void mnuExit_Click();
    void cmdEntry_Click();

    int16_t CountChecked();
    void DivideEqually();

    // The most group buttons the form shows: those of the lowest group numbers.
    static constexpr int MaxGroupButtons = 8;

protected:
    void design() override;

private:
    void buildMemberRows();
    void recordExpense();

    int16_t loadedRows_ = 0;
};
