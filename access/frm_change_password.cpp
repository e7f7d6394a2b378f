// The password change's checks and its write. The lookup and the update both go to the
// main database on a connection of their own, so a change made during the tutorial is
// the one the next login asks for; success is reported only when a row took the hash.
#include "access/frm_change_password.h"
#include "access/password_hash.h"
#include "access/user_texts.h"
#include "access/users_lookup.h"
#include "core/error.h"
#include "data/connection.h"
#include "data/recordset.h"
#include "forms/constants.h"
#include "forms/uihost.h"
#include "localisation/localize_form.h"
#include "startup/engine_state.h"

using namespace useraccess;

namespace {


// Whether the typed password opens one of the rows of the user id (valid or not).
bool currentPasswordMatches(const QString& typed)
{
    // The user id is bound as a parameter, so a quote in it stays part of the value and cannot
    // change the statement.
    OpenOnMainDb(QStringLiteral("select password from users where userid=?"),
                 {db::Param::text(engine::CurrentUserId)});
    bool matches = false;
    db::Recordset& rs = engine::SharedRecordset;
    // The loop ends at the first row that matches. With no rows at all it never runs and matches
    // stays false, so an id missing from the table is answered like a wrong password.
    while (!rs.eof() && !matches) {
        matches = PasswordMatches(rs.value("password"), typed);
        rs.moveNext();
    }
    // A read that throws skips this line, which is why the catch in cmdOK_Click releases the
    // shared recordset as well.
    ReleaseSharedRecordset();
    return matches;
}

}  // namespace

frmChangePassword::frmChangePassword() : Form(QStringLiteral("frmChangePassword"))
{
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    mnuExit.Click = [this] { mnuExit_Click(); };
}

void frmChangePassword::design()
{
    setCaption(QStringLiteral("Change Password"));
    setBorderStyle(forms::vbFixedDialog);
    setClientSize(5400, 2520);
    centreOnScreen();

    const struct { forms::Label* label; forms::TextBox* box; const char* caption; } rows[] = {
        {&lblPassword, &txtPassword, "Password"},
        {&lblPassword1, &txtPassword1, "New Password"},
        {&lblPassword2, &txtPassword2, "New Password Verify"},
    };
    int top = 150;
    int tab = 0;
    // Each pass moves 450 down, so the boxes start at 150, 600 and 1050, with each label 45 lower
    // to line up with its text. The tab counter runs on into the buttons: boxes 0 to 2, OK 3,
    // Cancel 4.
    for (const auto& r : rows) {
        r.label->setBackStyle(0);
        r.label->move(120, top + 45, 2280, 270);
        r.label->setCaption(QString::fromLatin1(r.caption));
        r.box->move(2520, top, 2760, 345);
        r.box->setPasswordChar(QStringLiteral("*"));
        r.box->setTabIndex(tab++);
        top += 450;
    }

    cmdOK.move(2760, 1680, 1140, 390);
    cmdOK.setCaption(QStringLiteral("OK"));
    cmdOK.setDefault(true);
    cmdOK.setTabIndex(tab++);
    cmdCancel.move(4140, 1680, 1140, 390);
    cmdCancel.setCaption(QStringLiteral("Cancel"));
    cmdCancel.setCancel(true);
    cmdCancel.setTabIndex(tab++);

    mnuExit.setCaption(QStringLiteral("Exit"));
}

void frmChangePassword::Form_Load()
{
    engine::LocalizeForm(*this);
}

void frmChangePassword::cmdOK_Click()
{
    try {
        if (!currentPasswordMatches(txtPassword.text())) {
            forms::MsgBox(QString::fromUtf8("Invalid action خطأ في عملية التغيير  "));
            txtPassword.setFocus();
            return;
        }
        // The comparison is exact, letter case included. Two empty boxes count as equal and so
        // reach the blank-password question below.
        if (txtPassword1.text() != txtPassword2.text()) {
            forms::MsgBox(Bilingual("Make sure of the new password ", "لإختلاف الكلمتين حدث خطأ في عملية التغيير"));
            txtPassword1.setFocus();
            return;
        }
        if (txtPassword1.text().isEmpty() && !ConfirmBlankPassword())
            return;

        const QString hash = HashPassword(txtPassword1.text());
        engine::SqlText = QStringLiteral("update users set [password]=? where userid=?");
        db::Connection mainDb;
        mainDb.open(engine::ConnString);
        // Values bind in the order of the question marks: hash first, then id. The update goes by
        // userid, so rows sharing the id all take the new hash, just as the check above accepts
        // the password of any of them.
        const int changed = mainDb.execute(engine::SqlText, {db::Param::text(hash),
                                                             db::Param::text(engine::CurrentUserId)});
        mainDb.close();
        // Zero rows means that nothing was stored, so the success message must not follow; two
        // rows sharing the id still count as a success.
        if (changed < 1) {
            forms::MsgBox(Bilingual("The password was not changed: no user has this user ID",
                                    "لم تتغير كلمة السر: لا يوجد مستخدم بهذا الإسم"),
                          forms::vbCritical);
            return;
        }
    } catch (const core::Error& e) {
        ReleaseSharedRecordset();
        forms::MsgBox(e.description(), forms::vbCritical);
        return;
    }
    forms::MsgBox(Bilingual("Password changed successfull ", "تم التغيير بنجاج"));
}

void frmChangePassword::cmdCancel_Click()
{
    LoginSucceeded = false;
    // Hiding keeps the form loaded, while mnuExit_Click unloads it.
    hide();
}

void frmChangePassword::mnuExit_Click()
{
    unload();
}
