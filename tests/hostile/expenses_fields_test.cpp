// The expenses browser: its search box and the typed cells of its grid. A search text is
// a number or refused with the form's message; a note, a detail or a payment word is
// stored as typed with its audit row, or refused by its column with a message and
// nothing written.
#include "hostile_fixture.h"
#include "tests/expenses/expenses_fixture.h"
#include "browser/frm_expenses.h"
#include "core/convert.h"
#include "forms/constants.h"
#include "forms/simulate.h"
#include "grid/data_grid.h"

using namespace forms;
using namespace expenses_test;

namespace {

using hostile::Hostile;

class ExpensesFields : public ExpensesTest {};

TEST_F(ExpensesFields, SearchTextsAreANumberOrRefused)
{
    const QString notANumber = QString::fromUtf8("You need an id number يجب إدخال رقم العمليه ");
    browser::frmExpenses& f = open();
    const hostile::Tables before = hostile::tables();
    for (const Hostile& h : hostile::numbers()) {
        SCOPED_TRACE(h.what);
        sim::click(f.cmdFirst);
        f.Text1.setText(h.text);
        ui.clear();
        // A text read as a number is looked for and not found: past the last row, no box.
        // "1e309" is written as a number but is none: it is refused like any other text.
        // Arabic-Indic digits are the number 123.
        const bool aNumber = h.text == QStringLiteral("9999999999999999999999999") ||
                             h.text == QStringLiteral("&H7FFFFFFF") || h.text == QString::fromUtf8("\u0661\u0662\u0663");
        if (!aNumber)
            ui.expectMsgBox(notANumber, vbOK);
        sim::click(f.cmdSearch);
        EXPECT_TRUE(ui.verifyAllUsed());
        if (aNumber) {
            EXPECT_TRUE(f.adoPrimaryRS.eof());
        }
        EXPECT_EQ(f.Text1.text(), h.text);
    }
    hostile::expectOnly(before);
}

TEST_F(ExpensesFields, TypedCellsAreStoredAsTypedOrRefusedByTheirColumn)
{
    const struct { Col col; const char* field; int width; } cells[] = {
        {Detail, "transactiondetail", 100}, {PaymentDetail, "paymentdetail", 100}, {PaymentMethod, "paymentmethod", 15}};
    browser::frmExpenses& f = open();
    for (const auto& cell : cells) {
        for (const Hostile& h : hostile::texts()) {
            SCOPED_TRACE(std::string(cell.field) + ": " + h.what);
            const hostile::Tables before = hostile::tables();
            const QString was = core::CStr(value(QString("select %1 from expenses where id=1").arg(cell.field)));
            const bool fits = h.text.size() <= cell.width;
            ui.clear();
            if (!fits)
                ui.expectMsgBox(vbOK);
            grid::sim::editCell(f.grdDataGrid, 0, cell.col, h.text);
            if (fits)
                ui.expectMsgBox(kConfirm, vbYes);
            grid::sim::clickCell(f.grdDataGrid, 1, Detail);
            EXPECT_TRUE(ui.verifyAllUsed());
            const QString now = core::CStr(value(QString("select %1 from expenses where id=1").arg(cell.field)));
            if (fits) {
                hostile::expectOnly(before, {{"audit_expenses", 1}});
                EXPECT_EQ(now, h.text) << hostile::shown(now);
            } else {
                hostile::expectOnly(before);
                EXPECT_EQ(now, was);
            }
            EXPECT_TRUE(f.PendingAction.isEmpty());
        }
    }
}

}  // namespace
