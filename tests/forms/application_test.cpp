// The program's run: Main, the loop, the end when no form is loaded, unhandled errors,
// the screen pointer.
#include "forms/forms.h"
#include "forms/simulate.h"
#include "support.h"
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QTimer>

using namespace forms;

namespace {
// Checks when the program's run ends and where its errors, mouse pointer and pauses go, using a
// form with a single button. Application::run calls the given function as Main and then keeps the
// event loop going while a form is loaded. Work meant for the running loop is therefore queued
// with a zero timer before run is called.
class frmMainWindow : public Form {
public:
    frmMainWindow() : Form("frmMainWindow") {}
    CommandButton cmdGo{this, "cmdGo"};

protected:
    void design() override { cmdGo.move(120, 120, 1000, 375); }
};
}  // namespace

TEST_F(FormsTest, TheProgramEndsWhenTheLastFormUnloadsAfterMainReturned) {
    frmMainWindow main, other;
    bool runningAfterHide = false, runningAfterFirstUnload = false;
    // Queued now but run by the event loop, so it finds both forms shown by the function passed to
    // run below. The flags are recorded here and checked after run returns.
    QTimer::singleShot(0, [&] {
        main.hide();                       // no window left on screen, two forms loaded
        other.hide();
        DoEvents();
        runningAfterHide = !Application::ended();
        other.unload();
        runningAfterFirstUnload = !Application::ended();
        main.unload();
    });
    int rc = Application::run([&] {
        other.show();
        other.unload();                    // unloading during Main ends nothing
        EXPECT_FALSE(Application::ended());
        other.show();
        main.show();
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(runningAfterHide);
    EXPECT_TRUE(runningAfterFirstUnload);
    EXPECT_TRUE(Application::ended());
    EXPECT_TRUE(loadedForms().empty());
}

TEST_F(FormsTest, TheProgramEndsWhenTheLastLoadedFormIsReleasedWithoutUnload) {
    auto* main = new frmMainWindow;
    // The timer owns the deletion; main must not be touched after run returns.
    QTimer::singleShot(0, [main] { delete main; });
    // Turns a hang into a failure: the loop would leave with 99, which the check for 0 rejects.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });   // would run on for ever
    int rc = Application::run([main] { main->show(); });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(Application::ended());
}

TEST_F(FormsTest, MainThatLeavesNoFormEndsAtOnce) {
    EXPECT_EQ(Application::run([] {}), 0);
    EXPECT_TRUE(Application::mainReturned());
}

TEST_F(FormsTest, AnErrorEscapingAnEventHandlerGoesToTheUnhandledErrorHandler) {
    std::vector<long> errors;
    Application::setUnhandledErrorHandler([&](const core::Error& e) { errors.push_back(e.number()); });
    frmMainWindow f;
    f.show();
    // The same throwing handler is reached in two ways: a simulated click sends the error to the
    // installed handler, while setValue(true) lets it through to the calling code.
    f.cmdGo.Click = [] { throw core::Error(13, "Type mismatch"); };
    sim::click(f.cmdGo);
    EXPECT_EQ(errors, std::vector<long>{13});
    // Called from code, the handler's error reaches the caller.
    EXPECT_THROW(f.cmdGo.setValue(true), core::Error);
    EXPECT_EQ(Application::unhandledErrorText(core::Error(13, "Type mismatch")),
              "Run-time error '13':\r\n\r\nType mismatch");
}

TEST_F(FormsTest, TheHourglassIsSetPerFormAndScreenWide) {
    frmMainWindow f;
    f.show();
    f.setMousePointer(vbHourglass);
    EXPECT_EQ(f.window()->cursor().shape(), Qt::WaitCursor);
    f.setMousePointer(vbDefault);
    EXPECT_EQ(f.window()->cursor().shape(), Qt::ArrowCursor);
    Screen::setMousePointer(vbHourglass);
    // Set twice on purpose. Qt stacks override cursors, so pushing one for each call would leave
    // an hourglass behind after the single return to the default.
    Screen::setMousePointer(vbHourglass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    Screen::setMousePointer(vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(FormsTest, PauseRunsTheLoopForItsTimeOrTheTestsOwnPause) {
    bool ran = false;
    // A zero timer needs a running loop, so ran proves that Pause handles events while it waits.
    QTimer::singleShot(0, [&] { ran = true; });
    QElapsedTimer clock;
    clock.start();
    Pause(30);
    EXPECT_TRUE(ran);
    EXPECT_GE(clock.elapsed(), 30);
    std::vector<int> asked;
    // From here Pause hands its milliseconds to this function, which records 1000 and returns at
    // once.
    setPauseFunction([&](int ms) { asked.push_back(ms); });
    Pause(1000);
    EXPECT_EQ(asked, std::vector<int>{1000});
}

TEST_F(FormsTest, AnUnhandledErrorShowsItsNumberAndDescriptionAndEndsTheProgram) {
    // This style starts the child process by running the test binary afresh, rather than
    // continuing from a fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child has to leave with code 1 from inside the click. Reaching std::exit(0) would mean
    // the program outlived the error, and the test fails.
    EXPECT_EXIT(
        {
            ScriptedUiHost box;    // a box other than this one aborts, with another exit code
            box.expectMsgBox("Run-time error '13':\r\n\r\nType mismatch", vbOK);
            setUiHost(&box);
            Application::setUnhandledErrorHandler(nullptr);
            frmMainWindow f;
            f.show();
            f.cmdGo.Click = [] { throw core::Error(13, "Type mismatch"); };
            sim::click(f.cmdGo);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "");
}
