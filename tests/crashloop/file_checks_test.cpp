// The loop's checks find what a torn write would leave: a file holding one revenue, one
// added member and one edit, made whole and then damaged one way at a time. A check that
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

class FileChecks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(MakeFreshFile(dir.path(), Key, base));
        cn.open(engine::ConnectionStringFor(path(), Key));
        // Transaction 1: a revenue of 100.00 over the four seeded members.
        exec("update settings set sn = 1");
        exec("insert into [general] (transactionid, amount, creditordebit, valid) values (1, 100, true, true)");
        const char* shares[][2] = {{"Amina", "12.5"}, {"Khalid", "35"}, {"Omar", "35"}, {"Layla", "17.5"}};
        for (const auto& s : shares)
            exec(QString("insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid) "
                         "values ('%1', 1, true, %2, 100, true)").arg(s[0], s[1]));
        // Heir1 added; Omar edited once, his share rows following the new name.
        exec("insert into members (name, sex, relation, [group], valid) values ('Heir1', 1, 2, 1, true)");
        exec("insert into audit_members (name, updatetype) values ('Heir1', 'add')");
        exec("insert into audit_members (name, updatetype) values ('Omar', 'edit')");
        exec("update members set name = 'Omar#1', title = 'v1' where name = 'Omar'");
        exec("update ledger set name = 'Omar#1' where name = 'Omar'");
        journal = Journal::parse("ready\n"
                                 "begin\trevenue\t100.00\t4\ndone\trevenue\t1\n"
                                 "begin\tadd\tHeir1\ndone\tadd\tHeir1\n"
                                 "begin\tedit\tOmar\tOmar#1\ndone\tedit\tOmar\tOmar#1\n");
    }
    void TearDown() override { cn.close(); }

    QString path() const { return QDir(dir.path()).filePath(DbFileName); }
    void exec(const QString& sql) { cn.execute(sql); }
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
    const Damage damages[] = {
        {"a share row lost", {"delete from ledger where name = 'Layla'"}},
        {"the transaction row lost", {"delete from [general]"}},
        {"the counter not advanced", {"update settings set sn = 0"}},
        {"a share of another amount", {"update ledger set amount = 36 where name = 'Khalid'"}},
        {"the rename not carried to the shares", {"update ledger set name = 'Omar' where name = 'Omar#1'"}},
        {"an edit without its audit row", {"delete from audit_members where updatetype = 'edit'"}},
        {"an audit row without its edit", {"update members set name = 'Omar', title = null where name = 'Omar#1'",
                                           "update ledger set name = 'Omar' where name = 'Omar#1'"}},
        {"an add without its audit row", {"delete from audit_members where updatetype = 'add'"}},
        {"a member added and lost", {"delete from members where name = 'Heir1'",
                                     "delete from audit_members where updatetype = 'add'"}},
        {"a revenue without a begin", {"update settings set sn = 2",
                                       "insert into [general] (transactionid, amount, creditordebit) values (2, 5, true)",
                                       "insert into ledger (name, transactionid, creditordebit, amount, totalamount) "
                                       "values ('Amina', 2, true, 5, 5)"}},
        {"an archive listed and missing", {"insert into archives ([table], [archive]) values ('general', 'general1')"}},
        {"an archive not listed", {"select * into ledger1 from ledger where 1 = 0"}},
        {"a transaction both archived and in its base table",
         {"select * into general1 from [general]",
          "insert into archives ([table], [archive]) values ('general', 'general1')"}},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Each damage on a file of its own, made from the whole one.
        cn.close();
        const QString whole = path() + ".whole";
        QFile::remove(whole);
        ASSERT_TRUE(QFile::copy(path(), whole));
        cn.open(engine::ConnectionStringFor(path(), Key));
        for (const QString& sql : d.sql)
            exec(sql);
        const Verdict v = check();
        EXPECT_FALSE(v.partial.isEmpty());
        cn.close();
        ASSERT_TRUE(QFile::remove(path()));
        ASSERT_TRUE(QFile::copy(whole, path()));
        cn.open(engine::ConnectionStringFor(path(), Key));
    }
}

TEST_F(FileChecks, TheCutChangeMayBeThereWholeOrNotAtAll)
{
    journal = Journal::parse("ready\nbegin\trevenue\t100.00\t4\ndone\trevenue\t1\n"
                             "begin\tadd\tHeir1\ndone\tadd\tHeir1\n"
                             "begin\tedit\tOmar\tOmar#1\n");
    Verdict v = check();
    EXPECT_EQ(v.partial, QStringList());
    EXPECT_TRUE(v.inFlightKept);

    exec("update members set name = 'Omar', title = null where name = 'Omar#1'");
    exec("update ledger set name = 'Omar' where name = 'Omar#1'");
    exec("delete from audit_members where updatetype = 'edit'");
    v = check();
    EXPECT_EQ(v.partial, QStringList());
    EXPECT_FALSE(v.inFlightKept);
}

TEST_F(FileChecks, AFileTheEngineCannotReadIsDamaged)
{
    cn.close();
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(4096 + 100);
    f.write(QByteArray(2000, '\x5a'));
    f.close();
    EXPECT_TRUE(CheckFile(path(), Key, journal, base).damaged);
    cn.open(engine::ConnectionStringFor(path(), Key));
}

}  // namespace
