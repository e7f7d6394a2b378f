// Records 1,000 revenues among 12 members through the recording code, each share looked
// up by name and divided by succession shares as the revenue form stores it, and prints
// the time per entry; then fills the file to 10,000 transactions and times the recount
// the revenue form runs as it loads.
#include "entry/amount.h"
#include "entry/division.h"
#include "entry/family.h"
#include "entry/recording.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "bench/twelve_members.h"
#include "startup/engine_state.h"
#include "core/app.h"
#include "core/clock.h"
#include "core/regional.h"
#include "forms/scriptedui.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

// Reads the steady clock, so a change of the system time cannot bend a figure; the result keeps
// its fractions of a millisecond.
double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Records one revenue from start to end, so the division and the lookups by name fall within the
// time main measures. Amount must have a plain text that AmountInCents can parse, since its result
// is dereferenced unchecked.
int32_t recordRevenue(db::Connection& cn, const QStringList& names, const entry::FamilyCount& family,
                      core::Currency amount)
{
    entry::EntryRows rows;
    rows.Amount = *entry::AmountInCents(amount.toPlainText());
    rows.TotalAmount = amount;
    rows.DDate = core::today();
    rows.EnteredBy = "bench";
    rows.Note = "rent";
    rows.Detail = "";
    rows.PaymentWord = QString::fromUtf8("نقداً");
    rows.GType = 11;
    // Divided once per entry; the callback below then only picks the share that belongs to a
    // relation.
    const auto parts = entry::DivideAmount(entry::ExactAmount(amount), family);
    // The callback turns a position in names into a share, looking the member's relation up again
    // on each call. A relation without a share gets a default Currency. It captures locals by
    // reference, so it must not be kept after this function returns.
    return entry::RecordEntry(
        cn, rows, names,
        [&](int position) {
            const int relation = entry::RelationId(entry::RelationOfMember(cn, names[position]));
            return entry::SuccessionShare(relation, parts, family).value_or(core::Currency());
        },
        entry::SettingsRule::CreateWhenMissing, core::Variant(core::today()));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    core::RegionalSettings::setCurrent(core::RegionalSettings::dayFirst());
    forms::ScriptedUiHost ui;
    forms::ScopedUiHost useUi(ui);
    // The database lies in the temporary folder, so each run starts from a fresh one.
    if (!bench::openTwelveMemberDatabase(folder.path(), "tolvane", "bench-key")) {
        std::fprintf(stderr, "could not create the database\n");
        return 1;
    }
    db::Connection& cn = engine::DbConnection;

    // Counted once, outside the timed loop, and reused for all entries: the time per entry holds
    // no recount of main's.
    const entry::FamilyCount family = entry::RecountFamily(cn);
    QStringList names;
    // Padded to two digits: 3 gives "member 03" and 11 gives "member 11".
    for (int i = 0; i < 12; ++i)
        names << QString("member %1").arg(i, 2, 10, QChar('0'));

    constexpr int Entries = 1000;
    auto start = Clock::now();
    // The amounts run from 1000.25 to 1999.25, so no two entries are alike. The loop opens no
    // transaction of its own around the entries, unlike the fill below.
    for (int i = 0; i < Entries; ++i)
        recordRevenue(cn, names, family, *entry::ParseAmount(QString::number(1000 + i) + ".25"));
    const double perEntry = millisecondsSince(start) / Entries;
    std::printf("record a revenue among 12 members: %.3f ms per entry (%d entries)\n", perEntry, Entries);
    std::printf("bench: record_revenue_12_members %.3f ms\n", perEntry);

    // The rest of 10,000 transactions, two shares each, written in one go.
    cn.beginTrans();
    // Starts at 1001, after the thousand entries recorded above, and adds 9,000 transactions with
    // 18,000 shares.
    for (int t = Entries + 1; t <= 10000; ++t) {
        cn.execute("insert into [general] (transactionid, amount, valid, creditordebit, paymentmethod, gtype) "
                   "values (?, ?, ?, ?, ?, ?)",
                   {db::Param::lng(t), db::Param::currency(core::Currency::fromInt(100)), db::Param::boolean(true),
                    db::Param::boolean(true), db::Param::text("cash"), db::Param::lng(11)});
        // Two shares of 50 make up the transaction's 100.
        for (int s = 0; s < 2; ++s)
            cn.execute("insert into ledger (name, transactionid, amount, totalamount, valid, creditordebit) "
                       "values (?, ?, ?, ?, ?, ?)",
                       {db::Param::text(names[s]), db::Param::lng(t), db::Param::currency(core::Currency::fromInt(50)),
                        db::Param::currency(core::Currency::fromInt(100)), db::Param::boolean(true),
                        db::Param::boolean(true)});
    }
    cn.execute("update settings set sn = 10000");
    // Committed before the clock starts again, so that the recount is not charged for the writing.
    cn.commitTrans();

    constexpr int Recounts = 200;
    start = Clock::now();
    // Only the time matters here, so the counts are dropped; the figure is the mean of 200 calls,
    // the first one included.
    for (int i = 0; i < Recounts; ++i)
        entry::RecountFamily(cn);
    const double recount = millisecondsSince(start) / Recounts;
    std::printf("recount at loading with 10,000 transactions: %.3f ms\n", recount);
    std::printf("bench: recount_at_load_10000_transactions %.3f ms\n", recount);
    // The connection is a global that outlives folder, so it is closed here, before folder's
    // destructor removes the files.
    cn.close();
    return 0;
}
