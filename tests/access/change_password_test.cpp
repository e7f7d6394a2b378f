// The password change: its checks in order with their focus, the blank-password
// question, a legacy clear row, the stored hash, and the main database's row during
// the tutorial, which the next login then asks for.
#include "access/frm_change_password.h"
#include "access/frm_login.h"
#include "access/password_hash.h"
#include "access_fixture.h"
#include "forms/constants.h"
#include "forms/screenshot.h"
#include "forms/simulate.h"
#include "startup/engine_state.h"

namespace {

// The expected prompts are spelled out here, trailing blanks and line breaks included, rather than
// taken from the form.
const QString kInvalid = QStringLiteral("Invalid action خطأ في عملية التغيير  ");
const QString kDiffer = QStringLiteral("Make sure of the new password \r\nلإختلاف الكلمتين حدث خطأ في عملية التغيير");
const QString kBlank = QStringLiteral("Are you sure you want to use a blank password?\r\nهل أنت متأكد بأنك تريد إستخدام كلمة سر فارغه؟؟");
const QString kChanged = QStringLiteral("Password changed successfull \r\nتم التغيير بنجاج");

class ChangePassword : public AccessTest {
protected:
    // The form is given no user id of its own: CurrentUserId says whose password changes, so it is
    // set before the form is shown. The reference is to the shared instance, which TearDown
    // releases.
    frmChangePassword& open(const QString& userId)
    {
        engine::CurrentUserId = userId;
        frmChangePassword& f = forms::shared<frmChangePassword>();
        f.show();
        return f;
    }
    static void fill(frmChangePassword& f, const QString& current, const QString& new1, const QString& new2)
    {
        f.txtPassword.setText(current);
        f.txtPassword1.setText(new1);
        f.txtPassword2.setText(new2);
    }
    // The box comes up during the click, so its expectation has to be queued first.
    void press(frmChangePassword& f, const QString& message, int answer = forms::vbOK)
    {
        ui.expectMsgBox(message, answer);
        forms::sim::click(f.cmdOK);
    }
    // Reads through mainValue, so it shows the main database's row during the tutorial too.
    core::Variant stored(const QString& userId)
    {
        return mainValue("select password from users where userid=?", {db::Param::text(userId)});
    }
};

TEST_F(ChangePassword, RefusalsComeInOrderAndChangeNothing)
{
    // Kept in a variable because the row is compared with this exact text after each refusal;
    // hashing "old" again need not give the same text.
    const QString hash = useraccess::HashPassword("old");
    addUser({"huda", hash, 2});
    frmChangePassword& f = open("HUDA");   // logged in in other letter case
    struct Case { const char* what; QString current, new1, new2, message; forms::Control* focus; };
    // The first two cases differ only in whether the new passwords agree, yet both expect
    // kInvalid: the current password is judged before the new ones are compared. The blank
    // question comes last, and a No leaves the focus on the OK button.
    const Case cases[] = {
        {"wrong current, new ones agree", "wrong", "n", "n", kInvalid, &f.txtPassword},
        {"wrong current, new ones differ", "wrong", "n", "m", kInvalid, &f.txtPassword},
        {"new ones differ", "old", "n", "m", kDiffer, &f.txtPassword1},
        {"blank, answered No", "old", "", "", kBlank, &f.cmdOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill(f, c.current, c.new1, c.new2);
        // The No matters for the blank question; the other cases are refusals whatever the box
        // returns.
        press(f, c.message, forms::vbNo);
        EXPECT_EQ(f.activeControl(), c.focus);
        EXPECT_EQ(stored("huda").asString(), hash);
        EXPECT_TRUE(f.isVisible());
    }
    // Refusals are plain boxes; the critical flag is left to real failures, as the test of the
    // failing write expects.
    for (const auto& s : ui.shown())
        EXPECT_EQ(s.flags & forms::vbCritical, 0);
}

TEST_F(ChangePassword, StoresAFreshHashAndStaysOpen)
{
    addUser({"huda", useraccess::HashPassword("old"), 2});
    // A second row with the same old password shows that the update is limited to the current
    // user's row.
    addUser({"other", useraccess::HashPassword("old"), 2});
    frmChangePassword& f = open("huda");
    fill(f, "old", "new secret", "new secret");
    press(f, kChanged);
    const QString now = stored("huda").asString();
    EXPECT_TRUE(useraccess::IsPasswordHash(now));
    EXPECT_TRUE(useraccess::PasswordMatches(now, "new secret"));
    EXPECT_FALSE(now.contains("new secret"));
    EXPECT_TRUE(useraccess::PasswordMatches(stored("other"), "old"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.txtPassword1.text(), QStringLiteral("new secret"));
    // OK again without retyping: the old password no longer opens the row.
    press(f, kInvalid);

    // A blank one after Yes; the row no longer valid is still found.
    db::Connection c;
    c.open(engine::ConnString);
    c.execute("update users set valid=false where userid='huda'");
    fill(f, "new secret", "", "");
    // One click raises two boxes: this question first, then the confirmation that press queues
    // behind it.
    ui.expectMsgBox(kBlank, forms::vbYes);
    press(f, kChanged);
    EXPECT_TRUE(useraccess::PasswordMatches(stored("huda"), ""));
    // A blank password is stored as a hash as well, not as an empty text.
    EXPECT_TRUE(useraccess::IsPasswordHash(stored("huda").asString()));
}

TEST_F(ChangePassword, ALegacyClearPasswordIsAcceptedAndReplacedByAHash)
{
    // addUser stores the value as given, so this row really holds clear text.
    addUser({"old-timer", core::Variant("clear"), 1});
    frmChangePassword& f = open("old-timer");
    fill(f, "clear", "hashed now", "hashed now");
    press(f, kChanged);
    EXPECT_TRUE(useraccess::IsPasswordHash(stored("old-timer").asString()));
    EXPECT_TRUE(useraccess::PasswordMatches(stored("old-timer"), "hashed now"));
}

// The row is looked up by CurrentUserId alone. No row has the system user's id, so even huda's
// correct password gets the same refusal as a wrong one.
TEST_F(ChangePassword, TheFirstUserRunFindsNoRowOfTheSystemUser)
{
    addUser({"huda", useraccess::HashPassword("old"), 2});
    frmChangePassword& f = open(kSystemUser);
    fill(f, "old", "n", "n");
    press(f, kInvalid);
    EXPECT_TRUE(useraccess::PasswordMatches(stored("huda"), "old"));
}

TEST_F(ChangePassword, DuringTheTutorialTheMainRowChangesAndTheLoginTakesIt)
{
    addUser({"huda", useraccess::HashPassword("old"), 2});
    // From here the shared connection is on the sandbox, so a change that went through it would
    // leave huda's main row at "old" and fail the check below.
    useSandbox();
    frmChangePassword& f = open("huda");
    fill(f, "old", "tutorial-time", "tutorial-time");
    press(f, kChanged);
    EXPECT_TRUE(useraccess::PasswordMatches(stored("huda"), "tutorial-time"));

    f.unload();
    // The script runs when the modal form comes up, so it is queued before RunLoginDialog; the
    // cast relies on the form name given here.
    ui.expectModal(QStringLiteral("frmLogin"), [](forms::Form& form) {
        auto& d = static_cast<frmLogin&>(form);
        d.txtUsername.setText("huda");
        d.txtPassword.setText("tutorial-time");
        forms::sim::click(d.cmdOK);
    });
    EXPECT_TRUE(useraccess::RunLoginDialog());
    EXPECT_EQ(engine::CurrentUserId, QStringLiteral("huda"));
}

TEST_F(ChangePassword, AFailingWriteIsShownAndTheFormStaysUsable)
{
    addUser({"huda", useraccess::HashPassword("old"), 2});
    frmChangePassword& f = open("huda");
    fill(f, "old", "n", "n");
    db::Connection c;
    c.open(engine::ConnString);
    // Renaming the table makes the form's statements fail without losing the row, so the rename
    // back restores everything for the retry.
    c.execute("alter table users rename to users_away");
    // Only the answer is given, as the prompt is whatever description the failure carries.
    ui.expectMsgBox(forms::vbOK);
    forms::sim::click(f.cmdOK);
    EXPECT_EQ(ui.last().flags, forms::vbCritical);
    EXPECT_TRUE(f.isVisible());
    c.execute("alter table users_away rename to users");
    // The same texts are still in the boxes, so a plain second OK completes the change.
    press(f, kChanged);
}

TEST_F(ChangePassword, CancelHidesAndKeepsTheTextsPicturesInBothLanguages)
{
    for (bool arabic : {false, true}) {
        // Set before open, so the form is loaded under the language of this pass. No users row is
        // needed, as OK is not pressed.
        engine::ArabicMode = arabic;
        frmChangePassword& f = open("huda");
        fill(f, "a", "b", "b");
        EXPECT_TRUE(forms::saveScreenshot(f, screenshotPath(arabic ? "frmChangePassword_ar" : "frmChangePassword_en")));
        forms::sim::click(f.cmdCancel);
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(f.isLoaded());
        EXPECT_EQ(f.txtPassword1.text(), QStringLiteral("b"));
        // Cancel only hid the form. Exit unloads it, which makes the second pass load it anew in
        // the other language.
        forms::sim::choose(f.mnuExit);
        EXPECT_FALSE(f.isLoaded());
    }
}

}  // namespace
