// The expenses browser through its window: the load and its locked columns, navigation
// with its beeps and status, the search by button and by Enter, the date-range view and
// its way back, the print title, the member shares box, a file without the table, and
// the pictures in both languages.
#include "core/convert.h"
#include "expenses_fixture.h"
#include "forms/constants.h"
#include "forms/screenshot.h"
#include "forms/simulate.h"
#include "common/frm_select_dates.h"
#include "localisation/translate.h"
#include "startup/engine_state.h"
#include "statements/report_layouts.h"
#include <QFileInfo>

namespace expenses_test {
namespace {

using browser::frmExpenses;
using forms::sim::click;
using forms::sim::key;

const QString kMissing = QString::fromUtf8(
    "There is no expenses table in this database.\r\nلا يوجد جدول للمصروفات في قاعدة البيانات");

QString status(frmExpenses& f) { return f.lblStatus.caption(); }

// Drives the form through its own controls and reads the rows back from its recordset.
class ExpensesBrowser : public ExpensesTest {
protected:
    // Picks a range in the date dialog, or cancels it when from is null; a box the
    // cancel brings up is answered with OK.
    void chooseRange(frmExpenses& f, std::optional<core::DateTime> from, core::DateTime to = {},
                     const QString& box = QString())
    {
        // The dialog is modal, so its steps are registered first and run while the click on
        // btnDateSelect is still being handled. The dates are captured by value.
        ui.expectModal("frmSelectDates", [from, to](forms::Form& form) {
            auto& d = static_cast<frmSelectDates&>(form);
            // A null start means cancel; the return keeps the lines below from reading the empty
            // optional.
            if (!from) {
                click(d.cmdCancel);
                return;
            }
            forms::sim::pickDate(d.DateFromx, *from);
            forms::sim::pickDate(d.DateTox, to);
            click(d.cmdOK);
        });
        // Queued before the click too, since the box comes up inside the same call. With no text
        // given, no box is expected.
        if (!box.isEmpty())
            ui.expectMsgBox(box, forms::vbOK);
        click(f.btnDateSelect);
    }
    QStringList column(frmExpenses& f, const QString& field)
    {
        QStringList out;
        // Found by name, because the range view has other columns than the load and a fixed index
        // would read the wrong one.
        const int c = f.adoPrimaryRS.field(field).index();
        for (int r = 0; r < f.adoPrimaryRS.viewCount(); ++r)
            out << core::CStr(f.adoPrimaryRS.viewValue(r, c));
        return out;
    }
    core::DateTime day(int y, int m, int d) { return core::DateTime::fromParts(y, m, d); }
};

TEST_F(ExpensesBrowser, LoadsTheExpenseRowsWithTheirNumberOneKindCaptionAndLockedColumns)
{
    frmExpenses& f = open();
    ASSERT_TRUE(f.adoPrimaryRS.isOpen());
    EXPECT_EQ(column(f, "id"), (QStringList{"1", "2", "3"}));   // by day; the revenue left out
    QStringList fields;
    for (int c = 0; c < f.grdDataGrid.columnCount(); ++c)
        fields << f.grdDataGrid.columnField(c);
    // The order matters beyond this test: the others address the columns by constants such as
    // Detail and Amount.
    EXPECT_EQ(fields, (QStringList{"id", "transactionid", "amount", "ddate", "gtype", "valid", "enteredon",
                                   "enteredby", "transactiondetail", "paymentdetail", "paymentmethod",
                                   "lastupdate"}));
    // Captions in place of the stored kinds: expense 1 holds kind 1 and shows "Phone", expense 2
    // holds kind 2 and shows "Electricity".
    EXPECT_EQ(column(f, "gtype"), (QStringList{"Phone", "Electricity", "Phone"}));
    EXPECT_EQ(f.grdDataGrid.columnCaption(Detail), engine::Translate("transactiondetail"));

    // This list of eight and the four open columns below cover all twelve columns, so a new column
    // needs a place in one of them.
    for (int c : {Id, TransactionId, Amount, GType, Valid, EnteredOn, EnteredBy, LastUpdate})
        EXPECT_TRUE(f.grdDataGrid.columnLocked(c)) << f.grdDataGrid.columnField(c).toStdString();
    for (int c : {DDate, Detail, PaymentDetail, PaymentMethod})
        EXPECT_FALSE(f.grdDataGrid.columnLocked(c)) << f.grdDataGrid.columnField(c).toStdString();

    // Typing over a locked cell asks nothing and changes nothing.
    grid::sim::editCell(f.grdDataGrid, 0, Amount, "999");
    grid::sim::editCell(f.grdDataGrid, 0, Valid, "False");
    // Leaving the row is what would save an edit. No answer is queued, as no question may come.
    grid::sim::clickCell(f.grdDataGrid, 1, Detail);
    EXPECT_EQ(f.adoPrimaryRS.editMode(), db::adEditNone);
    EXPECT_EQ(count("select count(*) from expenses where amount=100 and valid=true and id=1"), 1);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(ExpensesBrowser, NavigationBeepsAtBothEndsAndShowsThePosition)
{
    frmExpenses& f = open();
    click(f.cmdFirst);
    EXPECT_EQ(status(f), "Record: 1");
    // Already on the first row: the move is refused with a beep and the position stays.
    click(f.cmdPrevious);
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(status(f), "Record: 1");
    click(f.cmdNext);
    EXPECT_EQ(status(f), "Record: 2");
    click(f.cmdLast);
    // The same at the other end, which makes two beeps in all.
    click(f.cmdNext);
    EXPECT_EQ(ui.beeps(), 2);
    EXPECT_EQ(status(f), "Record: 3");

    // Each key starts from the row the one before it left, so the entries cannot be reordered
    // freely. With three rows, Page Up goes from 3 to 2, a single step, while Ctrl+Up and
    // Ctrl+Down go to the ends.
    const struct { int key; int shift; const char* after; } keys[] = {
        {forms::vbKeyHome, 0, "Record: 1"},    {forms::vbKeyDown, 0, "Record: 2"},
        {forms::vbKeyPageDown, 0, "Record: 3"}, {forms::vbKeyUp, 0, "Record: 2"},
        {forms::vbKeyUp, forms::vbCtrlMask, "Record: 1"}, {forms::vbKeyDown, forms::vbCtrlMask, "Record: 3"},
        {forms::vbKeyPageUp, 0, "Record: 2"},  {forms::vbKeyEnd, 0, "Record: 3"},
    };
    for (const auto& k : keys) {
        key(f.grdDataGrid, k.key, k.shift);
        EXPECT_EQ(status(f), k.after) << k.key << " " << k.shift;
    }
    // Still two: none of the keys above tried to leave the rows.
    EXPECT_EQ(ui.beeps(), 2);
    key(f.grdDataGrid, forms::vbKeyEscape);
    EXPECT_FALSE(f.isLoaded());

    // The table stays but has no rows, so the form opens without a current record. Next and
    // Previous then do nothing, not even beep.
    engine::DbConnection.execute("delete from expenses");
    frmExpenses& empty = open();
    click(empty.cmdNext);
    click(empty.cmdPrevious);
    EXPECT_EQ(ui.beeps(), 2);
}

TEST_F(ExpensesBrowser, SearchFindsByNumberForwardAndSaysWhenTheTextIsNoNumber)
{
    // The two texts differ in their spaces: the button's has one before the Arabic part and one at
    // the end, the Enter key's has neither. They must not be merged into one constant.
    const QString byButton = QString::fromUtf8("You need an id number يجب إدخال رقم العمليه ");
    const QString byEnter = QString::fromUtf8("You need an id numberيجب إدخال رقم العمليه");
    frmExpenses& f = open();
    EXPECT_EQ(f.Text1.text(), QString::fromUtf8("الرقم"));

    // The box still holds its initial word, which is no number, so searching at once is refused.
    ui.expectMsgBox(byButton, forms::vbOK);
    click(f.cmdSearch);
    // After the refusal the focus is in the search box, ready for typing.
    EXPECT_EQ(f.activeControl(), &f.Text1);
    // Refused as a whole; the leading 2 is not taken as the number.
    f.Text1.setText("2x");
    ui.expectMsgBox(byEnter, forms::vbOK);
    key(f.Text1, forms::vbKeyReturn);

    f.Text1.setText("3");
    click(f.cmdSearch);
    EXPECT_EQ(core::CLng(f.adoPrimaryRS.value("id")), 3);
    EXPECT_EQ(status(f), "Record: 3");
    // Forward only: number 1 stands before the current row, so the search ends past the last.
    f.Text1.setText("1");
    key(f.Text1, forms::vbKeyReturn);
    EXPECT_TRUE(f.adoPrimaryRS.eof());
    // Back from past the last row to the first, so that number 2 lies ahead of the search again.
    // The spaces around it do not matter.
    click(f.cmdFirst);
    f.Text1.setText(" 2 ");
    click(f.cmdSearch);
    EXPECT_EQ(core::CLng(f.adoPrimaryRS.value("id")), 2);
    // Only the two refusals showed a box; the search for 1 that found nothing was silent.
    EXPECT_EQ(ui.shown().size(), 2u);
}

TEST_F(ExpensesBrowser, RangeViewShowsDayTextsAndDeletedRowsAndCancelGoesBackToTheLoad)
{
    frmExpenses& f = open();
    // Whole days at both ends; the revenue and the deleted expense are not left out.
    chooseRange(f, day(2024, 1, 5), day(2024, 2, 15));
    // Expense 4 is of 5 January and expense 2 of 15 February, so both end days count. Expense 4
    // comes last although its day is the earliest: this view is not in day order as the load is.
    EXPECT_EQ(column(f, "id"), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(column(f, "ddate"), (QStringList{"2024/01/10", "2024/02/15", "2024/01/05"}));
    // The captions put the day first, while the rows above put the year first.
    EXPECT_EQ(f.DateFromx.caption(), "05/01/2024");
    EXPECT_EQ(f.DateTox.caption(), "15/02/2024");
    // The day can be edited in the load but not here, where it is shown as text. The columns are
    // looked up by name because their positions differ from the load's.
    EXPECT_TRUE(f.grdDataGrid.columnLocked(f.grdDataGrid.columnOf("ddate")));
    EXPECT_TRUE(f.grdDataGrid.columnLocked(f.grdDataGrid.columnOf("valid")));

    // The same day at both ends still finds the expense of that day.
    chooseRange(f, day(2024, 3, 20), day(2024, 3, 20));
    EXPECT_EQ(column(f, "id"), QStringList{"3"});
    EXPECT_EQ(column(f, "valid"), QStringList{QString::fromUtf8("ملغي")});

    // Dropped: the rows of the load, not those of the first range.
    chooseRange(f, std::nullopt, {}, "adoprimary count : 3");
    EXPECT_EQ(f.DateFromx.caption(), "-");
    EXPECT_EQ(f.DateTox.caption(), "-");
    EXPECT_FALSE(f.DatesChosen);
    EXPECT_EQ(column(f, "id"), (QStringList{"1", "2", "3"}));
    // The range view has no such field, so its presence shows that the load is back.
    EXPECT_TRUE(f.adoPrimaryRS.hasField("transactionid"));
    // The rows put back still save, with their audit row.
    grid::sim::editCell(f.grdDataGrid, 2, Detail, "older bill");
    ui.expectMsgBox(kConfirm, forms::vbYes);
    grid::sim::clickCell(f.grdDataGrid, 0, Detail);
    EXPECT_EQ(value("select transactiondetail from expenses where id=3").asString(), "older bill");
    EXPECT_EQ(count("select count(*) from audit_expenses"), 1);

    // Cancelled with no range shown: nothing at all.
    chooseRange(f, std::nullopt);
    // Dialogs are counted along with boxes: four date dialogs, the count message and the
    // confirmation make six.
    EXPECT_EQ(ui.shown().size(), 6u);
}

TEST_F(ExpensesBrowser, AddOpensTheExpenseFormWithoutTheMembersCheck)
{
    frmExpenses& f = open();
    // The expense form is modal and is closed as soon as it opens, so the click can return.
    ui.expectModal("frmExpense", [](forms::Form& form) { form.unload(); });
    click(f.cmdAdd);
    // The form itself is the one thing shown; a members check would have added a box.
    EXPECT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(f.adoPrimaryRS.recordCount(), 3);
}

TEST_F(ExpensesBrowser, PrintTitleInBothLanguagesWithAndWithoutARange)
{
    const QString caption = QString::fromUtf8("تولفان الشيخ/ Hamad رحمه الله ");
    const QString subtitle = QString::fromUtf8(" كشف حساب جميع المصروفات ");
    for (bool arabic : {false, true}) {
        // Set before the form is opened, so that it loads in the language of this pass. The
        // expected titles are the same in both.
        engine::ArabicMode = arabic;
        frmExpenses& f = open();
        ui.expectPreview(caption);
        click(f.btnPrint);
        EXPECT_EQ(statements::general().title(), caption + "\r\n" + subtitle);
        // The report reads the form's own recordset, so it prints the rows then shown.
        EXPECT_EQ(statements::general().dataSource(), &f.adoPrimaryRS);

        chooseRange(f, day(2024, 1, 5), day(2024, 2, 15));
        ui.expectPreview(caption);
        click(f.btnPrint);
        // The chosen days are added to the title in the format of the form's captions.
        EXPECT_EQ(statements::general().title(),
                  caption + "\r\n" + subtitle + QString::fromUtf8(" من 05/01/2024 إلى 15/02/2024"));

        chooseRange(f, std::nullopt, {}, "adoprimary count : 3");
        ui.expectPreview(caption);
        click(f.btnPrint);
        // With the range dropped, the title must lose the days again.
        EXPECT_EQ(statements::general().title(), caption + "\r\n" + subtitle);
        f.unload();
    }
}

// Expense 1 stands under transaction 7; transaction 1 belongs to expense 2.
TEST_F(ExpensesBrowser, SharesBoxListsTheSharesOfTheExpensesTransaction)
{
    frmExpenses& f = open();
    click(f.cmdFirst);
    // The box names the expense, 1, but lists the shares of its transaction, 7. Had the expense
    // number been used as the transaction number, it would show "Ali : 30", the share of
    // transaction 1.
    ui.expectMsgBox(QString::fromUtf8("تفاصيل عن عملية  Details 1\r\n---------------------\r\n"
                                      "Ali : 60\r\nSara : 40\r\nCount العدد : 2"),
                    forms::vbOK);
    click(f.Command1);

    click(f.cmdLast);   // expense 3 has no shares: no box at all
    click(f.Command1);

    // The range view does not show the transaction number; the shares are still found.
    chooseRange(f, day(2024, 2, 1), day(2024, 2, 28));
    // February holds expense 2 alone, the one under transaction 1.
    click(f.cmdFirst);
    ui.expectMsgBox(QString::fromUtf8("تفاصيل عن عملية  Details 2\r\n---------------------\r\n"
                                      "Ali : 30\r\nCount العدد : 1"),
                    forms::vbOK);
    click(f.Command1);

    // No row has number 99, so the search ends past the last row. With no current row, the details
    // button asks for one instead of listing shares.
    f.Text1.setText("99");
    click(f.cmdSearch);
    ui.expectMsgBox(QString::fromUtf8("You have to click on a ROW to get details..\r\n"
                                      "يجب إختيار سطر لكي تحصل على مزيد من المعلومات عن هذه العمليه"),
                    forms::vbOK);
    click(f.Command1);
}

TEST_F(ExpensesBrowser, FileWithoutTheTableGivesOneMessageAndTheFormStaysUsable)
{
    // Dropped before the form opens, so the load itself meets the missing table and its message
    // must already be queued.
    dropExpenseTables();
    ui.expectMsgBox(kMissing, forms::vbOK);
    frmExpenses& f = open();
    EXPECT_TRUE(f.isVisible());
    // None of these buttons has an answer queued: without a table each must do nothing and stay
    // silent.
    for (forms::CommandButton* b : {&f.cmdFirst, &f.cmdNext, &f.cmdPrevious, &f.cmdLast, &f.btnPrint, &f.Command1,
                                    &f.cmdDelete, &f.btnExcell})
        click(*b);
    // A proper number, so that the search is not stopped by the message about text that is no
    // number.
    f.Text1.setText("1");
    click(f.cmdSearch);
    // Only the message of the load, after all those clicks and the search.
    EXPECT_EQ(ui.shown().size(), 1u);
    // Refresh looks for the table again.
    ui.expectMsgBox(kMissing, forms::vbOK);
    click(f.cmdRefresh);
    click(f.cmdClose);
    EXPECT_FALSE(f.isLoaded());
}

TEST_F(ExpensesBrowser, PicturesInBothLanguages)
{
    for (bool arabic : {false, true}) {
        engine::ArabicMode = arabic;
        frmExpenses& f = open();
        click(f.cmdNext);
        // One name for each language, so the second picture does not replace the first.
        const QString path = screenshotPath(arabic ? "frmExpenses_ar" : "frmExpenses_en");
        EXPECT_TRUE(forms::saveScreenshot(f, path));
        EXPECT_TRUE(QFileInfo::exists(path));
        // Arabic captions in both languages; the navigation buttons keep their order.
        EXPECT_EQ(f.cmdDelete.caption(), QString::fromUtf8("إلغاء"));
        EXPECT_LT(f.cmdFirst.left(), f.cmdLast.left());
        // Closed so that the next pass loads the form anew in the other language.
        f.unload();
    }
}

}  // namespace
}  // namespace expenses_test
