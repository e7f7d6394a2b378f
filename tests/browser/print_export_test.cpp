// Printing and export of the rows the browser shows: the title by table, filter and
// date view; the none-to-show box before any advice; the previews read back from PDF
// files (English as text, Arabic as pictures to look at) and from their page model;
// the workbook of the filtered rows after a search, and the save dialog's outcomes.
#include "browser/change_texts.h"
#include "browser/print_texts.h"
#include "browser_fixture.h"
#include "core/format.h"
#include "forms/simulate.h"
#include "common/frm_select_dates.h"
#include "report/paginate.h"
#include "startup/engine_state.h"
#include "statements/excel_export.h"
#include "statements/report_layouts.h"
#include "tests/reports/xlsx_reader.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace browser_test {
namespace {

using namespace forms;
namespace pt = browser::print_text;

// The shown texts are kept as UTF-8 bytes, Arabic included, so they are decoded explicitly before
// being compared or joined.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// Creates the folder on each call, which does no harm when it exists, so a test can write its file
// without preparing anything.
QString outputPath(const QString& name)
{
    QDir().mkpath(BROWSER_SCREENSHOT_DIR);
    return QDir(BROWSER_SCREENSHOT_DIR).filePath(name);
}

// Runs a command-line tool and returns what it printed. A tool that does not start, takes over 60
// seconds or ends with an error is reported as a failure and gives an empty string, so the calling
// test goes on.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed";
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "Salem" must match the DeceasedName put in place by SetUp, as the expected titles are built from
// this constant.
const QString kHeading = u(pt::HeadingStart) + "Salem" + u(pt::HeadingEnd);

// The scripted host, able also to look at the browser while its save dialog is open.
class RecordingHost : public ScriptedUiHost {
public:
    // Left empty, it changes nothing. Set, it runs inside the export call, the only moment when
    // the state during the dialog can be read.
    std::function<void(const SaveRequest&)> atSaveDialog;
    std::optional<QString> saveDialog(const SaveRequest& request) override
    {
        // The hook runs before the scripted answer is given, so it sees the request even when the
        // answer is a cancel.
        if (atSaveDialog)
            atSaveDialog(request);
        return ScriptedUiHost::saveDialog(request);
    }
};

// Puts its own host in place of the base fixture's and gives each test the same rows, name and
// font. Tests queue their answers on host, then act on the form.
class PrintExportTest : public BrowserTest {
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        // Assigning alone would build the new guard before destroying the old one. The reset makes
        // sure the two never overlap.
        scoped.reset();
        scoped = std::make_unique<ScopedUiHost>(host);
        // The shared layouts outlive a test, and printing adapts them to language and title. They
        // are reset here and again in TearDown, so no test meets another's changes.
        statements::ResetSharedLayouts();
        // These settings are global, so they are set each time; the Arabic preview test replaces
        // the name.
        engine::DeceasedName = core::Variant(QStringLiteral("Salem"));
        engine::UserFontName = QStringLiteral("Noto Sans");
        engine::UserFontSize = 10;
        engine::UserFontBold = false;
        seed();
    }
    void TearDown() override
    {
        // A queued answer that was never asked for fails the test: this is how a missing box,
        // dialog or preview is noticed.
        EXPECT_TRUE(host.verifyAllUsed());
        statements::ResetSharedLayouts();
        BrowserTest::TearDown();
    }
    // Opens a date view through the real dialog. The script must be queued before the click,
    // because the dialog runs and closes inside btnDateSelect_Click.
    void chooseRange(const core::DateTime& from, const core::DateTime& to)
    {
        host.expectModal("frmSelectDates", [=](Form& f) {
            auto& d = static_cast<frmSelectDates&>(f);
            sim::pickDate(d.DateFromx, from);
            sim::pickDate(d.DateTox, to);
            sim::click(d.cmdOK);
        });
        // One box follows the dialog; its text is not checked here.
        host.expectMsgBox(vbOK);
        form->btnDateSelect_Click();
    }
    // Print with the preview written to a PDF file; the page model of the layout as the
    // preview shows it is kept for the checks that read texts exactly.
    report::Document printToPdf(const QString& pdf)
    {
        // A file left by an earlier run could otherwise be read back as if this print had made it.
        QFile::remove(pdf);
        report::Document doc;
        // The callback runs while the preview is up, when the layout already has its title and
        // captions. It fills doc before btnPrint_Click returns; without a preview doc stays empty.
        host.expectPreview(std::nullopt, pdf, [&] {
            // Goes by BaseTable, not ShownTable, so an archive such as ledger1 finds the layout of
            // ledger.
            report::Report* layout = statements::SharedLayout(form->BaseTable == "ledger" ? "ledgerall" : "general");
            doc = report::paginate(*layout, report::RowSet::of(form->datPrimaryRS), {});
        });
        form->btnPrint_Click();
        return doc;
    }
    RecordingHost host;

    // Collects the texts of one control over all pages, in page order, so a detail box gives one
    // entry for each printed row.
    static QStringList textsOf(const report::Document& doc, const QString& control)
    {
        QStringList out;
        for (const report::Page& p : doc.pages)
            for (const report::PageItem& it : p.items)
                if (it.control == control)
                    out << it.text;
        return out;
    }
};

TEST_F(PrintExportTest, TitleByTableFilterAndDateView)
{
    // A null choose leaves the filter as loaded. With range set, the title gets a third line.
    struct Case {
        const char* table;
        void (browser::frmUniversalGrid::*choose)();
        bool arabic;
        bool range;
        QString subtitle;
    };
    const Case cases[] = {
        {"ledger", nullptr, false, false, u(pt::SubtitleLedgerAll)},
        {"ledger", &browser::frmUniversalGrid::mnuRevenues_Click, false, false, u(pt::SubtitleRevenues)},
        {"general", nullptr, true, false, u(pt::SubtitleGeneralAll)},
        {"general", &browser::frmUniversalGrid::mnuExpenses_Click, false, true, u(pt::SubtitleExpenses)},
        {"ledger", &browser::frmUniversalGrid::mnuExpenses_Click, true, true, u(pt::SubtitleExpenses)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + (c.arabic ? " ar" : " en") + (c.range ? " range" : ""));
        auto& f = open(c.table, c.arabic);
        if (c.choose)
            (f.*c.choose)();
        // Heading and subtitle are joined by CR LF. The range adds its own break in front, so the
        // title never ends in one.
        QString expected = kHeading + "\r\n" + c.subtitle;
        if (c.range) {
            chooseRange(core::DateTime::fromParts(2024, 3, 1), core::DateTime::fromParts(2024, 3, 31));
            const QString from = core::shortDate(core::DateTime::fromParts(2024, 3, 1));
            const QString to = core::shortDate(core::DateTime::fromParts(2024, 3, 31));
            expected += "\r\n" + (c.arabic ? u(pt::RangeFromAr) + from + u(pt::RangeToAr) + to
                                           : u(pt::RangeFromEn) + from + u(pt::RangeToEn) + to);
        }
        // Two lines without a range, and no line break after the last.
        EXPECT_EQ(f.PrintTitle(), expected);
        // Closes the grid, so the next case does not start from this one's filter or dates.
        form.reset();
    }
}

// Printing goes by the base table while export goes by the table shown: the same view prints under
// the ledger's subtitle and is offered as ledger1.xlsx.
TEST_F(PrintExportTest, AnArchiveShownPrintsThroughTheBaseLayoutAndExportsUnderItsOwnName)
{
    archiveLedgerOne();
    auto& f = open("ledger");
    host.expectMsgBox(vbYes);
    // Choosing the entry loads the archive at once; the Yes queued above answers its question.
    f.ArchivesList.setListIndex(1);
    ASSERT_EQ(f.ShownTable, "ledger1");
    const report::Document doc = printToPdf(outputPath("print_archive.pdf"));
    EXPECT_EQ(f.PrintTitle(), kHeading + "\r\n" + u(pt::SubtitleLedgerAll));
    // The archive holds just the two shares of transaction 1.
    EXPECT_EQ(textsOf(doc, "txt_id").size(), 2);

    QTemporaryDir dir;
    QString proposed;
    // No path means the dialog is cancelled. The proposed name is still caught by the hook, and
    // nothing is written.
    host.expectSaveDialog(std::nullopt);
    host.atSaveDialog = [&](const SaveRequest& r) { proposed = r.fileName; };
    f.cmdExcell_Click();
    EXPECT_EQ(proposed, "ledger1.xlsx");
}

// Three tables and two languages check the order of the messages: an empty view gives the
// none-to-show box even for a table that would otherwise get the advice.
TEST_F(PrintExportTest, NoneToShowComesFirstThenTheAdviceForTheAuditTables)
{
    addAuditMember(core::DateTime::fromParts(2024, 6, 1, 9, 0, 0));
    // Fills the audit table with a copy of every transaction, so that it has rows and gets the
    // advice rather than the none-to-show box.
    exec("insert into audit_general (id, transactionid, valid, creditordebit, amount, ddate, enteredon, enteredby, "
         "paymentmethod, gtype, lastupdate, updatedon, updatedby, updatetype) select id, transactionid, valid, "
         "creditordebit, amount, ddate, enteredon, enteredby, paymentmethod, gtype, lastupdate, lastupdate, "
         "'tester', 'edit' from [general]");
    struct Case {
        const char* table;
        bool arabic;
        bool empty;   // a view that no row passes
        QString message;
    };
    const Case cases[] = {
        {"audit_users", false, false, u(pt::NoneToShow)},   // no audit rows of users
        {"audit_members", false, true, u(pt::NoneToShow)},
        {"ledger", true, true, u(pt::NoneToShow)},
        {"audit_general", false, false, u(pt::UseExportGeneralEn)},
        {"audit_general", true, false, u(pt::UseExportGeneralAr)},
        {"audit_members", false, false, u(pt::UseExportEn)},
        {"audit_members", true, false, u(pt::UseExportAr)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + (c.arabic ? " ar" : " en"));
        auto& f = open(c.table, c.arabic);
        // Two days in 2020, before all the test rows, empty the view without touching the data.
        if (c.empty)
            chooseRange(core::DateTime::fromParts(2020, 1, 1), core::DateTime::fromParts(2020, 1, 2));
        host.expectMsgBox(c.message, vbOK);
        f.btnPrint_Click();   // a preview asked for here fails as unexpected
        EXPECT_EQ(host.last().flags, vbOKOnly);
        form.reset();
    }
}

// Prints a filtered view, then checks three things: the grid's own state, the exact texts in the
// page model, and the words that reached the PDF file.
TEST_F(PrintExportTest, EnglishLedgerPreviewOfTheRevenuesReadsBack)
{
    auto& f = open("ledger");
    f.mnuRevenues_Click();
    // The last row is made current, so a print that walked through the rows without coming back
    // would show in the position.
    f.datPrimaryRS.moveLast();
    const long position = f.datPrimaryRS.absolutePosition();
    const QString pdf = outputPath("print_ledger_en.pdf");
    const report::Document doc = printToPdf(pdf);

    // Printing changes nothing of the view.
    EXPECT_EQ(f.datPrimaryRS.recordCount(), 3);
    EXPECT_EQ(f.datPrimaryRS.absolutePosition(), position);
    EXPECT_EQ(f.Label1.caption(), "Totals : 3");
    EXPECT_EQ(textsOf(doc, "txt_creditordebit"), (QStringList{"Revenue", "Revenue", "Revenue"}));
    EXPECT_EQ(textsOf(doc, "txt_ddate").value(0), "2024/03/01");
    // The layout stays right to left in English too, which is why the column headings below read
    // from Date to Number.
    EXPECT_TRUE(statements::ledgerall().rightToLeft());

    // "-layout" keeps the columns side by side and "-" sends the text to standard output, where
    // run picks it up.
    const QString text = run("pdftotext", {"-layout", pdf, "-"});
    // Runs of blanks and line breaks become single spaces, so the headings can be looked for as
    // one string.
    const QString flat = text.simplified();
    // The heading and subtitle print, though Arabic, in the English interface too.
    EXPECT_TRUE(text.contains("Salem")) << text.toStdString();
    // Whole riyals: 617.25 prints as 617, the total 2,234.5 as 2,235; only the valid
    // revenues.
    EXPECT_TRUE(flat.contains("617")) << text.toStdString();
    EXPECT_FALSE(flat.contains("617.25"));
    // 617.25 + 617.25 + 1,000 = 2,234.5, and the half is rounded up. The sum is taken from the
    // exact amounts: adding the printed 617 twice would give 2,234.
    EXPECT_TRUE(flat.contains("2,235")) << text.toStdString();
    EXPECT_FALSE(flat.contains("Expense"));
    EXPECT_TRUE(flat.contains("Date CR/DR Amount Method Information Note Name Number")) << text.toStdString();
    // O'Hara has a share in an expense only, so the revenue filter keeps the name off the page.
    // The name below also shows that the ampersand prints as it is.
    EXPECT_TRUE(flat.contains("O'Hara") == false);
    EXPECT_TRUE(flat.contains("Ali & Sons"));
}

TEST_F(PrintExportTest, EnglishGeneralPreviewOfADateViewReadsBack)
{
    auto& f = open("general");
    chooseRange(core::DateTime::fromParts(2024, 3, 1), core::DateTime::fromParts(2024, 3, 31));
    ASSERT_TRUE(f.DatesChosen);
    const report::Document doc = printToPdf(outputPath("print_general_en.pdf"));
    const QString text = run("pdftotext", {"-layout", outputPath("print_general_en.pdf"), "-"}).simplified();
    const QString range = "from " + core::shortDate(core::DateTime::fromParts(2024, 3, 1)) + " to " +
                          core::shortDate(core::DateTime::fromParts(2024, 3, 31));
    EXPECT_TRUE(text.contains(range)) << text.toStdString();
    // The dates alone choose the rows: transaction 3 prints although it is cancelled, and
    // transaction 4 falls after March.
    EXPECT_EQ(textsOf(doc, "txt_transactionid"), (QStringList{"1", "2", "3"}));
    // A date view reads the table itself: the type prints as its number.
    EXPECT_EQ(textsOf(doc, "txt_gtype"), (QStringList{"11", "1", "11"}));
    // The amount 1,234.50 printed in whole riyals, again with the half rounded up.
    EXPECT_TRUE(text.contains("1,235")) << text.toStdString();
}

// Checks the Arabic title, words and captions in the page model, and turns the first page into a
// picture, as the Arabic text is not read back from the PDF.
TEST_F(PrintExportTest, ArabicPreviewsForALook)
{
    engine::DeceasedName = core::Variant(QStringLiteral("سالم"));
    for (const char* table : {"ledger", "general"}) {
        SCOPED_TRACE(table);
        open(table, true);
        // April is included so that all six shares and all four transactions are in the view.
        chooseRange(core::DateTime::fromParts(2024, 3, 1), core::DateTime::fromParts(2024, 4, 30));
        const QString name = QStringLiteral("print_%1_ar").arg(table);
        const report::Document doc = printToPdf(outputPath(name + ".pdf"));
        // The title label prints the title's lines, each without its outer blanks.
        const QString title = textsOf(doc, "Label1").value(0);
        EXPECT_TRUE(title.contains(u(pt::RangeFromAr).trimmed() + " ")) << title.toStdString();
        EXPECT_TRUE(title.contains(u(pt::RangeToAr)));
        if (QString(table) == "ledger") {
            EXPECT_TRUE(title.contains(u(pt::SubtitleLedgerAll).trimmed()));
            // In row order: two shares of transaction 1, two of the expense 2, then one each of 3
            // and 4.
            EXPECT_EQ(textsOf(doc, "txt_creditordebit"),
                      (QStringList{u(pt::RevenueAr), u(pt::RevenueAr), u(pt::ExpenseAr), u(pt::ExpenseAr),
                                   u(pt::RevenueAr), u(pt::RevenueAr)}));
        }
        // The captions follow the interface language; the title codes still fill.
        EXPECT_NE(textsOf(doc, "lbl_amount").value(0), "Amount");
        // Draws page 1 only, at 80 dots per inch. The tool adds the page number to the name it is
        // given, hence "-1.png" below.
        run("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", outputPath(name + ".pdf"), outputPath(name)});
        EXPECT_TRUE(QFile::exists(outputPath(name + "-1.png")));
        form.reset();
    }
}

// Calls ReformatReport directly on a changed layout and paginates it, without the print button or
// a preview.
TEST_F(PrintExportTest, TheBrowsersFormatterGivesItsOwnValueTextsAndSetsNoMargins)
{
    // The browser's own texts for valid and creditordebit and the time of entry, in each
    // language, on a layout whose first boxes are bound to them.
    for (bool arabic : {false, true}) {
        SCOPED_TRACE(arabic);
        auto& f = open("general", arabic);
        // Transaction 3 alone: cancelled, a revenue and entered at 23:00, so one row shows all
        // three kinds of text.
        f.datPrimaryRS.setFilter("transactionid = 3");
        // The test works on its own copy, so rebinding the boxes does not alter the stored layout.
        report::Report layout = statements::StoredLayout("general");
        for (report::Section& s : layout.sections())
            if (s.kind == report::SectionKind::Detail) {
                // The boxes are bound before ReformatReport runs, so that the formatter meets
                // these fields.
                s.controls[0].dataField = "valid";
                s.controls[1].dataField = "creditordebit";
                s.controls[2].dataField = "enteredon";
            }
        f.ReformatReport(layout);
        const report::Document doc = report::paginate(layout, report::RowSet::of(f.datPrimaryRS), {});
        QStringList printed;
        for (const report::PageItem& it : doc.pages.at(0).items)
            if (it.section == report::SectionKind::Detail)
                printed << it.text;
        EXPECT_TRUE(printed.contains(arabic ? u(pt::InvalidAr) : u(pt::InvalidEn))) << printed.join('|').toStdString();
        EXPECT_TRUE(printed.contains(arabic ? u(pt::RevenueAr) : u(pt::RevenueEn)));
        // Time and date may stand on separate lines in the box, so line breaks are turned into
        // blanks before the search.
        EXPECT_TRUE(printed.join('|').replace('\n', ' ').contains("23:00:00 2024/03/31")) << printed.join('|').toStdString();
        // The margins stay as the layout stores them.
        EXPECT_EQ(layout.margins().left, 1000);
        form.reset();
    }
}

// The search leaves the last row current, so an export that began at the current row would write
// one share instead of three.
TEST_F(PrintExportTest, ExportWritesEveryFilteredRowFromA2AfterASearch)
{
    auto& f = open("ledger");
    f.mnuRevenues_Click();
    f.txtNumber.setText("4");
    f.btnSearch_Click();   // the current row is now the last revenue
    ASSERT_EQ(f.datPrimaryRS.absolutePosition(), 3);

    QTemporaryDir dir;
    const QString path = dir.filePath("revenues.xlsx");
    SaveRequest asked;
    // Starts at a value that is no pointer shape, so a dialog that never opened cannot pass the
    // check below.
    int pointerAtDialog = -1;
    host.atSaveDialog = [&](const SaveRequest& r) {
        asked = r;
        pointerAtDialog = f.mousePointer();
    };
    host.expectSaveDialog(path);
    host.expectMsgBox(statements::ExportCompleteMessage(), vbOK);
    f.cmdExcell_Click();

    EXPECT_EQ(asked.fileName, "ledger.xlsx");
    // The hourglass is already showing while the dialog is open, and the default pointer is back
    // once the export ends.
    EXPECT_EQ(pointerAtDialog, vbHourglass);
    EXPECT_EQ(f.mousePointer(), vbDefault);
    EXPECT_EQ(f.datPrimaryRS.absolutePosition(), 3);

    const statements_test::SheetContent s = statements_test::readWorkbook(path);
    ASSERT_TRUE(s.ok);
    // The raw field names in bold, then the four revenue shares and nothing else.
    ASSERT_EQ(f.datPrimaryRS.fieldCount() > 3, true);
    int transactionCol = -1;
    for (int i = 0; i < f.datPrimaryRS.fieldCount(); ++i) {
        // One letter names the column, which holds for up to 26 fields: field 0 is A1, field 3 is
        // D1.
        const QString ref = QString(QChar('A' + i)) + "1";
        EXPECT_EQ(s.cells.at(ref).value, f.datPrimaryRS.field(i).name());
        EXPECT_TRUE(s.cells.at(ref).bold);
        if (f.datPrimaryRS.field(i).name() == "transactionid")
            transactionCol = i;
    }
    ASSERT_GE(transactionCol, 0);
    // One heading row and three shares, so the data stands in rows 2 to 4.
    EXPECT_EQ(s.rowCount, 4);
    QStringList ids;
    for (int r = 2; r <= 4; ++r)
        ids << s.cells.at(QString(QChar('A' + transactionCol)) + QString::number(r)).value;
    EXPECT_EQ(ids, (QStringList{"1", "1", "4"}));
}

// Goes through the four ways the dialog can end, counting the boxes and checking the file on disk
// after each, then exports an empty view.
TEST_F(PrintExportTest, ExportDialogOutcomes)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath("kept.xlsx");
    {
        // The inner block closes the file before any export runs, so its text is on disk and the
        // file is free to be replaced.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    struct Case {
        const char* name;
        std::optional<QString> chosen;
        std::vector<std::pair<std::optional<QString>, int>> boxes;   // prompt (any when none), answer
        bool written;
    };
    // The accepted replace must come last: it overwrites the file whose old content the other
    // three cases check.
    const Case cases[] = {
        {"cancel", std::nullopt, {}, false},
        {"declined replace", existing, {{std::nullopt, vbNo}, {statements::ExportCancelledMessage(), vbOK}}, false},
        {"unwritable", dir.filePath("no such folder/x.xlsx"), {{std::nullopt, vbOK}}, false},
        {"accepted replace", existing, {{std::nullopt, vbYes}, {statements::ExportCompleteMessage(), vbOK}}, true},
    };
    auto& f = open("general");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = host.shown().size();
        host.expectSaveDialog(c.chosen);
        for (const auto& [prompt, answer] : c.boxes) {
            if (prompt)
                host.expectMsgBox(*prompt, answer);
            else
                host.expectMsgBox(answer);
        }
        f.cmdExcell_Click();
        // One more for the save dialog itself, which is counted with the boxes: a declined replace
        // adds 1 + 2 = 3.
        EXPECT_EQ(host.shown().size(), before + 1 + c.boxes.size());
        if (QString(c.name) == "unwritable") {
            EXPECT_TRUE(host.last().prompt.contains(" -> ")) << host.last().prompt.toStdString();
        }
        // Never "Export complete.." for a workbook not written.
        if (!c.written) {
            // Only the texts shown since this case began are searched, as the host keeps those of
            // the earlier cases too.
            EXPECT_FALSE(host.shownTexts().mid(int(before)).contains(statements::ExportCompleteMessage()));
        }
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The old content must be there exactly when nothing was written, so a half-written or
        // emptied file fails as well.
        EXPECT_EQ(file.readAll() == "kept", !c.written);
        EXPECT_EQ(f.mousePointer(), vbDefault);
    }
    // No other file may be left in the folder, such as a temporary one from a failed or declined
    // export.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.xlsx"});

    // An empty view says so with the browser's own text, before any dialog.
    f.mnuInValid_Click();
    // No expense is cancelled, so the two choices together leave no row. No save dialog is queued:
    // one that opened would fail the test.
    f.mnuExpenses_Click();
    host.expectMsgBox(statements::NoneToExportBrowserMessage(), vbOK);
    f.cmdExcell_Click();
}

// Follows one cancelled transaction through the grid, the print and the workbook, which must all
// show the same four rows.
TEST_F(PrintExportTest, ACancelledTransactionStaysShownPrintedAndExported)
{
    // Deleted in a browser where no filter was chosen: its row stays, marked invalid.
    auto& f = open("general");
    // transactions() counts data rows from 0 and the grid counts its heading rows too. With one
    // heading row, transaction 2 at index 1 is grid row 2.
    f.FGrid.setRow(int(transactions().indexOf("2")) + f.FGrid.fixedRows());
    f.FGrid.setCol(colOf("amount"));
    // The row and column were set from code, so the click handler is called by hand to make that
    // row the one to delete.
    f.FGrid_Click();
    host.expectMsgBox(QString::fromUtf8(browser::text::DeleteQuestion) + engine::ConfirmPrompt, vbYes);
    f.mnuDelete_Click();
    EXPECT_EQ(transactions(), (QStringList{"1", "2", "3", "4"}));
    // Only the second entry is new: transaction 3 was cancelled from the start.
    EXPECT_EQ(column("valid"), (QStringList{"YES", "NO", "NO", "YES"}));
    EXPECT_EQ(f.Label1.caption(), "Totals : 4");

    EXPECT_EQ(textsOf(printToPdf(outputPath("print_general_deleted.pdf")), "txt_transactionid"),
              (QStringList{"1", "2", "3", "4"}));
    QTemporaryDir dir;
    const QString path = dir.filePath("general.xlsx");
    host.expectSaveDialog(path);
    host.expectMsgBox(statements::ExportCompleteMessage(), vbOK);
    f.cmdExcell_Click();
    const statements_test::SheetContent s = statements_test::readWorkbook(path);
    ASSERT_TRUE(s.ok);
    // The heading row and four transactions, the cancelled ones included.
    EXPECT_EQ(s.rowCount, 5);
}

}  // namespace
}  // namespace browser_test
