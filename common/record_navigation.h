// The record navigation of the forms that browse rows: the status bar with its four
// buttons (first, previous, the position label, next, last) and the Next and Previous
// steps, which past either end beep and stay on the end row.
#pragma once

namespace db { class Recordset; }
namespace forms { class CommandButton; class Label; class PictureBox; }

namespace members {

// Lays out the bar along the form's bottom, width twips wide: the pictured buttons at
// both ends, out of the tab order, and the empty label between them.
void DesignStatusBar(forms::PictureBox& bar, forms::CommandButton& first, forms::CommandButton& previous,
                     forms::Label& status, forms::CommandButton& next, forms::CommandButton& last, int width);

// Raise the recordset's errors (a move it refuses, a save it cannot make) to the caller.
void StepNext(db::Recordset& rs);
void StepPrevious(db::Recordset& rs);

}  // namespace members
