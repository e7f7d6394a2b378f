// The application: runs the program's Main, then the message loop until no form is
// loaded (not when the last window closes); routes errors that escape an event
// handler to one handler, which by default shows "Run-time error" with the number
// and description and ends the program. Also the screen-wide mouse pointer, the
// message pump for long work and a pause that keeps the windows responsive.
#pragma once
#include "core/error.h"
#include <QString>
#include <functional>

namespace forms {

class Application {
public:
    // Runs main (the program's start-up); when it returns with forms loaded, runs the
    // message loop until the last form unloads. Needs a QApplication. Returns the
    // exit code.
    static int run(const std::function<void()>& main);
    // True once main has returned: from then on the program ends with its last form.
    static bool mainReturned();
    // Ends the program at once (End), without the forms' unload events.
    static void end(int exitCode = 0);
    static bool ended();

    // What an error escaping an event handler does. The default shows the box and
    // ends the program; tests put their own.
    using ErrorHandler = std::function<void(const core::Error&)>;
    static void setUnhandledErrorHandler(ErrorHandler handler);
    static void unhandledError(const core::Error& e);
    // Runs code as the runtime runs an event procedure: core::Error and other
    // exceptions escaping it become unhandled errors and never reach Qt.
    static void guard(const std::function<void()>& code);
    // The text of the default box: "Run-time error '13':\r\n\r\nType mismatch".
    static QString unhandledErrorText(const core::Error& e);

    // Back to the state of a fresh process, for tests: unloads every form without its
    // events, forgets that main returned, and restores the default error handler.
    static void resetForTests();
    // Called by forms as they unload: ends the loop when the rule says so.
    static void formUnloaded();
};

// The screen: size in twips and the pointer over every window of the program.
class Screen {
public:
    static int width();
    static int height();
    static void setMousePointer(int pointer);     // vbDefault, vbHourglass
};

// Lets waiting events run (repaints, clicks, timers) and returns.
void DoEvents();
// Waits about ms milliseconds while the windows stay responsive.
void Pause(int ms);
// Tests put their own pause (one that only records, or moves a fixed clock);
// an empty function restores the real one.
void setPauseFunction(std::function<void(int ms)> pause);

}  // namespace forms
