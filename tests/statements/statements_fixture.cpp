// The fixture's set-up and helpers.
#include "statements_fixture.h"
#include "core/app.h"
#include "core/convert.h"
#include "core/currency.h"
#include "data/connection.h"
#include "data/recordset.h"
#include "forms/application.h"
#include "forms/form.h"
#include "forms/scriptedui.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "startup/engine_state.h"
#include "tests/support/unhandled_errors.h"
#include <QDir>

namespace statements_test {

using core::DateTime;

// Builds the setting from the bottom up: folder, clean shared state, database, members, and last
// the scripted host. Each step uses what the one before it left.
void StatementsTest::SetUp()
{
    // The rest needs the folder's path, so a failure here ends the set-up at once.
    ASSERT_TRUE(ProgramFolder::setUp());
    forms::Application::resetForTests();
    test_support::failOnUnhandledErrors();
    // The reset comes before the assignments below, which it would otherwise undo.
    engine::ResetSharedState();
    engine::DbPassword = QStringLiteral("a key for the statements tests");
    engine::DbFilePath = core::App::join(program.path(), QStringLiteral("tolvane.mdb"));
    // Made from the path and the password, so both must be set first.
    engine::ConnString = engine::ConnectionStringFor(engine::DbFilePath, engine::DbPassword);
    // The name given here and the file name in DbFilePath must agree, because the connection
    // opened next uses the path.
    ASSERT_TRUE(engine::CreateDb(QStringLiteral("tolvane"), engine::DbPassword));
    engine::DbConnection.open(engine::ConnString);
    engine::CurrentUserId = QStringLiteral("huda");
    engine::UserFontName = QStringLiteral("DejaVu Sans");
    engine::UserFontSize = 10;
    engine::UserFontBold = false;
    engine::DeceasedName = kDeceased;

    // The second member has no title, and exists so that tests can show that a statement leaves
    // other people's rows out.
    for (const auto& [name, title] : {std::pair{kMember, kTitle}, std::pair{kOtherMember, QString()}})
        engine::DbConnection.execute(
            QStringLiteral("insert into members (name, sex, title, relation, dob, [group], valid) "
                           "values (?, 1, ?, 2, ?, 1, true)"),
            {db::Param::text(name), db::Param::text(title),
             db::Param::date(core::Variant(DateTime::fromParts(1980, 1, 1)))});
    // A box or dialog that does not match the script becomes a test failure. The handler is set
    // before the host is put in use.
    ui.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    useUi_ = std::make_unique<forms::ScopedUiHost>(ui);
}

// Undoes the set-up roughly in reverse. The windows go while the host is still in place, and the
// folder goes last because the database is in it.
void StatementsTest::TearDown()
{
    // A scripted answer that was never asked for also fails the test, so a missing message box is
    // noticed.
    EXPECT_TRUE(ui.verifyAllUsed());
    ui.atMsgBox = {};
    forms::Application::resetForTests();
    forms::releaseAllShared();
    useUi_.reset();
    engine::ResetSharedState();
    ProgramFolder::tearDown();
}

// Writes the same transaction to the member's ledger and, unless told otherwise, to the family's
// table. The amount is stored positive and the kind is kept apart, so the minus sign in the signed
// statements comes from the queries.
void StatementsTest::addRow(const QString& member, int transactionId, const DateTime& when, bool revenue,
                            const QString& amount, bool valid, bool alsoGeneral)
{
    // The amount is given as text so that 100.5 or 5.25 is stored exactly. It must be a plain
    // number, since the result is used without a check.
    const db::Param money = db::Param::currency(core::Variant(*core::Currency::fromPlainText(amount)));
    const db::Param date = db::Param::date(core::Variant(when));
    const db::Param kind = db::Param::lng(revenue ? kRevenueKind : kExpenseKind);
    const db::Param note = db::Param::text(QStringLiteral("note %1").arg(transactionId));
    // Parameters are matched by position, so their order must follow the question marks. The date
    // is used twice, so enteredon equals ddate.
    engine::DbConnection.execute(
        QStringLiteral("insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, "
                       "enteredon, enteredby, transactiondetail, paymentdetail, paymentmethod, gtype) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, 'huda', ?, '', 'cash', ?)"),
        {db::Param::text(member), db::Param::lng(transactionId), db::Param::boolean(revenue), money, money,
         db::Param::boolean(valid), date, date, note, kind});
    // Transaction 8 stops here. In the family's table it would raise the January revenues from 300
    // to 350.
    if (!alsoGeneral) return;
    engine::DbConnection.execute(
        QStringLiteral("insert into general (transactionid, valid, creditordebit, amount, ddate, enteredon, enteredby, "
                       "transactiondetail, paymentdetail, paymentmethod, gtype, lastupdate) "
                       "values (?, ?, ?, ?, ?, ?, 'huda', ?, 'detail', 'cash', ?, ?)"),
        {db::Param::lng(transactionId), db::Param::boolean(valid), db::Param::boolean(revenue), money, date, date,
         note, kind, date});
}

// Each row stands at an edge that a statement could get wrong. The expected counts and sums in the
// tests are worked out from these rows, so a change here changes many of them.
void StatementsTest::addFixtureRows()
{
    // Earlier than 20 December, where the monthly range starts, but still counted there because
    // whole months are kept.
    addRow(kMember, 1, DateTime::fromParts(2023, 12, 15, 10, 0), true, "100.5");
    // Midnight on the first day, before the 09:30 at which the test range starts.
    addRow(kMember, 2, DateTime::fromParts(2024, 1, 1), false, "20");
    addRow(kMember, 3, DateTime::fromParts(2024, 1, 31, 23, 59), true, "300");
    // Entered after number 3 but earlier on the same day.
    addRow(kMember, 4, DateTime::fromParts(2024, 1, 31, 8, 0), false, "5.25");
    // The last minute of the last day, which is lost if the range ends at midnight.
    addRow(kMember, 5, DateTime::fromParts(2024, 2, 29, 23, 59), true, "40");
    // The first moment after the range.
    addRow(kMember, 6, DateTime::fromParts(2024, 3, 1), false, "7");
    // Marked as not valid; its large amount would stand out in a sum that included it.
    addRow(kMember, 7, DateTime::fromParts(2024, 1, 15, 12, 0), true, "999", false);
    addRow(kOtherMember, 8, DateTime::fromParts(2024, 1, 10), true, "50", true, false);
}

void StatementsTest::addArchive()
{
    // The condition is never true, so this copies the columns of the ledger without its rows.
    engine::DbConnection.execute(QStringLiteral("select * into ledger1 from ledger where 1=0"));
    engine::DbConnection.execute(
        QStringLiteral("insert into ledger1 (id, name, transactionid, creditordebit, amount, totalamount, valid, "
                       "ddate, enteredon, enteredby, transactiondetail, paymentdetail, paymentmethod, gtype) "
                       "values (900, ?, 90, true, 1234, 1234, true, ?, ?, 'huda', 'archived', '', 'cash', 11)"),
        {db::Param::text(kMember), db::Param::date(core::Variant(DateTime::fromParts(2020, 5, 5))),
         db::Param::date(core::Variant(DateTime::fromParts(2020, 5, 5)))});
    // The member window lists archives from this table, so a new ledger table alone would not be
    // offered.
    engine::DbConnection.execute(
        QStringLiteral("insert into archives ([table], archive, [interval]) values ('ledger', 'ledger1', ?)"),
        {db::Param::text(QStringLiteral("31/12/2020 - 01/01/2020"))});
}

// Returns the first column of the first row. No row gives an empty Variant, which is not the same
// as a stored null. The value is taken before the recordset is closed.
core::Variant StatementsTest::value(const QString& sql, const db::Params& params) const
{
    db::Recordset rs;
    rs.open(sql, &engine::DbConnection, db::adOpenStatic, db::adLockReadOnly, -1, params);
    const core::Variant v = rs.eof() ? core::Variant() : rs.field(0).value();
    rs.close();
    return v;
}

// Reads the caption from the database, so the tests follow the stored text. The id must exist, as
// the first row is read without a check.
QString StatementsTest::kindCaption(int id, bool arabic)
{
    db::Recordset rs;
    rs.open(QStringLiteral("select detailar, detailen from details where id=?"), &engine::DbConnection,
            db::adOpenStatic, db::adLockReadOnly, -1, {db::Param::lng(id)});
    const QString caption = core::CStr(rs.field(arabic ? 0 : 1).value());
    rs.close();
    return caption;
}

QString StatementsTest::screenshotPath(const QString& name)
{
    // Creates the folder and its parents when needed, and does no harm if they are already there.
    QDir().mkpath(QStringLiteral(STATEMENTS_SCREENSHOT_DIR));
    return QDir(QStringLiteral(STATEMENTS_SCREENSHOT_DIR)).filePath(name + QStringLiteral(".png"));
}

// Gives each value one fixed text for comparison. Null has its own mark so that it cannot pass for
// an empty string, and dates keep their time, so 08:00 and 23:59 on the same day differ.
QString cellText(const core::Variant& v)
{
    switch (v.type()) {
    case core::VarType::Null: return QStringLiteral("<null>");
    case core::VarType::Date: {
        const DateTime d = v.asDate();
        return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), d.hour(),
                                 d.minute(), d.second());
    }
    default: return core::CStr(v);
    }
}

}  // namespace statements_test
