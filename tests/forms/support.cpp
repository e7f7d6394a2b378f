// The test application and the common fixture.
#include "support.h"
#include <QDir>
#include "core/app.h"
#include "forms/qtuihost.h"
#include <QApplication>

namespace {
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // A platform already named in the environment wins. Qt picks its platform while
        // QApplication is being constructed, so the variable has to be set first.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static because QApplication keeps using argc and argv by reference for its whole life.
        static int argc = 1;
        static char name[] = "forms_tests";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        forms::QtUiHost::setStopWhenOffscreen(true);
        core::App::setTitle(QStringLiteral("tolvane"));
    }
    void TearDown() override {
        // Comes before the delete, since no widget may outlive its QApplication.
        forms::Application::resetForTests();
        delete app_;
    }

private:
    QApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);
}  // namespace

void FormsTest::SetUp() {
    ui.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    forms::setUiHost(&ui);
}

void FormsTest::TearDown() {
    // Answers queued but never asked for are reported through onFailure, so a leftover fails the
    // test as well.
    ui.verifyAllUsed();
    forms::Application::resetForTests();
    forms::DoEvents();
}

QString screenshotDir()
{
    // Made on first use: a fresh build folder has none, and tests run in any order.
    const QString dir = QStringLiteral(FORMS_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir;
}
