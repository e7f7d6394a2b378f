// The archive naming scheme, over a list of names and over the tables of a fresh file,
// and the archives combo with its date ranges.
#include "common/archive_names.h"
#include "forms/combobox.h"
#include "forms/form.h"
#include "seeded_database.h"
#include <gtest/gtest.h>

namespace {

using engine::isListedArchive;
using engine::nextArchiveName;

// Each row gives a base, the table names and the name expected back: the base plus one more than
// the highest number found behind it. Gaps are not filled, so ledger1 and ledger5 lead to ledger6.
// In the ledger2x row the leading digit still counts, which is why 3 follows.
TEST(NextArchiveName, OneMoreThanTheHighestTail)
{
    struct Case { const char* base; QStringList tables; const char* expected; };
    const Case cases[] = {
        {"ledger", {"ledger", "ledger1", "ledger2"}, "ledger3"},
        {"ledger", {"ledger"}, "ledger1"},
        {"ledger", {"ledger", "ledger1", "ledger5"}, "ledger6"},
        {"ledger", {"ledger", "ledger1", "ledger10", "ledger2"}, "ledger11"},   // textual order does not matter
        {"general", {"general", "audit_general3", "ledger7"}, "general1"},      // other bases are ignored
        {"ledger", {"ledger", "ledgerold", "ledger2x"}, "ledger3"},             // a non-digit tail counts 0
        {"ledger", {"Ledger9", "LEDGER4", "ledger"}, "ledger1"},                // the prefix test keeps case
        {"ledger", {}, "ledger1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextArchiveName(c.base, c.tables), c.expected) << c.tables.join(",").toStdString();
}

TEST(NextArchiveName, EmptyBaseGivesEmptyName)
{
    // Every table name starts with an empty base, so this case needs an answer of its own: no name
    // at all instead of a bare number.
    EXPECT_EQ(nextArchiveName("", {"ledger", "ledger1"}), "");
}

TEST(IsListedArchive, BaseInAnyCaseAndNumberedArchivesOnly)
{
    // The base itself matches in any case, but a numbered archive must repeat its exact letters
    // and end in digits alone. So LEDGER is listed and Ledger1 is not, and ledger1x is left out
    // here although its digit would count when the next name is chosen.
    struct Case { const char* name; bool listed; };
    for (const Case c : {Case{"ledger", true}, Case{"LEDGER", true}, Case{"ledger1", true}, Case{"ledger10", true},
                         Case{"ledgerold", false}, Case{"Ledger1", false}, Case{"audit_ledger", false},
                         Case{"ledger1x", false}})
        EXPECT_EQ(isListedArchive(c.name, "ledger"), c.listed) << c.name;
}

class ArchivesOnFile : public SeededDatabase {
protected:
    // One id column is enough, because the naming and listing tests look at table names and not at
    // their rows.
    void makeTable(const QString& name) { exec("create table [" + name + "] (id integer)"); }
};

TEST_F(ArchivesOnFile, NewArchiveNameReadsTheFilesTables)
{
    EXPECT_EQ(engine::NewArchiveName(core::Variant("ledger")), "ledger1");
    // The gap between 1 and 5 and the archive of another base must both leave the answer at
    // highest plus one, ledger6.
    makeTable("ledger1");
    makeTable("ledger5");
    makeTable("audit_general3");
    EXPECT_EQ(engine::NewArchiveName(core::Variant("ledger")), "ledger6");
    EXPECT_EQ(engine::NewArchiveName(core::Variant("general")), "general1");
    EXPECT_EQ(engine::NewArchiveName(core::Variant("")), "");
    EXPECT_EQ(engine::NewArchiveName(core::Variant()), "");
}

// The combo is built with a form as its parent, so this small form exists only to hold it.
class ComboHost : public forms::Form {
public:
    ComboHost() : Form("frmComboHost") {}
    forms::ComboBox cbo{this, "ArchivesList"};
};

TEST_F(ArchivesOnFile, FillArchivesListShowsBaseThenArchivesWithRanges)
{
    makeTable("ledger1");
    makeTable("ledger10");
    makeTable("ledger2");
    makeTable("ledgerold");
    exec("insert into archives ([table], archive, [interval]) values (?, ?, ?)",
         {db::Param::text("ledger"), db::Param::text("ledger1"), db::Param::text("2023/01/01 - 2023/12/31")});
    // This row names ledger2 but belongs to the base general, so ledger2 must appear in the ledger
    // list without a range.
    exec("insert into archives ([table], archive, [interval]) values (?, ?, ?)",
         {db::Param::text("general"), db::Param::text("ledger2"), db::Param::text("of another base")});
    ComboHost host;
    host.load();
    // An entry from before the call shows that filling replaces the list instead of adding to it.
    host.cbo.addItem("left over");
    engine::FillArchivesList("ledger", host.cbo);
    QStringList items;
    for (int i = 0; i < host.cbo.listCount(); ++i)
        items << host.cbo.list(i);
    // The archives come in textual order, ledger10 before ledger2, and ledgerold is missing
    // because its tail is not a number. Only ledger1 has a matching range row.
    EXPECT_EQ(items, QStringList({"ledger", "ledger1 : 2023/01/01 - 2023/12/31", "ledger10", "ledger2"}));
    EXPECT_EQ(host.cbo.text(), "ledger");

    engine::FillArchivesList("", host.cbo);
    EXPECT_EQ(host.cbo.listCount(), 0);
    host.unload();
}

}  // namespace
