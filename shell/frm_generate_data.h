// frmGenerateData: fills the tutorial's sandbox with random revenues or expenses, so a
// new user has statements, browsers and reports to practise on. It writes only while
// the tutorial runs and the shared connection is still the one it was opened under on
// the sandbox; each transaction is committed on its own, so STOP, a closing or an error
// never leaves a half-written one.
#pragma once
#include "shell/sample_data.h"
#include "data/connection_ticket.h"
#include "forms/commandbutton.h"
#include "forms/controlarray.h"
#include "forms/form.h"
#include "forms/frame.h"
#include "forms/label.h"
#include "forms/menu.h"
#include "forms/optionbutton.h"
#include "forms/textbox.h"
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class frmGenerateData : public forms::Form {
public:
    frmGenerateData();

    forms::TextBox Text1{this, "Text1"};
    forms::Frame Frame1{this, "Frame1"};
    forms::ControlArray<forms::OptionButton> Option1{Frame1, "Option1", 2};
    forms::CommandButton cmdStart{this, "cmdStart"};
    forms::CommandButton cmdStop{this, "cmdStop"};
    forms::CommandButton cmdExit{this, "cmdExit"};
    forms::Label Label1{this, "Label1"};
    forms::Label Label3{this, "Label3"};
    forms::Label Label2{this, "Label2"};
    forms::Label Label4{this, "Label4"};
    forms::Menu mnuExit{this, "mnuExit"};

    QString TransactionDetail;
    QString PaymentDetail;
    bool STOPPED = false;
    int32_t ctr = 0;              // transactions committed in the current run

    bool RevenueSelected = true;
    std::vector<int32_t> KindIds;
    int32_t TransactionId = 0;

    bool running() const { return running_; }

    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Option1_Click(int Index);
    void cmdStart_Click();
    void cmdStop_Click();
    void cmdExit_Click();
    void mnuExit_Click();

protected:
    void design() override;

private:
    bool membersCheckPassed(const QString& arabicText);
    bool onTheSandbox() const;
    bool countIsValid(double& count);
    void loadLists();
    void loadKinds();
    void endOfRun(const shell::SampleResult& result);

    shell::SampleFamily family_;
    shell::SampleTexts texts_;
    db::ConnectionTicket ticket_;
    bool running_ = false;
    bool closeAfterRun_ = false;
};

// Runs between two generated transactions, after the message loop had its turn; empty in
// the program. Tests act there as a user would during a run.
std::function<void()>& generatorPauseHook();
