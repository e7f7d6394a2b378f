// frmMain: the hub of the program. Its four task buttons and its menus reach every
// other window; it gates the two entry forms behind the members check, compacts the
// database on demand, switches the interface language and the user's font, and when it
// closes it closes the shared connection and every other form, which ends the program.
#pragma once
#include "forms/commandbutton.h"
#include "forms/commondialog.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/menu.h"
#include "forms/statusbar.h"
#include <QString>
#include <utility>
#include <vector>

class frmMain : public forms::Form {
public:
    frmMain();

    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};
    forms::CommandButton Command3{this, "Command3"};
    forms::CommandButton Command5{this, "Command5"};
    forms::CommandButton Command4{this, "Command4"};
    forms::Label Label1{this, "Label1"};
    forms::Label lblTutorial{this, "lblTutorial"};
    forms::StatusBar StatusBar1{this, "StatusBar1"};
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

    forms::Menu mnuChangePassword{this, "mnuChangePassword"};
    forms::Menu mnuSettings{this, "mnuSettings"};
    forms::Menu mnuFont{mnuSettings, "mnuFont"};
    forms::Menu mnuCompact{mnuSettings, "mnuCompact"};
    forms::Menu mnuHelp{this, "mnuHelp"};
    forms::Menu mnuArabic{mnuHelp, "mnuArabic"};
    forms::Menu mnuEnglish{mnuHelp, "mnuEnglish"};
    forms::Menu mnuSep1{mnuHelp, "mnuSep1"};
    forms::Menu mnuAbout{mnuHelp, "mnuAbout"};
    forms::Menu mnuTour{this, "mnuTour"};
    forms::Menu mnuTutorial{mnuTour, "mnuTutorial"};
    forms::Menu mnuStartTutorial{mnuTour, "mnuStartTutorial"};
    forms::Menu mnuGenerateData{mnuTour, "mnuGenerateData"};
    forms::Menu mnuStopTutorial{mnuTour, "mnuStopTutorial"};
    forms::Menu mnuDateConversion{mnuTour, "mnuDateConversion"};
    forms::Menu mnuExit{this, "mnuExit"};

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void mnuExit_Click();
    void mnuChangePassword_Click();
    void mnuCompact_Click();
    void mnuArabic_Click();
    void mnuEnglish_Click();
    void mnuFont_Click();
    void mnuDateConversion_Click();
    void mnuAbout_Click();
    void mnuTutorial_Click();
    void mnuStartTutorial_Click();
    void mnuGenerateData_Click();
    void mnuStopTutorial_Click();

protected:
    void design() override;

private:
    // The window's controls with their captions as designed (in English); the load
    // translates them and a language switch translates them again in place.
    std::vector<std::pair<forms::Control*, QString>> designedCaptions();
    bool membersCheckPassed();
    void switchLanguage(bool arabic);
    void retranslate();
};
