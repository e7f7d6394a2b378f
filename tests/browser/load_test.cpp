// What the browser shows once loaded: the columns of each table's load query, the
// display texts of amounts, dates and yes/no fields in both languages, the count, the
// menus each table offers, and the same words after the grid is formatted again.
#include "browser_fixture.h"
#include "forms/screenshot.h"
#include "startup/engine_state.h"
#include <QDir>

namespace browser_test {
namespace {

using namespace forms;

// The ledger has one row for each share, so a transaction number can repeat: transaction 1, of
// 1,234.50, appears as two shares of 617.25.
TEST_F(BrowserTest, LedgerShowsItsLoadColumnsWithFormattedTexts)
{
    seed();
    auto& f = open("ledger");
    // The first heading is empty: it belongs to the grid's own column at the left, before the
    // fields.
    EXPECT_EQ(headings(), (QStringList{"", "id", "name", "transactionid", "creditordebit", "amount", "gtype",
                                       "totalamount", "ddate", "enteredon", "enteredby", "valid", "transactiondetail",
                                       "paymentdetail", "paymentmethod"}));
    EXPECT_EQ(transactions(), (QStringList{"1", "1", "2", "2", "3", "4"}));
    EXPECT_EQ(column("amount"), (QStringList{"617.25", "617.25", "150.00", "150.00", "80.00", "1,000.00"}));
    EXPECT_EQ(column("creditordebit"), (QStringList{"Credit", "Credit", "Debit", "Debit", "Credit", "Credit"}));
    EXPECT_EQ(column("valid"), (QStringList{"YES", "YES", "YES", "YES", "NO", "YES"}));
    // The time is shown only when the stored date has one; a date at midnight prints as the day
    // alone.
    EXPECT_EQ(column("ddate"), (QStringList{"2024/03/01", "2024/03/01", "2024/03/05 14:30:00", "2024/03/05 14:30:00",
                                            "2024/03/31 23:00:00", "2024/04/01"}));
    EXPECT_EQ(f.Label1.caption(), "Totals : 6");
    EXPECT_EQ(f.caption(), "ledger");
    // "Valid" is ticked, yet the invalid share is shown until the first filter choice.
    EXPECT_TRUE(f.mnuValid.checked());
    EXPECT_FALSE(f.mnuBothValid.checked());
    // The clause is held from the load on but not yet applied, which is why six rows are counted
    // above.
    EXPECT_EQ(f.ValidFilter, "valid=true");
}

// One row for each transaction, with whole amounts instead of shares, and the yes/no fields in
// Arabic words.
TEST_F(BrowserTest, GeneralAmountsAndArabicWordsAndHeadings)
{
    seed();
    auto& f = open("general", true);
    EXPECT_EQ(column("amount"), (QStringList{"1,234.50", "300.00", "80.00", "1,000.00"}));
    EXPECT_EQ(column("valid"), (QStringList{"نعم", "نعم", "لا", "نعم"}));
    EXPECT_EQ(column("creditordebit"), (QStringList{"له", "عليه", "له", "له"}));
    EXPECT_EQ(headings().value(colOf("creditordebit")), "له أو عليه");
    // The field names stay English whatever the headings say.
    EXPECT_EQ(f.FGrid.fieldName(colOf("valid")), "valid");
    EXPECT_EQ(f.Label1.caption(), QStringLiteral("المجموع 4"));
}

// The words must come from the stored values each time. Worked out from the text already in the
// cells, a second pass would read "YES" or "Debit" in place of a yes/no value.
TEST_F(BrowserTest, FormattingAgainKeepsTheWordsOfTheStoredValues)
{
    seed();
    auto& f = open("general");
    f.FormatGrid(f.FGrid);
    f.FormatGrid(f.FGrid);
    // Going to the invalid rows and back makes the grid fill and format itself twice more.
    // Transaction 3, the invalid one, is then gone from the list.
    f.mnuInValid_Click();
    f.mnuValid_Click();
    EXPECT_EQ(column("valid"), (QStringList{"YES", "YES", "YES"}));
    EXPECT_EQ(column("creditordebit"), (QStringList{"Credit", "Debit", "Credit"}));
    EXPECT_EQ(column("amount"), (QStringList{"1,234.50", "300.00", "1,000.00"}));
}

// The database is left unseeded, so only the heading row remains and the count is nought.
TEST_F(BrowserTest, AnEmptyTableShowsHeadingsWidthsAndACountOfNought)
{
    auto& f = open("general");
    EXPECT_EQ(f.FGrid.rows(), 1);
    EXPECT_EQ(f.Label1.caption(), "Totals : 0");
    const int amount = colOf("amount");
    // With no rows the heading alone sets the width: at least its text plus 120, at most one and a
    // half times the text plus 120. A heading 600 wide gives a column from 720 to 1020.
    EXPECT_GE(f.FGrid.colWidth(amount), f.textWidth("amount") + 120);
    EXPECT_LE(f.FGrid.colWidth(amount), f.textWidth("amount") * 3 / 2 + 120);
    f.btnSearch_Click();   // nothing to search: no box
}

// The cases fill these fields by position, so their order matters. The modify flag stands for both
// mnuModify and mnuDetails.
struct MenuCase {
    const char* table;
    bool add, del, modify, total, deletes, archives, creditEnabled, creditVisible, names;
};

TEST_F(BrowserTest, EachTableOffersItsOwnMenus)
{
    seed();
    // The credit menu needs two flags: audit_general shows it disabled, while the other two audit
    // tables hide it altogether.
    const MenuCase cases[] = {
        {"ledger", false, false, false, true, true, true, true, true, true},
        {"general", true, true, true, true, true, true, true, true, false},
        {"audit_general", false, false, false, false, false, true, false, true, false},
        {"audit_members", false, false, false, false, false, true, false, false, false},
        {"audit_users", false, false, false, false, false, true, false, false, false},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.table);
        auto& f = open(c.table);
        EXPECT_EQ(f.cmdAdd.visible(), c.add);
        EXPECT_EQ(f.mnuDelete.visible(), c.del);
        EXPECT_EQ(f.mnuModify.enabled(), c.modify);
        EXPECT_EQ(f.mnuDetails.enabled(), c.modify);
        EXPECT_EQ(f.mnuTotal.enabled(), c.total);
        EXPECT_EQ(f.mnuDeletes.enabled(), c.deletes);
        EXPECT_EQ(f.mnuArchiving.enabled(), c.archives);
        EXPECT_EQ(f.mnuCredit.enabled(), c.creditEnabled);
        EXPECT_EQ(f.mnuCredit.visible(), c.creditVisible);
        EXPECT_EQ(f.mnuNames.visible(), c.names);
        // The browser is unloaded before the next table is opened, so no menu state carries over.
        form->unload();
    }
}

// The names menu holds one ticked item for each valid member; the member "Old" is left out.
TEST_F(BrowserTest, LedgerListsTheValidMembersUnderNamesAllTickedShownAsWritten)
{
    seed();
    auto& f = open("ledger", true);
    // Stops the test here when the number of items is wrong, as the caption checks would then say
    // little.
    ASSERT_EQ(f.mnuName.count(), 4);
    QStringList captions;
    for (Menu* m : f.mnuName.elements()) {
        EXPECT_TRUE(m->checked());
        captions << m->caption();
    }
    // Created after the localiser: no member's name is taken for a caption to translate.
    EXPECT_TRUE(captions.contains("Ali && Sons"));
    EXPECT_TRUE(captions.contains("O'Hara"));
    EXPECT_FALSE(captions.contains("Old"));
}

TEST_F(BrowserTest, AuditTablesOpenWithTheirColumns)
{
    seed();
    // The time given here is the time of the change and must come back in the updatedon column,
    // hours included.
    addAuditMember(core::DateTime::fromParts(2024, 3, 2, 10, 0, 0));
    open("audit_members");
    EXPECT_EQ(headings(), (QStringList{"", "idkey", "name", "sex", "title", "relation", "dob", "group", "lastupdate",
                                       "updatedon", "updatedby", "updatetype"}));
    EXPECT_EQ(column("relation"), QStringList{"Wife"});
    EXPECT_EQ(column("updatedon"), QStringList{"2024/03/02 10:00:00"});
}

// Pictures of the browsers in both languages, for looking at.
TEST_F(BrowserTest, Screenshots)
{
    seed();
    addAuditMember(core::DateTime::fromParts(2024, 3, 2, 10, 0, 0));
    const QString dir = QStringLiteral(BROWSER_SCREENSHOT_DIR);
    // The folder may not exist yet, and a picture cannot be saved into a missing folder.
    QDir().mkpath(dir);
    for (bool arabic : {false, true}) {
        const QString lang = arabic ? "ar" : "en";
        for (const char* table : {"ledger", "general", "audit_members"}) {
            auto& f = open(table, arabic);
            EXPECT_TRUE(saveScreenshot(f, dir + "/" + table + "_" + lang + ".png"));
            form->unload();
        }
        // Archiving comes after the plain pictures, so that those show the ledger without an
        // archive in its list.
        archiveLedgerOne();
        auto& withArchive = open("ledger", arabic);
        EXPECT_TRUE(saveScreenshot(withArchive, dir + "/ledger_with_archive_" + lang + ".png"));
        form->unload();
        // Undoes the archiving before the next language: the rows are copied back first, then the
        // table and its entry in archives go. Dropping the table first would lose the shares. The
        // copy relies on both tables having the same columns in the same order.
        exec("insert into ledger select * from ledger1");
        exec("drop table ledger1");
        exec("delete from archives");
        // This form is built here and not through open, so the language has to be set by hand
        // before it is made.
        engine::ArabicMode = arabic;
        browser::frmChanges changes;
        changes.show();
        EXPECT_TRUE(saveScreenshot(changes, dir + "/frmChanges_" + lang + ".png"));
        changes.unload();
    }
}

}  // namespace
}  // namespace browser_test
