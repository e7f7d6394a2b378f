// The generator's window: its layout in each language and during a run, STOP, the close
// box during a run, the count it accepts, the options read at each transaction, the
// refusals outside the sandbox and for a family it cannot divide among, and the errors
// of a run as they are shown.
#include "shell_fixture.h"
#include "shell/frm_generate_data.h"
#include "entry/frm_revenue.h"
#include "entry/messages.h"
#include "entry/recording.h"
#include "core/convert.h"
#include "data/recordset.h"
#include "forms/constants.h"
#include "forms/screenshot.h"
#include "forms/simulate.h"
#include "startup/engine_state.h"

using namespace shell_test;
using namespace forms;

namespace {

// Each test drives the generator's window over a sandbox holding a family of six. A click on Start
// returns only after the whole run, so whatever must happen during a run goes through the pause
// hook, and every message box is expected before the click that brings it up.
class GeneratorTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        useSandbox();
        addFamilyOfSix();
    }
    void TearDown() override
    {
        // Both hooks are global and often hold references to locals of the test body, which are
        // gone by now. They are emptied before the base teardown so that nothing run there or in
        // the next test can call them.
        generatorPauseHook() = {};
        entry::recordingFault() = {};
        ShellTest::TearDown();
    }
    frmGenerateData& openGenerator(bool arabic)
    {
        // The main window comes first: it sets the language and is the one the tests click while a
        // run waits. The generator is shown modelessly so that both windows can be used at once.
        openMain(arabic);
        frmGenerateData& g = shared<frmGenerateData>();
        g.show(vbModeless);
        return g;
    }
    // Runs the hook's action before the transaction of that number.
    void atTransaction(int k, std::function<void()> action)
    {
        // The count lives inside the lambda and starts at 0 with each call of atTransaction. The
        // action fires once, when the count equals k: with k = 4 three transactions are already
        // done and the fourth has not begun.
        generatorPauseHook() = [k, action, n = 0]() mutable {
            if (++n == k)
                action();
        };
    }
    long long sandboxCount(const QString& sql)
    {
        // Reads through the program's shared connection, not one of its own, so it must be open on
        // the sandbox when this is called. mainValue is used instead where the main file is meant.
        db::Recordset rs;
        rs.open(sql, &engine::DbConnection, db::adOpenStatic, db::adLockReadOnly);
        const long long v = core::CLng(rs.field(0).value());
        rs.close();
        return v;
    }
    static QString finished(int n) { return QStringLiteral("finished creating %1 records..").arg(n); }
};

TEST_F(GeneratorTest, LooksRightInEachLanguageAndDuringARun)
{
    // The captions stand in the order in which the window's are gathered below. The last one
    // repeats the Exit button's word because it belongs to the menu entry.
    struct Expected {
        bool arabic;
        QStringList captions;
        QString done;
    };
    const Expected languages[] = {
        {false, {"Generate Data", "Options", "Revenues", "Expenses", "Start", "STOP", "Exit", "Transaction ID",
                 "Progress Counter", "Exit"},
         finished(5)},
        {true, {QStringLiteral("تكوين معلومات تكهنيه"), QStringLiteral("خيارات"), QStringLiteral("العوائد"),
                QStringLiteral("المصاريف"), QStringLiteral("إبدأ"), QStringLiteral("إيقاف"), QStringLiteral("خروج"),
                QStringLiteral("رقم العمليه"), QStringLiteral("مراقبة التنفيذ"), QStringLiteral("خروج")},
         QStringLiteral(" تم إدخال 5 عمليه ")},
    };
    for (const Expected& e : languages) {
        SCOPED_TRACE(e.arabic);
        frmGenerateData& g = openGenerator(e.arabic);
        const QStringList captions{g.caption(), g.Frame1.caption(), g.Option1[0].caption(), g.Option1[1].caption(),
                                   g.cmdStart.caption(), g.cmdStop.caption(), g.cmdExit.caption(), g.Label1.caption(),
                                   g.Label2.caption(), g.mnuExit.caption()};
        EXPECT_EQ(captions, e.captions);
        EXPECT_EQ(g.Text1.text(), "20");
        EXPECT_TRUE(g.Option1[0].value());
        EXPECT_EQ(g.TransactionDetail, e.arabic ? QString() : QStringLiteral("Sale of building"));
        g.Text1.setText("5");
        // The checks on the running window can only be made from inside the run. Stop is the one
        // control of these that stays enabled, and the counter shows 3 because the fourth
        // transaction is still to come.
        atTransaction(4, [&] {
            EXPECT_TRUE(g.running());
            EXPECT_FALSE(g.cmdStart.enabled());
            EXPECT_FALSE(g.Text1.enabled());
            EXPECT_FALSE(g.cmdExit.enabled());
            EXPECT_FALSE(g.mnuExit.enabled());
            EXPECT_TRUE(g.cmdStop.enabled());
            EXPECT_EQ(g.mousePointer(), vbHourglass);
            EXPECT_EQ(g.Label4.caption(), "3");
            EXPECT_TRUE(saveScreenshot(g, screenshotPath(e.arabic ? "frmGenerateData-ar" : "frmGenerateData-en")));
        });
        ui.expectMsgBox(e.done, vbOK);
        sim::click(g.cmdStart);
        EXPECT_FALSE(g.running());
        EXPECT_TRUE(g.cmdStart.enabled() && g.Text1.enabled() && g.cmdExit.enabled() && g.mnuExit.enabled());
        EXPECT_EQ(g.mousePointer(), vbDefault);
        EXPECT_EQ(g.ctr, 5);
        sim::click(g.cmdExit);
        EXPECT_FALSE(g.isLoaded());
        mainWindow->unload();
        // The next language and the counts after the loop need the shared connection open on the
        // sandbox again once the main window has been unloaded.
        engine::DbConnection.open(engine::TutorialConnString);
    }
    // Payment words of the interface language, the Arabic card word with its final mark.
    EXPECT_EQ(sandboxCount("select count(*) from [general] where paymentmethod in "
                           "('Check', 'Cash', 'Credit Card', 'شيك', 'نقداً', 'بطاقة إئتمانً')"),
              10);
    // These five are the Arabic run's rows: its transaction detail starts empty, while the English
    // run has "Sale of building". Both runs go into the same sandbox, which makes the ten rows
    // counted above.
    EXPECT_EQ(sandboxCount("select count(*) from [general] where transactiondetail = '' and paymentdetail = ''"), 5);
    EXPECT_EQ(sandboxCount("select sn from settings"), 10);
}

TEST_F(GeneratorTest, StopEndsAfterTheTransactionInProgressAndTheNextStartBeginsAfresh)
{
    frmGenerateData& g = openGenerator(false);
    g.Text1.setText("40");
    // Stop is pressed before the third transaction is written, yet that one is still completed: 3
    // of the 40 are reported, with 3 x 6 = 18 ledger rows for the family of six.
    atTransaction(3, [&] { sim::click(g.cmdStop); });
    ui.expectMsgBox(finished(3), vbOK);
    sim::click(g.cmdStart);
    EXPECT_FALSE(g.STOPPED);
    EXPECT_EQ(g.Label3.caption(), "3");
    EXPECT_EQ(sandboxCount("select count(*) from ledger"), 3 * 6);

    // STOP while idle does not stop the next run.
    sim::click(g.cmdStop);
    generatorPauseHook() = {};
    g.Text1.setText("4");
    ui.expectMsgBox(finished(4), vbOK);
    sim::click(g.cmdStart);
    // The label goes on from the earlier run, 3 + 4 = 7, whereas the closing message counts this
    // run's 4 alone.
    EXPECT_EQ(g.Label3.caption(), "7");
    EXPECT_EQ(sandboxCount("select sn from settings"), 7);
}

// The run waits between its transactions, never inside one: a revenue entered from the
// main window then is a transaction of its own, with a number no generated one takes.
TEST_F(GeneratorTest, ARevenueEnteredFromTheMainWindowDuringARunTakesItsOwnNumber)
{
    frmGenerateData& g = openGenerator(false);
    g.Text1.setText("6");
    // The handler plays the user in the modal window and has to unload it at the end, or the click
    // that opened it would not return and the run could not go on.
    ui.expectModal("frmRevenue", [](Form& form) {
        auto& revenue = static_cast<frmRevenue&>(form);
        revenue.cmdAll_Click();
        revenue.txtAmount.setText("500");
        int enter = 13;
        revenue.txtAmount_KeyPress(enter);
        revenue.cmdEntry_Click();
        EXPECT_EQ(revenue.TransactionId, 3);
        revenue.unload();
    });
    ui.expectMsgBox(engine::ConfirmPrompt, vbYes);
    ui.expectMsgBox(entry::text::EntrySucceeded, vbOK);
    // Numbers 1 and 2 are taken by then, so the entered revenue gets 3 and the remaining generated
    // ones get 4 to 7.
    atTransaction(3, [&] { sim::click(mainWindow->Command2); });
    ui.expectMsgBox(finished(6), vbOK);
    sim::click(g.cmdStart);
    EXPECT_EQ(sandboxCount("select count(*) from [general]"), 7);
    // As many distinct numbers as rows: no two transactions share one.
    EXPECT_EQ(sandboxCount("select count(*) from (select distinct transactionid from [general])"), 7);
    EXPECT_EQ(sandboxCount("select count(*) from [general] where transactionid = 3 and enteredby <> 'SYSTEM'"), 1);
    EXPECT_EQ(sandboxCount("select sn from settings"), 7);
    EXPECT_EQ(g.Label3.caption(), "7");
}

TEST_F(GeneratorTest, TheCloseBoxDuringARunStopsItAndClosesOnceItEnded)
{
    frmGenerateData& g = openGenerator(false);
    g.Text1.setText("40");
    atTransaction(2, [&] {
        sim::closeBox(g);
        // The run is still on the call stack here, so the window must outlive the click on its
        // close box. It is gone only after Start's click has returned.
        EXPECT_TRUE(g.isLoaded());
    });
    ui.expectMsgBox(finished(2), vbOK);
    sim::click(g.cmdStart);
    EXPECT_FALSE(g.isLoaded());
    EXPECT_EQ(sandboxCount("select count(*) from [general]"), 2);
}

// Stop Tutorial during a run: the run ends after its transaction in progress and its
// window closes, the tutorial going on until Stop is chosen again.
TEST_F(GeneratorTest, StopTutorialDuringARunWaitsForTheRunToEnd)
{
    frmGenerateData& g = openGenerator(false);
    g.Text1.setText("40");
    // The refusal comes first, since it is shown from within the run; the run's own closing
    // message follows after the second transaction.
    ui.expectMsgBox(QStringLiteral("Please close the other windows before the tutorial starts or stops\r\n"
                                   "فضلاً أغلق النوافذ الأخرى قبل بدء التدريب أو إنهائه"),
                    vbOK);
    ui.expectMsgBox(finished(2), vbOK);
    atTransaction(2, [&] { sim::choose(mainWindow->mnuStopTutorial); });
    sim::click(g.cmdStart);
    EXPECT_FALSE(g.isLoaded());
    EXPECT_TRUE(engine::TutorialMode);
    EXPECT_EQ(engine::DbConnection.path(), engine::TutorialDbPath);
    sim::choose(mainWindow->mnuStopTutorial);
    EXPECT_FALSE(engine::TutorialMode);
    EXPECT_EQ(engine::DbConnection.path(), engine::DbFilePath);
    // This reads the main file: the two generated transactions went into the sandbox only.
    EXPECT_EQ(core::CLng(mainValue("select count(*) from [general]")), 0);
}

TEST_F(GeneratorTest, TheCountIsAWholeNumberUpToOneHundredThousand)
{
    frmGenerateData& g = openGenerator(false);
    // Text, a negative, a fraction, one above the limit, nothing at all, and an exponent form,
    // which is refused although it would read as 2000.
    for (const char* typed : {"abc", "-1", "1.5", "100001", "", "2e3"}) {
        SCOPED_TRACE(typed);
        g.Text1.setText(QString::fromLatin1(typed));
        ui.expectMsgBox(QStringLiteral("Type a whole number of transactions from 0 to 100000"), vbOK);
        sim::click(g.cmdStart);
    }
    // Spaces around the number are accepted, and 0 is a valid count: the run ends at once with its
    // usual message and writes nothing.
    g.Text1.setText(" 0 ");
    ui.expectMsgBox(finished(0), vbOK);
    sim::click(g.cmdStart);
    EXPECT_EQ(sandboxCount("select count(*) from [general]"), 0);
    EXPECT_EQ(sandboxCount("select sn from settings"), 0);
}

// The kinds are those loaded at Start; the branch follows the option of the moment.
TEST_F(GeneratorTest, TheOptionsAreReadAtEachTransaction)
{
    frmGenerateData& g = openGenerator(false);
    g.Text1.setText("6");
    // The option changes before the fourth transaction, so 1 to 3 are revenues and 4 to 6
    // expenses. All six still have kinds from 11 to 19, the ones loaded while Revenues was
    // selected.
    atTransaction(4, [&] { sim::click(g.Option1[1]); });
    ui.expectMsgBox(finished(6), vbOK);
    sim::click(g.cmdStart);
    EXPECT_FALSE(g.RevenueSelected);
    EXPECT_EQ(sandboxCount("select count(*) from [general] where creditordebit = true and transactionid <= 3"), 3);
    EXPECT_EQ(sandboxCount("select count(*) from [general] where creditordebit = false and transactionid > 3"), 3);
    EXPECT_EQ(sandboxCount("select count(*) from [general] where gtype between 11 and 19"), 6);

    g.Text1.setText("5");
    ui.expectMsgBox(finished(5), vbOK);
    sim::click(g.cmdStart);
    // The second run starts with Expenses selected and so loads the other kinds, 1 to 10. Its five
    // rows are numbers 7 to 11.
    EXPECT_EQ(sandboxCount("select count(*) from [general] where transactionid > 6 and gtype between 1 and 10 "
                           "and creditordebit = false"),
              5);
}

TEST_F(GeneratorTest, RefusedOffTheSandbox)
{
    frmGenerateData& g = openGenerator(false);
    const QString refusal = QStringLiteral("Sample data can only be generated while the tutorial runs");
    engine::TutorialMode = false;
    ui.expectMsgBox(refusal, vbOK);
    sim::click(g.cmdStart);

    // Back in the tutorial, but the connection was opened again since the window loaded.
    engine::TutorialMode = true;
    // The file is the same sandbox and the mode is on, yet the run is refused: a connection
    // reopened after the window was loaded no longer counts as the one it was opened with.
    engine::DbConnection.close();
    engine::DbConnection.open(engine::TutorialConnString);
    ui.expectMsgBox(refusal, vbOK);
    sim::click(g.cmdStart);
    EXPECT_EQ(sandboxCount("select count(*) from [general]"), 0);
}

TEST_F(GeneratorTest, AnIncompleteFamilyOrOneOfWivesAloneIsRefused)
{
    engine::DbConnection.execute("update members set [group]=null where name='Mona'");
    const QString incomplete = QStringLiteral("معلومات أفراد العائله غير صحيحه أو ناقصه.  يجب إصلاح ذلك أولاً!");
    // Expected before the window is opened, because the message already appears on opening. It
    // does not keep the window from showing, and Start brings it up again.
    ui.expectMsgBox(incomplete, vbOK);
    frmGenerateData& g = openGenerator(true);
    EXPECT_TRUE(g.isVisible());
    ui.expectMsgBox(incomplete, vbOK);
    sim::click(g.cmdStart);

    // Only members of relation 1 remain, and with Salma added the family is wives without
    // children. A revenue cannot be divided among them, but an expense can, as the run after the
    // switch to Expenses shows.
    engine::DbConnection.execute("delete from members where relation <> 1");
    addMember("Salma", 1, 2);
    ui.expectMsgBox(QStringLiteral("لا يمكن تكوين عوائد لعائله فيها زوجات بلا أبناء"), vbOK);
    sim::click(g.cmdStart);
    EXPECT_EQ(sandboxCount("select count(*) from [general]"), 0);

    sim::click(g.Option1[1]);
    g.Text1.setText("3");
    ui.expectMsgBox(QStringLiteral(" تم إدخال 3 عمليه "), vbOK);
    sim::click(g.cmdStart);
    EXPECT_EQ(sandboxCount("select count(*) from ledger where name not in ('Layla', 'Salma')"), 0);
}

TEST_F(GeneratorTest, EveryErrorIsShownAndCountedAndTheFourthEndsTheRun)
{
    frmGenerateData& g = openGenerator(false);
    int transactions = 0;
    entry::recordingFault() = [&](const QString& stage) {
        // Every second transaction fails: 1, 3, 5 and 7 are saved, while 2, 4, 6 and 8 throw. The
        // fourth error therefore ends the run at the eighth of the 20 asked for.
        if (stage == "general" && ++transactions % 2 == 0)
            throw core::Error(-2147467259, QStringLiteral("Unspecified error"));
    };
    g.Text1.setText("20");
    for (int i = 0; i < 4; ++i)
        ui.expectMsgBox(QStringLiteral("-2147467259 :-> Unspecified error"), vbOK);
    ui.expectMsgBox(finished(4) + "\r\n4 transactions failed and were not saved", vbOK);
    sim::click(g.cmdStart);
    EXPECT_EQ(sandboxCount("select count(*) from [general]"), 4);
    // The failed transactions leave no ledger rows behind: 4 x 6 = 24, from the saved ones alone.
    EXPECT_EQ(sandboxCount("select count(*) from ledger"), 4 * 6);
    EXPECT_EQ(sandboxCount("select sn from settings"), 4);
    EXPECT_TRUE(g.cmdExit.enabled());
}

}  // namespace
