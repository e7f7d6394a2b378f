// The language switch, retranslating the shown main window in place and storing the
// choice in the user's row of the main database, and the font menu with its size rule,
// its message, the four stored columns, its Cancel and its failures.
#include "shell_fixture.h"
#include "core/convert.h"
#include "forms/constants.h"
#include "forms/screenshot.h"
#include "forms/simulate.h"
#include "startup/connection_strings.h"
#include "startup/engine_state.h"
#include <QCoreApplication>
#include <QLocale>
#include <QMenu>

using namespace shell_test;
using namespace forms;

namespace {

// Drives the language and font menus of a real main window and then compares three places that
// must agree or deliberately differ: the engine's globals, the window's controls, and the user's
// row read through userColumn on a separate connection. Dialog and message answers are queued on
// ui before sim::choose, because the menu's handler meets them while it runs. The two failure
// tests repoint engine::ConnString after the window has opened, so the write of the choice fails
// while the run itself goes on.
const QString kTooLarge = QStringLiteral("You have chosen a font size that is too large! 12 is good\r\n"
                                         "لقد إخترت مقاساً كبيراً جداً للحرف وسيصعٍب القرآه أي مقاس أكبر من 12");

// Command5 comes before Command4 here, so the exit button is the last of the buttons and the
// window's own caption ends the list. The expected lists in the tests follow this order.
QStringList taskCaptions(frmMain& f)
{
    return {f.Command1.caption(), f.Command2.caption(), f.Command3.caption(), f.Command5.caption(),
            f.Command4.caption(), f.caption()};
}

TEST_F(ShellTest, SwitchingLanguageRetranslatesTheWindowInPlaceAndStoresTheChoice)
{
    frmMain& f = openMain(false);
    // Taken before the switch, to show later that the text turns right-to-left while the button
    // stays where it was.
    const int expensesLeft = f.Command1.left();
    // A second loaded form with an English caption. It must come through the switch untouched, and
    // it accounts for one of the two forms counted below.
    OtherForm statement("frmStatement");
    statement.show();
    statement.setCaption("Statement");

    sim::choose(f.mnuArabic);
    EXPECT_TRUE(engine::ArabicMode);
    EXPECT_TRUE(f.mnuArabic.checked());
    EXPECT_FALSE(f.mnuEnglish.checked());
    EXPECT_EQ(taskCaptions(f), (QStringList{QStringLiteral("المصاريف"), QStringLiteral("العوائد"),
                                            QStringLiteral("تعديلات"), QStringLiteral("كشوفات"),
                                            QStringLiteral("خروج"), QStringLiteral("صفحة الإختيارات")}));
    EXPECT_EQ(f.mnuFont.caption(), QStringLiteral("الحرف"));
    EXPECT_TRUE(f.rightToLeft());
    EXPECT_TRUE(f.Label1.rightToLeft());
    EXPECT_EQ(f.Command1.left(), expensesLeft);
    EXPECT_FALSE(f.lblTutorial.visible());
    EXPECT_EQ(engine::LanguageCode, "ar");
    EXPECT_EQ(engine::ConfirmPrompt, QStringLiteral("هل أنت متأكد؟ "));
    EXPECT_EQ(engine::SavePrompt, QStringLiteral("هل تريد حفظ هذه التحديثات؟"));
    // The row holds the whole word, while engine::LanguageCode holds the short code for the same
    // choice.
    EXPECT_EQ(userColumn("language").asString(), "arabic");
    // No second main window was made, and the other form keeps its language.
    EXPECT_EQ(loadedForms().size(), 2u);
    EXPECT_EQ(statement.caption(), "Statement");
    EXPECT_TRUE(engine::DbConnection.isOpen());
    EXPECT_TRUE(saveScreenshot(f, screenshotPath("frmMain-switched-to-ar")));
    // Qt's own texts and pop-ups switch with it.
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    // A default-constructed QLocale takes the application's default locale, so the month name
    // shows that the default itself was changed.
    EXPECT_EQ(QLocale().monthName(12), QStringLiteral("ديسمبر"));
    ASSERT_TRUE(f.mnuHelp.submenu());
    EXPECT_EQ(f.mnuHelp.submenu()->layoutDirection(), Qt::RightToLeft);

    // The way back is checked as well, since a caption or direction set for Arabic alone would
    // stay behind.
    sim::choose(f.mnuEnglish);
    EXPECT_FALSE(engine::ArabicMode);
    EXPECT_EQ(taskCaptions(f), (QStringList{"Expenses", "Revenues", "Changes", "Reports", "Exit", "Main Menu"}));
    EXPECT_FALSE(f.rightToLeft());
    EXPECT_FALSE(f.Label1.rightToLeft());
    EXPECT_EQ(engine::LanguageCode, "en");
    EXPECT_EQ(engine::ConfirmPrompt, "Are you sure? ");
    EXPECT_EQ(userColumn("language").asString(), "english");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    EXPECT_EQ(QLocale().monthName(12), "December");
    EXPECT_EQ(f.mnuHelp.submenu()->layoutDirection(), Qt::LeftToRight);
}

TEST_F(ShellTest, ChoosingTheActiveLanguageDoesNothing)
{
    for (bool arabic : {false, true}) {
        SCOPED_TRACE(arabic);
        // The marker is neither language's word, so even a write that repeats the current language
        // would show.
        mainExecute("update users set language='untouched'");
        frmMain& f = openMain(arabic);
        const QStringList before = taskCaptions(f);
        sim::choose(arabic ? f.mnuArabic : f.mnuEnglish);
        EXPECT_EQ(engine::ArabicMode, arabic);
        EXPECT_EQ(f.mnuArabic.checked(), arabic);
        EXPECT_EQ(taskCaptions(f), before);
        EXPECT_EQ(userColumn("language").asString(), "untouched");
        f.unload();
        // Opened again after the unload, so the second pass begins with the shared connection open
        // as the first did.
        engine::DbConnection.open(engine::ConnString);
    }
}

TEST_F(ShellTest, TheChoiceReachesTheMainDatabaseDuringTheTutorial)
{
    useSandbox();
    // The window starts in Arabic so that choosing English is a real change; choosing the active
    // language would write nothing.
    frmMain& f = openMain(true);
    sim::choose(f.mnuEnglish);
    EXPECT_EQ(userColumn("language").asString(), "english");
    // The choice reached the main file while the shared connection stayed on the sandbox, so the
    // write must not go through that connection.
    EXPECT_EQ(engine::DbConnection.path(), engine::TutorialDbPath);

    FontChoice choice;
    choice.name = "DejaVu Serif";
    choice.size = 9;
    ui.expectFontDialog(choice);
    sim::choose(f.mnuFont);
    EXPECT_EQ(userColumn("fontname").asString(), "DejaVu Serif");
}

TEST_F(ShellTest, AFailedLanguageWriteStillSwitchesTheRun)
{
    frmMain& f = openMain(false);
    // The folder does not exist, so no file can be opened there. The shared connection, already
    // open, is unaffected. No box is scripted here, unlike in the font failure test.
    engine::ConnString = engine::ConnectionStringFor(program.filePath("missing/none.mdb"), engine::DbPassword);
    sim::choose(f.mnuArabic);
    EXPECT_TRUE(engine::ArabicMode);
    EXPECT_EQ(f.Command1.caption(), QStringLiteral("المصاريف"));
    EXPECT_EQ(engine::LanguageCode, "ar");
}

// One size picked in the dialog, with the size the engine then uses and the text the row then
// holds. The last two can differ: 10.5 is used as 10 but stored as "10.5".
struct FontCase {
    double chosen;
    int16_t used;
    const char* stored;
    bool tooLarge;
};

TEST_F(ShellTest, TheFontSizeIsRoundedHalfToEvenStoredAsChosenAndCappedAt12)
{
    frmMain& f = openMain(false);
    // Halves go to the even neighbour: 10.5 gives 10, while 11.5 and 12.5 both give 12. The limit
    // applies to the rounded size, so 12.5 passes without a message and keeps its stored "12.5",
    // but 13 is over and becomes 12 in both places.
    const FontCase cases[] = {
        {10.5, 10, "10.5", false}, {11.5, 12, "11.5", false}, {12.5, 12, "12.5", false},
        {9, 9, "9", false},        {16, 12, "12", true},      {13, 12, "12", true},
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Without this the indexes into shown() below would still point at the first case's
        // dialogs.
        ui.clear();
        FontChoice choice;
        choice.name = "DejaVu Sans Mono";
        choice.size = c.chosen;
        ui.expectFontDialog(choice);
        if (c.tooLarge)
            ui.expectMsgBox(kTooLarge, vbOK);
        sim::choose(f.mnuFont);
        EXPECT_EQ(ui.shown()[0].flags, 259);
        if (c.tooLarge) {
            EXPECT_EQ(ui.shown()[1].flags, vbOKOnly);
        }
        EXPECT_EQ(engine::UserFontSize, c.used);
        EXPECT_EQ(userColumn("fontsize").asString(), c.stored);
        EXPECT_EQ(engine::UserFontName, "DejaVu Sans Mono");
    }
    // No open form changes its font, the main window included.
    EXPECT_EQ(f.Command4.fontSize(), 10);
}

TEST_F(ShellTest, BoldAndColourAreStoredAsTheirTexts)
{
    frmMain& f = openMain(false);
    struct Case { bool bold; uint32_t colour; const char* boldText; const char* colourText; };
    // Red sits in the lowest byte and blue in the third, so blue is 255 * 65536 = 16711680. Zero
    // is a colour like the others and is stored as "0", not left empty.
    const Case cases[] = {{true, vbRed, "True", "255"}, {false, vbBlue, "False", "16711680"}, {false, 0, "False", "0"}};
    for (const Case& c : cases) {
        FontChoice choice;
        choice.name = "DejaVu Sans";
        choice.size = 10;
        choice.bold = c.bold;
        choice.colour = c.colour;
        ui.expectFontDialog(choice);
        sim::choose(f.mnuFont);
        EXPECT_EQ(engine::UserFontBold, c.bold);
        EXPECT_EQ(engine::UserFontColor, int32_t(c.colour));
        EXPECT_EQ(userColumn("fontbold").asString(), c.boldText);
        EXPECT_EQ(userColumn("fontcolor").asString(), c.colourText);
    }
}

TEST_F(ShellTest, CancellingTheFontDialogChangesNothingAndSaysNothing)
{
    frmMain& f = openMain(false);
    ui.expectFontDialog(std::nullopt);
    sim::choose(f.mnuFont);
    // The one entry is the font dialog itself, so no message followed it.
    EXPECT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(engine::UserFontName, "DejaVu Sans");
    // The engine's size and the stored size begin apart, 10 and "8", so each is compared with its
    // own starting value.
    EXPECT_EQ(engine::UserFontSize, 10);
    EXPECT_EQ(userColumn("fontsize").asString(), "8");
}

TEST_F(ShellTest, AFontThatCannotBeStoredShowsTheErrorAndKeepsWhatWasAssigned)
{
    frmMain& f = openMain(false);
    engine::ConnString = engine::ConnectionStringFor(program.filePath("missing/none.mdb"), engine::DbPassword);
    FontChoice choice;
    choice.name = "DejaVu Serif";
    choice.size = 11;
    ui.expectFontDialog(choice);
    ui.expectMsgBox(vbOK);
    sim::choose(f.mnuFont);
    EXPECT_FALSE(ui.last().prompt.contains(" -> "));
    // The connection string is built with the password, so an error text that quoted the string
    // would reveal it.
    EXPECT_FALSE(ui.last().prompt.contains(engine::DbPassword));
    // The engine's fields are assigned before the write and are not rolled back when it fails, so
    // the run goes on with the new font.
    EXPECT_EQ(engine::UserFontName, "DejaVu Serif");
    EXPECT_EQ(engine::UserFontSize, 11);
}

}  // namespace
