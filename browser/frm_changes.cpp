// frmChanges: the layout as designed (never mirrored: the localiser leaves this form's
// places alone), the buttons and the opening of the browsers.
#include "browser/frm_changes.h"
#include "access/frm_change_password.h"
#include "access/frm_users.h"
#include "localisation/localize_form.h"
#include "localisation/mirror_controls.h"
#include "members/frm_members.h"
#include "startup/engine_state.h"

namespace browser {

using namespace forms;

// Runs a menu window whose buttons open other windows and keep some of them alive. Every click
// handler is wired here to a method of the form, and design() then places and captions the
// controls. The table buttons go through openBrowser, which passes the table name to the browser
// in the global engine::GridTable, so the name must be set before the browser is shown. Browsers
// and password windows are owned by this object and not by its window, so unloading the window
// leaves them in place until the destructor runs.
frmChanges::frmChanges()
    : Form(QStringLiteral("frmChanges")),
      Command1(this, "Command1"),
      Command2(this, "Command2"),
      Command3(this, "Command3"),
      Frame1(this, "Frame1"),
      Command7(Frame1, "Command7"),
      Command6(Frame1, "Command6"),
      Command5(Frame1, "Command5"),
      Command9(this, "Command9"),
      Command10(this, "Command10"),
      mnuExit(this, "mnuExit"),
      mnuPasschange(this, "mnuPasschange", {1}),
      mnuInverse(this, "mnuInverse"),
      mnuHideFrame(this, "mnuHideFrame")
{
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command10.Click = [this] { Command10_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    Command7.Click = [this] { Command7_Click(); };
    Command9.Click = [this] { Command9_Click(); };
    mnuExit.Click = [this] { mnuExit_Click(); };
    mnuPasschange.Click = [this](int i) { mnuPasschange_Click(i); };
    mnuInverse.Click = [this] { mnuInverse_Click(); };
    mnuHideFrame.Click = [this] { mnuHideFrame_Click(); };
}

frmChanges::~frmChanges()
{
    // The browsers go first: their windows may still be open.
    passwordForms_.clear();
    // The list holds addresses because a unique_ptr cannot be copied into it; reset on a browser
    // that was never opened does nothing.
    for (auto* b : {&LedgerBrowser, &GeneralBrowser, &AuditUsersBrowser, &AuditMembersBrowser, &AuditGeneralBrowser})
        b->reset();
}

// The places of Command5, Command6 and Command7 count from the corner of Frame1, their parent, so
// moving the frame moves all three along.
void frmChanges::design()
{
    setCaption(QStringLiteral("Changes"));
    setBorderStyle(vbFixedSingle);
    setClientSize(7410, 4140);
    centreOnScreen();

    Command1.setCaption("Users");
    Command2.setCaption("Family Members");
    Command10.setCaption("Ledger");
    Command3.setCaption("General");
    Frame1.setCaption("Audit Check");
    Command5.setCaption("Users");
    Command6.setCaption("Family Members");
    Command7.setCaption("General");
    Command9.setCaption("Exit");

    Command1.move(5760, 240, 1215, 495);
    Command2.move(5760, 960, 1215, 495);
    Command3.move(5760, 1680, 1215, 495);
    Command10.move(5760, 2760, 1215, 495);
    Command9.move(3360, 1560, 1215, 495);
    Frame1.move(480, 0, 1935, 2535);
    Command5.move(360, 240, 1215, 495);
    Command6.move(360, 960, 1215, 495);
    Command7.move(360, 1680, 1215, 495);

    // The frame holds a place in the order (3) but takes no focus of its own.
    int tab = 0;
    // The empty entry uses up number 3 without setting it, so Command3 gets 2 and Command9 gets 4.
    // The cast is needed because a bare nullptr would leave the list without a single element
    // type.
    for (CommandButton* b : {&Command1, &Command2, &Command3, static_cast<CommandButton*>(nullptr), &Command9,
                             &Command10, &Command7, &Command6, &Command5}) {
        if (b)
            b->setTabIndex(tab);
        ++tab;
    }

    mnuExit.setCaption("Exit");
    // The array was built with the index 1 alone, so there is no element 0 to address.
    mnuPasschange[1].setCaption("Change Password");
    mnuInverse.setCaption("Inverse");
    // Hidden but still wired to its handler, as is mnuHideFrame; making it visible is enough to
    // bring it into use.
    mnuInverse.setVisible(false);
    mnuHideFrame.setCaption("Hide frame");
    mnuHideFrame.setVisible(false);
}

void frmChanges::Form_Load()
{
    engine::LocalizeForm(*this);
}

void frmChanges::Command1_Click()
{
    // The window is a shared one, so a second press shows the same users list again instead of
    // making another.
    forms::shared<frmUsers>().show(vbModeless);
}

void frmChanges::Command2_Click()
{
    forms::shared<members::frmMembers>().show(vbModeless);
}

// Takes the caller's own pointer by reference, so that a browser made here stays in that member
// and the next press finds it.
void frmChanges::openBrowser(std::unique_ptr<frmUniversalGrid>& browser, const QString& table)
{
    // Must come before show, because a browser that loads reads its table from here. All browsers
    // share this one value, so it names the table of the last button pressed.
    engine::GridTable = table;
    setMousePointer(vbHourglass);
    try {
        if (!browser)
            browser = std::make_unique<frmUniversalGrid>();
        // A browser still loaded (shown, or hidden by its "Exit") comes back as it was;
        // only one that was unloaded reads GridTable again.
        browser->show(vbModeless);
    } catch (...) {
        // The pointer has to be put back on this path too, or a failed load would leave the
        // hourglass on; the error then goes on to the caller.
        setMousePointer(vbDefault);
        throw;
    }
    setMousePointer(vbDefault);
}

void frmChanges::Command10_Click() { openBrowser(LedgerBrowser, QStringLiteral("ledger")); }
void frmChanges::Command3_Click() { openBrowser(GeneralBrowser, QStringLiteral("general")); }
void frmChanges::Command5_Click() { openBrowser(AuditUsersBrowser, QStringLiteral("audit_users")); }
void frmChanges::Command6_Click() { openBrowser(AuditMembersBrowser, QStringLiteral("audit_members")); }
void frmChanges::Command7_Click() { openBrowser(AuditGeneralBrowser, QStringLiteral("audit_general")); }

void frmChanges::Command9_Click() { unload(); }
void frmChanges::mnuExit_Click() { unload(); }

// A new password window each time; the earlier ones stay open until they close.
void frmChanges::mnuPasschange_Click(int Index)
{
    passwordForms_.push_back(std::make_unique<frmChangePassword>());
    // A plain pointer to the newest window; passwordForms_ owns it and releases it only in the
    // destructor.
    PasswordForm = passwordForms_.back().get();
    PasswordForm->show(vbModeless);
}

void frmChanges::mnuInverse_Click()
{
    engine::MirrorControls(*this);
}

void frmChanges::mnuHideFrame_Click()
{
    Frame1.setVisible(!Frame1.visible());
    // Shows the places as they stand at run time; with the designed layout that is 480 for the
    // frame and 360 for each of the three buttons.
    MsgBox("Frame left : " + QString::number(Frame1.left()) + "\r\n" + "users left : " + QString::number(Command5.left()) +
           "\r\n" + "family left: " + QString::number(Command6.left()) + "\r\n" + "General left: " +
           QString::number(Command7.left()));
}

}  // namespace browser
