// The scripted host for every box and modal form, able also to act at the moment a
// message box shows: to look at the state of the program then, or to change it.
#pragma once
#include "forms/scriptedui.h"
#include <QString>
#include <functional>

namespace test_support {

class ActingHost : public forms::ScriptedUiHost {
public:
    // Runs as each message box shows, before its scripted answer is given.
    std::function<void(const QString& prompt)> atMsgBox;
    int msgBox(const QString& prompt, int buttons, const QString& title) override;
};

}  // namespace test_support
