// The message box of the acting host.
#include "acting_host.h"

namespace test_support {

int ActingHost::msgBox(const QString& prompt, int buttons, const QString& title)
{
    if (atMsgBox)
        atMsgBox(prompt);
    return ScriptedUiHost::msgBox(prompt, buttons, title);
}

}  // namespace test_support
