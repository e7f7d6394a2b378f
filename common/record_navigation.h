// The record navigation of the forms that browse rows: the status bar with its four
// buttons (first, previous, the position label, next, last), the Next and Previous
// steps, which past either end beep and stay on the end row, and the keys that press
// the buttons.
#pragma once
#include "forms/constants.h"

namespace db { class Recordset; }
namespace forms { class CommandButton; class Label; class PictureBox; }

namespace engine {

// Lays out the bar along the form's bottom, width twips wide: the pictured buttons at
// both ends, out of the tab order, and the empty label between them.
void DesignStatusBar(forms::PictureBox& bar, forms::CommandButton& first, forms::CommandButton& previous,
                     forms::Label& status, forms::CommandButton& next, forms::CommandButton& last, int width);

// Raise the recordset's errors (a move it refuses, a save it cannot make) to the caller.
void StepNext(db::Recordset& rs);
void StepPrevious(db::Recordset& rs);

// Presses the button of a navigation key on a form with cmdClose, cmdFirst, cmdPrevious,
// cmdNext and cmdLast: Esc closes, Home goes to the first row and End to the last; Up and
// Page Up go to the previous row, or with Ctrl to the first; Down and Page Down to the
// next, or with Ctrl to the last. Returns false, pressing nothing, for any other key.
template <class RecordForm>
bool PressNavigationKey(RecordForm& form, int keyCode, bool withCtrl)
{
    switch (keyCode) {
    case forms::vbKeyEscape:
        form.cmdClose_Click();
        return true;
    case forms::vbKeyHome:
        form.cmdFirst_Click();
        return true;
    case forms::vbKeyEnd:
        form.cmdLast_Click();
        return true;
    case forms::vbKeyUp:
    case forms::vbKeyPageUp:
        withCtrl ? form.cmdFirst_Click() : form.cmdPrevious_Click();
        return true;
    case forms::vbKeyDown:
    case forms::vbKeyPageDown:
        withCtrl ? form.cmdLast_Click() : form.cmdNext_Click();
        return true;
    default:
        return false;
    }
}

}  // namespace engine
