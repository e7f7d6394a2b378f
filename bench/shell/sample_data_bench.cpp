// Generates 10,000 revenues and then 10,000 expenses among 12 members in the sandbox,
// each transaction committed on its own as the generator's window does, from a fixed
// seed, and prints the transactions per second of each.
#include "shell/sample_data.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "bench/twelve_members.h"
#include "startup/engine_state.h"
#include "core/app.h"
#include "core/clock.h"
#include "core/random_source.h"
#include "core/regional.h"
#include "forms/scriptedui.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

// Runs one batch of a single kind and divides the transactions committed by the seconds taken:
// 10,000 in 4 s would give 2,500.
double perSecond(db::Connection& cn, const shell::SampleFamily& family, bool revenue, int count)
{
    // Seeded anew on each call, so the expenses do not depend on how many numbers the revenues
    // drew.
    core::randomize(20260101);
    shell::SampleRun run;
    run.count = count;
    // The kinds must agree with the revenue callback below: 11 to 19 go with revenues, 1 to 10
    // with expenses.
    run.kindIds = revenue ? std::vector<int32_t>{11, 12, 13, 14, 15, 16, 17, 18, 19}
                          : std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    run.texts = {"Sale of building", "Agreed to wait on payment", {"Check", "Cash", "Credit Card"}};
    // Draws from the generator seeded above, which is what makes the run repeatable.
    run.random = [] { return core::rnd(); };
    run.revenue = [revenue] { return revenue; };
    const auto start = Clock::now();
    const shell::SampleResult r = shell::GenerateSampleData(cn, family, run);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // A shortfall is only reported; the rate still counts just what was committed.
    if (r.committed != count)
        std::fprintf(stderr, "only %d of %d transactions were committed\n", r.committed, count);
    return r.committed / seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    core::RegionalSettings::setCurrent(core::RegionalSettings::dayFirst());
    forms::ScriptedUiHost ui;
    forms::ScopedUiHost useUi(ui);
    if (!bench::openTwelveMemberDatabase(folder.path(), "testdb", "bench-key")) {
        std::fprintf(stderr, "could not create the database\n");
        return 1;
    }
    // The shared connection that openTwelveMemberDatabase() opened, not a second one.
    db::Connection& cn = engine::DbConnection;
    // As the tutorial's sandbox is opened.
    cn.useWriteAheadJournal();
    // Loaded once, outside the timing, and used for both batches.
    const shell::SampleFamily family = shell::LoadSampleFamily(cn);

    constexpr int Count = 10000;
    const double revenues = perSecond(cn, family, true, Count);
    std::printf("generate 10,000 revenues among 12 members, one commit each: %.0f transactions per second\n", revenues);
    std::printf("bench: sample_data_revenues_12_members %.0f transactions/s\n", revenues);
    // Runs on the file that already holds the revenues, so swapping the two calls would change
    // what each figure measures.
    const double expenses = perSecond(cn, family, false, Count);
    std::printf("generate 10,000 expenses among up to 12 members, one commit each: %.0f transactions per second\n",
                expenses);
    std::printf("bench: sample_data_expenses_12_members %.0f transactions/s\n", expenses);
    // Closed before main returns, when the temporary folder is deleted along with the database in
    // it.
    cn.close();
    return 0;
}
