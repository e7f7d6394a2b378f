// Connections: the connection string, reopening, parameters, nested transactions,
// several connections to one file, and the table list.
#include "fixture.h"
#include "core/error.h"
#include "data/wal_checkpointer.h"
#include <QFileInfo>
#include <algorithm>

using namespace db;
using fixture::DataTest;

namespace {

// Exercises the connection layer against real database files through the fixture's open connection
// cn. Most tests write through cn and then read back what the file holds, by cn itself or by a
// second Connection where only committed rows should show. The tests that close cn reopen it
// before counting rows. Expected row counts start from an empty members table, so a statement that
// slips through where a refusal is expected shows up as a wrong count.
class Connections : public DataTest {};

TEST(ConnectionStrings, ReadThePathAndThePassword)
{
    auto cs = ConnectionString::parse("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/tmp/a b/tolvane.mdb;"
                                      "Jet OLEDB:Database Password=secret");
    EXPECT_EQ(cs.path, "/tmp/a b/tolvane.mdb");
    EXPECT_EQ(cs.password, "secret");
    // Inside double quotes a semicolon does not end the value and a doubled quote stands for one,
    // so "a;b""c" reads as a;b"c.
    cs = ConnectionString::parse("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb;Jet OLEDB:Database Password=\"a;b\"\"c\"");
    EXPECT_EQ(cs.password, "a;b\"c");
    // A string without a Data Source names no file and is refused at parsing, not later at
    // opening.
    EXPECT_THROW(ConnectionString::parse("Provider=Microsoft.Jet.OLEDB.4.0"), core::Error);
}

TEST_F(Connections, CloseAndReopenTheSameObjectOnAnotherFile)
{
    EXPECT_EQ(cn.state(), adStateOpen);
    // Opening an open connection is an error; it has to be closed first, even for the same file.
    EXPECT_THROW(cn.open(connString), core::Error);
    const QString tutorial = dir.filePath("testdb.mdb");
    Database::create(tutorial, password, fixture::schema());
    // Set before the close, so that the check further down shows the setting outlives both the
    // close and the opening on another file.
    cn.setCursorLocation(adUseClient);
    cn.close();
    EXPECT_EQ(cn.state(), adStateClosed);
    EXPECT_THROW(cn.execute("delete from members"), core::Error);
    cn.open(fixture::connectionString(tutorial, password));
    cn.execute("insert into members (name) values ('Tutorial')");
    EXPECT_EQ(cn.path(), tutorial);
    EXPECT_EQ(cn.cursorLocation(), adUseClient);
    cn.close();
    cn.open(connString);
    // The row written above went into the tutorial file, so the first file still has no members.
    EXPECT_EQ(count("members"), 0);
}

TEST_F(Connections, ValuesTravelAsParameters)
{
    // The text would end the literal and drop the table if it were pasted into the SQL. Bound as a
    // value it is stored and found again unchanged.
    const QString name = "O'Brien'); drop table members; --";
    cn.execute("insert into members (name) values (?)", {Param::text(name)});
    EXPECT_EQ(column("select name from members where name=?", "name", {Param::text(name)}), QStringList({name}));
    EXPECT_THROW(cn.execute("insert into members (name) values (?)", {}), core::Error);
    EXPECT_THROW(cn.execute("insert into members (name) values (?)", {Param::text("a"), Param::text("b")}), core::Error);
    EXPECT_THROW(cn.execute("select * from nosuchtable"), core::Error);
    // A second statement is refused, not skipped.
    EXPECT_THROW(cn.execute("delete from members where name = ?; delete from members", {Param::text("x")}), core::Error);
    // One row is left, O'Brien: had the second statement of the refused pair run, the count would
    // be 0.
    EXPECT_EQ(count("members"), 1);
    // A closing semicolon alone does not make a second statement; the return value is the number
    // of rows changed.
    EXPECT_EQ(cn.execute("update members set sex = 1;"), 1);
}

TEST_F(Connections, TransactionsNestAndRollBackExactly)
{
    // beginTrans returns the level just entered, 1 for the outermost and 2 for the one nested in
    // it.
    EXPECT_EQ(cn.beginTrans(), 1);
    cn.execute("insert into members (name) values ('Outer')");
    EXPECT_EQ(cn.beginTrans(), 2);
    cn.execute("insert into members (name) values ('Inner')");
    cn.rollbackTrans();
    EXPECT_EQ(cn.transactionLevel(), 1);
    EXPECT_EQ(column("select name from members", "name"), QStringList({"Outer"}));   // its own uncommitted rows
    cn.commitTrans();
    EXPECT_FALSE(cn.inTransaction());
    EXPECT_EQ(count("members"), 1);

    // Creating a table belongs to the transaction as much as deleting rows does: the rollback
    // brings Outer back and takes scratch away.
    cn.beginTrans();
    cn.execute("delete from members");
    cn.execute("create table scratch (x LONG)");
    cn.rollbackTrans();
    EXPECT_EQ(count("members"), 1);
    for (const TableInfo& t : cn.tables()) EXPECT_NE(t.name, "scratch");

    // The error's number is checked here, which EXPECT_THROW cannot do; FAIL covers the case where
    // nothing is thrown.
    try {
        cn.commitTrans();
        FAIL();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.number(), err::NoTransaction);
    }
    EXPECT_THROW(cn.rollbackTrans(), core::Error);
}

TEST_F(Connections, ARollbackThatFailsLeavesNoTransactionForLaterWritesToLandIn)
{
    // Failed rollbacks, at the outermost level and inside a nested one.
    for (const int levels : {1, 2}) {
        SCOPED_TRACE(levels);
        // On the second pass the row is written at level 2, so the failing rollback is that of the
        // inner transaction.
        for (int l = 0; l < levels; ++l) cn.beginTrans();
        cn.execute("insert into members (name) values ('Lost')");
        db::rollbackFault() = [] { throw core::Error(core::err::EngineRefused, "The rollback failed as well."); };
        EXPECT_THROW(cn.rollbackTrans(), core::Error);
        // The fault is cleared at once, so that it strikes one rollback only.
        db::rollbackFault() = {};
        EXPECT_TRUE(cn.isOpen());
        // Even with two levels open, one failed rollback ends them all, unlike a successful inner
        // rollback, which leaves level 1. If a level stayed open, the next beginTrans would be
        // nested and its commit would not reach the file.
        EXPECT_FALSE(cn.inTransaction());
        // A later change stands on its own, committed, as another connection sees it.
        cn.beginTrans();
        cn.execute("insert into members (name) values ('Kept')");
        cn.commitTrans();
        Connection other;
        other.open(connString);
        Recordset rs;
        rs.open("select name from members", &other, adOpenStatic, adLockReadOnly);
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.field("name").value().asString(), "Kept");
        rs.close();
        // Empties the table for the next pass, which again expects exactly one row.
        cn.execute("delete from members");
    }
}

TEST_F(Connections, SeveralConnectionsShareOneFile)
{
    Connection other;
    other.open(connString);
    cn.execute("insert into members (name) values ('Huda')");
    // The row is stored as Huda and matched by huda: text comparison ignores letter case.
    EXPECT_EQ(other.execute("update members set sex=2 where name='huda'"), 1);
    Recordset rs;
    rs.open("select * from members", connString, adOpenStatic, adLockOptimistic);
    // Opened from a string instead of a Connection, the recordset holds a connection of its own:
    // cn, other and its own make 3. Closing it brings the count back to 2.
    EXPECT_EQ(Database::openConnections(path), 3);
    cn.beginTrans();
    cn.execute("insert into members (name) values ('Omar')");
    cn.commitTrans();
    // The recordset still stands on Huda, its only row when it was opened; the commit of Omar in
    // between must not hinder this save.
    rs.field("title") = QString("Mrs");
    rs.update();
    rs.close();
    EXPECT_EQ(Database::openConnections(path), 2);
    EXPECT_EQ(column("select title from members where name='Huda'", "title"), QStringList({"Mrs"}));
}

TEST_F(Connections, TheTableListIsOrderedByTypeThenNameAsText)
{
    // Made out of order on purpose. Compared as text, ledger10 comes before ledger2, where a
    // numeric order would put it last.
    for (const char* t : {"ledger2", "ledger10", "ledger1"})
        cn.execute(QString("select * into [%1] from [ledger]").arg(t));
    cn.execute("insert into details (detailen) values ('x')");
    QStringList tables, system;
    QString lastType;
    for (const TableInfo& t : cn.tables()) {
        EXPECT_GE(t.type, lastType);
        lastType = t.type;
        (t.type == "TABLE" ? tables : system) << t.name;
    }
    EXPECT_EQ(tables, QStringList({"audit_users", "details", "general", "ledger", "ledger1", "ledger10", "ledger2",
                                   "members", "settings", "users"}));
    EXPECT_TRUE(system.contains("sqlite_sequence"));
}

// A long run of small commits, as the tutorial's generator makes: the journal is copied
// back into the file as the run goes, never grows past its bound, and is gone when the
// connection closes, every row in the file.
TEST_F(Connections, AWriteAheadJournalIsCopiedBackAsCommitsGoOn)
{
    cn.useWriteAheadJournal();
    cn.execute("create table wide (t TEXT)");
    const QString wal = path + "-wal";
    const qint64 fileBefore = QFileInfo(path).size();
    // Rows of about a page each; the run writes past the bound at which the writer
    // copies what the thread has left.
    const QString text(3000, QChar('x'));
    constexpr int Commits = 1400, RowsEach = 8;
    // A write-ahead journal has a 32-byte header and, for each page, a 24-byte frame header before
    // the 4096 bytes. The 4 * RowsEach term leaves 32 pages of slack over the writer's threshold,
    // for the commit that crosses it.
    const qint64 bound = qint64(WalCheckpointer::WriterCopiesAtPages + 4 * RowsEach) * (4096 + 24) + 32;
    qint64 largest = 0;
    for (int k = 0; k < Commits; ++k) {
        cn.beginTrans();
        for (int r = 0; r < RowsEach; ++r) cn.execute("insert into wide (t) values (?)", {Param::text(text)});
        cn.commitTrans();
        // Measured after every commit, because the peak matters and not the size at the end.
        largest = std::max(largest, QFileInfo(wal).size());
    }
    EXPECT_GT(largest, 0);
    EXPECT_LE(largest, bound);
    // Checked while the connection is still open, so the growth comes from copying during the run
    // and not from the close. Half of 11200 pages, about 23 MB, is asked for, as the last commits
    // may still be in the journal.
    EXPECT_GT(QFileInfo(path).size(), fileBefore + qint64(Commits) * RowsEach * 4096 / 2);
    cn.close();
    EXPECT_FALSE(QFileInfo::exists(wal));
    EXPECT_FALSE(QFileInfo::exists(path + "-shm"));
    cn.open(connString);
    // With the journal file gone, the 11200 rows can only come from the database file itself.
    EXPECT_EQ(count("wide"), Commits * RowsEach);
}

}  // namespace
