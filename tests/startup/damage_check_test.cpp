// The check of the whole file once the main window is up: a damaged page in a table
// the start never reads is found, the user is told, and nothing more is written to the
// file in this run by any connection, while reading goes on; a sound file is left alone.
#include "startup_fixture.h"
#include "startup/compact_db.h"
#include "startup/damage_check.h"
#include "startup/engine_state.h"
#include "startup/main_sequence.h"
#include "core/convert.h"
#include "core/error.h"
#include "data/connection.h"
#include "data/database.h"
#include "data/file_problems.h"
#include "data/recordset.h"
#include "forms/application.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <functional>

namespace startup_test {
namespace {

class DamageCheckTest : public StartupTest {
public:
    const QString dbPath = programPath("tolvane.mdb");

    // Random bytes over the middle of the ledger's root page: its check code no longer fits.
    void damageTheLedger()
    {
        const long root = core::CLng(query("select rootpage from sqlite_master where name = 'ledger'"));
        const int page = db::Database::pageSize(dbPath, password());
        ASSERT_GT(root, 1);
        QFile f(dbPath);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((root - 1) * page + page / 4));
        QByteArray noise(page / 2, '\0');
        for (int i = 0; i < noise.size(); ++i)
            noise[i] = char(i * 7919 + 13);
        f.write(noise);
    }

    // The start up to the main window, then the check, run to its end and its finding
    // told, in the box given.
    void startAndCheck(const QString& told = {})
    {
        if (!markerExists())
            makeMarker();
        expectLogin(true);
        if (!told.isEmpty())
            ui.expectMsgBox(told, forms::vbOK);
        ASSERT_EQ(engine::RunMain(), 0);
        ASSERT_TRUE(engine::MainForm);
        engine::StartDamageCheck();
        QElapsedTimer waited;
        waited.start();
        while (engine::DamageCheckRunning() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_FALSE(engine::DamageCheckRunning());
        QCoreApplication::processEvents();
    }

    // The text of the error a write raises, or "" when it was written.
    static QString writeRefusal(const std::function<void()>& write)
    {
        try {
            write();
            return {};
        } catch (const core::Error& e) {
            return e.description();
        }
    }
};

TEST_F(DamageCheckTest, ADamagedPageTheStartNeverReadsIsFoundAndNothingMoreIsWritten)
{
    makeDatabase();
    damageTheLedger();
    const QByteArray damaged = bytesOf(dbPath);
    const QString told = db::describeFileProblem(db::FileProblem::Damaged, dbPath);
    // A recordset of the register, opened before the finding on a connection of its own.
    db::Recordset details;
    startAndCheck(told);
    EXPECT_EQ(ui.shown().back().flags, forms::vbOKOnly + forms::vbCritical);

    db::Connection later;
    later.open(engine::ConnString);
    details.open("select * from details", engine::ConnString, db::adOpenKeyset, db::adLockOptimistic);
    const struct {
        const char* what;
        std::function<void()> write;
    } writes[] = {
        {"the shared connection", [] { engine::DbConnection.execute("update settings set sn = 5"); }},
        {"a transaction on it",
         [] {
             engine::DbConnection.beginTrans();
             try {
                 engine::DbConnection.execute("insert into sexes (sexen) values ('x')");
             } catch (...) {
                 engine::DbConnection.rollbackTrans();
                 throw;
             }
             engine::DbConnection.commitTrans();
         }},
        {"a connection opened after the finding", [&] { later.execute("delete from relations"); }},
        {"a recordset's own connection",
         [&] {
             details.setValue("detailen", core::Variant("changed"));
             details.update();
         }},
        {"a new table", [] { engine::DbConnection.execute("create table more (id long)"); }},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.what);
        EXPECT_EQ(writeRefusal(w.write).toStdString(), told.toStdString());
    }
    // Reading goes on, and the file is as the check found it.
    EXPECT_EQ(core::CLng(query("select count(*) from details")), 19);
    details.close();
    later.close();
    engine::CloseSharedConnections();
    EXPECT_EQ(bytesOf(dbPath), damaged);
}

TEST_F(DamageCheckTest, ASoundFileIsLeftAloneAndTakesWrites)
{
    makeDatabase();
    startAndCheck();
    EXPECT_TRUE(shownPrompts().isEmpty());
    engine::DbConnection.execute("update settings set sn = 5");
    EXPECT_EQ(core::CLng(query("select sn from settings")), 5);
}

TEST_F(DamageCheckTest, ACompactionIsNotKeptFromTheFileByACheckUnderWay)
{
    makeDatabase();
    startAndCheck();
    engine::CloseSharedConnections();
    engine::StartDamageCheck();
    EXPECT_TRUE(engine::CompactDb(engine::DbFilePath, engine::CompactTempPath, engine::DbPassword));
}

}  // namespace
}  // namespace startup_test
