// The fixture's set-up and helpers.
#include "entry_fixture.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "startup/engine_state.h"
#include "core/app.h"
#include "core/convert.h"
#include "core/error.h"
#include "data/recordset.h"
#include "forms/application.h"
#include "tests/support/unhandled_errors.h"
#include <QCoreApplication>
#include <QDir>

namespace entry_test {

namespace {

// The shared state back to its start, also where the reset itself stumbles over a
// closed recordset.
void resetSharedState()
{
    try {
        engine::ResetSharedState();
        return;
    } catch (const core::Error&) {
    }
    // Reached only when ResetSharedState threw a core::Error, since the successful path returns
    // above. The shared fields are then put back one by one, so the next test does not inherit the
    // state of the last.
    if (engine::DbConnection.isOpen())
        engine::DbConnection.close();
    engine::ArabicMode = false;
    engine::LanguageCode.clear();
    engine::ConfirmPrompt.clear();
    engine::SavePrompt.clear();
    engine::CurrentUserId = "TEST";
    engine::LastCompacted = core::Variant();
    engine::LastUpdateTime = core::DateTime();
    engine::UserFontName.clear();
    engine::UserFontSize = 0;
    engine::UserFontBold = false;
    engine::ConnString.clear();
    engine::DbPassword.clear();
}

// Keeps the order of the list, because the values are matched to the question marks of the
// statement by position.
db::Params toParams(const QList<core::Variant>& values)
{
    db::Params params;
    for (const auto& v : values)
        params << db::Param(v);
    return params;
}

}  // namespace

void EntryTest::SetUp()
{
    // The folder comes first: dbPath() is built from its path, and the database is created and
    // opened there.
    ASSERT_TRUE(ProgramFolder::setUp());
    resetSharedState();
    // A failure reported by the scripted UI becomes a failure of the running test, which still
    // goes on.
    ui.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    useUi = std::make_unique<forms::ScopedUiHost>(ui);
    test_support::failOnUnhandledErrors();

    ASSERT_TRUE(engine::CreateDb("tolvane", password()));
    // Set only after resetSharedState(), whose fallback clears the password and the connection
    // string.
    engine::DbPassword = password();
    engine::ConnString = connectionString();
    engine::DbConnection.open(connectionString());
    engine::CurrentUserId = "tester";
    engine::LastCompacted = core::Variant(clockNow().dateOnly());
}

void EntryTest::TearDown()
{
    // Message boxes that were expected but not shown are reported here, while the scripted host is
    // still installed. The shared state is reset before the folder is torn down.
    ui.verifyAllUsed();
    forms::Application::resetForTests();
    resetSharedState();
    useUi.reset();
    ProgramFolder::tearDown();
}

QString EntryTest::dbPath() const
{
    return core::App::join(program.path(), "tolvane.mdb");
}

QString EntryTest::connectionString() const
{
    return engine::ConnectionStringFor(dbPath(), password());
}

QString EntryTest::screenshotPath(const QString& name) const
{
    return QDir(QCoreApplication::applicationDirPath()).filePath("screenshots/" + name + ".png");
}

void EntryTest::addMembers(const std::vector<Member>& members)
{
    for (const auto& m : members) {
        // A sex given by the test wins; zero means it follows from the relation: 2 (son) gives 1,
        // while 1 (wife) and 3 (daughter) give 2.
        const int sex = m.sex ? m.sex : (m.relation == 2 ? 1 : 2);
        execute("insert into members (name, sex, relation, [group], valid, dob) values (?, ?, ?, ?, ?, ?)",
                {m.name, core::Variant::byte(uint8_t(sex)), core::Variant::byte(uint8_t(m.relation)),
                 core::Variant::byte(uint8_t(m.group)), true, core::DateTime::fromParts(1990, 1, 1)});
    }
}

void EntryTest::execute(const QString& sql, const QList<core::Variant>& params)
{
    engine::DbConnection.execute(sql, toParams(params));
}

core::Variant EntryTest::value(const QString& sql, const QList<core::Variant>& params)
{
    // Reads over a connection of its own, not engine::DbConnection. The result is the first column
    // of the first row, or an empty Variant when no row matches.
    db::Connection reader;
    reader.open(connectionString());
    db::Recordset rs;
    rs.open(sql, &reader, db::adOpenStatic, db::adLockReadOnly, db::adCmdText, toParams(params));
    if (rs.eof())
        return core::Variant();
    return rs.field(0).value();
}

std::vector<std::vector<core::Variant>> EntryTest::rows(const QString& sql)
{
    std::vector<std::vector<core::Variant>> out;
    db::Connection reader;
    reader.open(connectionString());
    db::Recordset rs;
    rs.open(sql, &reader, db::adOpenStatic, db::adLockReadOnly);
    for (; !rs.eof(); rs.moveNext()) {
        std::vector<core::Variant> row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row.push_back(rs.field(i).value());
        out.push_back(row);
    }
    return out;
}

int64_t EntryTest::count(const QString& table)
{
    // A table name cannot be bound as a parameter, so it is pasted into the text in brackets.
    return core::CLng(value("select count(*) from [" + table + "]"));
}

std::tuple<int64_t, int64_t, int64_t, int64_t> EntryTest::footprint()
{
    // Taken before and after an entry and compared as a whole. An sn that is missing or empty
    // counts as -1, which keeps it distinct from a stored 0.
    const core::Variant sn = value("select sn from settings");
    return {count("general"), count("ledger"), count("settings"), sn.isEmpty() ? -1 : core::CLng(sn)};
}

int64_t raw(const core::Variant& v)
{
    // In ten-thousandths, so an amount of 8000 gives 80000000 and tests can compare exact
    // integers.
    return core::CCur(v).raw();
}

int64_t raw(double amount)
{
    return core::Currency::fromDouble(amount).raw();
}

}  // namespace entry_test
