// The login dialog: the first-user path, the login attempt with its messages, the rank,
// language and font taken from the users row, the lastlogin stamp, the rehash of clear
// passwords, and failures that leave the dialog open.
#include "access/frm_login.h"
#include "access/frm_new_user.h"
#include "access/password_hash.h"
#include "access_fixture.h"
#include "core/convert.h"
#include "forms/constants.h"
#include "forms/contrast.h"
#include "forms/screenshot.h"
#include "forms/simulate.h"
#include "startup/engine_state.h"
#include <QImage>
#include <QLabel>
#include <functional>

using forms::ScriptedUiHost;

namespace {

// The box texts are spelled out with their double and trailing blanks and their line breaks,
// because the tests pass them whole to the scripted host and one compares a shown prompt with this
// constant directly.
const QString kNoUserWarning = QStringLiteral("You have to create a user SOON!  \r\n"
    "يجب عليك أن تحدد مستخدم وكلمة سر حتى تضمن الحمايه الكافيه للمعلومات في هذا البرنامج");
// Only the empty user id gets this text, in a critical box titled "Login"; every other refusal in
// the table of refused attempts uses the plain text below with flags 0 and the program's own
// title.
const QString kEmptyUserId = QStringLiteral("Invalid Password, try again!  خطأ في عملية الدخول   ");
const QString kInvalidLogin = QStringLiteral("Invalid login خطأ في عملية الدخول  ");

// The login dialog is modal, so a test cannot act on it after the call that shows it. Each test
// hands over a script that runs inside RunLoginDialog, and then checks the returned bool, the
// engine's globals and the users rows. A script has to end with the dialog closed, by an accepted
// login, Cancel, Esc or the close box.
class Login : public AccessTest {
protected:
    // Runs the dialog as start-up does; the script acts while it is shown.
    bool runLogin(const std::function<void(frmLogin&)>& script)
    {
        // The script is queued before the dialog is run because it executes during that run. It is
        // captured by value, so the host holds its own copy, and the cast relies on the name
        // frmLogin belonging to that class.
        ui.expectModal(QStringLiteral("frmLogin"), [script](forms::Form& f) { script(static_cast<frmLogin&>(f)); });
        return useraccess::RunLoginDialog();
    }
    // Types an id and a password and presses OK.
    static void attempt(frmLogin& d, const QString& id, const QString& password)
    {
        // The click runs the whole login check before it returns, so a script can look at the
        // focus, the texts and the last box on the very next line. Any box the check will show
        // must therefore be queued before this call.
        d.txtUsername.setText(id);
        d.txtPassword.setText(password);
        forms::sim::click(d.cmdOK);
    }
    // Meant for logins that succeed: the script queues no box and never presses Cancel, so a
    // refused attempt would have nothing to answer its message or close the dialog. Tests of
    // refusals call runLogin with a script of their own.
    bool loginAs(const QString& id, const QString& password)
    {
        return runLogin([&](frmLogin& d) { attempt(d, id, password); });
    }
    // The message boxes shown so far, without the modal forms.
    std::vector<ScriptedUiHost::Shown> messages() const
    {
        // The host records modal forms and message boxes in one list, so the login dialog itself
        // would be counted without this filter. The order of showing is kept, which lets tests
        // index the boxes.
        std::vector<ScriptedUiHost::Shown> boxes;
        for (const auto& s : ui.shown())
            if (s.kind == ScriptedUiHost::Kind::MsgBox)
                boxes.push_back(s);
        return boxes;
    }
};

TEST_F(Login, NoValidUserWarnsOffersTheFirstUserAndAdmitsWithoutACheck)
{
    // The first pass has no rows at all, the second only a row marked invalid. Both must take the
    // same path, so what counts is whether a valid user exists and not whether the table is empty.
    for (bool withInvalidRows : {false, true}) {
        SCOPED_TRACE(withInvalidRows ? "only invalid rows" : "empty table");
        if (withInvalidRows)
            addUser({"gone", useraccess::HashPassword("pw"), 3, false});
        // The second pass must not succeed on what the first one left behind: the font name has to
        // be set again, and the single-box count below covers this pass alone.
        engine::UserFontName.clear();
        ui.clear();

        ui.expectMsgBox(kNoUserWarning, forms::vbOK);
        QString offeredId;
        ui.expectModal(QStringLiteral("frmNewUser"), [&](forms::Form& f) {
            // The id is read before Cancel, while the form still holds what it offered on opening.
            offeredId = static_cast<frmNewUser&>(f).txtUserid.text();
            forms::sim::click(static_cast<frmNewUser&>(f).cmdCancel);
        });
        QString loginCaption;
        const bool ok = runLogin([&](frmLogin& d) {
            loginCaption = d.caption();
            d.txtUsername.setText(QString());       // nothing is checked on this pass
            forms::sim::click(d.cmdOK);
        });
        // Declining to create a user still admits the run, as the system user with rank 10. That
        // lies above the 1 to 3 the new-user form accepts, so no stored user can be mistaken for
        // this state.
        EXPECT_TRUE(ok);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].flags, forms::vbCritical);
        EXPECT_EQ(messages()[0].title, QStringLiteral("tolvane"));
        EXPECT_EQ(offeredId, kSystemUser);
        EXPECT_EQ(loginCaption, QStringLiteral("تسجيل الدخول"));
        EXPECT_EQ(engine::CurrentUserId, kSystemUser);
        EXPECT_TRUE(core::equals(engine::CurrentUserRank, core::Variant::integer(10)));
        EXPECT_TRUE(engine::ArabicMode);
        EXPECT_EQ(engine::UserFontName, QStringLiteral("New Roman Times"));
        EXPECT_EQ(engine::UserFontSize, 10);
        EXPECT_TRUE(engine::UserFontBold);
        EXPECT_EQ(engine::UserFontColor, 0);
        // Cancel by itself only hides the new-user form and keeps it loaded, so finding it
        // unloaded here shows that the login path discards it afterwards.
        EXPECT_FALSE(forms::shared<frmNewUser>().isLoaded());
    }
}

TEST_F(Login, TheFirstUserCreatedOnTheWayLogsInAtTheNextStart)
{
    // No user id is typed below: the form already offers the system user name, and the row is
    // stored under it. The rank is left alone too, so it stays at the form's initial 3.
    ui.expectMsgBox(kNoUserWarning, forms::vbOK);
    ui.expectModal(QStringLiteral("frmNewUser"), [&](forms::Form& f) {
        auto& n = static_cast<frmNewUser&>(f);
        n.txtUsername.setText(QStringLiteral("Ahmad Salem"));
        n.txtPassword1.setText(QStringLiteral("s3cret"));
        n.txtPassword2.setText(QStringLiteral("s3cret"));
        forms::sim::click(n.cmdOK);
        // A successful OK leaves the new-user form open, so the script has to choose Exit before
        // start-up can go on to the login dialog.
        forms::sim::choose(n.mnuExit);
    });
    // Shown inside the new-user form, before the login dialog itself comes up.
    ui.expectMsgBox(QStringLiteral("User added successfully \r\nتم إضافة المستخدم الجديد بنجاج"), forms::vbOK);
    // Creating the user does not change the current start: it is still admitted unchecked with
    // rank 10. The rank and font of the new row take effect only in the second login below.
    EXPECT_TRUE(runLogin([](frmLogin& d) { forms::sim::click(d.cmdOK); }));
    EXPECT_TRUE(core::equals(engine::CurrentUserRank, core::Variant::integer(10)));
    EXPECT_EQ(mainValue("select createdby from users where userid=?", {db::Param::text(kSystemUser)}).asString(),
              kSystemUser);

    // No warning is queued this time, because a valid row now exists and the password is really
    // checked. Rank 3 and Arial 8 come from the row and replace the first start's values.
    EXPECT_TRUE(loginAs(kSystemUser, QStringLiteral("s3cret")));
    EXPECT_EQ(core::CInt(engine::CurrentUserRank), 3);
    EXPECT_EQ(engine::UserFontName, QStringLiteral("Arial"));
    EXPECT_EQ(engine::UserFontSize, 8);
    EXPECT_TRUE(engine::UserFontBold);
}

TEST_F(Login, RefusedAttemptsKeepTheDialogOpenWithWhatWasTyped)
{
    // Bob's password is correct for his row, so his refusal can come only from the invalid mark;
    // alice supplies the wrong-password cases.
    addUser({"alice", useraccess::HashPassword("right"), 2});
    addUser({"bob", useraccess::HashPassword("bobs"), 2, false});
    struct Case { const char* what; QString id; QString password; QString message; int flags; QString title; };
    // The first four cases share one message, so the box does not tell a wrong password from an
    // unknown or invalid user. The empty id is caught separately, even though a password was
    // typed.
    const Case cases[] = {
        {"wrong password", "alice", "wrong", kInvalidLogin, 0, "tolvane"},
        {"unknown id", "carol", "right", kInvalidLogin, 0, "tolvane"},
        {"user marked invalid", "bob", "bobs", kInvalidLogin, 0, "tolvane"},
        {"another user's password", "alice", "bobs", kInvalidLogin, 0, "tolvane"},
        {"empty id", "", "right", kEmptyUserId, forms::vbCritical, "Login"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.clear();
        const bool ok = runLogin([&](frmLogin& d) {
            // Three tries in one showing prove that a refusal neither closes the dialog nor clears
            // it. Each try needs its own queued box, hence the count of three messages afterwards.
            for (int attemptNo = 0; attemptNo < 3; ++attemptNo) {
                ui.expectMsgBox(c.message, forms::vbOK);
                attempt(d, c.id, c.password);
                EXPECT_TRUE(d.isVisible());
                EXPECT_EQ(d.activeControl(), &d.txtUsername);
                EXPECT_EQ(d.txtUsername.text(), c.id);
                EXPECT_EQ(d.txtPassword.text(), c.password);
            }
            forms::sim::click(d.cmdCancel);
        });
        EXPECT_FALSE(ok);
        ASSERT_EQ(messages().size(), 3u);
        EXPECT_EQ(messages()[0].flags, c.flags);
        EXPECT_EQ(messages()[0].title, c.title);
        // A refusal must leave the run's identity untouched: still the system user with rank 10,
        // and no lastlogin stamp on alice even though her id was typed.
        EXPECT_EQ(engine::CurrentUserId, kSystemUser);
        EXPECT_TRUE(core::equals(engine::CurrentUserRank, core::Variant::integer(10)));
    }
    EXPECT_TRUE(mainValue("select lastlogin from users where userid='alice'").isNull());
}

TEST_F(Login, TheCloseBoxEndsTheRunLikeCancel)
{
    // The id and password are right, so the false result can come only from the close box and not
    // from a failed check.
    addUser({"alice", useraccess::HashPassword("right")});
    EXPECT_FALSE(runLogin([](frmLogin& d) {
        d.txtUsername.setText("alice");
        d.txtPassword.setText("right");
        forms::sim::closeBox(d);
    }));
}

TEST_F(Login, EnterLogsInAndEscEndsTheRun)
{
    // Both keys are sent to the text boxes rather than to a button, as a user would press them
    // while typing. The same valid entries are used twice, so the key alone decides the result.
    addUser({"alice", useraccess::HashPassword("right")});
    EXPECT_TRUE(runLogin([](frmLogin& d) {
        d.txtUsername.setText("alice");
        d.txtPassword.setText("right");
        forms::sim::key(d.txtPassword, forms::vbKeyReturn);
    }));
    EXPECT_FALSE(runLogin([](frmLogin& d) {
        d.txtUsername.setText("alice");
        d.txtPassword.setText("right");
        forms::sim::key(d.txtUsername, forms::vbKeyEscape);
    }));
}

TEST_F(Login, OtherLetterCaseLogsInAndStampsTheRowWithTheIdAsTyped)
{
    // The row ids follow the order of insertion in a fresh database: 1 is Alice, 2 is bob, 3 is
    // the invalid ALICE. The typed aLICE equals none of them exactly, and the password opens row
    // 1, so the rank becomes 2.
    addUser({"Alice", useraccess::HashPassword("right"), 2});
    addUser({"bob", useraccess::HashPassword("bobs"), 1});
    addUser({"ALICE", useraccess::HashPassword("old"), 3, false});
    EXPECT_TRUE(loginAs("aLICE", "right"));
    EXPECT_EQ(engine::CurrentUserId, QStringLiteral("aLICE"));
    EXPECT_TRUE(engine::CurrentUserRank.sameAs(core::Variant::integer(2)));
    EXPECT_EQ(engine::LastUpdateTime, kNow);
    EXPECT_EQ(core::CDate(mainValue("select lastlogin from users where id=1")), kNow);
    EXPECT_TRUE(mainValue("select lastlogin from users where id=2").isNull());
    // The stamp goes to every row of that id, the one marked invalid too.
    EXPECT_EQ(core::CDate(mainValue("select lastlogin from users where id=3")), kNow);
}

TEST_F(Login, ARowWithoutARankAdmitsNobody)
{
    addUser({"norank", useraccess::HashPassword("pw"), 2});
    // UserSeed holds the rank as an int and cannot express Null, so the row is added first and
    // changed afterwards.
    engine::DbConnection.execute("update users set rank=null where userid='norank'");
    EXPECT_FALSE(runLogin([this](frmLogin& d) {
        // No text is given here, only the answer; the test then reads the flags from the last box.
        // The password is right, so the critical box is due to the missing rank, and neither the
        // globals nor lastlogin may change.
        ui.expectMsgBox(forms::vbOK);
        attempt(d, "norank", "pw");
        EXPECT_EQ(ui.last().flags, forms::vbCritical);
        EXPECT_TRUE(d.isVisible());
        forms::sim::click(d.cmdCancel);
    }));
    EXPECT_EQ(engine::CurrentUserId, kSystemUser);
    EXPECT_TRUE(core::equals(engine::CurrentUserRank, core::Variant::integer(10)));
    EXPECT_TRUE(mainValue("select lastlogin from users where userid='norank'").isNull());
}

TEST_F(Login, TheFirstRowWhosePasswordOpensIsTaken)
{
    // Ids may repeat, and the rows are tried in turn: "two" fails on the first row, opens the
    // second and stops there, giving rank 2 rather than the third row's 3.
    addUser({"sam", useraccess::HashPassword("one"), 1});
    addUser({"sam", useraccess::HashPassword("two"), 2});
    addUser({"sam", useraccess::HashPassword("two"), 3});
    EXPECT_TRUE(loginAs("sam", "two"));
    EXPECT_EQ(core::CInt(engine::CurrentUserRank), 2);
}

TEST_F(Login, LanguageOfTheRow)
{
    struct Case { core::Variant language; bool arabic; };
    // Null counts as Arabic and letter case is ignored. Any other text tried here switches Arabic
    // off, including "french", so the test is for Arabic and not for English.
    const Case cases[] = {
        {core::Variant::null(), true}, {"ARABIC", true}, {"arabic", true}, {"Arabic", true},
        {"english", false}, {"ENGLISH", false}, {"french", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString id = QStringLiteral("user%1").arg(++n);
        SCOPED_TRACE(c.language.isNull() ? "Null" : c.language.asString().toStdString());
        UserSeed seed{id, useraccess::HashPassword("pw")};
        seed.language = c.language;
        addUser(seed);
        ASSERT_TRUE(loginAs(id, "pw"));
        EXPECT_EQ(engine::ArabicMode, c.arabic);
    }
}

TEST_F(Login, FontOfTheRowOverTheBoxFont)
{
    struct Case {
        const char* what;
        core::Variant name, size, bold, colour;
        // Expected; an empty name, a size 0 or bold -1 stands for the box's own value.
        QString wantName; int wantSize; int wantBold; int32_t wantColour; bool boxColour;
    };
    // The stored values are texts and each is converted on its own. Halves round to the even
    // neighbour: 11.5 gives 12 and 10.5 gives 10. In the last case the name Tahoma is still used
    // while the three unreadable values fall back to the box.
    const Case cases[] = {
        {"all Null", core::Variant::null(), core::Variant::null(), core::Variant::null(), core::Variant::null(),
         "", 0, -1, 0, true},
        {"all given", "Tahoma", "14", "True", "16744576", "Tahoma", 14, 1, 16744576, false},
        {"half sizes go to even", "Tahoma", "11.5", "False", "255", "Tahoma", 12, 0, 255, false},
        {"half sizes go to even, down", "Tahoma", "10.5", "true", "0", "Tahoma", 10, 1, 0, false},
        {"unreadable values are ignored", "Tahoma", "big", "maybe", "blue", "Tahoma", 0, -1, 0, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString id = QStringLiteral("font%1").arg(++n);
        UserSeed seed{id, useraccess::HashPassword("pw")};
        seed.fontname = c.name;
        seed.fontsize = c.size;
        seed.fontbold = c.bold;
        seed.fontcolor = c.colour;
        addUser(seed);
        forms::Font boxFont;
        uint32_t boxColour = 0;
        ASSERT_TRUE(runLogin([&](frmLogin& d) {
            // The box's own font and colour are the fallback values, so they are taken inside the
            // script, before OK, while the dialog still exists.
            boxFont = d.txtUsername.font();
            boxColour = d.txtUsername.foreColor();
            attempt(d, id, "pw");
        }));
        EXPECT_EQ(engine::UserFontName, c.wantName.isEmpty() ? boxFont.name : c.wantName);
        EXPECT_EQ(engine::UserFontSize, c.wantSize ? c.wantSize : core::CInt(core::Variant(boxFont.size)));
        EXPECT_EQ(engine::UserFontBold, c.wantBold < 0 ? boxFont.bold : c.wantBold == 1);
        if (c.boxColour) {
            // The box's colour is a system colour code; the run holds it as a plain colour.
            const QColor q = forms::toQColor(boxColour);
            EXPECT_EQ(engine::UserFontColor, int32_t(core::RGB(q.red(), q.green(), q.blue())));
        } else {
            EXPECT_EQ(engine::UserFontColor, c.wantColour);
        }
    }
}

TEST_F(Login, AClearPasswordLogsInOnceAndIsAHashAfterwards)
{
    // The password is stored as clear text, the second one as an empty string, to show that an
    // empty stored value is a password like any other and is converted too.
    addUser({"old", core::Variant("plain"), 2});
    addUser({"blank", core::Variant(""), 1});
    EXPECT_TRUE(loginAs("old", "plain"));
    EXPECT_TRUE(loginAs("blank", ""));
    for (const char* id : {"old", "blank"}) {
        const core::Variant stored = mainValue("select [password] from users where userid=?", {db::Param::text(id)});
        EXPECT_TRUE(useraccess::IsPasswordHash(stored.asString())) << id;
        // Being a hash is not enough: it must also satisfy the current hashing settings, or the
        // next login would rewrite it again.
        EXPECT_FALSE(useraccess::NeedsRehash(stored)) << id;
    }
    // The second login goes through the hash written by the first. The blank user must now refuse
    // "x", so the converted empty password does not open to everything.
    EXPECT_TRUE(loginAs("old", "plain"));
    EXPECT_FALSE(runLogin([this](frmLogin& d) {
        ui.expectMsgBox(kInvalidLogin, forms::vbOK);
        attempt(d, "blank", "x");
        forms::sim::click(d.cmdCancel);
    }));
}

TEST_F(Login, UsersAreReadAndStampedInTheMainDatabaseDuringTheTutorial)
{
    addUser({"alice", useraccess::HashPassword("right"), 2});
    // From here the shared connection points at the sandbox, while mainValue still reads the main
    // database. Finding the stamp there shows that the login does not go through the shared
    // connection.
    useSandbox();
    EXPECT_TRUE(loginAs("alice", "right"));
    EXPECT_EQ(core::CDate(mainValue("select lastlogin from users where userid='alice'")), kNow);
}

TEST_F(Login, AFailingReadShowsItsDescriptionAndKeepsTheDialogUsable)
{
    addUser({"alice", useraccess::HashPassword("right"), 2});
    const bool ok = runLogin([&](frmLogin& d) {
        // The table is renamed inside the script, after loading has already found a valid user, so
        // the failure hits the OK press and not the load.
        engine::DbConnection.execute("alter table users rename to users_away");
        ui.expectMsgBox(forms::vbOK);
        attempt(d, "alice", "right");
        EXPECT_EQ(ui.last().flags, forms::vbCritical);
        // The error description is shown to the user, so it must not carry the typed password.
        EXPECT_FALSE(ui.last().prompt.contains("right"));
        EXPECT_TRUE(d.isVisible());
        engine::DbConnection.execute("alter table users_away rename to users");
        attempt(d, "alice", "right");
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(engine::CurrentUserId, QStringLiteral("alice"));
}

TEST_F(Login, AnUnreadableUsersTableOpensNoDoorAtLoad)
{
    // Here the table is gone before the dialog loads. A failed read must not be taken for "no
    // valid user", which would admit anyone unchecked; even the system user with an empty password
    // is refused. The table is not renamed back, since each test has its own database.
    engine::DbConnection.execute("alter table users rename to users_away");
    ui.expectMsgBox(forms::vbOK);      // the failure, not the first-user warning
    EXPECT_FALSE(runLogin([&](frmLogin& d) {
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].flags, forms::vbCritical);
        EXPECT_NE(messages()[0].prompt, kNoUserWarning);
        ui.expectMsgBox(forms::vbOK);
        attempt(d, kSystemUser, "");
        forms::sim::click(d.cmdCancel);
    }));
}

TEST_F(Login, Screenshot)
{
    addUser({"alice", useraccess::HashPassword("right"), 2});
    ASSERT_TRUE(runLogin([&](frmLogin& d) {
        // The password is filled in before the picture so that it shows the masked box in use;
        // attempt then supplies both values and closes the dialog.
        d.txtPassword.setText("right");
        EXPECT_TRUE(d.rightToLeft());
        EXPECT_TRUE(forms::saveScreenshot(d, screenshotPath("frmLogin")));
        attempt(d, "alice", "right");
    }));
}

// The labels stand see-through on the violet-to-black gradient: the password label,
// low on it, would be dark on dark purple in the default text colour.
TEST_F(Login, ThePasswordLabelReadsOverTheGradient)
{
    addUser({"alice", useraccess::HashPassword("right"), 2});
    ASSERT_TRUE(runLogin([&](frmLogin& d) {
        d.window()->grab();     // paints, as showing it does
        // The background is fetched after the grab, so that the drawing exists. The label's
        // geometry is used directly as pixel coordinates in it.
        const QImage drawing = d.background();
        auto lowest = [&](forms::Label& label) {
            auto* shown = qobject_cast<QLabel*>(label.widget());
            const QColor text = shown->palette().color(QPalette::WindowText);
            std::vector<QColor> behind;
            const QRect box = shown->geometry();
            // Every row is sampled but only each fourth column, which is enough for a gradient and
            // keeps the list short. The limits are inclusive because QRect's bottom and right are
            // the last pixels inside. The worst sample decides, so one unreadable spot fails the
            // test.
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); x += 4)
                    behind.push_back(drawing.pixelColor(x, y));
            return forms::lowestContrast(text, behind);
        };
        EXPECT_EQ(d.lblPassword.caption(), QStringLiteral("كلمة السر"));
        EXPECT_GE(lowest(d.lblPassword), forms::ReadableContrast);
        attempt(d, "alice", "right");
    }));
}

}  // namespace
