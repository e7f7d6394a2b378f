// Compaction on demand: the messages around it, the date it writes, its refusal while
// other windows are open, a failed compaction, a database that will not open again, and
// the tutorial's sandbox, which is the file compacted while the tutorial runs.
#include "shell_fixture.h"
#include "core/convert.h"
#include "core/format.h"
#include "forms/constants.h"
#include "forms/simulate.h"
#include "startup/compact_db.h"
#include "startup/engine_state.h"
#include "core/app.h"
#include <QFile>

using namespace shell_test;
using namespace forms;

namespace {

const QString kWait = QStringLiteral("Please wait..  database is being maintained\r\n\r\n"
                                     "فضلا إنتظر قليلا حتى تتم صيانة قاعدة البيانات");
const QString kSuccess = QStringLiteral("Successful\r\nتمت العمليه بنجاح");
const QString kFailed = QStringLiteral("Failed\r\nلم تتم العمليه بنجاح");

class CompactTest : public ShellTest {
protected:
    void TearDown() override
    {
        engine::compactDbFaults() = {};
        ShellTest::TearDown();
    }
    void backdateSettings()
    {
        mainExecute("update settings set lastcompacted=?",
                    {db::Param::date(core::Variant(core::DateTime::fromParts(2020, 1, 1)))});
    }
    QString storedLastCompacted() { return core::generalDate(core::CDate(mainValue("select lastcompacted from settings"))); }
    static QString todayText() { return core::generalDate(clockNow().dateOnly()); }
    QStringList prompts() const
    {
        QStringList out;
        for (const auto& s : ui.shown())
            out << s.prompt;
        return out;
    }
};

TEST_F(CompactTest, WaitsThenCompactsAndWritesTodayTwiceInADay)
{
    backdateSettings();
    frmMain& f = openMain(false);
    engine::DbConnection.execute("insert into members (name, sex, relation, [group]) values ('Amina', 2, 1, 1)");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ui.clear();
        // The compaction starts only once the wait box is closed.
        // The success box comes before the date is written.
        const QString before = storedLastCompacted();
        ui.atMsgBox = [this, before](const QString& prompt) {
            if (prompt == kWait) {
                EXPECT_TRUE(engine::DbConnection.isOpen());
            }
            if (prompt == kSuccess) {
                EXPECT_FALSE(QFile::exists(engine::CompactTempPath));
                EXPECT_EQ(storedLastCompacted(), before);
            }
        };
        ui.expectMsgBox(kWait, vbOK);
        ui.expectMsgBox(kSuccess, vbOK);
        sim::choose(f.mnuCompact);
        EXPECT_EQ(ui.shown()[0].flags, vbOKOnly);
        EXPECT_EQ(ui.shown()[1].flags, vbOKOnly);
        EXPECT_TRUE(engine::CompactResult);
        EXPECT_EQ(engine::LastCompacted.asString(), todayText());
        EXPECT_EQ(storedLastCompacted(), todayText());
        ASSERT_TRUE(engine::DbConnection.isOpen());
        EXPECT_EQ(engine::DbConnection.path(), engine::DbFilePath);
        EXPECT_EQ(core::CLng(mainValue("select count(*) from members")), 1);
    }
}

TEST_F(CompactTest, RefusedWhileAnotherWindowIsOpen)
{
    backdateSettings();
    frmMain& f = openMain(false);
    const QString refusal = QStringLiteral("Please close the other windows before the database is maintained\r\n"
                                           "فضلاً أغلق النوافذ الأخرى قبل صيانة قاعدة البيانات");
    OtherForm shown("frmReports"), hidden("frmUniversalGrid");
    shown.show();
    hidden.load();
    ui.expectMsgBox(refusal, vbOK);
    sim::choose(f.mnuCompact);
    EXPECT_EQ(ui.last().flags, vbOKOnly + vbExclamation);
    EXPECT_TRUE(engine::DbConnection.isOpen());
    EXPECT_TRUE(shown.isLoaded());
    EXPECT_TRUE(hidden.isLoaded());

    // A hidden window that will not go keeps the command refused too.
    shown.unload();
    hidden.refuseToClose = true;
    ui.expectMsgBox(refusal, vbOK);
    sim::choose(f.mnuCompact);
    EXPECT_TRUE(hidden.isLoaded());
    EXPECT_EQ(storedLastCompacted(), core::generalDate(core::DateTime::fromParts(2020, 1, 1)));

    // Hidden windows the user cannot reach are let go, and the compaction runs.
    hidden.refuseToClose = false;
    ui.expectMsgBox(kWait, vbOK);
    ui.expectMsgBox(kSuccess, vbOK);
    sim::choose(f.mnuCompact);
    EXPECT_FALSE(hidden.isLoaded());
    EXPECT_EQ(storedLastCompacted(), todayText());
}

TEST_F(CompactTest, AFailedCompactionSaysSoAndWritesNothing)
{
    backdateSettings();
    frmMain& f = openMain(false);
    engine::compactDbFaults().rename = [](const QString&, const QString&) { return false; };
    ui.expectMsgBox(kWait, vbOK);
    ui.expectMsgBox(kFailed, vbOK);
    sim::choose(f.mnuCompact);
    EXPECT_FALSE(engine::CompactResult);
    EXPECT_TRUE(engine::DbConnection.isOpen());
    EXPECT_EQ(storedLastCompacted(), core::generalDate(core::DateTime::fromParts(2020, 1, 1)));
}

// The compacted file is replaced by something that is no database, as a disk that fails
// at that moment would leave it; the good copy is kept aside.
class ReopenFails : public CompactTest {
protected:
    void SetUp() override
    {
        CompactTest::SetUp();
        backdateSettings();
        aside = program.filePath("aside.mdb");
        engine::compactDbFaults().rename = [this](const QString& from, const QString& to) {
            QFile::remove(to);
            QFile::rename(from, aside);
            QFile damaged(to);
            damaged.open(QIODevice::WriteOnly);
            damaged.write(QByteArray(4096, 'x'));
            return true;
        };
    }
    QString reopenMessage() const
    {
        return QStringLiteral("The database could not be opened again after its maintenance. Retry, or Cancel to "
                              "close the program.\r\nتعذر فتح قاعدة البيانات بعد صيانتها. أعد المحاوله، أو إضغط "
                              "إلغاء لإغلاق البرنامج\r\n") + engine::DbFilePath;
    }
    QString aside;
};

TEST_F(ReopenFails, RetryAfterTheFileIsBackCarriesOn)
{
    frmMain& f = openMain(false);
    ui.atMsgBox = [this](const QString& prompt) {
        if (prompt.startsWith("The database could not")) {
            QFile::remove(engine::DbFilePath);
            QFile::rename(aside, engine::DbFilePath);
        }
    };
    ui.expectMsgBox(kWait, vbOK);
    ui.expectMsgBox(reopenMessage(), vbRetry);
    ui.expectMsgBox(kSuccess, vbOK);
    sim::choose(f.mnuCompact);
    EXPECT_EQ(ui.shown()[1].flags, vbRetryCancel + vbCritical);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(engine::DbConnection.isOpen());
    EXPECT_EQ(storedLastCompacted(), todayText());
}

TEST_F(ReopenFails, CancelEndsTheProgramWithoutTouchingTheSettings)
{
    frmMain& f = openMain(false);
    ui.expectMsgBox(kWait, vbOK);
    ui.expectMsgBox(reopenMessage(), vbCancel);
    sim::choose(f.mnuCompact);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_TRUE(loadedForms().empty());
    EXPECT_FALSE(engine::DbConnection.isOpen());
    EXPECT_FALSE(prompts().contains(kSuccess));
    // The good copy still says when the database was last compacted.
    EXPECT_EQ(core::generalDate(core::CDate(mainValue("select lastcompacted from settings", {}, aside))),
              core::generalDate(core::DateTime::fromParts(2020, 1, 1)));
}

// During the tutorial the command works on the sandbox: the real accounts stay byte for
// byte as they were, and the shared connection goes back to the sandbox.
TEST_F(CompactTest, DuringTheTutorialTheSandboxIsCompactedAndTheMainFileIsLeftAlone)
{
    backdateSettings();
    useSandbox();
    {
        db::Connection sandbox;
        sandbox.open(engine::TutorialConnString);
        sandbox.execute("update settings set lastcompacted=?",
                        {db::Param::date(core::Variant(core::DateTime::fromParts(2021, 2, 2)))});
    }
    const QByteArray mainBefore = fileDigest(engine::DbFilePath);
    frmMain& f = openMain(false);
    ui.expectMsgBox(kWait, vbOK);
    ui.expectMsgBox(kSuccess, vbOK);
    sim::choose(f.mnuCompact);
    ASSERT_TRUE(engine::DbConnection.isOpen());
    EXPECT_EQ(engine::DbConnection.path(), engine::TutorialDbPath);
    EXPECT_EQ(core::generalDate(core::CDate(mainValue("select lastcompacted from settings", {}, engine::TutorialDbPath))),
              todayText());
    EXPECT_FALSE(QFile::exists(core::App::join(program.path(), "testdbx.mdb")));
    EXPECT_EQ(fileDigest(engine::DbFilePath), mainBefore);
    EXPECT_TRUE(engine::LastCompacted.isEmpty()) << "the main file's date is not the sandbox's";
}

}  // namespace
