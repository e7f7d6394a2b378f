// The sample-data core: the shares it divides (exact, rounded once to the cent), the rows
// a seeded run writes, STOP, the numbering beside an entry made during a run, and the
// rollback, count and give-up of failed transactions.
#include "shell_fixture.h"
#include "shell/sample_data.h"
#include "entry/recording.h"
#include "core/clock.h"
#include "core/random_source.h"
#include "core/convert.h"
#include "data/recordset.h"
#include "startup/engine_state.h"
#include <map>
#include <set>

using namespace shell_test;
using shell::SampleFamily;

namespace {

// Checks the share arithmetic on hand-built families first, then whole generator runs against a
// sandbox database. A run test loads the family from the members table, builds a run with runOf,
// hands both to GenerateSampleData and reads the rows back with SQL through the same shared
// connection. The random source, the fault hook and the settings counter are shared state: runOf
// reseeds the first, TearDown clears the second, and the test that repeats a run resets the third
// itself. The run tests recompute stored amounts with RevenueShare and ExpenseShare, so they lean
// on the fixed figures of the share test.
core::Currency money(const char* text) { return *core::Currency::fromPlainText(QString::fromLatin1(text)); }

// Builds a family without a database. Members are appended wives first, then sons, then daughters,
// so names and relations stay parallel and in relation order. The three counts are set apart from
// the lists and must agree with them, since a share depends on how many members of each relation
// there are.
SampleFamily familyOf(int wives, int sons, int daughters)
{
    SampleFamily f;
    auto add = [&](int relation, int n, const char* stem) {
        for (int i = 0; i < n; ++i) {
            f.names << QStringLiteral("%1 %2").arg(QString::fromLatin1(stem)).arg(i + 1);
            f.relations.push_back(relation);
        }
    };
    add(1, wives, "wife");
    add(2, sons, "son");
    add(3, daughters, "daughter");
    f.wives = wives;
    f.sons = sons;
    f.daughters = daughters;
    return f;
}

TEST(SampleShares, DivideExactlyAndRoundHalvesAwayFromZero)
{
    struct Case {
        const char* what;
        int relation;
        const char* amount;
        SampleFamily family;
        const char* share;
    };
    const SampleFamily full = familyOf(1, 2, 3);
    // The wives split one eighth, and the children split the rest with a son counting twice a
    // daughter. For 8000 in the full family the wife takes 1000, and the other 7000 falls into 2 x
    // 2 + 3 = 7 parts of 1000. Without a wife nothing is set aside, so 7000 gives the same parts.
    // Two wives halve the eighth: 8000 / 8 / 2 = 500.
    const Case cases[] = {
        {"wife of 8000", 1, "8000", full, "1000"},
        {"son of 8000", 2, "8000", full, "2000"},
        {"daughter of 8000", 3, "8000", full, "1000"},
        {"son of 7000, no wife", 2, "7000", familyOf(0, 2, 3), "2000"},
        {"daughter of 7000, no wife", 3, "7000", familyOf(0, 2, 3), "1000"},
        {"each of two wives", 1, "8000", familyOf(2, 2, 3), "500"},
        {"each of two wives, odd", 1, "201", familyOf(2, 1, 0), "12.56"},   // 12.5625
        {"a half cent goes up", 3, "201", full, "25.13"},                // 25.125
        // 35.175 exactly; as a double it lies below the half and would round down.
        {"no binary rounding", 1, "281.40", familyOf(1, 1, 0), "35.18"},
        // A son's share is rounded after doubling: 2 x 1000/3 = 666.67, not 2 x 333.33.
        {"son rounded after doubling", 2, "1000", familyOf(0, 1, 1), "666.67"},
        {"daughter of 1000 among one son", 3, "1000", familyOf(0, 1, 1), "333.33"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both sides go through the same text conversion, so a failure prints readable amounts.
        EXPECT_EQ(shell::RevenueShare(c.relation, money(c.amount), c.family).toPlainText(),
                  money(c.share).toPlainText());
    }
    // An expense is split evenly by the number of rows, whatever the relation of the members. The
    // last case lands on a half cent, which goes up as it does for revenues.
    EXPECT_EQ(shell::ExpenseShare(money("1000"), 3), money("333.33"));
    EXPECT_EQ(shell::ExpenseShare(money("200"), 1), money("200"));
    EXPECT_EQ(shell::ExpenseShare(money("1001"), 8), money("125.13"));   // 125.125
    // Two wives and no child make the case that can take no revenue; daughters alone do not,
    // because a single child is enough to receive the remainder.
    EXPECT_TRUE(familyOf(2, 0, 0).wivesWithoutChildren());
    EXPECT_FALSE(familyOf(0, 0, 2).wivesWithoutChildren());
}

class SampleRunTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The order matters: the base set-up creates the main database and opens the shared
        // connection, useSandbox moves that connection to the sandbox, and only then is the family
        // added, so that its rows land in the sandbox where the runs look for them.
        ShellTest::SetUp();
        useSandbox();
        addFamilyOfSix();
    }
    void TearDown() override
    {
        // The hook is global and a test's lambda may hold references to its locals, which are gone
        // by now. Left in place, it would fire in the next test's first recorded entry.
        entry::recordingFault() = {};
        ShellTest::TearDown();
    }
    // Seeds the shared random source at once, not when the run starts. Build a run just before
    // generating with it: any draw in between, or a second call of runOf, changes the sequence the
    // run will see. Callbacks such as yield, progress, failure and stopped are left for the test
    // to fill in.
    shell::SampleRun runOf(int count, bool revenue, uint64_t seed)
    {
        core::randomize(seed);
        shell::SampleRun run;
        run.count = count;
        // Revenue kinds are 11 to 19 and expense kinds 1 to 10. The range checks on gtype in the
        // tests below depend on these two lists.
        run.kindIds = revenue ? std::vector<int32_t>{11, 12, 13, 14, 15, 16, 17, 18, 19}
                              : std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        run.texts = {"Sale of building", "Agreed to wait on payment", {"Check", "Cash", "Credit Card"}};
        run.random = [] { return core::rnd(); };
        run.revenue = [revenue] { return revenue; };
        return run;
    }
    long long scalar(const QString& sql, const db::Params& params = {})
    {
        db::Recordset rs;
        rs.open(sql, &engine::DbConnection, db::adOpenStatic, db::adLockReadOnly, -1, params);
        // No row and a null both read as 0, so max() over an empty table gives 0 instead of an
        // error.
        const long long v = rs.eof() || rs.field(0).value().isNull() ? 0 : core::CLng(rs.field(0).value());
        rs.close();
        return v;
    }
    // Every written row as text, numbered rows and stamps left out, in a stable order.
    QStringList dump()
    {
        // Transactions are ordered by their number. Ledger rows share a number within a
        // transaction, so they are ordered by id, which is used for sorting only and kept out of
        // the text: ids may differ between two runs that are otherwise equal.
        QStringList out;
        for (const char* sql :
             {"select transactionid, amount, ddate, creditordebit, gtype, paymentmethod, enteredby, "
              "transactiondetail, paymentdetail, valid from [general] order by transactionid",
              "select transactionid, name, amount, totalamount, ddate, creditordebit, gtype, enteredby from ledger "
              "order by id"}) {
            db::Recordset rs;
            rs.open(QString::fromLatin1(sql), &engine::DbConnection, db::adOpenStatic, db::adLockReadOnly);
            for (; !rs.eof(); rs.moveNext()) {
                QStringList row;
                for (int i = 0; i < rs.fieldCount(); ++i)
                    row << core::CStr(rs.field(i).value());
                out << row.join('|');
            }
            rs.close();
        }
        return out;
    }
};

TEST_F(SampleRunTest, ASeededRunOfRevenuesWritesWholeTransactionsWithinTheRanges)
{
    // The fixture stores Dana, Samir, Layla, Huda, Tariq, Mona. Loading sorts by relation and
    // keeps the stored order within one relation, hence the wife Layla, the sons Samir and Tariq,
    // then the daughters Dana, Huda and Mona.
    const SampleFamily family = shell::LoadSampleFamily(engine::DbConnection);
    EXPECT_EQ(family.names, (QStringList{"Layla", "Samir", "Tariq", "Dana", "Huda", "Mona"}));
    EXPECT_EQ(family.relations, (std::vector<int>{1, 2, 2, 3, 3, 3}));

    const shell::SampleResult r = shell::GenerateSampleData(engine::DbConnection, family, runOf(200, true, 7));
    EXPECT_EQ(r.committed, 200);
    EXPECT_EQ(r.failed, 0);
    EXPECT_EQ(r.lastTransactionId, 200);
    EXPECT_EQ(scalar("select sn from settings"), 200);
    // Count, distinct count and highest number all being 200 means that numbering from 1 left no
    // gap and used no number twice.
    EXPECT_EQ(scalar("select count(*) from [general]"), 200);
    EXPECT_EQ(scalar("select count(*) from (select distinct transactionid from [general])"), 200);
    EXPECT_EQ(scalar("select max(transactionid) from [general]"), 200);
    EXPECT_EQ(scalar("select count(*) from ledger"), 200 * 6);
    const auto day = [](int y, int m, int d) { return db::Param::date(core::Variant(core::DateTime::fromParts(y, m, d))); };
    // Both end days belong to the range. The two checks after it make sure the draws spread into
    // the first and last years, which a generator stuck in the middle would not do.
    EXPECT_EQ(scalar("select count(*) from [general] where ddate < ? or ddate > ?", {day(1995, 2, 1), day(2008, 10, 9)}), 0);
    EXPECT_GT(scalar("select count(*) from [general] where ddate < ?", {day(1996, 1, 1)}), 0);
    EXPECT_GT(scalar("select count(*) from [general] where ddate > ?", {day(2007, 12, 31)}), 0);
    EXPECT_EQ(scalar("select count(*) from [general] where amount < 200 or amount > 200199"), 0);
    // Amounts are drawn in whole units, so cents arise only when an amount is divided.
    EXPECT_EQ(scalar("select count(*) from ledger where totalamount <> round(totalamount, 0)"), 0);
    EXPECT_EQ(scalar("select count(*) from [general] where gtype < 11 or gtype > 19 or creditordebit = false"), 0);
    EXPECT_EQ(scalar("select count(*) from [general] where enteredby <> 'SYSTEM' or paymentdetail <> "
                     "'Agreed to wait on payment' or transactiondetail <> 'Sale of building'"),
              0);
    EXPECT_EQ(scalar("select count(*) from [general] where paymentmethod not in ('Check', 'Cash', 'Credit Card')"), 0);
    // Both ends of the draws are reached in a run this long.
    EXPECT_GT(scalar("select count(*) from (select distinct paymentmethod from [general])"), 2);

    // Each transaction: one row per member with the share of the relation, the rows in
    // step with their transaction row, and the rounding never more than half a cent a row.
    db::Recordset g;
    g.open("select transactionid, amount, ddate, gtype, paymentmethod from [general]", &engine::DbConnection,
           db::adOpenStatic, db::adLockReadOnly);
    for (; !g.eof(); g.moveNext()) {
        const int32_t id = core::CLng(g.value("transactionid"));
        const core::Currency amount = core::CCur(g.value("amount"));
        db::Recordset l;
        l.open("select name, amount, totalamount, ddate, gtype, paymentmethod, enteredby, creditordebit from ledger "
               "where transactionid=? order by id",
               &engine::DbConnection, db::adOpenStatic, db::adLockReadOnly, -1, {db::Param::lng(id)});
        // This must be fatal: the loop below indexes the family's lists by row, and a seventh row
        // would read past their end.
        ASSERT_EQ(l.recordCount(), 6) << id;
        core::Currency sum;
        for (int j = 0; !l.eof(); l.moveNext(), ++j) {
            const core::Currency share = core::CCur(l.value("amount"));
            EXPECT_EQ(core::CStr(l.value("name")), family.names[j]);
            // The rows come in the order they were written, which is the family's order, so row j
            // belongs to member j. The expected share is worked out again from the stored amount
            // of the transaction.
            EXPECT_EQ(share, shell::RevenueShare(family.relations[size_t(j)], amount, family));
            EXPECT_EQ(core::CCur(l.value("totalamount")), amount);
            EXPECT_TRUE(core::equals(l.value("ddate"), g.value("ddate")));
            EXPECT_TRUE(core::equals(l.value("gtype"), g.value("gtype")));
            EXPECT_TRUE(core::equals(l.value("paymentmethod"), g.value("paymentmethod")));
            EXPECT_EQ(core::CStr(l.value("enteredby")), "system");
            sum += share;
        }
        // Raw units are ten-thousandths, so half a cent is 50 and six rows may be off by 300
        // together. For an amount of 201 the wife and each daughter get 25.13 and each son 50.25,
        // which adds up to 201.02: a gap of 200.
        const int64_t gap = (sum - amount).raw();
        EXPECT_LE(gap < 0 ? -gap : gap, 6 * 50) << id;
        l.close();
    }
    g.close();

    // The same seed gives the same rows.
    const QStringList first = dump();
    // The counter goes back to 0 along with the rows, because the dump contains transaction
    // numbers and the second run has to start at 1 again. Calling runOf anew restarts the random
    // sequence from the same seed.
    engine::DbConnection.execute("delete from [general]");
    engine::DbConnection.execute("delete from ledger");
    engine::DbConnection.execute("update settings set sn=0");
    shell::GenerateSampleData(engine::DbConnection, family, runOf(200, true, 7));
    EXPECT_EQ(dump(), first);
}

TEST_F(SampleRunTest, ExpensesDrawTheirRowsAmongTheFirstMembersWithEqualShares)
{
    const SampleFamily family = shell::LoadSampleFamily(engine::DbConnection);
    const shell::SampleResult r = shell::GenerateSampleData(engine::DbConnection, family, runOf(120, false, 11));
    EXPECT_EQ(r.committed, 120);
    EXPECT_EQ(scalar("select count(*) from [general] where gtype < 1 or gtype > 10 or creditordebit = true"), 0);
    std::set<long long> rowCounts;
    db::Recordset g;
    g.open("select transactionid, amount from [general]", &engine::DbConnection, db::adOpenStatic, db::adLockReadOnly);
    for (; !g.eof(); g.moveNext()) {
        const int32_t id = core::CLng(g.value("transactionid"));
        const long long n = scalar(QStringLiteral("select count(*) from ledger where transactionid=%1").arg(id));
        // Collects the row counts seen, so that the end of the test can tell whether the smallest
        // and the largest both came up.
        rowCounts.insert(n);
        // Fatal because n is the divisor of the share computed next.
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 6);
        const core::Currency share = shell::ExpenseShare(core::CCur(g.value("amount")), n);
        // Counting the rows that carry exactly this share and comparing with n shows that all rows
        // of the transaction are equal. For 1000 over three rows, three rows of 333.33 are
        // expected.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from ledger where transactionid=%1 and amount=%2")
                             .arg(id)
                             .arg(share.toPlainText())),
                  n);
        // Only the first n members in relation order can be drawn.
        db::Recordset l;
        l.open(QStringLiteral("select name from ledger where transactionid=%1").arg(id), &engine::DbConnection,
               db::adOpenStatic, db::adLockReadOnly);
        // With n = 2 only Layla and Samir may appear, at positions 0 and 1. Just the bound is
        // tested here, not whether a name occurs twice.
        for (; !l.eof(); l.moveNext())
            EXPECT_LT(family.names.indexOf(core::CStr(l.value("name"))), n);
        l.close();
    }
    g.close();
    EXPECT_TRUE(rowCounts.count(1) && rowCounts.count(6)) << "both ends of the row count occur";
}

TEST_F(SampleRunTest, StopEndsAfterTheTransactionInProgressAndAnEntryMeanwhileTakesItsOwnNumber)
{
    const SampleFamily family = shell::LoadSampleFamily(engine::DbConnection);
    shell::SampleRun run = runOf(50, true, 3);
    int yields = 0;
    int32_t enteredNumber = 0;
    run.yield = [&] {
        // The user enters a revenue from the main window while the run waits.
        if (++yields == 3) {
            entry::EntryRows rows;
            rows.Amount = money("90");
            rows.TotalAmount = money("90");
            rows.DDate = core::today();
            rows.EnteredBy = QString::fromLatin1(kUser);
            rows.PaymentWord = QStringLiteral("Cash");
            rows.GType = 11;
            enteredNumber = entry::RecordEntry(engine::DbConnection, rows, {"Layla"},
                                               [](int) { return money("90"); }, entry::SettingsRule::CreateWhenMissing);
        }
    };
    std::vector<int32_t> numbers;
    run.progress = [&](int32_t id, int) { numbers.push_back(id); };
    // Progress adds a number per finished transaction, so the stop condition turns true after the
    // fifth and the remaining 45 are never begun.
    run.stopped = [&] { return numbers.size() == 5; };

    const shell::SampleResult r = shell::GenerateSampleData(engine::DbConnection, family, run);
    EXPECT_EQ(r.committed, 5);
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 4, 5, 6}));
    EXPECT_EQ(enteredNumber, 3);
    // Five generated transactions and one entry share the counter, so it ends at 6 although the
    // run committed 5.
    EXPECT_EQ(scalar("select sn from settings"), 6);
    EXPECT_EQ(scalar("select count(*) from [general]"), 6);
    EXPECT_EQ(scalar("select count(*) from [general] where transactionid=3"), 1);
    // The entry was made under the user's name, so filtering on system leaves just the generated
    // rows.
    EXPECT_EQ(scalar("select count(*) from ledger where enteredby='system'"), 5 * 6);
}

TEST_F(SampleRunTest, AFailedTransactionIsRolledBackCountedAndTheFourthEndsTheRun)
{
    const SampleFamily family = shell::LoadSampleFamily(engine::DbConnection);
    int shares = 0;
    // The fourth share row of the second transaction fails.
    entry::recordingFault() = [&](const QString& stage) {
        // The hook is called once per ledger row: six calls for the first transaction, then the
        // tenth call is the fourth row of the second. The count keeps rising past 10, so later
        // transactions are not disturbed.
        if (stage == "ledger" && ++shares == 6 + 4)
            throw core::Error(3022, "The changes you requested to the table were not successful.");
    };
    shell::SampleRun run = runOf(4, true, 5);
    std::vector<int> seen;
    run.failure = [&](const core::Error& e, int n) {
        EXPECT_EQ(e.number(), 3022);
        seen.push_back(n);
    };
    shell::SampleResult r = shell::GenerateSampleData(engine::DbConnection, family, run);
    // A failed attempt uses up one of the four and is not made again, which leaves three
    // committed.
    EXPECT_EQ(r.committed, 3);
    EXPECT_EQ(r.failed, 1);
    EXPECT_FALSE(r.gaveUp);
    EXPECT_EQ(seen, std::vector<int>{1});
    // Three share rows of the failed transaction were already written when the fault struck. A
    // total of 18 shows that they went with the rollback. The number went back too: the next
    // transaction took 2 again, so the highest is 3.
    EXPECT_EQ(scalar("select count(*) from ledger"), 3 * 6);
    EXPECT_EQ(scalar("select max(transactionid) from [general]"), 3);
    EXPECT_EQ(scalar("select sn from settings"), 3);

    // Every transaction failing: the run gives up at the fourth, with nothing written.
    entry::recordingFault() = [](const QString& stage) {
        if (stage == "general")
            throw core::Error(-2147467259, "Unspecified error");
    };
    seen.clear();
    // A new run has no failure callback, so it is set again. The failure count also starts over:
    // the list begins at 1 although the earlier run had a failure of its own.
    run = runOf(10, true, 5);
    run.failure = [&](const core::Error&, int n) { seen.push_back(n); };
    r = shell::GenerateSampleData(engine::DbConnection, family, run);
    EXPECT_TRUE(r.gaveUp);
    EXPECT_EQ(r.committed, 0);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    // The three transactions of the first run are still there, and neither they nor the counter
    // moved.
    EXPECT_EQ(scalar("select count(*) from [general]"), 3);
    EXPECT_EQ(scalar("select sn from settings"), 3);
}

TEST_F(SampleRunTest, AFamilyOfWivesAloneTakesNoRevenueButExpenses)
{
    // Leaves Layla alone, and Salma joins her as a second wife. After the wives' eighth there is
    // no child to take the remainder, so every revenue fails.
    engine::DbConnection.execute("delete from members where relation <> 1");
    addMember("Salma", 1, 2);
    const SampleFamily family = shell::LoadSampleFamily(engine::DbConnection);
    // Three attempts stay below the fourth failure that ends a run, so each one is tried and
    // reported.
    shell::SampleRun run = runOf(3, true, 1);
    int failures = 0;
    run.failure = [&](const core::Error&, int) { ++failures; };
    EXPECT_EQ(shell::GenerateSampleData(engine::DbConnection, family, run).committed, 0);
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(scalar("select count(*) from [general]"), 0);
    EXPECT_EQ(shell::GenerateSampleData(engine::DbConnection, family, runOf(3, false, 1)).committed, 3);
}

}  // namespace
