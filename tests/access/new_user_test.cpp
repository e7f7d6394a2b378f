// The new-user form: its checks in order with their focus, the refusal of values the
// users table cannot hold, the row it adds, the blank-password question, the rights
// caption, the shared instance's Cancel and Exit, and where the row is written.
#include "access/frm_new_user.h"
#include "access/password_hash.h"
#include "access_fixture.h"
#include "core/convert.h"
#include "forms/constants.h"
#include "forms/screenshot.h"
#include "forms/simulate.h"
#include "startup/engine_state.h"

namespace {

const QString kAdded = QStringLiteral("User added successfully \r\nتم إضافة المستخدم الجديد بنجاج");
const QString kUsed = QStringLiteral("User already used, choose another one\r\nهذا الإسم مستخدم حالياً فضلاً قم بإختيار إسم آخر  ");
const QString kTooHigh = QStringLiteral("You need to lower the rank.. too high!\r\nيجب عليك تقليل الصلاحيات وأن لا تتفوق على المستخدم الرئيس");
const QString kAboveYours = QStringLiteral("You cannot give higher rank than yours\r\nلا تستطيع منح صلاحيات أعلى من صلاحياتك أنت");
const QString kNoName = QStringLiteral("You have to enter the full name of this new user\r\nيجب إدخال الإسم الحقيقي لهذا المستخدم");
// The wording is general, but this is the box for two passwords that differ.
const QString kMismatch = QStringLiteral("An error occured...! \r\nحدث خطأ في عملية الإضافه");
const QString kRankRange = QStringLiteral("The rank must be a whole number from 1 to 3\r\nيجب أن تكون الصلاحيات رقماً صحيحاً من 1 إلى 3");
const QString kBlank = QStringLiteral("Are you sure you want to use a blank password?\r\nهل أنت متأكد بأنك تريد إستخدام كلمة سر فارغه؟؟");

// The defaults form an entry that passes the form's own checks, so a case can name just the field
// it breaks, as in {.rank = "0"}. Designated fields must keep this order of declaration.
struct Entry {
    QString name = "New Person";
    QString id = "newbie";
    QString password1 = "pw";
    QString password2 = "pw";
    QString rank = "1";
};

class NewUser : public AccessTest {
protected:
    // All tests work on the one shared instance. Showing it after Cancel brings back the old
    // texts, showing it after an unload starts afresh, and the reference stays usable across both.
    frmNewUser& open()
    {
        frmNewUser& f = forms::shared<frmNewUser>();
        f.show();
        return f;
    }
    // All five fields are set each time, so nothing from an earlier case remains in the form.
    static void fill(frmNewUser& f, const Entry& e)
    {
        f.txtUsername.setText(e.name);
        f.txtUserid.setText(e.id);
        f.txtPassword1.setText(e.password1);
        f.txtPassword2.setText(e.password2);
        f.ComboRank.setText(e.rank);
    }
    // Queues the box and then clicks, because the box appears during the click. When OK shows two
    // boxes, the test queues the first itself and leaves the second to this helper.
    void press(frmNewUser& f, const QString& message, int answer = forms::vbOK)
    {
        ui.expectMsgBox(message, answer);
        forms::sim::click(f.cmdOK);
    }
};

TEST_F(NewUser, ChecksRunInOrderAndPutTheFocusWhereTheyShould)
{
    // Alice holds the highest rank, 2, which the rank cases below are measured against. Ghost is
    // marked invalid, yet the id stays taken.
    addUser({"alice", useraccess::HashPassword("a"), 2});
    addUser({"Ghost", useraccess::HashPassword("g"), 1, false});
    frmNewUser& f = open();
    struct Case {
        const char* what; Entry entry; int currentRank; QString message; forms::Control* focus;
    };
    // Every case also breaks each check after its own, so only the first failing one speaks.
    const Case cases[] = {
        {"name empty", {"", "ALICE", "x", "y", "3"}, 10, kNoName, &f.txtUsername},
        {"id of a user, other case", {"N", "ALICE", "x", "y", "3"}, 10, kUsed, &f.txtUserid},
        {"id of a user marked invalid", {"N", "ghost", "x", "y", "3"}, 10, kUsed, &f.txtUserid},
        {"rank above the highest held", {"N", "carol", "x", "y", "3"}, 1, kTooHigh, &f.ComboRank},
        {"rank above the creator's", {"N", "carol", "x", "y", "2"}, 1, kAboveYours, &f.cmdOK},
        {"passwords differ", {"N", "carol", "x", "y", "1"}, 1, kMismatch, &f.txtUserid},
        {"the highest rank held may give it", {"N", "carol", "x", "y", "2"}, 2, kMismatch, &f.txtUserid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::CurrentUserRank = core::Variant::byte(uint8_t(c.currentRank));
        fill(f, c.entry);
        press(f, c.message);
        EXPECT_EQ(f.activeControl(), c.focus);
        // OK tells the caller whether a user was added, so a refused press must leave it false.
        EXPECT_FALSE(f.OK);
        EXPECT_EQ(f.txtUserid.text(), c.entry.id);
        EXPECT_TRUE(f.isVisible());
    }
    EXPECT_EQ(userRows(), 2);
    EXPECT_EQ(core::CInt(engine::MaxUserRank), 2);
}

TEST_F(NewUser, ValuesTheTableCannotHoldAreRefusedBeforeAnythingIsWritten)
{
    const QString rankMessage = kRankRange;
    const QString idMessage = "The user ID must have from 1 to 20 characters\r\nيجب أن يكون اسم المستخدم من 1 إلى 20 حرفاً";
    const QString nameMessage = "The name can have at most 50 characters\r\nيجب ألا يزيد الإسم عن 50 حرفاً";
    // The table is empty, so there is no highest rank to compare with. That is why 4 and 300 get
    // the range message here, while with a rank 3 user present they are called too high.
    frmNewUser& f = open();
    struct Case { const char* what; Entry entry; QString message; forms::Control* focus; };
    const Case cases[] = {
        {"rank not a number", {.rank = "abc"}, rankMessage, &f.ComboRank},
        {"rank 0", {.rank = "0"}, rankMessage, &f.ComboRank},
        {"rank 4", {.rank = "4"}, rankMessage, &f.ComboRank},
        {"rank 300", {.rank = "300"}, rankMessage, &f.ComboRank},
        {"rank with decimals", {.rank = "2.5"}, rankMessage, &f.ComboRank},
        {"rank negative", {.rank = "-1"}, rankMessage, &f.ComboRank},
        {"rank empty", {.rank = ""}, rankMessage, &f.ComboRank},
        {"user id of 21 characters", {.id = QString(21, 'u')}, idMessage, &f.txtUserid},
        {"user id empty", {.id = ""}, idMessage, &f.txtUserid},
        {"name of 51 characters", {.name = QString(51, 'n')}, nameMessage, &f.txtUsername},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset to a default Variant rather than to Null, so that the Null found after the press
        // comes from this press's own read and not from the case before.
        engine::MaxUserRank = core::Variant();
        fill(f, c.entry);
        press(f, c.message);
        EXPECT_EQ(f.activeControl(), c.focus);
        // A press with a name loads the highest rank before any of these refusals.
        EXPECT_TRUE(engine::MaxUserRank.isNull());
    }
    EXPECT_EQ(userRows(), 0);

    // The same two-language box in the Arabic interface.
    engine::ArabicMode = true;
    fill(f, {.rank = "x"});
    press(f, kRankRange);

    // The widths themselves are accepted.
    fill(f, {.name = QString(50, 'n'), .id = QString(20, 'u'), .rank = " 2 "});
    // The widest values allowed, 50 and 20 characters, pass where 51 and 21 were refused, and the
    // blanks around the rank are ignored: " 2 " is stored as 2.
    press(f, kAdded);
    EXPECT_EQ(core::CInt(mainValue("select rank from users")), 2);
}

TEST_F(NewUser, ATypedRankAboveTheHighestHeldIsTooHighInBothLanguages)
{
    addUser({"alice", useraccess::HashPassword("a"), 3});
    frmNewUser& f = open();
    struct Case { const char* rank; int currentRank; QString message; };
    // The highest held rank, 3, is compared first: 4, 9 and 300 exceed it, and 9 gets this message
    // although it also exceeds the creator's 1. Values that do not exceed it, or are no number,
    // fall through to the range message.
    const Case cases[] = {
        {"4", 3, kTooHigh},
        {"9", 1, kTooHigh},          // before the creator's own rank is looked at
        {"300", 3, kTooHigh},
        {"0", 3, kRankRange},        // what no user can hold at all
        {"2.5", 3, kRankRange},
        {"x", 3, kRankRange},
    };
    // The texts carry both languages at once, so switching the interface must not change which box
    // appears.
    for (bool arabic : {false, true}) {
        engine::ArabicMode = arabic;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.rank) + (arabic ? " ar" : " en"));
            engine::CurrentUserRank = core::Variant::byte(uint8_t(c.currentRank));
            fill(f, {.rank = c.rank});
            press(f, c.message);
            EXPECT_EQ(f.activeControl(), &f.ComboRank);
            // Refusals are plain boxes; the critical flag is kept for failures of the database.
            EXPECT_EQ(ui.last().flags, forms::vbOKOnly);
        }
    }
    EXPECT_EQ(userRows(), 1);
}

TEST_F(NewUser, AddsTheRowWithTheDefaultLanguageAndFont)
{
    // This id has no row of its own; it is only copied into createdby, which is checked below.
    engine::CurrentUserId = "creator";
    frmNewUser& f = open();
    fill(f, {"Huda Nasser", "huda", "her secret", "her secret", "1"});
    press(f, kAdded);
    EXPECT_TRUE(f.OK);
    EXPECT_TRUE(engine::MaxUserRank.isNull());   // read before this row was added

    db::Recordset rs;
    // Opened through the connection string instead of the shared connection, so the row is read
    // back independently of it.
    rs.open("select * from users", engine::ConnString, db::adOpenStatic, db::adLockReadOnly);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value("userid").asString(), QStringLiteral("huda"));
    EXPECT_TRUE(useraccess::IsPasswordHash(rs.value("password").asString()));
    // The hash cannot be compared with a fixed text, so it is checked by matching the password
    // against it.
    EXPECT_TRUE(useraccess::PasswordMatches(rs.value("password"), "her secret"));
    EXPECT_EQ(rs.value("name").asString(), QStringLiteral("Huda Nasser"));
    EXPECT_EQ(core::CInt(rs.value("rank")), 1);
    EXPECT_EQ(rs.value("language").asString(), QStringLiteral("ARABIC"));
    EXPECT_EQ(core::CDate(rs.value("createdon")), kNow);
    EXPECT_EQ(rs.value("createdby").asString(), QStringLiteral("creator"));
    EXPECT_TRUE(core::CBool(rs.value("valid")));
    EXPECT_EQ(rs.value("fontname").asString(), QStringLiteral("Arial"));
    // The font settings are stored as texts, the same form in which the login reads and converts
    // them.
    EXPECT_EQ(rs.value("fontsize").asString(), QStringLiteral("8"));
    EXPECT_EQ(rs.value("fontbold").asString(), QStringLiteral("true"));
    EXPECT_EQ(rs.value("fontcolor").asString(), QStringLiteral("0"));
    EXPECT_TRUE(rs.value("lastlogin").isNull());
    EXPECT_TRUE(rs.value("lastupdate").isNull());
    rs.close();

    // The form stays open with what was typed; OK again finds the id taken.
    press(f, kUsed);
    // A second user is checked against the first one's rank, now the highest held.
    fill(f, {"Omar", "omar", "o", "o", "2"});
    // Huda's rank 1 is now the highest held. Rank 2 is therefore refused even though the table
    // started empty, and MaxUserRank is read again on each press instead of keeping its earlier
    // Null.
    press(f, kTooHigh);
    EXPECT_EQ(core::CInt(engine::MaxUserRank), 1);
    fill(f, {"Omar", "omar", "o", "o", "1"});
    press(f, kAdded);
    EXPECT_EQ(userRows(), 2);
}

TEST_F(NewUser, ABlankPasswordIsStoredHashedOnlyAfterYes)
{
    frmNewUser& f = open();
    fill(f, {"Blank", "blank", "", "", "2"});
    // Answering No must end the press before anything is written, with no second box.
    press(f, kBlank, forms::vbNo);
    EXPECT_EQ(userRows(), 0);
    EXPECT_FALSE(f.OK);
    // The question comes before the success message, so it is queued first and press adds the
    // second box.
    ui.expectMsgBox(kBlank, forms::vbYes);
    press(f, kAdded);
    const core::Variant stored = mainValue("select [password] from users where userid='blank'");
    EXPECT_TRUE(useraccess::IsPasswordHash(stored.asString()));
    // An empty password is hashed like any other, so the column never holds an empty text for it.
    EXPECT_TRUE(useraccess::PasswordMatches(stored, ""));
}

TEST_F(NewUser, RightsCaptionFollowsTheRankText)
{
    struct Case { bool arabic; QString rank; QString caption; };
    // Captions are compared exactly, so letter case, line breaks and the order of the rights all
    // count, and they differ between the two languages.
    const Case cases[] = {
        {false, "1", "view"},
        {false, "2", "Add\r\nDelete\r\nModify\r\nView\r\nReports"},
        {false, "3", "add\r\ndelete\r\nmodify\r\nview\r\nreports"},
        {true, "1", "مشاهده"},
        {true, "2", "تعديل\r\nمشاهده\r\nكشوفات"},
        {true, "3", "إضافه\r\nحذف\r\nتعديل\r\nمشاهده\r\nكشوفات"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank.toStdString() + (c.arabic ? " Arabic" : " English"));
        engine::ArabicMode = c.arabic;
        frmNewUser& f = open();
        EXPECT_EQ(f.ComboRank.text(), QStringLiteral("3"));
        f.ComboRank.setText(c.rank);
        EXPECT_EQ(f.rights.caption(), c.caption);
        // A rank without a caption of its own leaves the last one standing instead of clearing it.
        f.ComboRank.setText("7");
        EXPECT_EQ(f.rights.caption(), c.caption);
        // Picking from the list changes the text by another way than typing; the typed rank must
        // still win afterwards.
        forms::sim::pickItem(f.ComboRank, 2);
        f.ComboRank.setText(c.rank);
        EXPECT_EQ(f.rights.caption(), c.caption);
        // The next case needs a fresh load, to take up its own language and to start at rank 3
        // again.
        f.unload();
    }
}

TEST_F(NewUser, CancelHidesAndKeepsTheTextsExitStartsAfresh)
{
    frmNewUser& f = open();
    fill(f, {"Kept", "kept", "p", "p", "2"});
    forms::sim::click(f.cmdCancel);
    EXPECT_FALSE(f.isVisible());
    // Hidden but still loaded is what lets the next showing bring back the typed texts, passwords
    // included.
    EXPECT_TRUE(f.isLoaded());
    open();
    EXPECT_EQ(f.txtUsername.text(), QStringLiteral("Kept"));
    EXPECT_EQ(f.txtPassword1.text(), QStringLiteral("p"));
    EXPECT_EQ(f.ComboRank.text(), QStringLiteral("2"));
    forms::sim::choose(f.mnuExit);
    EXPECT_FALSE(f.isLoaded());
    open();
    EXPECT_EQ(f.txtUsername.text(), QString());
    EXPECT_EQ(f.ComboRank.text(), QStringLiteral("3"));
    // The list is filled on load, so a count of 3 after reloading shows that the items were not
    // added a second time.
    EXPECT_EQ(f.ComboRank.listCount(), 3);
    EXPECT_EQ(userRows(), 0);
}

TEST_F(NewUser, TheRowGoesToTheMainDatabaseDuringTheTutorial)
{
    useSandbox();
    frmNewUser& f = open();
    fill(f, {"Tutor", "tutor", "t", "t", "3"});
    press(f, kAdded);
    EXPECT_EQ(userRows(), 1);
    db::Recordset sandbox;
    // Passing the shared connection reads the sandbox, whereas userRows counts in the main
    // database; the row must be in the latter only.
    sandbox.open("select count(*) from users", &engine::DbConnection);
    EXPECT_EQ(sandbox.field(0).value().asInt(), 0);
}

TEST_F(NewUser, FailuresShowTheirDescriptionAndWriteNothing)
{
    frmNewUser& f = open();
    // The creator's id is wider than the column: the table refuses the row.
    engine::CurrentUserId = QString(25, 'c');
    fill(f, {"Someone", "someone", "s", "s", "3"});
    ui.expectMsgBox(forms::vbOK);
    forms::sim::click(f.cmdOK);
    EXPECT_EQ(ui.last().flags, forms::vbCritical);
    // The row being written contains the password hash, so the description shown must not repeat
    // any of it.
    EXPECT_FALSE(ui.last().prompt.contains("$argon2id$"));
    EXPECT_FALSE(f.OK);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(userRows(), 0);

    // An unreadable table: the description, and the form stays usable.
    engine::CurrentUserId = "creator";
    // This time reading the table fails, before any row is written.
    engine::DbConnection.execute("alter table users rename to users_away");
    ui.expectMsgBox(forms::vbOK);
    forms::sim::click(f.cmdOK);
    EXPECT_EQ(ui.last().flags, forms::vbCritical);
    engine::DbConnection.execute("alter table users_away rename to users");
    // Nothing is filled in again: the entries survived both failures, and the same press succeeds
    // once the table is back.
    press(f, kAdded);
}

TEST_F(NewUser, Screenshots)
{
    for (bool arabic : {true, false}) {
        // Language and font are set before the form opens, and the form is unloaded after each
        // picture, so that each round is laid out from the start in its own direction.
        engine::ArabicMode = arabic;
        engine::UserFontName = "Arial";
        engine::UserFontSize = 10;
        frmNewUser& f = open();
        fill(f, {"Fatima Ali", "fatima", "secret", "secret", "2"});
        EXPECT_EQ(f.caption(), QStringLiteral("New User"));
        EXPECT_EQ(f.rightToLeft(), arabic);
        EXPECT_TRUE(forms::saveScreenshot(f, screenshotPath(arabic ? "frmNewUser-ar" : "frmNewUser-en")));
        f.unload();
    }
}

}  // namespace
