// The fixture of the browser's changes.
#include "change_fixture.h"
#include "browser/change_fault.h"
#include "browser/change_texts.h"
#include "data/recordset.h"
#include "startup/engine_state.h"
#include "core/convert.h"
#include "core/error.h"
#include "tests/support/failing_rollback.h"
#include <QApplication>
#include <optional>
#include <QTableView>

namespace browser_test {

using namespace forms;

// Clears the hook ahead of the base teardown, so nothing that runs there can meet it.
void ChangeTest::TearDown()
{
    // The hook lives outside the fixture and would outlast the test. An exception thrown out of a
    // change skips the reset at the end of failingAtEachStage, and this one makes up for that.
    browser::changeFault() = {};
    BrowserTest::TearDown();
}

// Calls the change six times, three stages by two rollback modes, so the callback must open its
// own browser and queue its own expected boxes on each call.
void ChangeTest::failingAtEachStage(const std::function<void(const char* stage)>& change)
{
    for (const bool rollbackFails : {false, true}) {
        for (const char* stage : {"audit", "shown", "ledger"}) {
            SCOPED_TRACE(std::string(stage) + (rollbackFails ? ", its rollback failing too" : ""));
            const QStringList before = snapshot();
            browser::changeFault() = [stage](const QString& at) {
                // Stages reached with another name go through, so what they wrote is really there
                // to be undone when the chosen one throws.
                if (at == stage)
                    throw core::Error(3051, "The disk is full.");
            };
            // Optional, so that the rollback fails only in the second round and the object can be
            // ended before the tables are read again.
            std::optional<test_support::FailingRollback> failing;
            if (rollbackFails)
                failing.emplace();
            change(stage);
            if (failing) {
                // Without an attempted rollback this round would prove nothing about a failing
                // one.
                EXPECT_GE(failing->tried(), 1);
                failing.reset();
            }
            EXPECT_EQ(snapshot(), before);
            // The snapshot reads through this same connection, so equal rows alone would not show
            // that a transaction was left open.
            EXPECT_FALSE(engine::DbConnection.inTransaction());
        }
    }
    browser::changeFault() = {};
}

// Each line is the table name and its cells joined by "|". The "ledger" and "general" prefixes
// take in archives such as ledger1, so an archive made between two snapshots makes them differ.
QStringList ChangeTest::snapshot()
{
    QStringList rows;
    QStringList tables;
    for (const db::TableInfo& t : engine::DbConnection.tables())
        if (t.type == "TABLE" && (t.name.startsWith("ledger") || t.name.startsWith("general") || t.name == "audit_general"))
            tables << t.name;
    for (const QString& table : tables) {
        db::Recordset rs;
        rs.open("select * from [" + table + "]", &engine::DbConnection, db::adOpenStatic, db::adLockReadOnly);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells{table};
            for (int f = 0; f < rs.fieldCount(); ++f) {
                const core::Variant v = rs.field(f).value();
                // Null gets its own mark, so a change from Null to an empty text shows up;
                // cellText would give both as "".
                cells << (v.isNull() ? QStringLiteral("<null>") : core::CStr(v));
            }
            rows << cells.join('|');
        }
    }
    return rows;
}

namespace {

QString cellText(const core::Variant& v)
{
    return v.isNull() ? QString() : core::CStr(v);
}

}  // namespace

QString ChangeTest::value(const QString& sql, const db::Params& params)
{
    db::Recordset rs;
    rs.open(sql, &engine::DbConnection, db::adOpenStatic, db::adLockReadOnly, -1, params);
    // Tells a missing row from a Null value, which comes back as "".
    if (rs.eof())
        return QStringLiteral("<no row>");
    return cellText(rs.field(0).value());
}

std::map<QString, QString> ChangeTest::fields(const QString& sql)
{
    db::Recordset rs;
    rs.open(sql, &engine::DbConnection, db::adOpenStatic, db::adLockReadOnly);
    std::map<QString, QString> byName;
    // The eof test sits in the loop condition, so a query without rows reads no field and returns
    // an empty map.
    for (int f = 0; !rs.eof() && f < rs.fieldCount(); ++f)
        byName[rs.field(f).name()] = cellText(rs.field(f).value());
    return byName;
}

void ChangeTest::archiveGeneralOne()
{
    // Needs a place for every column that select * brings from general below; a column added there
    // has to be added here too.
    exec("create table general1 (id integer, transactionid integer, valid bit, creditordebit bit, amount currency, "
         "ddate datetime, enteredon datetime, enteredby text(20), transactiondetail text(100), "
         "paymentdetail text(100), paymentmethod text(15), gtype integer, lastupdate datetime)");
    exec("insert into general1 select * from [general] where transactionid = 1");
    exec("delete from [general] where transactionid = 1");
    exec("insert into archives ([table], archive, [interval]) values ('general', 'general1', '2024/03/31 - 2024/03/01')");
}

browser::frmUniversalGrid& ChangeTest::openForEditing(bool arabic)
{
    auto& f = open("general", arabic);
    // Queued before the click, because the box is answered while mnuModify_Click runs.
    ui.expectMsgBox(vbOK);
    f.mnuModify_Click();
    return f;
}

int ChangeTest::rowOf(int transaction) const
{
    const QStringList ids = transactions();
    const int i = int(ids.indexOf(QString::number(transaction)));
    // Adds the heading rows to the list index: index 2 under one fixed row is grid row 3. With
    // several rows of one transaction, the first counts.
    return i < 0 ? -1 : i + form->FGrid.fixedRows();
}

void ChangeTest::showCell(int row, int col)
{
    // The grid runs right to left: the last columns lie beyond its left edge until scrolled to.
    auto* view = static_cast<QTableView*>(form->FGrid.widget());
    // The view's model holds data cells only, so the fixed rows and columns come off again: grid
    // row 3 becomes model row 2.
    view->scrollTo(view->model()->index(row - form->FGrid.fixedRows(), col - form->FGrid.fixedCols()));
    QApplication::processEvents();
}

void ChangeTest::editCell(int transaction, const QString& field)
{
    showCell(rowOf(transaction), colOf(field));
    doubleClickCell(rowOf(transaction), colOf(field));
}

void ChangeTest::leaveRowTo(int transaction, int answer, const QStringList& afterYes)
{
    // The boxes are queued in the order they appear, the prompt first; afterYes is ignored for any
    // answer but Yes.
    ui.expectMsgBox(engine::SavePrompt, answer);
    if (answer == vbYes)
        for (const QString& box : afterYes.isEmpty() ? QStringList{QString::fromUtf8(browser::text::UpdateSuccessful)}
                                                     : afterYes)
            ui.expectMsgBox(box, vbOK);
    // Scrolled first, so that the click lands on a cell in view.
    showCell(rowOf(transaction), colOf("amount"));
    clickCell(rowOf(transaction), colOf("amount"));
}

}  // namespace browser_test
