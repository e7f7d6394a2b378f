// The login, the new-user form, the password change and the users list: user ids,
// names, passwords and ranks. A name or id is stored as typed and found again as typed
// (a user made with a hostile id and password logs in with them), or refused with the
// form's message; nothing typed ever matches another user or adds a row it should not.
#include "hostile_fixture.h"
#include "access/frm_change_password.h"
#include "access/frm_login.h"
#include "access/frm_new_user.h"
#include "access/frm_users.h"
#include "access/password_hash.h"
#include "core/convert.h"
#include "forms/constants.h"
#include "forms/simulate.h"
#include "grid/data_grid.h"
#include "startup/engine_state.h"

using namespace hostile;
using namespace forms;

namespace {

// Types hostile texts and numbers into four forms through simulated clicks and compares the
// database before and after. The fixture gives each test the user huda with the password "old". A
// case takes a snapshot with tables(), announces the message boxes it expects, clicks, and then
// has expectOnly compare the row counts. Boxes must be announced before the click that opens them.
// The cases share forms and the engine's global state, so each one puts back the users and
// settings it changed.
const QString kAdded = QStringLiteral("User added successfully \r\nتم إضافة المستخدم الجديد بنجاج");
const QString kIdWidth = QStringLiteral("The user ID must have from 1 to 20 characters\r\nيجب أن يكون اسم المستخدم من 1 إلى 20 حرفاً");
const QString kNameWidth = QStringLiteral("The name can have at most 50 characters\r\nيجب ألا يزيد الإسم عن 50 حرفاً");
const QString kRank = QStringLiteral("The rank must be a whole number from 1 to 3\r\nيجب أن تكون الصلاحيات رقماً صحيحاً من 1 إلى 3");
const QString kInvalidLogin = QStringLiteral("Invalid login خطأ في عملية الدخول  ");
const QString kWrongCurrent = QStringLiteral("Invalid action خطأ في عملية التغيير  ");
const QString kChanged = QStringLiteral("Password changed successfull \r\nتم التغيير بنجاج");
const QString kConfirm = QStringLiteral("Are you sure? ");
// The grid ends this message with the name of the refused column, so the users list test adds
// "name" or "rank" before comparing.
const QString kGridRefusal = QStringLiteral("Invalid entry..  update cancelled  \r\n"
                                            "هذه القيمه غير مناسبه فضلا قم بإدخال شئ مناسب\r\n");
// Compared with QString::size(), which counts UTF-16 units, so a character outside the basic plane
// counts as two.
constexpr int kIdColumnWidth = 20;
constexpr int kNameColumnWidth = 50;

class AccessFields : public HostileTest {
protected:
    void SetUp() override
    {
        HostileTest::SetUp();
        // Set before the first password is hashed just below. The loops hash and check passwords
        // for each text, so a higher cost would be paid many times over.
        useraccess::setHashCost(useraccess::HashCost::Minimum);
        mainExecute("update users set [password]=? where userid='huda'",
                    {db::Param::text(useraccess::HashPassword("old"))});
    }
    // Cases use the id "newbie" again and again and count its rows, so the user added by one case
    // must be gone before the next.
    void dropAddedUsers() { engine::DbConnection.execute("delete from users where id > 1"); }
    // Returns whether the login was accepted. The handler is registered first and runs while
    // RunLoginDialog is open. With a refusal given, its message box is expected on OK; an empty
    // one means that no box may come.
    bool loginAs(const QString& id, const QString& password, const QString& refusal = QString())
    {
        ui.expectModal(QStringLiteral("frmLogin"), [&](Form& f) {
            auto& d = static_cast<frmLogin&>(f);
            d.txtUsername.setText(id);
            d.txtPassword.setText(password);
            if (!refusal.isEmpty())
                ui.expectMsgBox(refusal, vbOK);
            sim::click(d.cmdOK);
            // A refused login leaves the dialog open, and Cancel is then what ends it; after an
            // accepted one it is already closed.
            if (d.isVisible())
                sim::click(d.cmdCancel);
        });
        return useraccess::RunLoginDialog();
    }
    // The column goes into the statement as it stands, so callers pass fixed names, in brackets
    // for password.
    core::Variant huda(const QString& column)
    {
        return value("select " + column + " from users where userid='huda'");
    }
};

TEST_F(AccessFields, NewUserNamesIdsAndPasswordsAreStoredAsTypedAndLogIn)
{
    enum Field { Name, Id, Password };
    // One field at a time takes the hostile text while the other two hold plain values, so the
    // outcome can be put down to that field.
    for (const Field field : {Name, Id, Password}) {
        for (const Hostile& h : texts()) {
            SCOPED_TRACE(std::string(field == Name ? "name: " : field == Id ? "id: " : "password: ") + h.what);
            // The last login took the language of its user's row.
            engine::ArabicMode = false;
            // The login at the end of a case changes the current user, so rank and id are set
            // again before the form is shown.
            engine::CurrentUserRank = core::Variant::byte(1);
            engine::CurrentUserId = QStringLiteral("huda");
            frmNewUser& f = shared<frmNewUser>();
            f.show();
            const QString name = field == Name ? h.text : QStringLiteral("A Name");
            const QString id = field == Id ? h.text : QStringLiteral("newbie");
            const QString password = field == Password ? h.text : QStringLiteral("pw");
            f.txtUsername.setText(name);
            f.txtUserid.setText(id);
            f.txtPassword1.setText(password);
            f.txtPassword2.setText(password);
            f.ComboRank.setText("1");
            // A name of 50 units or an id of 20 is still stored; one more is refused. A password
            // has no limit here, so a long one must be taken whole.
            QString refusal;
            if (name.size() > kNameColumnWidth)
                refusal = kNameWidth;
            else if (id.size() > kIdColumnWidth)
                refusal = kIdWidth;
            const Tables before = tables();
            ui.clear();
            ui.expectMsgBox(refusal.isEmpty() ? kAdded : refusal, vbOK);
            sim::click(f.cmdOK);
            EXPECT_TRUE(ui.verifyAllUsed());
            if (!refusal.isEmpty()) {
                expectOnly(before);
                // Nothing was added, so there is no login to try and no user to drop. The next
                // case fills in every field again.
                continue;
            }
            expectOnly(before, {{"users", 1}});
            const db::Params where = {db::Param::text(id)};
            EXPECT_EQ(count("select count(*) from users where userid=?", where), 1);
            EXPECT_EQ(core::CStr(value("select name from users where userid=?", where)), name);
            const QString hash = core::CStr(value("select [password] from users where userid=?", where));
            EXPECT_TRUE(useraccess::PasswordMatches(hash, password));
            // A text of three characters or fewer could turn up in a hash by chance, so just
            // longer passwords are looked for.
            EXPECT_FALSE(password.size() > 3 && hash.contains(password));
            f.unload();

            // The new user logs in with exactly what was typed, and with nothing else.
            EXPECT_TRUE(loginAs(id, password));
            EXPECT_EQ(engine::CurrentUserId, id);
            // One character more must fail. If a long password were cut short before hashing, this
            // login would succeed.
            EXPECT_FALSE(loginAs(id, password + "x", kInvalidLogin));
            dropAddedUsers();
        }
    }
}

TEST_F(AccessFields, NewUserRanksThatAreNoWholeNumberAreRefused)
{
    engine::CurrentUserRank = core::Variant::byte(1);
    frmNewUser& f = shared<frmNewUser>();
    f.show();
    for (const Hostile& h : numbers()) {
        SCOPED_TRACE(h.what);
        f.txtUsername.setText("A Name");
        f.txtUserid.setText("newbie");
        f.txtPassword1.setText("pw");
        f.txtPassword2.setText("pw");
        // The other fields hold values that do add a user when the rank is 1, so the rank alone
        // causes the refusal.
        f.ComboRank.setText(h.text);
        const Tables before = tables();
        ui.expectMsgBox(kRank, vbOK);
        sim::click(f.cmdOK);
        EXPECT_TRUE(ui.verifyAllUsed());
        expectOnly(before);
    }
}

TEST_F(AccessFields, LoginIdsAndPasswordsNeverOpenAnotherUsersRow)
{
    for (const Hostile& h : texts()) {
        SCOPED_TRACE(h.what);
        const Tables before = tables();
        // Each text is tried as the id beside huda's real password, as the password for huda, and
        // as both. The first would succeed if the text matched her row.
        EXPECT_FALSE(loginAs(h.text, "old", kInvalidLogin));
        EXPECT_FALSE(loginAs("huda", h.text, kInvalidLogin));
        engine::ArabicMode = false;
        EXPECT_FALSE(loginAs(h.text, h.text, kInvalidLogin));
        expectOnly(before);
        // The column is still null, so none of the attempts was recorded as a login of huda.
        EXPECT_TRUE(huda("lastlogin").isNull());
    }
}

TEST_F(AccessFields, PasswordChangesTakeHostilePasswordsAsTyped)
{
    engine::CurrentUserId = QStringLiteral("huda");
    frmChangePassword& f = shared<frmChangePassword>();
    f.show();
    for (const Hostile& h : texts()) {
        SCOPED_TRACE(h.what);
        const QString stored = core::CStr(huda("[password]"));
        const Tables before = tables();
        // First the text stands as the current password, which is wrong because "old" is stored;
        // the stored hash must come through unchanged.
        f.txtPassword.setText(h.text);
        f.txtPassword1.setText("n");
        f.txtPassword2.setText("n");
        ui.expectMsgBox(kWrongCurrent, vbOK);
        sim::click(f.cmdOK);
        EXPECT_EQ(core::CStr(huda("[password]")), stored);

        f.txtPassword.setText("old");
        f.txtPassword1.setText(h.text);
        f.txtPassword2.setText(h.text);
        ui.expectMsgBox(kChanged, vbOK);
        sim::click(f.cmdOK);
        EXPECT_TRUE(ui.verifyAllUsed());
        // A change rewrites huda's row and adds none, so no table is named here.
        expectOnly(before);
        EXPECT_TRUE(useraccess::PasswordMatches(huda("[password]"), h.text));
        EXPECT_TRUE(loginAs("huda", h.text));
        engine::CurrentUserId = QStringLiteral("huda");
        // Puts "old" back, because the next text's second half types it as the current password.
        mainExecute("update users set [password]=? where userid='huda'",
                    {db::Param::text(useraccess::HashPassword("old"))});
    }
}

TEST_F(AccessFields, UsersListNamesAreStoredAsTypedAndRanksRefused)
{
    // Badr's is the row the grid shows first, so the edits at grid row 0 are his; the click on row
    // 1 then leaves it.
    mainExecute("insert into users (userid, [password], name, rank, valid) values ('badr', '', 'Badr', 2, true)");
    engine::CurrentUserRank = core::Variant::byte(3);
    engine::CurrentUserId = QStringLiteral("huda");
    // The values are the grid's column numbers, so their order has to follow its columns.
    enum Col { Id, UserId, Name, Rank };
    struct Edit { Col col; const Hostile& h; };
    std::vector<Edit> edits;
    for (const Hostile& h : texts())
        edits.push_back({Name, h});
    for (const Hostile& h : numbers())
        edits.push_back({Rank, h});
    for (const Edit& e : edits) {
        SCOPED_TRACE(std::string(e.col == Name ? "name: " : "rank: ") + e.h.what);
        frmUsers& f = shared<frmUsers>();
        f.show();
        const Tables before = tables();
        ui.clear();
        // A name of up to 50 units is the one kind of edit that ends up stored; a longer name or a
        // hostile rank must leave Badr's row as it was.
        const bool stored = e.col == Name && e.h.text.size() <= kNameColumnWidth;
        // Arabic-Indic digits are the number 123: the rank column takes it, and the rank
        // check refuses it after the question.
        const bool aNumber = e.h.text == QString::fromUtf8("\u0661\u0662\u0663");
        // A value its column cannot hold is refused as it is typed, before any question.
        const QString refusal = kGridRefusal + (e.col == Name ? "name" : "rank");
        if (!stored && !aNumber)
            ui.expectMsgBox(refusal, vbOK);
        // A refusal while typing comes during this call and is announced before it. The question
        // comes when the row is left, so it is announced after the edit and before the click.
        grid::sim::editCell(f.grdDataGrid, 0, e.col, e.h.text);
        if (stored || aNumber)
            ui.expectMsgBox(kConfirm, vbYes);
        // For 123 one click brings two boxes, the question answered with Yes and then the refusal,
        // because 123 fits the column but is not a rank from 1 to 3.
        if (aNumber)
            ui.expectMsgBox(refusal, vbOK);
        grid::sim::clickCell(f.grdDataGrid, 1, Name);
        EXPECT_TRUE(ui.verifyAllUsed());
        if (stored) {
            // A stored edit changes the user's row in place and adds one row to audit_users; a
            // refused one adds nothing there.
            expectOnly(before, {{"audit_users", 1}});
            EXPECT_EQ(core::CStr(value("select name from users where userid='badr'")), e.h.text);
        } else {
            expectOnly(before);
            EXPECT_EQ(core::CStr(value("select name from users where userid='badr'")), QStringLiteral("Badr"));
            EXPECT_EQ(core::CInt(value("select rank from users where userid='badr'")), 2);
        }
        EXPECT_TRUE(f.CloseAllowed);
        f.unload();
        // Restores the name and rank after the form is unloaded, so the next case's form starts
        // from the same row.
        mainExecute("update users set name='Badr', rank=2 where userid='badr'");
    }
}

}  // namespace
