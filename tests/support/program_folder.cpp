// The set-up and take-down of a test's program folder.
#include "program_folder.h"
#include "core/app.h"
#include "core/clock.h"
#include "core/regional.h"
#include <QtGlobal>

namespace test_support {

core::DateTime clockNow()
{
    return core::DateTime::fromParts(2026, 3, 15, 10, 30, 0);
}

bool ProgramFolder::setUp()
{
    if (!program.isValid() || !config.isValid())
        return false;
    // The first-run marker and the password setting live in the configuration folder;
    // a test must never see or leave those of the user who runs it.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    core::App::setPath(program.path());
    core::App::setExeName(QStringLiteral("tolvane"));
    core::App::setTitle(QStringLiteral("tolvane"));
    core::setClock([] { return clockNow(); });
    core::RegionalSettings::setCurrent(core::RegionalSettings::dayFirst());
    return true;
}

void ProgramFolder::tearDown()
{
    core::setClock({});
    qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace test_support
