// The main road as a person travels it: a fresh program folder and configuration
// folder; the first start creates the database and, through the first-user path, the
// user, who picks a font (and on the English road switches the language); the next
// start logs that user in; the main window opens; two members are added in the
// register, reached through the maintenance menu; a revenue of 8000 is divided and
// recorded, then an expense; the share rows are seen in the ledger browser and in a
// member's statement; the rows in the file are checked; Exit ends the program with
// nothing more written. Each start runs the program's own start-up and message loop,
// with the real forms plugged in.
#include "shell/frm_main.h"
#include "shell/main_window.h"
#include "access/frm_login.h"
#include "access/frm_new_user.h"
#include "access/password_hash.h"
#include "entry/frm_expense.h"
#include "entry/frm_revenue.h"
#include "members/frm_members.h"
#include "browser/frm_changes.h"
#include "statements/frm_reports.h"
#include "statements/frm_statement.h"
#include "statements/report_layouts.h"
#include "localisation/translate.h"
#include "core/convert.h"
#include "data/connection.h"
#include "data/recordset.h"
#include "forms/application.h"
#include "forms/constants.h"
#include "forms/screenshot.h"
#include "forms/scriptedui.h"
#include "forms/simulate.h"
#include "startup/connection_strings.h"
#include "startup/engine_state.h"
#include "startup/form_hooks.h"
#include "startup/main_sequence.h"
#include "registry/db_password.h"
#include "tests/support/pdf_pages.h"
#include "tests/support/program_folder.h"
#include "tests/support/unhandled_errors.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

using namespace forms;

namespace {

const QString kUser = QStringLiteral("huda");
const QString kPassword = QStringLiteral("her secret");
const QString kNoUserYet = QStringLiteral("You have to create a user SOON!  \r\n"
                                          "يجب عليك أن تحدد مستخدم وكلمة سر حتى تضمن الحمايه الكافيه للمعلومات في هذا البرنامج");
const QString kUserAdded = QStringLiteral("User added successfully \r\nتم إضافة المستخدم الجديد بنجاج");
const QString kEntrySucceeded = QStringLiteral("Successful Entry تم إدخال المبلغ بنجاح");

struct Road {
    const char* name;
    bool arabic;
    double fontSize;      // chosen in the font dialog of the first run
    bool tooLarge;
};

void PrintTo(const Road& road, std::ostream* os)
{
    *os << road.name;
}

class MainRoad : public ::testing::TestWithParam<Road>, public test_support::ProgramFolder {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ProgramFolder::setUp());
        qputenv("USER", kUser.toUtf8());
        useraccess::setHashCost(useraccess::HashCost::Minimum);
        ui.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        useUi = std::make_unique<ScopedUiHost>(ui);
        engine::setLoginDialog(&useraccess::RunLoginDialog);
        engine::setMainWindow(&shell::ShowMainWindow);
    }

    void TearDown() override
    {
        EXPECT_TRUE(ui.verifyAllUsed());
        engine::setLoginDialog({});
        engine::setMainWindow({});
        Application::resetForTests();
        releaseAllShared();
        engine::ResetSharedState();
        useUi.reset();
        ProgramFolder::tearDown();
    }

    // One start of the program as a fresh process makes it: start-up, then the message
    // loop, in which drive acts on the main window once it is shown. Returns the exit
    // status; the program must end by itself.
    int start(const std::function<void(frmMain&)>& drive)
    {
        Application::resetForTests();
        releaseAllShared();
        engine::ResetSharedState();
        setUiHost(&ui);
        test_support::failOnUnhandledErrors();
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "the program did not end";
            Application::end(99);
        });
        watchdog.start(60000);
        int status = -1;
        const int loop = Application::run([&] {
            status = engine::RunMain();
            if (status == 0 && engine::MainForm) {
                QTimer::singleShot(0, [&] { Application::guard([&] { drive(static_cast<frmMain&>(*engine::MainForm)); }); });
            }
        });
        watchdog.stop();
        EXPECT_TRUE(Application::ended());
        EXPECT_TRUE(loadedForms().empty());
        EXPECT_FALSE(engine::DbConnection.isOpen());
        return status == 0 ? loop : status;
    }

    QString shot(const QString& name) const
    {
        return QDir(QStringLiteral(E2E_SCREENSHOT_DIR)).filePath(QString::fromLatin1(GetParam().name) + "/" + name + ".png");
    }
    void screenshot(Form& f, const QString& name) const
    {
        EXPECT_TRUE(saveScreenshot(f, shot(name))) << name.toStdString();
    }

    QString dbPath() const { return program.filePath("tolvane.mdb"); }
    // Every row of a query on a connection of the test's own, each as text joined by "|".
    QStringList rows(const QString& sql) const
    {
        db::Connection c;
        c.open(engine::ConnectionStringFor(dbPath(), registry::DatabasePassword()));
        db::Recordset rs;
        rs.open(sql, &c, db::adOpenStatic, db::adLockReadOnly);
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList values;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const core::Variant v = rs.field(i).value();
                values << (v.isNull() ? QStringLiteral("<null>") : core::CStr(v));
            }
            out << values.join('|');
        }
        rs.close();
        c.close();
        return out;
    }
    QByteArray fileHash() const
    {
        QFile f(dbPath());
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray();
    }

    void firstStart();
    void dailyWork(frmMain& main);
    void memberStatement(frmMain& main);
    void addMember(members::frmMembers& reg, const QString& name, int sexItem, int relationItem);

    ScriptedUiHost ui;
    std::unique_ptr<ScopedUiHost> useUi;
};

// The first start: the database is made without a question, the login finds no user
// and offers the new-user form, and whoever presses OK then is let in.
void MainRoad::firstStart()
{
    ui.expectMsgBox(vbOK);      // the greeting of a first run
    ui.expectMsgBox(kNoUserYet, vbOK);
    ui.expectModal("frmNewUser", [this](Form& form) {
        auto& f = static_cast<frmNewUser&>(form);
        EXPECT_EQ(f.txtUserid.text(), kUser);
        f.txtUsername.setText(QStringLiteral("Huda Nasser"));
        f.txtPassword1.setText(kPassword);
        f.txtPassword2.setText(kPassword);
        screenshot(f, "1-frmNewUser");
        sim::click(f.cmdOK);
        EXPECT_TRUE(f.OK);
        sim::click(f.cmdCancel);
    });
    ui.expectMsgBox(kUserAdded, vbOK);
    ui.expectModal("frmLogin", [this](Form& form) {
        auto& f = static_cast<frmLogin&>(form);
        screenshot(f, "2-frmLogin-first-user");
        sim::click(f.cmdOK);
    });
    const bool arabic = GetParam().arabic;
    QByteArray firstExit;
    const int status = start([&](frmMain& main) {
        EXPECT_TRUE(engine::ArabicMode);      // the first user starts in Arabic
        screenshot(main, "3-frmMain-first-run");
        FontChoice font;
        font.name = QStringLiteral("DejaVu Sans");
        font.size = GetParam().fontSize;
        font.bold = true;
        ui.expectFontDialog(font);
        if (GetParam().tooLarge)
            ui.expectMsgBox(vbOK);
        sim::choose(main.mnuFont);
        if (!arabic) {
            sim::choose(main.mnuEnglish);
            EXPECT_EQ(main.Command1.caption(), "Expenses");
            screenshot(main, "4-frmMain-switched-to-en");
        }
        firstExit = fileHash();
        sim::click(main.Command4);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(fileHash(), firstExit);
    EXPECT_EQ(rows("select userid, name, rank, language, fontsize from users"),
              QStringList{kUser + "|Huda Nasser|3|" + (arabic ? "ARABIC|11.5" : "english|12")});
}

void MainRoad::addMember(members::frmMembers& reg, const QString& name, int sexItem, int relationItem)
{
    sim::click(reg.cmdAdd);
    reg.txtFields[0].setText(name);
    reg.txtFields_Click(1);
    sim::pickItem(reg.Combo1, sexItem);
    reg.txtFields_Click(3);
    sim::pickItem(reg.Combo1, relationItem);
    reg.txtFields[4].setText(QStringLiteral("01/02/1965"));
    reg.txtFields[5].setText(QStringLiteral("1"));
    ui.expectMsgBox(engine::ConfirmPrompt, vbYes);
    sim::click(reg.cmdUpdate);
}

void MainRoad::dailyWork(frmMain& main)
{
    const bool arabic = GetParam().arabic;
    EXPECT_EQ(engine::ArabicMode, arabic);
    EXPECT_EQ(engine::CurrentUserId, kUser);
    // The font chosen in the first run, as the login read it back.
    EXPECT_EQ(engine::UserFontName, "DejaVu Sans");
    EXPECT_EQ(engine::UserFontSize, 12);
    EXPECT_EQ(main.Command2.caption(), arabic ? QStringLiteral("العوائد") : QStringLiteral("Revenues"));
    screenshot(main, "6-frmMain");

    // The register is still empty: the entry forms stay closed.
    ui.expectMsgBox(arabic ? QStringLiteral("معلومات أفراد العائله غير صحيحه أو ناقصه.  يجب إصلاح ذلك أولاً!ً")
                           : QStringLiteral("The family members information is not valid, please correct the problem!"),
                    vbOK);
    sim::click(main.Command2);

    // The register is reached as a new user reaches it: Changes, then Family Members.
    sim::click(main.Command3);
    ASSERT_TRUE(sharedExists<browser::frmChanges>());
    auto& changes = shared<browser::frmChanges>();
    EXPECT_TRUE(changes.isVisible());
    EXPECT_EQ(changes.caption(), arabic ? QStringLiteral("تعديلات") : QStringLiteral("Changes"));
    screenshot(changes, "7-frmChanges");
    sim::click(changes.Command2);
    ASSERT_TRUE(sharedExists<members::frmMembers>());
    auto& reg = shared<members::frmMembers>();
    EXPECT_TRUE(reg.isVisible());
    addMember(reg, QStringLiteral("Amina"), 1, 0);   // female, wife
    addMember(reg, QStringLiteral("Omar"), 0, 1);    // male, son
    screenshot(reg, "7-frmMembers");
    sim::choose(reg.mnuExit);
    EXPECT_FALSE(reg.isLoaded());
    sim::click(changes.Command9);
    EXPECT_FALSE(changes.isLoaded());

    ui.expectModal("frmRevenue", [this](Form& form) {
        auto& f = static_cast<frmRevenue&>(form);
        sim::click(f.cmdAll);
        sim::typeText(f.txtAmount, "8000");
        sim::key(f.txtAmount, vbKeyReturn);
        screenshot(f, "8-frmRevenue");
        ui.expectMsgBox(engine::ConfirmPrompt, vbYes);
        ui.expectMsgBox(kEntrySucceeded, vbOK);
        sim::click(f.cmdEntry);
        sim::closeBox(f);
    });
    sim::click(main.Command2);

    ui.expectModal("frmExpense", [this](Form& form) {
        auto& f = static_cast<frmExpense&>(form);
        sim::click(f.cmdAll);
        sim::typeText(f.Text1, "300");
        sim::key(f.Text1, vbKeyReturn);
        screenshot(f, "9-frmExpense");
        ui.expectMsgBox(engine::ConfirmPrompt, vbYes);
        ui.expectMsgBox(kEntrySucceeded, vbOK);
        sim::click(f.cmdEntry);
        sim::closeBox(f);
    });
    sim::click(main.Command1);

    // The four share rows in the browser of the maintenance menu, left open at the exit.
    sim::click(main.Command3);
    auto& menu = shared<browser::frmChanges>();
    sim::click(menu.Command10);
    ASSERT_TRUE(menu.LedgerBrowser);
    EXPECT_TRUE(menu.LedgerBrowser->isVisible());
    EXPECT_EQ(menu.LedgerBrowser->Label1.caption(), arabic ? QStringLiteral("المجموع 4") : QStringLiteral("Totals : 4"));
    screenshot(*menu.LedgerBrowser, "9a-ledger-browser");
    memberStatement(main);
}

// What the heirs ask for next: Omar's statement of both kinds, previewed and printed to
// a PDF, from the main window's Reports button.
void MainRoad::memberStatement(frmMain& main)
{
    const bool arabic = GetParam().arabic;
    sim::click(main.Command5);
    auto& menu = shared<frmReports>();
    ASSERT_TRUE(menu.isVisible());
    screenshot(menu, "10-frmReports");
    sim::click(menu.Command1);
    auto& statement = shared<frmStatement>();
    ASSERT_TRUE(statement.isVisible());
    int omar = -1;
    for (int i = 0; i < statement.Combo1.listCount(); ++i)
        if (statement.Combo1.list(i) == "Omar") omar = i;
    ASSERT_GE(omar, 0);
    sim::pickItem(statement.Combo1, omar);
    sim::click(statement.Option1[2]);
    const QString pdf = program.filePath("omar.pdf");
    ui.expectPreview(QString(), pdf);
    sim::click(statement.cmdShow);
    EXPECT_EQ(statement.Label3.caption(), "2");
    // Omar has no title: two blanks stand between the kind and the name.
    EXPECT_EQ(statements::ledger().title(),
              (arabic ? engine::Translate("revenues") + " و " + engine::Translate("expenses") : QString("Revenues & Expenses")) +
                  "  Omar\r\n");
    screenshot(statement, "11-frmStatement");

    const QString printed = test_support::pdfText(pdf);
    QStringList expected = {"Omar", "2026/03/15", "7,000", "150", "6,850"};   // the rows and their total
    if (!arabic) expected << "Revenues & Expenses" << "(+)" << "(-)" << "Amount";
    for (const QString& text : expected)
        EXPECT_TRUE(printed.contains(text)) << text.toStdString() << "\n" << printed.toStdString();
    EXPECT_TRUE(test_support::pdfPagePicture(pdf, shot("12-member-statement-page")));
    sim::click(statement.Command3);
    sim::click(menu.Command3);
}

TEST_P(MainRoad, FromTheFirstStartToExit)
{
    firstStart();
    if (HasFailure())
        return;

    ui.expectModal("frmLogin", [this](Form& form) {
        auto& f = static_cast<frmLogin&>(form);
        f.txtUsername.setText(kUser);
        sim::typeText(f.txtPassword, kPassword);
        screenshot(f, "5-frmLogin");
        sim::click(f.cmdOK);
    });
    QByteArray beforeExit;
    const int status = start([&](frmMain& main) {
        dailyWork(main);
        EXPECT_TRUE(ui.verifyAllUsed());
        beforeExit = fileHash();
        sim::click(main.Command4);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(fileHash(), beforeExit);

    // Every row the road wrote, column by column; the tables it has no business with
    // stay empty.
    const bool arabic = GetParam().arabic;
    const QString now = QStringLiteral("15/03/2026 10:30:00");
    const QString texts = QStringLiteral("|شرح العمليه\r\n|تفاصيل الدفع\r\n|نقداً|");
    EXPECT_EQ(rows("select name, sex, title, relation, dob, [group], valid, lastupdate from members order by name"),
              (QStringList{"Amina|2|<null>|1|01/02/1965|1|True|" + now, "Omar|1|<null>|2|01/02/1965|1|True|" + now}));
    const QString added = arabic ? QStringLiteral("إضافه") : QStringLiteral("add");
    EXPECT_EQ(rows("select name, sex, relation, dob, [group], valid, updatedon, updatedby, updatetype "
                   "from audit_members order by idkey"),
              (QStringList{"Amina|2|1|01/02/1965|1|True|" + now + "|huda|" + added,
                           "Omar|1|2|01/02/1965|1|True|" + now + "|huda|" + added}));
    EXPECT_EQ(rows("select transactionid, valid, creditordebit, amount, ddate, enteredon, enteredby, "
                   "transactiondetail, paymentdetail, paymentmethod, gtype, lastupdate from [general] order by id"),
              (QStringList{"1|True|True|8000|15/03/2026|" + now + "|huda" + texts + "11|" + now,
                           "2|True|False|300|15/03/2026|" + now + "|huda" + texts + "1|" + now}));
    EXPECT_EQ(rows("select transactionid, name, creditordebit, amount, totalamount, valid, ddate, enteredon, enteredby, "
                   "transactiondetail, paymentdetail, paymentmethod, gtype from ledger order by transactionid, name"),
              (QStringList{"1|Amina|True|1000|8000|True|15/03/2026|" + now + "|huda" + texts + "11",
                           "1|Omar|True|7000|8000|True|15/03/2026|" + now + "|huda" + texts + "11",
                           "2|Amina|False|150|300|True|15/03/2026|" + now + "|huda" + texts + "1",
                           "2|Omar|False|150|300|True|15/03/2026|" + now + "|huda" + texts + "1"}));
    EXPECT_EQ(rows("select sn, lastcompacted from settings"), QStringList{"2|15/03/2026"});
    EXPECT_EQ(rows("select userid, name, rank, valid, createdby, language, fontname, fontsize, fontbold, fontcolor "
                   "from users"),
              QStringList{kUser + "|Huda Nasser|3|True|huda|" + (arabic ? "ARABIC|DejaVu Sans|11.5" : "english|DejaVu Sans|12") +
                          "|True|0"});
    const QStringList password = rows("select [password] from users");
    ASSERT_EQ(password.size(), 1);
    EXPECT_FALSE(password[0].contains(kPassword));
    for (const char* untouched : {"audit_users", "audit_general", "archives"})
        EXPECT_EQ(rows(QString("select count(*) from [") + untouched + "]"), QStringList{"0"}) << untouched;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, MainRoad, ::testing::Values(Road{"arabic", true, 11.5, false}, Road{"english", false, 16, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
