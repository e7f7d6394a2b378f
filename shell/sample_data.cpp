// The draws are those of the generator users know: every transaction takes its random
// numbers in one fixed order, so a seed gives the same rows on every machine.
#include "shell/sample_data.h"
#include "entry/recording.h"
#include "core/convert.h"
#include "core/two_languages.h"
#include "data/connection.h"
#include "data/recordset.h"
#include <cmath>

namespace shell {

namespace {

constexpr int DateSpanDays = 5000;
constexpr int AmountSpan = 200000;
constexpr int SmallestAmount = 200;
constexpr int PaymentKinds = 3;

// Int(scale * r + offset): the floor, as the draws have always been taken.
int64_t drawn(const std::function<double()>& random, double scale, double offset = 0)
{
    // One call takes one number from the source, and because r stays below 1, whole arguments give
    // offset to offset + scale - 1: with scale 3 and offset 1, r = 0.99 gives floor(3.97) = 3,
    // never 4.
    return int64_t(std::floor(random() * scale + offset));
}

// amount * numerator / denominator to the cent, a half going away from zero.
core::Currency centsOfRatio(core::Currency amount, int64_t numerator, int64_t denominator)
{
    constexpr int64_t RawPerCent = core::Currency::Scale / 100;
    // Multiplying before dividing keeps the ratio exact, so the only rounding is the one below;
    // the denominator must be positive.
    const int64_t scaled = amount.raw() * numerator;
    const int64_t divisor = denominator * RawPerCent;
    // Adding half a divisor before a truncating division rounds to nearest, and working on the
    // magnitude makes halves go away from zero for either sign: an eighth of 1.00 is 12.5 cents
    // and becomes 13.
    const int64_t magnitude = (2 * (scaled < 0 ? -scaled : scaled) + divisor) / (2 * divisor);
    return core::Currency::fromRaw((scaled < 0 ? -magnitude : magnitude) * RawPerCent);
}

const QString GeneralAuthor = QStringLiteral("SYSTEM");
const QString ShareAuthor = QStringLiteral("system");

}  // namespace

SampleFamily LoadSampleFamily(db::Connection& cn)
{
    SampleFamily family;
    db::Recordset rs;
    rs.open(QStringLiteral("select * from members where valid=true order by relation "), &cn, db::adOpenStatic,
            db::adLockReadOnly);
    for (; !rs.eof(); rs.moveNext()) {
        const int relation = core::CInt(rs.value(QStringLiteral("relation")));
        family.names << core::CStr(rs.value(QStringLiteral("name")));
        family.relations.push_back(relation);
        // The comparison adds 1 or 0, so a member of another relation keeps a position in the
        // lists but enters none of the three counts.
        family.wives += relation == 1;
        family.sons += relation == 2;
        family.daughters += relation == 3;
    }
    rs.close();
    return family;
}

// Not the entry forms' division (entry/division.h), which keeps four decimals: the
// generator has always written its shares rounded to whole cents, each from the exact
// ratio of the amount, so its rows are those a user of the generator knows.
core::Currency RevenueShare(int relation, core::Currency amount, const SampleFamily& family)
{
    // With a wife, one son and two daughters there are 4 units and a child denominator of 32: the
    // son gets 14/32, each daughter 7/32 and the wife 4/32, together the whole.
    const int64_t units = 2 * family.sons + family.daughters;
    // With a wife the children share seven eighths: 7 / (8 * units) of the amount a unit.
    const int64_t childNumerator = family.wives > 0 ? 7 : 1;
    const int64_t childDenominator = (family.wives > 0 ? 8 : 1) * units;
    switch (relation) {
    case 1:
        // Needs a family with at least one wife counted, or the denominator would be zero.
        return centsOfRatio(amount, 1, 8 * family.wives);
    case 2:
        return units > 0 ? centsOfRatio(amount, 2 * childNumerator, childDenominator) : core::Currency();
    case 3:
        return units > 0 ? centsOfRatio(amount, childNumerator, childDenominator) : core::Currency();
    default:
        return core::Currency();
    }
}

core::Currency ExpenseShare(core::Currency amount, int64_t rows)
{
    return centsOfRatio(amount, 1, rows);
}

SampleDraw DrawTransaction(const std::function<double()>& random, bool revenue, const SampleFamily& family,
                           const std::vector<int32_t>& kindIds)
{
    SampleDraw d;
    d.date = core::DateTime::fromParts(1995, 1, 31).addDays(drawn(random, DateSpanDays, 1));
    d.amount = core::Currency::fromInt(drawn(random, AmountSpan, SmallestAmount));
    // An empty list makes at() throw std::out_of_range, hence the rule that the kinds are never
    // empty.
    d.kindId = kindIds.at(size_t(drawn(random, double(kindIds.size()))));
    d.payment = int(drawn(random, PaymentKinds, 1));
    if (revenue) {
        for (int j = 0; j < family.count(); ++j)
            d.members.push_back(j);
    } else {
        // n rows among the first n members, a member drawn for each row with repetition.
        const int n = int(drawn(random, family.count(), 1));
        // In a family of five, r = 0.5 gives n = 3, and each row then draws a position from 0 to
        // 2; a member drawn twice gets two rows.
        for (int row = 0; row < n; ++row)
            d.members.push_back(int(drawn(random, n, 1)) - 1);
    }
    return d;
}

SampleResult GenerateSampleData(db::Connection& cn, const SampleFamily& family, const SampleRun& run)
{
    SampleResult result;
    int errors = 0;
    for (int k = 1; k <= run.count; ++k) {
        if (run.yield)
            run.yield();
        if (run.mayContinue && !run.mayContinue())
            break;
        const bool revenue = run.revenue ? run.revenue() : true;
        const SampleDraw d = DrawTransaction(run.random, revenue, family, run.kindIds);
        try {
            if (revenue && family.wivesWithoutChildren())
                throw core::Error(core::err::EngineRefused,
                                  core::inBothLanguages(
                                      QStringLiteral("A family of wives without children cannot take a revenue."),
                                      QStringLiteral("لا يمكن تسجيل إيراد لعائلة من زوجات بلا أبناء.")));
            entry::EntryRows rows;
            rows.Credit = revenue;
            rows.Amount = d.amount;
            rows.TotalAmount = d.amount;
            rows.DDate = d.date;
            rows.EnteredBy = GeneralAuthor;
            rows.ShareEnteredBy = ShareAuthor;
            rows.Note = run.texts.transactionDetail;
            rows.Detail = run.texts.paymentDetail;
            rows.PaymentWord = run.texts.paymentWords.value(d.payment - 1);
            rows.GType = d.kindId;
            QStringList names;
            for (int m : d.members)
                names << family.names[m];
            const auto shareOf = [&](int position) {
                const int m = d.members[size_t(position)];
                return revenue ? RevenueShare(family.relations[size_t(m)], d.amount, family)
                               : ExpenseShare(d.amount, int64_t(d.members.size()));
            };
            result.lastTransactionId =
                entry::RecordEntry(cn, rows, names, shareOf, entry::SettingsRule::MustExist);
            ++result.committed;
            if (run.progress)
                run.progress(result.lastTransactionId, k);
        } catch (const core::Error& e) {
            ++result.failed;
            ++errors;
            if (run.failure)
                run.failure(e, errors);
            if (errors >= SampleGiveUpAt) {
                result.gaveUp = true;
                break;
            }
        }
        if (run.stopped && run.stopped())
            break;
    }
    return result;
}

}  // namespace shell
