// The two form hooks; empty until the executable or a test sets them.
#include "startup/form_hooks.h"

namespace engine {

namespace {
LoginDialog theLoginDialog;
MainWindow theMainWindow;
}  // namespace

void setLoginDialog(LoginDialog dialog) { theLoginDialog = std::move(dialog); }
void setMainWindow(MainWindow window) { theMainWindow = std::move(window); }
const LoginDialog& loginDialog() { return theLoginDialog; }
const MainWindow& mainWindow() { return theMainWindow; }

}  // namespace engine
