// What the two entry forms build and check alike apart from their member rows: the box
// of kinds, the status line, the checks of the note, the cheque details and the date,
// and the boxes in which they speak.
#pragma once
#include "core/error.h"
#include "forms/combobox.h"
#include "forms/dtpicker.h"
#include "forms/statusbar.h"
#include "forms/textbox.h"
#include <QString>

namespace entry {

// An OK box, right-aligned and read right to left when the text is Arabic.
int Box(const QString& message, bool arabic);

// The kinds of revenue (credit) or of expense in the interface language, the first one
// chosen. A register that cannot be read is reported and leaves the box as far as it
// was filled, so the form still opens.
void LoadEntryKinds(forms::ComboBox& kinds, bool credit);

// The text, date and time panels of the status line, the date panel wide enough for a
// whole date in the largest font a user can choose (12-point bold).
void DesignStatusLine(forms::StatusBar& bar);
void AlignStatusLine(forms::StatusBar& bar, bool arabic);

// The amount box must hold an amount before anything is divided or entered; false
// after the box of that message, with the focus in the amount box. An amount too large
// to keep gets the too-large message in the interface language instead.
bool AmountTyped(forms::TextBox& amount, const QString& message, bool arabic);

// The note must be written, a cheque must carry its details and the date must be one;
// false after the box of the first check that fails, with the focus where it failed.
bool NoteChequeAndDateComplete(forms::TextBox& note, forms::TextBox& detail, bool byCheque,
                               forms::DTPicker& date);

// After a failed entry: rolls back what is still open on the shared connection, says
// the entry was aborted, then shows the error's number, `between` and its description.
void ShowEntryAborted(const core::Error& e, const QString& between);

}  // namespace entry
