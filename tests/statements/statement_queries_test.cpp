// The twelve statement shapes on the fixture: which rows, in which order, under which
// column names and types, for the edges of date ranges and both kinds.
#include "statements_fixture.h"
#include "statements/statement_queries.h"
#include "core/datetime.h"
#include "core/error.h"
#include "data/constants.h"
#include "data/recordset.h"
#include "startup/engine_state.h"
#include <optional>

namespace statements_test {
namespace {

using core::DateTime;
using statements::DateRange;
using statements::StatementKind;

// The tests compare these lists whole with the names read off the recordset, so the order counts
// as well as the spelling. Entry i of a types list belongs to entry i of its column list; change
// the two together.
const QStringList kMemberDetail = {"id", "transactionid", "amount", "ddate", "transactiondetail",
                                   "creditordebit", "gtype", "paymentmethod"};
const std::vector<int> kMemberDetailTypes = {3, 3, 6, 202, 202, 11, 202, 202};
// The same eight columns as kMemberDetail, but ddate stands before amount, and the types list
// below swaps with it. Here ddate has type 7 instead of 202: its cells read "2024-01-31 08:00:00"
// where the one-kind statements give the text "2024/01/31".
const QStringList kMemberBoth = {"id", "transactionid", "ddate", "amount", "transactiondetail",
                                 "creditordebit", "gtype", "paymentmethod"};
const std::vector<int> kMemberBothTypes = {3, 3, 7, 6, 202, 11, 202, 202};
const QStringList kMemberMonthly = {"name", "creditordebit", "ddate", "amount"};
const std::vector<int> kMemberMonthlyTypes = {202, 11, 202, 6};
const QStringList kFamilyDetail = {"transactionid", "ddate", "amount", "transactiondetail", "paymentmethod",
                                   "paymentdetail", "enteredon", "enteredby", "gtype"};
const std::vector<int> kFamilyDetailTypes = {3, 202, 6, 202, 202, 202, 7, 202, 202};
// Family statements keep the columns of kFamilyDetail for both kinds together; the difference is
// the type of ddate, 7 here and 202 for a single kind.
const std::vector<int> kFamilyBothTypes = {3, 7, 6, 202, 202, 202, 7, 202, 202};
const QStringList kFamilyMonthly = {"ddate", "creditordebit", "amount"};
const std::vector<int> kFamilyMonthlyTypes = {202, 202, 6};

// Ranges are made when the cases are, not at static initialisation, when the date
// arithmetic may not be ready yet.
// January and February 2024 (a leap year), as whole days, whatever the time of From.
DateRange janFeb() { return {DateTime::fromParts(2024, 1, 1, 9, 30), DateTime::fromParts(2024, 2, 29)}; }
// From inside December to inside February: monthly mode keeps the three whole months.
DateRange decToFeb() { return {DateTime::fromParts(2023, 12, 20), DateTime::fromParts(2024, 2, 10)}; }

// One case: the arguments that pick a query, then what its recordset must hold. It has to stay an
// aggregate, since the cases are brace lists in field order; the {} defaults let a case stop after
// range, as the archive test does.
struct Shape {
    const char* name;
    bool family;
    StatementKind kind;
    bool monthly;
    std::optional<DateRange> range;
    // What the statement reads; a shape given only to build the query's text leaves it out.
    QStringList columns{};
    std::vector<int> types{};
    QStringList projection{};   // the fields compared row by row
    QStringList rows{};         // the projection's values joined by "|"
};

// googletest finds this by argument-dependent lookup, so it has to stay in Shape's namespace.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

// Built on the first call and kept for the run, so references into it stay valid. One test picks
// cases by position, [1] and [12]: put a new case at the end, or those indexes move to another
// statement.
const std::vector<Shape>& shapes()
{
    static const auto kJanFeb = janFeb();
    static const auto kDecToFeb = decToFeb();
    // The expected rows trace the date rules. Row 5, at 23:59 on 29 February, is inside a range
    // ending on that day. In monthly mode decToFeb ends on 10 February, yet row 5's 40 still
    // counts for 202402. January's expenses are 20 + 5.25 = 25.25, turned negative when both kinds
    // are listed. Row 4 (08:00) comes before row 3 (23:59) on the same day, though its number is
    // higher.
    static const std::vector<Shape> kShapes = {
    {"member_expenses_range_whole_days", false, StatementKind::Expenses, false, kJanFeb, kMemberDetail,
     kMemberDetailTypes, {"transactionid", "ddate", "amount", "creditordebit"},
     {"2|2024/01/01|20|False", "4|2024/01/31|5.25|False"}},
    {"member_revenues_to_day_at_23_59", false, StatementKind::Revenues, false, kJanFeb, kMemberDetail,
     kMemberDetailTypes, {"transactionid", "ddate", "amount"}, {"3|2024/01/31|300", "5|2024/02/29|40"}},
    {"member_both_signed_in_time_order", false, StatementKind::Both, false, kJanFeb, kMemberBoth,
     kMemberBothTypes, {"transactionid", "ddate", "amount"},
     {"2|2024-01-01 00:00:00|-20", "4|2024-01-31 08:00:00|-5.25", "3|2024-01-31 23:59:00|300",
      "5|2024-02-29 23:59:00|40"}},
    {"member_both_without_range", false, StatementKind::Both, false, std::nullopt, kMemberBoth, kMemberBothTypes,
     {"transactionid", "amount"}, {"1|100.5", "2|-20", "4|-5.25", "3|300", "5|40", "6|-7"}},
    {"member_monthly_expenses_whole_months", false, StatementKind::Expenses, true, kDecToFeb, kMemberMonthly,
     kMemberMonthlyTypes, {"name", "ddate", "amount", "creditordebit"}, {"Omar|202401|25.25|False"}},
    {"member_monthly_revenues_december_to_february", false, StatementKind::Revenues, true, kDecToFeb,
     kMemberMonthly, kMemberMonthlyTypes, {"ddate", "amount"}, {"202312|100.5", "202401|300", "202402|40"}},
    {"member_monthly_both_two_rows_a_month", false, StatementKind::Both, true, kDecToFeb, kMemberMonthly,
     kMemberMonthlyTypes, {"ddate", "creditordebit", "amount"},
     {"202312|True|100.5", "202401|True|300", "202401|False|-25.25", "202402|True|40"}},
    {"family_expenses_range", true, StatementKind::Expenses, false, kJanFeb, kFamilyDetail, kFamilyDetailTypes,
     {"transactionid", "ddate", "amount", "enteredon"},
     {"2|2024/01/01|20|2024-01-01 00:00:00", "4|2024/01/31|5.25|2024-01-31 08:00:00"}},
    {"family_revenues_without_range", true, StatementKind::Revenues, false, std::nullopt, kFamilyDetail,
     kFamilyDetailTypes, {"transactionid", "amount"}, {"1|100.5", "3|300", "5|40"}},
    {"family_both_signed", true, StatementKind::Both, false, kJanFeb, kFamilyDetail, kFamilyBothTypes,
     {"transactionid", "ddate", "amount"},
     {"2|2024-01-01 00:00:00|-20", "4|2024-01-31 08:00:00|-5.25", "3|2024-01-31 23:59:00|300",
      "5|2024-02-29 23:59:00|40"}},
    {"family_monthly_expenses", true, StatementKind::Expenses, true, kDecToFeb, kFamilyMonthly,
     kFamilyMonthlyTypes, {"ddate", "creditordebit", "amount"}, {"202401|Expenses|25.25"}},
    {"family_monthly_revenues", true, StatementKind::Revenues, true, std::nullopt, kFamilyMonthly,
     kFamilyMonthlyTypes, {"ddate", "amount"}, {"202312|100.5", "202401|300", "202402|40"}},
    {"family_monthly_both", true, StatementKind::Both, true, kDecToFeb, kFamilyMonthly, kFamilyMonthlyTypes,
     {"ddate", "creditordebit", "amount"},
     {"202312|Revenues|100.5", "202401|Revenues|300", "202401|Expenses|-25.25", "202402|Revenues|40"}},
    };
    return kShapes;
}

class StatementShapes : public StatementsTest, public ::testing::WithParamInterface<Shape> {};

// table and member matter to member statements alone; for a family shape they are ignored. The
// language reaches the family query twice, as a code and as a flag, and both come from arabic so
// that they cannot disagree.
statements::StatementQuery queryFor(const Shape& s, const QString& table = QStringLiteral("ledger"),
                                    const QString& member = kMember, bool arabic = false)
{
    const QString code = arabic ? QStringLiteral("ar") : QStringLiteral("en");
    return s.family ? statements::familyStatementQuery(s.kind, s.monthly, s.range, code, arabic)
                    : statements::memberStatementQuery(s.kind, s.monthly, table, member, s.range, code);
}

// Reads from the current record to the end and leaves the recordset there, so a second call on the
// same open statement returns nothing. Without rows the result is an empty list.
QStringList projected(db::Recordset& rs, const QStringList& fields)
{
    QStringList rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (const QString& f : fields) cells << cellText(rs.value(f));
        rows << cells.join('|');
    }
    return rows;
}

TEST_P(StatementShapes, ReturnTheExpectedRowsInOrderWithTheirNamesAndTypes)
{
    const Shape& s = GetParam();
    addFixtureRows();
    const statements::StatementQuery q = queryFor(s);
    db::Recordset rs;
    statements::openStatement(rs, q.sql, q.params, q.types(), engine::DbConnection);
    QStringList names;
    std::vector<int> types;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        names << rs.field(i).name();
        types.push_back(rs.field(i).type());
    }
    EXPECT_EQ(names, s.columns);
    EXPECT_EQ(types, s.types);
    EXPECT_EQ(projected(rs, s.projection), s.rows);
}

// The types hold when there is no row to guess them from.
TEST_P(StatementShapes, KeepTheirTypesWithoutRows)
{
    const Shape& s = GetParam();
    const statements::StatementQuery q = queryFor(s);
    db::Recordset rs;
    statements::openStatement(rs, q.sql, q.params, q.types(), engine::DbConnection);
    // Proves the premise: no fixture rows were added, so the types compared below cannot have been
    // taken from data.
    EXPECT_EQ(rs.recordCount(), 0);
    std::vector<int> types;
    for (int i = 0; i < rs.fieldCount(); ++i) types.push_back(rs.field(i).type());
    EXPECT_EQ(types, s.types);
}

// googletest allows letters, digits and underscores in these names and wants them unique, so the
// name of a new Shape has to keep to that.
INSTANTIATE_TEST_SUITE_P(Queries, StatementShapes, ::testing::ValuesIn(shapes()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatementsTest, KindCaptionsAndFamilyMonthlyKindsFollowTheLanguage)
{
    addFixtureRows();
    for (const bool arabic : {false, true}) {
        const Shape& detail = shapes()[1];
        statements::StatementQuery q = queryFor(detail, "ledger", kMember, arabic);
        db::Recordset rs;
        statements::openStatement(rs, q.sql, q.params, q.types(), engine::DbConnection);
        EXPECT_EQ(cellText(rs.value("gtype")), kindCaption(kRevenueKind, arabic)) << arabic;
        rs.close();

        q = queryFor(shapes()[12], "ledger", kMember, arabic);
        statements::openStatement(rs, q.sql, q.params, q.types(), engine::DbConnection);
        QStringList kinds = projected(rs, {"creditordebit"});
        // Case 12 gives Revenues, Revenues, Expenses, Revenues; removing duplicates keeps the
        // first of each and leaves Revenues, Expenses.
        kinds.removeDuplicates();
        EXPECT_EQ(kinds, arabic ? QStringList({"لكم", "عليكم"}) : QStringList({"Revenues", "Expenses"}));
    }
}

TEST_F(StatementsTest, MemberStatementReadsTheArchiveAndOnlyTheMember)
{
    addFixtureRows();
    addArchive();
    statements::StatementQuery q = queryFor({"archive", false, StatementKind::Revenues, false, std::nullopt},
                                            "ledger1");
    db::Recordset rs;
    statements::openStatement(rs, q.sql, q.params, q.types(), engine::DbConnection);
    EXPECT_EQ(projected(rs, {"id", "amount", "transactiondetail"}), QStringList({"900|1234|archived"}));
    rs.close();

    // Asks for both kinds over all dates, so the member's name is the one thing that keeps
    // kMember's six rows out.
    q = queryFor({"other member", false, StatementKind::Both, false, std::nullopt}, "ledger", kOtherMember);
    statements::openStatement(rs, q.sql, q.params, q.types(), engine::DbConnection);
    EXPECT_EQ(projected(rs, {"transactionid", "amount"}), QStringList({"8|50"}));
}

// The table name becomes part of the SQL text, so memberStatementQuery checks it and throws while
// the query is being built, before a recordset is opened. The cases are an empty name, a closing
// bracket with more text after it, and an opening bracket.
TEST_F(StatementsTest, TableNamesThatCouldLeaveTheirBracketsAreRefused)
{
    for (const QString& bad : {QString(), QStringLiteral("ledger] where 1=1 --"), QStringLiteral("[ledger")})
        EXPECT_THROW(statements::memberStatementQuery(StatementKind::Both, false, bad, kMember, std::nullopt, "en"),
                     core::Error)
            << bad.toStdString();
}

}  // namespace
}  // namespace statements_test
