// The login dialog: loading (Arabic layout, the system's user name, the first-user
// path) and one login attempt. Users are always read from and stamped in the main
// database through a connection of its own, also while the tutorial sandbox is in use,
// and the shared state of the user is set only once the stamp is written, so a failed
// write leaves the run as it was and the dialog open for another try.
#include "access/frm_login.h"
#include "access/frm_new_user.h"
#include "access/password_hash.h"
#include "access/users_lookup.h"
#include "core/app.h"
#include "core/clock.h"
#include "core/convert.h"
#include "core/error.h"
#include "data/connection.h"
#include "data/database.h"
#include "data/recordset.h"
#include "forms/constants.h"
#include "forms/uihost.h"
#include "localisation/localize_form.h"
#include "startup/engine_state.h"
#include <QColor>
#include <optional>

using namespace useraccess;

namespace {

const QString kNoUserWarning = QStringLiteral("You have to create a user SOON!  ") + QStringLiteral("\r\n")
    + QStringLiteral("يجب عليك أن تحدد مستخدم وكلمة سر حتى تضمن الحمايه الكافيه للمعلومات في هذا البرنامج");
const QString kEmptyUserId = QStringLiteral("Invalid Password, try again!  خطأ في عملية الدخول   ");
const QString kInvalidLogin = QStringLiteral("Invalid login خطأ في عملية الدخول  ");

// The values of the users row that the login takes over.
struct UserRow {
    core::Variant id, password, rank, language, fontName, fontSize, fontBold, fontColor;
};

// Text boxes start with a system colour code; the run keeps a plain colour value.
int32_t plainColour(uint32_t colour)
{
    if (colour & 0x80000000u) {
        const QColor c = forms::toQColor(colour);
        return int32_t(core::RGB(c.red(), c.green(), c.blue()));
    }
    return int32_t(colour);
}

// A font column replaces the box's value only when it holds something that reads as
// its kind; damaged text keeps the box's value rather than stopping the login.
template <class T, class Convert>
void takeReadable(const core::Variant& column, T& target, Convert convert)
{
    if (column.isNull() || column.isEmpty())
        return;
    try {
        target = convert(column);
    } catch (const core::Error&) {
    }
}

void showFailure(const core::Error& e)
{
    forms::MsgBox(e.description(), forms::vbCritical);
}

}  // namespace

frmLogin::frmLogin() : Form(QStringLiteral("frmLogin"))
{
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmLogin::design()
{
    setCaption(QStringLiteral("Log In"));
    setBorderStyle(forms::vbFixedDialog);
    setClientSize(3840, 1560);
    centreOnScreen();

    // Labels stand clear of the background gradient.
    lblUser.setBackStyle(0);
    lblPassword.setBackStyle(0);
    lblUser.move(120, 165, 1080, 270);
    lblUser.setCaption(QStringLiteral("User"));
    txtUsername.move(1290, 120, 2400, 345);
    txtUsername.setTabIndex(0);

    lblPassword.move(120, 555, 1080, 270);
    lblPassword.setCaption(QStringLiteral("Password"));
    txtPassword.move(1290, 510, 2400, 345);
    txtPassword.setPasswordChar(QStringLiteral("*"));
    txtPassword.setTabIndex(1);

    cmdOK.move(600, 1020, 1140, 390);
    cmdOK.setCaption(QStringLiteral("OK"));
    cmdOK.setDefault(true);
    cmdOK.setTabIndex(2);

    cmdCancel.move(2100, 1020, 1140, 390);
    cmdCancel.setCaption(QStringLiteral("Cancel"));
    cmdCancel.setCancel(true);
    cmdCancel.setTabIndex(3);
}

void frmLogin::Form_Load()
{
    // The dialog speaks Arabic whatever the last user chose, until a login says otherwise.
    engine::ArabicMode = true;
    engine::LocalizeForm(*this);

    NoUsersYet = false;
    txtUsername.setText(core::osUserName());
    engine::CurrentUserId = txtUsername.text();
    OK = false;

    if (!findNoValidUser())
        return;

    forms::MsgBox(kNoUserWarning, forms::vbCritical);
    engine::UserFontName = QStringLiteral("New Roman Times");
    engine::UserFontSize = 10;
    engine::UserFontBold = true;
    engine::UserFontColor = 0;
    NoUsersYet = true;

    frmNewUser& newUser = forms::shared<frmNewUser>();
    newUser.load();
    newUser.txtUserid.setText(engine::CurrentUserId);
    newUser.show(forms::vbModal);
    if (newUser.isLoaded())
        newUser.unload();
}

// True only when the users table was read and holds no valid row. A table that cannot
// be read opens no door: the failure is shown and the dialog asks for a login.
bool frmLogin::findNoValidUser()
{
    try {
        OpenOnMainDb(QStringLiteral("select * from users where valid=true"));
        const long count = engine::SharedRecordset.recordCount();
        ReleaseSharedRecordset();
        return count < 1;
    } catch (const core::Error& e) {
        ReleaseSharedRecordset();
        showFailure(e);
        return false;
    }
}

void frmLogin::cmdOK_Click()
{
    if (NoUsersYet) {
        OK = true;
        hide();
        return;
    }

    const QString typedId = txtUsername.text();
    if (typedId.isEmpty()) {
        forms::MsgBox(kEmptyUserId, forms::vbCritical, QStringLiteral("Login"));
        txtUsername.setFocus();
        return;
    }
    const QString typedPassword = txtPassword.text();

    try {
        // Several valid rows may share an id; the first whose password opens wins.
        OpenOnMainDb(QStringLiteral("select * from users where valid=true and userid=? order by id"),
                     {db::Param::text(typedId)});
        std::optional<UserRow> row;
        db::Recordset& rs = engine::SharedRecordset;
        while (!rs.eof()) {
            if (PasswordMatches(rs.value("password"), typedPassword)) {
                row = UserRow{rs.value("id"), rs.value("password"), rs.value("rank"), rs.value("language"),
                              rs.value("fontname"), rs.value("fontsize"), rs.value("fontbold"),
                              rs.value("fontcolor")};
                break;
            }
            rs.moveNext();
        }
        if (!row) {
            forms::MsgBox(kInvalidLogin);
            txtUsername.setFocus();
            ReleaseSharedRecordset();
            return;
        }

        // The run holds the rank as a whole number; a row without one admits nobody,
        // since every rank check would let a missing rank through.
        const core::Variant rank = core::Variant::integer(core::CInt(row->rank));

        QString fontName = txtUsername.fontName();
        int16_t fontSize = core::CInt(core::Variant(txtUsername.fontSize()));
        bool fontBold = txtUsername.fontBold();
        int32_t fontColor = plainColour(txtUsername.foreColor());
        const bool arabic = row->language.isNull()
            || (row->language.isText() && core::UCase(row->language.asString()) == QLatin1String("ARABIC"));
        takeReadable(row->fontName, fontName, [](const core::Variant& v) { return core::CStr(v); });
        takeReadable(row->fontSize, fontSize, [](const core::Variant& v) { return core::CInt(v); });
        takeReadable(row->fontBold, fontBold, [](const core::Variant& v) { return core::CBool(v); });
        takeReadable(row->fontColor, fontColor, [](const core::Variant& v) { return core::CLng(v); });
        rs.close();

        // A password still kept in clear is replaced by its hash with this login.
        QString newHash;
        if (NeedsRehash(row->password))
            newHash = HashPassword(typedPassword);

        engine::LastUpdateTime = core::now();
        // A file found damaged takes no more writes: the login goes on without its record.
        if (!db::Database::writesRefused(engine::DbFilePath)) {
            db::Connection mainDb;
            mainDb.open(engine::ConnString);
            mainDb.beginTrans();
            if (!newHash.isEmpty())
                mainDb.execute(QStringLiteral("update users set [password]=? where id=?"),
                               {db::Param::text(newHash), db::Param::lng(row->id)});
            engine::SqlText = QStringLiteral("update users set lastlogin=? where userid=?");
            mainDb.execute(engine::SqlText, {db::Param::date(engine::LastUpdateTime), db::Param::text(typedId)});
            mainDb.commitTrans();
            mainDb.close();
        }

        engine::CurrentUserId = typedId;
        engine::CurrentUserRank = rank;
        engine::ArabicMode = arabic;
        engine::UserFontName = fontName;
        engine::UserFontSize = fontSize;
        engine::UserFontBold = fontBold;
        engine::UserFontColor = fontColor;
        ReleaseSharedRecordset();
    } catch (const core::Error& e) {
        ReleaseSharedRecordset();
        showFailure(e);
        return;
    }
    OK = true;
    hide();
}

void frmLogin::cmdCancel_Click()
{
    hide();
}

namespace useraccess {

bool RunLoginDialog()
{
    frmLogin dialog;
    dialog.show(forms::vbModal);
    const bool ok = dialog.OK;
    if (dialog.isLoaded())
        dialog.unload();
    return ok;
}

}  // namespace useraccess
