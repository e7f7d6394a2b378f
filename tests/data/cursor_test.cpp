// The recordset as a cursor over many rows: values read a page at a time (pages made
// small here, so that thirty rows cross many of them and most pages are let go), moves,
// positions, filters and finds over them, clones that share the rows, optimistic saves
// that refuse to overwrite a row changed meanwhile, listeners across moves, and the
// field types callers declare.
#include "fixture.h"
#include "core/convert.h"
#include "core/error.h"
#include "data/recordset_p.h"

using namespace db;
using fixture::DataTest;
using fixture::errorOf;
using fixture::show;

namespace {

class Cursor : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        savedPage = rs::PageRows;
        savedHeld = rs::HeldPages;
        rs::PageRows = 4;
        rs::HeldPages = 2;
        // Thirty rows: every third one invalid, names cycling over three members.
        cn.beginTrans();
        const char* names[] = {"Huda", "Omar", "Sara"};
        for (int i = 1; i <= 30; ++i)
            cn.execute("insert into ledger (name, transactionid, valid, creditordebit, amount) values (?, ?, ?, ?, ?)",
                       {Param::text(names[i % 3]), Param::lng(i), Param::boolean(i % 3 != 0), Param::boolean(i % 2 == 0),
                        Param::currency(i * 10)});
        cn.commitTrans();
    }
    void TearDown() override
    {
        rs::PageRows = savedPage;
        rs::HeldPages = savedHeld;
        DataTest::TearDown();
    }
    static QList<int> walk(Recordset& r, const char* field = "transactionid")
    {
        QList<int> out;
        for (r.moveFirst(); !r.eof(); r.moveNext()) out << core::CLng(r.field(field).value());
        return out;
    }
    static QList<int> range(int from, int to, int step = 1)
    {
        QList<int> out;
        for (int i = from; step > 0 ? i <= to : i >= to; i += step) out << i;
        return out;
    }
    int savedPage = 0, savedHeld = 0;
};

TEST_F(Cursor, WalksAndJumpsAcrossPagesInTheQuerysOrder)
{
    struct Case { const char* sql; QList<int> order; };
    const Case cases[] = {
        {"select * from ledger", range(1, 30)},
        {"select transactionid, name from ledger order by transactionid desc", range(30, 1, -1)},
        // An alias the table does not have: the keys are read through the query itself.
        {"select transactionid as t, amount from ledger where t > 20 order by t", range(21, 30)},
        {"select id, (select count(*) from members) as n, transactionid from ledger where transactionid <= 12",
         range(1, 12)},
        // Rowids far apart: a page is read by its list of rowids, not as a range.
        {"select * from ledger where transactionid in (2, 9, 17, 25, 26, 30, 1) order by transactionid",
         QList<int>({1, 2, 9, 17, 25, 26, 30})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        Recordset r;
        r.open(c.sql, &cn, adOpenStatic, adLockOptimistic);
        const char* field = QString(c.sql).contains(" as t") ? "t" : "transactionid";
        EXPECT_EQ(r.recordCount(), c.order.size());
        EXPECT_EQ(walk(r, field), c.order);
        r.setAbsolutePosition(7);
        EXPECT_EQ(core::CLng(r.field(field).value()), c.order[6]);
        r.moveLast();
        EXPECT_EQ(core::CLng(r.field(field).value()), c.order.last());
        EXPECT_EQ(core::CLng(r.viewValue(2, r.field(field).index())), c.order[2]);
    }
}

TEST_F(Cursor, ParametersReachEveryPageRead)
{
    Recordset r;
    r.open("select * from ledger where transactionid > ? and name = ?", &cn, adOpenStatic, adLockReadOnly, adCmdText,
           {Param::lng(5), Param::text("omar")});
    EXPECT_EQ(walk(r), QList<int>({7, 10, 13, 16, 19, 22, 25, 28}));
}

TEST_F(Cursor, FiltersAndFindsReadWholeColumnsAndSeeEditsNotYetSaved)
{
    Recordset r;
    r.open("select * from ledger", &cn, adOpenStatic, adLockOptimistic);
    struct FilterCase { const char* filter; long count; int first; };
    const FilterCase cases[] = {
        {"(valid = true)", 20, 1},
        {"(valid = false) and (creditordebit = true)", 5, 6},
        {"( name='huda'  or  name='sara' ) and (valid = true)", 10, 2},
        {"name like 'o*'", 10, 1},
        {"transactionid >= 25", 6, 25},
        {"", 30, 1},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.filter);
        r.setFilter(c.filter);
        EXPECT_EQ(r.recordCount(), c.count);
        EXPECT_EQ(r.absolutePosition(), 1);
        EXPECT_EQ(core::CLng(r.field("transactionid").value()), c.first);
    }
    // Rows in an order of their own take the values read in the table's order.
    Recordset down;
    down.open("select * from ledger order by transactionid desc", &cn, adOpenStatic, adLockReadOnly);
    down.setFilter("(valid = false) and (creditordebit = true)");
    EXPECT_EQ(walk(down), QList<int>({30, 24, 18, 12, 6}));
    down.setFilter("name = 'sara'");
    EXPECT_EQ(down.recordCount(), 10);
    EXPECT_EQ(core::CLng(down.field("transactionid").value()), 29);

    // A sort reads one column of the rows shown, in their order, in one pass.
    r.setFilter("transactionid >= 25");
    QList<int> read;
    for (const core::Variant& v : r.columnValues(r.field("transactionid").index())) read << core::CLng(v);
    EXPECT_EQ(read, range(25, 30));
    r.setFilter("");
    r.find("transactionid = 17");
    EXPECT_EQ(r.absolutePosition(), 17);
    r.find("transactionid = 3");   // forward only
    EXPECT_TRUE(r.eof());

    // A change held by the row counts before it is saved, and after.
    r.setAbsolutePosition(2);
    r.field("valid") = false;
    r.setFilter("(valid = false)");
    EXPECT_EQ(r.recordCount(), 11);
    r.update();
    r.setFilter("(valid = true)");
    EXPECT_EQ(r.recordCount(), 19);
    EXPECT_EQ(column("select count(*) as n from ledger where valid = false", "n"), QStringList({"11"}));
}

// A sort's one pass over a column gives each row shown its value once, by its place
// among the rows shown: from the file for the rows not held, from the row itself for
// one being changed, whatever order the query has.
TEST_F(Cursor, AColumnPassGivesEachRowShownItsValueOnce)
{
    for (const bool down : {false, true}) {
        SCOPED_TRACE(down ? "descending" : "as stored");
        Recordset r;
        r.open(down ? "select * from ledger order by transactionid desc" : "select * from ledger", &cn, adOpenStatic,
               adLockOptimistic);
        r.setFilter("(valid = true)");
        r.setAbsolutePosition(3);
        r.field("transactionid") = 1000;
        QList<int> expected;
        for (int i = 1; i <= 30; ++i)
            if (i % 3 != 0) expected << i;
        if (down) std::reverse(expected.begin(), expected.end());
        expected[2] = 1000;
        QList<int> seen(20, 0), visits(20, 0);
        r.forEachColumnValue(r.field("transactionid").index(), [&](int row, const core::Variant& v) {
            ASSERT_TRUE(row >= 0 && row < 20);
            seen[row] = core::CLng(v);
            ++visits[row];
        });
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(visits, QList<int>(20, 1));
        r.cancelUpdate();
    }
}

TEST_F(Cursor, HoldsTheRowsItWasOpenedWithAndReadsTheirValuesAsStored)
{
    Recordset r;
    r.open("select transactionid, amount from ledger", &cn, adOpenStatic, adLockReadOnly);
    cn.execute("insert into ledger (transactionid) values (99)");
    cn.execute("update ledger set amount = 1 where transactionid = 30");
    EXPECT_EQ(r.recordCount(), 30);
    r.moveLast();   // a page not read before: the value the file holds now
    EXPECT_EQ(show(r.field("amount").value()), "1");
    r.requery();
    EXPECT_EQ(r.recordCount(), 31);

    cn.execute("delete from ledger where transactionid = 1");
    r.resync();
    EXPECT_TRUE(r.field("amount").value().isNull());   // gone from the file: shown empty
}

TEST_F(Cursor, ACloneSharesTheRowsAndKeepsThemWhenTheOriginalMovesOn)
{
    Recordset r;
    r.open("select * from ledger order by transactionid", &cn, adOpenStatic, adLockOptimistic);
    r.setFilter("(valid = true)");
    Recordset copy = r.clone();
    EXPECT_EQ(copy.recordCount(), 20);
    copy.setFilter("");
    EXPECT_EQ(copy.recordCount(), 30);
    EXPECT_EQ(r.recordCount(), 20);   // each keeps its own filter and position

    // One set of rows: what one saves, the other shows.
    r.moveFirst();
    r.field("name") = QString("Zaid");
    r.update();
    copy.moveFirst();
    EXPECT_EQ(copy.field("name").value().asString(), "Zaid");

    // The date view's way: keep a clone, show other rows, take the clone back.
    const core::Variant mark = copy.bookmark();
    r.close();
    r.open("select * from ledger where transactionid > 28", &cn, adOpenStatic, adLockOptimistic);
    EXPECT_EQ(r.recordCount(), 2);
    EXPECT_EQ(walk(copy), range(1, 30));
    r = copy.clone();
    EXPECT_EQ(r.recordCount(), 30);
    r.setBookmark(mark);
    EXPECT_EQ(r.absolutePosition(), 1);
}

// Clones over all the rows: a row one of them adds stays with it until the other shows
// its rows again, and a new row given up leaves neither of them.
TEST_F(Cursor, ARowAddedByOneCloneReachesTheOtherOnlyWhenItShowsItsRowsAgain)
{
    Recordset r;
    r.open("select * from ledger order by transactionid", &cn, adOpenStatic, adLockOptimistic);
    Recordset copy = r.clone();

    for (const char* filter : {"", "transactionid > 0"}) {
        SCOPED_TRACE(filter);
        r.addNew();
        r.field("transactionid") = 31;
        EXPECT_EQ(r.recordCount(), 31);
        EXPECT_EQ(copy.recordCount(), 30);
        copy.setFilter(filter);
        EXPECT_EQ(copy.recordCount(), 31);
        r.cancelUpdate();
        EXPECT_EQ(walk(r), range(1, 30));
        EXPECT_EQ(walk(copy), range(1, 30));
        copy.setFilter("");
    }

    r.addNew();
    r.field("transactionid") = 32;
    r.update();
    EXPECT_EQ(walk(copy), range(1, 30));
    copy.setFilter("");
    EXPECT_EQ(walk(copy), range(1, 30) << 32);
    EXPECT_EQ(walk(r), range(1, 30) << 32);
}

TEST_F(Cursor, AnOptimisticSaveRefusesARowChangedMeanwhile)
{
    Recordset first, second;
    first.open("select * from ledger where transactionid = 4", &cn, adOpenStatic, adLockOptimistic);
    second.open("select * from ledger where transactionid = 4", &cn, adOpenStatic, adLockOptimistic);
    first.field("name") = QString("First");
    second.field("name") = QString("Second");
    first.update();
    EXPECT_EQ(errorOf([&] { second.update(); }), err::RowChanged);
    EXPECT_EQ(second.editMode(), adEditInProgress);
    EXPECT_EQ(column("select name from ledger where transactionid = 4", "name"), QStringList({"First"}));
    second.cancelUpdate();
    second.resync();
    EXPECT_EQ(second.field("name").value().asString(), "First");
    second.field("name") = QString("Second");
    second.update();
    EXPECT_EQ(column("select name from ledger where transactionid = 4", "name"), QStringList({"Second"}));

    // Only the columns a save changes are compared: another column changed meanwhile
    // is no conflict, and stays as the other saved it.
    first.resync();
    first.field("amount") = 5;
    second.field("valid") = false;
    first.update();
    second.update();
    EXPECT_EQ(column("select amount, valid from ledger where transactionid = 4", "amount"), QStringList({"5"}));
    EXPECT_EQ(column("select amount, valid from ledger where transactionid = 4", "valid"), QStringList({"False"}));

    // A letter case changed by another user is a change.
    first.resync();
    first.field("name") = QString("x");
    cn.execute("update ledger set name = 'SECOND' where transactionid = 4");
    EXPECT_EQ(errorOf([&] { first.update(); }), err::RowChanged);
}

TEST_F(Cursor, ListenersStayWithTheObjectAndHearWhenItGoes)
{
    struct Log : RecordsetListener {
        QStringList heard;
        void rowsChanged(Recordset& r) override { heard << QString("rows %1").arg(r.isOpen() ? r.recordCount() : -1); }
        void recordsetGone(Recordset&) override { heard << "gone"; }
    } shown, other;
    auto r = std::make_unique<Recordset>();
    r->addListener(&shown);
    r->open("select * from ledger where transactionid <= 3", &cn, adOpenStatic, adLockReadOnly);
    Recordset saved = r->clone();
    saved.addListener(&other);
    saved.setFilter("transactionid = 2");
    r->close();
    r->open("select * from ledger", &cn, adOpenStatic, adLockReadOnly);
    shown.heard.clear();
    *r = saved.clone();
    EXPECT_EQ(shown.heard, QStringList({"rows 1"}));
    EXPECT_EQ(r->recordCount(), 1);
    r->setFilter("");
    EXPECT_EQ(r->recordCount(), 3);
    EXPECT_EQ(shown.heard.last(), "rows 3");

    // Moved from, a recordset keeps its own listeners and tells them it is closed.
    other.heard.clear();
    Recordset taken = std::move(saved);
    EXPECT_EQ(other.heard, QStringList({"rows -1"}));
    EXPECT_TRUE(taken.isOpen());
    r.reset();
    EXPECT_EQ(shown.heard.last(), "gone");
}

TEST_F(Cursor, DeclaredTypesAnswerForExpressionColumns)
{
    Recordset r;
    r.open("select name, (select 'x') as caption, transactionid * 2 as twice from ledger", &cn, adOpenStatic,
           adLockReadOnly);
    EXPECT_EQ(r.field("twice").type(), adInteger);
    r.declareFieldTypes({0, adVarWChar, adCurrency});
    EXPECT_EQ(r.field("name").type(), adVarWChar);
    EXPECT_EQ(r.field("caption").type(), adVarWChar);
    EXPECT_EQ(r.field("twice").type(), adCurrency);
    EXPECT_EQ(r.field("twice").definedSize(), 8);
    r.close();
    r.open("select transactionid * 2 as twice from ledger", &cn, adOpenStatic, adLockReadOnly);
    EXPECT_EQ(r.field("twice").type(), adInteger);
}

}  // namespace
