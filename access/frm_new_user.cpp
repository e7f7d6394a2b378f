// The new-user form's checks and the addition of the row. The checks and the write
// both go to the main database on a connection of their own, so a user added while
// the tutorial sandbox is in use can log in afterwards. Values the users table would
// refuse (an empty or long user id, a long name) are turned away with a message before
// anything is compared or written; a typed rank is first compared with the ranks held,
// and one that is still no whole number from 1 to 3 is turned away after that.
#include "access/frm_new_user.h"
#include "access/password_hash.h"
#include "access/user_texts.h"
#include "access/users_lookup.h"
#include "core/clock.h"
#include "core/convert.h"
#include "core/error.h"
#include "data/recordset.h"
#include "forms/constants.h"
#include "forms/uihost.h"
#include "localisation/localize_form.h"
#include "localisation/translate.h"
#include "startup/engine_state.h"
#include <QStringList>
#include <optional>

using namespace useraccess;

namespace {

// Both limits are repeated as plain numbers in the messages of cmdOK_Click, so a change here must
// be made there too. They are compared with QString::size(), which counts UTF-16 units.
constexpr int kUserIdWidth = 20;
constexpr int kNameWidth = 50;

// The typed rank as a whole number (blanks around it allowed); none for any other text.
std::optional<qlonglong> wholeNumberOf(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

}  // namespace

frmNewUser::frmNewUser() : Form(QStringLiteral("frmNewUser"))
{
    ComboRank.Click = [this] { ComboRank_Click(); };
    // The box accepts typing as well as picking, so both events lead to the same handler and the
    // rights text follows either.
    ComboRank.Change = [this] { ComboRank_Click(); };
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    mnuExit.Click = [this] { mnuExit_Click(); };
}

void frmNewUser::design()
{
    setCaption(QStringLiteral("New User"));
    setBorderStyle(forms::vbFixedDialog);
    setClientSize(5400, 3900);
    centreOnScreen();

    // Labels stand clear of the background gradient.
    for (forms::Label* label : {&lblName, &lblUserid, &lblPassword1, &lblPassword2, &lblRank})
        label->setBackStyle(0);

    lblName.move(120, 165, 1920, 270);
    lblName.setCaption(QStringLiteral("Name"));
    txtUsername.move(2160, 120, 3120, 345);
    txtUsername.setTabIndex(0);

    lblUserid.move(120, 585, 1920, 270);
    lblUserid.setCaption(QStringLiteral("User ID"));
    txtUserid.move(2160, 540, 2160, 345);
    txtUserid.setTabIndex(1);

    lblPassword1.move(120, 1005, 1920, 270);
    lblPassword1.setCaption(QStringLiteral("Password"));
    txtPassword1.move(2160, 960, 2160, 345);
    txtPassword1.setPasswordChar(QStringLiteral("*"));
    txtPassword1.setTabIndex(2);

    lblPassword2.move(120, 1425, 1920, 270);
    lblPassword2.setCaption(QStringLiteral("Password Verify"));
    txtPassword2.move(2160, 1380, 2160, 345);
    txtPassword2.setPasswordChar(QStringLiteral("*"));
    txtPassword2.setTabIndex(3);

    lblRank.move(120, 1845, 1920, 270);
    lblRank.setCaption(QStringLiteral("Rank"));
    ComboRank.move(2160, 1800, 900, 345);
    ComboRank.setTabIndex(4);
    rights.move(3240, 1845, 2040, 1440);
    rights.setCaption(QString());

    cmdOK.move(2760, 3390, 1140, 390);
    cmdOK.setCaption(QStringLiteral("OK"));
    cmdOK.setDefault(true);
    cmdOK.setTabIndex(5);
    cmdCancel.move(4140, 3390, 1140, 390);
    cmdCancel.setCaption(QStringLiteral("Cancel"));
    cmdCancel.setCancel(true);
    cmdCancel.setTabIndex(6);

    mnuExit.setCaption(QStringLiteral("Exit"));
}

void frmNewUser::Form_Load()
{
    engine::LocalizeForm(*this);
    ComboRank.addItem(QStringLiteral("1"));
    ComboRank.addItem(QStringLiteral("2"));
    ComboRank.addItem(QStringLiteral("3"));
    // The list counts from zero, so index 2 is the third item and the form opens with rank 3.
    ComboRank.setText(ComboRank.list(2));
    // Called directly so that the rights text is filled at load, whether or not setting the text
    // raises an event.
    ComboRank_Click();
}

void frmNewUser::ComboRank_Click()
{
    static const char* const lower[] = {"add", "delete", "modify", "view", "reports"};
    static const char* const capitalised[] = {"Add", "Delete", "Modify", "View", "Reports"};
    const QString rank = ComboRank.text();
    QStringList lines;
    if (rank == QLatin1String("1")) {
        lines << engine::Translate(QStringLiteral("view"));
    } else if (rank == QLatin1String("2")) {
        if (engine::ArabicMode) {
            for (int i = 2; i < 5; ++i)
                lines << engine::Translate(QString::fromLatin1(lower[i]));
        } else {
            for (const char* word : capitalised)
                lines << QString::fromLatin1(word);
        }
    } else if (rank == QLatin1String("3")) {
        for (const char* word : lower)
            lines << engine::Translate(QString::fromLatin1(word));
    } else {
        // While the box holds something else, such as "7" or nothing, the label keeps the rights
        // of the last rank that matched. Refusing such a text is left to rankOf when OK is
        // pressed.
        return;
    }
    rights.setCaption(lines.join(kLineBreak));
}

void frmNewUser::cmdOK_Click()
{
    OK = false;
    if (txtUsername.text().isEmpty()) {
        forms::MsgBox(Bilingual("You have to enter the full name of this new user",
                                "يجب إدخال الإسم الحقيقي لهذا المستخدم"));
        txtUsername.setFocus();
        return;
    }

    try {
        // Loaded at every press that has a name, also one that a later check refuses.
        LoadMaxUserRank();

        if (txtUsername.text().size() > kNameWidth) {
            forms::MsgBox(Bilingual("The name can have at most 50 characters", "يجب ألا يزيد الإسم عن 50 حرفاً"));
            txtUsername.setFocus();
            return;
        }
        const QString userId = txtUserid.text();
        if (userId.isEmpty() || userId.size() > kUserIdWidth) {
            forms::MsgBox(Bilingual("The user ID must have from 1 to 20 characters",
                                    "يجب أن يكون اسم المستخدم من 1 إلى 20 حرفاً"));
            txtUserid.setFocus();
            return;
        }

        const core::Variant sameId = ReadOneValue(QStringLiteral("select count(*) as n from users where userid=?"),
                                                  QStringLiteral("n"), {db::Param::text(userId)});
        if (core::CLng(sameId) > 0) {
            forms::MsgBox(Bilingual("User already used, choose another one",
                                    "هذا الإسم مستخدم حالياً فضلاً قم بإختيار إسم آخر  "));
            txtUserid.setFocus();
            return;
        }

        // Only a whole number can be compared with the ranks held; what it is compared
        // with decides which box answers a rank out of reach.
        const std::optional<qlonglong> typedRank = wholeNumberOf(ComboRank.text());
        const core::Variant typed = typedRank ? core::Variant(double(*typedRank)) : core::Variant();
        if (typedRank && !engine::MaxUserRank.isNull() && core::lessThan(engine::MaxUserRank, typed)) {
            forms::MsgBox(Bilingual("You need to lower the rank.. too high!",
                                    "يجب عليك تقليل الصلاحيات وأن لا تتفوق على المستخدم الرئيس"));
            ComboRank.setFocus();
            return;
        }
        if (typedRank && core::lessThan(engine::CurrentUserRank, engine::MaxUserRank)
            && core::lessThan(engine::CurrentUserRank, typed)) {
            forms::MsgBox(Bilingual("You cannot give higher rank than yours",
                                    "لا تستطيع منح صلاحيات أعلى من صلاحياتك أنت"));
            return;
        }
        // The ranks a user can hold; the table would refuse anything else.
        if (!typedRank || *typedRank < 1 || *typedRank > 3) {
            forms::MsgBox(Bilingual("The rank must be a whole number from 1 to 3",
                                    "يجب أن تكون الصلاحيات رقماً صحيحاً من 1 إلى 3"));
            ComboRank.setFocus();
            return;
        }
        const core::Variant rank = core::Variant::byte(uint8_t(*typedRank));
        if (txtPassword1.text() != txtPassword2.text()) {
            forms::MsgBox(Bilingual("An error occured...! ", "حدث خطأ في عملية الإضافه"));
            txtUserid.setFocus();
            return;
        }
        if (txtPassword1.text().isEmpty() && !ConfirmBlankPassword())
            return;

        const QString hash = HashPassword(txtPassword1.text());
        engine::LastUpdateTime = core::now();
        engine::SharedRecordset = db::Recordset();
        engine::SharedRecordset.open(QStringLiteral("users"), engine::ConnString, db::adOpenKeyset,
                                     db::adLockOptimistic, db::adCmdTable);
        db::Recordset& rs = engine::SharedRecordset;
        rs.addNew();
        rs.setValue("userid", userId);
        rs.setValue("password", hash);
        rs.setValue("name", txtUsername.text());
        rs.setValue("rank", rank);
        rs.setValue("language", "ARABIC");
        rs.setValue("createdon", engine::LastUpdateTime);
        rs.setValue("createdby", engine::CurrentUserId);
        rs.setValue("valid", true);
        rs.setValue("fontname", "Arial");
        rs.setValue("fontsize", "8");
        rs.setValue("fontbold", "true");
        rs.setValue("fontcolor", "0");
        rs.update();
        ReleaseSharedRecordset();
    } catch (const core::Error& e) {
        // A row begun but not saved is dropped with the recordset.
        ReleaseSharedRecordset();
        forms::MsgBox(e.description(), forms::vbCritical);
        return;
    }

    OK = true;
    forms::MsgBox(Bilingual("User added successfully ", "تم إضافة المستخدم الجديد بنجاج"));
}

void frmNewUser::cmdCancel_Click()
{
    // The form is only hidden, so its shared instance stays loaded; the login dialog checks for
    // that after the modal show and unloads it.
    hide();
}

void frmNewUser::mnuExit_Click()
{
    unload();
}
