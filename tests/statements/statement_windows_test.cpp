// The reports menu and the two statement windows, driven as a person would: buttons,
// options, the Monthly menu, the date dialog, the member box and the archives list,
// with every box, dialog and preview scripted.
#include "statements_fixture.h"
#include "statements/excel_export.h"
#include "statements/frm_gstatement.h"
#include "statements/frm_reports.h"
#include "statements/frm_statement.h"
#include "statements/report_layouts.h"
#include "statements/statement_window.h"
#include "core/convert.h"
#include "data/connection.h"
#include "data/recordset.h"
#include "forms/constants.h"
#include "forms/screenshot.h"
#include "forms/simulate.h"
#include "common/frm_select_dates.h"
#include "localisation/translate.h"
#include "report/layout.h"
#include "startup/engine_state.h"
#include "tests/support/pdf_pages.h"
#include <QFileInfo>
#include <algorithm>

namespace statements_test {
namespace {

using core::DateTime;
using forms::ScriptedUiHost;
namespace sim = forms::sim;

const QString kNoneToShow = QStringLiteral("Sorry! There is none to show.  المعذره ولكن لا يوجد أي معلومات للإظهار");
const QString kNotShown = QStringLiteral("You have to chose first.   يجب عليك الإطلاع على المحتوى أولاً");
const QString kJanFebEnglish = QStringLiteral(" From 01/01/2024 To 29/02/2024");

class StatementWindowsTest : public StatementsTest {
public:
    // A Show leaves its title, caption and data source in the shared layouts, and the data source
    // points at a window's StatementRecordset. Resetting before and after a test keeps one test's
    // values out of the next; in TearDown it comes before the base class takes its own ground
    // away.
    void SetUp() override
    {
        StatementsTest::SetUp();
        statements::ResetSharedLayouts();
    }
    void TearDown() override
    {
        statements::ResetSharedLayouts();
        StatementsTest::TearDown();
    }

    // The language is set before the window is fetched, as a new window takes its texts from it:
    // frmGStatement already has its Arabic title when this returns. A modeless show comes back at
    // once, leaving the test free to click. Loops over languages unload the window at the end of a
    // pass, so that the next starts with a new one.
    template <class F>
    F& open(bool arabic = false)
    {
        engine::ArabicMode = arabic;
        F& f = forms::shared<F>();
        f.show(forms::vbModeless);
        return f;
    }

    // The Dates button with the dialog answered: a range, or Cancel.
    void chooseDates(forms::CommandButton& button, std::optional<std::pair<DateTime, DateTime>> range)
    {
        // The answer is queued before the click, because the modal dialog opens and closes inside
        // it.
        ui.expectModal("frmSelectDates", [range](forms::Form& form) {
            auto& dialog = static_cast<frmSelectDates&>(form);
            if (!range) {
                sim::click(dialog.cmdCancel);
                return;
            }
            sim::pickDate(dialog.DateFromx, range->first);
            sim::pickDate(dialog.DateTox, range->second);
            sim::click(dialog.cmdOK);
        });
        sim::click(button);
    }
    // Of the six fixture rows of kMember this range keeps 2, 3, 4 and 5; row 1 is in December and
    // row 6 lies outside as well.
    void chooseJanFeb(forms::CommandButton& button)
    {
        chooseDates(button, std::pair{DateTime::fromParts(2024, 1, 1), DateTime::fromParts(2024, 2, 29)});
    }

    static int loadedNamed(const QString& name)
    {
        return int(std::count_if(forms::loadedForms().begin(), forms::loadedForms().end(),
                                 [&](forms::Form* f) { return f->name() == name; }));
    }
};

TEST_F(StatementWindowsTest, ReportsMenuKeepsOneStatementWindowOfEachAndLeavesThemOpen)
{
    addFixtureRows();
    frmReports& menu = open<frmReports>();
    sim::click(menu.Command1);
    auto& member = forms::shared<frmStatement>();
    ASSERT_TRUE(member.isVisible());
    sim::click(member.Option1[2]);
    // The second click must bring back the same window with the option chosen in between; a fresh
    // one would stand on expenses again.
    sim::click(menu.Command1);
    EXPECT_EQ(loadedNamed("frmStatement"), 1);
    EXPECT_EQ(member.StatementType, "both");
    EXPECT_TRUE(member.Option1[2].value());

    sim::click(menu.Command2);
    sim::click(menu.Command2);
    EXPECT_EQ(loadedNamed("frmGStatement"), 1);

    sim::click(menu.Command3);
    EXPECT_FALSE(menu.isLoaded());
    ASSERT_TRUE(member.isLoaded());
    ui.expectPreview(QString());
    sim::click(member.cmdShow);
    // All six rows of the member, both kinds, since no range was chosen; the window works on after
    // the menu that opened it has gone.
    EXPECT_EQ(member.Label3.caption(), "6");
}

TEST_F(StatementWindowsTest, MemberShowCountsThePreviewsUnderTheTitleOfItsKindAndLanguage)
{
    struct Case {
        bool arabic;
        int option;
        bool monthly;
        QString rows;
        QString title;   // before the line break and the range
        const char* layout;
    };
    const QString ar = QStringLiteral(" ") + kTitle + " " + kMember;
    // The counts for January to February: expenses are rows 2 and 4; monthly revenues are 202401
    // and 202402; both kinds give 4 rows in detail and 3 by month, because January has a row for
    // each kind and February has revenues alone.
    const Case cases[] = {
        {false, 0, false, "2", "expenses Dr. Omar", "ledger"},
        {false, 1, true, "2", "revenues Dr. Omar", "MonthlyLedger"},
        {false, 2, false, "4", "Revenues & Expenses Dr. Omar", "ledger"},
        {true, 0, false, "2", engine::arabicCaption("expenses") + ar, "ledger"},
        {true, 2, true, "3", engine::arabicCaption("revenues") + " و " + engine::arabicCaption("expenses") + ar,
         "MonthlyLedger"},
    };
    addFixtureRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        frmStatement& f = open<frmStatement>(c.arabic);
        EXPECT_EQ(f.MemberTitle, kTitle);
        sim::click(f.Option1[c.option]);
        if (c.monthly) sim::choose(f.mnuMonthly);
        chooseJanFeb(f.btnDateSelect);
        const QString range = c.arabic ? QStringLiteral(" من 01/01/2024 إلى 29/02/2024") : kJanFebEnglish;
        ui.expectPreview(range);
        sim::click(f.cmdShow);
        EXPECT_EQ(f.Label3.caption(), c.rows);
        report::Report* layout = statements::SharedLayout(c.layout);
        EXPECT_EQ(layout->title(), c.title + "\r\n" + range);
        EXPECT_EQ(layout->caption(), range);
        EXPECT_EQ(layout->rightToLeft(), c.arabic);
        EXPECT_EQ(layout->dataSource(), &f.StatementRecordset);
        // The cases do not undo their choices, so Monthly or a range from one case would reach the
        // next if the window stayed loaded.
        f.unload();
    }
}

TEST_F(StatementWindowsTest, MemberShowWithoutRangeHasAnEmptyCaptionAndATrailingBreak)
{
    addFixtureRows();
    frmStatement& f = open<frmStatement>();
    ui.expectPreview(QString());
    sim::click(f.cmdShow);
    EXPECT_EQ(statements::ledger().title(), "expenses Dr. Omar\r\n");
    // Three expenses, rows 2, 4 and 6: with no range, row 6 is counted too.
    EXPECT_EQ(f.Label3.caption(), "3");
}

TEST_F(StatementWindowsTest, AnUnknownNameOrNoRowsShowNothing)
{
    addFixtureRows();
    frmStatement& f = open<frmStatement>();
    sim::typeText(f.Combo1, QStringLiteral("x"));
    EXPECT_EQ(f.MemberTitle, "Unknown");
    ui.expectMsgBox(kNoneToShow, forms::vbOK);
    sim::click(f.cmdShow);
    EXPECT_EQ(f.Label3.caption(), "0");
    EXPECT_TRUE(f.StatementRecordset.isOpen());   // open and empty, for Export to say so
    // A statement that is open but empty gets the "none to export" answer, not kNotShown, which is
    // for a closed one. Here the member window differs from the family window, which closes an
    // empty statement.
    ui.expectMsgBox(statements::NoneToExportMessage(), forms::vbOK);
    sim::click(f.cmdExcell);
}

TEST_F(StatementWindowsTest, MemberWindowWithNoMembersRunsNoQuery)
{
    engine::DbConnection.execute(QStringLiteral("delete from members"));
    frmStatement& f = open<frmStatement>();
    // A marker: if it still stands after Show, no statement text was built for the missing member.
    engine::SqlText = QStringLiteral("left by another window");
    ui.expectMsgBox(kNoneToShow, forms::vbOK);
    sim::click(f.cmdShow);
    EXPECT_EQ(engine::SqlText, "left by another window");
    EXPECT_FALSE(f.StatementRecordset.isOpen());
}

TEST_F(StatementWindowsTest, CancellingTheDatesClearsAChosenRangeAndOtherwiseChangesNothing)
{
    addFixtureRows();
    frmStatement& f = open<frmStatement>();
    chooseDates(f.btnDateSelect, std::nullopt);
    EXPECT_FALSE(f.DatesChosen);
    EXPECT_EQ(f.DateFrom.caption(), "-");
    chooseJanFeb(f.btnDateSelect);
    EXPECT_TRUE(f.DatesChosen);
    EXPECT_EQ(f.DateFrom.caption(), "01/01/2024");
    EXPECT_EQ(f.DateTo.caption(), "29/02/2024");
    EXPECT_EQ(f.StatementRecordset.isOpen(), false);
    // Cancel after a choice drops the range. Had it stayed, Show would count 2 expenses (rows 2
    // and 4) instead of 3.
    chooseDates(f.btnDateSelect, std::nullopt);
    EXPECT_FALSE(f.DatesChosen);
    EXPECT_EQ(f.DateFrom.caption(), "-");
    EXPECT_EQ(f.DateTo.caption(), "-");
    ui.expectPreview(QString());
    sim::click(f.cmdShow);
    EXPECT_EQ(f.Label3.caption(), "3");   // every expense again, the range gone
}

TEST_F(StatementWindowsTest, TheArchivesListReadsTheChosenArchive)
{
    addFixtureRows();
    addArchive();
    frmStatement& f = open<frmStatement>();
    ASSERT_TRUE(f.ArchivesList.visible());
    ASSERT_EQ(f.ArchivesList.listCount(), 2);
    EXPECT_EQ(f.ArchivesList.list(1), "ledger1 : 31/12/2020 - 01/01/2020");
    sim::pickItem(f.ArchivesList, 1);
    EXPECT_EQ(f.StatementTable, "ledger1");
    // The archived row is a revenue, so the starting kind, expenses, would find nothing.
    sim::click(f.Option1[1]);
    ui.expectPreview(QString());
    sim::click(f.cmdShow);
    EXPECT_EQ(f.Label3.caption(), "1");
    EXPECT_EQ(core::CStr(f.StatementRecordset.value("transactiondetail")), "archived");

    // A table the list never offered does not reach the SQL text.
    f.StatementTable = QStringLiteral("users");
    ui.expectMsgBox(forms::vbOK);
    sim::click(f.cmdShow);
    EXPECT_TRUE(ui.last().prompt.startsWith("error ")) << ui.last().prompt.toStdString();
    EXPECT_FALSE(f.StatementRecordset.isOpen());
}

TEST_F(StatementWindowsTest, AfterATableBrowserTheArchivesListStaysHidden)
{
    // An archive is present, so the list is hidden because of GridTable and not for want of
    // entries. GridTable has to be set before the window opens, as the list is checked straight
    // after.
    addArchive();
    engine::GridTable = QStringLiteral("general");
    frmStatement& f = open<frmStatement>();
    EXPECT_FALSE(f.ArchivesList.visible());
    EXPECT_EQ(f.StatementTable, "ledger");
}

TEST_F(StatementWindowsTest, TheFontMenuRoundsHalvesToEvenAndStoresNothing)
{
    frmStatement& f = open<frmStatement>();
    // Halves go to the even neighbour: 10.5 gives 10 and 11.5 gives 12. Rounding halves up would
    // give 11 for the first, and cutting off the fraction would give 11 for the second, so the two
    // cases together rule out both.
    for (const auto& [chosen, expected] : {std::pair{10.5, 10}, std::pair{11.5, 12}, std::pair{13.0, 13}}) {
        ui.expectFontDialog(forms::FontChoice{"DejaVu Serif", chosen, true, false, false, false, 0x0000FF});
        sim::choose(f.mnuFont);
        EXPECT_EQ(engine::UserFontSize, expected) << chosen;
    }
    EXPECT_EQ(engine::UserFontName, "DejaVu Serif");
    EXPECT_TRUE(engine::UserFontBold);
    EXPECT_EQ(engine::UserFontColor, 0x0000FF);
    ui.expectFontDialog(std::nullopt);
    sim::choose(f.mnuFont);
    EXPECT_EQ(engine::UserFontSize, 13);
}

TEST_F(StatementWindowsTest, MemberExportNeedsAShowAndOffersASafeName)
{
    // The member is renamed before the row is added, and the row carries the new name, because a
    // statement finds its rows by the member's name.
    engine::DbConnection.execute(QStringLiteral("update members set name='Om/ar' where name=?"), {db::Param::text(kMember)});
    addRow(QStringLiteral("Om/ar"), 1, DateTime::fromParts(2024, 1, 1), false, "20");
    frmStatement& f = open<frmStatement>();
    ui.expectMsgBox(kNotShown, forms::vbOK);
    sim::click(f.cmdExcell);
    ui.expectPreview(QString());
    sim::click(f.cmdShow);
    const QString path = program.filePath("member.xlsx");
    ui.expectSaveDialog(path);
    ui.expectMsgBox(statements::ExportCompleteMessage(), forms::vbOK);
    sim::click(f.cmdExcell);
    // The save dialog has to be searched for: the completion box came after it, and ui.last()
    // would give that box.
    const auto save = std::find_if(ui.shown().begin(), ui.shown().end(),
                                   [](const ScriptedUiHost::Shown& s) { return s.kind == ScriptedUiHost::Kind::SaveDialog; });
    ASSERT_NE(save, ui.shown().end());
    // A slash would split the name into a folder and a file, so the offered name has an underscore
    // in its place.
    EXPECT_EQ(save->save.fileName, "_Om_ar.xlsx");
    EXPECT_TRUE(QFileInfo(path).size() > 0);
}

TEST_F(StatementWindowsTest, MemberShowErrorsAreReportedAndTheWindowStaysUsable)
{
    addFixtureRows();
    frmStatement& f = open<frmStatement>();
    // Dropped after the window has opened, so that the failure falls in Show and not in loading.
    engine::DbConnection.execute(QStringLiteral("drop table details"));
    ui.expectMsgBox(forms::vbOK);
    sim::click(f.cmdShow);
    EXPECT_TRUE(ui.last().prompt.startsWith("error ")) << ui.last().prompt.toStdString();
    EXPECT_FALSE(f.StatementRecordset.isOpen());
    EXPECT_TRUE(f.isLoaded());
    // A failed Show counts as no Show for Export, because the statement is left closed.
    ui.expectMsgBox(kNotShown, forms::vbOK);
    sim::click(f.cmdExcell);
}

TEST_F(StatementWindowsTest, FamilyTitlesHeadingAndRangeFollowTheLanguage)
{
    struct Case {
        bool arabic;
        int option;
        QString title;
        QString heading;
        QString range;
    };
    const Case cases[] = {
        {false, 0, "Statement of Expenses", "Tolvane Accounting the revered Salim God bless his soul", kJanFebEnglish},
        {false, 1, "Statement of Revenues", "Tolvane Accounting the revered Salim God bless his soul", kJanFebEnglish},
        {false, 2, "Statement of Revenues & Expenses", "Tolvane Accounting the revered Salim God bless his soul",
         kJanFebEnglish},
        {true, 0, " كشف حساب المصاريف ", "تولفان الشيخ/  Salim رحمه الله", " من 01/01/2024 إلى 29/02/2024"},
        {true, 1, " كشف حساب العوائد ", "تولفان الشيخ/  Salim رحمه الله", " من 01/01/2024 إلى 29/02/2024"},
        {true, 2, " كشف حساب العوائد و المصاريف", "تولفان الشيخ/  Salim رحمه الله", " من 01/01/2024 إلى 29/02/2024"},
    };
    addFixtureRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        frmGStatement& f = open<frmGStatement>(c.arabic);
        EXPECT_EQ(f.StatementTitle, c.arabic ? " كشف حساب المصاريف " : "Statement of Expenses");
        sim::click(f.Option1[c.option]);
        EXPECT_EQ(f.StatementTitle, c.title);
        chooseJanFeb(f.btnDateSelect);
        // Twice: the range shows once each time.
        for (int show = 0; show < 2; ++show) {
            // Unlike the member window, the caption here has the title and then the range. The
            // range starts with a space of its own, so two spaces stand between them: "Statement
            // of Expenses  From 01/01/2024 To 29/02/2024".
            ui.expectPreview(c.title + " " + c.range);
            sim::click(f.cmdShow);
            EXPECT_EQ(statements::general().title(), c.heading + "\r\n" + c.title + "\r\n" + c.range);
        }
        f.unload();
    }
}

TEST_F(StatementWindowsTest, FamilyMonthlyKindsAreWordsAndANullDeceasedPrintsEmpty)
{
    addFixtureRows();
    engine::DeceasedName = core::Variant::null();
    for (const bool arabic : {false, true}) {
        frmGStatement& f = open<frmGStatement>(arabic);
        sim::click(f.Option1[2]);
        sim::choose(f.mnuMonthly);
        ui.expectPreview(f.StatementTitle);
        sim::click(f.cmdShow);
        // Four of these rows are the ones the query tests expect from December to February; with
        // no range here, one more month falls in, which makes 5.
        EXPECT_EQ(f.Label3.caption(), "5");
        QStringList kinds;
        for (int r = 0; r < f.StatementRecordset.viewCount(); ++r)
            kinds << core::CStr(f.StatementRecordset.viewValue(r, 1));
        kinds.removeDuplicates();
        EXPECT_EQ(kinds, arabic ? QStringList({"لكم", "عليكم"}) : QStringList({"Revenues", "Expenses"}));
        // Takes the first line of the title alone, the heading. With a null name the words before
        // and after it stay, and in English two spaces meet where the name would be.
        EXPECT_EQ(statements::MonthlyGeneral().title().section("\r\n", 0, 0),
                  arabic ? QStringLiteral("تولفان الشيخ/ ") + "  " + "رحمه الله"
                         : QStringLiteral("Tolvane Accounting the revered  God bless his soul"));
        f.unload();
    }
}

TEST_F(StatementWindowsTest, FamilyShowWithoutRowsClosesTheStatementSoExportRefuses)
{
    // No fixture rows are added. The family window closes an empty statement, so Export answers as
    // if nothing had been shown; the member window keeps it open and gives the other message.
    frmGStatement& f = open<frmGStatement>();
    ui.expectMsgBox(kNoneToShow, forms::vbOK);
    sim::click(f.cmdShow);
    EXPECT_EQ(f.Label3.caption(), "0");
    EXPECT_FALSE(f.StatementRecordset.isOpen());
    ui.expectMsgBox(kNotShown, forms::vbOK);
    sim::click(f.cmdExcell);
}

TEST_F(StatementWindowsTest, FamilyShowErrorsAreReportedAndExportOffersTheTitle)
{
    addFixtureRows();
    frmGStatement& f = open<frmGStatement>(true);
    ui.expectPreview(f.StatementTitle);
    sim::click(f.cmdShow);
    // After a cancelled save dialog no completion box follows, so ui.last() is still the dialog.
    // The offered name is the title unchanged, with its outer spaces and no extension.
    ui.expectSaveDialog(std::nullopt);
    sim::click(f.cmdExcell);
    EXPECT_EQ(ui.last().save.fileName, " كشف حساب المصاريف ");

    engine::DbConnection.execute(QStringLiteral("drop table details"));
    ui.expectMsgBox(forms::vbOK);
    // The earlier Show left a statement open, and the failing one has to close it.
    sim::click(f.cmdShow);
    EXPECT_TRUE(ui.last().prompt.startsWith("error ")) << ui.last().prompt.toStdString();
    EXPECT_TRUE(f.isLoaded());
    EXPECT_FALSE(f.StatementRecordset.isOpen());
}

// The printed pages of a member statement, read back from the PDF of its preview, and
// a picture of the first page to look at.
TEST_F(StatementWindowsTest, APreviewPagePrintsTheTitleRowsAndTotal)
{
    addFixtureRows();
    // Arabic first: an English preview after it must not keep the translated captions.
    for (const bool arabic : {true, false}) {
        const QString lang = arabic ? "ar" : "en";
        frmStatement& f = open<frmStatement>(arabic);
        sim::click(f.Option1[2]);
        chooseJanFeb(f.btnDateSelect);
        const QString pdf = program.filePath("member-" + lang + ".pdf");
        const QString range = arabic ? QStringLiteral(" من 01/01/2024 إلى 29/02/2024") : kJanFebEnglish;
        // With a path given, the scripted preview is written to this PDF, so the click has to come
        // before pdfText reads the file.
        ui.expectPreview(range, pdf);
        sim::click(f.cmdShow);
        const QString text = test_support::pdfText(pdf);
        EXPECT_TRUE(text.contains(arabic ? "01/01/2024" : "Revenues & Expenses Dr. Omar")) << text.toStdString();
        // "Amount" is an English caption. It must be missing in Arabic and back in the English
        // pass that follows, which shows that the shared layout regained its own words.
        EXPECT_EQ(text.contains("Amount"), !arabic) << text.toStdString();
        // The total is -20 - 5.25 + 300 + 40 = 314.75, printed as 315. "300" and "note 4" come
        // from rows 3 and 4.
        for (const char* printed : {"2024/01/31", "note 4", "300", "315"})   // rows, whole riyals, the total
            EXPECT_TRUE(text.contains(QString::fromLatin1(printed))) << printed << "\n" << text.toStdString();
        EXPECT_TRUE(test_support::pdfPagePicture(pdf, screenshotPath("member_preview_" + lang)));
        f.unload();
    }
}

TEST_F(StatementWindowsTest, PicturesOfTheThreeWindows)
{
    addFixtureRows();
    addArchive();
    for (const bool arabic : {false, true}) {
        const QString lang = arabic ? "ar" : "en";
        frmReports& menu = open<frmReports>(arabic);
        EXPECT_TRUE(forms::saveScreenshot(menu, screenshotPath("reports_" + lang)));
        frmStatement& member = open<frmStatement>(arabic);
        chooseJanFeb(member.btnDateSelect);
        EXPECT_TRUE(forms::saveScreenshot(member, screenshotPath("member_statement_" + lang)));
        frmGStatement& family = open<frmGStatement>(arabic);
        EXPECT_TRUE(forms::saveScreenshot(family, screenshotPath("family_statement_" + lang)));
        // All three are unloaded before the language changes, or the next open() would find
        // windows still loaded in the first language.
        for (forms::Form* f : std::vector<forms::Form*>{&family, &member, &menu}) f->unload();
    }
}

}  // namespace
}  // namespace statements_test
