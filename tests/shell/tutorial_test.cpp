// The tutorial's sandbox from the Tour menu: the introduction, the members check, the
// question about an old sandbox, the copy of the valid family, the switch of the shared
// connection and the menus, the stop that leaves the real accounts byte for byte as they
// were, and the windows that must not outlive a switch.
#include "shell_fixture.h"
#include <QFileInfo>
#include "shell/frm_generate_data.h"
#include "entry/recording.h"
#include "members/frm_members.h"
#include "core/clock.h"
#include "core/convert.h"
#include "data/connection_ticket.h"
#include "forms/constants.h"
#include "forms/screenshot.h"
#include "forms/simulate.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "startup/engine_state.h"
#include <QFile>

using namespace shell_test;
using namespace forms;

namespace {

// Follows the tutorial from its menu through start, use and stop, with real database files in the
// test's own folder. Starting checks the family, asks about an old sandbox, copies the valid
// members and moves the shared connection to the sandbox; stopping closes the other windows and
// moves it back. The tests watch that one connection through expectState, and read the files
// behind it on separate connections. Answers are queued in the order the boxes appear, so a
// question that precedes the offer of generated data must be queued before it.
const QString kOfferEn = QStringLiteral("You can now generate data automatically to practice the program, do you want to do it now?");
const QString kDeleteEn =
    QStringLiteral("Do you want to delete the existing Tutorial database and creaet a new one from scratch?");
// One text carries both languages, so it is the same whichever is active.
const QString kOthersOpen = QStringLiteral("Please close the other windows before the tutorial starts or stops\r\n"
                                           "فضلاً أغلق النوافذ الأخرى قبل بدء التدريب أو إنهائه");

// Adds to the shell fixture a family with one invalid member, a reader for the sandbox file and a
// single check of everything that changes when the tutorial starts or stops.
class TutorialTest : public ShellTest {
protected:
    void TearDown() override
    {
        // The fault hook is global. Left set, it would also run when the next test creates its
        // database.
        engine::createDbFault() = {};
        ShellTest::TearDown();
    }
    // One wife, two sons, three daughters, and a former member marked invalid.
    void addFamily()
    {
        // Seven rows result, six of them valid. addMember takes no valid flag, so Ghost is added
        // like the others and marked afterwards.
        addFamilyOfSix();
        addMember("Ghost", 2, 1);
        engine::DbConnection.execute("update members set valid=false where name='Ghost'");
    }
    // Opens the sandbox file by its path, so it also works after Stop, when the shared connection
    // is back on the main file.
    core::Variant sandboxValue(const QString& sql) { return mainValue(sql, {}, engine::TutorialDbPath); }
    // The mode flag, the three menu items, the label and the connection's path must change
    // together. It is called after refusals and failures too, where a half-made switch would show
    // up as a mixture.
    void expectState(frmMain& f, bool during)
    {
        EXPECT_EQ(engine::TutorialMode, during);
        EXPECT_EQ(f.mnuStartTutorial.visible(), !during);
        EXPECT_EQ(f.mnuGenerateData.visible(), during);
        EXPECT_EQ(f.mnuStopTutorial.visible(), during);
        EXPECT_EQ(f.lblTutorial.visible(), during);
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(engine::DbConnection.isOpen());
        EXPECT_EQ(engine::DbConnection.path(), during ? engine::TutorialDbPath : engine::DbFilePath);
    }
    // Queues No to the offer and starts. A caller that expects the question about an old sandbox
    // must queue that answer first, because it is asked before the offer.
    void startDecliningTheOffer(frmMain& f)
    {
        ui.expectMsgBox(kOfferEn, vbNo);
        sim::choose(f.mnuStartTutorial);
    }
};

TEST_F(TutorialTest, TheIntroductionInEachLanguage)
{
    const QString english =
        QStringLiteral("This tool will enable you to create automatically generated transactions that \r\n"
                       "will enable you to examine this program and all of its functions.  You can  \r\n"
                       "use this exercise to generate several hundreds of transactions after you have \r\n"
                       "entered the family members information and when you have decided to enter valid\r\n"
                       "transactions, you can stop the Tutorial.                                      \r\n");
    const QString arabic = QStringLiteral("بإمكانك التدرًب على هذا البرنامج قبل الإستخدام الفعلي له عن طريق تكوين\r\n"
                                          "معلومات وهميه سوف يقوم البرنامج بتكوينها لك بعد إدخال أفراد العائله ");
    for (bool inArabic : {false, true}) {
        frmMain& f = openMain(inArabic);
        ui.expectMsgBox(inArabic ? arabic : english, vbOK);
        sim::choose(f.mnuTutorial);
        EXPECT_EQ(ui.last().flags, vbOKOnly);
        f.unload();
        // The second pass needs the shared connection open again after the window's unload.
        engine::DbConnection.open(engine::ConnString);
    }
}

TEST_F(TutorialTest, AnIncompleteRegisterKeepsTheTutorialOffAndInArabicOpensTheRegister)
{
    // A wife alone does not make a complete family, so a register that is merely not empty is not
    // enough.
    addMember("Layla", 1, 2);
    {
        frmMain& f = openMain(false);
        ui.expectMsgBox(QStringLiteral("You have to create family members in order to use this exercise"), vbOK);
        sim::choose(f.mnuStartTutorial);
        EXPECT_EQ(ui.last().flags, vbOKOnly);
        // In English the message is all that happens; the members' register opens only in the
        // Arabic half below.
        EXPECT_EQ(loadedForms().size(), 1u);
        expectState(f, false);
        // The family is checked before a file is made, so a refusal leaves no sandbox behind.
        EXPECT_FALSE(QFile::exists(engine::TutorialDbPath));
        f.unload();
        engine::DbConnection.open(engine::ConnString);
    }
    frmMain& f = openMain(true);
    // The register asks for the deceased's name as it opens with none stored.
    ui.expectMsgBox(QStringLiteral("يتوجًب عليك إدخال أفراد العائله لكي تبدأ هذا التمرين"), vbOK);
    // These two answers belong to the register and not to the tutorial: a name is typed, and the
    // Arabic confirmation that follows is declined.
    ui.expectInputBox(QStringLiteral("Hamad"));
    ui.expectMsgBox(QStringLiteral("هل أنت متأكد؟ "), vbNo);
    sim::choose(f.mnuStartTutorial);
    // The tutorial's message is the first box shown; last() would give the register's
    // confirmation.
    EXPECT_EQ(ui.shown()[0].flags, vbOKOnly);
    // Asked first because shared would make the form itself and hide that the menu had not.
    ASSERT_TRUE(sharedExists<members::frmMembers>());
    EXPECT_TRUE(shared<members::frmMembers>().isVisible());
    EXPECT_FALSE(shared<members::frmMembers>().isShownModally());
    expectState(f, false);
    EXPECT_FALSE(QFile::exists(engine::TutorialDbPath));
}

TEST_F(TutorialTest, StartCopiesTheValidFamilyIntoANewSandboxAndSwitches)
{
    addFamily();
    // Taken before the window opens, so a write to the main file by the opening or by the start
    // would change the digest.
    const QByteArray mainBefore = fileDigest(engine::DbFilePath);
    frmMain& f = openMain(false);
    startDecliningTheOffer(f);
    EXPECT_EQ(ui.last().flags, vbYesNo);
    expectState(f, true);
    // Six of the seven members arrive, without Ghost. The query on the daughters shows that
    // relation, sex and group are copied with the names.
    EXPECT_EQ(core::CLng(sandboxValue("select count(*) from members")), 6);
    EXPECT_EQ(core::CLng(sandboxValue("select count(*) from members where name='Ghost'")), 0);
    EXPECT_EQ(core::CLng(sandboxValue("select count(*) from members where relation=3 and sex=2 and [group]=1")), 3);
    // Users are not copied, so a logged-in user's choices have no row here and must go to the main
    // database.
    EXPECT_EQ(core::CLng(sandboxValue("select count(*) from users")), 0);
    // Settings start afresh: the numbering at 0 and a placeholder instead of the deceased's name.
    EXPECT_EQ(core::CLng(sandboxValue("select sn from settings")), 0);
    EXPECT_EQ(core::CStr(sandboxValue("select desceased from settings")), "unknown");
    EXPECT_EQ(fileDigest(engine::DbFilePath), mainBefore);
    // The sandbox's commits go to a write-ahead journal; the family's file keeps its own.
    engine::DbConnection.execute("update settings set sn = sn");
    // SQLite keeps its write-ahead journal beside the database under this suffix while a
    // connection is open.
    EXPECT_TRUE(QFileInfo::exists(engine::TutorialDbPath + "-wal"));
    EXPECT_FALSE(QFileInfo::exists(engine::DbFilePath + "-wal"));
    EXPECT_EQ(f.mousePointer(), vbDefault);
    EXPECT_TRUE(saveScreenshot(f, screenshotPath("frmMain-tutorial-en")));
}

TEST_F(TutorialTest, AnOldSandboxIsKeptOnNoAndMadeAfreshOnYes)
{
    addFamily();
    frmMain& f = openMain(false);
    startDecliningTheOffer(f);
    // Goes to the sandbox through the shared connection and marks this sandbox as the old one.
    engine::DbConnection.execute("insert into [general] (transactionid, amount, valid) values (1, 90, true)");
    sim::choose(f.mnuStopTutorial);
    // After Stop the same connection writes to the main file. Nour makes seven valid members
    // there, while the old sandbox still holds six.
    engine::DbConnection.execute("insert into members (name, sex, relation, [group], valid) values ('Nour', 2, 3, 1, true)");

    ui.expectMsgBox(kDeleteEn, vbNo);
    startDecliningTheOffer(f);
    // The offer is the last box, so the question about the old sandbox is the one before it.
    EXPECT_EQ(ui.shown()[ui.shown().size() - 2].flags, vbYesNo);
    expectState(f, true);
    EXPECT_EQ(core::CLng(sandboxValue("select count(*) from [general]")), 1);
    // Six and not seven: a sandbox that is kept is not brought up to date with the main file.
    EXPECT_EQ(core::CLng(sandboxValue("select count(*) from members")), 6);
    sim::choose(f.mnuStopTutorial);

    ui.expectMsgBox(kDeleteEn, vbYes);
    startDecliningTheOffer(f);
    expectState(f, true);
    // Yes discards the marked row and copies the family again, now with Nour.
    EXPECT_EQ(core::CLng(sandboxValue("select count(*) from [general]")), 0);
    EXPECT_EQ(core::CLng(sandboxValue("select count(*) from members")), 7);
}

TEST_F(TutorialTest, ASandboxThatWillNotOpenLeavesTheProgramOnTheMainFile)
{
    addFamily();
    {
        // The block ends before the start, so the file is closed and its bytes are written out by
        // then.
        QFile junk(engine::TutorialDbPath);
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("not a database");
    }
    frmMain& f = openMain(false);
    // No keeps the junk file, so the program goes on to open it, and that is what fails.
    ui.expectMsgBox(kDeleteEn, vbNo);
    ui.expectMsgBox(vbOK);
    sim::choose(f.mnuStartTutorial);
    EXPECT_TRUE(ui.last().prompt.contains(" -> ")) << ui.last().prompt.toStdString();
    // By now the start was under way, so the shared connection must be found open on the main file
    // again, not closed or left between the two.
    expectState(f, false);
    EXPECT_EQ(f.mousePointer(), vbDefault);
}

TEST_F(TutorialTest, AFailedCopyRemovesTheNewSandboxAndTheTutorialDoesNotStart)
{
    addFamily();
    // The new file refuses one member, as a full disk would halfway through the copy.
    engine::createDbFault() = [](const QString& stage) {
        // The hook is told the stage it is called at and acts only once the file has been created.
        if (stage != "created")
            return;
        db::Connection c;
        // At this stage the new sandbox still has its partial name, so the trigger has to be put
        // in that file and not at the final path.
        c.open(engine::ConnectionStringFor(engine::PartialDbPath(engine::TutorialDbPath), engine::DbPassword));
        // Mona is stored last of the six, so a copy in stored order has five members in place when
        // the trigger aborts it.
        c.execute("create trigger refuse before insert on members when new.name = 'Mona' "
                  "begin select raise(abort, 'disk full'); end");
        // Closed before the creation goes on, so the hook holds no handle on a file that is about
        // to be removed.
        c.close();
    };
    frmMain& f = openMain(false);
    ui.expectMsgBox(vbOK);
    sim::choose(f.mnuStartTutorial);
    EXPECT_TRUE(ui.last().prompt.contains("disk full")) << ui.last().prompt.toStdString();
    // Nothing is left at the sandbox's path, so a later start finds no half-filled sandbox to
    // offer as an old one.
    EXPECT_FALSE(QFile::exists(engine::TutorialDbPath));
    expectState(f, false);
}

TEST_F(TutorialTest, GenerateDataOnlyDuringTheTutorial)
{
    addFamily();
    for (bool inArabic : {false, true}) {
        frmMain& f = openMain(inArabic);
        ui.expectMsgBox(inArabic ? QStringLiteral("يجب أن تبدأ التمرين أولاً!") : QStringLiteral("You have to Start the tutorial first!"),
                        vbOK);
        // The item is hidden outside the tutorial but can still be chosen from here, so its
        // handler must check the mode itself.
        sim::choose(f.mnuGenerateData);
        // The order matters: shared would make the form if it did not exist yet.
        EXPECT_FALSE(sharedExists<frmGenerateData>() && shared<frmGenerateData>().isLoaded());
        f.unload();
        engine::DbConnection.open(engine::ConnString);
    }
    frmMain& f = openMain(false);
    startDecliningTheOffer(f);
    sim::choose(f.mnuGenerateData);
    ASSERT_TRUE(shared<frmGenerateData>().isVisible());
    // From the menu the generator is modeless, while the offer at the start opens it modally, as
    // the next test scripts.
    EXPECT_FALSE(shared<frmGenerateData>().isShownModally());
}

// The whole tutorial: a generator run from the offer, an entry, a compaction and a
// window left loaded, then Stop: the main file never changed, and nothing of the
// sandbox can reach it afterwards.
TEST_F(TutorialTest, StopReturnsToAMainFileThatNeverChanged)
{
    addFamily();
    const QByteArray mainBefore = fileDigest(engine::DbFilePath);
    frmMain& f = openMain(false);
    ui.expectMsgBox(kOfferEn, vbYes);
    // Runs while the form is shown modally, inside the choose below. It queues the closing message
    // before the click that brings it up, and unloads the form so that the start can finish.
    ui.expectModal("frmGenerateData", [this](Form& form) {
        auto& g = static_cast<frmGenerateData&>(form);
        g.Text1.setText("30");
        ui.expectMsgBox(QStringLiteral("finished creating 30 records.."), vbOK);
        sim::click(g.cmdStart);
        g.unload();
    });
    sim::choose(f.mnuStartTutorial);
    // The 30 records asked for have moved the sandbox's numbering from 0 to 30.
    EXPECT_EQ(core::CLng(sandboxValue("select sn from settings")), 30);

    entry::EntryRows rows;
    rows.Amount = core::Currency::fromInt(90);
    rows.TotalAmount = rows.Amount;
    rows.DDate = core::today();
    rows.EnteredBy = QString::fromLatin1(kUser);
    rows.PaymentWord = QStringLiteral("نقداً");
    rows.GType = 11;
    // Recorded through the program's own entry code on the shared connection, which is the sandbox
    // now. The whole 90 goes to Layla, and this one entry takes the numbering from 30 to 31.
    entry::RecordEntry(engine::DbConnection, rows, {"Layla"}, [](int) { return core::Currency::fromInt(90); },
                       entry::SettingsRule::MustExist);

    ui.expectMsgBox(vbOK);   // the wait
    ui.expectMsgBox(vbOK);   // done
    // Compacting during the tutorial must leave the main file alone; the digest compared after
    // Stop would show it otherwise.
    sim::choose(f.mnuCompact);
    EXPECT_EQ(ui.last().prompt, QStringLiteral("Successful\r\nتمت العمليه بنجاح"));

    // A browser opened during the tutorial and hidden by its Exit, holding its ticket.
    OtherForm browser(QStringLiteral("frmUniversalGrid"));
    browser.load();
    // Tied to the connection as it is now, on the sandbox. After the switch it must no longer be
    // current, so that a window still holding it cannot take the main file for its own.
    const db::ConnectionTicket ticket(engine::DbConnection);

    // One that will not close keeps the tutorial on.
    browser.refuseToClose = true;
    ui.expectMsgBox(kOthersOpen, vbOK);
    sim::choose(f.mnuStopTutorial);
    // The other windows are closed before the connection moves, so one refusal leaves everything
    // on the sandbox.
    expectState(f, true);

    browser.refuseToClose = false;
    sim::choose(f.mnuStopTutorial);
    expectState(f, false);
    EXPECT_FALSE(browser.isLoaded());
    EXPECT_EQ(loadedForms().size(), 1u);
    EXPECT_FALSE(ticket.current(engine::DbConnection));
    EXPECT_EQ(fileDigest(engine::DbFilePath), mainBefore);
    // Read after Stop straight from the sandbox file: 30 generated records and the one entry.
    EXPECT_EQ(core::CLng(sandboxValue("select sn from settings")), 31);
    // Stop keeps the sandbox on disk, which is why a later start can ask about an old one.
    EXPECT_TRUE(QFile::exists(engine::TutorialDbPath));
}

TEST_F(TutorialTest, AMainFileThatWillNotOpenKeepsTheTutorialOnWithRetry)
{
    addFamily();
    frmMain& f = openMain(false);
    startDecliningTheOffer(f);
    const QString aside = program.filePath("aside.mdb");
    // The shared connection is on the sandbox, so the missing main file is noticed only when Stop
    // tries to open it.
    ASSERT_TRUE(QFile::rename(engine::DbFilePath, aside));
    // Called at the moment the box shows. It checks how the message starts and that the password
    // is not in it.
    ui.atMsgBox = [&](const QString& prompt) {
        EXPECT_TRUE(prompt.startsWith("The main database could not be opened")) << prompt.toStdString();
        EXPECT_FALSE(prompt.contains(engine::DbPassword));
    };
    ui.expectMsgBox(vbCancel);
    sim::choose(f.mnuStopTutorial);
    EXPECT_EQ(ui.last().flags, vbRetryCancel + vbCritical);
    // Cancel leaves the tutorial running with its connection open, not a program without a
    // database.
    expectState(f, true);

    // The file is put back while the error box is up, so the first attempt fails and the one made
    // by Retry succeeds within the same Stop.
    ui.atMsgBox = [&](const QString&) { QFile::rename(aside, engine::DbFilePath); };
    ui.expectMsgBox(vbRetry);
    sim::choose(f.mnuStopTutorial);
    expectState(f, false);
}

TEST_F(TutorialTest, TheArabicTutorialWindow)
{
    addFamily();
    frmMain& f = openMain(true);
    ui.expectMsgBox(QStringLiteral("تستطيع الآن تكوين معلومات وههميه بمساعدة البرنامج لكي تتعود على إستخدامه,\r\n"
                                   "هل تريد القيام بذلك الآن؟                                              "),
                    vbNo);
    sim::choose(f.mnuStartTutorial);
    // The Arabic question adds the right-to-left flag to the plain Yes/No of the English one.
    EXPECT_EQ(ui.last().flags, vbYesNo + vbMsgBoxRtlReading);
    expectState(f, true);
    EXPECT_EQ(f.lblTutorial.caption(), QStringLiteral("تدريب"));
    // The placeholder is written in the language active when the sandbox is made; the English
    // start stores "unknown".
    EXPECT_EQ(core::CStr(sandboxValue("select desceased from settings")), QStringLiteral("غير معروف"));
    EXPECT_TRUE(saveScreenshot(f, screenshotPath("frmMain-tutorial-ar")));
}

}  // namespace
