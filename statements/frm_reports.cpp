// The reports menu's layout and its three buttons. The stored font is replaced by the
// user's as the window loads.
#include "statements/frm_reports.h"
#include "statements/frm_gstatement.h"
#include "statements/frm_statement.h"
#include "forms/constants.h"
#include "localisation/localize_form.h"

using namespace forms;

// Wires a small menu window whose two upper buttons show the statement windows and whose Exit
// button and Exit menu both unload it. The constructor binds the clicks, design sets English
// captions and a stored font, and Form_Load hands the whole form to LocalizeForm. No state is kept
// here; the statement windows are reached through shared, so they do not depend on this form
// staying loaded.
frmReports::frmReports() : Form(QStringLiteral("frmReports"))
{
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    mnuExit.Click = [this] { mnuExit_Click(); };
}

void frmReports::design()
{
    setCaption(QStringLiteral("Reports"));
    setClientSize(4575, 3270);
    setBorderStyle(vbFixedSingle);
    setMinButton(false);
    setMaxButton(false);
    centreOnScreen();
    const QString stored = QStringLiteral("Traditional Arabic");

    Label1.move(360, 240, 3855, 495);
    Label1.setCaption(QStringLiteral("Financial Statements"));
    Label1.setAlignment(2);
    Label1.setBackStyle(0);
    Label1.setFont(Font{stored, 12, true});
    // Positions are worked out by hand from the client width of 4575: (4575 - 3375) / 2 = 600
    // centres the two statement buttons, and (4575 - 1455) / 2 = 1560 centres Exit. Changing the
    // width means changing these too.
    Command1.move(600, 900, 3375, 615);
    Command1.setCaption(QStringLiteral("Member Statement"));
    Command1.setFont(Font{stored, 14.25, true});
    Command2.move(600, 1680, 3375, 615);
    Command2.setCaption(QStringLiteral("Family Statement"));
    Command2.setFont(Font{stored, 14.25, true});
    Command3.move(1560, 2520, 1455, 495);
    Command3.setCaption(QStringLiteral("Exit"));
    Command3.setFont(Font{stored, 12, true});
    Command3.setCancel(true);
    mnuExit.setCaption(QStringLiteral("Exit"));
}

void frmReports::Form_Load() { engine::LocalizeForm(*this); }

void frmReports::Command1_Click() { shared<frmStatement>().show(vbModeless); }

void frmReports::Command2_Click() { shared<frmGStatement>().show(vbModeless); }

void frmReports::Command3_Click() { unload(); }

void frmReports::mnuExit_Click() { unload(); }
