// The fixture's set-up and helpers; see expenses_fixture.h.
#include "expenses_fixture.h"
#include "core/app.h"
#include "core/convert.h"
#include "core/error.h"
#include "data/ddl.h"
#include "data/recordset.h"
#include "forms/application.h"
#include "forms/form.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "startup/database_schema.h"
#include "startup/engine_state.h"
#include "statements/report_layouts.h"
#include "tests/support/unhandled_errors.h"
#include <QCoreApplication>
#include <QDir>

namespace expenses_test {

// Builds the database, shared engine state and scripted host that an expenses test runs against,
// and takes them down again. SetUp resets the engine state before filling it, and creates the
// database before connecting to it; the tables and rows then go in through that one connection.
// The helpers open the shared form and read single values back over the same connection, so they
// need a completed SetUp. TearDown checks the script first and removes the folder last.
const QString ExpensesTest::kConfirm = QStringLiteral("Are you sure? ");

namespace {

// The model must name a table of the schema, because the lookup result is dereferenced at once.
// Name and indexes are changed on a copy, so the schema entry stays as it was.
void createLike(const QString& model, const QString& name)
{
    db::Table t = *engine::DatabaseSchema().table(model);
    t.name = name;
    t.indexes.clear();
    engine::DbConnection.execute(db::createTableSql(t));
}

core::DateTime day(int y, int m, int d, int h = 0) { return core::DateTime::fromParts(y, m, d, h, 0, 0); }

}  // namespace

void ExpensesTest::SetUp()
{
    ASSERT_TRUE(ProgramFolder::setUp());
    engine::ResetSharedState();
    // A complaint from the host becomes a non-fatal failure, so the test goes on and TearDown
    // still has its say.
    ui.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    useUi = std::make_unique<forms::ScopedUiHost>(ui);
    test_support::failOnUnhandledErrors();

    const QString password = QStringLiteral("expenses-test-key");
    ASSERT_TRUE(engine::CreateDb("tolvane", password));
    engine::DbPassword = password;
    // The password has to be the one given to CreateDb above, and the file name is that database's
    // name with its extension.
    engine::ConnString =
        engine::ConnectionStringFor(core::App::join(program.path(), "tolvane.mdb"), password);
    engine::DbConnection.open(engine::ConnString);
    engine::CurrentUserId = QStringLiteral("tester");
    engine::DeceasedName = QStringLiteral("Hamad");

    createLike("general", "expenses");
    createLike("audit_general", "audit_expenses");
    // Row numbers 1, 2, 3, 4; transaction numbers 7, 1, 9, 5: expense 1 carries the
    // number of the shares of expense 2's transaction.
    const struct { int tx; bool credit; int amount; core::DateTime ddate; bool valid; int gtype; const char* detail; }
        // Expenses 1 and 2 carry an hour: a date range ending at midnight on 15 February would
        // leave out expense 2, entered at 23:00. Expense 3 is the invalid one and expense 4 the
        // credit.
        expenses[] = {
            {7, false, 100, day(2024, 1, 10, 15), true, 1, "phone bill"},
            {1, false, 30, day(2024, 2, 15, 23), true, 2, "power"},
            {9, false, 20, day(2024, 3, 20), false, 1, "old bill"},
            {5, true, 500, day(2024, 1, 5), true, 11, "rent"},
        };
    // Parameters are matched by position: seven values, then the literal 'cash' for paymentdetail,
    // then paymentmethod and enteredon.
    for (const auto& e : expenses)
        engine::DbConnection.execute(
            "insert into expenses (transactionid, creditordebit, amount, ddate, valid, gtype, transactiondetail, "
            "paymentdetail, paymentmethod, enteredon, enteredby) values (?,?,?,?,?,?,?,'cash',?,?,'clerk')",
            {db::Param::lng(core::Variant::lng(e.tx)), db::Param::boolean(e.credit), db::Param::currency(core::Variant::lng(e.amount)),
             db::Param::date(core::Variant(e.ddate)), db::Param::boolean(e.valid), db::Param::lng(core::Variant::lng(e.gtype)),
             db::Param::text(QString::fromLatin1(e.detail)), db::Param::text(QStringLiteral("Cash")),
             db::Param::date(core::Variant(day(2024, 1, 1)))});
    // Shares add up to their expense: 60 + 40 = 100 for transaction 7. Transaction 9 has none.
    // Looking up expense 1 by its row number would find 30 instead of 100.
    const struct { const char* name; int tx; bool credit; int amount; } shares[] = {
        {"Ali", 7, false, 60}, {"Sara", 7, false, 40}, {"Ali", 1, false, 30}, {"Ali", 5, true, 500},
    };
    for (const auto& s : shares)
        engine::DbConnection.execute(
            "insert into ledger (name, transactionid, creditordebit, amount, valid) values (?,?,?,?,true)",
            {db::Param::text(QString::fromLatin1(s.name)), db::Param::lng(core::Variant::lng(s.tx)), db::Param::boolean(s.credit),
             db::Param::currency(core::Variant::lng(s.amount))});
}

void ExpensesTest::TearDown()
{
    EXPECT_TRUE(ui.verifyAllUsed());
    forms::Application::resetForTests();
    // Forms go while the scripted host is still installed; useUi is reset after them.
    forms::releaseAllShared();
    statements::ResetSharedLayouts();
    useUi.reset();
    // An error here is swallowed so that the program folder is still taken down.
    try {
        engine::ResetSharedState();
    } catch (const core::Error&) {
    }
    ProgramFolder::tearDown();
}

void ExpensesTest::dropExpenseTables()
{
    engine::DbConnection.execute("drop table audit_expenses");
    engine::DbConnection.execute("drop table expenses");
}

browser::frmExpenses& ExpensesTest::open()
{
    browser::frmExpenses& f = forms::shared<browser::frmExpenses>();
    f.show();
    return f;
}

// Gives the first column of the first row, or an empty Variant when the query finds no row.
core::Variant ExpensesTest::value(const QString& sql, const db::Params& params)
{
    db::Recordset rs;
    rs.open(sql, &engine::DbConnection, db::adOpenStatic, db::adLockReadOnly, db::adCmdText, params);
    return rs.eof() ? core::Variant() : rs.field(0).value();
}

QString ExpensesTest::screenshotPath(const QString& name) const
{
    return QDir(QCoreApplication::applicationDirPath()).filePath("screenshots/" + name + ".png");
}

}  // namespace expenses_test
