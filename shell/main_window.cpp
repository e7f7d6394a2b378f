// The main window is the shared instance of frmMain: there is one for the whole run.
#include "shell/main_window.h"
#include "shell/frm_main.h"
#include "forms/constants.h"

namespace shell {

forms::Form* ShowMainWindow()
{
    frmMain& window = forms::shared<frmMain>();
    window.load();
    window.show(forms::vbModeless);
    return &window;
}

}  // namespace shell
