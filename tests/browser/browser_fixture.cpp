// The fixture's database, opening and mouse helpers.
#include "browser_fixture.h"
#include "core/app.h"
#include "forms/application.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "startup/engine_state.h"
#include "tests/support/unhandled_errors.h"
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

namespace browser_test {

// The order matters: the shared engine state is cleared before the database is made and opened,
// and the scripted boxes take over last, when a form can first be loaded. A failed ASSERT_TRUE
// leaves SetUp at once and the test body is skipped, but TearDown still runs.
void BrowserTest::SetUp()
{
    ASSERT_TRUE(ProgramFolder::setUp());
    forms::Application::resetForTests();
    test_support::failOnUnhandledErrors();
    engine::ResetSharedState();
    // The file name and key given here must match those in the connection string below, or the
    // open fails.
    ASSERT_TRUE(engine::CreateDb("browser", "browser-key"));
    engine::ConnString = engine::ConnectionStringFor(core::App::join(program.path(), "browser.mdb"), "browser-key");
    engine::DbConnection.open(engine::ConnString);
    engine::CurrentUserId = "tester";
    // ADD_FAILURE is not fatal: an unexpected box marks the test as failed and the test runs on.
    ui.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    scoped = std::make_unique<forms::ScopedUiHost>(ui);
}

// Undoes SetUp from the inside out: the form and the shared forms go while the scripted host and
// the engine state they may still use exist, then the host, the state and the folder.
void BrowserTest::TearDown()
{
    // A box that was expected but never shown fails the test here, so a test need not count its
    // boxes.
    EXPECT_TRUE(ui.verifyAllUsed());
    form.reset();
    forms::Application::resetForTests();
    forms::releaseAllShared();
    scoped.reset();
    engine::ResetSharedState();
    ProgramFolder::tearDown();
}

void BrowserTest::exec(const QString& sql, const db::Params& params)
{
    engine::DbConnection.execute(sql, params);
}

// Only the name and validity vary. The name travels as a parameter, so "O'Hara" needs no doubled
// quote; [group] is bracketed because it is an SQL keyword.
void BrowserTest::addMember(const QString& name, bool valid)
{
    exec("insert into members (name, sex, relation, dob, [group], valid) values (?, 1, 2, ?, 1, ?)",
         {db::Param::text(name), db::Param::date(core::Variant(core::DateTime::fromParts(1980, 1, 1))),
          db::Param::boolean(valid)});
}

// The one date fills ddate, enteredon and lastupdate alike, time of day included. A revenue gets
// gtype 11 and an expense 1. No share rows are written: addShare does that.
void BrowserTest::addTransaction(int id, bool revenue, const char* amount, bool valid, const core::DateTime& date)
{
    exec("insert into [general] (transactionid, valid, creditordebit, amount, ddate, enteredon, enteredby, "
         "paymentmethod, gtype, lastupdate) values (?, ?, ?, ?, ?, ?, 'tester', 'cash', ?, ?)",
         {db::Param::lng(id), db::Param::boolean(valid), db::Param::boolean(revenue),
          db::Param::currency(core::Variant(QString::fromLatin1(amount))), db::Param::date(core::Variant(date)),
          db::Param::date(core::Variant(date)), db::Param::lng(revenue ? 11 : 1), db::Param::date(core::Variant(date))});
}

// Writes the share's own amount into totalamount too, so a share of 617.25 holds 617.25 in both.
// No row in `general` is made or looked for, which lets a test fill the ledger alone.
void BrowserTest::addShare(const Share& s)
{
    exec("insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, enteredon, "
         "enteredby, paymentmethod, gtype) values (?, ?, ?, ?, ?, ?, ?, ?, 'tester', 'cash', ?)",
         {db::Param::text(QString::fromUtf8(s.name)), db::Param::lng(s.transaction), db::Param::boolean(s.revenue),
          db::Param::currency(core::Variant(QString::fromLatin1(s.amount))),
          db::Param::currency(core::Variant(QString::fromLatin1(s.amount))), db::Param::boolean(s.valid),
          db::Param::date(core::Variant(s.date)), db::Param::date(core::Variant(s.date)),
          db::Param::lng(s.revenue ? 11 : 1)});
}

// Tests compare exact lists and totals with these rows, such as "Totals : 6" for the six shares,
// so a changed row or order means changed expectations.
void BrowserTest::seed()
{
    for (const char* name : {"Amina", "Omar", "O'Hara", "Ali & Sons"})
        addMember(QString::fromUtf8(name));
    addMember("Old", false);
    const core::DateTime midnight = core::DateTime::fromParts(2024, 3, 1);
    const core::DateTime afternoon = core::DateTime::fromParts(2024, 3, 5, 14, 30, 0);
    // At 23:00 on the last day: a date range that ends at that day's midnight would miss this row.
    const core::DateTime lateLastDay = core::DateTime::fromParts(2024, 3, 31, 23, 0, 0);
    const core::DateTime april = core::DateTime::fromParts(2024, 4, 1);
    addTransaction(1, true, "1234.5", true, midnight);
    addTransaction(2, false, "300", true, afternoon);
    addTransaction(3, true, "80", false, lateLastDay);
    addTransaction(4, true, "1000", true, april);
    // The shares of each transaction add up to its amount: 617.25 twice is 1234.5, and 150 twice
    // is 300. Transaction 3's share is invalid like the transaction itself.
    const Share shares[] = {
        {1, "Amina", true, "617.25", true, midnight},   {1, "Omar", true, "617.25", true, midnight},
        {2, "Amina", false, "150", true, afternoon},    {2, "O'Hara", false, "150", true, afternoon},
        {3, "Omar", true, "80", false, lateLastDay},    {4, "Ali & Sons", true, "1000", true, april},
    };
    for (const Share& s : shares)
        addShare(s);
}

// Needs the shares of transaction 1 in place first, as seed() leaves them; otherwise the archive
// is created empty.
void BrowserTest::archiveLedgerOne()
{
    exec("create table ledger1 (id integer, name text(50), transactionid integer, creditordebit bit, amount currency, "
         "totalamount currency, valid bit, ddate datetime, enteredon datetime, enteredby text(20), "
         "transactiondetail text(100), paymentdetail text(100), paymentmethod text(15), gtype integer)");
    // The copy comes before the delete, which would leave nothing to copy. It takes all columns of
    // ledger, so ledger1 must have each of them.
    exec("insert into ledger1 select * from ledger where transactionid = 1");
    exec("delete from ledger where transactionid = 1");
    exec("insert into archives ([table], archive, [interval]) values ('ledger', 'ledger1', '2024/03/31 - 2024/03/01')");
}

void BrowserTest::addAuditMember(const core::DateTime& updatedOn)
{
    exec("insert into audit_members (name, sex, relation, dob, [group], valid, updatedon, updatedby, updatetype) "
         "values ('Amina', 2, 1, ?, 1, true, ?, 'tester', 'add')",
         {db::Param::date(core::Variant(core::DateTime::fromParts(1980, 1, 1))), db::Param::date(core::Variant(updatedOn))});
}

// The language and table go through engine globals, so both are set before the form is built. The
// reference returned dies with the form, at the next open() or in TearDown; a second open() builds
// the new form before the old one is destroyed.
browser::frmUniversalGrid& BrowserTest::open(const QString& table, bool arabic)
{
    engine::ArabicMode = arabic;
    engine::GridTable = table;
    form = std::make_unique<browser::frmUniversalGrid>();
    form->show();
    // Lets pending layout events run, so that the mouse helpers read settled positions.
    QApplication::processEvents();
    return *form;
}

// The number counts the fixed columns as well, as the grid's own calls do; -1 means that no column
// shows the field.
int BrowserTest::colOf(const QString& field) const
{
    for (int c = 0; c < form->FGrid.cols(); ++c)
        if (form->FGrid.fieldName(c) == field)
            return c;
    return -1;
}

// Starts below the fixed rows, so headings stay out. The texts are as displayed: an amount of 1000
// reads "1,000.00". An unknown field gives an empty list.
QStringList BrowserTest::column(const QString& field) const
{
    QStringList out;
    const int c = colOf(field);
    if (c < 0)
        return out;
    for (int r = form->FGrid.fixedRows(); r < form->FGrid.rows(); ++r)
        out << form->FGrid.textMatrix(r, c);
    return out;
}

QStringList BrowserTest::headings() const
{
    QStringList out;
    for (int c = 0; c < form->FGrid.cols(); ++c)
        out << form->FGrid.textMatrix(0, c);
    return out;
}

namespace {

QTableView* viewOf(grid::MSHFlexGrid& g)
{
    return static_cast<QTableView*>(g.widget());
}

// sendEvent returns only after the handlers have run, so a test can check the result on the next
// line. A release reports no button as held, as Qt does for a real mouse.
void send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// The view leaves out the grid's fixed column, so grid column 3 is section 2. The five pixels keep
// the point off the section's edge.
QPoint headingPoint(QTableView* view, int col)
{
    QHeaderView* header = view->horizontalHeader();
    return {header->sectionViewportPosition(col - 1) + 5, header->height() / 2};
}

// Both numbers drop by one for the fixed row and column: grid cell (2, 3) is model index (1, 2).
// The cell must be scrolled into view for a click there to reach it.
QPoint cellPoint(QTableView* view, int row, int col)
{
    return view->visualRect(view->model()->index(row - 1, col - 1)).center();
}

}  // namespace

// Qt sends a double click as press, release, double click, release: the third event stands in for
// the second press. The events go to the header's viewport, where Qt delivers mouse input.
void BrowserTest::doubleClickHeading(int col)
{
    QTableView* view = viewOf(form->FGrid);
    QWidget* target = view->horizontalHeader()->viewport();
    const QPoint at = headingPoint(view, col);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                           QEvent::MouseButtonRelease})
        send(target, t, at, Qt::LeftButton);
}

// Sends no release, so the form stays in its pressed state and a test can go on with mouse moves
// or a drop.
void BrowserTest::pressHeading(int col)
{
    QTableView* view = viewOf(form->FGrid);
    send(view->horizontalHeader()->viewport(), QEvent::MouseButtonPress, headingPoint(view, col), Qt::LeftButton);
}

void BrowserTest::doubleClickCell(int row, int col)
{
    QTableView* view = viewOf(form->FGrid);
    const QPoint at = cellPoint(view, row, col);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                           QEvent::MouseButtonRelease})
        send(view->viewport(), t, at, Qt::LeftButton);
}

// The point is taken once, before the press, so the release lands on the same spot even if the
// press changes the grid.
void BrowserTest::clickCell(int row, int col)
{
    QTableView* view = viewOf(form->FGrid);
    const QPoint at = cellPoint(view, row, col);
    send(view->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(view->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

}  // namespace browser_test
