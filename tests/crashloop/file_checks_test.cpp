// The loop's checks find what a torn write would leave: a file holding one revenue
// edited once in the browser, one expense cancelled, one added member, one member edit
// and an archive of the share table, made whole and then damaged one way at a time. A check that
// passed a damaged file would make every clean run of the loop worthless.
#include "file_checks.h"
#include "fresh_file.h"
#include "names.h"
#include "startup/connection_strings.h"
#include "core/convert.h"
#include "data/connection.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace crashloop;

namespace {

const QString Key = QStringLiteral("checks-key");

// Fields are parted by tabs. A begin names what is asked, a done what came of it: the revenue
// begins with 100.00 and 4 members and ends with its number, 1. The archive stands last so that a
// test can cut its done line off the end.
const QByteArray WholeJournal = "ready\n"
                                "begin\trevenue\t100.00\t4\ndone\trevenue\t1\n"
                                "begin\tadd\tHeir1\ndone\tadd\tHeir1\n"
                                "begin\tedit\tOmar\tOmar#1\ndone\tedit\tOmar\tOmar#1\n"
                                "begin\tmodify\t1\t1\ndone\tmodify\t1\t1\n"
                                "begin\texpense\t8.00\t1\ndone\texpense\t2\n"
                                "begin\tdelete\t2\ndone\tdelete\t2\n"
                                "begin\tarchive\tledger\tledger1\ndone\tarchive\tledger\tledger1\n";

// Builds a file by plain SQL that matches WholeJournal step by step, so each test starts from a
// file the checks should pass. cn stays open between checks.
class FileChecks : public ::testing::Test {
protected:
    // The statements follow the journal's order, and each change is written whole: rows, audit
    // rows and counter. A new step in the journal needs its rows here as well, or the whole file
    // no longer passes.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(MakeFreshFile(dir.path(), Key, base));
        cn.open(engine::ConnectionStringFor(path(), Key));
        // Transaction 1: a revenue of 100.00 over the four seeded members.
        exec("update settings set sn = 1");
        exec("insert into [general] (transactionid, amount, creditordebit, valid) values (1, 100, true, true)");
        // 12.5 + 35 + 35 + 17.5 is 100, the amount of the transaction, in four rows for the
        // journal's 4 members.
        const char* shares[][2] = {{"Amina", "12.5"}, {"Khalid", "35"}, {"Omar", "35"}, {"Layla", "17.5"}};
        for (const auto& s : shares)
            exec(QString("insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid) "
                         "values ('%1', 1, true, %2, 100, true)").arg(s[0], s[1]));
        // Heir1 added; Omar edited once, his share rows following the new name.
        exec("insert into members (name, sex, relation, [group], valid) values ('Heir1', 1, 2, 1, true)");
        exec("insert into audit_members (name, updatetype) values ('Heir1', 'add')");
        // The audit row keeps the old name and no title, the state before the edit.
        exec("insert into audit_members (name, updatetype) values ('Omar', 'edit')");
        exec("update members set name = 'Omar#1', title = 'v1' where name = 'Omar'");
        // Without this the shares would name Omar, who is no longer a member.
        exec("update ledger set name = 'Omar#1' where name = 'Omar'");
        // The revenue's detail edited in the browser; transaction 2, an expense, cancelled.
        exec("insert into audit_general (transactionid, transactiondetail, updatetype) values (1, 'rent', 'Modified')");
        // The audit row above holds 'rent', which counts as no edit; 'edit 1' counts as one and
        // must stand in the shares too.
        exec("update [general] set transactiondetail = 'edit 1' where transactionid = 1");
        exec("update ledger set transactiondetail = 'edit 1' where transactionid = 1");
        // The counter must equal the highest transaction number, which becomes 2.
        exec("update settings set sn = 2");
        // Entered already cancelled, valid being false in the transaction and its share alike; the
        // Deleted audit row below accounts for it.
        exec("insert into [general] (transactionid, amount, creditordebit, valid) values (2, 8, false, false)");
        exec("insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid) "
             "values ('Heir1', 2, false, 8, 8, false)");
        exec("insert into audit_general (transactionid, updatetype, valid) values (2, 'Deleted', true)");
        // The share table moved into its archive ledger1.
        exec("select * into ledger1 from ledger");
        // The shares are now in ledger1 alone; left here too, they would be read twice.
        exec("delete from ledger");
        exec("insert into archives ([table], [archive], [interval]) values ('ledger', 'ledger1', 'all')");
        journal = Journal::parse(WholeJournal);
    }
    void TearDown() override { cn.close(); }

    QString path() const { return QDir(dir.path()).filePath(DbFileName); }
    void exec(const QString& sql) { cn.execute(sql); }
    // Closes the connection so that CheckFile opens the file by itself, then opens it again for
    // the statements a test runs next.
    Verdict check()
    {
        cn.close();
        const Verdict v = CheckFile(path(), Key, journal, base);
        cn.open(engine::ConnectionStringFor(path(), Key));
        return v;
    }

    QTemporaryDir dir;
    Baseline base;
    db::Connection cn;
    Journal journal;
};

TEST_F(FileChecks, AWholeFilePasses)
{
    const Verdict v = check();
    EXPECT_FALSE(v.damaged);
    EXPECT_EQ(v.partial, QStringList());
}

TEST_F(FileChecks, EachTornWriteIsFound)
{
    struct Damage { const char* what; QStringList sql; };
    // Statements run in order. Those on shares aim mostly at ledger1, because the rows were moved
    // there. Khalid's 36 in place of 35 makes the sum 101, far outside the rounding allowed for
    // four rows.
    const Damage damages[] = {
        {"a share row lost", {"delete from ledger1 where name = 'Layla'"}},
        {"the transaction row lost", {"delete from [general]"}},
        {"the counter not advanced", {"update settings set sn = 0"}},
        {"a share of another amount", {"update ledger1 set amount = 36 where name = 'Khalid'"}},
        {"the rename not carried to the shares", {"update ledger1 set name = 'Omar' where name = 'Omar#1'"}},
        {"an edit without its audit row", {"delete from audit_members where updatetype = 'edit'"}},
        {"an audit row without its edit", {"update members set name = 'Omar', title = null where name = 'Omar#1'",
                                           "update ledger1 set name = 'Omar' where name = 'Omar#1'"}},
        {"an add without its audit row", {"delete from audit_members where updatetype = 'add'"}},
        {"a member added and lost", {"delete from members where name = 'Heir1'",
                                     "delete from audit_members where updatetype = 'add'"}},
        {"a revenue without a begin", {"update settings set sn = 3",
                                       "insert into [general] (transactionid, amount, creditordebit) values (3, 5, true)",
                                       "insert into ledger (name, transactionid, creditordebit, amount, totalamount) "
                                       "values ('Amina', 3, true, 5, 5)"}},
        {"an archive listed and missing", {"insert into archives ([table], [archive]) values ('general', 'general1')"}},
        {"an archive not listed", {"select * into general1 from [general] where 1 = 0"}},
        {"an archive made and not listed", {"delete from archives"}},
        {"an archive given back twice", {"insert into ledger select * from ledger1"}},
        {"a browser edit only on the transaction row", {"update ledger1 set transactiondetail = 'rent'"}},
        {"a browser edit without its audit row", {"delete from audit_general where updatetype = 'Modified'"}},
        {"a browser edit undone with its audit row kept",
         {"update [general] set transactiondetail = 'rent'", "update ledger1 set transactiondetail = 'rent'"}},
        {"a delete that missed the shares", {"update ledger1 set valid = true where transactionid = 2"}},
        {"a delete without its audit row", {"delete from audit_general where updatetype = 'Deleted'"}},
        {"a delete reported done and not there",
         {"update [general] set valid = true", "update ledger1 set valid = true",
          "delete from audit_general where updatetype = 'Deleted'"}},
        {"a transaction both archived and in its base table",
         {"select * into general1 from [general]",
          "insert into archives ([table], [archive]) values ('general', 'general1')"}},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Each damage on a file of its own, made from the whole one.
        cn.close();
        // Copied while the connection is closed. QFile::copy does not overwrite, so an older copy
        // is removed first, and so is the damaged file before the whole one comes back.
        const QString whole = path() + ".whole";
        QFile::remove(whole);
        ASSERT_TRUE(QFile::copy(path(), whole));
        cn.open(engine::ConnectionStringFor(path(), Key));
        for (const QString& sql : d.sql)
            exec(sql);
        const Verdict v = check();
        // EXPECT lets the loop go on to put the whole file back and try the next damage.
        EXPECT_FALSE(v.partial.isEmpty());
        cn.close();
        ASSERT_TRUE(QFile::remove(path()));
        ASSERT_TRUE(QFile::copy(whole, path()));
        cn.open(engine::ConnectionStringFor(path(), Key));
    }
}

TEST_F(FileChecks, TheCutChangeMayBeThereWholeOrNotAtAll)
{
    // The archive is the step cut: begun, never reported done.
    journal = Journal::parse(WholeJournal.left(WholeJournal.lastIndexOf("done\tarchive")));
    // ledger1 is there and listed, but the journal ends at its begin, so the archive counts as the
    // cut change kept whole.
    Verdict v = check();
    EXPECT_EQ(v.partial, QStringList());
    EXPECT_TRUE(v.inFlightKept);

    // The archive is undone by hand, with the rows copied back before their table is dropped. The
    // empty list then matches the journal's done steps, so nothing was kept.
    exec("insert into ledger select * from ledger1");
    exec("drop table ledger1");
    exec("delete from archives");
    v = check();
    EXPECT_EQ(v.partial, QStringList());
    EXPECT_FALSE(v.inFlightKept);

    // Half of it is neither.
    exec("select * into ledger1 from ledger where 1 = 0");
    // An empty ledger1 stands in the file without being listed, which is neither state.
    EXPECT_FALSE(check().partial.isEmpty());
}

TEST_F(FileChecks, AFileTheEngineCannotReadIsDamaged)
{
    cn.close();
    QFile f(path());
    // ReadWrite keeps the contents, so only the 2000 bytes from offset 4196 change and the rest of
    // the file stays as it was.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(4096 + 100);
    f.write(QByteArray(2000, '\x5a'));
    f.close();
    EXPECT_TRUE(CheckFile(path(), Key, journal, base).damaged);
    cn.open(engine::ConnectionStringFor(path(), Key));
}

}  // namespace
