// The audit rows of the expenses browser and its delete: an edit confirmed or refused,
// a new row, and a delete that touches only the chosen expense and its shares, both
// invalid after every Yes and nothing changed after any No or a failed statement, whose
// own error is told also when the rollback after it fails.
#include "core/convert.h"
#include "data/recordset.h"
#include "expenses_fixture.h"
#include "forms/constants.h"
#include "forms/simulate.h"
#include "startup/engine_state.h"
#include "tests/support/failing_rollback.h"
#include <functional>
#include <optional>

namespace expenses_test {
namespace {

using browser::frmExpenses;
using forms::sim::click;

// One audit row, as the columns the tests look at.
struct AuditRow {
    // -1 stands for a Null id, since a plain long cannot hold Null; auditRows() puts it there.
    long id;
    long transactionid;
    QString detail;
    bool valid;
    // Kept as Variants so that a test can tell a stored Null from a value, and a stored kind
    // number from its caption.
    core::Variant gtype;
    core::Variant lastupdate;
    QString updatetype;
};

// Reads the tables directly instead of through the form's recordset, so the tests compare what was
// really stored, not what the grid shows.
class ExpensesAudit : public ExpensesTest {
protected:
    // Gives the audit rows in idkey order, which the delete test relies on when it takes rows[0]
    // and rows[1]. It also checks the user and the time of each row it passes, so a wrong stamp
    // fails whichever test called it. An empty table gives an empty vector and checks nothing.
    std::vector<AuditRow> auditRows()
    {
        std::vector<AuditRow> out;
        db::Recordset rs;
        rs.open("select * from audit_expenses order by idkey", &engine::DbConnection, db::adOpenStatic,
                db::adLockReadOnly);
        for (; !rs.eof(); rs.moveNext()) {
            EXPECT_EQ(rs.value("updatedby").asString(), "tester");
            EXPECT_EQ(core::CDate(rs.value("updatedon")), test_support::clockNow());
            const core::Variant id = rs.value("id");
            out.push_back({id.isNull() ? -1 : long(core::CLng(id)), long(core::CLng(rs.value("transactionid"))),
                           core::CStr(rs.value("transactiondetail")), core::CBool(rs.value("valid")),
                           rs.value("gtype"), rs.value("lastupdate"), rs.value("updatetype").asString()});
        }
        return out;
    }
    // Which expense rows and share rows are valid, as one text to compare whole.
    QString validity()
    {
        // One digit for each expense in id order, a slash, then one digit for each ledger row in
        // id order. "1001/1101" says that expenses 2 and 3 and the third share are invalid.
        QString out;
        db::Recordset rs;
        rs.open("select id, valid from expenses order by id", &engine::DbConnection, db::adOpenStatic,
                db::adLockReadOnly);
        for (; !rs.eof(); rs.moveNext())
            out += core::CBool(rs.value("valid")) ? "1" : "0";
        // The slash fixes where the expenses end, so a row missing from one table cannot be hidden
        // by an extra one in the other.
        out += "/";
        db::Recordset shares;
        shares.open("select valid from ledger order by id", &engine::DbConnection, db::adOpenStatic,
                    db::adLockReadOnly);
        for (; !shares.eof(); shares.moveNext())
            out += core::CBool(shares.value("valid")) ? "1" : "0";
        return out;
    }
};

TEST_F(ExpensesAudit, ConfirmedEditKeepsTheOldRowAndStampsTheRow)
{
    // Typing into the cell saves nothing yet; it is the click on another row that makes the form
    // ask and save.
    frmExpenses& f = open();
    grid::sim::editCell(f.grdDataGrid, 0, Detail, "phone, March");
    // The answer has to be queued before the click, because the box opens while the click is being
    // handled.
    ui.expectMsgBox(kConfirm, forms::vbYes);
    grid::sim::clickCell(f.grdDataGrid, 1, Detail);
    // One box only: the question, with no error told after it.
    EXPECT_EQ(ui.shown().size(), 1u);

    EXPECT_EQ(value("select transactiondetail from expenses where id=1").asString(), "phone, March");
    EXPECT_EQ(core::CDate(value("select lastupdate from expenses where id=1")), test_support::clockNow());
    // Row 2 was only moved to, so it must not get the time stamp of the save.
    EXPECT_TRUE(value("select lastupdate from expenses where id=2").isNull());
    const auto rows = auditRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].updatetype, QString::fromUtf8("تعديل"));
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[0].transactionid, 7);
    // The audit row holds the text from before the edit, while the expense itself already has
    // "phone, March".
    EXPECT_EQ(rows[0].detail, "phone bill");
    EXPECT_TRUE(rows[0].valid);
    // The kind as stored, not its caption; a Null of the row stays Null.
    EXPECT_EQ(core::CLng(rows[0].gtype), 1);
    EXPECT_TRUE(rows[0].lastupdate.isNull());
    EXPECT_TRUE(f.PendingAction.isEmpty());
}

TEST_F(ExpensesAudit, EditAnsweredNoPutsTheRowBack)
{
    frmExpenses& f = open();
    // The same steps as a confirmed edit, with only the answer different.
    grid::sim::editCell(f.grdDataGrid, 0, Detail, "changed");
    ui.expectMsgBox(kConfirm, forms::vbNo);
    grid::sim::clickCell(f.grdDataGrid, 1, Detail);
    EXPECT_EQ(value("select transactiondetail from expenses where id=1").asString(), "phone bill");
    EXPECT_TRUE(value("select lastupdate from expenses where id=1").isNull());
    // The table alone would not show whether the typed text was dropped; the recordset behind the
    // grid must have the old text again too.
    EXPECT_EQ(core::CStr(f.adoPrimaryRS.viewValue(0, Detail)), "phone bill");
    EXPECT_TRUE(auditRows().empty());
}

TEST_F(ExpensesAudit, AddedRowLeavesOneAuditRowWithTheNewValuesAndNoStamp)
{
    frmExpenses& f = open();
    // The row is filled through the recordset, not the grid, so update() is the step that raises
    // the question.
    f.adoPrimaryRS.addNew();
    f.adoPrimaryRS.setValue("transactionid", core::Variant::lng(12));
    f.adoPrimaryRS.setValue("amount", core::Variant::lng(5));
    f.adoPrimaryRS.setValue("ddate", core::Variant(core::DateTime::fromParts(2024, 4, 1)));
    f.adoPrimaryRS.setValue("transactiondetail", "stamps");
    ui.expectMsgBox(kConfirm, forms::vbYes);
    f.adoPrimaryRS.update();
    const auto rows = auditRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].updatetype, QString::fromUtf8("إضافة"));
    EXPECT_EQ(rows[0].transactionid, 12);
    EXPECT_EQ(rows[0].detail, "stamps");
    EXPECT_EQ(rows[0].id, -1);   // copied before the file numbered the row
    // Looked up by its transaction number, because the test does not know which id the new row was
    // given. Unlike an edit, a new row gets no lastupdate.
    EXPECT_TRUE(value("select lastupdate from expenses where transactionid=12").isNull());
}

// The second row is chosen: a first row's expense or shares must not change.
TEST_F(ExpensesAudit, DeleteWithEveryYesMarksOnlyTheChosenExpenseAndItsShares)
{
    frmExpenses& f = open();
    // Grid row 1 is expense 2, as the load gives expenses 1, 2 and 3 in that order.
    grid::sim::clickCell(f.grdDataGrid, 1, Detail);
    for (int i = 0; i < 3; ++i)
        ui.expectMsgBox(kConfirm, forms::vbYes);
    // Only the second expense and the third share should change here. Expense 3 is already
    // cancelled in the test data, so the 0 in its place is not the work of this delete.
    click(f.cmdDelete);

    // Expenses 1..4, then shares Ali 60 / Sara 40 of 7, Ali 30 of 1, the revenue share.
    EXPECT_EQ(validity(), "1001/1101");
    EXPECT_EQ(core::CDate(value("select lastupdate from expenses where id=2")), test_support::clockNow());
    const auto rows = auditRows();
    // One delete leaves two audit rows with different update types, and their order is part of
    // what is checked.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].updatetype, QString::fromUtf8("غير معروف"));
    EXPECT_EQ(rows[1].updatetype, QString::fromUtf8("تعديل"));
    for (const AuditRow& r : rows) {
        EXPECT_EQ(r.id, 2);
        EXPECT_EQ(r.transactionid, 1);
        // Both copies still say valid, so both were taken before the flag of the expense was
        // cleared.
        EXPECT_TRUE(r.valid);
        EXPECT_EQ(core::CLng(r.gtype), 2);
    }
    // Read again, from the first row.
    EXPECT_EQ(f.adoPrimaryRS.absolutePosition(), 1);
    // The deleted expense keeps its second place in the load and is only marked invalid, so the
    // row is not removed.
    EXPECT_FALSE(core::CBool(f.adoPrimaryRS.viewValue(1, Valid)));
}

TEST_F(ExpensesAudit, DeleteAnsweredNoAtAnyQuestionChangesNothing)
{
    frmExpenses& f = open();
    const QString before = validity();
    // The No moves one question further in each pass: No, then Yes and No, then Yes, Yes and No.
    // As nothing may change, all passes can share one form and one set of rows.
    for (int no = 0; no < 3; ++no) {
        grid::sim::clickCell(f.grdDataGrid, 1, Detail);
        for (int i = 0; i <= no; ++i)
            ui.expectMsgBox(kConfirm, i == no ? forms::vbNo : forms::vbYes);
        click(f.cmdDelete);
        // The pass number is printed on failure, to tell which question let a change through.
        EXPECT_EQ(validity(), before) << no;
        EXPECT_TRUE(auditRows().empty()) << no;
        EXPECT_TRUE(value("select lastupdate from expenses where id=2").isNull()) << no;
    }
}

TEST_F(ExpensesAudit, DeleteWhoseLastStatementFailsChangesNothing)
{
    frmExpenses& f = open();
    const QString before = validity();
    // raise(abort) undoes only the refused statement and leaves the transaction open. Whatever the
    // delete wrote before it, to the shares or the audit table, goes away only through a rollback.
    engine::DbConnection.execute(
        "create trigger refuse_expense before update on expenses begin select raise(abort, 'refused'); end");
    grid::sim::clickCell(f.grdDataGrid, 1, Detail);
    for (int i = 0; i < 3; ++i)
        ui.expectMsgBox(kConfirm, forms::vbYes);
    // A fourth box after the three questions.
    ui.expectMsgBox(forms::vbOK);   // the error's description
    click(f.cmdDelete);
    EXPECT_EQ(validity(), before);
    EXPECT_TRUE(auditRows().empty());
    // A transaction left open would take in whatever the form saves next.
    EXPECT_FALSE(engine::DbConnection.inTransaction());
}

// An edit and a delete whose audit row is refused: the refusal is what the box says, and
// nothing changes, also when the rollback after it fails in its turn.
TEST_F(ExpensesAudit, AChangeWhoseAuditRowIsRefusedIsToldByThatErrorAlsoWhenItsRollbackFails)
{
    frmExpenses& f = open();
    const QString before = validity();
    engine::DbConnection.execute(
        "create trigger refuse_audit before insert on audit_expenses begin select raise(abort, 'no audit row'); end");
    // Each change runs twice on the same form, first with a working rollback and then with a
    // failing one, so every pass must leave the rows as it found them.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"an edit",
         [&] {
             grid::sim::editCell(f.grdDataGrid, 0, Detail, "changed");
             ui.expectMsgBox(kConfirm, forms::vbYes);
             ui.expectMsgBox(forms::vbOK);
             grid::sim::clickCell(f.grdDataGrid, 1, Detail);
         }},
        {"a delete",
         [&] {
             grid::sim::clickCell(f.grdDataGrid, 1, Detail);
             for (int i = 0; i < 3; ++i)
                 ui.expectMsgBox(kConfirm, forms::vbYes);
             ui.expectMsgBox(forms::vbOK);
             click(f.cmdDelete);
         }},
    };
    for (const auto& c : changes) {
        for (const bool rollbackFails : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (rollbackFails ? ", its rollback failing too" : ""));
            // The list of boxes grows over all passes. Without this count, a pass that told
            // nothing would be judged by the box of the pass before.
            const size_t shownBefore = ui.shown().size();
            // Held in an optional so that rollbacks fail only from emplace() to reset(), around
            // the change itself.
            std::optional<test_support::FailingRollback> failing;
            if (rollbackFails)
                failing.emplace();
            c.change();
            if (failing) {
                // Shows that a rollback was really tried; otherwise this pass would prove nothing
                // about a failing one.
                EXPECT_GE(failing->tried(), 1);
                // Ended before the test's own rollback below, which would be made to fail as well.
                // That rollback closes what the refused one left open, so that the checks read the
                // restored rows and the next pass starts outside a transaction.
                failing.reset();
                if (engine::DbConnection.inTransaction())
                    engine::DbConnection.rollbackTrans();
            }
            ASSERT_GT(ui.shown().size(), shownBefore);
            // The last box must carry the text of the trigger, not that of the failed rollback.
            EXPECT_TRUE(ui.shown().back().prompt.contains("no audit row")) << ui.shown().back().prompt.toStdString();
            EXPECT_EQ(validity(), before);
            EXPECT_EQ(value("select transactiondetail from expenses where id=1").asString(), "phone bill");
            EXPECT_TRUE(auditRows().empty());
            EXPECT_FALSE(engine::DbConnection.inTransaction());
        }
    }
}

}  // namespace
}  // namespace expenses_test
