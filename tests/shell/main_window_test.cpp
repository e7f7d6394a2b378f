// The main window as it loads in each language (layout, menus, status bar), the members
// gate in front of the two entry forms, and the close sequence that takes every other
// window with it.
#include "shell_fixture.h"
#include "entry/frm_expense.h"
#include "entry/frm_revenue.h"
#include "core/convert.h"
#include "forms/constants.h"
#include "forms/screenshot.h"
#include "forms/simulate.h"
#include "startup/engine_state.h"
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QCryptographicHash>

using namespace shell_test;
using namespace forms;

namespace {

// Position and size in the form's own units, not pixels. The defaulted comparison covers all four
// values, so one expectation checks a control's whole placement.
struct Geometry {
    int left, top, width, height;
    bool operator==(const Geometry&) const = default;
};

Geometry geometryOf(const Control& c)
{
    return {c.left(), c.top(), c.width(), c.height()};
}

// Returns the 32-byte SHA-256 digest of the whole file, or an empty array if the file cannot be
// opened. Comparing two digests tells whether any byte changed between them.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

TEST_F(ShellTest, LoadsInEnglishWithTheStoredLayoutAndMenus)
{
    frmMain& f = openMain(false);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.caption(), "Main Menu");
    EXPECT_FALSE(f.rightToLeft());
    EXPECT_EQ(f.scaleWidth(), 6675);
    EXPECT_EQ(f.scaleHeight(), 4755);
    EXPECT_TRUE(f.mnuEnglish.checked());
    EXPECT_FALSE(f.mnuArabic.checked());
    EXPECT_EQ(engine::LanguageCode, "en");
    EXPECT_EQ(engine::ConfirmPrompt, "Are you sure? ");

    // The buttons stand in two columns with Exit between them: the left column ends at 600 + 1695
    // = 2295, Exit spans 2760 to 3975, and the right column starts at 4440, which leaves 465 on
    // each side of Exit. The Arabic test mirrors these same numbers.
    EXPECT_EQ(geometryOf(f.Command1), (Geometry{600, 1080, 1695, 1095}));
    EXPECT_EQ(geometryOf(f.Command2), (Geometry{4440, 1080, 1695, 1095}));
    EXPECT_EQ(geometryOf(f.Command3), (Geometry{600, 2640, 1695, 975}));
    EXPECT_EQ(geometryOf(f.Command5), (Geometry{4440, 2640, 1695, 975}));
    EXPECT_EQ(geometryOf(f.Command4), (Geometry{2760, 1680, 1215, 1215}));
    EXPECT_EQ(geometryOf(f.Label1), (Geometry{2160, 240, 2415, 375}));
    const QStringList captions{f.Command1.caption(), f.Command2.caption(), f.Command3.caption(),
                               f.Command5.caption(), f.Command4.caption(), f.Label1.caption()};
    EXPECT_EQ(captions, (QStringList{"Expenses", "Revenues", "Changes", "Reports", "Exit", "Tolvane Control"}));
    std::vector<Control*> tabbed{&f.Command1, &f.Command2, &f.Command3, &f.Command5, &f.Command4};
    // Each button must come strictly after the one before it, which fixes the tabbing order
    // without tying the test to particular index values.
    for (size_t i = 1; i < tabbed.size(); ++i)
        EXPECT_LT(tabbed[i - 1]->tabIndex(), tabbed[i]->tabIndex());

    QStringList bar;
    for (Menu* m : Menu::topLevel(f))
        bar << m->caption();
    EXPECT_EQ(bar, (QStringList{"Change Password", "Options", "Help", "Tour", "Exit"}));
    QStringList help;
    for (Menu* m : f.mnuHelp.items())
        help << m->caption();
    // The language items are each written in their own language whatever the window shows, so the
    // Arabic item is in Arabic script here and "English" stays English in the Arabic window. The
    // dash is the separator.
    EXPECT_EQ(help, (QStringList{QStringLiteral("عربي"), "English", "-", "About"}));

    // Outside the tutorial only Start Tutorial of the tutorial items shows.
    EXPECT_TRUE(f.mnuStartTutorial.visible());
    EXPECT_FALSE(f.mnuGenerateData.visible());
    EXPECT_FALSE(f.mnuStopTutorial.visible());
    EXPECT_FALSE(f.lblTutorial.visible());

    // Panels are numbered from 1: an empty text panel, then the date, then the time.
    ASSERT_EQ(f.StatusBar1.panelCount(), 3);
    EXPECT_EQ(f.StatusBar1.panel(1).displayText(), "");
    EXPECT_EQ(f.StatusBar1.panel(2).style(), sbrDate);
    EXPECT_EQ(f.StatusBar1.panel(3).style(), sbrTime);
    EXPECT_TRUE(saveScreenshot(f, screenshotPath("frmMain-en")));
}

TEST_F(ShellTest, LoadsInArabicMirroredAndTranslated)
{
    frmMain& f = openMain(true);
    EXPECT_EQ(f.caption(), QStringLiteral("صفحة الإختيارات"));
    EXPECT_TRUE(f.rightToLeft());
    EXPECT_TRUE(f.mnuArabic.checked());
    EXPECT_FALSE(f.mnuEnglish.checked());
    EXPECT_EQ(engine::LanguageCode, "ar");
    const QStringList captions{f.Command1.caption(), f.Command2.caption(), f.Command3.caption(),
                               f.Command5.caption(), f.Command4.caption(), f.Label1.caption()};
    EXPECT_EQ(captions, (QStringList{QStringLiteral("المصاريف"), QStringLiteral("العوائد"), QStringLiteral("تعديلات"),
                                     QStringLiteral("كشوفات"), QStringLiteral("خروج"), QStringLiteral("تولفان")}));
    EXPECT_EQ(f.mnuCompact.caption(), QStringLiteral("صيانة قاعدة البيانات"));
    EXPECT_EQ(f.mnuEnglish.caption(), "English");
    // The window is mirrored: Expenses stands on the right.
    EXPECT_EQ(f.Command1.left(), 6675 - (600 + 1695));
    EXPECT_EQ(f.Command2.left(), 6675 - (4440 + 1695));
    EXPECT_TRUE(f.Label1.rightToLeft());
    EXPECT_TRUE(saveScreenshot(f, screenshotPath("frmMain-ar")));
}

// Every menu item and the Tutorial label, in the order of the menu bar, in each language.
TEST_F(ShellTest, EveryMenuItemBearsItsCaptionInEachLanguage)
{
    // Each heading on the bar is followed directly by its own items, so Font and Compact Database
    // belong to Options. The last entry is the label, not a menu, and in Arabic it bears the same
    // word as Tour.
    const QStringList english{"Change Password", "Options", "Font", "Compact Database", "Help",
                              QStringLiteral("عربي"), "English", "-", "About", "Tour", "Intro", "Start Tutorial",
                              "Generate Data", "Stop Tutorial", "Date Conversion", "Exit", "Tutorial"};
    const QStringList arabic{QStringLiteral("تغيير كلمة السر"), QStringLiteral("خيارات"), QStringLiteral("الحرف"),
                             QStringLiteral("صيانة قاعدة البيانات"), QStringLiteral("مساعده"), QStringLiteral("عربي"),
                             "English", "-", QStringLiteral("حول"), QStringLiteral("تدريب"), QStringLiteral("نبذه"),
                             QStringLiteral("تشغيل التدريب"), QStringLiteral("تكوين معلومات تكهنيه"),
                             QStringLiteral("إنهاء التدريب"), QStringLiteral("تحويل تواريخ"), QStringLiteral("خروج"),
                             QStringLiteral("تدريب")};
    for (bool inArabic : {false, true}) {
        SCOPED_TRACE(inArabic);
        frmMain& f = openMain(inArabic);
        QStringList shown;
        // Visibility plays no part in this walk: Generate Data and Stop Tutorial are listed
        // although they are hidden outside the tutorial.
        for (Menu* top : Menu::topLevel(f)) {
            shown << top->caption();
            for (Menu* item : top->items())
                shown << item->caption();
        }
        shown << f.lblTutorial.caption();
        EXPECT_EQ(shown, inArabic ? arabic : english);
        f.unload();
        engine::DbConnection.open(engine::ConnString);
    }
}

TEST_F(ShellTest, TaskButtonsReadAt14PointsWhateverTheUsersSize)
{
    for (int16_t size : {8, 12}) {
        SCOPED_TRACE(size);
        // The size has to be set before the window opens, because a window already open keeps the
        // font it loaded with.
        engine::UserFontSize = size;
        frmMain& f = openMain(false);
        for (CommandButton* b : {&f.Command1, &f.Command2, &f.Command3, &f.Command5}) {
            EXPECT_EQ(b->fontSize(), 14) << b->name().toStdString();
            EXPECT_EQ(b->fontName(), engine::UserFontName);
            EXPECT_TRUE(b->fontBold());
        }
        // Exit is left out of the loop because it does follow the user's size, unlike the four
        // task buttons.
        EXPECT_EQ(f.Command4.fontSize(), size);
        f.unload();
    }
}

// The status bar takes the user's font; at the largest size the font menu allows, the
// date and the time must still show whole.
TEST_F(ShellTest, TheStatusBarShowsTheWholeDateAndTimeInTheLargestFont)
{
    engine::UserFontName = QStringLiteral("DejaVu Sans");
    engine::UserFontSize = 12;
    // Bold text is usually wider, so it is combined with the largest size to make the tightest
    // fit.
    engine::UserFontBold = true;
    frmMain& f = openMain(false);
    QFont font(f.StatusBar1.fontName());
    font.setPointSizeF(f.StatusBar1.fontSize());
    font.setBold(f.StatusBar1.fontBold());
    const QFontMetrics metrics(font);
    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        const Panel& panel = f.StatusBar1.panel(n);
        // Font metrics are in pixels, so the panel's width is converted before comparing. The
        // extra 8 pixels keep some room around the text, which must be strictly narrower than the
        // panel.
        EXPECT_LT(metrics.horizontalAdvance(panel.displayText()) + 8, toPixels(panel.width()))
            << panel.displayText().toStdString();
    }
}

TEST_F(ShellTest, TutorialMenusFollowTheTutorialFlag)
{
    // The flag is set before the window opens, so the menus are checked as they stand after
    // loading.
    engine::TutorialMode = true;
    frmMain& f = openMain(false);
    EXPECT_FALSE(f.mnuStartTutorial.visible());
    EXPECT_TRUE(f.mnuGenerateData.visible());
    EXPECT_TRUE(f.mnuStopTutorial.visible());
    // The label stays hidden even in tutorial mode, so the menus alone show the difference.
    EXPECT_FALSE(f.lblTutorial.visible());
}

TEST_F(ShellTest, AnIncompleteRegisterKeepsBothEntryFormsClosed)
{
    struct Case {
        const char* what;
        std::function<void(ShellTest&)> arrange;
    };
    // The last two cases start from two complete members, which is enough to open the forms, and
    // add a third with a single fault: a null group, or relation 4. The one-member case uses
    // acceptable values, so there it is the number of members that fails.
    const Case cases[] = {
        {"no member", [](ShellTest&) {}},
        {"one member", [](ShellTest& t) { t.addMember("Amina", 1, 2); }},
        {"a member without a group", [](ShellTest& t) {
             t.addTwoCompleteMembers();
             t.addMember("Nour", 3, 2, core::Variant::null());
         }},
        {"a relation out of range", [](ShellTest& t) {
             t.addTwoCompleteMembers();
             t.addMember("Nour", 4, 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty register, otherwise members left by an earlier case would
        // change what is being tested.
        engine::DbConnection.execute("delete from members");
        c.arrange(*this);
        for (bool arabic : {false, true}) {
            frmMain& f = openMain(arabic);
            for (CommandButton* b : {&f.Command1, &f.Command2}) {
                if (arabic)
                    ui.expectMsgBox(QStringLiteral("معلومات أفراد العائله غير صحيحه أو ناقصه.  يجب إصلاح ذلك أولاً!ً"), vbOK);
                else
                    ui.expectMsgBox("The family members information is not valid, please correct the problem!", vbOK);
                sim::click(*b);
                // The Arabic box carries the critical icon and right-aligned text, while the
                // English one is a plain OK box.
                EXPECT_EQ(ui.last().flags, arabic ? vbOKOnly + vbCritical + vbMsgBoxRight : vbOKOnly);
            }
            // Only the main window is loaded after both presses, so neither refused entry form was
            // left behind.
            EXPECT_EQ(loadedForms().size(), 1u);
            f.unload();
            // Closing the window closed the connection, and the next case deletes the members
            // through it.
            engine::DbConnection.open(engine::ConnString);
        }
    }
}

TEST_F(ShellTest, EachPressOpensAFreshModalEntryFormAndReleasesIt)
{
    addTwoCompleteMembers();
    frmMain& f = openMain(false);
    // The amount typed in the first revenue form is gone in the second.
    ui.expectModal("frmRevenue", [](Form& form) {
        auto& revenue = static_cast<frmRevenue&>(form);
        EXPECT_TRUE(revenue.isShownModally());
        EXPECT_EQ(revenue.txtAmount.text(), "");
        // This amount is left behind on purpose: if the second press reused the form, its box
        // would show 500 instead of being empty.
        revenue.txtAmount.setText("500");
        revenue.unload();
    });
    ui.expectModal("frmRevenue", [](Form& form) {
        EXPECT_EQ(static_cast<frmRevenue&>(form).txtAmount.text(), "");
        // The first form unloads itself and this one only hides. Both end the modal showing, and
        // the count of loaded forms at the end shows that a form which merely hid is released as
        // well.
        form.hide();
    });
    ui.expectModal("frmExpense", [](Form& form) {
        // The count matches the two members added at the start.
        EXPECT_EQ(static_cast<frmExpense&>(form).Check1.count(), 2);
        form.hide();
    });
    // All three handlers are set up before the first click, because a click does not return until
    // its modal form has been closed or hidden. The clicks follow the order of the handlers:
    // revenue twice, then expense.
    sim::click(f.Command2);
    sim::click(f.Command2);
    sim::click(f.Command1);
    EXPECT_EQ(loadedForms().size(), 1u);
}

TEST_F(ShellTest, ARegisterThatCannotBeReadIsReportedAndOpensNothing)
{
    frmMain& f = openMain(false);
    // The table goes after the window has opened, so the failure comes from the check made on the
    // button press and not from loading.
    engine::DbConnection.execute("drop table members");
    ui.expectMsgBox(vbOK);
    sim::click(f.Command2);
    // This report does contain the arrow, unlike the one for a font that cannot be stored.
    EXPECT_TRUE(ui.last().prompt.contains(" -> ")) << ui.last().prompt.toStdString();
    EXPECT_EQ(loadedForms().size(), 1u);
}

TEST_F(ShellTest, ClosingTakesEveryOtherFormAndTheConnectionAndWritesNothing)
{
    frmMain& f = openMain(false);
    OtherForm reports("frmReports"), changes("frmChanges"), hiddenBrowser("frmUniversalGrid");
    reports.show();
    changes.show();
    // Loaded but never shown, so the close sequence must go through the loaded forms and not just
    // the visible ones.
    hiddenBrowser.load();
    // The shared recordset is opened on the same connection so that closing has something to
    // release; otherwise the check that it is closed would prove nothing.
    engine::SharedRecordset.open("select * from settings", &engine::DbConnection, db::adOpenStatic);
    // The hash is taken last, right before the click, so that only the closing lies between the
    // two readings.
    const QByteArray before = fileHash(engine::DbFilePath);

    sim::click(f.Command4);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_TRUE(loadedForms().empty());
    EXPECT_FALSE(engine::DbConnection.isOpen());
    EXPECT_FALSE(engine::SharedRecordset.isOpen());
    EXPECT_EQ(fileHash(engine::DbFilePath), before);
    // They go as code unloads them, so none asks as its own close box would.
    for (OtherForm* other : {&reports, &changes, &hiddenBrowser})
        EXPECT_EQ(other->unloadMode, vbFormCode) << other->name().toStdString();
}

TEST_F(ShellTest, AFormThatRefusesToCloseIsPassedOver)
{
    // The same outcome is required from the Exit menu and from the window's close box. The plus
    // sign turns each lambda into a plain function pointer, since two lambdas have different types
    // and could not share one list.
    for (auto close : {+[](frmMain& f) { sim::choose(f.mnuExit); }, +[](frmMain& f) { sim::closeBox(f); }}) {
        frmMain& f = openMain(false);
        // The form that refuses is shown between two others. If the close sequence stopped at the
        // refusal, one of its neighbours would still be loaded.
        OtherForm first("frmFirst"), stubborn("frmStubborn"), last("frmLast");
        first.show();
        stubborn.refuseToClose = true;
        stubborn.show();
        last.show();
        close(f);
        EXPECT_FALSE(f.isLoaded());
        EXPECT_FALSE(first.isLoaded());
        EXPECT_FALSE(last.isLoaded());
        EXPECT_TRUE(stubborn.isLoaded());
        // The refusing form must be allowed to go before the pass ends, or it would still count as
        // loaded when its object is destroyed.
        stubborn.refuseToClose = false;
        stubborn.unload();
        engine::DbConnection.open(engine::ConnString);
    }
}

}  // namespace
