// CompactDb: the copy replaces the file only once it is checked, and every failing step
// leaves the database file exactly as it was.
#include "startup_fixture.h"
#include "startup/compact_db.h"
#include "startup/connection_strings.h"
#include "core/convert.h"
#include "data/connection.h"
#include "data/database.h"
#include "tests/support/full_disk.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace startup_test {
namespace {

class CompactDbTest : public StartupTest {
public:
    void SetUp() override
    {
        StartupTest::SetUp();
        makeDatabase();
        // Some rows, some of them deleted again, so there is something to compact away.
        for (int i = 0; i < 40; ++i)
            execute(QString("insert into members (name, sex, relation, [group]) values ('member %1', 1, 2, 1)").arg(i));
        // The pattern matches member 1 and members 10 to 19, so 11 of the 40 rows go and 29 stay,
        // which is the count the tests below check.
        execute("delete from members where name like 'member 1%'");
    }
    void TearDown() override
    {
        // The fault hooks are shared state outside the fixture. A hook left in place could fire in
        // a later test, and one that captured this fixture by reference would then point at a
        // destroyed object.
        engine::compactDbFaults() = {};
        StartupTest::TearDown();
    }
    bool compact() { return engine::CompactDb(dbPath, targetPath, password()); }
    // The inode tells a file that was replaced from one that was rewritten in place. If stat
    // fails, the zeroed struct is left as it was, so a missing file gives 0.
    static ino_t inodeOf(const QString& path)
    {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st.st_ino;
    }
    const QString dbPath = programPath("tolvane.mdb");
    const QString targetPath = programPath("tolvanex.mdb");
};

TEST_F(CompactDbTest, ALeftoverTargetIsReplacedAndTheCopyTakesTheDatabasesPlace)
{
    {
        QFile leftover(targetPath);
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("half a copy from an earlier run");
    }
    const ino_t before = inodeOf(dbPath);

    EXPECT_TRUE(compact());

    EXPECT_FALSE(QFileInfo::exists(targetPath));
    EXPECT_NE(inodeOf(dbPath), before);
    EXPECT_EQ(core::CLng(query("select count(*) from members")), 29);
    EXPECT_EQ(core::CLng(query("select count(*) from details")), 19);
    EXPECT_EQ(core::CStr(query("select relationar from relations where id=1")), "زوجه");
}

struct FailingStep {
    const char* what;
    std::function<void(CompactDbTest&)> arrange;
};

TEST_F(CompactDbTest, EveryFailingStepKeepsTheDatabaseAsItWas)
{
    // Declared outside the table because the last step's lambda opens it by reference, and it has
    // to stay open after arrange returns, while compact() runs.
    db::Connection second;
    // Each step spoils a different point of the compaction. The first puts a non-empty directory
    // at the target path, so neither creating a file there nor a plain remove can work. The one
    // that empties details leaves a readable database, so it takes a look at the contents to catch
    // it.
    const FailingStep steps[] = {
        {"target not writable",
         [](CompactDbTest& t) { ASSERT_TRUE(QDir().mkpath(t.targetPath + "/in the way")); }},
        {"copy fails its check",
         [](CompactDbTest&) {
             engine::compactDbFaults().afterCopy = [](const QString& target) {
                 QFile f(target);
                 ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                 f.seek(f.size() / 2);
                 f.write(QByteArray(4096, '\x5a'));
             };
         }},
        {"copy fails and the engine left its journal",
         [](CompactDbTest&) {
             engine::compactDbFaults().afterCopy = [](const QString& target) {
                 QFile journal(target + "-journal");
                 ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
                 journal.write(QByteArray(512, 'j'));
                 QFile::resize(target, 100);
             };
         }},
        {"copy lost a table's rows",
         [](CompactDbTest& t) {
             engine::compactDbFaults().afterCopy = [&t](const QString& target) { t.execute("delete from details", target); };
         }},
        {"rename fails",
         [](CompactDbTest&) {
             engine::compactDbFaults().rename = [](const QString&, const QString&) { return false; };
         }},
        {"another connection is open",
         [&second](CompactDbTest& t) { second.open(engine::ConnectionStringFor(t.dbPath, t.password())); }},
    };
    for (const FailingStep& step : steps) {
        SCOPED_TRACE(step.what);
        engine::compactDbFaults() = {};
        // Taken before arrange, so a step must not change the database file itself; one that did
        // would fail the comparison below.
        const QByteArray before = bytesOf(dbPath);
        step.arrange(*this);

        EXPECT_FALSE(compact());

        EXPECT_EQ(bytesOf(dbPath), before);
        second.close();
        EXPECT_EQ(core::CLng(query("select count(*) from members")), 29);
        // The directory is the first step's own obstacle and has to go, or it would block the
        // target in the steps after it.
        if (QFileInfo(targetPath).isDir())
            QDir(targetPath).removeRecursively();
        else
            EXPECT_FALSE(QFileInfo::exists(targetPath)) << "no copy is left behind";
        EXPECT_FALSE(QFileInfo::exists(targetPath + "-journal"));
    }
}

TEST_F(CompactDbTest, TheCompactedFileKeepsTheOriginalsModeAndHasLargePages)
{
    // A copy made with a fixed default mode could match one of these by chance but not both. The
    // second round compacts the file that the first round produced.
    for (const mode_t mode : {mode_t(0600), mode_t(0640)}) {
        ::chmod(QFile::encodeName(dbPath).constData(), mode);
        EXPECT_TRUE(compact());
        struct stat st {};
        ::stat(QFile::encodeName(dbPath).constData(), &st);
        EXPECT_EQ(st.st_mode & 0777, mode);
        EXPECT_EQ(db::Database::pageSize(dbPath, password()), 4096);
    }
}

// The disk fills up at any point of the copy: compaction fails and the database keeps
// its bytes, with no copy and no journal left beside it.
TEST_F(CompactDbTest, ADiskThatFillsUpDuringTheCopyKeepsTheDatabaseAsItWas)
{
    const QByteArray before = bytesOf(dbPath);
    test_support::FullDisk disk;
    int refused = 0;
    // Budgets run 0, 2048, 4096 and so on, doubling up to 2^23. Zero needs its own step because
    // doubling it stays at zero. The loop ends at the first budget that lets the copy finish.
    for (int64_t budget = 0; budget < (1 << 24); budget = budget ? budget * 2 : 2048) {
        SCOPED_TRACE(budget);
        disk.allow(budget);
        const bool done = compact();
        disk.unlimited();
        if (done)
            break;
        ++refused;
        EXPECT_EQ(bytesOf(dbPath), before);
        EXPECT_FALSE(QFileInfo::exists(targetPath));
        EXPECT_FALSE(QFileInfo::exists(targetPath + "-journal"));
    }
    // More than two refusals means the budgets 0, 2048 and 4096 all failed, so an early success
    // cannot pass unnoticed.
    EXPECT_GT(refused, 2);
    EXPECT_EQ(core::CLng(query("select count(*) from members")), 29);
}

}  // namespace
}  // namespace startup_test
