// The main window's two small tools: the date converter (conversions both ways on the
// tabular Hijri calendar, the format box, the bad-date notes in each language) and the
// About box with the program's icon and its brief description; and the information
// window, which nothing opens.
#include "shell_fixture.h"
#include "core/app.h"
#include "core/convert.h"
#include "core/format.h"
#include "core/regional.h"
#include "forms/constants.h"
#include "forms/screenshot.h"
#include "forms/simulate.h"
#include "shell/about_texts.h"
#include "shell/frm_about.h"
#include "shell/frm_date_conversion.h"
#include "shell/frm_information.h"
#include "shell/program_icon.h"
#include "startup/engine_state.h"

using namespace shell_test;
using namespace forms;
using namespace forms::sim;

namespace {

// Runs the date converter, the About box, the program icon and the information window as real
// forms and compares their texts, layout and pictures. The converter and the About box are opened
// from the main window's menu and then reached through forms::shared, while the information window
// is made directly once engine::ArabicMode is set. Converter tests go through convert, which
// types, clicks and reads the result label; the chosen format and the status bar note outlast a
// call, so their order matters. Loops over both languages unload their windows after each pass, so
// that the next pass loads them in the other language.
frmDateConversion& openConverter(frmMain& main)
{
    choose(main.mnuDateConversion);
    auto& f = shared<frmDateConversion>();
    EXPECT_TRUE(f.isVisible());
    return f;
}

// Returns the result label only; the note for a bad date goes to the status bar and is read
// separately. The form's DateFormat carries over from one call to the next.
QString convert(frmDateConversion& f, CommandButton& button, const QString& text)
{
    f.Text1.setText(text);
    click(button);
    return f.Label2.caption();
}

TEST_F(ShellTest, ConvertsBetweenTheCalendarsBothWays)
{
    frmDateConversion& f = openConverter(openMain(false));
    struct Case { const char* gregorian; const char* hijri; };
    // Each row is checked in both directions, as day/month/year without leading zeros. 6/7/2024
    // and 7/7/2024 straddle a Hijri new year, from 30/12/1445 to 1/1/1446, and 9/10/2008 has the
    // same day and month in both calendars.
    const Case cases[] = {
        {"1/1/2000", "25/9/1420"},   {"18/7/2023", "1/1/1445"},   {"6/7/2024", "30/12/1445"},
        {"7/7/2024", "1/1/1446"},    {"1/2/1995", "2/9/1415"},    {"9/10/2008", "9/10/1429"},
        {"14/9/2023", "29/2/1445"},  // a Hijri day that no Gregorian February has
    };
    for (const Case& c : cases) {
        EXPECT_EQ(convert(f, f.cmdHijri, c.gregorian), c.hijri) << c.gregorian;
        EXPECT_EQ(convert(f, f.cmdGregorian, c.hijri), c.gregorian) << c.hijri;
    }
    EXPECT_EQ(f.StatusBar1.panel(3).text(), "");
    // Dates elsewhere are still read and written in the Gregorian calendar.
    EXPECT_EQ(core::currentCalendar(), core::Calendar::Gregorian);
    EXPECT_EQ(core::CStr(core::CDate(core::Variant(QStringLiteral("01/01/2000")))), "01/01/2000");
}

TEST_F(ShellTest, TodayRoundTripsAndTheFormatBoxChoosesTheForm)
{
    frmDateConversion& f = openConverter(openMain(false));
    // The box opens filled with today, which is the day of the fixture's fixed clock.
    EXPECT_EQ(f.Text1.text(), "15/3/2026");
    EXPECT_EQ(f.DateFormat, "Short Date");
    click(f.cmdHijri);
    // Copied now, because the next conversion overwrites the label.
    const QString hijri = f.Label2.caption();
    EXPECT_EQ(convert(f, f.cmdGregorian, hijri), "15/3/2026");

    pickItem(f.ComboDateFormats, 1);
    EXPECT_EQ(f.DateFormat, "Long Date");
    const QString longForm = convert(f, f.cmdGregorian, "1/1/1445");
    // 1/1/1445 is 18/7/2023, as in the table of the test above. The expected text comes from
    // core::longDate, so it follows whatever long form the program uses.
    EXPECT_EQ(longForm, core::longDate(core::DateTime::fromParts(2023, 7, 18)));
    pickItem(f.ComboDateFormats, 2);
    EXPECT_EQ(f.DateFormat, "Long Date");
    EXPECT_EQ(convert(f, f.cmdGregorian, "1/1/1445"), longForm);
    EXPECT_TRUE(convert(f, f.cmdHijri, "18/7/2023").contains("1445")) << f.Label2.caption().toStdString();
    // Text that is typed and not picked from the list leaves the format as it was.
    f.ComboDateFormats.setText("typed");
    EXPECT_EQ(f.DateFormat, "Long Date");
    pickItem(f.ComboDateFormats, 0);
    EXPECT_EQ(f.DateFormat, "Short Date");
}

TEST_F(ShellTest, BadDatesGiveTheNoteInEachLanguage)
{
    for (bool arabic : {false, true}) {
        frmDateConversion& f = openConverter(openMain(arabic));
        const QString note = arabic ? QString::fromUtf8("أدخل تاريخاً صحيحاً") : QStringLiteral("Enter a valid date");
        // In English the label itself says the date is bad; in Arabic it is emptied and only the
        // status bar carries the note.
        const QString label = arabic ? QString() : QStringLiteral("Bad Date");
        if (arabic) {
            EXPECT_EQ(f.ComboDateFormats.list(0), QString::fromUtf8("قصير"));
            EXPECT_EQ(f.cmdHijri.caption(), QString::fromUtf8("هجري"));
        }
        struct Case { bool toGregorian; const char* text; };
        // On the tabular calendar the fourth month has 29 days, no month has 31, and the twelfth
        // has 30 only in a leap year: 1445 is one, 1446 is not. So 30/12/1446 fails although
        // 30/12/1445 converts above. Year 0, a Gregorian 31 February, empty text and a plain word
        // are refused too.
        const Case bad[] = {{true, "30/12/1446"}, {true, "30/4/1445"}, {true, "31/1/1445"}, {false, "31/2/2024"},
                            {false, ""}, {false, "abc"}, {true, "1/1/0"}};
        for (const Case& c : bad) {
            // The note stays until something replaces it, so it is cleared to prove that this case
            // wrote it.
            f.StatusBar1.panel(3).setText(QString());
            EXPECT_EQ(convert(f, c.toGregorian ? f.cmdGregorian : f.cmdHijri, c.text), label) << c.text;
            EXPECT_EQ(f.StatusBar1.panel(3).text(), note) << c.text;
        }
        // A later success shows its result and leaves the note.
        EXPECT_EQ(convert(f, f.cmdHijri, "1/1/2000"), "25/9/1420");
        EXPECT_EQ(f.StatusBar1.panel(3).text(), note);
        EXPECT_TRUE(saveScreenshot(f, screenshotPath(arabic ? "frmDateConversion-ar" : "frmDateConversion-en")));
        f.unload();
        mainWindow->unload();
    }
}

TEST_F(ShellTest, AboutBoxInBothLanguages)
{
    for (bool arabic : {false, true}) {
        frmMain& main = openMain(arabic);
        choose(main.mnuAbout);
        frmAbout& f = shared<frmAbout>();
        ASSERT_TRUE(f.isVisible());
        // The window's caption is Arabic in both languages, unlike the labels, button and menu
        // below.
        EXPECT_EQ(f.caption(), QString::fromUtf8("حول برنامج تولفان"));
        EXPECT_EQ(f.rightToLeft(), arabic);
        const QString title = arabic ? QString::fromUtf8("تولفان") : QStringLiteral("Tolvane Control");
        EXPECT_EQ(f.Label1.caption(), title);
        EXPECT_EQ(f.Label2.caption(), title);
        // Two labels with the same text, the second shifted by 20 both ways, give the title a
        // shadow.
        EXPECT_EQ(f.Label2.left() - f.Label1.left(), 20);
        EXPECT_EQ(f.Label2.top() - f.Label1.top(), 20);
        EXPECT_EQ(f.lblTitle.caption(), "Islamic Tolvane");
        EXPECT_EQ(f.lblVersion.caption(), QStringLiteral("Version %1.%2.%3")
                                              .arg(core::App::major()).arg(core::App::minor()).arg(core::App::revision()));
        EXPECT_EQ(f.cmdOK.caption(), arabic ? QString::fromUtf8("موافق") : QStringLiteral("OK"));
        EXPECT_EQ(f.mnuInformation.caption(), arabic ? QString::fromUtf8("شرح بسيط") : QStringLiteral("Brief Intro"));
        EXPECT_TRUE(f.cmdOK.isDefault());
        EXPECT_TRUE(f.cmdOK.isCancel());

        // The icon fills the picture box inside its border.
        const QPixmap icon = f.picIcon.picture();
        EXPECT_EQ(icon.size(), QSize(32, 32));
        // Compared pixel by pixel, so the picture must be the icon's own 32 by 32 rendering.
        EXPECT_EQ(icon.toImage(), shell::ProgramIcon().pixmap(32, 32).toImage());

        ui.expectMsgBox(vbOK);
        choose(f.mnuInformation);
        const QString intro = ui.last().prompt;
        EXPECT_TRUE(intro.startsWith(arabic ? QString::fromUtf8("                 ***          شرح موجز          ***                \r\n")
                                            : QStringLiteral("             ***          Brief Description        ***            \r\n")));
        // Nineteen lines, the closing ones written too; the twentieth is held back.
        const auto& lines = arabic ? shell::text::BriefIntroAr : shell::text::BriefIntroEn;
        const QStringList shown = intro.split("\r\n");
        // Each of the nineteen lines ends in a line break, so splitting gives twenty parts, the
        // last of them empty.
        ASSERT_EQ(shown.size(), 20);
        EXPECT_TRUE(shown.last().isEmpty());
        for (int n = 0; n < 19; ++n)
            EXPECT_EQ(shown[n], QString::fromUtf8(lines[n])) << n + 1;
        // Entries 16 to 20 must hold text. Otherwise the comparison above could pass on blank
        // closing lines, and the search below would look for an empty string, which QString finds
        // in any text.
        for (int n = 15; n < 20; ++n)
            EXPECT_FALSE(QString::fromUtf8(lines[n]).trimmed().isEmpty()) << n + 1;
        EXPECT_FALSE(intro.contains(QString::fromUtf8(lines[19])));
        EXPECT_EQ(bool(ui.last().flags & vbMsgBoxRight), arabic);
        EXPECT_TRUE(saveScreenshot(f, screenshotPath(arabic ? "frmAbout-ar" : "frmAbout-en")));

        // The OK button is both the default and the cancel button, so Esc and Enter each close the
        // box. Closing unloads the form, but the shared object remains, and f still refers to it
        // when the menu opens it again.
        key(f.cmdOK, 27);   // Esc
        EXPECT_FALSE(f.isLoaded());
        choose(main.mnuAbout);
        ASSERT_TRUE(f.isVisible());
        key(f.cmdOK, 13);   // Enter
        EXPECT_FALSE(f.isLoaded());
        main.unload();
    }
}

TEST_F(ShellTest, TheProgramIconIsDrawnAtEverySizeAndTheMainWindowCarriesIt)
{
    const QIcon icon = shell::ProgramIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int side : {16, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
    // Drawn, not blank: the tile's green at its middle, at the smallest size too.
    const QImage small = icon.pixmap(16, 16).toImage();
    EXPECT_EQ(small.size(), QSize(16, 16));
    // Pixel (1, 8) lies one in from the left edge at half height. Alpha runs from 0 to 255, so
    // over 200 is nearly opaque, and green is compared with red instead of with an exact shade.
    EXPECT_GT(qAlpha(small.pixel(1, 8)), 200);
    EXPECT_GT(qGreen(small.pixel(1, 8)), qRed(small.pixel(1, 8)));

    frmMain& main = openMain();
    // QIcon has no equality operator, so the two icons are compared by what they draw at one size.
    EXPECT_EQ(main.window()->windowIcon().pixmap(64, 64).toImage(), icon.pixmap(64, 64).toImage());
}

TEST_F(ShellTest, TheInformationWindowReadsRightToLeftInBothLanguagesAndFollowsItsSize)
{
    for (bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        // Set before the form is first shown, because no main window is opened here to set the
        // language. Only the body text follows it; the caption, the menu and the reading direction
        // stay Arabic.
        engine::ArabicMode = arabic;
        frmInformation& f = forms::shared<frmInformation>();
        f.show();
        ASSERT_TRUE(f.isVisible());
        EXPECT_EQ(f.caption(), QString::fromUtf8("شرح بسيط"));
        EXPECT_EQ(f.mnuExit.caption(), QString::fromUtf8("خروج"));
        EXPECT_EQ(f.borderStyle(), vbSizable);
        EXPECT_TRUE(f.rightToLeft());
        EXPECT_TRUE(f.Text1.rightToLeft());
        EXPECT_TRUE(f.Text1.locked());
        EXPECT_TRUE(f.Text1.multiLine());
        const auto& lines = arabic ? shell::text::InformationAr : shell::text::InformationEn;
        QString expected;
        for (const char* line : lines)
            expected += QString::fromUtf8(line) + "\r\n";
        EXPECT_EQ(f.Text1.text(), expected);
        EXPECT_TRUE(saveScreenshot(f, screenshotPath(arabic ? "frmInformation-ar" : "frmInformation-en")));

        struct Size { int width, height; };
        // The form's opening size comes first, then a large one, then one smaller than the
        // margins.
        for (const Size s : {Size{f.width(), f.height()}, Size{6000, 4000}, Size{700, 1200}}) {
            f.move(0, 0, s.width, s.height);
            // Read back from the form, which need not take exactly the size it was asked for.
            const int w = f.width(), h = f.height();
            EXPECT_EQ(f.Frame1.left(), 200);
            EXPECT_EQ(f.Frame1.top(), 200);
            // The frame keeps 200 at the left, right and top and 840 below, and the text box lies
            // 200 inside it on all four sides. A form of 6000 by 4000 gives a frame of 5600 by
            // 2960 and a text box of 5200 by 2560. Sizes stop at zero: a width of 700 would
            // otherwise make the text box -100 wide.
            EXPECT_EQ(f.Frame1.width(), std::max(0, w - 400)) << w;
            EXPECT_EQ(f.Frame1.height(), std::max(0, h - 1040)) << h;
            EXPECT_EQ(f.Text1.left(), 400);
            EXPECT_EQ(f.Text1.top(), 400);
            EXPECT_EQ(f.Text1.width(), std::max(0, w - 800)) << w;
            EXPECT_EQ(f.Text1.height(), std::max(0, h - 1440)) << h;
        }

        choose(f.mnuExit);
        EXPECT_FALSE(f.isLoaded());
    }
}

}  // namespace
