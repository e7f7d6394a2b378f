// Archiving and de-archiving: the rank and view checks with their texts, a year moved
// out and back with its numbers and column types, the range's bounds, a failure after
// any statement leaving every table as it was, an archive that only looks empty, a
// clash of numbers failing whole, and ten thousand rows moved out in three ranges and
// back in another order, every value equal.
#include "browser_fixture.h"
#include "browser/archive_moves.h"
#include "browser/archiving_texts.h"
#include "browser/browser_texts.h"
#include "core/convert.h"
#include "core/format.h"
#include "core/error.h"
#include "data/recordset.h"
#include "forms/screenshot.h"
#include "forms/simulate.h"
#include "common/frm_select_dates.h"
#include "startup/connection_strings.h"
#include "startup/engine_state.h"
#include "core/app.h"
#include <QDir>

namespace browser_test {
namespace {

using namespace forms;
namespace text = browser::text;

// English first, then Arabic, joined by CRLF. The boxes are matched by text, so the order of the
// arguments matters.
QString both(const char* en, const char* ar)
{
    return QString::fromUtf8(en) + "\r\n" + QString::fromUtf8(ar);
}

// Drives the browser form through its handlers and reads the tables over the same
// engine::DbConnection the form uses. The helpers named expect... only queue boxes; the caller
// still has to queue the outcome's box and then start the action.
class ArchivingTest : public BrowserTest {
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        // The rank is read from the main database, which here is the browser's own file.
        engine::ConnString = engine::ConnectionStringFor(core::App::join(program.path(), "browser.mdb"), "browser-key");
    }
    void TearDown() override
    {
        // The hook is not tied to a form or a test, so one left behind would fire in the next
        // test. It may also hold references to local variables of a test that has ended.
        browser::SetAfterStatementHook({});
        BrowserTest::TearDown();
    }

    void addUser(const char* userid, int rank)
    {
        exec("insert into users (userid, name, [rank], valid, language) values (?, ?, ?, true, 'en')",
             {db::Param::text(userid), db::Param::text(userid), db::Param::integer(rank)});
    }

    // Needs an open form. The dialog's handler is queued first and runs inside the click handler,
    // and the hint box follows it. The dates are captured by value.
    void chooseRange(const core::DateTime& from, const core::DateTime& to)
    {
        ui.expectModal("frmSelectDates", [=](Form& form) {
            auto& d = static_cast<frmSelectDates&>(form);
            sim::pickDate(d.DateFromx, from);
            sim::pickDate(d.DateTox, to);
            sim::click(d.cmdOK);
        });
        ui.expectMsgBox(both(text::DateViewHintEn, text::DateViewHintAr), vbOK);
        form->btnDateSelect_Click();
    }
    void chooseEntry(int index)
    {
        // Setting the list index raises the question at once, so its answer has to be queued
        // first. Archives start at index 1; one entry stays in the list even when there is no
        // archive.
        ui.expectMsgBox(QString::fromUtf8(text::LoadArchiveQuestion), vbYes);
        form->ArchivesList.setListIndex(index);
    }
    // A No to the first question ends the dialogue, so nothing more may be queued after it. The
    // second answer belongs to the third box, since the one between is a notice with OK only.
    void expectArchiveQuestions(int firstAnswer = vbYes, int secondAnswer = vbYes)
    {
        ui.expectMsgBox(QString::fromUtf8(text::ArchiveSure), firstAnswer);
        if (firstAnswer != vbYes)
            return;
        ui.expectMsgBox(QString::fromUtf8(text::PatienceEn) + "\r\n" + QString::fromUtf8(text::ArchiveWarningAr1) +
                            "\r\n" + QString::fromUtf8(text::ArchiveWarningAr2), vbOK);
        ui.expectMsgBox(QString::fromUtf8(text::ArchiveStillSure), secondAnswer);
    }
    void expectDeArchiveQuestions(int firstAnswer = vbYes)
    {
        ui.expectMsgBox(QString::fromUtf8(text::DeArchiveSure), firstAnswer);
        if (firstAnswer != vbYes)
            return;
        ui.expectMsgBox(QString::fromUtf8(text::PatienceEn) + "\r\n" + QString::fromUtf8(text::DeArchiveWarningAr1) +
                            "\r\n" + QString::fromUtf8(text::DeArchiveWarningAr2), vbOK);
        ui.expectMsgBox(QString::fromUtf8(text::DeArchiveStillSure), vbYes);
    }
    // March 2024 of the seed archived from a browser on ledger: ledger1.
    void archiveMarch()
    {
        // chooseRange uses up its own boxes before the questions are queued. Of the seed's six
        // ledger rows, four go to ledger1 and two stay.
        chooseRange(core::DateTime::fromParts(2024, 3, 1), core::DateTime::fromParts(2024, 3, 31));
        expectArchiveQuestions();
        ui.expectMsgBox(QString::fromUtf8(text::ArchiveDone), vbOK);
        form->mnuArchive_Click();
    }

    // Every value of every row, with its kind, in the order of the first column.
    QStringList dump(const QString& table, const QString& order = "id")
    {
        // A field reads name=kind:text, so a number and a text that look alike still differ, and
        // Null differs from an empty text. Sorting by a key column makes two dumps comparable
        // wherever the rows are stored. The archives table is sorted by its archive column instead
        // of id.
        QStringList out;
        db::Recordset rs;
        rs.open("select * from [" + table + "] order by [" + order + "]", &engine::DbConnection, db::adOpenStatic,
                db::adLockReadOnly);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList row;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const core::Variant v = rs.field(i).value();
                row << rs.field(i).name() + "=" + QString::number(int(v.type())) + ":" +
                           (v.isNull() ? QString("<null>") : core::CStr(v));
            }
            out << row.join('|');
        }
        rs.close();
        return out;
    }
    QStringList tableNames()
    {
        QStringList out;
        for (const db::TableInfo& t : engine::DbConnection.tables())
            if (t.type == "TABLE")
                out << t.name;
        return out;
    }
    // The types are read from the recordset's fields, not from its rows, so an empty table gives
    // its types too.
    QStringList fieldTypes(const QString& table)
    {
        QStringList out;
        db::Recordset rs;
        rs.open("select * from [" + table + "]", &engine::DbConnection, db::adOpenStatic, db::adLockReadOnly);
        for (int i = 0; i < rs.fieldCount(); ++i)
            out << rs.field(i).name() + ":" + QString::number(rs.field(i).type());
        rs.close();
        return out;
    }
    long count(const QString& table) { return browser::TableRowCount(table); }
    // The stored values of one column, in the order of the numbers.
    QStringList stored(const QString& table, const QString& field)
    {
        // Audit tables are numbered by idkey, the others by id. The test on the start of the name
        // covers their archives as well, such as audit_members1.
        QStringList out;
        db::Recordset rs;
        rs.open("select [" + field + "] from [" + table + "] order by " + (table.startsWith("audit") ? "idkey" : "id"), &engine::DbConnection, db::adOpenStatic,
                db::adLockReadOnly);
        for (; !rs.eof(); rs.moveNext())
            out << core::CStr(rs.field(0).value());
        rs.close();
        return out;
    }
};

TEST_F(ArchivingTest, OnlyTheHighestRankMayArchiveOrDeArchive)
{
    seed();
    addUser("low", 2);
    addUser("high", 3);
    for (bool arabic : {false, true}) {
        auto& f = open("ledger", arabic);
        engine::CurrentUserRank = core::Variant::integer(2);
        // Archive refuses in the language of the form, while DeArchive shows both languages at
        // once whatever the mode.
        ui.expectMsgBox(QString::fromUtf8(arabic ? text::NotPermittedAr : text::NotPermittedEn), vbOK);
        f.mnuArchive_Click();
        ui.expectMsgBox(both(text::NotPermittedEn, text::NotPermittedAr), vbOK);
        f.mnuDeArchive_Click();
        // The limit is the highest rank found among the users, here 3 from "high", so rank 2 is
        // refused. Without the "high" user the same rank would pass.
        EXPECT_EQ(core::CInt(engine::MaxUserRank), 3);
        form->unload();
    }
    // The highest rank passes to the next check.
    auto& f = open("ledger");
    engine::CurrentUserRank = core::Variant::integer(3);
    ui.expectMsgBox(both(text::SelectRangeEn, text::SelectRangeAr), vbOK);
    f.mnuArchive_Click();
    EXPECT_EQ(f.activeControl(), &f.btnDateSelect);
}

TEST_F(ArchivingTest, ArchivingNeedsADateViewWithRows)
{
    seed();
    engine::CurrentUserRank = core::Variant::integer(1);   // no users row: nothing refused
    auto& f = open("ledger");
    ui.expectMsgBox(both(text::SelectRangeEn, text::SelectRangeAr), vbOK);
    f.mnuArchive_Click();

    // After Cancel in the date dialog the labels read "-": still no range.
    chooseRange(core::DateTime::fromParts(2024, 3, 1), core::DateTime::fromParts(2024, 3, 31));
    // Queued by hand instead of through chooseRange, because Cancel brings no hint box. It also
    // drops the range chosen just before.
    ui.expectModal("frmSelectDates", [](Form& form) { sim::click(static_cast<frmSelectDates&>(form).cmdCancel); });
    f.btnDateSelect_Click();
    ui.expectMsgBox(both(text::SelectRangeEn, text::SelectRangeAr), vbOK);
    f.mnuArchive_Click();

    chooseRange(core::DateTime::fromParts(2020, 1, 1), core::DateTime::fromParts(2020, 12, 31));
    // An empty range is found before the questions, so this box stands alone.
    ui.expectMsgBox(both(text::NothingToArchiveEn, text::NothingToArchiveAr), vbOK);
    f.mnuArchive_Click();

    // Either No ends without a change.
    chooseRange(core::DateTime::fromParts(2024, 3, 1), core::DateTime::fromParts(2024, 3, 31));
    // The first pass stops at the first question. The second gets past the notice and stops at the
    // last one, so a No is tried at both places that accept it.
    expectArchiveQuestions(vbNo);
    f.mnuArchive_Click();
    expectArchiveQuestions(vbYes, vbNo);
    f.mnuArchive_Click();
    EXPECT_FALSE(tableNames().contains("ledger1"));
    EXPECT_EQ(count("ledger"), 6);
}

TEST_F(ArchivingTest, AMonthGoesOutTypedLikeItsBaseAndComesBackWithItsNumbers)
{
    seed();
    addShare({5, "Amina", true, "5", true, core::DateTime::fromParts(2024, 3, 31)});
    // Taken after the extra share is added, so the comparison at the end covers all seven rows
    // with their numbers.
    const QStringList before = dump("ledger");
    auto& f = open("ledger");
    archiveMarch();

    // The To day counts at its midnight only: transaction 5 at 00:00 on 31 March goes,
    // transaction 3 at 23:00 stays.
    EXPECT_EQ(stored("ledger1", "transactionid"), (QStringList{"1", "1", "2", "2", "5"}));
    // Five rows out and two left make the seven there were: none lost, none in both tables.
    EXPECT_EQ(count("ledger") + count("ledger1"), 7);
    EXPECT_EQ(fieldTypes("ledger1"), fieldTypes("ledger"));
    // The end of the range first, in the system's date format.
    const QString interval = core::shortDate(core::DateTime::fromParts(2024, 3, 31)) + " - " +
                             core::shortDate(core::DateTime::fromParts(2024, 3, 1));
    EXPECT_EQ(dump("archives", "archive"), QStringList{"table=8:ledger|archive=8:ledger1|interval=8:" + interval});

    // The base table is shown in full, with no date view left, and the list shows the archive.
    EXPECT_EQ(f.ShownTable, "ledger");
    EXPECT_FALSE(f.DatesChosen);
    EXPECT_EQ(f.DateFromx.caption(), "");
    EXPECT_EQ(transactions(), (QStringList{"3", "4"}));
    EXPECT_EQ(f.Label1.caption(), "Totals : 2");
    EXPECT_TRUE(f.ArchivesList.visible());
    EXPECT_EQ(f.ArchivesList.list(1), "ledger1 : " + interval);
    // The margin equals the list's height while the list shows and goes back to 30 once it is
    // hidden.
    EXPECT_EQ(f.ArchivesMargin, f.ArchivesList.height());

    // The archive is shown with the base table's formats.
    chooseEntry(1);
    QStringList amounts = column("amount");
    // Sorted as text, not as amounts, which puts "150.00" before "5.00".
    amounts.sort();
    EXPECT_EQ(amounts, (QStringList{"150.00", "150.00", "5.00", "617.25", "617.25"}));

    // De-archiving an archive shown through a date view ends the view too.
    chooseRange(core::DateTime::fromParts(2024, 3, 5), core::DateTime::fromParts(2024, 3, 5));
    // The view is narrowed to 5 March, yet the whole archive must return. If only the shown rows
    // were moved, the dump below would fall short.
    expectDeArchiveQuestions();
    ui.expectMsgBox(QString::fromUtf8(text::DeArchiveDone), vbOK);
    f.mnuDeArchive_Click();
    EXPECT_EQ(dump("ledger"), before);
    EXPECT_FALSE(tableNames().contains("ledger1"));
    EXPECT_EQ(count("archives"), 0);
    EXPECT_EQ(f.ShownTable, "ledger");
    EXPECT_FALSE(f.DatesChosen);
    EXPECT_EQ(transactions().size(), 7);
    EXPECT_FALSE(f.ArchivesList.visible());
    EXPECT_EQ(f.ArchivesList.listCount(), 1);
    EXPECT_EQ(f.ArchivesMargin, 30);

    // DeArchive needs an archive shown.
    ui.expectMsgBox(both(text::KnowDetailsEn, text::KnowDetailsAr), vbOK);
    f.mnuDeArchive_Click();
}

TEST_F(ArchivingTest, AFailureAfterAnyStatementLeavesEveryTableAsItWas)
{
    seed();
    struct Case { bool archive; int statement; };
    // The hook is called after each statement of a move with its number, counting from 1. An
    // archive is tried at four statements and a de-archive at three. A statement added to either
    // move needs a case of its own here.
    const Case cases[] = {{true, 1}, {true, 2}, {true, 3}, {true, 4}, {false, 1}, {false, 2}, {false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.archive ? "archive, statement " : "de-archive, statement ") + std::to_string(c.statement));
        auto& f = open("ledger");
        if (!c.archive) {
            archiveMarch();
            chooseEntry(1);
        }
        // The snapshots are taken once the archive needed by a de-archive case exists and before
        // the hook is set, so they show the state the failure has to restore.
        const QStringList tables = tableNames();
        const QStringList base = dump("ledger");
        const QStringList archives = dump("archives", "archive");
        const QStringList list = {f.ArchivesList.list(0), f.ArchivesList.list(1)};
        // The move runs under its own page cache, and the connection's comes back after it.
        const int cache = engine::DbConnection.pageCacheKib();
        int cacheInMove = 0;
        // The page cache is noted before the throw, so it is known even when the first statement
        // fails. The lambda refers to variables of this pass, so the hook must be removed before
        // the pass ends.
        browser::SetAfterStatementHook([&](int n) {
            cacheInMove = engine::DbConnection.pageCacheKib();
            if (n == c.statement)
                throw core::Error(3000, "injected");
        });
        if (c.archive) {
            chooseRange(core::DateTime::fromParts(2024, 3, 1), core::DateTime::fromParts(2024, 3, 31));
            expectArchiveQuestions();
            // A failed archive shows only its cancellation text, while a failed de-archive first
            // shows the error's own text, "injected".
            ui.expectMsgBox(QString::fromUtf8(text::ArchiveCancelled), vbOK);
            f.mnuArchive_Click();
        } else {
            expectDeArchiveQuestions();
            ui.expectMsgBox("injected", vbOK);
            ui.expectMsgBox(QString::fromUtf8(text::DeArchiveCancelled), vbOK);
            f.mnuDeArchive_Click();
        }
        browser::SetAfterStatementHook({});
        EXPECT_EQ(tableNames(), tables);
        EXPECT_EQ(dump("ledger"), base);
        EXPECT_EQ(dump("archives", "archive"), archives);
        EXPECT_EQ(QStringList({f.ArchivesList.list(0), f.ArchivesList.list(1)}), list);
        EXPECT_FALSE(engine::DbConnection.inTransaction());
        // cacheInMove starts at 0, so this also shows that the hook was reached.
        EXPECT_EQ(cacheInMove, browser::MoveCacheKib);
        EXPECT_EQ(engine::DbConnection.pageCacheKib(), cache);
        if (!c.archive) {
            // Still the archive shown, and it can still come back.
            EXPECT_EQ(transactions().size(), 4);
            expectDeArchiveQuestions();
            ui.expectMsgBox(QString::fromUtf8(text::DeArchiveDone), vbOK);
            f.mnuDeArchive_Click();
            EXPECT_EQ(engine::DbConnection.pageCacheKib(), cache);
        }
        // Six in both branches: a failed archive never took rows away, and the repeated de-archive
        // has brought its four back. The next pass therefore starts from the full seed and can use
        // the name ledger1 again.
        EXPECT_EQ(count("ledger"), 6);
        form->unload();
    }
}

TEST_F(ArchivingTest, AnArchiveIsDroppedOnlyWhenTheTableItselfIsEmpty)
{
    seed();
    auto& f = open("ledger");
    archiveMarch();
    chooseEntry(1);
    // Its rows are all valid: the "InValid" filter shows none, and neither does this date view.
    f.mnuInValid_Click();
    // The steps below mean something only if the shown recordset really is empty while ledger1
    // still has its four rows.
    ASSERT_EQ(f.datPrimaryRS.recordCount(), 0);
    // Getting the question instead of the "nothing" box is the point: whether the archive is empty
    // is judged on the table, not on the rows shown. The No then leaves it in place.
    expectDeArchiveQuestions(vbNo);
    f.mnuDeArchive_Click();
    chooseRange(core::DateTime::fromParts(2020, 1, 1), core::DateTime::fromParts(2020, 1, 1));
    expectDeArchiveQuestions(vbNo);
    f.mnuDeArchive_Click();
    EXPECT_EQ(count("ledger1"), 4);

    // A truly empty archive goes at once, without a question; a failure on the way keeps it.
    exec("delete from ledger1");
    // Dropping an empty archive reaches the hook at least twice. Nothing is set up again between
    // passes, because each failure has to leave the archive and its archives row for the next one.
    for (int statement : {1, 2}) {
        browser::SetAfterStatementHook([=](int n) {
            if (n == statement)
                throw core::Error(3000, "injected");
        });
        // The "nothing" box comes before the drop is tried, so on a failure it is followed by the
        // error and the cancellation.
        ui.expectMsgBox(both(text::NothingToDeArchiveEn, text::NothingToDeArchiveAr), vbOK);
        ui.expectMsgBox("injected", vbOK);
        ui.expectMsgBox(QString::fromUtf8(text::DeArchiveCancelled), vbOK);
        f.mnuDeArchive_Click();
        EXPECT_TRUE(tableNames().contains("ledger1"));
        EXPECT_EQ(count("archives"), 1);
        EXPECT_EQ(f.ArchivesList.listCount(), 2);
    }
    browser::SetAfterStatementHook({});
    ui.expectMsgBox(both(text::NothingToDeArchiveEn, text::NothingToDeArchiveAr), vbOK);
    f.mnuDeArchive_Click();
    EXPECT_FALSE(tableNames().contains("ledger1"));
    EXPECT_EQ(count("archives"), 0);
    EXPECT_EQ(f.ShownTable, "ledger");
    EXPECT_EQ(f.ArchivesList.listCount(), 1);
}

TEST_F(ArchivingTest, DeArchiveTakesOnlyAnArchiveOfTheBaseTable)
{
    seed();
    archiveLedgerOne();
    // A name with a number at its end, but belonging to another base table. It holds a row so that
    // a wrong move or drop would show in the count below.
    exec("create table general1 (id integer)");
    exec("insert into general1 values (1)");
    auto& f = open("ledger");
    // In turn: the base itself, the base in other case, another base's archive, a table without a
    // number, and the base's name followed by a letter instead of a number.
    for (const char* shown : {"ledger", "LEDGER", "general1", "members", "ledgerx"}) {
        SCOPED_TRACE(shown);
        f.ShownTable = shown;
        ui.expectMsgBox(both(text::KnowDetailsEn, text::KnowDetailsAr), vbOK);
        f.mnuDeArchive_Click();
    }
    EXPECT_EQ(count("general1"), 1);
    EXPECT_EQ(count("ledger1"), 2);
    // The functions check the names themselves and do not rely on the menu handler, so a direct
    // call with a wrong table throws too.
    EXPECT_THROW(browser::DeArchiveRows("ledger", "members"), core::Error);
    EXPECT_THROW(browser::DropEmptyArchive("ledger", "ledger"), core::Error);
}

TEST_F(ArchivingTest, NumbersAreNeverReusedAndAClashFailsWhole)
{
    seed();
    auto& f = open("ledger");
    // April holds the highest number; archived, the next row still gets a new one.
    chooseRange(core::DateTime::fromParts(2024, 4, 1), core::DateTime::fromParts(2024, 4, 30));
    expectArchiveQuestions();
    ui.expectMsgBox(QString::fromUtf8(text::ArchiveDone), vbOK);
    f.mnuArchive_Click();
    addShare({5, "Amina", true, "10", true, core::DateTime::fromParts(2024, 5, 1)});
    // With row 6 archived the highest number left is 5, and counting on from there would give 6
    // again. The new row gets 7, so the archived row can return without a clash.
    EXPECT_EQ(stored("ledger", "id").last(), "7");
    EXPECT_EQ(stored("ledger1", "id"), QStringList{"6"});

    // A row that takes the archived number by force makes the return fail whole.
    exec("insert into ledger (id, name, transactionid, creditordebit, amount, totalamount, valid, ddate, enteredon, "
         "enteredby, paymentmethod, gtype) select id, name, transactionid, creditordebit, amount, totalamount, valid, "
         "ddate, enteredon, enteredby, paymentmethod, gtype from ledger1");
    // Marks the archived row, so that after the failure it can be told from the forced copy in
    // ledger, which has the same id.
    exec("update ledger1 set transactionid = 99");
    chooseEntry(1);
    expectDeArchiveQuestions();
    ui.expectMsgBox(vbOK);   // the engine's own description of the clash
    ui.expectMsgBox(QString::fromUtf8(text::DeArchiveCancelled), vbOK);
    f.mnuDeArchive_Click();
    EXPECT_EQ(stored("ledger1", "transactionid"), QStringList{"99"});
    // Five rows left by the archiving, the new row 7 and the forced copy of row 6 make seven. The
    // failed return added none.
    EXPECT_EQ(count("ledger"), 7);
    EXPECT_EQ(count("archives"), 1);
}

TEST_F(ArchivingTest, AuditRowsGoByTheTimeOfTheChange)
{
    seed();
    for (const core::DateTime& at : {core::DateTime::fromParts(2023, 6, 1, 9, 0, 0), core::DateTime::fromParts(2024, 6, 1, 9, 0, 0),
                                     core::DateTime::fromParts(2024, 12, 31, 9, 0, 0)})
        addAuditMember(at);
    // Every audit row has a time of day, so none of the To day's goes.
    EXPECT_EQ(browser::ArchiveRows("audit_members", "audit_members1", core::DateTime::fromParts(2024, 1, 1),
                                   core::DateTime::fromParts(2024, 12, 31), "2024"),
              1);
    EXPECT_EQ(stored("audit_members1", "updatedon").size(), 1);
    EXPECT_EQ(count("audit_members"), 2);
    EXPECT_EQ(fieldTypes("audit_members1"), fieldTypes("audit_members"));
}

TEST_F(ArchivingTest, TenThousandRowsGoOutInThreeRangesAndComeBackEqual)
{
    addMember("Amina");
    // One transaction around all the inserts saves a commit for each of the ten thousand rows. It
    // is committed before the moves begin.
    engine::DbConnection.beginTrans();
    const char* names[] = {"Amina", "O'Hara", "عائشة", "Ali & Sons"};
    for (int i = 0; i < 10000; ++i) {
        // Spread over 2021-2023 and a little of 2024, at all hours, the last day of each year included.
        const core::DateTime day = core::DateTime::fromParts(2021, 1, 1).addDays(i % 1200);
        // Every seventh row keeps midnight, so some rows on a range's last day can go while later
        // ones that day stay. The day offsets repeat after 1200: 0 to 1094 fall in 2021 to 2023,
        // and 1095 to 1199 in 2024.
        const core::DateTime at = i % 7 == 0 ? day : core::DateTime::fromParts(day.date().year(), day.date().month(),
                                                                              day.date().day(), i % 24, i % 60, i % 59);
        // Four decimals, zeros included: row 123 gets 123 * 37 = 4551 and so "4551.0123". A move
        // that rounded the amount would show in the final dump.
        const QString amount = QString::number(i * 37 % 100000) + "." + QString::number(i % 10000).rightJustified(4, '0');
        // The values vary by row: three rows share a transaction number, every fifth total is
        // -1.5, and every third transactiondetail is Null. The remainders differ from column to
        // column, so the combinations vary as well.
        exec("insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, enteredon, "
             "enteredby, transactiondetail, paymentdetail, paymentmethod, gtype) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {db::Param::text(QString::fromUtf8(names[i % 4])), db::Param::lng(i / 3), db::Param::boolean(i % 2 == 0),
              db::Param::currency(core::Variant(amount)), db::Param::currency(core::Variant(i % 5 ? amount : QString("-1.5"))),
              db::Param::boolean(i % 11 != 0), db::Param::date(core::Variant(at)), db::Param::date(core::Variant(day)),
              db::Param::text("tester"), i % 3 ? db::Param::text(QString("note %1").arg(i)) : db::Param::text(core::Variant::null()),
              db::Param::text(i % 4 ? QString() : QString("cheque")), db::Param::text(QString::fromUtf8("نقداً")),
              db::Param::lng(i % 13)});
    }
    engine::DbConnection.commitTrans();
    const QStringList before = dump("ledger");
    ASSERT_EQ(before.size(), 10000);

    const int years[] = {2021, 2022, 2023};
    int moved = 0;
    for (int y : years)
        moved += browser::ArchiveRows("ledger", "ledger" + QString::number(y - 2020), core::DateTime::fromParts(y, 1, 1),
                                      core::DateTime::fromParts(y, 12, 31), QString::number(y));
    // Of the 10000 rows, 9160 are dated 2021 to 2023, and at most 25 of those fall on a 31
    // December, where a time after midnight keeps them back. At least 9135 therefore move, well
    // above the bound.
    EXPECT_GT(moved, 8000);
    EXPECT_EQ(count("ledger") + count("ledger1") + count("ledger2") + count("ledger3"), 10000);
    EXPECT_EQ(fieldTypes("ledger2"), fieldTypes("ledger"));
    // Returned in another order than they were archived. The rows keep their ids, so the dump
    // sorted by id comes out the same.
    for (const char* archive : {"ledger2", "ledger3", "ledger1"})
        browser::DeArchiveRows("ledger", archive);
    EXPECT_EQ(dump("ledger"), before);
    // The filter matches any table name that contains "ledger", so a count of 1 means all three
    // archives are gone.
    EXPECT_EQ(tableNames().filter("ledger").size(), 1);
    EXPECT_EQ(count("archives"), 0);
}

TEST_F(ArchivingTest, PicturesWithTheArchiveList)
{
    seed();
    const QString dir = QStringLiteral(BROWSER_SCREENSHOT_DIR);
    // Creates the missing parent folders too, and succeeds when the folder is already there.
    QDir().mkpath(dir);
    for (bool arabic : {false, true}) {
        auto& f = open("ledger", arabic);
        archiveMarch();
        const QString lang = arabic ? "ar" : "en";
        EXPECT_TRUE(saveScreenshot(f, dir + "/ledger_archived_" + lang + ".png"));
        chooseEntry(1);
        EXPECT_TRUE(saveScreenshot(f, dir + "/ledger1_shown_" + lang + ".png"));
        // The archive is put back at the end of each language, so the second pass again finds the
        // full ledger and the name ledger1 free for its picture.
        expectDeArchiveQuestions();
        ui.expectMsgBox(QString::fromUtf8(text::DeArchiveDone), vbOK);
        f.mnuDeArchive_Click();
        form->unload();
    }
}

}  // namespace
}  // namespace browser_test
