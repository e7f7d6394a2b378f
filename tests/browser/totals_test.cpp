// The totals box: the whole shown table's valid rows (whatever the grid shows), one
// member's, the refusals by rank and on audit tables, and the box in both languages.
#include "change_fixture.h"
#include "browser/archiving_texts.h"
#include "browser/change_texts.h"
#include "core/app.h"
#include "core/convert.h"
#include "data/connection.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "forms/qtuihost.h"
#include "forms/simulate.h"
#include "common/frm_select_dates.h"
#include "localisation/translate.h"
#include "startup/engine_state.h"
#include <QDir>
#include <QMessageBox>

namespace browser_test {
namespace {

using namespace forms;

// Every test here queues the boxes it expects before the click that raises them, in the order they
// come, since the handler runs through all of them before it returns.
class TotalsTest : public ChangeTest {
protected:
    // Brings the cell into view before clicking it; the selected row then decides whose totals
    // mnuTotal_Click shows.
    void select(int row)
    {
        showCell(row, colOf("name"));
        clickCell(row, colOf("name"));
    }
    // Grid rows count from 1 and indexOf from 0, so a name at index 2 is row 3. The first match
    // wins for a repeated name, and a missing name gives row 0.
    int rowOfName(const QString& name) const { return int(column("name").indexOf(name)) + 1; }
};

// The net is 2,234.50 - 300.00 = 1,934.50. There is no title line, unlike a member's box.
const QString kSeedTotals = "revenues : 2,234.50\r\nexpenses : 300.00\r\n===========\r\nNET : 1,934.50";

TEST_F(TotalsTest, TheTableTotalsCountEveryValidRowWhateverTheGridShows)
{
    seed();
    for (const char* table : {"ledger", "general"}) {
        SCOPED_TRACE(table);
        auto& f = open(table);
        ui.expectMsgBox(kSeedTotals, vbOK);
        f.mnuTotals_Click();
        // A filter leaves the totals as they are; with the invalid rows shown, a warning comes first.
        f.mnuRevenues_Click();
        // The revenues filter is still on here, yet the expenses of 300.00 must stay in the
        // totals.
        f.mnuInValid_Click();
        ui.expectMsgBox(QString::fromUtf8(browser::text::InvalidsLeftOutEn), vbOK);
        ui.expectMsgBox(kSeedTotals, vbOK);
        f.mnuTotals_Click();
        f.mnuBothValid_Click();
        ui.expectMsgBox(QString::fromUtf8(browser::text::InvalidsLeftOutEn), vbOK);
        ui.expectMsgBox(kSeedTotals, vbOK);
        f.mnuTotals_Click();
        // So does a date view of one day.
        ui.expectModal("frmSelectDates", [](Form& form) {
            auto& d = static_cast<frmSelectDates&>(form);
            sim::pickDate(d.DateFromx, core::DateTime::fromParts(2024, 4, 1));
            sim::pickDate(d.DateTox, core::DateTime::fromParts(2024, 4, 1));
            sim::click(d.cmdOK);
        });
        // Without a text this accepts whatever the box says and only gives the answer.
        ui.expectMsgBox(vbOK);   // how to get back
        f.btnDateSelect_Click();
        // Stops the test if the range was not applied, because the totals below would then prove
        // nothing about a date view.
        ASSERT_TRUE(f.DatesChosen);
        ui.expectMsgBox(QString::fromUtf8(browser::text::InvalidsLeftOutEn), vbOK);
        ui.expectMsgBox(kSeedTotals, vbOK);
        f.mnuTotals_Click();
    }
    // "Total" on the transaction table is the table's total, without a title line.
    ui.expectMsgBox(QString::fromUtf8(browser::text::InvalidsLeftOutEn), vbOK);
    ui.expectMsgBox(kSeedTotals, vbOK);
    // `form` is the form opened last, the one on general, still with its date view and both kinds
    // of rows; hence the warning again. TotalsText keeps the totals alone, not the warning.
    form->mnuTotal_Click();
    EXPECT_EQ(form->TotalsText, kSeedTotals);
}

TEST_F(TotalsTest, AMembersTotalsWithTheMarkerOnANegativeNet)
{
    seed();
    addShare({5, "Zed", true, "40", false, core::DateTime::fromParts(2024, 5, 1)});
    auto& f = open("ledger");
    // Zed's only share does not count towards totals, so its row can be found and selected only
    // with the invalid rows shown too.
    f.mnuBothValid_Click();
    ui.expectMsgBox(QString::fromUtf8(browser::text::SelectFirstEn), vbOK);
    f.mnuTotal_Click();
    // Amina nets 617.25 - 150.00 = 467.25. O'Hara nets 0.00 - 150.00, and the negative result gets
    // the " * " marker; Zed's zero does not. The apostrophe in O'Hara must also come through the
    // lookup by name.
    const struct { const char* name; const char* box; } cases[] = {
        {"Amina", "Totals for Amina\r\nrevenues : 617.25\r\nexpenses : 150.00\r\n===========\r\nNET : 467.25"},
        {"O'Hara", "Totals for O'Hara\r\nrevenues : 0.00\r\nexpenses : 150.00\r\n===========\r\nNET :  * -150.00"},
        {"Zed", "Totals for Zed\r\nrevenues : 0.00\r\nexpenses : 0.00\r\n===========\r\nNET : 0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        select(rowOfName(c.name));
        ui.expectMsgBox(QString::fromUtf8(c.box), vbOK);
        f.mnuTotal_Click();
    }
}

TEST_F(TotalsTest, TheBoxInArabicAndOfAnArchiveShown)
{
    seed();
    archiveLedgerOne();
    auto& f = open("ledger", true);
    select(rowOfName("Amina"));
    // Amina's revenue of 617.25 has moved to the archive, so the ledger leaves her only the 150.00
    // of expenses and a marked negative net.
    const QString amina = QString::fromUtf8(browser::text::MemberTotalsAr) + "Amina\r\n" +
                          QString::fromUtf8(browser::text::RevenuesAr) + " : 0.00\r\n" +
                          QString::fromUtf8(browser::text::ExpensesAr) + " : 150.00\r\n===========\r\n" +
                          engine::Translate("net") + " :  * -150.00";
    ui.expectMsgBox(amina, vbOK);
    f.mnuTotal_Click();
    EXPECT_TRUE(ui.last().title.size() > 0);
    const QString dir = QStringLiteral(BROWSER_SCREENSHOT_DIR);
    // Saving a picture does not create missing folders.
    QDir().mkpath(dir);
    for (bool arabic : {false, true}) {
        engine::ArabicMode = arabic;
        ui.expectMsgBox(vbOK);
        f.mnuTotal_Click();   // the words of the language shown
        // Builds a real message box from the text and title just shown, so that it can be drawn to
        // a file without being opened.
        auto box = QtUiHost::buildMessageBox(form->TotalsText, vbOKOnly, ui.last().title);
        EXPECT_TRUE(box->grab().save(dir + "/totals_" + (arabic ? "ar" : "en") + ".png"));
    }
    // The archive's rows, once it is shown.
    ui.expectMsgBox(vbYes);
    // Entry 0 is the base table and entry 1 the archive. Choosing one raises a question, answered
    // Yes by the line above.
    f.ArchivesList.setListIndex(1);
    ASSERT_EQ(f.ShownTable, "ledger1");
    ui.expectMsgBox("revenues : 1,234.50\r\nexpenses : 0.00\r\n===========\r\nNET : 1,234.50", vbOK);
    // The loop ended in Arabic, while the text expected for the archive is English.
    engine::ArabicMode = false;
    f.mnuTotals_Click();
}

TEST_F(TotalsTest, RefusedSilentlyBelowTheHighestRankAndOnAuditTables)
{
    seed();
    // Makes 3 the highest rank in the database, which puts the rank 2 set next below it.
    exec("insert into users (userid, name, rank, valid) values ('head', 'Head', 3, true)");
    engine::CurrentUserRank = core::Variant::integer(2);
    auto& f = open("ledger");
    select(1);
    f.mnuTotals_Click();   // no box at all
    f.mnuTotal_Click();
    // The form stays open: the rank is looked at on each click, not just on opening.
    engine::CurrentUserRank = core::Variant::integer(3);
    ui.expectMsgBox(kSeedTotals, vbOK);
    f.mnuTotals_Click();
    // An empty grid totals nothing either.
    exec("delete from ledger");
    f.cmdRefresh_Click();
    f.mnuTotals_Click();

    // The audit table needs a row, since an empty grid would end the click without a box and the
    // audit refusal would never be reached.
    exec("insert into audit_general (id, transactionid, valid, creditordebit, amount, updatetype) "
         "values (1, 1, true, true, 5, 'Modified')");
    open("audit_general");
    ui.expectMsgBox(QString::fromUtf8(browser::text::NoAuditTotalsEn), vbOK);
    form->mnuTotals_Click();
}

TEST_F(TotalsTest, DuringTheTutorialTheHighestRankIsTheMainDatabasesForTotalsAndArchivingAlike)
{
    // The logged-in user holds rank 3; the sandbox holds a user of rank 4 in one case,
    // the main database in the other.
    exec("insert into users (userid, name, rank, valid) values ('head', 'Head', 3, true)");
    ASSERT_TRUE(engine::CreateDb("sandbox", "browser-key"));
    engine::DbConnection.close();
    // From here the shared connection is the sandbox, so seed() and the rank 4 user go there,
    // while the rank 3 user inserted earlier stays in the main database.
    engine::DbConnection.open(engine::ConnectionStringFor(core::App::join(program.path(), "sandbox.mdb"), "browser-key"));
    engine::TutorialMode = true;
    seed();
    exec("insert into users (userid, name, rank, valid) values ('boss', 'Boss', 4, true)");
    engine::CurrentUserRank = core::Variant::integer(3);
    const QString refused = QString::fromUtf8(browser::text::NotPermittedEn);
    const QString noRange = QString::fromUtf8(browser::text::SelectRangeEn) + "\r\n" +
                            QString::fromUtf8(browser::text::SelectRangeAr);
    // With 3 at the top of the main database, rank 3 is enough despite the sandbox's 4; with 5 it
    // is not.
    const struct { const char* name; int mainTop; bool allowed; } cases[] = {
        {"a higher rank in the sandbox only", 3, true},
        {"a higher rank in the main database", 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The shared connection points at the sandbox, so the main database is reached through one
        // of its own.
        db::Connection main;
        main.open(engine::ConnString);
        // No condition: every user gets the rank, so the highest is exactly mainTop.
        main.execute("update users set rank = ?", {db::Param::lng(c.mainTop)});
        main.close();
        auto& f = open("ledger");
        if (c.allowed)
            ui.expectMsgBox(kSeedTotals, vbOK);
        f.mnuTotals_Click();
        EXPECT_EQ(core::CInt(engine::MaxUserRank), c.mainTop);
        // When allowed, archiving gets past the rank check and stops at the missing date range, so
        // nothing is archived and the seeded totals hold. Refusal shows a box here, whereas the
        // totals stay silent.
        ui.expectMsgBox(c.allowed ? noRange : refused, vbOK);
        f.mnuArchive_Click();
        form->unload();
    }
}

}  // namespace
}  // namespace browser_test
