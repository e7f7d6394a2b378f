// A program folder and a configuration folder of a test's own, the program's name and
// title, a clock stopped at one moment and day-first regional settings: the ground
// that start-up, entry, the main window and the main road are tested on.
#pragma once
#include "core/datetime.h"
#include <QString>
#include <QTemporaryDir>

namespace test_support {

// The moment at which the clock of these tests stands.
core::DateTime clockNow();

// A fixture takes it as a base, so that its tests reach the two folders by name.
class ProgramFolder {
public:
    // Points the program and its configuration at the two folders and stops the clock;
    // false when a folder could not be made, so that the caller can stop at once.
    [[nodiscard]] bool setUp();
    // The clock runs again and the configuration goes back to the user's own.
    void tearDown();

    QTemporaryDir program;
    QTemporaryDir config;
};

}  // namespace test_support
