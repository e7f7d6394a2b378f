// The Excel export through the scripted save dialog: a workbook of every column kind
// read back, Cancel, a declined and an accepted replacement, a folder that cannot be
// written and a full disk (each told with its reason in both languages), and the
// statements' checks before it.
#include "forms/forms.h"
#include "report_fixture.h"
#include "statements/excel_export.h"
#include "tests/reports/xlsx_reader.h"
#include <QDir>
#include <QFile>
#include <cstdlib>

namespace statements_test {
namespace {

// Runs the statements' Excel export and the checks before it against a small ledger and a scripted
// host. Each test first queues the answers for the save dialog and the message boxes, in the order
// the program will ask, then calls the export and looks at what was shown, what lies on the disk
// and where the pointer or focus ended. The form only lends the dialog and the controls that take
// focus. The fixture's two rows and its open recordset serve the tests alike, and the base
// TearDown checks that the queued answers were used.
class frmExport : public forms::Form {
public:
    frmExport() : Form("frmExport") {}
    forms::OptionButton Option1{this, "Option1", 0};
    forms::CommandButton cmdShow{this, "cmdShow"};
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};
};

// A file that cannot be opened gives the same empty array as an empty one, so a comparison with
// "old bytes" also fails when the file has gone.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ExcelExport : public ReportTest {
public:
    // The base runs first because it opens cn and installs the scripted host, which the inserts
    // and the form then use.
    void SetUp() override {
        ReportTest::SetUp();
        form.load();
        // One row of every kind, and a second with the Nulls.
        cn.execute("insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, enteredon, "
                   "enteredby, transactiondetail, paymentdetail, paymentmethod, gtype) values "
                   "(?, 7, true, ?, 0, true, ?, ?, 'TEST', '202403', '2024/03/07', 'cash', 2)",
                   {core::Variant(QStringLiteral("سالم بن علي")), core::Variant(core::Currency::fromRaw(-12345678)),
                    core::Variant(core::DateTime::fromParts(2024, 3, 7)),
                    core::Variant(core::DateTime::fromParts(2024, 3, 8, 9, 5, 30))});
        // The two nulls here are the eighth and ninth columns of the query below, so they land in
        // H3 and I3.
        cn.execute("insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, enteredon, "
                   "enteredby, transactiondetail, paymentdetail, paymentmethod, gtype) values "
                   "('b', 8, false, 5, 0, true, ?, ?, 'TEST', null, null, 'cash', 2)",
                   {core::Variant(core::DateTime::fromParts(2024, 4, 1)), core::Variant(core::DateTime::fromParts(2024, 4, 1, 10, 0, 0))});
        // The column order fixes the cell letters the tests use, from id in A to paymentdetail in
        // I. Ordering by id puts the first insert in sheet row 2 and the second in row 3, under
        // the header.
        open(rs, "select id, transactionid, amount, ddate, enteredon, creditordebit, name, transactiondetail, paymentdetail "
                 "from ledger order by id");
        ASSERT_TRUE(dir.isValid());
    }
    // The recordset is closed before the base closes its connection, and the form is unloaded
    // while the scripted host is still installed.
    void TearDown() override {
        if (rs.isOpen()) rs.close();
        form.unload();
        ReportTest::TearDown();
    }

    frmExport form;
    db::Recordset rs;
    QTemporaryDir dir;
};

TEST_F(ExcelExport, EveryRowFromTheFirstWithTypedCellsAndABoldHeader) {
    rs.moveLast();
    rs.moveNext();   // a preview or a search has left the recordset at its end
    const QString path = dir.filePath("_Salem.xlsx");
    forms::SaveRequest asked;
    // Stays -1 if the dialog callback never runs, so a dialog that was not shown cannot pass for
    // one with the default pointer.
    int pointerAtDialog = -1;
    // The host calls this before it returns the scripted answer, so it reads the pointer as it
    // stands while the dialog is open.
    ui.atSaveDialog = [&](const forms::SaveRequest& r) {
        asked = r;
        pointerAtDialog = form.mousePointer();
    };
    ui.expectSaveDialog(path);
    ui.expectMsgBox(statements::ExportCompleteMessage(), forms::vbOK);
    statements::ExportRecordsetToExcel(rs, "_Sa/lem\t.xlsx", form.CommonDialog1);

    // The slash and the tab each become one underscore. This is only the suggested name; the
    // workbook goes to the path the dialog returns, which is why _Salem.xlsx is read back.
    EXPECT_EQ(asked.fileName, "_Sa_lem_.xlsx");
    EXPECT_EQ(asked.filter, "Excel Files (*.xlsx)|*.xlsx|Text (*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_EQ(asked.defaultExt, "xlsx");
    EXPECT_EQ(pointerAtDialog, forms::vbDefault);
    EXPECT_EQ(form.mousePointer(), forms::vbDefault);
    EXPECT_TRUE(rs.eof());   // left where it stood

    const SheetContent s = readWorkbook(path);
    ASSERT_TRUE(s.ok);
    // The header and two rows. As the recordset stood past its last row, the export must have gone
    // back to the first row by itself and then restored the position.
    EXPECT_EQ(s.rowCount, 3);
    const QStringList names{"id", "transactionid", "amount", "ddate", "enteredon", "creditordebit", "name",
                            "transactiondetail", "paymentdetail"};
    for (int i = 0; i < names.size(); ++i) {
        const QString ref = QString(QChar('A' + i)) + "1";
        EXPECT_EQ(s.cells.at(ref).value, names[i]);
        EXPECT_EQ(s.cells.at(ref).kind, "s");
    }
    // kind is the cell's type mark: "s" for text, "b" for a boolean, empty for a number. Dates are
    // numbers too, told apart only by their format.
    struct Expect {
        const char* ref;
        const char* kind;
        QString value;
        const char* format;
    };
    // Dates are day serials with the time as a fraction: 2024-03-07 is 45358, and 09:05:30 on the
    // next day is 32730 of 86400 seconds, so 45359.3788. The raw currency -12345678 has four
    // decimals and reads -1234.5678.
    const std::vector<Expect> cells{
        {"A2", "", "1", ""},
        {"B2", "", "7", ""},
        {"C2", "", "-1234.5678", ""},
        {"D2", "", "45358", "yyyy/mm/dd"},
        {"E2", "", "45359.37881944444", "yyyy/mm/dd hh:mm:ss"},
        {"F2", "b", "1", ""},
        {"G2", "s", QStringLiteral("سالم بن علي"), ""},
        {"H2", "s", "202403", ""},      // looks like a number, stays text
        {"I2", "s", "2024/03/07", ""},  // looks like a date, stays text
        {"C3", "", "5", ""},
        {"F3", "b", "0", ""},
    };
    for (const Expect& e : cells) {
        SCOPED_TRACE(e.ref);
        // Stops here for a missing cell, since at() below would throw instead of naming the cell.
        ASSERT_TRUE(s.cells.count(e.ref));
        EXPECT_EQ(s.cells.at(e.ref).kind, e.kind);
        // Seventeen characters are the whole length of "45359.37881944444"; further digits written
        // for the same double are ignored. The other values are shorter and are compared whole.
        EXPECT_EQ(s.cells.at(e.ref).value.left(17), e.value.left(17));
        EXPECT_EQ(s.cells.at(e.ref).numberFormat, e.format);
    }
    EXPECT_FALSE(s.cells.count("H3"));   // Null: blank
    EXPECT_FALSE(s.cells.count("I3"));
    // Only A1 to I1 may be bold. The length test keeps a reference such as A11 from counting as a
    // header.
    for (const auto& [ref, cell] : s.cells) EXPECT_EQ(cell.bold, ref.endsWith("1") && ref.size() == 2) << ref.toStdString();
}

TEST_F(ExcelExport, CancelWritesNothingAndSaysNothing) {
    ui.expectSaveDialog(std::nullopt);
    statements::ExportRecordsetToExcel(rs, "general.xlsx", form.CommonDialog1);
    // The save dialog itself counts as shown, so one entry means that no message box followed it.
    EXPECT_EQ(ui.shown().size(), 1u);
    // Hidden files are listed as well, so a temporary file left under a dotted name would be
    // noticed.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(form.mousePointer(), forms::vbDefault);
}

TEST_F(ExcelExport, AnExistingFileIsReplacedOnlyAfterYes) {
    const QString path = dir.filePath("general.xlsx");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old bytes");
    }
    ui.expectSaveDialog(path);
    ui.expectMsgBox(forms::vbNo);
    ui.expectMsgBox(statements::ExportCancelledMessage(), forms::vbOK);
    statements::ExportRecordsetToExcel(rs, "general.xlsx", form.CommonDialog1);
    // Entry 0 is the save dialog and entry 1 the question. The mask keeps the button choice and
    // drops icon and default-button bits: vbYesNo with a question icon is 4 + 32 = 36, and 36 & 7
    // is 4.
    EXPECT_EQ(ui.shown()[1].flags & 7, forms::vbYesNo);
    EXPECT_EQ(bytesOf(path), QByteArray("old bytes"));

    ui.expectSaveDialog(path);
    ui.expectMsgBox(forms::vbYes);
    ui.expectMsgBox(statements::ExportCompleteMessage(), forms::vbOK);
    statements::ExportRecordsetToExcel(rs, "general.xlsx", form.CommonDialog1);
    EXPECT_EQ(readWorkbook(path).rowCount, 3);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"general.xlsx"});
}

TEST_F(ExcelExport, AFolderThatCannotBeWrittenShowsTheErrorAndNoSuccess) {
    // The folder "gone" is never made, so the path the dialog returns cannot be opened for
    // writing.
    const QString path = dir.filePath("gone/ledger2.xlsx");
    ui.expectSaveDialog(path);
    ui.expectMsgBox(forms::vbOK);
    statements::ExportRecordsetToExcel(rs, "ledger2.xlsx", form.CommonDialog1, {true});
    // The dialog and one error box; a success message would make a third entry.
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_TRUE(ui.shown()[1].prompt.startsWith("-1 -> ")) << ui.shown()[1].prompt.toStdString();
    EXPECT_TRUE(ui.shown()[1].prompt.contains("the folder does not exist")) << ui.shown()[1].prompt.toStdString();
    EXPECT_TRUE(ui.shown()[1].prompt.contains(QString::fromUtf8("المجلد غير موجود"))) << ui.shown()[1].prompt.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

// A disk that is full when the workbook is written: the error is shown, never success,
// and the file the user agreed to replace keeps its bytes, with no half workbook beside
// it. Needs a small file system of its own (a tmpfs mount, as root); else skipped.
TEST_F(ExcelExport, ADiskThatIsFullKeepsTheFileItWasToReplace) {
    const QString folder = dir.filePath("small");
    QDir().mkpath(folder);
    if (std::system(QStringLiteral("mount -t tmpfs -o size=64k tmpfs '%1' 2>/dev/null").arg(folder).toLocal8Bit().constData()) != 0)
        GTEST_SKIP() << "this run may not mount a small file system";
    // Made only once the mount has succeeded. Its destructor runs on each way out of the test, a
    // failed ASSERT included, and before the fixture's temporary directory is removed, which could
    // not delete a folder still mounted.
    struct Unmount {
        QString folder;
        ~Unmount() { std::system(QStringLiteral("umount '%1'").arg(folder).toLocal8Bit().constData()); }
    } unmount{folder};
    const QString path = QDir(folder).filePath("ledger.xlsx");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written while there is still room; the filler takes the rest afterwards.
        f.write("old bytes");
        f.close();
        QFile filler(QDir(folder).filePath("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(1024, 'x');
        // QFile buffers its writes, so only the flush shows that the disk is full. The loop ends
        // at the first block that does not fit, after 64 rounds at most on a 64k disk.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    ui.expectSaveDialog(path);
    ui.expectMsgBox(forms::vbYes);
    ui.expectMsgBox(forms::vbOK);
    statements::ExportRecordsetToExcel(rs, "ledger.xlsx", form.CommonDialog1);
    ASSERT_EQ(ui.shown().size(), 3u);
    EXPECT_NE(ui.shown()[2].prompt, statements::ExportCompleteMessage());
    EXPECT_TRUE(ui.shown()[2].prompt.contains(" -> ")) << ui.shown()[2].prompt.toStdString();
    // The reason, not the library's "Zip generic error", in both languages.
    EXPECT_TRUE(ui.shown()[2].prompt.contains("no space left on the disk")) << ui.shown()[2].prompt.toStdString();
    EXPECT_TRUE(ui.shown()[2].prompt.contains(QString::fromUtf8("لم تبق مساحة على القرص"))) << ui.shown()[2].prompt.toStdString();
    EXPECT_FALSE(ui.shown()[2].prompt.contains("ZIP_ERRNO")) << ui.shown()[2].prompt.toStdString();
    EXPECT_EQ(bytesOf(path), QByteArray("old bytes"));
    // entryList sorts by name, so the expected list must be in that order too.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "ledger.xlsx"}));
}

TEST_F(ExcelExport, TheBrowserKeepsTheHourglassDuringItsDialog) {
    int pointerAtDialog = -1;
    ui.atSaveDialog = [&](const forms::SaveRequest&) { pointerAtDialog = form.mousePointer(); };
    // Cancel is enough here, because the pointer is read before the answer comes back.
    ui.expectSaveDialog(std::nullopt);
    statements::ExportRecordsetToExcel(rs, "ledger.xlsx", form.CommonDialog1, {true});
    EXPECT_EQ(pointerAtDialog, forms::vbHourglass);
    EXPECT_EQ(form.mousePointer(), forms::vbDefault);
}

TEST_F(ExcelExport, StatementChecksInOrderWithTheirFocus) {
    form.show();
    db::Recordset closed;
    db::Recordset empty;
    // No row has the id -1, so this recordset is open but has no rows, unlike the one above, which
    // is never opened.
    open(empty, "select id from ledger where id = -1");
    struct Case {
        const char* what;
        bool member;
        QString type;
        db::Recordset* recordset;
        QString message;     // "" when the export may go on
        // With nullptr the focus is not checked.
        forms::Control* focus;
    };
    // Each refused case leaves a single reason to stop: "no type" passes a recordset that is open
    // and has rows, and "not shown" has a type. The family check takes no type at all.
    const std::vector<Case> cases{
        {"no type", true, "", &rs, statements::NoStatementTypeMessage(), &form.Option1},
        {"not shown", true, "both", &closed, statements::NotShownMessage(), &form.cmdShow},
        {"no rows", true, "both", &empty, statements::NoneToExportMessage(), nullptr},
        {"member may go on", true, "both", &rs, "", nullptr},
        {"family not shown", false, "", &closed, statements::NotShownMessage(), &form.cmdShow},
        {"family no rows", false, "", &empty, statements::NoneToExportMessage(), nullptr},
        {"family may go on", false, "", &rs, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Forgets what the previous case showed, so the count below belongs to this case alone.
        ui.clear();
        form.Option1.setFocus();
        // The focus starts on the other control, so the check passes only if the focus was really
        // moved.
        if (c.focus == &form.Option1) form.cmdShow.setFocus();
        if (!c.message.isEmpty()) ui.expectMsgBox(c.message, forms::vbOK);
        const bool allowed = c.member ? statements::MemberExportAllowed(c.type, *c.recordset, &form.Option1, &form.cmdShow)
                                      : statements::FamilyExportAllowed(*c.recordset, &form.cmdShow);
        // The empty message doubles as the expected result: no message means the export may go on.
        EXPECT_EQ(allowed, c.message.isEmpty());
        EXPECT_EQ(int(ui.shown().size()), c.message.isEmpty() ? 0 : 1);
        if (c.focus) {
            EXPECT_EQ(form.activeControl(), c.focus);
        }
    }
    ui.clear();
    ui.expectMsgBox(statements::NoneToExportBrowserMessage(), forms::vbOK);
    EXPECT_FALSE(statements::CheckHasRowsToExport(empty, statements::NoneToExportBrowserMessage()));
}

}  // namespace
}  // namespace statements_test
