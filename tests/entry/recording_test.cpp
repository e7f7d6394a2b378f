// The transaction of an entry on a real database file: the numbers it takes, what a
// failure halfway leaves behind (nothing), and a process killed before the commit.
#include "entry_fixture.h"
#include "entry/recording.h"
#include "startup/engine_state.h"
#include "core/convert.h"
#include "core/error.h"
#include "data/connection.h"
#include <sys/wait.h>
#include <unistd.h>

using namespace entry_test;
using core::Currency;

namespace {

// These tests call RecordEntry directly, without a form, so that a failure can be placed at a
// chosen stage through the hook recordingFault() returns.
class RecordingTest : public EntryTest {
protected:
    // The hook outlives the test, and some hooks capture local variables by reference. It is
    // emptied first, so nothing that records afterwards can call into a finished test.
    void TearDown() override
    {
        entry::recordingFault() = {};
        EntryTest::TearDown();
    }

    // The note has a leading blank and a trailing line break, so that what general and ledger each
    // do to the text can be told apart.
    entry::EntryRows sample() const
    {
        entry::EntryRows rows;
        rows.Credit = true;
        rows.Amount = Currency::fromInt(900);
        rows.TotalAmount = Currency::fromInt(900);
        rows.DDate = core::DateTime::fromParts(2026, 3, 1);
        rows.EnteredBy = "tester";
        rows.Note = " rent\r\n";
        rows.Detail = "";
        rows.PaymentWord = QString::fromUtf8("نقداً");
        rows.GType = 11;
        return rows;
    }

    // Records 900 as three shares of 300 over the shared connection and returns the transaction
    // number taken. The callback receives the position of the name in the list, counted from zero.
    int32_t record(entry::SettingsRule rule = entry::SettingsRule::CreateWhenMissing)
    {
        return entry::RecordEntry(engine::DbConnection, sample(), {"a", "b", "c"},
                                  [](int) { return Currency::fromInt(300); }, rule, engine::LastCompacted);
    }

    // The state an aborted entry must leave exactly as it was.
};

// Starting from 41 shows that the number is one above the stored sn and that sn is moved on with
// it. The note goes into general as given, while each ledger row holds it trimmed.
TEST_F(RecordingTest, TakesTheNextNumberAndWritesEveryRow)
{
    execute("update settings set sn = 41");
    EXPECT_EQ(record(), 42);
    EXPECT_EQ(core::CLng(value("select sn from settings")), 42);
    EXPECT_EQ(count("general"), 1);
    EXPECT_EQ(core::CLng(value("select transactionid from [general]")), 42);
    EXPECT_EQ(core::CStr(value("select transactiondetail from [general]")), " rent\r\n");
    const auto ledger = rows("select name, transactionid, amount, totalamount, transactiondetail, "
                             "creditordebit, valid from ledger order by id");
    ASSERT_EQ(ledger.size(), 3u);
    for (const auto& r : ledger) {
        EXPECT_EQ(core::CLng(r[1]), 42);
        EXPECT_EQ(raw(r[2]), raw(300.0));
        EXPECT_EQ(raw(r[3]), raw(900.0));
        EXPECT_EQ(core::CStr(r[4]), "rent\r\n");   // blanks trimmed, the line break stays
        EXPECT_TRUE(core::CBool(r[5]));
        EXPECT_TRUE(core::CBool(r[6]));
    }
    // A second entry sees the number the first one left, without settings being touched in
    // between.
    EXPECT_EQ(record(), 43);
}

// The same missing row is tried under both rules. The failing call comes first, so the counts show
// that it made no settings row before it gave up; the later MustExist call then succeeds on the
// row the other rule created.
TEST_F(RecordingTest, MissingSettingsRowIsMadeForARevenueAndFailsAnExpense)
{
    execute("delete from settings");
    EXPECT_THROW(record(entry::SettingsRule::MustExist), core::Error);
    EXPECT_EQ(count("settings"), 0);
    EXPECT_EQ(count("general"), 0);
    EXPECT_EQ(count("ledger"), 0);

    EXPECT_EQ(record(entry::SettingsRule::CreateWhenMissing), 1);
    EXPECT_EQ(count("settings"), 1);
    EXPECT_EQ(core::CLng(value("select sn from settings")), 1);
    EXPECT_EQ(core::CStr(value("select desceased from settings")), QString::fromUtf8("غير معروف"));
    EXPECT_EQ(record(entry::SettingsRule::MustExist), 2);
}

TEST_F(RecordingTest, SettingsRowMadeAgainContinuesAfterEveryNumberAlreadyUsed)
{
    // Transactions 1 to 9 in the file and a tenth in the table each case names: the base
    // table, an archive the archives list names, or one it does not name, which can still
    // be merged back. An archives row whose table is gone names no number.
    execute("select * into [general1] from [general]");
    execute("select * into [general2] from [general]");
    // Of the three archive cases, general1 is listed and exists, general2 exists but is not
    // listed, and general7 is listed but was never created.
    execute("insert into archives ([table], archive, [interval]) values ('general', 'general1', 'x'), "
            "('general', 'general7', 'y')");
    // Transaction 10 moves from table to table. With it in general1 or general2 the base table
    // ends at 9, so a search of the base table alone would give out 10 a second time.
    for (const char* holder : {"general", "general1", "general2"}) {
        SCOPED_TRACE(holder);
        for (const char* table : {"general", "general1", "general2"})
            execute(QString("delete from [%1]").arg(table));
        // Without a settings row the next number has to be found from the transactions themselves.
        execute("delete from settings");
        for (int t = 1; t <= 9; ++t)
            execute("insert into [general] (transactionid, amount, valid) values (?, 1, true)", {t});
        execute(QString("insert into [%1] (transactionid, amount, valid) values (10, 1, true)").arg(holder));

        EXPECT_EQ(record(), 11);
        EXPECT_EQ(core::CLng(value("select sn from settings")), 11);
        // The row made by the first entry now carries the count, so the stricter rule finds it and
        // goes on to 12.
        EXPECT_EQ(record(entry::SettingsRule::MustExist), 12);
    }
}

TEST_F(RecordingTest, FailureAtTheThirdShareLeavesNothing)
{
    const auto before = footprint();
    int shares = 0;
    // The counter rises only at "ledger" stages, and the throw comes at the second of them,
    // partway through the three shares.
    entry::recordingFault() = [&](const QString& stage) {
        if (stage == "ledger" && ++shares == 2)
            throw core::Error(core::err::EngineRefused, "disk refused the row");
    };
    EXPECT_THROW(record(), core::Error);
    // Checked separately because footprint() reads through another connection and could not see a
    // transaction still open on this one.
    EXPECT_FALSE(engine::DbConnection.inTransaction());
    EXPECT_EQ(footprint(), before);

    // A share that cannot be computed aborts the entry the same way.
    entry::recordingFault() = {};
    // The first share is computed normally and the second throws, so the entry is already under
    // way when it fails.
    EXPECT_THROW(entry::RecordEntry(engine::DbConnection, sample(), {"a", "b"},
                                    [](int position) -> Currency {
                                        if (position == 1)
                                            throw core::Error(core::err::BofOrEof, "no such member");
                                        return Currency::fromInt(1);
                                    },
                                    entry::SettingsRule::CreateWhenMissing),
                 core::Error);
    EXPECT_EQ(footprint(), before);
}

TEST_F(RecordingTest, ProcessKilledBeforeTheCommitLeavesNoTrace)
{
    execute("update settings set sn = 7");
    const auto before = footprint();
    // Closed before the fork, so that parent and child do not share one open database handle.
    engine::DbConnection.close();

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        db::Connection own;
        own.open(connectionString());
        // _exit ends the process at once, without destructors or a rollback, which leaves the file
        // as a kill would.
        entry::recordingFault() = [](const QString& stage) {
            if (stage == "general")
                _exit(9);
        };
        entry::RecordEntry(own, sample(), {"a"}, [](int) { return Currency::fromInt(900); },
                           entry::SettingsRule::MustExist);
        _exit(0);   // not reached when the hook works
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Status 9 can only come from the hook. A status of 0 would mean that the child committed, and
    // the comparison below would then say nothing about a kill.
    ASSERT_EQ(WEXITSTATUS(status), 9);

    engine::DbConnection.open(connectionString());
    EXPECT_EQ(footprint(), before);
    // The killed entry did not use up number 8.
    EXPECT_EQ(record(), 8);
}

}  // namespace
