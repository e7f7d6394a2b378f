// How start-up brings up the main window once the login has succeeded.
#pragma once

namespace forms { class Form; }

namespace shell {

// Loads the program's one main window, shows it modelessly and returns it: the hook
// start-up calls through engine::setMainWindow.
forms::Form* ShowMainWindow();

}  // namespace shell
