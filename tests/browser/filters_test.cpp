// The three filters over the rows held: each radio group keeps one tick, the clauses
// join in the order each choice puts them, an item already ticked changes nothing, and
// the names menu selects members by their exact names, quotes and letter case included.
#include "browser_fixture.h"
#include "startup/engine_state.h"
#include <functional>

namespace browser_test {
namespace {

using namespace forms;
using Grid = browser::frmUniversalGrid;

struct FilterCase {
    const char* name;
    std::vector<void (Grid::*)()> choices;
    const char* filter;
    QStringList shown;      // transaction numbers, grid order
};

// Clears the names menu and ticks the names listed, as before a "Select".
void tickOnly(Grid& f, const QStringList& names)
{
    f.mnuNone_Click();
    for (int i = 0; i < int(f.NameItems.size()); ++i)
        if (names.contains(f.NameItems[size_t(i)]))
            f.mnuName_Click(i);
}

TEST_F(BrowserTest, FilterChoicesJoinTheirClausesInTheirOwnOrder)
{
    seed();
    const FilterCase cases[] = {
        {"revenues right after load keep the validity clause", {&Grid::mnuRevenues_Click},
         "(creditordebit = true) and valid=true", {"1", "1", "4"}},
        {"invalid then expenses", {&Grid::mnuInValid_Click, &Grid::mnuExpenses_Click},
         "(creditordebit = false) and (valid = false)", {}},
        {"both validities then revenues", {&Grid::mnuBothValid_Click, &Grid::mnuRevenues_Click},
         "(creditordebit = true)", {"1", "1", "3", "4"}},
        {"expenses, both validities, then valid",
         {&Grid::mnuExpenses_Click, &Grid::mnuBothValid_Click, &Grid::mnuValid_Click},
         "(valid = true) and (creditordebit = false)", {"2", "2"}},
        {"invalid then both credit and debit", {&Grid::mnuInValid_Click, &Grid::mnuBothCreditOrDebit_Click},
         "(valid = false)", {"3"}},
        {"revenues then both validities", {&Grid::mnuRevenues_Click, &Grid::mnuBothValid_Click},
         "(creditordebit = true)", {"1", "1", "3", "4"}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& f = open("ledger");
        for (auto choice : c.choices)
            (f.*choice)();
        EXPECT_EQ(f.GridFilter, c.filter);
        EXPECT_EQ(transactions(), c.shown);
        EXPECT_EQ(f.Label1.caption(), "Totals : " + QString::number(c.shown.size()));
        const int validTicks = f.mnuInValid.checked() + f.mnuValid.checked() + f.mnuBothValid.checked();
        const int creditTicks = f.mnuExpenses.checked() + f.mnuRevenues.checked() + f.mnuBothCreditOrDebit.checked();
        EXPECT_EQ(validTicks, 1);
        EXPECT_EQ(creditTicks, 1);
        form->unload();
    }
}

TEST_F(BrowserTest, AnItemAlreadyTickedChangesNothing)
{
    seed();
    auto& f = open("ledger");
    f.mnuValid_Click();
    f.mnuBothCreditOrDebit_Click();
    EXPECT_EQ(f.GridFilter, "");
    EXPECT_EQ(transactions().size(), 6);
}

TEST_F(BrowserTest, SelectShowsTheTickedMembersByTheirExactNames)
{
    seed();
    auto& f = open("ledger");
    tickOnly(f, {"O'Hara"});
    f.mnuSelect_Click();
    EXPECT_EQ(column("name"), QStringList{"O'Hara"});
    EXPECT_EQ(f.NamesFilter, "( name='O''Hara' )");

    tickOnly(f, {"Ali & Sons", "Omar"});
    f.mnuSelect_Click();
    // The validity clause kept since the load joins the names.
    EXPECT_EQ(column("name"), (QStringList{"Omar", "Ali & Sons"}));
    f.mnuValid_Click();   // nothing: already ticked
    f.mnuInValid_Click();
    EXPECT_EQ(column("name"), QStringList{"Omar"});
    EXPECT_TRUE(f.GridFilter.startsWith("(valid = false) and "));

    // Nothing ticked: the rows stay and the names clause is gone for the next choice.
    f.mnuNone_Click();
    f.mnuSelect_Click();
    EXPECT_EQ(column("name"), QStringList{"Omar"});
    EXPECT_EQ(f.NamesFilter, "");
    f.mnuBothValid_Click();
    EXPECT_EQ(transactions().size(), 6);
}

TEST_F(BrowserTest, NamesCompareWithoutLetterCase)
{
    seed();
    exec("update ledger set name='OMAR' where transactionid=4");
    auto& f = open("ledger");
    tickOnly(f, {"Omar"});
    f.mnuSelect_Click();
    EXPECT_EQ(column("name"), (QStringList{"Omar", "OMAR"}));
}

TEST_F(BrowserTest, AfterCloseEveryNameIsTickedAndNoNameRestrictsTheRows)
{
    seed();
    auto& f = open("ledger");
    tickOnly(f, {"Amina"});
    f.mnuSelect_Click();
    ASSERT_EQ(column("name"), (QStringList{"Amina", "Amina"}));
    f.cmdClose_Click();
    f.show();
    for (forms::Menu* item : f.mnuName.elements())
        EXPECT_TRUE(item->checked()) << item->caption().toStdString();
    // The next choice chooses the rows by what the menus show: Omar's cancelled share.
    f.mnuInValid_Click();
    EXPECT_EQ(transactions(), QStringList{"3"});
    // "Exit" keeps the names chosen, ticks and rows alike.
    tickOnly(f, {"Amina"});
    f.mnuSelect_Click();
    f.mnuExit_Click();
    f.show();
    f.mnuBothValid_Click();
    EXPECT_EQ(column("name"), (QStringList{"Amina", "Amina"}));
}

}  // namespace
}  // namespace browser_test
