// frmRevenue: the window in which one revenue of the estate is entered, divided among
// the valid members by succession shares (or equally) and recorded as one transaction.
// The main window shows a new instance modally; the table browser shows the shared
// instance, forms::shared<frmRevenue>(), modelessly.
#pragma once
#include "entry/division.h"
#include "forms/forms.h"
#include <QString>
#include <cstdint>

class frmRevenue : public forms::Form {
public:
    frmRevenue();

    forms::Label Label1{this, "Label1"};
    forms::TextBox txtAmount{this, "txtAmount"};
    forms::Label Label2{this, "Label2"};
    forms::TextBox txtNote{this, "txtNote"};
    forms::Label Label7{this, "Label7"};
    forms::DTPicker DTPicker1{this, "DTPicker1"};
    forms::ComboBox ComboGType{this, "ComboGType"};
    forms::Frame Frame1{this, "Frame1"};
    forms::ControlArray<forms::OptionButton> Option1{Frame1, "Option1", 2};
    forms::TextBox txtRevenueDetail{this, "txtRevenueDetail"};
    forms::CommandButton cmdDivide{this, "cmdDivide"};
    forms::CommandButton cmdEntry{this, "cmdEntry"};
    forms::CommandButton cmdAll{this, "cmdAll"};
    forms::CommandButton cmdClear{this, "cmdClear"};
    forms::ControlArray<forms::CommandButton> cmdGroup{this, "cmdGroup"};
    forms::CommandButton cmdReDivide{this, "cmdReDivide"};
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1"};
    forms::ControlArray<forms::Label> LBLName{this, "LBLName"};
    forms::ControlArray<forms::Label> LBLShare{this, "LBLShare"};
    forms::StatusBar StatusBar1{this, "StatusBar1"};
    forms::Menu mnuxxx{this, "mnuxxx"};
    forms::Menu mnuTolvane{mnuxxx, "mnuTolvane"};
    forms::Menu mnuSpecial{mnuxxx, "mnuSpecial"};
    forms::Menu mnuExit{mnuxxx, "mnuExit"};

    // The division's state: the mode, the family as last recounted, its parts of the
    // amount, and the amount as the last share computation read it.
    int16_t DivisionMode = entry::SuccessionMode;
    entry::FamilyCount Family;
    entry::DivisionParts Parts;
    core::Currency EntryAmount;

    QString PaymentMethodWord;
    int32_t TransactionId = 0;
    int16_t MemberCount = 0;

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void txtAmount_KeyPress(int& KeyAscii);
    void cmdDivide_Click();
    void cmdReDivide_Click();
    void cmdAll_Click();
    void cmdClear_Click();
    void cmdGroup_Click(int Index);
    void Option1_Click(int Index);
    void mnuTolvane_Click();
    void mnuSpecial_Click();
    void mnuExit_Click();
    void cmdEntry_Click();

    int16_t CountChecked();
    core::Currency ShareByRelation(int16_t& relation);
    core::Currency IslamicShareOfMember(QString& name);

protected:
    void design() override;

private:
    void recount();
    void buildMemberRows(bool loading);
    void fitRowsInWindow();
    core::Currency succession(int relation);
    void readAmount();
    void recordRevenue();

    int loadedRows_ = 0;
    // How far the window has grown to the left of its design to hold the rows.
    int grownLeft_ = 0;
};
