// Entry point of the program: refuses core dumps, starts the application on a display
// (or ends, saying there is none) with the program's icon, plugs the login dialog and the
// main window into the start-up sequence, runs it, starts the check of the database file
// once the main window is up, and then runs the message loop for as long as a form is
// loaded.
#include "startup/core_dumps.h"
#include "startup/damage_check.h"
#include "startup/engine_state.h"
#include "startup/form_hooks.h"
#include "startup/main_sequence.h"
#include "forms/application.h"
#include "forms/display.h"
#include "forms/first_paint.h"
#include "forms/qtuihost.h"
#include <QApplication>
#ifdef TOLVANE_HAVE_ACCESS
#include "access/frm_login.h"
#endif
#ifdef TOLVANE_HAVE_SHELL
#include "shell/main_window.h"
#include "shell/program_icon.h"
#endif

int main(int argc, char** argv)
{
    // Before anything holds a password.
    engine::ForbidCoreDumps();
    const auto app = forms::startOnADisplay(argc, argv);
    // Timed by the start benchmark, which ends the program once its first window has
    // painted: that window is shown even where no one could answer it.
    if (forms::reportFirstPaintWhenAsked())
        forms::QtUiHost::setStopWhenOffscreen(true);
#ifdef TOLVANE_HAVE_ACCESS
    engine::setLoginDialog(&useraccess::RunLoginDialog);
#endif
#ifdef TOLVANE_HAVE_SHELL
    engine::setMainWindow(&shell::ShowMainWindow);
    // Every window, the login's first, and the printed reports' emblem.
    QApplication::setWindowIcon(shell::ProgramIcon());
#endif
    int status = 0;
    const int loopStatus = forms::Application::run([&status] {
        status = engine::RunMain();
        // After an error no window may go on running on a half-started program.
        if (status != 0)
            forms::Application::end(status);
        // After the login, which is then not slowed by it (nor kept waiting for its read
        // of the whole file to end before writing the user's last login).
        else if (engine::MainForm)
            engine::StartDamageCheck();
    });
    // Every path ends here with the files closed, while the application still exists.
    engine::StopDamageCheck();
    engine::CloseSharedConnections();
    return status != 0 ? status : loopStatus;
}
