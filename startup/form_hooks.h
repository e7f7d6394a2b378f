// How start-up reaches the two forms it shows, which live in other parts of the
// program: the executable plugs them in before it runs Main, and tests plug in their own.
#pragma once
#include <functional>

namespace forms { class Form; }

namespace engine {

// Creates frmLogin, shows it modally, reads its OK, unloads it and returns OK.
using LoginDialog = std::function<bool()>;
// Creates frmMain, loads it, shows it modelessly and returns it.
using MainWindow = std::function<forms::Form*()>;

void setLoginDialog(LoginDialog dialog);
void setMainWindow(MainWindow window);
const LoginDialog& loginDialog();
const MainWindow& mainWindow();

}  // namespace engine
