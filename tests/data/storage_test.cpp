// What the file accepts and refuses, and how values read back: the case-free unique
// name, empty text, sizes, ranges, auto-numbers, Boolean defaults, exact currency and
// dates to the second.
#include "fixture.h"
#include "core/convert.h"
#include "core/error.h"

using namespace db;
using fixture::DataTest;

namespace {

// Runs SQL through the fixture's connection and checks what the database refuses, what it stores
// and what type and value come back. Plain text results are compared through column(), while a
// Recordset is opened where the field type or the exact Variant matters. Refusals are expected as
// core::Error. Rows pile up within a test, so later statements and expected lists depend on the
// inserts before them, and the expected ids, counts and totals need tables that start without
// rows.
struct WriteCase {
    const char* what;
    // One statement, run once; each ? in it takes its value from params in order.
    const char* sql;
    Params params;
    // True when execute must return normally, false when it must throw core::Error.
    bool accepted;
};

// Supplies cn and column() to the tests by inheritance. GoogleTest builds a new object for each
// test, so members of the fixture do not carry over from one test to the next.
class Storage : public DataTest {};

// Drives one table of statements against one database. Accepted rows stay for the cases that
// follow, so a new case that reuses an accepted member name such as Omar or Huda would be refused
// as a duplicate, whatever it was meant to check.
TEST_F(Storage, RefusesAndAcceptsAsTheOldEngineDid)
{
    // The row that the first case collides with: without it 'ali' would be a new name and be
    // accepted.
    cn.execute("insert into members (name) values ('Ali')");
    const QString long101(101, 'x');
    // Limits are tested from both sides where possible: 100 characters pass and 101 fail, 255
    // passes and 256 and -1 fail. Empty text and Null are separate matters: members.name refuses
    // "" but takes Null, while members.title takes "". The same day-first date is refused as a
    // quoted literal and accepted through Param::date, which converts it first.
    const std::vector<WriteCase> cases = {
        {"same name in other case", "insert into members (name) values (?)", {Param::text("ali")}, false},
        {"another name", "insert into members (name) values (?)", {Param::text("Omar")}, true},
        {"empty members.name", "insert into members (name) values (?)", {Param::text("")}, false},
        {"empty ledger.paymentmethod", "insert into ledger (paymentmethod) values (?)", {Param::text("")}, false},
        {"empty audit_users.password", "insert into audit_users (password) values (?)", {Param::text("")}, false},
        {"empty users.password", "insert into users (password) values (?)", {Param::text("")}, true},
        {"empty members.title", "insert into members (name, title) values ('Huda', ?)", {Param::text("")}, true},
        {"empty general.paymentdetail", "insert into [general] (paymentdetail) values (?)", {Param::text("")}, true},
        {"null members.name", "insert into members (name) values (?)", {Param::text(core::Variant::null())}, true},
        {"null ledger.paymentmethod", "insert into ledger (paymentmethod) values (?)", {Param::text(core::Variant::null())}, true},
        {"null audit_users.password", "insert into audit_users (password) values (?)", {Param::text(core::Variant::null())}, true},
        {"101 characters in Text 100", "insert into [general] (transactiondetail) values (?)", {Param::text(long101)}, false},
        {"100 characters in Text 100", "insert into [general] (transactiondetail) values (?)", {Param::text(QString(100, 'x'))}, true},
        {"byte 256", "insert into users (rank) values (?)", {Param::lng(256)}, false},
        {"byte -1", "insert into users (rank) values (?)", {Param::lng(-1)}, false},
        {"byte as text", "insert into users (rank) values ('abc')", {}, false},
        {"byte 255", "insert into users (rank) values (?)", {Param::lng(255)}, true},
        {"long beyond 32 bits", "insert into settings (sn) values (3000000000)", {}, false},
        {"date in another form", "insert into settings (lastcompacted) values ('19/12/2026')", {}, false},
        {"date parameter from text", "insert into settings (lastcompacted) values (?)", {Param::date("19/12/2026")}, true},
        {"amount beyond the exact range", "insert into [general] (amount) values (?)",
         {Param::currency(core::Variant(core::Currency::fromInt(100000000001LL)))}, false},
    };
    for (const WriteCase& c : cases) {
        // Adds the case's label to any failure below, since all cases share the same source lines.
        SCOPED_TRACE(c.what);
        bool accepted = true;
        try {
            cn.execute(c.sql, c.params);
        } catch (const core::Error& e) {
            // Only core::Error counts as a refusal; another exception type leaves the loop and
            // fails the test.
            accepted = false;
            EXPECT_FALSE(e.description().isEmpty());
        }
        EXPECT_EQ(accepted, c.accepted);
    }
}

// Checks the error itself for two kinds of refusal, empty text and a duplicate key. The wording is
// matched by fragments, so the rest of the message may change freely.
TEST_F(Storage, EngineRefusalsCarryTheEngineNumberAndAReadableText)
{
    try {
        cn.execute("insert into members (name) values (?)", {Param::text("")});
        // Reached only if the insert was wrongly accepted. FAIL returns from the test body, so the
        // duplicate check below is then not run.
        FAIL();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.number(), core::err::EngineRefused);
        EXPECT_TRUE(e.description().contains("zero-length")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("name"));
    }
    cn.execute("insert into members (name) values ('Ali')");
    try {
        cn.execute("insert into members (name) values ('ALI')");
        FAIL();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.number(), core::err::EngineRefused);
        EXPECT_TRUE(e.description().contains("duplicate"));
    }
}

// Ids 1, 2 and 3 are given out, then 40 is written explicitly and moves the counter. With that row
// deleted the highest id left is 3, yet the next insert gets 41, not 4.
TEST_F(Storage, AutoNumbersCountUpAndKeepExplicitValues)
{
    cn.execute("insert into details (detailen) values ('a')");
    cn.execute("insert into details (detailen) values ('b')");
    cn.execute("insert into details (detailen) values ('c')");
    cn.execute("insert into details (id, detailen) values (40, 'x')");
    cn.execute("delete from details where id = 40");
    cn.execute("insert into details (detailen) values ('d')");
    // A number once handed out is not handed out again, even after its row is gone.
    EXPECT_EQ(column("select id from details order by id", "id"), QStringList({"1", "2", "3", "41"}));
}

// Neither insert names the Boolean column, so the values read are what the table itself supplies:
// false for details.credit, true for members.valid.
TEST_F(Storage, UnsetBooleansReadFalseUnlessTheyHaveADefault)
{
    cn.execute("insert into details (detailen) values ('Travel')");
    cn.execute("insert into members (name) values ('Ali')");
    Recordset rs;
    rs.open("select credit from details", &cn, adOpenStatic, adLockReadOnly);
    EXPECT_TRUE(rs.field("credit").value().sameAs(core::Variant(false)));
    // The same Recordset is opened again on another query, so it is closed first.
    rs.close();
    rs.open("select valid from members", &cn, adOpenStatic, adLockReadOnly);
    EXPECT_TRUE(rs.field("valid").value().sameAs(core::Variant(true)));
}

TEST_F(Storage, CurrencyReadsBackExactlyAndSumsWithoutDrift)
{
    // fromRaw counts ten-thousandths: 2916667 is 291.6667 and 99999999999999 is 9999999999.9999.
    // Those two are the only amounts above 100.5, which the count near the end of the test relies
    // on.
    const core::Currency amounts[] = {core::Currency::fromRaw(2916667), core::Currency::fromRaw(1),
                                      core::Currency::fromRaw(-5), core::Currency::fromRaw(99999999999999LL),
                                      core::Currency::fromRaw(1000), core::Currency::fromRaw(3)};
    core::Currency total;
    for (const core::Currency& a : amounts) {
        // These rows are all marked true and the tiny ones below false, so that grouping keeps the
        // two sums apart.
        cn.execute("insert into ledger (amount, creditordebit) values (?, true)", {Param::currency(core::Variant(a))});
        total += a;
    }
    // Ten thousand tenths of a cent must total exactly one.
    cn.beginTrans();
    // The amount is a literal in the statement here, not a parameter, so both ways of writing an
    // amount are covered.
    for (int i = 0; i < 10000; ++i) cn.execute("insert into ledger (amount, creditordebit) values (0.0001, false)");
    cn.commitTrans();
    QStringList expected;
    for (const core::Currency& a : amounts) expected << a.toPlainText();
    for (int i = 0; i < 3; ++i) expected << "0.0001";
    // Ordering by id gives the order of insertion: the six amounts, then the first three of the
    // 0.0001 rows.
    EXPECT_EQ(column("select amount from ledger order by id limit 9", "amount"), expected);

    Recordset rs;
    rs.open("select creditordebit, sum(amount) as tot from ledger group by creditordebit order by creditordebit",
            &cn, adOpenStatic, adLockReadOnly);
    // Asserted, not just expected, because the reads below need both groups. False sorts before
    // true, so the first record is the group of tiny amounts.
    ASSERT_EQ(rs.recordCount(), 2);
    // The sum must keep the currency type; a double here would bring back binary rounding.
    EXPECT_EQ(rs.field("tot").type(), adCurrency);
    EXPECT_TRUE(rs.field("tot").value().sameAs(core::Variant(core::Currency::fromInt(1))));
    rs.moveNext();
    // The true group must equal the total added up in the loop, raw 100000002917665 or
    // 10000000291.7665.
    EXPECT_TRUE(rs.field("tot").value().sameAs(core::Variant(total)));
    rs.close();

    // Literals in statements compare with stored amounts as numbers.
    EXPECT_EQ(column("select count(*) as n from ledger where amount > 100.5", "n"), QStringList({"2"}));
    // A double written to a currency column rounds half to even at the fourth decimal.
    cn.execute("delete from ledger");
    // 0.00005 lies halfway between 0 and 0.0001 and goes to 0, the even one; 0.00015 lies between
    // 0.0001 and 0.0002 and goes to 0.0002. Rounding halves up would give 0.0001 for the first.
    cn.execute("insert into ledger (amount) values (?)", {Param::currency(core::Variant(0.00005))});
    cn.execute("insert into ledger (amount) values (?)", {Param::currency(core::Variant(0.00015))});
    EXPECT_EQ(column("select amount from ledger order by id", "amount"), QStringList({"0", "0.0002"}));
}

TEST_F(Storage, SignedTotalsOfManySmallAndNegativeAmountsAreExact)
{
    // 30,001 expense shares and 10,000 revenue shares of 0.0001, and a few large amounts
    // of both signs whose doubles sit far from the small ones.
    cn.beginTrans();
    for (int i = 0; i < 10000; ++i) cn.execute("insert into ledger (name, amount, creditordebit, valid) values ('Omar', 0.0001, true, true)");
    for (int i = 0; i < 30001; ++i)
        cn.execute("insert into ledger (name, amount, creditordebit, valid) values ('Omar', ?, false, true)",
                   {Param::currency("0.0001")});
    // Amount and creditordebit as text, "1" meaning true. The two largest cancel exactly, so any
    // precision lost while they are in the running sum would show in the small remainder.
    const char* large[][2] = {{"99999999999.9999", "1"}, {"-99999999999.9999", "1"}, {"12345678.3333", "0"},
                              {"-0.0003", "1"}, {"0.0001", "0"}};
    for (auto& l : large)
        cn.execute("insert into ledger (name, amount, creditordebit, valid) values ('Huda', ?, ?, true)",
                   {Param::currency(l[0]), Param::boolean(QString(l[1]) == "1")});
    cn.commitTrans();

    // Adds the true rows and subtracts the false ones, so a negative amount marked false would
    // raise the total.
    const QString signedSum = "select name, sum(iif(creditordebit=true,amount,-1*amount)) as amount from ledger "
                              "where valid=true group by name order by name";
    // Huda: the large pair cancels, then -12345678.3333 - 0.0003 - 0.0001 gives -12345678.3337.
    // Omar: 1 - 3.0001 gives -2.0001.
    EXPECT_EQ(column(signedSum, "amount"), QStringList({"-12345678.3337", "-2.0001"}));
    EXPECT_EQ(column("select creditordebit,sum(amount) as tot from [ledger] where valid = true and name='Omar' "
                     "group by creditordebit order by creditordebit", "tot"),
              QStringList({"3.0001", "1"}));
    EXPECT_EQ(column("select sum(-1*amount) as tot from ledger where name='Omar'", "tot"), QStringList({"-4.0001"}));
    Recordset rs;
    rs.open(signedSum, &cn, adOpenStatic, adLockReadOnly);
    EXPECT_EQ(rs.field("amount").type(), adCurrency);
    EXPECT_TRUE(rs.field("amount").value().sameAs(core::Variant(core::Currency::fromRaw(-123456783337LL))));
    rs.close();

    // A total beyond the largest stored amount is still exact; a stored amount is not.
    cn.execute("insert into ledger (name, amount) values ('Sara', 99999999999.9999)");
    cn.execute("insert into ledger (name, amount) values ('Sara', 0.0002)");
    // 99999999999.9999 + 0.0002 carries past the limit of the column; the next check shows the
    // same number refused as a stored amount.
    EXPECT_EQ(column("select sum(amount) as tot from ledger where name='Sara'", "tot"), QStringList({"100000000000.0001"}));
    EXPECT_THROW(cn.execute("insert into ledger (amount) values (?)", {Param::currency("100000000000.0001")}), core::Error);
}

TEST_F(Storage, DatesKeepWholeSecondsAndTextIsReadByTheRegionalSettings)
{
    cn.execute("insert into settings (lastcompacted) values (?)",
               {Param::date(core::Variant(core::DateTime::fromParts(2026, 12, 19, 23, 59, 58)))});
    // Read day first: 3 April 2025, as the expected list shows, not 4 March.
    cn.execute("insert into settings (lastcompacted) values (?)", {Param::date("03/04/2025")});
    EXPECT_EQ(column("select lastcompacted from settings order by lastcompacted", "lastcompacted"),
              QStringList({"2025/04/03 00:00:00", "2026/12/19 23:59:58"}));
    Recordset rs;
    rs.open("select lastcompacted from settings", &cn, adOpenStatic, adLockReadOnly);
    EXPECT_EQ(rs.field(0).value().type(), core::VarType::Date);
}

// The file and the program count days alike: dates before the zero date, around leap
// days and at the ends of the range come back the day and second they were written.
TEST_F(Storage, DatesAtTheEdgesOfTheCalendarReadBackUnchanged)
{
    using core::DateTime;
    // Must stay in ascending order, because the rows are read back sorted and compared position by
    // position. 1899-12-30 is day zero, and the entry before it is one second earlier. 1900 had no
    // 29 February, so its two entries sit on either side of that gap.
    const std::vector<DateTime> dates = {
        DateTime::fromParts(100, 1, 1),           DateTime::fromParts(1899, 12, 29, 23, 59, 59),
        DateTime::fromParts(1899, 12, 30),        DateTime::fromParts(1900, 2, 28, 12),
        DateTime::fromParts(1900, 3, 1),          DateTime::fromParts(2000, 2, 29, 6, 30),
        DateTime::fromParts(2024, 12, 31, 23, 59, 59), DateTime::fromParts(9999, 12, 31, 23, 59, 59),
    };
    for (const DateTime& d : dates)
        cn.execute("insert into settings (lastcompacted) values (?)", {Param::date(core::Variant(d))});
    Recordset rs;
    rs.open("select lastcompacted from settings order by lastcompacted", &cn, adOpenStatic, adLockReadOnly);
    std::vector<DateTime> back;
    for (; !rs.eof(); rs.moveNext()) back.push_back(rs.field(0).value().asDate());
    EXPECT_EQ(back, dates);
}

TEST_F(Storage, TextComparesWithoutLetterCaseAndSortsInArabicOrder)
{
    for (const char* n : {"بنت", "ابن", "زوجه", "أم"}) cn.execute("insert into members (name) values (?)", {Param::text(n)});
    // By code point أ comes before ا, which would put أم first. The expected order treats both as
    // the same letter and lets the second one decide, ب before م.
    EXPECT_EQ(column("select name from members order by name", "name"), QStringList({"ابن", "أم", "بنت", "زوجه"}));
    cn.execute("insert into users (userid) values ('Phone')");
    // The match ignores case, but the value comes back as it was stored, with its capital.
    EXPECT_EQ(column("select userid from users where userid = ?", "userid", {Param::text("phone")}), QStringList({"Phone"}));
    // Letter case aside, different texts stay different.
    EXPECT_TRUE(column("select userid from users where userid = ?", "userid", {Param::text("Phones")}).isEmpty());
}

}  // namespace
