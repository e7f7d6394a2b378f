// The host in use and the program's box functions over it.
#include "forms/uihost.h"
#include "core/app.h"
#include "forms/qtuihost.h"

namespace forms {

// Passes the program's box calls to the installed host, or to a Qt host built on first use when
// none is installed.
UiHost::~UiHost() = default;

namespace {
// Not owned, so an installed host must be taken out again before it is destroyed.
UiHost* current = nullptr;
}

UiHost& uiHost() {
    static QtUiHost qtHost;
    return current ? *current : qtHost;
}

void setUiHost(UiHost* host) { current = host; }

int MsgBox(const QString& prompt, int buttons, const QString& title) {
    return uiHost().msgBox(prompt, buttons, title.isEmpty() ? core::App::title() : title);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    return uiHost().inputBox(prompt, title.isEmpty() ? core::App::title() : title, defaultText);
}

void Beep() { uiHost().beep(); }

}  // namespace forms
