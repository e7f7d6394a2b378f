// The sample-data generator without its window: random revenues and expenses for the
// tutorial's sandbox, drawn from a random source the caller gives (seeded from the clock
// in the program, fixed in tests and the benchmark), each written as one database
// transaction that takes the next number from the settings row, so an entry made from
// another window meanwhile never shares a number with a generated one and a failure
// leaves nothing behind. The shares are exact: the ratio of whole numbers rounded once
// to the cent, a half going away from zero; like the entry forms, they are never
// adjusted to add up to the amount.
#pragma once
#include "core/currency.h"
#include "core/datetime.h"
#include "core/error.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace db { class Connection; }

namespace shell {

// The valid members as the generator divides among them, in relation order (wives,
// sons, daughters; within a relation as the database returns them).
struct SampleFamily {
    QStringList names;
    std::vector<int> relations;     // position i: the relation of names[i]
    int64_t wives = 0;
    int64_t sons = 0;
    int64_t daughters = 0;

    int count() const { return int(names.size()); }
    // Seven eighths of a revenue would go to nobody: such revenues are not generated.
    bool wivesWithoutChildren() const { return wives > 0 && sons + daughters == 0; }
};

SampleFamily LoadSampleFamily(db::Connection& cn);

// One member's share of a revenue: a wife the eighth shared among the wives, a son two
// units and a daughter one unit of the children's part (the whole amount when there is
// no wife, seven eighths when there is one). Zero for any other relation, and for
// children when there are none.
core::Currency RevenueShare(int relation, core::Currency amount, const SampleFamily& family);
// One of `rows` equal parts of an expense.
core::Currency ExpenseShare(core::Currency amount, int64_t rows);

// What one transaction is made of, drawn in this order: date, amount, kind, payment
// and, for an expense, the number of share rows and then the member of each row.
struct SampleDraw {
    core::DateTime date;             // 1 February 1995 to 9 October 2008
    core::Currency amount;           // whole riyals, 200 to 200199
    int32_t kindId = 0;
    int payment = 1;                 // 1 cheque, 2 cash, 3 credit card
    std::vector<int> members;        // positions in the family, from 0, one per share row
};

SampleDraw DrawTransaction(const std::function<double()>& random, bool revenue, const SampleFamily& family,
                           const std::vector<int32_t>& kindIds);

// The texts every generated row carries.
struct SampleTexts {
    QString transactionDetail;
    QString paymentDetail;
    QStringList paymentWords;        // the words of payments 1, 2 and 3
};

struct SampleRun {
    double count = 0;                // transactions k = 1, 2, ... while k <= count
    std::vector<int32_t> kindIds;    // the kinds loaded at the start; never empty
    SampleTexts texts;
    std::function<double()> random;  // 0 <= r < 1
    std::function<bool()> revenue;   // read at each transaction: a revenue, or an expense
    // Runs before each transaction opens its database transaction, never inside one: an
    // entry made from another window then is a transaction of its own.
    std::function<void()> yield;
    // Asked after each yield: false ends the run before anything more is written (the
    // shared connection no longer serves the file the run was started on).
    std::function<bool()> mayContinue;
    std::function<void(int32_t transactionId, int k)> progress;   // after each commit
    std::function<bool()> stopped;   // asked after each transaction
    // Each failure, after its transaction was rolled back, with the count so far.
    std::function<void(const core::Error& error, int errorCount)> failure;
};

struct SampleResult {
    int committed = 0;
    int failed = 0;
    int32_t lastTransactionId = 0;   // 0 when nothing was committed
    bool gaveUp = false;             // the fourth error ended the run
};

// The run gives up at the fourth failure, as the tutorial's other commands do.
constexpr int SampleGiveUpAt = 4;

SampleResult GenerateSampleData(db::Connection& cn, const SampleFamily& family, const SampleRun& run);

}  // namespace shell
