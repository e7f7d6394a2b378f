// frmMain's window, its load, the two entry buttons behind the members check and the
// close sequence. The language and font menus and the compaction live in files of
// their own.
#include "shell/frm_main.h"
#include "shell/main_texts.h"
#include "shell/program_icon.h"
#include "entry/frm_expense.h"
#include "entry/frm_revenue.h"
#include "core/error.h"
#include "forms/constants.h"
#include "forms/uihost.h"
#include "localisation/localize_form.h"
#include "common/members_complete.h"
#include "startup/engine_state.h"
#include <QString>
#include <algorithm>
#include <memory>

using namespace forms;

namespace {

// The task buttons always read at this size, whatever the user's font size; the exit
// button follows the user's font.
constexpr double TaskButtonPoints = 14;

void showError(const core::Error& e)
{
    MsgBox(QString::number(e.number()) + " -> " + e.description(), vbCritical);
}

// An entry form lives for one modal showing and is released when it closes.
template <class EntryForm>
void showEntryForm()
{
    auto form = std::make_unique<EntryForm>();
    form->show(vbModal);
    if (form->isLoaded())
        form->unload();
}

}  // namespace

frmMain::frmMain() : Form(QStringLiteral("frmMain"))
{
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    mnuExit.Click = [this] { mnuExit_Click(); };
    mnuChangePassword.Click = [this] { mnuChangePassword_Click(); };
    mnuCompact.Click = [this] { mnuCompact_Click(); };
    mnuArabic.Click = [this] { mnuArabic_Click(); };
    mnuEnglish.Click = [this] { mnuEnglish_Click(); };
    mnuFont.Click = [this] { mnuFont_Click(); };
    mnuDateConversion.Click = [this] { mnuDateConversion_Click(); };
    mnuAbout.Click = [this] { mnuAbout_Click(); };
    mnuTutorial.Click = [this] { mnuTutorial_Click(); };
    mnuStartTutorial.Click = [this] { mnuStartTutorial_Click(); };
    mnuGenerateData.Click = [this] { mnuGenerateData_Click(); };
    mnuStopTutorial.Click = [this] { mnuStopTutorial_Click(); };
}

std::vector<std::pair<Control*, QString>> frmMain::designedCaptions()
{
    return {
        {&Command1, QStringLiteral("Expenses")},
        {&Command2, QStringLiteral("Revenues")},
        {&Command3, QStringLiteral("Changes")},
        {&Command5, QStringLiteral("Reports")},
        {&Command4, QStringLiteral("Exit")},
        {&Label1, QStringLiteral("Tolvane Control")},
        {&lblTutorial, QStringLiteral("Tutorial")},
        {&mnuChangePassword, QStringLiteral("Change Password")},
        {&mnuSettings, QStringLiteral("Options")},
        {&mnuFont, QStringLiteral("Font")},
        {&mnuCompact, QStringLiteral("Compact Database")},
        {&mnuHelp, QStringLiteral("Help")},
        {&mnuArabic, QStringLiteral("عربي")},
        {&mnuEnglish, QStringLiteral("English")},
        {&mnuSep1, QStringLiteral("-")},
        {&mnuAbout, QStringLiteral("About")},
        {&mnuTour, QStringLiteral("Tour")},
        {&mnuTutorial, QStringLiteral("Intro")},
        {&mnuStartTutorial, QStringLiteral("Start Tutorial")},
        {&mnuGenerateData, QStringLiteral("Generate Data")},
        {&mnuStopTutorial, QStringLiteral("Stop Tutorial")},
        {&mnuDateConversion, QStringLiteral("Date Conversion")},
        {&mnuExit, QStringLiteral("Exit")},
    };
}

void frmMain::design()
{
    setCaption(QStringLiteral("Main Menu"));
    setIcon(shell::ProgramIcon());
    setBorderStyle(vbFixedSingle);
    setClientSize(6675, 4755);
    centreOnScreen();

    for (const auto& [control, caption] : designedCaptions())
        control->setCaption(caption);

    Command1.move(600, 1080, 1695, 1095);
    Command2.move(4440, 1080, 1695, 1095);
    Command3.move(600, 2640, 1695, 975);
    Command5.move(4440, 2640, 1695, 975);
    Command4.move(2760, 1680, 1215, 1215);
    int tab = 0;
    for (CommandButton* b : {&Command1, &Command2, &Command3, &Command5, &Command4}) {
        b->setTabIndex(tab++);
        Font f = b->font();
        f.name = QStringLiteral("Traditional Arabic");
        f.size = 14.25;
        f.bold = true;
        b->setFont(f);
    }

    Label1.move(2160, 240, 2415, 375);
    Label1.setAlignment(vbCenter);
    lblTutorial.move(360, 480, 1095, 375);
    lblTutorial.setAlignment(vbCenter);
    lblTutorial.setVisible(false);

    // The date panel is wide enough for a full date in a 12-point bold font, the
    // largest the user's font can be.
    StatusBar1.addPanel(sbrText);
    StatusBar1.addPanel(sbrDate, QString(), 1800);
    StatusBar1.addPanel(sbrTime);
    StatusBar1.panel(1).setAutoSize(1);
    StatusBar1.followForm();
}

void frmMain::Form_Load()
{
    mnuArabic.setChecked(engine::ArabicMode);
    mnuEnglish.setChecked(!engine::ArabicMode);
    engine::LocalizeForm(*this);
    for (CommandButton* b : {&Command1, &Command2, &Command3, &Command5})
        b->setFontSize(TaskButtonPoints);
    mnuGenerateData.setVisible(engine::TutorialMode);
    mnuStopTutorial.setVisible(engine::TutorialMode);
    mnuStartTutorial.setVisible(!engine::TutorialMode);
}

bool frmMain::membersCheckPassed()
{
    bool complete = false;
    try {
        complete = engine::MembersComplete();
    } catch (const core::Error& e) {
        showError(e);
        return false;
    }
    if (complete)
        return true;
    if (engine::ArabicMode)
        MsgBox(shell::text::MembersInvalidAr, vbOKOnly + vbCritical + vbMsgBoxRight);
    else
        MsgBox(shell::text::MembersInvalidEn, vbOKOnly);
    return false;
}

void frmMain::Command1_Click()
{
    if (membersCheckPassed())
        showEntryForm<frmExpense>();
}

void frmMain::Command2_Click()
{
    if (membersCheckPassed())
        showEntryForm<frmRevenue>();
}

void frmMain::Command4_Click()
{
    unload();
}

void frmMain::mnuExit_Click()
{
    unload();
}

void frmMain::Form_Unload(int& Cancel)
{
    // Each step runs whatever the one before it met: a closed connection or a form that
    // refuses to go must not keep the others open.
    try {
        if (engine::DbConnection.isOpen())
            engine::DbConnection.close();
    } catch (...) {
    }
    try {
        if (engine::SharedRecordset.isOpen())
            engine::SharedRecordset.close();
        engine::SharedRecordset = db::Recordset();
    } catch (...) {
    }
    const std::vector<Form*> others(loadedForms().begin(), loadedForms().end());
    for (auto it = others.rbegin(); it != others.rend(); ++it) {
        Form* f = *it;
        if (f == this)
            continue;
        try {
            // An earlier form's unload may have taken this one with it.
            const auto& still = loadedForms();
            if (std::find(still.begin(), still.end(), f) != still.end())
                f->unload();
        } catch (...) {
        }
    }
}
