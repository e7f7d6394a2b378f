// Where the program's windows go, and whether anyone can see them. Qt ends a start
// whose windowing system cannot be reached (no DISPLAY, a display that refuses the
// connection, Wayland without its server, a frame buffer without its device) by
// aborting inside the application's constructor, which would leave a core dump and
// Qt's advice to reinstall; here that start ends with a message in both languages and
// status 1, before the program has touched its database.
//
// Some platforms start but show nothing to anyone: "offscreen" and "minimal" draw into
// memory, "minimalegl" into an off-screen surface, and "vkkhrdisplay" shows Vulkan
// surfaces only, never a widget's window. On those nobody can answer a box or close a
// window, and the program follows the rule of a run without a display (see qtuihost.h).
#pragma once
#include <memory>

class QApplication;

namespace forms {

// The application, on a platform that started with a screen; otherwise the message on
// standard error and the end of the program, with status 1.
std::unique_ptr<QApplication> startOnADisplay(int& argc, char** argv);

// True on a platform whose windows nobody sees.
bool nobodySeesTheWindows();

}  // namespace forms
