// One QApplication for the whole test run: forms, grids and text boxes need it, and
// waiting needs an event loop.
#include <QApplication>
#include "forms/qtuihost.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

class QtApplication : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "tolvane_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
        // A dialog no test scripted must stop the run, not be answered in its place.
        forms::QtUiHost::setStopWhenOffscreen(true);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new QtApplication);

}  // namespace
